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
    await page.click('Form1', 'Option2');
    await page.click('Form1', 'Command3');
    if (tos) await page.click('Form2', 'Option2');
    await calculate(
        page,
        'Form2',
        { Text5: admiral, Text6: weapons, Text7: ships, Text2: experience },
        'Command3',
    );
}

const boxes1 = ['Text1', 'Text2', 'Text3', 'Text4'];

// Worked by hand: (100 − √8500) × √151 = 95.90…, √151 × 8500 ÷ 1000 = 104.45…, and back the
// other way (96 ÷ (100 − √8500))² = 151.30…; with 50 instead, 41.04… ships and √41 × 8.5 = 54.4….
const moonCases = [
    {
        name: 'chance from ships',
        typed: { Text1: '8500', Text2: '151', Text3: '0' },
        shown: { Text2: '151', Text3: '96', Text4: '104' },
    },
    {
        name: 'ships for a chance',
        typed: { Text1: '8500', Text2: '0', Text3: '96' },
        shown: { Text2: '151', Text3: '96', Text4: '104' },
    },
    {
        name: 'ships for a lower chance',
        typed: { Text1: '8500', Text2: '0', Text3: '50' },
        shown: { Text2: '41', Text3: '50', Text4: '54' },
    },
    {
        name: 'a count with a leading zero comes back plain',
        typed: { Text1: '8500', Text2: '0151' },
        shown: { Text2: '151', Text3: '96', Text4: '104' },
    },
];

// Total attack by hand: per ship B + 12 × B/10 + 500/1000 × B + 2 × 10/100 × B, times 50 ships:
// СНЗ (B = 800000) 2320000 × 50; тосы (B = 2000000) 5800000 × 50. In planet mode 8500 with
// 116000000: 116000000 × 100 ÷ 8500² = 160.5… → 96, loss 100 − 96.
const attackCases = [
    { name: 'СНЗ', tos: false, total: '116000000', chance: '96', loss: '4' },
    { name: 'тосы', tos: true, total: '290000000', chance: '96', loss: '4' },
];

const captionCases = [
    {
        mode: 'moon',
        option: 'Option1',
        captions: { Label1: 'Диаметр Луны:', Label2: 'Количество ЗС:', Label5: 'Шанс гибели ЗС:' },
        attackButton: false,
    },
    {
        mode: 'planet',
        option: 'Option2',
        captions: {
            Label1: 'Диаметр Планеты:',
            Label2: 'Суммарная атака СНЗ:',
            Label5: 'Шанс гибели СНЗ:',
        },
        attackButton: true,
    },
];

// Each error kind, with what stays in the boxes and where the focus goes (a text that failed to
// convert: its box). The inputs come from the core's own failure tables.
const errorCases = [
    {
        name: 'TypeMismatch',
        typed: { Text1: 'abc', Text2: '151', Text3: '0' },
        text: 'Несоответствие типа.\nПоле «Диаметр Луны»: «abc».',
        focus: 'Text1',
        kept: { Text1: 'abc', Text2: '151', Text3: '0', Text4: '0' },
    },
    {
        name: 'TypeMismatch of an empty box',
        typed: { Text1: '', Text2: '151', Text3: '0' },
        text: 'Несоответствие типа.\nПоле «Диаметр Луны»: пусто.',
        focus: 'Text1',
        kept: { Text1: '', Text2: '151', Text3: '0', Text4: '0' },
    },
    {
        name: 'Overflow of a box',
        typed: { Text1: '8500', Text2: '151', Text3: '2147483648' },
        text: 'Переполнение.\nПоле «Шанс уничтожения(%)»: «2147483648».',
        focus: 'Text3',
        kept: { Text1: '8500', Text2: '151', Text3: '2147483648', Text4: '0' },
    },
    {
        name: 'Overflow of a result',
        typed: { Text1: '9900', Text2: '0', Text3: '96' },
        text: 'Переполнение.',
        focus: 'Command1',
        kept: { Text1: '9900', Text2: '0', Text3: '96', Text4: '0' },
    },
    {
        name: 'DivisionByZero',
        typed: { Text1: '10000', Text2: '0', Text3: '50' },
        text: 'Деление на ноль.',
        focus: 'Command1',
        kept: { Text1: '10000', Text2: '0', Text3: '50', Text4: '0' },
    },
    {
        name: 'InvalidArgument',
        typed: { Text1: '-8500', Text2: '007', Text3: '0' },
        text: 'Недопустимый аргумент.',
        focus: 'Command1',
        kept: { Text1: '-8500', Text2: '007', Text3: '0', Text4: '0' },
    },
    {
        name: 'InvalidArgument for a moon no count of ЗС can destroy',
        typed: { Text1: '12100', Text2: '0', Text3: '96' },
        text: 'Недопустимый аргумент.\nПоле «Диаметр Луны»: «12100».',
        focus: 'Text1',
        kept: { Text1: '12100', Text2: '0', Text3: '96', Text4: '0' },
    },
];

const informationFirst =
    'Данный симулятор рассчитывает шанс уничтожения планеты или луны, а также сколько надо ЗС для уничтожения луны.';
const informationLast = 'По всем вопросам, ошибкам, предложениям обращайтесь к Varnek =)';

// The tab order of each window from its first control, an option group being one stop at its
// selected option.
const tabCases = [
    {
        name: 'main window, moon mode',
        window: 'Form1',
        setup: async () => {},
        order: ['Text1', 'Text2', 'Text3', 'Command1', 'Command2', 'Text4', 'Command4', 'Option1'],
    },
    {
        name: 'main window, planet mode',
        window: 'Form1',
        setup: async (p) => p.click('Form1', 'Option2'),
        order: [
            'Text1',
            'Text2',
            'Text3',
            'Command1',
            'Command2',
            'Text4',
            'Command4',
            'Option2',
            'Command3',
        ],
    },
    {
        name: 'attack window',
        window: 'Form2',
        setup: async (p) => {
            await p.click('Form1', 'Option2');
            await p.click('Form1', 'Command3');
        },
        order: ['Command3', 'Text8', 'Text7', 'Text6', 'Text5', 'Option1', 'Text2'],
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
                        await calculate(page, 'Form1', c.typed, 'Command1');
                        assert.equal(await page.message(), '');
                        assert.deepEqual(await page.texts('Form1', Object.keys(c.shown)), c.shown);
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
                        assert.equal(await page.shown('Form2'), false, 'the attack window hides');
                        await calculate(page, 'Form1', { Text1: '8500' }, 'Command1');
                        assert.deepEqual(await page.texts('Form1', ['Text2', 'Text3', 'Text4']), {
                            Text2: c.total,
                            Text3: c.chance,
                            Text4: c.loss,
                        });
                        // Shown again, the window kept its texts, its mode and the result.
                        await page.click('Form1', 'Command3');
                        assert.deepEqual(
                            await page.texts('Form2', [
                                'Text5',
                                'Text6',
                                'Text7',
                                'Text2',
                                'Text8',
                            ]),
                            { Text5: '10', Text6: '12', Text7: '50', Text2: '500', Text8: c.total },
                        );
                        // After its close box it starts from its design values; the total attack stays.
                        await page.closeBox('Form2');
                        assert.equal(await page.shown('Form2'), false);
                        await page.click('Form1', 'Command3');
                        assert.deepEqual(
                            await page.texts('Form2', [
                                'Text5',
                                'Text6',
                                'Text7',
                                'Text2',
                                'Text8',
                                'Label11',
                            ]),
                            {
                                Text5: '1',
                                Text6: '1',
                                Text7: '1',
                                Text2: '1',
                                Text8: '800000',
                                Label11: 'Кол-во СНЗ:',
                            },
                        );
                        await calculate(page, 'Form1', { Text2: '5' }, 'Command1');
                        assert.equal((await page.texts('Form1', ['Text2'])).Text2, c.total);
                    } finally {
                        await page.close();
                    }
                });
            }

            test('the attack window at its first showing and its two modes', async () => {
                const page = await open();
                try {
                    await page.click('Form1', 'Option2');
                    await page.click('Form1', 'Command3');
                    assert.equal(await page.shown('Form2'), true);
                    assert.equal(await page.focused(), 'Form2-Command3');
                    assert.deepEqual(
                        await page.texts('Form2', [
                            'Text5',
                            'Text6',
                            'Text7',
                            'Text2',
                            'Text8',
                            'Label11',
                        ]),
                        {
                            Text5: '1',
                            Text6: '1',
                            Text7: '1',
                            Text2: '1',
                            Text8: '800000',
                            Label11: 'Кол-во СНЗ:',
                        },
                    );
                    await page.type('Form2', 'Text7', '33');
                    await page.click('Form2', 'Option2');
                    assert.deepEqual(
                        await page.texts('Form2', ['Text5', 'Text6', 'Text7', 'Text8', 'Label11']),
                        {
                            Text5: '0',
                            Text6: '6',
                            Text7: '33',
                            Text8: '800000',
                            Label11: 'кол-во мамок:',
                        },
                    );
                    await page.click('Form2', 'Option1');
                    assert.deepEqual(
                        await page.texts('Form2', ['Text5', 'Text6', 'Text7', 'Label11']),
                        { Text5: '0', Text6: '0', Text7: '33', Label11: 'Кол-во СНЗ:' },
                    );
                    // The captions beside the options select nothing.
                    await page.click('Form2', 'Label1');
                    assert.equal(
                        (await page.state(['Form2.Option1.checked']))['Form2.Option1.checked'],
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
                        await page.click('Form1', c.option === 'Option1' ? 'Option2' : 'Option1');
                        await page.click('Form1', c.option);
                        assert.deepEqual(
                            await page.texts('Form1', Object.keys(c.captions)),
                            c.captions,
                        );
                        assert.equal(await page.shown('Form1', 'Command3'), c.attackButton);
                    } finally {
                        await page.close();
                    }
                });
            }

            for (const c of cases(errorCases)) {
                test(`error ${c.name} keeps the page and the boxes`, async () => {
                    const page = await open();
                    try {
                        await calculate(page, 'Form1', c.typed, 'Command1');
                        const [icon, title, ...text] = await firstLine(page);
                        assert.equal(icon, 'Warning');
                        assert.equal(title, 'Quillmor');
                        assert.equal(text.join(' | '), c.text);
                        await page.acknowledge();
                        assert.deepEqual(await page.texts('Form1', boxes1), c.kept);
                        assert.equal(await page.focused(), c.focus);
                        // The page goes on working.
                        await calculate(
                            page,
                            'Form1',
                            { Text1: '8500', Text2: '151', Text3: '0' },
                            'Command1',
                        );
                        assert.deepEqual(await page.texts('Form1', ['Text3', 'Text4']), {
                            Text3: '96',
                            Text4: '104',
                        });
                    } finally {
                        await page.close();
                    }
                });
            }

            test('error in the attack window keeps it open with its boxes', async () => {
                const page = await open();
                try {
                    await page.click('Form1', 'Option2');
                    await page.click('Form1', 'Command3');
                    await calculate(page, 'Form2', { Text5: '', Text6: '12' }, 'Command3');
                    assert.equal(
                        await page.message(),
                        'Warning | Quillmor | Несоответствие типа.\nПоле «Ур. Адмирала»: пусто.',
                    );
                    await page.acknowledge();
                    assert.equal(await page.shown('Form2'), true);
                    assert.equal(await page.focused(), 'Form2-Text5');
                    assert.deepEqual(await page.texts('Form2', ['Text5', 'Text6', 'Text8']), {
                        Text5: '',
                        Text6: '12',
                        Text8: '800000',
                    });
                } finally {
                    await page.close();
                }
            });

            for (const key of cases(['Escape', 'Return', 'Space'])) {
                test(`the information message, closed by ${key}`, async () => {
                    const page = await open();
                    try {
                        await page.click('Form1', 'Command2');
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
                        assert.deepEqual(await page.texts('Form1', ['Text3']), { Text3: '0' });
                    } finally {
                        await page.close();
                    }
                });
            }

            for (const c of tabCases) {
                test(`tab order: ${c.name}`, async () => {
                    const page = await open();
                    try {
                        await c.setup(page);
                        const prefix = c.window === 'Form2' ? 'Form2-' : '';
                        await page.page.focus(`[id="${prefix}${c.order[0]}"]`);
                        const forward = [];
                        for (let i = 0; i < c.order.length; ++i) {
                            forward.push((await page.focused()).replace(prefix, ''));
                            if (i + 1 < c.order.length) await page.press(c.window, 'Tab');
                        }
                        assert.deepEqual(forward, c.order);
                        const backward = [];
                        for (let i = 0; i < c.order.length; ++i) {
                            backward.push((await page.focused()).replace(prefix, ''));
                            if (i + 1 < c.order.length) await page.press(c.window, 'Backtab');
                        }
                        assert.deepEqual(backward, [...c.order].reverse());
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
                        assert.equal(await page.focused(), 'Text1');
                        await page.page.keyboard.type('85');
                        assert.deepEqual(await page.texts('Form1', ['Text1']), { Text1: '085' });
                        await page.press('Form1', 'Tab');
                        await page.page.keyboard.type('151');
                        await page.press('Form1', 'Backtab');
                        await page.page.keyboard.type('9');
                        assert.deepEqual(await page.texts('Form1', ['Text1', 'Text2']), {
                            Text1: '9',
                            Text2: '151',
                        });
                        await page.press('Form1', 'Tab');
                        await page.page.keyboard.type('7');
                        assert.deepEqual(await page.texts('Form1', ['Text1', 'Text2']), {
                            Text1: '9',
                            Text2: '7',
                        });
                    } finally {
                        await page.close();
                    }
                },
            );

            test('Enter: on a focused button presses it, in a box presses nothing', async () => {
                const page = await open();
                try {
                    await page.type('Form1', 'Text1', '8500');
                    await page.type('Form1', 'Text2', '151');
                    for (const key of ['Return', 'Enter', 'Escape']) {
                        await page.press('Form1', key);
                        assert.equal(await page.message(), '');
                        assert.deepEqual(
                            await page.texts('Form1', ['Text2', 'Text3', 'Text4']),
                            { Text2: '151', Text3: '0', Text4: '0' },
                            `${key} in a box`,
                        );
                    }
                    await page.page.focus('[id="Command1"]');
                    await page.press('Form1', 'Return');
                    assert.deepEqual(await page.texts('Form1', ['Text3', 'Text4']), {
                        Text3: '96',
                        Text4: '104',
                    });
                    // Enter on "Инфо" opens the message, and Enter closes it.
                    await page.page.focus('[id="Command2"]');
                    await page.press('Form1', 'Return');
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
                        await calculate(page, 'Form1', { Text1: 'abc' }, 'Command1');
                        assert.match(
                            await page.message(),
                            /^Warning \| Quillmor \| Несоответствие типа/,
                        );
                        await page.key(key);
                        assert.equal(await page.message(), '', key);
                        assert.equal(await page.focused(), 'Text1');
                    }
                } finally {
                    await page.close();
                }
            });

            test('arrow keys move within an option group, one tab stop', async () => {
                const page = await open();
                try {
                    await page.page.focus('[id="Option1"]');
                    await page.press('Form1', 'Down');
                    assert.equal(await page.focused(), 'Option2');
                    assert.deepEqual(
                        await page.state(['Form1.Option2.checked', 'Form1.Command3.shown']),
                        {
                            'Form1.Option2.checked': 'yes',
                            'Form1.Command3.shown': 'yes',
                            message: '',
                        },
                    );
                    assert.equal(
                        (await page.texts('Form1', ['Label1'])).Label1,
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
                        const numbers1 = { Text1: '8500', Text2: '151', Text3: '0', Text4: '0' };
                        const steps = [
                            ...Object.entries(numbers1).flatMap(([box, number]) =>
                                trial('Form1', box, huge, 'Command1', number),
                            ),
                            ...odd.flatMap((text) =>
                                trial('Form1', 'Text1', text, 'Command1', '8500'),
                            ),
                            { kind: 'Click', window: 'Form1', control: 'Option2' },
                            { kind: 'Click', window: 'Form1', control: 'Command3' },
                            ...['Text5', 'Text6', 'Text7', 'Text2', 'Text8'].flatMap((box) =>
                                trial('Form2', box, huge, 'Command3', '1'),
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
                                'Form1.Text1.text',
                                'Form1.Text2.text',
                                'Form1.Text3.text',
                                'Form1.Text4.text',
                                'Form1.visible',
                                'Form2.visible',
                            ];
                            if (model.attackWindowShown()) properties.push('Form2.Text8.text');
                            expected['Form2.visible'] ??= 'no';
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
                        await page.click('Form1', 'Option2');
                        await page.click('Form1', 'Command3');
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
                    await page.click('Form1', 'Option2');
                    await calculate(page, 'Form1', { Text1: c.good, Text2: '5' }, 'Command1');
                    assert.equal(await page.message(), '');
                    assert.deepEqual(await page.texts('Form1', ['Text3', 'Text4']), {
                        Text3: '80',
                        Text4: '20',
                    });
                    await calculate(page, 'Form1', { Text1: c.bad }, 'Command1');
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

    describe(`${engine}, messages one at a time`, () => {
        // Two presses that fail, made while the core was on its way, answered together once it
        // has come.
        test('a second message waits for the first, and each gives the focus back', async () => {
            const page = await openServed();
            try {
                await calculate(page, 'Form1', { Text1: 'abc' }, 'Command1');
                await calculate(page, 'Form1', { Text1: '8500', Text2: 'x' }, 'Command1');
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
                assert.equal(await page.focused(), 'Text2');
            } finally {
                await page.close();
            }
        });
    });

    // What the player does while the core is held back, then the core let through: a late
    // answer writes only where nothing has changed since its press and leaves the focus where
    // the player is, so that the keys typed after it land where they were meant to.
    const fleet = async (page) => {
        await page.click('Form1', 'Option2');
        await page.click('Form1', 'Command3');
        const texts = { Text5: '10', Text6: '12', Text7: '50', Text2: '500' };
        for (const [box, text] of Object.entries(texts)) await page.type('Form2', box, text);
    };
    const lateCases = [
        {
            name: 'the attack window worked in after its press stays, with the caret',
            held: async (page) => {
                await fleet(page);
                await page.type('Form1', 'Text1', '8500');
                await page.click('Form2', 'Command3');
                await page.type('Form2', 'Text5', '5');
            },
            typed: '0',
            message: '',
            focus: 'Form2-Text5',
            shown: true,
            texts: { Text1: '8500', 'Form2-Text5': '50', 'Form2-Text8': '116000000' },
        },
        {
            name: 'the attack window left for the main window hides, the caret stays',
            held: async (page) => {
                await fleet(page);
                await page.click('Form2', 'Command3');
                await page.type('Form1', 'Text1', '85');
                await page.key('Left');
            },
            typed: '0',
            message: '',
            focus: 'Text1',
            shown: false,
            texts: { Text1: '805', 'Form2-Text8': '116000000' },
        },
        {
            name: 'an error waits while the player types in another box',
            held: async (page) => {
                await calculate(page, 'Form1', { Text1: 'abc' }, 'Command1');
                await page.type('Form1', 'Text2', '15');
            },
            // Enter in a box presses nothing, and must not close the message unread.
            typed: '1\n',
            message: '',
            focus: 'Text2',
            texts: { Text1: 'abc', Text2: '151' },
            // Then the player leaves the box: the message comes, and after it the failing box,
            // which nobody has changed, has the focus with its text selected.
            after: async (page) => {
                await page.click('Form1', 'Image1');
                await page.settle();
                assert.equal(
                    await page.message(),
                    'Warning | Quillmor | Несоответствие типа.\nПоле «Диаметр Луны»: «abc».',
                );
                await page.acknowledge();
                assert.equal(await page.focused(), 'Text1');
                await page.page.keyboard.type('8');
                assert.deepEqual(await page.texts('Form1', ['Text1']), { Text1: '8' });
            },
        },
        {
            name: 'an error about a box typed into since leaves its text unselected',
            held: async (page) => {
                await calculate(page, 'Form1', { Text1: 'abc' }, 'Command1');
                await page.type('Form1', 'Text1', '85');
            },
            typed: '00',
            message: '',
            focus: 'Text1',
            texts: { Text1: '8500' },
            after: async (page) => {
                await page.key('Tab');
                assert.equal(
                    await page.message(),
                    'Warning | Quillmor | Несоответствие типа.\nПоле «Диаметр Луны»: «abc».',
                );
                await page.acknowledge();
                assert.equal(await page.focused(), 'Text2');
                assert.deepEqual(await page.texts('Form1', ['Text1']), { Text1: '8500' });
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
                    if ('shown' in c) assert.equal(await page.shown('Form2'), c.shown);
                    const texts = {};
                    for (const [id, text] of Object.entries(c.texts)) {
                        const [window, control] = id.startsWith('Form2-')
                            ? ['Form2', id.slice(6)]
                            : ['Form1', id];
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
                await calculate(page, 'Form1', { Text1: '8500', Text2: '151' }, 'Command1');
                await page.click('Form1', 'Command1');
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
                await page.click('Form1', 'Command1');
                assert.equal(await page.message(), failed);
                await page.acknowledge();
                assert.equal(await page.focused(), 'Command1');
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
                await page.click('Form2', 'Command3');
                await page.paste('Form1', 'Text1', '8'.repeat(100000));
                await page.click('Form1', 'Command1');
                await page.type('Form1', 'Text1', '8500');
                await page.click('Form1', 'Command1');
                page.core.release();
                await page.ready();
                // The first press hid the attack window and gave the main window the total
                // attack, which the third press shows.
                assert.equal(await page.shown('Form2'), false);
                assert.deepEqual(await page.texts('Form1', ['Text1', 'Text2', 'Text3', 'Text4']), {
                    Text1: '8500',
                    Text2: '116000000',
                    Text3: '96',
                    Text4: '4',
                });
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
                    await page.click('Form1', 'Command1');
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
                await calculate(page, 'Form1', { Text1: '8500', Text2: '151' }, 'Command1');
                assert.deepEqual(await page.texts('Form1', ['Text3', 'Text4']), {
                    Text3: '96',
                    Text4: '104',
                });
            } finally {
                await context.close();
                await server.close();
            }
        });
    });
}
