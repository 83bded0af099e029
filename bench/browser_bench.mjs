// The browser game's start-up and screens in Debian's headless Chromium, paired with a bare
// WebGL page (bare-webgl.html) that draws the same loading picture in the same browser:
//
// - first frame: milliseconds from the navigation to the first frame drawn (the page's
//   "#first-frame ms=", performance.now() from the navigation's start);
// - bytes before it: the encoded bytes the network delivered until that moment (DevTools
//   Network events; a service worker's or the memory cache's answers count nothing);
// - memory growth: the proportional set size (PSS) of every process of the browser, once on
//   about:blank before the navigation and again 3 s after the first frame (the home screen up,
//   its loading picture gone), and after the screens below;
// - screens (the game only, at 1136x640): the gallery opened from home, and the decoration
//   screen and its category grid reached through the chooser and the grill; for each, the
//   milliseconds from the tap to the end of the slowest frame ending within 0.7 s of it
//   (the frame that builds the screen), on a first visit (fresh profile) and on a second visit
//   (the page loaded again in the same profile).
//
//   node bench/browser_bench.mjs --site build-web/site --assets build/Resources [--runs 3]
//        [--device desktop|tablet|phone]
//
// With --favourites 50,1000,3000 it measures the saved store instead (galleryCounts): for each
// count, a profile whose store holds that many favourites (each a 1136x640 PNG and its
// thumbnail, as the game keeps them), loaded again: the first frame, the memory growth and the
// gallery's opening, with their ratios to the smallest count.
// Prints one line a figure, medians over the runs (each run a new browser and profile).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {option, sleep, withBrowser} from '../tests/web/browser.mjs';

const kDevices = {
  desktop: {width: 1136, height: 640, ratio: 1},
  tablet: {width: 1280, height: 800, ratio: 2},
  phone: {width: 844, height: 390, ratio: 3},
};

const median = values => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? (v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2) : NaN;
};

// Kilobytes of PSS over the processes of the group leader's process group (the browser's).
function groupPssKb(leader) {
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter(n => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[2]) !== leader) continue;  // the process group
      const m = /^Pss:\s+(\d+) kB/m.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (m) total += Number(m[1]);
    } catch (e) {
      // a process that ended meanwhile
    }
  }
  return total;
}

// Navigates to url and waits for "#first-frame"; resolves to {firstFrameMs, bytes, growthKb}.
async function loadPage(session, url) {
  const {child, pipe, send} = session;
  await sleep(1500);
  const before = groupPssKb(child.pid);
  let counting = true, bytes = 0;
  const finished = new Set();
  const partial = new Map();
  let firstFrameMs = 0;
  const firstFrame = new Promise(resolve => pipe.on(m => {
    if (m.method === 'Network.dataReceived' && counting) {
      partial.set(m.params.requestId, (partial.get(m.params.requestId) || 0) + m.params.encodedDataLength);
    } else if (m.method === 'Network.loadingFinished' && counting && !finished.has(m.params.requestId)) {
      finished.add(m.params.requestId);
      bytes += m.params.encodedDataLength;
      partial.delete(m.params.requestId);
    } else if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map(a => String(a.value)).join(' ');
      if (text.startsWith('#first-frame ')) {
        counting = false;
        firstFrameMs = Number(text.split('ms=')[1]);
        resolve();
      }
    }
  }));
  await send('Page.navigate', {url});
  await Promise.race([firstFrame, sleep(120000)]);
  for (const n of partial.values()) bytes += n;
  await sleep(3000);
  return {firstFrameMs, bytes, growthKb: groupPssKb(child.pid) - before, before};
}

// Taps the design point (x, y) of a 1136x640 frame at density 1 (origin bottom left) and
// resolves to the milliseconds from the tap to the end of the slowest frame ending within
// 0.7 s of it (the frame that builds the screen); then lets the screen settle for the rest of 2 s.
async function timedTap(session, x, y) {
  const tapAt = await session.evaluate('benchFrames.length = 0, performance.now()');
  await session.click(x, 640 - y);
  await sleep(2000);
  const frames = await session.evaluate('benchFrames');
  let slowest = null;
  for (const f of frames) if (f[0] >= tapAt && f[0] <= tapAt + 700 && (!slowest || f[1] > slowest[1])) slowest = f;
  return slowest ? slowest[0] - tapAt : NaN;
}

// The screens of one visit: gallery, then chooser, grill (cooked), decoration, category grid.
async function visitScreens(session) {
  const {send} = session;
  await send('Runtime.evaluate', {expression:
    'window.benchFrames = []; (function() { var p = Module["hotdogPage"], f = p.frameCost;' +
    ' p.frameCost = function(ms) { benchFrames.push([performance.now(), ms]); return f.call(p, ms); }; })()'});
  const times = {};
  times.gallery = await timedTap(session, 230, 210);
  await session.press('Escape', 27);
  await sleep(1500);
  times.chooser = await timedTap(session, 568, 150);
  times.grill = await timedTap(session, 1036, 160);
  await send('Input.dispatchMouseEvent', {type: 'mousePressed', x: 150, y: 640 - 320, button: 'left', clickCount: 1});
  await send('Input.dispatchMouseEvent', {type: 'mouseMoved', x: 368, y: 640 - 232, button: 'left'});
  await sleep(9000);
  await send('Input.dispatchMouseEvent', {type: 'mouseReleased', x: 368, y: 640 - 232, button: 'left', clickCount: 1});
  await sleep(500);
  times.decoration = await timedTap(session, 1036, 160);
  times.categoryGrid = await timedTap(session, 814, 160);
  return times;
}

// Fills the page's store with count favourites made from the picture (base64 JPEG): its PNG at
// 1136x640 and the thumbnail's at 284x160, one record a file as the game writes them.
async function fillFavourites(session, picture, count) {
  return session.evaluate(`(async () => {
    const image = new Image();
    image.src = 'data:image/jpeg;base64,${picture}';
    await image.decode();
    const png = async (w, h, n) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0, w, h);
      g.fillStyle = 'hsl(' + (n * 37 % 360) + ', 80%, 50%)';
      g.fillRect(w / 3, h / 3, w / 3, h / 3);
      return new Uint8Array(await (await new Promise(r => c.toBlob(r, 'image/png'))).arrayBuffer());
    };
    const kinds = [];
    for (let k = 0; k < 8; ++k) kinds.push([await png(1136, 640, k), await png(284, 160, k)]);
    const db = await new Promise(r => { const o = indexedDB.open('engine-files', 1);
      o.onupgradeneeded = () => { o.result.createObjectStore('files'); o.result.createObjectStore('entries', {keyPath: 'name'}); };
      o.onsuccess = () => r(o.result); });
    const now = Date.now();
    for (let from = 1; from <= ${count}; from += 100) {
      const tx = db.transaction(['files', 'entries'], 'readwrite');
      for (let n = from; n < Math.min(from + 100, ${count} + 1); ++n) {
        const [picture, thumbnail] = kinds[n % kinds.length];
        tx.objectStore('files').put(picture, 'hotdoged' + n + '.png');
        tx.objectStore('entries').put({name: 'hotdoged' + n + '.png', time: now, size: picture.length});
        tx.objectStore('files').put(thumbnail, '.thumbnails/hotdoged' + n + '.png');
        tx.objectStore('entries').put({name: '.thumbnails/hotdoged' + n + '.png', time: now + 1, size: thumbnail.length});
      }
      await new Promise((resolve, reject) => { tx.oncomplete = resolve; tx.onabort = () => reject(tx.error); });
    }
    db.close();
    return kinds[0][0].length;
  })()`);
}

// The store with 50, 1,000 or 3,000 favourites: first frame, memory growth and the gallery's
// opening after a reload, each count in a browser of its own, medians over the runs.
async function galleryCounts(site, assets, counts, runs) {
  const picture = fs.readFileSync(path.join(assets, 'loading/loading_1136x768.jpg')).toString('base64');
  const figures = {};
  const add = (name, value) => (figures[name] = figures[name] || []).push(value);
  for (let run = 0; run < runs; ++run) {
    for (const count of counts) {
      await withBrowser({site, width: 1136, height: 640, enable: ['Runtime', 'Network'], prefix: 'hotdog-bench-'}, async session => {
        await session.send('Page.navigate', {url: session.url});
        await session.firstFrame;
        const bytes = await fillFavourites(session, picture, count);
        if (run === 0 && count === counts[0]) console.log(`favourite files of ${bytes} bytes`);
        await session.reopen();
        const loaded = await loadPage(session, session.url);
        add(`favourites${count}.firstFrameMs`, loaded.firstFrameMs);
        add(`favourites${count}.memoryGrowthMB`, loaded.growthKb / 1024);
        add(`favourites${count}.storeOpenedMs`, await session.evaluate('Module.engineStore.openedMs'));
        add(`favourites${count}.storeListedMs`, await session.evaluate('Module.engineStore.listedMs'));
        await session.send('Runtime.evaluate', {expression:
          'window.benchFrames = []; (function() { var p = Module["hotdogPage"], f = p.frameCost;' +
          ' p.frameCost = function(ms) { benchFrames.push([performance.now(), ms]); return f.call(p, ms); }; })()'});
        add(`favourites${count}.galleryOpensMs`, await timedTap(session, 230, 210));
      });
    }
  }
  console.log(`saved store, ${runs} runs, medians (1136x640, density 1)`);
  for (const [name, values] of Object.entries(figures))
    console.log(`${name} ${median(values).toFixed(name.includes('MB') ? 1 : 0)}  (${values.map(v => v.toFixed(0)).join(' ')})`);
  for (const count of counts.slice(1))
    for (const what of ['firstFrameMs', 'memoryGrowthMB', 'galleryOpensMs'])
      console.log(`${what} ${count}/${counts[0]} ${(median(figures[`favourites${count}.${what}`]) /
                                                  median(figures[`favourites${counts[0]}.${what}`])).toFixed(2)}`);
}

async function main() {
  const site = path.resolve(option('--site'));
  if (option('--favourites', '')) {
    return galleryCounts(site, path.resolve(option('--assets')), option('--favourites').split(',').map(Number),
                         Number(option('--runs', '3')));
  }
  const assets = path.resolve(option('--assets'));
  const runs = Number(option('--runs', '3'));
  const device = kDevices[option('--device', 'desktop')];
  if (!device) throw new Error('--device is desktop, tablet or phone');
  // The bare page and its picture, at the density the game would load for this device.
  const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-bare-'));
  fs.copyFileSync(new URL('bare-webgl.html', import.meta.url), path.join(bare, 'index.html'));
  const scale = Math.min(device.width * device.ratio / 960, device.height * device.ratio / 640);
  const density = scale <= 1.01 ? 1 : scale <= 2.01 ? 2 : 3;
  const picture = ['loading/loading_1136x768.jpg'].map(p => density > 1 ? `${density}x/${p}` : p)
    .map(p => path.join(assets, p)).find(p => fs.existsSync(p)) || path.join(assets, 'loading/loading_1136x768.jpg');
  fs.copyFileSync(picture, path.join(bare, 'loading.jpg'));
  const figures = {};
  const add = (name, value) => (figures[name] = figures[name] || []).push(value);
  const screens = device === kDevices.desktop;
  for (let run = 0; run < runs; ++run) {
    for (const [name, root] of [['bare', bare], ['game', site]]) {
      await withBrowser({site: root, width: device.width, height: device.height, ratio: device.ratio,
                         enable: ['Runtime', 'Network'], prefix: 'hotdog-bench-'}, async session => {
        const first = await loadPage(session, session.url);
        add(`${name}.firstFrameMs`, first.firstFrameMs);
        add(`${name}.bytesBeforeFirstFrame`, first.bytes);
        add(`${name}.memoryGrowthMB.home`, first.growthKb / 1024);
        if (name === 'game' && screens) {
          const times = await visitScreens(session);
          for (const [screen, ms] of Object.entries(times)) add(`game.firstVisitMs.${screen}`, ms);
          add('game.memoryGrowthMB.afterScreens', (groupPssKb(session.child.pid) - first.before) / 1024);
          await session.reopen();
          const again = await loadPage(session, session.url);
          add('game.secondVisit.firstFrameMs', again.firstFrameMs);
          add('game.secondVisit.bytesBeforeFirstFrame', again.bytes);
          const timesAgain = await visitScreens(session);
          for (const [screen, ms] of Object.entries(timesAgain)) add(`game.secondVisitMs.${screen}`, ms);
        }
      });
    }
  }
  fs.rmSync(bare, {recursive: true, force: true});
  console.log(`device ${option('--device', 'desktop')} ${device.width}x${device.height} ratio ${device.ratio}, ` +
              `${runs} runs, medians`);
  for (const [name, values] of Object.entries(figures))
    console.log(`${name} ${median(values).toFixed(name.includes('MB') ? 1 : 0)}  (${values.map(v => v.toFixed(0)).join(' ')})`);
  const ratio = (a, b) => (median(figures[a]) / median(figures[b])).toFixed(2);
  console.log(`firstFrame game/bare ${ratio('game.firstFrameMs', 'bare.firstFrameMs')}`);
  console.log(`memoryGrowth.home game/bare ${ratio('game.memoryGrowthMB.home', 'bare.memoryGrowthMB.home')}`);
}

main().then(() => process.exit(0), e => {
  console.error(e);
  process.exit(1);
});
