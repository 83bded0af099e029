// A phone as a child holds it, in Chromium without a script (390x844 CSS pixels at density 3,
// touch): held upright the page shows the turn picture and the game waits; turned on its side
// the game starts in a canvas that fills the screen; a second finger is ignored while the first
// is down (its tap on Start opens nothing); a tap on Start opens the chooser.
//
//   node phone.mjs --site build-web/site [--shots DIR]
import fs from 'node:fs';
import path from 'node:path';
import {checks, option, report, sleep, withBrowser} from './browser.mjs';
import {compareRgba} from './png.mjs';

async function main() {
  const shots = option('--shots', '');
  const {failures, check} = checks();
  await withBrowser({site: option('--site'), width: 390, height: 844, prefix: 'hotdog-phone-'}, async session => {
    const {send, evaluate} = session;
    const screenshot = async name => {
      const shot = await session.screenshot();
      if (shots) fs.writeFileSync(path.join(shots, `${name}.png`), shot.png);
      return shot;
    };
    const phone = (width, height, angle) => send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: 3, mobile: true,
      screenOrientation: {type: angle ? 'landscapePrimary' : 'portraitPrimary', angle}});
    const touch = (type, points) => send('Input.dispatchTouchEvent', {type, touchPoints: points});
    if (shots) fs.mkdirSync(shots, {recursive: true});
    await send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await phone(390, 844, 0);
    await send('Page.navigate', {url: session.url});
    // Upright: the turn picture, no game yet (its first pictures come meanwhile).
    await sleep(3000);
    check(session.firstFrameMs === 0, 'the game started upright');
    const turn = await evaluate('(() => { const t = document.getElementById("turn"), i = t.querySelector("img");' +
                                ' return [getComputedStyle(t).display, i.complete && i.naturalWidth > 0]; })()');
    check(turn[0] === 'flex' && turn[1], `upright: the turn picture is not shown: ${turn}`);
    await screenshot('phone-portrait');

    // On its side: the game starts for that frame and fills the screen.
    await phone(844, 390, 90);
    await Promise.race([session.firstFrame, sleep(60000)]);
    check(session.firstFrameMs > 0, 'no first frame once turned');
    // Home once the loading picture has gone and the screen has settled: a slow machine takes
    // longer than the picture's 2 s of game time to get there.
    const loading = await screenshot('phone-loading');
    let home = null;
    for (let i = 0, last = null; i < 60 && !home; ++i) {
      await sleep(500);
      const now = await screenshot('phone-landscape');
      if (compareRgba(loading, now).mean <= 10) continue;
      if (last && compareRgba(last, now).mean < 1) home = now;
      last = now;
    }
    check(home !== null, 'the home screen did not come after the loading picture');
    const canvas = await evaluate('(() => { const c = document.getElementById("canvas"), r = c.getBoundingClientRect();' +
                                  ' return [c.width, c.height, r.width, r.height, getComputedStyle(document.getElementById("turn")).display]; })()');
    check(canvas.join() === '2532,1170,844,390,none', `on its side the canvas does not fill the screen: ${canvas}`);
    // Start in design points (1385 x 640 for this frame, origin bottom left) in CSS pixels.
    const k = 1170 / 640 / 3;
    const start = {x: 844 / 2, y: (640 - 150) * k};
    const elsewhere = {x: 60, y: 60};
    // A second finger taps Start while the first rests elsewhere: nothing opens.
    await touch('touchStart', [{...elsewhere, id: 1}]);
    await touch('touchStart', [{...elsewhere, id: 1}, {...start, id: 2}]);
    await touch('touchEnd', [{...elsewhere, id: 1}]);
    await touch('touchEnd', []);
    await sleep(1500);
    check(compareRgba(home, await screenshot('phone-second-finger')).mean < 1, 'a second finger\'s tap on Start acted');
    await touch('touchStart', [{...start, id: 3}]);
    await touch('touchEnd', []);
    await sleep(1500);
    check(compareRgba(home, await screenshot('phone-chooser')).mean > 10, 'a tap on Start did not open the chooser');
    check(await evaluate('window.scrollX === 0 && window.scrollY === 0'), 'the page scrolled');
    for (const f of session.faults) check(false, `page: ${f}`);
    console.log(`phone: first frame ${session.firstFrameMs} ms after the address was opened (the turn took 3 s of it)`);
  });
  report(failures, 'all played');
}

main().catch(e => { console.error(e); process.exit(1); });
