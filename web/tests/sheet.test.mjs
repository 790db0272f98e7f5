// The worksheet page (pracovni-list.html) in Debian's Chromium, headless: the
// sheet's texts against the native generator the command line's PDF is made
// from, refused counts and seeds, the kinds shown, the A4 print as a PDF
// read back page by page, axe-core, offline use, and that the main page
// loads none of it. Run by tools/web_test.sh:
//   PARABOLA_SITE=<site> PARABOLA_SHEET_TEXTS=<native parabola_sheet_texts> PARABOLA_SHOTS=<folder> \
//     node --test sheet.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeSource, closeBrowser, openBrowser, profiles } from './browser.mjs';

const site = process.env.PARABOLA_SITE;
const shots = process.env.PARABOLA_SHOTS;
const nativeTexts = process.env.PARABOLA_SHEET_TEXTS;

let server;
let browser;
let address;

before(async () => {
  ({ server, browser, address } = await openBrowser(site));
});

after(() => closeBrowser({ server, browser }));

// The sheet's page once it has shown its first answer; an error of the page
// or a dialog fails the test.
async function openSheet(query = '', viewport = profiles.laptop, url = `${address}pracovni-list.html${query}`) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('dialog', async (dialog) => {
    errors.push(`dialog: ${dialog.message()}`);
    await dialog.dismiss();
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  page.errors = errors;
  return page;
}

async function axe(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
}

// What the sheet shows: each exercise's number, kind and task, and each
// answer as the generator writes it (a graph's answer leads with its function,
// which the answers page shows as the given).
const shownSheet = (page) => page.evaluate(() => {
  const textOf = (element) => element?.textContent.trim() ?? '';
  return {
    number: textOf(document.querySelector('.exercises .sheet-number')),
    exercises: [...document.querySelectorAll('.exercises li')].map((item) => ({
      number: Number(item.value), kind: item.closest('ol').dataset.kind, task: textOf(item.querySelector('.task')),
    })),
    answers: [...document.querySelectorAll('.answers li')].map((item) => {
      const kind = item.closest('ol').dataset.kind;
      const given = textOf(item.querySelector('.given'));
      const answer = textOf(item.querySelector('.answer'));
      return { number: Number(item.value), answer: kind === 'graph' ? `${given}: ${answer}` : answer };
    }),
  };
});

async function submit(page, count, seed) {
  const before = await page.evaluate(() => window.parabolaSheet.shown);
  for (const [selector, typed] of [['#count', count], ['#seed', seed]]) {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type(selector, typed);
  }
  await page.click('#make');
  await page.waitForFunction((shown) => window.parabolaSheet.shown > shown, {}, before);
}

const native = (...cases) => JSON.parse(execFileSync(nativeTexts, cases.map(([count, seed]) => `${count}:${seed}`), { encoding: 'utf8' }));

describe('the worksheet', () => {
  test('the same exercises and answers as the native generator of the command line', async () => {
    const cases = [[12, '42'], [40, '18446744073709551615'], [2, '0'], [7, '20261218']];
    const expected = native(...cases);
    const page = await openSheet(`?pocet=${cases[0][0]}&seed=${cases[0][1]}`);
    for (const [index, [count, seed]] of cases.entries()) {
      // The first from the address, the others typed into the form.
      if (index > 0) await submit(page, String(count), seed);
      const shown = await shownSheet(page);
      assert.equal(shown.number, `Pracovní list č. ${seed}`);
      assert.equal(shown.exercises.length, count);
      assert.deepEqual(shown.exercises.map((exercise) => exercise.task), expected[index].exercises.map((exercise) => exercise.task));
      assert.deepEqual(shown.answers.map((answer) => answer.answer), expected[index].exercises.map((exercise) => exercise.answer));
      assert.deepEqual(shown.exercises.map((exercise) => exercise.number), Array.from({ length: count }, (_, at) => at + 1));
      assert.equal(new URL(page.url()).search, `?pocet=${count}&seed=${seed}`);
    }
    // Every kind, in the PDF's order, and the working under the answers to solve.
    const kinds = (await shownSheet(page)).exercises.map((exercise) => exercise.kind);
    assert.deepEqual([...new Set(kinds)], ['roots', 'equation', 'inequality', 'graph']);
    const worked = await page.$$eval('.answers li', (items) => items.map((item) => [item.closest('ol').dataset.kind, item.querySelectorAll('math mtr').length]));
    for (const [kind, steps] of worked) assert.equal(steps > 0, kind === 'equation' || kind === 'inequality', `${kind}: ${steps} steps`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the graphs are the core\'s pictures at the PDF\'s size, with their curves', async () => {
    const page = await openSheet('?pocet=12&seed=42');
    const pictures = await page.$$eval('.exercises li', (items) => items.filter((item) => item.closest('ol').dataset.kind === 'graph')
      .map((item) => {
        const svg = item.querySelector('svg');
        return { viewBox: svg?.getAttribute('viewBox'), curve: [...(svg?.querySelectorAll('path') ?? [])].some((path) => / Q /.test(path.getAttribute('d'))),
          texts: svg ? svg.querySelectorAll('text').length : 0 };
      }));
    assert.ok(pictures.length >= 1);
    for (const picture of pictures) {
      assert.equal(picture.viewBox, '0 0 480 360');
      assert.ok(picture.curve, 'the curve drawn');
      assert.ok(picture.texts > 0, 'the axis numbers drawn');
    }
    await page.close();
  });

  test('a refused count or seed shows the generator\'s message and no sheet', async () => {
    const refusals = native([41, '1'], [1, '1']).map((sheet) => sheet.error);
    assert.deepEqual(refusals, ['počet úloh musí být 2 až 40, ne 41', 'počet úloh musí být 2 až 40, ne 1']);
    const rows = [
      { count: '41', seed: '1', field: 'count', message: refusals[0] },
      { count: '1', seed: '1', field: 'count', message: refusals[1] },
      { count: 'dvanáct', seed: '1', field: 'count', message: '„dvanáct“ není celé číslo' },
      { count: '12', seed: '-1', field: 'seed', message: '„-1“ není celé číslo od 0 do 18446744073709551615' },
      { count: '12', seed: '18446744073709551616', field: 'seed', message: '„18446744073709551616“ není celé číslo od 0 do 18446744073709551615' },
    ];
    const page = await openSheet('?pocet=5&seed=1');
    for (const row of rows) {
      await submit(page, row.count, row.seed);
      const state = await page.evaluate((field) => ({
        message: document.getElementById(`${field}-message`).textContent,
        invalid: document.getElementById(field).getAttribute('aria-invalid'),
        described: document.getElementById(field).getAttribute('aria-describedby').includes(`${field}-message`),
        sheetHidden: document.getElementById('sheet').hidden,
        printDisabled: document.getElementById('print').disabled,
      }), row.field);
      assert.deepEqual(state, { message: row.message, invalid: 'true', described: true, sheetHidden: true, printDisabled: true }, `${row.count} / ${row.seed}`);
    }
    assert.deepEqual(await axe(page), []);
    if (shots) await page.screenshot({ path: `${shots}/sheet-refused.png` });
    // A good count afterwards clears the message.
    await submit(page, '3', '1');
    assert.equal(await page.$eval('#count-message', (message) => message.hidden), true);
    assert.equal(await page.$eval('#count', (input) => input.hasAttribute('aria-invalid')), false);
    await page.close();
  });

  test('hiding kinds keeps the others\' exercises, numbered from 1, and the address opens the same', async () => {
    const page = await openSheet('?pocet=12&seed=42');
    const whole = await shownSheet(page);
    await page.click('input[name=druh][value=roots]');
    await page.click('input[name=druh][value=graph]');
    const part = await shownSheet(page);
    const kept = whole.exercises.filter((exercise) => exercise.kind === 'equation' || exercise.kind === 'inequality');
    assert.ok(kept.length > 0 && kept.length < whole.exercises.length);
    assert.deepEqual(part.exercises.map((exercise) => exercise.task), kept.map((exercise) => exercise.task));
    assert.deepEqual(part.exercises.map((exercise) => exercise.number), kept.map((_, at) => at + 1));
    assert.deepEqual(part.answers.map((answer) => answer.answer),
      whole.answers.filter((_, at) => kept.includes(whole.exercises[at])).map((answer) => answer.answer));
    assert.match(await page.$eval('#status', (status) => status.textContent), new RegExp(`zobrazeno úloh ${kept.length} z 12`));
    const reopened = await openSheet(new URL(page.url()).search);
    assert.deepEqual(await shownSheet(reopened), part);
    await reopened.close();
    await page.close();
  });

  test('printed: A4 pages, no exercise split, the answers from a new page', async () => {
    const page = await openSheet('?pocet=40&seed=7');
    const folder = await mkdtemp(join(tmpdir(), 'parabola-sheet-'));
    try {
      const pdf = join(folder, 'sheet.pdf');
      await writeFile(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
      const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
      assert.match(info, /Page size:\s+59[45]\.\d+ x 84[12]\.\d+ pts \(A4\)/);
      const count = Number(/Pages:\s+(\d+)/.exec(info)[1]);
      const pages = Array.from({ length: count }, (_, at) => execFileSync('pdftotext', ['-f', String(at + 1), '-l', String(at + 1), '-layout', pdf, '-'],
        { encoding: 'utf8' }).replace(/\s+/g, ' ').trim());
      const { exercises } = await shownSheet(page);
      const answersFrom = pages.findIndex((text) => text.startsWith('Výsledky'));
      assert.ok(answersFrom > 0, 'a page starts with the answers');
      assert.ok(!pages.slice(0, answersFrom).some((text) => text.includes('Výsledky')), 'no answer before that page');
      assert.ok(pages[0].startsWith('Pracovní list: kvadratické rovnice'));
      // Each task whole on one page before the answers, and a graph's task on
      // the page of its last prompt.
      for (const exercise of exercises) {
        const on = pages.slice(0, answersFrom).filter((text) => text.includes(exercise.task)).length;
        assert.ok(on >= 1, `${exercise.number}. whole on a page`);
      }
      for (const text of pages.slice(0, answersFrom)) {
        const graphs = text.split('Z grafu určete vrchol a průsečíky s osami.').length - 1;
        assert.equal(text.split('Průsečík s osou y:').length - 1, graphs, 'a graph exercise kept whole');
      }
      pages.forEach((text, at) => assert.ok(text.endsWith(`strana ${at + 1} / ${count}`) && text.includes('Pracovní list č. 7'), `page ${at + 1}'s foot`));
      if (shots) {
        execFileSync('pdftoppm', ['-r', '60', '-png', '-f', '1', '-l', '1', pdf, `${shots}/sheet-print-first`]);
        execFileSync('pdftoppm', ['-r', '60', '-png', '-f', String(answersFrom + 1), '-l', String(answersFrom + 1), pdf, `${shots}/sheet-print-answers`]);
      }
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
    if (shots) {
      await page.emulateMediaType('print');
      await page.screenshot({ path: `${shots}/sheet-print-media.png`, fullPage: true });
    }
    await page.close();
  });

  test('"Tisk" prints', async () => {
    const page = await openSheet('?pocet=4&seed=1');
    await page.evaluate(() => { window.print = () => { window.printed = (window.printed ?? 0) + 1; }; });
    await page.click('#print');
    assert.equal(await page.evaluate(() => window.printed), 1);
    await page.close();
  });

  for (const [name, profile] of Object.entries(profiles)) {
    test(`axe-core finds no violation on the ${name}`, async () => {
      const page = await openSheet('?pocet=12&seed=42', profile);
      assert.deepEqual(await axe(page), []);
      // Nothing wider than the screen.
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'no sideways scroll');
      if (shots) {
        await page.screenshot({ path: `${shots}/sheet-${name}.png` });
        await page.screenshot({ path: `${shots}/sheet-${name}-full.png`, fullPage: true });
      }
      await page.close();
    });
  }
});

describe('the worksheet beside the main page', () => {
  test('the main page loads none of it and links to it', async () => {
    const page = await browser.newPage();
    await page.setViewport(profiles.laptop);
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url()).pathname));
    await page.goto(address);
    await page.waitForSelector('html[data-ready]');
    assert.deepEqual(requested.filter((path) => /sheet|pracovni/.test(path)), []);
    await Promise.all([page.waitForNavigation(), page.click('a[href="pracovni-list.html"]')]);
    await page.waitForSelector('html[data-ready]');
    assert.equal((await shownSheet(page)).exercises.length, 12);
    await page.close();
  });

  test('offline once opened', async () => {
    const page = await openSheet('', profiles.laptop, address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.goto(`${address}pracovni-list.html?pocet=5&seed=3`);
    await page.waitForSelector('html[data-ready]');
    const online = await shownSheet(page);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.deepEqual(await shownSheet(page), online);
    await page.setOfflineMode(false);
    await page.close();
  });

  test('opened from a file, without a server', async () => {
    const page = await openSheet('', profiles.laptop, `${pathToFileURL(`${site}/pracovni-list.html`).href}?pocet=5&seed=3`);
    assert.equal((await shownSheet(page)).exercises.length, 5);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
