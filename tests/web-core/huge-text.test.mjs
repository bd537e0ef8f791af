// Texts of a million characters pasted into every box reach the core whole, fail as the
// desktop program fails, and leave the module working: the next ordinary press answers as on
// a fresh page.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { attack, attackBoxes, filled, loadBuiltCore, moon, moonBoxes } from './support.mjs';

const Million = 1_000_000;

const cases = [
    // Digits: a number far too large for any box.
    { name: 'digits', text: '9'.repeat(Million), kind: 'Overflow' },
    // Two-byte and four-byte characters: three and two million UTF-8 bytes, no number.
    { name: 'Cyrillic', text: 'Ж'.repeat(Million), kind: 'TypeMismatch' },
    { name: 'emoji', text: '😀'.repeat(Million / 2), kind: 'TypeMismatch' },
    // A number whose digits nearly all lie beyond what a float keeps.
    { name: 'a long fraction', text: `0.${'0'.repeat(Million - 3)}1`, kind: null },
];

for (const { name, text, kind } of cases) {
    test(`a million characters (${name}) in every box, then the worked example`, async () => {
        const core = await loadBuiltCore();

        const main = core.mainWindow.press(filled(moon, moonBoxes, text), '.');
        if (kind) {
            // The diameter box is read first and fails with its whole text.
            assert.deepEqual(main.error, { kind, field: 'diameterBox', failedText: text });
        } else {
            // A diameter of almost zero, a chance of zero, a count rounded from the same tiny
            // number: 0 ships, so the moon cannot be destroyed and no ship is lost.
            assert.equal(main.error, null);
            assert.deepEqual(
                [main.shipCountBox, main.destructionChanceBox, main.lossChanceBox],
                ['0', '0', '0'],
            );
        }
        assert.equal(core.mainWindow.record().lossChanceBox, kind ? text : '0');

        const window = core.attackWindow.press(filled(attack, attackBoxes, text), '.');
        if (kind) {
            assert.deepEqual(window.error, { kind, field: 'admiralLevelBox', failedText: text });
            assert.equal(window.totalAttackBox, text);
        } else {
            // Every level and the ship count round to 0: no ships, no attack.
            assert.equal(window.error, null);
            assert.equal(window.totalAttackBox, '0');
        }

        const shown = {
            shipCountBox: '151',
            destructionChanceBox: '96',
            lossChanceBox: '104',
            shipCountCaption: 'Количество ЗС:',
        };
        // The answers of the worked example; any other is the native core's to judge
        // (against-native.test.mjs).
        const answer = core.mainWindow.press(moon, '.');
        assert.equal(answer.error, null);
        for (const [id, text] of Object.entries(shown)) assert.equal(answer[id], text, id);
        const total = { totalAttackBox: '116000000', Visible: false, error: null };
        assert.deepEqual(core.attackWindow.press(attack, ','), total);
        assert.equal(core.totalAttack(), 116000000);
    });
}
