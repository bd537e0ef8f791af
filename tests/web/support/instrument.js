// What the page tests and the benchmark read from inside a page, gathered by one function that
// runs in the page before its own scripts (page.evaluateOnNewDocument(instrument)):
//   globalThis.quillmorCoreAt    when the page's WebAssembly module (the core) has been
//                                instantiated: from then on a press is answered at once;
//   globalThis.quillmorWholeAt   the first frame once the picture and every font the page
//                                asked for have loaded: the main window as designed;
//   globalThis.quillmorLastFocus for each window, the control that last had the focus in it
//                                (globalThis.quillmorNoteFocus() reads the focus now): a
//                                desktop window keeps its own focused control while the other
//                                window is active, and the page has one focus;
//   globalThis.quillmorErrors    what the page left unhandled: uncaught errors and rejected
//                                promises.
export function instrument() {
    const errors = [];
    globalThis.quillmorErrors = errors;
    addEventListener('error', (event) => errors.push(String(event.message)));
    addEventListener('unhandledrejection', (event) =>
        errors.push(`unhandled rejection: ${event.reason}`),
    );
    const last = {};
    globalThis.quillmorLastFocus = last;
    // A click on a window's blank part or a caption that names no box leaves no control
    // focused, in the page as on the desktop: the attack window's panel itself taking the focus
    // then is not a control's.
    const note = (control) => {
        const window = control?.closest?.('#Form1, #Form2');
        if (window && window !== control) last[window.id] = control.id.replace(/^Form2-/, '');
    };
    document.addEventListener('focusin', (event) => note(event.target), true);
    // Also read where the focus is now, whatever events a browser sent on the way.
    globalThis.quillmorNoteFocus = () => note(document.activeElement);
    // A browser without WebAssembly has nothing to note.
    for (const name of globalThis.WebAssembly ? ['instantiate', 'instantiateStreaming'] : []) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (...args) {
            const instantiated = original.apply(this, args);
            // A core that fails is the page's to handle.
            instantiated.then(
                () => {
                    globalThis.quillmorCoreAt ??= performance.now();
                },
                () => {},
            );
            return instantiated;
        };
    }
    addEventListener('load', async () => {
        await document.fonts.ready;
        await Promise.all([...document.images].map((image) => image.decode().catch(() => {})));
        requestAnimationFrame(() =>
            setTimeout(() => {
                globalThis.quillmorWholeAt = performance.now();
            }),
        );
    });
}
