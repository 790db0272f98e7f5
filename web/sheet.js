// The worksheet for a teacher: the count, the seed and the kinds of exercise
// shown, then the sheet and its answers laid out for A4 print. The exercises,
// their answers, the working and the graphs are the program core's
// (parabola-sheet.js, sheet.cpp), the same for a seed as the command line's
// PDF; this view lays them out, keeps the form in the address and prints.
// The kinds only choose what is shown: the sheet is always generated whole,
// so that a seed gives the same exercises whatever is hidden.
// A classic script, not a module: browsers run no modules from a file://
// address.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);

  // --- The core --------------------------------------------------------------

  // Text widths for the graphs' labels, as the browser will draw them.
  function textMeasure() {
    const context = document.createElement('canvas').getContext('2d');
    if (!context) return undefined;
    return (font, text) => {
      context.font = font;
      return Math.round(context.measureText(text).width);
    };
  }

  const load = (src) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${src} chybí`));
    document.head.append(script);
  });

  // From a file the browser fetches nothing: the core's bytes come from a script.
  async function startCore() {
    await load('parabola-sheet.js');
    const options = { measureText: textMeasure() };
    if (location.protocol === 'file:') {
      await load('parabola-sheet.wasm.js');
      const text = atob(self.parabolaSheetWasm);
      options.wasmBinary = Uint8Array.from(text, (character) => character.charCodeAt(0));
    }
    const module = await createParabolaSheet(options);
    return (count, seed) => JSON.parse(module.ccall('pb_sheet', 'string', ['string', 'string'], [count, seed]));
  }

  // --- The form and the address ----------------------------------------------

  const kindBoxes = () => [...document.querySelectorAll('input[name=druh]')];
  const shownKinds = () => kindBoxes().filter((box) => box.checked).map((box) => box.value);

  function randomSeed() {
    return crypto.getRandomValues(new BigUint64Array(1))[0].toString();
  }

  // ?pocet=12&seed=42&druhy=equation,graph opens that sheet; no seed, a new one.
  function readAddress() {
    const query = new URLSearchParams(location.search);
    if (query.has('pocet')) $('count').value = query.get('pocet');
    $('seed').value = query.get('seed') ?? randomSeed();
    if (query.has('druhy')) {
      const kinds = query.get('druhy').split(',');
      for (const box of kindBoxes()) box.checked = kinds.includes(box.value);
    }
  }

  function writeAddress() {
    const query = new URLSearchParams({ pocet: $('count').value.trim(), seed: $('seed').value.trim() });
    const kinds = shownKinds();
    if (kinds.length < kindBoxes().length) query.set('druhy', kinds.join(','));
    // A file:// address may refuse a changed query; the sheet stands anyway.
    try {
      history.replaceState(null, '', `?${query}`);
    } catch {
      // nothing to keep
    }
  }

  function showMessage(field, message) {
    const shown = $(`${field}-message`);
    shown.textContent = message ?? '';
    shown.hidden = !message;
    if (message) $(field).setAttribute('aria-invalid', 'true');
    else $(field).removeAttribute('aria-invalid');
  }

  // --- The sheet -------------------------------------------------------------

  function element(tag, properties = {}, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(properties)) {
      if (name === 'className') made.className = value;
      else made.setAttribute(name, value);
    }
    made.append(...children);
    return made;
  }

  // Markup the core wrote (MathML, SVG) inside an element of the page.
  function markup(tag, properties, source) {
    const made = element(tag, properties);
    made.innerHTML = source;
    return made;
  }

  // Lines to write on, as many as the PDF leaves.
  const writingLines = { roots: 1, equation: 3, inequality: 2 };

  function blankLines(count) {
    return element('div', { className: 'lines', 'aria-hidden': 'true' },
      ...Array.from({ length: count }, () => element('span')));
  }

  // A blank to write in, named for a screen reader.
  const blank = (name) => element('span', { className: 'blank', role: 'img', 'aria-label': `${name}: prázdné místo` });

  function graphPrompts() {
    return element('div', { className: 'prompts' },
      element('p', {}, 'Vrchol: V = [', blank('x vrcholu'), ';', blank('y vrcholu'), ']'),
      element('p', {}, 'Průsečíky s osou x:', element('br'), blank('průsečíky s osou x')),
      element('p', {}, 'Průsečík s osou y:', element('br'), blank('průsečík s osou y')));
  }

  function exerciseItem(exercise, number) {
    const item = element('li', { className: `exercise ${exercise.kind}`, value: number },
      element('p', { className: 'task' }, exercise.task));
    if (exercise.kind === 'graph') {
      const figure = element('div', { className: 'graph-task' });
      if (exercise.picture) {
        figure.append(markup('figure', { className: 'graph-picture', role: 'img', 'aria-label': `Graf paraboly k úloze ${number}` },
          exercise.picture));
      }
      figure.append(graphPrompts());
      item.append(figure);
    } else {
      item.append(blankLines(writingLines[exercise.kind]));
    }
    return item;
  }

  function answerItem(exercise, number) {
    const row = element('div', { className: 'answer-row' }, element('p', { className: 'given' }, exercise.given));
    const item = element('li', { className: 'answer-item', value: number }, row);
    const solution = element('div', { className: 'solution' });
    // The working scrolls sideways on a phone rather than being cut.
    if (exercise.working) {
      solution.append(markup('div', { className: 'steps', tabindex: '0', role: 'region', 'aria-label': `Postup k úloze ${number}` },
        exercise.working));
    }
    solution.append(element('p', { className: exercise.working ? 'answer worked' : 'answer' },
      exercise.shortAnswer ?? exercise.answer));
    row.append(solution);
    return item;
  }

  // The exercises shown, numbered from 1 in the generator's order, under the
  // heading of their kind.
  function sections(shown, item, headingTag) {
    const parts = [];
    let list = null;
    shown.forEach((exercise, index) => {
      if (!list || list.dataset.kind !== exercise.kind) {
        list = element('ol', { 'data-kind': exercise.kind });
        parts.push(element('section', { className: 'kind' }, element(headingTag, {}, exercise.section), list));
      }
      list.append(item(exercise, index + 1));
    });
    return parts;
  }

  let sheet = null;  // the last sheet the core gave

  function render() {
    const place = $('sheet');
    const kinds = shownKinds();
    const shown = sheet ? sheet.exercises.filter((exercise) => kinds.includes(exercise.kind)) : [];
    place.replaceChildren();
    place.hidden = shown.length === 0;
    $('print').disabled = shown.length === 0;
    if (!sheet) return;
    if (shown.length === 0) {
      $('status').textContent = 'Není vybrán žádný druh úloh, který list obsahuje.';
      return;
    }
    const number = `Pracovní list č. ${sheet.seed}`;
    document.documentElement.style.setProperty('--sheet-number', JSON.stringify(number));
    place.append(
      element('article', { className: 'exercises', 'aria-labelledby': 'sheet-title' },
        element('header', { className: 'sheet-head' },
          element('h2', { id: 'sheet-title' }, sheet.title),
          element('p', { className: 'sheet-number' }, number),
          element('p', { className: 'name-line' },
            element('span', {}, 'Jméno:', blank('jméno')),
            element('span', {}, 'Třída:', blank('třída')),
            element('span', {}, 'Datum:', blank('datum')))),
        ...sections(shown, exerciseItem, 'h3')),
      element('article', { className: 'answers', 'aria-labelledby': 'answers-title' },
        element('header', { className: 'sheet-head' },
          element('h2', { id: 'answers-title' }, sheet.answersTitle),
          element('p', { className: 'sheet-number' }, number)),
        ...sections(shown, answerItem, 'h3')));
    $('status').textContent = shown.length === sheet.exercises.length
      ? `${number}: úloh ${shown.length}.`
      : `${number}: zobrazeno úloh ${shown.length} z ${sheet.exercises.length}.`;
  }

  let makeSheet = null;

  function generate() {
    const answer = makeSheet($('count').value, $('seed').value);
    showMessage('count', answer.countError);
    showMessage('seed', answer.seedError);
    const refused = answer.countError ?? answer.seedError;
    // A refused form leaves no sheet: what prints is always what the form says.
    sheet = refused ? null : answer;
    if (refused) $('status').textContent = 'List nevznikl: oprav zvýrazněné pole.';
    render();
    writeAddress();
    window.parabolaSheet.shown += 1;
  }

  window.parabolaSheet = { shown: 0 };

  readAddress();
  $('sheet-form').addEventListener('submit', (event) => {
    event.preventDefault();
    generate();
  });
  $('new-seed').addEventListener('click', () => {
    $('seed').value = randomSeed();
    generate();
  });
  for (const box of kindBoxes()) {
    box.addEventListener('change', () => {
      render();
      writeAddress();
    });
  }
  $('print').addEventListener('click', () => window.print());

  startCore().then((core) => {
    makeSheet = core;
    $('make').disabled = false;
    generate();
    document.documentElement.dataset.ready = '';
  }).catch((error) => {
    $('status').textContent = `Pracovní list se nepodařilo spustit: ${error.message}`;
  });
})();
