// Pictures still coming never cost the child a tap, and never show as missing: in Chromium
// without a script (the service worker bypassed, so every pack the page wants is a request of
// its own), with the chooser's pack and every pack of the decoration screen's categories held
// back at the network:
// - home asks for the chooser's pack ahead, and not for the decoration screen's; Start tapped
//   meanwhile opens nothing and the loading bar shows; once the pack has come the chooser opens
//   by itself, from that one tap, and the bar goes;
// - the grill asks for the decoration screen's own pack; next opens the decoration screen while
//   its categories' packs are still held; a category tapped then waits with the bar and opens
//   once its packs come.
//
// At density 2 too (--ratio 2: 2x pictures, whose paths start with their density's folder).
//
//   node screen-packs.mjs --site build-web/site [--ratio 2]
import fs from 'node:fs';
import path from 'node:path';
import {checks, option, report, sleep, withBrowser} from './browser.mjs';
import {compareRgba, decodePng} from './png.mjs';

async function main() {
  const site = path.resolve(option('--site'));
  const index = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const ratio = Number(option('--ratio', '1'));
  const pack = stage => index.packs.find(p => p.stage === stage && p.density === ratio);
  const chooserPack = pack('StartLayer'), decorationPack = pack('DecorateLayer');
  if (!chooserPack || !decorationPack || !pack('DecorateLayer~icons-icon_sauce'))
    throw new Error(`assets.json has no chooser, decoration or sauce pack at ${ratio}x`);
  const {failures, check} = checks();
  await withBrowser({site, width: 1136, height: 640, ratio, enable: ['Runtime', 'Page', 'Network'], prefix: 'hotdog-packs-'}, async session => {
    const {send, evaluate} = session;
    const asked = [];
    // Requests held at the network, and the patterns let through from now on.
    let held = [];
    const letThrough = [];
    const pass = requestId => send('Fetch.continueRequest', {requestId}).catch(() => {});  // the page may have given up on it
    const release = part => {
      letThrough.push(part);
      for (const h of held.filter(h => h.url.includes(part))) pass(h.id);
      held = held.filter(h => !h.url.includes(part));
    };
    session.pipe.on(m => {
      if (m.method === 'Network.requestWillBeSent' && m.params.request.url.includes('/packs/'))
        asked.push(new URL(m.params.request.url).pathname.slice(1));
      if (m.method !== 'Fetch.requestPaused') return;
      const h = {id: m.params.requestId, url: m.params.request.url};
      if (letThrough.some(part => h.url.includes(part))) pass(h.id);
      else held.push(h);
    });
    // Design points of the 1136x640 frame (origin bottom left).
    const click = (x, y) => session.click(x, 640 - y);
    const mouse = (type, x, y) => send('Input.dispatchMouseEvent', {type, x, y: 640 - y, button: 'left', clickCount: 1});
    const waitFor = async (what, ok, seconds = 30) => {
      for (let i = 0; i < seconds * 10 && !await ok(); ++i) await sleep(100);
      check(await ok(), what);
    };
    const screen = () => evaluate('Module.hotdogPage.screen');
    const barShown = () => evaluate('getComputedStyle(document.getElementById("progress")).display !== "none"');
    await send('Network.setBypassServiceWorker', {bypass: true});
    await send('Fetch.enable', {patterns: [`*/${chooserPack.file}`, '*/packs/DecorateLayer~*'].map(urlPattern => ({urlPattern, requestStage: 'Request'}))});
    await send('Page.navigate', {url: session.url});
    await session.firstFrame;
    await waitFor('home did not ask for the chooser\'s pack ahead', () => held.some(h => h.url.endsWith(chooserPack.file)));
    await sleep(2600);  // past the loading picture
    await click(568, 150);  // Start, while the chooser's pack is held
    await sleep(1000);
    check(await screen() === 'HomeLayer', 'Start opened the chooser before its pack had come');
    check(await barShown(), 'no loading bar while Start waits for the chooser\'s pack');
    check(!asked.includes(decorationPack.file), `home asked for the decoration screen's pack: ${asked.join(' ')}`);

    release(chooserPack.file);
    await waitFor('the tap on Start was lost: the chooser did not open once its pack had come', async () => await screen() === 'StartLayer');
    await waitFor('the loading bar stayed after the chooser opened', async () => !await barShown(), 3);
    await click(568, 320);  // a hot dog
    await sleep(500);
    await click(1036, 160);  // next: the grill
    await waitFor('the grill did not open', async () => await screen() === 'BakeHotDog');
    await waitFor('the grill did not fetch the decoration screen\'s pack',
                  () => evaluate(`!!Module.hotdogAssets.written["DecorateLayer ${ratio}"]`));
    await mouse('mousePressed', 150, 320);
    await mouse('mouseMoved', 368, 232);
    await sleep(9000);
    await mouse('mouseReleased', 368, 232);
    await sleep(300);
    await click(1036, 160);  // next: the decoration screen, its categories' packs held
    await waitFor('the decoration screen did not open while its categories\' packs were held',
                  async () => await screen() === 'DecorateLayer', 3);
    check(held.some(h => h.url.includes('/DecorateLayer~')), 'no category pack was held: the test shows nothing');
    await sleep(500);
    // The screen's upper part, where the grid shows (the loading bar, a part of the page, is low).
    const top = async () => {
      const {data} = await send('Page.captureScreenshot', {format: 'png', clip: {x: 0, y: 0, width: 1136, height: 280, scale: 1}});
      return decodePng(Buffer.from(data, 'base64'));
    };
    const dish = await top();
    await click(814, 160);  // the sauces
    await sleep(1500);
    check(compareRgba(dish, await top()).mean < 1, 'the sauces\' grid opened before its packs had come');
    check(await barShown(), 'no loading bar while the sauces wait for their packs');
    release('sauce');
    let grid = 0;
    await waitFor('the sauces\' grid did not open once its packs had come',
                  async () => (grid = compareRgba(dish, await top()).mean) > 3, 20);
    await waitFor('the loading bar stayed after the grid opened', async () => !await barShown(), 3);
    const icons = pack('DecorateLayer~icons-icon_sauce').files.map(f => f[0]);
    const missing = await evaluate(`${JSON.stringify(icons)}.filter(f => !FS.analyzePath("/Resources/" + f).exists)`);
    check(missing.length === 0, `the sauces' grid opened with ${missing.length} icons missing`);
    for (const f of session.faults) check(false, `page: ${f}`);
    console.log(`packs asked for: ${asked.join(' ')}; the grid changed the screen by ${grid.toFixed(1)}/255`);
  });
  report(failures, 'all in order');
}

main().catch(e => { console.error(e); process.exit(1); });
