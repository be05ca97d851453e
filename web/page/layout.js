// Where the page's parts go and how large the map is. Wider than tall, the
// key, the map and the settings (or the dialog) stand side by side in the
// window's height, as on the desktop, with the census history beside them
// where the width allows and below them otherwise; taller than wide, or
// where the type is so large that side by side would leave the map little,
// the map goes across the width and the rest below it. Either way the map is
// the largest square that fits.

const Cells = 100;
// Side by side gives way where the map would be smaller than this share of its size across the width.
const LeastShareSideBySide = 0.6;
const LeastHistoryWidthRem = 16;

// The map's side in CSS pixels for `room` CSS pixels and `ratio` device
// pixels to a CSS pixel: a whole number of device pixels a person where that
// loses less than a tenth of the room, so that all squares are alike, and
// all the room otherwise.
export function mapSide(room, ratio) {
    const device = Math.max(Math.floor(room * ratio), 1);
    const whole = Math.floor(device / Cells) * Cells;
    return (device - whole < device / 10 ? whole : device) / ratio;
}

export class Layout {
    // `setMapSide(side)` sizes the map; `laidOut()` follows every change.
    constructor({ setMapSide, laidOut }) {
        this.setMapSide = setMapSide;
        this.laidOut = laidOut;
        this.main = document.querySelector('main');
        this.header = document.getElementById('MainMenu1');
        const observer = new ResizeObserver(() => this.update());
        for (const id of ['MainMenu1', 'RunStatusLbl', 'MessageLine']) observer.observe(document.getElementById(id));
        observer.observe(document.body);
    }

    update() {
        const root = document.documentElement;
        const rem = parseFloat(getComputedStyle(root).fontSize);
        const viewHeight = innerHeight - this.header.offsetHeight;
        root.style.setProperty('--view-height', `${viewHeight}px`);
        // Twice, since the status may wrap differently once the map has its width.
        for (let pass = 0; pass < 2; ++pass) {
            const wide = this.arrange('wide', viewHeight, rem);
            const tall = this.arrange('tall', viewHeight, rem);
            const useWide = innerWidth > innerHeight && wide.side >= tall.side * LeastShareSideBySide;
            this.apply(useWide ? wide : tall);
        }
        this.laidOut();
    }

    // The map's side and the history's place in `arrangement`, measured with the page arranged so.
    arrange(arrangement, viewHeight, rem) {
        this.main.className = arrangement;
        const style = getComputedStyle(this.main);
        const padding = parseFloat(style.paddingLeft);
        const gap = parseFloat(style.columnGap);
        const border = 2;
        const height = (id) => {
            const element = document.getElementById(id);
            return element.hidden ? 0 : element.getBoundingClientRect().height;
        };
        const aboveMap = height('RunStatusLbl') + height('MessageLine');
        const heightRoom = viewHeight - 2 * padding - aboveMap - border;
        const width = this.main.clientWidth - 2 * padding;
        if (arrangement === 'tall') {
            return { arrangement, side: mapSide(Math.min(width - border, heightRoom), devicePixelRatio || 1) };
        }
        const besides = ['ChurchForm', 'SettingsForm', 'Parameters'].map((id) => document.getElementById(id))
            .filter((element) => !element.hidden);
        const widthRoom = besides.reduce((room, element) => room - element.getBoundingClientRect().width - gap,
            width - border);
        const side = mapSide(Math.min(widthRoom, heightRoom), devicePixelRatio || 1);
        const historyBeside = widthRoom - side - gap >= LeastHistoryWidthRem * rem;
        return { arrangement, side, mapRow: viewHeight - 2 * padding - aboveMap, historyBeside };
    }

    apply({ arrangement, side, mapRow, historyBeside }) {
        this.main.className = arrangement;
        this.main.classList.toggle('history-beside', Boolean(historyBeside));
        if (mapRow !== undefined) this.main.style.setProperty('--map-row', `${mapRow}px`);
        this.setMapSide(side);
    }
}
