// The messages: a modal dialog titled as the application, with the message's icon, its text
// and an OK button. OK, Enter on it and Escape close it.
import design from '../design/texts.js';
import { byId, typedSince } from './controls.js';

const messages = design.messages;
const dialog = byId('Message');

// One message at a time: one asked for while another is open waits until that one has been
// closed and what follows it (the focus on a failing box) has run. A message that answers an
// act late waits while the user is typing: while the focus is in a box typed into since the
// act (`since`, the input clock then), so that it takes no key meant for the box.
const waiting = [];
let open = null;

function typing(since) {
    const focused = document.activeElement;
    return (
        since !== undefined &&
        focused instanceof HTMLInputElement &&
        focused.type === 'text' &&
        typedSince(focused.id, since)
    );
}

// The next message, unless one is open or the user is typing since the last act that asked for
// one (a message of an act made now is not held back by one of an earlier act).
function showNext() {
    if (!open && waiting.length && !typing(waiting[waiting.length - 1].since)) {
        show(waiting.shift());
    }
}
// Once the focus has settled elsewhere (the focus event of its new place comes after this one).
document.addEventListener('focusout', () => setTimeout(showNext));

function show(asked) {
    open = { ...asked, before: document.activeElement };
    byId('Message-icon').className = `message-icon ${asked.icon}`;
    byId('Message-text').textContent = asked.message;
    dialog.showModal();
    byId('Message-OK').focus();
}

// Closed here rather than on the dialog's close event, which comes a task later: whatever
// follows a message (the focus on a failing box) is done by the time the key is handled.
// The focus goes back where it was, as a message box gives it back to its window.
function close() {
    dialog.close();
    const { before, resolve } = open;
    open = null;
    if (before instanceof HTMLElement && before.isConnected) before.focus();
    resolve();
    if (waiting.length) setTimeout(showNext);
}
byId('Message-OK').addEventListener('click', close);
dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    close();
});

// Shows `message` ("information" or "warning" icon) and resolves once the user has closed it.
// `since`: for a message that answers an act, the input clock at the act.
export function showMessage(message, icon, since) {
    return new Promise((resolve) => {
        waiting.push({ message, icon, since, resolve });
        showNext();
    });
}

// The information message; its lines are separated by carriage returns.
export function showInformation() {
    return showMessage(messages.information.replaceAll('\r', '\n'), 'information');
}

// Tells the user which error stopped a calculation and, when a box's text failed to convert,
// which box and what text; then puts the focus on that box with its text selected, unless the
// user has changed the box since the press (a late answer): then the focus stays where they are.
// `prefix`: what the window puts before its controls' names in their element ids; `view`: what
// the press read (acts.js), the boxes' captions among it.
export async function reportError(error, prefix, view) {
    const box = error.field ? byId(prefix + error.field) : null;
    await showMessage(errorText(error, box && view.caption(box.id)), 'warning', view.since);
    if (box && !view.changed(box.id)) {
        box.focus();
        box.select();
    }
}

// The message of an error: its headline and, for a box (named by its `caption`), the box and
// its text.
function errorText(error, caption) {
    const message = messages.errors[error.kind];
    if (!caption) return message;
    const failed = error.failedText ?? '';
    const line = failed === '' ? messages.emptyField : messages.field;
    const parts = { caption, text: failed };
    return message + '\n' + line.replace(/\{(caption|text)\}/g, (_, part) => parts[part]);
}

// The core could not be loaded ("Notice-failed") or failed in an act ("Notice-broken"): said
// above the windows for as long as the page is open, with what to do.
export function showFailure(reason) {
    byId(reason).hidden = false;
    byId('Notice').hidden = false;
}

// A press that the core cannot answer, for `reason` (as showFailure's); `since`: the input clock
// at the press.
export function reportFailure(reason, since) {
    const lines = [reason, 'Notice-browsers'].map((id) => byId(id).textContent.trim());
    return showMessage(lines.join('\n'), 'warning', since);
}
