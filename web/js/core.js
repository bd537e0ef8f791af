// The calculation core, compiled to WebAssembly, behind the page's interface: the records of
// the two windows and the total attack they share, which live as long as the page, as the
// desktop windows' records live as long as the program. The only module that knows about
// Emscripten.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Loads a core in the page. The page loads the core's script (createQuillmorCore, a classic
// script with the WebAssembly inside, so that a page opened from the disk runs it too) with
// defer: it has run, or failed to load, by the time the page's DOMContentLoaded comes.
export async function loadPageCore() {
    if (document.readyState === 'loading') {
        await new Promise((resolve) => addEventListener('DOMContentLoaded', resolve));
    }
    if (typeof globalThis.createQuillmorCore !== 'function') {
        throw new Error("The core's script did not run");
    }
    return loadCore(globalThis.createQuillmorCore);
}

// A core made by `createModule` (Emscripten's factory of the core's module) with
// `moduleOptions`: node passes wasmBinary, the bytes of quillmor-core.wasm.
export async function loadCore(createModule, moduleOptions = {}) {
    return makeCore(await createModule(moduleOptions));
}

function makeCore(module) {
    // Texts cross as UTF-8 through the heap, never the stack, so that a pasted text of any
    // length fits. A memory that grows replaces module.HEAPU8: it is read anew after each call
    // into the module.
    function text(slot) {
        const start = module._quillmor_text(slot);
        return decode(module.HEAPU8, start, start + module._quillmor_text_size(slot));
    }

    // A text is encoded straight into the slot's own string, made its exact size first, so
    // that a long one is held once.
    function setText(slot, value) {
        const string = String(value);
        const size = utf8Length(string);
        const start = module._quillmor_text_buffer(slot, size);
        if (!start) throw new RangeError('The core has no memory left for a text');
        encoder.encodeInto(string, module.HEAPU8.subarray(start, start + size));
    }

    // The module names its text slots and the numbers of each record.
    const layout = JSON.parse(readCString(module, module._quillmor_layout()));
    const slot = Object.fromEntries(layout.texts.map((name, index) => [name, index]));
    // The text slots of one record as [field name, slot] pairs.
    const textsOf = (record) =>
        layout.texts
            .filter((name) => name.startsWith(`${record}.`))
            .map((name) => [name.slice(record.length + 1), slot[name]]);
    const form1Texts = textsOf('form1');
    const form2Texts = textsOf('form2');

    // A float's value from its bit pattern.
    const bits = new Uint32Array(1);
    const float = new Float32Array(bits.buffer);

    function record(texts, kinds, numbersAt) {
        const result = {};
        const numbers = module.HEAP32.subarray(numbersAt >> 2);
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
        if (!calculate()) return null;
        return {
            kind: text(slot['error.kind']),
            field: text(slot['error.field']),
            failedText: module._quillmor_error_has_failed_text()
                ? text(slot['error.failedText'])
                : null,
        };
    }

    const flag = (value) => (value ? 1 : 0);

    const form1 = {
        // "Рассчет"
        press(view, separator) {
            const error = press(form1Texts, view, separator, () =>
                module._quillmor_form1_press(flag(view.Option1), flag(view.Option2)),
            );
            return {
                Text2: text(slot['form1.Text2']),
                Text3: text(slot['form1.Text3']),
                Text4: text(slot['form1.Text4']),
                Label2: text(slot['form1.Label2']),
                error,
            };
        },
        selectPlanet() {
            module._quillmor_form1_select_planet();
        },
        record() {
            return record(form1Texts, layout.form1, module._quillmor_form1_numbers());
        },
    };

    const form2 = {
        // The attack window's "Посчитать"; Visible false in the answer hides the window.
        press(view, separator) {
            const error = press(form2Texts, view, separator, () =>
                module._quillmor_form2_press(
                    flag(view.Option1),
                    flag(view.Option2),
                    flag(view.Visible),
                ),
            );
            const { Visible } = record([], layout.form2, module._quillmor_form2_numbers());
            return { Text8: text(slot['form2.Text8']), Visible, error };
        },
        reset() {
            module._quillmor_form2_reset();
        },
        record() {
            return record(form2Texts, layout.form2, module._quillmor_form2_numbers());
        },
    };

    return {
        form1,
        form2,
        totalAttack: () => module._quillmor_total_attack(),
        // The core's memory in bytes: it grows for long texts and never shrinks.
        heapSize: () => module.HEAPU8.length,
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
function readCString(module, start) {
    return decode(module.HEAPU8, start, module.HEAPU8.indexOf(0, start));
}
