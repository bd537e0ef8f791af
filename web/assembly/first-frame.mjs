// Shapes the page so that its first frame comes whole in one answer: the style sheets
// (design/layout.css and style.css), the characters of each carried font that the main window
// shows at start, the tab's icon, the notice of an unsupported browser, the page's script and
// last the picture (WebP), all written into index.html, with the digests of its style sheet and
// scripts in its Content-Security-Policy;
// the core's WebAssembly beside it.
// The rest of each font (the other texts of the windows and messages, and for a box's font every
// Latin and Cyrillic letter, since anything can be typed) stays in fonts/, for the browser to
// fetch when a text needs it, which the page asks for once it has loaded. The scripts are
// classic ones, written in or loaded by <script src>, since a page opened from the disk may
// neither fetch a file nor load a module script from one.
// Usage: node web/assembly/first-frame.mjs PAGE_HTML PICTURE_WEBP PAGE_SCRIPT CORE_WASM SITE_DIR
//        WORK_DIR
//   PAGE_HTML: web/index.html with its texts filled in (web/assembly/fill-texts.mjs);
//   PAGE_SCRIPT: the page's modules bundled (Quillmor); CORE_WASM: the core's WebAssembly;
//   writes SITE_DIR/index.html, SITE_DIR/quillmor-core.<digest>.wasm and .js (the same as
//   base64, for a page opened from the disk) and SITE_DIR/fonts/*.woff2, and works in WORK_DIR.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [pageFile, pictureFile, pageScriptFile, coreWasmFile, siteDir, workDir] =
    process.argv.slice(2);
const source = (name) => new URL(`../../${name}`, import.meta.url);
const read = (name) => readFileSync(source(name), 'utf8');
const { default: design } = await import(
    `data:text/javascript,${encodeURIComponent(read('web/design/texts.js'))}`
);
const layoutCss = read('web/design/layout.css');
const styleCss = read('web/style.css');

// The custom properties that design/layout.css gives each element id.
const layout = new Map();
for (const [, selectors, body] of layoutCss.matchAll(/([^{}]+)\{([^}]*)\}/g)) {
    const properties = Object.fromEntries(
        [...body.matchAll(/--([\w-]+):\s*([^;]+);/g)].map(([, name, value]) => [name, value]),
    );
    for (const selector of selectors.split(',')) {
        const id = selector.trim().replace(/^#/, '');
        layout.set(id, { ...layout.get(id), ...properties });
    }
}

// The carried faces, as style.css declares them: family, weight and file.
const faces = [...styleCss.matchAll(/@font-face\s*\{[^}]*\}/g)].map(([rule]) => ({
    rule,
    family: rule.match(/font-family:\s*"([^"]+)"/)[1],
    weight: rule.match(/font-weight:\s*(\d+)/)[1],
    file: rule.match(/url\("fonts\/([^"]+)\.woff2"\)/)[1],
}));
const faceKey = (family, weight) => `${family.replace(/"/g, '')} ${weight}`;
const byKey = new Map(faces.map((face) => [faceKey(face.family, face.weight), face]));
for (const face of faces) Object.assign(face, { first: new Set(), all: new Set() });

// The page's own face, which the texts without a face of their own (titles, messages) take.
const pageFamily = styleCss.match(/html\s*\{[^}]*font-family:\s*"([^"]+)"/)[1];
const pageFace = byKey.get(faceKey(pageFamily, '400'));
const faceOf = (id) => {
    const properties = layout.get(id);
    return properties
        ? byKey.get(faceKey(properties['font-family'], properties['font-weight']))
        : pageFace;
};
const add = (set, text) => {
    for (const character of text) set.add(character.codePointAt(0));
};

// Every text by the element that shows it; what the main window shows at start is its first
// frame.
for (const [id, text] of Object.entries(design.mainWindow.texts)) {
    add(faceOf(id).first, text);
}
// Each window's texts by element id (its title's in the page's face), the handlers' too.
const allTexts = (texts) =>
    Object.entries(texts).flatMap(([id, value]) =>
        typeof value === 'string' ? [[id, value]] : allTexts(value),
    );
for (const [id, text] of allTexts({
    mainWindow: design.mainWindow,
    attackWindow: design.attackWindow,
})) {
    add(faceOf(id).all, text);
}
add(pageFace.all, JSON.stringify(design.messages));
// Whatever a box holds, and a message quotes, may be typed: Latin and Cyrillic whole.
const typed = [];
for (const [first, last] of [
    [0x20, 0x7e],
    [0x400, 0x45f],
]) {
    for (let code = first; code <= last; ++code) typed.push(code);
}
const boxFaces = new Set([
    pageFace,
    ...[...layout.keys()].filter((id) => /Box$/.test(id)).map(faceOf),
]);
for (const face of boxFaces) for (const code of typed) face.all.add(code);

// CSS unicode-range and pyftsubset's --unicodes of a set of code points.
function ranges(codes) {
    const sorted = [...codes].sort((a, b) => a - b);
    const spans = [];
    for (const code of sorted) {
        const last = spans.at(-1);
        if (last && code === last[1] + 1) last[1] = code;
        else spans.push([code, code]);
    }
    const hex = (code) => code.toString(16).toUpperCase();
    return spans.map(([a, b]) => (a === b ? `U+${hex(a)}` : `U+${hex(a)}-${hex(b)}`)).join(', ');
}

// The face's file cut to `codes`, as WOFF2, without the hinting programs, which browsers
// scarcely use and which made up two thirds of each file, and with its CFF outlines (the two
// OpenType faces) written out in full instead of through subroutines: the same outlines, which
// WOFF2's compression packs 70 to 140 bytes smaller for a first frame's few letters.
const fontFiles = readdirSync(source('resources/fonts/'));
function subset(face, codes, name) {
    const font = fontFiles.find((file) => file.startsWith(`${face.file}.`));
    const cut = path.join(workDir, `${name}${path.extname(font)}`);
    execFileSync('pyftsubset', [
        path.join(source('resources/fonts/').pathname, font),
        `--unicodes=${ranges(codes).replace(/ /g, '')}`,
        '--no-hinting',
        '--desubroutinize',
        '--drop-tables+=FFTM',
        `--output-file=${cut}`,
    ]);
    execFileSync('woff2_compress', [cut], { stdio: 'ignore' });
    return readFileSync(cut.replace(/\.\w+$/, '.woff2'));
}

// Each face as two rules of one family and weight, told apart by their characters: the first
// frame's, written in, and the rest, fetched from fonts/ when a text needs them.
const fontRules = faces.map((face) => {
    const rest = new Set([...face.all].filter((code) => !face.first.has(code)));
    const rule = (src, codes) =>
        face.rule.replace(
            /src:[^;]*;/,
            () => `src: ${src} format("woff2");\n    unicode-range: ${ranges(codes)};`,
        );
    let rules = '';
    if (face.first.size > 0) {
        const bytes = subset(face, face.first, `${face.file}-first`);
        rules += rule(`url("data:font/woff2;base64,${bytes.toString('base64')}")`, face.first);
    }
    if (rest.size > 0) {
        writeFileSync(
            path.join(siteDir, 'fonts', `${face.file}.woff2`),
            subset(face, rest, face.file),
        );
        rules += rule(`url("fonts/${face.file}.woff2")`, rest);
    }
    return [face.rule, rules, face];
});
let sheets = `${layoutCss}\n${styleCss}`;
for (const [rule, rules] of fontRules) sheets = sheets.replace(rule, () => rules);
// Without comments and spaces, as the page's scripts are bundled.
const css = execFileSync('esbuild', ['--loader=css', '--minify', '--log-level=warning'], {
    input: sheets,
    encoding: 'utf8',
}).trim();

const digest = (text) => `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`;
const picture = `data:image/webp;base64,${readFileSync(pictureFile).toString('base64')}`;

let html = readFileSync(pageFile, 'utf8');
// Every insertion by a function of the match, never a replacement string, in which "$&", "$`",
// "$'" and "$$" would be read as patterns: a minified script holds them.
const replace = (pattern, by) => {
    if (!pattern.test(html)) throw new Error(`${pageFile}: nothing matches ${pattern}`);
    html = html.replace(pattern, by);
};
// The core's WebAssembly beside the page, asked for before the page's style sheet arrives so
// that it comes while the page does, and compiled by the page's script as it downloads: the main
// window is drawn whole without waiting for it. Named for its digest, so that a page is only
// ever given the core it was built with. Beside it, of the same name, a classic script with the
// same bytes as base64, for a page opened from the disk, which may fetch nothing (core.js).
const coreWasm = readFileSync(coreWasmFile);
const coreName = `quillmor-core.${crypto.createHash('sha256').update(coreWasm).digest('hex').slice(0, 12)}`;
writeFileSync(path.join(siteDir, `${coreName}.wasm`), coreWasm);
writeFileSync(
    path.join(siteDir, `${coreName}.js`),
    `var quillmorCoreBase64 = '${coreWasm.toString('base64')}';\n`,
);
// The page's own preloads go: what they named comes written into the page.
replace(/<link rel="(modulepreload|preload)" [^>]*>\n/g, () => '');
// The style sheets in one <style>, where the first of them stood.
replace(
    /<link rel="stylesheet" href="design\/layout\.css">\n/,
    () =>
        `<link rel="preload" href="${coreName}.wasm" as="fetch" type="application/wasm" crossorigin>\n<style>${css}</style>\n`,
);
replace(/<link rel="stylesheet" href="style\.css">\n/, () => '');
// The page's script at the end of the page, so that it takes every act while the core is still
// arriving.
replace(/<script type="module" src="js\/main\.js"><\/script>\n/, () => '');
// A script's text ends at the first "</script": it may hold none.
const script = (file, text) => {
    if (/<\/script/i.test(text)) throw new Error(`"</script" in ${file}`);
    return text;
};
// Right after the style sheet, the first frame's fonts asked for by one letter of each: decoded
// while the rest of the page arrives, instead of from the first frame's style on, which then
// drew the texts a frame later and held the page's script back by that frame. ES5, as the
// notice's script, so that no browser stumbles on it.
const fontLoads = fontRules.flatMap(([, , face]) => {
    const letter = [...face.first].find((code) => code !== 0x20);
    return letter === undefined
        ? []
        : [
              `f.load('${face.weight} 1px "${face.family}"',${JSON.stringify(String.fromCodePoint(letter))})`,
          ];
});
const fontScript = script(
    'the fonts asked for',
    `(function(){var f=document.fonts;if(f&&f.load)try{${fontLoads.map((load) => `${load}.catch(function(){})`).join(';')}}catch(e){}})()`,
);
replace(/<\/style>\n/, (style) => `${style}<script>${fontScript}</script>\n`);
// First the notice of a browser that cannot run the page, in ES5 so that the oldest browsers
// parse it (js/support.js), minified as such; then the page's own script.
const noticeScript = script(
    'js/support.js',
    execFileSync('esbuild', ['--minify', '--target=es5', '--log-level=warning'], {
        input: read('web/js/support.js'),
        encoding: 'utf8',
    }).trim(),
);
replace(/<script src="js\/support\.js"><\/script>/, () => `<script>${noticeScript}</script>`);
const pageScript = script(pageScriptFile, readFileSync(pageScriptFile, 'utf8').trim());
// Last, the picture, given to its element by a line of ES5: its 5 KB come after the main
// window's texts, which the first frame then shows without waiting for them, and after the page's
// script, which runs while they arrive. Written into the element, the picture came before both:
// on a slow link the first paint waited for its bytes, and the page painted whole for the
// script to run once the last byte had come.
const pictureScript = script(
    'the picture',
    `document.getElementById("picture").src=${JSON.stringify(picture)}`,
);
replace(
    /<\/body>/,
    () => `<script>${pageScript}</script>\n<script>${pictureScript}</script>\n</body>`,
);
// The tab's icon too, which Chromium asks for once the page has loaded, when the offline copy
// may be fetching it at the same moment.
const icon = readFileSync(source('resources/icons/32.png')).toString('base64');
replace(/href="icons\/32\.png"/, () => `href="data:image/png;base64,${icon}"`);
// Only the written-in style sheet, the site's own scripts and the written-in one; the fonts, the
// picture and the icon written in as data.
replace(/(content="[^"]*style-src )'self'/, (_, start) => start + digest(css));
replace(
    /(content="[^"]*script-src 'self')/,
    (_, start) =>
        `${start} ${[fontScript, noticeScript, pageScript, pictureScript].map(digest).join(' ')}`,
);
for (const directive of ['font-src', 'img-src'])
    replace(new RegExp(`(content="[^"]*${directive} 'self')`), (_, start) => `${start} data:`);
writeFileSync(path.join(siteDir, 'index.html'), html);
