// The built site over HTTP/2 with TLS on a free localhost port, as a host serves it: each file
// with its type, and gzipped where a host would gzip it (everything but the pictures and the
// fonts, which are compressed already). Its certificate is made for the run; Chromium, told its
// key, trusts it as a host's own and lets the page register its service worker.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http2 from 'node:http2';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { types } from '../../tests/web/support/server.js';

const packed = /^(image|font)\//;

// A certificate for 127.0.0.1 made by the machine's openssl for this run, never written where it
// outlives it: { key, cert } in PEM, and `spki`, its key's digest as Chromium's
// --ignore-certificate-errors-spki-list takes it.
export function makeCertificate() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmor-tls-'));
    try {
        const [key, cert] = [path.join(dir, 'key.pem'), path.join(dir, 'cert.pem')];
        execFileSync(
            'openssl',
            ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1'].concat(
                ['-nodes', '-days', '1', '-subj', '/CN=127.0.0.1'],
                ['-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key, '-out', cert],
            ),
            { stdio: 'ignore' },
        );
        const pem = { key: fs.readFileSync(key), cert: fs.readFileSync(cert) };
        const publicKey = new crypto.X509Certificate(pem.cert).publicKey;
        const spki = crypto
            .createHash('sha256')
            .update(publicKey.export({ type: 'spki', format: 'der' }))
            .digest('base64');
        return { ...pem, spki };
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

// Serves `root` with `certificate` (makeCertificate()) until close(); `requests` lists every
// path asked for, in order.
export async function serveHttp2(root, certificate) {
    const base = path.resolve(root);
    const requests = [];
    const server = http2.createSecureServer({ key: certificate.key, cert: certificate.cert });
    const sessions = new Set();
    server.on('session', (session) => {
        sessions.add(session);
        session.on('close', () => sessions.delete(session));
    });
    server.on('stream', (stream, headers) => {
        const url = new URL(headers[':path'], 'https://localhost');
        requests.push(url.pathname);
        let file = path.join(base, decodeURIComponent(url.pathname));
        if (!file.startsWith(base)) {
            stream.respond({ ':status': 403 });
            stream.end();
            return;
        }
        try {
            if (fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
            let body = fs.readFileSync(file);
            const type = types[path.extname(file)] ?? 'application/octet-stream';
            const response = { ':status': 200, 'content-type': type };
            if (!packed.test(type) && /\bgzip\b/.test(headers['accept-encoding'] ?? '')) {
                body = zlib.gzipSync(body, { level: 9 });
                response['content-encoding'] = 'gzip';
            }
            response['content-length'] = body.length;
            stream.respond(response);
            stream.end(headers[':method'] === 'HEAD' ? undefined : body);
        } catch {
            stream.respond({ ':status': 404, 'content-type': 'text/plain' });
            stream.end('not found');
        }
    });
    // A failed stream (the browser gave up a request) must not end the run.
    server.on('sessionError', () => {});
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `https://127.0.0.1:${server.address().port}/`,
        requests,
        close: () =>
            new Promise((resolve) => {
                for (const session of sessions) session.destroy();
                server.close(resolve);
            }),
    };
}
