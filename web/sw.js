// The offline copy of the site: every file of this version, kept in a cache named for the
// version. tools/assemble-web.sh writes the version and the list of files in. A new version
// takes over at once and deletes the files of the old one.
const version = '@VERSION@';
const files = ['@FILES@'];
const cacheName = `quillmor-${version}`;

self.addEventListener('install', (event) => {
    event.waitUntil(
        (async () => {
            const cache = await caches.open(cacheName);
            // Past the browser's HTTP cache, which may still hold files of the version before.
            await cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })));
            await self.skipWaiting();
        })(),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            // Only this site's older copies: other pages of a shared origin keep their caches.
            for (const name of await caches.keys()) {
                if (name.startsWith('quillmor-') && name !== cacheName) await caches.delete(name);
            }
            await self.clients.claim();
        })(),
    );
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(
        (async () => {
            const cache = await caches.open(cacheName);
            return (
                (await cache.match(event.request, { ignoreSearch: true })) ?? fetch(event.request)
            );
        })(),
    );
});
