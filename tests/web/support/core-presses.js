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
                    Text1: text(),
                    Text2: text(),
                    Text3: text(),
                    Text4: text(),
                    Option1: !planet,
                    Option2: planet,
                    Label2: planet ? 'Суммарная атака СНЗ:' : 'Количество ЗС:',
                },
            });
        } else if (kind < 9) {
            const tos = pick(2) === 0;
            list.push({
                form: 2,
                separator,
                view: {
                    Text5: text(),
                    Text6: text(),
                    Text7: text(),
                    Text2: text(),
                    Text8: text(),
                    Option1: !tos,
                    Option2: tos,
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
                answer: core.form1.press(press.view, press.separator),
                record: core.form1.record(),
                totalAttack: core.totalAttack(),
            };
        }
        if (press.form === 2) {
            return {
                answer: core.form2.press(press.view, press.separator),
                record: core.form2.record(),
                totalAttack: core.totalAttack(),
            };
        }
        if (press.form === 'selectPlanet') core.form1.selectPlanet();
        else core.form2.reset();
        return { form1: core.form1.record(), form2: core.form2.record() };
    });
}
