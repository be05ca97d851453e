// What the browser tests share: Debian's Chromium with the network off and
// every request recorded, the page opened from file://, what it shows read
// as a person sees it (texts, and the map's pixels), and the batch program.
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const pagePath = process.env.STEEPLEWOOD_PAGE;
const batchPath = process.env.STEEPLEWOOD_BATCH;
export const pageUrl = pathToFileURL(pagePath ?? '').href;
export const screenshots = process.env.STEEPLEWOOD_SCREENSHOTS ?? os.tmpdir();

// Flags that let Chromium run here as root, headless, and keep it from any
// network traffic of its own.
const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--host-resolver-rules=MAP * ~NOTFOUND'];

// A fresh browser with a fresh profile, offline. `requests` collects every
// request other than the page's own file; a test file ends by finding it empty.
export async function openBrowser(viewport = { width: 1024, height: 768 }) {
    assert.ok(pagePath && fs.existsSync(pagePath), `the page ${pagePath} is missing: make web builds it`);
    assert.ok(batchPath && fs.existsSync(batchPath), `the batch program ${batchPath} is missing`);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'steeplewood-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium', headless: true, args: chromiumFlags, viewport, acceptDownloads: true,
        offline: true,
    });
    const requests = [];
    context.on('request', (request) => {
        if (request.url().split('#')[0] !== pageUrl && request.url() !== 'about:blank') requests.push(request.url().slice(0, 100));
    });
    return {
        context,
        requests,
        async close() {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// The page at `hash`, once its core is running and any cycles the address asks for have run.
export async function openPage(browser, hash = '') {
    const page = browser.context.pages()[0] ?? await browser.context.newPage();
    page.problems = [];
    page.removeAllListeners('pageerror');
    page.on('pageerror', (error) => page.problems.push(error.message));
    // A fresh load: the same page with another hash would only change its address.
    await page.goto('about:blank');
    await page.goto(`${pageUrl}${hash}`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await settled(page);
    return page;
}

// Waits until no cycles are running.
export async function settled(page) {
    await page.waitForFunction(() => document.documentElement.dataset.going !== 'true');
}

// The colour codes of the landscape text, and the colour each is painted in.
const codeColours = {
    w: [255, 255, 255], b: [0, 0, 255], g: [0, 128, 0], r: [255, 0, 0], y: [255, 255, 0], a: [0, 255, 255],
    l: [0, 255, 0], f: [255, 0, 255], m: [128, 0, 0], p: [128, 0, 128], t: [0, 128, 128], n: [0, 0, 128],
};
const codeOfColour = new Map(Object.entries(codeColours).map(([code, rgb]) => [rgb.join(','), code]));

// `pixels` (RGBA, row 0 first) as the batch program's --landscape writes a
// landscape: 100 lines of 100 colour codes.
export function landscapeText(pixels) {
    const lines = [];
    for (let row = 0; row < 100; ++row) {
        let line = '';
        for (let column = 0; column < 100; ++column) {
            const at = (row * 100 + column) * 4;
            const code = codeOfColour.get(pixels.slice(at, at + 3).join(','));
            assert.ok(code, `the map's cell ${row},${column} has a colour of no affiliation: ${pixels.slice(at, at + 3)}`);
            line += code;
        }
        lines.push(line);
    }
    return `${lines.join('\n')}\n`;
}

// The map shown, as landscapeText.
export async function shownLandscape(page) {
    return landscapeText(await page.evaluate(() => {
        const canvas = document.getElementById('DrawGrid1');
        return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
    }));
}

// The key's twelve counts; an empty count is 0.
export async function shownCounts(page) {
    const texts = await page.$$eval('#CensusPanel .key-count', (counts) => counts.map((c) => c.textContent));
    return texts.map((text) => (text === '' ? 0 : Number(text)));
}

// {cycle, seed, options} from the status line "Cycle 37   Seed 49530250   Options: kindlewick".
export async function shownStatus(page) {
    const text = await page.textContent('#RunStatusLbl');
    const match = text.match(/^Cycle (\d+) {3}Seed (\d+) {3}Options: (.*)$/);
    assert.ok(match, `status "${text}"`);
    return { cycle: Number(match[1]), seed: Number(match[2]), options: match[3] };
}

// Runs steeplewood-batch; {status, stdout, stderr}.
export function runBatch(args) {
    const result = spawnSync(batchPath, [...args, '--quiet'], { encoding: 'utf8' });
    return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

export function temporaryFolder() {
    return fs.mkdtempSync(path.join(os.tmpdir(), 'steeplewood-web-test-'));
}

// The batch program's landscape and last CSV row's counts after `args`, a single run.
export function batchRun(args) {
    const folder = temporaryFolder();
    const landscape = path.join(folder, 'landscape.txt');
    const csv = path.join(folder, 'run.csv');
    const result = runBatch([...args, '--landscape', landscape, '--out', csv]);
    assert.equal(result.status, 0, result.stderr);
    const rows = fs.readFileSync(csv, 'utf8').trim().split('\n');
    const header = rows[0].split(',');
    const last = rows[rows.length - 1].split(',');
    const first = header.indexOf('none');
    const shown = { landscape: fs.readFileSync(landscape, 'utf8'), counts: last.slice(first, first + 12).map(Number),
        csv: fs.readFileSync(csv, 'utf8') };
    fs.rmSync(folder, { recursive: true, force: true });
    return shown;
}

// The batch program's options for a link's text: "large=2&kindlewick=1&seed=5&cycles=3".
export function batchArguments(link) {
    return link.split('&').flatMap((item) => {
        const [name, value] = item.split('=');
        if (['variability', 'strict', 'kindlewick'].includes(name)) return value === '1' ? [`--${name}`] : [];
        return [`--${name}`, value];
    });
}

// Whatever the page hands over as a download when `action` runs: {name, text}.
export async function downloaded(page, action) {
    const [download] = await Promise.all([page.waitForEvent('download'), action()]);
    return { name: download.suggestedFilename(), text: fs.readFileSync(await download.path(), 'utf8') };
}

// The page's message line above the map, empty when it shows none.
export function shownMessage(page) {
    return page.evaluate(() => (document.getElementById('MessageLine').hidden ? ''
        : document.getElementById('Message').textContent));
}

// What the page's copy button `id` put on the clipboard, as the page also
// shows it ("Copied: ...", or "Copied (why): ..."), and the message.
export async function copied(page, id) {
    await page.evaluate(() => { document.getElementById('MessageLine').hidden = true; });
    await page.click(id);
    await page.waitForFunction(() => !document.getElementById('MessageLine').hidden);
    const message = await shownMessage(page);
    return { text: message.replace(/^(Copied|Copy this by hand)[^:]*: /, ''), message };
}

// Clicks the run command `id` and waits until its cycles have run.
export async function run(page, id) {
    await page.click(id);
    await settled(page);
}

// Gives the page `file` through its Open State button, as a person would pick it.
export async function openStateFile(page, file) {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#OpenStateBtn')]);
    await chooser.setFiles(file);
}
