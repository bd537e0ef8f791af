// The web core's plan of an attack against the native one: the same seeded inputs (moons and
// planets, with and without a fleet of either kind, readable and unreadable texts, diameters and
// levels that no count can serve) give the same rows, the same error or the same refusal's
// sentence. QUILLMOR_WEB_PLANS sets the number of plans (1,500 by default), QUILLMOR_WEB_SEED
// the seed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Random } from './presses.mjs';
import { attack, loadBuiltCore, moon, replayNative } from './support.mjs';

const plans = Number(process.env.QUILLMOR_WEB_PLANS ?? 1500);
const seed = Number(process.env.QUILLMOR_WEB_SEED ?? 14071789);

const encoder = new TextEncoder();

// Texts that go wrong in a number reader, and numbers at the edges the plan searches to.
const oddTexts = ['', ' ', 'abc', '12x', '-', '1e5', '0x1F', '1 000', '32768', '-32769', '٣'];

function number(random, separator, high, places) {
    const whole = String(random.below(high));
    if (!random.chance(0.4)) return whole;
    return `${whole}${separator}${String(random.below(10 ** places)).padStart(places, '0')}`;
}

// One plan's inputs, as the page hands them to its core.
function plan(random) {
    const separator = random.chance(0.5) ? '.' : ',';
    const planet = random.chance(0.6);
    const diameter = random.weighted([
        [6, () => number(random, separator, planet ? 40000 : 10000, 3)],
        [1, () => `9999${separator}${4400 + random.below(200)}`],
        [1, () => `-${number(random, separator, 20000, 2)}`],
        [1, () => number(random, separator, 3, 4)],
        [1, () => String(random.below(3_000_000))],
        [1, () => random.pick(oddTexts)],
    ]);
    const level = () =>
        random.weighted([
            [8, () => String(random.below(40))],
            [1, () => String(random.below(32768))],
            [1, () => `-${random.below(50)}`],
            [1, () => random.pick(oddTexts)],
        ]);
    const tos = random.chance(0.4);
    const fleet =
        planet && random.chance(0.7)
            ? {
                  admiralLevel: level(),
                  weaponsTech: level(),
                  experience: random.chance(0.8) ? String(random.below(5000)) : level(),
                  SnzMode: !tos,
                  TosMode: tos,
              }
            : undefined;
    return { inputs: { planet, diameter, fleet }, separator };
}

// The plan as a line of the replay program's input (see replay.cpp).
function commandLine({ inputs: { planet, diameter, fleet }, separator }) {
    const flag = (value) => (value ? '1' : '0');
    const parts = [
        encoder.encode(
            `plan ${[planet, fleet, fleet?.SnzMode, fleet?.TosMode].map(flag).join(' ')}`,
        ),
    ];
    const texts = [separator, diameter, fleet?.admiralLevel, fleet?.weaponsTech, fleet?.experience];
    for (const text of texts) {
        const bytes = encoder.encode(text ?? '');
        parts.push(encoder.encode(` ${bytes.length}:`), bytes);
    }
    parts.push(encoder.encode('\n'));
    return parts;
}

// The web core's plan in the replay program's form.
function asReplayed(answer) {
    if (answer.refusal !== undefined) return { refusal: answer.refusal };
    if (answer.error) return { error: answer.error };
    return {
        rows: answer.rows.map((row) =>
            row.ships !== undefined
                ? [row.chance, row.ships, row.loss]
                : [
                      row.chance,
                      row.attack,
                      row.loss,
                      row.fleet?.ships ?? 0,
                      row.fleet?.totalAttack ?? 0,
                      row.fleet?.chance ?? 0,
                      row.fleet?.loss ?? 0,
                  ],
        ),
    };
}

test(`${plans} seeded plans (seed ${seed}) are the same in the wasm core as in the native one`, async () => {
    const random = new Random(seed);
    const steps = Array.from({ length: plans }, () => plan(random));
    const natives = await replayNative(commandLine, steps);
    assert.equal(natives.length, steps.length, 'a line for each plan');
    const core = await loadBuiltCore();
    const seen = new Set();
    steps.forEach((step, index) => {
        const native = natives[index];
        const wasm = asReplayed(core.plan(step.inputs, step.separator));
        assert.deepEqual(wasm, native, `plan ${index}: ${JSON.stringify(step)}`);
        seen.add(
            native.refusal
                ? 'refusal'
                : native.error
                  ? `error in ${native.error.field || 'no box'}`
                  : `${step.inputs.planet ? 'planet' : 'moon'} rows`,
        );
        if (native.rows?.some((row) => row.length === 7 && row[3] === 0 && step.inputs.fleet))
            seen.add('a row that the fleet does not reach');
    });
    // The sequence reached each way that a plan ends.
    for (const way of [
        'moon rows',
        'planet rows',
        'refusal',
        'error in diameterBox',
        'error in admiralLevelBox',
        'error in weaponsTechBox',
        'error in experienceBox',
        'a row that the fleet does not reach',
    ]) {
        assert.ok(seen.has(way), `no plan ended with ${way}`);
    }
});

// Each way a plan ends, in the web core, with what the player must be told.
const cases = [
    {
        name: 'a moon of 8500',
        inputs: { planet: false, diameter: '8500' },
        check: ({ rows }) => {
            assert.deepEqual(rows.find((row) => row.chance === 50)?.ships, 41);
            assert.deepEqual(rows.at(-1), { chance: 96, ships: 150, loss: rows.at(-1).loss });
        },
    },
    {
        name: 'a planet of 8500 with the worked example fleet',
        inputs: {
            planet: true,
            diameter: '8500',
            fleet: { admiralLevel: '10', weaponsTech: '12', experience: '500', SnzMode: true },
        },
        check: ({ rows }) => {
            assert.equal(rows[0].chance, 1);
            assert.ok(rows.every((row) => row.fleet && row.fleet.totalAttack >= row.attack));
        },
    },
    {
        name: 'a moon out of reach',
        inputs: { planet: false, diameter: '9999.5' },
        check: ({ refusal }) => assert.match(refusal, /^Луну такого диаметра не уничтожить/),
    },
    {
        name: 'a planet of diameter 0',
        inputs: { planet: true, diameter: '0' },
        check: ({ refusal }) => assert.match(refusal, /^Планету диаметром 0 не рассчитать/),
    },
    {
        name: 'an unreadable diameter',
        inputs: { planet: false, diameter: '12x' },
        check: ({ error }) =>
            assert.deepEqual(error, {
                kind: 'TypeMismatch',
                field: 'diameterBox',
                failedText: '12x',
            }),
    },
    {
        name: "an unreadable fleet's experience",
        inputs: {
            planet: true,
            diameter: '8500',
            fleet: { admiralLevel: '1', weaponsTech: '1', experience: 'abc', TosMode: true },
        },
        check: ({ error }) => assert.equal(error.field, 'experienceBox'),
    },
];

for (const { name, inputs, check } of cases) {
    test(`plan: ${name}`, async () => {
        check((await loadBuiltCore()).plan(inputs, '.'));
    });
}

test('a plan leaves the records of both windows and the total attack as they were', async () => {
    const core = await loadBuiltCore();
    core.attackWindow.press(attack, '.');
    core.mainWindow.press({ ...moon, shipCountBox: '50' }, '.');
    const before = [core.mainWindow.record(), core.attackWindow.record(), core.totalAttack()];
    for (const diameter of ['9000', '12x', '0']) {
        core.plan(
            {
                planet: true,
                diameter,
                fleet: { admiralLevel: '3', weaponsTech: '4', experience: '7', TosMode: true },
            },
            ',',
        );
    }
    assert.deepEqual(
        [core.mainWindow.record(), core.attackWindow.record(), core.totalAttack()],
        before,
    );
});

test("the plan's column headings come from the core", async () => {
    const { planWords } = await loadBuiltCore();
    assert.deepEqual(Object.keys(planWords).sort(), [
        'attack',
        'chance',
        'fleetAttack',
        'fleetChance',
        'fleetLoss',
        'loss',
        'outOfReach',
        'ships',
    ]);
    assert.equal(planWords.ships, 'ЗС');
    assert.equal(planWords.outOfReach, 'не достичь');
});
