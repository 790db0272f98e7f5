// How long the page takes to its first picture, beside a blank page, in the
// same headless Chromium: a measurement, not a test (it prints, asserts
// nothing). Each run opens a fresh browser context, so nothing is cached and
// no service worker answers; the times are from the start of the navigation
// to: the blank page's load event; and the first picture, the graph of
// x² − 5x + 6 with its curve, opened from a link (?a=1&b=-5&c=6) with no
// click, on the screen; and, from a server, when the page and the core's
// worker reached each stage of the start on the way. Medians of the runs, in ms.
//   node navigation.mjs <built site folder> [runs]
// tools/web_test.sh runs it after the tests (5 runs; with --timing 15).
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';

const site = process.argv[2] ?? process.env.PARABOLA_SITE;
const runs = Number(process.argv[3] ?? 9);
const chromium = process.env.PARABOLA_CHROMIUM ?? '/usr/bin/chromium';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The blank page, from a server of its own like the page's.
const blankFolder = await mkdtemp(join(tmpdir(), 'parabola-blank-'));
await writeFile(join(blankFolder, 'index.html'), '<!doctype html><html lang="cs"><meta charset="utf-8"><title>-</title></html>\n');
const pageServer = await serve(site);
const blankServer = await serve(blankFolder);
const pageAddress = `http://127.0.0.1:${pageServer.address().port}/`;
const blankAddress = `http://127.0.0.1:${blankServer.address().port}/`;
const fileAddress = pathToFileURL(`${site}/index.html`).href;

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
});

// In the page's own clock: ms since the navigation started.
async function blankLoad() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(blankAddress, { waitUntil: 'load' });
  const time = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  await context.close();
  return time;
}

async function firstPicture(address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  // Set up before the navigation: the time the curve is first on the screen.
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((changes, observer) => {
      // The curve, as quadratic Bézier segments.
      if (![...document.querySelectorAll('#picture svg path')].some((path) => / Q /.test(path.getAttribute('d')))) return;
      observer.disconnect();
      // The picture is in the document; the next frame shows it.
      requestAnimationFrame(() => { window.pictureAt = performance.now(); });
    }).observe(document, { subtree: true, childList: true });
  });
  await page.goto(`${address}?a=1&b=-5&c=6`);
  await page.waitForFunction(() => window.pictureAt !== undefined, { timeout: 60000 });
  const times = await page.evaluate(() => ({
    picture: window.pictureAt, caption: window.parabola.answer.caption, stages: { ...window.parabola.startStages },
  }));
  if (times.caption !== 'y = x² - 5 x + 6') throw new Error(`unexpected picture: ${times.caption}`);
  await context.close();
  return times;
}

try {
  // One of each first, for the disk cache of the system and the browser's start.
  await blankLoad();
  await firstPicture(pageAddress);
  const blank = [];
  const served = [];
  const file = [];
  for (let run = 0; run < runs; ++run) {
    blank.push(await blankLoad());
    served.push(await firstPicture(pageAddress));
    file.push(await firstPicture(fileAddress));
  }
  const ms = (value) => `${value.toFixed(0)} ms`;
  console.log(`navigation (medians of ${runs} runs, headless Chromium, fresh context each):`);
  console.log(`  blank page loaded:             ${ms(median(blank))}`);
  console.log(`  first picture, from a server:  ${ms(median(served.map((times) => times.picture)))}`
    + ` (${(median(served.map((times) => times.picture)) / median(blank)).toFixed(1)}x the blank page)`);
  console.log(`  first picture, from a file:    ${ms(median(file.map((times) => times.picture)))}`);
  // Where the time goes, from a server: each stage's median.
  const stages = ['firstRequestSent', 'workerRuns', 'coreScriptRan', 'coreCompiled', 'firstRequestTaken',
    'firstAnswerWorkedOut', 'firstPictureInDocument'];
  console.log(`  its stages: ${stages.map((stage) => `${stage} ${ms(median(served.map((times) => times.stages[stage])))}`)
    .join(', ')}, on the screen ${ms(median(served.map((times) => times.picture)))}`);
} finally {
  await browser.close();
  pageServer.close();
  blankServer.close();
  await rm(blankFolder, { recursive: true });
}
