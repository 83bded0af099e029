// The browser's saved store, as a child's tablet meets it: a favourite told kept is kept through
// a reload at any moment after the message and through a killed browser; two tabs never lose
// each other's favourites (the second waits for the first); a full store says so and saving
// works again once there is room; the favourites of the earlier store are taken over; the shipped site runs no script from its address; a gallery of
// a thousand favourites opens and scrolls to its end. Real timing throughout: a script in the
// page lets the page's event loop run between its commands (the store's commits complete), and
// the quota case is played with DevTools mouse input.
//
//   node keeping.mjs --site build-web/site --case reload|tabs|quota|earlier|shipped|gallery|kill
//                    [--shipped build-web/site-shipped] [--favourites 200]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {checks, closeBrowser, option, Pipe, removeProfile, report, serve, sleep, startChromium} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kToResult = fs.readFileSync(path.join(here, 'to-result-1136x640.txt'), 'utf8');
// The result screen's favourite button, then yes to its question.
const kKeep = 'tap 644 160\nwait 0.5\ntap 738 180\nwait 1\n';
const kAdded = 'Your hot dog has been added to your favorites.';
const kNotAdded = 'Sorry, your hot dog could not be added to your favorites.';
const W = 1136, H = 640;

/// A browser on one profile, its tabs driven over DevTools; lines: every console line of each
/// tab, by tab.
export class Browser {
  constructor(profile) { this.profile = profile; }
  async start() {
    this.child = startChromium(this.profile, W, H);
    this.child.stderr.on('data', () => {});
    for (const fd of [3, 4]) this.child.stdio[fd].on('error', () => {});  // a killed browser's pipe
    this.pipe = new Pipe(this.child);
    this.tabs = new Map();
    this.pipe.on(m => {
      const tab = [...this.tabs.values()].find(t => t.sessionId === m.sessionId);
      if (!tab) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        const text = m.params.args.map(a => a.value !== undefined ? String(a.value) : a.description || '').join(' ');
        for (const line of text.split('\n')) { tab.lines.push(line); for (const w of tab.watchers) w(line); }
      } else if (m.method === 'Runtime.exceptionThrown') {
        tab.lines.push('exception: ' + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
      }
    });
  }
  /// A new tab at url; resolves to it (send, evaluate, lines, until(test, seconds), close).
  async open(url) {
    const {targetId} = await this.pipe.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.pipe.send('Target.attachToTarget', {targetId, flatten: true});
    const tab = {targetId, sessionId, lines: [], watchers: []};
    tab.send = (method, params = {}) => this.pipe.send(method, params, sessionId);
    tab.evaluate = async expression =>
      (await tab.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true})).result.value;
    // Resolves to the first line (from now on, or already seen when past is true) that test
    // accepts; rejects after seconds.
    tab.until = (test, seconds = 120, past = false) => new Promise((resolve, reject) => {
      if (past) { const seen = tab.lines.find(test); if (seen) return resolve(seen); }
      const timer = setTimeout(() => reject(new Error(`no such line within ${seconds} s`)), seconds * 1000);
      const watch = line => {
        if (!test(line)) return;
        clearTimeout(timer);
        tab.watchers.splice(tab.watchers.indexOf(watch), 1);
        resolve(line);
      };
      tab.watchers.push(watch);
    });
    tab.go = async address => {
      tab.lines.length = 0;
      await tab.send('Page.navigate', {url: address});
    };
    tab.close = () => this.pipe.send('Target.closeTarget', {targetId});
    this.tabs.set(targetId, tab);
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride', {width: W, height: H, deviceScaleFactor: 1, mobile: false});
    if (url) await tab.go(url);
    return tab;
  }
  async close() { await closeBrowser(this.child, this.pipe); }
  /// The whole browser ended at once, as a tablet ends a page it needs the memory of.
  kill() {
    try { process.kill(-this.child.pid, 'SIGKILL'); } catch (e) {}
    return new Promise(resolve => this.child.exitCode !== null || this.child.signalCode ? resolve() : this.child.once('exit', resolve));
  }
}

// What the store holds, read in the page from IndexedDB itself: the favourites' names, and
// those whose record is not a whole PNG of the size its entry gives.
const kReadStore = `(async () => {
  const db = await new Promise((resolve, reject) => { const o = indexedDB.open('engine-files');
    o.onsuccess = () => resolve(o.result); o.onerror = () => reject(o.error); });
  const all = store => new Promise(resolve => { const t = db.transaction(store), s = t.objectStore(store);
    const keys = s.getAllKeys(); keys.onsuccess = () => { const values = s.getAll();
      values.onsuccess = () => resolve(keys.result.map((k, i) => [k, values.result[i]])); }; });
  if (!db.objectStoreNames.contains('files')) return {favourites: [], broken: []};
  const files = new Map(await all('files')), entries = await all('entries');
  const favourites = [], broken = [];
  for (const [name, entry] of entries) {
    if (!/^hotdoged\\d+\\.png$/.test(name)) continue;
    favourites.push(name);
    const b = files.get(name);
    const whole = b && b.length === entry.size && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47 &&
      String.fromCharCode(...b.subarray(b.length - 8, b.length - 4)) === 'IEND';
    if (!whole) broken.push(name);
  }
  db.close();
  return {favourites, broken};
})()`;

export const game = (keeps, after = '') => kToResult + kKeep.repeat(keeps) + after;
const alerts = (tab, text) => tab.lines.filter(l => l === '@alert ' + text).length;

/// Serves site on one port for the whole case (the store belongs to the address), a browser on
/// a fresh profile; use(context) gets {base, browser, server, restart(site)}.
export async function withSite(site, script, use) {
  let server = await serve(path.resolve(site), script);
  const port = server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-keeping-'));
  const browser = new Browser(profile);
  await browser.start();
  try {
    return await use({
      base: `http://127.0.0.1:${port}/index.html`, browser, port,
      // Another site (or script) on the same address.
      reserve: async (otherSite, otherScript) => {
        await new Promise(r => server.close(r));
        server = await serve(path.resolve(otherSite), otherScript, port);
      },
    });
  } finally {
    await browser.close().catch(() => {});
    server.close();
    removeProfile(profile);
  }
}

// The favourites in the store, read from a tab of the site.
async function storeOf(tab, base) {
  if (!tab.lines.length || !(await tab.evaluate('location.href')).startsWith(base)) {
    await tab.go(`${base}?size=${W}x${H}`);
    await tab.until(l => l.startsWith('#first-frame'), 120, true);
  }
  return tab.evaluate(kReadStore);
}

// A reload at moments from 0 to 2.5 s after "added": every favourite told added is there after it.
async function reloadAtMoments(site, {check}) {
  await withSite(site, game(1), async ({base, browser}) => {
    const tab = await browser.open();
    let told = 0;
    for (const ms of [0, 50, 150, 300, 500, 800, 1200, 1800, 2500]) {
      await tab.go(`${base}?script=script.txt&size=${W}x${H}`);
      await tab.until(l => l === '@alert ' + kAdded);
      told++;
      if (ms) await sleep(ms);
      await tab.go(`${base}?size=${W}x${H}`);
      await tab.until(l => l.startsWith('#first-frame'));
      const store = await tab.evaluate(kReadStore);
      check(store.favourites.length === told && !store.broken.length,
            `reloaded ${ms} ms after the message: ${store.favourites.length} favourites of ${told} told kept, broken ${store.broken}`);
    }
    console.log(`reloads: ${told} favourites told added, all found after a reload 0-2500 ms after the message`);
  });
}

// Two tabs at once: the second waits (its picture, no game) while the first keeps two
// favourites, then takes over when the first is closed and keeps two of its own; all four stay.
async function twoTabs(site, {check}, shots) {
  await withSite(site, game(2, 'wait 60\n'), async ({base, browser}) => {
    const first = await browser.open(`${base}?script=script.txt&size=${W}x${H}`);
    await first.until(l => l.startsWith('#started'));
    const second = await browser.open(`${base}?script=script.txt&size=${W}x${H}`);
    await first.until(l => l === '@alert ' + kAdded, 120, true);
    await sleep(1500);
    const waiting = await second.evaluate('getComputedStyle(document.getElementById("wait")).display');
    check(waiting === 'flex', `the second tab does not show the waiting picture (${waiting})`);
    check(!second.lines.some(l => l.startsWith('#started')), 'the second tab started a game beside the first');
    if (shots) {
      const png = await second.send('Page.captureScreenshot', {format: 'png'});
      fs.mkdirSync(shots, {recursive: true});
      fs.writeFileSync(path.join(shots, 'second-tab-waiting.png'), Buffer.from(png.data, 'base64'));
    }
    while (alerts(first, kAdded) < 2) await first.until(l => l === '@alert ' + kAdded);
    await first.close();
    await second.until(l => l.startsWith('#started'), 60, true);
    while (alerts(second, kAdded) < 2) await second.until(l => l === '@alert ' + kAdded);
    const gone = await second.evaluate('getComputedStyle(document.getElementById("wait")).display');
    check(gone === 'none', `the waiting picture stays over the game (${gone})`);
    await second.close();
    const store = await storeOf(await browser.open(), base);
    check(store.favourites.length === 4 && !store.broken.length,
          `two tabs kept ${store.favourites.join(', ')} (broken: ${store.broken}), not four favourites`);
    console.log(`two tabs: ${store.favourites.join(', ')}`);
  });
}

// A store of 300 KB: the honest message, nothing half-kept, nothing left in the gallery; the
// quota raised, the store takes the next commit of the same visit, and the next favourite is kept.
async function fullStore(site, {check}) {
  await withSite(site, game(1), async ({base, browser, port}) => {
    const tab = await browser.open();
    const origin = `http://127.0.0.1:${port}`;
    await tab.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 300 * 1024});
    await tab.go(`${base}?script=script.txt&size=${W}x${H}`);
    const refused = await tab.until(l => l.startsWith('@alert '));
    await tab.until(l => l.startsWith('#end'), 120, true);
    check(refused === '@alert ' + kNotAdded, `with the store full the game said: ${refused}`);
    const shown = await tab.evaluate('document.getElementById("message-text").textContent');
    check(shown === kNotAdded, `the page showed: ${shown}`);
    check(tab.lines.some(l => l.includes('refused the saved files') && l.includes('Quota')), 'no line logged the refusal');
    const left = await tab.evaluate('FS.readdir("/data").filter(n => /^hotdoged/.test(n)).length');
    check(left === 0, `the refused favourite stayed in the page's folder (${left})`);
    let store = await tab.evaluate(kReadStore);
    check(store.favourites.length === 0, `the full store holds ${store.favourites}`);
    // Room again: the same visit's store commits (no write stays stuck).
    await tab.send('Storage.overrideQuotaForOrigin', {origin});
    const probe = await tab.evaluate(`new Promise(r => { FS.writeFile("/data/probe.png", new Uint8Array(1000));
                                       Module.engineStore.keepAll(r); })`);
    check(probe === true, `with room again the same visit's commit was ${probe}`);
    await tab.go(`${base}?script=script.txt&size=${W}x${H}`);
    const kept = await tab.until(l => l.startsWith('@alert '));
    check(kept === '@alert ' + kAdded, `with room again the game said: ${kept}`);
    await tab.until(l => l.startsWith('#end'), 120, true);
    store = await tab.evaluate(kReadStore);
    check(store.favourites.length === 1 && !store.broken.length,
          `after the refused and the kept favourite the store holds ${store.favourites} (broken: ${store.broken})`);
    console.log(`full store: "${refused.slice(7)}", then "${kept.slice(7)}"; kept ${store.favourites}`);
  });
}

// Links with ?script=: the shipped site runs none and keeps every favourite; the test build runs
// only its own origin's.
async function scriptAddresses(site, shipped, {check}) {
  // The shipped site: the test site's files (linked, not copied) with the shipped module.
  const shippedSite = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-shipped-'));
  const linkTree = (from, to) => {
    for (const entry of fs.readdirSync(from, {withFileTypes: true})) {
      const a = path.join(from, entry.name), b = path.join(to, entry.name);
      if (entry.isDirectory()) { fs.mkdirSync(b); linkTree(a, b); } else fs.linkSync(a, b);
    }
  };
  linkTree(site, shippedSite);
  for (const f of ['index.js', 'index.wasm']) {
    fs.rmSync(path.join(shippedSite, f));
    fs.copyFileSync(path.join(shipped, f), path.join(shippedSite, f));
  }
  const script = game(1) + 'tree\n';
  const other = await serve(path.resolve(site), script);
  try {
    await withSite(site, script, async ({base, browser, reserve}) => {
      const tab = await browser.open();
      // Both sites are one address: the service worker would hand one site's module to the other.
      await tab.send('Network.enable');
      await tab.send('Network.setBypassServiceWorker', {bypass: true});
      await tab.go(`${base}?script=script.txt&size=${W}x${H}`);
      await tab.until(l => l.startsWith('#end'));
      let kept = (await storeOf(tab, base)).favourites.length;
      check(kept === 1, `the test build's own script kept ${kept} favourites`);
      const addresses = {
        'a data: address': 'data:text/plain,' + encodeURIComponent(script),
        'another origin': `http://127.0.0.1:${other.address().port}/script.txt`,
        'its own origin': 'script.txt',
      };
      for (const [build, root] of [['the shipped site', shippedSite], ['the test build', site]]) {
        await reserve(root, script);
        for (const [what, address] of Object.entries(addresses)) {
          const runs = build === 'the test build' && what === 'its own origin';
          await tab.go(`${base}?script=${encodeURIComponent(address)}&size=${W}x${H}&test=1`);
          if (runs) await tab.until(l => l.startsWith('#end'));
          else { await tab.until(l => l.startsWith('#first-frame')); await sleep(4000); }
          const ran = tab.lines.some(l => l.startsWith('#end') || l.startsWith('@alert') || /^ *HomeLayer/.test(l));
          check(ran === runs, `${build} given a script from ${what}: ${ran ? 'ran it' : 'ran none'}`);
          const store = await tab.evaluate(kReadStore);
          kept += runs ? 1 : 0;
          check(store.favourites.length === kept, `${build}, ${what}: ${store.favourites.length} favourites, not ${kept}`);
        }
      }
      console.log(`script addresses: every case as expected; ${kept} favourites kept`);
    });
  } finally {
    other.close();
    fs.rmSync(shippedSite, {recursive: true, force: true});
  }
}

// A child who played before the store was one record a file: the favourite the earlier build's
// file system (Emscripten's IDBFS, a database named /data) held is in the gallery after the update.
async function earlierStore(site, {check}) {
  await withSite(site, 'wait 2.5\ntap 230 210\nwait 1\ntree\n', async ({base, browser}) => {
    const tab = await browser.open(base.replace('index.html', 'icons/favicon-32.png'));
    await sleep(500);
    const answer = await tab.send('Runtime.evaluate', {returnByValue: true, awaitPromise: true, expression: `(async () => {
      const png = async (w, h) => { const c = new OffscreenCanvas(w, h), g = c.getContext('2d');
        g.fillStyle = '#c03020'; g.fillRect(0, 0, w, h);
        return new Uint8Array(await (await c.convertToBlob({type: 'image/png'})).arrayBuffer()); };
      const db = await new Promise(r => { const o = indexedDB.open('/data', 21);
        o.onupgradeneeded = () => o.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
        o.onsuccess = () => r(o.result); });
      const picture = await png(1136, 640), thumbnail = await png(284, 160);
      const tx = db.transaction('FILE_DATA', 'readwrite'), s = tx.objectStore('FILE_DATA'), now = new Date();
      s.put({timestamp: now, mode: 0o40777}, '/data');
      s.put({timestamp: now, mode: 0o40777}, '/data/.thumbnails');
      s.put({timestamp: now, mode: 0o100644, contents: picture}, '/data/hotdoged1.png');
      s.put({timestamp: new Date(+now + 1000), mode: 0o100644, contents: thumbnail}, '/data/.thumbnails/hotdoged1.png');
      await new Promise(r => { tx.oncomplete = r; });
      db.close();
      return true;
    })()`});
    const written = answer.exceptionDetails ? answer.exceptionDetails.exception?.description : answer.result.value;
    check(written === true, `the earlier store could not be written: ${JSON.stringify(written)}`);
    await tab.go(`${base}?script=script.txt&size=${W}x${H}`);
    await tab.until(l => l.startsWith('#end'));
    const cell = tab.lines.find(l => l.includes('image=hotdoged1.png#thumbnail'));
    check(cell && /size=284\.00,160\.00/.test(cell), `the earlier favourite is not in the gallery: ${cell}`);
    const store = await tab.evaluate(kReadStore);
    check(store.favourites.join() === 'hotdoged1.png' && !store.broken.length, `the new store holds ${store.favourites}`);
    console.log(`earlier store: ${store.favourites} taken over and shown`);
  });
}

// count favourites: one kept by the game, the rest its copies written into the store as the
// game writes them, then a reload; the gallery opens and is scrolled to its end, where the last
// favourite's thumbnail shows.
export async function fillStore(tab, count) {
  return tab.evaluate(`(async () => {
    const db = await new Promise(r => { const o = indexedDB.open('engine-files'); o.onsuccess = () => r(o.result); });
    const get = (s, k) => new Promise(r => { const q = db.transaction(s).objectStore(s).get(k); q.onsuccess = () => r(q.result); });
    const picture = await get('files', 'hotdoged1.png'), thumbnail = await get('files', '.thumbnails/hotdoged1.png');
    const pe = await get('entries', 'hotdoged1.png'), te = await get('entries', '.thumbnails/hotdoged1.png');
    for (let from = 2; from <= ${count}; from += 100) {
      const tx = db.transaction(['files', 'entries'], 'readwrite');
      for (let n = from; n < Math.min(from + 100, ${count} + 1); ++n) {
        tx.objectStore('files').put(picture, 'hotdoged' + n + '.png');
        tx.objectStore('entries').put({...pe, name: 'hotdoged' + n + '.png'});
        tx.objectStore('files').put(thumbnail, '.thumbnails/hotdoged' + n + '.png');
        tx.objectStore('entries').put({...te, name: '.thumbnails/hotdoged' + n + '.png'});
      }
      await new Promise((resolve, reject) => { tx.oncomplete = resolve; tx.onabort = () => reject(tx.error); });
    }
    db.close();
    return ${count};
  })()`);
}

async function thousandFavourites(site, {check}, count) {
  const rows = Math.ceil(count / 3);
  // A drag moves the content 376 points (no fling), a row is 189 points high.
  const scroll = 'drag 568 120 568 560 0.1\nwait 0.5\n'.repeat(Math.ceil(rows * 189 / 376) + 5);
  const script = 'wait 2.5\ntap 230 210\nwait 1\n' + scroll + 'wait 1.5\ntree\n';
  await withSite(site, game(1), async ({base, browser, reserve}) => {
    const tab = await browser.open(`${base}?script=script.txt&size=${W}x${H}`);
    await tab.until(l => l.startsWith('#end'));
    await fillStore(tab, count);
    await reserve(site, script);
    await tab.go(`${base}?script=script.txt&size=${W}x${H}`);
    await tab.until(l => l.startsWith('#end'), 600);
    const last = `hotdoged${count}.png#thumbnail`;
    const cell = tab.lines.find(l => l.includes('image=' + last));
    check(cell && /size=284\.00,160\.00/.test(cell), `the gallery's end shows no thumbnail of the last favourite: ${cell}`);
    const shown = tab.lines.filter(l => /Sprite tag=169 .*size=284\.00,160\.00/.test(l)).length;
    check(shown >= 3, `only ${shown} thumbnails in view at the end`);
    const unread = tab.lines.filter(l => l.includes('cannot be read') || l.includes('Image: cannot'));
    check(!unread.length, `favourites not read: ${unread.slice(0, 3).join('; ')}`);
    const resident = await tab.evaluate(`Object.values(Module.engineStore.kept).filter(k => !k.node.engineAway).length`);
    check(resident < 60, `${resident} saved files held in memory after the scroll`);
    console.log(`gallery of ${count}: scrolled to ${last}, ${shown} thumbnails in view, ${resident} files in memory`);
  });
}

// The browser killed at random moments while the game keeps favourites, again and again, until
// count favourites were told kept: every one of them is in the store at the next visit, whole.
async function killRun(site, {check}, count) {
  const seed = Number(process.env.HOTDOG_TEST_SEED || Date.now() % 100000);
  let state = seed;
  const random = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
  console.log(`kill run: seed ${seed}`);
  await withSite(site, game(12), async ({base, browser}) => {
    let told = 0, rounds = 0, found = 0;
    while (told < count) {
      rounds++;
      const tab = await browser.open(`${base}?script=script.txt&size=${W}x${H}`);
      await tab.until(l => l === '@alert ' + kAdded, 120);
      await sleep(random() * 6000);  // some more favourites, or none, told before the kill
      told += alerts(tab, kAdded);
      await browser.kill();
      await browser.start();
      const store = await storeOf(await browser.open(), base);
      found = store.favourites.length;
      check(found >= told && !store.broken.length,
            `round ${rounds}: ${found} favourites found of ${told} told kept; broken: ${store.broken}`);
      if (found < told) break;
      told = found;  // a favourite stored as the kill came, before its message, counts from now on
      await browser.kill();
      await browser.start();
    }
    console.log(`kill run: ${rounds} rounds, ${told} favourites told kept, ${found} found`);
  });
}

async function main() {
  const site = option('--site');
  const {failures, check} = checks();
  const which = option('--case');
  if (which === 'reload') await reloadAtMoments(site, {check});
  else if (which === 'tabs') await twoTabs(site, {check}, option('--shots', ''));
  else if (which === 'quota') await fullStore(site, {check});
  else if (which === 'shipped') await scriptAddresses(site, option('--shipped'), {check});
  else if (which === 'gallery') await thousandFavourites(site, {check}, Number(option('--favourites', '1000')));
  else if (which === 'earlier') await earlierStore(site, {check});
  else if (which === 'kill') await killRun(site, {check}, Number(option('--favourites', '200')));
  else throw new Error(`unknown case ${which}`);
  report(failures, 'all kept');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main().catch(e => { console.error(e); process.exit(1); });
