// The page as a person plays it, in Chromium without a script: the canvas fills the window at
// start-up and keeps the start-up shape when the window changes (bars, nothing cropped); a
// mouse click is a touch (Start opens the chooser) and Escape is the back key (the exit
// question), so is the browser's back navigation, More Games shows its link, and Start sounds
// through Web Audio. Prints the load time to the first home frame and the frames' cost.
//
//   node interactive.mjs --site build-web/site
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {closeBrowser, Pipe, removeProfile, serve, startChromium} from './browser.mjs';
import {compareRgba, decodePng} from './png.mjs';

function option(name) {
  const i = process.argv.indexOf(name);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error(`missing ${name}`);
  return process.argv[i + 1];
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

async function main() {
  const server = await serve(path.resolve(option('--site')));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-play-'));
  const child = startChromium(profile, 1136, 640);
  child.stderr.on('data', () => {});
  const pipe = new Pipe(child);
  const failures = [];
  const check = (ok, message) => { if (!ok) failures.push(message); };
  let firstFrameMs = 0;
  try {
    const faults = [];
    const firstFrame = new Promise(resolve => pipe.on(m => {
      if (m.method === 'Runtime.exceptionThrown') faults.push(m.params.exceptionDetails.exception?.description || 'exception');
      if (m.method !== 'Runtime.consoleAPICalled') return;
      const text = m.params.args.map(a => String(a.value)).join(' ');
      if (text.startsWith('#first-frame ')) { firstFrameMs = Number(text.split('ms=')[1]); resolve(); }
    }));
    const {targetId} = await pipe.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await pipe.send('Target.attachToTarget', {targetId, flatten: true});
    const send = (method, params = {}) => pipe.send(method, params, sessionId);
    const evaluate = async expression => (await send('Runtime.evaluate', {expression, returnByValue: true})).result.value;
    const screenshot = async () => decodePng(Buffer.from((await send('Page.captureScreenshot', {format: 'png'})).data, 'base64'));
    const click = async (x, y) => {
      for (const type of ['mousePressed', 'mouseReleased'])
        await send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    };
    await send('Runtime.enable');
    await send('Page.enable');
    await send('Emulation.setDeviceMetricsOverride', {width: 1136, height: 640, deviceScaleFactor: 1, mobile: false});
    await send('Page.navigate', {url: `http://127.0.0.1:${server.address().port}/index.html`});
    await Promise.race([firstFrame, sleep(120000)]);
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
    await send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
    await send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
    await sleep(800);
    check(compareRgba(chooser, await screenshot()).mean > 1, 'Escape did not act as the back key');
    check(await evaluate('location.href.startsWith("http://127.0.0.1")'), 'the back navigation left the page');

    await send('Emulation.setDeviceMetricsOverride', {width: 900, height: 700, deviceScaleFactor: 1, mobile: false});
    await sleep(800);
    const resized = await canvas();
    // The start-up shape 1136:640 fitted into 900x700: 900 wide, 507 high.
    check(resized[2] === 900 && Math.abs(resized[3] - 507) <= 1 && resized[0] === 900 && Math.abs(resized[1] - 507) <= 1,
          `canvas after the window became 900x700: ${resized}`);
    for (const f of faults) check(false, `page: ${f}`);
    const frames = await evaluate('Module.hotdogPage.frames');
    console.log(`first home frame ${firstFrameMs} ms after the address was opened; ${frames.count} frames, ` +
                `${(frames.totalMs / Math.max(1, frames.count)).toFixed(2)} ms a frame on average, slowest ${frames.maxMs.toFixed(1)} ms`);
  } finally {
    await closeBrowser(child, pipe);
    server.close();
    removeProfile(profile);
  }
  for (const f of failures) console.log('FAIL ' + f);
  console.log(failures.length ? `${failures.length} failed` : 'all played');
  process.exit(failures.length ? 1 : 0);
}

main().catch(e => { console.error(e); process.exit(1); });
