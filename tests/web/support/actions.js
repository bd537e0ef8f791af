// Seeded random sequences of what a user does on the page, in the form that the window model
// takes ({ kind, window, control, text, key }). The choices follow the Qt windows' random test:
// numbers of every size, 16- and 32-bit edges, decimals, blanks, garbage and empty boxes;
// clicks on buttons, options and the captions beside them; keys; the attack window's close box.

import fs from 'node:fs';

// xorshift128+: small, fast and the same sequence on every engine for a seed.
export function random(seed) {
    let a = BigInt.asUintN(64, BigInt(seed) * 0x9e3779b97f4a7c15n + 1n);
    let b = BigInt.asUintN(64, a ^ 0xd1b54a32d192ed03n);
    return (count) => {
        let s1 = a;
        const s0 = b;
        a = s0;
        s1 ^= BigInt.asUintN(64, s1 << 23n);
        b = s1 ^ s0 ^ (s1 >> 17n) ^ (s0 >> 26n);
        return Number(BigInt.asUintN(64, b + s0) % BigInt(count));
    };
}

const common = [
    '8500',
    '10000',
    '9900',
    '100',
    '10201',
    '151',
    '0151',
    '96',
    '50',
    '-5',
    '1',
    '0',
    '45',
    '-1',
    '36125000',
    '5050',
    '5150',
    '2',
    '12',
    '80000000',
    '12100',
];
const edges = [
    '32767',
    '32768',
    '-32768',
    '-32769',
    '2684',
    '2685',
    '-2685',
    '1073',
    '1074',
    '16383',
    '16384',
    '-16385',
    '244',
    '245',
    '2147483647',
    '2147483648',
    '-2147483648',
    '-2147483649',
];
const garbage = [
    'abc',
    '12x',
    '5o',
    '+5',
    '--1',
    '1e5',
    '0x1F',
    '1 000',
    '-',
    ',',
    '.',
    '1.2.3',
    '1,2,3',
    '$',
    '7-',
    '- 7',
    '#',
];

// What the actions type into and click in each window, read from the markup that the windows'
// tables write into the page: every box is typed into; the buttons, the options and the
// captions beside them (spans: they name no box), the picture and the frame are clicked.
// "ВЫХОД" starts the page again; a caption that names a box gives the box the focus in a
// browser, where the desktop's does nothing; the title and the credit do nothing when clicked,
// as the mode captions, which are clicked, show. "План атаки" opens the plan of an attack, a
// modal window of the page that the window model does not hold (plan.test.js drives it). A
// control of a kind not named here fails at once by name.
const markup = JSON.parse(
    fs.readFileSync(new URL('../../../web/design/markup.json', import.meta.url), 'utf8'),
);
const holders = { mainWindow: 'mainWindow', attackWindow: 'attackWindow-clientFrame' };
const leftAlone = ['exitButton', 'planButton'];
// The page's own elements under each window's controls.
const underneath = { mainWindow: 'picture', attackWindow: 'clientFrame' };
export const boxes = {};
export const clicks = {};
for (const [window, holder] of Object.entries(holders)) {
    const prefix = window === 'attackWindow' ? 'attackWindow-' : '';
    boxes[window] = [];
    clicks[window] = [];
    for (const [, tag, id, kind] of markup[holder].matchAll(/<(\w+) id="([^"]+)" class="(\w+)"/g)) {
        const name = id.slice(prefix.length);
        if (kind === 'box') boxes[window].push(name);
        else if ((kind === 'button' && !leftAlone.includes(name)) || kind === 'option')
            clicks[window].push(name);
        else if (kind === 'caption' && tag === 'span') clicks[window].push(name);
        else if (kind !== 'button' && kind !== 'caption')
            throw new Error(`no action for ${id}, a control of kind ${kind}`);
    }
    clicks[window].push(underneath[window]);
}

const keys = [
    'Tab',
    'Tab',
    'Backtab',
    'Backtab',
    'Space',
    'Enter',
    'Return',
    'Up',
    'Down',
    'Left',
    'Right',
    'Escape',
];

export class Generator {
    // separator: the decimal separator of the page's language.
    constructor(seed, separator) {
        this.pick = random(seed);
        this.separator = separator;
    }

    // The next action that `allowed(action)` accepts.
    next(allowed) {
        for (;;) {
            const action = this.candidate(allowed);
            if (action) return action;
        }
    }

    oneOf(choices) {
        return choices[this.pick(choices.length)];
    }

    digits(count) {
        let digits = '';
        for (let i = 0; i < count; ++i) digits += String(this.pick(10));
        return digits;
    }

    text() {
        switch (this.pick(10)) {
            case 0:
                return String(this.pick(121));
            case 1:
            case 2:
                return this.oneOf(common);
            case 3:
                return this.oneOf(edges);
            case 4:
                return (this.pick(3) === 0 ? '-' : '') + this.digits(1 + this.pick(45));
            case 5:
                return (
                    (this.pick(4) === 0 ? '-' : '') +
                    this.digits(1 + this.pick(6)) +
                    this.separator +
                    this.digits(1 + this.pick(3))
                );
            case 6:
                return ' '.repeat(this.pick(3)) + this.oneOf(common) + ' '.repeat(1 + this.pick(2));
            case 7:
                return this.oneOf(garbage);
            case 8:
                return ' '.repeat(1 + this.pick(3));
            default:
                return '';
        }
    }

    candidate(allowed) {
        const window =
            allowed.attackWindowShown() && this.pick(2) === 0 ? 'attackWindow' : 'mainWindow';
        const kind = this.pick(100);
        let action;
        if (kind < 25) {
            action = {
                kind: 'Type',
                window,
                control: this.oneOf(boxes[window]),
                text: this.text(),
            };
        } else if (kind < 55) {
            action = { kind: 'Click', window, control: this.oneOf(clicks[window]) };
        } else if (kind < 97 || window === 'mainWindow') {
            action = { kind: 'Press', window, key: this.oneOf(keys) };
        } else {
            action = { kind: 'CloseBox', window };
        }
        return allowed.applies(action) ? action : null;
    }
}
