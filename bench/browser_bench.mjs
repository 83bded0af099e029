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
// With --slow, the device as the web's audits emulate a mid-range phone: touch, the CPU slowed 4x
// (Emulation.setCPUThrottlingRate), and a link of 150 ms latency, 1.6 Mbit/s down and 0.75 Mbit/s
// up (Network.emulateNetworkConditions) on the page and on its service worker; the game is
// played by quick taps (each press and release sent back to back, with no wait between):
//
// - first frame, as above (and the page's own loading picture shown, before the module runs),
//   and Start answered: from the navigation to the chooser shown, quick
//   taps on Start every 300 ms from the first frame on, on the first visit and on a second
//   visit (the service worker answers); the taps sent until then;
// - with --game (at a 1136x640 design: --device desktop, hidpi2 or hidpi3 give 1x, 2x and 3x
//   pictures): a whole game by quick taps: Start, a hot dog, next (the grill), the fork pressed
//   (the milliseconds until it moves on the screen), cooked, next (the milliseconds until the
//   decoration screen runs), each category of the bar, an item, and the bytes the network
//   delivered between each tap that opens a screen or a category and that screen or grid shown;
//   then --taps rounds of Start and the chooser's next (the grill's back key and yes bring the
//   game home again) and of category taps, each counted when its screen or grid answers
//   without a second tap.
//
//   node bench/browser_bench.mjs --site build-web/site --assets build/Resources [--runs 3]
//        [--device desktop|tablet|phone|hidpi2|hidpi3] [--slow [--game [--taps 100]]]
//   node bench/browser_bench.mjs --site build-web/site --assets build/Resources --favourites 50,1000,3000 [--runs 3]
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
import {compareRgba, decodePng} from '../tests/web/png.mjs';

const kDevices = {
  desktop: {width: 1136, height: 640, ratio: 1},
  tablet: {width: 1280, height: 800, ratio: 2},
  phone: {width: 844, height: 390, ratio: 3},
  // The desktop's design at denser screens: the same taps, 2x and 3x pictures.
  hidpi2: {width: 1136, height: 640, ratio: 2},
  hidpi3: {width: 1136, height: 640, ratio: 3},
};

// The emulated mid-range phone's CPU and link (bytes per second).
const kSlowCpu = 4;
const kSlowLink = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};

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

// Navigates to url and waits for "#first-frame", then settleMs more; resolves to
// {firstFrameMs, loadingShownMs (the page's own loading picture shown, "#loading-shown": NaN for
// a page without), bytes, growthKb}.
async function loadPage(session, url, settleMs = 3000) {
  const {child, pipe, send} = session;
  await sleep(1500);
  const before = groupPssKb(child.pid);
  let counting = true, bytes = 0;
  const finished = new Set();
  const partial = new Map();
  let firstFrameMs = 0, loadingShownMs = NaN;
  const firstFrame = new Promise(resolve => pipe.on(m => {
    if (m.method === 'Network.dataReceived' && counting) {
      partial.set(m.params.requestId, (partial.get(m.params.requestId) || 0) + m.params.encodedDataLength);
    } else if (m.method === 'Network.loadingFinished' && counting && !finished.has(m.params.requestId)) {
      finished.add(m.params.requestId);
      bytes += m.params.encodedDataLength;
      partial.delete(m.params.requestId);
    } else if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map(a => String(a.value)).join(' ');
      if (text.startsWith('#loading-shown ')) loadingShownMs = Number(text.split('ms=')[1]);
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
  await sleep(settleMs);
  return {firstFrameMs, loadingShownMs, bytes, growthKb: groupPssKb(child.pid) - before, before};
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

// Slows the page's CPU and link, and the link of every service worker it starts (attached as
// they come); touch as the input, the page as a phone's (mobile viewport, lying on its side).
async function emulateSlowPhone(session, device) {
  const {pipe, send} = session;
  const slowLink = async sessionId => {
    await pipe.send('Network.enable', {}, sessionId);
    await pipe.send('Network.emulateNetworkConditions', kSlowLink, sessionId);
  };
  pipe.on(m => {
    if (m.method !== 'Target.attachedToTarget') return;
    const {sessionId, targetInfo} = m.params;
    if (targetInfo.type === 'service_worker') slowLink(sessionId).catch(() => {});
    pipe.send('Runtime.runIfWaitingForDebugger', {}, sessionId).catch(() => {});
  });
  await send('Target.setAutoAttach', {autoAttach: true, waitForDebuggerOnStart: true, flatten: true});
  await send('Emulation.setDeviceMetricsOverride', {width: device.width, height: device.height, deviceScaleFactor: device.ratio,
                                                    mobile: true, screenOrientation: {type: 'landscapePrimary', angle: 90}});
  await send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await send('Emulation.setCPUThrottlingRate', {rate: kSlowCpu});
  await slowLink(session.sessionId);
}

// Bytes the network delivers to the page and its workers, counted from now on: .bytes().
function countBytes(session) {
  let bytes = 0;
  session.pipe.on(m => { if (m.method === 'Network.dataReceived') bytes += m.params.encodedDataLength; });
  return {bytes: () => bytes};
}

// The running screen's layer name as the page knows it (an older page told the screen only
// while it waited for its packs: the bench follows those calls).
const kFollowScreens = '(function(p) { if (!p || "screen" in p || !p.screenReady) return; var f = p.screenReady;' +
  ' p.screen = ""; p.screenReady = function(s, n) { p.screen = s; return f.call(p, s, n); }; })(Module.hotdogPage)';
const screenOf = session => session.evaluate(`${kFollowScreens}, Module.hotdogPage.screen`);

// A quick tap at CSS pixel (x, y): press and release back to back.
async function quickTap(session, x, y) {
  session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id: 1}]});
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Waits up to seconds for ok(); the milliseconds it took, or NaN.
async function within(seconds, ok) {
  const start = Date.now();
  while (Date.now() - start < seconds * 1000) {
    if (await ok()) return Date.now() - start;
    await sleep(50);
  }
  return NaN;
}

// The page's clock at the first time the chooser runs, quick taps on Start (CSS pixels) every
// 300 ms meanwhile; {ms, taps}.
async function startAnswered(session, start, seconds = 180) {
  let taps = 0;
  const began = Date.now();
  while (Date.now() - began < seconds * 1000) {
    if (await screenOf(session).catch(() => '') === 'StartLayer') return {ms: await session.evaluate('performance.now()'), taps};
    if (await session.evaluate('typeof Module !== "undefined" && !!Module.hotdogPage && Module.hotdogPage.started > 0').catch(() => false)) {
      await quickTap(session, start.x, start.y);
      ++taps;
    }
    await sleep(300);
  }
  return {ms: NaN, taps};
}

// The screen's upper part (where the grid shows; the loading bar is low on it), as a picture.
async function upperShot(session, device) {
  const {data} = await session.send('Page.captureScreenshot',
                                    {format: 'png', clip: {x: 0, y: 0, width: device.width, height: device.height * 0.4, scale: 1}});
  return decodePng(Buffer.from(data, 'base64'));
}

// A whole game by quick taps at a 1136x640 design (CSS pixels = design points, y from the top);
// adds figures through add.
async function playQuickly(session, device, add, rounds) {
  const {send} = session;
  const net = countBytes(session);
  const at = (x, y) => ({x, y: 640 - y});
  const tap = p => quickTap(session, p.x, p.y);
  const isScreen = name => async () => await screenOf(session) === name;
  // Taps p until the screen is name (a tap that did not answer within 3 s is sent again);
  // the taps it took and the bytes delivered from the first tap to the screen.
  const open = async (p, name, what) => {
    const bytesAt = net.bytes();
    let taps = 0, ms = NaN;
    const began = Date.now();
    while (isNaN(ms) && taps < 40) {
      await tap(p);
      ++taps;
      ms = await within(3, isScreen(name));
    }
    add(`slow.${what}.ms`, isNaN(ms) ? NaN : Date.now() - began);
    add(`slow.${what}.taps`, taps);
    add(`slow.${what}.MBbetweenTapAndScreen`, (net.bytes() - bytesAt) / 1e6);
  };
  await within(120, async () => await session.evaluate('Module.hotdogPage.started > 0'));
  await sleep(3000);  // past the loading picture
  await open(at(568, 150), 'StartLayer', 'chooser');
  await tap(at(568, 320));  // a hot dog
  await sleep(500);
  await open(at(1036, 160), 'BakeHotDog', 'grill');
  await sleep(600);
  // The fork: pressed and carried into the flames; how long until the screen shows it moving.
  const shot = async () => decodePng((await session.screenshot()).png);
  const before = await shot();
  const forkAt = Date.now();
  await send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{...at(150, 320), id: 1}]});
  await send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{...at(368, 232), id: 1}]});
  add('slow.forkAnswersMs', await within(8, async () => compareRgba(before, await shot()).mean > 1));
  // Cooked after 8.1 s of the game's time, then out of the fire before it burns.
  await sleep(Math.max(0, 8600 - (Date.now() - forkAt)));
  await send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{...at(150, 320), id: 1}]});
  await send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await sleep(500);
  await open(at(1036, 160), 'DecorateLayer', 'decoration');
  await sleep(500);
  // The first four categories of the bar: each one's grid, then closed again.
  for (const [c, x] of [[1, 322], [2, 486], [3, 650], [4, 814]]) {  // the bar's buttons, 164 points apart
    const shown = await upperShot(session, device);
    const bytesAt = net.bytes(), began = Date.now();
    await tap(at(x, 160));
    const ms = await within(60, async () => compareRgba(shown, await upperShot(session, device)).mean > 2);
    add(`slow.category${c}.ms`, ms);
    add(`slow.category${c}.MBbetweenTapAndGrid`, (net.bytes() - bytesAt) / 1e6);
    await sleep(300);
    await tap(at(x, 160));  // closed again
    await sleep(Math.max(800, Date.now() - began > 2000 ? 1500 : 800));
  }
  // Category taps that must each count: 1 and 2 in turn, each changing the grid at once.
  let categories = 0, last = await upperShot(session, device);
  for (let r = 0; r < rounds; ++r) {
    await tap(at(r % 2 ? 486 : 322, 160));
    const now = await within(3, async () => compareRgba(last, await upperShot(session, device)).mean > 2);
    if (!isNaN(now)) ++categories;
    await sleep(200);
    last = await upperShot(session, device);
  }
  add('slow.quickTaps.categoriesCounted', categories);
  // Back to the grill (the bar's back: the campfire), then home by its back key's yes, and
  // rounds of Start and the chooser's next, each counted when its screen runs from one tap.
  let starts = 0, nexts = 0;
  const home = async () => {
    await session.press('Escape', 27);
    await sleep(800);
    await tap(at(738, 180));  // yes
    return !isNaN(await within(5, isScreen('HomeLayer')));
  };
  await open(at(100, 160), 'BakeHotDog', 'campfire');
  for (let r = 0; r < rounds && await home(); ++r) {
    await sleep(300);
    await tap(at(568, 150));
    if (isNaN(await within(5, isScreen('StartLayer')))) continue;
    ++starts;
    await tap(at(568, 320));
    await sleep(400);
    await tap(at(1036, 160));
    if (!isNaN(await within(5, isScreen('BakeHotDog')))) ++nexts;
  }
  add('slow.quickTaps.startCounted', starts);
  add('slow.quickTaps.nextCounted', nexts);
  add('slow.quickTaps.asked', rounds);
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
  if (!device) throw new Error(`--device is one of ${Object.keys(kDevices).join(', ')}`);
  const slow = process.argv.includes('--slow'), game = process.argv.includes('--game');
  const rounds = Number(option('--taps', '100'));
  if (game && (!slow || device.width !== 1136 || device.height !== 640))
    throw new Error('--game goes with --slow and a 1136x640 device (desktop, hidpi2, hidpi3)');
  // The bare page and its picture, at the density the game would load for this device.
  const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-bare-'));
  fs.copyFileSync(new URL('bare-webgl.html', import.meta.url), path.join(bare, 'index.html'));
  // The density the game would load, by the rules the build wrote at the top of the site's loader.
  const rules = JSON.parse(/^var hotdogDensityRules = (.*);$/m.exec(fs.readFileSync(path.join(site, 'loader.js'), 'utf8'))[1]);
  const scale = Math.min(device.width * device.ratio / rules.design[0], device.height * device.ratio / rules.design[1]);
  const density = rules.densities.find(d => scale <= d + rules.tolerance) || rules.densities[rules.densities.length - 1];
  const picture = ['loading/loading_1136x768.jpg'].map(p => density > 1 ? `${density}x/${p}` : p)
    .map(p => path.join(assets, p)).find(p => fs.existsSync(p)) || path.join(assets, 'loading/loading_1136x768.jpg');
  fs.copyFileSync(picture, path.join(bare, 'loading.jpg'));
  const figures = {};
  const add = (name, value) => (figures[name] = figures[name] || []).push(value);
  const screens = device === kDevices.desktop && !slow;
  // Start in CSS pixels: the middle, 150 design points up (every design here is 640 points high).
  const start = {x: device.width / 2, y: (640 - 150) * device.height / 640};
  for (let run = 0; run < runs && slow; ++run) {
    for (const [name, root] of [['bare', bare], ['game', site]]) {
      await withBrowser({site: root, width: device.width, height: device.height, ratio: device.ratio,
                         enable: ['Runtime', 'Network', 'Page'], prefix: 'hotdog-bench-'}, async session => {
        await emulateSlowPhone(session, device);
        const first = await loadPage(session, session.url, 0);
        add(`${name}.slow.firstFrameMs`, first.firstFrameMs);
        if (name === 'game') add('game.slow.loadingShownMs', first.loadingShownMs);
        add(`${name}.slow.bytesBeforeFirstFrame`, first.bytes);
        if (name !== 'game') return;
        const answered = await startAnswered(session, start);
        add('game.slow.startAnsweredMs', answered.ms);
        add('game.slow.startTapsSent', answered.taps);
        if (game) await playQuickly(session, device, add, rounds);
        await session.reopen();
        await emulateSlowPhone(session, device);
        const again = await loadPage(session, session.url, 0);
        add('game.slow.secondVisit.firstFrameMs', again.firstFrameMs);
        add('game.slow.secondVisit.loadingShownMs', again.loadingShownMs);
        add('game.slow.secondVisit.bytesBeforeFirstFrame', again.bytes);
        const answeredAgain = await startAnswered(session, start);
        add('game.slow.secondVisit.startAnsweredMs', answeredAgain.ms);
        add('game.slow.secondVisit.startTapsSent', answeredAgain.taps);
      });
    }
  }
  for (let run = 0; run < runs && !slow; ++run) {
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
    console.log(`${name} ${median(values).toFixed(name.includes('MB') ? 2 : 0)}  (${values.map(v => v.toFixed(0)).join(' ')})`);
  const ratio = (a, b) => (median(figures[a]) / median(figures[b])).toFixed(2);
  if (slow) {
    console.log(`slow: firstFrame game/bare ${ratio('game.slow.firstFrameMs', 'bare.slow.firstFrameMs')}, ` +
                `second visit ${ratio('game.slow.secondVisit.firstFrameMs', 'bare.slow.firstFrameMs')}`);
    console.log(`slow: loading picture shown, game/bare ${ratio('game.slow.loadingShownMs', 'bare.slow.firstFrameMs')}`);
    console.log(`slow: startAnswered / bare firstFrame ${ratio('game.slow.startAnsweredMs', 'bare.slow.firstFrameMs')}, ` +
                `second visit ${ratio('game.slow.secondVisit.startAnsweredMs', 'bare.slow.firstFrameMs')}`);
    return;
  }
  console.log(`firstFrame game/bare ${ratio('game.firstFrameMs', 'bare.firstFrameMs')}`);
  console.log(`memoryGrowth.home game/bare ${ratio('game.memoryGrowthMB.home', 'bare.memoryGrowthMB.home')}`);
}

main().then(() => process.exit(0), e => {
  console.error(e);
  process.exit(1);
});
