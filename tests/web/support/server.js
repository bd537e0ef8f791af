// A static server for the built site on a free localhost port, as a static host serves it: each
// file with its type (WebAssembly as application/wasm, which streaming compilation needs), and
// nothing outside the site's folder.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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
    '.avif': 'image/avif',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves `root` until close(). `requests` lists every path asked for, in order, so that a test
// can tell what a visit fetched.
export async function serve(root) {
    const base = path.resolve(root);
    const requests = [];
    const server = http.createServer(async (request, response) => {
        const url = new URL(request.url, 'http://localhost');
        requests.push(url.pathname);
        let file = path.join(base, decodeURIComponent(url.pathname));
        if (!file.startsWith(base)) {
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
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        // The loopback address is a secure context, as a service worker needs.
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () =>
            new Promise((resolve) => {
                server.closeAllConnections();
                server.close(resolve);
            }),
    };
}

// The folder of the built site: QUILLMOR_WEB_SITE, or build/web/site of the source tree.
export function siteFolder() {
    return process.env.QUILLMOR_WEB_SITE
        ? path.resolve(process.env.QUILLMOR_WEB_SITE)
        : path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../build/web/site');
}
