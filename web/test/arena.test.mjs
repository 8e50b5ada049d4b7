// The browser build, end to end in headless Chromium: the page loads and draws the menu, a
// name typed into the field survives a reload (the browser's storage), Play starts a match,
// two fingers at once (the joystick and the attack button) walk and punch the fighter, the
// match is played to its loss and RESTART starts the next one, and the game's HTTP client
// gives the desktop's result codes against another origin.
//
//   node arena.test.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
//
// Chromium is the one on PATH (Debian's `chromium`), or the file named by ARENA_CHROMIUM.
// Prints one line per check and the figures (first frame, frames a second); exits non-zero
// on the first failed check.
import { createServer } from "node:http";
import { mkdir } from "node:fs/promises";
import { existsSync } from "node:fs";
import { join, resolve, delimiter } from "node:path";
import { chromium } from "playwright-core";
import { siteHandler } from "../serve.mjs";

const site = resolve(process.argv[2] || "build-web");
const shots = process.argv[3] ? resolve(process.argv[3]) : join(site, "screenshots");
// Typed in two ways: key presses (a desktop keyboard) and committed text (a phone keyboard or
// a Chinese input method, which reach the page's text field instead).
const kTyped = "Web ";
// 喆 is outside the page's cut-down font: the game fetches the whole font for it.
const kCommitted = "拳手喆";
const kName = kTyped + kCommitted;

function findChromium() {
  if (process.env.ARENA_CHROMIUM) return process.env.ARENA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser", "google-chrome"])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  throw new Error("no chromium on PATH (install Debian's chromium or set ARENA_CHROMIUM)");
}

// The page over http on localhost (a page from file:// may not fetch its own wasm), with its
// brotli and gzip copies as a server should send them (web/serve.mjs).
const server = createServer(siteHandler(site, { cache: "no-store" }));
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const origin = `http://127.0.0.1:${server.address().port}`;

// Another origin (another port) for the game's HTTP client: answers that allow the game's
// origin, one that does not, a missing page and a body larger than the client takes.
const other = createServer((req, res) => {
  const allow = { "Access-Control-Allow-Origin": origin, "Content-Type": "text/plain" };
  const path = new URL(req.url, "http://x").pathname;
  if (path === "/open") return res.writeHead(200, allow).end("hello from afar");
  if (path === "/closed") return res.writeHead(200, { "Content-Type": "text/plain" }).end("secret");
  if (path === "/big") return res.writeHead(200, allow).end("x".repeat((1 << 20) + 1));
  res.writeHead(404, allow).end("no such page");
});
await new Promise((ok) => other.listen(0, "127.0.0.1", ok));
const afar = `http://127.0.0.1:${other.address().port}`;

let failed = false;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failed = true;
  return ok;
}

// The closed network of a test machine refuses Chromium's own background connections.
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic"],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
const page = await context.newPage();
const errors = [];
const logs = [];
page.on("pageerror", (e) => errors.push(e.message));
page.on("console", (m) => {
  logs.push(m.text());
  if (process.env.ARENA_WEB_VERBOSE) console.log("page:", m.text());
});
const cdp = await context.newCDPSession(page);

const get = (path) => page.evaluate((p) =>
  JSON.parse(Module.ccall("arena_get", "string", ["string"], [p])), path);
// Writes a field as a scenario's `set` does; throws on the game's refusal.
async function set(path, value) {
  const a = await page.evaluate(([p, v]) =>
    JSON.parse(Module.ccall("arena_set", "string", ["string", "string"], [p, v])),
  [path, JSON.stringify(value)]);
  if (a.error) throw new Error(`set ${path}: ${a.error}`);
  return a.value;
}
const find = async (tag) => (await page.evaluate((t) =>
  JSON.parse(Module.ccall("arena_find", "string", ["string"], [t])), tag)).value;
// A UI object's centre in the page's CSS pixels.
async function centre(name) {
  const r = await page.evaluate((n) =>
    JSON.parse(Module.ccall("arena_rect", "string", ["string"], [n])), name);
  if (r.error) throw new Error(r.error);
  const scale = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  return { x: (r.x + r.w / 2) / scale, y: (r.y + r.h / 2) / scale, shown: r.shown };
}
// Chromium's touch input: touchStart and touchMove list every finger down, touchEnd lists
// the fingers it lifts.
const touch = (type, points) =>
  cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ ...p })) });
async function tap(at, id = 1) {
  await touch("touchStart", [{ x: at.x, y: at.y, id }]);
  await page.waitForTimeout(80);
  await touch("touchEnd", [{ x: at.x, y: at.y, id }]);
  await page.waitForTimeout(80);
}
async function frames() { return (await get("Time.frameCount")).value; }

// One GET through the game's HTTP client: {code, status, body} once the game has polled it.
let httpTag = 0;
const httpGet = (url) => page.evaluate(([tag, u]) => new Promise((done) => {
  const waiting = (Module.arenaHttpWaiting ||= new Map());
  Module.onArenaHttp = (t, code, status, body) => waiting.get(t)?.({ code, status, body });
  waiting.set(tag, done);
  Module.ccall("arena_http_get", null, ["number", "string"], [tag, u]);
}), [++httpTag, url]);

// Plays with two fingers until the fail panel shows or `ms` pass: finger 1 holds the joystick
// and leans it towards the nearest bot, finger 2 taps attack within reach. The nearest bot is
// sent to the fighter (its destination, a real field of its brain) so the fight comes sooner.
async function playUntilLost(ms) {
  const attack = await centre("btAttack");
  const ring = { x: 300, y: 450, id: 1 };
  let finger = { ...ring };
  await touch("touchStart", [finger]);
  await page.waitForTimeout(100);
  const start = Date.now();
  let attacks = 0, over = false;
  while (Date.now() - start < ms) {
    if ((await get("PanelFail.GameObject.active")).value === true) { over = true; break; }
    // Food on the way heals: keep the fighter at one point.
    if ((await get("Player.PlayerControlOffline.Health")).value > 1)
      await set("Player.PlayerControlOffline.Health", 1);
    const me = (await get("Player.Transform.position")).value;
    let best = null;
    for (const name of await find("Enemy")) {
      const at = await get(`ParentEnemy/${name}.Transform.position`);
      if (at.error) continue; // gone between the two calls
      const d = Math.hypot(at.value[0] - me[0], at.value[1] - me[1]);
      if (!best || d < best.d) best = { name, d, dx: at.value[0] - me[0], dy: at.value[1] - me[1] };
    }
    if (best && best.d > 0.01) {
      await set(`ParentEnemy/${best.name}.EnemyControl.tempTarget`, me).catch(() => {});
      const lean = (best.d < 1.4 ? 20 : 80) / best.d; // close: turn to it without pushing
      finger = { ...ring, x: ring.x + best.dx * lean, y: ring.y - best.dy * lean };
      await touch("touchMove", [finger]);
      if (best.d < 2.2) {
        const second = { x: attack.x, y: attack.y, id: 2 };
        await touch("touchStart", [finger, second]);
        await page.waitForTimeout(50);
        await touch("touchEnd", [second]);
        attacks++;
      }
    }
    await page.waitForTimeout(120);
  }
  await touch("touchEnd", [finger]);
  return { over, ms: Date.now() - start, attacks };
}

// The page's stand-in channel SDK names the vivo channel and plays a one-second video; the
// game's whole log goes to the page's console.
async function load() {
  const start = Date.now();
  await page.goto(origin + "/index.html?channel=vivo&rewardSeconds=1&log=info");
  await page.waitForFunction(() => window.Module && Module.arenaShown, null, { timeout: 90000 });
  return { wallMs: Date.now() - start, pageMs: await page.evaluate(() => Module.arenaFirstFrameMs) };
}

// Distinct colours in a picture of the canvas, counted in the page (no image library here).
async function colours() {
  const png = (await page.locator("#canvas").screenshot()).toString("base64");
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png);
}

try {
  await mkdir(shots, { recursive: true });
  const first = await load();
  console.log(`first frame ${Math.round(first.pageMs)} ms after navigation (${first.wallMs} ms wall)`);
  await page.waitForTimeout(500);
  const menuColours = await colours();
  check(menuColours > 200, "the menu is drawn", `${menuColours} colours`);
  await page.screenshot({ path: join(shots, "menu.png") });

  // A fresh page asks for consent first: until AGREE the page's channel SDK hears nothing
  // but the bridge's name, so no channel arrives.
  check((await get("PanelPrivacy.GameObject.active")).value === true, "a fresh page asks for consent");
  await page.screenshot({ path: join(shots, "consent.png") });
  await page.waitForTimeout(300);
  check((await get("AdMander.AdMander.platform")).value === "", "no channel call before consent");
  await tap(await centre("btAgree"));
  check((await get("PanelPrivacy.GameObject.active")).value === false, "AGREE closes the dialog");

  // The channel bridge talks to the page's host: the channel arrives, a reward video plays
  // over the game and its callback runs the reward.
  await page.waitForTimeout(300);
  check((await get("AdMander.AdMander.platform")).value === "vivo", "the page's host names the channel");
  await tap(await centre("btRandomSprite"));
  await page.waitForSelector("#arena-reward-video", { timeout: 5000 });
  await page.waitForSelector("#arena-reward-video", { state: "detached", timeout: 10000 });
  await page.waitForTimeout(500);
  check(logs.some((l) => l.includes("视频奖励回调GetRandomSprite")),
    "the page's reward video ends in the reward's callback");

  // The privacy button opens the game's privacy address in a new tab (answered here: the
  // test machine has no outside network).
  await context.route("https://arena-brawl.example.org/**", (r) =>
    r.fulfill({ contentType: "text/html", body: "<title>privacy</title>" }));
  const pa = await centre("PA");
  if (check(pa.shown, "the vivo channel shows the privacy button")) {
    const opened = context.waitForEvent("page", { timeout: 5000 });
    await tap(pa);
    const tab = await opened;
    await tab.waitForLoadState();
    check(tab.url().startsWith("https://arena-brawl.example.org/privacy"),
      "the privacy address opens in a new tab", tab.url());
    check(await tab.evaluate(() => window.opener === null), "the new tab has no handle on the game");
    await tab.close();
  }

  // The name: tap the field, type, and Play saves it.
  await tap(await centre("inputName"));
  await page.keyboard.type(kTyped, { delay: 20 });
  await page.keyboard.insertText(kCommitted);
  await page.waitForTimeout(150);
  check((await get("inputName.InputField.text")).value === kName, "typing reaches the name field");
  await page.waitForFunction(() => Module.arenaFontArrived, null, { timeout: 20000 })
    .catch(() => {});
  await page.waitForTimeout(200);
  check(logs.some((l) => l.includes("Font: now drawing with /fonts/full-font")),
    "a rarer character in the name brings in the whole font");
  await page.screenshot({ path: join(shots, "rare-name.png") });
  await tap(await centre("btPlayGame"));
  await page.waitForTimeout(300);
  check((await get("Time.timeScale")).value === 1, "Play starts the match");

  // Two fingers: the joystick dragged right by one while the other taps attack.
  const before = (await get("Player.Transform.position")).value;
  const attack = await centre("btAttack");
  check(attack.shown, "the attack button is on screen");
  const stick = { x: 300, y: 450, id: 1 };
  await touch("touchStart", [stick]);
  await page.waitForTimeout(100); // the ring settles where the finger came down
  for (let dx = 20; dx <= 140; dx += 20) {
    await touch("touchMove", [{ ...stick, x: stick.x + dx }]);
    await page.waitForTimeout(30);
  }
  const held = { ...stick, x: stick.x + 140 };
  let punched = false;
  for (let i = 0; i < 3; i++) {
    const second = { x: attack.x, y: attack.y, id: 2 };
    await touch("touchStart", [held, second]);
    await page.waitForTimeout(60);
    await touch("touchEnd", [second]);
    for (let k = 0; k < 6 && !punched; k++) {
      punched = (await get("Player.PlayerControlOffline.isAttack")).value === true;
      await page.waitForTimeout(25);
    }
    await page.waitForTimeout(150);
  }
  await page.waitForTimeout(800);
  const after = (await get("Player.Transform.position")).value;
  await touch("touchEnd", [held]);
  const moved = Math.hypot(after[0] - before[0], after[1] - before[1]);
  check(moved > 1 && after[0] > before[0], "the fighter walked right with the joystick held",
    `${moved.toFixed(2)} units`);
  check(punched, "the second finger's tap on attack punched meanwhile");
  await page.screenshot({ path: join(shots, "match.png") });

  // Frames a second of a running match, by the game's own frame counter.
  const f0 = await frames();
  const t0 = Date.now();
  await page.waitForTimeout(5000);
  const fps = ((await frames()) - f0) / ((Date.now() - t0) / 1000);
  console.log(`match: ${fps.toFixed(1)} frames a second in headless Chromium`);
  check(fps > 5, "the match keeps running", `${fps.toFixed(1)} fps`);
  const bots = (await get("ParentEnemy.Transform.childCount")).value;
  check(bots > 0, "bots have come into the arena", `${bots}`);

  // The match to its end. An idle fighter outlives minutes of bots, so it goes in with one
  // point of health and no regeneration, and walks (joystick finger) to the nearest bot,
  // punching (attack finger) when close, until a bot's punch lands.
  await set("Player.PlayerControlOffline.timeBonuesHealth", 1e6);
  const lost = await playUntilLost(60000);
  check(lost.over, "a bot's punch ends the match", `${(lost.ms / 1000).toFixed(1)} s of play, ` +
    `${lost.attacks} attack taps`);
  const restart = await centre("ReStart");
  check(restart.shown && (await get("PanelFail.GameObject.active")).value === true &&
    (await get("Time.timeScale")).value === 0, "the YOU LOST panel shows and the arena stops");
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(shots, "lost.png") });
  await tap(restart);
  // Read at once: the bots stay where they were, and the one that won may punch again soon.
  const health = (await get("Player.PlayerControlOffline.Health")).value;
  const full = (await get("Player.PlayerControlOffline.MaxHealth")).value;
  const t1 = (await get("Time.time")).value;
  await page.waitForTimeout(1000);
  const t2 = (await get("Time.time")).value;
  check((await get("PanelFail.GameObject.active")).value === false && health > full / 2 &&
    t2 > t1 + 0.5, "RESTART starts the next match with the fighter's health restored",
    `health ${health} of ${full}, ${(t2 - t1).toFixed(2)} s of play in 1 s`);
  await page.screenshot({ path: join(shots, "second-match.png") });

  // HTTP to other origins gives the desktop's result codes: 0 with the status for any answer
  // the browser lets through, 7 when the other origin does not allow ours (or nobody is
  // there), 23 for a body past the limit, 1 for a scheme that is not the web's.
  const closedPort = await new Promise((ok) => {
    const s = createServer().listen(0, "127.0.0.1", () => { const p = s.address().port; s.close(() => ok(p)); });
  });
  for (const [url, want] of [
    [`${afar}/open`, { code: 0, status: 200, body: "hello from afar" }],
    [`${afar}/missing`, { code: 0, status: 404, body: "no such page" }],
    [`${afar}/closed`, { code: 7, status: 0, body: "" }],
    [`http://127.0.0.1:${closedPort}/`, { code: 7, status: 0, body: "" }],
    [`${afar}/big`, { code: 23, status: 200, body: "" }],
    ["ftp://127.0.0.1/file", { code: 1, status: 0, body: "" }],
  ]) {
    const got = await httpGet(url);
    check(got.code === want.code && got.status === want.status && got.body === want.body,
      `HTTP ${url.replace(afar, "other origin")}`, JSON.stringify(got));
  }

  // The saved name is in the browser's storage: a reload shows it.
  await page.waitForFunction(() => !(Module.arenaStorage && Module.arenaStorage.busy));
  await load();
  await page.waitForTimeout(300);
  const kept = (await get("CanvastMenu/inputName/Placeholder.Text.text")).value;
  check(kept === kName, "the name is kept after a reload", JSON.stringify(kept));
  await page.screenshot({ path: join(shots, "menu-after-reload.png") });

  // Any page size: the canvas fills it, the game lays out for it, the page never scrolls.
  await page.setViewportSize({ width: 900, height: 560 });
  await page.waitForTimeout(400);
  const size = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height,
    cssW: Module.canvas.clientWidth, cssH: Module.canvas.clientHeight,
    scroll: document.scrollingElement.scrollHeight - innerHeight + scrollY }));
  const menu = await page.evaluate(() =>
    JSON.parse(Module.ccall("arena_rect", "string", ["string"], ["CanvastMenu"])));
  check(size.cssW === 900 && size.cssH === 560 && menu.screen[0] === size.w &&
    menu.screen[1] === size.h && size.scroll === 0,
    "the canvas follows the page's size", `canvas ${size.w}x${size.h}, game ${menu.screen.join("x")}`);
  check(errors.length === 0, "no script errors", errors.join(" | "));
} catch (e) {
  check(false, "the browser test ran", e.stack || String(e));
} finally {
  await browser.close();
  server.close();
  other.close();
}
process.exit(failed ? 1 : 0);
