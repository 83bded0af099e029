// The static server (web/serve.mjs) under the load that mattered: the first request for a pack
// the size of the largest (44 MB of already-compressed pictures), and, sent while it is being
// answered, small requests for index.html whose answer times show how long the event loop was
// held. Random bytes stand in for the pack (compressed pictures do not compress either).
//
//   node bench/serve_bench.mjs [SERVER_MODULE] [--mb 44]
// Prints the pack's answer time, its bytes on the wire and the slowest index.html answer.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const args = process.argv.slice(2);
const mbAt = args.indexOf('--mb');
const mb = mbAt >= 0 ? Number(args[mbAt + 1]) : 44;
const module = args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--mb') ||
    path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'web', 'serve.mjs');
const {serve} = await import(pathToFileURL(path.resolve(module)));

const site = fs.mkdtempSync(path.join(os.tmpdir(), 'hotdog-serve-bench-'));
fs.mkdirSync(path.join(site, 'packs'));
fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>hot dog</title>\n'.repeat(100));
fs.writeFileSync(path.join(site, 'packs', 'big-00000000.bin'), crypto.randomBytes(mb * 1024 * 1024));

function get(port, name) {
  const start = performance.now();
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: name, headers: {'Accept-Encoding': 'gzip'}}, res => {
      let bytes = 0;
      res.on('data', part => bytes += part.length);
      res.on('end', () => resolve({ms: performance.now() - start, bytes}));
    }).on('error', reject);
  });
}

const server = await serve(site);
const {port} = server.address();
await get(port, '/index.html');  // warm: the small file's own compression is not measured
const pack = get(port, '/packs/big-00000000.bin');
const small = [];
for (let i = 0; i < 20; ++i) {
  small.push(get(port, '/index.html'));
  await new Promise(resolve => setTimeout(resolve, 25));
}
const [big, ...answers] = await Promise.all([pack, ...small]);
console.log(`pack of ${mb} MB: answered in ${big.ms.toFixed(0)} ms, ${(big.bytes / 1048576).toFixed(1)} MB sent`);
console.log(`index.html while it is sent: slowest answer ${Math.max(...answers.map(a => a.ms)).toFixed(0)} ms`);
server.close();
fs.rmSync(site, {recursive: true});
