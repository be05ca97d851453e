// The chart's summary of a long census history: at most MostSpans spans a
// line, each span's lowest and highest count exact, whether the cycles come
// all at once or a few at a time.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { CountSummary, MostSpans } from '../../web/page/count-summary.js';

const Affiliations = 12;

// A history of `cycles` cycles: each affiliation's count wanders, with one
// peak and one trough of a single cycle each, well inside the history.
function wanderingHistory(cycles) {
    const counts = new Int32Array(cycles * Affiliations);
    let seed = 12345;
    const random = () => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed / 2147483648;
    };
    const level = Array.from({ length: Affiliations }, () => 500 + random() * 500);
    for (let cycle = 0; cycle < cycles; ++cycle)
        for (let k = 0; k < Affiliations; ++k) {
            level[k] = Math.min(Math.max(level[k] + (random() - 0.5) * 8, 100), 2000);
            counts[cycle * Affiliations + k] = Math.round(level[k]);
        }
    counts[777777 * Affiliations + 3] = 9999;
    counts[123457 * Affiliations + 5] = 1;
    return counts;
}

// Each span as [start, end, first, low, high, last], affiliation by affiliation.
function spansOf(summary) {
    return Array.from({ length: Affiliations }, (_, k) => {
        const spans = [];
        summary.forEachSpan(k, (...span) => spans.push(span));
        return spans;
    });
}

test('a million cycles keep at most MostSpans spans a line, with every extreme, first and last count exact', () => {
    const cycles = 1000000;
    const counts = wanderingHistory(cycles);
    const summary = new CountSummary(Affiliations);
    // As the page takes cycles in: a few at a time, in uneven steps.
    for (let from = 0, step = 1; from < cycles; from += step, step = (step * 7) % 5003 + 1)
        summary.add(counts, from, Math.min(from + step, cycles));
    assert.equal(summary.cycles, cycles);

    const lines = spansOf(summary);
    for (const [k, spans] of lines.entries()) {
        assert.ok(spans.length <= MostSpans && spans.length > MostSpans / 2, `${spans.length} spans`);
        // The spans cover every cycle once, in order.
        assert.equal(spans[0][0], 0);
        assert.equal(spans.at(-1)[1], cycles - 1);
        for (let s = 1; s < spans.length; ++s) assert.equal(spans[s][0], spans[s - 1][1] + 1);
        // Each span's counts are exactly those of its cycles.
        for (const [start, end, first, low, high, last] of spans) {
            let [lowest, highest] = [Infinity, -Infinity];
            for (let cycle = start; cycle <= end; ++cycle) {
                lowest = Math.min(lowest, counts[cycle * Affiliations + k]);
                highest = Math.max(highest, counts[cycle * Affiliations + k]);
            }
            assert.deepEqual([first, low, high, last], [counts[start * Affiliations + k], lowest, highest,
                counts[end * Affiliations + k]], `affiliation ${k}, cycles ${start} to ${end}`);
        }
    }
    assert.equal(summary.most(Affiliations - 1), 9999, 'the one-cycle peak');
    assert.equal(summary.most(2), counts.reduce((most, members, i) => (i % Affiliations <= 2 ? Math.max(most, members)
        : most), 0));
    assert.equal(Math.min(...lines[5].map(([, , , low]) => low)), 1, 'the one-cycle trough');

    // All at once gives the same; a restart forgets the history.
    const atOnce = new CountSummary(Affiliations);
    atOnce.add(counts, 0, cycles);
    assert.deepEqual(spansOf(atOnce), lines);
    atOnce.restart(40);
    atOnce.add(counts, 0, 3);
    assert.deepEqual([atOnce.firstCycle, atOnce.cycles, spansOf(atOnce)[0].length], [40, 3, 3]);
});
