// The page: the commands of the menu, the dialogs and the file buttons, each
// a call of the core, and the views that show the market after it.
import { CensusChart } from './chart.js';
import { LandscapeDialog } from './dialog.js';
import * as Files from './files.js';
import { CensusKey } from './key.js';
import { Layout } from './layout.js';
import { MapView } from './map.js';
import { MessageLine } from './messages.js';
import { OptionsDialog } from './options.js';
import { Popup } from './popup.js';
import { RunKind, Runner } from './runner.js';
import { SettingsPanel } from './settings.js';
import { Sharing } from './sharing.js';
import { Texts } from './texts.js';
import { ViewChoices } from './view.js';
import { censusInWords } from './words.js';

const MapPictureCellSize = 6;  // pixels a person in a saved map, as the batch program's --map
const ChartRefreshMilliseconds = 250;  // how often the chart catches up while cycles run

export class Page {
    constructor(core) {
        this.core = core;
        this.market = new core.Market();
        this.optionDefinitions = core.options();
        this.parameterDefinitions = core.parameters();
        this.palettes = core.palettes();
        this.hasLandscape = false;
        this.chartShownAt = 0;

        this.messages = new MessageLine();
        this.map = new MapView(document.getElementById('DrawGrid1'));
        this.key = new CensusKey(document.getElementById('CensusPanel'), this.palettes[0].colours.length);
        this.chart = new CensusChart(document.getElementById('HistoryChart'), core.chartRules(),
            () => (this.hasLandscape ? this.market : null));
        this.settings = new SettingsPanel(document.getElementById('SettingsPnl'), this.parameterDefinitions);
        this.dialog = new LandscapeDialog(core, {
            onBar: (p, value) => this.storeBar(p, value),
            onOK: (values) => this.setUp(values, this.market.options(), core.clockSeed()),
            onFold: (folded) => this.showDialogFolded(folded),
        });
        this.runner = new Runner({
            runCycles: (cycles) => this.runCycles(cycles),
            paint: () => this.showMarket(),
            onChange: (kind) => this.showRunning(kind),
            pace: core.startingGoPace(),
            asFastAsItCan: core.asFastAsItCanPaint(),
        });
        this.options = new OptionsDialog(this.optionDefinitions, (switches) => this.storeOptions(switches));
        this.sharing = new Sharing(this.market, this.messages, {
            saveState: () => this.saveState(),
        });
        this.layout = new Layout({
            setMapSide: (side) => this.map.setSide(side),
            laidOut: () => this.chart.fit(),
        });
        this.view = new ViewChoices(this.palettes, {
            onZoom: () => this.layout.update(),
            onPalette: (index) => this.usePalette(index),
        });

        this.commandButtons = ['RunOne', 'RunFive', 'RunTen', 'Run50', 'GoStop', 'ResetSimulation']
            .map((id) => document.getElementById(id));
        this.connectMenu();
        this.connectFiles();
        this.connectShortcuts();
        window.addEventListener('hashchange', () => this.openLink());
        this.usePalette(this.view.palette);
        this.showStatus();
        this.layout.update();
        this.openLink();
    }

    // --- the commands ---

    setUp(values, options, seed) {
        this.runner.stop();
        const refusal = this.market.setUp(values, options, seed);
        if (refusal) throw new Error(refusal);  // the dialog and the link let only admissible values through
        this.messages.clear();
        this.showNewLandscape();
    }

    // Run 1, 5, 10 and 50: every cycle's map shown, the key's counts once the run has ended.
    run(cycles) {
        this.messages.clear();
        this.runner.run(cycles);
    }

    // Runs up to `cycles` cycles; says so when no more can run.
    runCycles(cycles) {
        const ran = this.market.runCycles(cycles);
        if (ran < cycles) this.messages.show(this.market.fullReason(), { problem: true });
        return ran;
    }

    goStop() {
        if (this.runner.going) {
            this.runner.stop();
            return;
        }
        this.messages.clear();
        this.runner.go();
    }

    reset() {
        this.runner.stop();
        this.market.reset();
        this.chart.restart();
        this.messages.clear();
        this.showMarket();
        this.announceStatus();
    }

    // The bars that act on the cycles act at once; those that only a set-up
    // reads, like the fields, wait for OK.
    storeBar(p, value) {
        if (this.parameterDefinitions[p].setUpOnly) return;
        const refusal = this.market.storeBar(p, value);
        if (refusal) throw new Error(refusal);  // a bar cannot leave its range
        this.messages.clear();
    }

    storeOptions(switches) {
        const refusal = this.market.storeOptions(switches);
        if (refusal) throw new Error(refusal);
        this.messages.clear();
        this.showStatus();
    }

    // The landscape that the address after '#' names, set up as OK would with
    // its seed and run for its cycles; a bad value is named and nothing is set up.
    openLink() {
        const link = this.core.readLink(location.hash.slice(1));
        if (link.error !== undefined) this.messages.show(link.error, { problem: true });
        if (!link.values) return;
        this.dialog.show(link.values);
        this.options.show(link.options);
        this.setUp(link.values, link.options, link.seed ?? this.core.clockSeed());
        if (link.cycles > 0) this.runner.runFast(link.cycles);
    }

    openState(name, text) {
        this.runner.stop();
        const refusal = this.market.openState(text, name);
        if (refusal) {
            this.messages.show(refusal, { problem: true });
            return;
        }
        this.messages.clear();
        this.dialog.show(this.market.parameters());
        this.options.show(this.market.options());
        this.showNewLandscape();
    }

    saveState() {
        Files.downloadText('landscape.state', this.market.stateText(), 'text/plain');
    }

    // --- what the page shows ---

    showNewLandscape() {
        this.hasLandscape = true;
        document.getElementById('SplashPanel').hidden = true;
        for (const button of this.commandButtons) button.disabled = false;
        for (const id of ['SaveStateBtn', 'SaveCsvBtn', 'SaveChartBtn', 'SaveMapBtn', 'CopyLinkBtn'])
            document.getElementById(id).disabled = false;
        this.key.build(this.market.numChurches());
        this.chart.restart();
        this.dialog.allowFolding();
        this.dialog.fold();
        this.showMarket();
        this.announceStatus();
    }

    // The map and the status every frame; the key's counts too, except while
    // Run 1 to 50 goes, where they show once the run has ended, as on the
    // desktop; the chart a few times a second while cycles run.
    showMarket() {
        this.map.show(this.market.pixels(this.palette));
        if (this.runner.kind !== RunKind.Counted) this.key.show(this.market.census());
        this.showStatus();
        const now = performance.now();
        if (!this.runner.going || now - this.chartShownAt >= ChartRefreshMilliseconds) {
            this.chartShownAt = now;
            this.showHistory();
        }
    }

    // The chart, and whether the batch program repeats what it shows, or why not.
    showHistory() {
        this.chart.draw();
        const reason = this.market.notRepeatableReason();
        const command = document.getElementById('CopyCommandBtn');
        command.disabled = !this.hasLandscape || reason !== '';
        const note = document.getElementById('RepeatNoteLbl');
        note.textContent = this.hasLandscape ? reason : '';
        note.hidden = reason === '' || !this.hasLandscape;
    }

    // "Cycle 40   Seed 2026   Options: kindlewick", as at the end of the desktop program's menu bar.
    statusText() {
        if (!this.hasLandscape) return '';
        const switches = this.market.options();
        const on = this.optionDefinitions.filter((_, i) => switches[i]).map((option) => option.option);
        return `${this.core.cycleAndSeed(this.market.cycle(), this.market.seed())}   Options: ${
            on.length > 0 ? on.join(', ') : 'none'}`;
    }

    showStatus() {
        document.getElementById('RunStatusLbl').textContent = this.statusText();
    }

    // For a screen reader, at a person's pace: the status and the census in
    // words once a landscape is set up, a run has ended or a reset is done.
    announceStatus() {
        document.getElementById('Announcer').textContent = this.statusText();
        document.getElementById('MapWords').textContent = censusInWords(this.market.census(),
            this.market.numChurches(), this.chart.rules.legendNames);
    }

    showRunning(kind) {
        const going = kind !== null;
        const goStop = document.getElementById('GoStop');
        Texts.setCaption(goStop, going ? '&Stop' : Texts.of('Main', 'GoStop'));
        goStop.setAttribute('aria-pressed', String(going));
        document.documentElement.dataset.going = String(going);
        if (going) return;
        this.key.show(this.market.census());
        this.announceStatus();
    }

    // The dialog and the settings panel take turns, so that a bar and the
    // panel never show two values side by side; the panel shows what is in force.
    showDialogFolded(folded) {
        document.getElementById('SettingsForm').hidden = !folded || !this.hasLandscape;
        if (folded && this.hasLandscape) this.settings.show(this.market.parameters());
        this.layout.update();
    }

    usePalette(index) {
        this.palette = index;
        const palette = this.palettes[index];
        this.key.paint(palette.colours);
        this.chart.paint(palette.colours, palette.noReligionLine);
        if (this.hasLandscape) this.showMarket();
        else this.chart.draw();
    }

    // --- controls ---

    connectMenu() {
        Texts.fill('Main', ['Instructions1', 'Background1', 'Instructions2', 'ProgramOptions1', 'SetParameters',
            'RunOne', 'RunFive', 'RunTen', 'Run50', 'GoStop', 'ResetSimulation']);
        const action = (id, command) => document.getElementById(id).addEventListener('click', command);
        action('SetParameters', () => {
            this.runner.stop();
            this.dialog.unfold();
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
        const menu = new Popup(information, document.getElementById('InformationMenu'));
        // A reading window or the options open beside the page; their OK gives the keyboard back to the menu.
        const showDialog = (id) => {
            menu.setOpen(false);
            const dialog = document.getElementById(id);
            if (!dialog.open) dialog.show();
            dialog.querySelector('button').focus();
        };
        for (const id of ['OptionsForm', 'InstructionsForm', 'BackgroundForm'])
            document.getElementById(id).addEventListener('close', () => information.focus());
        Texts.fillReading(document.getElementById('InstructionsForm'), 'Instructions');
        Texts.fillReading(document.getElementById('BackgroundForm'), 'Background');
        action('Background1', () => showDialog('BackgroundForm'));
        action('Instructions2', () => showDialog('InstructionsForm'));
        action('ProgramOptions1', () => showDialog('OptionsForm'));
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
        action('SaveStateBtn', () => this.saveState());
        action('SaveCsvBtn', () => Files.downloadText('census-history.csv', this.market.csvText(), 'text/csv'));
        action('CopyCommandBtn', () => this.sharing.copyCommand());
        action('CopyLinkBtn', () => this.sharing.copyLink());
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
