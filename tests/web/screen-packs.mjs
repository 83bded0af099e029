// A screen's pictures come with its pack while the child is on a screen that can open it, and
// never before: in Chromium without a script (the service worker bypassed, so every pack the
// page wants is a request of its own), the chooser's pack is held back at the network; home
// asks for it but not for the decoration screen's, and a click on Start opens nothing until it
// has arrived; then Start opens the chooser, and only on the grill is the decoration screen's
// pack asked for.
//
//   node screen-packs.mjs --site build-web/site
import fs from 'node:fs';
import path from 'node:path';
import {checks, option, report, sleep, withBrowser} from './browser.mjs';
import {compareRgba} from './png.mjs';

async function main() {
  const site = path.resolve(option('--site'));
  const index = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const chooserPack = index.packs.find(p => p.stage === 'StartLayer' && p.density === 1);
  const decorationPack = index.packs.find(p => p.stage === 'DecorateLayer' && p.density === 1);
  if (!chooserPack || !decorationPack) throw new Error('assets.json has no chooser or decoration pack at 1x');
  const {failures, check} = checks();
  await withBrowser({site, width: 1136, height: 640, enable: ['Runtime', 'Page', 'Network'], prefix: 'hotdog-packs-'}, async session => {
    const {send, evaluate, screenshot} = session;
    let firstFrame = false;
    const asked = [], held = [];
    session.pipe.on(m => {
      if (m.method === 'Runtime.consoleAPICalled' && String(m.params.args[0]?.value).startsWith('#first-frame ')) firstFrame = true;
      if (m.method === 'Network.requestWillBeSent' && m.params.request.url.includes('/packs/'))
        asked.push(new URL(m.params.request.url).pathname.slice(1));
      if (m.method === 'Fetch.requestPaused') held.push(m.params.requestId);
    });
    // Design points of the 1136x640 frame (origin bottom left).
    const click = (x, y) => session.click(x, 640 - y);
    const waitFor = async (what, ok) => {
      for (let i = 0; i < 300 && !ok(); ++i) await sleep(100);
      check(ok(), what);
    };
    await send('Network.setBypassServiceWorker', {bypass: true});
    await send('Fetch.enable', {patterns: [{urlPattern: `*/${chooserPack.file}`, requestStage: 'Request'}]});
    await send('Page.navigate', {url: session.url});
    await waitFor('no first frame', () => firstFrame);
    await waitFor('home did not ask for the chooser\'s pack', () => held.length > 0);
    await sleep(2600);  // past the loading picture
    const home = await screenshot();
    await click(568, 150);  // Start
    await sleep(1000);
    check(compareRgba(home, await screenshot()).mean < 1, 'Start opened a screen before its pack had arrived');
    check(!asked.includes(decorationPack.file), `home asked for the decoration screen's pack: ${asked.join(' ')}`);

    if (held.length) await send('Fetch.continueRequest', {requestId: held[0]});
    for (let i = 0; i < 100 && !await evaluate('!!Module.hotdogAssets.written["StartLayer 1"]'); ++i) await sleep(100);
    check(await evaluate('!!Module.hotdogAssets.written["StartLayer 1"]'), 'the chooser\'s pack was not written');
    await sleep(200);
    await click(568, 150);
    await sleep(1000);
    const chooser = await screenshot();
    check(compareRgba(home, chooser).mean > 10, 'Start did not open the chooser once its pack had arrived');
    check(!asked.includes(decorationPack.file), `the chooser asked for the decoration screen's pack: ${asked.join(' ')}`);
    await click(568, 320);  // a hot dog
    await sleep(500);
    await click(1036, 160);  // next: the grill
    await waitFor('the grill did not ask for the decoration screen\'s pack', () => asked.includes(decorationPack.file));
    console.log(`packs asked for: ${asked.join(' ')}`);
  });
  report(failures, 'all in order');
}

main().catch(e => { console.error(e); process.exit(1); });
