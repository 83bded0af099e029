// Packs the generated assets for the page, so that a device fetches only what it shows, and
// only when a screen it can reach next shows it:
//
// - "start" packs, fetched before the first frame: the fonts (the page hands them to the
//   browser before the game starts), and for each density the copies of the pictures the first
//   screen shows (the loading picture, home and its exit question: the image= paths of the
//   trees in FIRST_TREES, written by the desktop program running the first screen);
// - one pack a screen and density (its stage the screen's layer, as the trees name it): the
//   pictures of the top folders that screen is the first to show in SCREEN_TREES (the desktop
//   program going through every screen), a whole folder at a time, so that the pictures a
//   screen picks as it is played (the hot dog's kind, a category's items) come with it. The
//   first screen's pack also takes the files that are not pictures (sounds: nothing sounds
//   before the first touch) and every folder no screen's trees show.
// - a screen named with --split (the decoration screen, whose categories the game asks for one
//   by one) keeps in its own pack only the pictures it shows as it opens (the first tree that
//   shows it) and those of its folders that other screens show; the rest of its folders go
//   one pack each folder two levels down, staged
//   "SCREEN~FOLDER" ("DecorateLayer~icons-icon_sauce"), fetched when the game asks for that
//   folder or ahead in the background.
// assets.json's needs names, for each screen, the packs that must be in place before it opens:
// the first screen's and those of every folder its trees show (a split screen's: those of the
// pictures it opens with). The page fetches them while the
// child is on a screen that can open it, and holds the touches until they are there.
// A density's copy of a picture is the file the engine's texture cache would pick from the
// full folder (the density itself, then the denser ones, then the less dense, then 1x), so a
// device fetches exactly one copy of each picture and the game finds the same files as on the
// desktop. Whatever pictures the folder holds are packed; nothing is listed by hand.
//
//   node web/pack-assets.mjs --rules DENSITY_RULES [--split SCREEN]... [--fonts DIR] RESOURCES SITE FIRST_TREES SCREEN_TREES
// (--rules: the density rules the web build writes, web/density-rules.cpp;
//  --fonts: a folder of the same fonts cut down to the game's characters, packed in their place;
// --apart PICTURE: a picture of the first screen left out of the start packs and written for each
// density as SITE/loading-Dx.jpg, which the page shows before the module runs: the loading picture)
// writes SITE/packs/STAGE-DENSITY-HASH.bin (the files' bytes one after another; the hash of
// the content names it, so a cache may keep it for ever) and SITE/assets.json: {version,
// first (the first screen), needs: {screen: [stage...]}, packs: [{file, stage, density (0:
// every density), bytes, files: [[path, offset, length]]}], apart: [{file, path, density}]}.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

// The densities and their search order come from the engine (--rules: web/density-rules.cpp).
let kDensities = [];
let kOrder = {};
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
function densityOrder(d) { return kOrder[d]; }

// The image= path of a tree line (a path may hold spaces; text="…" may follow it).
const imageOf = line => (/ image=(.+?)(?: text="|$)/.exec(line) || [])[1];

// The image= paths of a tree dump.
function shownPictures(trees) {
  const shown = new Set();
  for (const line of trees.split('\n')) {
    const image = imageOf(line);
    if (image) shown.add(image);
  }
  return shown;
}

// Each screen's shown pictures, screens in the order the trees first show them: a screen is
// the layer right under the tree's scene (the line indented by two). firsts: each screen's
// pictures in the first tree that shows it (the screen as it opens).
function picturesByScreen(trees, firsts = new Map()) {
  const screens = new Map();
  let inTree = false, screen = null, opening = false;
  for (const line of trees.split('\n')) {
    if (line === '@tree') {
      inTree = true;
      screen = null;
      continue;
    }
    if (line === '@end') inTree = false;
    if (!inTree) continue;
    const layer = /^  (\w+) /.exec(line);
    if (layer && !screen) {
      screen = layer[1];
      opening = !screens.has(screen);
      if (opening) {
        screens.set(screen, new Set());
        firsts.set(screen, new Set());
      }
    }
    const image = imageOf(line);
    if (image && screen) screens.get(screen).add(image);
    if (image && screen && opening) firsts.get(screen).add(image);
  }
  return screens;
}

const topFolder = picture => picture.includes('/') ? picture.slice(0, picture.indexOf('/')) : '';
// The folder two levels down ("decorate/sauce"), or the top folder for a picture above that.
const subFolder = picture => {
  const parts = picture.split('/');
  return parts.length > 2 ? `${parts[0]}/${parts[1]}` : topFolder(picture);
};

function writePack(root, site, stage, density, files, source = f => path.join(root, f)) {
  const buffers = files.map(f => fs.readFileSync(source(f)));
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
  const args = process.argv.slice(2);
  const split = new Set();
  for (let i; (i = args.indexOf('--split')) >= 0;) split.add(args.splice(i, 2)[1]);
  const rulesAt = args.indexOf('--rules');
  if (rulesAt < 0) throw new Error('pack-assets.mjs: --rules FILE (the density rules the web build writes) is needed');
  const rules = JSON.parse(fs.readFileSync(args.splice(rulesAt, 2)[1], 'utf8'));
  kDensities = rules.densities;
  kOrder = rules.order;
  const apart = new Set();
  for (let i; (i = args.indexOf('--apart')) >= 0;) apart.add(args.splice(i, 2)[1]);
  if (apart.size > 1 || [...apart].some(p => !/\.jpe?g$/i.test(p))) throw new Error('--apart: one JPEG picture, the loading picture');
  let fonts = null;
  for (let i; (i = args.indexOf('--fonts')) >= 0;) fonts = path.resolve(args.splice(i, 2)[1]);
  const [root, site, treesFile, screensFile] = args.map(p => path.resolve(p));
  if (!screensFile) throw new Error('usage: pack-assets.mjs --rules DENSITY_RULES [--split SCREEN]... [--fonts DIR] [--apart PICTURE] RESOURCES SITE FIRST_TREES SCREEN_TREES');
  const first = shownPictures(fs.readFileSync(treesFile, 'utf8'));
  if (first.size === 0) throw new Error(`${treesFile} names no picture: the first screen's trees are missing`);
  const opening = new Map();
  const screens = picturesByScreen(fs.readFileSync(screensFile, 'utf8'), opening);
  for (const screen of split) if (!screens.has(screen)) throw new Error(`--split ${screen}: no tree shows that screen`);
  if (screens.size === 0) throw new Error(`${screensFile} names no screen: the screens' trees are missing`);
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
  // Each top folder goes with the first screen that shows a picture of it; the first screen
  // takes the folders none shows.
  const home = screens.keys().next().value;
  const owner = new Map();
  for (const [screen, pictures] of screens)
    for (const picture of pictures) {
      if (!copies.has(picture)) throw new Error(`the screen ${screen} shows ${picture}, which ${root} does not hold`);
      if (!owner.has(topFolder(picture))) owner.set(topFolder(picture), screen);
    }
  const ownerOf = picture => owner.get(topFolder(picture)) || home;
  // The pack a picture goes into: its owner's, or for a screen split by its parts and a
  // picture it does not show as it opens, the pack of its folder two levels down.
  // Pictures of a split screen's folders that other screens show go with its own pack too.
  const early = new Map([...split].map(screen => [screen, new Set(opening.get(screen))]));
  for (const [screen, pictures] of screens)
    for (const picture of pictures)
      if (split.has(ownerOf(picture)) && ownerOf(picture) !== screen) early.get(ownerOf(picture)).add(picture);
  const stageOf = picture => {
    const screen = ownerOf(picture);
    if (!split.has(screen) || early.get(screen).has(picture)) return screen;
    return `${screen}~${subFolder(picture).replace(/\//g, '-')}`;
  };
  const needs = {};
  // A split screen needs what it shows as it opens; its other packs come when the game asks.
  for (const [screen, pictures] of screens) {
    const shown = split.has(screen) ? opening.get(screen) : pictures;
    needs[screen] = [...new Set([home, ...[...shown].map(stageOf)])];
  }
  fs.rmSync(path.join(site, 'packs'), {recursive: true, force: true});
  fs.mkdirSync(path.join(site, 'packs'), {recursive: true});
  // The fonts from --fonts (cut down to the game's characters) where it holds one of that name.
  const fontFile = f => fonts && fs.existsSync(path.join(fonts, path.basename(f))) ? path.join(fonts, path.basename(f)) : path.join(root, f);
  const apartFiles = [];
  for (const f of fs.readdirSync(site)) if (/-[123]x\.(png|jpe?g)$/.test(f)) fs.rmSync(path.join(site, f));
  const packs = [writePack(root, site, 'start', 0, others.filter(isFont), fontFile),
                 writePack(root, site, home, 0, others.filter(f => !isFont(f)))];
  for (const d of kDensities) {
    const start = [], byStage = new Map([...screens.keys()].map(s => [s, []]));
    for (const [picture, densities] of copies) {
      const k = densityOrder(d).find(k => densities.has(k));
      const file = k === 1 ? picture : `${k}x/${picture}`;
      if (!present.has(file)) throw new Error(`internal: ${file} chosen but absent`);
      if (first.has(picture)) {
        start.push(file);
        continue;
      }
      const stage = stageOf(picture);
      if (!byStage.has(stage)) byStage.set(stage, []);
      byStage.get(stage).push(file);
    }
    // A picture apart: its own file for each density, under a name the page knows before the
    // index arrives (loading-1x.jpg …), written into the file system by the page.
    for (const picture of apart) {
      const file = start.find(f => pictureOf(f).picture === picture);
      if (!file) throw new Error(`--apart ${picture}: the first screen does not show it`);
      start.splice(start.indexOf(file), 1);
      const name = `loading-${d}x.jpg`;  // the name web/loader.js asks for
      fs.copyFileSync(path.join(root, file), path.join(site, name));
      apartFiles.push({file: name, path: file, density: d});
    }
    packs.push(writePack(root, site, 'start', d, start));
    for (const [stage, files] of byStage) if (files.length) packs.push(writePack(root, site, stage, d, files));
  }
  const version = crypto.createHash('sha256').update(packs.map(p => p.file).join('\n')).digest('hex').slice(0, 12);
  fs.writeFileSync(path.join(site, 'assets.json'), JSON.stringify({version, first: home, needs, apart: apartFiles, packs}));
  for (const p of packs) console.log(`pack-assets: ${p.file} ${p.files.length} files ${(p.bytes / 1e6).toFixed(2)} MB`);
  for (const [screen, stages] of Object.entries(needs)) console.log(`pack-assets: ${screen} needs ${stages.join(' ')}`);
}

main();
