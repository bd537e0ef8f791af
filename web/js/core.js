// The calculation core, compiled to WebAssembly, behind the page's interface: the records of
// the two windows and the total attack they share, which live as long as the page, as the
// desktop windows' records live as long as the program. The only module that knows about
// the WebAssembly and what it asks of its host.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The core's compiled module in the page, compiled once: each core is an instance of it. The
// page's <head> asks for the WebAssembly (a preload link, named for its digest, so that a page
// is only ever given the core it was built with) and the page compiles it while it downloads.
// A page opened from the disk may fetch nothing: there the same bytes come as base64 in a
// classic script of the same name, which defines quillmorCoreBase64.
let compiled;

export function loadPageCore() {
    compiled ??= compilePageCore();
    return compiled.then(loadCore);
}

async function compilePageCore() {
    const wasm = document.querySelector('link[rel="preload"][as="fetch"]').href;
    if (location.protocol !== 'file:') {
        const response = await fetch(wasm);
        if (!response.ok) throw new Error(`The core: ${response.status}`);
        // A host that sends the file as another type gets it compiled once it has come.
        return response.headers.get('Content-Type') === 'application/wasm'
            ? WebAssembly.compileStreaming(response)
            : WebAssembly.compile(await response.arrayBuffer());
    }
    const script = document.createElement('script');
    script.src = wasm.replace(/\.wasm$/, '.js');
    await new Promise((resolve, reject) => {
        script.onload = resolve;
        script.onerror = () => reject(new Error("The core's script did not load"));
        document.head.append(script);
    });
    return WebAssembly.compile(Uint8Array.from(atob(globalThis.quillmorCoreBase64), byte));
}

const byte = (character) => character.charCodeAt(0);

// A fresh instance of the core's module (a WebAssembly.Module, or the bytes of
// quillmor-core.wasm, as node has them): its exports and its memory. It asks for what Emscripten's
// run-time would give it: abort, which stops the call that reached it, and a larger heap.
export async function instantiateCore(module) {
    let memory;
    const env = {
        abort() {
            throw new WebAssembly.RuntimeError('The core stopped');
        },
        emscripten_resize_heap(bytes) {
            try {
                memory.grow(Math.ceil((bytes - memory.buffer.byteLength) / 65536));
                return 1;
            } catch {
                return 0;
            }
        },
    };
    const made = await WebAssembly.instantiate(module, { env });
    const instance = made.instance ?? made;
    const { exports } = instance;
    memory = exports.memory;
    exports.__wasm_call_ctors();
    return { exports, memory };
}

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
    const form1Texts = textsOf('form1');
    const form2Texts = textsOf('form2');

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
        if (!calculate()) return null;
        return {
            kind: text(slot['error.kind']),
            field: text(slot['error.field']),
            failedText: core.quillmor_error_has_failed_text()
                ? text(slot['error.failedText'])
                : null,
        };
    }

    const flag = (value) => (value ? 1 : 0);

    const form1 = {
        // "Рассчет"
        press(view, separator) {
            const error = press(form1Texts, view, separator, () =>
                core.quillmor_form1_press(flag(view.Option1), flag(view.Option2)),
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
            core.quillmor_form1_select_planet();
        },
        record() {
            return record(form1Texts, layout.form1, core.quillmor_form1_numbers());
        },
    };

    const form2 = {
        // The attack window's "Посчитать"; Visible false in the answer hides the window.
        press(view, separator) {
            const error = press(form2Texts, view, separator, () =>
                core.quillmor_form2_press(
                    flag(view.Option1),
                    flag(view.Option2),
                    flag(view.Visible),
                ),
            );
            const { Visible } = record([], layout.form2, core.quillmor_form2_numbers());
            return { Text8: text(slot['form2.Text8']), Visible, error };
        },
        reset() {
            core.quillmor_form2_reset();
        },
        record() {
            return record(form2Texts, layout.form2, core.quillmor_form2_numbers());
        },
    };

    return {
        form1,
        form2,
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
