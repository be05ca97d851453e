// The window for a class at the projector, on a desk and in a student's
// hand, measured by the boxes the browser lays out: nothing lies over
// anything else or leaves the page's width, the map is as large as its room
// allows (whole pixels a person where that loses less than a tenth), the key,
// the status and the settings are in the first screen in type a room can
// read, and the dialog's OK is in sight whenever the dialog is. The
// screenshots are kept beside the test's build folder to be looked at.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { openBrowser, openPage, screenshots } from './support.mjs';

let browser;
before(async () => {
    browser = await openBrowser();
    fs.mkdirSync(screenshots, { recursive: true });
});
after(async () => { await browser.close(); });

const link = '#large=3&small=8&ratio=5&seed=21&cycles=12';

// The least side of the map at each size; whether the map, the key and the
// settings are all in the first screen; and whether a room reads them from
// afar (the key's counts and the status in 20 pixels at least).
const Windows = [
    // 5 pixels a person, as the desktop program's 501-pixel grid of 4-pixel cells and their lines.
    { width: 800, height: 600, leastMap: 500, allInSight: true },
    { width: 1024, height: 768, leastMap: 650, allInSight: true, projector: true },
    { width: 1280, height: 720, leastMap: 600, allInSight: true, projector: true },
    { width: 1366, height: 768, leastMap: 650, allInSight: true, projector: true },
    { width: 1920, height: 1080, leastMap: 900, allInSight: true, projector: true },
    // A tablet and a phone held either way: the map across the width where they are upright.
    { width: 768, height: 1024, leastMap: 700, acrossTheWidth: true },
    { width: 390, height: 844, leastMap: 370, acrossTheWidth: true },
    { width: 844, height: 390, leastMap: 250 },
];

// In the page: what is wrong with where things are. Every text and control
// is measured by the part of it that shows: what a scrolling panel hides is
// left to the scrolling, and what scrolls under the dialog's OK row, which
// stays in sight, is hidden by it.
function layoutProblems() {
    const selector = 'button, input, select, canvas, h2, p, dt, dd, legend, .bar-end, .bar-value, .key-bar, ' +
        '.key-label, .key-count, label';
    const name = (e) => e.id || `${e.tagName.toLowerCase()} "${e.textContent.trim().slice(0, 30)}"`;
    const intersect = (a, b) => ({
        left: Math.max(a.left, b.left), right: Math.min(a.right, b.right),
        top: Math.max(a.top, b.top), bottom: Math.min(a.bottom, b.bottom),
    });
    const okRow = document.querySelector('#Parameters .ok-row');
    // The part of `element` that shows, or null; and the ancestor that hides all of it.
    const shown = (element) => {
        let box = element.getBoundingClientRect();
        for (let outer = element.parentElement; outer; outer = outer.parentElement) {
            if (outer === document.body) break;
            const overflow = getComputedStyle(outer).overflowY;
            if (overflow === 'visible') continue;
            const room = outer.getBoundingClientRect();
            if (overflow === 'hidden' || overflow === 'clip') {
                const inside = box.left >= room.left - 0.5 && box.right <= room.right + 0.5
                    && box.top >= room.top - 0.5 && box.bottom <= room.bottom + 0.5;
                if (!inside) return { cutBy: outer };
            }
            box = intersect(box, room);
        }
        if (element.closest('#Parameters') && !okRow.contains(element))
            box = intersect(box, { left: -Infinity, right: Infinity, top: -Infinity, bottom: okRow.getBoundingClientRect().top });
        return box.right - box.left > 0.5 && box.bottom - box.top > 0.5 ? { box } : null;
    };
    // What only a screen reader reads is not measured.
    const visible = [...document.querySelectorAll(selector)]
        .filter((e) => e.checkVisibility() && e.getBoundingClientRect().width > 0 && e.textContent !== ' ')
        .filter((e) => !e.closest('.visually-hidden'))
        // A label that holds a control is measured by its parts.
        .filter((e) => !(e.tagName === 'LABEL' && e.querySelector('input, select')));
    const problems = [];
    const parts = [];
    for (const element of visible) {
        const seen = shown(element);
        if (seen?.cutBy) problems.push(`${name(element)} is cut off by ${name(seen.cutBy)}`);
        if (!seen?.box) continue;
        const whole = element.getBoundingClientRect();
        if (whole.left < -0.5 || whole.right > document.documentElement.clientWidth + 0.5)
            problems.push(`${name(element)} is outside the page's width`);
        parts.push({ element, box: seen.box });
    }
    for (let i = 0; i < parts.length; ++i)
        for (let j = i + 1; j < parts.length; ++j) {
            const [a, b] = [parts[i], parts[j]];
            if (a.element.contains(b.element) || b.element.contains(a.element)) continue;
            const overlap = intersect(a.box, b.box);
            if (overlap.right - overlap.left > 0.5 && overlap.bottom - overlap.top > 0.5)
                problems.push(`${name(a.element)} and ${name(b.element)} overlap`);
        }
    // Every control, brought into sight as Tab would, is on top at its middle.
    for (const { element, box } of parts.filter((p) => p.element.matches('button, input, select'))) {
        element.scrollIntoView({ block: 'center' });
        const now = element.getBoundingClientRect();
        const hit = document.elementFromPoint((now.left + now.right) / 2, (now.top + now.bottom) / 2);
        if (!element.contains(hit) && !(hit?.tagName === 'LABEL' && hit.control === element) && box)
            problems.push(`${name(element)} is covered by ${hit ? name(hit) : 'nothing'}`);
    }
    scrollTo(0, 0);
    return { problems, measured: parts.length };
}

// The map, what lies around it and the type, measured in the page.
function measures() {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const main = document.querySelector('main');
    const padding = parseFloat(getComputedStyle(main).paddingRight);
    const map = box('DrawGrid1');
    const panels = ['ChurchForm', 'SettingsForm', 'Parameters', 'HistoryForm'].map((id) => document.getElementById(id))
        .filter((e) => e.checkVisibility());
    const wide = main.classList.contains('wide');
    // The room the map leaves: below it in the window, and beside it (in the
    // page's last column, or on both sides where the map is across the width).
    const below = innerHeight - padding - map.bottom;
    const beside = wide ? main.getBoundingClientRect().right - padding - Math.max(...panels.map((p) => p.getBoundingClientRect().right))
        : main.clientWidth - 2 * padding - map.width;
    const size = (selector) => parseFloat(getComputedStyle(document.querySelector(selector)).fontSize);
    const lowest = (selector) => Math.max(...[...document.querySelectorAll(selector)].map((e) => e.getBoundingClientRect().bottom));
    return {
        side: document.getElementById('DrawGrid1').clientWidth,
        below,
        beside,
        firstScreen: Math.max(map.bottom, lowest('#CensusPanel .key-count'), lowest('#SettingsPnl dd')),
        statusSize: size('#RunStatusLbl'),
        countSize: size('.key-count'),
        settingsSize: size('#SettingsPnl dd'),
        ok: box('OKBtn'),
    };
}

// The map's side is a whole number of pixels a person, or whole pixels would lose a tenth or more of it.
function assertWholePixelsOrSmooth(side, where) {
    assert.ok(side % 100 === 0 || Math.floor(side / 100) * 100 < side * 0.9, `${where}: the map is ${side} pixels`);
}

for (const { width, height, leastMap, allInSight, projector, acrossTheWidth } of Windows) {
    test(`at ${width} x ${height}: nothing overlaps, the map fills its room, the key and the dialog's OK are in sight`,
        async () => {
            const page = await openPage(browser, link);
            await page.setViewportSize({ width, height });
            await page.waitForFunction(([w]) => document.documentElement.clientWidth <= w, [width]);
            await page.screenshot({ path: path.join(screenshots, `page-${width}x${height}.png`) });
            const where = `${width} x ${height}`;

            const { problems, measured } = await page.evaluate(layoutProblems);
            assert.ok(measured > 60, `only ${measured} things measured`);
            assert.deepEqual(problems, [], where);
            const shown = await page.evaluate(measures);
            assert.ok(shown.side >= leastMap, `${where}: the map is ${shown.side} pixels`);
            assertWholePixelsOrSmooth(shown.side, where);
            // A tenth larger, the map would not fit.
            assert.ok(Math.min(shown.below, shown.beside) < shown.side / 10 + 2, `${where}: ${JSON.stringify(shown)}`);
            if (acrossTheWidth) assert.ok(shown.side >= width * 0.9, `${where}: the map is ${shown.side} pixels`);
            if (allInSight) assert.ok(shown.firstScreen <= height, `${where}: the map, the key and the settings reach ${shown.firstScreen}`);
            if (projector) {
                assert.ok(shown.statusSize >= 20 && shown.countSize >= 20, `${where}: ${JSON.stringify(shown)}`);
                assert.ok(shown.settingsSize >= 15, `${where}: the settings in ${shown.settingsSize} pixels`);
            }

            // The dialog brought back: still nothing overlaps, and OK is in the window with what it will do.
            await page.click('#SetParameters');
            await page.screenshot({ path: path.join(screenshots, `page-${width}x${height}-dialog.png`) });
            const withDialog = await page.evaluate(layoutProblems);
            assert.deepEqual(withDialog.problems, [], `${where}, the dialog shown`);
            const { ok } = await page.evaluate(measures);
            assert.ok(ok.top >= 0 && ok.bottom <= height && ok.left >= 0 && ok.right <= width, `${where}: OK at ${JSON.stringify(ok)}`);
            assert.ok(await page.evaluate(() => {
                const ok = document.getElementById('OKBtn').getBoundingClientRect();
                return document.elementFromPoint((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2)?.id === 'OKBtn';
            }), `${where}: OK is covered`);
            assert.equal(await page.textContent('#OKNote'),
                'OK draws a new landscape from all these settings, its people placed afresh at random.');
        });
}

test('zoomed on the projector, the type grows, the map keeps all the room the type leaves, and every control can be reached',
    async () => {
        const page = await openPage(browser, link);
        await page.setViewportSize({ width: 1024, height: 768 });
        const atFull = await page.evaluate(measures);
        for (const zoom of ['1.5', '2']) {
            await page.click('#ViewBtn');
            await page.selectOption('#Zoom', zoom);
            await page.keyboard.press('Escape');
            await page.screenshot({ path: path.join(screenshots, `page-1024x768-zoom-${zoom}.png`) });
            const zoomed = await page.evaluate(measures);
            assert.ok(zoomed.statusSize > atFull.statusSize * 1.2 && zoomed.countSize > atFull.countSize * 1.2, zoom);
            assertWholePixelsOrSmooth(zoomed.side, zoom);
            assert.ok(Math.min(zoomed.below, zoomed.beside) < zoomed.side / 10 + 2, `${zoom}: ${JSON.stringify(zoomed)}`);
            const { problems } = await page.evaluate(layoutProblems);
            assert.deepEqual(problems, [], zoom);
            // The dialog brought back keeps OK in the window.
            await page.click('#SetParameters');
            const { ok } = await page.evaluate(measures);
            assert.ok(ok.top >= 0 && ok.bottom <= 768, `${zoom}: OK at ${JSON.stringify(ok)}`);
            await page.click('#FoldBtn');
        }
    });

test('the full screen button fills the screen with the page and gives it back', async () => {
    const page = await openPage(browser, link);
    await page.click('#ViewBtn');
    await page.click('#FullScreenBtn');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    assert.equal(await page.getAttribute('#FullScreenBtn', 'aria-pressed'), 'true');
    await page.click('#FullScreenBtn');
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await page.getAttribute('#FullScreenBtn', 'aria-pressed'), 'false');
});

// The key's swatch colours by affiliation, and the map's cells by affiliation (from the standard colours).
async function paletteShown(page) {
    return page.evaluate(() => {
        const swatches = [...document.querySelectorAll('.key-bar')].map((bar) => getComputedStyle(bar).backgroundColor);
        const canvas = document.getElementById('DrawGrid1');
        const cells = Array.from(canvas.getContext('2d').getImageData(0, 0, 100, 100).data);
        return { swatches, cells };
    });
}

test('a palette for colour-blind eyes, chosen under View, colours the map, the key and the chart, and is kept',
    async () => {
        const page = await openPage(browser, link);
        const standard = await paletteShown(page);
        await page.click('#ViewBtn');
        await page.selectOption('#Palette', { label: 'Colour-blind safe' });
        const chosen = await paletteShown(page);
        assert.notDeepEqual(chosen.swatches, standard.swatches);
        // Each cell takes its affiliation's new colour, the key's.
        const affiliationOf = new Map(standard.swatches.map((colour, k) => [colour, k]));
        for (let at = 0; at < standard.cells.length; at += 4) {
            const rgb = (cells) => `rgb(${cells.slice(at, at + 3).join(', ')})`;
            assert.equal(rgb(chosen.cells), chosen.swatches[affiliationOf.get(rgb(standard.cells))], `cell ${at / 4}`);
        }
        // Every swatch and chart line has a dark outline, so that a pale colour stands out on white.
        const outline = await page.$eval('.key-bar.in-use', (bar) => getComputedStyle(bar).outlineColor);
        assert.equal(outline, 'rgb(48, 48, 48)');
        // On the chart the palest line, #4's, nowhere touches the white around it.
        const outlined = await page.evaluate(() => {
            const canvas = document.getElementById('HistoryChart');
            const { width, height } = canvas;
            const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
            const pale = (i) => data[i] > 150 && data[i + 1] > 200 && data[i + 2] < 60;
            const white = (i) => data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255;
            let paleCount = 0;
            let onWhite = 0;
            for (let y = 1; y < height - 1; ++y)
                for (let x = 1; x < width - 1; ++x) {
                    const i = (y * width + x) * 4;
                    if (!pale(i)) continue;
                    paleCount += 1;
                    if ([-4, 4, -width * 4, width * 4].some((step) => white(i + step))) onWhite += 1;
                }
            return { paleCount, onWhite };
        });
        assert.ok(outlined.paleCount > 20 && outlined.onWhite === 0, JSON.stringify(outlined));

        const reopened = await openPage(browser, link);
        assert.equal(await reopened.inputValue('#Palette'), '1', 'the choice is kept for the next visit');
        assert.deepEqual(await paletteShown(reopened), chosen);
        await reopened.click('#ViewBtn');
        await reopened.selectOption('#Palette', '0');
    });
