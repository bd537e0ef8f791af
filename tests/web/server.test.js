// The static server that the tests, the benchmark and tools/serve-web.sh share: each file of
// the site with its type, and nothing outside the site's folder, not even a sibling folder
// whose name begins with the site's.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serve } from './support/server.js';

const serverScript = fileURLToPath(new URL('./support/server.js', import.meta.url));

// A site folder beside a folder whose name begins with the site's and a file in their parent.
function makeFolders() {
    const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmor-server-'));
    const files = {
        'site/index.html': '<!doctype html><title>index</title>',
        'site/js/core.js': 'export {};',
        'site/js/quillmor-core.wasm': '\0asm',
        'site/sub/index.html': 'sub',
        'site/notes.unknown': 'notes',
        'site-other/secret.txt': 'sibling',
        'secret.txt': 'parent',
    };
    for (const [name, text] of Object.entries(files)) {
        fs.mkdirSync(path.dirname(path.join(parent, name)), { recursive: true });
        fs.writeFileSync(path.join(parent, name), text);
    }
    return parent;
}

// Path asked for, and the status, type and body expected.
const cases = [
    { path: '/', status: 200, type: 'text/html; charset=utf-8', body: /<title>index/ },
    { path: '/js/core.js', status: 200, type: 'text/javascript; charset=utf-8' },
    { path: '/js/quillmor-core.wasm', status: 200, type: 'application/wasm', body: /^\0asm$/ },
    { path: '/sub/', status: 200, type: 'text/html; charset=utf-8', body: /^sub$/ },
    { path: '/sub', status: 200, body: /^sub$/ },
    { path: '/notes.unknown', status: 200, type: 'application/octet-stream' },
    { path: '/missing.js', status: 404 },
    // A slash written as %2F is no path separator to the URL, but is one to the file system.
    { path: '/..%2Fsite-other%2Fsecret.txt', status: 403 },
    { path: '/..%2Fsecret.txt', status: 403 },
    { path: '/%E0', status: 400 },
];

describe('static server', () => {
    let parent;
    let server;
    before(async () => {
        parent = makeFolders();
        server = await serve(path.join(parent, 'site'));
    });
    after(async () => {
        await server.close();
        fs.rmSync(parent, { recursive: true, force: true });
    });

    for (const { path: asked, status, type, body } of cases) {
        test(`GET ${asked}: ${status}`, async () => {
            const response = await fetch(new URL(asked.slice(1), server.url));
            assert.equal(response.status, status);
            if (type) assert.equal(response.headers.get('content-type'), type);
            const text = await response.text();
            if (body) assert.match(text, body);
            if (status !== 200) assert.doesNotMatch(text, /sibling|parent/);
        });
    }

    test('HEAD gives the length and no body', async () => {
        const response = await fetch(new URL('js/core.js', server.url), { method: 'HEAD' });
        assert.equal(response.status, 200);
        assert.equal(response.headers.get('content-length'), String('export {};'.length));
        assert.equal(await response.text(), '');
    });

    test('lists what was asked for, in order', async () => {
        const from = server.requests.length;
        await (await fetch(new URL('js/core.js', server.url))).text();
        await (await fetch(new URL('missing.js', server.url))).text();
        assert.deepEqual(server.requests.slice(from), ['/js/core.js', '/missing.js']);
    });

    test(
        'from the command line: prints its address and serves there',
        { timeout: 10000 },
        async () => {
            const child = spawn(process.execPath, [serverScript, path.join(parent, 'site')], {
                stdio: ['ignore', 'pipe', 'inherit'],
            });
            try {
                const [line] = await once(child.stdout, 'data');
                const url = String(line).match(/ on (http:\/\/127\.0\.0\.1:\d+\/)$/m)?.[1];
                assert.ok(url, `no address in ${line}`);
                const response = await fetch(new URL('js/quillmor-core.wasm', url));
                assert.equal(response.headers.get('content-type'), 'application/wasm');
            } finally {
                child.kill();
            }
        },
    );

    test('from the command line: a bad port is refused', () => {
        const child = spawn(process.execPath, [serverScript, parent, 'eighty'], {
            stdio: 'ignore',
        });
        return once(child, 'exit').then(([code]) => assert.equal(code, 2));
    });
});
