// Times the browser page in Debian's Chromium: from opening the file to the page being ready,
// and from pressing 开始 to a sheet of 1000 exercises laid out; each over fresh page loads,
// with the file's size as it is and compressed.
//
// node bench-page.js <build-web/tandrel.html> [loads]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { pathToFileURL } = require("node:url");
const { chromium } = require("playwright-core");

const [pagePath, loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 10);

function figures(name, samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`${name}: median ${median.toFixed(0)} ms, min ${sorted[0].toFixed(0)} ms, ` +
              `max ${sorted[sorted.length - 1].toFixed(0)} ms over ${sorted.length} loads`);
}

async function main() {
  const bytes = fs.readFileSync(pagePath);
  console.log(`page: ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} ` +
              "bytes compressed (gzip -9)");
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
                                          args: ["--no-sandbox"] });
  const ready = [];
  const sheet = [];
  const total = [];
  try {
    for (let load = 0; load < loads; ++load) {
      const page = await browser.newPage();
      await page.goto(pathToFileURL(path.resolve(pagePath)).href);
      await page.waitForSelector("body[data-ready=true]");
      ready.push(await page.evaluate(() => performance.now()));
      await page.locator("#count").fill("1000");
      await page.locator("#count").blur();
      const took = await page.evaluate(() => {
        const started = performance.now();
        document.getElementById("start").click();
        // Reading a laid-out size makes the browser finish the layout before the clock stops.
        void document.getElementById("sheet").getBoundingClientRect().height;
        return performance.now() - started;
      });
      const cells = await page.locator("#sheet > table.rows > tbody td").count();
      if (cells !== 1000) throw new Error(`the sheet has ${cells} exercises, not 1000`);
      sheet.push(took);
      total.push(ready[ready.length - 1] + took);
      await page.close();
    }
  } finally {
    await browser.close();
  }
  figures("opening to ready", ready);
  figures("开始 to 1000 exercises laid out", sheet);
  figures("opening to the first sheet of 1000", total);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
