// The key: for no religion and each of the eleven churches its label, a bar
// in its map colour while the affiliation is in use, and its members.
import { Texts } from './texts.js';

export class CensusKey {
    // `colours`: [r, g, b] by affiliation, the core's colour table.
    constructor(panel, colours) {
        this.rows = colours.map((colour, affiliation) => {
            const row = document.createElement('div');
            row.className = 'key-row';
            const bar = document.createElement('span');
            bar.className = 'key-bar';
            bar.style.setProperty('--colour', `rgb(${colour.join(',')})`);
            const label = document.createElement('span');
            label.className = 'key-label';
            label.id = `Label${affiliation + 1}`;
            label.textContent = Texts.of('ChurchCensus', label.id);
            const count = document.createElement('output');
            count.className = 'key-count';
            count.id = affiliation === 0 ? 'NumLblNR' : `NumLbl${affiliation}`;
            row.append(bar, label, count);
            panel.append(row);
            return { bar, count };
        });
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
