// The game in a real browser: the hub drawn, a level reached through its buttons, the progress and
// the sound switch kept over a reload.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, openGame, serve } from "./browser.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// Steps the game until `done(state)` holds; fails after `seconds` of game time.
async function stepUntil(game, done, seconds = 20) {
  for (let t = 0; t < seconds; t += 0.25) {
    const state = (await game.drive({ cmd: "state" })).value;
    if (done(state)) return state;
    await game.drive({ cmd: "step", seconds: 0.25 });
  }
  assert.fail(`not reached within ${seconds} s`);
}

const desktop = { viewport: { width: 1280, height: 720 } };
const phone = (ratio) => ({ viewport: { width: 844, height: 390 }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });

// A fresh browser context (its own storage) with the game open on the hub.
async function openHub(options) {
  const context = await browser.newContext(options);
  const game = await openGame(context, server.url);
  await waitForHub(game);
  return { context, game };
}

// From the hub through the map into level 1, with the driver's clicks.
async function enterLevel(game) {
  assert.equal((await game.drive({ cmd: "click", path: "HubCanvas/Play" })).hit, "HubCanvas/Play");
  await game.drive({ cmd: "step", seconds: 0.8 });
  assert.equal((await game.drive({ cmd: "click", path: "MapCanvas/Wrap/Play" })).hit, "MapCanvas/Wrap/Play");
  await stepUntil(game, (s) => s.game.levelPlaying === true);
}

const canvasSize = (game) => game.page.evaluate(() => {
  const c = document.getElementById("canvas");
  return { width: c.width, height: c.height };
});

async function waitForHub(game) {
  await stepUntil(game, () => true, 0.25);
  const scenes = async () => (await game.drive({ cmd: "scenes" })).value;
  for (let i = 0; i < 80 && !(await scenes()).includes("Hub"); ++i) await game.drive({ cmd: "step", seconds: 0.25 });
  assert.ok((await scenes()).includes("Hub"), "the hub loads");
  await game.drive({ cmd: "step", seconds: 2 });
}

// The colours of a PNG screenshot at window points, decoded by the page itself.
const colorsAt = (game, png, points) => game.page.evaluate(async ({ data, points }) => {
  const image = new Image();
  image.src = "data:image/png;base64," + data;
  await image.decode();
  const c = document.createElement("canvas");
  c.width = image.width;
  c.height = image.height;
  const g = c.getContext("2d");
  g.drawImage(image, 0, 0);
  return points.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)));
}, { data: png.toString("base64"), points });

test("the hub is drawn on the page's canvas", async () => {
  const { context, game } = await openHub(desktop);
  await game.page.waitForTimeout(500);  // a few frames of the browser's own loop
  const shot = await game.page.screenshot();
  assert.deepEqual(await canvasSize(game), { width: 1280, height: 720 });
  // A drawn hub has many colours; a blank or cleared canvas has one or two.
  assert.ok(shot.length > 100000, `the screenshot is ${shot.length} bytes: nothing much is drawn`);
  // The still scenery (trees beside the bear, the ground before it) is drawn frame after frame
  // from a copy: the page's own background must not show through where it stands.
  const page = [0x1d, 0x2b, 0x1f];
  const scenery = [[420, 250], [450, 330], [800, 600], [640, 700]];
  for (const [i, c] of (await colorsAt(game, shot, scenery)).entries())
    assert.ok(c.some((v, k) => Math.abs(v - page[k]) > 8), `the page shows through at ${scenery[i]}: ${c}`);
  assert.deepEqual(game.problems, []);
  await context.close();
});

// What a phone on a mobile network downloads; the README states the same limit.
const pageLimitBytes = 5_000_000;

test("the page, as served with gzip, stays within its size limit, and the hub's first frame time is told", async (t) => {
  const context = await browser.newContext(desktop);
  const page = await context.newPage();
  const responses = [];
  page.on("response", (r) => responses.push(r));
  await page.goto(server.url + "index.html");
  // The page's own clock, from navigation start, when the hub is the running scene.
  const hubAt = await page.waitForFunction(() => {
    if (!window.ironpawDrive) return false;
    const scenes = JSON.parse(window.ironpawDrive('{"cmd":"scenes"}'));
    return scenes.ok && scenes.value.includes("Hub") && performance.now();
  }, null, { timeout: 60000, polling: 20 });
  let total = 0;
  const files = [];
  for (const r of responses) {
    const { responseBodySize } = await r.request().sizes();
    total += responseBodySize;
    files.push(`${new URL(r.url()).pathname} ${responseBodySize}`);
  }
  t.diagnostic(`served ${total} bytes: ${files.join(", ")}`);
  t.diagnostic(`the hub ran ${Math.round(await hubAt.jsonValue())} ms after navigation start`);
  assert.ok(files.some((f) => f.startsWith("/ironpaw.data ")), "the assets were fetched");
  assert.ok(total <= pageLimitBytes, `the page is ${total} bytes served, over its limit of ${pageLimitBytes}`);
  await context.close();
});

test("PLAY and the map's play button lead into a running level", async () => {
  const { context, game } = await openHub(desktop);
  await enterLevel(game);
  assert.deepEqual(game.problems, []);
  await context.close();
});

test("the progress and the sound switch are kept over a reload", async () => {
  const { context, game } = await openHub(desktop);
  assert.equal((await game.drive({ cmd: "set_pref", key: "Coins", int: 1234 })).ok, true);
  assert.equal((await game.drive({ cmd: "click", path: "HubCanvas/Sound" })).hit, "HubCanvas/Sound");
  await game.page.reload();
  const again = await openGame(context, server.url);
  await waitForHub(again);
  assert.equal((await again.drive({ cmd: "prefs" })).value.Coins, 1234);
  assert.equal((await again.drive({ cmd: "get", path: "HubCanvas/Sound/Text" })).value.text, "SOUND: OFF");
  assert.equal((await again.drive({ cmd: "state" })).value.game.coins, 1234);
  await context.close();
});

test("on a phone in landscape the canvas fills the screen sharply and a finger's tap presses PLAY", async () => {
  const { context, game } = await openHub(phone(3));
  assert.deepEqual(await canvasSize(game), { width: 844 * 3, height: 390 * 3 });
  assert.equal(await game.page.isVisible("#turn"), false);
  // A real touch where PLAY is drawn (window pixels, over the device's pixel ratio).
  const [x, y, w, h] = (await game.drive({ cmd: "get", path: "HubCanvas/Play" })).value.rect;
  await game.page.touchscreen.tap((x + w / 2) / 3, (y + h / 2) / 3);
  await game.page.waitForTimeout(1500);
  assert.equal((await game.drive({ cmd: "click", path: "MapCanvas/Wrap/Play" })).hit, "MapCanvas/Wrap/Play",
               "the tap opened the map");
  await stepUntil(game, (s) => s.game.levelPlaying === true);
  await context.close();
});

test("a phone held upright is asked to turn", async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(server.url + "index.html");
  assert.equal(await page.isVisible("#turn"), true);
  assert.equal(await page.textContent("#turn"), "Turn your phone sideways to play.");
  await context.close();
});

test("the key hints stay hidden until a key is pressed", async () => {
  const { context, game } = await openHub(phone(1));
  await enterLevel(game);
  const hint = async () => (await game.drive({ cmd: "get", path: "GameCanvas/FightPanel/btnFight1/KeyHint" })).value.active;
  assert.equal(await hint(), false);
  await game.page.keyboard.press("Space");
  await game.drive({ cmd: "step", frames: 2 });
  assert.equal(await hint(), true);
  await context.close();
});
