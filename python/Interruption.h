// Ctrl-C during long work that runs without the GIL: Python's handler only
// notes the signal, so the work asks now and then, holding the GIL briefly.
#pragma once

#include <pybind11/pybind11.h>

#include <chrono>

class Interruption {
public:
    // Throws error_already_set (KeyboardInterrupt, or whatever the handler
    // raised) once a signal is pending; asks Python at most every 50 ms.
    void ThrowIfPending()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - LastAsked < std::chrono::milliseconds(50)) return;
        LastAsked = now;
        pybind11::gil_scoped_acquire gil;
        if (PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
    }

private:
    std::chrono::steady_clock::time_point LastAsked = std::chrono::steady_clock::now();
};
