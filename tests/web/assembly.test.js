// The page's assembly (web/assembly/first-frame.mjs) over a page script that holds what a string
// replacement would read as patterns: every script is written into the page as it is, the
// Content-Security-Policy carries the digest of each, and the two scripts before the page's own
// (the first frame's fonts asked for, the notice of an unsupported browser) stay in ES5, which
// the oldest browsers parse.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
// ESLint's parser, which the project's lint already brings (npm ci at the top of the tree).
import * as espree from 'espree';

const tool = (name) => fileURLToPath(new URL(`../../web/assembly/${name}`, import.meta.url));
const source = (name) => fileURLToPath(new URL(`../../${name}`, import.meta.url));

// A bundle as a minifier may write it: each of "$&", "$`", "$'", "$$" and "$1" in it.
const pageScript =
    'var Quillmor=(()=>{var $=1,a=$&&$`${$}`,b="$\'",c="$$",d="$1";return{a,b,c,d}})();';

let folder;
let html;
before(() => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmor-assembly-'));
    const site = path.join(folder, 'site');
    const work = path.join(folder, 'work');
    fs.mkdirSync(path.join(site, 'fonts'), { recursive: true });
    fs.mkdirSync(work);
    const file = (name, text) => {
        fs.writeFileSync(path.join(folder, name), text);
        return path.join(folder, name);
    };
    const page = path.join(folder, 'index.html');
    execFileSync(process.execPath, [tool('fill-texts.mjs'), source('web/index.html'), page]);
    execFileSync(process.execPath, [
        tool('first-frame.mjs'),
        page,
        file('picture.webp', 'RIFF'),
        file('quillmor.js', `${pageScript}\n`),
        file('core.wasm', '\0asm\x01\0\0\0'),
        site,
        work,
    ]);
    html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
});
after(() => fs.rmSync(folder, { recursive: true, force: true }));

const scripts = () => [...html.matchAll(/<script>([^<]*)<\/script>/g)].map(([, text]) => text);
const digest = (text) => `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`;

test('the page script is written in as it is, every script allowed by its digest', () => {
    const written = scripts();
    assert.equal(
        written.length,
        4,
        "the fonts asked for, the notice, the page's script, then the picture",
    );
    assert.equal(written[2], pageScript);
    const policy = html.match(/script-src ([^;"]*)/)[1].split(' ');
    for (const text of written) assert.ok(policy.includes(digest(text)), digest(text));
});

test('the picture comes last, after the windows and the page script, given by ES5', () => {
    const picture = scripts()[3];
    // The picture file as base64, whole, for the one element that shows it.
    assert.equal(
        picture,
        `document.getElementById("picture").src="data:image/webp;base64,${Buffer.from('RIFF').toString('base64')}"`,
    );
    assert.match(html, /<img id="picture" alt=""/);
    assert.ok(html.indexOf('</main>') < html.indexOf(picture));
    assert.doesNotThrow(() => espree.parse(picture, { ecmaVersion: 5, sourceType: 'script' }));
});

test('the scripts before the page script parse as ES5', () => {
    const [fonts, notice] = scripts();
    assert.match(notice, /Notice-unsupported/);
    // The first frame's faces, each asked for right after the style sheet that declares them.
    for (const face of [
        '400 1px "Liberation Sans"',
        '700 1px "Liberation Sans"',
        '700 1px "Oldania ADF Std"',
        '400 1px "Dancing Script"',
    ])
        assert.ok(fonts.includes(`f.load('${face}'`), face);
    assert.ok(html.indexOf('</style>') < html.indexOf(fonts));
    for (const script of [fonts, notice])
        assert.doesNotThrow(() => espree.parse(script, { ecmaVersion: 5, sourceType: 'script' }));
    // The check itself is not vacuous: a newer script fails it.
    assert.throws(() => espree.parse(pageScript, { ecmaVersion: 5, sourceType: 'script' }));
});
