// The program core for the page, away from the page's thread: as a worker
// (new Worker('core.js')) it loads parabola.js and answers each message
// { id, request } with { id, answer }, the core's JSON text for the page's
// state (binding.cpp, pb_task). Opened from a file:// address, where a page
// starts no worker, app.js loads it as a classic script instead and calls
// self.parabolaCore itself.
(() => {
  'use strict';

  // Text widths for the picture's labels, as the browser will draw them.
  function textMeasure() {
    const canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1)
      : typeof document === 'object' ? document.createElement('canvas') : null;
    const context = canvas?.getContext('2d');
    if (!context) return undefined;
    return (font, text) => {
      context.font = font;
      return Math.round(context.measureText(text).width);
    };
  }

  let module = null;
  self.parabolaCore = {
    async start(options = {}) {
      module = await createParabola({ measureText: textMeasure(), ...options });
    },
    solve(request) {
      return module.ccall('pb_task', 'string', ['string'], [request]);
    },
  };

  if (typeof WorkerGlobalScope === 'function' && self instanceof WorkerGlobalScope) {
    // When each stage of the start was reached, in ms since the epoch, sent
    // with the first answer: where the time to the first picture goes.
    const stages = {};
    const reached = (stage) => { stages[stage] = performance.timeOrigin + performance.now(); };
    reached('workerRuns');
    // The core's bytes on their way while its script loads and runs.
    const bytes = fetch('parabola.wasm', { credentials: 'same-origin' });
    importScripts('parabola.js');
    reached('coreScriptRan');
    const started = self.parabolaCore.start({
      instantiateWasm(imports, done) {
        bytes.then((response) => WebAssembly.instantiateStreaming(response, imports))
          .then((result) => {
            reached('coreCompiled');
            done(result.instance, result.module);
          });
        return {};
      },
    });
    let first = true;
    self.onmessage = async ({ data }) => {
      try {
        await started;
        if (first) reached('firstRequestTaken');
        const answer = self.parabolaCore.solve(data.request);
        if (first) reached('firstAnswerWorkedOut');
        self.postMessage({ id: data.id, answer, stages: first ? stages : undefined });
        first = false;
      } catch (error) {
        self.postMessage({ id: data.id, error: String(error) });
      }
    };
  }
})();
