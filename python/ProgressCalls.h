// The progress of long work that runs without the GIL, handed to the
// package's display (steeplewood._progress): display.start(runs, cycles)
// with the totals, then display.update(runs, cycles) with what is done, as
// often as a terminal's line is redrawn at most, and once more at the end.
#pragma once

#include "Progress.h"

#include <pybind11/pybind11.h>

class ProgressCalls {
public:
    // Nothing is called for a display of None, nor for no work at all. Called with the GIL held.
    ProgressCalls(pybind11::handle display, ProgressCounts total)
        : Display(total.Runs == 0 && total.Cycles == 0 ? pybind11::none() : display)
    {
        if (!Display.is_none()) Display.attr("start")(total.Runs, total.Cycles);
    }

    // Hands `done` on when a redraw's interval has passed since the last.
    void Offer(ProgressCounts done)
    {
        const auto now = ProgressReport::Clock::now();
        if (Display.is_none() || now - LastCalled < ProgressReport::RedrawInterval) return;
        LastCalled = now;
        Call(done);
    }

    // Hands the final `done` on.
    void Final(ProgressCounts done)
    {
        if (!Display.is_none()) Call(done);
    }

private:
    void Call(ProgressCounts done)
    {
        pybind11::gil_scoped_acquire gil;
        Display.attr("update")(done.Runs, done.Cycles);
    }

    pybind11::handle Display;
    ProgressReport::Clock::time_point LastCalled = ProgressReport::Clock::now();
};
