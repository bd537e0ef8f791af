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
export function setUpAttackWindow({ press, update, separator }) {
    const attackWindow = byId('attackWindow');
    const mainWindow = byId('mainWindow');
    const snzOption = byId('attackWindow-snzOption');
    const tosOption = byId('attackWindow-tosOption');
    const computeButton = byId('attackWindow-computeButton');
    trackFocus(attackWindow);
    caretsAtEnd(attackWindow);

    // The window made anew from its design values, as after its close box.
    const load = () => {
        setTexts(design.attackWindow.texts);
        snzOption.checked = true;
        caretsAtEnd(attackWindow);
        forget(attackWindow);
    };
    // Hides the window. The focus, when it is in the window, goes to the main window's control
    // that had it last; anywhere else it stays where the user is, with its caret. Taken before
    // closing the dialog, which may give the focus back to the control that had it when the
    // window opened.
    const hide = () => {
        const focused = document.activeElement;
        const back = attackWindow.contains(focused)
            ? focusTarget(mainWindow, byId('diameterBox'))
            : focused;
        attackWindow.close();
        if (back && document.activeElement !== back) back.focus();
    };
    // Working in the window (the focus put anywhere in it) counts as a change of whether it is
    // shown: a late answer to a press made before does not hide it from under the user.
    attackWindow.addEventListener('focusin', () => noteChange('attackWindow'));
    // Whether the window is shown, as "Посчитать" reads it and may answer, hiding it.
    defineField(
        'attackWindow',
        () => attackWindow.open,
        (visible) => {
            if (!visible) hide();
        },
    );

    // What "Посчитать" reads (its controls' names are their ids without "attackWindow-").
    const names = [
        'admiralLevelBox',
        'weaponsTechBox',
        'shipCountBox',
        'experienceBox',
        'totalAttackBox',
    ];
    computeButton.addEventListener('click', () => {
        const options = { SnzMode: snzOption.checked, TosMode: tosOption.checked };
        press([...names.map((name) => `attackWindow-${name}`), 'attackWindow'], (core, view) => {
            const texts = Object.fromEntries(
                names.map((name) => [name, view.get(`attackWindow-${name}`)]),
            );
            const result = core.attackWindow.press(
                { ...texts, ...options, Visible: view.get('attackWindow') },
                separator(),
            );
            view.set('attackWindow-totalAttackBox', result.totalAttackBox);
            view.set('attackWindow', result.Visible);
            if (result.error) reportError(result.error, 'attackWindow-', view);
        });
    });

    // An option's handler runs when it becomes selected, by mouse or keyboard.
    snzOption.addEventListener('change', () => setTexts(design.attackWindow.snzOption));
    tosOption.addEventListener('change', () => {
        if (tosOption.checked) setTexts(design.attackWindow.tosOption);
    });

    byId('attackWindow-close').addEventListener('click', () => {
        hide();
        noteChange('attackWindow');
        update((core) => core.attackWindow.reset());
        load();
    });

    return () => {
        if (!attackWindow.open) attackWindow.show();
        noteChange('attackWindow');
        activate(attackWindow, computeButton);
    };
}
