// The calculation core, compiled to WebAssembly, behind the page's interface: the records of
// the two windows and the total attack they share, which live as long as the page, as the
// desktop windows' records live as long as the program. With core-wasm.js, the only modules
// that know about the WebAssembly.

import { compilePageCore, instantiateCore } from './core-wasm.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A core in the page, over a fresh instance of the page's compiled module.
export const loadPageCore = () => compilePageCore().then(loadCore);

// A core over a fresh instance of `module` (as instantiateCore takes it).
export async function loadCore(module) {
    return makeCore(await instantiateCore(module));
}

function makeCore({ exports: core, memory }) {
    // The heap as bytes and as 32-bit integers. A memory that grows replaces its buffer: they
    // are read anew after each call into the module.
    let heapBytes;
    let heapInt32;
    const bytes = () => {
        if (heapBytes?.buffer !== memory.buffer) {
            heapBytes = new Uint8Array(memory.buffer);
            heapInt32 = new Int32Array(memory.buffer);
        }
        return heapBytes;
    };
    const int32 = () => {
        bytes();
        return heapInt32;
    };

    // Texts cross as UTF-8 through the heap, never the stack, so that a pasted text of any
    // length fits.
    function text(slot) {
        const start = core.quillmor_text(slot);
        return decode(bytes(), start, start + core.quillmor_text_size(slot));
    }

    // A text is encoded straight into the slot's own string, made its exact size first, so
    // that a long one is held once.
    function setText(slot, value) {
        const string = String(value);
        const size = utf8Length(string);
        const start = core.quillmor_text_buffer(slot, size);
        if (!start) throw new RangeError('The core has no memory left for a text');
        encoder.encodeInto(string, bytes().subarray(start, start + size));
    }

    // The module names its text slots and the numbers of each record.
    const layout = JSON.parse(readCString(bytes(), core.quillmor_layout()));
    const slot = Object.fromEntries(layout.texts.map((name, index) => [name, index]));
    // The text slots of one record as [field name, slot] pairs.
    const textsOf = (record) =>
        layout.texts
            .filter((name) => name.startsWith(`${record}.`))
            .map((name) => [name.slice(record.length + 1), slot[name]]);
    const mainWindowTexts = textsOf('mainWindow');
    const attackWindowTexts = textsOf('attackWindow');

    // A float's value from its bit pattern.
    const bits = new Uint32Array(1);
    const float = new Float32Array(bits.buffer);

    function record(texts, kinds, numbersAt) {
        const result = {};
        const numbers = int32().subarray(numbersAt >> 2);
        let index = 0;
        for (const name of kinds.flags) result[name] = numbers[index++] !== 0;
        for (const name of kinds.integers) result[name] = numbers[index++];
        for (const name of kinds.floats) {
            bits[0] = numbers[index++];
            result[name] = float[0];
            result[`${name}Bits`] = bits[0];
        }
        for (const [name, at] of texts) result[name] = text(at);
        return result;
    }

    // Copies the view into the record, runs the calculation and says how it ended.
    function press(texts, view, separator, calculate) {
        for (const [name, at] of texts) setText(at, view[name]);
        setText(slot.separator, separator);
        return calculate() ? lastError() : null;
    }

    // The run-time error that ended the last calculation.
    const lastError = () => ({
        kind: text(slot['error.kind']),
        field: text(slot['error.field']),
        failedText: core.quillmor_error_has_failed_text() ? text(slot['error.failedText']) : null,
    });

    const flag = (value) => (value ? 1 : 0);

    const mainWindow = {
        // "Рассчет"
        press(view, separator) {
            const error = press(mainWindowTexts, view, separator, () =>
                core.quillmor_main_window_press(flag(view.MoonMode), flag(view.PlanetMode)),
            );
            // Every text of the record, as the press left it.
            return {
                ...Object.fromEntries(mainWindowTexts.map(([name, at]) => [name, text(at)])),
                error,
            };
        },
        selectPlanet() {
            core.quillmor_main_window_select_planet();
        },
        record() {
            return record(mainWindowTexts, layout.mainWindow, core.quillmor_main_window_numbers());
        },
    };

    const attackWindow = {
        // The attack window's "Посчитать"; Visible false in the answer hides the window.
        press(view, separator) {
            const error = press(attackWindowTexts, view, separator, () =>
                core.quillmor_attack_window_press(
                    flag(view.SnzMode),
                    flag(view.TosMode),
                    flag(view.Visible),
                ),
            );
            const { Visible } = record(
                [],
                layout.attackWindow,
                core.quillmor_attack_window_numbers(),
            );
            return { totalAttackBox: text(slot['attackWindow.totalAttackBox']), Visible, error };
        },
        reset() {
            core.quillmor_attack_window_reset();
        },
        record() {
            return record(
                attackWindowTexts,
                layout.attackWindow,
                core.quillmor_attack_window_numbers(),
            );
        },
    };

    // The plan's column headings, as the core words them.
    const planWords = Object.fromEntries(
        layout.texts
            .filter((name) => name.startsWith('planWords.'))
            .map((name) => [name.slice('planWords.'.length), text(slot[name])]),
    );

    // The plan of an attack, on the windows' texts but apart from their records. `inputs`:
    // { planet, diameter } and, for a planet's fleet, { fleet: { admiralLevel, weaponsTech,
    // experience, SnzMode, TosMode } }. Returns { rows } (a moon's { chance, ships, loss }, a
    // planet's { chance, attack, loss, fleet: { ships, totalAttack, chance, loss } or null }),
    // { error } as a press gives it, or { refusal }, the sentence that says why there are no
    // rows.
    function plan({ planet, diameter, fleet }, separator) {
        setText(slot.separator, separator);
        setText(slot['plan.diameter'], diameter);
        for (const name of ['admiralLevel', 'weaponsTech', 'experience'])
            setText(slot[`plan.${name}`], fleet?.[name] ?? '');
        const ended = core.quillmor_plan(
            flag(planet),
            flag(fleet),
            flag(fleet?.SnzMode),
            flag(fleet?.TosMode),
        );
        if (ended === 2) return { refusal: text(slot['plan.refusal']) };
        if (ended === 1) return { error: lastError() };
        const count = core.quillmor_plan_rows(flag(planet));
        const width = planet ? 7 : 3;
        const cells = int32().subarray(core.quillmor_plan_cells() >> 2);
        const rows = [];
        for (let at = 0; at < count * width; at += width) {
            const [chance, second, loss, ships, totalAttack, fleetChance, fleetLoss] =
                cells.subarray(at, at + width);
            if (!planet) {
                rows.push({ chance, ships: second, loss });
                continue;
            }
            rows.push({
                chance,
                attack: second,
                loss,
                fleet: ships ? { ships, totalAttack, chance: fleetChance, loss: fleetLoss } : null,
            });
        }
        return { rows };
    }

    return {
        mainWindow,
        attackWindow,
        plan,
        planWords,
        totalAttack: () => core.quillmor_total_attack(),
        // The core's memory in bytes: it grows for long texts and never shrinks.
        heapSize: () => bytes().length,
    };
}

// The text's length in UTF-8 as TextEncoder writes it, a lone surrogate as U+FFFD.
function utf8Length(string) {
    let length = 0;
    for (let i = 0; i < string.length; ++i) {
        const point = string.codePointAt(i);
        if (point < 0x80) length += 1;
        else if (point < 0x800) length += 2;
        else if (point < 0x10000) length += 3;
        else {
            // A surrogate pair: two units.
            length += 4;
            ++i;
        }
    }
    return length;
}

// The UTF-8 text in bytes[start, end). The texts of a press are mostly a few ASCII digits,
// which are quicker taken as they are than through a TextDecoder.
function decode(bytes, start, end) {
    if (end - start > 32) return decoder.decode(bytes.subarray(start, end));
    let ascii = '';
    for (let i = start; i < end; ++i) {
        if (bytes[i] >= 0x80) return decoder.decode(bytes.subarray(start, end));
        ascii += String.fromCharCode(bytes[i]);
    }
    return ascii;
}

// A NUL-terminated string of the module's own.
function readCString(bytes, start) {
    return decode(bytes, start, bytes.indexOf(0, start));
}
