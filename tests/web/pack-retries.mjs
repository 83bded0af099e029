// A pack that fails or stalls is asked for again, and the game carries on meanwhile: in
// Chromium without a script (the service worker bypassed), the chooser's pack is failed at the
// network once, or held with no answer (a stalled download), and then served. Meanwhile home
// answers (the gallery opens and closes); Start tapped while the pack is coming opens the
// chooser once it has come, from that one tap, with every file of the pack in place.
//
//   node pack-retries.mjs --site build-web/site
import fs from 'node:fs';
import path from 'node:path';
import {checks, option, report, sleep, withBrowser} from './browser.mjs';

const kCases = [
  {name: 'failed once', first: (send, requestId) => send('Fetch.failRequest', {requestId, errorReason: 'Failed'})},
  {name: 'stalled', first: () => {}},  // never answered: the page must give up on it by itself
];

async function main() {
  const site = path.resolve(option('--site'));
  const index = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const chooserPack = index.packs.find(p => p.stage === 'StartLayer' && p.density === 1);
  const {failures, check} = checks();
  for (const c of kCases) {
    await withBrowser({site, width: 1136, height: 640, enable: ['Runtime', 'Page', 'Network'], prefix: 'hotdog-retries-'}, async session => {
      const {send, evaluate} = session;
      let requests = 0;
      const warnings = [];
      session.pipe.on(m => {
        if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'warning')
          warnings.push(m.params.args.map(a => String(a.value)).join(' '));
        if (m.method !== 'Fetch.requestPaused') return;
        if (++requests === 1) c.first(send, m.params.requestId);
        else send('Fetch.continueRequest', {requestId: m.params.requestId}).catch(() => {});
      });
      const click = (x, y) => session.click(x, 640 - y);
      const screen = () => evaluate('Module.hotdogPage.screen');
      const waitFor = async (what, ok, seconds) => {
        for (let i = 0; i < seconds * 10 && !await ok(); ++i) await sleep(100);
        check(await ok(), `${c.name}: ${what}`);
      };
      await send('Network.setBypassServiceWorker', {bypass: true});
      await send('Fetch.enable', {patterns: [{urlPattern: `*/${chooserPack.file}`, requestStage: 'Request'}]});
      await send('Page.navigate', {url: session.url});
      await session.firstFrame;
      await sleep(2600);  // past the loading picture
      await click(230, 210);  // favourites: the game carries on while the pack is coming
      await waitFor('the gallery did not open while the chooser\'s pack was coming', async () => await screen() === 'MyFavLayer', 5);
      await session.press('Escape', 27);
      await waitFor('the gallery did not close', async () => await screen() === 'HomeLayer', 5);
      await sleep(300);
      await click(568, 150);  // Start
      await waitFor('the chooser did not open once its pack came again', async () => await screen() === 'StartLayer', 40);
      check(requests >= 2, `${c.name}: the chooser's pack was asked for ${requests} times`);
      check(warnings.some(w => w.includes(chooserPack.file) && w.includes('asked again')), `${c.name}: no word of the pack asked for again`);
      const missing = await evaluate(`${JSON.stringify(chooserPack.files.map(f => f[0]))}` +
                                     '.filter(f => !FS.analyzePath("/Resources/" + f).exists)');
      check(missing.length === 0, `${c.name}: the chooser opened with files missing: ${missing.slice(0, 5)}`);
      for (const f of session.faults) check(false, `${c.name}: page: ${f}`);
      console.log(`${c.name}: the chooser's pack asked for ${requests} times; ${warnings.filter(w => w.includes('asked again')).join('; ')}`);
    });
  }
  report(failures, 'all came');
}

main().catch(e => { console.error(e); process.exit(1); });
