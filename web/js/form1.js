// The main window's behaviour: "Рассчет", "Инфо", "Посчитать", "ВЫХОД" and the two modes.
import design from '../design/texts.js';
import { byId, caretsAtEnd, setText, setTexts, text, trackFocus } from './controls.js';
import { reportError, showInformation } from './dialog.js';

// `withCore(press)`: runs `press` with the calculation core once it has loaded.
// `attackWindow`: the attack window's show().
export function setUpForm1({ withCore, separator, attackWindow }) {
    const form1 = byId('Form1');
    const option1 = byId('Option1');
    const option2 = byId('Option2');
    const command3 = byId('Command3');
    trackFocus(form1);
    caretsAtEnd(form1);

    byId('Command1').addEventListener('click', () =>
        withCore((core) => {
            const view = {
                Text1: text('Text1'),
                Text2: text('Text2'),
                Text3: text('Text3'),
                Text4: text('Text4'),
                Option1: option1.checked,
                Option2: option2.checked,
                Label2: text('Label2'),
            };
            const result = core.form1.press(view, separator);
            // What the calculation wrote before an error is shown all the same.
            for (const id of ['Text2', 'Text3', 'Text4', 'Label2']) setText(id, result[id]);
            if (result.error) reportError(result.error, '');
        }),
    );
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
        withCore((core) => core.form1.selectPlanet());
        command3.hidden = false;
        if (option2.checked) setTexts(design.Form1.Option2);
    });
}
