// The game kept by its service worker, in Chromium without a script: a first visit to a copy
// of the site (the worker keeps every pack, the page holds only the first screens'), then a
// reload with the network off (DevTools' offline emulation) starts the game from the worker's
// cache with every picture; then a new version is served (its worker
// and page changed) and, after the reloads that find and take it, the page is the new one and
// the only cache left is the new version's.
//
//   node offline.mjs --site build-web/site
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {checks, option, report, sleep, withBrowser} from './browser.mjs';

async function main() {
  // A copy of the site (every density's pack but the one this window uses left out), which the
  // test changes into a new version.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-site-'));
  fs.cpSync(path.resolve(option('--site')), site, {recursive: true, filter: f => !/-(2x|3x)-[0-9a-f]+\.bin$/.test(f)});
  const {failures, check} = checks();
  try {
    await withBrowser({site, width: 1136, height: 640, enable: ['Runtime', 'Page', 'Network'], prefix: 'hotdog-offline-'},
                      async session => {
      const {send, evaluate} = session;
      let frames = 0;
      const log = [];
      session.pipe.on(m => {
        if (m.method === 'Runtime.exceptionThrown') log.push('exception: ' + (m.params.exceptionDetails.exception?.description || ''));
        if (m.method !== 'Runtime.consoleAPICalled') return;
        const text = m.params.args.map(a => String(a.value)).join(' ');
        if (text.startsWith('#first-frame ')) frames++;
        else log.push(text);
      });
      // Resolves once the page has drawn its first frame; with every, once it has also fetched
      // every pack (the page itself fetches only those of the screens it can open next).
      const loaded = async (what, count, every = true) => {
        for (let i = 0; i < 600 && frames < count; ++i) await sleep(100);
        check(frames >= count, `${what}: no first frame`);
        if (!every) return;
        await evaluate('Module.hotdogPage.loadAll()');
        check(await evaluate('!!Module.hotdogAssets.complete'), `${what}: the pictures did not all arrive`);
      };
      // Resolves once the worker's cache holds every pack the page uses (it fetches them itself:
      // on the first visit the page asks for none of the later screens').
      const kept = async () => {
        const expression = '(async () => { const names = await caches.keys(); if (names.length !== 1) return false;' +
                           ' const cache = await caches.open(names[0]);' +
                           ' const keys = (await cache.keys()).map(r => new URL(r.url).pathname.slice(1));' +
                           ' const index = await (await fetch("assets.json")).json();' +
                           ' return index.packs.filter(p => p.density <= 1).every(p => keys.includes(p.file)); })()';
        for (let i = 0; i < 100; ++i) {
          if (await evaluate(expression)) return true;
          await sleep(200);
        }
        return false;
      };
      await send('Page.navigate', {url: session.url});
      await loaded('first visit', 1, false);
      check(await evaluate('navigator.serviceWorker.ready.then(r => !!r.active)'), 'no service worker');
      check(await kept(), 'the worker did not keep every pack of the first visit');
      check(!await evaluate('Module.hotdogAssets.complete'), 'the first visit fetched every pack into the page');
      const firstCaches = await evaluate('caches.keys()');

      // The network off: the page, module and pictures come from the worker.
      await send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
      log.length = 0;
      await send('Page.reload', {ignoreCache: false});
      await loaded('offline reload', 2);
      const missing = log.filter(l => /cannot fetch|cannot read|cannot decode/.test(l));
      check(missing.length === 0, `offline: ${missing.join('; ')}`);
      await send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});

      // A new version: another worker (its version changed) and another page.
      const worker = path.join(site, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const kVersion = "([0-9a-f]+)"/, 'const kVersion = "$1new"'));
      const page = path.join(site, 'index.html');
      fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>', '<meta name="hotdog-test-version" content="new">\n<title>'));
      // The reload that finds the new worker still runs the old page; the worker installs, takes
      // over and drops the old cache; the next reload is the new page.
      await send('Page.reload', {ignoreCache: false});
      await loaded('reload with a new version served', 3);
      check(!await evaluate('!!document.querySelector("meta[name=hotdog-test-version]")'), 'the old worker served the new page');
      // (The browser's own check at a navigation may come later; the test asks again meanwhile.)
      for (let i = 0; i < 100; ++i) {
        const names = await evaluate('caches.keys()');
        if (names.length === 1 && names[0].endsWith('new')) break;
        if (i % 10 === 9) await evaluate('navigator.serviceWorker.getRegistration().then(r => r.update()).catch(() => {})');
        await sleep(200);
      }
      await send('Page.reload', {ignoreCache: false});
      await loaded('reload after the update', 4);
      check(await evaluate('!!document.querySelector("meta[name=hotdog-test-version]")'), 'the new version was not taken');
      const caches = await evaluate('caches.keys()');
      check(caches.length === 1 && caches[0] !== firstCaches[0] && caches[0].endsWith('new'),
            `caches after the update: ${caches} (before: ${firstCaches})`);
      console.log(`caches: first ${firstCaches}, after the update ${caches}`);
    });
  } finally {
    fs.rmSync(site, {recursive: true, force: true});
  }
  report(failures, 'all kept');
}

main().catch(e => { console.error(e); process.exit(1); });
