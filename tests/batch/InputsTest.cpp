// The built program against inputs that a careless or a hostile user gives
// it: an output that names an input, an input that never ends or holds any
// bytes, standard output named as "-", and no thread left to run on.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string Program = "steeplewood-batch: ";
// A piece of shell script that makes a valid design in the scratch directory. The doubled
// backslash leaves the \n for printf to turn into a line break.
const std::string Design = "printf 'large,small\\n1,2\\n' > d.csv; ";
// Saves a state after two cycles, which is why the cases below expect cycle 2 in a state that was
// left alone.
const std::string State = "$B --small 1 --cycles 2 --seed 1 --quiet --save-state S.state --out /dev/null; ";
const std::string OnlyInput = "a file that is not an input (only --save-state may update the --start state)";

// One script with the status and the whole standard error it must give. Check looks at the files
// or the standard output afterwards and may be left out.
struct InputCase {
    const char* Name;
    std::string Script;
    int Status;
    std::string Err;
    std::function<void(const ScratchDirectory&, const ProgramResult&)> Check = nullptr;
};

TEST(Inputs, OutputsNeverReplaceInputsAndOddInputsAreRefusedShortly)
{
    // Makes a Check that compares a file with its old text. The inner function copies both
    // pointers, since it runs long after this call has returned; the string literals they point to
    // last as long as the program.
    const auto unchanged = [](const char* file, const char* text) {
        return [=](const ScratchDirectory& directory, const ProgramResult&) {
            EXPECT_EQ(ReadFile(directory.File(file)), text);
        };
    };
    // The line breaks on both sides make the number match whole, so cycle 2 is not found in cycle
    // 20.
    const auto stateAtCycle = [](const char* cycle) {
        return [=](const ScratchDirectory& directory, const ProgramResult&) {
            EXPECT_NE(ReadFile(directory.File("S.state")).find(std::string("\ncycle ") + cycle + "\n"),
                      std::string::npos);
        };
    };
    const std::string startedAt2 = "the same file as the input --start \"S.state\", which it would replace; allowed: ";
    // A refused run must leave the state at cycle 2. The one allowed update runs 3 cycles on from
    // there and so ends at 5.
    const InputCase cases[] = {
        {"the CSV over the design", Design + "exec $B --design d.csv --cycles 1 --out d.csv", 2,
         Program + "--out \"d.csv\": the same file as the input --design \"d.csv\", which it would replace; allowed: " +
             OnlyInput + "\n",
         unchanged("d.csv", "large,small\n1,2\n")},
        {"the CSV over the design through a hard link",
         Design + "ln d.csv o.csv; exec $B --design d.csv --cycles 1 --out o.csv", 2,
         Program + "--out \"o.csv\": the same file as the input --design \"d.csv\", which it would replace; allowed: " +
             OnlyInput + "\n",
         unchanged("d.csv", "large,small\n1,2\n")},
        {"the CSV over the state", State + "exec $B --start S.state --cycles 1 --out S.state", 2,
         Program + "--out \"S.state\": " + startedAt2 + OnlyInput + "\n", stateAtCycle("2")},
        {"the landscape over the state through a symbolic link",
         State + "ln -s S.state link; exec $B --start S.state --cycles 1 --out o.csv --landscape link", 2,
         Program + "--landscape \"link\": " + startedAt2 + OnlyInput + "\n", stateAtCycle("2")},
        {"a state updated in place", State + "exec $B --start S.state --cycles 3 --save-state S.state --out o.csv", 0,
         "", stateAtCycle("5")},
        {"- for standard output", "exec $B --small 1 --cycles 1 --seed 1 --out -", 0, "",
         [](const ScratchDirectory& directory, const ProgramResult& result) {
             // The header and the rows of cycles 0 and 1.
             EXPECT_EQ(Lines(result.Out).size(), 3u);
             // Neither a file named "-" nor a record may appear.
             EXPECT_TRUE(directory.Listing().empty());
         }},
        {"a design that never ends", "exec $B --design /dev/zero", 2,
         Program + "--design \"/dev/zero\": the file is longer than 1048576 bytes; allowed: a design of at most that "
                   "size (tens of thousands of points)\n"},
        {"a design with a huge field of control characters",
         "{ printf 'large,small\\n'; head -c 900000 /dev/zero | tr '\\0' '\\033'; printf ',1\\n'; } > d.csv; "
         "exec $B --design d.csv",
         2,
         Program + "--design \"d.csv\": line 2, column large: \"" +
             [] {
                 std::string escapes;
                 // The message shows the first 40 bytes of the field, each as four characters, and
                 // then "...". So 900,000 control bytes become 160 harmless characters instead of
                 // flooding the terminal.
                 for (int i = 0; i < 40; ++i) escapes += "\\x1b";
                 return escapes;
             }() +
             "...\": not a whole number; allowed: 0 to 3\n"},
        // LeakSanitizer's check at the end would need a thread of its own.
        {"no thread left for the workers",
         "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"; ulimit -u 1; "
         "exec $AS_USER $B --small 1 --replicates 4 --jobs 2 --out -",
         1,
         Program + "cannot start the worker threads: Resource temporarily unavailable; try fewer with --jobs, or end "
                   "other programs (the limit: ulimit -u)\n"},
        {"a record of arguments that are not UTF-8", "exec $B --small 1 --cycles 1 --seed 1 --out $'caf\\xe9.csv'", 0,
         "",
         [](const ScratchDirectory& directory, const ProgramResult&) {
             // The byte e9 alone is not UTF-8. The file's name keeps it as it was given, and the
             // record's name with it.
             const std::string record = ReadFile(directory.File("caf\xe9.csv.json"));
             // Inside the record the byte becomes the escape of U+FFFD, the replacement character,
             // so that the JSON stays valid text.
             EXPECT_NE(record.find("\"--out\", \"caf\\ufffd.csv\""), std::string::npos) << record;
             EXPECT_EQ(record.find('\xe9'), std::string::npos);
         }},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new directory for each case, so that files of the same name, such as d.csv and o.csv,
        // never meet.
        const ScratchDirectory directory;
        const ProgramResult result = RunShellScript(directory, c.Script);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Err, c.Err);
        // Runs even when the status or the message was wrong, so one failure shows what became of
        // the files too.
        if (c.Check) c.Check(directory, result);
    }
}

}  // namespace
