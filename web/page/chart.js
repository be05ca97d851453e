// The census chart: the members of no religion and of each church over the
// cycles of the history, drawn on a canvas from the history's summary, which
// keeps each span of cycles' first, lowest, highest and last count: the same
// picture as every point would draw, at a cost that does not grow with the
// history. Its axes' least spans, titles and legend names are the core's, as
// the desktop program's chart; every line and swatch has a dark outline, so
// that even a pale colour stands out on white.
import { CountSummary } from './count-summary.js';

const Outline = '#303030';

export class CensusChart {
    // `rules`: the core's chart rules. `market()` gives the market whose
    // history to draw, or null while there is none.
    constructor(canvas, rules, market) {
        this.canvas = canvas;
        this.rules = rules;
        this.market = market;
        this.affiliations = rules.legendNames.length;
        this.summary = new CountSummary(this.affiliations);
    }

    // `colours`: [r, g, b] by affiliation; `noReligionLine` for the line of
    // no religion, since white would not show.
    paint(colours, noReligionLine) {
        this.colours = colours.map((c, affiliation) => `rgb(${(affiliation === 0 ? noReligionLine : c).join(',')})`);
    }

    // A new history: a set-up, a reset or an opened state.
    restart() {
        this.summary.restart(0);
    }

    // Takes in the cycles run since the last drawing; the history's counts are read at once, as the core asks.
    catchUp(market) {
        const counts = market.historyCounts();
        if (this.summary.cycles === 0) this.summary.restart(market.historyFirstCycle());
        this.summary.add(counts, this.summary.cycles, counts.length / this.affiliations);
    }

    // Matches the canvas's pixels to its size on the screen, then draws.
    fit() {
        const ratio = window.devicePixelRatio || 1;
        const box = this.canvas.getBoundingClientRect();
        const width = Math.max(1, Math.round(box.width * ratio));
        const height = Math.max(1, Math.round(box.height * ratio));
        if (this.canvas.width !== width || this.canvas.height !== height) {
            this.canvas.width = width;
            this.canvas.height = height;
        }
        this.draw();
    }

    draw() {
        const context = this.canvas.getContext('2d');
        const ratio = window.devicePixelRatio || 1;
        const width = this.canvas.width / ratio;
        const height = this.canvas.height / ratio;
        context.setTransform(ratio, 0, 0, ratio, 0, 0);
        context.fillStyle = '#ffffff';
        context.fillRect(0, 0, width, height);
        const font = parseFloat(getComputedStyle(this.canvas).fontSize) || 12;
        context.font = `${font}px sans-serif`;

        const market = this.market();
        if (market) this.catchUp(market);
        const summary = this.summary;
        const numChurches = market ? market.numChurches() : -1;
        const yAxis = niceAxis(Math.max(this.rules.fewestMembersShown, summary.most(numChurches)));
        const xAxis = niceAxis(Math.max(summary.cycles - 1, this.rules.fewestCyclesShown));

        // The legend in as many columns as its lines need to fit the height;
        // none where it would crowd out the lines (the key names the colours too).
        const legendRows = Math.max(1, Math.floor((height - font) / (font * 1.4)));
        const legendColumn = Math.max(...this.rules.legendNames.map((name) => context.measureText(name).width)) +
            font * 2.2;
        const fullLegend = numChurches + 1;
        const fits = Math.ceil(fullLegend / legendRows) * legendColumn + font <= width * 0.4;
        const entries = fits ? fullLegend : 0;
        const legendWidth = entries > 0 ? Math.ceil(entries / legendRows) * legendColumn + font : font;
        const plot = {
            left: context.measureText(String(yAxis.top)).width + font * 2,
            top: font,
            right: width - legendWidth,
            bottom: height - font * 2.6,
        };
        if (plot.right - plot.left < 20 || plot.bottom - plot.top < 20) return;
        const x = (cycle) => plot.left + (cycle / xAxis.top) * (plot.right - plot.left);
        const y = (members) => plot.bottom - (members / yAxis.top) * (plot.bottom - plot.top);

        this.drawAxes(context, plot, xAxis, yAxis, summary.firstCycle, x, y, font);
        for (let k = 0; k <= numChurches; ++k) this.drawLine(context, k, x, y);
        this.drawLegend(context, entries, legendRows, legendColumn, plot.right + font, plot.top, font);
    }

    drawAxes(context, plot, xAxis, yAxis, firstCycle, x, y, font) {
        context.strokeStyle = '#d0d0d0';
        context.fillStyle = '#000000';
        context.lineWidth = 1;
        context.textBaseline = 'middle';
        context.textAlign = 'right';
        for (let members = 0; members <= yAxis.top; members += yAxis.step) {
            context.beginPath();
            context.moveTo(plot.left, Math.round(y(members)) + 0.5);
            context.lineTo(plot.right, Math.round(y(members)) + 0.5);
            context.stroke();
            context.fillText(String(members), plot.left - font * 0.4, y(members));
        }
        context.textAlign = 'center';
        context.textBaseline = 'top';
        for (let cycle = 0; cycle <= xAxis.top; cycle += xAxis.step)
            context.fillText(String(firstCycle + cycle), x(cycle), plot.bottom + font * 0.3);
        context.fillText(this.rules.cycleAxisTitle, (plot.left + plot.right) / 2, plot.bottom + font * 1.4);
        context.save();
        context.translate(font * 0.2, (plot.top + plot.bottom) / 2);
        context.rotate(-Math.PI / 2);
        context.fillText(this.rules.membersAxisTitle, 0, 0);
        context.restore();
    }

    // One path through every span's first, lowest, highest and last count,
    // the spans that fall in one column of pixels drawn as one; stroked
    // twice, dark and wide under the colour.
    drawLine(context, affiliation, x, y) {
        context.beginPath();
        let column = null;
        let lowest = 0;
        let highest = 0;
        let latest = 0;
        const flush = () => {
            if (column === null) return;
            context.lineTo(column, y(lowest));
            context.lineTo(column, y(highest));
            context.lineTo(column, y(latest));
        };
        this.summary.forEachSpan(affiliation, (start, end, first, low, high, last) => {
            const at = Math.round(x(start));
            if (at !== column) {
                flush();
                if (column === null) context.moveTo(at, y(first));
                else context.lineTo(at, y(first));
                column = at;
                lowest = low;
                highest = high;
            }
            lowest = Math.min(lowest, low);
            highest = Math.max(highest, high);
            latest = last;
            const endAt = Math.round(x(end));
            if (endAt !== column) {
                flush();
                context.lineTo(endAt, y(last));
                column = endAt;
                lowest = highest = last;
            }
        });
        flush();
        context.lineJoin = 'round';
        context.strokeStyle = Outline;
        context.lineWidth = 4;
        context.stroke();
        context.strokeStyle = this.colours[affiliation];
        context.lineWidth = 2;
        context.stroke();
    }

    drawLegend(context, entries, rows, columnWidth, left, top, font) {
        context.textAlign = 'left';
        context.textBaseline = 'middle';
        for (let k = 0; k < entries; ++k) {
            const x = left + Math.floor(k / rows) * columnWidth;
            const middle = top + (k % rows) * font * 1.4 + font / 2;
            context.fillStyle = Outline;
            context.fillRect(x - 1, middle - 3, font * 1.2 + 2, 6);
            context.fillStyle = this.colours[k];
            context.fillRect(x, middle - 2, font * 1.2, 4);
            context.fillStyle = '#000000';
            context.fillText(this.rules.legendNames[k], x + font * 1.6, middle);
        }
    }

    picture() {
        return new Promise((resolve) => this.canvas.toBlob(resolve, 'image/png'));
    }
}

// An axis from 0 that reaches at least `most`, in steps of 1, 2 or 5 times a power of ten, about five of them.
function niceAxis(most) {
    const rough = most / 5;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
    return { step, top: Math.ceil(most / step) * step };
}
