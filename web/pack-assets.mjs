// Packs the generated assets for the page, so that a device fetches only what it shows:
//
// - "start" packs, fetched before the first frame: the fonts (the page hands them to the
//   browser before the game starts), and for each density the copies of the pictures the first
//   screen shows (the loading picture, home and its exit question: the image= paths of the
//   trees in FIRST_TREES, written by the desktop program running the first screen);
// - "rest" packs, fetched in the background once the game runs: the other files that are not
//   pictures (sounds: nothing sounds before the first touch, and touches wait for the rest),
//   and for each density the copy of every other picture that a screen of that density loads.
// A density's copy of a picture is the file the engine's texture cache would pick from the
// full folder (the density itself, then the denser ones, then the less dense, then 1x), so a
// device fetches exactly one copy of each picture and the game finds the same files as on the
// desktop. Whatever pictures the folder holds are packed; nothing is listed by hand.
//
//   node web/pack-assets.mjs RESOURCES SITE FIRST_TREES
// writes SITE/packs/STAGE-DENSITY-HASH.bin (the files' bytes one after another; the hash of
// the content names it, so a cache may keep it for ever) and SITE/assets.json: {version,
// packs: [{file, stage, density (0: every density), bytes, files: [[path, offset, length]]}]}.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const kDensities = [1, 2, 3];
const isPicture = name => /\.(png|jpe?g)$/i.test(name);
const isFont = name => /\.(ttf|otf)$/i.test(name);

function filesUnder(root, folder = '') {
  const found = [];
  for (const entry of fs.readdirSync(path.join(root, folder), {withFileTypes: true})) {
    if (entry.name.startsWith('.')) continue;
    const relative = folder ? `${folder}/${entry.name}` : entry.name;
    if (entry.isDirectory()) found.push(...filesUnder(root, relative));
    else if (entry.isFile()) found.push(relative);
  }
  return found.sort();
}

// The picture's asset path (its 1x name) and the density of this copy.
function pictureOf(file) {
  const m = /^([23])x\/(.*)$/.exec(file);
  return m ? {picture: m[2], density: Number(m[1])} : {picture: file, density: 1};
}

// The densities a screen of density d tries, in the engine's order, 1x last.
function densityOrder(d) {
  if (d <= 1) return [1];  // a screen that wants 1x takes the picture itself
  const order = [];
  for (let k = d; k <= 3; ++k) order.push(k);
  for (let k = d - 1; k >= 2; --k) order.push(k);
  order.push(1);
  return order;
}

// The image= paths of a tree dump (a path may hold spaces; text="…" may follow it).
function shownPictures(trees) {
  const shown = new Set();
  for (const line of trees.split('\n')) {
    const m = / image=(.+?)(?: text="|$)/.exec(line);
    if (m) shown.add(m[1]);
  }
  return shown;
}

function writePack(root, site, stage, density, files) {
  const buffers = files.map(f => fs.readFileSync(path.join(root, f)));
  const bytes = Buffer.concat(buffers);
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const name = `packs/${stage}-${density ? density + 'x' : 'all'}-${hash}.bin`;
  fs.writeFileSync(path.join(site, name), bytes);
  let offset = 0;
  const index = files.map((f, i) => {
    const entry = [f, offset, buffers[i].length];
    offset += buffers[i].length;
    return entry;
  });
  return {file: name, stage, density, bytes: bytes.length, files: index};
}

function main() {
  const [root, site, treesFile] = process.argv.slice(2).map(p => path.resolve(p));
  if (!treesFile) throw new Error('usage: pack-assets.mjs RESOURCES SITE FIRST_TREES');
  const first = shownPictures(fs.readFileSync(treesFile, 'utf8'));
  if (first.size === 0) throw new Error(`${treesFile} names no picture: the first screen's trees are missing`);
  const all = filesUnder(root);
  const present = new Set(all);
  const copies = new Map();  // picture → Set of densities present
  const others = [];
  for (const file of all) {
    if (!isPicture(file)) {
      others.push(file);
      continue;
    }
    const {picture, density} = pictureOf(file);
    if (!copies.has(picture)) copies.set(picture, new Set());
    copies.get(picture).add(density);
  }
  for (const picture of first)
    if (!copies.has(picture)) throw new Error(`the first screen shows ${picture}, which ${root} does not hold`);
  fs.rmSync(path.join(site, 'packs'), {recursive: true, force: true});
  fs.mkdirSync(path.join(site, 'packs'), {recursive: true});
  const packs = [writePack(root, site, 'start', 0, others.filter(isFont)),
                 writePack(root, site, 'rest', 0, others.filter(f => !isFont(f)))];
  for (const d of kDensities) {
    const start = [], rest = [];
    for (const [picture, densities] of copies) {
      const k = densityOrder(d).find(k => densities.has(k));
      const file = k === 1 ? picture : `${k}x/${picture}`;
      if (!present.has(file)) throw new Error(`internal: ${file} chosen but absent`);
      (first.has(picture) ? start : rest).push(file);
    }
    packs.push(writePack(root, site, 'start', d, start), writePack(root, site, 'rest', d, rest));
  }
  const version = crypto.createHash('sha256').update(packs.map(p => p.file).join('\n')).digest('hex').slice(0, 12);
  fs.writeFileSync(path.join(site, 'assets.json'), JSON.stringify({version, packs}));
  for (const p of packs) console.log(`pack-assets: ${p.file} ${p.files.length} files ${(p.bytes / 1e6).toFixed(2)} MB`);
}

main();
