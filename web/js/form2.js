// The attack window: a window-like panel above the main window, which stays usable beside it.
// Its "Посчитать" hides it, keeping its texts; its close box discards them, so that it shows
// its design values when it is opened again.
import design from '../design/texts.js';
import {
    activate,
    byId,
    caretsAtEnd,
    focusTarget,
    forget,
    noteChange,
    setTexts,
    trackFocus,
} from './controls.js';
import { defineField } from './acts.js';
import { reportError } from './dialog.js';

// Returns the window's show(), for the main window's "Посчитать". `press`, `update`: the ways
// to the calculation core (acts.js); `separator()`: the decimal separator.
export function setUpForm2({ press, update, separator }) {
    const form2 = byId('Form2');
    const form1 = byId('Form1');
    const option1 = byId('Form2-Option1');
    const option2 = byId('Form2-Option2');
    const command3 = byId('Form2-Command3');
    trackFocus(form2);
    caretsAtEnd(form2);

    // The window made anew from its design values, as after its close box.
    const load = () => {
        setTexts(design.Form2.texts);
        option1.checked = true;
        caretsAtEnd(form2);
        forget(form2);
    };
    // Hides the window. The focus, when it is in the window, goes to the main window's control
    // that had it last; anywhere else it stays where the user is, with its caret. Taken before
    // closing the dialog, which may give the focus back to the control that had it when the
    // window opened.
    const hide = () => {
        const focused = document.activeElement;
        const back = form2.contains(focused) ? focusTarget(form1, byId('Text1')) : focused;
        form2.close();
        if (back && document.activeElement !== back) back.focus();
    };
    // Working in the window (the focus put anywhere in it) counts as a change of whether it is
    // shown: a late answer to a press made before does not hide it from under the user.
    form2.addEventListener('focusin', () => noteChange('Form2'));
    // Whether the window is shown, as "Посчитать" reads it and may answer, hiding it.
    defineField(
        'Form2',
        () => form2.open,
        (visible) => {
            if (!visible) hide();
        },
    );

    // What "Посчитать" reads (its controls' names are their ids without "Form2-").
    const names = ['Text5', 'Text6', 'Text7', 'Text2', 'Text8'];
    command3.addEventListener('click', () => {
        const options = { Option1: option1.checked, Option2: option2.checked };
        press([...names.map((name) => `Form2-${name}`), 'Form2'], (core, view) => {
            const texts = Object.fromEntries(
                names.map((name) => [name, view.get(`Form2-${name}`)]),
            );
            const result = core.form2.press(
                { ...texts, ...options, Visible: view.get('Form2') },
                separator(),
            );
            view.set('Form2-Text8', result.Text8);
            view.set('Form2', result.Visible);
            if (result.error) reportError(result.error, 'Form2-', view);
        });
    });

    // An option's handler runs when it becomes selected, by mouse or keyboard.
    option1.addEventListener('change', () => setTexts(design.Form2.Option1));
    option2.addEventListener('change', () => {
        if (option2.checked) setTexts(design.Form2.Option2);
    });

    byId('Form2-close').addEventListener('click', () => {
        hide();
        noteChange('Form2');
        update((core) => core.form2.reset());
        load();
    });

    return () => {
        if (!form2.open) form2.show();
        noteChange('Form2');
        activate(form2, command3);
    };
}
