// Lighthouse 12 (the top-level package.json's, pinned by its lock file) on the built site served
// locally as a host serves it (HTTP/2, TLS, gzip: ./http2-server.js), with its mobile preset: a
// phone's screen, a slower processor and the slow 4G link it simulates. Prints each run's four
// scores and its first and largest contentful paints.
//
// Usage: node benchmarks/web/lighthouse.js [--runs N] [--check] [SITE_FOLDER]  (default 3 runs,
// and QUILLMOR_WEB_SITE or build/web/site). With --check, exits with status 1 unless
// accessibility, best practices and SEO score 100 in every run; performance, which depends on
// the machine's load, is printed only (its 100 is a target of the benchmark).
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { chromiumFlags } from '../../tests/web/support/browsers.js';
import { siteFolder } from '../../tests/web/support/server.js';
import { makeCertificate, serveHttp2 } from './http2-server.js';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const checkAt = args.indexOf('--check');
const check = checkAt >= 0 && Boolean(args.splice(checkAt, 1));
const site = args[0] ? path.resolve(args[0]) : siteFolder();

const lighthouse = fileURLToPath(new URL('../../node_modules/.bin/lighthouse', import.meta.url));
const checked = ['accessibility', 'best-practices', 'seo'];
const chromeFlags = ['--headless', ...chromiumFlags];

const certificate = makeCertificate();
chromeFlags.push(`--ignore-certificate-errors-spki-list=${certificate.spki}`);
const server = await serveHttp2(site, certificate);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmor-lighthouse-'));
const failures = [];
try {
    for (let run = 1; run <= runs; ++run) {
        const report = path.join(dir, `${run}.json`);
        await promisify(execFile)(
            lighthouse,
            [
                server.url,
                '--quiet',
                `--chrome-flags=${chromeFlags.join(' ')}`,
                '--output=json',
                `--output-path=${report}`,
            ],
            {
                env: {
                    ...process.env,
                    CHROME_PATH: process.env.QUILLMOR_CHROMIUM ?? '/usr/bin/chromium',
                },
            },
        );
        const { categories, audits } = JSON.parse(fs.readFileSync(report, 'utf8'));
        const scores = Object.values(categories).map(({ id, score }) => [
            id,
            Math.round(score * 100),
        ]);
        const paint = (id) => `${(audits[id].numericValue / 1000).toFixed(2)} s`;
        console.log(
            `run ${run}: ${scores.map(([id, score]) => `${id} ${score}`).join(', ')}; ` +
                `first contentful paint ${paint('first-contentful-paint')}, ` +
                `largest ${paint('largest-contentful-paint')}`,
        );
        for (const [id, score] of scores) {
            if (!checked.includes(id) || score === 100) continue;
            const failed = Object.values(audits)
                .filter((audit) => audit.score !== null && audit.score < 1)
                .filter((audit) =>
                    categories[id].auditRefs.some((ref) => ref.id === audit.id && ref.weight > 0),
                )
                .map((audit) => audit.title);
            failures.push(`run ${run}: ${id} ${score} (${failed.join('; ')})`);
        }
    }
} finally {
    await server.close();
    fs.rmSync(dir, { recursive: true, force: true });
}
if (check && failures.length > 0) {
    console.log(`Below 100:\n  ${failures.join('\n  ')}`);
    process.exit(1);
}
