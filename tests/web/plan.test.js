// The plan of an attack and the link that carries the inputs, in Chromium and Firefox, on a
// desktop and on a 360 × 640 phone: the plan opened from either mode, driven by mouse and
// keyboard, a row chosen and then the windows pressed as a player would; refusals and texts the
// windows cannot read; the plan opened while the core is still loading; the address kept up to
// date, opened again, and hostile addresses that change nothing but the boxes' texts.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { engines, sizes } from './support/browsers.js';
import { holdCore } from './support/held-core.js';
import { QuillmorPage } from './support/page.js';
import { serve, siteFolder } from './support/server.js';
import { session } from './support/session.js';

const shared = session();

// In the page: the plan's window as a player and a screen reader meet it.
function readPlan() {
    const window = document.getElementById('planWindow');
    const table = document.getElementById('planWindow-table');
    const status = document.getElementById('planWindow-status');
    const cells = (row) => [...row.cells].map((cell) => cell.textContent);
    return {
        open: window.open,
        status: status.hidden ? '' : status.textContent,
        caption: table.hidden ? '' : table.caption.textContent,
        headings: table.hidden
            ? []
            : [...table.tHead.rows[0].cells].map((cell) => `${cell.scope} ${cell.textContent}`),
        rows: table.hidden ? [] : [...table.tBodies[0].rows].map(cells),
        // Each row's header: a row header (scope) holding the row's button and its name.
        buttons: table.hidden
            ? []
            : [...table.tBodies[0].rows].map((row) => {
                  const header = row.cells[0];
                  const button = header.querySelector('button');
                  return `${header.localName} ${header.scope} ${button?.getAttribute('aria-label')}`;
              }),
        pageWidth: document.documentElement.scrollWidth,
        viewWidth: innerWidth,
    };
}

const plan = (page) => page.page.evaluate(readPlan);

// The index of the row whose chance (a number or a range "a–b") holds `chance`.
function rowOf(rows, chance) {
    return rows.findIndex(([shown]) => {
        const [low, high = low] = shown.split('–').map(Number);
        return low <= chance && chance <= high;
    });
}

// Clicks the button of the plan's row that holds `chance`.
async function choose(page, chance) {
    const { rows } = await plan(page);
    const index = rowOf(rows, chance);
    assert.ok(index >= 0, `no row for ${chance} %`);
    const buttons = await page.page.$$('#planWindow-table tbody button');
    await page.reach(buttons[index]);
    await page.settle();
    return rows[index];
}

async function typeAll(page, window, texts) {
    for (const [box, text] of Object.entries(texts)) await page.type(window, box, text);
}

async function openPlanet(page, { diameter, fleet }) {
    await page.click('mainWindow', 'planetOption');
    await page.type('mainWindow', 'diameterBox', diameter);
    if (!fleet) return;
    await page.click('mainWindow', 'openAttackWindowButton');
    if (fleet.tos) await page.click('attackWindow', 'tosOption');
    await typeAll(page, 'attackWindow', {
        admiralLevelBox: fleet.admiral,
        weaponsTechBox: fleet.weapons,
        experienceBox: fleet.experience,
    });
}

// Refusals, which the plan window says, and texts that the windows cannot read, for which the
// plan gives the windows' own message and then the focus to the failing box.
const refusalCases = [
    {
        name: 'a moon that no count destroys',
        setup: (page) => page.type('mainWindow', 'diameterBox', '9999,5'),
        status: 'Луну такого диаметра не уничтожить: ни одно количество ЗС от 1 до 32767 не даёт шанса больше 0 %.',
    },
    {
        name: 'a planet of diameter 0',
        setup: (page) => openPlanet(page, { diameter: '0' }),
        status: 'Планету диаметром 0 не рассчитать: шанс делится на квадрат диаметра.',
    },
    {
        name: 'a diameter that is no number',
        setup: (page) => page.type('mainWindow', 'diameterBox', '12x'),
        message: 'Warning | Quillmor | Несоответствие типа.\nПоле «Диаметр Луны»: «12x».',
        box: 'diameterBox',
    },
    {
        name: "an empty box of the attack window's fleet",
        setup: (page) =>
            openPlanet(page, {
                diameter: '8500',
                fleet: { admiral: '', weapons: '12', experience: '500' },
            }),
        message: 'Warning | Quillmor | Несоответствие типа.\nПоле «Ур. Адмирала»: пусто.',
        box: 'attackWindow-admiralLevelBox',
    },
    {
        name: 'a fleet whose levels overflow',
        setup: (page) =>
            openPlanet(page, {
                diameter: '8500',
                fleet: { admiral: '20000', weapons: '1', experience: '1' },
            }),
        status: 'Уровни флота слишком велики: суммарная атака уже одного корабля даёт переполнение.',
    },
];

for (const engine of engines) {
    for (const size of ['desktop', 'phone']) {
        describe(`${engine}, ${size}: the plan`, () => {
            const open = () => shared.open(engine, size);

            test('a moon by mouse: the table, a row chosen, then «Рассчет»', async () => {
                const page = await open();
                try {
                    await page.type('mainWindow', 'diameterBox', '8500');
                    await page.click('mainWindow', 'planButton');
                    await page.settle();
                    const shown = await plan(page);
                    assert.equal(shown.open, true);
                    assert.equal(shown.status, '');
                    assert.match(shown.caption, /8500/);
                    assert.deepEqual(shown.headings, ['col Шанс, %', 'col ЗС', 'col Потери, %']);
                    // Rows that repeat a count are merged where space is short, and only there.
                    const first = size === 'phone' ? '1–8' : '1';
                    assert.deepEqual(shown.rows[0], [first, '1', '8']);
                    assert.deepEqual(shown.rows.at(-1), ['96', '150', '104']);
                    assert.equal(shown.buttons[0], `th row Шанс, %: ${first}; ЗС: 1; Потери, %: 8`);
                    assert.equal(shown.pageWidth, shown.viewWidth, 'no sideways scrolling');

                    const [chance, ships] = await choose(page, 50);
                    assert.deepEqual([chance, ships], ['50', '41']);
                    assert.equal((await plan(page)).open, false);
                    assert.deepEqual(
                        await page.texts('mainWindow', [
                            'diameterBox',
                            'shipCountBox',
                            'destructionChanceBox',
                        ]),
                        { diameterBox: '8500', shipCountBox: '41', destructionChanceBox: '50' },
                    );
                    assert.equal(await page.focused(), 'calculateButton', 'nothing pressed');
                    assert.equal(await page.shown('mainWindow', 'moonOption'), true);
                    await page.click('mainWindow', 'calculateButton');
                    await page.settle();
                    const after = await page.texts('mainWindow', [
                        'shipCountBox',
                        'destructionChanceBox',
                    ]);
                    assert.equal(after.shipCountBox, '41');
                    assert.ok(Number(after.destructionChanceBox) >= 50, after.destructionChanceBox);
                    assert.deepEqual(await page.errors(), []);
                } finally {
                    await page.close();
                }
            });

            test('a moon by keyboard: Enter opens it, Tab reaches each row, Enter chooses, Escape closes', async () => {
                const page = await open();
                try {
                    await page.type('mainWindow', 'diameterBox', '9000');
                    await page.page.focus('#planButton');
                    await page.key('Return');
                    assert.equal(await page.focused(), '', 'the first row has the focus');
                    const first = await page.page.evaluate(() =>
                        document.activeElement.getAttribute('aria-label'),
                    );
                    assert.match(first, /^Шанс, %: 1/);
                    await page.key('Tab');
                    const second = await page.page.evaluate(() =>
                        document.activeElement.getAttribute('aria-label'),
                    );
                    const { rows } = await plan(page);
                    const [chance, ships] = rows[1];
                    assert.equal(
                        second,
                        `Шанс, %: ${chance}; ЗС: ${ships}; Потери, %: ${rows[1][2]}`,
                    );
                    await page.key('Return');
                    const top = chance.split('–').at(-1);
                    assert.deepEqual(
                        await page.texts('mainWindow', ['shipCountBox', 'destructionChanceBox']),
                        { shipCountBox: ships, destructionChanceBox: top },
                    );
                    await page.key('Return');
                    assert.ok(
                        Number(
                            (await page.texts('mainWindow', ['destructionChanceBox']))
                                .destructionChanceBox,
                        ) >= Number(top),
                    );
                    // Escape closes it and gives the focus back to the button that opened it.
                    await page.page.focus('#planButton');
                    await page.key('Return');
                    await page.key('Escape');
                    assert.equal((await plan(page)).open, false);
                    assert.equal(await page.focused(), 'planButton');
                } finally {
                    await page.close();
                }
            });

            test('a planet with the fleet of the attack window: a row chosen, «Посчитать», «Рассчет»', async () => {
                const page = await open();
                try {
                    await openPlanet(page, {
                        diameter: '8500',
                        fleet: { admiral: '10', weapons: '12', experience: '500', tos: true },
                    });
                    await page.click('mainWindow', 'planButton');
                    await page.settle();
                    const shown = await plan(page);
                    assert.match(shown.caption, /тосы/);
                    assert.deepEqual(
                        shown.headings,
                        size === 'phone'
                            ? [
                                  'col Шанс, %',
                                  'col кол-во мамок',
                                  'col Атака флота',
                                  'col Шанс флота, %',
                                  'col Потери флота, %',
                              ]
                            : [
                                  'col Шанс, %',
                                  'col Атака',
                                  'col Потери, %',
                                  'col кол-во мамок',
                                  'col Атака флота',
                                  'col Шанс флота, %',
                                  'col Потери флота, %',
                              ],
                    );
                    assert.equal(shown.pageWidth, shown.viewWidth, 'no sideways scrolling');
                    const row = await choose(page, 50);
                    const ships = row.at(-4);
                    assert.deepEqual(
                        await page.texts('attackWindow', [
                            'admiralLevelBox',
                            'weaponsTechBox',
                            'shipCountBox',
                            'experienceBox',
                        ]),
                        {
                            admiralLevelBox: '10',
                            weaponsTechBox: '12',
                            shipCountBox: ships,
                            experienceBox: '500',
                        },
                    );
                    assert.equal(
                        await page.page.$eval('#attackWindow-tosOption', (o) => o.checked),
                        true,
                    );
                    assert.equal(await page.shown('attackWindow'), true);
                    assert.equal(await page.focused(), 'attackWindow-computeButton');
                    assert.equal(
                        (await page.texts('mainWindow', ['diameterBox'])).diameterBox,
                        '8500',
                    );
                    await page.click('attackWindow', 'computeButton');
                    await page.settle();
                    assert.equal(
                        (await page.texts('attackWindow', ['totalAttackBox'])).totalAttackBox,
                        row.at(-3),
                    );
                    await page.click('mainWindow', 'calculateButton');
                    await page.settle();
                    const chance = (await page.texts('mainWindow', ['destructionChanceBox']))
                        .destructionChanceBox;
                    assert.equal(chance, row.at(-2));
                    assert.ok(Number(chance) >= 50);
                } finally {
                    await page.close();
                }
            });

            test("a planet without a fleet: the row's attack goes into the main window", async () => {
                const page = await open();
                try {
                    await openPlanet(page, { diameter: '8500' });
                    await page.click('mainWindow', 'planButton');
                    await page.settle();
                    const shown = await plan(page);
                    assert.deepEqual(shown.headings, ['col Шанс, %', 'col Атака', 'col Потери, %']);
                    const [, attack] = await choose(page, 80);
                    assert.equal(
                        (await page.texts('mainWindow', ['shipCountBox'])).shipCountBox,
                        attack,
                    );
                    await page.click('mainWindow', 'calculateButton');
                    await page.settle();
                    assert.equal(
                        (await page.texts('mainWindow', ['destructionChanceBox']))
                            .destructionChanceBox,
                        '80',
                    );
                } finally {
                    await page.close();
                }
            });

            test('a row that the fleet does not reach, with a total attack kept: nothing filled, and why', async () => {
                const page = await open();
                try {
                    // СНЗ of 800 a ship (the weapons' −10 × 10 % take the base away, experience 1
                    // leaves 800): 32767 of them reach only the lower chances of a planet of 8500.
                    await openPlanet(page, {
                        diameter: '8500',
                        fleet: { admiral: '0', weapons: '-10', experience: '1' },
                    });
                    await page.click('attackWindow', 'computeButton');
                    await page.settle();
                    await page.click('mainWindow', 'planButton');
                    await page.settle();
                    const { rows } = await plan(page);
                    const last = rows.at(-1);
                    assert.equal(last.at(-1), 'не достичь');
                    const before = await page.texts('mainWindow', ['shipCountBox']);
                    await choose(page, Number(last[0].split('–').at(-1)));
                    const after = await plan(page);
                    assert.equal(after.open, true);
                    assert.match(after.status, /^Флоту этот шанс не достичь/);
                    assert.deepEqual(await page.texts('mainWindow', ['shipCountBox']), before);
                } finally {
                    await page.close();
                }
            });

            for (const c of size === 'phone' ? refusalCases.slice(0, 2) : refusalCases) {
                test(`says why there is no plan: ${c.name}`, async () => {
                    const page = await open();
                    try {
                        await c.setup(page);
                        await page.click('mainWindow', 'planButton');
                        await page.settle();
                        const shown = await plan(page);
                        if (c.status) {
                            assert.equal(shown.status, c.status);
                            assert.deepEqual(shown.rows, []);
                            assert.equal(await page.message(), '', 'no message box');
                            assert.equal(await page.focused(), 'planWindow-close');
                        } else {
                            assert.equal(shown.open, false);
                            assert.equal(await page.message(), c.message);
                            await page.acknowledge();
                            assert.equal(await page.focused(), c.box);
                        }
                    } finally {
                        await page.close();
                    }
                });
            }
        });
    }

    describe(`${engine}: the plan while the core is loading`, () => {
        test('it opens at once, fills when the core has come, and leaves the focus where the player is', async () => {
            const server = await serve(siteFolder());
            const core = holdCore(server);
            const context = await (await shared.browser(engine)).createBrowserContext();
            const tab = await context.newPage();
            await tab.setViewport(sizes.desktop);
            const page = await QuillmorPage.open(tab, server.url, { core: false });
            try {
                await page.type('mainWindow', 'diameterBox', '8500');
                await page.click('mainWindow', 'planButton');
                const waiting = await plan(page);
                assert.equal(waiting.open, true);
                assert.equal(waiting.status, 'Калькулятор загружается…');
                assert.equal(await page.focused(), 'planWindow-close');
                // Typed after the press: the plan is of what was typed at the press.
                await tab.evaluate(() => {
                    document.getElementById('diameterBox').value = '9000';
                });
                core.release();
                await page.ready();
                await tab.waitForFunction(
                    () => !document.getElementById('planWindow-table').hidden,
                );
                const shown = await plan(page);
                assert.match(shown.caption, /8500/);
                assert.deepEqual(shown.rows.at(-1), ['96', '150', '104']);
                assert.equal(await page.focused(), 'planWindow-close');
            } finally {
                core.release();
                await context.close();
                await server.close();
            }
        });
    });
}

// What the link holds, read back from a fresh page opened at it.
function readWindows() {
    const value = (id) => document.getElementById(id).value;
    return {
        mode: document.getElementById('planetOption').checked ? 'planet' : 'moon',
        kind: document.getElementById('attackWindow-tosOption').checked ? 'tos' : 'snz',
        boxes: Object.fromEntries(
            [
                'diameterBox',
                'shipCountBox',
                'destructionChanceBox',
                'lossChanceBox',
                'attackWindow-admiralLevelBox',
                'attackWindow-weaponsTechBox',
                'attackWindow-shipCountBox',
                'attackWindow-experienceBox',
            ].map((id) => [id, value(id)]),
        ),
        attackWindow: document.getElementById('attackWindow').open,
        planWindow: document.getElementById('planWindow').open,
        caption: document.getElementById('diameterCaption').textContent,
    };
}

const atStart = {
    mode: 'moon',
    kind: 'snz',
    boxes: {
        diameterBox: '0',
        shipCountBox: '0',
        destructionChanceBox: '0',
        lossChanceBox: '0',
        'attackWindow-admiralLevelBox': '1',
        'attackWindow-weaponsTechBox': '1',
        'attackWindow-shipCountBox': '1',
        'attackWindow-experienceBox': '1',
    },
    attackWindow: false,
    planWindow: false,
    caption: 'Диаметр Луны:',
};

const markup = '<img src=x onerror="globalThis.pwned=1">';
// Addresses that must change nothing but the boxes' texts, and run no script.
const hostileCases = [
    {
        name: 'markup in a box',
        hash: `#diameter=${encodeURIComponent(markup)}&ships=${encodeURIComponent('<script>globalThis.pwned=1</script>')}`,
        boxes: { diameterBox: markup, shipCountBox: '<script>globalThis.pwned=1</script>' },
    },
    {
        name: 'markup in the mode, the kind and the windows',
        hash: `#mode=${encodeURIComponent(markup)}&kind=<b>&attack=${encodeURIComponent(markup)}&plan=1`,
        boxes: {},
    },
    {
        name: 'a huge number',
        hash: `#diameter=${'9'.repeat(100000)}&ships=99999999999999999999`,
        boxes: { shipCountBox: '99999999999999999999' },
    },
    {
        name: 'unknown keys',
        hash: '#__proto__=1&constructor=planet&toString=x&onload=alert(1)&diameterBox=5',
        boxes: {},
    },
    {
        name: 'broken percent escapes',
        hash: '#diameter=%E0%A4%A&ships=%&chance=%zz&loss=100%',
        boxes: {
            diameterBox: '\uFFFD%A',
            shipCountBox: '%',
            destructionChanceBox: '%zz',
            lossChanceBox: '100%',
        },
    },
    { name: 'no parameters at all', hash: '#&&=&', boxes: {} },
];

// The page opened at the site's address with `hash`, in a fresh browser context.
async function openAt(engine, hash) {
    const context = await (await shared.browser(engine)).createBrowserContext();
    const tab = await context.newPage();
    await tab.setViewport(sizes.desktop);
    const page = await QuillmorPage.open(tab, `${shared.server.url}${hash}`);
    page.close = () => context.close();
    return page;
}

for (const engine of engines) {
    describe(`${engine}: the link`, () => {
        test('the address follows what is typed, and opening it fills the same boxes', async () => {
            const page = await shared.open(engine, 'desktop');
            try {
                const length = await page.page.evaluate(() => history.length);
                await page.click('mainWindow', 'planetOption');
                await typeAll(page, 'mainWindow', { diameterBox: '8500,5', lossChanceBox: '7' });
                await page.click('mainWindow', 'openAttackWindowButton');
                await page.click('attackWindow', 'tosOption');
                await typeAll(page, 'attackWindow', {
                    admiralLevelBox: '10',
                    weaponsTechBox: '12',
                    shipCountBox: '50',
                    experienceBox: 'a&b=c#d',
                });
                await page.click('mainWindow', 'planButton');
                await page.settle();
                const expected = await page.page.evaluate(readWindows);
                const address = await page.page.evaluate(() => location.href);
                assert.equal(
                    await page.page.evaluate(() => history.length),
                    length,
                    'no history entry per key',
                );
                const again = await openAt(engine, new URL(address).hash);
                try {
                    const opened = await again.page.evaluate(readWindows);
                    assert.deepEqual(opened, expected);
                    assert.deepEqual(opened.boxes['attackWindow-experienceBox'], 'a&b=c#d');
                    assert.equal(opened.caption, 'Диаметр Планеты:');
                    // Nothing pressed: the answers' boxes hold what the link says.
                    assert.equal(opened.boxes.lossChanceBox, '7');
                    assert.equal(await again.message(), '');
                } finally {
                    await again.close();
                }
            } finally {
                await page.close();
            }
        });

        for (const c of hostileCases) {
            test(`a hostile address changes nothing but the boxes' texts: ${c.name}`, async () => {
                const page = await openAt(engine, c.hash);
                try {
                    const opened = await page.page.evaluate(readWindows);
                    assert.deepEqual(opened, {
                        ...atStart,
                        boxes: { ...atStart.boxes, ...c.boxes },
                    });
                    assert.deepEqual(
                        await page.page.evaluate(() => [
                            globalThis.pwned ?? 'no script ran',
                            document.querySelectorAll('img[src="x"], b').length,
                            [...document.scripts].filter((s) => s.text.includes('pwned')).length,
                        ]),
                        ['no script ran', 0, 0],
                    );
                    assert.deepEqual(await page.errors(), []);
                } finally {
                    await page.close();
                }
            });
        }
    });
}
