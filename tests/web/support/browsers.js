// Debian's browsers driven through puppeteer-core, each started afresh with an empty profile
// (nothing cached, no service worker) and quiet: no update checks, no sync, no calls home.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// The two engines that puppeteer drives; WebKit runs through its own WebDriver (webkit_test.py).
export const engines = ['chromium', 'firefox'];

// The desktop window's page and a small phone's screen, in CSS pixels.
export const sizes = {
    desktop: { width: 1024, height: 768 },
    phone: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

// Chromium's switches for this machine, wherever it is started: as root its sandbox refuses to
// start, and the closed network refuses its own calls out.
export const chromiumFlags = [
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
];

// Starts `engine` with the browser's language set to `language` ("ru-RU", "en-US"), which
// decides the decimal separator that the page uses; `args`: more of Chromium's switches.
export async function launch(engine, { language = 'ru-RU', args = [] } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `quillmor-${engine}-`));
    let browser;
    try {
        browser =
            engine === 'chromium'
                ? await puppeteer.launch({
                      executablePath: process.env.QUILLMOR_CHROMIUM ?? '/usr/bin/chromium',
                      userDataDir: profile,
                      args: [
                          ...chromiumFlags,
                          '--disable-quic',
                          // navigator.language and the Accept-Language header.
                          `--accept-lang=${language}`,
                          `--lang=${language}`,
                          ...args,
                      ],
                  })
                : await puppeteer.launch({
                      browser: 'firefox',
                      protocol: 'webDriverBiDi',
                      executablePath: process.env.QUILLMOR_FIREFOX ?? '/usr/bin/firefox-esr',
                      userDataDir: profile,
                      extraPrefsFirefox: {
                          'intl.accept_languages': language,
                          'intl.locale.requested': language,
                          'app.update.enabled': false,
                          'browser.shell.checkDefaultBrowser': false,
                          'datareporting.policy.dataSubmissionEnabled': false,
                          'toolkit.telemetry.enabled': false,
                          'extensions.getAddons.cache.enabled': false,
                          'network.captive-portal-service.enabled': false,
                          'network.connectivity-service.enabled': false,
                      },
                  });
    } catch (error) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw error;
    }
    const close = browser.close.bind(browser);
    browser.close = async () => {
        try {
            await close();
        } finally {
            fs.rmSync(profile, { recursive: true, force: true });
        }
    };
    return browser;
}

// A new page of `browser` at `size`.
export async function openPage(browser, size) {
    const page = await browser.newPage();
    await page.setViewport(size);
    return page;
}
