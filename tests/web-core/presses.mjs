// A seeded sequence of presses of the two windows' buttons, with the texts that their boxes
// hold at each: plausible numbers and every kind of text that has gone wrong in a number
// reader (range boundaries, halves, floats at and next to the midpoint between two floats,
// subnormals, 2,000-digit decimals, blanks, minus signs, garbage, huge texts).

import design from '../../web/design/texts.js';

// sfc32: a small generator with a 128-bit state, so that a seed gives the same sequence on
// every machine.
export class Random {
    constructor(seed) {
        this.state = new Uint32Array([0x9e3779b9, 0x243f6a88, 0xb7e15162, seed >>> 0]);
        for (let i = 0; i < 16; ++i) this.next();
    }
    next() {
        const s = this.state;
        const t = (s[0] + s[1] + s[3]) >>> 0;
        s[3] = s[3] + 1;
        s[0] = s[1] ^ (s[1] >>> 9);
        s[1] = s[2] + (s[2] << 3);
        s[2] = ((s[2] << 21) | (s[2] >>> 11)) + t;
        return t;
    }
    below(n) {
        return Math.floor((this.next() / 2 ** 32) * n);
    }
    chance(p) {
        return this.next() / 2 ** 32 < p;
    }
    pick(items) {
        return items[this.below(items.length)];
    }
    // One of [weight, make] by weight; calls make.
    weighted(choices) {
        let point = (this.next() / 2 ** 32) * choices.reduce((sum, [weight]) => sum + weight, 0);
        for (const [weight, make] of choices) {
            if ((point -= weight) < 0) return make();
        }
        return choices.at(-1)[1]();
    }
}

function digits(random, count) {
    const chunks = [];
    for (let i = 0; i < count; i += 9) chunks.push(String(random.below(1e9)).padStart(9, '0'));
    return chunks.join('').slice(0, count);
}

// A decimal written N / 10^scale, with the separator.
function decimalText(n, scale, separator) {
    const negative = n < 0n;
    let text = (negative ? -n : n).toString().padStart(scale + 1, '0');
    if (scale > 0) text = `${text.slice(0, -scale)}${separator}${text.slice(-scale)}`;
    return negative ? `-${text}` : text;
}

// A finite double's exact value as [N, scale], value = N / 10^scale.
function exactDecimal(x) {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    const biased = (view.getUint32(0) >>> 20) & 0x7ff;
    let mantissa = view.getBigUint64(0) & ((1n << 52n) - 1n);
    if (biased !== 0) mantissa |= 1n << 52n;
    const exponent = (biased === 0 ? 1 : biased) - 1075;
    if (exponent >= 0) return [mantissa << BigInt(exponent), 0];
    return [mantissa * 5n ** BigInt(-exponent), -exponent];
}

const TenToThe2000 = 10n ** 2000n;

// Halfway between a float and the next one up (2^128 past the largest), exactly, or just
// above or below it, by one unit in a digit right after it or 2,000 digits further on.
function floatMidpoint(random, separator) {
    const bits = random.weighted([
        [3, () => random.below(0x00800000)], // subnormal
        [1, () => 0x7f7fffff - random.below(4)], // next to the largest float
        [1, () => random.below(0x7f800000)], // anywhere
        [3, () => 0x3f800000 + random.below(0x0f000000) - 0x07800000], // around 1
    ]);
    const float = new Float32Array(new Uint32Array([bits, bits + 1]).buffer);
    const next = bits + 1 === 0x7f800000 ? 2 ** 128 : float[1];
    const [n, scale] = exactDecimal((float[0] + next) / 2);
    const sign = random.chance(0.2) ? -1n : 1n;
    const [far, shift] = random.chance(0.1) ? [2000, TenToThe2000] : [1, 10n];
    return random.weighted([
        [2, () => decimalText(sign * n, scale, separator)],
        [1, () => decimalText(sign * (n * shift + 1n), scale + far, separator)],
        [1, () => decimalText(sign * (n * shift - 1n), scale + far, separator)],
    ]);
}

const Boundaries = [
    '32767',
    '32768',
    '-32768',
    '-32769',
    '32767#5',
    '32766#5',
    '-32768#5',
    '-32767#5',
    '32767#49999',
    '65535',
    '65536',
    '2147483647',
    '2147483648',
    '-2147483648',
    '-2147483649',
    '2147483647#5',
    '2147483646#5',
    '-2147483648#5',
    '-2147483647#5',
    '4294967296',
    '99999999999',
    '999999999999',
    '9999999999999',
    '0#5',
    '1#5',
    '2#5',
    '-0#5',
    '-1#5',
    '0',
    '-0',
    // Where the attack formula leaves 16 or 32 bits: weapons 2684/2685 (СНЗ), 1073/1074
    // (тосы), admiral level 16383/16384.
    '2684',
    '2685',
    '1073',
    '1074',
    '16383',
    '16384',
    '16383#5',
];

const Garbage = [
    'a',
    'Z',
    'З',
    'С',
    'ы',
    'e',
    'E',
    '+',
    '-',
    '.',
    ',',
    ' ',
    '\t',
    '\n',
    '\r',
    '\0',
    '\u0001',
    '\u007f',
    '\u00a0',
    '\u2212',
    '\u066b',
    '\u0661',
    '\uff11',
    '😀',
    '\ud800',
    '\udfff',
    '0',
    '5',
    '9',
    'inf',
    'nan',
    '0x1A',
    '1e5',
    '1E-5',
    '%',
    "'",
    '"',
    '\\',
];

// The text of a box that a calculation reads as a number of `kind` ("float", "int16",
// "int32"), or any other box.
export function fieldText(random, separator, kind) {
    const sep = () => (random.chance(0.9) ? separator : random.pick([',', '.', '\u066b']));
    return random.weighted([
        [35, () => plausible(random, sep(), kind)],
        [12, () => random.pick(Boundaries).replace('#', sep())],
        [
            10,
            () => {
                const whole = String(random.below(random.pick([10, 1000, 100000])));
                const tail = random.pick([
                    '5',
                    '50000',
                    '4999999999',
                    '5000000001',
                    `5${'0'.repeat(30)}1`,
                ]);
                return `${random.chance(0.2) ? '-' : ''}${whole}${sep()}${tail}`;
            },
        ],
        [12, () => floatMidpoint(random, sep())],
        // Below the smallest normal float, down past the smallest subnormal.
        [
            3,
            () => {
                const zeros = '0'.repeat(35 + random.below(20));
                return `${random.chance(0.3) ? '-' : ''}0${sep()}${zeros}${digits(random, 1 + random.below(8))}`;
            },
        ],
        [
            3,
            () =>
                `${digits(random, random.below(2000))}${sep()}${digits(random, random.below(2000))}`,
        ],
        [
            5,
            () => {
                const [before, after] = [
                    random.pick(['', ' ', '\t', '  \t ']),
                    random.pick(['', ' ', '\t']),
                ];
                return `${before}${plausible(random, sep(), kind)}${after}`;
            },
        ],
        [
            4,
            () =>
                random.pick([
                    '-',
                    '--5',
                    '- 5',
                    '-5',
                    '-0',
                    `-${sep()}5`,
                    '5-',
                    '\u22125',
                    '-\t5',
                    ' -7 ',
                ]),
        ],
        [
            8,
            () => {
                let text = '';
                for (let n = random.below(12); n > 0; --n) text += random.pick(Garbage);
                return text;
            },
        ],
        [3, () => random.pick(['', ' ', '\t', sep()])],
        [
            0.2,
            () =>
                random.pick([
                    () => '7'.repeat(100000),
                    () => '0'.repeat(150000) + '1',
                    () => `1${sep()}${'0'.repeat(120000)}1`,
                    () => 'Ж'.repeat(80000),
                ])(),
        ],
    ]);
}

function plausible(random, separator, kind) {
    const fraction = (p) =>
        random.chance(p) ? `${separator}${digits(random, 1 + random.below(6))}` : '';
    switch (kind) {
        case 'float':
            return `${random.below(20000)}${fraction(0.4)}`;
        case 'int16':
            return `${random.below(random.pick([20, 200, 2000, 40000]))}${fraction(0.1)}`;
        default:
            return `${random.below(random.pick([100, 1000, 100000]))}${fraction(0.1)}`;
    }
}

function separatorOf(random) {
    return random.weighted([
        [45, () => ','],
        [45, () => '.'],
        [3, () => '\u066b'],
        [1, () => ''],
    ]);
}

const shipCountCaptions = ['Количество ЗС:', 'Общая атака СНЗ:', '', 'x'];

// The main window's moon or planet mode as its options show it; a record also meets both or
// neither set.
function modes(random) {
    return random.weighted([
        [45, () => [true, false]],
        [45, () => [false, true]],
        [5, () => [true, true]],
        [5, () => [false, false]],
    ]);
}

// One action: { window: "mainWindow" | "attackWindow", action: "press", view, separator },
// { window: "mainWindow", action: "selectPlanet" } or { window: "attackWindow", action: "reset" }.
function action(random) {
    return random.weighted([
        [
            50,
            () => {
                const separator = separatorOf(random);
                const [moon, planet] = modes(random);
                const view = {
                    diameterBox: fieldText(random, separator, 'float'),
                    shipCountBox: fieldText(random, separator, planet ? 'float' : 'int16'),
                    destructionChanceBox: fieldText(random, separator, 'int32'),
                    lossChanceBox: fieldText(random, separator, 'any'),
                    MoonMode: moon,
                    PlanetMode: planet,
                    shipCountCaption: random.pick(shipCountCaptions),
                };
                // Any other text of the main window's record: what a user may type.
                for (const id of design.presses.calculateButton.reads)
                    view[id] ??= fieldText(random, separator, 'any');
                return { window: 'mainWindow', action: 'press', view, separator };
            },
        ],
        [
            35,
            () => {
                const separator = separatorOf(random);
                const [snz, tos] = modes(random);
                const view = {
                    admiralLevelBox: fieldText(random, separator, 'int16'),
                    weaponsTechBox: fieldText(random, separator, 'int16'),
                    shipCountBox: fieldText(random, separator, 'int16'),
                    experienceBox: fieldText(random, separator, 'int16'),
                    totalAttackBox: fieldText(random, separator, 'any'),
                    SnzMode: snz,
                    TosMode: tos,
                    Visible: random.chance(0.9),
                };
                return { window: 'attackWindow', action: 'press', view, separator };
            },
        ],
        [8, () => ({ window: 'mainWindow', action: 'selectPlanet' })],
        [4, () => ({ window: 'attackWindow', action: 'reset' })],
    ]);
}

// Actions until `presses` of them are presses.
export function* actions(seed, presses) {
    const random = new Random(seed);
    for (let pressed = 0; pressed < presses;) {
        const next = action(random);
        if (next.action === 'press') ++pressed;
        yield next;
    }
}
