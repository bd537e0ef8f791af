// Starts the page: the two windows, the calculation core and the offline copy of the site.
import { byId } from './controls.js';
import { loadPageCore } from './core.js';
import { setUpForm1 } from './form1.js';
import { setUpForm2 } from './form2.js';
import { decimalSeparator } from './locale.js';

const separator = decimalSeparator();

// A press made while the core is still loading is answered as soon as it has loaded, in the
// order the presses were made.
const loading = loadPageCore();
let core = null;
loading.then((loaded) => {
    core = loaded;
});
const withCore = (press) => (core ? press(core) : loading.then(press));

const attackWindow = setUpForm2({ withCore, separator });
setUpForm1({ withCore, separator, attackWindow });
// The focus starts in the first box, as on the desktop; a phone would open its keyboard.
if (matchMedia('(min-width: 501px)').matches) byId('Text1').focus();

// The offline copy after the page's own files, so that it takes them from the browser's cache.
addEventListener('load', () =>
    import('./offline.js').then((offline) => offline.startOfflineCopy()),
);

// The page comes with only the characters of its fonts that the main window shows at start;
// the rest, once it has loaded, so that the attack window and the messages show at once.
addEventListener('load', () => {
    for (const face of document.fonts) if (face.status === 'unloaded') face.load().catch(() => {});
});

// Another core of the page's own, for a script run in the page (the tests and the benchmark
// run presses through it); the page's bundle gives it as Quillmor.loadCore.
export { loadPageCore as loadCore };
