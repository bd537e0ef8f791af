// The real page in Debian's Chromium and Firefox, on a desktop and on a small phone's screen:
// the calculations as a user does them, every error kind, the messages, the captions of both
// modes, the keyboard, the decimal separator of the browser's language, very long texts, a
// reload with the network off, messages asked for together, and what the page says when it
// cannot work.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { engines, sizes } from './support/browsers.js';
import { loadModel } from './support/model.js';
import { holdCore } from './support/held-core.js';
import { QuillmorPage } from './support/page.js';
import { serve, siteFolder } from './support/server.js';
import { session } from './support/session.js';

const shared = session();

// Types the texts into their boxes, then presses the button.
async function calculate(page, window, texts, button) {
    for (const [box, text] of Object.entries(texts)) await page.type(window, box, text);
    await page.click(window, button);
}

// The attack window's result, computed and handed to the main window.
async function totalAttack(page, { admiral, weapons, ships, experience, tos = false }) {
    await page.click('mainWindow', 'planetOption');
    await page.click('mainWindow', 'openAttackWindowButton');
    if (tos) await page.click('attackWindow', 'tosOption');
    await calculate(
        page,
        'attackWindow',
        {
            admiralLevelBox: admiral,
            weaponsTechBox: weapons,
            shipCountBox: ships,
            experienceBox: experience,
        },
        'computeButton',
    );
}

const boxes1 = ['diameterBox', 'shipCountBox', 'destructionChanceBox', 'lossChanceBox'];

// Worked by hand: (100 − √8500) × √151 = 95.90…, √151 × 8500 ÷ 1000 = 104.45…, and back the
// other way (96 ÷ (100 − √8500))² = 151.30…; with 50 instead, 41.04… ships and √41 × 8.5 = 54.4….
const moonCases = [
    {
        name: 'chance from ships',
        typed: { diameterBox: '8500', shipCountBox: '151', destructionChanceBox: '0' },
        shown: { shipCountBox: '151', destructionChanceBox: '96', lossChanceBox: '104' },
    },
    {
        name: 'ships for a chance',
        typed: { diameterBox: '8500', shipCountBox: '0', destructionChanceBox: '96' },
        shown: { shipCountBox: '151', destructionChanceBox: '96', lossChanceBox: '104' },
    },
    {
        name: 'ships for a lower chance',
        typed: { diameterBox: '8500', shipCountBox: '0', destructionChanceBox: '50' },
        shown: { shipCountBox: '41', destructionChanceBox: '50', lossChanceBox: '54' },
    },
    {
        name: 'a count with a leading zero comes back plain',
        typed: { diameterBox: '8500', shipCountBox: '0151' },
        shown: { shipCountBox: '151', destructionChanceBox: '96', lossChanceBox: '104' },
    },
];

// Total attack by hand: per ship B + 12 × B/10 + 500/1000 × B + 2 × 10/100 × B, times 50 ships:
// СНЗ (B = 800000) 2320000 × 50; тосы (B = 2000000) 5800000 × 50. In planet mode 8500 with
// 116000000: 116000000 × 100 ÷ 8500² = 160.5… → 96, loss 100 − 96.
const attackCases = [
    { name: 'СНЗ', tos: false, total: '116000000', chance: '96', loss: '4' },
    { name: 'тосы', tos: true, total: '290000000', chance: '96', loss: '4' },
];

// What the attack window shows at its first showing, and again after its close box.
const attackWindowAtStart = {
    admiralLevelBox: '1',
    weaponsTechBox: '1',
    shipCountBox: '1',
    experienceBox: '1',
    totalAttackBox: '800000',
    shipCountCaption: 'Кол-во СНЗ:',
};

const captionCases = [
    {
        mode: 'moon',
        option: 'moonOption',
        captions: {
            diameterCaption: 'Диаметр Луны:',
            shipCountCaption: 'Количество ЗС:',
            lossChanceCaption: 'Шанс гибели ЗС:',
        },
        attackButton: false,
    },
    {
        mode: 'planet',
        option: 'planetOption',
        captions: {
            diameterCaption: 'Диаметр Планеты:',
            shipCountCaption: 'Суммарная атака СНЗ:',
            lossChanceCaption: 'Шанс гибели СНЗ:',
        },
        attackButton: true,
    },
];

// Each error kind, with what stays in the boxes and where the focus goes (a text that failed to
// convert: its box). The inputs come from the core's own failure tables.
const errorCases = [
    {
        name: 'TypeMismatch',
        typed: { diameterBox: 'abc', shipCountBox: '151', destructionChanceBox: '0' },
        text: 'Несоответствие типа.\nПоле «Диаметр Луны»: «abc».',
        focus: 'diameterBox',
        kept: {
            diameterBox: 'abc',
            shipCountBox: '151',
            destructionChanceBox: '0',
            lossChanceBox: '0',
        },
    },
    {
        name: 'TypeMismatch of an empty box',
        typed: { diameterBox: '', shipCountBox: '151', destructionChanceBox: '0' },
        text: 'Несоответствие типа.\nПоле «Диаметр Луны»: пусто.',
        focus: 'diameterBox',
        kept: {
            diameterBox: '',
            shipCountBox: '151',
            destructionChanceBox: '0',
            lossChanceBox: '0',
        },
    },
    {
        name: 'Overflow of a box',
        typed: { diameterBox: '8500', shipCountBox: '151', destructionChanceBox: '2147483648' },
        text: 'Переполнение.\nПоле «Шанс уничтожения(%)»: «2147483648».',
        focus: 'destructionChanceBox',
        kept: {
            diameterBox: '8500',
            shipCountBox: '151',
            destructionChanceBox: '2147483648',
            lossChanceBox: '0',
        },
    },
    {
        name: 'Overflow of a result',
        typed: { diameterBox: '9900', shipCountBox: '0', destructionChanceBox: '96' },
        text: 'Переполнение.',
        focus: 'calculateButton',
        kept: {
            diameterBox: '9900',
            shipCountBox: '0',
            destructionChanceBox: '96',
            lossChanceBox: '0',
        },
    },
    {
        name: 'DivisionByZero',
        typed: { diameterBox: '10000', shipCountBox: '0', destructionChanceBox: '50' },
        text: 'Деление на ноль.',
        focus: 'calculateButton',
        kept: {
            diameterBox: '10000',
            shipCountBox: '0',
            destructionChanceBox: '50',
            lossChanceBox: '0',
        },
    },
    {
        name: 'InvalidArgument',
        typed: { diameterBox: '-8500', shipCountBox: '007', destructionChanceBox: '0' },
        text: 'Недопустимый аргумент.',
        focus: 'calculateButton',
        kept: {
            diameterBox: '-8500',
            shipCountBox: '007',
            destructionChanceBox: '0',
            lossChanceBox: '0',
        },
    },
    {
        name: 'InvalidArgument for a moon no count of ЗС can destroy',
        typed: { diameterBox: '12100', shipCountBox: '0', destructionChanceBox: '96' },
        text: 'Недопустимый аргумент.\nПоле «Диаметр Луны»: «12100».',
        focus: 'diameterBox',
        kept: {
            diameterBox: '12100',
            shipCountBox: '0',
            destructionChanceBox: '96',
            lossChanceBox: '0',
        },
    },
];

const informationFirst =
    'Данный симулятор рассчитывает шанс уничтожения планеты или луны, а также сколько надо ЗС для уничтожения луны.';
const informationLast = 'По всем вопросам, ошибкам, предложениям обращайтесь к Varnek =)';

// The tab order of each window from its first control, an option group being one stop at its
// selected option: the window model's, after the same setup.
const tabCases = [
    { name: 'main window, moon mode', window: 'mainWindow', clicks: [] },
    { name: 'main window, planet mode', window: 'mainWindow', clicks: ['planetOption'] },
    {
        name: 'attack window',
        window: 'attackWindow',
        clicks: ['planetOption', 'openAttackWindowButton'],
    },
];

// Planet mode with no total attack: 5 × 100 ÷ 2.5² = 80, loss 100 − 80. The other separator
// is no number in that language.
const separatorCases = [
    { language: 'ru-RU', good: '2,5', bad: '2.5' },
    { language: 'en-US', good: '2.5', bad: '2,5' },
];

async function firstLine(page) {
    return (await page.message()).split(' | ');
}

for (const engine of engines) {
    for (const size of ['desktop', 'phone']) {
        describe(`${engine}, ${size}`, () => {
            const open = () => shared.open(engine, size);
            // The phone's layout with the first case of each table: the rest is the same page code.
            const cases = (table) => (size === 'phone' ? table.slice(0, 1) : table);

            for (const c of cases(moonCases)) {
                test(`moon: ${c.name}`, async () => {
                    const page = await open();
                    try {
                        await calculate(page, 'mainWindow', c.typed, 'calculateButton');
                        assert.equal(await page.message(), '');
                        assert.deepEqual(
                            await page.texts('mainWindow', Object.keys(c.shown)),
                            c.shown,
                        );
                    } finally {
                        await page.close();
                    }
                });
            }

            for (const c of cases(attackCases)) {
                test(`planet through the attack window, ${c.name}`, async () => {
                    const page = await open();
                    try {
                        await totalAttack(page, {
                            admiral: '10',
                            weapons: '12',
                            ships: '50',
                            experience: '500',
                            tos: c.tos,
                        });
                        assert.equal(await page.message(), '');
                        assert.equal(
                            await page.shown('attackWindow'),
                            false,
                            'the attack window hides',
                        );
                        await calculate(
                            page,
                            'mainWindow',
                            { diameterBox: '8500' },
                            'calculateButton',
                        );
                        assert.deepEqual(
                            await page.texts('mainWindow', [
                                'shipCountBox',
                                'destructionChanceBox',
                                'lossChanceBox',
                            ]),
                            {
                                shipCountBox: c.total,
                                destructionChanceBox: c.chance,
                                lossChanceBox: c.loss,
                            },
                        );
                        // Shown again, the window kept its texts, its mode and the result.
                        await page.click('mainWindow', 'openAttackWindowButton');
                        assert.deepEqual(
                            await page.texts('attackWindow', [
                                'admiralLevelBox',
                                'weaponsTechBox',
                                'shipCountBox',
                                'experienceBox',
                                'totalAttackBox',
                            ]),
                            {
                                admiralLevelBox: '10',
                                weaponsTechBox: '12',
                                shipCountBox: '50',
                                experienceBox: '500',
                                totalAttackBox: c.total,
                            },
                        );
                        // After its close box it starts from its design values; the total attack stays.
                        await page.closeBox('attackWindow');
                        assert.equal(await page.shown('attackWindow'), false);
                        await page.click('mainWindow', 'openAttackWindowButton');
                        assert.deepEqual(
                            await page.texts('attackWindow', Object.keys(attackWindowAtStart)),
                            attackWindowAtStart,
                        );
                        await calculate(
                            page,
                            'mainWindow',
                            { shipCountBox: '5' },
                            'calculateButton',
                        );
                        assert.equal(
                            (await page.texts('mainWindow', ['shipCountBox'])).shipCountBox,
                            c.total,
                        );
                    } finally {
                        await page.close();
                    }
                });
            }

            test('the attack window at its first showing and its two modes', async () => {
                const page = await open();
                try {
                    await page.click('mainWindow', 'planetOption');
                    await page.click('mainWindow', 'openAttackWindowButton');
                    assert.equal(await page.shown('attackWindow'), true);
                    assert.equal(await page.focused(), 'attackWindow-computeButton');
                    assert.deepEqual(
                        await page.texts('attackWindow', Object.keys(attackWindowAtStart)),
                        attackWindowAtStart,
                    );
                    await page.type('attackWindow', 'shipCountBox', '33');
                    await page.click('attackWindow', 'tosOption');
                    assert.deepEqual(
                        await page.texts('attackWindow', [
                            'admiralLevelBox',
                            'weaponsTechBox',
                            'shipCountBox',
                            'totalAttackBox',
                            'shipCountCaption',
                        ]),
                        {
                            admiralLevelBox: '0',
                            weaponsTechBox: '6',
                            shipCountBox: '33',
                            totalAttackBox: '800000',
                            shipCountCaption: 'кол-во мамок:',
                        },
                    );
                    await page.click('attackWindow', 'snzOption');
                    assert.deepEqual(
                        await page.texts('attackWindow', [
                            'admiralLevelBox',
                            'weaponsTechBox',
                            'shipCountBox',
                            'shipCountCaption',
                        ]),
                        {
                            admiralLevelBox: '0',
                            weaponsTechBox: '0',
                            shipCountBox: '33',
                            shipCountCaption: 'Кол-во СНЗ:',
                        },
                    );
                    // The captions beside the options select nothing.
                    await page.click('attackWindow', 'tosCaption');
                    assert.equal(
                        (await page.state(['attackWindow.snzOption.checked']))[
                            'attackWindow.snzOption.checked'
                        ],
                        'yes',
                    );
                } finally {
                    await page.close();
                }
            });

            for (const c of captionCases) {
                test(`captions of ${c.mode} mode`, async () => {
                    const page = await open();
                    try {
                        // Through the other mode, so that the option's own handler writes them.
                        await page.click(
                            'mainWindow',
                            c.option === 'moonOption' ? 'planetOption' : 'moonOption',
                        );
                        await page.click('mainWindow', c.option);
                        assert.deepEqual(
                            await page.texts('mainWindow', Object.keys(c.captions)),
                            c.captions,
                        );
                        assert.equal(
                            await page.shown('mainWindow', 'openAttackWindowButton'),
                            c.attackButton,
                        );
                    } finally {
                        await page.close();
                    }
                });
            }

            for (const c of cases(errorCases)) {
                test(`error ${c.name} keeps the page and the boxes`, async () => {
                    const page = await open();
                    try {
                        await calculate(page, 'mainWindow', c.typed, 'calculateButton');
                        const [icon, title, ...text] = await firstLine(page);
                        assert.equal(icon, 'Warning');
                        assert.equal(title, 'Quillmor');
                        assert.equal(text.join(' | '), c.text);
                        await page.acknowledge();
                        assert.deepEqual(await page.texts('mainWindow', boxes1), c.kept);
                        assert.equal(await page.focused(), c.focus);
                        // The page goes on working.
                        await calculate(
                            page,
                            'mainWindow',
                            { diameterBox: '8500', shipCountBox: '151', destructionChanceBox: '0' },
                            'calculateButton',
                        );
                        assert.deepEqual(
                            await page.texts('mainWindow', [
                                'destructionChanceBox',
                                'lossChanceBox',
                            ]),
                            {
                                destructionChanceBox: '96',
                                lossChanceBox: '104',
                            },
                        );
                    } finally {
                        await page.close();
                    }
                });
            }

            test('error in the attack window keeps it open with its boxes', async () => {
                const page = await open();
                try {
                    await page.click('mainWindow', 'planetOption');
                    await page.click('mainWindow', 'openAttackWindowButton');
                    await calculate(
                        page,
                        'attackWindow',
                        { admiralLevelBox: '', weaponsTechBox: '12' },
                        'computeButton',
                    );
                    assert.equal(
                        await page.message(),
                        'Warning | Quillmor | Несоответствие типа.\nПоле «Ур. Адмирала»: пусто.',
                    );
                    await page.acknowledge();
                    assert.equal(await page.shown('attackWindow'), true);
                    assert.equal(await page.focused(), 'attackWindow-admiralLevelBox');
                    assert.deepEqual(
                        await page.texts('attackWindow', [
                            'admiralLevelBox',
                            'weaponsTechBox',
                            'totalAttackBox',
                        ]),
                        {
                            admiralLevelBox: '',
                            weaponsTechBox: '12',
                            totalAttackBox: '800000',
                        },
                    );
                } finally {
                    await page.close();
                }
            });

            for (const key of cases(['Escape', 'Return', 'Space'])) {
                test(`the information message, closed by ${key}`, async () => {
                    const page = await open();
                    try {
                        await page.click('mainWindow', 'infoButton');
                        const [icon, title] = await firstLine(page);
                        assert.deepEqual([icon, title], ['Information', 'Quillmor']);
                        const text = await page.page.evaluate(
                            () => document.querySelector('dialog[open]').innerText,
                        );
                        assert.ok(text.includes(informationFirst), text);
                        assert.ok(text.includes(informationLast), text);
                        assert.ok(text.includes('ВНИМАНИЕ! Все числа должны быть целыми!'), text);
                        await page.key(key);
                        assert.equal(await page.message(), '');
                        // A modal message: nothing else was pressed meanwhile.
                        assert.deepEqual(await page.texts('mainWindow', ['destructionChanceBox']), {
                            destructionChanceBox: '0',
                        });
                    } finally {
                        await page.close();
                    }
                });
            }

            for (const c of tabCases) {
                test(`tab order: ${c.name}`, async () => {
                    const { Program } = await loadModel();
                    const model = new Program('.');
                    for (const control of c.clicks)
                        model.apply({ kind: 'Click', window: 'mainWindow', control });
                    const order = model.tabStops(c.window);
                    const page = await open();
                    try {
                        for (const control of c.clicks) await page.click('mainWindow', control);
                        const prefix = c.window === 'attackWindow' ? 'attackWindow-' : '';
                        await page.page.focus(`[id="${prefix}${order[0]}"]`);
                        const forward = [];
                        for (let i = 0; i < order.length; ++i) {
                            forward.push((await page.focused()).replace(prefix, ''));
                            if (i + 1 < order.length) await page.press(c.window, 'Tab');
                        }
                        assert.deepEqual(forward, order);
                        const backward = [];
                        for (let i = 0; i < order.length; ++i) {
                            backward.push((await page.focused()).replace(prefix, ''));
                            if (i + 1 < order.length) await page.press(c.window, 'Backtab');
                        }
                        assert.deepEqual(backward, [...order].reverse());
                    } finally {
                        await page.close();
                    }
                });
            }

            // A desktop box is given its text with the cursor after it, and one reached by Tab or
            // Shift+Tab has its whole text selected, so what is typed then replaces it (the page
            // leaves the latter to the browsers, which do the same).
            test(
                'the cursor: after the text at start, the text selected on Tab and Shift+Tab',
                { skip: size === 'phone' && 'the first box starts unfocused on a phone' },
                async () => {
                    const page = await open();
                    try {
                        assert.equal(await page.focused(), 'diameterBox');
                        await page.page.keyboard.type('85');
                        assert.deepEqual(await page.texts('mainWindow', ['diameterBox']), {
                            diameterBox: '085',
                        });
                        await page.press('mainWindow', 'Tab');
                        await page.page.keyboard.type('151');
                        await page.press('mainWindow', 'Backtab');
                        await page.page.keyboard.type('9');
                        assert.deepEqual(
                            await page.texts('mainWindow', ['diameterBox', 'shipCountBox']),
                            {
                                diameterBox: '9',
                                shipCountBox: '151',
                            },
                        );
                        await page.press('mainWindow', 'Tab');
                        await page.page.keyboard.type('7');
                        assert.deepEqual(
                            await page.texts('mainWindow', ['diameterBox', 'shipCountBox']),
                            {
                                diameterBox: '9',
                                shipCountBox: '7',
                            },
                        );
                    } finally {
                        await page.close();
                    }
                },
            );

            test('Enter: on a focused button presses it, in a box presses nothing', async () => {
                const page = await open();
                try {
                    await page.type('mainWindow', 'diameterBox', '8500');
                    await page.type('mainWindow', 'shipCountBox', '151');
                    for (const key of ['Return', 'Enter', 'Escape']) {
                        await page.press('mainWindow', key);
                        assert.equal(await page.message(), '');
                        assert.deepEqual(
                            await page.texts('mainWindow', [
                                'shipCountBox',
                                'destructionChanceBox',
                                'lossChanceBox',
                            ]),
                            { shipCountBox: '151', destructionChanceBox: '0', lossChanceBox: '0' },
                            `${key} in a box`,
                        );
                    }
                    await page.page.focus('[id="calculateButton"]');
                    await page.press('mainWindow', 'Return');
                    assert.deepEqual(
                        await page.texts('mainWindow', ['destructionChanceBox', 'lossChanceBox']),
                        {
                            destructionChanceBox: '96',
                            lossChanceBox: '104',
                        },
                    );
                    // Enter on "Инфо" opens the message, and Enter closes it.
                    await page.page.focus('[id="infoButton"]');
                    await page.press('mainWindow', 'Return');
                    assert.match(await page.message(), /^Information \| Quillmor \| /);
                    await page.key('Return');
                    assert.equal(await page.message(), '');
                } finally {
                    await page.close();
                }
            });

            test('an error message closes with Enter and with Escape', async () => {
                const page = await open();
                try {
                    for (const key of ['Return', 'Escape']) {
                        await calculate(
                            page,
                            'mainWindow',
                            { diameterBox: 'abc' },
                            'calculateButton',
                        );
                        assert.match(
                            await page.message(),
                            /^Warning \| Quillmor \| Несоответствие типа/,
                        );
                        await page.key(key);
                        assert.equal(await page.message(), '', key);
                        assert.equal(await page.focused(), 'diameterBox');
                    }
                } finally {
                    await page.close();
                }
            });

            test('arrow keys move within an option group, one tab stop', async () => {
                const page = await open();
                try {
                    await page.page.focus('[id="moonOption"]');
                    await page.press('mainWindow', 'Down');
                    assert.equal(await page.focused(), 'planetOption');
                    assert.deepEqual(
                        await page.state([
                            'mainWindow.planetOption.checked',
                            'mainWindow.openAttackWindowButton.shown',
                        ]),
                        {
                            'mainWindow.planetOption.checked': 'yes',
                            'mainWindow.openAttackWindowButton.shown': 'yes',
                            message: '',
                        },
                    );
                    assert.equal(
                        (await page.texts('mainWindow', ['diameterCaption'])).diameterCaption,
                        'Диаметр Планеты:',
                    );
                } finally {
                    await page.close();
                }
            });

            // Whatever is pasted gives what the desktop gives (the model, over the same core, says
            // what): a million digits in each box in turn, then any Unicode and control characters.
            test(
                'a million characters pasted into every box, and any character',
                { skip: size === 'phone' && 'the same page code as on a desktop' },
                async () => {
                    const model = new (await loadModel()).Program(',');
                    const page = await open();
                    try {
                        const huge = '7'.repeat(1_000_000);
                        const odd = [
                            '８５００',
                            '\u00a08500',
                            '8500\u200b',
                            '\t8500',
                            '😀',
                            'ЗС',
                            '\u202e8500',
                            '8\u0000500',
                        ];
                        // Each text in one box, pressed, then the box given back its number.
                        const trial = (window, box, text, button, number) => [
                            { kind: 'Type', window, control: box, text },
                            { kind: 'Click', window, control: button },
                            { kind: 'Type', window, control: box, text: number },
                        ];
                        const numbers1 = {
                            diameterBox: '8500',
                            shipCountBox: '151',
                            destructionChanceBox: '0',
                            lossChanceBox: '0',
                        };
                        const steps = [
                            ...Object.entries(numbers1).flatMap(([box, number]) =>
                                trial('mainWindow', box, huge, 'calculateButton', number),
                            ),
                            ...odd.flatMap((text) =>
                                trial('mainWindow', 'diameterBox', text, 'calculateButton', '8500'),
                            ),
                            { kind: 'Click', window: 'mainWindow', control: 'planetOption' },
                            {
                                kind: 'Click',
                                window: 'mainWindow',
                                control: 'openAttackWindowButton',
                            },
                            ...[
                                'admiralLevelBox',
                                'weaponsTechBox',
                                'shipCountBox',
                                'experienceBox',
                                'totalAttackBox',
                            ].flatMap((box) =>
                                trial('attackWindow', box, huge, 'computeButton', '1'),
                            ),
                        ];
                        for (const step of steps) {
                            if (!model.applies(step)) continue;
                            model.apply(step);
                            if (step.kind === 'Type')
                                await page.paste(step.window, step.control, step.text);
                            else await page.apply(step);
                            const expected = model.state();
                            const properties = [
                                'mainWindow.diameterBox.text',
                                'mainWindow.shipCountBox.text',
                                'mainWindow.destructionChanceBox.text',
                                'mainWindow.lossChanceBox.text',
                                'mainWindow.visible',
                                'attackWindow.visible',
                            ];
                            if (model.attackWindowShown())
                                properties.push('attackWindow.totalAttackBox.text');
                            expected['attackWindow.visible'] ??= 'no';
                            const actual = await page.state(properties);
                            for (const property of [...properties, 'message']) {
                                assert.ok(
                                    actual[property] === expected[property],
                                    `${model.describe(step).slice(0, 60)}: ${property} is "${actual[property].slice(0, 60)}", expected "${expected[property].slice(0, 60)}"`,
                                );
                            }
                        }
                    } finally {
                        await page.close();
                    }
                },
            );

            if (size === 'phone') {
                test('usable on a phone: no sideways scrolling, texts ≥ 12 px, controls ≥ 24 × 24', async () => {
                    const page = await open();
                    try {
                        await page.click('mainWindow', 'planetOption');
                        await page.click('mainWindow', 'openAttackWindowButton');
                        const faults = await page.page.evaluate(() => {
                            const found = [];
                            const root = document.scrollingElement;
                            if (root.scrollWidth > root.clientWidth)
                                found.push(`scrolls sideways: ${root.scrollWidth}`);
                            for (const control of document.querySelectorAll('input, button')) {
                                const box = control.getBoundingClientRect();
                                if (box.width && (box.width < 24 || box.height < 24)) {
                                    found.push(`${control.id} ${box.width}×${box.height}`);
                                }
                            }
                            const walker = document.createTreeWalker(
                                document.body,
                                NodeFilter.SHOW_TEXT,
                            );
                            while (walker.nextNode()) {
                                const parent = walker.currentNode.parentElement;
                                if (
                                    !walker.currentNode.textContent.trim() ||
                                    !parent.getClientRects().length
                                )
                                    continue;
                                const px = parseFloat(getComputedStyle(parent).fontSize);
                                if (px < 12)
                                    found.push(`${parent.id || parent.localName} text at ${px}px`);
                            }
                            for (const input of document.querySelectorAll(
                                'input[type="text"], input:not([type])',
                            )) {
                                if (!['decimal', 'numeric'].includes(input.inputMode))
                                    found.push(`${input.id} has no number keyboard`);
                            }
                            return found;
                        });
                        assert.deepEqual(faults, []);
                    } finally {
                        await page.close();
                    }
                });
            }
        });
    }

    describe(`${engine}, decimal separator`, () => {
        for (const c of separatorCases) {
            test(`${c.language}: "${c.good}" is a number, "${c.bad}" is not`, async () => {
                const page = await shared.open(engine, 'desktop', { language: c.language });
                try {
                    await page.click('mainWindow', 'planetOption');
                    await calculate(
                        page,
                        'mainWindow',
                        { diameterBox: c.good, shipCountBox: '5' },
                        'calculateButton',
                    );
                    assert.equal(await page.message(), '');
                    assert.deepEqual(
                        await page.texts('mainWindow', ['destructionChanceBox', 'lossChanceBox']),
                        {
                            destructionChanceBox: '80',
                            lossChanceBox: '20',
                        },
                    );
                    await calculate(page, 'mainWindow', { diameterBox: c.bad }, 'calculateButton');
                    assert.match(await page.message(), /Несоответствие типа/);
                } finally {
                    await page.close();
                }
            });
        }
    });

    // A page opened in a context of its own, served by a server of its own that holds its
    // core back (held-core.js: page.core.release(), page.core.refuse()); `before`: runs in the
    // page before its scripts.
    async function openServed(before) {
        const server = await serve(siteFolder());
        const core = holdCore(server);
        const context = await (await shared.browser(engine)).createBrowserContext();
        const tab = await context.newPage();
        await tab.setViewport(sizes.desktop);
        if (before) await tab.evaluateOnNewDocument(before);
        const page = await QuillmorPage.open(tab, server.url, { core: false });
        page.core = core;
        page.close = async () => {
            core.release();
            await context.close();
            await server.close();
        };
        return page;
    }

    // The first box takes the focus once the page has been parsed, unless the player has put it
    // somewhere already: the page's last bytes (its picture) may come a while after the windows.
    describe(`${engine}, the focus at start`, () => {
        const cases = [
            { name: 'nothing focused yet: the diameter box', focused: 'diameterBox' },
            {
                name: 'the ship count box focused before: it keeps the focus',
                before: () =>
                    document.addEventListener('DOMContentLoaded', () =>
                        document.getElementById('shipCountBox').focus(),
                    ),
                focused: 'shipCountBox',
            },
        ];
        for (const c of cases) {
            test(c.name, async () => {
                const page = await openServed(c.before);
                try {
                    await page.page.waitForFunction(() => document.readyState !== 'loading');
                    assert.equal(await page.focused(), c.focused);
                } finally {
                    await page.close();
                }
            });
        }
    });

    describe(`${engine}, messages one at a time`, () => {
        // Two presses that fail, made while the core was on its way, answered together once it
        // has come.
        test('a second message waits for the first, and each gives the focus back', async () => {
            const page = await openServed();
            try {
                await calculate(page, 'mainWindow', { diameterBox: 'abc' }, 'calculateButton');
                await calculate(
                    page,
                    'mainWindow',
                    { diameterBox: '8500', shipCountBox: 'x' },
                    'calculateButton',
                );
                page.core.release();
                await page.ready();
                assert.equal(
                    await page.message(),
                    'Warning | Quillmor | Несоответствие типа.\nПоле «Диаметр Луны»: «abc».',
                );
                await page.acknowledge();
                assert.equal(
                    await page.message(),
                    'Warning | Quillmor | Несоответствие типа.\nПоле «Количество ЗС»: «x».',
                );
                assert.equal(await page.focused(), 'Message-OK');
                await page.acknowledge();
                assert.equal(await page.message(), '');
                assert.equal(await page.focused(), 'shipCountBox');
            } finally {
                await page.close();
            }
        });
    });

    // What the player does while the core is held back, then the core let through: a late
    // answer writes only where nothing has changed since its press and leaves the focus where
    // the player is, so that the keys typed after it land where they were meant to.
    const fleet = async (page) => {
        await page.click('mainWindow', 'planetOption');
        await page.click('mainWindow', 'openAttackWindowButton');
        const texts = {
            admiralLevelBox: '10',
            weaponsTechBox: '12',
            shipCountBox: '50',
            experienceBox: '500',
        };
        for (const [box, text] of Object.entries(texts)) await page.type('attackWindow', box, text);
    };
    const lateCases = [
        {
            name: 'the attack window worked in after its press stays, with the caret',
            held: async (page) => {
                await fleet(page);
                await page.type('mainWindow', 'diameterBox', '8500');
                await page.click('attackWindow', 'computeButton');
                await page.type('attackWindow', 'admiralLevelBox', '5');
            },
            typed: '0',
            message: '',
            focus: 'attackWindow-admiralLevelBox',
            shown: true,
            texts: {
                diameterBox: '8500',
                'attackWindow-admiralLevelBox': '50',
                'attackWindow-totalAttackBox': '116000000',
            },
        },
        {
            name: 'the attack window left for the main window hides, the caret stays',
            held: async (page) => {
                await fleet(page);
                await page.click('attackWindow', 'computeButton');
                await page.type('mainWindow', 'diameterBox', '85');
                await page.key('Left');
            },
            typed: '0',
            message: '',
            focus: 'diameterBox',
            shown: false,
            texts: { diameterBox: '805', 'attackWindow-totalAttackBox': '116000000' },
        },
        {
            name: 'an error waits while the player types in another box',
            held: async (page) => {
                await calculate(page, 'mainWindow', { diameterBox: 'abc' }, 'calculateButton');
                await page.type('mainWindow', 'shipCountBox', '15');
            },
            // Enter in a box presses nothing, and must not close the message unread.
            typed: '1\n',
            message: '',
            focus: 'shipCountBox',
            texts: { diameterBox: 'abc', shipCountBox: '151' },
            // Then the player leaves the box: the message comes, and after it the failing box,
            // which nobody has changed, has the focus with its text selected.
            after: async (page) => {
                await page.click('mainWindow', 'picture');
                await page.settle();
                assert.equal(
                    await page.message(),
                    'Warning | Quillmor | Несоответствие типа.\nПоле «Диаметр Луны»: «abc».',
                );
                await page.acknowledge();
                assert.equal(await page.focused(), 'diameterBox');
                await page.page.keyboard.type('8');
                assert.deepEqual(await page.texts('mainWindow', ['diameterBox']), {
                    diameterBox: '8',
                });
            },
        },
        {
            name: 'an error about a box typed into since leaves its text unselected',
            held: async (page) => {
                await calculate(page, 'mainWindow', { diameterBox: 'abc' }, 'calculateButton');
                await page.type('mainWindow', 'diameterBox', '85');
            },
            typed: '00',
            message: '',
            focus: 'diameterBox',
            texts: { diameterBox: '8500' },
            after: async (page) => {
                await page.key('Tab');
                assert.equal(
                    await page.message(),
                    'Warning | Quillmor | Несоответствие типа.\nПоле «Диаметр Луны»: «abc».',
                );
                await page.acknowledge();
                assert.equal(await page.focused(), 'shipCountBox');
                assert.deepEqual(await page.texts('mainWindow', ['diameterBox']), {
                    diameterBox: '8500',
                });
            },
        },
    ];

    describe(`${engine}, a late answer`, () => {
        for (const c of lateCases) {
            test(c.name, async () => {
                const page = await openServed();
                try {
                    await c.held(page);
                    page.core.release();
                    await page.ready();
                    await page.page.keyboard.type(c.typed);
                    await page.settle();
                    assert.equal(await page.message(), c.message);
                    assert.equal(await page.focused(), c.focus);
                    if ('shown' in c) assert.equal(await page.shown('attackWindow'), c.shown);
                    const texts = {};
                    for (const [id, text] of Object.entries(c.texts)) {
                        const [window, control] = id.startsWith('attackWindow-')
                            ? ['attackWindow', id.slice('attackWindow-'.length)]
                            : ['mainWindow', id];
                        texts[id] = (await page.texts(window, [control]))[control];
                        assert.equal(texts[id], text, id);
                    }
                    await c.after?.(page);
                    assert.deepEqual(await page.errors(), []);
                } finally {
                    await page.close();
                }
            });
        }
    });

    const notice = (page) =>
        page.page.evaluate(() => {
            const element = document.getElementById('Notice');
            return element.checkVisibility() ? element.innerText.replace(/\s+/g, ' ').trim() : '';
        });
    const browsers = 'Он работает в Chrome, Edge, Firefox и Safari последних двух лет.';

    describe(`${engine}, when the page cannot work`, () => {
        test('a core that cannot be loaded is said, and each press says it again', async () => {
            const page = await openServed();
            try {
                const failed = `Warning | Quillmor | Калькулятор не загрузился: обновите страницу.\n${browsers}`;
                // Presses made while the core was on its way are told once.
                await calculate(
                    page,
                    'mainWindow',
                    { diameterBox: '8500', shipCountBox: '151' },
                    'calculateButton',
                );
                await page.click('mainWindow', 'calculateButton');
                assert.equal(await page.message(), '');
                page.core.refuse();
                await page.page.waitForFunction(() => !document.getElementById('Notice').hidden, {
                    timeout: 15000,
                });
                await page.settle();
                assert.equal(
                    await notice(page),
                    `Калькулятор не загрузился: обновите страницу. ${browsers}`,
                );
                assert.equal(await page.message(), failed);
                await page.acknowledge();
                assert.equal(await page.message(), '');
                await page.click('mainWindow', 'calculateButton');
                assert.equal(await page.message(), failed);
                await page.acknowledge();
                assert.equal(await page.focused(), 'calculateButton');
                assert.deepEqual(await page.errors(), []);
            } finally {
                await page.close();
            }
        });

        test('a press that fails in the core, between two others, is said; both others answered', async () => {
            // The page's encoder refuses a text of 100,000 characters or more, as the core
            // throws for a text that its memory cannot hold (core.js).
            const page = await openServed(() => {
                const encodeInto = TextEncoder.prototype.encodeInto;
                TextEncoder.prototype.encodeInto = function (text, bytes) {
                    if (text.length >= 100000) throw new RangeError('no memory for the text');
                    return encodeInto.call(this, text, bytes);
                };
            });
            try {
                await fleet(page);
                await page.click('attackWindow', 'computeButton');
                await page.paste('mainWindow', 'diameterBox', '8'.repeat(100000));
                await page.click('mainWindow', 'calculateButton');
                await page.type('mainWindow', 'diameterBox', '8500');
                await page.click('mainWindow', 'calculateButton');
                page.core.release();
                await page.ready();
                // The first press hid the attack window and gave the main window the total
                // attack, which the third press shows.
                assert.equal(await page.shown('attackWindow'), false);
                assert.deepEqual(
                    await page.texts('mainWindow', [
                        'diameterBox',
                        'shipCountBox',
                        'destructionChanceBox',
                        'lossChanceBox',
                    ]),
                    {
                        diameterBox: '8500',
                        shipCountBox: '116000000',
                        destructionChanceBox: '96',
                        lossChanceBox: '4',
                    },
                );
                assert.equal(
                    await page.message(),
                    `Warning | Quillmor | Калькулятор не смог посчитать: обновите страницу.\n${browsers}`,
                );
                await page.acknowledge();
                assert.equal(await page.message(), '');
                assert.equal(
                    await notice(page),
                    `Калькулятор не смог посчитать: обновите страницу. ${browsers}`,
                );
                assert.deepEqual(await page.errors(), []);
            } finally {
                await page.close();
            }
        });

        // What js/support.js looks for, each taken out of the page before its scripts run.
        for (const missing of [
            'globalThis.WebAssembly',
            'globalThis.HTMLDialogElement',
            'String.prototype.replaceAll',
        ]) {
            test(`a browser without ${missing} is told so, and a press shows it`, async () => {
                const page = await openServed(new Function(`delete ${missing};`));
                try {
                    page.core.release();
                    assert.equal(
                        await notice(page),
                        `Этот браузер не может открыть калькулятор. ${browsers}`,
                    );
                    await page.click('mainWindow', 'calculateButton');
                    assert.equal(await page.focused(), 'Notice');
                    assert.equal(await page.message(), '');
                    assert.deepEqual(await page.errors(), []);
                } finally {
                    await page.close();
                }
            });
        }

        test(
            'without JavaScript a line says the page needs it',
            { skip: engine === 'firefox' && "WebDriver BiDi cannot turn a page's scripts off" },
            async () => {
                const server = await serve(siteFolder());
                const context = await (await shared.browser(engine)).createBrowserContext();
                try {
                    const tab = await context.newPage();
                    await tab.setJavaScriptEnabled(false);
                    await tab.goto(server.url, { waitUntil: 'load' });
                    await tab.setJavaScriptEnabled(true);
                    const shown = await tab.$$eval('.notice', (notices) =>
                        notices
                            .filter((element) => element.checkVisibility())
                            .map((element) => element.innerText.trim()),
                    );
                    assert.deepEqual(shown, [
                        'Калькулятору нужен JavaScript: включите его в настройках браузера и обновите страницу.',
                    ]);
                } finally {
                    await context.close();
                    await server.close();
                }
            },
        );
    });

    describe(`${engine}, offline`, () => {
        test('after one visit the page reloads and works with the network off', async () => {
            // A server of its own, stopped before the reload: no network reaches the site then.
            const server = await serve(siteFolder());
            const browser = await shared.browser(engine);
            const context = await browser.createBrowserContext();
            const tab = await context.newPage();
            try {
                await QuillmorPage.open(tab, server.url);
                // The service worker has taken the page over (after a reload if it needed one).
                await tab.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), {
                    timeout: 15000,
                });
                if (!(await tab.evaluate(() => Boolean(navigator.serviceWorker.controller)))) {
                    await tab.reload({ waitUntil: 'load' });
                }
                assert.ok(
                    await tab.evaluate(() => Boolean(navigator.serviceWorker.controller)),
                    'a service worker controls the page',
                );
                await server.close();
                if (engine === 'chromium') await tab.setOfflineMode(true);
                await tab.reload({ waitUntil: 'load' });
                const page = new QuillmorPage(tab);
                await page.ready();
                await calculate(
                    page,
                    'mainWindow',
                    { diameterBox: '8500', shipCountBox: '151' },
                    'calculateButton',
                );
                assert.deepEqual(
                    await page.texts('mainWindow', ['destructionChanceBox', 'lossChanceBox']),
                    {
                        destructionChanceBox: '96',
                        lossChanceBox: '104',
                    },
                );
            } finally {
                await context.close();
                await server.close();
            }
        });
    });
}
