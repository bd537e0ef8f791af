// The page served with its core held back, as a slow link brings it: the page at once, so that
// its windows and its own script are there, and the core's WebAssembly once release() is
// called; refuse() answers it 404 instead, as a host that lost it.
import fs from 'node:fs';
import path from 'node:path';
import { siteFolder } from './server.js';

// The core's WebAssembly that the site's page loads.
function corePath() {
    const page = fs.readFileSync(path.join(siteFolder(), 'index.html'), 'utf8');
    const found = page.match(/<link rel="preload" href="([^"]+\.wasm)"/);
    if (!found) throw new Error("no core's WebAssembly in the page");
    return `/${found[1]}`;
}

// Holds the core back in what `server` (server.js) answers.
export function holdCore(server) {
    const held = corePath();
    let decide;
    const decided = new Promise((resolve) => {
        decide = resolve;
    });
    server.intercept = async (pathname, response) => {
        if (pathname !== held) return false;
        // Released: the server answers with the file as usual.
        if (await decided) return false;
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found');
        return true;
    };
    return { release: () => decide(true), refuse: () => decide(false) };
}
