// Runs the browser build in Debian's headless Chromium: a local server for the site and the
// script, the browser driven over its DevTools pipe, the page's console read line by line.
// Nothing but 127.0.0.1 is contacted; the browser gets a new empty profile every run.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve} from '../../web/serve.mjs';
import {decodePng} from './png.mjs';

export {serve};

/// The value after name on the command line; fallback when it is not there (an error without one).
export function option(name, fallback) {
  const i = process.argv.indexOf(name);
  if (i < 0 || i + 1 >= process.argv.length) {
    if (fallback === undefined) throw new Error(`missing ${name}`);
    return fallback;
  }
  return process.argv[i + 1];
}

/// Resolves after ms milliseconds.
export const sleep = ms => new Promise(r => setTimeout(r, ms));

/// A test's failures and check(ok, message), which notes message among them when ok is false.
export function checks() {
  const failures = [];
  return {failures, check: (ok, message) => { if (!ok) failures.push(message); }};
}

/// Ends a test: a "FAIL message" line a failure, then "N failed" or doneWord, and the exit
/// status (1 when anything failed).
export function report(failures, doneWord) {
  for (const f of failures) console.log('FAIL ' + f);
  console.log(failures.length ? `${failures.length} failed` : doneWord);
  process.exit(failures.length ? 1 : 0);
}

/// The flags that work on this machine: no GPU (SwiftShader's WebGL), nothing fetched.
export function chromiumArgs(profile, width, height) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
                '--remote-debugging-pipe', 'about:blank'];
  if (process.geteuid && process.geteuid() === 0) args.unshift('--no-sandbox');
  return args;
}

/// Starts Chromium in a process group of its own (so that its helpers end with it), with the
/// DevTools pipe on file descriptors 3 and 4.
export function startChromium(profile, width, height) {
  return spawn('chromium', chromiumArgs(profile, width, height),
               {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true});
}

/// Asks the browser to close, then ends its process group if it has not gone within 5 s.
export async function closeBrowser(child, pipe) {
  const exited = new Promise(resolve => child.exitCode !== null ? resolve() : child.once('exit', resolve));
  pipe.send('Browser.close').catch(() => {});
  const late = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch (e) {} }, 5000);
  await exited;
  clearTimeout(late);
  try { process.kill(-child.pid, 'SIGKILL'); } catch (e) {}  // helpers left behind, if any
}

/// Removes a browser profile folder; a helper still writing into it only delays that.
export function removeProfile(profile) {
  try {
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
  } catch (e) {
    console.error(`browser: cannot remove the profile ${profile}: ${e.message}`);
  }
}

/// A DevTools session over the browser's pipe (file descriptors 3 and 4).
export class Pipe {
  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', chunk => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
        buffered = buffered.subarray(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const {resolve, reject} = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error)));
          else resolve(message.result);
        } else if (message.method) {
          for (const l of this.listeners) l(message);
        }
      }
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject}));
  }
  on(listener) { this.listeners.push(listener); }
}

/// Loads the site with ?query in Chromium and collects the console until the page prints
/// "#end STATUS" (the script's end; until 'first-frame': the first frame of a run without a
/// script) or timeoutSeconds pass. port: the server's (0: any free one; a page's storage
/// belongs to its address, so a reload must come back to the same port). profile: a browser profile folder to keep (for a reload
/// across two runs); a fresh one otherwise. Resolves to {status, lines (the game's standard
/// output), log (every other console line), shots ({NAME: Buffer}), ms (the script's time in
/// the page), startedMs (address opened to the game's start), firstFrameMs, evaluated (the
/// value of the expression evaluate, run in the page at the end), error}.
export async function runPage({site, script, query, width, height, timeoutSeconds = 600, until = 'end', profile: keptProfile, evaluate, port = 0}) {
  const result = {status: null, lines: [], log: [], shots: {}, ms: 0, startedMs: 0, firstFrameMs: 0};
  const server = await serve(path.resolve(site), script, port);
  result.port = server.address().port;
  const profile = keptProfile || fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-chromium-'));
  const child = startChromium(profile, width, height);
  let browserErr = '';
  child.stderr.on('data', d => { browserErr += d; });
  const pipe = new Pipe(child);
  try {
    const done = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no end after ${timeoutSeconds} s`)), timeoutSeconds * 1000);
      pipe.on(message => {
        if (message.method === 'Runtime.consoleAPICalled') {
          const text = message.params.args.map(a => a.value !== undefined ? String(a.value) : a.description || '').join(' ');
          for (const line of text.split('\n')) {
            // The game's standard output is the module's console.log; its standard error and
            // the page's own notes come as other kinds.
            if (message.params.type === 'log' && !line.startsWith('#')) result.lines.push(line);
            else if (line.startsWith('#shot ')) {
              const [, name, data] = line.split(' ');
              result.shots[name] = Buffer.from(data, 'base64');
            } else if (line.startsWith('#started ')) {
              result.startedMs = Number(line.split('ms=')[1]);
            } else if (line.startsWith('#first-frame ')) {
              result.firstFrameMs = Number(line.split('ms=')[1]);
              if (until === 'first-frame') {
                result.status = 0;
                clearTimeout(timer);
                resolve();
              }
            } else if (line.startsWith('#end ')) {
              const m = /^#end (-?\d+) ms=(\d+)/.exec(line);
              result.status = m ? Number(m[1]) : -1;
              result.ms = m ? Number(m[2]) : 0;
              clearTimeout(timer);
              resolve();
            } else {
              result.log.push(line);
            }
          }
        } else if (message.method === 'Runtime.exceptionThrown') {
          // The module aborted or the page broke: no "#end" will come.
          const d = message.params.exceptionDetails;
          result.log.push('exception: ' + (d.exception && d.exception.description || d.text));
          clearTimeout(timer);
          reject(new Error('the page threw: ' + (d.exception && d.exception.description || d.text)));
        }
      });
    });
    const {targetId} = await pipe.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await pipe.send('Target.attachToTarget', {targetId, flatten: true});
    await pipe.send('Runtime.enable', {}, sessionId);
    await pipe.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: false}, sessionId);
    const address = `http://127.0.0.1:${server.address().port}/index.html?${query}`;
    await pipe.send('Page.navigate', {url: address}, sessionId);
    await done;
    if (evaluate) {
      const answer = await pipe.send('Runtime.evaluate', {expression: evaluate, returnByValue: true, awaitPromise: true}, sessionId);
      result.evaluated = answer.result.value;
    }
  } catch (e) {
    result.error = e.message + (browserErr ? `\nchromium: ${browserErr.slice(-2000)}` : '');
  } finally {
    await closeBrowser(child, pipe);
    server.close();
    if (!keptProfile) removeProfile(profile);
  }
  return result;
}

/// Serves site, starts Chromium in a new profile (its folder named after prefix) with a page of
/// width x height CSS pixels at density ratio, the DevTools domains enable enabled, and runs
/// use(session); whatever use does, the browser, the server and the profile go at the end.
/// The session: url (the site's index.html), pipe and child (the browser's), send(method,
/// params) to the page, evaluate(expression) (its value, promises awaited), screenshot() (the
/// decoded picture and its png bytes), click(x, y) with the left button, press(key, keyCode),
/// faults (the exceptions the page threw), firstFrame (resolves at the page's first
/// "#first-frame", whose ms it keeps in firstFrameMs; 0 until then) and reopen() (a new browser
/// in the same profile, for a second visit to the same address).
export async function withBrowser({site, width, height, ratio = 1, enable = ['Runtime', 'Page'], prefix = 'hotdog-'}, use) {
  const server = await serve(path.resolve(site));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const session = {
    url: `http://127.0.0.1:${server.address().port}/index.html`,
    send: (method, params = {}) => session.pipe.send(method, params, session.sessionId),
    evaluate: async expression =>
      (await session.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true})).result.value,
    screenshot: async () => {
      const png = Buffer.from((await session.send('Page.captureScreenshot', {format: 'png'})).data, 'base64');
      return {...decodePng(png), png};
    },
    click: async (x, y) => {
      for (const type of ['mousePressed', 'mouseReleased'])
        await session.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    },
    press: async (key, keyCode) => {
      for (const type of ['keyDown', 'keyUp'])
        await session.send('Input.dispatchKeyEvent', {type, key, code: key, windowsVirtualKeyCode: keyCode});
    },
    reopen: async () => {
      await closeBrowser(session.child, session.pipe);
      await open();
    },
  };
  const open = async () => {
    session.child = startChromium(profile, width, height);
    session.child.stderr.on('data', () => {});
    session.pipe = new Pipe(session.child);
    session.faults = [];
    session.firstFrameMs = 0;
    session.firstFrame = new Promise(resolve => session.pipe.on(m => {
      if (m.method === 'Runtime.exceptionThrown') session.faults.push(m.params.exceptionDetails.exception?.description || 'exception');
      if (m.method !== 'Runtime.consoleAPICalled') return;
      const text = m.params.args.map(a => String(a.value)).join(' ');
      if (text.startsWith('#first-frame ') && !session.firstFrameMs) { session.firstFrameMs = Number(text.split('ms=')[1]); resolve(); }
    }));
    const {targetId} = await session.pipe.send('Target.createTarget', {url: 'about:blank'});
    session.sessionId = (await session.pipe.send('Target.attachToTarget', {targetId, flatten: true})).sessionId;
    for (const domain of enable) await session.send(`${domain}.enable`);
    await session.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: ratio, mobile: false});
  };
  try {
    await open();
    return await use(session);
  } finally {
    if (session.child) await closeBrowser(session.child, session.pipe);
    server.close();
    removeProfile(profile);
  }
}
