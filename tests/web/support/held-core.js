// The page served with its core held back, as a slow link brings it: the page's part up to the
// core's script at once, so that its windows and its own script are there, and the rest, the
// core's script with its WebAssembly, once release() is called; refuse() ends the page without
// it instead, as a page whose core's script does not run.
import fs from 'node:fs/promises';
import path from 'node:path';
import { siteFolder } from './server.js';

const coreScript = '<script type="module">';

// Holds the core back in what `server` (server.js) answers for the page.
export function holdCore(server) {
    let decide;
    const decided = new Promise((resolve) => {
        decide = resolve;
    });
    server.intercept = async (pathname, response) => {
        if (!['/', '/index.html'].includes(pathname)) return false;
        const page = await fs.readFile(path.join(siteFolder(), 'index.html'), 'utf8');
        const start = page.indexOf(coreScript);
        const end = page.indexOf('</script>', start) + '</script>'.length;
        if (start < 0) throw new Error("no core's script in the page");
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.write(page.slice(0, start));
        response.end((await decided) ? page.slice(start) : page.slice(end));
        return true;
    };
    return { release: () => decide(true), refuse: () => decide(false) };
}
