// The WebAssembly core against the native one: the same seeded actions on one long-lived pair
// of window records in each (state and the total attack carry over from press to press), and
// after every action the error and every field of both records compared, floats by their bits and
// by the values that the page reads from them.
// QUILLMOR_WEB_PRESSES sets the number of presses (30,000 by default), QUILLMOR_WEB_SEED the
// seed.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { test } from 'node:test';

import design from '../../web/design/texts.js';
import { actions } from './presses.mjs';
import { loadBuiltCore, moon, replayNative, replayProgram } from './support.mjs';

const presses = Number(process.env.QUILLMOR_WEB_PRESSES ?? 30000);
const seed = Number(process.env.QUILLMOR_WEB_SEED ?? 14071789);

const encoder = new TextEncoder();

// One action as a line of the replay program's input (see replay.cpp): each text as its
// UTF-8 length, ':' and its bytes, the same bytes that the page's core receives.
function commandLine({ window, action, view, separator }) {
    if (action === 'selectPlanet') return [encoder.encode('planet\n')];
    if (action === 'reset') return [encoder.encode('reset\n')];
    const flag = (value) => (value ? '1' : '0');
    const flags =
        window === 'mainWindow'
            ? [view.MoonMode, view.PlanetMode].map(flag)
            : [view.SnzMode, view.TosMode, view.Visible].map(flag);
    const texts =
        window === 'mainWindow'
            ? design.presses.calculateButton.reads
            : [
                  'admiralLevelBox',
                  'weaponsTechBox',
                  'shipCountBox',
                  'experienceBox',
                  'totalAttackBox',
              ];
    const parts = [encoder.encode(`${window} ${flags.join(' ')}`)];
    for (const text of [separator, ...texts.map((name) => view[name])]) {
        const bytes = encoder.encode(text);
        parts.push(encoder.encode(` ${bytes.length}:`), bytes);
    }
    parts.push(encoder.encode('\n'));
    return parts;
}

// What the page's core shows after the action, in the replay program's form.
function wasmRecords(core, { window, action, view, separator }) {
    let error = null;
    if (action === 'selectPlanet') {
        core.mainWindow.selectPlanet();
    } else if (action === 'reset') {
        core.attackWindow.reset();
    } else {
        const shown = core[window].press(view, separator);
        error = shown.error;
        // What a press answers is what its record holds.
        const record = core[window].record();
        for (const name of Object.keys(shown)) {
            if (name !== 'error')
                assert.equal(shown[name], record[name], `${window}.press: ${name}`);
        }
    }
    return {
        error,
        mainWindow: core.mainWindow.record(),
        attackWindow: core.attackWindow.record(),
        totalAttack: core.totalAttack(),
    };
}

const shorten = (value) => {
    const text = JSON.stringify(value);
    return text.length > 200 ? `${text.slice(0, 200)}... (${text.length} characters)` : text;
};

// The fields that differ, each with both values.
function differences(native, wasm, path = '') {
    const isObject = (value) => value !== null && typeof value === 'object';
    if (!isObject(native) || !isObject(wasm)) {
        if (Object.is(native, wasm)) return [];
        return [`${path}: native ${shorten(native)}, wasm ${shorten(wasm)}`];
    }
    const names = new Set([...Object.keys(native), ...Object.keys(wasm)]);
    return [...names].flatMap((name) =>
        differences(native[name], wasm[name], path ? `${path}.${name}` : name),
    );
}

const name = `${presses} seeded presses (seed ${seed}) leave the same records in the wasm core as in the native one`;

test(name, async () => {
    const core = await loadBuiltCore();
    // The replay program answers each action with a line, read as it comes, so that a long
    // run holds only the actions not yet answered.
    const replay = spawn(replayProgram, { stdio: ['pipe', 'pipe', 'inherit'] });
    const exited = once(replay, 'close');
    const pending = [];
    const feeding = (async () => {
        for (const step of actions(seed, presses)) {
            pending.push(step);
            for (const part of commandLine(step)) {
                if (!replay.stdin.write(part)) await once(replay.stdin, 'drain');
            }
        }
        replay.stdin.end();
    })();

    const seen = { errors: new Set(), fields: new Set() };
    let index = 0;
    try {
        for await (const line of createInterface({ input: replay.stdout, crlfDelay: Infinity })) {
            const step = pending.shift();
            const native = JSON.parse(line);
            // The floats' values, which the replay writes as text when they are not finite.
            for (const name of ['AttackValue', 'Diameter'])
                native.mainWindow[name] = Number(native.mainWindow[name]);
            const found = differences(native, wasmRecords(core, step));
            if (found.length > 0) {
                const list = found.slice(0, 10).join('\n  ');
                assert.fail(`action ${index} (${shorten(step)}) differs:\n  ${list}`);
            }
            if (native.error) {
                seen.errors.add(native.error.kind);
                seen.fields.add(`${step.window}.${native.error.field}`);
            }
            ++index;
        }
        await feeding;
    } finally {
        replay.kill();
    }
    const [status] = await exited;
    assert.equal(status, 0, `${replayProgram} failed`);
    assert.equal(pending.length, 0, 'a line for each action');

    // The sequence reached every error and every box that can fail.
    assert.deepEqual([...seen.errors].sort(), [
        'DivisionByZero',
        'InvalidArgument',
        'Overflow',
        'TypeMismatch',
    ]);
    const boxes = ['diameterBox', 'shipCountBox', 'destructionChanceBox'].map(
        (box) => `mainWindow.${box}`,
    );
    boxes.push(
        ...['admiralLevelBox', 'weaponsTechBox', 'shipCountBox', 'experienceBox'].map(
            (box) => `attackWindow.${box}`,
        ),
    );
    for (const field of boxes) {
        assert.ok(seen.fields.has(field), `no error in ${field}`);
    }
});

// Numbers that a float reader gets wrong most easily: each exactly halfway between two
// neighbouring floats (ties to even), a little above or below halfway by a digit far past what
// a double keeps (a double read first and then narrowed would land on halfway and round to
// even), at both ends of the float range and among the subnormals, and texts of thousands of
// digits. Each is typed into the diameter box in moon mode and the attack box in planet mode,
// negative too; the float that each edition keeps must be the same, and where the number is
// built from two floats, the one of them that correct rounding gives.

// A float's value as mantissa × 2^exponent, from its bits (positive, finite).
function floatParts(bits) {
    const exponent = (bits >>> 23) & 0xff;
    const fraction = BigInt(bits & 0x7fffff);
    return exponent === 0
        ? { mantissa: fraction, exponent: -149 }
        : { mantissa: fraction | 0x800000n, exponent: exponent - 150 };
}

// numerator / 10^places written out in full, with a '.' separator.
function decimal(numerator, places) {
    const digits = numerator.toString().padStart(places + 1, '0');
    if (places === 0) return digits;
    return `${digits.slice(0, -places)}.${digits.slice(-places)}`;
}

// Halfway between the float of `bits` and the next one up, as numerator / 10^places.
function halfway(bits) {
    const { mantissa, exponent } = floatParts(bits);
    const odd = 2n * mantissa + 1n;
    const power = exponent - 1;
    if (power >= 0) return { numerator: odd << BigInt(power), places: 0 };
    return { numerator: odd * 5n ** BigInt(-power), places: -power };
}

// Past every double's reach: one unit in the 40th decimal place after the number's last digit.
const farPlaces = 40;
const farTens = 10n ** BigInt(farPlaces);
const Infinite = 0x7f800000;

function halfwayCases(name, bits) {
    const { numerator, places } = halfway(bits);
    const even = bits % 2 === 0 ? bits : bits + 1;
    const far = (step) => decimal(numerator * farTens + step, places + farPlaces);
    return [
        { name: `${name}: halfway`, text: decimal(numerator, places), bits: even },
        { name: `${name}: just above halfway`, text: far(1n), bits: bits + 1 },
        { name: `${name}: just below halfway`, text: far(-1n), bits },
        {
            name: `${name}: halfway, 5,000 zeros, 1`,
            text: `${decimal(numerator * 10n, places + 1)}${'0'.repeat(5000)}1`,
            bits: bits + 1,
        },
    ];
}

// Floats whose bit patterns end in 0 and in 1, so that ties go both ways.
const floats = [
    ['0 and the smallest subnormal', 0x00000000],
    ['the smallest two subnormals', 0x00000001],
    ['the largest subnormal and the smallest normal', 0x007fffff],
    ['0.1', 0x3dcccccd],
    ['1', 0x3f800000],
    ['8500', 0x4604d000],
    ['16777216 (2^24)', 0x4b800000],
    ['16777218', 0x4b800001],
    ['a float near 10^-30', 0x0da24260],
    ['a float near 10^30', 0x7149f2ca],
    ['the two largest floats', 0x7f7ffffe],
    ['the largest float and infinity', 0x7f7fffff],
];

const hardNumbers = [
    ...floats.flatMap(([name, bits]) => halfwayCases(name, bits)),
    { name: '16777217, after 5,000 zeros', text: `${'0'.repeat(5000)}16777217`, bits: 0x4b800000 },
    { name: '10^38, digit by digit', text: `1${'0'.repeat(38)}`, bits: 0x7e967699 },
    { name: '10^39: too large', text: `1${'0'.repeat(39)}`, bits: Infinite },
    { name: '10^-46 rounds to 0', text: `0.${'0'.repeat(45)}1`, bits: 0 },
    { name: '10,000 threes', text: `3.${'3'.repeat(10000)}` },
    { name: '10,000 nines after the point', text: `0.${'9'.repeat(10000)}`, bits: 0x3f800000 },
    { name: '9,000 digits of 7 before the point', text: '7'.repeat(9000), bits: Infinite },
    { name: 'a digit of every kind, 2,000 times', text: `12345.${'67890'.repeat(400)}` },
];

// Each number typed into each float box, and negative, with the float that it must give. Planet
// mode is chosen before each of its presses, so that the ship count is 0 and no diameter that
// an earlier number left fails the press before the attack box is read.
const planet = { window: 'mainWindow', action: 'selectPlanet' };
const floatBoxes = [
    { box: 'diameterBox', field: 'Diameter', view: moon, before: [] },
    {
        box: 'shipCountBox',
        field: 'AttackValue',
        view: { ...moon, MoonMode: false, PlanetMode: true },
        before: [planet],
    },
];
const floatPresses = hardNumbers.flatMap(({ name, text, bits }) =>
    ['', '-'].flatMap((sign) =>
        floatBoxes.map(({ box, field, view, before }) => ({
            name: `${sign}${name}, ${box}`,
            box,
            field,
            bits: bits === undefined || !sign ? bits : (bits | 0x80000000) >>> 0,
            steps: [
                ...before,
                {
                    window: 'mainWindow',
                    action: 'press',
                    view: { ...view, [box]: sign + text },
                    separator: '.',
                },
            ],
        })),
    ),
);

test('halfway and long numbers give the same float in the wasm core as in the native one', async () => {
    const natives = await replayNative(
        commandLine,
        floatPresses.flatMap(({ steps }) => steps),
    );
    const core = await loadBuiltCore();
    for (const { name, box, field, bits, steps } of floatPresses) {
        let native;
        for (const step of steps) {
            native = natives.shift();
            assert.ok(native, `${name}: no line from ${replayProgram}`);
            assert.deepEqual(differences(native, wasmRecords(core, step)), [], name);
        }
        if (bits === undefined) continue;
        if ((bits & 0x7fffffff) === Infinite) {
            assert.deepEqual([native.error?.kind, native.error?.field], ['Overflow', box], name);
        } else {
            assert.equal(native.mainWindow[`${field}Bits`], bits, name);
        }
    }
    assert.equal(natives.length, 0, 'a line for each step');
});
