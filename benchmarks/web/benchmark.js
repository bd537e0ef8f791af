// The web page's start-up and press times in headless Chromium, side by side in one run with a
// floor page: a static page of the same size as the page's first visit that shows one line of
// text in the browser's default font (the start-up benchmark's text window, for the web).
//
// Each run opens both pages, each in a fresh browser context (empty cache, no service worker),
// over each way of reaching them:
//   loopback, HTTP/1.1     a local server, no delay;
//   slow 4G, HTTP/2, TLS   a local HTTP/2 server with TLS and gzip, Chromium emulating the
//                          link that Lighthouse's mobile preset assumes (150 ms round trip,
//                          1.6 Mbit/s down, 750 kbit/s up);
//   second visit           the same link, the page opened again once its service worker has
//                          its offline copy (the floor, which has none, opened again too).
// It measures, as medians over the runs:
//   first paint            each page's first contentful paint;
//   painted whole          the first frame in which the picture is decoded and every text shown
//                          has the font faces it asks for: the main window as designed;
//   core ready             the core's WebAssembly module instantiated: from then on the page
//                          answers a press;
//   press, core            one "Рассчет" through the page's core, in the page (loopback);
//   press, button          one click on "Рассчет" in the page, the boxes written back;
// and the files of a first visit, every file the server sent (the service worker's copy too;
// a revalidation answered 304 sends none), as stored and gzipped (-9), as a host sends them.
//
// Usage: node benchmarks/web/benchmark.js [--runs N] [--check] [SITE_FOLDER]  (default 5 runs,
// and QUILLMOR_WEB_SITE or build/web/site). Prints a table; with --check, exits with status 1
// when a target is missed (docs/performance.md says why loopback has none):
//   on slow 4G, first paint at most 1.25x the floor's first paint, painted whole at most 1.5x,
//   core ready at most 2x;
//   on the second visit, each at most 1.25x;
//   the first visit at most 72 KB (72 000 bytes) gzipped, and of it the core, its WebAssembly
//   and its loader (what web/js/core-wasm.js adds to the page's script), at most 18 KB.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, sizes } from '../../tests/web/support/browsers.js';
import { instrument } from '../../tests/web/support/instrument.js';
import { serve, siteFolder } from '../../tests/web/support/server.js';
import { makeCertificate, serveHttp2 } from './http2-server.js';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 5;
const checkAt = args.indexOf('--check');
const check = checkAt >= 0 && Boolean(args.splice(checkAt, 1));
const site = args[0] ? path.resolve(args[0]) : siteFolder();

// Lighthouse's mobile preset's link, in bytes per second and milliseconds.
const slow4G = { download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 };
const firstVisitLimit = 72000;
const coreLimit = 18000;

// Opens `url` in `tab`; the times of its paints and of its core, in milliseconds.
async function visit(tab, url, { page: isPage, link }) {
    await tab.setViewport(sizes.desktop);
    if (link) await tab.emulateNetworkConditions(link);
    await tab.evaluateOnNewDocument(instrument);
    await tab.goto(url, { waitUntil: 'load' });
    await tab.waitForFunction(() => globalThis.quillmorWholeAt !== undefined);
    if (isPage) await tab.waitForFunction(() => globalThis.quillmorCoreAt !== undefined);
    return tab.evaluate(() => ({
        firstPaint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
        whole: globalThis.quillmorWholeAt,
        core: globalThis.quillmorCoreAt,
    }));
}

// A first visit in a fresh context, measured.
async function firstVisit(browser, url, options) {
    const context = await browser.createBrowserContext();
    try {
        return await visit(await context.newPage(), url, options);
    } finally {
        await context.close();
    }
}

// A visit, then another in a new tab of the same context once the page's service worker (if
// it has one) is ready; the second is measured.
async function secondVisit(browser, url, options) {
    const context = await browser.createBrowserContext();
    try {
        const tab = await context.newPage();
        await visit(tab, url, options);
        if (options.page) await waitForOfflineCopy(tab);
        await tab.close();
        return await visit(await context.newPage(), url, options);
    } finally {
        await context.close();
    }
}

// Until the page's service worker is active: its copy of the site is complete.
async function waitForOfflineCopy(tab) {
    await tab
        .waitForFunction(() => navigator.serviceWorker?.ready.then(() => true), { timeout: 30000 })
        .catch(() => console.log('(no service worker became ready)'));
}

// The page's press times, in microseconds: its core straight, and a click on its button.
async function pressTimes(browser, url) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.goto(url, { waitUntil: 'load' });
    const times = await tab.evaluate(async () => {
        const core = await globalThis.Quillmor.loadCore();
        const view = {
            diameterBox: '8500',
            shipCountBox: '151',
            destructionChanceBox: '0',
            lossChanceBox: '0',
            MoonMode: true,
            PlanetMode: false,
            shipCountCaption: 'Количество ЗС:',
        };
        // The clock is coarse in a page: many presses, timed together, after as many that let the
        // engine compile the module's hot code fully.
        const count = 20000;
        for (let i = 0; i < count; ++i) core.mainWindow.press(view, ',');
        let start = performance.now();
        for (let i = 0; i < count; ++i) core.mainWindow.press(view, ',');
        const corePress = ((performance.now() - start) * 1000) / count;
        for (const [id, text] of [
            ['diameterBox', '8500'],
            ['shipCountBox', '151'],
        ])
            document.getElementById(id).value = text;
        const button = document.getElementById('calculateButton');
        // The page's own core answers once it has loaded.
        await new Promise((resolve) => setTimeout(resolve, 500));
        const clicks = 2000;
        for (let i = 0; i < clicks; ++i) button.click();
        start = performance.now();
        for (let i = 0; i < clicks; ++i) button.click();
        const click = ((performance.now() - start) * 1000) / clicks;
        return { corePress, click, shown: document.getElementById('destructionChanceBox').value };
    });
    await context.close();
    if (times.shown !== '96') throw new Error(`the page's press gave ${times.shown}, not 96`);
    return times;
}

// Every file the server sent, from the site folder: as stored and gzipped. `stored` counts
// each file once, for the floor.
function firstVisitBytes(sent) {
    const files = sent.map((request) => (request.endsWith('/') ? `${request}index.html` : request));
    const rows = new Map();
    let gzipped = 0;
    for (const file of files) {
        const body = fs.readFileSync(path.join(site, decodeURIComponent(file)));
        const packed = zlib.gzipSync(body, { level: 9 }).length;
        gzipped += packed;
        const row = rows.get(file) ?? { file, stored: body.length, gzipped: packed, times: 0 };
        row.times += 1;
        rows.set(file, row);
    }
    const stored = [...rows.values()].reduce((sum, row) => sum + row.stored, 0);
    return { stored, gzipped, requests: files.length, rows: [...rows.values()] };
}

// The core as it travels: its WebAssembly, as the first visit sent it, and its loader
// (web/js/core-wasm.js), which comes in the page's script: what it adds to that script bundled
// and minified, gzipped.
function coreBytes(rows) {
    const wasm = rows.filter((row) => row.file.endsWith('.wasm'));
    if (wasm.length !== 1) throw new Error("the first visit did not fetch the core's WebAssembly");
    const pageScript = (...options) =>
        zlib.gzipSync(
            execFileSync(
                'esbuild',
                [
                    new URL('../../web/js/main.js', import.meta.url).pathname,
                    '--bundle',
                    '--format=esm',
                    '--minify',
                    '--charset=utf8',
                    '--target=es2020',
                    ...options,
                ],
                { encoding: 'utf8' },
            ),
            { level: 9 },
        ).length;
    return {
        wasm: wasm[0].gzipped,
        loader: pageScript() - pageScript('--external:./core-wasm.js'),
    };
}

const median = (values) => {
    const sorted = values.filter((v) => v !== undefined).sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

const certificate = makeCertificate();
const browser = await launch('chromium', {
    args: [`--ignore-certificate-errors-spki-list=${certificate.spki}`],
});
const servers = [];
const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmor-floor-'));
const missed = [];
try {
    // One visit first, to learn what a first visit fetches (the service worker's copy too).
    const loopback = await serve(site);
    servers.push(loopback);
    const first = await browser.createBrowserContext();
    const tab = await first.newPage();
    await tab.goto(loopback.url, { waitUntil: 'load' });
    await waitForOfflineCopy(tab);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await first.close();
    const bytes = firstVisitBytes(
        loopback.answers
            .filter(({ path, status }) => status === 200 && path !== '/favicon.ico')
            .map(({ path }) => path),
    );

    // The floor: one line of text, and a comment that brings it to the same size.
    const head =
        '<!doctype html><html lang="ru"><meta charset="utf-8"><title>Quillmor</title><p>Brenholt Moon and Planet Quillmor</p><!-- ';
    const tail = ' -->\n';
    const filler = crypto
        .randomBytes(bytes.stored)
        .toString('base64')
        .slice(0, bytes.stored - head.length - tail.length);
    fs.writeFileSync(path.join(floorDir, 'index.html'), head + filler + tail);

    const ways = [
        { name: 'loopback, HTTP/1.1', serve: (root) => serve(root), open: firstVisit, limits: {} },
        {
            name: 'slow 4G, HTTP/2, TLS',
            serve: (root) => serveHttp2(root, certificate),
            open: firstVisit,
            link: slow4G,
            limits: { firstPaint: 1.25, whole: 1.5, core: 2 },
        },
        {
            name: 'second visit, slow 4G',
            serve: (root) => serveHttp2(root, certificate),
            open: secondVisit,
            link: slow4G,
            limits: { firstPaint: 1.25, whole: 1.25, core: 1.25 },
        },
    ];
    for (const way of ways) {
        way.servers = { floor: await way.serve(floorDir), page: await way.serve(site) };
        servers.push(way.servers.floor, way.servers.page);
        way.measured = { floor: [], page: [] };
    }
    for (let run = 0; run < runs; ++run) {
        for (const way of ways) {
            for (const page of ['floor', 'page']) {
                way.measured[page].push(
                    await way.open(browser, way.servers[page].url, {
                        page: page === 'page',
                        link: way.link,
                    }),
                );
            }
        }
    }
    const presses = await pressTimes(browser, loopback.url);

    const ms = (value) => `${value.toFixed(1)} ms`.padStart(9);
    console.log(`Web page start-up, headless Chromium, median of ${runs} runs`);
    for (const way of ways) {
        const floorPaint = median(way.measured.floor.map((m) => m.firstPaint));
        console.log(`  ${way.name}`);
        console.log(`    floor first paint    ${ms(floorPaint)}  (${bytes.stored} bytes)`);
        const rows = [
            ['page first paint', 'firstPaint'],
            ['page painted whole', 'whole'],
            ['core ready', 'core'],
        ];
        for (const [label, key] of rows) {
            const limit = way.limits[key];
            const value = median(way.measured.page.map((m) => m[key]));
            const ratio = value / floorPaint;
            const target = limit ? `  (target ${limit}×)` : '';
            console.log(
                `    ${label.padEnd(20)} ${ms(value)}  ${ratio.toFixed(2)}× the floor's first paint${target}`,
            );
            if (limit && !(ratio <= limit))
                missed.push(`${way.name}: ${label} ${ratio.toFixed(2)}×`);
        }
    }
    console.log(`  press, core            ${presses.corePress.toFixed(2)} µs`);
    console.log(`  press, button          ${presses.click.toFixed(2)} µs (the boxes written back)`);
    console.log(
        `First visit: ${bytes.requests} answers of ${bytes.rows.length} files, ` +
            `${bytes.gzipped} bytes gzipped (${(bytes.gzipped / 1000).toFixed(1)} KB; ` +
            `target ${firstVisitLimit / 1000} KB), ${bytes.stored} bytes as stored`,
    );
    for (const row of [...bytes.rows].sort((a, b) => b.gzipped - a.gzipped)) {
        const times = row.times > 1 ? `  ×${row.times}` : '';
        console.log(
            `  ${row.file.padEnd(40)} ${String(row.stored).padStart(8)} ${String(row.gzipped).padStart(8)}${times}`,
        );
    }
    if (bytes.gzipped > firstVisitLimit) missed.push(`first visit ${bytes.gzipped} bytes gzipped`);
    const core = coreBytes(bytes.rows);
    console.log(
        `Core: ${core.wasm + core.loader} bytes gzipped (target ${coreLimit / 1000} KB): ` +
            `its WebAssembly ${core.wasm}, its loader ${core.loader}`,
    );
    if (core.wasm + core.loader > coreLimit) {
        missed.push(`core ${core.wasm + core.loader} bytes gzipped`);
    }
} finally {
    await browser.close();
    for (const server of servers) await server.close();
    fs.rmSync(floorDir, { recursive: true, force: true });
}
if (check && missed.length > 0) {
    console.log(`Missed: ${missed.join('; ')}`);
    process.exit(1);
}
