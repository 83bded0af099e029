// A whole game played by quick taps on a slow phone: touch, the CPU slowed 4x and a link of
// 150 ms and 1.6 Mbit/s (DevTools' emulation; the service worker bypassed, so every pack crosses
// that link). Every tap is one press and release sent back to back, and each is sent once:
// Start, a hot dog, next, the fork carried into the flames, next, the sauces, a sauce, next and
// next. Each must open its screen (or grid, or piece) however long its pictures take, none is
// dropped, and the loading bar is gone once the game is through.
//
//   node quick-taps.mjs --site build-web/site
import {checks, option, report, sleep, withBrowser} from './browser.mjs';
import {compareRgba, decodePng} from './png.mjs';

async function main() {
  const {failures, check} = checks();
  await withBrowser({site: option('--site'), width: 1136, height: 640, enable: ['Runtime', 'Page', 'Network'],
                     prefix: 'hotdog-quick-'}, async session => {
    const {send, evaluate} = session;
    await send('Network.setBypassServiceWorker', {bypass: true});
    await send('Network.emulateNetworkConditions', {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                                                     uploadThroughput: 0.75e6 / 8});
    await send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await send('Emulation.setCPUThrottlingRate', {rate: 4});
    // Design points of the 1136x640 frame (origin bottom left) as touches.
    const touch = (type, x, y) => send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y: 640 - y, id: 1}]});
    const tap = async (x, y) => {
      touch('touchStart', x, y);
      await touch('touchEnd', x, y);
    };
    const screen = () => evaluate('Module.hotdogPage.screen');
    const upper = async () => decodePng(Buffer.from((await send('Page.captureScreenshot',
      {format: 'png', clip: {x: 0, y: 0, width: 1136, height: 280, scale: 1}})).data, 'base64'));
    const waitFor = async (what, ok, seconds = 90) => {
      for (let i = 0; i < seconds * 5 && !await ok(); ++i) await sleep(200);
      const done = await ok();
      check(done, what);
      return done;
    };
    const opens = async (name, x, y) => {
      await tap(x, y);
      return waitFor(`one quick tap did not open ${name}`, async () => await screen() === name);
    };
    await send('Page.navigate', {url: session.url});
    await session.firstFrame;
    await sleep(3000);  // past the loading picture
    if (!await opens('StartLayer', 568, 150)) return;
    await tap(568, 320);  // a hot dog
    await sleep(1000);
    if (!await opens('BakeHotDog', 1036, 160)) return;
    await sleep(1000);
    touch('touchStart', 150, 320);
    await touch('touchMove', 368, 232);
    // Cooked after 8.1 s of the game's time (which keeps the clock's pace however slow the
    // frames, up to 0.25 s a frame), then out of the fire before it burns.
    await sleep(8600);
    await touch('touchMove', 150, 320);
    await touch('touchEnd', 150, 320);
    await sleep(1000);
    if (!await opens('DecorateLayer', 1036, 160)) return;
    await sleep(1000);
    let before = await upper();
    await tap(814, 160);  // the sauces
    await waitFor('one quick tap did not open the sauces', async () => compareRgba(before, await upper()).mean > 3);
    await sleep(1500);
    before = await upper();
    await tap(379, 528);  // a sauce, onto the dish: the grid closes
    await waitFor('one quick tap did not place a sauce', async () => compareRgba(before, await upper()).mean > 3, 20);
    await sleep(1000);
    await tap(1036, 160);  // the bar's next half
    await sleep(1000);
    await opens('ShareLayer', 1036, 160);
    check(await evaluate('getComputedStyle(document.getElementById("progress")).display') === 'none', 'the loading bar stayed');
    for (const f of session.faults) check(false, `page: ${f}`);
  });
  report(failures, 'every quick tap counted');
}

main().catch(e => { console.error(e); process.exit(1); });
