// The web page's start-up and press times in headless Chromium, side by side in one run with a
// floor page: a static page of the same size as the page's first visit that shows one line of
// text in the browser's default font (the start-up benchmark's text window, for the web).
// Each run opens each page with a cold cache (a fresh browser context) from a local server.
//
// Measures, as medians over the runs:
//   floor first paint         the floor page's first contentful paint;
//   page first paint          the page's first contentful paint;
//   page painted whole        the first frame after the picture and the page's own fonts have
//                             loaded: the main window as designed;
//   core ready                the core's WebAssembly module instantiated: from then on the
//                             page answers a press;
//   press, core               one "Рассчет" through the page's core module, in the page;
//   press, button             one click on "Рассчет" in the page, the boxes written back;
// and the files of a first visit (those the page and its service worker fetch), as stored and
// gzipped (-9).
//
// Usage: node benchmarks/web/benchmark.js [--runs N] [SITE_FOLDER]  (default 5 runs, and
// QUILLMOR_WEB_SITE or build/web/site). Prints a table; checks no ratio.
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, sizes } from '../../tests/web/support/browsers.js';
import { instrument } from '../../tests/web/support/instrument.js';
import { serve, siteFolder } from '../../tests/web/support/server.js';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 5;
const site = args[0] ? path.resolve(args[0]) : siteFolder();

// Opens `url` with an empty cache; the times of its paints and of its core, in milliseconds.
async function visit(browser, url, { page: isPage }) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.setViewport(sizes.desktop);
    await tab.evaluateOnNewDocument(instrument);
    await tab.goto(url, { waitUntil: 'load' });
    await tab.waitForFunction(() => globalThis.quillmorWholeAt !== undefined);
    if (isPage) await tab.waitForFunction(() => globalThis.quillmorCoreAt !== undefined);
    const times = await tab.evaluate(() => ({
        firstPaint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
        whole: globalThis.quillmorWholeAt,
        core: globalThis.quillmorCoreAt,
    }));
    await context.close();
    return times;
}

// The page's press times, in microseconds: its core module straight, and a click on its button.
async function pressTimes(browser, url) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.goto(url, { waitUntil: 'load' });
    const times = await tab.evaluate(async () => {
        const { loadCore } = await import(new URL('js/core.js', document.baseURI).href);
        const core = await loadCore();
        const view = {
            Text1: '8500',
            Text2: '151',
            Text3: '0',
            Text4: '0',
            Option1: true,
            Option2: false,
            Label2: 'Количество ЗС:',
        };
        // The clock is coarse in a page: many presses, timed together, after as many that let the
        // engine compile the module's hot code fully.
        const count = 20000;
        for (let i = 0; i < count; ++i) core.form1.press(view, ',');
        let start = performance.now();
        for (let i = 0; i < count; ++i) core.form1.press(view, ',');
        const corePress = ((performance.now() - start) * 1000) / count;
        for (const [id, text] of [
            ['Text1', '8500'],
            ['Text2', '151'],
        ])
            document.getElementById(id).value = text;
        const button = document.getElementById('Command1');
        // The page's own core answers once it has loaded.
        await new Promise((resolve) => setTimeout(resolve, 500));
        const clicks = 2000;
        for (let i = 0; i < clicks; ++i) button.click();
        start = performance.now();
        for (let i = 0; i < clicks; ++i) button.click();
        const click = ((performance.now() - start) * 1000) / clicks;
        return { corePress, click, shown: document.getElementById('Text3').value };
    });
    await context.close();
    if (times.shown !== '96') throw new Error(`the page's press gave ${times.shown}, not 96`);
    return times;
}

// The files a first visit fetches, from the site folder: as stored and gzipped.
function firstVisitBytes(requests) {
    const files = [
        ...new Set(
            requests.map((request) => (request.endsWith('/') ? `${request}index.html` : request)),
        ),
    ];
    let stored = 0;
    let gzipped = 0;
    const rows = [];
    for (const file of files) {
        const body = fs.readFileSync(path.join(site, decodeURIComponent(file)));
        const packed = zlib.gzipSync(body, { level: 9 }).length;
        stored += body.length;
        gzipped += packed;
        rows.push([file, body.length, packed]);
    }
    return { stored, gzipped, rows };
}

const median = (values) => {
    const sorted = values.filter((v) => v !== undefined).sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

const server = await serve(site);
const browser = await launch('chromium');
try {
    // One visit first, to learn what a first visit fetches (the service worker's copy too).
    const before = server.requests.length;
    const first = await browser.createBrowserContext();
    const tab = await first.newPage();
    await tab.goto(server.url, { waitUntil: 'load' });
    await tab
        .waitForFunction(() => navigator.serviceWorker?.ready.then(() => true), { timeout: 15000 })
        .catch(() => console.log('(no service worker became ready)'));
    await new Promise((resolve) => setTimeout(resolve, 500));
    await first.close();
    const bytes = firstVisitBytes(
        server.requests.slice(before).filter((r) => r !== '/favicon.ico'),
    );

    // The floor: one line of text, and a comment that brings it to the same size.
    const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmor-floor-'));
    const head =
        '<!doctype html><html lang="ru"><meta charset="utf-8"><title>Quillmor</title><p>Brenholt Moon and Planet Quillmor</p><!-- ';
    const tail = ' -->\n';
    const filler = crypto
        .randomBytes(bytes.stored)
        .toString('base64')
        .slice(0, bytes.stored - head.length - tail.length);
    fs.writeFileSync(path.join(floorDir, 'index.html'), head + filler + tail);
    const floorServer = await serve(floorDir);

    const measured = { floor: [], page: [] };
    for (let run = 0; run < runs; ++run) {
        measured.floor.push(await visit(browser, floorServer.url, { page: false }));
        measured.page.push(await visit(browser, server.url, { page: true }));
    }
    const presses = await pressTimes(browser, server.url);
    await floorServer.close();
    fs.rmSync(floorDir, { recursive: true, force: true });

    const floorPaint = median(measured.floor.map((m) => m.firstPaint));
    const pagePaint = median(measured.page.map((m) => m.firstPaint));
    const whole = median(measured.page.map((m) => m.whole));
    const core = median(measured.page.map((m) => m.core));
    const ms = (value) => `${value.toFixed(1)} ms`;
    const ratio = (value) => `${(value / floorPaint).toFixed(2)}× the floor's first paint`;
    console.log(`Web page start-up, headless Chromium, cold cache, median of ${runs} runs`);
    console.log(
        `  floor first paint      ${ms(floorPaint)}  (${bytes.stored} bytes, one line of text)`,
    );
    console.log(`  page first paint       ${ms(pagePaint)}  ${ratio(pagePaint)}`);
    console.log(`  page painted whole     ${ms(whole)}  ${ratio(whole)}`);
    console.log(`  core ready             ${ms(core)}  ${ratio(core)}`);
    console.log(`  press, core            ${presses.corePress.toFixed(2)} µs`);
    console.log(`  press, button          ${presses.click.toFixed(2)} µs (the boxes written back)`);
    console.log(
        `First visit: ${bytes.rows.length} files, ${bytes.stored} bytes as stored, ` +
            `${bytes.gzipped} gzipped (${(bytes.gzipped / 1024).toFixed(1)} KiB)`,
    );
    for (const [file, stored, gzipped] of [...bytes.rows].sort((a, b) => b[2] - a[2])) {
        console.log(
            `  ${file.padEnd(40)} ${String(stored).padStart(8)} ${String(gzipped).padStart(8)}`,
        );
    }
} finally {
    await browser.close();
    await server.close();
}
