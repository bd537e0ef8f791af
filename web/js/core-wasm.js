// The core's WebAssembly: fetched and compiled in the page, and instantiated with what it asks
// of its host, in the page and in node alike. Emscripten builds it (web/core/); this loader
// stands in for the JavaScript that Emscripten writes beside it.

// The core's compiled module in the page, compiled once: each core is an instance of it. The
// page's <head> asks for the WebAssembly (a preload link, named for its digest, so that a page
// is only ever given the core it was built with) and the page compiles it while it downloads.
// A page opened from the disk may fetch nothing: there the same bytes come as base64 in a
// classic script of the same name, which defines quillmorCoreBase64.
let compiled;

export function compilePageCore() {
    compiled ??= compile();
    return compiled;
}

async function compile() {
    const wasm = document.querySelector('link[rel="preload"][as="fetch"]').href;
    if (location.protocol !== 'file:') {
        // A failed answer (a 404) fails the compilation. A host that sends the file as another
        // type gets it compiled once it has come.
        const response = await fetch(wasm);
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
    const { exports } = made.instance ?? made;
    memory = exports.memory;
    exports.__wasm_call_ctors();
    return { exports, memory };
}
