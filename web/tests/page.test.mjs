// The page in Debian's Chromium, headless: a student's tasks through the
// page's own controls, with the texts the desktop windows show (the session
// tests hold the same ones). Run by tools/web_test.sh:
//   PARABOLA_SITE=<built site folder> PARABOLA_SHOTS=<folder> node --test page.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';

const site = process.env.PARABOLA_SITE;
const shots = process.env.PARABOLA_SHOTS;
const chromium = process.env.PARABOLA_CHROMIUM ?? '/usr/bin/chromium';

let server;
let browser;
let address;

before(async () => {
  server = await serve(site);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh page with the core loaded; an alert() fails the test, as faults
// must show beside their control.
async function openPage(viewport = { width: 1280, height: 900 }, url = address) {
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

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text) await page.type(selector, text);
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const visible = (page, selector) => page.$eval(selector, (element) => !element.closest('[hidden]'));

async function coefficients(page, a, b, c) {
  await typeInto(page, '#field-3', a);
  await typeInto(page, '#field-4', b);
  await typeInto(page, '#field-5', c);
  await page.click('#compute-coefficients');
}

async function toGraph(page) {
  await coefficients(page, '1', '-5', '6');
  await page.click('#draw-graph');
  await page.waitForSelector('#picture svg');
}

const graphState = (page) => page.evaluate(() => window.parabola.state.graph);

describe('computations show the desktop texts', () => {
  // The rows of the session tests' table, as the main window shows them.
  const cases = [
    { name: 'roots 3 and -2', roots: ['3', '-2', '1'], settled: ['3', '-2', '1'], discriminant: 'D = 25',
      radical: '√D = 5', root1: '3', root2: '-2', equation: ' x2  - x - 6 = 0' },
    { name: 'no real roots', coefficients: ['2', '4', '5'], settled: ['2', '4', '5'], discriminant: 'D <  0',
      radical: '', root1: 'není v R', root2: 'není v R', equation: '2 x2 + 4 x + 5 = 0' },
    { name: 'empty roots take defaults', roots: ['', '', ''], settled: ['0', '0', '1'], discriminant: 'D = 0',
      radical: '√D = 0', root1: '0', root2: '0', equation: ' x2 + 0 x + 0 = 0' },
    { name: 'zero a and unreadable texts', coefficients: ['0', 'abc', ''], settled: ['1', '0', '0'],
      discriminant: 'D = 0', radical: '√D = 0', root1: '0', root2: '0', equation: ' x2 + 0 x + 0 = 0' },
    { name: 'minus twelve', coefficients: ['-12', '0', '12'], settled: ['-12', '0', '12'], discriminant: 'D = 576',
      radical: '√D = 24', root1: '-1', root2: '1', equation: '-12 x2 + 0 x + 12 = 0' },
  ];
  let page;
  before(async () => { page = await openPage(); });
  after(async () => { await page.close(); });

  for (const c of cases) {
    test(c.name, async () => {
      const fields = c.roots ? ['#field-0', '#field-1', '#field-2'] : ['#field-3', '#field-4', '#field-5'];
      for (const [index, value] of (c.roots ?? c.coefficients).entries()) await typeInto(page, fields[index], value);
      await page.click(c.roots ? '#compute-roots' : '#compute-coefficients');
      for (const [index, selector] of fields.entries())
        assert.equal(await page.$eval(selector, (input) => input.value), c.settled[index]);
      assert.equal(await text(page, '#discriminant'), c.discriminant);
      assert.equal(await text(page, '#radical'), c.radical);
      assert.equal(await text(page, '#root-1'), c.root1);
      assert.equal(await text(page, '#root-2'), c.root2);
      assert.equal(await text(page, '#equation .shown'), c.equation);
      assert.equal(await page.$eval('#equation sup', (sup) => sup.textContent), '2');
      // Announced once, in words.
      await page.waitForFunction(() => document.getElementById('announce').textContent !== '');
      assert.match(await text(page, '#announce'), /rovná se/);
    });
  }

  test('the vertex of roots 3 and -2', async () => {
    await typeInto(page, '#field-0', '3');
    await typeInto(page, '#field-1', '-2');
    await typeInto(page, '#field-2', '1');
    await page.click('#compute-roots');
    assert.equal(await text(page, '#vertex-x .shown'), 'xv = 0,5');
    assert.equal(await text(page, '#vertex-y .shown'), 'yv = -6,25');
    // A screen reader hears words in place of the symbols.
    assert.equal(await text(page, '#vertex-y .visually-hidden'), 'y vrcholu minus 6,25');
    assert.equal(await text(page, '#equation .visually-hidden'), 'x na druhou minus x minus 6 rovná se 0');
  });

  test('a fault shows beside its group and leaves the earlier results', async () => {
    await coefficients(page, '2', '4', '5');
    await coefficients(page, '1E19', '0', '0');
    assert.ok(await visible(page, '#coefficients-fault'));
    assert.equal(await text(page, '#coefficients-fault'), 'Neplatná operace s reálným číslem.');
    assert.ok(!(await visible(page, '#roots-fault')));
    assert.equal(await text(page, '#root-1'), 'není v R');
    // The next step clears it.
    await coefficients(page, '1', '0', '0');
    assert.ok(!(await visible(page, '#coefficients-fault')));
    assert.deepEqual(page.errors, []);
  });
});

describe('the graph', () => {
  let page;
  before(async () => {
    page = await openPage();
    await toGraph(page);
  });
  after(async () => { await page.close(); });

  test('shows the engine picture with its caption and description', async () => {
    assert.ok(await visible(page, '#graph-window'));
    assert.ok(!(await visible(page, '#main-window')));
    assert.equal((await graphState(page)).caption, 'y = x² - 5 x + 6');
    const picture = await page.$eval('#picture svg', (svg) => svg.outerHTML);
    assert.match(picture, /viewBox="0 0 1002 641"/);
    assert.match(picture, /Parabola 1\.0/);
    const description = await text(page, '#picture-description');
    assert.match(description, /^Graf funkce y rovná se x na druhou minus 5 x plus 6\./);
    assert.match(await page.$eval('#picture', (element) => element.getAttribute('aria-label')), /na druhou/);
  });

  test('the discriminant panel shows in the picture without a redraw', async () => {
    const panelText = () => page.$eval('#picture svg', (svg) => [...svg.querySelectorAll('text')]
      .map((label) => label.textContent).filter((label) => label.startsWith('D ')).join('|'));
    assert.equal(await panelText(), '');
    await page.click('[data-box="8"]');
    assert.equal(await panelText(), 'D =|D = ');
    await page.click('[data-box="8"]');
    assert.equal(await panelText(), '');
  });

  test('zoom and shift by wheel, keys and buttons, then the reset', async () => {
    const before = await graphState(page);
    const box = await (await page.$('#picture')).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel({ deltaY: -100 });
    await page.waitForFunction((redraws) => window.parabola.state.graph.redraws > redraws, {}, before.redraws);
    let after = await graphState(page);
    assert.deepEqual(after.positions.slice(0, 2), [1, 1]);

    await page.focus('#picture');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowUp');
    after = await graphState(page);
    assert.deepEqual(after.positions.slice(2), [1, 1]);
    assert.notEqual(await text(page, '#picture-description'), '');

    // Dragging to the left moves the origin as the right arrow does.
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 - box.width / 12, box.y + box.height / 2, { steps: 4 });
    await page.mouse.up();
    assert.ok((await graphState(page)).positions[2] > 1);

    await page.click('[data-step="0,-1"]');
    assert.deepEqual((await graphState(page)).positions.slice(0, 2), [0, 0]);

    await page.click('#reset-view');
    assert.deepEqual((await graphState(page)).positions, [0, 0, 0, 0]);
    assert.equal(await page.$eval('input[data-zoom="2"]', (input) => input.value), '0');
  });

  test('a stepper stops at its range', async () => {
    await page.$eval('input[data-zoom="0"]', (input) => {
      input.value = '-50';
      input.dispatchEvent(new Event('change'));
    });
    assert.equal((await graphState(page)).positions[0], -19);
    await page.click('#reset-view');
  });

  test('forty points in the table, the 41st only shown', async () => {
    await page.click('[data-box="7"]');
    assert.ok(await visible(page, '#table-window'));
    for (let x = 1; x <= 41; ++x) {
      await page.$eval('#x-field', (input, value) => {
        input.value = value;
        input.dispatchEvent(new Event('input'));
      }, `${x / 10}`.replace('.', ','));
      await page.click('#enter-point');
    }
    const rows = await page.$$eval('#points-table tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
    assert.equal(rows.length, 40);
    assert.deepEqual(rows[0], ['0,1', '5,51']);
    assert.deepEqual(rows[39], ['4', '2']);
    // The 41st: its y shows, it is not stored.
    assert.equal(await text(page, '#new-y'), '2,31');
    assert.match(await text(page, '#picture-description'), /Zadané body: 40/);

    await page.click('#delete-points');
    assert.equal(await page.$$eval('#points-table tbody tr', (trs) => trs.length), 1);
  });

  test('a point beyond the range shows its fault beside the X field and stores nothing', async () => {
    await typeInto(page, '#x-field', '1E4000');
    await page.click('#enter-point');
    assert.ok(await visible(page, '#point-fault'));
    assert.equal(await text(page, '#point-fault'), 'Přetečení reálného čísla.');
    assert.deepEqual((await page.evaluate(() => window.parabola.state)).table, [['', '']]);
    assert.deepEqual(page.errors, []);
  });

  test('"Zpět" brings the main window back', async () => {
    await page.click('#back');
    assert.ok(await visible(page, '#main-window'));
    assert.ok(!(await visible(page, '#graph-window')));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'field-0');
  });
});

describe('for every student', () => {
  test('the whole task with the keyboard alone', async () => {
    const page = await openPage();
    // The focus starts in x₁; the coefficients group follows the main buttons.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'field-0');
    const tabTo = async (id, key = 'Tab') => {
      for (let presses = 0; presses < 20; ++presses) {
        if (await page.evaluate(() => document.activeElement.id) === id) return;
        await page.keyboard.press(key);
      }
      assert.fail(`no Tab reaches ${id}`);
    };
    await tabTo('field-3');
    await page.keyboard.type('1');
    await page.keyboard.press('Tab');
    await page.keyboard.type('-5');
    await page.keyboard.press('Tab');
    await page.keyboard.type('6');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.equal(await text(page, '#root-1'), '3');
    await tabTo('draw-graph');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#picture svg');
    // Alt+B arms the X field; Enter enters the point.
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyB');
    await page.keyboard.up('Alt');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'x-field');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    assert.equal(await text(page, '#new-y'), '0');
    await page.keyboard.down('Shift');
    await tabTo('picture');
    await page.keyboard.up('Shift');
    await page.keyboard.press('+');
    assert.equal((await graphState(page)).positions[0], 1);
    await page.keyboard.press('0');
    assert.equal((await graphState(page)).positions[0], 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('every control has a name', async () => {
    const page = await openPage();
    await toGraph(page);
    await page.click('[data-box="7"]');
    const unnamed = [];
    const walk = (node) => {
      if (['button', 'textbox', 'checkbox', 'spinbutton'].includes(node.role) && !node.name?.trim())
        unnamed.push(node.role);
      node.children?.forEach(walk);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    assert.deepEqual(unnamed, []);
    await page.close();
  });

  test('offline once loaded', async () => {
    const page = await openPage();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await coefficients(page, '1', '-5', '6');
    assert.equal(await text(page, '#root-1'), '3');
    await page.setOfflineMode(false);
    await page.close();
  });

  test('opened from a file, without a server', async () => {
    const page = await openPage(undefined, pathToFileURL(`${site}/index.html`).href);
    await coefficients(page, '1', '-5', '6');
    assert.equal(await text(page, '#root-1'), '3');
    assert.equal(await text(page, '#root-2'), '2');
    assert.equal(await text(page, '#discriminant'), 'D = 1');
    await page.click('#draw-graph');
    await page.waitForSelector('#picture svg');
    assert.equal((await graphState(page)).caption, 'y = x² - 5 x + 6');
    // With "Křivka" ticked the curve is in the picture, as quadratic Bézier segments.
    const curve = () => page.$eval('#picture svg', (svg) => [...svg.querySelectorAll('path')]
      .some((path) => / Q /.test(path.getAttribute('d'))));
    assert.ok(!(await curve()));
    await page.click('[data-box="4"]');
    await page.waitForFunction(() => document.querySelector('[data-box="4"]').checked);
    assert.ok(await curve());
    if (shots) await page.screenshot({ path: `${shots}/graph-file.png`, fullPage: true });
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('screenshots at a phone and a projector width', async () => {
    for (const [width, height] of [[360, 640], [1920, 1080]]) {
      const page = await openPage({ width, height });
      await coefficients(page, '1', '-5', '6');
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
        `the page is wider than ${width} px`);
      if (shots) await page.screenshot({ path: `${shots}/main-${width}.png`, fullPage: true });
      await page.click('#draw-graph');
      await page.click('[data-box="4"]');
      await page.click('[data-box="8"]');
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
      if (shots) await page.screenshot({ path: `${shots}/graph-${width}.png`, fullPage: true });
      await page.close();
    }
  });
});
