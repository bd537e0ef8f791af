// Writes, as JSON on stdout, seeded presses for the core with the answers that node gives for
// them (the web preset's core module, as the core's own tests load it) and the source of the
// function that runs them, for a browser to run the same presses through the page's core and
// compare (webkit_test.py).
// Usage: node core-presses.js SEED COUNT
import { loadBuiltCore } from '../web-core/support.mjs';
import { presses, run } from './support/core-presses.js';

const [seed, count] = process.argv.slice(2);
const core = await loadBuiltCore();
const list = presses(Number(seed), Number(count));
process.stdout.write(
    JSON.stringify({ presses: list, expected: run(core, list), run: run.toString() }),
);
