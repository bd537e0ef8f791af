// Where the tests find the web core's module and the native replay program: the `web` and
// `release` presets' build folders, unless the environment names others.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readFile } from 'node:fs/promises';
import { createInterface } from 'node:readline';
import { fileURLToPath, pathToFileURL } from 'node:url';

import design from '../../web/design/texts.js';
import { loadCore } from '../../web/js/core.js';

const root = new URL('../../', import.meta.url);

export const moduleDir = process.env.QUILLMOR_WEB_CORE_DIR
    ? pathToFileURL(`${process.env.QUILLMOR_WEB_CORE_DIR}/`)
    : new URL('build/web/core/', root);

export const replayProgram =
    process.env.QUILLMOR_CORE_REPLAY ??
    fileURLToPath(new URL('build/release/tests/web-core/quillmor-core-replay', root));

// The native core's answer to each of `steps`, in order: one JSON line of the replay program
// each, fed the commands that `commandLine(step)` gives.
export async function replayNative(commandLine, steps) {
    const replay = spawn(replayProgram, { stdio: ['pipe', 'pipe', 'inherit'] });
    const exited = once(replay, 'close');
    const lines = [];
    const reading = (async () => {
        for await (const line of createInterface({ input: replay.stdout, crlfDelay: Infinity }))
            lines.push(JSON.parse(line));
    })();
    for (const step of steps) {
        for (const part of commandLine(step)) {
            if (!replay.stdin.write(part)) await once(replay.stdin, 'drain');
        }
    }
    replay.stdin.end();
    await reading;
    const [status] = await exited;
    assert.equal(status, 0, `${replayProgram} failed`);
    return lines;
}

// The bytes of the core's WebAssembly, as the page has them.
export const readCoreWasm = () => readFile(new URL('quillmor-core.wasm', moduleDir));

// A fresh core, as a page that has just loaded it.
export async function loadBuiltCore() {
    return loadCore(await readCoreWasm());
}

// The worked examples: a moon of diameter 8500 and 151 ЗС ships; 50 СНЗ ships at admiral
// level 10, weapons 12 and experience 500. Every text of the main window's record (the core's
// list of them, which web/design/texts.js carries) holds 0 but those named.
export const moonBoxes = design.presses.calculateButton.reads;
export const moon = {
    ...Object.fromEntries(moonBoxes.map((id) => [id, '0'])),
    diameterBox: '8500',
    shipCountBox: '151',
    shipCountCaption: 'Количество ЗС:',
    MoonMode: true,
    PlanetMode: false,
};
export const attack = {
    admiralLevelBox: '10',
    weaponsTechBox: '12',
    shipCountBox: '50',
    experienceBox: '500',
    totalAttackBox: '0',
    SnzMode: true,
    TosMode: false,
    Visible: true,
};
export const attackBoxes = [
    'admiralLevelBox',
    'weaponsTechBox',
    'shipCountBox',
    'experienceBox',
    'totalAttackBox',
];

// The view with every one of the boxes holding the text.
export const filled = (view, boxes, text) => ({
    ...view,
    ...Object.fromEntries(boxes.map((box) => [box, text])),
});
