// The page as a user meets it, through a browser: its two windows (#mainWindow, #attackWindow), their
// controls (each element's id is the control's name, the attack window's prefixed "attackWindow-"),
// and its messages (<dialog>). Reads what the page shows into the window model's snapshot form,
// "mainWindow.shipCountBox.text" -> "151", and does what the model's actions describe.
import { instrument } from './instrument.js';

export function elementId(window, control) {
    return window === 'attackWindow' ? `attackWindow-${control}` : control;
}

// In the page: the snapshot of the properties asked for (the model's names).
function read(properties) {
    const shown = (element) =>
        Boolean(element) &&
        (element.checkVisibility?.({ visibilityProperty: true, opacityProperty: true }) ??
            element.getClientRects().length > 0);
    const active = document.activeElement;
    globalThis.quillmorNoteFocus?.();
    const state = {};
    for (const property of properties) {
        const [window, control, what] = property.split('.');
        if (!what) {
            if (control === 'visible') {
                state[property] = shown(document.getElementById(window)) ? 'yes' : 'no';
            } else if (control === 'focus') {
                state[property] = globalThis.quillmorLastFocus[window] ?? '';
            }
            continue;
        }
        const element = document.getElementById(
            window === 'attackWindow' ? `attackWindow-${control}` : control,
        );
        if (!element) {
            state[property] = '(no element)';
        } else if (what === 'shown') {
            state[property] = shown(element) ? 'yes' : 'no';
        } else if (what === 'checked') {
            state[property] = element.checked ? 'yes' : 'no';
        } else if (what === 'text') {
            state[property] =
                element.localName === 'input' ? element.value : element.textContent.trim();
        } else if (what === 'caret') {
            // As the desktop box reports it: the cursor, then the selection's start and length (-1+0
            // for none). Only the box that has the focus: a box elsewhere keeps a selection that a
            // browser no longer shows.
            if (element !== active) continue;
            const {
                selectionStart: start,
                selectionEnd: end,
                selectionDirection: direction,
            } = element;
            state[property] =
                start === end
                    ? `${end} selected -1+0`
                    : `${direction === 'backward' ? start : end} selected ${start}+${end - start}`;
        }
    }
    return state;
}

// In the page: the open message, as "<icon> | <title> | <text>" (an information message by its
// first line), or "". `settled`: once what the last input set going has run (as settle()).
async function openMessage(settled = false) {
    if (settled) await new Promise((resolve) => setTimeout(() => setTimeout(resolve)));
    const dialog = document.getElementById('Message');
    if (!dialog?.open) return '';
    const classes = document.getElementById('Message-icon').classList;
    const icon = classes.contains('information')
        ? 'Information'
        : classes.contains('warning')
          ? 'Warning'
          : classes.value;
    const title = document.getElementById('Message-title').textContent;
    const text = document.getElementById('Message-text').textContent;
    return `${icon} | ${title} | ${icon === 'Information' ? text.split('\n')[0] : text}`;
}

// A point of the window where a click meets no control: the picture, or the attack window's
// frame.
function blankPoint(windowId) {
    const window = document.getElementById(windowId);
    const box = window.getBoundingClientRect();
    for (let y = box.bottom - 4; y > box.top; y -= 7) {
        for (let x = box.right - 4; x > box.left; x -= 7) {
            const hit = document.elementFromPoint(x, y);
            if (
                hit &&
                window.contains(hit) &&
                !hit.closest('input, button, label, a, [tabindex]')
            ) {
                return { x, y };
            }
        }
    }
    return null;
}

const keyNames = {
    Tab: ['Tab'],
    Backtab: ['Shift', 'Tab'],
    Space: [' '],
    Enter: ['NumpadEnter'],
    Return: ['Enter'],
    Up: ['ArrowUp'],
    Down: ['ArrowDown'],
    Left: ['ArrowLeft'],
    Right: ['ArrowRight'],
    Escape: ['Escape'],
};

export class QuillmorPage {
    constructor(page) {
        this.page = page;
    }

    // Opens the site at `url` in `page` and waits until the page can answer a press, or with
    // `core: false` only until the page's own script has run: the rest of the page, the core
    // among it, may still be on its way (held-core.js).
    static async open(page, url, { core = true } = {}) {
        await page.evaluateOnNewDocument(instrument);
        const driver = new QuillmorPage(page);
        if (core) {
            await page.goto(url, { waitUntil: 'load' });
            await driver.ready();
        } else {
            // Ends when the page has loaded, or with the page closed.
            page.goto(url, { waitUntil: 'load' }).catch(() => {});
            await page.waitForFunction(() => globalThis.Quillmor !== undefined, {
                timeout: 20000,
            });
        }
        return driver;
    }

    // The errors and rejections that the page left unhandled.
    async errors() {
        return this.page.evaluate(() => globalThis.quillmorErrors);
    }

    // The core is loaded (and the promise that hands it to the page settled).
    async ready() {
        await this.page.waitForFunction(() => globalThis.quillmorCoreAt !== undefined, {
            timeout: 20000,
        });
        await this.settle();
    }

    async element(window, control) {
        const element = await this.page.$(`[id="${elementId(window, control)}"]`);
        if (!element) throw new Error(`no element #${elementId(window, control)}`);
        return element;
    }

    // The snapshot of `properties` (names of the model's snapshot).
    async state(properties) {
        const state = await this.page.evaluate(read, properties);
        state.message = this.lastMessage ?? '';
        return state;
    }

    // The texts of `controls` of `window`: { diameterBox: "8500", ... }.
    async texts(window, controls) {
        const state = await this.page.evaluate(
            read,
            controls.map((c) => `${window}.${c}.text`),
        );
        return Object.fromEntries(controls.map((c) => [c, state[`${window}.${c}.text`]]));
    }

    async shown(window, control) {
        const property = control ? `${window}.${control}.shown` : `${window}.visible`;
        return (await this.page.evaluate(read, [property]))[property] === 'yes';
    }

    // The name of the control that has the focus, "attackWindow-" before an attack window's control.
    async focused() {
        return this.page.evaluate(() => document.activeElement?.id ?? '');
    }

    async message() {
        return this.page.evaluate(openMessage);
    }

    // Closes the open message with its OK button.
    async acknowledge() {
        await this.page.click('#Message-OK');
        await this.settle();
    }

    // Waits until what the last input set going has run: a dialog's close event, and the
    // handlers waiting on it, come in tasks after the input's own.
    async settle() {
        await this.page.evaluate(
            () =>
                new Promise((resolve) => {
                    setTimeout(() => setTimeout(resolve));
                }),
        );
    }

    // Clicks the control as the user does, at its centre. A control that the other window
    // covers there is reached as if that window had been moved aside first: focused, then
    // clicked.
    async reach(element) {
        const covered = await element.evaluate((control) => {
            control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const box = control.getBoundingClientRect();
            const hit = document.elementFromPoint(
                box.left + box.width / 2,
                box.top + box.height / 2,
            );
            return !control.contains(hit) && !(hit?.control === control);
        });
        if (!covered) {
            await element.click();
            return;
        }
        await element.evaluate((control) => {
            control.focus();
            control.click();
        });
    }

    async type(window, box, text) {
        const element = await this.element(window, box);
        await this.reach(element);
        await this.page.keyboard.down('Control');
        await this.page.keyboard.press('KeyA');
        await this.page.keyboard.up('Control');
        if (text === '') await this.page.keyboard.press('Delete');
        else await this.page.keyboard.type(text);
    }

    // Sets a box's text at once, as a paste does.
    async paste(window, box, text) {
        const element = await this.element(window, box);
        await this.reach(element);
        await element.evaluate((input, value) => {
            input.select();
            // A paste: the text replaces the selection and the page hears an input event.
            input.setRangeText(value, input.selectionStart, input.selectionEnd, 'end');
            input.dispatchEvent(
                new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }),
            );
        }, text);
        this.lastMessage = '';
    }

    async click(window, control) {
        const element = await this.page.$(`[id="${elementId(window, control)}"]`);
        if (element && !['picture', 'clientFrame'].includes(control)) {
            await this.reach(element);
            return;
        }
        const point = await this.page.evaluate(blankPoint, window);
        if (!point) throw new Error(`no blank point in ${window}`);
        await this.page.mouse.click(point.x, point.y);
    }

    // A key on the window's focused control; the window first becomes the active one, as a
    // click on its title would make it, which gives the focus back to its focused control (also
    // after a click on the window's blank part, which leaves no control focused in a page).
    async press(window, key) {
        await this.page.evaluate((windowId) => {
            globalThis.quillmorNoteFocus?.();
            const name = globalThis.quillmorLastFocus[windowId];
            const focused = document.activeElement;
            if (
                focused?.id &&
                focused.id.replace(/^attackWindow-/, '') === name &&
                document.getElementById(windowId).contains(focused)
            )
                return;
            document
                .getElementById(windowId === 'attackWindow' ? `attackWindow-${name}` : name)
                ?.focus();
        }, window);
        await this.key(key);
    }

    // A key to whatever has the focus (an open message's button, say).
    async key(key) {
        let keys = keyNames[key];
        // WebDriver BiDi knows no keypad Enter: there it is the main Enter key.
        if (key === 'Enter' && this.page.browser().protocol === 'webDriverBiDi') keys = ['Enter'];
        for (const name of keys) await this.page.keyboard.down(name);
        for (const name of [...keys].reverse()) await this.page.keyboard.up(name);
        await this.settle();
    }

    async closeBox(window) {
        await this.page.click(`[id="${elementId(window, 'close')}"]`);
    }

    // Does `action` (the model's form); a message that it shows is read and closed with OK, as
    // the user would, and reported by the next state() as "message".
    async apply(action) {
        switch (action.kind) {
            case 'Type':
                await this.type(action.window, action.control, action.text);
                break;
            case 'Click':
                await this.click(action.window, action.control);
                break;
            case 'Press':
                await this.press(action.window, action.key);
                break;
            case 'CloseBox':
                await this.closeBox(action.window);
                break;
            default:
                throw new Error(`unknown action ${action.kind}`);
        }
        this.lastMessage = await this.page.evaluate(openMessage, true);
        if (this.lastMessage) await this.acknowledge();
    }
}
