// The View choices: full screen, the zoom of the type and the colours of the
// affiliations, the palette a person chose kept for their next visit.
import { Popup } from './popup.js';

const ZoomPercents = [75, 90, 100, 110, 125, 150, 175, 200, 250];
const PaletteKey = 'steeplewood-palette';

export class ViewChoices {
    // `palettes`: the core's [{name}]; `onZoom()` and `onPalette(index)` are told of each choice.
    constructor(palettes, { onZoom, onPalette }) {
        new Popup(document.getElementById('ViewBtn'), document.getElementById('ViewPanel'));

        const fullScreen = document.getElementById('FullScreenBtn');
        fullScreen.hidden = !document.fullscreenEnabled;
        fullScreen.addEventListener('click', () => {
            if (document.fullscreenElement) document.exitFullscreen();
            else document.documentElement.requestFullscreen();
        });
        document.addEventListener('fullscreenchange', () => {
            fullScreen.setAttribute('aria-pressed', String(Boolean(document.fullscreenElement)));
        });

        const zoom = document.getElementById('Zoom');
        for (const percent of ZoomPercents)
            zoom.add(new Option(`${percent}%`, String(percent / 100), false, percent === 100));
        zoom.addEventListener('change', () => {
            document.documentElement.style.setProperty('--zoom', zoom.value);
            onZoom();
        });

        const palette = document.getElementById('Palette');
        palettes.forEach(({ name }, index) => palette.add(new Option(name, String(index))));
        const kept = Number(remembered(PaletteKey));
        palette.value = Number.isInteger(kept) && kept >= 0 && kept < palettes.length ? String(kept) : '0';
        palette.addEventListener('change', () => {
            remember(PaletteKey, palette.value);
            onPalette(Number(palette.value));
        });
        this.palette = Number(palette.value);
    }
}

// The browser may refuse storage (a page from a disk in some browsers, a private window): then nothing is kept.
function remembered(key) {
    try {
        return localStorage.getItem(key);
    } catch {
        return null;
    }
}

function remember(key, value) {
    try {
        localStorage.setItem(key, value);
    } catch {
        // Nothing is kept; the choice holds for this visit.
    }
}
