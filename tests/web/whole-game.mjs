// The browser build against the desktop program: the same automation script run by both at one
// frame size gives the same node trees, settings and host lines (sound lines aside: the
// desktop's headless run prints them, the browser plays them), and shots that differ little.
//
//   node whole-game.mjs --native build/desktop/hotdog --site build-web/site --script FILE
//                       --size WxH --work DIR
// Writes DIR/native/*.png, DIR/web/*.png and DIR/report.txt; exits 0 when everything matches.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {option, runPage} from './browser.mjs';
import {compareRgba, decodePng} from './png.mjs';

// How close a browser shot must be to the desktop's: WebGL on SwiftShader and the canvas's text
// and picture decoding differ from Mesa, FreeType and libpng in edges and half-transparent
// pixels only.
const kMaxMeanDifference = 3.0;     // per colour channel, of 255
const kMaxFarShare = 0.02;          // pixels off by more than 32 in some channel

/// Frames the script runs, counted as the script driver runs them.
export function framesOf(script) {
  let frames = 0;
  for (const raw of script.split('\n')) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/);
    const n = Number(words[words.length - 1]);
    switch (words[0]) {
      case 'wait': frames += Math.round(n * 60); break;
      case 'frames': frames += n; break;
      case 'down': case 'move': case 'up': case 'key': frames += 1; break;
      case 'tap': frames += 2; break;
      case 'drag': frames += 2 + Math.max(1, Math.round(n * 60)); break;
    }
  }
  return frames;
}

/// The class the script's last `reached` line names: the screen a whole game must end on.
export function destinationOf(script) {
  const marks = script.split('\n').map(l => l.replace(/#.*/, '').trim().split(/\s+/)).filter(w => w[0] === 'reached');
  return marks.length ? marks[marks.length - 1][1] : null;
}

/// The lines that both hosts must print alike.
function comparable(lines) { return lines.filter(l => !l.startsWith('@audio ')); }

async function main() {
  const native = option('--native'), site = option('--site'), scriptFile = option('--script');
  const size = option('--size'), work = option('--work');
  const [width, height] = size.split('x').map(Number);
  const script = fs.readFileSync(scriptFile, 'utf8');
  fs.rmSync(work, {recursive: true, force: true});
  for (const d of ['native', 'web', 'data', 'pictures']) fs.mkdirSync(path.join(work, d), {recursive: true});
  const report = [];
  let failures = 0;
  const fail = message => { report.push('FAIL ' + message); ++failures; };

  const desktop = spawnSync(native, ['--headless', '--size', size, '--script', scriptFile, '--data', path.join(work, 'data'),
                                     '--pictures', path.join(work, 'pictures'), '--shots', path.join(work, 'native')],
                            {encoding: 'utf8', maxBuffer: 256 << 20});
  if (desktop.status !== 0) fail(`the desktop run ended with ${desktop.status}: ${desktop.stderr.slice(-2000)}`);
  const desktopLines = comparable(desktop.stdout.split('\n').filter(l => l.length));

  const web = await runPage({site, script, query: `script=script.txt&size=${size}&test=1`, width, height});
  if (web.error) fail(`the browser run: ${web.error}`);
  if (web.status !== 0) fail(`the browser run ended with ${web.status}`);
  const webLines = comparable(web.lines);
  for (const [name, bytes] of Object.entries(web.shots)) fs.writeFileSync(path.join(work, 'web', name), bytes);

  // Both runs stopping early would print the same lines: each must say it got to the end.
  const destination = destinationOf(script);
  if (!destination) fail('the script ends with no `reached CLASS` line, so nothing shows that it got to the end');
  for (const [who, lines] of [['desktop', desktopLines], ['browser', webLines]])
    if (destination && !lines.includes(`@reached ${destination}`)) fail(`the ${who} run did not reach ${destination}`);

  const lineCount = Math.max(desktopLines.length, webLines.length);
  for (let i = 0; i < lineCount; ++i) {
    if (desktopLines[i] !== webLines[i]) {
      fail(`output line ${i + 1} differs:\n  desktop: ${desktopLines[i]}\n  browser: ${webLines[i]}`);
      break;
    }
  }
  report.push(`output: ${webLines.length} lines, ${webLines.filter(l => l === '@tree').length} trees`);

  const shots = fs.readdirSync(path.join(work, 'native')).filter(n => n.endsWith('.png')).sort();
  if (!shots.length) fail('the desktop run wrote no shots');
  for (const name of shots) {
    if (!web.shots[name]) { fail(`the browser run wrote no ${name}`); continue; }
    const d = compareRgba(decodePng(fs.readFileSync(path.join(work, 'native', name))), decodePng(web.shots[name]));
    const line = `shot ${name}: mean difference ${d.mean.toFixed(2)}/255, ${(d.farShare * 100).toFixed(2)}% of pixels off by more than 32`;
    if (d.sizeDiffers || d.mean > kMaxMeanDifference || d.farShare > kMaxFarShare) fail(line);
    else report.push(line);
  }
  const frames = framesOf(script);
  report.push(`browser: game started ${web.startedMs} ms after the address was opened; ${frames} frames in ${web.ms} ms ` +
              `(${(web.ms / Math.max(frames, 1)).toFixed(2)} ms a frame, shots included)`);
  const errors = web.log.filter(l => l.startsWith('exception') || /Assertion|abort/i.test(l));
  for (const e of errors) fail(`browser: ${e}`);
  fs.writeFileSync(path.join(work, 'report.txt'), report.join('\n') + '\n' + web.log.join('\n') + '\n');
  console.log(report.join('\n'));
  console.log(failures ? `${failures} failed` : 'all matched');
  process.exit(failures ? 1 : 0);
}

if (import.meta.url === `file://${process.argv[1]}`) main().catch(e => { console.error(e); process.exit(1); });
