// How many worker threads a sweep may have, and how many it has unless told.
#pragma once

#include <algorithm>
#include <thread>

inline constexpr unsigned MaxJobs = 1024;

// One per hardware thread, within 1 to MaxJobs.
inline unsigned DefaultJobs()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, MaxJobs);
}
