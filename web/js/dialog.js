// The messages: a modal dialog titled as the application, with the message's icon, its text
// and an OK button. OK, Enter on it and Escape close it.
import design from '../design/texts.js';
import { byId } from './controls.js';

const messages = design.messages;
const dialog = byId('Message');

// One message at a time: one asked for while another is open waits until that one has been
// closed and what follows it (the focus on a failing box) has run.
const waiting = [];
let open = null;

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
    if (waiting.length) {
        setTimeout(() => {
            if (!open) show(waiting.shift());
        });
    }
}
byId('Message-OK').addEventListener('click', close);
dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    close();
});

// Shows `message` ("information" or "warning" icon) and resolves once the user has closed it.
export function showMessage(message, icon) {
    return new Promise((resolve) => {
        const asked = { message, icon, resolve };
        if (open || waiting.length) waiting.push(asked);
        else show(asked);
    });
}

// The information message; its lines are separated by carriage returns.
export function showInformation() {
    return showMessage(messages.information.replaceAll('\r', '\n'), 'information');
}

// Tells the user which error stopped a calculation and, when a box's text failed to convert,
// which box and what text; then puts the focus on that box with its text selected.
// `prefix`: what the window puts before its controls' names in their element ids; `view`: what
// the press read (acts.js), the boxes' captions among it.
export async function reportError(error, prefix, view) {
    let message = messages.errors[error.kind];
    const box = error.field ? byId(prefix + error.field) : null;
    if (box) {
        const failed = error.failedText ?? '';
        const line = failed === '' ? messages.emptyField : messages.field;
        const parts = { caption: view.caption(box.id), text: failed };
        message += '\n' + line.replace(/\{(caption|text)\}/g, (_, part) => parts[part]);
    }
    await showMessage(message, 'warning');
    if (box) {
        box.focus();
        box.select();
    }
}

// The core could not be loaded: said above the windows for as long as the page is open, with
// what to do.
export function showFailure() {
    byId('Notice-failed').hidden = false;
    byId('Notice').hidden = false;
}

// A press that the core cannot answer, because it could not be loaded.
export function reportFailure() {
    const lines = ['Notice-failed', 'Notice-browsers'].map((id) => byId(id).textContent.trim());
    return showMessage(lines.join('\n'), 'warning');
}
