// The browser build in headless Chromium, as a player and as the automated runs use it: a whole
// game from the launch, its determinism across loads and across the builds with and without
// threads, a screenshot of the lane, touch and the back button, and the settings kept across a
// reload (and started fresh when they are damaged).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { GamePage, launch, query, serve } from "./harness.mjs";

// A phone's portrait screen, at one pixel a CSS pixel so the software renderer keeps up.
const phone = { viewport: { width: 405, height: 720 }, deviceScaleFactor: 1 };
// A returning player with nothing in the way: the tutorial done, a name given, no ad filled.
const returningPlayer = { pref: ["IsTutorialPlayed=1", "PlayerName=Ace"], "ad-fill": "0,0" };

// The game's own scoring (three frames; a strike or spare earns the whole next frame's pins, two
// strikes in frames 1 and 2 earn frame 3's too; the last frame has the bonus balls): each player's
// frame totals from the rolls the trace reports, each roll counted for the player whose turn it is.
function totalsFromRolls(trace) {
  const rolls = new Map();
  let player = 1;
  for (const e of trace) {
    if (e.ev === "turn") player = e.player;
    if (e.ev === "roll") rolls.set(player, [...(rolls.get(player) || []), e.pins]);
  }
  const totals = new Map();
  for (const [who, pins] of rolls) {
    const frames = [];
    let i = 0;
    for (let f = 0; f < 3 && i < pins.length; ++f) {
      const frame = [pins[i++]];
      const last = f === 2;
      if (last || frame[0] < 10) frame.push(pins[i++]);
      if (last && frame[0] + frame[1] >= 10) frame.push(pins[i++]);
      frames.push(frame.filter((p) => p !== undefined));
    }
    const sum = (frame) => frame.reduce((a, b) => a + b, 0);
    const [s1, s2, s3] = frames.map(sum);
    const f1 = s1 + (s1 === 10 ? s2 : 0) + (frames[0][0] === 10 && frames[1][0] === 10 ? s3 : 0);
    const f2 = f1 + s2 + (s2 === 10 ? s3 : 0);
    totals.set(who, [f1, f2, f2 + s3]);
  }
  return totals;
}

// Mean colours (0-255) of small boxes of a screenshot the page saved, each box given by its centre
// as fractions of the picture (0, 0 top-left) and a half size in pixels.
async function probe(page, name, boxes) {
  return page.evaluate(
    async ({ name, boxes }) => {
      const bytes = Module.FS.readFile("/screenshots/" + name);
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const result = { width: bitmap.width, height: bitmap.height };
      for (const [key, [fx, fy, half]] of Object.entries(boxes)) {
        const x = Math.round(fx * bitmap.width) - half;
        const y = Math.round(fy * bitmap.height) - half;
        const { data } = g.getImageData(x, y, 2 * half + 1, 2 * half + 1);
        const mean = [0, 0, 0];
        for (let p = 0; p < data.length; p += 4) for (let c = 0; c < 3; ++c) mean[c] += data[p + c];
        result[key] = mean.map((v) => v / (data.length / 4));
      }
      return result;
    },
    { name, boxes },
  );
}

// Where a widget the trace listed (screen pixels, origin bottom-left) is on the page.
async function onPage(page, widget) {
  return page.evaluate(
    ({ x, y }) => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return {
        x: box.left + (x * box.width) / canvas.width,
        y: box.top + ((canvas.height - y) * box.height) / canvas.height,
      };
    },
    { x: widget.x, y: widget.y },
  );
}

// The settings store as the page keeps it, read with the sqlite3 program: key to value.
async function storedRecord(page) {
  const bytes = await page.evaluate(() =>
    Array.from(Module.FS.readFile("/persist/settings.sqlite3")),
  );
  const dir = mkdtempSync(path.join(tmpdir(), "lane-blitz-web-"));
  try {
    const file = path.join(dir, "settings.sqlite3");
    writeFileSync(file, Buffer.from(bytes));
    const rows = execFileSync("sqlite3", ["-json", file, "SELECT key, value FROM settings"], {
      encoding: "utf8",
    });
    return Object.fromEntries(JSON.parse(rows || "[]").map((r) => [r.key, r.value]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe("the game in a browser", () => {
  let browser, isolated, plain;
  before(async () => {
    [browser, isolated, plain] = await Promise.all([
      launch(),
      serve({ isolated: true }),
      serve({ isolated: false }),
    ]);
  });
  after(async () => {
    await browser?.close();
    await isolated?.close();
    await plain?.close();
  });

  test("an autoplayed match from the launch ends, its sheets add up its rolls, and it repeats exactly", { timeout: 180_000 }, async () => {
    const run = query({
      headless: 1,
      autoplay: 1,
      "autoplay-mode": "match",
      pref: "IsTutorialPlayed=1",
      seed: 3,
      "start-time": "2026-12-01T10:00:00",
      trace: 1,
    });
    const loads = [
      { server: isolated, variant: "threads" },
      { server: isolated, variant: "threads" },
      { server: plain, variant: "inline" },
    ];
    const traces = [];
    for (const load of loads) {
      const context = await browser.newContext();
      const game = await GamePage.open(context, load.server.url + run);
      const state = await game.ended();
      assert.equal(state.variant, load.variant, "cross-origin isolation picks the build");
      assert.equal(state.status, 0, game.lastLines());
      traces.push(game.trace);
      await context.close();
    }
    const trace = traces[0];
    assert.deepEqual(trace[0], { t: 0, ev: "scene", name: "Intro" });
    const scenes = trace.filter((e) => e.ev === "scene").map((e) => e.name);
    assert.deepEqual(scenes, ["Intro", "Home", "GamePlayMO"]);
    const over = trace.find((e) => e.ev === "game_over");
    assert.ok(over, "the match reached its end");
    assert.equal(over.type, "match");
    const expected = totalsFromRolls(trace);
    assert.deepEqual([...expected.keys()].sort(), [1, 2]);
    for (const [player, totals] of expected) {
      const sheets = trace.filter((e) => e.ev === "sheet" && e.player === player);
      assert.deepEqual(sheets.at(-1).totals, totals.map(String), `player ${player}'s sheet`);
      assert.equal(over.totals[player - 1], totals[2], `player ${player}'s total`);
    }
    assert.deepEqual(traces[1], trace, "a second load with the same seed gives the same trace");
    assert.deepEqual(traces[2], trace, "the build without threads gives the same trace");
  });

  test("a screenshot of the lane shows the lane, the ball and the score panel", { timeout: 180_000 }, async () => {
    const script = [
      "at 6.5 click GameplayCanvas/SafeArea/BallSelectPanel/Window/Ball1",
      "at 8 click GameplayCanvas/SafeArea/ScoreBoard/ScoreBoardSingle/ShowButton",
    ].join("\n");
    const context = await browser.newContext(phone);
    const run = {
      scene: "GamePlaySF",
      ...returningPlayer,
      seed: 3,
      script,
    };
    const game = await GamePage.open(
      context,
      isolated.url + query({ ...run, screenshot: "lane.png", at: 10 }),
    );
    const state = await game.ended();
    assert.equal(state.status, 0, game.lastLines());
    assert.deepEqual(state.screenshots, ["lane.png"]);
    const shot = await probe(game.page, "lane.png", {
      boards: [0.3, 0.55, 4], // the lane's boards, left of the ball's line
      ball: [0.5, 0.7, 4], // the ball waiting at the foul line
      panel: [0.25, 0.17, 3], // the score panel's frame boxes
      sky: [0.5, 0.02, 3], // the night behind the lane
    });
    assert.deepEqual([shot.width, shot.height], [405, 720], "the canvas fills the phone's page");
    const [lr, lg, lb] = shot.boards;
    assert.ok(lr > 120 && lr > lb + 40 && lg > lb, `maple boards are warm: ${shot.boards}`);
    const [br, bg, bb] = shot.ball;
    assert.ok(br > 150 && br > bg + 40 && br > bb + 60, `the ball is a warm swirl: ${shot.ball}`);
    const [pr, , pb] = shot.panel;
    assert.ok(pb > pr + 30 && pb > 60, `the score panel is night blue: ${shot.panel}`);
    const [sr, , sb] = shot.sky;
    assert.ok(sr < 80 && sb >= sr, `the night is dark blue: ${shot.sky}`);
    await context.close();
  });

  test("touch plays from the home screen onto the lane and throws; the back button is the back key", { timeout: 180_000 }, async () => {
    const context = await browser.newContext({ ...phone, hasTouch: true, isMobile: true });
    const run = {
      ...returningPlayer,
      seed: 5,
      trace: 1,
      script: "at 7.3 widgets",
    };
    const game = await GamePage.open(context, isolated.url + query(run));
    const widgets = await game.event((e) => e.ev === "widgets");
    const practice = widgets.items.find((w) => w.path === "MainCanvas/Home/Practice");
    const where = await onPage(game.page, practice);
    await game.page.touchscreen.tap(where.x, where.y);
    await game.event((e) => e.ev === "scene" && e.name === "GamePlaySF");
    await game.event((e) => e.ev === "turn");

    // The middle ball's card, then a swipe from the ball up the lane.
    const box = await game.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const at = (fx, fy) => ({ x: box.x + fx * box.width, y: box.y + fy * box.height });
    const card = at(0.5, 0.856);
    await game.page.waitForTimeout(1500); // the panel slides in
    await game.page.touchscreen.tap(card.x, card.y);
    await game.event((e) => e.ev === "ball" && e.by === "player");
    await game.page.waitForTimeout(1000); // the ball rolls to the foul line
    const cdp = await context.newCDPSession(game.page);
    const touch = (type, p) =>
      cdp.send("Input.dispatchTouchEvent", {
        type,
        touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }],
      });
    // A swing: the ball drawn back towards the player, then flicked up the lane, each move in a
    // frame of its own (the throw is a move of more than a fifteenth of the screen in one frame).
    const path = [0.72, 0.75, 0.78, 0.8, 0.65, 0.5, 0.35];
    await touch("touchStart", at(0.5, path[0]));
    for (const y of path.slice(1)) {
      await game.page.waitForTimeout(60);
      await touch("touchMove", at(0.5, y));
    }
    await touch("touchEnd");
    const thrown = await game.event((e) => e.ev === "throw", 20000);
    assert.ok(thrown.force > 0, JSON.stringify(thrown));
    await game.event((e) => e.ev === "roll", 30000);

    const before = game.trace.length;
    await game.page.goBack();
    // On the lane the back key opens the in-game settings (a popup, or word that it has none yet).
    const opened = (e) => e.ev === "popup" || (e.ev === "log" && e.msg.includes("GamePlaySetting"));
    await game.event((e, i) => i >= before && opened(e), 10000);
    assert.ok(game.page.url().startsWith(isolated.url), "the back button stayed on the page");
    await context.close();
  });

  test("the mouse opens the menus: sound starts on the first click, links open in a new tab, sharing copies", { timeout: 180_000 }, async () => {
    const context = await browser.newContext(phone);
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: isolated.url });
    const listings = Array.from({ length: 12 }, (_, i) => `at ${7.3 + i} widgets`).join("\n");
    const run = {
      ...returningPlayer,
      seed: 7,
      trace: 1,
      script: listings,
    };
    const game = await GamePage.open(context, isolated.url + query(run));
    const widget = async (path, after = 0) => {
      const listing = await game.event(
        (e, i) => i >= after && e.ev === "widgets" && e.items.some((w) => w.path === path),
      );
      return onPage(game.page, listing.items.find((w) => w.path === path));
    };
    await game.event((e) => e.ev === "scene" && e.name === "Home");
    // Headless Chromium lets any page play sound; a browser people use holds it until the first
    // touch, which this stands for.
    await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
    const settings = await widget("MainCanvas/Home/Settings");
    await game.page.mouse.click(settings.x, settings.y);
    await game.event((e) => e.ev === "popup" && e.open === "SettingPopUp");
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, {
      timeout: 5000,
      polling: 100,
    });

    let mark = game.trace.length;
    const privacy = await widget("MainCanvas/Popups/SettingPopUp/Panel/Privacy", mark);
    const tab = context.waitForEvent("page");
    await game.page.mouse.click(privacy.x, privacy.y);
    const opened = await game.event((e, i) => i >= mark && e.ev === "open_url");
    assert.equal(opened.accepted, true, JSON.stringify(opened));
    const newTab = await tab;
    assert.ok(game.page.url().startsWith(isolated.url), "the game's page stays where it was");
    assert.equal(await newTab.evaluate(() => window.opener), null, "the new tab has no hold on it");
    await newTab.close();

    mark = game.trace.length;
    const share = await widget("MainCanvas/Popups/SettingPopUp/Panel/Share", mark);
    await game.page.mouse.click(share.x, share.y);
    const shared = await game.event((e, i) => i >= mark && e.ev === "share");
    await game.page.waitForFunction(
      (text) => navigator.clipboard.readText().then((copied) => copied === text),
      shared.text,
      { timeout: 5000, polling: 200 },
    );
    await context.close();
  });

  test("a hidden page is in the background: the match is caught up on its return", { timeout: 180_000 }, async () => {
    const context = await browser.newContext(phone);
    const run = {
      scene: "GamePlayMO",
      ...returningPlayer,
      seed: 4,
      trace: 1,
    };
    const game = await GamePage.open(context, isolated.url + query(run));
    await game.event((e) => e.ev === "turn", 60000);
    // The page as the browser reports it when the player switches tabs, and back.
    const visibility = (hidden) =>
      game.page.evaluate((isHidden) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
        Object.defineProperty(document, "visibilityState", {
          configurable: true,
          get: () => (isHidden ? "hidden" : "visible"),
        });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await visibility(true);
    await game.page.waitForTimeout(3000);
    await visibility(false);
    const caughtUp = await game.event((e) => e.ev === "catchup", 30000);
    assert.ok(caughtUp.away >= 2.5 && caughtUp.away < 15, JSON.stringify(caughtUp));
    await context.close();
  });

  test("a reload keeps the cash and the owned items; a damaged store starts fresh", { timeout: 180_000 }, async () => {
    const context = await browser.newContext();
    const game = new GamePage(await context.newPage());
    // Each load plays from the launch into a match (the bot may spin the wheel and shop first).
    const run = {
      headless: 1,
      autoplay: 1,
      "autoplay-mode": "match",
      duration: 40,
      seed: 3,
      "start-time": "2026-12-01T10:00:00",
      "ad-fill": "0,0",
      trace: 1,
    };
    const address = (prefs) => plain.url + query({ ...run, pref: prefs });
    // Loads the page; the balance the run started from (the one before its first change).
    const load = async (navigate) => {
      game.trace = [];
      await navigate();
      assert.equal((await game.ended()).status, 0, game.lastLines());
      await game.saved();
      const change = game.trace.find((e) => e.ev === "cash");
      assert.ok(change, "the balance changed: " + game.lastLines());
      return change.cash - change.delta;
    };
    const lists = ["PurchaseTheme", "PurchaseBall", "PurchasePin"];
    const keptLists = (before, after) => {
      for (const list of lists) {
        const owned = JSON.parse(after[list]);
        for (const item of JSON.parse(before[list])) {
          assert.ok(owned.includes(item), `${list} lost ${item}: ${after[list]}`);
        }
      }
    };

    // The first load starts rich enough for every later load's match, and owns two more balls
    // than a new player (the three lists are stored together).
    const extra = ["Cash=5000", "PurchaseTheme=[0]", "PurchaseBall=[0,3,5]", "PurchasePin=[0]"];
    assert.equal(await load(() => game.page.goto(address(["IsTutorialPlayed=1", ...extra]))), 5000);
    let record = await storedRecord(game.page);
    const plainAddress = address(["IsTutorialPlayed=1"]);
    for (const navigate of [() => game.page.goto(plainAddress), () => game.page.reload()]) {
      assert.equal(await load(navigate), record.Cash, "the load started from the kept balance");
      const next = await storedRecord(game.page);
      keptLists(record, next);
      record = next;
    }
    assert.ok(JSON.parse(record.PurchaseBall).includes(5));

    // A damaged file is set aside and the game starts from the defaults (300 cash).
    await game.page.evaluate(
      () =>
        new Promise((resolve) => {
          Module.FS.writeFile("/persist/settings.sqlite3", "this is not a database at all");
          Module.FS.syncfs(false, resolve);
        }),
    );
    assert.equal(await load(() => game.page.goto(plainAddress)), 300);
    assert.ok(
      game.trace.some((e) => e.ev === "log" && e.msg.includes("is damaged")),
      game.lastLines(),
    );
    await context.close();
  });
});
