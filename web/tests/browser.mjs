// What the browser test files share: the screen profiles, axe-core's source,
// and the built site served to one headless Chromium.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';

export const profiles = {
  phone: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { width: 768, height: 1024 },
  laptop: { width: 1366, height: 768 },
};

export const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The site served and the browser started: { server, browser, address }.
export async function openBrowser(site) {
  const server = await serve(site);
  const browser = await puppeteer.launch({
    executablePath: process.env.PARABOLA_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
  });
  return { server, browser, address: `http://127.0.0.1:${server.address().port}/` };
}

export async function closeBrowser({ server, browser }) {
  await browser?.close();
  server?.close();
}
