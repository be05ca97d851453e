// The page in headless Chromium from file://: how long until it shows its
// first landscape, how many cycles a second Go runs at its fastest, and how
// evenly the page keeps painting meanwhile (the frames between which it
// answers a person); then, after histories of 0, 100,000 and 1,000,000
// cycles, what one Run 1 costs in its frame, how fast Go runs and how fast
// the link's own cycles ran at their end, which stay the same however long
// the history grows. Prints the page's size too.
//
// node bench/web_page.mjs build-web/steeplewood.html
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const pagePath = process.argv[2];
if (!pagePath) throw new Error('usage: node web_page.mjs PAGE');
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const Loads = 9;
const GoSeconds = 5;
const GoRounds = 3;
const HistoryLengths = [0, 100000, 1000000];
const RunOnes = 15;
const reference = 'large=2&small=4&ratio=4&religious=60&seed=49530250';

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'steeplewood-bench-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium', headless: true, offline: true, viewport: { width: 1920, height: 1080 },
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
    return { context, page: context.pages()[0], profile };
}

// Milliseconds from the start of the navigation to the first frame that shows a landscape.
async function firstLandscape(page, hash) {
    await page.goto('about:blank');
    await page.goto(`${pageUrl}#${hash}`);
    return page.waitForFunction(() => document.getElementById('SplashPanel').hidden && performance.now(),
        null, { polling: 'raf' }).then((handle) => handle.jsonValue());
}

const cycleShown = (page) => page.evaluate(() => Number(document.getElementById('RunStatusLbl').textContent.split(' ')[1]));
const settled = (page) => page.waitForFunction(() => document.documentElement.dataset.going !== 'true', null,
    { timeout: 0 });

// Go at its fastest from the landscape shown: cycles a second, and the frames meanwhile.
async function goAtFastest(page) {
    await page.selectOption('#GoSpeed1', '0');
    await page.evaluate(() => {
        window.frames = [];
        const note = (time) => { window.frames.push(time); requestAnimationFrame(note); };
        requestAnimationFrame(note);
    });
    await page.click('#GoStop');
    const started = performance.now();
    const before = await cycleShown(page);
    await page.waitForTimeout(GoSeconds * 1000);
    const after = await cycleShown(page);
    const seconds = (performance.now() - started) / 1000;
    await page.click('#GoStop');
    const frames = await page.evaluate(() => window.frames.slice(2).map((t, i) => t - window.frames[i + 1]));
    frames.sort((a, b) => a - b);
    return { rate: (after - before) / seconds, medianFrame: median(frames), slowFrame: frames[Math.floor(frames.length * 0.95)] };
}

console.log(`The page: ${pagePath}, ${(fs.statSync(pagePath).size / 1024).toFixed(0)} KiB`);

const cold = await launch();
const firstEver = await firstLandscape(cold.page, `${reference}&cycles=0`);
await cold.context.close();
fs.rmSync(cold.profile, { recursive: true, force: true });

const { context, page, profile } = await launch();
const loads = [];
for (let i = 0; i < Loads; ++i) loads.push(await firstLandscape(page, `${reference}&cycles=0`));
console.log(`First landscape shown, from the start of loading: ${firstEver.toFixed(0)} ms in a browser just started, ` +
    `median ${median(loads).toFixed(0)} ms of ${Loads} loads after`);

for (const [words, options] of [['no options', ''], ['all three options', 'variability=1&strict=1&kindlewick=1&']]) {
    const rounds = [];
    for (let i = 0; i < GoRounds; ++i) {
        await firstLandscape(page, `${reference}&${options}cycles=0`);
        rounds.push(await goAtFastest(page));
    }
    const best = rounds.map((r) => r.rate);
    console.log(`Go at its fastest, ${words}: median ${median(best).toFixed(0)} cycles a second of ${GoRounds} runs of ` +
        `${GoSeconds} s; frames every ${median(rounds.map((r) => r.medianFrame)).toFixed(1)} ms ` +
        `(95% within ${median(rounds.map((r) => r.slowFrame)).toFixed(1)} ms)`);
}
// The link's cycles, as fast as they run, sampled as they go: cycles a
// second over the last tenth of them.
async function runLink(page, cycles) {
    await firstLandscape(page, `${reference}&cycles=${cycles}`);
    const samples = [];
    while (await page.evaluate(() => document.documentElement.dataset.going === 'true')) {
        samples.push({ at: performance.now(), cycle: await cycleShown(page) });
        await page.waitForTimeout(500);
    }
    const lastTenth = samples.filter((sample) => sample.cycle >= cycles * 0.9);
    if (lastTenth.length < 2) return null;
    const [first, last] = [lastTenth[0], lastTenth.at(-1)];
    return ((last.cycle - first.cycle) * 1000) / (last.at - first.at);
}

// Milliseconds of work in the frame of each Run 1: the cycle, the map, the key, the status and the chart.
async function runOneWork(page) {
    await page.evaluate(() => {
        window.frameWork = [];
        const request = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => request((time) => {
            const start = performance.now();
            callback(time);
            window.frameWork.push(performance.now() - start);
        });
    });
    const work = [];
    for (let i = 0; i < RunOnes; ++i) {
        await page.evaluate(() => { window.frameWork = []; });
        await page.click('#RunOne');
        await settled(page);
        work.push(Math.max(...await page.evaluate(() => window.frameWork)));
    }
    return median(work);
}

for (const cycles of HistoryLengths) {
    const linkRate = await runLink(page, cycles);
    const runOne = await runOneWork(page);
    const go = await goAtFastest(page);
    console.log(`After ${cycles.toLocaleString('en')} cycles of history: one Run 1 ${runOne.toFixed(1)} ms of work in its ` +
        `frame (median of ${RunOnes}); Go at its fastest ${go.rate.toFixed(0)} cycles a second` +
        (linkRate === null ? '' : `; the link's last tenth ran at ${linkRate.toFixed(0)} cycles a second`));
}
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
