// Where the tests find the web core's module and the native replay program: the `web` and
// `release` presets' build folders, unless the environment names others.
import { readFile } from 'node:fs/promises';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { loadCore } from '../../web/js/core.js';

const root = new URL('../../', import.meta.url);

export const moduleDir = process.env.QUILLMOR_WEB_CORE_DIR
    ? pathToFileURL(`${process.env.QUILLMOR_WEB_CORE_DIR}/`)
    : new URL('build/web/core/', root);

export const replayProgram =
    process.env.QUILLMOR_CORE_REPLAY ??
    fileURLToPath(new URL('build/release/tests/web-core/quillmor-core-replay', root));

// The bytes of the core's WebAssembly, as the page has them.
export const readCoreWasm = () => readFile(new URL('quillmor-core.wasm', moduleDir));

// A fresh core, as a page that has just loaded it.
export async function loadBuiltCore() {
    return loadCore(await readCoreWasm());
}

// The worked examples: a moon of diameter 8500 and 151 ЗС ships; 50 СНЗ ships at admiral
// level 10, weapons 12 and experience 500.
export const moon = {
    Text1: '8500',
    Text2: '151',
    Text3: '0',
    Text4: '0',
    Label2: 'Количество ЗС:',
    Option1: true,
    Option2: false,
};
export const attack = {
    Text5: '10',
    Text6: '12',
    Text7: '50',
    Text2: '500',
    Text8: '0',
    Option1: true,
    Option2: false,
    Visible: true,
};
export const moonBoxes = ['Text1', 'Text2', 'Text3', 'Text4', 'Label2'];
export const attackBoxes = ['Text5', 'Text6', 'Text7', 'Text2', 'Text8'];

// The view with every one of the boxes holding the text.
export const filled = (view, boxes, text) => ({
    ...view,
    ...Object.fromEntries(boxes.map((box) => [box, text])),
});
