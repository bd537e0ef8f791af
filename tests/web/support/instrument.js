// What the page tests and the benchmark read from inside a page, gathered by one function that
// runs in the page before its own scripts (page.evaluateOnNewDocument(instrument)):
//   globalThis.quillmorCoreAt    when the page's WebAssembly module (the core) has been
//                                instantiated: from then on a press is answered at once;
//   globalThis.quillmorWholeAt   the first frame once the page has been parsed, its picture
//                                decoded, and every text shown has the font faces it asks for:
//                                the main window as designed;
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
        const window = control?.closest?.('#mainWindow, #attackWindow');
        if (window && window !== control)
            last[window.id] = control.id.replace(/^attackWindow-/, '');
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
    // The text an element shows itself: a box's value, or its own text nodes.
    const ownText = (element) =>
        element instanceof HTMLInputElement
            ? (element.type === 'text' && element.value) || ''
            : [...element.childNodes]
                  .filter((node) => node.nodeType === Node.TEXT_NODE)
                  .map((node) => node.data)
                  .join('');
    // Every shown text in the faces it asks for: document.fonts.check() is false while a face
    // that covers one of its characters is still loading.
    const inOwnFonts = () =>
        [...document.body.querySelectorAll('*')].every((element) => {
            const text = ownText(element).trim();
            if (!text || !element.checkVisibility()) return true;
            const style = getComputedStyle(element);
            const font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
            return document.fonts.check(font, text);
        });
    const pictures = () => [...document.images].filter((image) => image.checkVisibility());
    // From the first frame on, until the page has been parsed whole and shows it as designed.
    const frame = async () => {
        const shown = document.readyState !== 'loading' && pictures();
        if (
            !shown ||
            !shown.every((image) => image.complete && image.naturalWidth > 0) ||
            !inOwnFonts()
        )
            return requestAnimationFrame(frame);
        await Promise.all(shown.map((image) => image.decode().catch(() => {})));
        requestAnimationFrame(() => {
            globalThis.quillmorWholeAt = performance.now();
        });
    };
    requestAnimationFrame(frame);
}
