// The page: the commands of the menu, the dialogs and the file buttons, each
// a call of the core, and the views that show the market after it.
import { CensusChart } from './chart.js';
import { LandscapeDialog } from './dialog.js';
import * as Files from './files.js';
import { CensusKey } from './key.js';
import { MapView } from './map.js';
import { OptionsDialog } from './options.js';
import { Runner } from './runner.js';
import { SettingsPanel } from './settings.js';
import { Texts } from './texts.js';

const MapPictureCellSize = 6;  // pixels a person in a saved map, as the batch program's --map
const ChartRefreshMilliseconds = 250;  // how often the chart catches up while cycles run

export class Page {
    constructor(core) {
        this.core = core;
        this.market = new core.Market();
        this.optionDefinitions = core.options();
        this.parameterDefinitions = core.parameters();
        this.hasLandscape = false;
        this.chartShownAt = 0;

        const colours = core.affiliationColours();
        this.map = new MapView(document.getElementById('DrawGrid1'));
        this.key = new CensusKey(document.getElementById('CensusPanel'), colours);
        this.chart = new CensusChart(document.getElementById('HistoryChart'), colours, core.noReligionLineColour(),
            core.chartRules(), () => (this.hasLandscape ? {
                counts: this.market.historyCounts(), firstCycle: this.market.historyFirstCycle(),
                numChurches: this.market.numChurches(),
            } : null));
        this.settings = new SettingsPanel(document.getElementById('SettingsPnl'), this.parameterDefinitions);
        this.dialog = new LandscapeDialog(core, {
            onBar: (p, value) => this.storeBar(p, value),
            onOK: (values) => this.setUp(values, this.market.options(), core.clockSeed()),
        });
        this.runner = new Runner({
            runCycles: (cycles) => this.runCycles(cycles),
            paint: () => this.showMarket(),
            onChange: (going) => this.showGoing(going),
            pace: core.startingGoPace(),
            asFastAsItCan: core.asFastAsItCanPaint(),
        });
        this.options = new OptionsDialog(this.optionDefinitions, (switches) => this.storeOptions(switches));

        this.commandButtons = ['RunOne', 'RunFive', 'RunTen', 'Run50', 'GoStop', 'ResetSimulation']
            .map((id) => document.getElementById(id));
        this.connectMenu();
        this.connectFiles();
        this.connectShortcuts();
        this.layOut();
        new ResizeObserver(() => this.layOut()).observe(document.getElementById('Centre'));
        window.addEventListener('hashchange', () => this.openLink());
        this.showStatus();
        this.chart.fit();
        this.openLink();
    }

    // --- the commands ---

    setUp(values, options, seed) {
        this.runner.stop();
        const refusal = this.market.setUp(values, options, seed);
        if (refusal) throw new Error(refusal);  // the dialog and the link let only admissible values through
        this.showNewLandscape();
    }

    run(cycles) {
        this.runner.stop();
        this.runCycles(cycles);
        this.showMarket();
    }

    // Runs up to `cycles` cycles; says so when the census history is full.
    runCycles(cycles) {
        const ran = this.market.runCycles(cycles);
        if (ran < cycles) this.showFileMessage(this.market.fullReason(), true);
        return ran;
    }

    goStop() {
        if (this.runner.going) this.runner.stop();
        else this.runner.go();
    }

    reset() {
        this.runner.stop();
        this.market.reset();
        this.showMarket();
    }

    // The bars that act on the cycles act at once; the share religious, like
    // the fields, shapes only the next landscape and waits for OK.
    storeBar(p, value) {
        if (this.parameterDefinitions[p].setUpOnly) return;
        const refusal = this.market.storeBar(p, value);
        if (refusal) throw new Error(refusal);  // a bar cannot leave its range
    }

    storeOptions(switches) {
        const refusal = this.market.storeOptions(switches);
        if (refusal) throw new Error(refusal);
        this.showStatus();
    }

    // The landscape that the address after '#' names, set up as OK would with
    // its seed and run for its cycles; a bad value is named and nothing is set up.
    openLink() {
        const problem = document.getElementById('LinkProblem');
        const link = this.core.readLink(location.hash.slice(1));
        problem.hidden = link.error === undefined;
        problem.textContent = link.error ?? '';
        if (!link.values) return;
        this.dialog.show(link.values);
        this.options.show(link.options);
        this.setUp(link.values, link.options, link.seed ?? this.core.clockSeed());
        if (link.cycles > 0) this.runner.go(link.cycles);
    }

    openState(name, text) {
        this.runner.stop();
        const refusal = this.market.openState(text, name);
        this.showFileMessage(refusal, true);
        if (refusal) return;
        this.dialog.show(this.market.parameters());
        this.options.show(this.market.options());
        this.showNewLandscape();
    }

    // --- what the page shows ---

    showNewLandscape() {
        this.hasLandscape = true;
        document.getElementById('SplashPanel').hidden = true;
        for (const button of this.commandButtons) button.disabled = false;
        for (const id of ['SaveStateBtn', 'SaveCsvBtn', 'SaveChartBtn', 'SaveMapBtn'])
            document.getElementById(id).disabled = false;
        this.key.build(this.market.numChurches());
        this.settings.show(this.market.parameters());
        this.showMarket();
    }

    // The map, the counts and the status every frame; the chart a few times a second while cycles run.
    showMarket() {
        this.map.show(this.market.pixels());
        this.key.show(this.market.census());
        this.showStatus();
        const now = performance.now();
        if (!this.runner.going || now - this.chartShownAt >= ChartRefreshMilliseconds) {
            this.chartShownAt = now;
            this.showHistory();
        }
    }

    // The chart, and whether the batch program (and so a link) repeats what it shows, or why not.
    showHistory() {
        this.chart.draw();
        const reason = this.market.notRepeatableReason();
        const repeatable = reason === '';
        for (const id of ['CopyLinkBtn', 'CopyCommandBtn']) {
            const button = document.getElementById(id);
            button.disabled = !repeatable;
            button.title = repeatable ? '' : reason;
        }
        const note = document.getElementById('RepeatNoteLbl');
        note.textContent = this.hasLandscape ? reason : '';
        note.hidden = repeatable || !this.hasLandscape;
    }

    // "Cycle 40   Seed 2026   Options: kindlewick", as at the end of the desktop program's menu bar.
    showStatus() {
        const status = document.getElementById('RunStatusLbl');
        if (!this.hasLandscape) {
            status.textContent = '';
            return;
        }
        const switches = this.market.options();
        const on = this.optionDefinitions.filter((_, i) => switches[i]).map((option) => option.option);
        status.textContent = `${this.core.cycleAndSeed(this.market.cycle(), this.market.seed())}   Options: ${
            on.length > 0 ? on.join(', ') : 'none'}`;
    }

    showGoing(going) {
        const goStop = document.getElementById('GoStop');
        Texts.setCaption(goStop, going ? '&Stop' : Texts.of('Main', 'GoStop'));
        goStop.setAttribute('aria-pressed', String(going));
        document.documentElement.dataset.going = String(going);
    }

    // Puts `text` on the clipboard and shows it, so that it can be copied by hand where the browser refuses.
    async copy(text) {
        const copied = await Files.copy(text);
        this.showFileMessage(copied ? `Copied: ${text}` : text, false);
    }

    showFileMessage(text, isProblem) {
        const message = document.getElementById('FileMessage');
        message.textContent = text;
        message.hidden = !text;
        message.classList.toggle('problem', Boolean(isProblem && text));
        message.setAttribute('role', isProblem && text ? 'alert' : 'status');
    }

    // The map takes the largest square that leaves the chart its least room,
    // below the map or, where the centre is wide, beside it; the chart takes
    // the rest.
    layOut() {
        const centre = document.getElementById('Centre');
        const room = centre.getBoundingClientRect();
        const wide = room.width > room.height * 1.2;
        centre.classList.toggle('wide', wide);
        const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
        const gap = parseFloat(getComputedStyle(centre).rowGap);
        const above = document.getElementById('RunStatusLbl').getBoundingClientRect().height + rem * 0.3;
        const border = 2;
        // Below the map: the history's header, note and buttons, and at least this much chart.
        const history = document.getElementById('HistoryForm');
        const parts = [...history.children].filter((part) => part.id !== 'HistoryChart' && part.checkVisibility());
        const besideChart = parts.reduce((sum, part) => sum + part.getBoundingClientRect().height + gap, 0);
        const leastChart = wide ? Math.max(18 * rem, room.width * 0.35) : besideChart + 7 * rem;
        const width = wide ? Math.min(room.width - gap - leastChart, room.height - above) : room.width;
        // Where the zoom leaves too little room, the map keeps most of it and the history scrolls.
        const height = wide ? room.height - above : Math.max(room.height - above - gap - leastChart,
            (room.height - above) * 0.6);
        this.map.fit(width - border, height - border);
        this.chart.fit();
    }

    // --- controls ---

    connectMenu() {
        Texts.fill('Main', ['Instructions1', 'Background1', 'Instructions2', 'ProgramOptions1', 'SetParameters',
            'RunOne', 'RunFive', 'RunTen', 'Run50', 'GoStop', 'ResetSimulation']);
        const action = (id, command) => document.getElementById(id).addEventListener('click', command);
        action('SetParameters', () => {
            this.runner.stop();
            this.dialog.focus();
        });
        action('RunOne', () => this.run(1));
        action('RunFive', () => this.run(5));
        action('RunTen', () => this.run(10));
        action('Run50', () => this.run(50));
        action('GoStop', () => this.goStop());
        action('ResetSimulation', () => this.reset());
        for (const id of ['SetParameters', 'RunOne', 'RunFive', 'RunTen', 'Run50', 'GoStop', 'ResetSimulation'])
            document.getElementById(id).title = Texts.action('Main', id).tip ?? '';

        const speed = document.getElementById('GoSpeed1');
        Texts.setCaption(document.getElementById('GoSpeedLbl'), Texts.of('Main', 'GoSpeed1'));
        for (const { pace, caption } of this.core.goPaces())
            speed.add(new Option(caption, String(pace), false, pace === this.runner.pace));
        speed.addEventListener('change', () => this.runner.setPace(Number(speed.value)));

        const information = document.getElementById('Instructions1');
        const menu = document.getElementById('InformationMenu');
        const openMenu = (open) => {
            menu.hidden = !open;
            information.setAttribute('aria-expanded', String(open));
            if (open) menu.querySelector('button').focus();
        };
        information.addEventListener('click', () => openMenu(menu.hidden));
        menu.addEventListener('keydown', (event) => {
            if (event.key !== 'Escape') return;
            openMenu(false);
            information.focus();
        });
        document.addEventListener('pointerdown', (event) => {
            if (!menu.hidden && !menu.contains(event.target) && event.target !== information) openMenu(false);
        });
        const showDialog = (id) => {
            openMenu(false);
            const dialog = document.getElementById(id);
            if (!dialog.open) dialog.show();
            dialog.querySelector('button').focus();
        };
        Texts.fillReading(document.getElementById('InstructionsForm'), 'Instructions');
        Texts.fillReading(document.getElementById('BackgroundForm'), 'Background');
        action('Background1', () => showDialog('BackgroundForm'));
        action('Instructions2', () => showDialog('InstructionsForm'));
        action('ProgramOptions1', () => showDialog('OptionsForm'));

        const zoom = document.getElementById('Zoom');
        for (const percent of [75, 90, 100, 110, 125, 150, 175, 200])
            zoom.add(new Option(`${percent}%`, String(percent / 100), false, percent === 100));
        zoom.addEventListener('change', () => {
            document.documentElement.style.setProperty('--zoom', zoom.value);
            this.layOut();
        });
    }

    connectFiles() {
        Texts.fill('History', ['OpenStateBtn', 'SaveStateBtn', 'SaveCsvBtn', 'SaveChartBtn', 'SaveMapBtn',
            'CopyCommandBtn']);
        const titles = {
            ChurchFormTitle: Texts.title('ChurchCensus'), SettingsFormTitle: Texts.title('Settings'),
            HistoryFormTitle: Texts.title('History'),
        };
        for (const [id, text] of Object.entries(titles)) document.getElementById(id).textContent = text;
        const input = document.getElementById('StateFileInput');
        const action = (id, command) => document.getElementById(id).addEventListener('click', command);
        action('OpenStateBtn', () => input.click());
        Files.whenChosen(input, document.body, (name, text) => this.openState(name, text));
        action('SaveStateBtn', () => Files.downloadText('landscape.state', this.market.stateText(), 'text/plain'));
        action('SaveCsvBtn', () => Files.downloadText('census-history.csv', this.market.csvText(), 'text/csv'));
        action('CopyCommandBtn', () => this.copy(this.market.repeatCommand()));
        action('CopyLinkBtn', () => this.copy(`${location.href.split('#')[0]}#${this.market.repeatLink()}`));
        action('SaveChartBtn', async () => Files.download('census-history.png', await this.chart.picture()));
        action('SaveMapBtn', async () => Files.download('landscape.png', await this.map.picture(MapPictureCellSize)));
    }

    // The desktop program's shortcuts; the browser's own meaning of these keys
    // (reload, save the page, find) gives way, whether the command is enabled or not.
    connectShortcuts() {
        const shortcuts = {};
        for (const id of ['SetParameters', 'RunOne', 'GoStop', 'ResetSimulation']) {
            const key = Texts.action('Main', id).shortcut.match(/^Ctrl\+(.)$/)[1].toLowerCase();
            shortcuts[key] = document.getElementById(id);
        }
        document.addEventListener('keydown', (event) => {
            if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
            const button = shortcuts[event.key.toLowerCase()];
            if (!button) return;
            event.preventDefault();
            if (!button.disabled) button.click();
        });
    }
}
