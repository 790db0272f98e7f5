// The page: a view of the program core (parabola.wasm, web/binding.cpp). It
// forwards what the user does as the session's transitions, renders the state
// each one returns and carries out its effects: show and hide the sections,
// move the focus, show a fault beside the control that caused it, redraw the
// picture. The rules, texts and numbers are all the core's.
// A classic script, not a module, and the core's script (parabola.js, which
// defines createParabola) before it: browsers run no modules from a file://
// address, and fetch nothing there either, so opened from a file the page
// takes the core's bytes from parabola.wasm.js, a script beside it.
(() => {
  'use strict';

  const windows = ['main', 'graph', 'table'];
  const controls = ['none', 'rootX1Field', 'computeFromRoots', 'computeFromCoefficients', 'drawGraph', 'end',
    'xField', 'enterPoint', 'other'];
  // The elements that stand for the session's controls, for focus both ways.
  const controlElements = {
    rootX1Field: 'field-0', computeFromRoots: 'compute-roots', computeFromCoefficients: 'compute-coefficients',
    drawGraph: 'draw-graph', end: 'end', xField: 'x-field', enterPoint: 'enter-point',
  };
  const sections = { main: 'main-window', graph: 'graph-window', table: 'table-window' };
  const $ = (id) => document.getElementById(id);

  let core;
  let state;
  let pictureDocument = '';

  const canvas = document.createElement('canvas').getContext('2d');
  function measureText(font, text) {
    canvas.font = font;
    return Math.round(canvas.measureText(text).width);
  }

  function call(name, ...args) {
    const types = args.map((value) => (typeof value === 'number' ? 'number' : 'string'));
    return JSON.parse(core.ccall(name, 'string', types, args));
  }

  // --- Rendering the state ---------------------------------------------------

  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // "x" with its index "v", as the window sets them: "xᵥ = 2,5".
  function vertexCaption(element, name, shown, value, spoken) {
    element.replaceChildren();
    if (!shown) return;
    const symbol = document.createElement('i');
    symbol.textContent = name;
    const index = document.createElement('sub');
    index.textContent = 'v';
    element.append(spokenAs([symbol, index, ` = ${value}`], spoken));
  }

  // What the eye sees, hidden from a screen reader, beside what it says instead.
  function spokenAs(shown, spoken) {
    const visual = document.createElement('span');
    visual.className = 'shown';
    visual.setAttribute('aria-hidden', 'true');
    visual.append(...shown);
    const words = document.createElement('span');
    words.className = 'visually-hidden';
    words.textContent = spoken;
    const both = document.createDocumentFragment();
    both.append(visual, words);
    return both;
  }

  function renderMain(main) {
    document.querySelectorAll('[data-field]').forEach((input) => {
      const text = main.fields[Number(input.dataset.field)];
      if (input.value !== text) input.value = text;
    });
    $('draw-graph').disabled = !main.drawGraphEnabled;
    vertexCaption($('vertex-x'), 'x', main.vertexXCaption, main.vertexX, state.spoken.vertexX);
    vertexCaption($('vertex-y'), 'y', main.vertexYCaption, main.vertexY, state.spoken.vertexY);
    setText($('discriminant'), main.relation ? `${main.relation} ${main.discriminantValue}` : '');
    setText($('radical'), main.radicalSign ? `${main.radicalSign}${main.radicalText}` : '');
    setText($('root-1'), main.root1.trim());
    setText($('root-2'), main.root2.trim());
    const equation = $('equation');
    equation.replaceChildren();
    if (main.coefficient || main.tail) {
      const exponent = document.createElement('sup');
      exponent.textContent = main.exponent.trim();
      equation.append(spokenAs([main.coefficient, exponent, main.tail], state.spoken.equation));
    }
  }

  function renderGraph(graph) {
    document.querySelectorAll('[data-box]').forEach((box) => {
      const index = Number(box.dataset.box);
      box.checked = graph.checked[index];
      box.disabled = !graph.enabled[index];
    });
    document.querySelectorAll('input[data-zoom]').forEach((input) => {
      const index = Number(input.dataset.zoom);
      input.min = index < 2 ? -19 : -100;
      input.max = 100;
      if (document.activeElement !== input || Number(input.value) !== graph.positions[index])
        input.value = graph.positions[index];
    });
    if ($('x-field').value !== graph.xField) $('x-field').value = graph.xField;
    setText($('new-y'), graph.newPointY.trim());
    const picture = $('picture');
    picture.setAttribute('aria-label', graph.caption ? `Graf: ${state.spoken.caption}` : 'Graf');
    setText($('picture-description'), state.spoken.picture);
  }

  function renderTable(rows) {
    const body = $('points-table').tBodies[0];
    body.replaceChildren(...rows.map(([x, y]) => {
      const row = document.createElement('tr');
      for (const text of [x, y]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        row.append(cell);
      }
      return row;
    }));
  }

  function renderPicture() {
    const svgText = core.ccall('pb_picture', 'string', [], []);
    if (svgText === pictureDocument) return;
    pictureDocument = svgText;
    const picture = $('picture');
    picture.innerHTML = pictureDocument.replace(/^<\?xml[^>]*>\s*/, '');
    const svg = picture.firstElementChild;
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('focusable', 'false');
  }

  function render() {
    windows.forEach((name, index) => { $(sections[name]).hidden = !state.shown[index]; });
    $('ended').hidden = true;
    renderMain(state.main);
    renderGraph(state.graph);
    renderTable(state.table);
  }

  // --- Transitions -----------------------------------------------------------

  function clearFaults() {
    document.querySelectorAll('.fault[role=alert]').forEach((fault) => {
      fault.hidden = true;
      fault.textContent = '';
    });
  }

  function announce(text) {
    const region = $('announce');
    region.textContent = '';
    // A fresh text in a later task is read even when it repeats the last one.
    if (text) setTimeout(() => { region.textContent = text; }, 50);
  }

  // Runs a transition; a fault it reports shows in `faultSlot`, beside the
  // control that caused it.
  function run(faultSlot, name, ...args) {
    clearFaults();
    const answer = call(name, ...args);
    state = answer.state;
    render();
    const faults = [];
    for (const effect of answer.effects) {
      switch (effect.kind) {
        case 'show':
        case 'activate':
          $(sections[effect.window]).hidden = false;
          break;
        case 'hide':
          $(sections[effect.window]).hidden = true;
          break;
        case 'focus': {
          const id = controlElements[effect.control];
          if (id) $(id).focus({ preventScroll: false });
          break;
        }
        case 'redrawn':
          break;
        case 'report':
          faults.push(effect.message);
          break;
        case 'quit':
          for (const id of Object.values(sections)) $(id).hidden = true;
          $('ended').hidden = false;
          $('restart').focus();
          break;
      }
    }
    // The labels over the picture change also without a redraw (the panel).
    if (state.shown[1]) renderPicture();
    if (faults.length) {
      // The slot of a hidden section would show nothing: fall back to a visible one.
      let slot = $(faultSlot);
      if (!slot || slot.closest('[hidden]:not(.fault)')) slot = state.shown[0] ? $('main-fault') : $('back-fault');
      slot.textContent = faults.join(' ');
      slot.hidden = false;
    }
    return answer;
  }

  function spokenResults() {
    const spoken = state.spoken;
    return [spoken.vertexX, spoken.vertexY, spoken.discriminant, spoken.root1, spoken.root2, spoken.equation]
      .filter(Boolean).join('. ');
  }

  function compute(name, faultSlot) {
    const answer = run(faultSlot, 'pb_act', name);
    if (!answer.effects.some((effect) => effect.kind === 'report')) announce(spokenResults());
  }

  function moveStepper(zoom, position) {
    run('view-fault', 'pb_move_stepper', zoom, position);
  }

  function step(zoom, by) {
    moveStepper(zoom, state.graph.positions[zoom] + by);
  }

  // --- Events ----------------------------------------------------------------

  function focusTarget(element) {
    for (const [control, id] of Object.entries(controlElements)) {
      if (element.id === id) return controls.indexOf(control);
    }
    return controls.indexOf('other');
  }

  function wire() {
    document.querySelectorAll('[data-field]').forEach((input) => {
      input.addEventListener('input', () => call('pb_type_field', Number(input.dataset.field), input.value));
    });
    $('compute-roots').addEventListener('click', () => compute('computeFromRoots', 'roots-fault'));
    $('compute-coefficients').addEventListener('click', () => compute('computeFromCoefficients', 'coefficients-fault'));
    for (const [id, name, slot] of [['draw-graph', 'drawGraph', 'main-fault'], ['end', 'end', 'main-fault'],
      ['reset-view', 'resetView', 'view-fault'], ['delete-points', 'deletePoints', 'point-fault'],
      ['close-table', 'closeTableWindow', 'back-fault']]) {
      $(id).addEventListener('click', () => run(slot, 'pb_act', name));
    }
    $('enter-point').addEventListener('click', () => {
      run('point-fault', 'pb_act', 'enterPoint');
      announce(state.spoken.newPointY);
    });
    $('back').addEventListener('pointerenter', () => call('pb_act', 'pointerOverBack'));
    $('back').addEventListener('click', () => run('back-fault', 'pb_act', 'clickBack'));
    $('restart').addEventListener('click', start);

    const xField = $('x-field');
    xField.addEventListener('input', () => call('pb_type_x', xField.value));
    xField.addEventListener('pointerdown', () => run('point-fault', 'pb_act', 'armPointEntry'));

    document.querySelectorAll('[data-box]').forEach((box) => {
      box.addEventListener('change', () => {
        const slot = box.closest('.points') ? 'point-fault' : 'box-fault';
        run(slot, 'pb_set_box', Number(box.dataset.box), box.checked ? 1 : 0);
      });
    });
    document.querySelectorAll('input[data-zoom]').forEach((input) => {
      input.addEventListener('change', () => {
        const position = Number.parseInt(input.value, 10);
        if (Number.isFinite(position)) moveStepper(Number(input.dataset.zoom), position);
        else renderGraph(state.graph);
      });
    });
    document.querySelectorAll('[data-step]').forEach((button) => {
      const [zoom, by] = button.dataset.step.split(',').map(Number);
      button.addEventListener('click', () => {
        step(zoom, by);
        // The zoom buttons scale both axes.
        if (zoom === 0) step(1, by);
      });
    });

    // The graph section as the desktop's window: Enter that no button takes
    // runs "Zpět", which enters a point while the X field is armed.
    $('graph-window').addEventListener('keydown', (event) => {
      const target = event.target;
      if (event.key === 'Enter' && !event.altKey && !event.ctrlKey && !event.shiftKey
        && target.tagName !== 'BUTTON' && target.type !== 'checkbox' && target.type !== 'number') {
        event.preventDefault();
        run('point-fault', 'pb_act', 'back');
        if (document.activeElement === xField) announce(state.spoken.newPointY);
      }
    });

    const picture = $('picture');
    picture.addEventListener('keydown', (event) => {
      const keys = {
        '+': [event.shiftKey ? 1 : 0, 1], '=': [0, 1], '-': [event.shiftKey ? 1 : 0, -1],
        ArrowLeft: [2, -1], ArrowRight: [2, 1], ArrowUp: [3, 1], ArrowDown: [3, -1],
      };
      if (event.key === '0') {
        run('view-fault', 'pb_act', 'resetView');
      } else if (keys[event.key]) {
        step(...keys[event.key]);
      } else {
        return;
      }
      event.preventDefault();
    });
    picture.addEventListener('wheel', (event) => {
      event.preventDefault();
      const by = event.deltaY < 0 ? 1 : -1;
      step(0, by);
      step(1, by);
    }, { passive: false });
    // Dragging shifts the origin a step for every stretch of the picture's width.
    let drag = null;
    picture.addEventListener('pointerdown', (event) => {
      drag = { x: event.clientX, y: event.clientY };
      picture.setPointerCapture(event.pointerId);
    });
    picture.addEventListener('pointermove', (event) => {
      if (!drag) return;
      const stretch = picture.clientWidth / 25;
      const dx = Math.trunc((event.clientX - drag.x) / stretch);
      const dy = Math.trunc((event.clientY - drag.y) / stretch);
      if (dx) { step(2, -dx); drag.x += dx * stretch; }
      if (dy) { step(3, dy); drag.y += dy * stretch; }
    });
    const endDrag = () => { drag = null; };
    picture.addEventListener('pointerup', endDrag);
    picture.addEventListener('pointercancel', endDrag);

    document.addEventListener('keydown', (event) => {
      if (!event.altKey || event.ctrlKey) return;
      const key = event.key.toLowerCase();
      if (key === 'b' && state.shown[1]) {
        event.preventDefault();
        xField.focus();
        run('point-fault', 'pb_act', 'armPointEntry');
      } else if (key === 'z' && state.shown[1]) {
        event.preventDefault();
        run('back-fault', 'pb_act', 'clickBack');
      }
    });
    document.addEventListener('keydown', (event) => {
      if (!event.ctrlKey || event.altKey || !state.shown[1]) return;
      if (event.key === '0') {
        event.preventDefault();
        run('view-fault', 'pb_act', 'resetView');
      }
    });
    document.addEventListener('focusin', (event) => {
      const section = event.target.closest('section, main');
      const window = windows.indexOf(Object.keys(sections).find((name) => sections[name] === section?.id));
      if (window >= 0) call('pb_focus_moved', window, focusTarget(event.target));
    });

    $('copy-svg').addEventListener('click', () => copyPicture('svg'));
    $('copy-png').addEventListener('click', () => copyPicture('png'));
    $('save-svg').addEventListener('click', () => savePicture('svg'));
    $('save-png').addEventListener('click', () => savePicture('png'));
    $('print').addEventListener('click', () => window.print());
  }

  // --- The picture as a file -------------------------------------------------

  function pictureName() {
    const caption = state.graph.caption.replace(/[^\p{L}\p{N}+=.,-]+/gu, ' ').trim();
    return caption ? `graf ${caption}` : 'graf';
  }

  function svgBlob() {
    return new Blob([pictureDocument], { type: 'image/svg+xml' });
  }

  function pngBlob() {
    return new Promise((resolve, reject) => {
      const image = new Image();
      const url = URL.createObjectURL(svgBlob());
      image.onload = () => {
        const target = document.createElement('canvas');
        target.width = image.naturalWidth || 1002;
        target.height = image.naturalHeight || 641;
        target.getContext('2d').drawImage(image, 0, 0);
        URL.revokeObjectURL(url);
        target.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('PNG'))), 'image/png');
      };
      image.onerror = reject;
      image.src = url;
    });
  }

  function status(text) {
    setText($('picture-status'), text);
  }

  async function copyPicture(kind) {
    try {
      if (kind === 'svg') {
        await navigator.clipboard.writeText(pictureDocument);
      } else {
        await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngBlob() })]);
      }
      status(`Obrázek ${kind.toUpperCase()} je ve schránce.`);
    } catch {
      status('Obrázek nelze zkopírovat: prohlížeč schránku nepovolil. Ulož ho jako soubor.');
    }
  }

  async function savePicture(kind) {
    try {
      const blob = kind === 'svg' ? svgBlob() : await pngBlob();
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = `${pictureName()}.${kind}`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      status(`Obrázek ${kind.toUpperCase()} se ukládá.`);
    } catch {
      status('Obrázek nelze uložit.');
    }
  }

  // --- Start -----------------------------------------------------------------

  // The core's bytes when the page is opened from a file: parabola.wasm.js sets
  // them, base64-encoded, as parabolaWasm.
  function wasmFromScript() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'parabola.wasm.js';
      script.onload = () => {
        const text = atob(self.parabolaWasm);
        const bytes = new Uint8Array(text.length);
        for (let index = 0; index < text.length; ++index) bytes[index] = text.charCodeAt(index);
        resolve(bytes);
      };
      script.onerror = () => reject(new Error('parabola.wasm.js chybí'));
      document.head.append(script);
    });
  }

  function start() {
    pictureDocument = '';
    run('main-fault', 'pb_start');
    $('field-0').focus();
  }

  async function main() {
    try {
      const options = { measureText };
      if (location.protocol === 'file:') options.wasmBinary = await wasmFromScript();
      core = await createParabola(options);
    } catch (error) {
      $('loading').textContent = `Parabolu nelze spustit: ${error}`;
      return;
    }
    $('loading').hidden = true;
    wire();
    start();
    window.parabola = { call, get state() { return state; }, get picture() { return pictureDocument; } };
    document.documentElement.dataset.ready = 'true';
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  main();
})();
