// The offline copy of the site: this version's files, each checked against its digest, in a
// cache named for the worker's scope and version. web/assembly/offline.mjs writes the version and
// the digests in. It answers only those files and the page's own navigations; another copy of
// the site under another path of the same origin keeps its own worker and caches. A new version
// waits until no page of the old one is open, so that no open page mixes files of two versions.
const version = '@VERSION@';
// Each file's SHA-256 as Subresource Integrity metadata; "./" is the page (index.html).
const files = { '@FILE@': '@INTEGRITY@' };

const scope = self.registration.scope;
// Scopes hold no spaces (URLs), so the prefix names this scope's caches and no other's.
const prefix = `quillmor ${scope} `;
const cacheName = prefix + version;
const page = new URL('./', scope).href;
const pageByName = new URL('index.html', scope).href;
const own = new Set(Object.keys(files).map((file) => new URL(file, scope).href));

// The file as this version has it: first as the browser already holds it (the page that started
// the worker has just loaded its files, so a first visit transfers each once), else, when that
// copy is missing or of another version, from the host (a revalidation where the host allows
// one). Rejects when neither matches the digest.
const fetchChecked = (url, integrity) =>
    fetch(url, { cache: 'force-cache', integrity }).catch(() =>
        fetch(url, { cache: 'no-cache', integrity }),
    );

// Fetches `entries` ([file, integrity] pairs), every file checked before any is kept, into
// this version's cache.
async function fill(entries) {
    const checked = await Promise.all(
        entries.map(async ([file, integrity]) => {
            const url = new URL(file, scope);
            return [url, await fetchChecked(url, integrity)];
        }),
    );
    const cache = await caches.open(cacheName);
    await Promise.all(checked.map(([url, response]) => cache.put(url, response)));
}

self.addEventListener('install', (event) => {
    event.waitUntil(
        (async () => {
            // An incomplete set (a host halfway through a deploy) fails the install, and the
            // version before goes on serving.
            try {
                await fill(Object.entries(files));
            } catch (error) {
                await caches.delete(cacheName);
                throw error;
            }
        })(),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            // A cache lost since the install (deleted by the worker of an older version, or by
            // the browser) is filled again before this version serves: the page's requests
            // wait for the activation.
            const cache = await caches.open(cacheName);
            const missing = [];
            for (const entry of Object.entries(files)) {
                if (!(await cache.match(new URL(entry[0], scope)))) missing.push(entry);
            }
            if (missing.length) await fill(missing);
            // Versions are named by their digests, which say nothing of which is newer: while
            // another worker of this scope is installing or waiting, its cache may be filling,
            // and nothing is deleted. The last version to activate deletes the others' caches.
            for (const name of await caches.keys()) {
                if (self.registration.installing || self.registration.waiting) break;
                if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
            }
        })(),
    );
});

self.addEventListener('fetch', (event) => {
    const { request } = event;
    if (request.method !== 'GET') return;
    const url = new URL(request.url);
    url.search = '';
    url.hash = '';
    const file = url.href === pageByName ? page : url.href;
    if (!own.has(file)) return;
    event.respondWith(caches.match(file, { cacheName }).then((cached) => cached ?? fetch(request)));
});
