// The core's text slots as the page reaches them: every slot that the layout names takes a text
// and gives it back, and a slot number outside them stops the module, rather than write into
// memory that holds no text.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { instantiateCore } from '../../web/js/core-wasm.js';
import { readCoreWasm } from './support.mjs';

const wasm = await readCoreWasm();

// A fresh module and the names of its text slots.
async function load() {
    const { exports, memory } = await instantiateCore(wasm);
    const heap = () => new Uint8Array(memory.buffer);
    const at = exports.quillmor_layout();
    const json = new TextDecoder().decode(heap().subarray(at, heap().indexOf(0, at)));
    return { module: exports, heap, slots: JSON.parse(json).texts };
}

test('every named slot takes a text and gives it back', async () => {
    const { module, heap, slots } = await load();
    const bytes = (slot) => {
        const at = module.quillmor_text(slot);
        return Buffer.from(heap().subarray(at, at + module.quillmor_text_size(slot)));
    };
    for (const [slot, name] of slots.entries()) {
        const text = Buffer.from(`${name}: ${slot}`);
        const at = module.quillmor_text_buffer(slot, text.length);
        heap().set(text, at);
        assert.deepEqual(bytes(slot), text, name);
    }
    // Each into its own string.
    for (const [slot, name] of slots.entries()) {
        assert.deepEqual(bytes(slot), Buffer.from(`${name}: ${slot}`), name);
    }
});

const calls = {
    quillmor_text_buffer: (module, slot) => module.quillmor_text_buffer(slot, 4),
    quillmor_text: (module, slot) => module.quillmor_text(slot),
    quillmor_text_size: (module, slot) => module.quillmor_text_size(slot),
};
for (const [name, call] of Object.entries(calls)) {
    test(`${name} refuses a slot outside the table`, async () => {
        const { slots } = await load();
        for (const slot of [-1, slots.length, 2 ** 31 - 1]) {
            const { module } = await load();
            assert.throws(() => call(module, slot), WebAssembly.RuntimeError, `slot ${slot}`);
        }
    });
}
