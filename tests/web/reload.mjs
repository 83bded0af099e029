// What the game keeps survives a reload of the page: a run in Chromium turns the sound off at
// the chooser and cooks and decorates a dish (its capture goes into the data folder); a second
// load of the page in the same browser profile finds the setting in local storage and the
// capture in IndexedDB, decoded by the browser before the game starts.
//
//   node reload.mjs --site build-web/site --script tests/web/whole-game-1136x640.txt
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {removeProfile, runPage} from './browser.mjs';

function option(name) {
  const i = process.argv.indexOf(name);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error(`missing ${name}`);
  return process.argv[i + 1];
}

function settingsBlock(lines) {
  const start = lines.lastIndexOf('@settings');
  return start < 0 ? [] : lines.slice(start + 1, lines.indexOf('@end', start));
}

async function main() {
  const site = option('--site');
  const game = fs.readFileSync(option('--script'), 'utf8');
  if (!game.includes('shot chooser\n')) throw new Error('the script has no chooser shot to turn the sound off after');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-reload-'));
  const failures = [];
  try {
    const page = {site, query: 'script=script.txt&size=1136x640', width: 1136, height: 640, profile};
    const first = await runPage({...page, script: game.replace('shot chooser\n', 'shot chooser\ntap 100 540\nwait 0.3\n')});
    if (first.error || first.status !== 0) failures.push(`first load: status ${first.status} ${first.error || ''}`);
    const before = settingsBlock(first.lines);
    if (!before.includes('sound=true')) failures.push(`first load: the sound was not turned off (${before.join(', ')})`);

    const second = await runPage({...page, port: first.port, script: 'wait 0.5\nsettings\n',
                                  evaluate: 'JSON.stringify({files: FS.readdir("/data"), ' +
                                            'decoded: !!(Module.preloadedImages["/data/hotdog0.png"] || {}).width})'});
    if (second.error || second.status !== 0) failures.push(`second load: status ${second.status} ${second.error || ''}`);
    const after = settingsBlock(second.lines);
    if (after.join('\n') !== before.join('\n')) failures.push(`settings after the reload: ${after.join(', ')}; before: ${before.join(', ')}`);
    const kept = JSON.parse(second.evaluated || '{}');
    if (!(kept.files || []).includes('hotdog0.png')) failures.push(`data folder after the reload: ${kept.files}`);
    if (!kept.decoded) failures.push('the kept capture was not decoded by the browser before the game started');
    console.log(`settings kept: ${after.join(', ')}; data folder kept: ${(kept.files || []).filter(f => !f.startsWith('.')).join(', ')}`);
  } finally {
    removeProfile(profile);
  }
  for (const f of failures) console.log('FAIL ' + f);
  console.log(failures.length ? `${failures.length} failed` : 'all kept');
  process.exit(failures.length ? 1 : 0);
}

main().catch(e => { console.error(e); process.exit(1); });
