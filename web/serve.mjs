// Serves the browser build as a phone should get it: each file's brotli or gzip copy (written
// beside it by scripts/web.sh) when the browser takes that encoding, the file itself
// otherwise, with the right types and `Vary: Accept-Encoding` so caches keep them apart.
//
//   node web/serve.mjs build-web 8080        # then open http://localhost:8080/
//
// scripts/web-test.sh serves the page through the same handler.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { join, extname, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ogg": "audio/ogg",
};
// Tried in this order: brotli is the smaller where the browser takes it.
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

/// A request handler for the folder `site`; `options.cache` is the Cache-Control value.
export function siteHandler(site, options = {}) {
  const root = resolve(site);
  const cache = options.cache || "no-cache";
  return async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      return res.writeHead(400).end();
    }
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    if (!file.startsWith(root + "/")) return res.writeHead(403).end();
    if (!(await isFile(file))) return res.writeHead(404).end();
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": cache,
      Vary: "Accept-Encoding",
    };
    const accepted = String(req.headers["accept-encoding"] || "");
    let body = null;
    for (const [name, suffix] of encodings) {
      if (!new RegExp(`(^|[\\s,])${name}(;q=(?!0(\\.0*)?\\b)[\\d.]+)?($|[\\s,])`).test(accepted)) continue;
      if (!(await isFile(file + suffix))) continue;
      body = await readFile(file + suffix);
      headers["Content-Encoding"] = name;
      break;
    }
    body ||= await readFile(file);
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  };
}

if (import.meta.url === pathToFileURL(process.argv[1] || "").href) {
  const site = process.argv[2] || "build-web";
  const port = Number(process.argv[3] || 8080);
  createServer(siteHandler(site)).listen(port, () =>
    console.log(`serving ${resolve(site)} at http://localhost:${port}/ (brotli and gzip copies)`));
}
