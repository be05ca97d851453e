// The built program's output in the cases where a careless or a hostile
// user would see it lose or corrupt a file: every file whole, right or left
// as it was, with status 1 (a file) or 2 (the command line) and one line.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts a run long enough to be caught mid-way (spontaneous conversion
// keeps every cycle busy, however fast a settled cycle is) and, once its
// temporary file exists, sends it a signal; the program takes the shell's
// place and status.
std::string SignalMidRun(const std::string& signal)
{
    // In the background subshell $$ is still the main shell's process number, and exec hands that
    // number to the program, so the kill reaches the program itself. Without exec the shell would
    // take the signal and the program would run on. The wait for a .partial- name makes sure that
    // writing has begun; a signal sent sooner would prove nothing about o.csv.
    return "echo old > o.csv; (until ls -A | grep -q '^\\.partial-'; do sleep 0.01; done; kill -" + signal +
           " $$) & exec $B --small 1 --kindlewick --cycles 100000 --quiet --out o.csv";
}

// The name serves two cases. As a landscape it must work, so the temporary file cannot be named by
// adding to the target's name. As a CSV it must fail, because its record adds ".json": 254 + 5 =
// 259 characters, past the limit of 255.
std::string LongName()
{
    return std::string(250, 'n') + ".csv";  // 254 characters, one short of the longest name
}

// One script and all that it must leave behind. The scripts use PIPESTATUS and $'...', so they
// need bash and not a plain POSIX shell.
struct OutputCase {
    const char* Name;
    std::string Script;
    int Status;
    // The whole of standard error, compared exactly: an empty string demands silence, and a second
    // line or a stray progress line fails the case.
    std::string Err;
    // Compared as a vector, so the order of the names counts as well. A leftover .partial- file or
    // an unexpected .json record fails the case.
    std::vector<std::string> Listing;  // afterwards, hidden files included
    // Runs after the common checks, for contents or permissions that the listing cannot show. An
    // ASSERT in it leaves only this function, so the later cases still run.
    std::function<void(const ScratchDirectory&)> Check = nullptr;
};

const std::string Program = "steeplewood-batch: ";
// Ends in a space so that a case can append its options directly. Two cycles give a CSV of four
// lines: the header and the rows of cycles 0, 1 and 2.
const std::string ShortRun = "$B --small 1 --cycles 2 --seed 5 ";

TEST(OutputCases, EveryFileWholeRightOrAsItWas)
{
    // The cases with status 2 are refused from the command line alone, so a file that was there
    // keeps its old text. Those with status 1 fail on a file, a device or a signal. Where a script
    // does more after the program, it saves the status and exits with it, as the shell would
    // otherwise report that of its last command.
    const OutputCase cases[] = {
        {"two options, one file by another name",
         ShortRun + "--out same.txt --landscape ./same.txt",
         2,
         Program + "--landscape \"./same.txt\": the same file as --out \"same.txt\"; allowed: a file that no "
                   "other output writes\n",
         {}},
        {"two options, one file through a link",
         "echo old > m.png; ln -s m.png l.png; " + ShortRun + "--out l.png --map m.png",
         2,
         Program + "--map \"m.png\": the same file as --out \"l.png\"; allowed: a file that no other output writes\n",
         {"l.png", "m.png"},
         [](const ScratchDirectory& d) { EXPECT_EQ(ReadFile(d.File("m.png")), "old\n"); }},
        {"a file and the CSV on standard output",
         ShortRun + "--landscape /dev/stdout > land.txt",
         2,
         Program + "--landscape \"/dev/stdout\": the same file as the CSV on standard output; allowed: a file that "
                   "no other output writes\n",
         {"land.txt"}},
        {"/dev/stdout appended to by the shell",
         "echo old > log.csv; " + ShortRun + "--out /dev/stdout >> log.csv; s=$?; echo after >> log.csv; exit $s",
         0,
         "",
         {"log.csv"},
         [](const ScratchDirectory& d) {
             const std::vector<std::string> lines = Lines(ReadFile(d.File("log.csv")));
             // Guards the indexing below: "old", the header, three rows and "after" make six
             // lines. Fewer would mean that the program had replaced or cut the log instead of
             // writing at the end of the shell's open file.
             ASSERT_EQ(lines.size(), 6u);
             EXPECT_EQ(lines[0], "old");
             EXPECT_TRUE(lines[1].starts_with("run,seed,"));
             EXPECT_EQ(lines[5], "after");
         }},
        {"closed standard output beside a landscape file",
         ShortRun + "--landscape land.txt >&-",
         1,
         Program + "cannot write standard output: Bad file descriptor\n",
         {}},
        {"/dev/stdout closed",
         ShortRun + "--out /dev/stdout >&-",
         1,
         Program + "cannot write /dev/stdout: Bad file descriptor\n",
         {}},
        {"standard output a pipe that closes early",
         "$B --small 1 --cycles 100000 --quiet --landscape land.txt | head -c 1 > /dev/null; exit ${PIPESTATUS[0]}",
         1,
         Program + "cannot write standard output: Broken pipe\n",
         {}},
        {"file size limit",
         "ulimit -f 16; $B --small 1:8 --replicates 20 --cycles 20 --out big.csv",
         1,
         Program + "cannot write big.csv: File too large\n",
         {}},
        {"SIGQUIT mid-run",
         SignalMidRun("QUIT"),
         1,
         Program + "stopped by SIGQUIT\n",
         {"o.csv"},
         [](const ScratchDirectory& d) { EXPECT_EQ(ReadFile(d.File("o.csv")), "old\n"); }},
        {"SIGABRT mid-run",
         SignalMidRun("ABRT"),
         1,
         Program + "stopped by SIGABRT\n",
         {"o.csv"},
         [](const ScratchDirectory& d) { EXPECT_EQ(ReadFile(d.File("o.csv")), "old\n"); }},
        {"replaced file keeps its permissions",
         "echo old > p.csv; chmod 600 p.csv; " + ShortRun + "--out p.csv",
         0,
         "",
         {"p.csv", "p.csv.json"},
         [](const ScratchDirectory& d) {
             struct stat status {};
             // The checks below read status, which holds only zeros if stat fails, hence the
             // ASSERT.
             ASSERT_EQ(stat(d.File("p.csv").c_str(), &status), 0);
             // The mask drops the file type bits that st_mode also carries and keeps the
             // permissions with the set-id and sticky bits.
             EXPECT_EQ(status.st_mode & 07777, 0600u);
             // Shows that the file really was replaced; an untouched p.csv would pass the
             // permission check too.
             EXPECT_TRUE(ReadFile(d.File("p.csv")).starts_with("run,seed,"));
         }},
        {"a file the user may not write",
         "chmod 777 .; echo old > ro.csv; chmod 444 ro.csv; $AS_USER " + ShortRun + "--out ro.csv",
         1,
         Program + "cannot write ro.csv: Permission denied\n",
         {"ro.csv"},
         [](const ScratchDirectory& d) { EXPECT_EQ(ReadFile(d.File("ro.csv")), "old\n"); }},
        {"the longest file name", ShortRun + "--landscape " + LongName(), 0, "", {LongName()}},
        {"a CSV name without room for its record",
         ShortRun + "--out " + LongName(),
         1,
         Program + "cannot write " + LongName() + ".json: File name too long\n",
         {}},
        {"a link to a file yet to be made",
         "ln -s made.csv link.csv; " + ShortRun + "--out link.csv",
         0,
         "",
         {"link.csv", "link.csv.json", "made.csv"},
         [](const ScratchDirectory& d) {
             // The output must go through the link to its target. Renaming a finished temporary
             // file onto link.csv would put a plain file in the link's place and leave made.csv
             // unmade.
             EXPECT_TRUE(std::filesystem::is_symlink(d.File("link.csv")));
             EXPECT_EQ(Lines(ReadFile(d.File("made.csv"))).size(), 4u);
         }},
        {"control characters in a path",
         ShortRun + "--out $'missing/a\\nb\\e[2J.csv'",
         1,
         Program + "cannot write missing/a\\nb\\x1b[2J.csv: No such file or directory\n",
         {}},
        {"a file name starting with a dash", ShortRun + "--out -h", 0, "", {"-h", "-h.json"}},
        {"help on a full device",
         "$B --help > /dev/full",
         1,
         Program + "cannot write standard output: No space left on device\n",
         {}},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new directory for each case, since names such as o.csv and land.txt recur and the
        // listing is compared whole.
        const ScratchDirectory directory;
        const ProgramResult result = RunShellScript(directory, c.Script);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(directory.Listing(), c.Listing);
        // Calling an empty std::function throws, so cases without a check of their own are passed
        // over.
        if (c.Check) c.Check(directory);
    }
}

// A picture needs its platform: one that cannot start stops the program
// before the run (100,000 cycles) is made.
TEST(OutputCases, PictureWithoutItsPlatformStopsBeforeTheRun)
{
    if (!BATCH_DRAWS_PICTURES) GTEST_SKIP() << "this build draws no pictures";
    const ScratchDirectory directory;
    // With both display variables empty, xcb finds no server to connect to even when the test is
    // run from a desktop session.
    const ProgramResult result =
        RunShellScript(directory, "QT_QPA_PLATFORM=xcb DISPLAY= WAYLAND_DISPLAY= $B --small 1 --cycles 100000 "
                                  "--out o.csv --map m.png");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, Program + "--plot and --map cannot be drawn: Qt's platform \"xcb\" does not start here "
                                    "(QT_QPA_PLATFORM); without it set they are drawn offscreen\n");
    // Not even o.csv or a temporary file may be left, although the CSV itself needs no platform.
    EXPECT_TRUE(directory.Listing().empty());
}

// A disk with room for the CSV but not for the landscape after it: neither
// old file is replaced.
TEST(OutputCases, NearlyFullDiskReplacesNoFile)
{
    const ScratchDirectory directory;
    const std::string disk = directory.File("disk");
    // The mount needs an existing directory to cover.
    std::filesystem::create_directory(disk);
    // Four pages: the two old files take two, the new CSV one, and the landscape needs three.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno) << "); not tested";
    const std::string oldFiles = "echo old > disk/ok.csv; echo old > disk/land.txt; ";
    const ProgramResult result =
        RunShellScript(directory, oldFiles + ShortRun + "--out disk/ok.csv --landscape disk/land.txt");
    // Everything is read before the unmount, which discards a tmpfs with its files. The checks
    // wait until after it.
    const std::string okCsv = ReadFile(disk + "/ok.csv");
    const std::string landTxt = ReadFile(disk + "/land.txt");
    std::vector<std::string> listing;
    for (const auto& entry : std::filesystem::directory_iterator(disk)) listing.push_back(entry.path().filename());
    // A directory iterator gives names in no particular order, so they are sorted for the
    // comparison.
    std::sort(listing.begin(), listing.end());
    umount(disk.c_str());
    EXPECT_EQ(result.Status, 1);
    // The error names the landscape, so the new CSV had been written by then. That ok.csv is still
    // old shows that no file is put in place until all are complete.
    EXPECT_EQ(result.Err, Program + "cannot write disk/land.txt: No space left on device\n");
    EXPECT_EQ(okCsv, "old\n");
    EXPECT_EQ(landTxt, "old\n");
    EXPECT_EQ(listing, (std::vector<std::string>{"land.txt", "ok.csv"}));
}

}  // namespace
