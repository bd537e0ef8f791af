// What every browser test file shares: the site served on a free port, a browser per engine
// and language started once, and each test's page opened in a fresh browser context (no cache,
// no service worker, no state left by another test).
import { after, before } from 'node:test';
import { launch, sizes } from './browsers.js';
import { QuillmorPage } from './page.js';
import { serve, siteFolder } from './server.js';

export function session() {
    const shared = { browsers: new Map() };
    before(async () => {
        shared.server = await serve(siteFolder());
    });
    after(async () => {
        for (const browser of shared.browsers.values()) await (await browser).close();
        await shared.server?.close();
    });

    // The engine's browser in `language`, started at first use.
    shared.browser = (engine, language = 'ru-RU') => {
        const key = `${engine} ${language}`;
        if (!shared.browsers.has(key)) shared.browsers.set(key, launch(engine, { language }));
        return shared.browsers.get(key);
    };

    // The page freshly opened at `size` ("desktop", "phone"), ready for a press.
    shared.open = async (engine, size, { language } = {}) => {
        const browser = await shared.browser(engine, language);
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(sizes[size]);
        const driver = await QuillmorPage.open(page, shared.server.url);
        driver.close = () => context.close();
        return driver;
    };
    return shared;
}
