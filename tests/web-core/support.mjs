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

// A fresh core, as a page that has just loaded it.
export async function loadBuiltCore() {
    const { default: createModule } = await import(new URL('quillmor-core.js', moduleDir));
    return loadCore(createModule, {
        wasmBinary: await readFile(new URL('quillmor-core.wasm', moduleDir)),
    });
}
