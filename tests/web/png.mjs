// Reads the PNG files that the game and the browser write (8-bit RGB or RGBA, not interlaced)
// into RGBA pixels, with node's own zlib; anything else is refused with a message.
import zlib from 'node:zlib';

/// {width, height, rgba: Buffer} of a PNG file's bytes.
export function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let offset = 8, width = 0, height = 0, depth = 0, colour = 0, interlace = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset), type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colour = body[9];
      interlace = body[12];
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const channels = colour === 6 ? 4 : colour === 2 ? 3 : 0;
  if (depth !== 8 || !channels || interlace) throw new Error(`unsupported PNG (depth ${depth}, colour ${colour})`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      let p = line[x];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = p & 255;
    }
    for (let x = 0; x < width; ++x) {
      rgba[(y * width + x) * 4] = row[x * channels];
      rgba[(y * width + x) * 4 + 1] = row[x * channels + 1];
      rgba[(y * width + x) * 4 + 2] = row[x * channels + 2];
      rgba[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    [previous, row] = [row, previous];
  }
  return {width, height, rgba};
}

/// How far apart two pictures are: the mean absolute difference per colour channel (0-255) and
/// the share of pixels where some channel differs by more than 32.
export function compareRgba(a, b) {
  if (a.width !== b.width || a.height !== b.height) return {sizeDiffers: true, mean: 255, farShare: 1};
  let total = 0, far = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    let most = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.rgba[i + c] - b.rgba[i + c]);
      total += d;
      if (d > most) most = d;
    }
    if (most > 32) ++far;
  }
  const pixels = a.width * a.height;
  return {sizeDiffers: false, mean: total / (pixels * 3), farShare: far / pixels};
}
