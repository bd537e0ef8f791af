// The offline copy (the service worker) in Debian's Chromium and Firefox: a first visit fetches
// each file once; two copies of two versions on one origin keep each other's copy; the worker
// answers its own files and the page (as "./" and as "index.html") and nothing else; a file
// that does not match its digest fails the install and the old copy goes on serving; an older
// version activating while a newer one installs keeps the newer one's copy, and a version whose
// copy was lost while it waited fills it again before it serves; a new version waits while a
// page of the old one is open, says so, and takes over at the next load.
// Each version of the site is a copy of the built site with a mark in its page, its worker
// written again by the assembly's own step (web/assembly/offline.mjs).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { engines, launch } from './support/browsers.js';
import { QuillmorPage } from './support/page.js';
import { serve, siteFolder } from './support/server.js';

const writeWorker = fileURLToPath(new URL('../../web/assembly/offline.mjs', import.meta.url));
const newVersionReady = 'Загружена новая версия: она откроется при следующем запуске.';

let folder;
before(() => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmor-offline-'));
});
after(() => fs.rmSync(folder, { recursive: true, force: true }));

// A version of the site in `folder`/`name`, its page marked `mark`, and its worker's digests.
function version(name, mark) {
    const site = path.join(folder, name);
    fs.cpSync(siteFolder(), site, { recursive: true });
    const page = path.join(site, 'index.html');
    const html = fs.readFileSync(page, 'utf8');
    fs.writeFileSync(page, html.replace('<head>', `<head><meta name="mark" content="${mark}">`));
    execFileSync(process.execPath, [writeWorker, site, 'test']);
    return site;
}

// In the page: its mark, and the texts of its files that a test asks for (from the worker,
// where one controls the page).
const readMark = (tab) => tab.evaluate(() => document.querySelector('meta[name=mark]')?.content);
const fetchText = (tab, file) =>
    tab.evaluate((file) => fetch(file).then((response) => response.text()), file);

// The worker of the page's scope is active: its copy is complete.
const activated = (tab) =>
    tab.waitForFunction(
        () => navigator.serviceWorker.ready.then(({ active }) => active.state === 'activated'),
        { timeout: 15000 },
    );

// Asks for the worker's script again, as a browser does now and then; the state in which the
// new version's install ended ("redundant" when it failed), or "none" when nothing changed.
const update = (tab) =>
    tab.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        await registration.update();
        const worker = registration.installing ?? registration.waiting;
        if (!worker) return 'none';
        while (worker.state === 'installing') {
            await new Promise((resolve) => worker.addEventListener('statechange', resolve));
        }
        return worker.state;
    });

// Makes the worker of the version in `site` hold each file on its way into its cache until the
// server answers its request for "hold-puts" (holdPuts(server) below): its install then stays
// in its "installing" state with its cache open.
function holdFilesOnTheWayIn(site) {
    const worker = path.join(site, 'sw.js');
    const hold = `const put = Cache.prototype.put;
Cache.prototype.put = async function (...args) {
    await fetch('hold-puts');
    return put.apply(this, args);
};
`;
    fs.writeFileSync(worker, hold + fs.readFileSync(worker, 'utf8'));
    return site;
}

// The name of the cache of the version in `site`, served at `url`.
function cacheOf(url, site) {
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    return `quillmor ${url} ${worker.match(/const version = "([^"]+)"/)[1]}`;
}

// Holds the requests for `folder`/hold-puts in `server` until the returned function is called,
// and resolves `asked` at the first of them.
function holdPuts(server, folder) {
    let release;
    const released = new Promise((resolve) => {
        release = resolve;
    });
    let asked;
    const first = new Promise((resolve) => {
        asked = resolve;
    });
    server.intercept = async (pathname, response) => {
        if (pathname !== `/${folder}/hold-puts`) return false;
        asked();
        await released;
        response.writeHead(204).end();
        return true;
    };
    return { asked: first, release };
}

// Asks the page's registration to look for a new version, without waiting for its install.
const startUpdate = (tab) =>
    tab.evaluate(() => {
        navigator.serviceWorker.ready.then((registration) => registration.update().catch(() => {}));
    });

// The page's registration has a worker waiting, installed.
const waiting = (tab) =>
    tab.waitForFunction(
        () =>
            navigator.serviceWorker
                .getRegistration()
                .then((registration) => registration?.waiting?.state === 'installed'),
        { timeout: 15000 },
    );

// Opens `url` in a new tab of `context`, ready for a press.
async function open(context, url) {
    const tab = await context.newPage();
    await QuillmorPage.open(tab, url);
    return tab;
}

// The page, opened afresh with the site's server stopped, answers a press.
async function worksOffline(context, url) {
    const tab = await open(context, url);
    const page = new QuillmorPage(tab);
    await page.type('mainWindow', 'diameterBox', '8500');
    await page.type('mainWindow', 'shipCountBox', '151');
    await page.click('mainWindow', 'calculateButton');
    assert.deepEqual(await page.texts('mainWindow', ['destructionChanceBox', 'lossChanceBox']), {
        destructionChanceBox: '96',
        lossChanceBox: '104',
    });
    return tab;
}

for (const engine of engines) {
    describe(`${engine}, the offline copy`, () => {
        let browser;
        let server;
        let context;
        before(async () => {
            browser = await launch(engine);
        });
        after(() => browser?.close());
        // Each test: its own server of the temporary folder and an empty browser context.
        const start = async () => {
            server = await serve(folder);
            context = await browser.createBrowserContext();
        };
        const stop = async () => {
            await context?.close();
            await server?.close();
        };

        test('a first visit fetches each file once', async () => {
            const site = version('once', 'once');
            await start();
            try {
                const tab = await open(context, `${server.url}once/`);
                await activated(tab);
                // Each file's bytes sent once; a revalidation answered 304 would be fine.
                const sent = server.answers
                    .filter((answer) => answer.status === 200)
                    .map((answer) => answer.path);
                const twice = sent.filter((file, at) => sent.indexOf(file) !== at);
                assert.deepEqual(twice, [], 'files sent twice');
                // The core as base64 is for a page opened from the disk: neither the page nor
                // its offline copy asks for it.
                const forDisk = (file) => /^quillmor-core\.[0-9a-f]+\.js$/.test(file);
                assert.ok(fs.readdirSync(site).some(forDisk), 'no core as base64 in the site');
                assert.deepEqual(
                    sent.filter((file) => forDisk(path.basename(file))),
                    [],
                );
                // The offline copy holds what the visit fetched, the page's files and those
                // that the worker fetched for it, and nothing else: a file that the page loaded
                // and the copy lacks would be missing offline. The worker itself is the
                // browser's to keep.
                const cached = await tab.evaluate(async () => {
                    const [name] = await caches.keys();
                    const requests = await (await caches.open(name)).keys();
                    return requests.map((request) => new URL(request.url).pathname);
                });
                const fetched = sent.filter((file) => file !== '/once/sw.js');
                assert.deepEqual(cached.sort(), fetched.sort());
                // The page's own files are among them, the core's WebAssembly too.
                for (const file of ['/once/', '/once/manifest.webmanifest'])
                    assert.ok(fetched.includes(file), `${file} fetched`);
                assert.ok(
                    fetched.some((file) => /^\/once\/quillmor-core\.[0-9a-f]+\.wasm$/.test(file)),
                    'the core fetched',
                );
            } finally {
                await stop();
            }
        });

        test('two copies of two versions on one origin keep their own offline copies', async () => {
            version('a', 'version a');
            version('b', 'version b');
            await start();
            try {
                for (const copy of ['a', 'b']) {
                    const tab = await open(context, `${server.url}${copy}/`);
                    await activated(tab);
                    await tab.close();
                }
                await server.close();
                for (const copy of ['a', 'b']) {
                    const tab = await worksOffline(context, `${server.url}${copy}/`);
                    assert.equal(await readMark(tab), `version ${copy}`);
                    await tab.close();
                }
            } finally {
                await stop();
            }
        });

        test('the page by either name offline, and nothing but its own files', async () => {
            version('own', 'own');
            fs.writeFileSync(path.join(folder, 'own', 'other.json'), '{}');
            await start();
            try {
                const url = `${server.url}own/`;
                const tab = await open(context, url);
                await activated(tab);
                await tab.reload({ waitUntil: 'load' });
                // Chromium says which answers came from the worker; Firefox's WebDriver BiDi
                // does not (puppeteer's fromServiceWorker() is always false there).
                if (engine === 'chromium') {
                    const answered = {};
                    const asked = {
                        'manifest.webmanifest': true,
                        'other.json': false,
                        'LICENSE.txt': false,
                    };
                    tab.on('response', (response) => {
                        const file = response.url().slice(url.length);
                        if (file in asked) answered[file] = response.fromServiceWorker();
                    });
                    for (const file of Object.keys(asked)) await fetchText(tab, file);
                    assert.deepEqual(answered, asked, 'answered by the worker');
                }
                await server.close();
                for (const name of ['', 'index.html', '?from=link']) {
                    await (await worksOffline(context, url + name)).close();
                }
            } finally {
                await stop();
            }
        });

        test('a file that fails its digest fails the install; the old copy goes on', async () => {
            const site = version('mixed', 'old');
            const manifest = path.join(site, 'manifest.webmanifest');
            const oldManifest = fs.readFileSync(manifest, 'utf8');
            await start();
            try {
                const url = `${server.url}mixed/`;
                const tab = await open(context, url);
                await activated(tab);
                // A host halfway through a deploy: the new page and worker, the old manifest.
                version('mixed', 'new');
                fs.writeFileSync(manifest, `${oldManifest}\n`);
                execFileSync(process.execPath, [writeWorker, site, 'test']);
                fs.writeFileSync(manifest, oldManifest);
                assert.equal(await update(tab), 'redundant');
                await tab.close();
                const again = await open(context, url);
                assert.equal(await readMark(again), 'old');
                assert.equal((await again.evaluate(() => caches.keys())).length, 1);
                await server.close();
                assert.equal(await readMark(await worksOffline(context, url)), 'old');
            } finally {
                await stop();
            }
        });

        test('an older version activating while a newer one installs keeps the newer copy', async () => {
            version('race', 'v1');
            await start();
            try {
                const url = `${server.url}race/`;
                const first = await open(context, url);
                await activated(first);
                version('race', 'v2');
                assert.equal(await update(first), 'installed');
                // v3 installs with v2 waiting, its cache open and its files on their way in...
                const newest = cacheOf(url, holdFilesOnTheWayIn(version('race', 'v3')));
                const puts = holdPuts(server, 'race');
                await startUpdate(first);
                await puts.asked;
                // ...when the last page of v1 closes and v2 activates.
                await first.close();
                const second = await open(context, url);
                assert.equal(await readMark(second), 'v2');
                await activated(second);
                // v2 kept v3's cache: which version is newer, the names of the caches do not say.
                assert.ok((await second.evaluate(() => caches.keys())).includes(newest));
                puts.release();
                await waiting(second);
                await second.close();
                const third = await open(context, url);
                assert.equal(await readMark(third), 'v3');
                await activated(third);
                // The newest copy alone is kept, and serves with the host gone.
                assert.deepEqual(await third.evaluate(() => caches.keys()), [newest]);
                await third.close();
                await server.close();
                assert.equal(await readMark(await worksOffline(context, url)), 'v3');
            } finally {
                await stop();
            }
        });

        test(
            'a version whose copy was lost while it waited fills it before it serves',
            {
                skip:
                    engine === 'firefox' &&
                    'Firefox deletes a cache that a worker holds open only once the worker lets it go',
            },
            async () => {
                version('lost', 'v1');
                await start();
                try {
                    const url = `${server.url}lost/`;
                    const first = await open(context, url);
                    await activated(first);
                    const newer = cacheOf(url, version('lost', 'v2'));
                    assert.equal(await update(first), 'installed');
                    // Deleted as the worker of an older release of the site, which deleted every
                    // cache of its folder but its own as it activated, did.
                    assert.equal(await first.evaluate((name) => caches.delete(name), newer), true);
                    await first.close();
                    const second = await open(context, url);
                    assert.equal(await readMark(second), 'v2');
                    await activated(second);
                    await second.close();
                    await server.close();
                    assert.equal(await readMark(await worksOffline(context, url)), 'v2');
                } finally {
                    await stop();
                }
            },
        );

        test('a new version waits while a page is open, says so, and opens next time', async () => {
            const site = version('next', 'old');
            await start();
            try {
                const url = `${server.url}next/`;
                const first = await open(context, url);
                await activated(first);
                await first.reload({ waitUntil: 'load' });
                const oldManifest = await fetchText(first, 'manifest.webmanifest');
                version('next', 'new');
                fs.appendFileSync(path.join(site, 'manifest.webmanifest'), '\n');
                execFileSync(process.execPath, [writeWorker, site, 'test']);
                const before = server.requests.length;
                assert.equal(await update(first), 'installed');
                // Only the files that changed come again from the host (beside the worker's
                // script, which a browser may ask for more than once).
                const fetched = server.requests.slice(before).filter((r) => r !== '/next/sw.js');
                assert.deepEqual(fetched.sort(), ['/next/', '/next/manifest.webmanifest']);
                await first.waitForFunction(
                    (text) => document.getElementById('Update').textContent === text,
                    { timeout: 5000 },
                    newVersionReady,
                );
                // Neither the open page nor its reload gets a file of the new version.
                assert.equal(await fetchText(first, 'manifest.webmanifest'), oldManifest);
                await first.reload({ waitUntil: 'load' });
                assert.equal(await readMark(first), 'old');
                assert.equal(await fetchText(first, 'manifest.webmanifest'), oldManifest);
                await first.waitForFunction(
                    (text) => document.getElementById('Update').textContent === text,
                    { timeout: 5000 },
                    newVersionReady,
                );
                await first.close();
                const next = await open(context, url);
                assert.equal(await readMark(next), 'new');
                assert.notEqual(await fetchText(next, 'manifest.webmanifest'), oldManifest);
                assert.equal(await next.$eval('#Update', (line) => line.textContent), '');
            } finally {
                await stop();
            }
        });
    });
}
