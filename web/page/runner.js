// Running cycles between the browser's frames: Go at a pace, or a given
// number of cycles (a link's), as many whole cycles before each frame as its
// share of time allows, the latest state painted once per frame, so that the
// page stays responsive however fast it runs.

export class Runner {
    // `runCycles(n)` runs up to n cycles and says how many ran, 0 when no
    // more can; `paint()` shows the latest state;
    // `onChange(running)` is told when a run starts and ends. `pace`: the
    // cycles a second that Go starts with; `asFastAsItCan`: the pace that
    // runs as many cycles as fit between frames.
    constructor({ runCycles, paint, onChange, pace, asFastAsItCan }) {
        Object.assign(this, { runCycles, paint, onChange, pace, asFastAsItCan });
        this.frame = null;
        // Milliseconds of cycles per frame: room is left for painting and input.
        this.budget = 8;
    }

    get going() {
        return this.frame !== null;
    }

    // Cycles until stop(), at the pace chosen; with `cycles`, that many and no more.
    go(cycles = Infinity) {
        this.stop();
        this.left = cycles;
        this.started = performance.now();
        this.done = 0;
        this.frame = requestAnimationFrame(() => this.step());
        this.onChange(true);
    }

    stop() {
        if (!this.going) return;
        cancelAnimationFrame(this.frame);
        this.frame = null;
        this.paint();
        this.onChange(false);
    }

    // Holds for a Go under way too, from now on.
    setPace(pace) {
        this.pace = pace;
        this.started = performance.now();
        this.done = 0;
    }

    step() {
        const start = performance.now();
        // A given number of cycles runs as fast as it can; Go keeps its pace.
        const fastest = this.pace === this.asFastAsItCan || this.left !== Infinity;
        let due = fastest ? Infinity : Math.floor((start - this.started) * this.pace / 1000) - this.done;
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
