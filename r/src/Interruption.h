// Ctrl-C (or RStudio's stop) during long work: R only notes the signal, so
// the work asks now and then, on R's thread, between two cycles.
#pragma once

#include <Rcpp.h>

#include <chrono>

class Interruption {
public:
    // Throws Rcpp's InterruptedException once an interrupt is pending; asks
    // R at most every 50 ms, as asking also lets R handle its events.
    void ThrowIfPending()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - LastAsked < std::chrono::milliseconds(50)) return;
        LastAsked = now;
        Rcpp::checkUserInterrupt();
    }

private:
    std::chrono::steady_clock::time_point LastAsked = std::chrono::steady_clock::now();
};
