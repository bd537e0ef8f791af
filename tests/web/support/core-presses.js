// Seeded presses straight through the page's core module (js/core.js), with what each answers
// and the windows' records after it, floats as bits: run in node and inside a browser's page,
// the two answers must be the same.
import { Generator, random } from './actions.js';

// Texts as the random user types them, and the 16- and 32-bit edges and halves that the core's
// rounding meets.
export function presses(seed, count) {
    const pick = random(seed);
    const texts = new Generator(seed + 1, ',');
    const dotted = new Generator(seed + 2, '.');
    const edges = [
        '32767',
        '32768',
        '-32768',
        '-32769',
        '2147483647',
        '2147483648',
        '50,5',
        '51,5',
        '50.5',
        '51.5',
        '0,5',
        '1,5',
        '3,4028235e38',
        '340282356779733661637539395458142568448',
        '0,000000000000000000000000000000000000000000001',
        '8500',
        '151',
        '96',
        '10000',
        '9900',
        '12100',
    ];
    const list = [];
    for (let i = 0; i < count; ++i) {
        const separator = pick(2) === 0 ? ',' : '.';
        const text = () => {
            const choice = pick(4);
            if (choice === 0) return edges[pick(edges.length)];
            return (separator === ',' ? texts : dotted).text();
        };
        const kind = pick(10);
        if (kind < 5) {
            const planet = pick(2) === 0;
            list.push({
                form: 1,
                separator,
                view: {
                    diameterBox: text(),
                    shipCountBox: text(),
                    destructionChanceBox: text(),
                    lossChanceBox: text(),
                    MoonMode: !planet,
                    PlanetMode: planet,
                    shipCountCaption: planet ? 'Суммарная атака СНЗ:' : 'Количество ЗС:',
                },
            });
        } else if (kind < 9) {
            const tos = pick(2) === 0;
            list.push({
                form: 2,
                separator,
                view: {
                    admiralLevelBox: text(),
                    weaponsTechBox: text(),
                    shipCountBox: text(),
                    experienceBox: text(),
                    totalAttackBox: text(),
                    SnzMode: !tos,
                    TosMode: tos,
                    Visible: true,
                },
            });
        } else {
            list.push({ form: pick(2) === 0 ? 'selectPlanet' : 'reset' });
        }
    }
    return list;
}

// Runs the presses on `core` in order; self-contained, so that a page can be handed its source.
export function run(core, presses) {
    return presses.map((press) => {
        if (press.form === 1) {
            return {
                answer: core.mainWindow.press(press.view, press.separator),
                record: core.mainWindow.record(),
                totalAttack: core.totalAttack(),
            };
        }
        if (press.form === 2) {
            return {
                answer: core.attackWindow.press(press.view, press.separator),
                record: core.attackWindow.record(),
                totalAttack: core.totalAttack(),
            };
        }
        if (press.form === 'selectPlanet') core.mainWindow.selectPlanet();
        else core.attackWindow.reset();
        return { mainWindow: core.mainWindow.record(), attackWindow: core.attackWindow.record() };
    });
}
