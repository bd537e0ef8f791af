// A static server for the built site, as a static host serves it: each file with its type
// (WebAssembly as application/wasm, which streaming compilation needs), and nothing outside the
// site's folder. The tests and the benchmark import it; tools/serve-web.sh and webkit_test.py
// run it:
//   node tests/web/support/server.js SITE_FOLDER [PORT]   (PORT 0 or none: a free one)
// which prints "Serving SITE_FOLDER on http://127.0.0.1:PORT/" and serves until stopped.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.webp': 'image/webp',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves `root` on `port` (0: a free one) until close(). `requests` lists every path asked for,
// in order, so that a test can tell what a visit fetched, and `answers` each answer's path and
// status, in the order they were sent.
// `intercept(pathname, response)`, when a test sets it, comes first: it may hold a file back or
// answer in its place, and resolves true when it answered.
export async function serve(root, port = 0) {
    const base = path.resolve(root);
    // The folder itself and what lies inside it; a sibling whose name starts with the folder's
    // ("site-other" beside "site") is outside.
    const inside = base.endsWith(path.sep) ? base : base + path.sep;
    const requests = [];
    const answers = [];
    const server = http.createServer(async (request, response) => {
        const url = new URL(request.url, 'http://localhost');
        requests.push(url.pathname);
        response.on('finish', () =>
            answers.push({ path: url.pathname, status: response.statusCode }),
        );
        if (await served.intercept?.(url.pathname, response)) return;
        let file;
        try {
            file = path.join(base, decodeURIComponent(url.pathname));
        } catch {
            response.writeHead(400).end();
            return;
        }
        if (!file.startsWith(inside)) {
            response.writeHead(403).end();
            return;
        }
        try {
            if ((await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
            const body = await fs.readFile(file);
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                'Content-Length': body.length,
            });
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        }
    });
    // A browser keeps its connections open; closing must not wait for them.
    server.keepAliveTimeout = 1000;
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    const served = {
        // The loopback address is a secure context, as a service worker needs.
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        answers,
        intercept: null,
        close: () =>
            new Promise((resolve) => {
                server.closeAllConnections();
                server.close(resolve);
            }),
    };
    return served;
}

// The folder of the built site: QUILLMOR_WEB_SITE, or build/web/site of the source tree.
export function siteFolder() {
    return process.env.QUILLMOR_WEB_SITE
        ? path.resolve(process.env.QUILLMOR_WEB_SITE)
        : path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../build/web/site');
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
    const [root, port = '0'] = process.argv.slice(2);
    if (!root || !/^\d+$/.test(port)) {
        console.error('usage: node tests/web/support/server.js SITE_FOLDER [PORT]');
        process.exit(2);
    }
    const { url } = await serve(root, Number(port));
    console.log(`Serving ${path.resolve(root)} on ${url}`);
}
