// The key: for no religion and each of the eleven churches its label, a bar
// in its map colour while the affiliation is in use, and its members.
import { Texts } from './texts.js';

export class CensusKey {
    // `affiliations`: how many the core's colour table has.
    constructor(panel, affiliations) {
        this.rows = Array.from({ length: affiliations }, (_, affiliation) => {
            const row = document.createElement('div');
            row.className = 'key-row';
            const bar = document.createElement('span');
            bar.className = 'key-bar';
            const label = document.createElement('span');
            label.className = 'key-label';
            label.id = `Label${affiliation + 1}`;
            label.textContent = Texts.of('ChurchCensus', label.id);
            // Plain text, not a live region: the counts change every frame while cycles run.
            const count = document.createElement('span');
            count.className = 'key-count';
            count.id = affiliation === 0 ? 'NumLblNR' : `NumLbl${affiliation}`;
            row.append(bar, label, count);
            panel.append(row);
            return { bar, count };
        });
    }

    // `colours`: [r, g, b] by affiliation, the palette in use.
    paint(colours) {
        this.rows.forEach((row, affiliation) => row.bar.style.setProperty('--colour', `rgb(${colours[affiliation].join(',')})`));
    }

    // A new landscape: bars for no religion and the churches in use.
    build(numChurches) {
        this.rows.forEach((row, affiliation) => row.bar.classList.toggle('in-use', affiliation <= numChurches));
    }

    // Counts below 1 show as nothing, as for the churches not in use.
    show(census) {
        this.rows.forEach((row, affiliation) => {
            row.count.textContent = census[affiliation] >= 1 ? String(census[affiliation]) : '';
        });
    }
}
