// How soon the browser build shows its first picture: milliseconds from the page's navigation to
// the splash drawn (the program's own log line) and to the first paint after it, in headless
// Chromium, for the build with threads (a cross-origin isolated page) and the one without. Also
// the download: the compressed sizes of what each page fetches.
//
//   bash scripts/web.sh build && node bench/web/first_frame.mjs [RUNS]
//
// Prints one line per build with the median of RUNS loads (default 7). A benchmark, not a test:
// record its figures with the machine they came from.
import { readdirSync, statSync } from "node:fs";
import path from "node:path";
import { launch, query, serve, site } from "../../tests/web/harness.mjs";

const runs = Number(process.argv[2] || 7);
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await launch();
for (const [variant, isolated] of [["threads", true], ["inline", false]]) {
  const server = await serve({ isolated });
  const drawn = [];
  const painted = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 405, height: 720 } });
    // main() returns once the splash is drawn; a frame requested then paints it, and a task queued
    // from that frame runs after the paint.
    await context.addInitScript(() => {
      let module;
      Object.defineProperty(window, "Module", {
        configurable: true,
        get: () => module,
        set: (value) => {
          module = value;
          module.postRun = [
            () =>
              requestAnimationFrame(() =>
                setTimeout(() => (window.lbSplashPainted = performance.now()), 0),
              ),
          ];
        },
      });
    });
    const page = await context.newPage();
    const logged = new Promise((resolve) =>
      page.on("console", (message) => {
        const found = message.text().match(/first frame on screen (\d+) ms/);
        if (found) resolve(Number(found[1]));
      }),
    );
    await page.goto(server.url + query({ pref: "PlayerName=Ace" }));
    drawn.push(await logged);
    await page.waitForFunction(() => window.lbSplashPainted, null, { polling: 20 });
    painted.push(await page.evaluate(() => window.lbSplashPainted));
    await context.close();
  }
  await server.close();
  const folder = path.join(site, variant);
  let bytes = 0;
  for (const name of readdirSync(folder)) {
    if (name.endsWith(".gz")) bytes += statSync(path.join(folder, name)).size;
  }
  console.log(
    `${variant}: splash drawn ${Math.round(median(drawn))} ms, painted ` +
      `${Math.round(median(painted))} ms after navigation (median of ${runs}); ` +
      `download ${(bytes / 1048576).toFixed(2)} MiB compressed`,
  );
}
await browser.close();
