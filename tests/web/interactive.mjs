// The page as a person plays it, in Chromium without a script: the canvas fills the window at
// start-up and keeps the start-up shape when the window changes (bars, nothing cropped); a
// mouse click is a touch (Start opens the chooser) and Escape is the back key (the exit
// question), so is the browser's back navigation, More Games shows its link, and Start sounds
// through Web Audio. Prints the load time to the first home frame and the frames' cost.
//
//   node interactive.mjs --site build-web/site
import {checks, option, report, sleep, withBrowser} from './browser.mjs';
import {compareRgba} from './png.mjs';

async function main() {
  const {failures, check} = checks();
  await withBrowser({site: option('--site'), width: 1136, height: 640, prefix: 'hotdog-play-'}, async session => {
    const {send, evaluate, screenshot, click} = session;
    await send('Page.navigate', {url: session.url});
    await Promise.race([session.firstFrame, sleep(120000)]);
    const firstFrameMs = session.firstFrameMs;
    check(firstFrameMs > 0, 'no first frame within 120 s');
    const canvas = () => evaluate('(() => { const c = document.getElementById("canvas"), r = c.getBoundingClientRect();' +
                                  ' return [c.width, c.height, r.width, r.height]; })()');
    const atStart = await canvas();
    check(atStart.join() === '1136,640,1136,640', `canvas at start-up: ${atStart}`);
    check(await evaluate('document.getElementById("message").style.display') !== 'block',
          `a message is up at start-up: ${await evaluate('document.getElementById("message-text").textContent')}`);

    await sleep(2600);  // past the loading picture
    await click(906, 640 - 210);  // More Games: a message with the link
    await sleep(500);
    const more = await evaluate('[document.getElementById("message").style.display, ' +
                                'document.querySelector("#message-text a") && document.querySelector("#message-text a").href]');
    check(more[0] === 'block' && /^https?:/.test(more[1] || ''), `More Games showed no link: ${more}`);
    await evaluate('document.getElementById("message-ok").click()');
    const home = await screenshot();
    await click(568, 640 - 150);  // Start (design points have their origin at the bottom)
    await sleep(1500);
    const chooser = await screenshot();
    check(compareRgba(home, chooser).mean > 10, 'a click on Start did not change the screen');
    const sounds = await evaluate('Module.engineAudio.started');
    check(sounds.includes('/Resources/Audios/start.mp3'), `Start's sound was not played: ${sounds}`);
    // The browser's back navigation opens the chooser's question; No closes it; Escape opens it.
    await evaluate('history.back()');
    await sleep(800);
    check(compareRgba(chooser, await screenshot()).mean > 1, 'the back navigation did not act as the back key');
    await click(398, 640 - 180);
    await sleep(800);
    check(compareRgba(chooser, await screenshot()).mean < 1, 'No did not close the question');
    await session.press('Escape', 27);
    await sleep(800);
    check(compareRgba(chooser, await screenshot()).mean > 1, 'Escape did not act as the back key');
    check(await evaluate('location.href.startsWith("http://127.0.0.1")'), 'the back navigation left the page');

    await send('Emulation.setDeviceMetricsOverride', {width: 900, height: 700, deviceScaleFactor: 1, mobile: false});
    await sleep(800);
    const resized = await canvas();
    // The start-up shape 1136:640 fitted into 900x700: 900 wide, 507 high.
    check(resized[2] === 900 && Math.abs(resized[3] - 507) <= 1 && resized[0] === 900 && Math.abs(resized[1] - 507) <= 1,
          `canvas after the window became 900x700: ${resized}`);
    for (const f of session.faults) check(false, `page: ${f}`);
    const frames = await evaluate('Module.hotdogPage.frames');
    console.log(`first home frame ${firstFrameMs} ms after the address was opened; ${frames.count} frames, ` +
                `${(frames.totalMs / Math.max(1, frames.count)).toFixed(2)} ms a frame on average, slowest ${frames.maxMs.toFixed(1)} ms`);
  });
  report(failures, 'all played');
}

main().catch(e => { console.error(e); process.exit(1); });
