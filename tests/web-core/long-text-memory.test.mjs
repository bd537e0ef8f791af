// What long texts cost the core's memory: ten million characters in every box of a window are
// held once, in the records' own strings, so the heap rises by at most twice those texts; a
// short text after a long one gives the long one's memory back, so presses of long texts in
// turn with short ones, in either window, never raise the heap again.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { attack, attackBoxes, filled, loadBuiltCore, moon, moonBoxes } from './support.mjs';

const TenMillion = 10_000_000;
const MiB = 1024 * 1024;

// Digits take one byte each in UTF-8, Cyrillic letters two.
const cases = [
    { name: 'digits', text: '9'.repeat(TenMillion) },
    { name: 'Cyrillic', text: 'Ж'.repeat(TenMillion) },
];

for (const { name, text } of cases) {
    test(`ten million characters (${name}) in every box, held once`, async () => {
        const core = await loadBuiltCore();
        const start = core.heapSize();
        const texts = moonBoxes.length * Buffer.byteLength(text);
        const mib = (bytes) => `${(bytes / MiB).toFixed(1)} MiB`;

        const longMoon = filled(moon, moonBoxes, text);
        const longAttack = filled(attack, attackBoxes, text);
        const presses = [
            ['the main window, long', () => core.mainWindow.press(longMoon, '.')],
            ['the main window, short', () => core.mainWindow.press(moon, '.')],
            ['the attack window, long', () => core.attackWindow.press(longAttack, '.')],
            ['the attack window, short', () => core.attackWindow.press(attack, '.')],
        ];
        // The diameter box is read first and fails with the whole text.
        const [[, first]] = presses;
        const { error } = first();
        assert.equal(error.field, 'diameterBox');
        assert.ok(error.failedText === text, 'the failed text is not the one typed');
        const peak = core.heapSize();
        assert.ok(
            peak - start <= 2 * texts,
            `the heap rose by ${mib(peak - start)} for ${mib(texts)} of texts`,
        );
        for (const round of [1, 2]) {
            for (const [press, run] of presses) {
                run();
                assert.equal(
                    core.heapSize(),
                    peak,
                    `round ${round}, ${press}: the heap grew to ${mib(core.heapSize())}`,
                );
            }
        }
        assert.equal(core.mainWindow.press(moon, '.').destructionChanceBox, '96');
    });
}
