// The page passes the web's own checks: axe-core (from npm, tests/web/package.json; installed
// by scripts/install-deps) finds no violation on the home screen, nor with the message dialog
// open (More Games); the canvas keeps the game's touches to itself (touch-action: none) while
// the viewport lets a reader zoom; the manifest names the app (id, description, categories
// games and kids, a wide and a narrow screenshot of the sizes it says); the maskable icon's
// picture stays inside the central safe circle a launcher may cut it to.
//
//   node page-checks.mjs --site build-web/site
import fs from 'node:fs';
import path from 'node:path';
import {checks, option, report, sleep, withBrowser} from './browser.mjs';
import {decodePng} from './png.mjs';

const kAxe = new URL('node_modules/axe-core/axe.min.js', import.meta.url);

// Pixels of the maskable icon outside the safe circle (radius 40 % of the side, a pixel's
// slack) that are not the tile's sky: a row's colour is its leftmost pixel's (the sky is a
// vertical gradient).
function outsideSafeCircle(png) {
  const {width, height, rgba} = decodePng(png);
  const r = 0.4 * width + 1, off = [];
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= r) continue;
      const i = (y * width + x) * 4, edge = y * width * 4;
      if ([0, 1, 2].some(c => Math.abs(rgba[i + c] - rgba[edge + c]) > 3)) off.push([x, y]);
    }
  return off;
}

async function main() {
  const site = path.resolve(option('--site'));
  if (!fs.existsSync(kAxe)) throw new Error(`${kAxe.pathname} is missing: scripts/install-deps installs axe-core`);
  const {failures, check} = checks();

  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  check(manifest.id && manifest.description, `the manifest has no id or description: ${manifest.id} ${manifest.description}`);
  check(['games', 'kids'].every(c => (manifest.categories || []).includes(c)), `manifest categories: ${manifest.categories}`);
  for (const form of ['wide', 'narrow']) {
    const shot = (manifest.screenshots || []).find(s => s.form_factor === form);
    if (!shot) {
      check(false, `the manifest has no ${form} screenshot`);
      continue;
    }
    const file = path.join(site, shot.src);
    const png = fs.existsSync(file) ? decodePng(fs.readFileSync(file)) : null;
    check(png && `${png.width}x${png.height}` === shot.sizes, `the ${form} screenshot ${shot.src} is not ${shot.sizes}`);
    check(png && (form === 'wide' ? png.width > png.height : png.width < png.height), `the ${form} screenshot's shape`);
  }
  const maskable = manifest.icons.find(i => i.purpose === 'maskable');
  const off = outsideSafeCircle(fs.readFileSync(path.join(site, maskable.src)));
  check(off.length === 0, `the maskable icon draws ${off.length} pixels outside its safe circle, e.g. ${off.slice(0, 3).join(' ')}`);

  await withBrowser({site, width: 1136, height: 640, prefix: 'hotdog-checks-'}, async session => {
    const {send, evaluate} = session;
    const axe = async where => {
      const result = await evaluate('axe.run(document).then(r => r.violations.map(v => v.id + " (" + v.impact + "): " + ' +
                                    'v.nodes.map(n => n.target.join(" ")).join(", ")))');
      check(Array.isArray(result) && result.length === 0, `axe, ${where}: ${JSON.stringify(result)}`);
      return result;
    };
    await send('Page.addScriptToEvaluateOnNewDocument', {source: fs.readFileSync(kAxe, 'utf8')});
    await send('Page.navigate', {url: session.url});
    await session.firstFrame;
    await sleep(3000);  // home, past the loading picture
    await axe('home');
    const page = await evaluate('[document.querySelector("meta[name=viewport]").content,' +
                                ' getComputedStyle(document.getElementById("canvas")).touchAction]');
    check(!/user-scalable\s*=\s*no|maximum-scale/.test(page[0]), `the viewport bars zoom: ${page[0]}`);
    check(page[1] === 'none', `the canvas lets the browser take its touches: touch-action ${page[1]}`);
    await session.click(906, 640 - 210);  // More Games: the message dialog
    await sleep(500);
    check(await evaluate('getComputedStyle(document.getElementById("message")).display') === 'block', 'More Games showed no dialog');
    await axe('with the dialog open');
    for (const f of session.faults) check(false, `page: ${f}`);
  });
  report(failures, 'all checks passed');
}

main().catch(e => { console.error(e); process.exit(1); });
