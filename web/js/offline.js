// The offline copy of the site (sw.js), started once the page has loaded so that it neither
// competes with the page's own files nor fetches them again, and a quiet line under the window
// when a new version is ready: it takes over once no page of the old one is open.
import { byId } from './controls.js';

const newVersionReady = 'Загружена новая версия: она откроется при следующем запуске.';

export async function startOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    let registration;
    try {
        registration = await navigator.serviceWorker.register('sw.js');
    } catch (error) {
        // The page works without its offline copy (a browser's private mode may refuse one).
        console.warn('No offline copy:', error);
        return;
    }
    // A worker of a new version waits while this page, served by the old one, is open.
    const noteWaiting = () => {
        if (registration.waiting && navigator.serviceWorker.controller) {
            byId('Update').textContent = newVersionReady;
        }
    };
    noteWaiting();
    registration.addEventListener('updatefound', () =>
        registration.installing?.addEventListener('statechange', noteWaiting),
    );
}
