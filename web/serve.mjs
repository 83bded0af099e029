// A small static server for the browser build's folder: scripts/play-web and the browser tests
// use it. The site is plain static files; any web server will do, this one only adds what the
// game wants from one:
// - compression (gzip, when the browser accepts it) of the code and text files, made once per
//   version of a file on libuv's worker threads (never on the event loop) and kept in memory;
//   the asset packs and pictures, already compressed, are sent as they are;
// - cache headers: the asset packs (packs/, their names carry their content's hash) may be kept
//   for a year unasked; every other file is asked again each time (Cache-Control: no-cache) and
//   answered 304 when unchanged (ETag), so a new build is seen at once and the service worker's
//   update check is never stale.
// It listens on 127.0.0.1 only, unless told to listen on the local network (a tablet in the
// same room trying the game).
//
//   node web/serve.mjs SITE_FOLDER [PORT] [--lan]     prints the address(es) to open
//
// Exit status: 2 for a wrong command line or a site folder that is not there, 1 when the port
// cannot be listened on (in use, not allowed).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.bin': 'application/octet-stream', '.txt': 'text/plain',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png'};

// Files worth compressing: code and text. The packs (.bin) hold JPEG and PNG pictures and
// encoded sounds; gzip saved 4 % of them for over a second of work.
const kCompressible = new Set(['.html', '.js', '.wasm', '.txt', '.json', '.webmanifest', '.data']);

// Compressed copies by file: a promise per version of the file (its size and time), so that
// requests arriving while it is made wait for the one compression.
const compressed = new Map();

function gzipped(file, stat) {
  const key = `${stat.size}-${stat.mtimeMs}`;
  const kept = compressed.get(file);
  if (kept && kept.key === key) return kept.bytes;
  const bytes = fs.promises.readFile(file).then(
      raw => new Promise((resolve, reject) => zlib.gzip(raw, {level: 6}, (e, out) => e ? reject(e) : resolve(out))));
  compressed.set(file, {key, bytes});
  // A failed read (the file went away) is not kept: the next request tries again.
  bytes.catch(() => compressed.get(file)?.bytes === bytes && compressed.delete(file));
  return bytes;
}

/// Serves the files of root on port (0: any free one) of 127.0.0.1, or of every interface when
/// lan is true, and, at /script.txt, the script text when one is given; resolves to the
/// listening server.
export function serve(root, scriptText, port = 0, {lan = false} = {}) {
  const top = path.resolve(root);
  const notFound = res => {
    res.writeHead(404);
    res.end();
  };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method !== 'GET' && req.method !== 'HEAD') return notFound(res);
    if (url.pathname === '/script.txt' && scriptText !== undefined) {
      res.writeHead(200, {'Content-Type': 'text/plain', 'Cache-Control': 'no-store'});
      res.end(scriptText);
      return;
    }
    // Only plain files inside the folder: no "..", no hidden names, no links out of it.
    let name;
    try {
      name = path.normalize(decodeURIComponent(url.pathname)).replace(/^\/+/, '') || 'index.html';
    } catch (e) {
      return notFound(res);  // a malformed escape
    }
    const file = path.join(top, name);
    if (name.split(path.sep).some(part => part.startsWith('.')) || !file.startsWith(top + path.sep)) return notFound(res);
    let real, stat;
    try {
      real = fs.realpathSync(file);
      stat = fs.statSync(real);
    } catch (e) {
      return notFound(res);
    }
    if (!real.startsWith(fs.realpathSync(top) + path.sep) || !stat.isFile()) return notFound(res);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': name.startsWith('packs' + path.sep) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'ETag': etag,
      'Vary': 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (kCompressible.has(path.extname(real)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      gzipped(real, stat).then(bytes => {
        res.writeHead(200, {...headers, 'Content-Encoding': 'gzip', 'Content-Length': bytes.length});
        res.end(req.method === 'HEAD' ? undefined : bytes);
      }, () => notFound(res));
      return;
    }
    res.writeHead(200, {...headers, 'Content-Length': stat.size});
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(real).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, lan ? '0.0.0.0' : '127.0.0.1', () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

// What a failed listen means to whoever started the server.
function listenFailure(error, port) {
  if (error.code === 'EADDRINUSE') return `port ${port} is in use (another server runs there); give another port, or 0 for any free one`;
  if (error.code === 'EACCES') return `port ${port} may not be listened on by this user; give a port above 1023`;
  return `cannot listen on port ${port}: ${error.message}`;
}

// The addresses a device on the local network can open.
function lanAddresses(port) {
  const found = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) found.push(`http://${a.address}:${port}/`);
  return found;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const lan = args.includes('--lan');
  const rest = args.filter(a => a !== '--lan');
  const fail = (status, message) => {
    console.error(`hotdog: ${message}`);
    process.exit(status);
  };
  const site = path.resolve(rest[0] || '.');
  const port = Number(rest[1] || 0);
  if (rest.length > 2 || !Number.isInteger(port) || port < 0 || port > 65535)
    fail(2, 'usage: node web/serve.mjs SITE_FOLDER [PORT] [--lan] (PORT a whole number up to 65535)');
  if (!fs.existsSync(path.join(site, 'index.html')))
    fail(2, `${site} is not the browser build's site (it has no index.html); scripts/build-web makes it in build-web/site`);
  serve(site, undefined, port, {lan}).then(server => {
    const listening = server.address().port;
    console.log(`hotdog: open http://127.0.0.1:${listening}/ (Ctrl-C stops the server)`);
    if (lan) {
      for (const address of lanAddresses(listening)) console.log(`hotdog: on the local network: ${address}`);
      console.log('hotdog: a service worker (offline play) needs 127.0.0.1 or HTTPS; over plain HTTP on the network the game plays but is not kept');
    }
  }, error => fail(1, listenFailure(error, port)));
}
