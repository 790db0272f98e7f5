// The page: a view of the program core. It keeps the page's own state (the
// group, the six field texts, the switches, the view, the points), sends it
// whole to the core (core.js in a worker, binding.cpp's pb_task) whenever it
// changes, and renders what comes back: the readings of the fields, the
// results or the fault, the picture at the picture's size. The numbers, the
// number texts, the refusals, the faults and the spoken texts are the core's;
// the page owns only its interaction: live typing, sliders, zoom and drag,
// points by tapping, undo and the link.
// A classic script, not a module: browsers run no modules from a file://
// address, nor workers; there the core runs on the page's thread.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const groups = { coefficients: [3, 4, 5], roots: [0, 1, 2] };
  // The core's boxes that the page offers as switches, by their names in the
  // actions' text form (session/action.h), in the order they are set: a
  // box's values after the box.
  const switchBoxes = ['curve', 'intersections', 'intersection-values', 'vertex', 'vertex-values', 'point-markers',
    'point-values', 'discriminant'];
  // Their names in a link.
  const switchNames = {
    curve: 'k', intersections: 'p', 'intersection-values': 'ph', vertex: 'v', 'vertex-values': 'vh',
    'point-markers': 'b', 'point-values': 'bh', discriminant: 'd',
  };
  const defaultBoxes = ['curve', 'point-markers', 'point-values'];
  // The fields by their names in the actions' text form.
  const fieldNames = ['x1', 'x2', 'roots-a', 'a', 'b', 'c'];
  // Link parameters of the fields: the active group's a is "a".
  const fieldParameters = ['x1', 'x2', 'a', 'a', 'b', 'c'];
  // One text is 16 surface pixels (12 pt); the picture shows a surface pixel
  // at 3/4 of a CSS pixel or larger, so every text of it is at least 12 CSS px.
  const surfacePerCss = 4 / 3;

  const emptyState = () => ({
    group: 'coefficients', fields: ['', '', '', '', '', ''], boxes: [...defaultBoxes], view: null, points: [],
  });
  let state = emptyState();
  let answer = null;
  let view = null;  // the visible ranges of the last picture

  // --- The core --------------------------------------------------------------

  let solver;
  // When the page reached each stage of its start, for the measurement of the
  // time to the first picture (web/tests/navigation.mjs).
  const startStages = {};
  let pending = null;   // the newest request not yet sent
  let busy = false;
  const waiting = [];   // resolves once the page shows the newest state

  function startCore() {
    if (location.protocol !== 'file:' && typeof Worker === 'function') {
      const worker = self.parabolaWorker ?? new Worker('core.js');
      const replies = new Map();
      let next = 0;
      worker.onmessage = ({ data }) => {
        // The worker's stages in the page's clock (ms since the navigation).
        for (const [stage, time] of Object.entries(data.stages ?? {})) startStages[stage] = time - performance.timeOrigin;
        const reply = replies.get(data.id);
        replies.delete(data.id);
        if (data.error) reply.reject(new Error(data.error));
        else reply.resolve(data.answer);
      };
      solver = (request) => new Promise((resolve, reject) => {
        replies.set(++next, { resolve, reject });
        worker.postMessage({ id: next, request });
      });
      return Promise.resolve();
    }
    // From a file: the core's scripts on this thread, its bytes from a script.
    const load = (src) => new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} chybí`));
      document.head.append(script);
    });
    return load('parabola.js').then(() => load('parabola.wasm.js')).then(() => load('core.js')).then(() => {
      const text = atob(self.parabolaWasm);
      const bytes = new Uint8Array(text.length);
      for (let index = 0; index < text.length; ++index) bytes[index] = text.charCodeAt(index);
      return self.parabolaCore.start({ wasmBinary: bytes });
    }).then(() => {
      solver = (request) => Promise.resolve(self.parabolaCore.solve(request));
    });
  }

  function pictureSize() {
    const picture = $('picture');
    return [Math.max(40, Math.floor(picture.clientWidth * surfacePerCss)),
      Math.max(40, Math.floor(picture.clientHeight * surfacePerCss))];
  }

  // A text in the actions' text form: quoted, with C-style escapes.
  function quoted(text) {
    return `"${text.replace(/[\\"]/g, '\\$&')
      .replace(/[\x00-\x1f\x7f]/g, (character) => `\\x${character.charCodeAt(0).toString(16).padStart(2, '0')}`)}"`;
  }

  // The page's state as the core's actions, one a line, after the picture's size.
  function requestText() {
    const lines = [`size ${pictureSize().join(' ')}`, 'start'];
    for (const field of groups[state.group]) lines.push(`type ${fieldNames[field]} ${quoted(state.fields[field])}`);
    lines.push(state.group === 'roots' ? 'compute-from-roots' : 'compute-from-coefficients', 'draw-graph');
    for (const box of switchBoxes) lines.push(`box ${box} ${state.boxes.includes(box) ? 'on' : 'off'}`);
    if (state.view) lines.push(`range ${state.view[0]}:${state.view[1]} ${state.view[2]}:${state.view[3]}`);
    for (const point of state.points) lines.push(`type-x ${quoted(point)}`, 'enter-point');
    return lines.join('\n');
  }

  // One request at a time; while one runs, only the newest state waits, so a
  // slider or a drag never queues up stale pictures.
  function solve() {
    pending = requestText();
    if (busy || !solver) return;
    busy = true;
    const request = pending;
    pending = null;
    const started = performance.now();
    startStages.firstRequestSent ??= started;
    solver(request).then((text) => {
      answer = JSON.parse(text);
      render();
      startStages.firstPictureInDocument ??= performance.now();
      window.parabola.answers += 1;
      window.parabola.lastSolve = performance.now() - started;
    }).catch((error) => {
      $('fault').textContent = `Parabolu nelze spustit: ${error.message}`;
      $('fault').hidden = false;
    }).finally(() => {
      busy = false;
      if (pending !== null) {
        solve();
      } else {
        document.documentElement.dataset.ready = 'true';
        waiting.splice(0).forEach((resolve) => resolve());
      }
    });
  }

  let typingTimer = 0;
  function solveSoon() {
    clearTimeout(typingTimer);
    typingTimer = setTimeout(solve, 60);
  }

  // --- Rendering -------------------------------------------------------------

  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // What the eye sees, hidden from a screen reader, beside what it says instead.
  function spokenAs(shown, spoken) {
    const visual = document.createElement('span');
    visual.setAttribute('aria-hidden', 'true');
    visual.append(...shown);
    const words = document.createElement('span');
    words.className = 'visually-hidden';
    words.textContent = spoken;
    const both = document.createDocumentFragment();
    both.append(visual, words);
    return both;
  }

  function symbol(name, index) {
    const italic = document.createElement('i');
    italic.textContent = name;
    const low = document.createElement('sub');
    low.textContent = index;
    return [italic, low];
  }

  // The working as the core writes it (MathML): open from the start on a
  // wide screen, collapsed on a phone until the pupil asks for it.
  let workingShown = '';
  function renderWorking(mathml) {
    const section = $('working-section');
    section.hidden = !mathml;
    if (mathml && !section.dataset.placed) {
      section.dataset.placed = 'yes';
      section.open = window.matchMedia('(min-width: 900px)').matches;
    }
    if (mathml === workingShown) return;
    workingShown = mathml;
    $('working').innerHTML = mathml;
  }

  function renderResults(results) {
    const show = (id, shown, spoken) => {
      $(id).replaceChildren();
      if (shown) $(id).append(spokenAs(shown, spoken));
    };
    show('vertex-x', results && [...symbol('x', 'v'), ` = ${results.vertexX}`], results?.spokenVertexX);
    show('vertex-y', results && [...symbol('y', 'v'), ` = ${results.vertexY}`], results?.spokenVertexY);
    setText($('discriminant'), results ? `${results.relation} ${results.discriminantValue}` : '');
    setText($('radical'), results?.radicalSign ? `${results.radicalSign}${results.radicalText}` : '');
    show('root-1', results && [...symbol('x', '1'), ` = ${results.root1.trim()}`], results?.spokenRoot1);
    show('root-2', results && [...symbol('x', '2'), ` = ${results.root2.trim()}`], results?.spokenRoot2);
    const exponent = document.createElement('sup');
    exponent.textContent = results?.exponent.trim() ?? '';
    show('equation', results && [results.coefficient.trimStart(), exponent, results.tail], results?.spokenEquation);
  }

  function renderFields() {
    document.querySelectorAll('[data-field]').forEach((input) => {
      const text = state.fields[Number(input.dataset.field)];
      if (input.value !== text) input.value = text;
    });
    for (const radio of document.querySelectorAll('input[name=group]')) radio.checked = radio.value === state.group;
    for (const [group, fields] of Object.entries(groups)) $(`${group}-group`).hidden = group !== state.group;
    document.querySelectorAll('[data-box]').forEach((box) => {
      box.checked = state.boxes.includes(box.dataset.box);
    });
    renderSliders();
  }

  function renderReadings() {
    const readings = new Map((answer?.readings ?? [])
      .map((reading) => [fieldNames.indexOf(reading.field), reading.message]));
    for (let field = 0; field < 6; ++field) {
      const input = $(`field-${field}`);
      const message = $(`message-${field}`);
      const text = readings.get(field) ?? '';
      setText(message, text);
      message.hidden = !text;
      if (text) {
        input.setAttribute('aria-invalid', 'true');
        input.setAttribute('aria-describedby', message.id);
      } else {
        input.removeAttribute('aria-invalid');
        input.removeAttribute('aria-describedby');
      }
    }
  }

  function renderPicture() {
    const picture = $('picture');
    const drawn = answer?.computed && !answer.fault;
    if (!drawn) {
      picture.replaceChildren();
      picture.setAttribute('aria-label', 'Graf: zatím nic');
      setText($('picture-description'), '');
      setText($('panel'), '');
      view = null;
      return;
    }
    picture.innerHTML = answer.picture;
    const svg = picture.firstElementChild;
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('focusable', 'false');
    svg.removeAttribute('width');
    svg.removeAttribute('height');
    picture.setAttribute('aria-label', `Graf: ${answer.spokenCaption}`);
    setText($('picture-description'), answer.description);
    // The caption and the panel are texts of the picture; the panel's values
    // are spoken beside it, the caption is in the picture's name.
    setText($('panel'), answer.panel.name ? answer.panel.spoken : '');
    view = answer.view;
    document.querySelectorAll('[data-box]').forEach((box) => {
      box.disabled = !answer.enabled[box.dataset.box];
    });
  }

  function renderPoints() {
    const body = $('points-table').tBodies[0];
    const taken = answer?.points ?? [];
    const rows = state.points.map((text, index) => {
      const [x, y, note] = taken[index] ?? [text, '', ''];
      return { index, x, y: note ? (y ? `${y} (${note})` : note) : y };
    });
    body.replaceChildren(...rows.map(({ index, x, y }) => {
      const row = document.createElement('tr');
      for (const cellText of [x, y]) {
        const cell = document.createElement('td');
        cell.textContent = cellText;
        row.append(cell);
      }
      const cell = document.createElement('td');
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.className = 'remove';
      remove.textContent = '✕';
      remove.setAttribute('aria-label', `Smazat bod x = ${x}`);
      remove.addEventListener('click', () => {
        change(() => state.points.splice(index, 1), { now: true });
        $('x-field').focus();
      });
      cell.append(remove);
      row.append(cell);
      return row;
    }));
    $('points-empty').hidden = state.points.length > 0;
    $('delete-points').hidden = state.points.length === 0;
  }

  function render() {
    renderReadings();
    const computed = answer?.computed && !answer.fault;
    renderResults(computed ? answer.results : null);
    renderWorking(computed ? answer.results.working : '');
    $('results-note').hidden = Boolean(answer?.computed);
    const fault = answer?.fault || answer?.drawFault || '';
    setText($('fault'), fault);
    $('fault').hidden = !fault;
    renderPicture();
    renderPoints();
    $('undo').disabled = undoStack.length === 0;
    writeLink();
  }

  function announceResults() {
    if (!answer) return;
    const texts = answer.computed && !answer.fault
      ? ['spokenRoot1', 'spokenRoot2', 'spokenDiscriminant', 'spokenVertexX', 'spokenVertexY']
        .map((key) => answer.results[key])
      : [answer.fault, ...(answer.readings ?? []).map((reading) => reading.message)];
    const region = $('announce');
    region.textContent = '';
    const text = texts.filter(Boolean).join('. ');
    // A fresh text in a later task is read even when it repeats the last one.
    if (text) setTimeout(() => { region.textContent = text; }, 50);
  }

  // --- Sliders ---------------------------------------------------------------

  function sliderStep() {
    return Number(document.querySelector('input[name=step]:checked').value);
  }

  // A slider's value as the field's text: the decimal comma, no trailing zeros.
  function sliderText(value, step) {
    const places = step < 1 ? 1 : 0;
    return String(Number(value.toFixed(places))).replace('.', ',');
  }

  function renderSliders() {
    const step = sliderStep();
    document.querySelectorAll('[data-slider]').forEach((slider) => {
      const text = state.fields[Number(slider.dataset.slider)];
      const value = Number(text.trim().replace(',', '.'));
      const known = text.trim() !== '' && Number.isFinite(value);
      const span = 10;
      slider.step = String(step);
      slider.min = String(Math.min(-span, known ? Math.floor(value / step) * step : 0));
      slider.max = String(Math.max(span, known ? Math.ceil(value / step) * step : 0));
      if (document.activeElement !== slider || !known) slider.value = String(known ? value : 0);
      slider.setAttribute('aria-valuetext', known ? text.trim() : 'nezadáno');
    });
  }

  // --- Changes and undo ------------------------------------------------------

  const undoStack = [];
  let lastChange = { kind: '', time: 0 };

  // Every change of the page's state goes through here: a snapshot first
  // (typing into one field within a second is one step), then the core.
  function change(apply, { kind = 'other', now = false } = {}) {
    const time = performance.now();
    const snapshot = JSON.stringify(state);
    if (kind === 'other' || kind !== lastChange.kind || time - lastChange.time > 1000) {
      if (undoStack.at(-1) !== snapshot) undoStack.push(snapshot);
      if (undoStack.length > 200) undoStack.shift();
    }
    lastChange = { kind, time };
    apply();
    $('undo').disabled = undoStack.length === 0;
    if (now) {
      clearTimeout(typingTimer);
      solve();
    } else {
      solveSoon();
    }
  }

  function undo() {
    const snapshot = undoStack.pop();
    if (!snapshot) return;
    state = JSON.parse(snapshot);
    lastChange = { kind: '', time: 0 };
    renderFields();
    clearTimeout(typingTimer);
    solve();
    status('Vráceno o krok zpět.');
  }

  function status(text) {
    setText($('status'), text);
  }

  // --- The view: zoom and drag -------------------------------------------------

  const limits = { narrowest: 1e-6, widest: 1e9 };

  function currentView() {
    if (state.view) return [...state.view];
    return view ? [view.xmin, view.xmax, view.ymin, view.ymax] : null;
  }

  // The ranges scaled by zoomX and zoomY (above 1 makes things larger) about
  // the point at the fractions (fx, fy) of the picture from its top left.
  function zoomed(ranges, zoomX, zoomY, fx = 0.5, fy = 0.5) {
    const [xmin, xmax, ymin, ymax] = ranges;
    const cx = xmin + fx * (xmax - xmin);
    const cy = ymax - fy * (ymax - ymin);
    const width = Math.min(limits.widest, Math.max(limits.narrowest, (xmax - xmin) / zoomX));
    const height = Math.min(limits.widest, Math.max(limits.narrowest, (ymax - ymin) / zoomY));
    return [cx - fx * width, cx + (1 - fx) * width, cy - (1 - fy) * height, cy + fy * height];
  }

  function shifted(ranges, dx, dy) {
    const [xmin, xmax, ymin, ymax] = ranges;
    const sx = dx * (xmax - xmin);
    const sy = dy * (ymax - ymin);
    return [xmin - sx, xmax - sx, ymin + sy, ymax + sy];
  }

  function setView(ranges, kind = 'view') {
    if (!ranges || !ranges.every(Number.isFinite)) return;
    // Twelve digits are finer than a pixel and keep the link short.
    change(() => { state.view = ranges.map((bound) => Number(bound.toPrecision(12))); }, { kind, now: true });
  }

  function zoom(zoomX, zoomY, fx, fy) {
    const ranges = currentView();
    if (ranges) setView(zoomed(ranges, zoomX, zoomY, fx, fy), 'zoom');
  }

  function resetView() {
    if (state.view) change(() => { state.view = null; }, { now: true });
  }

  function fractions(event) {
    const box = $('picture').getBoundingClientRect();
    return [(event.clientX - box.left) / box.width, (event.clientY - box.top) / box.height];
  }

  // A point where the picture was tapped: its x, rounded to a fiftieth of
  // the visible width's power of ten, as the pupil would type it.
  function tapPoint(fx) {
    const ranges = currentView();
    if (!ranges) return;
    const x = ranges[0] + fx * (ranges[1] - ranges[0]);
    const exponent = Math.floor(Math.log10((ranges[1] - ranges[0]) / 50));
    const places = Math.max(0, -exponent);
    const step = 10 ** exponent;
    let text = (Math.round(x / step) * step).toFixed(places).replace('.', ',');
    if (text.includes(',')) text = text.replace(/0+$/, '').replace(/,$/, '');
    addPoint(text === '-0' ? '0' : text);
  }

  function addPoint(text) {
    const trimmed = text.trim();
    if (!trimmed) return;
    change(() => state.points.push(trimmed), { now: true });
  }

  function wirePicture() {
    const picture = $('picture');
    const pointers = new Map();
    let gesture = null;
    let lastTap = { time: 0, x: 0, y: 0 };
    let tapTimer = 0;
    // Whether the fingers now down came with others: such a touch is no tap.
    let several = false;

    const begin = () => {
      const ranges = currentView();
      const points = [...pointers.values()];
      gesture = ranges && { ranges, points: points.map((point) => ({ ...point })), moved: false };
    };
    picture.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      picture.setPointerCapture(event.pointerId);
      pointers.set(event.pointerId, { x: event.clientX, y: event.clientY, time: performance.now() });
      several ||= pointers.size > 1;
      begin();
    });
    picture.addEventListener('pointermove', (event) => {
      if (!pointers.has(event.pointerId) || !gesture) return;
      pointers.set(event.pointerId, { ...pointers.get(event.pointerId), x: event.clientX, y: event.clientY });
      const box = picture.getBoundingClientRect();
      const now = [...pointers.values()];
      const start = gesture.points;
      if (now.length === 1 && start.length === 1) {
        const dx = (now[0].x - start[0].x) / box.width;
        const dy = (now[0].y - start[0].y) / box.height;
        if (!gesture.moved && Math.hypot(now[0].x - start[0].x, now[0].y - start[0].y) < 8) return;
        gesture.moved = true;
        setView(shifted(gesture.ranges, dx, dy), 'drag');
      } else if (now.length >= 2 && start.length >= 2) {
        // A pinch: the picture scales by the fingers' distance about their centre.
        const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
        const factor = distance(now[0], now[1]) / Math.max(1, distance(start[0], start[1]));
        const centre = { x: (start[0].x + start[1].x) / 2, y: (start[0].y + start[1].y) / 2 };
        const moved = { x: (now[0].x + now[1].x) / 2 - centre.x, y: (now[0].y + now[1].y) / 2 - centre.y };
        gesture.moved = true;
        const scaled = zoomed(gesture.ranges, factor, factor,
          (centre.x - box.left) / box.width, (centre.y - box.top) / box.height);
        setView(shifted(scaled, moved.x / box.width, moved.y / box.height), 'pinch');
      }
    });
    const end = (event) => {
      const down = pointers.get(event.pointerId);
      pointers.delete(event.pointerId);
      if (event.type === 'pointerup' && down && gesture && !gesture.moved && pointers.size === 0 && !several
        && gesture.points.length === 1 && performance.now() - down.time < 500) {
        const now = performance.now();
        const [fx] = fractions(event);
        if (now - lastTap.time < 350 && Math.hypot(event.clientX - lastTap.x, event.clientY - lastTap.y) < 30) {
          clearTimeout(tapTimer);
          lastTap = { time: 0, x: 0, y: 0 };
          resetView();
        } else {
          lastTap = { time: now, x: event.clientX, y: event.clientY };
          tapTimer = setTimeout(() => tapPoint(fx), 350);
        }
      }
      if (pointers.size === 0) several = false;
      begin();
    };
    picture.addEventListener('pointerup', end);
    picture.addEventListener('pointercancel', end);

    picture.addEventListener('wheel', (event) => {
      event.preventDefault();
      const [fx, fy] = fractions(event);
      const factor = Math.exp(-Math.max(-100, Math.min(100, event.deltaY)) / 400);
      zoom(factor, factor, fx, fy);
    }, { passive: false });

    picture.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.metaKey) return;
      const direction = zoomKey(event);
      const moves = { ArrowLeft: [0.1, 0], ArrowRight: [-0.1, 0], ArrowUp: [0, 0.1], ArrowDown: [0, -0.1] };
      if (direction) {
        const factor = direction > 0 ? 1.25 : 0.8;
        zoom(event.altKey ? factor : event.shiftKey ? 1 : factor, event.shiftKey ? factor : event.altKey ? 1 : factor);
      } else if (moves[event.key]) {
        const ranges = currentView();
        if (ranges) setView(shifted(ranges, ...moves[event.key]), 'drag');
      } else if (event.key === '0' || event.code === 'Numpad0') {
        resetView();
      } else {
        return;
      }
      event.preventDefault();
    });
  }

  // +1 for a plus key, -1 for a minus key, 0 for another key. By the key's
  // place as well as its character: on a Czech layout Shift turns the main
  // keyboard's minus into "_" and its plus (the 1 key) into "1".
  function zoomKey(event) {
    if (event.code === 'NumpadAdd' || event.key === '+' || (event.code === 'Equal' && event.key === '=')
      || (event.code === 'Digit1' && event.key === '1' && event.shiftKey)) return 1;
    if (event.code === 'NumpadSubtract' || event.key === '-' || event.key === '−' || event.key === '_') return -1;
    return 0;
  }

  // --- The link ----------------------------------------------------------------

  function linkQuery() {
    const query = new URLSearchParams();
    const active = groups[state.group];
    if (state.group === 'roots') query.set('g', 'r');
    for (const field of active) query.set(fieldParameters[field], state.fields[field]);
    // The other group's texts too, under names of their own.
    const other = state.group === 'roots' ? ['ka', 'kb', 'kc'] : ['rx1', 'rx2', 'ra'];
    const otherFields = groups[state.group === 'roots' ? 'coefficients' : 'roots'];
    otherFields.forEach((field, index) => {
      if (state.fields[field]) query.set(other[index], state.fields[field]);
    });
    const boxes = state.boxes.map((box) => switchNames[box]).join(',');
    if (boxes !== defaultBoxes.map((box) => switchNames[box]).join(',')) query.set('s', boxes || '-');
    if (state.view) query.set('v', state.view.join(';'));
    if (state.points.length) query.set('p', state.points.join(';'));
    return query.toString();
  }

  let linkTimer = 0;
  function writeLink() {
    clearTimeout(linkTimer);
    linkTimer = setTimeout(() => {
      const query = linkQuery();
      const url = `${location.pathname}${query ? `?${query}` : ''}`;
      if (url !== `${location.pathname}${location.search}`) history.replaceState(null, '', url);
    }, 200);
  }

  // The state a link describes, with the names of the parts it could not read.
  function readLink(search) {
    const query = new URLSearchParams(search);
    const read = emptyState();
    const unread = [];
    const roots = query.get('g') === 'r' || (!query.has('g') && (query.has('x1') || query.has('x2')));
    read.group = roots ? 'roots' : 'coefficients';
    const names = roots ? { x1: 0, x2: 1, a: 2, ka: 3, kb: 4, kc: 5 } : { a: 3, b: 4, c: 5, rx1: 0, rx2: 1, ra: 2 };
    for (const [name, field] of Object.entries(names)) {
      if (query.has(name)) read.fields[field] = query.get(name).slice(0, 100);
    }
    if (query.has('s')) {
      const wanted = query.get('s') === '-' ? [] : query.get('s').split(',');
      const boxes = switchBoxes.filter((box) => wanted.includes(switchNames[box]));
      if (boxes.length !== wanted.length) unread.push('přepínače');
      read.boxes = boxes;
    }
    if (query.has('v')) {
      const ranges = query.get('v').split(';').map((text) => Number(text.replace(',', '.')));
      if (ranges.length === 4 && ranges.every(Number.isFinite) && ranges[0] < ranges[1] && ranges[2] < ranges[3])
        read.view = ranges;
      else unread.push('pohled');
    }
    if (query.has('p')) read.points = query.get('p').split(';').filter((text) => text.trim()).slice(0, 40);
    const known = new Set(['g', 's', 'v', 'p', ...Object.keys(names)]);
    for (const name of query.keys()) {
      if (!known.has(name)) unread.push(`„${name}“`);
    }
    return { state: read, unread };
  }

  async function copyLink() {
    writeLink();
    const url = new URL(`?${linkQuery()}`, location.href).href;
    window.parabola.copiedLink = url;
    try {
      await navigator.clipboard.writeText(url);
      status('Odkaz je zkopírovaný.');
    } catch {
      status(`Odkaz: ${url}`);
    }
  }

  // --- Events ------------------------------------------------------------------

  function wire() {
    document.querySelectorAll('[data-field]').forEach((input) => {
      const field = Number(input.dataset.field);
      input.addEventListener('input', () => {
        change(() => { state.fields[field] = input.value; }, { kind: `field${field}` });
        renderSliders();
      });
      input.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter') return;
        event.preventDefault();
        clearTimeout(typingTimer);
        solve();
        whenShown().then(announceResults);
      });
    });
    document.querySelectorAll('input[name=group]').forEach((radio) => {
      radio.addEventListener('change', () => {
        change(() => { state.group = radio.value; }, { now: true });
        renderFields();
      });
    });
    document.querySelectorAll('[data-slider]').forEach((slider) => {
      const field = Number(slider.dataset.slider);
      slider.addEventListener('input', () => {
        const text = sliderText(Number(slider.value), sliderStep());
        change(() => { state.fields[field] = text; }, { kind: `slider${field}`, now: true });
        $(`field-${field}`).value = text;
        slider.setAttribute('aria-valuetext', text);
      });
    });
    document.querySelectorAll('input[name=step]').forEach((radio) => radio.addEventListener('change', renderSliders));
    document.querySelectorAll('[data-box]').forEach((box) => {
      box.addEventListener('change', () => {
        const name = box.dataset.box;
        change(() => {
          state.boxes = switchBoxes.filter((each) => (each === name ? box.checked : state.boxes.includes(each)));
        }, { now: true });
      });
    });
    $('point-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const field = $('x-field');
      const text = field.value;
      if (!text.trim()) return;
      field.value = '';
      addPoint(text);
      whenShown().then(() => {
        const [, , message] = answer?.points?.at(-1) ?? ['', '', ''];
        setText($('x-message'), message);
        $('x-message').hidden = !message;
        field.toggleAttribute('aria-invalid', Boolean(message));
        const row = answer?.points?.at(-1);
        const region = $('announce');
        region.textContent = message || (row ? `Bod x ${row[0]}, y ${row[1]}` : '');
      });
    });
    $('delete-points').addEventListener('click', () => change(() => { state.points = []; }, { now: true }));
    $('zoom-in').addEventListener('click', () => zoom(1.25, 1.25));
    $('zoom-out').addEventListener('click', () => zoom(0.8, 0.8));
    $('reset-view').addEventListener('click', resetView);
    $('new-task').addEventListener('click', () => {
      change(() => { state = emptyState(); }, { now: true });
      renderFields();
      $(`field-${groups[state.group][0]}`).focus();
      status('Nová úloha. Předchozí vrátí tlačítko Zpět nebo Ctrl+Z.');
    });
    $('undo').addEventListener('click', undo);
    $('copy-link').addEventListener('click', copyLink);
    document.addEventListener('keydown', (event) => {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && event.code === 'KeyZ') {
        event.preventDefault();
        undo();
      }
    });
    wirePicture();
    // Another size draws again; the first report, of the size at start, does not.
    let width = $('picture').clientWidth;
    new ResizeObserver(() => {
      const now = $('picture').clientWidth;
      if (now !== width) {
        width = now;
        solveSoon();
      }
    }).observe($('picture'));
  }

  function whenShown() {
    if (!busy && pending === null) return Promise.resolve();
    return new Promise((resolve) => waiting.push(resolve));
  }

  // --- Start -------------------------------------------------------------------

  function main() {
    const link = readLink(location.search);
    state = link.state;
    if (link.unread.length) {
      setText($('link-message'), `Část odkazu nelze přečíst: ${link.unread.join(', ')}. Zbytek úlohy je otevřený.`);
      $('link-message').hidden = false;
    }
    renderFields();
    wire();
    window.parabola = {
      get state() { return state; }, get answer() { return answer; }, whenShown, answers: 0, startStages,
    };
    startCore().then(solve, (error) => {
      setText($('fault'), `Parabolu nelze spustit: ${error.message}`);
      $('fault').hidden = false;
    });
  }

  // Stored for offline use once the page has loaded, so that storing it
  // competes with nothing the first picture needs.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    addEventListener('load', () => setTimeout(() => navigator.serviceWorker.register('sw.js').catch(() => {}), 1000));
  }
  main();
})();
