// Writes the service worker (web/sw.js) into a finished site with what it keeps offline: every
// file that the site holds, except the worker itself, the licences' texts, which the page never
// loads, and the core's WebAssembly as base64 (quillmor-core.<digest>.js), which only a page
// opened from the disk loads; each with its SHA-256 as Subresource Integrity metadata, the page
// as "./" (so that "./" and "index.html" are one file), and a version named for the program's
// version and those digests, so that any change of any file makes a new version. It reads whatever files
// the folder holds: run it last, over the site as it will be served.
// Usage: node web/assembly/offline.mjs SITE_FOLDER VERSION
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [site, version] = process.argv.slice(2);
if (!site || !version) {
    console.error('usage: node web/assembly/offline.mjs SITE_FOLDER VERSION');
    process.exit(2);
}

const files = readdirSync(site, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(site, path.join(entry.parentPath ?? entry.path, entry.name)))
    .map((file) => file.split(path.sep).join('/'))
    .filter((file) => file !== 'sw.js' && !file.endsWith('.txt'))
    .filter((file) => !/^quillmor-core\.[0-9a-f]+\.js$/.test(file))
    .sort();
if (!files.includes('index.html')) {
    console.error(`${site}: no index.html`);
    process.exit(1);
}

const integrity = {};
for (const file of files) {
    const digest = createHash('sha256').update(readFileSync(path.join(site, file)));
    integrity[file === 'index.html' ? './' : file] = `sha256-${digest.digest('base64')}`;
}
const digestOfAll = createHash('sha256').update(JSON.stringify(integrity)).digest('hex');

const placeholders = {
    "'@VERSION@'": JSON.stringify(`${version}-${digestOfAll.slice(0, 12)}`),
    "{ '@FILE@': '@INTEGRITY@' }": JSON.stringify(integrity, null, 4),
};
let worker = readFileSync(new URL('../sw.js', import.meta.url), 'utf8');
for (const [placeholder, value] of Object.entries(placeholders)) {
    if (worker.split(placeholder).length !== 2) {
        console.error(`web/sw.js: ${placeholder} must stand there once`);
        process.exit(1);
    }
    worker = worker.replace(placeholder, () => value);
}
writeFileSync(path.join(site, 'sw.js'), worker);
