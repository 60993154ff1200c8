// The browser build served on 127.0.0.1 and opened in Debian's Chromium, headless, with the
// automation driver the page offers (window.ironpawDrive: one command line in, one answer out).
import { spawn } from "node:child_process";
import { once } from "node:events";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const webDir = process.env.IRONPAW_WEB_DIR || path.join(root, "build", "web");

// Serves the build on a free port, gzip-compressed as `make serve` serves it; returns the
// address and a stop function.
export async function serve() {
  const server = spawn("python3", [path.join(root, "tools", "serve_web.py"), "--port", "0", "--directory", webDir], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let seen = "";
  const port = await new Promise((resolve, reject) => {
    const onData = (chunk) => {
      seen += chunk;
      const m = seen.match(/127\.0\.0\.1:(\d+)/);
      if (m) resolve(Number(m[1]));
    };
    server.stdout.on("data", onData);
    server.stderr.on("data", onData);
    server.on("exit", () => reject(new Error("the file server stopped: " + seen)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: async () => { server.kill(); await once(server, "exit"); } };
}

// Chromium headless with WebGL 2 on SwiftShader, as a machine without a GPU offers it.
export function launch() {
  return chromium.launch({
    executablePath: process.env.IRONPAW_CHROMIUM || "/usr/bin/chromium",
    args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"],
  });
}

// Opens the game and waits until its driver answers (the assets loaded, the first scene started).
export async function openGame(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  await page.goto(url + "index.html");
  await page.waitForFunction(() => window.ironpawDrive && JSON.parse(window.ironpawDrive('{"cmd":"scenes"}')).ok,
                             null, { timeout: 60000 });
  return { page, problems, drive: (command) => page.evaluate((c) => JSON.parse(window.ironpawDrive(JSON.stringify(c))), command) };
}
