// What the game keeps survives a reload of the page: a run in Chromium turns the sound off at
// the chooser, cooks and decorates a dish (its capture goes into the data folder) and keeps it
// as a favourite; a second load of the page in the same browser profile finds the setting in
// local storage, the capture and the favourite in IndexedDB, and the gallery shows the
// favourite's thumbnail, decoded from the kept file.
//
//   node reload.mjs --site build-web/site --script tests/web/whole-game-1136x640.txt
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {option, removeProfile, report, runPage} from './browser.mjs';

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
    // The result screen's favourite button, then yes to its question.
    const keep = 'tap 644 160\nwait 0.5\ntap 738 180\nwait 1\nsettings\n';
    const first = await runPage({...page, script: game.replace('shot chooser\n', 'shot chooser\ntap 100 540\nwait 0.3\n') + keep});
    if (first.error || first.status !== 0) failures.push(`first load: status ${first.status} ${first.error || ''}`);
    const before = settingsBlock(first.lines);
    if (!before.includes('sound=true')) failures.push(`first load: the sound was not turned off (${before.join(', ')})`);

    if (!first.lines.some(l => l.startsWith('@alert') && l.includes('favorites')))
      failures.push('first load: the favourite was not kept');
    // The gallery from home: the favourite's thumbnail (tag 169) is a picture of its size.
    const second = await runPage({...page, port: first.port, script: 'wait 2.5\ntap 230 210\nwait 1\ntree\nsettings\n',
                                  evaluate: 'JSON.stringify({files: FS.readdir("/data")})'});
    if (second.error || second.status !== 0) failures.push(`second load: status ${second.status} ${second.error || ''}`);
    const after = settingsBlock(second.lines);
    if (after.join('\n') !== before.join('\n')) failures.push(`settings after the reload: ${after.join(', ')}; before: ${before.join(', ')}`);
    const kept = JSON.parse(second.evaluated || '{}');
    if (!(kept.files || []).includes('hotdog0.png')) failures.push(`data folder after the reload: ${kept.files}`);
    if (!(kept.files || []).includes('hotdoged1.png')) failures.push(`no favourite after the reload: ${kept.files}`);
    if (!second.lines.some(l => /^ *Sprite tag=169 .*size=284\.00,160\.00/.test(l)))
      failures.push('the gallery shows no thumbnail of the kept favourite');
    const unread = second.log.filter(l => l.includes('Image: cannot'));
    if (unread.length) failures.push(`pictures not decoded after the reload: ${unread.join('; ')}`);
    console.log(`settings kept: ${after.join(', ')}; data folder kept: ${(kept.files || []).filter(f => !f.startsWith('.')).join(', ')}`);
  } finally {
    removeProfile(profile);
  }
  report(failures, 'all kept');
}

main().catch(e => { console.error(e); process.exit(1); });
