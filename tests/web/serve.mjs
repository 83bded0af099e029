// The browser build's static server (web/serve.mjs) on a small site of its own: code and text
// sent gzipped when asked, the already-compressed packs and pictures as they are, the cache
// headers, and a clear line and status for a port in use, a site that is not there and a wrong
// port. Needs only node.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const serverScript = path.join(here, '..', '..', 'web', 'serve.mjs');
const {serve} = await import(serverScript);

function makeSite() {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-serve-'));
  fs.mkdirSync(path.join(site, 'packs'));
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>hot dog</title>'.repeat(50));
  fs.writeFileSync(path.join(site, 'index.js'), 'console.log("the game");\n'.repeat(200));
  fs.writeFileSync(path.join(site, 'packs', 'ui-0123abcd.bin'), Buffer.alloc(100000, 7));
  fs.writeFileSync(path.join(site, 'icon.png'), Buffer.alloc(5000, 9));
  return site;
}

function get(port, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: name, headers}, res => {
      const parts = [];
      res.on('data', part => parts.push(part));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(parts)}));
    }).on('error', reject);
  });
}

test('code is gzipped once and the packs and pictures go as they are', async () => {
  const site = makeSite();
  const server = await serve(site);
  const {port} = server.address();
  try {
    const gzip = {'Accept-Encoding': 'gzip, br'};
    const cases = [
      {name: '/index.js', encoded: true, cache: 'no-cache'},
      {name: '/', file: 'index.html', encoded: true, cache: 'no-cache'},
      {name: '/packs/ui-0123abcd.bin', encoded: false, cache: 'public, max-age=31536000, immutable'},
      {name: '/icon.png', encoded: false, cache: 'no-cache'},
    ];
    for (const c of cases) {
      // Two at once share one compression; both answers are whole.
      const answers = await Promise.all([get(port, c.name, gzip), get(port, c.name, gzip)]);
      const raw = fs.readFileSync(path.join(site, c.file || c.name));
      for (const r of answers) {
        assert.equal(r.status, 200, c.name);
        assert.equal(r.headers['cache-control'], c.cache, c.name);
        assert.equal(r.headers['content-encoding'], c.encoded ? 'gzip' : undefined, c.name);
        assert.equal(Number(r.headers['content-length']), r.body.length, c.name);
        assert.deepEqual(c.encoded ? zlib.gunzipSync(r.body) : r.body, raw, c.name);
      }
      // Unchanged: 304 with the ETag; without gzip asked: the plain bytes.
      const again = await get(port, c.name, {...gzip, 'If-None-Match': answers[0].headers.etag});
      assert.equal(again.status, 304, c.name);
      const plain = await get(port, c.name);
      assert.equal(plain.headers['content-encoding'], undefined, c.name);
      assert.deepEqual(plain.body, raw, c.name);
    }
    // A changed file is compressed afresh.
    fs.writeFileSync(path.join(site, 'index.js'), 'console.log("a new build");\n');
    const fresh = await get(port, '/index.js', gzip);
    assert.equal(zlib.gunzipSync(fresh.body).toString(), 'console.log("a new build");\n');
  } finally {
    server.close();
    fs.rmSync(site, {recursive: true});
  }
});

test('a port in use, a missing site and a wrong port end with a line and a status', async () => {
  const site = makeSite();
  const holder = await serve(site);
  const {port} = holder.address();
  try {
    const cases = [
      {args: [site, String(port)], status: 1, line: `hotdog: port ${port} is in use`},
      {args: [path.join(site, 'no-such-site')], status: 2, line: 'no-such-site is not the browser build\'s site'},
      {args: [path.join(site, 'packs')], status: 2, line: 'has no index.html'},
      {args: [site, 'eighty'], status: 2, line: 'usage: node web/serve.mjs'},
      {args: [site, '70000'], status: 2, line: 'usage: node web/serve.mjs'},
    ];
    for (const c of cases) {
      const run = spawnSync(process.execPath, [serverScript, ...c.args], {encoding: 'utf8', timeout: 20000});
      assert.equal(run.status, c.status, `${c.args.join(' ')}: ${run.stderr}`);
      assert.ok(run.stderr.includes(c.line), `${c.args.join(' ')}: ${run.stderr}`);
      assert.ok(!/\n\s+at /.test(run.stderr), `no stack trace: ${run.stderr}`);
      assert.equal(run.stderr.trim().split('\n').length, 1, run.stderr);
    }
  } finally {
    holder.close();
    fs.rmSync(site, {recursive: true});
  }
});
