// The census chart: the members of no religion and of each church over the
// cycles of the history, drawn on a canvas. A long history keeps, for each
// column of pixels, the first, lowest, highest and last count of its cycles,
// which draws the same picture as every point would. Its axes' least spans,
// titles and legend names are the core's, as the desktop program's chart.

export class CensusChart {
    // `colours`: [r, g, b] by affiliation; `noReligionColour` for the line of
    // no religion, since white would not show. `rules`: the core's chart
    // rules. `history()` gives what to draw, read afresh at every drawing:
    // null, or {counts (each affiliation's for each cycle, the first cycle's
    // first), firstCycle, numChurches}.
    constructor(canvas, colours, noReligionColour, rules, history) {
        this.canvas = canvas;
        this.colours = colours.map((c, affiliation) => `rgb(${(affiliation === 0 ? noReligionColour : c).join(',')})`);
        this.affiliations = colours.length;
        this.rules = rules;
        this.history = history;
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

        const history = this.history();
        const cycles = history ? history.counts.length / this.affiliations : 0;
        let most = this.rules.fewestMembersShown;
        if (history)
            for (let i = 0; i < history.counts.length; i += this.affiliations)
                for (let k = 0; k <= history.numChurches; ++k) most = Math.max(most, history.counts[i + k]);
        const yAxis = niceAxis(most);
        const first = history ? history.firstCycle : 0;
        const xAxis = niceAxis(Math.max(cycles - 1, this.rules.fewestCyclesShown));

        // The legend in as many columns as its lines need to fit the height;
        // none where it would crowd out the lines (the key names the colours too).
        const legendRows = Math.max(1, Math.floor((height - font) / (font * 1.4)));
        const legendColumn = Math.max(...this.rules.legendNames.map((name) => context.measureText(name).width)) +
            font * 2.2;
        const fullLegend = history ? history.numChurches + 1 : 0;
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

        this.drawAxes(context, plot, xAxis, yAxis, first, x, y, font);
        if (history) {
            for (let k = 0; k <= history.numChurches; ++k) this.drawLine(context, history.counts, k, cycles, x, y);
            this.drawLegend(context, entries, legendRows, legendColumn, plot.right + font, plot.top, font);
        }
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

    drawLine(context, counts, affiliation, cycles, x, y) {
        context.strokeStyle = this.colours[affiliation];
        context.lineWidth = 2;
        context.lineJoin = 'round';
        context.beginPath();
        let column = null;
        let lowest = 0;
        let highest = 0;
        let last = 0;
        const flush = () => {
            if (column === null) return;
            context.lineTo(column, y(lowest));
            context.lineTo(column, y(highest));
            context.lineTo(column, y(last));
        };
        for (let cycle = 0; cycle < cycles; ++cycle) {
            const members = counts[cycle * this.affiliations + affiliation];
            const at = Math.round(x(cycle));
            if (at !== column) {
                flush();
                if (column === null) context.moveTo(at, y(members));
                else context.lineTo(at, y(members));
                column = at;
                lowest = highest = members;
            }
            lowest = Math.min(lowest, members);
            highest = Math.max(highest, members);
            last = members;
        }
        flush();
        context.stroke();
    }

    drawLegend(context, entries, rows, columnWidth, left, top, font) {
        context.textAlign = 'left';
        context.textBaseline = 'middle';
        for (let k = 0; k < entries; ++k) {
            const x = left + Math.floor(k / rows) * columnWidth;
            const middle = top + (k % rows) * font * 1.4 + font / 2;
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
