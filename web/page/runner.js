// Running cycles between the browser's frames, the latest state painted once
// per frame, so that the page stays responsive however fast it runs. Three
// kinds of run: Go, at a pace until stopped; Run 1, 5, 10 and 50, one cycle
// a frame, so that every cycle's map is on the screen, as the desktop
// program shows each one; and a link's cycles, as many before each frame as
// its share of time allows.

export const RunKind = { Go: 'go', Counted: 'counted', Fast: 'fast' };

export class Runner {
    // `runCycles(n)` runs up to n cycles and says how many ran, 0 when no
    // more can; `paint()` shows the latest state; `onChange(kind)` is told
    // when a run starts (its kind) and ends (null). `pace`: the cycles a
    // second that Go starts with; `asFastAsItCan`: the pace that runs as
    // many cycles as fit between frames.
    constructor({ runCycles, paint, onChange, pace, asFastAsItCan }) {
        Object.assign(this, { runCycles, paint, onChange, pace, asFastAsItCan });
        this.frame = null;
        this.kind = null;
        // Milliseconds of cycles per frame: room is left for painting and input.
        this.budget = 8;
    }

    get going() {
        return this.frame !== null;
    }

    go() {
        this.start(RunKind.Go, Infinity);
    }

    // `cycles` more, each painted; a counted run under way takes them on, as
    // the desktop program's menu takes a command once the last has ended.
    run(cycles) {
        if (this.kind === RunKind.Counted) this.left += cycles;
        else this.start(RunKind.Counted, cycles);
    }

    runFast(cycles) {
        this.start(RunKind.Fast, cycles);
    }

    stop() {
        if (!this.going) return;
        cancelAnimationFrame(this.frame);
        this.frame = null;
        this.kind = null;
        this.paint();
        this.onChange(null);
    }

    // Holds for a Go under way too, from now on.
    setPace(pace) {
        this.pace = pace;
        this.started = performance.now();
        this.done = 0;
    }

    start(kind, cycles) {
        this.stop();
        this.kind = kind;
        this.left = cycles;
        this.started = performance.now();
        this.done = 0;
        this.frame = requestAnimationFrame(() => this.step());
        this.onChange(kind);
    }

    // How many cycles are due before this frame.
    due(now) {
        if (this.kind === RunKind.Counted) return 1;
        if (this.kind === RunKind.Fast || this.pace === this.asFastAsItCan) return Infinity;
        return Math.floor((now - this.started) * this.pace / 1000) - this.done;
    }

    step() {
        const start = performance.now();
        let due = this.due(start);
        while (due > 0 && this.left > 0) {
            if (this.runCycles(1) === 0) this.left = 0;
            this.done += 1;
            this.left -= 1;
            due -= 1;
            if (performance.now() - start >= this.budget) break;
        }
        if (this.left <= 0) {
            this.stop();
            return;
        }
        this.paint();
        this.frame = requestAnimationFrame(() => this.step());
    }
}
