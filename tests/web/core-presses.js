// Writes, as JSON on stdout, seeded presses for the site's core module with the answers that
// node gives for them and the source of the function that runs them, for a browser to run the
// same presses inside the page and compare (webkit_test.py).
// Usage: node core-presses.js SITE_FOLDER SEED COUNT
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { presses, run } from './support/core-presses.js';

const [site, seed, count] = process.argv.slice(2);
const { loadCore } = await import(pathToFileURL(path.join(site, 'js/core.js')));
// Node's fetch takes no file path: the module gets the bytes of the site's wasm, which lies
// beside quillmor-core.js in js/.
const core = await loadCore({
    wasmBinary: fs.readFileSync(path.join(site, 'js/quillmor-core.wasm')),
});
const list = presses(Number(seed), Number(count));
process.stdout.write(
    JSON.stringify({ presses: list, expected: run(core, list), run: run.toString() }),
);
