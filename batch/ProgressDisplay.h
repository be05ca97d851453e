// A one-line progress display for a terminal: runs done of the total, runs
// per second and the time left, redrawn at most ten times a second from a
// thread of its own while the sweep runs.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

// The line for `done` of `total` runs after `elapsed`, without the
// carriage return; the time left is "--:--" until a run has finished, and
// "over 9999:59:59" when it is longer than that.
std::string ProgressLine(std::uint64_t done, std::uint64_t total, std::chrono::duration<double> elapsed);

class ProgressDisplay {
public:
    static constexpr std::chrono::milliseconds RedrawInterval{100};

    // Starts redrawing `out` from `runsDone`, which the workers count up.
    ProgressDisplay(std::ostream& out, const std::atomic<std::uint64_t>& runsDone, std::uint64_t total);
    // Draws the final state and ends the line.
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

private:
    void Redraw();
    void Loop();

    std::ostream& Out;
    const std::atomic<std::uint64_t>& RunsDone;
    const std::uint64_t Total;
    const std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Finished = false;
    std::thread Drawer;
};
