// The WebAssembly cycle under node against the native one, on the reference
// landscape of model_bench (2 large and 4 small churches, ratio 4, 60%
// religious, the dialog's first bar settings, seed 49530250): the first
// 1,000 cycles after set-up, in rounds that take turns so that both see the
// same load. Prints the medians in microseconds per cycle side by side.
//
// node bench/web_core.mjs build-web/web/steeplewood-core.js build/bench/model_bench
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [corePath, nativeBench] = process.argv.slice(2);
if (!corePath || !nativeBench) throw new Error('usage: node web_core.mjs CORE_JS MODEL_BENCH');
const Rounds = 5;
const Repetitions = 5;
const Cycles = 1000;
const Seed = 49530250;

const createCore = createRequire(import.meta.url)(path.resolve(corePath));
const core = await createCore({ wasmBinary: fs.readFileSync(corePath.replace(/\.js$/, '.wasm')) });
const reference = { large: 2, small: 4 };  // the rest as the dialog starts
const values = core.parameters().map((p) => reference[p.option] ?? p.default);
const optionCount = core.options().length;

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// Microseconds per cycle of one repetition: a fresh set-up, then the cycles alone timed.
function wasmRepetition(allOptions) {
    const market = new core.Market();
    const refusal = market.setUp(values, Array(optionCount).fill(allOptions), Seed);
    if (refusal) throw new Error(refusal);
    const start = performance.now();
    market.runCycles(Cycles);
    const elapsed = performance.now() - start;
    market.delete();
    return (elapsed * 1000) / Cycles;
}

// model_bench's own medians, in microseconds per cycle (it reports milliseconds per 1,000 cycles).
function nativeRound() {
    const output = execFileSync(nativeBench, ['--benchmark_filter=BM_RunCycle', `--benchmark_repetitions=${Repetitions}`,
        '--benchmark_report_aggregates_only=true', '--benchmark_format=json'], { encoding: 'utf8' });
    const medians = JSON.parse(output).benchmarks.filter((b) => b.aggregate_name === 'median');
    const of = (name) => medians.find((b) => b.run_name === name).real_time;
    return { plain: of('BM_RunCycle'), all: of('BM_RunCycleAllOptions') };
}

// The first cycles run before the engine has optimised the module; they are not counted.
for (let i = 0; i < 3; ++i) wasmRepetition(false), wasmRepetition(true);

const results = { native: { plain: [], all: [] }, wasm: { plain: [], all: [] } };
for (let round = 0; round < Rounds; ++round) {
    const native = nativeRound();
    results.native.plain.push(native.plain);
    results.native.all.push(native.all);
    for (const [kind, allOptions] of [['plain', false], ['all', true]]) {
        const repetitions = Array.from({ length: Repetitions }, () => wasmRepetition(allOptions));
        results.wasm[kind].push(median(repetitions));
    }
}

console.log(`RunCycle on the reference landscape, µs per cycle, medians of ${Rounds} rounds of ${Repetitions}`);
console.log('what                      native   WebAssembly   speed of WebAssembly against native');
for (const [kind, words] of [['plain', 'no options'], ['all', 'every option']]) {
    const native = median(results.native[kind]);
    const wasm = median(results.wasm[kind]);
    console.log(`${words.padEnd(24)} ${native.toFixed(1).padStart(7)}   ${wasm.toFixed(1).padStart(11)}   ${
        (native / wasm).toFixed(2)}x`);
}
