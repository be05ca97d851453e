// The census history as the chart draws it: for each affiliation at most a
// few thousand spans of cycles, each with its first, lowest, highest and last
// count, so that a line drawn from them keeps every peak and trough exactly
// while its cost stays the same however long the history grows. New cycles
// are taken in as they come; when the spans run out, neighbours merge and
// each span covers twice the cycles.

export const MostSpans = 2048;

export class CountSummary {
    // `affiliations`: the counts a cycle has.
    constructor(affiliations) {
        this.affiliations = affiliations;
        const table = () => new Int32Array(MostSpans * affiliations);
        this.first = table();
        this.low = table();
        this.high = table();
        this.last = table();
        this.restart(0);
    }

    // An empty summary of a history whose first cycle is `firstCycle`.
    restart(firstCycle) {
        this.firstCycle = firstCycle;
        this.spans = 0;
        this.cyclesPerSpan = 1;
        this.cyclesInLastSpan = 0;
        this.cycles = 0;
    }

    // Takes in cycles `from` to `to` - 1 of `counts` (each cycle's counts one
    // after another, the history's first cycle's first).
    add(counts, from, to) {
        const n = this.affiliations;
        for (let cycle = from; cycle < to; ++cycle) {
            const at = cycle * n;
            if (this.spans === 0 || this.cyclesInLastSpan === this.cyclesPerSpan) {
                if (this.spans === MostSpans) this.mergeNeighbours();
                const span = this.spans * n;
                for (let k = 0; k < n; ++k) {
                    const members = counts[at + k];
                    this.first[span + k] = this.low[span + k] = this.high[span + k] = this.last[span + k] = members;
                }
                this.spans += 1;
                this.cyclesInLastSpan = 1;
            } else {
                const span = (this.spans - 1) * n;
                for (let k = 0; k < n; ++k) {
                    const members = counts[at + k];
                    if (members < this.low[span + k]) this.low[span + k] = members;
                    if (members > this.high[span + k]) this.high[span + k] = members;
                    this.last[span + k] = members;
                }
                this.cyclesInLastSpan += 1;
            }
            this.cycles += 1;
        }
    }

    // Halves the spans, each now covering twice the cycles.
    mergeNeighbours() {
        const n = this.affiliations;
        for (let span = 0; span < this.spans / 2; ++span) {
            const [to, a, b] = [span * n, 2 * span * n, (2 * span + 1) * n];
            for (let k = 0; k < n; ++k) {
                this.first[to + k] = this.first[a + k];
                this.low[to + k] = Math.min(this.low[a + k], this.low[b + k]);
                this.high[to + k] = Math.max(this.high[a + k], this.high[b + k]);
                this.last[to + k] = this.last[b + k];
            }
        }
        this.spans /= 2;
        this.cyclesPerSpan *= 2;
        this.cyclesInLastSpan = this.cyclesPerSpan;
    }

    // The highest count of affiliations 0 to `through`.
    most(through) {
        let most = 0;
        for (let span = 0; span < this.spans; ++span)
            for (let k = 0; k <= through; ++k) most = Math.max(most, this.high[span * this.affiliations + k]);
        return most;
    }

    // Calls `visit(firstCycle, lastCycle, first, low, high, last)` for each span of affiliation `k`, in order;
    // the cycles count from the history's first.
    forEachSpan(k, visit) {
        for (let span = 0; span < this.spans; ++span) {
            const at = span * this.affiliations + k;
            const start = span * this.cyclesPerSpan;
            const end = Math.min(start + this.cyclesPerSpan, this.cycles) - 1;
            visit(start, end, this.first[at], this.low[at], this.high[at], this.last[at]);
        }
    }
}
