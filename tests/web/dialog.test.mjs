// The controls as a person uses them: the landscape dialog's fields and OK,
// the options dialog, the shortcuts, the reading windows, and every control
// reached by the keyboard and large enough to tap.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, openPage, settled, shownCounts, shownStatus } from './support.mjs';

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser.close(); });

const fields = ['#NumLgRelsBox', '#NumSmRelsBox', '#SizeRatioBox'];
const fieldValues = (page) => page.$$eval('#ParameterFields input', (inputs) => inputs.map((i) => i.value));

test('OK is enabled exactly when the three numbers are admissible', async () => {
    const page = await openPage(browser);
    assert.deepEqual(await fieldValues(page), ['0', '0', '4'], 'the starting values');
    assert.ok(await page.isDisabled('#OKBtn'), 'no church yet');
    const cases = [
        ['1', '0', '4', true], ['0', '1', '9', true], ['3', '8', '9', true], ['0', '0', '5', false],
        ['4', '1', '4', false], ['9', '1', '4', false], ['1', '9', '4', false], ['1', '1', '3', false],
    ];
    for (const [large, small, ratio, admissible] of cases) {
        for (const [field, digit] of [[fields[0], large], [fields[1], small], [fields[2], ratio]]) {
            await page.click(field);
            await page.keyboard.type(digit);
        }
        assert.deepEqual(await fieldValues(page), [large, small, ratio], 'a typed digit replaces the one there');
        assert.equal(await page.isEnabled('#OKBtn'), admissible, `${large} ${small} ${ratio}`);
    }

    // Only digits go in; an emptied field gets its starting digit back at once.
    await page.click(fields[0]);
    await page.keyboard.type('2');
    await page.keyboard.type('x-');
    await page.click(fields[2]);
    await page.keyboard.press('Backspace');
    await page.click(fields[1]);
    await page.keyboard.press('Delete');
    assert.deepEqual(await fieldValues(page), ['2', '0', '4']);
    assert.ok(await page.isEnabled('#OKBtn'));
    await page.click(fields[0]);
    await page.keyboard.press('Backspace');
    assert.deepEqual(await fieldValues(page), ['0', '0', '4']);
    assert.ok(await page.isDisabled('#OKBtn'));

    // Enter presses OK when it is enabled.
    await page.click(fields[1]);
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('SplashPanel').hidden);
    assert.equal((await shownStatus(page)).cycle, 0);
});

test('the shortcuts run the commands, and the browser\'s own meaning of them gives way', async () => {
    const page = await openPage(browser);
    // Headless Chromium does not reload on Ctrl+R by itself; what keeps a
    // browser from doing so is the page preventing the key's default.
    await page.evaluate(() => {
        window.prevented = [];
        window.addEventListener('keydown', (event) => {
            if (event.key !== 'Control') window.prevented.push(event.defaultPrevented);
        });
    });
    for (const key of ['Control+r', 'Control+e', 'Control+g', 'Control+s']) await page.keyboard.press(key);
    assert.deepEqual(await page.evaluate(() => window.prevented), [true, true, true, true]);
    assert.ok(await page.isVisible('#SplashPanel'), 'before a landscape the run commands do nothing');

    await page.evaluate(() => { location.hash = '#small=3&seed=2&cycles=0'; });
    await page.waitForFunction(() => document.getElementById('SplashPanel').hidden);
    await page.keyboard.press('Control+r');
    await page.keyboard.press('Control+r');
    await settled(page);
    assert.equal((await shownStatus(page)).cycle, 2);

    await page.keyboard.press('Control+g');
    await page.waitForFunction(() => document.getElementById('GoStop').textContent === 'Stop');
    await page.waitForFunction(() => !document.getElementById('RunStatusLbl').textContent.startsWith('Cycle 2 '));
    await page.keyboard.press('Control+g');
    await settled(page);
    assert.equal(await page.textContent('#GoStop'), 'Go');

    await page.keyboard.press('Control+e');
    assert.equal((await shownStatus(page)).cycle, 0);
    await page.keyboard.press('Control+s');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'NumLgRelsBox');
});

test('the options dialog has a box for each of the core\'s options, which take effect on its OK', async () => {
    const page = await openPage(browser, '#small=2&seed=4&cycles=0');
    await page.click('#Instructions1');
    await page.click('#ProgramOptions1');
    // A box for each option of the core's table, in its order, each with the desktop form's words under it.
    const shown = await page.$$eval('#OptionsForm .option', (rows) => rows.map((row) => [
        row.querySelector('input').id, row.textContent.trim(), row.nextElementSibling.id]));
    assert.deepEqual(shown, [
        ['IndivVaryCheckBox', 'Conversion Variability Factor', 'IndivVaryLabel'],
        ['BarrierCheckBox', 'Strict Church Factor', 'BarrierLbl'],
        ['KindlewickCheckBox', 'Kindlewick Factor', 'KindlewickLbl'],
    ]);
    await page.click('#KindlewickCheckBox');
    await page.click('#BarrierCheckBox');
    assert.equal((await shownStatus(page)).options, 'none', 'a ticked box alone changes nothing');
    await page.click('#OptionsOKBtn');
    assert.equal((await shownStatus(page)).options, 'strict, kindlewick');
    assert.ok(await page.isHidden('#OptionsForm'));
});

test('the instructions and the background show the program\'s own texts', async () => {
    const page = await openPage(browser);
    const readings = [
        ['#Instructions2', '#InstructionsForm', 'Instructions',
            'Set the beginning religious market environment, using the "Set Religious Landscape" menu item.'],
        ['#Background1', '#BackgroundForm', 'Schelling Models, Individual Choice, and the Religious Marketplace',
            'Religious organizations  exist in markets and compete with one another for members.'],
    ];
    for (const [item, dialog, title, paragraph] of readings) {
        await page.click('#Instructions1');
        await page.click(item);
        assert.ok(await page.isVisible(dialog));
        assert.equal(await page.textContent(`${dialog} h2`), title);
        assert.ok((await page.$$eval(`${dialog} p`, (ps) => ps.map((p) => p.textContent))).includes(paragraph));
        await page.click(`${dialog} button`);
        assert.ok(await page.isHidden(dialog));
    }
});

test('every control is reached by the keyboard and is large enough to tap', async () => {
    const page = await openPage(browser, '#large=1&small=1&seed=9&cycles=1');
    await page.click('#SetParameters');
    const controls = await page.$$eval('button, input, select', (elements) => elements
        .filter((e) => e.checkVisibility() && !e.disabled)
        .map((e) => {
            const box = e.getBoundingClientRect();
            return { id: e.id, width: box.width, height: box.height };
        }));
    assert.ok(controls.length >= 25, `${controls.length} controls`);
    for (const control of controls)
        assert.ok(control.width >= 40 && control.height >= 40, `${control.id} is ${control.width} x ${control.height}`);

    const unreached = new Set(controls.map((c) => c.id));
    await page.evaluate(() => document.activeElement?.blur());
    for (let i = 0; i < controls.length * 2 && unreached.size > 0; ++i) {
        await page.keyboard.press('Tab');
        unreached.delete(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual([...unreached], []);
});

test('beside OK, what it will do or why it waits; what OK sets up apart from the bars that act at once', async () => {
    const page = await openPage(browser);
    const note = () => page.textContent('#OKNote');
    assert.equal(await note(), 'OK waits: large and small are both 0; at least one church is needed.');
    await page.click(fields[0]);
    await page.keyboard.type('9');
    assert.equal(await note(), 'OK waits: large: 9 is not allowed; allowed: 0 to 3.');
    await page.keyboard.type('1');
    assert.equal(await note(), 'OK draws a new landscape from all these settings, its people placed afresh at random.');

    // The parts follow the core's table: what only a set-up reads waits for OK.
    const inputs = (part) => page.$$eval(`#${part} input`, (all) => all.map((input) => input.id));
    assert.deepEqual(await inputs('WaitsForOK'), ['NumLgRelsBox', 'NumSmRelsBox', 'SizeRatioBox', 'StartPctReligBar']);
    assert.deepEqual(await inputs('ActAtOnce'), ['LgRelAttractBar', 'SmRelAttractBar', 'SecRateBar', 'LgRelInvestBar',
        'SmRelInvestBar', 'NORelInvestBar', 'PlausRateBar']);
});

test('the dialog folds away after OK and comes back with Set Religious Landscape, taking turns with the settings',
    async () => {
        const page = await openPage(browser);
        assert.ok(await page.isHidden('#FoldBtn'), 'before a landscape OK is the only way on');
        await page.click(fields[1]);
        await page.keyboard.type('2');
        await page.click('#OKBtn');
        assert.ok(await page.isHidden('#Parameters'));
        assert.ok(await page.isVisible('#SettingsForm'));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'SetParameters', 'the keyboard goes to what brings it back');
        assert.equal(await page.getAttribute('#SetParameters', 'aria-expanded'), 'false');

        // A bar moved acts at once; the panel, out of sight meanwhile, shows it once the dialog folds again.
        await page.click('#SetParameters');
        assert.ok(await page.isVisible('#Parameters'));
        assert.ok(await page.isHidden('#SettingsForm'), 'the panel and the bars never side by side');
        await page.focus('#SecRateBar');
        await page.keyboard.press('End');
        await page.click('#FoldBtn');
        assert.ok(await page.isHidden('#Parameters'));
        assert.equal(await page.textContent('#NoAttDisp'), '8');
        assert.equal((await shownStatus(page)).cycle, 0, 'folding sets nothing up');

        await page.keyboard.press('Control+s');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'NumLgRelsBox');
        await page.keyboard.press('Escape');
        assert.ok(await page.isHidden('#Parameters'));
    });

test('for a screen reader: the map in words, live regions only at a person\'s pace, each bar named with its group',
    async () => {
        const page = await openPage(browser, '#large=1&small=2&seed=3&cycles=4');
        assert.equal(await page.getAttribute('#DrawGrid1', 'role'), 'img');
        const words = await page.textContent('#MapWords');
        const counts = (await shownCounts(page)).slice(0, 4);
        assert.equal(words, `Members of each affiliation on the map: No religion: ${counts[0]}, #1: ${counts[1]}, ` +
            `#2: ${counts[2]}, #3: ${counts[3]}.`);
        // Nothing that changes every frame is a live region; the announcer says the status once a run has ended.
        const live = await page.$$eval('[role="status"], [role="alert"], [aria-live], output',
            (all) => all.map((e) => e.id));
        assert.deepEqual(live.sort(), ['Announcer', 'Message']);
        await page.click('#RunFive');
        await settled(page);
        assert.equal(await page.textContent('#Announcer'), await page.textContent('#RunStatusLbl'));
        assert.notEqual(await page.textContent('#MapWords'), words);

        await page.click('#SetParameters');
        for (const [name, id] of [['Attractiveness of Religions LARGE', 'LgRelAttractBar'],
            ['Personal Investment in Current Religious Status NO RELIG.', 'NORelInvestBar'],
            ['Rate of Plausibility Challenge', 'PlausRateBar']])
            assert.equal(await page.getByRole('slider', { name, exact: true }).getAttribute('id'), id);

        // OK of a dialog gives the keyboard to what opened it, not to the page's body.
        await page.click('#Instructions1');
        await page.click('#ProgramOptions1');
        await page.click('#OptionsOKBtn');
        await page.waitForFunction(() => document.activeElement.id === 'Instructions1');
    });
