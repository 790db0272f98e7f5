// Draws the page's install images once, into web/images/ (committed): the
// icons at 192 and 512 px from icon.svg ("any") and icon-maskable.svg (the
// drawing within the central circle a mask keeps), and the manifest's
// screenshots of a task at a phone's and a laptop's size, from the built page.
// Run from the tests' folder of tools/web_test.sh, where puppeteer is:
//   node images.mjs <web source folder> <built site folder>
import { mkdir, readFile } from 'node:fs/promises';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';

const [source, site] = process.argv.slice(2);
const target = `${source}/images`;
await mkdir(target, { recursive: true });
const browser = await puppeteer.launch({ executablePath: process.env.PARABOLA_CHROMIUM ?? '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
const page = await browser.newPage();
for (const [name, file] of [['icon', 'icon.svg'], ['icon-maskable', 'icon-maskable.svg']]) {
  const svg = await readFile(`${source}/${file}`, 'utf8');
  for (const size of [192, 512]) {
    await page.setViewport({ width: size, height: size });
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
    await page.screenshot({ path: `${target}/${name}-${size}.png`, omitBackground: true });
  }
}
const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/?a=1,5&b=-5&c=2&s=k,p,ph,v,b,bh&p=1;4`;
for (const [name, viewport] of [['narrow', { width: 360, height: 740 }], ['wide', { width: 1366, height: 768 }]]) {
  await page.setViewport(viewport);
  await page.goto(address);
  await page.waitForSelector('#picture svg');
  if (name === 'narrow') await page.$eval('#picture', (picture) => picture.scrollIntoView({ block: 'center' }));
  await page.screenshot({ path: `${target}/screenshot-${name}.webp`, type: 'webp', quality: 70 });
}
await browser.close();
server.close();
