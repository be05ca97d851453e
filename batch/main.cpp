// steeplewood-batch: runs the market model headless over a sweep of
// parameters and writes the counts as CSV, and for a single run its chart
// and map.
#include "BatchProgram.h"

#include "RandomSource.h"

#include <iostream>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const CommandLineDefaults defaults{ClockSeed(SystemTimeOfDayUtc()), std::thread::hardware_concurrency()};
    const ProgramStreams streams{std::cout, std::cerr, isatty(STDERR_FILENO) == 1, isatty(STDOUT_FILENO) == 1};
    const std::unique_ptr<RunPictures> pictures = MakeRunPictures();
    return RunBatchProgram({argv + 1, argv + argc}, defaults, streams, pictures.get());
}
