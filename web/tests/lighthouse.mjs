// Lighthouse (web/package-lock.json) against the page served locally, mobile
// profile, in Debian's Chromium: three runs, as Lighthouse advises for its
// timings, which move with the machine's load; prints the scores and timings
// of the run with the median performance score, and ends non-zero when it is
// below accessibility 100, best practices 95 or performance 95.
//   node lighthouse.mjs <built site folder> [query]
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { serve } from './server.mjs';

const [site, query = '?a=1.5&b=-5&c=2'] = process.argv.slice(2);
const least = { performance: 95, accessibility: 100, 'best-practices': 95 };
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/${query}`;
const chrome = await chromeLauncher.launch({
  chromePath: process.env.PARABOLA_CHROMIUM ?? '/usr/bin/chromium',
  chromeFlags: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
let failed = false;
try {
  const runs = [];
  for (let run = 0; run < 3; ++run)
    runs.push((await lighthouse(url, { port: chrome.port, logLevel: 'error', onlyCategories: Object.keys(least) })).lhr);
  const performance = (lhr) => Math.round(lhr.categories.performance.score * 100);
  console.log(`lighthouse: performance of the runs ${runs.map(performance).join(', ')}`);
  const lhr = [...runs].sort((a, b) => performance(a) - performance(b))[1];
  for (const [id, category] of Object.entries(lhr.categories)) {
    const score = Math.round(category.score * 100);
    const enough = score >= least[id];
    failed ||= !enough;
    console.log(`lighthouse: ${id} ${score} (at least ${least[id]})${enough ? '' : ' FAILED'}`);
    for (const reference of category.auditRefs) {
      const audit = lhr.audits[reference.id];
      if (reference.weight > 0 && audit.score !== null && audit.score < 1)
        console.log(`lighthouse:   ${audit.id} ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
    }
  }
  const timings = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'];
  console.log(`lighthouse: ${timings.map((id) => `${id} ${lhr.audits[id].displayValue}`).join(', ')}`);
} finally {
  await chrome.kill();
  server.close();
}
process.exit(failed ? 1 : 0);
