// The page in Debian's Chromium, headless: a pupil's tasks at a phone, a
// tablet and a laptop size through the page's own controls, with the texts
// the desktop windows show (the session tests hold the same ones), and
// axe-core over every state. Run by tools/web_test.sh:
//   PARABOLA_SITE=<built site folder> PARABOLA_SHOTS=<folder> node --test page.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { axeSource, closeBrowser, openBrowser, profiles } from './browser.mjs';

const site = process.env.PARABOLA_SITE;
const shots = process.env.PARABOLA_SHOTS;

let server;
let browser;
let address;

before(async () => {
  ({ server, browser, address } = await openBrowser(site));
});

after(() => closeBrowser({ server, browser }));

// A fresh page, in a context of its own when asked, shown once the core has
// answered; an alert() or an error of the page fails the test.
async function openPage(viewport = profiles.laptop, url = address, context = browser) {
  const page = await context.newPage();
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

const settled = (page) => page.evaluate(() => window.parabola.whenShown());
const answers = (page) => page.evaluate(() => window.parabola.answers);
// Until the page has shown an answer after the given count: an event sent to
// the page may reach it after the call that sent it returns.
async function answered(page, count) {
  await page.waitForFunction((before) => window.parabola.answers > before, {}, count);
  await settled(page);
}
const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const value = (page, selector) => page.$eval(selector, (element) => element.value);
const answer = (page) => page.evaluate(() => window.parabola.answer);
const pageState = (page) => page.evaluate(() => window.parabola.state);
const spokenless = (page, selector) => page.$eval(selector, (element) => element.querySelector('[aria-hidden]')?.textContent ?? '');

async function typeInto(page, selector, typed) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (typed) await page.type(selector, typed);
  // Past the typing pause, then until the answer for the last text shows.
  await new Promise((done) => setTimeout(done, 80));
  await settled(page);
}

async function coefficients(page, a, b, c) {
  await typeInto(page, '#field-3', a);
  await typeInto(page, '#field-4', b);
  await typeInto(page, '#field-5', c);
}

async function roots(page, x1, x2, a) {
  await page.click('input[name=group][value=roots]');
  await typeInto(page, '#field-0', x1);
  await typeInto(page, '#field-1', x2);
  await typeInto(page, '#field-2', a);
}

const hasCurve = (page) => page.$eval('#picture', (picture) => [...picture.querySelectorAll('path')]
  .some((path) => / Q /.test(path.getAttribute('d'))));

// The smallest font size of the picture's texts as shown, in CSS pixels.
const smallestText = (page) => page.$eval('#picture svg', (svg) => {
  const scale = svg.getScreenCTM().a;
  return Math.min(...[...svg.querySelectorAll('text')].map((label) => parseFloat(getComputedStyle(label).fontSize) * scale));
});

// The picture's caption and panel (its maroon and teal texts) over its other
// texts, the axis numbers and the values: each pair that shares more than a
// pixel's edge.
const labelsOverTexts = (page) => page.$eval('#picture svg', (svg) => {
  const texts = [...svg.querySelectorAll('text')];
  const isLabel = (text) => ['#800000', '#008080'].includes(text.getAttribute('fill'));
  const meet = (a, b) => a.x + 1 < b.x + b.width && b.x + 1 < a.x + a.width
    && a.y + 1 < b.y + b.height && b.y + 1 < a.y + a.height;
  const labels = texts.filter(isLabel);
  const others = texts.filter((text) => !isLabel(text));
  return {
    labels: labels.map((label) => label.textContent),
    covered: labels.flatMap((label) => others.filter((other) => meet(label.getBBox(), other.getBBox()))
      .map((other) => `${label.textContent} over ${other.textContent}`)),
  };
});

const view = async (page) => (await answer(page)).view;

// The picture's box on the screen, scrolled into view first.
async function pictureBox(page) {
  await page.$eval('#picture', (picture) => picture.scrollIntoView({ block: 'center' }));
  return (await page.$('#picture')).boundingBox();
}

async function axe(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
}

// Two fingers on the picture moving apart (or together) about its centre.
async function pinch(page, from, to) {
  const box = await pictureBox(page);
  const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const session = await page.createCDPSession();
  const fingers = (spread) => [{ x: centre.x - spread, y: centre.y, id: 1 }, { x: centre.x + spread, y: centre.y, id: 2 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(from) });
  for (let step = 1; step <= 5; ++step)
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(from + ((to - from) * step) / 5) });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

async function drag(page, dx, dy) {
  const box = await pictureBox(page);
  const start = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(start.x + dx, start.y + dy, { steps: 6 });
  await page.mouse.up();
}

describe('results show the desktop texts', () => {
  // The rows of the session tests' table as the results show them; texts the
  // core refuses are marked at their field and nothing is computed.
  const cases = [
    { name: 'roots 3 and -2', roots: ['3', '-2', '1'], discriminant: 'D = 25', radical: '√D = 5',
      root1: 'x1 = 3', root2: 'x2 = -2', equation: 'x2  - x - 6 = 0' },
    { name: 'no real roots', coefficients: ['2', '4', '5'], discriminant: 'D <  0', radical: '',
      root1: 'x1 = není v R', root2: 'x2 = není v R', equation: '2 x2 + 4 x + 5 = 0' },
    { name: 'minus twelve', coefficients: ['-12', '0', '12'], discriminant: 'D = 576', radical: '√D = 24',
      root1: 'x1 = -1', root2: 'x2 = 1', equation: '-12 x2 + 0 x + 12 = 0' },
    { name: 'a decimal point reads as the comma', coefficients: ['1.5', '-5', '2'], discriminant: 'D = 13',
      radical: '√D = 3,61', root1: 'x1 = 2,87', root2: 'x2 = 0,46', equation: '1,5 x2 - 5 x + 2 = 0' },
    { name: 'zero a, a word and a huge number are refused', coefficients: ['0', 'abc', '1e5000'],
      refused: ['„0“: parabola potřebuje a ≠ 0', '„abc“ není číslo', '„1e5000“ je mimo rozsah čísel'] },
  ];
  let page;
  before(async () => { page = await openPage(); });
  after(async () => { await page.close(); });

  for (const row of cases) {
    test(row.name, async () => {
      await page.click(`input[name=group][value=${row.roots ? 'roots' : 'coefficients'}]`);
      const fields = row.roots ? ['#field-0', '#field-1', '#field-2'] : ['#field-3', '#field-4', '#field-5'];
      const typed = row.roots ?? row.coefficients;
      for (const [index, typedText] of typed.entries()) await typeInto(page, fields[index], typedText);
      // Nothing typed is ever rewritten.
      for (const [index, selector] of fields.entries()) assert.equal(await value(page, selector), typed[index]);
      if (row.refused) {
        for (const [index, message] of row.refused.entries()) {
          const field = fields[index].slice(1);
          assert.equal(await page.$eval(`#${field}`, (input) => input.getAttribute('aria-invalid')), 'true');
          const described = await page.$eval(`#${field}`, (input) => input.getAttribute('aria-describedby'));
          assert.equal(await text(page, `#${described}`), message);
        }
        assert.equal(await spokenless(page, '#root-1'), '');
        assert.equal(await page.$('#picture svg'), null);
        return;
      }
      assert.equal(await text(page, '#discriminant'), row.discriminant);
      assert.equal(await text(page, '#radical'), row.radical);
      assert.equal(await spokenless(page, '#root-1'), row.root1);
      assert.equal(await spokenless(page, '#root-2'), row.root2);
      assert.equal(await spokenless(page, '#equation'), row.equation);
      assert.ok(await hasCurve(page), 'the curve is drawn by default');
    });
  }

  test('a fault of the arithmetic shows beside the results, with no result left', async () => {
    await page.click('input[name=group][value=coefficients]');
    await coefficients(page, '2', '4', '5');
    await typeInto(page, '#field-3', '1E19');
    await typeInto(page, '#field-4', '0');
    assert.equal(await text(page, '#fault'), 'Neplatná operace s reálným číslem.');
    for (const id of ['#discriminant', '#root-1', '#vertex-x', '#equation']) assert.equal(await text(page, id), '');
    await typeInto(page, '#field-3', '1');
    assert.equal(await page.$eval('#fault', (fault) => fault.hidden), true);
    assert.deepEqual(page.errors, []);
  });

  test('Enter computes and reads the results out', async () => {
    await coefficients(page, '1', '-5', '');
    await page.focus('#field-5');
    await page.keyboard.type('6');
    await page.keyboard.press('Enter');
    await settled(page);
    await page.waitForFunction(() => document.getElementById('announce').textContent !== '');
    assert.match(await text(page, '#announce'), /x₁ rovná se/);
  });
});

for (const [name, profile] of Object.entries(profiles)) {
  describe(`a pupil's task on the ${name}`, () => {
    let page;
    before(async () => { page = await openPage(profile); });
    after(async () => { await page.close(); });

    test('solve: results, graph and texts of at least 12 CSS px, all on one page', async () => {
      await coefficients(page, '1.5', '-5', '2');
      assert.equal(await spokenless(page, '#root-1'), 'x1 = 2,87');
      assert.equal(await spokenless(page, '#root-2'), 'x2 = 0,46');
      assert.ok(await hasCurve(page));
      const smallest = await smallestText(page);
      console.log(`${name}: the picture's smallest text is ${smallest.toFixed(2)} CSS px`);
      assert.ok(smallest >= 12, `a text of the picture is ${smallest} CSS px`);
      // Drawn at its own size: the picture's coordinates are its CSS pixels × 4/3.
      const [cssWidth, viewBox] = await page.$eval('#picture svg', (svg) => [svg.clientWidth, svg.viewBox.baseVal.width]);
      assert.ok(Math.abs(viewBox - cssWidth * 4 / 3) <= 2, `${viewBox} for ${cssWidth} CSS px`);
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'wider than the screen');
      if (name !== 'phone') {
        // Beside each other: the fields, the results and the graph in one screen.
        for (const id of ['#field-5', '#root-2', '#picture']) {
          const box = await (await page.$(id)).boundingBox();
          assert.ok(box.y + Math.min(box.height, 100) <= profile.height, `${id} is below the screen`);
        }
      }
    });

    test('build from roots, the other group kept', async () => {
      await roots(page, '3', '-2', '2');
      assert.equal(await spokenless(page, '#equation'), '2 x2 - 2 x - 12 = 0');
      await page.click('input[name=group][value=coefficients]');
      await settled(page);
      assert.equal(await value(page, '#field-3'), '1.5');
      assert.equal(await spokenless(page, '#root-1'), 'x1 = 2,87');
    });

    test('slide a: the field, the results and the graph follow', async () => {
      await page.focus('#slider-3');
      // In the page: from the slider's move to its picture shown (the core in
      // its worker and the page's rendering); around it, the driver's round trip.
      const inPage = [];
      const roundTrip = [];
      for (let step = 0; step < 12; ++step) {
        const started = Date.now();
        await page.keyboard.press(step < 6 ? 'ArrowRight' : 'ArrowLeft');
        await settled(page);
        roundTrip.push(Date.now() - started);
        inPage.push(await page.evaluate(() => window.parabola.lastSolve));
      }
      const median = (times) => [...times].sort((a, b) => a - b)[6];
      console.log(`${name}: a slider step shows in ${median(inPage).toFixed(1)} ms in the page, ${median(roundTrip)} ms `
        + `with the driver (medians of 12; at most ${Math.max(...inPage).toFixed(1)} ms in the page)`);
      await page.keyboard.press('ArrowRight');
      await settled(page);
      assert.equal(await value(page, '#field-3'), '1,6');
      assert.equal(await page.$eval('#slider-3', (slider) => slider.getAttribute('aria-valuetext')), '1,6');
      assert.equal(await spokenless(page, '#root-1'), 'x1 = 2,65');
    });

    test('zoom in: pinch or wheel, then drag', async () => {
      const before = await view(page);
      let count = await answers(page);
      if (profile.hasTouch) {
        await pinch(page, 40, 100);
      } else {
        const box = await pictureBox(page);
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.wheel({ deltaY: -200 });
      }
      await answered(page, count);
      const zoomed = await view(page);
      assert.ok(zoomed.xmax - zoomed.xmin < 0.8 * (before.xmax - before.xmin), 'zooming in makes things larger');
      // About the centre: the middle stays where it was.
      const middle = (range) => (range.xmin + range.xmax) / 2;
      assert.ok(Math.abs(middle(zoomed) - middle(before)) < 0.05 * (before.xmax - before.xmin));
      // A drag to the left shows what lies to the right.
      count = await answers(page);
      await drag(page, -60, 0);
      await answered(page, count);
      assert.ok((await view(page)).xmin > zoomed.xmin);
      assert.ok(await smallestText(page) >= 12);
      // "Přiblížit" makes things larger, about the middle.
      const dragged = await view(page);
      await page.click('#zoom-in');
      await settled(page);
      const buttoned = await view(page);
      assert.ok(Math.abs((buttoned.xmax - buttoned.xmin) * 1.25 - (dragged.xmax - dragged.xmin)) < 1e-6);
      // A double tap brings the view of the start back, and enters no point.
      const box = await pictureBox(page);
      count = await answers(page);
      if (profile.hasTouch) {
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      } else {
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { count: 2 });
      }
      await answered(page, count);
      await new Promise((done) => setTimeout(done, 400));
      assert.deepEqual(await view(page), before);
      assert.deepEqual((await pageState(page)).points, []);
    });

    test('tap a point on the curve', async () => {
      const box = await pictureBox(page);
      if (profile.hasTouch) await page.touchscreen.tap(box.x + box.width * 0.3, box.y + box.height * 0.5);
      else await page.mouse.click(box.x + box.width * 0.3, box.y + box.height * 0.5);
      await page.waitForFunction(() => window.parabola.state.points.length === 1);
      await settled(page);
      const rows = await page.$$eval('#points-table tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
      assert.equal(rows.length, 1);
      assert.match(rows[0][1], /^-?\d+(,\d+)?$/);
      // Typed: Enter in the x field always enters a point.
      await typeInto(page, '#x-field', '2');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.parabola.state.points.length === 2);
      await settled(page);
      const typed = await page.$$eval('#points-table tbody tr', (trs) => [...trs.at(-1).cells].map((td) => td.textContent));
      assert.deepEqual(typed.slice(0, 2), ['2', '-1,6']);
      // A text that is no number is refused beside the field, in Czech.
      await typeInto(page, '#x-field', 'abc');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.getElementById('x-message').hidden);
      assert.equal(await text(page, '#x-message'), '„abc“ není číslo');
      await page.click('#points-table tbody tr:last-child button');
      await settled(page);
      assert.match(await text(page, '#picture-description'), /Zadané body: 2/);
      // Each row deletes its own point; the others stay as they were.
      await page.click('#points-table tbody tr:first-child button');
      await settled(page);
      assert.deepEqual(await page.$$eval('#points-table tbody tr', (trs) => trs.map((tr) => tr.cells[0].textContent)), ['2']);
      await page.click('#undo');
      await settled(page);
      assert.equal((await pageState(page)).points.length, 2);
    });

    test('share the link and open it in a new context', async () => {
      await page.click('[data-box="vertex"]');
      await settled(page);
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Odkaz'));
      const link = await page.evaluate(() => window.parabola.copiedLink);
      const context = await browser.createBrowserContext();
      const opened = await openPage(profile, link, context);
      assert.deepEqual(await pageState(opened), await pageState(page));
      const [mine, theirs] = [await answer(page), await answer(opened)];
      assert.equal(theirs.picture, mine.picture);
      assert.deepEqual(theirs.points, mine.points);
      if (shots) await opened.screenshot({ path: `${shots}/${name}-link.png`, fullPage: true });
      await context.close();
    });

    test('new task and undo', async () => {
      const before = await pageState(page);
      await page.click('#new-task');
      await settled(page);
      assert.equal(await value(page, '#field-3'), '');
      assert.equal(await page.$$eval('#points-table tbody tr', (trs) => trs.length), 0);
      await page.click('#undo');
      await settled(page);
      assert.deepEqual(await pageState(page), before);
      assert.equal(await value(page, '#field-3'), '1,6');
      // Ctrl+Z undoes the last typing too.
      await typeInto(page, '#field-5', '7');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Control');
      await settled(page);
      assert.equal(await value(page, '#field-5'), '2');
    });

    test('axe-core finds no violation', async () => {
      assert.deepEqual(await axe(page), []);
      if (shots) await page.screenshot({ path: `${shots}/${name}.png`, fullPage: true });
      assert.deepEqual(page.errors, []);
    });
  });
}

describe('links', () => {
  test('a hand-written link opens its task computed and drawn, with no click', async () => {
    const page = await openPage(profiles.phone, `${address}?a=1.5&b=-5&c=2`);
    assert.equal(await spokenless(page, '#root-1'), 'x1 = 2,87');
    assert.equal(await spokenless(page, '#root-2'), 'x2 = 0,46');
    assert.ok(await hasCurve(page));
    assert.ok(await smallestText(page) >= 12);
    assert.deepEqual(await axe(page), []);
    if (shots) await page.screenshot({ path: `${shots}/phone-link-by-hand.png` });
    await page.close();
  });

  test('the picture carries the caption and the panel, clear of its axis numbers', async () => {
    // The y axis near the left, where the caption stood over the top number.
    for (const [name, profile] of Object.entries(profiles)) {
      for (const query of ['?a=1&b=-5&c=6&s=k,b,bh,d', '?a=-0,5&b=0&c=8&s=k,p,ph,v,vh,d']) {
        const page = await openPage(profile, `${address}${query}`);
        const { labels, covered } = await labelsOverTexts(page);
        const { caption, panel } = await answer(page);
        const squashed = (text) => text.replace(/\s+/g, '').replace('²', '2');
        assert.equal(squashed(labels.slice(0, 3).join('')), squashed(caption), `${name} ${query}`);
        assert.deepEqual(labels.slice(3), [panel.name, panel.value, panel.radicalSign, panel.radicalName, panel.root]
          .filter((part) => part !== ''), `${name} ${query}`);
        assert.deepEqual(covered, [], `${name} ${query}`);
        assert.ok(await smallestText(page) >= 12);
        if (shots && query.includes('a=1&')) await (await page.$('#picture')).screenshot({ path: `${shots}/${name}-picture.png` });
        await page.close();
      }
    }
  });

  test('roots with a decimal comma', async () => {
    const page = await openPage(profiles.tablet, `${address}?x1=3&x2=-2&a=0,5`);
    assert.equal(await page.$eval('input[name=group][value=roots]', (radio) => radio.checked), true);
    assert.equal(await spokenless(page, '#equation'), '0,5 x2 - 0,5 x - 3 = 0');
    await page.close();
  });

  test('an unreadable link opens with its readable parts and a message', async () => {
    const page = await openPage(profiles.laptop, `${address}?a=2&b=x&c=1&v=1;2&w=3&p=1;nic`);
    assert.equal(await text(page, '#link-message'), 'Část odkazu nelze přečíst: pohled, „w“. Zbytek úlohy je otevřený.');
    assert.equal(await value(page, '#field-3'), '2');
    assert.equal(await text(page, '#message-4'), '„x“ není číslo');
    assert.deepEqual(await axe(page), []);
    await page.close();
  });
});

describe('the working', () => {
  test('under the results as MathML, open on a laptop and collapsed on a phone', async () => {
    for (const [profile, open] of [[profiles.laptop, true], [profiles.phone, false]]) {
      const page = await openPage(profile, `${address}?a=2&b=-3&c=-1`);
      await page.waitForSelector('#working math');
      assert.equal(await page.$eval('#working-section', (section) => section.open), open);
      const working = await page.$eval('#working', (element) => element.textContent);
      assert.match(working, /17/);
      assert.ok(await page.$('#working msqrt'), 'the square root as MathML');
      assert.match(working, /1,78/);
      assert.deepEqual(await axe(page), []);
      if (shots) {
        await page.$eval('#working-section', (section) => { section.open = true; });
        await (await page.$('#working-section')).screenshot({ path: `${shots}/working-${open ? 'laptop' : 'phone'}.png` });
      }
      await page.close();
    }
  });
});

describe('keys', () => {
  test('+ and − zoom both axes, Shift one of them, on a Czech layout too', async () => {
    const page = await openPage(profiles.laptop, `${address}?a=1&b=0&c=0`);
    await page.focus('#picture');
    const size = async () => {
      const range = await view(page);
      return [range.xmax - range.xmin, range.ymax - range.ymin];
    };
    const [width, height] = await size();
    await page.keyboard.press('NumpadAdd');
    await settled(page);
    let [zoomedWidth, zoomedHeight] = await size();
    assert.ok(Math.abs(zoomedWidth - width * 0.8) < 1e-9 && Math.abs(zoomedHeight - height * 0.8) < 1e-9);
    // Shift and the main keyboard's minus, which a Czech layout types as "_".
    // Puppeteer types the US layout, so the Czech key comes as its event.
    await page.evaluate(() => document.getElementById('picture').dispatchEvent(new KeyboardEvent('keydown',
      { key: '_', code: 'Slash', shiftKey: true, bubbles: true })));
    await settled(page);
    const [afterWidth, afterHeight] = await size();
    assert.ok(Math.abs(afterWidth - zoomedWidth) < 1e-9, 'Shift zooms y alone');
    assert.ok(afterHeight > zoomedHeight);
    await page.keyboard.press('0');
    await settled(page);
    assert.deepEqual(await size(), [width, height]);
    await page.close();
  });
});

describe('offline and from a file', () => {
  test('offline once loaded', async () => {
    const page = await openPage();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await coefficients(page, '1', '-5', '6');
    assert.equal(await spokenless(page, '#root-1'), 'x1 = 3');
    await page.setOfflineMode(false);
    await page.close();
  });

  test('opened from a file, without a server', async () => {
    const page = await openPage(profiles.laptop, pathToFileURL(`${site}/index.html`).href);
    await coefficients(page, '1', '-5', '6');
    assert.equal(await spokenless(page, '#root-1'), 'x1 = 3');
    assert.equal(await spokenless(page, '#root-2'), 'x2 = 2');
    assert.equal(await text(page, '#discriminant'), 'D = 1');
    assert.ok(await hasCurve(page));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
