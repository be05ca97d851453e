// How many worker threads a sweep may have, and how many it has unless told.
#pragma once

#include "Parameters.h"

#include <algorithm>
#include <string>
#include <thread>

inline constexpr unsigned MaxJobs = 1024;

// The numbers of worker threads that a sweep may be given: 1 to MaxJobs.
inline ValueRange JobsRange()
{
    return {1, MaxJobs, 1, "1 to " + std::to_string(MaxJobs)};
}

// One per hardware thread, within 1 to MaxJobs.
inline unsigned DefaultJobs()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, MaxJobs);
}
