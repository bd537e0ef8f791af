// axe-core run inside the page, in Chromium and Firefox, on a desktop and on a phone's screen:
// no accessibility violation with the windows and messages in each state a user meets.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { engines } from './support/browsers.js';
import { session } from './support/session.js';

const shared = session();
const axeSource = fs.readFileSync(
    createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
    'utf8',
);

// Each state, reached from a freshly opened page.
const states = [
    { name: 'main window', reach: async () => {} },
    { name: 'planet mode', reach: async (p) => p.click('mainWindow', 'planetOption') },
    {
        name: 'attack window open',
        reach: async (p) => {
            await p.click('mainWindow', 'planetOption');
            await p.click('mainWindow', 'openAttackWindowButton');
        },
    },
    {
        name: 'attack window in тосы mode',
        reach: async (p) => {
            await p.click('mainWindow', 'planetOption');
            await p.click('mainWindow', 'openAttackWindowButton');
            await p.click('attackWindow', 'tosOption');
        },
    },
    { name: 'information message', reach: async (p) => p.click('mainWindow', 'infoButton') },
    {
        name: 'error message',
        reach: async (p) => {
            await p.type('mainWindow', 'diameterBox', 'abc');
            await p.click('mainWindow', 'calculateButton');
        },
    },
    {
        name: 'error message over the attack window',
        reach: async (p) => {
            await p.click('mainWindow', 'planetOption');
            await p.click('mainWindow', 'openAttackWindowButton');
            await p.type('attackWindow', 'admiralLevelBox', '');
            await p.click('attackWindow', 'computeButton');
        },
    },
    {
        name: 'plan of a moon',
        reach: async (p) => {
            await p.type('mainWindow', 'diameterBox', '8500');
            await p.click('mainWindow', 'planButton');
        },
    },
    {
        name: 'plan of a planet with a fleet, and a refusal',
        reach: async (p) => {
            await p.click('mainWindow', 'planetOption');
            await p.click('mainWindow', 'openAttackWindowButton');
            await p.click('mainWindow', 'planButton');
        },
    },
    {
        name: 'plan of a planet with a fleet',
        reach: async (p) => {
            await p.click('mainWindow', 'planetOption');
            await p.type('mainWindow', 'diameterBox', '8500');
            await p.click('mainWindow', 'openAttackWindowButton');
            await p.click('mainWindow', 'planButton');
        },
    },
    {
        name: 'after a message, closed',
        reach: async (p) => {
            await p.click('mainWindow', 'infoButton');
            await p.acknowledge();
        },
    },
];

// One line a violation: the rule, what it says and the elements it found.
function describeViolations(violations) {
    return violations
        .map(
            (v) =>
                `${v.id} (${v.impact}): ${v.help}\n` +
                v.nodes
                    .map(
                        (n) =>
                            `    ${n.target.join(' ')}: ${n.failureSummary?.replaceAll('\n', ' ')}`,
                    )
                    .join('\n'),
        )
        .join('\n');
}

for (const engine of engines) {
    for (const size of ['desktop', 'phone']) {
        describe(`axe, ${engine}, ${size}`, () => {
            for (const state of states) {
                test(state.name, async () => {
                    const page = await shared.open(engine, size);
                    try {
                        await state.reach(page);
                        // The page's policy lets in no script but its own: axe goes in through the
                        // browser's own evaluation, which the policy does not govern.
                        await page.page.evaluate(axeSource);
                        const violations = await page.page.evaluate(async () => {
                            const result = await globalThis.axe.run(document, {
                                resultTypes: ['violations'],
                            });
                            return result.violations.map(({ id, impact, help, nodes }) => ({
                                id,
                                impact,
                                help,
                                nodes: nodes.map(({ target, failureSummary }) => ({
                                    target,
                                    failureSummary,
                                })),
                            }));
                        });
                        assert.equal(violations.length, 0, describeViolations(violations));
                    } finally {
                        await page.close();
                    }
                });
            }
        });
    }
}
