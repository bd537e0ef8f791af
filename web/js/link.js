// The page's address as a link to what is typed: the mode, the boxes of both windows, the
// attack window's kind of ship, and which of the attack window and the plan are open, in its
// fragment (#mode=planet&diameter=8500&...), kept up to date as the player types without a
// history entry per key. Opening such a link fills the boxes and presses nothing. What the
// address holds is only ever written into a box's value: parameters unknown, malformed or longer
// than a box's text would sensibly be are left out.
import { byId, setText } from './controls.js';

// Each parameter with the box it fills.
const boxes = {
    diameter: 'diameterBox',
    ships: 'shipCountBox',
    chance: 'destructionChanceBox',
    loss: 'lossChanceBox',
    admiral: 'attackWindow-admiralLevelBox',
    weapons: 'attackWindow-weaponsTechBox',
    fleet: 'attackWindow-shipCountBox',
    experience: 'attackWindow-experienceBox',
};
// The longest value taken or written: a number with every digit that the calculations read.
export const longestValue = 64;

// `showAttackWindow`, `showPlan`: the windows' show(); `planWindow`: the plan's dialog.
export function startLink({ showAttackWindow, showPlan }) {
    const attackWindow = byId('attackWindow');
    const planWindow = byId('planWindow');
    open(new URLSearchParams(location.hash.slice(1)), { showAttackWindow, showPlan });

    function write() {
        const link = new URLSearchParams();
        link.set('mode', byId('planetOption').checked ? 'planet' : 'moon');
        for (const [name, id] of Object.entries(boxes)) {
            const { value } = byId(id);
            if (value.length <= longestValue) link.set(name, value);
        }
        link.set('kind', byId('attackWindow-tosOption').checked ? 'tos' : 'snz');
        if (attackWindow.open) link.set('attack', 'open');
        if (planWindow.open) link.set('plan', 'open');
        const address = `#${link}`;
        if (location.hash !== address) history.replaceState(history.state, '', address);
    }
    // After whatever the event changes: a box typed into, an option chosen, a button's answer, a
    // window opened or closed.
    const later = () => setTimeout(write);
    for (const type of ['input', 'change', 'click', 'keydown']) addEventListener(type, later);
    for (const window of [attackWindow, planWindow]) window.addEventListener('close', later);
}

// Fills the windows from the link's parameters.
function open(link, { showAttackWindow, showPlan }) {
    const value = (name) => {
        const text = link.get(name);
        return text !== null && text.length <= longestValue ? text : null;
    };
    // The modes first: their handlers write their own texts, which the link's then replace.
    choose(value('mode'), { moon: 'moonOption', planet: 'planetOption' });
    choose(value('kind'), { snz: 'attackWindow-snzOption', tos: 'attackWindow-tosOption' });
    for (const [name, id] of Object.entries(boxes)) {
        const text = value(name);
        if (text !== null) setText(id, text);
    }
    if (value('attack') === 'open') showAttackWindow();
    if (value('plan') === 'open') showPlan();
}

// Selects the option that `choice` names in `options`, as a click would, running its handler.
function choose(choice, options) {
    if (!Object.hasOwn(options, choice)) return;
    const option = byId(options[choice]);
    if (option.checked) return;
    option.checked = true;
    option.dispatchEvent(new Event('change'));
}
