// The offline copy of the site: this version's files, each checked against its digest, in a
// cache named for the worker's scope and version. tools/web-offline.mjs writes the version and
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

self.addEventListener('install', (event) => {
    const requests = (cache) =>
        Object.entries(files).map(
            ([file, integrity]) => new Request(new URL(file, scope), { cache, integrity }),
        );
    event.waitUntil(
        (async () => {
            const cache = await caches.open(cacheName);
            try {
                // What the browser already holds: the page that registered the worker has just
                // loaded these files, so a first visit transfers each once. A file that the
                // browser still holds from another version fails its digest; then every file
                // is asked of the host again (a revalidation where the host allows one).
                await cache.addAll(requests('force-cache'));
            } catch {
                try {
                    await cache.addAll(requests('no-cache'));
                } catch (error) {
                    // An incomplete set (a host halfway through a deploy) is never kept: the
                    // install fails, and the version before goes on serving.
                    await caches.delete(cacheName);
                    throw error;
                }
            }
        })(),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            for (const name of await caches.keys()) {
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
    event.respondWith(
        (async () => (await (await caches.open(cacheName)).match(file)) ?? fetch(request))(),
    );
});
