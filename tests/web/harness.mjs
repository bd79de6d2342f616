// What the browser tests share: the site served on 127.0.0.1 (cross-origin isolated, so the page
// loads the build with threads, or not, so it loads the build without), headless Chromium with
// WebGL 2 through its software renderer, and a page of the game whose trace is collected from the
// console, one JSON line a message.
//
// The site is LB_WEB_SITE (default build/web/site); Chromium is LB_CHROMIUM, else the first of
// chromium, chromium-browser or google-chrome found on PATH.
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.LB_WEB_SITE || path.join(root, "build/web/site");

function findChromium() {
  if (process.env.LB_CHROMIUM) return process.env.LB_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium found: install the chromium package or set LB_CHROMIUM");
}

// Serves the site; resolves to { url, close() }. The server's output is read to its end, so the
// server never blocks on a full pipe; a server that stops early says so on the test's console.
export function serve({ isolated }) {
  if (!existsSync(path.join(site, "index.html"))) {
    throw new Error(`no site at ${site}: build it with bash scripts/web.sh build`);
  }
  const args = [path.join(root, "scripts/web_server.py"), site, "--port", "0"];
  if (!isolated) args.push("--no-isolation");
  const server = spawn("python3", args, { stdio: ["ignore", "pipe", "inherit"] });
  let closing = false;
  return new Promise((resolve, reject) => {
    let output = "";
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (chunk) => {
      output += chunk;
      const match = output.match(/served at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (!match) return;
      output = "";
      resolve({
        url: match[1],
        close: async () => {
          closing = true;
          server.kill();
          await once(server, "exit");
        },
      });
    });
    server.on("exit", (code, signal) => {
      if (!closing) console.error(`the web server stopped (${code ?? signal}): ${output}`);
      reject(new Error("the web server stopped before it served: " + output));
    });
  });
}

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: [
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
}

// A page of the game: its trace (parsed), the console's other lines, and waits on both.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.trace = [];
    this.console = [];
    this.started = Date.now();
    page.on("console", (message) => {
      const text = message.text();
      if (text.startsWith('{"t":')) {
        this.trace.push(JSON.parse(text));
      } else {
        this.console.push(text);
      }
    });
    page.on("pageerror", (error) => this.console.push("page error: " + error.message));
  }

  static async open(context, url) {
    const game = new GamePage(await context.newPage());
    await game.page.goto(url);
    return game;
  }

  // The first trace event for which `match` holds, waiting for it up to `timeout` ms.
  async event(match, timeout = 60000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = this.trace.find(match);
      if (found) return found;
      if (Date.now() > deadline) {
        throw new Error("no such event; the trace's last lines:\n" + this.lastLines());
      }
      await this.page.waitForTimeout(100);
    }
  }

  // Waits for the run's end; resolves to the page's account of it (window.laneBlitz).
  async ended(timeout = 120000) {
    try {
      await this.page.waitForFunction(() => window.laneBlitz && window.laneBlitz.ended, null, {
        timeout,
        polling: 200,
      });
    } catch (error) {
      throw new Error(`the run did not end: ${error.message}\n${this.lastLines()}`);
    }
    return this.page.evaluate(() => window.laneBlitz);
  }

  // Waits until the lasting folder has been copied out to IndexedDB with nothing left to copy.
  async saved(timeout = 10000) {
    await this.page.waitForFunction(
      () => Module.lbStorage && Module.lbStorage.saves > 0 && !Module.lbStorage.pending,
      null,
      { timeout },
    );
  }

  lastLines(count = 15) {
    return this.trace
      .slice(-count)
      .map((e) => JSON.stringify(e))
      .concat(this.console.slice(-5))
      .join("\n");
  }
}

// The query string of a run's options.
export function query(options) {
  const params = new URLSearchParams();
  for (const [name, value] of Object.entries(options)) {
    for (const v of [].concat(value)) params.append(name, String(v));
  }
  return "?" + params.toString();
}
