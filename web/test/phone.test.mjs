// The browser build on a phone, in headless Chromium with touch and a phone's screen: pages of
// 390x844 and 844x390 CSS pixels at pixel ratio 3, each loaded fresh and reloaded after play in
// the other orientation (the canvas keeps the page's shape and every widget stays on screen),
// the rotate prompt in portrait (the match pauses under it), a hidden page (paused, its
// AudioContext suspended), two tabs (the second waits; taking over keeps the first tab's
// wallet), the 30 fps cap, and the loading bar over a phone's network.
//
//   node phone.test.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
//
// Prints one line per check and the figures (first frame over a 12 Mbit/s link with a 100 ms
// round trip, bytes downloaded, frames a second at 844x390 x3); exits non-zero on a failed check.
import { createServer } from "node:http";
import { mkdir } from "node:fs/promises";
import { existsSync } from "node:fs";
import { join, resolve, delimiter } from "node:path";
import { chromium } from "playwright-core";
import { siteHandler } from "../serve.mjs";

const site = resolve(process.argv[2] || "build-web");
const shots = process.argv[3] ? resolve(process.argv[3]) : join(site, "screenshots");
const kRatio = 3;
const kPortrait = { width: 390, height: 844 };
const kLandscape = { width: 844, height: 390 };
// What the page draws at by default on a phone at 3 (web/page.js).
const kCappedRatio = 2;

function findChromium() {
  if (process.env.ARENA_CHROMIUM) return process.env.ARENA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser", "google-chrome"])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  throw new Error("no chromium on PATH (install Debian's chromium or set ARENA_CHROMIUM)");
}

const server = createServer(siteHandler(site, { cache: "no-store" }));
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const origin = `http://127.0.0.1:${server.address().port}`;

let failed = false;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failed = true;
  return ok;
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--autoplay-policy=no-user-gesture-required"],
});
const errors = [];
const warnings = [];

/// A phone: a fresh browser profile (empty storage) with touch, a mobile viewport and ratio 3.
async function phone(viewport) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: kRatio, isMobile: true,
    hasTouch: true });
  return { context, ...(await tab(context)) };
}

/// One more tab of the same phone, with the calls the checks make on its game.
async function tab(context) {
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  const cdp = await context.newCDPSession(page);
  const call = (fn, args) => page.evaluate(([f, a]) =>
    JSON.parse(Module.ccall(f, "string", a.map(() => "string"), a)), [fn, args]);
  const get = async (path) => (await call("arena_get", [path])).value;
  const rect = (name) => call("arena_rect", [name]);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  async function tap(name) {
    const r = await rect(name);
    if (r.error) throw new Error(r.error);
    const scale = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
    const at = { x: (r.x + r.w / 2) / scale, y: (r.y + r.h / 2) / scale, id: 1 };
    await touch("touchStart", [at]);
    await page.waitForTimeout(60);
    await touch("touchEnd", [at]);
    await page.waitForTimeout(120);
  }
  async function load(query = "") {
    const start = Date.now();
    await page.goto(`${origin}/index.html${query}`);
    await page.waitForFunction(() => window.Module && Module.arenaShown, null, { timeout: 90000 });
    return { wallMs: Date.now() - start, pageMs: await page.evaluate(() => Module.arenaFirstFrameMs) };
  }
  // Fresh storage asks for consent first.
  async function agree() {
    await page.waitForTimeout(200);
    if ((await get("PanelPrivacy.GameObject.active")) === true) await tap("btAgree");
  }
  async function play() {
    await agree();
    await tap("btPlayGame");
    await page.waitForTimeout(300);
  }
  const canvas = () => page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height,
    cssW: Module.canvas.clientWidth, cssH: Module.canvas.clientHeight }));
  async function fps(ms) {
    const f0 = await get("Time.frameCount"), t0 = Date.now();
    await page.waitForTimeout(ms);
    return ((await get("Time.frameCount")) - f0) / ((Date.now() - t0) / 1000);
  }
  // The browser hiding the tab, as far as the page can tell (headless Chromium never hides
  // one): document.hidden and visibilityState change and visibilitychange fires.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true,
      get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  return { page, get, rect, tap, load, agree, play, canvas, fps, setHidden };
}

/// The canvas's backing has the page's shape (within 1 %) at the capped ratio, and every widget
/// named lies wholly on the canvas.
async function checkShape(t, what, widgets) {
  const c = await t.canvas();
  const aspect = (c.w / c.h) / (c.cssW / c.cssH);
  check(Math.abs(aspect - 1) <= 0.01 && Math.abs(c.w / c.cssW - kCappedRatio) < 0.01,
    `${what}: the canvas has the page's shape at ratio ${kCappedRatio}`,
    `${c.w}x${c.h} for ${c.cssW}x${c.cssH} CSS px`);
  const cut = [];
  for (const name of widgets) {
    const r = await t.rect(name);
    if (r.error || !r.shown) continue;
    if (r.x < -1 || r.y < -1 || r.x + r.w > r.screen[0] + 1 || r.y + r.h > r.screen[1] + 1)
      cut.push(`${name} ${Math.round(r.x)},${Math.round(r.y)} ${Math.round(r.w)}x${Math.round(r.h)}`);
  }
  check(cut.length === 0, `${what}: no widget is cut`, cut.join("; ") || `${widgets.length} looked at`);
}
const kMenuWidgets = ["btPlayGame", "inputName", "btRandomSprite", "CanvastMenu/txtLevel",
  "CanvastMenu/Options", "FeelOptions", "QuestControl", "GoldGemControl", "btShop"];
const kMatchWidgets = ["btAttack", "ClickSkill1", "ClickSkill2", "ClickSkill3", "ClickHidePlayer",
  "ClickShieldPlayer", "ClickDoubleSpeed", "ClickXviewCam", "ClickSkillHealth", "MainMenu",
  "btMenu", "Leaderboard"];
const rotateShown = (t) => t.page.evaluate(() => {
  const box = document.getElementById("arena-rotate");
  return box.classList.contains("shown") && getComputedStyle(box).display !== "none";
});

try {
  await mkdir(shots, { recursive: true });

  // Landscape, fresh, over a phone's network: the loading bar counts bytes, and the figures.
  {
    const t = await phone(kLandscape);
    const cdp = await t.context.newCDPSession(t.page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 100,
      downloadThroughput: 12e6 / 8, uploadThroughput: 12e6 / 8 });
    // Bytes on the wire by request: the music is fetched after the first frame.
    const urls = new Map();
    let bytes = 0, musicBytes = 0;
    cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
    cdp.on("Network.loadingFinished", (e) => {
      if ((urls.get(e.requestId) || "").includes("/music/")) musicBytes += e.encodedDataLength;
      else bytes += e.encodedDataLength;
    });
    const first = await t.load();
    const firstBytes = bytes;
    const seen = await t.page.evaluate(() => Module.arenaLoadSeen);
    console.log(`figure: first frame ${Math.round(first.pageMs)} ms after navigation over 12 Mbit/s ` +
      `with a 100 ms round trip, ${(firstBytes / 1e6).toFixed(2)} MB downloaded compressed`);
    const last = seen[seen.length - 1] || {};
    check(seen.length >= 3 && seen.some((s) => s.loaded < s.total) && last.loaded === last.total &&
      last.total > 1e6, "the loading bar counts the data's bytes as they come",
      `${seen.length} steps to ${last.loaded} of ${last.total} bytes`);
    await t.page.waitForFunction(() => Module.arenaMusicArrived === 2, null, { timeout: 20000 })
      .catch(() => {});
    console.log(`figure: then ${(musicBytes / 1e6).toFixed(2)} MB of music, ` +
      `${((bytes + musicBytes) / 1e6).toFixed(2)} MB in all`);
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0,
      downloadThroughput: -1, uploadThroughput: -1 });
    await t.page.waitForTimeout(200);
    check(await t.page.evaluate(() => Module.arenaMusicArrived === 2) &&
      !warnings.some((w) => /music/i.test(w)), "the Ogg music comes after the first frame and loads",
      warnings.filter((w) => /music/i.test(w)).join(" | "));
    check(!(await rotateShown(t)), "landscape: no rotate prompt");
    await t.agree();
    check(await t.page.evaluate(() => !!document.fullscreenElement),
      "the first tap takes the page full screen");
    const app = await t.page.evaluate(async () => {
      const link = document.querySelector("link[rel=manifest]").href;
      const m = await (await fetch(link)).json();
      const icons = await Promise.all(m.icons.map(async (i) =>
        (await fetch(new URL(i.src, link))).ok && i.src));
      return { display: m.display, orientation: m.orientation, name: m.name, icons };
    });
    check(app.display === "fullscreen" && app.orientation === "landscape" &&
      app.name === "Arena Brawl" && app.icons.length >= 2 && app.icons.every(Boolean),
      "the manifest opens the game full screen in landscape, with its icons", JSON.stringify(app));
    await checkShape(t, "844x390 fresh, menu", kMenuWidgets);
    check((await t.get("CanvastControl/btAttack/txtKey.Text.text")) === "",
      "a touch phone shows no key captions");
    await t.page.screenshot({ path: join(shots, "phone-844x390-menu.png") });
    await t.play();
    await checkShape(t, "844x390 fresh, match", kMatchWidgets);
    check((await t.get("CanvastControl/btAttack/txtKey.Text.text")) === "",
      "a touch phone shows no key captions in the match");
    await t.page.waitForTimeout(1500);
    await t.page.screenshot({ path: join(shots, "phone-844x390-match.png") });
    const rate = await t.fps(4000);
    console.log(`figure: a match at 844x390 x${kRatio} draws ${rate.toFixed(1)} frames a second ` +
      `at pixel ratio ${kCappedRatio} (${(await t.canvas()).w}x${(await t.canvas()).h})`);

    // The 30 fps option, then back to 60.
    await t.tap("MainMenu");
    await t.tap("CanvasPopup/MainMenuGO/Options/btFrameCap");
    await t.tap("CanvasPopup/MainMenuGO/Continue");
    const capped = await t.fps(3000);
    // A busy machine may not reach 30 at all: then the cap can only be checked from above.
    check((await t.get("GameOptions.GameOptions.frameCap")) === 30 && capped < 31.5 &&
      (rate < 40 || capped > 25), "the 30 fps option caps the page's frames",
      `${capped.toFixed(1)} fps, ${rate.toFixed(1)} without the cap`);
    await t.tap("MainMenu");
    await t.tap("CanvasPopup/MainMenuGO/Options/btFrameCap");
    await t.tap("CanvasPopup/MainMenuGO/Continue");

    // Turned upright mid-match: the prompt covers it and the match pauses; turned back, it
    // waits on the pause panel.
    await t.page.setViewportSize(kPortrait);
    await t.page.waitForTimeout(400);
    check(await rotateShown(t), "upright: the page asks to rotate the phone");
    check((await t.get("Time.timeScale")) === 0, "the match pauses under the prompt");
    await checkShape(t, "turned upright mid-match", []);
    await t.page.screenshot({ path: join(shots, "phone-rotate-prompt.png") });
    await t.page.setViewportSize(kLandscape);
    await t.page.waitForTimeout(400);
    check(!(await rotateShown(t)) && (await t.get("MainMenuGO.GameObject.active")) === true &&
      (await t.get("Time.timeScale")) === 0, "turned back, the match waits on the pause panel");
    await checkShape(t, "turned back to landscape", kMatchWidgets);
    await t.tap("CanvasPopup/MainMenuGO/Continue");

    // Hidden: paused and silent; shown again: the sound only.
    const audio = () => t.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
      Module.SDL2.audioContext.state);
    await t.page.waitForTimeout(300);
    const before = await audio();
    await t.setHidden(true);
    await t.page.waitForTimeout(300);
    check((await t.get("Time.timeScale")) === 0 && (await t.get("MainMenuGO.GameObject.active")),
      "a hidden page pauses the match");
    check((await audio()) === "suspended", "a hidden page's AudioContext is suspended",
      `${before} before`);
    await t.setHidden(false);
    await t.page.waitForTimeout(300);
    check((await audio()) === before && (await t.get("Time.timeScale")) === 0,
      "shown again: the sound comes back and the match waits for Continue", await audio());

    // Reloaded upright after that landscape play: the page's shape, not the last one's.
    await t.page.setViewportSize(kPortrait);
    await t.load();
    await checkShape(t, "390x844 reloaded after landscape play", []);
    check(await rotateShown(t), "reloaded upright: the rotate prompt");
    const saved = await t.page.evaluate(() => FS.readFile("/data/settings.json", { encoding: "utf8" }));
    check(!saved.includes("OptionWindowWidth"), "the page keeps no window size");
    await t.context.close();
  }

  // Portrait, fresh; turned to play, turned upright again, then reloaded in landscape.
  {
    const t = await phone(kPortrait);
    await t.load();
    await t.page.waitForTimeout(300);
    await checkShape(t, "390x844 fresh", []);
    check(await rotateShown(t), "a fresh upright page asks to rotate the phone");
    await t.page.screenshot({ path: join(shots, "phone-390x844.png") });
    await t.page.setViewportSize(kLandscape);
    await t.page.waitForTimeout(300);
    await t.play();
    check((await t.get("Time.timeScale")) === 1, "turned to landscape, the match plays");
    await t.page.setViewportSize(kPortrait);
    await t.page.waitForTimeout(300);
    await t.page.setViewportSize(kLandscape);
    await t.load();
    await t.page.waitForTimeout(300);
    await checkShape(t, "844x390 reloaded after upright play", kMenuWidgets);
    await t.page.screenshot({ path: join(shots, "phone-844x390-reloaded.png") });

    // ?dpr=3 lifts the cap: the figure at the screen's own ratio.
    await t.load("?dpr=3");
    await t.play();
    const c = await t.canvas();
    const rate = await t.fps(3000);
    console.log(`figure: a match at 844x390 x3 with ?dpr=3 draws ${rate.toFixed(1)} frames a ` +
      `second (${c.w}x${c.h})`);
    check(c.w === kLandscape.width * 3, "?dpr=3 draws at the screen's ratio", `${c.w}x${c.h}`);
    await t.context.close();
  }

  // Two tabs of one phone: the second waits, touching nothing; taking over keeps the wallet.
  {
    const t = await phone(kLandscape);
    await t.load();
    await t.agree();
    await t.page.evaluate(() => Module.ccall("arena_set", "string", ["string", "string"],
      ["PanelShop.GameObject.active", "true"]));
    await t.page.waitForTimeout(200);
    // The shop's test grant where this build shows it (10000 gold), and a name, kept by Play.
    const granted = (await t.rect("AddGoldGemTesst")).shown === true;
    if (granted) await t.tap("AddGoldGemTesst");
    await t.page.evaluate(() => Module.ccall("arena_set", "string", ["string", "string"],
      ["PanelShop.GameObject.active", "false"]));
    await t.page.waitForTimeout(200);
    await t.tap("inputName");
    await t.page.keyboard.insertText("Tab One");
    await t.page.waitForTimeout(150);
    await t.tap("btPlayGame");
    const gold = await t.get("CanvastMenu/GoldGemControl/txtGold.Text.text");
    const second = await tab(t.context);
    await second.page.goto(`${origin}/index.html`);
    await second.page.waitForSelector("#arena-tab.shown", { timeout: 30000 });
    await second.page.waitForTimeout(500);
    const waiting = await second.page.evaluate(() => ({ text: document.getElementById("arena-tab-text")
      .textContent, started: !!Module.calledRun }));
    check(waiting.text === "Arena Brawl is already open in another tab" && !waiting.started,
      "a second tab waits and runs nothing", JSON.stringify(waiting));
    await second.page.screenshot({ path: join(shots, "phone-second-tab.png") });
    await second.page.tap("#arena-tab-take");
    await second.page.waitForFunction(() => window.Module && Module.arenaShown, null, { timeout: 30000 });
    const firstStopped = await t.page.evaluate(() => ({ stopped: !!Module.arenaTabStopped,
      text: document.getElementById("arena-tab-text").textContent }));
    const f0 = await t.get("Time.frameCount");
    await t.page.waitForTimeout(300);
    check(firstStopped.stopped && (await t.get("Time.frameCount")) === f0,
      "taken over, the first tab stops", firstStopped.text);
    await second.page.waitForTimeout(300);
    const kept = await second.get("CanvastMenu/GoldGemControl/txtGold.Text.text");
    const name = await second.get("CanvastMenu/inputName/Placeholder.Text.text");
    check((gold === "10000" || !granted) && kept === gold && name === "Tab One",
      "the second tab has the first tab's wallet and name", `${gold} gold before, ${kept} after, ` +
      `named ${JSON.stringify(name)}${granted ? "" : " (no test grant in this build)"}`);
    await t.context.close();
  }
  const unused = warnings.filter((w) => /preload/i.test(w));
  check(unused.length === 0, "the page's preloads are the downloads the game makes",
    unused.join(" | "));
  check(errors.length === 0, "no script errors", errors.join(" | "));
} catch (e) {
  check(false, "the phone test ran", e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
