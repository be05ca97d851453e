// steeplewood-batch: runs the market model headless over a sweep of
// parameters and writes the counts as CSV, and for a single run its chart
// and map.
#include "BatchProgram.h"

#include "Jobs.h"
#include "RandomSource.h"
#include "SignalCleanup.h"

#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

// A standard stream closed at the start (`>&-`) is held by /dev/null opened
// for reading only: writing it fails as a closed one would, and no file that
// the program opens can take its number and receive what was meant for it.
void HoldClosedStandardStreams()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(stream, F_GETFD) < 0 && open("/dev/null", O_RDONLY) != stream) std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    HoldClosedStandardStreams();
    EndCleanlyOnSignals();
    std::ios::sync_with_stdio(false);
    const CommandLineDefaults defaults{ClockSeed(SystemTimeOfDayUtc()), DefaultJobs()};
    const ProgramStreams streams{std::cout, std::cerr, isatty(STDERR_FILENO) == 1, isatty(STDOUT_FILENO) == 1};
    const std::unique_ptr<RunPictures> pictures = MakeRunPictures();
    // The program ends right after its files are committed: a stop signal then comes too late to stop it.
    return RunBatchProgram({argv + 1, argv + argc}, defaults, streams, pictures.get(),
                           AtomicFile::AfterCommit::HoldSignals);
}
