// A small static server for the browser build's folder, on this machine only (127.0.0.1):
// scripts/play-web and the browser tests use it.
//
//   node web/serve.mjs SITE_FOLDER [PORT]     prints the address to open
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.txt': 'text/plain'};

/// Serves the files of root on 127.0.0.1:port (0: any free port) and, at /script.txt, the
/// script text when one is given; resolves to the listening server.
export function serve(root, scriptText, port = 0) {
  const top = path.resolve(root);
  const notFound = res => {
    res.writeHead(404);
    res.end();
  };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method !== 'GET' && req.method !== 'HEAD') return notFound(res);
    if (url.pathname === '/script.txt' && scriptText !== undefined) {
      res.writeHead(200, {'Content-Type': 'text/plain'});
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
    let real;
    try {
      real = fs.realpathSync(file);
    } catch (e) {
      return notFound(res);
    }
    if (!real.startsWith(fs.realpathSync(top) + path.sep) || !fs.statSync(real).isFile()) return notFound(res);
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(real).pipe(res);
  });
  return new Promise(resolve => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = path.resolve(process.argv[2] || '.');
  const port = Number(process.argv[3] || 0);
  serve(site, undefined, port).then(server => {
    console.log(`hotdog: open http://127.0.0.1:${server.address().port}/ (Ctrl-C stops the server)`);
  });
}
