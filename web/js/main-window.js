// The main window's behaviour: "Рассчет", "Инфо", "Посчитать", "ВЫХОД" and the two modes.
import design from '../design/texts.js';
import { byId, caretsAtEnd, setTexts, trackFocus } from './controls.js';
import { reportError, showInformation } from './dialog.js';

// `press`, `update`: the ways to the calculation core (acts.js); `separator()`: the decimal
// separator. `attackWindow`: the attack window's show().
export function setUpMainWindow({ press, update, separator, attackWindow }) {
    const mainWindow = byId('mainWindow');
    const moonOption = byId('moonOption');
    const planetOption = byId('planetOption');
    const openAttackWindowButton = byId('openAttackWindowButton');
    trackFocus(mainWindow);
    caretsAtEnd(mainWindow);

    // What "Рассчет" reads, and where it answers: the core's list of the main window's texts.
    const { reads, answers } = design.presses.calculateButton;
    byId('calculateButton').addEventListener('click', () => {
        const options = { MoonMode: moonOption.checked, PlanetMode: planetOption.checked };
        press(reads, (core, view) => {
            const texts = Object.fromEntries(reads.map((id) => [id, view.get(id)]));
            const result = core.mainWindow.press({ ...texts, ...options }, separator());
            // What the calculation wrote before an error is shown all the same.
            for (const id of answers) view.set(id, result[id]);
            if (result.error) reportError(result.error, '', view);
        });
    });
    byId('infoButton').addEventListener('click', showInformation);
    openAttackWindowButton.addEventListener('click', attackWindow);
    // A web page cannot end: "ВЫХОД" starts it again, as the program would start anew, with
    // both windows at their design values and no total attack kept.
    byId('exitButton').addEventListener('click', () => location.reload());

    // An option's handler runs when it becomes selected, by mouse or keyboard.
    moonOption.addEventListener('change', () => {
        openAttackWindowButton.hidden = true;
        if (moonOption.checked) setTexts(design.mainWindow.moonOption);
    });
    planetOption.addEventListener('change', () => {
        update((core) => core.mainWindow.selectPlanet());
        openAttackWindowButton.hidden = false;
        if (planetOption.checked) setTexts(design.mainWindow.planetOption);
    });
}
