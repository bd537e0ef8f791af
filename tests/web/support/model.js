// The model of both windows (tests/random/window_model.cpp over the core), compiled for node by
// the `web` preset: QUILLMOR_WEB_MODEL names its .cjs file, or the preset's build folder has it.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export function modelFile() {
    return process.env.QUILLMOR_WEB_MODEL
        ? path.resolve(process.env.QUILLMOR_WEB_MODEL)
        : path.resolve(
              path.dirname(fileURLToPath(import.meta.url)),
              '../../../build/web/tests/web/model/quillmor-web-model.cjs',
          );
}

// The module, with its Program class: new Program(separator) is a program started afresh.
export async function loadModel() {
    const file = modelFile();
    const create = createRequire(import.meta.url)(file);
    // Node's fetch takes no file path: the module gets its wasm bytes handed to it.
    return create({ wasmBinary: fs.readFileSync(file.replace(/\.cjs$/, '.wasm')) });
}
