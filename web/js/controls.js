// The windows' controls, reached by their element ids: their texts, and which of a window's
// controls had the focus last, so that the focus goes back there when the window is active
// again, as on the desktop.

export const byId = (id) => document.getElementById(id);

// What a box holds or a caption or button shows.
export function text(id) {
    const control = byId(id);
    return control instanceof HTMLInputElement ? control.value : control.textContent;
}

// The caption that names the box `id`, without its closing colon.
export function captionOf(id) {
    const box = byId(id);
    const caption = (box.labels?.[0]?.textContent ?? id).trim();
    return caption.endsWith(':') ? caption.slice(0, -1) : caption;
}

// How many times the user or the page's own handlers have changed each control (a box, a
// caption, a window's visibility): an answer of the core that comes after later acts writes
// only where nothing has changed since its act. The core's answers do not count.
const changes = new Map();
export const changesOf = (id) => changes.get(id) ?? 0;
export function noteChange(id) {
    changes.set(id, changesOf(id) + 1);
}
// The user's typing in order: when each box was last typed into, on a clock that counts every
// input, so that a late answer can tell the boxes typed into since its act.
let inputs = 0;
const typedAt = new Map();
export const inputClock = () => inputs;
export const typedSince = (id, moment) => (typedAt.get(id) ?? 0) > moment;
document.addEventListener(
    'input',
    (event) => {
        noteChange(event.target.id);
        typedAt.set(event.target.id, ++inputs);
    },
    true,
);

// Writes an answer of the core.
export function showAnswer(id, value) {
    const control = byId(id);
    if (control instanceof HTMLInputElement) control.value = value;
    else control.textContent = value;
}

export function setText(id, value) {
    showAnswer(id, value);
    noteChange(id);
}

// `texts`: element id to text, as design/texts.js gives them.
export function setTexts(texts) {
    for (const [id, value] of Object.entries(texts)) setText(id, value);
}

const lastFocused = new WeakMap();

export function trackFocus(window) {
    window.addEventListener('focusin', (event) => lastFocused.set(window, event.target));
}

// The control of `window` that had the focus last, or `first`; null when neither is shown.
export function focusTarget(window, first) {
    const last = lastFocused.get(window);
    const control = last && last.isConnected && isShown(last) ? last : first;
    return control && isShown(control) ? control : null;
}

// Gives the focus back to the control of `window` that had it last, or to `first`.
export function activate(window, first) {
    focusTarget(window, first)?.focus();
}

export function forget(window) {
    lastFocused.delete(window);
}

// Puts the cursor of each box of `window` at the end of its text, where a desktop box that
// was given its text has it; a page's box starts with it before the text.
export function caretsAtEnd(window) {
    for (const box of window.querySelectorAll('input[type="text"]')) {
        box.setSelectionRange(box.value.length, box.value.length);
    }
}

function isShown(control) {
    return control.checkVisibility ? control.checkVisibility() : control.offsetParent !== null;
}
