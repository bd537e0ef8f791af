// Starts the page: the two windows, the calculation core and the offline copy of the site.
import { startActs } from './acts.js';
import { byId } from './controls.js';
import { loadPageCore } from './core.js';
import { setUpMainWindow } from './main-window.js';
import { setUpAttackWindow } from './attack-window.js';
import { setUpPlanWindow } from './plan-window.js';
import { startLink } from './link.js';
import { decimalSeparator } from './locale.js';

// A browser that lacks what the page needs has been told so (support.js, run before this
// script): its windows stay as they are.
if (byId('Notice-unsupported').hidden) {
    // The browser's decimal separator when the first press is answered, not at start: the Intl
    // API's first call costs as much as the rest of this script, which the first frame waits for.
    let known;
    const separator = () => (known ??= decimalSeparator());
    const acts = startActs(loadPageCore());
    const attackWindow = setUpAttackWindow({ ...acts, separator });
    setUpMainWindow({ ...acts, separator, attackWindow });
    const showPlan = setUpPlanWindow({ ...acts, separator, attackWindow });
    byId('planButton').addEventListener('click', showPlan);
    startLink({ showAttackWindow: attackWindow, showPlan });
    // The focus starts in the first box, as on the desktop; a phone would open its keyboard.
    // 501 px: past style.css's phone layout. Its own value read through getComputedStyle this
    // early made WebKitGTK's page process crash now and then. Given once the page has been
    // parsed: given here, it laid the whole page out while the page was still arriving, and
    // held the rest of it back by as long (30 to 60 ms on a busy machine); and only if the player
    // has not put the focus somewhere by then.
    addEventListener('DOMContentLoaded', () => {
        const unfocused = !document.activeElement || document.activeElement === document.body;
        if (unfocused && matchMedia('(min-width: 501px)').matches) byId('diameterBox').focus();
    });
}

// The offline copy after the page's own files, so that it takes them from the browser's cache.
// Where it cannot start (a page opened from the disk, a host without the file) the page works
// as it is, only not offline.
addEventListener('load', () =>
    import('./offline.js').then((offline) => offline.startOfflineCopy()).catch(() => {}),
);

// The page comes with only the characters of its fonts that the main window shows at start;
// the rest, once it has loaded, so that the attack window and the messages show at once.
addEventListener('load', () => {
    for (const face of document.fonts) if (face.status === 'unloaded') face.load().catch(() => {});
});

// Another core of the page's own, for a script run in the page (the tests and the benchmark
// run presses through it); the page's bundle gives it as Quillmor.loadCore.
export { loadPageCore as loadCore };
