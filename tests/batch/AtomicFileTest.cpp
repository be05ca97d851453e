// Files written whole or not at all, and the program's status and message
// when a file cannot be written.
#include "AtomicFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Checks files that appear at their path only on commit, first through AtomicFile objects in
// scratch directories, then through the executable as a child process that is sent signals, and
// last with signals aimed at the committing thread itself. The checks read the contents at the
// final path and the directory listing, where a temporary file left behind would show. The inner
// blocks matter: a file that was not committed is cleaned up by its destructor at the closing
// brace, so the checks come after it.
TEST(AtomicFile, CommitPutsTheWholeFileInPlace)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("out.csv");
    const std::string big(100000, 'x');  // more than one block
    {
        AtomicFile file(path);
        file.Write("head\n");
        file.Write(big);
        // The one entry is the temporary file, which lies in the same directory as the final path.
        EXPECT_EQ(directory.Listing().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing at the path before the commit";
        file.Commit();
    }
    EXPECT_EQ(ReadFile(path), "head\n" + big);
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"out.csv"});
}

TEST(AtomicFile, WithoutCommitTheOldFileStaysAndNothingIsLeft)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("out.csv");
    std::ofstream(path) << "old\n";
    {
        AtomicFile file(path);
        // The block ends without a commit, so the destructor has to remove the temporary file and
        // leave the old one untouched.
        file.Write(std::string(200000, 'y'));
    }
    EXPECT_EQ(ReadFile(path), "old\n");
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"out.csv"});
}

TEST(AtomicFile, FilesCommittedTogetherAreAllReplacedOrNone)
{
    const ScratchDirectory directory;
    std::ofstream(directory.File("a.csv")) << "old a\n";
    std::ofstream(directory.File("b.txt")) << "old b\n";
    {
        AtomicFile a(directory.File("a.csv"));
        AtomicFile b(directory.File("b.txt"));
        a.Write("new a\n");
        b.Write(std::string(60000, 'b'));  // still buffered: written out on the commit
        // A file size limit that the second file passes and the first does not.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The limit holds for the whole process, so it is put back after the throw; otherwise
        // later tests would write under it.
        const rlimit previous = limit;
        // 32768 lies between the two sizes: the 6 bytes of the first file fit and the 60000 of the
        // second do not. Only the soft limit is lowered, so it can be raised again without
        // privileges.
        limit.rlim_cur = 32768;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        AtomicFile* const files[] = {&a, &b};
        EXPECT_THROW(AtomicFile::CommitAll(files), FileError);
        setrlimit(RLIMIT_FSIZE, &previous);
    }
    // The new contents of a.csv fit within the limit, so the old text here shows that no file is
    // replaced before the others are known to be written.
    EXPECT_EQ(ReadFile(directory.File("a.csv")), "old a\n");
    EXPECT_EQ(ReadFile(directory.File("b.txt")), "old b\n");
    EXPECT_EQ(directory.Listing(), (std::vector<std::string>{"a.csv", "b.txt"}));
}

TEST(AtomicFile, PipeIsWrittenAsItIsNotReplaced)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own.
    std::thread reader([&] { received = ReadFile(path); });
    {
        AtomicFile file(path);
        file.Write("through the pipe\n");
        file.Commit();
    }
    // The reader returns when the writing end is closed; `received` must not be looked at before
    // the join.
    reader.join();
    EXPECT_EQ(received, "through the pipe\n");
    // A rename onto the path would have left a regular file here.
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"pipe"});
}

TEST(AtomicFile, SymbolicLinkKeepsPointingAtTheNewFile)
{
    const ScratchDirectory directory;
    const std::string target = directory.File("target.csv");
    const std::string link = directory.File("link.csv");
    std::ofstream(target) << "old\n";
    std::filesystem::create_symlink(target, link);
    {
        AtomicFile file(link);
        file.Write("new\n");
        file.Commit();
    }
    // A rename onto the link's own path would have replaced the link and left the old text in
    // target.csv.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new\n");
    EXPECT_EQ(directory.Listing(), (std::vector<std::string>{"link.csv", "target.csv"}));
}

TEST(AtomicFile, UnwritablePathNamesTheFileAndTheReason)
{
    const ScratchDirectory directory;
    std::ofstream(directory.File("plain")) << "a file, not a directory\n";
    struct Case {
        std::string Path;
        std::string Reason;
    };
    // A parent that does not exist, a parent that is a plain file, and a path that is itself a
    // directory.
    const Case cases[] = {
        {directory.File("missing/out.csv"), "No such file or directory"},
        {directory.File("plain/out.csv"), "Not a directory"},
        {directory.Path().string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        try {
            // The constructor alone has to throw, so a path that cannot be written is known before
            // there is anything to write.
            AtomicFile file(c.Path);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "cannot write " + c.Path + ": " + c.Reason);
        }
    }
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"plain"});
}

TEST(AtomicFile, ExecutableFailsWithStatusOneAndOneLineBeforeRunning)
{
    const ScratchDirectory directory;
    for (const char* option : {"--out", "--landscape"}) {
        SCOPED_TRACE(option);
        const std::string path = directory.File("missing/end.txt");
        const ProgramResult result = RunExecutable({"--small", "1", "--cycles", "100000", option, path});
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, "steeplewood-batch: cannot write " + path + ": No such file or directory\n");
        // With --landscape the CSV goes to standard output, so nothing there means that not even
        // the header came before the failure.
        EXPECT_EQ(result.Out, "");
    }
    EXPECT_TRUE(directory.Listing().empty());
}

// Starts the executable through the shell, with `shellSetUp` run first (a
// signal ignored there stays ignored in the program), and waits until its
// temporary output files (the CSV and its record) exist, so that a signal
// sent next comes mid-run: spontaneous conversion keeps every cycle busy,
// however fast a settled cycle is.
pid_t StartSweepWritingTo(const ScratchDirectory& directory, const std::string& out, const std::string& shellSetUp)
{
    // `exec` puts the program in the shell's own process, so the pid from posix_spawn is the one
    // that kill and waitpid reach. $0 and $1 are the two arguments after the script, which spares
    // quoting the paths.
    const std::string script = shellSetUp + " exec \"$0\" --small 1 --kindlewick --cycles 100000 --quiet --out \"$1\"";
    const char* arguments[] = {"/bin/sh", "-c", script.c_str(), BATCH_EXECUTABLE, out.c_str(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(arguments), environ), 0);
    // At most 1000 waits of 10 ms, about ten seconds; after that the check below fails instead of
    // the test hanging.
    for (int wait = 0; wait < 1000 && directory.Listing().size() < 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(directory.Listing().size(), 2u);
    return child;
}

TEST(AtomicFile, InterruptedSweepLeavesNoFile)
{
    const ScratchDirectory directory;
    const pid_t child = StartSweepWritingTo(directory, directory.File("out.csv"), "");
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    // The program has to die of the signal, not exit with a status, so that whoever started it
    // sees an interruption.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    // Two temporary files were there when the signal was sent, so an empty listing means that both
    // were removed and neither was put in place.
    EXPECT_TRUE(directory.Listing().empty());
}

TEST(AtomicFile, SignalIgnoredAtStartStaysIgnored)
{
    const ScratchDirectory directory;
    const pid_t child = StartSweepWritingTo(directory, directory.File("out.csv"), "trap '' HUP;");
    kill(child, SIGHUP);
    // Gives the hang-up time to act: if it did, the program would end of SIGHUP before SIGTERM
    // arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the hang-up did not end the run";
    EXPECT_TRUE(directory.Listing().empty());
}

// What a stop signal's handler sees of files committed together: all of them
// in place or none, never some (the final paths as C strings, readable in a handler).
constexpr int FilesTogether = 8;
char FinalPaths[FilesTogether][4096];
// Set only around CommitAll. Outside it the files are unlinked one by one, when seeing some of
// them is normal.
volatile std::sig_atomic_t Committing = 0;
volatile std::sig_atomic_t HandlerRuns = 0;
volatile std::sig_atomic_t SomeFilesSeen = 0;

// Counts the final paths that exist at the moment the signal acts. None or all 8 is as it should
// be; 1 to 7 means a commit was seen half done. POSIX allows access() in a handler.
void CountFilesInPlace(int)
{
    if (!Committing) return;
    const int savedErrno = errno;  // the interrupted code may be about to read it
    int inPlace = 0;
    for (const char* path : FinalPaths) inPlace += access(path, F_OK) == 0 ? 1 : 0;
    errno = savedErrno;
    // Written out because C++20 deprecates ++ on a volatile object.
    if (inPlace != 0 && inPlace != FilesTogether) SomeFilesSeen = SomeFilesSeen + 1;
    HandlerRuns = HandlerRuns + 1;
}

TEST(AtomicFile, StopSignalsWaitUntilEveryFileOfACommitIsInPlace)
{
    const ScratchDirectory directory;
    for (int i = 0; i < FilesTogether; ++i)
        std::snprintf(FinalPaths[i], sizeof FinalPaths[i], "%s/f%d", directory.Path().c_str(), i);
    struct sigaction counting {};
    struct sigaction previous {};
    counting.sa_handler = &CountFilesInPlace;
    // Lets interrupted system calls resume where they can, instead of failing with EINTR under the
    // stream of signals.
    counting.sa_flags = SA_RESTART;
    sigemptyset(&counting.sa_mask);
    sigaction(SIGINT, &counting, &previous);

    std::atomic<bool> sending{true};
    // The signals go to this thread, not to the process, where the sender could receive them and
    // leave the commit undisturbed.
    const pthread_t committer = pthread_self();
    std::thread sender([&] {
        while (sending) {
            pthread_kill(committer, SIGINT);
            std::this_thread::yield();
        }
    });
    // Where a signal lands is chance, so many rounds give it many chances to fall between two
    // renames.
    for (int round = 0; round < 60; ++round) {
        // Files left from the round before would make the count 8 from the start and hide a
        // partial commit.
        for (const char* path : FinalPaths) unlink(path);
        std::vector<std::unique_ptr<AtomicFile>> files;
        std::vector<AtomicFile*> together;
        for (const char* path : FinalPaths) {
            files.push_back(std::make_unique<AtomicFile>(path));
            files.back()->Write("x");
            together.push_back(files.back().get());
        }
        Committing = 1;
        AtomicFile::CommitAll(together);
        Committing = 0;
    }
    // The sender must be gone before the previous handling returns: a late SIGINT could then end
    // the test program.
    sending = false;
    sender.join();
    sigaction(SIGINT, &previous, nullptr);
    // Without a signal handled during a commit, the next check would pass without having tested
    // anything.
    EXPECT_GT(HandlerRuns, 0);
    EXPECT_EQ(SomeFilesSeen, 0) << "a signal acted between the renames of one commit";
}

// A program that ends right after its commit keeps the signals held: one
// that comes then cannot report the committed run as stopped.
TEST(AtomicFile, HeldSignalsStayHeldAfterTheCommit)
{
    const ScratchDirectory directory;
    // A null new mask changes nothing and only reads this thread's current one.
    const auto blocked = [] {
        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        return sigismember(&mask, SIGTERM) == 1;
    };
    AtomicFile acting(directory.File("a"));
    AtomicFile* const first = &acting;
    AtomicFile::CommitAll({&first, 1});
    EXPECT_FALSE(blocked());
    AtomicFile held(directory.File("b"));
    AtomicFile* const second = &held;
    AtomicFile::CommitAll({&second, 1}, AtomicFile::AfterCommit::HoldSignals);
    EXPECT_TRUE(blocked());
    // HoldSignals leaves the thread's mask changed, so the stop signals are unblocked by hand;
    // later tests in this process would otherwise run with them held.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
    EXPECT_EQ(directory.Listing(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
