// The browser page in Debian's Chromium, opened as a file: its sheet is the one the desktop
// program's `tandrel generate` makes of the same choices and seed, and it prints on A4 with the
// header on every page, the answers from a page of their own and the pages numbered.
//
// node page-test.js <build-web/tandrel.html> <build/src/app/tandrel>
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { chromium } = require("playwright-core");

const [pagePath, desktopProgram] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tandrel-page-"));

// Sheets' choices, on the page and on the command line. The first, printed below, has a random
// blank and two operations with their modes, so that every part of a line matters; the second
// mixes three numbers with products and quotients of two digits.
const printed = {
  page: { add: true, subtract: true, multiply: false, divide: false, mixed: false, operands: "0",
          addLimit: "50", subLimit: "30", carry: "2", borrow: "1", blank: "4", count: "157",
          perRow: "5", seed: "20261213", answers: true },
  line: ["--ops", "add,sub", "--add-limit", "50", "--sub-limit", "30", "--add-mode", "random",
         "--sub-mode", "borrow", "--blank", "random", "--count", "157", "--per-row", "5",
         "--seed", "20261213", "--answers"],
};
const mixed = {
  page: { add: true, subtract: false, multiply: true, divide: true, operands: "1", mixed: true,
          addLimit: "60", mulDigits1: "2", mulDigits2: "1", divDigits1: "2", divDigits2: "1",
          blank: "0", count: "40", perRow: "4", seed: "7", answers: false },
  line: ["--ops", "add,mul,div", "--numbers", "3", "--mixed", "--add-limit", "60",
         "--mul-digits", "2,1", "--div-digits", "2,1", "--count", "40", "--per-row", "4",
         "--seed", "7"],
};

// A line without its blanks: the writers each leave their own room to write.
function compact(text) {
  return text.replace(/\s+/g, "").replace(/\(\)/g, "");
}

// The exercises of the text file, in order: every cell of a row starts with its number.
function desktopExercises(line) {
  const output = path.join(scratch, "sheet.txt");
  execFileSync(desktopProgram, ["generate", ...line, "--format", "text", "--output", output],
               { env: { ...process.env, LANG: "C.UTF-8", XDG_DATA_HOME: scratch,
                        QT_QPA_PLATFORM: "offscreen" } });
  const text = new TextDecoder("gbk").decode(fs.readFileSync(output));
  // The sheet ends with its rating line; the answer key follows.
  const sheet = text.split("○ 你真棒")[0];
  const exercises = [];
  for (const line of sheet.split("\r\n")) {
    const cells = line.split(/(?:^|\s)(?=\d+\.\s)/).filter((cell) => /^\d+\.\s/.test(cell));
    exercises.push(...cells.map(compact));
  }
  return exercises;
}

async function choose(page, chosen) {
  for (const [id, value] of Object.entries(chosen)) {
    const control = page.locator("#" + id);
    if (typeof value === "boolean") {
      await control.setChecked(value);
    } else if (await control.evaluate((element) => element.tagName === "SELECT")) {
      await control.selectOption(value);
    } else {
      await control.fill(value);
      // Leaving the box hands its number to the window's rules, as a user moving on would.
      await control.blur();
    }
  }
}

// The warning the window model shows for a subtraction with borrowing within 10, as its source
// states it.
function borrowWarning() {
  const model = fs.readFileSync(path.join(__dirname, "..", "src", "ui", "model", "WindowModel.cpp"),
                                "utf8");
  return /OnBorrowChanged\(\)[\s\S]*?kWarningTitle,\s*"([^"]+)"/.exec(model)[1];
}

function pdfPages(pdf) {
  const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
  return Number(/^Pages:\s+(\d+)/m.exec(info)[1]);
}

function pdfPageText(pdf, number) {
  return execFileSync("pdftotext", ["-f", String(number), "-l", String(number), "-layout", pdf,
                                    "-"], { encoding: "utf8" });
}

async function main() {
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
                                          args: ["--no-sandbox"] });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.on("requestfailed", (request) => problems.push("failed " + request.url()));
    // Everything the page needs is inside it: nothing is fetched but the file itself.
    page.on("request", (request) => {
      if (!/^(file|data):/.test(request.url())) problems.push("fetched " + request.url());
    });
    assert.ok(fs.statSync(pagePath).size <= 1024 * 1024, "the page fits in a megabyte");
    await page.goto(pathToFileURL(path.resolve(pagePath)).href);
    await page.waitForSelector("body[data-ready=true]");
    const readyAfter = await page.evaluate(() => performance.now());
    assert.equal(await page.locator("#carry option").nth(2).textContent(), "随机进位加法");

    const cells = page.locator("#sheet > table.rows > tbody td");
    for (const sheet of [mixed, printed]) {
      await choose(page, sheet.page);
      await page.click("#start");
      const shown = (await cells.allTextContents()).map(compact);
      assert.deepEqual(shown, desktopExercises(sheet.line), sheet.line.join(" "));
    }
    assert.equal(await page.locator("#sheet > table.rows > tbody tr").count(), Math.ceil(157 / 5));
    assert.equal(await page.locator(".answer-key tbody td").count(), 157);

    const pdf = path.join(scratch, "sheet.pdf");
    await page.pdf({ path: pdf, preferCSSPageSize: true });
    // Every page has the header line and its number; the answer key starts a page.
    const pages = pdfPages(pdf);
    const texts = [];
    for (let number = 1; number <= pages; ++number) texts.push(pdfPageText(pdf, number));
    texts.forEach((text, index) => {
      assert.match(text, /姓名/, "page " + (index + 1) + " has the header line");
      assert.match(text, new RegExp(`第\\s*${index + 1}\\s*页\\s*/\\s*共\\s*${pages}\\s*页`));
    });
    const answersFrom = texts.findIndex((text) => /答案/.test(text));
    assert.ok(answersFrom >= 2, "the sheet takes pages of its own: " + answersFrom);
    assert.match(texts[answersFrom].trim(), /^答案/);
    assert.match(texts[answersFrom - 1], /○ 你真棒/);

    // The largest sheet, timed for the log only.
    await choose(page, { count: "1000", answers: false });
    const took = await page.evaluate(() => {
      const started = performance.now();
      document.getElementById("start").click();
      return performance.now() - started;
    });
    assert.equal(await cells.count(), 1000);
    console.log(`page ready ${readyAfter.toFixed(0)} ms after opening; ` +
                `1000 exercises made and laid out in ${took.toFixed(0)} ms`);

    // Borrowing within 10 is contradictory: the page warns in the window's words and goes back
    // to 不退位, as the window does; without an operation Start is greyed with the reason.
    await choose(page, { subtract: true, subLimit: "10" });
    await page.locator("#borrow").selectOption("1");
    assert.ok((await page.locator("#status").textContent()).includes(borrowWarning()));
    assert.equal(await page.locator("#borrow").inputValue(), "0");
    await choose(page, { add: false, subtract: false });
    assert.ok(await page.locator("#start").isDisabled());
    assert.notEqual(await page.locator("#start").getAttribute("title"), "");
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    if (process.env.TANDREL_KEEP_PAGE_TEST) {
      console.log("kept in " + scratch);
    } else {
      fs.rmSync(scratch, { recursive: true, force: true });
    }
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
