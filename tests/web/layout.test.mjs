// The window for a class on a 1024 x 768 projector, a 1920 x 1080 screen and
// a tablet held upright: every control and text wholly in the window and in
// its panel, none lying over another, none covered. The screenshots are kept
// beside the test's build folder to be looked at.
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

// In the page: the boxes of the smallest things a person reads or presses,
// and what is wrong with where they are.
function layoutProblems() {
    const selector = 'button, input, select, canvas, output, h2, p, dt, dd, legend, .bar-end, .key-bar, label';
    const visible = [...document.querySelectorAll(selector)]
        .filter((e) => e.checkVisibility() && e.getBoundingClientRect().width > 0 && e.textContent !== ' ');
    // A label that holds a control is measured by its parts.
    const parts = visible.filter((e) => !(e.tagName === 'LABEL' && e.querySelector('input, select')));
    const name = (e) => e.id || `${e.tagName.toLowerCase()} "${e.textContent.trim().slice(0, 30)}"`;
    const problems = [];
    const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5
        && inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
    const window = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    for (const element of parts) {
        const box = element.getBoundingClientRect();
        if (!inside(box, window)) problems.push(`${name(element)} is outside the window`);
        for (let outer = element.parentElement; outer; outer = outer.parentElement) {
            const style = getComputedStyle(outer);
            if (style.overflowX !== 'visible' && !inside(box, outer.getBoundingClientRect()))
                problems.push(`${name(element)} is cut off by ${name(outer)}`);
        }
        if (element.matches('button, input, select, canvas')) {
            const hit = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            if (!element.contains(hit) && !(hit?.tagName === 'LABEL' && hit.control === element))
                problems.push(`${name(element)} is covered by ${hit ? name(hit) : 'nothing'}`);
        }
    }
    for (let i = 0; i < parts.length; ++i)
        for (let j = i + 1; j < parts.length; ++j) {
            const [a, b] = [parts[i], parts[j]];
            if (a.contains(b) || b.contains(a)) continue;
            const [p, q] = [a.getBoundingClientRect(), b.getBoundingClientRect()];
            const overlap = Math.min(p.right, q.right) - Math.max(p.left, q.left) > 0.5
                && Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 0.5;
            if (overlap) problems.push(`${name(a)} and ${name(b)} overlap`);
        }
    return { problems, measured: parts.length };
}

for (const [width, height] of [[1024, 768], [1920, 1080], [768, 1024]]) {
    test(`at ${width} x ${height} everything is in the window, and nothing overlaps`, async () => {
        const page = await openPage(browser, '#large=3&small=8&ratio=5&seed=21&cycles=12');
        await page.setViewportSize({ width, height });
        await page.waitForFunction(([w]) => document.documentElement.clientWidth === w, [width]);
        await page.screenshot({ path: path.join(screenshots, `page-${width}x${height}.png`) });
        const { problems, measured } = await page.evaluate(layoutProblems);
        assert.ok(measured > 100, `only ${measured} things measured`);
        assert.deepEqual(problems, []);

        // The map is a square of whole pixels a person, the largest that its box leaves.
        const map = await page.$eval('#DrawGrid1', (canvas) => canvas.clientWidth);
        assert.equal(map % 100, 0, `the map is ${map} pixels wide`);
        assert.ok(map >= 400, `the map is ${map} pixels wide`);
    });
}

test('zoomed to 150% on the projector, every control can still be reached and pressed', async () => {
    const page = await openPage(browser, '#large=3&small=8&ratio=5&seed=21&cycles=12');
    await page.setViewportSize({ width: 1024, height: 768 });
    await page.selectOption('#Zoom', '1.5');
    await page.screenshot({ path: path.join(screenshots, 'page-1024x768-zoom-150.png') });
    // A panel that hides a control must let a person scroll to it; focusing
    // the control brings it into view, as Tab does; then it must be whole and on top.
    const unreachable = await page.evaluate(() => [...document.querySelectorAll('button, input, select')]
        .filter((e) => e.checkVisibility() && !e.disabled)
        .map((e) => {
            const box = e.getBoundingClientRect();
            for (let outer = e.parentElement; outer; outer = outer.parentElement) {
                const room = outer.getBoundingClientRect();
                const hides = box.top < room.top || box.bottom > room.bottom || box.left < room.left
                    || box.right > room.right;
                const overflow = getComputedStyle(outer).overflowY;
                if (!hides || overflow === 'visible') continue;
                if (overflow === 'auto' || overflow === 'scroll') break;
                return `${e.id} is hidden by ${outer.id || outer.tagName}, which cannot be scrolled`;
            }
            e.focus();
            const shown = e.getBoundingClientRect();
            const whole = shown.left >= 0 && shown.top >= 0 && shown.right <= innerWidth && shown.bottom <= innerHeight;
            const hit = document.elementFromPoint((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
            return whole && (e.contains(hit) || hit?.control === e) ? '' : `${e.id} cannot be pressed`;
        })
        .filter((problem) => problem));
    assert.deepEqual(unreachable, []);
});
