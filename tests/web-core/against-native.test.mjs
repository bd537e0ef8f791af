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

import { actions } from './presses.mjs';
import { loadBuiltCore, replayProgram } from './support.mjs';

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
        window === 'form1'
            ? [view.Option1, view.Option2].map(flag)
            : [view.Option1, view.Option2, view.Visible].map(flag);
    const texts =
        window === 'form1'
            ? ['Text1', 'Text2', 'Text3', 'Text4', 'Label2']
            : ['Text5', 'Text6', 'Text7', 'Text2', 'Text8'];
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
        core.form1.selectPlanet();
    } else if (action === 'reset') {
        core.form2.reset();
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
        form1: core.form1.record(),
        form2: core.form2.record(),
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
                native.form1[name] = Number(native.form1[name]);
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
    const boxes = ['Text1', 'Text2', 'Text3'].map((box) => `form1.${box}`);
    boxes.push(...['Text5', 'Text6', 'Text7', 'Text2'].map((box) => `form2.${box}`));
    for (const field of boxes) {
        assert.ok(seen.fields.has(field), `no error in ${field}`);
    }
});
