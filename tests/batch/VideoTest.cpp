// Movies of every format through the built program, which finds its video
// module beside it: a frame for every recorded cycle, the last one included,
// as FFmpeg's decoders read them, and the same bytes from the same run.
#include "DecodedMovie.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Format {
    std::string Ending;
    std::string Container;  // as FFmpeg names what it read
};
const std::vector<Format> Formats = {{".gif", "gif"}, {".mp4", "mov,mp4,m4a,3gp,3g2,mj2"}, {".webm", "matroska,webm"}};

ProgramResult WriteMovie(const std::string& path, const std::string& cycles, const std::string& every,
                         const std::string& shellSetUp = "")
{
    return RunExecutable({"--large", "2", "--small", "4", "--seed", "42", "--cycles", cycles, "--every", every,
                          "--movie", path, "--out", "/dev/null", "--quiet"},
                         shellSetUp);
}

TEST(Video, EveryRecordedCycleIsAFrame)
{
    const ScratchDirectory directory;
    struct Case {
        std::string Cycles;
        std::string Every;
        int Frames;  // cycle 0, every Every-th and the last
    };
    const std::vector<Case> cases = {{"0", "1", 1}, {"3", "1", 4}, {"12", "5", 4}, {"500", "5", 101}};
    for (const Format& format : Formats)
        for (const Case& c : cases) {
            SCOPED_TRACE(format.Ending + " of " + c.Cycles + " cycles, every " + c.Every);
            const std::string path = directory.File("run" + format.Ending);
            const ProgramResult result = WriteMovie(path, c.Cycles, c.Every);
            ASSERT_EQ(result.Status, 0) << result.Err;
            EXPECT_EQ(result.Err, "");
            const DecodedMovie movie = DecodeMovie(path);
            EXPECT_EQ(movie.Container, format.Container);
            EXPECT_EQ(movie.Frames, c.Frames);
        }
}

// The second run on one core, as a process limited to fewer cores than the
// machine's (a cluster's job, a worker) runs.
TEST(Video, SameRunGivesTheSameBytes)
{
    const ScratchDirectory directory;
    for (const Format& format : Formats) {
        SCOPED_TRACE(format.Ending);
        const std::string first = directory.File("first" + format.Ending);
        const std::string second = directory.File("second" + format.Ending);
        const ProgramResult firstRun = WriteMovie(first, "60", "1");
        const ProgramResult secondRun = WriteMovie(second, "60", "1", "taskset -c 0");
        ASSERT_EQ(firstRun.Status, 0) << firstRun.Err;
        ASSERT_EQ(secondRun.Status, 0) << secondRun.Err;
        EXPECT_TRUE(ReadFile(first) == ReadFile(second));
    }
}

// Nothing is left of a video that cannot be written: at a pipe or a device,
// which cannot go back to finish its container (refused before the run), or
// past a file size limit, met while FFmpeg writes.
TEST(Video, FailuresLeaveNothingWritten)
{
    const std::string program = "steeplewood-batch: ";
    struct Case {
        std::string Script;
        std::string Err;
        std::vector<std::string> Listing;
    };
    const std::vector<Case> cases = {
        {"ln -s /dev/null run.mp4 && $B --small 1 --cycles 2 --quiet --out o.csv --movie run.mp4",
         program + "--movie \"run.mp4\": a pipe or a device, where a video cannot be finished (its container goes "
                   "back to fill in its start); allowed: a file, or a file name ending in .gif\n",
         {"run.mp4"}},
        {"ulimit -f 64; $B --large 2 --small 4 --cycles 60 --quiet --out o.csv --movie run.mp4",
         program + "cannot write run.mp4: File too large\n",
         {}},
        {"ulimit -f 64; $B --large 2 --small 4 --cycles 60 --quiet --out o.csv --movie run.webm",
         program + "cannot write run.webm: File too large\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        const ScratchDirectory directory;
        const ProgramResult result = RunShellScript(directory, c.Script);
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(directory.Listing(), c.Listing);
    }
}

}  // namespace
