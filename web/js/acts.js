// The acts that need the calculation core: presses, and changes of the core's records (a mode
// chosen, the attack window closed). Each is taken at the moment it is made, reading the
// windows as the user saw them then, and answered in the order they were made: at once when the
// core is there, else as soon as it has loaded. Meanwhile the windows stay as they are and the
// user may go on typing. An act that throws is said to have failed, and the rest are answered.
import { byId, captionOf, changesOf, inputClock, showAnswer, text } from './controls.js';
import { reportFailure, showFailure } from './dialog.js';

// What a control shows, besides the texts of boxes and captions: `read()`, and `write(value)`
// for an answer.
const fields = new Map();
export function defineField(id, read, write) {
    fields.set(id, { read, write });
}
const read = (id) => (fields.has(id) ? fields.get(id).read() : text(id));
const write = (id, value) => (fields.has(id) ? fields.get(id).write(value) : showAnswer(id, value));

// `loading`: the promise of the core. Returns the windows' two ways to reach it:
//   press(ids, answer): a press that reads the controls `ids` and is answered, as
//     answer(core, view); view.get(id) reads a control, view.set(id, value) answers in it and
//     view.caption(id) is the caption of a box read; view.changed(id) whether the control has
//     changed since the press, and view.since the input clock then (controls.js).
//     When the core could not be loaded, or the press fails in it, the press says so.
//   update(change): change(core), a change of the core's records that shows nothing.
export function startActs(loading) {
    let core = null;
    let failed = false;
    const waiting = [];

    // What each answer given late wrote, for the acts made after its own and before the user
    // changed that control: they read it as if it had been answered at once. id → { value,
    // changes }, `changes` being the control's count of changes when the act was made.
    const answered = new Map();
    let late = false;

    function take(ids) {
        const since = inputClock();
        const seen = new Map(ids.map((id) => [id, { value: read(id), changes: changesOf(id) }]));
        // A box's caption, for a message about it: the caption changes with the window's mode.
        const captions = new Map(
            ids
                .filter((id) => byId(id) instanceof HTMLInputElement)
                .map((id) => [id, captionOf(id)]),
        );
        return {
            since,
            caption: (id) => captions.get(id),
            changed: (id) => changesOf(id) !== seen.get(id).changes,
            get(id) {
                const { value, changes } = seen.get(id);
                const answer = answered.get(id);
                return answer?.changes === changes ? answer.value : value;
            },
            set(id, value) {
                const { changes } = seen.get(id);
                if (late) answered.set(id, { value, changes });
                // What the user changed since the act stays as they left it.
                if (changesOf(id) === changes) write(id, value);
            },
        };
    }

    // Each act on its own: one that throws (a text that the core has no memory for, a core that
    // aborted) is said to have failed, above the windows and, for a press, in a message, and
    // the acts after it are answered all the same.
    function answer(act) {
        try {
            act.run(core);
        } catch (error) {
            console.error(error);
            showFailure('Notice-broken');
            act.failed?.('Notice-broken');
        }
    }

    function run(act) {
        if (core) answer(act);
        else if (failed) act.failed?.('Notice-failed');
        else waiting.push(act);
    }

    loading.then(
        (loaded) => {
            core = loaded;
            late = true;
            for (const act of waiting.splice(0)) answer(act);
            late = false;
            answered.clear();
        },
        () => {
            failed = true;
            showFailure('Notice-failed');
            // The presses made meanwhile are told once.
            const first = waiting.splice(0).find((act) => act.failed);
            first?.failed('Notice-failed');
        },
    );

    return {
        press(ids, answer) {
            const view = take(ids);
            run({
                run: (loaded) => answer(loaded, view),
                failed: (reason) => reportFailure(reason, view.since),
            });
        },
        update(change) {
            run({ run: change });
        },
    };
}
