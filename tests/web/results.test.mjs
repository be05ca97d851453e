// The page gives what the batch program gives: the same landscape cell for
// cell and the same counts for the same parameters, options and seed, set
// up through a link or through the dialog, after every run command and Go;
// and state files go from one to the other and back.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
    batchArguments, batchRun, copied, downloaded, landscapeText, openBrowser, openPage, openStateFile, run, runBatch,
    settled, shownCounts, shownLandscape, shownMessage, shownStatus, temporaryFolder,
} from './support.mjs';

let browser;
let folder;
before(async () => {
    browser = await openBrowser();
    folder = temporaryFolder();
});
after(async () => {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
});

// The map and the key are the batch program's for `args`.
async function assertShowsBatchLandscape(page, args, message) {
    const expected = batchRun(args);
    assert.equal(await shownLandscape(page), expected.landscape, `${message}: the map`);
    assert.deepEqual(await shownCounts(page), expected.counts, `${message}: the key`);
    return expected;
}

// The map, the key and the census history's CSV are the batch program's for `args`.
async function assertShowsBatchRun(page, args, message) {
    const expected = await assertShowsBatchLandscape(page, args, message);
    const csv = await downloaded(page, () => page.click('#SaveCsvBtn'));
    assert.equal(csv.name, 'census-history.csv');
    assert.equal(csv.text, expected.csv, `${message}: the CSV`);
}

// The address of the page's copy on a course server, which Copy link puts before '#'.
const courseAddress = 'https://course.example.org/steeplewood.html';

// Copy batch command repeats what the page shows, or is refused with
// `reason`; Copy link repeats it too, or where the batch program would not,
// sets up the settings in force on the landscape's seed from cycle 0.
async function assertShares(page, reason) {
    assert.equal(await page.isEnabled('#CopyCommandBtn'), !reason);
    assert.equal(await page.isVisible('#RepeatNoteLbl'), Boolean(reason));
    if (reason) assert.equal(await page.textContent('#RepeatNoteLbl'), reason);
    else {
        const command = (await copied(page, '#CopyCommandBtn')).text;
        const args = command.split(' ');
        assert.equal(args[0], 'steeplewood-batch');
        await assertShowsBatchRun(page, args.slice(1), `the copied command ${command}`);
    }

    await page.evaluate((address) => {
        document.querySelector('meta[name="steeplewood-link-base"]').content = address;
    }, courseAddress);
    const { text: link, message } = await copied(page, '#CopyLinkBtn');
    assert.ok(link.startsWith(`${courseAddress}#`), link);
    const fragment = link.split('#')[1];
    const status = await shownStatus(page);
    const landscape = await shownLandscape(page);
    const linked = await openPage(browser, `#${fragment}`);
    const args = batchArguments(fragment);
    if (!reason) {
        assert.equal(message, `Copied: ${link}`);
        assert.equal(await shownLandscape(linked), landscape, 'the copied link opens the same landscape');
        return;
    }
    assert.match(message, /^Copied \(these settings from cycle 0[^)]*\): /);
    assert.equal(args[args.indexOf('--seed') + 1], String(status.seed));
    assert.equal(args[args.indexOf('--cycles') + 1], '0');
    await assertShowsBatchLandscape(linked, args, `the settings link ${fragment}`);
}

test('a link sets up the landscape the batch program sets up and runs its cycles', async () => {
    const links = [
        'large=2&small=4&ratio=5&religious=60&kindlewick=1&seed=49530250&cycles=37',
        'large=3&small=8&ratio=9&religious=80&large-attract=8&small-attract=0&none-attract=4&large-invest=2&' +
            'small-invest=8&none-invest=3&plausibility=6&variability=1&strict=1&seed=7&cycles=20',
        'small=1&seed=4294967295&cycles=0',
        'large=1&religious=20&variability=1&strict=1&kindlewick=1&seed=0&cycles=120',
    ];
    for (const link of links) {
        const page = await openPage(browser, `#${link}`);
        const args = batchArguments(link);
        const status = await shownStatus(page);
        assert.equal(status.cycle, Number(args[args.indexOf('--cycles') + 1]), link);
        assert.equal(status.seed, Number(args[args.indexOf('--seed') + 1]), link);
        await assertShowsBatchRun(page, args, link);
        assert.deepEqual(page.problems, []);
    }
    const page = await openPage(browser, `#${links[0]}`);
    await assertShares(page, '');

    // The map and the chart as pictures: PNG files, the map with 6 pixels a person.
    for (const [button, name, width] of [['#SaveMapBtn', 'landscape.png', 600], ['#SaveChartBtn', 'census-history.png']]) {
        const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
        assert.equal(download.suggestedFilename(), name);
        const png = fs.readFileSync(await download.path());
        assert.equal(png.subarray(1, 4).toString(), 'PNG', name);
        if (width) assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [width, width], name);
    }
});

test('the dialog, every run command, Go and Stop give the batch program\'s cycles', async () => {
    const page = await openPage(browser);
    assert.ok(await page.isVisible('#SplashPanel'), 'before a landscape the splash shows');
    for (const [field, digit] of [['#NumLgRelsBox', '1'], ['#NumSmRelsBox', '3'], ['#SizeRatioBox', '6']]) {
        await page.click(field);
        await page.keyboard.type(digit);
    }
    // The share religious to 40%, the plausibility challenge to 3, with the keys a bar takes.
    await page.focus('#StartPctReligBar');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.focus('#PlausRateBar');
    for (let i = 0; i < 2; ++i) await page.keyboard.press('ArrowRight');
    await page.click('#Instructions1');
    await page.click('#ProgramOptions1');
    await page.click('#IndivVaryCheckBox');
    await page.click('#OptionsOKBtn');
    await page.click('#OKBtn');

    const { seed, options } = await shownStatus(page);
    assert.equal(options, 'variability');
    const settings = ['--large', '1', '--small', '3', '--ratio', '6', '--religious', '40', '--plausibility', '3',
        '--variability', '--seed', String(seed)];
    await assertShowsBatchRun(page, [...settings, '--cycles', '0'], 'set up');

    // Commands given while a run goes on are taken in turn, as the desktop program's menu takes them.
    await page.click('#RunOne');
    await page.keyboard.press('Control+r');
    await page.click('#RunFive');
    await page.click('#RunTen');
    await run(page, '#Run50');
    assert.equal((await shownStatus(page)).cycle, 67);
    await assertShowsBatchRun(page, [...settings, '--cycles', '67'], 'Run 1, Ctrl+R, Run 5, Run 10 and Run 50');

    await page.selectOption('#GoSpeed1', '0');
    await page.click('#GoStop');
    await page.waitForFunction(() => Number(document.getElementById('RunStatusLbl').textContent.split(' ')[1]) >= 300);
    await page.click('#GoStop');
    await settled(page);
    const { cycle } = await shownStatus(page);
    assert.ok(cycle >= 300);
    await assertShowsBatchRun(page, [...settings, '--cycles', String(cycle)], 'Go until Stop');

    await page.click('#ResetSimulation');
    assert.equal((await shownStatus(page)).cycle, 0);
    await assertShowsBatchLandscape(page, [...settings, '--cycles', '0'], 'Reset');
    await assertShares(page, 'This history starts at a reset. A reset leaves the random generator where it stood, ' +
        'so the batch program would draw other numbers.');
});

test('Run 50 shows every one of its 50 maps, each in a frame of its own, and the key\'s counts once it has ended',
    async () => {
        const settings = ['--large', '2', '--small', '5', '--ratio', '6', '--seed', '77'];
        const page = await openPage(browser, '#large=2&small=5&ratio=6&seed=77&cycles=3');
        const countsBefore = await shownCounts(page);
        // Every map painted, with the frame it was painted in and the key's counts then.
        await page.evaluate(() => {
            window.paints = [];
            let frame = 0;
            const count = () => { frame += 1; requestAnimationFrame(count); };
            requestAnimationFrame(count);
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function paint(image, ...rest) {
                if (this.canvas.id === 'DrawGrid1') {
                    window.paints.push({ frame, pixels: Array.from(image.data),
                        counts: [...document.querySelectorAll('.key-count')].map((c) => c.textContent) });
                }
                return put.call(this, image, ...rest);
            };
        });
        await run(page, '#Run50');
        const paints = await page.evaluate(() => window.paints);
        assert.equal((await shownStatus(page)).cycle, 53);
        assert.equal(paints.length, 50, 'one map a cycle');
        assert.equal(new Set(paints.map((p) => p.frame)).size, 50, 'each map in a frame of its own');
        for (const [i, paint] of paints.entries()) {
            assert.equal(landscapeText(paint.pixels), batchRun([...settings, '--cycles', String(4 + i)]).landscape,
                `the map of cycle ${4 + i}`);
            assert.deepEqual(paint.counts.map((c) => (c === '' ? 0 : Number(c))), countsBefore,
                'the counts wait for the end of the run');
        }
        assert.deepEqual(await shownCounts(page), batchRun([...settings, '--cycles', '53']).counts);
    });

test('a bar moved between cycles acts from the next cycle on', async () => {
    const page = await openPage(browser, '#large=2&small=2&seed=11&cycles=5');
    await page.click('#SetParameters');
    await page.focus('#SecRateBar');
    await page.keyboard.press('End');
    await run(page, '#RunFive');

    const state = path.join(folder, 'bar.state');
    assert.equal(runBatch(['--large', '2', '--small', '2', '--seed', '11', '--cycles', '5', '--save-state', state,
        '--out', '/dev/null']).status, 0);
    await assertShowsBatchLandscape(page, ['--start', state, '--none-attract', '8', '--cycles', '5'], 'none-attract 8');
    await assertShares(page, 'The bars or the options were changed after the set-up (from cycle 6 on).');
});

test('a state the page saves runs on in the batch program, and the other way round', async () => {
    let page = await openPage(browser, '#large=1&small=5&ratio=7&kindlewick=1&seed=3&cycles=30');
    const saved = await downloaded(page, () => page.click('#SaveStateBtn'));
    assert.equal(saved.name, 'landscape.state');
    const fromPage = path.join(folder, 'from-page.state');
    fs.writeFileSync(fromPage, saved.text);
    await run(page, '#RunTen');
    await run(page, '#RunFive');
    await assertShowsBatchLandscape(page, ['--start', fromPage, '--cycles', '15'], 'the page\'s state in the batch program');

    const fromBatch = path.join(folder, 'from-batch.state');
    const settings = ['--large', '2', '--small', '3', '--ratio', '4', '--strict', '--small-attract', '7', '--seed', '99'];
    assert.equal(runBatch([...settings, '--cycles', '40', '--save-state', fromBatch, '--out', '/dev/null']).status, 0);
    page = await openPage(browser);
    await openStateFile(page, fromBatch);
    await page.waitForFunction(() => document.getElementById('RunStatusLbl').textContent.startsWith('Cycle 40'));
    assert.deepEqual(await shownStatus(page), { cycle: 40, seed: 99, options: 'strict' });
    await assertShowsBatchLandscape(page, [...settings, '--cycles', '40'], 'the batch program\'s state in the page');
    assert.deepEqual(await page.$$eval('#ParameterFields input', (fields) => fields.map((f) => f.value)),
        ['2', '3', '4'], 'the dialog shows the state\'s settings');
    assert.equal(await page.inputValue('#SmRelAttractBar'), '7');
    assert.ok(await page.isChecked('#BarrierCheckBox'), 'the options dialog shows the state\'s options');
    await run(page, '#RunTen');
    await assertShowsBatchRun(page, ['--start', fromBatch, '--cycles', '10'], 'the batch program\'s state run on');
    await assertShares(page, 'This history goes on from an opened state file at cycle 40; the batch program goes on ' +
        'from it with --start and that file.');
});

// No program counts past the model's last cycle, so that what it saves opens again.
test('the page stops at the last cycle a state holds, and what it saves there opens in the batch program', async () => {
    const start = path.join(folder, 'start.state');
    assert.equal(runBatch(['--small', '2', '--seed', '5', '--cycles', '3', '--save-state', start, '--out',
        '/dev/null']).status, 0);
    const nearTheEnd = path.join(folder, 'near-the-end.state');
    fs.writeFileSync(nearTheEnd, fs.readFileSync(start, 'utf8').replace(/^cycle 3$/m, 'cycle 999999999999998'));
    const page = await openPage(browser);
    await openStateFile(page, nearTheEnd);
    await page.waitForFunction(() => document.getElementById('RunStatusLbl').textContent.startsWith('Cycle 9'));
    await run(page, '#RunFive');
    assert.equal((await shownStatus(page)).cycle, 1000000000000000);
    assert.equal(await shownMessage(page), 'The market is at cycle 1000000000000000, the last that a ' +
        'state file holds. Save what you need; Reset, a new landscape or an opened state starts again.');

    const saved = await downloaded(page, () => page.click('#SaveStateBtn'));
    const atTheEnd = path.join(folder, 'at-the-end.state');
    fs.writeFileSync(atTheEnd, saved.text);
    assert.equal(runBatch(['--start', atTheEnd, '--cycles', '0', '--out', '/dev/null']).status, 0);
});

test('a file that is not a state is refused as the batch program refuses it, and nothing changes', async () => {
    const good = path.join(folder, 'good.state');
    assert.equal(runBatch(['--small', '2', '--seed', '5', '--cycles', '3', '--save-state', good, '--out',
        '/dev/null']).status, 0);
    const lines = fs.readFileSync(good, 'utf8').split('\n');
    const bad = {
        'notes.txt': 'Shopping list\n',
        'cut.state': `${lines.slice(0, 30).join('\n')}\n`,
        'share.state': lines.map((line) => (line.startsWith('religious ') ? 'religious 85' : line)).join('\n'),
        'future.state': ['steeplewood-state 2', ...lines.slice(1)].join('\n'),
        'empty.state': '',
    };
    const page = await openPage(browser, '#large=3&seed=8&cycles=4');
    const before = await shownLandscape(page);
    for (const [name, text] of Object.entries(bad)) {
        const file = path.join(folder, name);
        fs.writeFileSync(file, text);
        const refusal = runBatch(['--start', file, '--cycles', '1', '--out', '/dev/null']);
        assert.equal(refusal.status, 2, name);
        const problem = refusal.stderr.trim().replace(`steeplewood-batch: --start "${file}": `, '');
        await openStateFile(page, file);
        await page.waitForFunction((n) => document.getElementById('Message').textContent.startsWith(n), name);
        assert.equal(await shownMessage(page), `${name}: ${problem}`);
        assert.equal((await shownStatus(page)).cycle, 4, name);
        assert.equal(await shownLandscape(page), before, name);
    }
});

test('a link with a bad value names it and sets nothing up', async () => {
    const page = await openPage(browser, '#large=2&religious=85&seed=1');
    assert.equal(await shownMessage(page), 'Link: religious=85: 85 is not allowed; allowed: 20, 30, ..., 80');
    assert.ok(await page.isVisible('#SplashPanel'));
    assert.ok(await page.isDisabled('#RunOne'));

    // Another link in the address sets its landscape up.
    await page.evaluate(() => { location.hash = '#small=2&seed=1&cycles=2'; });
    await page.waitForFunction(() => document.getElementById('RunStatusLbl').textContent.startsWith('Cycle 2 '));
    await settled(page);
    assert.equal(await shownMessage(page), '', 'the next command that succeeds clears the message');
    await assertShowsBatchLandscape(page, ['--small', '2', '--seed', '1', '--cycles', '2'], 'the link that followed');

    // A link that a course page wrote with "&amp;" reads as written with "&".
    const escaped = await openPage(browser, '#large=2&amp;small=3&amp;seed=4&amp;cycles=1');
    await assertShowsBatchLandscape(escaped, ['--large', '2', '--small', '3', '--seed', '4', '--cycles', '1'], '&amp;');

    // A very long link's message is shortened as the batch program's, and shown in one line.
    const long = await openPage(browser, `#large=${'x'.repeat(10000)}`);
    assert.equal(await shownMessage(long), `Link: large=${'x'.repeat(34)}...: not a whole number; allowed: 0 to 3`);
    const [line, lineHeight] = await long.$eval('#Message', (m) => [m.getBoundingClientRect().height,
        parseFloat(getComputedStyle(m).lineHeight) || parseFloat(getComputedStyle(m).fontSize) * 1.2]);
    assert.ok(line < lineHeight * 1.8, `the message is ${line} pixels high`);
});

test('Copy link from a page opened from a disk says why it cannot help and offers the batch command and the state file',
    async () => {
        const page = await openPage(browser, '#large=1&small=1&seed=6&cycles=2');
        await page.click('#CopyLinkBtn');
        assert.match(await shownMessage(page), /^This page is opened from a file on this computer/);
        assert.deepEqual(await page.$$eval('#MessageActions button', (all) => all.map((b) => b.textContent)),
            ['Copy batch command', 'Save State…']);
        const state = await downloaded(page, () => page.click('#MessageActions button:last-child'));
        assert.equal(state.name, 'landscape.state');
        await page.click('#MessageActions button:first-child');
        await page.waitForFunction(() => document.getElementById('Message').textContent.startsWith('Cop'));
        assert.match(await shownMessage(page), /^(Copied|Copy this by hand): steeplewood-batch --large 1 --small 1 /);

        // A base address that is not one is named, and nothing is copied.
        await page.evaluate(() => {
            document.querySelector('meta[name="steeplewood-link-base"]').content = 'https://course.example.org/view.php?id=3';
        });
        await page.click('#CopyLinkBtn');
        assert.equal(await shownMessage(page), 'The page\'s link base "https://course.example.org/view.php?id=3" is ' +
            'not used; allowed: an http:// or https:// address without ? or #');
    });

test('the page asked for nothing but its own file', () => {
    assert.deepEqual(browser.requests, []);
});
