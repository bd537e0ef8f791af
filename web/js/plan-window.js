// The plan of an attack: a window above the main window with, for the diameter typed (and, for
// a planet, the fleet of the attack window in use), the fewest ships or the least attack for
// each destruction chance. Choosing a row puts its numbers where a player would type them;
// nothing is pressed.
import { byId, captionOf, setText } from './controls.js';
import { reportError } from './dialog.js';

// Said in the window while the calculation core is still loading.
const loadingText = 'Калькулятор загружается…';
// Said when a row's attack cannot be used.
const attackUnusedText =
    'Флоту этот шанс не достичь, а вписанную атаку «Рассчет» не возьмёт: он берёт суммарную ' +
    'атаку, посчитанную в окне «Атака СНЗ».';

// The attack window's boxes that the plan reads as its fleet, by the names the core gives them.
const fleetBoxes = {
    admiralLevel: 'attackWindow-admiralLevelBox',
    weaponsTech: 'attackWindow-weaponsTechBox',
    experience: 'attackWindow-experienceBox',
};

// Where space is short (style.css's phone layout), rows that repeat a ship count are merged.
const narrow = matchMedia('(max-width: 500px)');

// `press`, `update`: the ways to the calculation core (acts.js); `separator()`: the decimal
// separator; `attackWindow`: the attack window's show(). Returns the window's show().
export function setUpPlanWindow({ press, update, separator, attackWindow }) {
    const planWindow = byId('planWindow');
    const status = byId('planWindow-status');
    const table = byId('planWindow-table');
    const planetOption = byId('planetOption');
    // The plan shown: its inputs and the core's answer, drawn again when the width changes.
    let shown = null;

    const say = (text) => {
        status.textContent = text;
        status.hidden = text === '';
    };

    // The control that had the focus when the window opened, which has it back when the window
    // closes without a row chosen.
    let opener = null;
    function hide() {
        if (planWindow.open) planWindow.close();
    }
    function cancel() {
        hide();
        if (opener?.isConnected) opener.focus();
    }
    byId('planWindow-close').addEventListener('click', cancel);
    planWindow.addEventListener('cancel', (event) => {
        event.preventDefault();
        cancel();
    });

    function show() {
        const planet = planetOption.checked;
        const ids = ['diameterBox', 'attackWindow', ...Object.values(fleetBoxes)];
        shown = null;
        table.replaceChildren();
        table.hidden = true;
        if (!planWindow.open) {
            opener = document.activeElement;
            planWindow.showModal();
        }
        byId('planWindow-close').focus();
        say(loadingText);
        // Answered at once, the focus goes to the first row; a late answer leaves it where the
        // player is.
        let atOnce = true;
        press(ids, (core, view) => {
            // The fleet of the attack window when it is in use: shown, or its total attack
            // kept for "Рассчет".
            const withFleet = planet && (view.get('attackWindow') || core.totalAttack() > 0);
            const fleet = withFleet
                ? {
                      ...Object.fromEntries(
                          Object.entries(fleetBoxes).map(([name, id]) => [name, view.get(id)]),
                      ),
                      SnzMode: byId('attackWindow-snzOption').checked,
                      TosMode: byId('attackWindow-tosOption').checked,
                  }
                : undefined;
            const inputs = { planet, diameter: view.get('diameterBox'), fleet };
            const answer = core.plan(inputs, separator());
            if (answer.rows) {
                shown = { inputs, rows: answer.rows, words: core.planWords };
                draw();
                say('');
                if (atOnce) table.querySelector('tbody button').focus();
            } else if (answer.error) {
                // A text that the windows cannot read: their message, as their own buttons give
                // it, then the focus on the failing box; the plan window goes.
                hide();
                const prefix = answer.error.field === 'diameterBox' ? '' : 'attackWindow-';
                reportError(answer.error, prefix, view);
            } else {
                say(answer.refusal);
            }
        });
        atOnce = false;
    }

    // The table of the plan shown, its rows merged where space is short.
    function draw() {
        const { inputs, rows, words } = shown;
        const { planet, diameter, fleet } = inputs;
        const fleetShips = fleet ? captionOf('attackWindow-shipCountBox') : null;
        const columns = !planet
            ? [
                  [words.ships, (row) => row.ships],
                  [words.loss, (row) => row.loss],
              ]
            : [
                  [words.attack, (row) => row.attack],
                  [words.loss, (row) => row.loss],
              ];
        const fleetColumns = fleet
            ? [
                  [fleetShips, (cell) => cell.ships],
                  [words.fleetAttack, (cell) => cell.totalAttack],
                  [words.fleetChance, (cell) => cell.chance],
                  [words.fleetLoss, (cell) => cell.loss],
              ]
            : [];
        // The count that a row's choice puts in a box: rows that repeat it may be merged.
        const count = !planet ? (row) => row.ships : fleet ? (row) => row.fleet?.ships : null;
        const merged = narrow.matches && count ? merge(rows, count) : rows.map((row) => [row]);
        // Merged rows differ in the attack and its loss: those columns go.
        const ownColumns = narrow.matches && planet && fleet ? [] : columns;

        const caption = document.createElement('caption');
        caption.textContent = planCaption(planet, diameter, fleet);
        const head = document.createElement('thead');
        head.append(
            rowOf(
                [
                    words.chance,
                    ...ownColumns.map(([name]) => name),
                    ...fleetColumns.map(([n]) => n),
                ],
                'th',
                'col',
            ),
        );
        const body = document.createElement('tbody');
        for (const group of merged) {
            const row = group.at(-1);
            const low = group[0].chance;
            const chance = low === row.chance ? `${row.chance}` : `${low}–${row.chance}`;
            const cells = ownColumns.map(([, value]) => String(value(row)));
            const line = document.createElement('tr');
            const header = document.createElement('th');
            header.scope = 'row';
            const button = document.createElement('button');
            button.type = 'button';
            button.className = 'button';
            button.textContent = chance;
            const said = [`${words.chance}: ${chance}`];
            ownColumns.forEach(([name], index) => said.push(`${name}: ${cells[index]}`));
            header.append(button);
            line.append(header, ...cells.map((cell) => cellOf('td', cell)));
            if (fleet && row.fleet) {
                for (const [name, value] of fleetColumns) {
                    line.append(cellOf('td', String(value(row.fleet))));
                    said.push(`${name}: ${value(row.fleet)}`);
                }
            } else if (fleet) {
                const cell = cellOf('td', words.outOfReach);
                cell.colSpan = fleetColumns.length;
                cell.className = 'out-of-reach';
                line.append(cell);
                said.push(words.outOfReach);
            }
            button.setAttribute('aria-label', said.join('; '));
            button.addEventListener('click', () => choose(row));
            body.append(line);
        }
        table.replaceChildren(caption, head, body);
        table.hidden = false;
    }
    narrow.addEventListener('change', () => {
        if (shown && planWindow.open) draw();
    });

    // Puts the row's numbers where "Рассчет" (and "Посчитать") will read them; presses nothing.
    function choose(row) {
        const { planet, diameter, fleet } = shown.inputs;
        setText('diameterBox', diameter);
        if (!planet) {
            setText('shipCountBox', String(row.ships));
            setText('destructionChanceBox', String(row.chance));
            hide();
            byId('calculateButton').focus();
            return;
        }
        if (row.fleet) {
            const option = byId(
                fleet.TosMode ? 'attackWindow-tosOption' : 'attackWindow-snzOption',
            );
            // The option's own handler would write its preset levels over the fleet's.
            option.checked = true;
            for (const [name, id] of Object.entries(fleetBoxes)) setText(id, fleet[name]);
            setText('attackWindow-shipCountBox', String(row.fleet.ships));
            hide();
            attackWindow();
            // What the player presses next.
            byId('attackWindow-computeButton').focus();
            return;
        }
        // No fleet reaches the row: its attack, typed into the main window, stands for the total
        // attack only while none is kept from the attack window.
        update((core) => {
            if (core.totalAttack() > 0) {
                say(attackUnusedText);
                return;
            }
            setText('shipCountBox', String(row.attack));
            hide();
            byId('calculateButton').focus();
        });
    }

    return show;
}

// The window's caption for the table: what was planned, for what.
function planCaption(planet, diameter, fleet) {
    if (!planet) return `Луна диаметром ${diameter}: наименьшее количество ЗС для каждого шанса`;
    const target = `Планета диаметром ${diameter}: наименьшая суммарная атака для каждого шанса`;
    if (!fleet) return target;
    const kind = fleet.TosMode ? 'тосы' : 'СНЗ';
    return `${target}; флот: ${kind}, ур. адмирала ${fleet.admiralLevel}, оружейная техн. ${fleet.weaponsTech}, боевой опыт ${fleet.experience}`;
}

// Consecutive rows with the same count, as groups.
function merge(rows, count) {
    const groups = [];
    for (const row of rows) {
        const last = groups.at(-1);
        if (last && count(last[0]) !== undefined && count(last[0]) === count(row)) last.push(row);
        else groups.push([row]);
    }
    return groups;
}

function cellOf(tag, text) {
    const cell = document.createElement(tag);
    cell.textContent = text;
    return cell;
}

function rowOf(texts, tag, scope) {
    const row = document.createElement('tr');
    for (const text of texts) {
        const cell = cellOf(tag, text);
        cell.scope = scope;
        row.append(cell);
    }
    return row;
}
