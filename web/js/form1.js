// The main window's behaviour: "Рассчет", "Инфо", "Посчитать", "ВЫХОД" and the two modes.
import design from '../design/texts.js';
import { byId, caretsAtEnd, setTexts, trackFocus } from './controls.js';
import { reportError, showInformation } from './dialog.js';

// `press`, `update`: the ways to the calculation core (acts.js); `separator()`: the decimal
// separator. `attackWindow`: the attack window's show().
export function setUpForm1({ press, update, separator, attackWindow }) {
    const form1 = byId('Form1');
    const option1 = byId('Option1');
    const option2 = byId('Option2');
    const command3 = byId('Command3');
    trackFocus(form1);
    caretsAtEnd(form1);

    // What "Рассчет" reads, and where it answers.
    const reads = ['Text1', 'Text2', 'Text3', 'Text4', 'Label2'];
    const answers = ['Text2', 'Text3', 'Text4', 'Label2'];
    byId('Command1').addEventListener('click', () => {
        const options = { Option1: option1.checked, Option2: option2.checked };
        press(reads, (core, view) => {
            const texts = Object.fromEntries(reads.map((id) => [id, view.get(id)]));
            const result = core.form1.press({ ...texts, ...options }, separator());
            // What the calculation wrote before an error is shown all the same.
            for (const id of answers) view.set(id, result[id]);
            if (result.error) reportError(result.error, '', view);
        });
    });
    byId('Command2').addEventListener('click', showInformation);
    command3.addEventListener('click', attackWindow);
    // A web page cannot end: "ВЫХОД" starts it again, as the program would start anew, with
    // both windows at their design values and no total attack kept.
    byId('Command4').addEventListener('click', () => location.reload());

    // An option's handler runs when it becomes selected, by mouse or keyboard.
    option1.addEventListener('change', () => {
        command3.hidden = true;
        if (option1.checked) setTexts(design.Form1.Option1);
    });
    option2.addEventListener('change', () => {
        update((core) => core.form1.selectPlanet());
        command3.hidden = false;
        if (option2.checked) setTexts(design.Form1.Option2);
    });
}
