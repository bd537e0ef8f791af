// The page driven through seeded random sequences of what a user does (typing, clicks, keys,
// the attack window's close box), compared after every action with the model of the two
// windows that judges the desktop windows too (tests/random/window_model.cpp, compiled for
// node over the same core).
//
// QUILLMOR_WEB_ACTIONS: actions in all, shared among the cases (default 2000).
// QUILLMOR_WEB_SEED: the first sequence's seed (default 1); sequence i has seed + i. A failure
// names its case and seed; QUILLMOR_WEB_SEED=<seed> QUILLMOR_WEB_ACTIONS=1 runs that sequence
// first in every case.
//
// Then the same judge over what a user does while the core is still on its way: the server
// holds the core back, the actions are done, the core is let through, and the page must end
// where the model, whose core was there all along, ended.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { Generator } from './support/actions.js';
import { sizes } from './support/browsers.js';
import { holdCore } from './support/held-core.js';
import { loadModel } from './support/model.js';
import { QuillmorPage } from './support/page.js';
import { serve, siteFolder } from './support/server.js';
import { session } from './support/session.js';

const shared = session();
const sequenceLength = 200;

// Engine, screen and language: the language gives the decimal separator that the page and the
// model both use.
const cases = [
    { engine: 'chromium', size: 'desktop', language: 'ru-RU', separator: ',' },
    { engine: 'firefox', size: 'desktop', language: 'ru-RU', separator: ',' },
    { engine: 'chromium', size: 'phone', language: 'en-US', separator: '.' },
];

// Actions that are not generated: what a browser's own controls do differently from the
// desktop's, which the page leaves to the browser, as its users expect, and a press of the button
// that opens the page's plan window. Each takes the model's state before the action.
const browserWays = [
    // An arrow key collapses a box's selection to its edge; the desktop box moves from its cursor.
    ({ action, focusKind, caret }) =>
        ['Left', 'Right'].includes(action.key) &&
        focusKind === 'box' &&
        !caret?.includes('selected -1+0'),
    // Arrow keys move through an option group in all four directions and wrap round at its
    // ends; the desktop moves with Up and Down only and stops at the ends. Both select as they
    // move, which the sequences do test: Down from the first option, Up from the second.
    ({ action, focusKind, focus }) =>
        focusKind === 'option' &&
        (['Left', 'Right'].includes(action.key) ||
            (action.key === 'Up' && focus === optionGroups[action.window][0]) ||
            (action.key === 'Down' && focus === optionGroups[action.window][1])),
    // An arrow key on a push button does nothing; the desktop moves the focus as Tab does.
    ({ action, focusKind }) =>
        ['Left', 'Right', 'Up', 'Down'].includes(action.key) && focusKind === 'button',
    // Tab past a window's last stop, or Shift+Tab before its first, leaves the window for the
    // next part of the page or the browser's own controls; the desktop wraps round in the window.
    ({ action, focus, stops }) =>
        ['Tab', 'Backtab'].includes(action.key) &&
        focus === (action.key === 'Tab' ? stops.at(-1) : stops[0]),
    // Up and Down in a box move to its start or end in some browsers; the desktop box ignores them.
    ({ action, focusKind }) => ['Up', 'Down'].includes(action.key) && focusKind === 'box',
    // "План атаки" opens the plan of an attack, a window of the page above the others that the
    // window model does not hold (plan.test.js drives it): the keys that press it are left out,
    // as its clicks are (support/actions.js).
    ({ action, focus }) =>
        focus === 'planButton' && ['Space', 'Enter', 'Return'].includes(action.key),
];

// Each window's option group, top to bottom.
const optionGroups = {
    mainWindow: ['moonOption', 'planetOption'],
    attackWindow: ['snzOption', 'tosOption'],
};

const kindOf = (control) =>
    /Box$/.test(control)
        ? 'box'
        : /Option$/.test(control)
          ? 'option'
          : /Button$/.test(control)
            ? 'button'
            : 'other';

// The properties of the model's snapshot that a page shows the same way: texts, captions,
// options, what is shown, each window's focused control, the focused box's cursor and the
// message. Places, sizes, widget kinds and layout directions are the desktop toolkit's own.
function expectedOf(model) {
    const state = model.state();
    const expected = { message: state.message };
    if (state['attackWindow.exists'] === 'no') expected['attackWindow.visible'] = 'no';
    for (const [property, value] of Object.entries(state)) {
        const [window, control, what] = property.split('.');
        if (!control || !['mainWindow', 'attackWindow'].includes(window)) continue;
        const windowShown = state[`${window}.visible`] === 'yes';
        if (!what) {
            if (control === 'visible' || (control === 'focus' && windowShown))
                expected[property] = value;
            continue;
        }
        if (['picture', 'clientFrame'].includes(control)) continue;
        if (what === 'text' && !/Option$/.test(control)) expected[property] = value;
        if (what === 'checked') expected[property] = value;
        if (what === 'shown' && windowShown) expected[property] = value;
        if (what === 'caret' && windowShown) expected[property] = value;
    }
    return expected;
}

function differences(expected, actual) {
    const found = [];
    for (const [property, value] of Object.entries(expected)) {
        // The page reports the cursor of the focused box alone.
        if (property.endsWith('.caret') && !(property in actual)) continue;
        if (actual[property] !== value) {
            found.push(
                `  ${property}: expected ${JSON.stringify(value)}, actual ${JSON.stringify(actual[property])}`,
            );
        }
    }
    return found;
}

const total = Number(process.env.QUILLMOR_WEB_ACTIONS ?? 2000);
const firstSeed = Number(process.env.QUILLMOR_WEB_SEED ?? 1);
const sequences = Math.max(1, Math.ceil(total / cases.length / sequenceLength));

describe('random user actions against the window model', () => {
    for (const c of cases) {
        test(`${c.engine}, ${c.size}, ${c.language}: ${sequences} sequences of ${sequenceLength}`, async () => {
            const { Program } = await loadModel();
            for (let i = 0; i < sequences; ++i) {
                const seed = firstSeed + i;
                const model = new Program(c.separator);
                const generator = new Generator(seed, c.separator);
                const page = await shared.open(c.engine, c.size, { language: c.language });
                // On a phone the page leaves the first box unfocused (a keyboard would cover the
                // page); the user taps it first.
                if (c.size === 'phone') await page.page.focus('#diameterBox');
                const done = [];
                try {
                    const allowed = {
                        attackWindowShown: () => model.attackWindowShown(),
                        applies: (action) => {
                            if (!model.applies(action)) return false;
                            if (action.kind !== 'Press') return true;
                            const state = model.state();
                            const focus = state[`${action.window}.focus`];
                            const situation = {
                                action,
                                state,
                                focus,
                                focusKind: kindOf(focus),
                                caret: state[`${action.window}.${focus}.caret`],
                                // The window's tab stops, as the model goes through them.
                                stops: model.tabStops(action.window),
                            };
                            return !browserWays.some((differs) => differs(situation));
                        },
                    };
                    for (let n = 0; n <= sequenceLength; ++n) {
                        const found = differences(
                            expectedOf(model),
                            await page.state(Object.keys(expectedOf(model))),
                        );
                        if (found.length) {
                            assert.fail(
                                `${c.engine}, ${c.size}, ${c.language}, seed ${seed} ` +
                                    `(QUILLMOR_WEB_SEED=${seed}), after ${n} actions:\n` +
                                    done.map((d, k) => `  ${k + 1}. ${d}`).join('\n') +
                                    `\nthen, model against page:\n${found.join('\n')}`,
                            );
                        }
                        if (n === sequenceLength) break;
                        const action = generator.next(allowed);
                        done.push(model.describe(action));
                        model.apply(action);
                        await page.apply(action);
                    }
                } finally {
                    await page.close();
                }
            }
        });
    }
});

const type = (window, control, text) => ({ kind: 'Type', window, control, text });
const click = (window, control) => ({ kind: 'Click', window, control });

// Done while the core is held back; `then`: done after it has come. An action that the model
// refuses is the page's alone: a window that the model has hidden at a press stays on screen
// until the press is answered.
const heldCases = [
    {
        name: 'a press, then its box typed into',
        held: [
            type('mainWindow', 'diameterBox', '8500'),
            type('mainWindow', 'shipCountBox', '151'),
            click('mainWindow', 'calculateButton'),
            type('mainWindow', 'diameterBox', 'x'),
        ],
        then: [],
    },
    {
        name: 'the attack window pressed, then its close box',
        held: [
            click('mainWindow', 'planetOption'),
            click('mainWindow', 'openAttackWindowButton'),
            type('attackWindow', 'admiralLevelBox', '10'),
            type('attackWindow', 'weaponsTechBox', '12'),
            type('attackWindow', 'shipCountBox', '50'),
            type('attackWindow', 'experienceBox', '500'),
            click('attackWindow', 'computeButton'),
            { kind: 'CloseBox', window: 'attackWindow' },
        ],
        // The main window shows the total attack at its next press.
        then: [type('mainWindow', 'diameterBox', '8500'), click('mainWindow', 'calculateButton')],
    },
    {
        name: 'two failing presses, each on its own texts',
        held: [
            type('mainWindow', 'diameterBox', 'abc'),
            click('mainWindow', 'calculateButton'),
            type('mainWindow', 'diameterBox', '8500'),
            type('mainWindow', 'destructionChanceBox', '12x'),
            click('mainWindow', 'calculateButton'),
            type('mainWindow', 'destructionChanceBox', '0'),
        ],
        then: [],
    },
];
const heldSequenceLength = 40;

// The page at `c`'s engine, size and language, its core held back by the server until
// release() (which waits until the page has it).
async function openHeld(c) {
    const server = await serve(siteFolder());
    const { release } = holdCore(server);
    const context = await (await shared.browser(c.engine, c.language)).createBrowserContext();
    try {
        const tab = await context.newPage();
        await tab.setViewport(sizes[c.size]);
        const page = await QuillmorPage.open(tab, server.url, { core: false });
        if (c.size === 'phone') await page.page.focus('#diameterBox');
        page.release = async () => {
            release();
            await page.ready();
        };
        page.close = async () => {
            release();
            await context.close();
            await server.close();
        };
        return page;
    } catch (error) {
        await context.close();
        await server.close();
        throw error;
    }
}

// Does `held` with the core held back, lets it come, leaves the box typed into, closes the
// messages that the presses gave, one by one, then does `then`; the model does the same with its core there throughout.
// Judges the messages in their order and what both windows show at the end.
async function runHeld(c, model, page, held, then) {
    const done = [];
    const expectedMessages = [];
    const shownMessages = [];
    // The information message needs no core: the page shows it at once.
    const note = (list, message) => {
        if (message) list.push(message);
    };
    const heldMessages = [];
    for (const action of held) {
        done.push(model.describe(action));
        if (model.applies(action)) {
            model.apply(action);
            note(expectedMessages, model.state().message);
        }
        await page.apply(action);
        note(heldMessages, page.lastMessage);
    }
    await page.release();
    // The messages of presses answered late wait while the user is typing in a box: the user
    // leaves it, as a click beside the windows would.
    await page.page.evaluate(() => {
        const focused = document.activeElement;
        if (focused instanceof HTMLInputElement && focused.type === 'text') focused.blur();
    });
    await page.settle();
    for (let message = await page.message(); message; message = await page.message()) {
        shownMessages.push(message);
        await page.acknowledge();
    }
    for (const action of then) {
        done.push(model.describe(action));
        model.apply(action);
        note(expectedMessages, model.state().message);
        await page.apply(action);
        note(shownMessages, page.lastMessage);
    }
    const story = `${c.engine}, ${c.size}, ${c.language}:\n${done.map((d, k) => `  ${k + 1}. ${d}`).join('\n')}`;
    const information = (message) => message.startsWith('Information');
    assert.deepEqual(
        heldMessages,
        expectedMessages.filter(information),
        `${story}\nthe information messages`,
    );
    assert.deepEqual(
        shownMessages,
        expectedMessages.filter((message) => !information(message)),
        `${story}\nthe messages once the core came`,
    );
    // What is on screen: a hidden window's texts are not, and the focus moved with the
    // messages, which came later than in the model.
    const expected = expectedOf(model);
    delete expected.message;
    for (const property of Object.keys(expected)) {
        const [window, , what] = property.split('.');
        if (
            property.endsWith('.focus') ||
            what === 'caret' ||
            (what && expected[`${window}.visible`] !== 'yes')
        )
            delete expected[property];
    }
    const found = differences(expected, await page.state(Object.keys(expected)));
    if (found.length) assert.fail(`${story}\nthen, model against page:\n${found.join('\n')}`);
    assert.deepEqual(await page.errors(), [], `${story}\nerrors left unhandled`);
}

describe('actions done while the core loads, against the window model', () => {
    for (const c of cases) {
        for (const h of heldCases) {
            test(`${c.engine}, ${c.size}, ${c.language}: ${h.name}`, async () => {
                const { Program } = await loadModel();
                const page = await openHeld(c);
                try {
                    await runHeld(c, new Program(c.separator), page, h.held, h.then);
                } finally {
                    await page.close();
                }
            });
        }
        test(`${c.engine}, ${c.size}, ${c.language}: a random sequence of ${heldSequenceLength}`, async () => {
            const { Program } = await loadModel();
            const generator = new Generator(firstSeed, c.separator);
            const page = await openHeld(c);
            try {
                // Typing and clicks, each fitting the state that the model reached before it:
                // keys follow the focus, which the messages move when they come.
                const probe = new Program(c.separator);
                const held = [];
                for (let n = 0; n < heldSequenceLength; ++n) {
                    const action = generator.next({
                        attackWindowShown: () => probe.attackWindowShown(),
                        applies: (a) => a.kind !== 'Press' && probe.applies(a),
                    });
                    probe.apply(action);
                    held.push(action);
                }
                await runHeld(c, new Program(c.separator), page, held, []);
            } finally {
                await page.close();
            }
        });
    }
});
