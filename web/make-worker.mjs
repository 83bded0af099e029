// Writes the site's service worker from web/sw.js with the build's version: a hash of every
// file the page needs to start (page, module, manifest, icons, the pack index), so that a
// changed game is a changed worker, which the browser installs in place of the old one.
//
//   node web/make-worker.mjs web/sw.js SITE
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [template, site] = process.argv.slice(2);
const core = ['index.html', 'loader.js', 'index.js', 'index.wasm', 'assets.json', 'manifest.webmanifest',
              ...fs.readdirSync(path.join(site, 'icons')).sort().map(n => `icons/${n}`)];
const hash = crypto.createHash('sha256');
for (const file of core) hash.update(file).update(fs.readFileSync(path.join(site, file)));
const text = fs.readFileSync(template, 'utf8')
  .replace('"@VERSION@"', JSON.stringify(hash.digest('hex').slice(0, 16)))
  .replace('["@CORE@"]', JSON.stringify(['./', ...core.map(f => `./${f}`)]));
fs.writeFileSync(path.join(site, 'sw.js'), text);
