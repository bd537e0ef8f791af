// The site opened from the disk, as a player who unpacks the web zip and double-clicks
// index.html opens it: no server, a file:// address, in Chromium and Firefox. The page must
// draw in its own fonts, answer a worked example and keep its link in the address.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { engines, launch, sizes } from './support/browsers.js';
import { QuillmorPage } from './support/page.js';
import { siteFolder } from './support/server.js';

const url = pathToFileURL(path.join(siteFolder(), 'index.html')).href;
const browsers = [];
after(async () => {
    for (const browser of browsers) await browser.close();
});

for (const engine of engines) {
    test(`${engine}: opened from the disk, the page draws in its fonts and calculates`, async () => {
        const browser = await launch(engine);
        browsers.push(browser);
        const tab = await browser.newPage();
        await tab.setViewport(sizes.desktop);
        const page = await QuillmorPage.open(tab, url);
        // Each font face that a shown text asks for has loaded from the page, none failed.
        const faces = await tab.evaluate(async () => {
            await document.fonts.ready;
            return [...document.fonts].map(
                (face) => `${face.family} ${face.weight} ${face.status}`,
            );
        });
        assert.ok(faces.length > 0);
        assert.deepEqual(
            faces.filter((face) => face.endsWith(' error')),
            [],
        );
        for (const [box, text] of Object.entries({ diameterBox: '8500', shipCountBox: '151' })) {
            await page.type('mainWindow', box, text);
        }
        await page.click('mainWindow', 'calculateButton');
        await page.settle();
        assert.deepEqual(
            await page.texts('mainWindow', ['destructionChanceBox', 'lossChanceBox']),
            {
                destructionChanceBox: '96',
                lossChanceBox: '104',
            },
        );
    });
    test(`${engine}: opened from the disk, the page keeps its link and opens it again`, async () => {
        const browser = await launch(engine);
        browsers.push(browser);
        const tab = await browser.newPage();
        await tab.setViewport(sizes.desktop);
        const page = await QuillmorPage.open(tab, url);
        await page.click('mainWindow', 'planetOption');
        await page.type('mainWindow', 'diameterBox', '8500');
        await page.settle();
        const address = await tab.evaluate(() => location.href);
        assert.ok(address.startsWith(`${url}#`), address);
        const again = await QuillmorPage.open(await browser.newPage(), address);
        assert.deepEqual(
            await again.page.evaluate(() => [
                document.getElementById('planetOption').checked,
                document.getElementById('diameterBox').value,
            ]),
            [true, '8500'],
        );
    });
}
