// Writing a saved state as text and reading it back with every check.
#include "StateFile.h"

#include "InputFile.h"
#include "LandscapeText.h"
#include "Sha256.h"
#include "ValueList.h"
#include "VisibleText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Writes a SavedState as lines of text and reads it back, in one fixed order that StateText and
// ReadState must share. Reading goes through a single LineReader, whose line count lets a refusal
// name its line. Each value is first checked against its own range; the tables and maps are then
// checked against a MarketState derived from the parameters, and the counts against the maps. That
// is why the parameters come first. The first problem throws StateFileError, so a caller gets a
// whole state or none.
constexpr std::string_view FormatName = "steeplewood-state";
constexpr int FormatVersion = 1;
constexpr char NotInUse = '-';  // the size class of a church not in use

std::string AffiliationName(int k)
{
    const std::string code(1, ColourCodes[k]);
    return k == 0 ? "no religion (" + code + ")" : "church " + std::to_string(k) + " (" + code + ")";
}

std::string JoinedWith(const std::string& separator, const std::vector<std::string>& items)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i == 0 ? "" : separator) + items[i];
    return joined;
}

// Splits at spaces, and a run of several gives no empty words. The words are views into `text`,
// which must outlive them.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        // After the last word find returns npos, which the minimum turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The text's lines in order, each numbered from 1, without its line end.
class LineReader {
public:
    explicit LineReader(std::string_view text) : Rest(text) {}

    // The next line; `expected` says what it should hold, for the message when the text has ended.
    std::string_view Next(const std::string& expected)
    {
        if (Rest.empty()) throw StateFileError(Number + 1, "the file ends here; expected " + expected);
        ++Number;
        const std::size_t end = Rest.find('\n');
        std::string_view line = Rest.substr(0, end);
        // A last line without a newline uses up all the rest. Without the test, npos + 1 would
        // wrap to 0, nothing would be removed, and the same line would come again and again.
        Rest.remove_prefix(end == std::string_view::npos ? Rest.size() : end + 1);
        // Accepts files saved with Windows line ends.
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

    // The value of the next line, which must be `key` and a value.
    std::string_view Value(std::string_view key)
    {
        const std::string expected = '"' + std::string(key) + " ...\"";
        const std::string_view line = Next(expected);
        // The space after the key is part of the check, so that asking for "generator" refuses a
        // "generator-kind" line instead of taking its tail as the value. The size test comes
        // before the index, for a line that is only the key.
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ' ')
            Fail("expected " + expected + "; found " + QuotedExcerpt(line));
        return line.substr(key.size() + 1);
    }

    bool AtEnd() const { return Rest.empty(); }
    // Whether the next line is `key` and a value, without reading it.
    bool NextHasKey(std::string_view key) const { return Rest.starts_with(std::string(key) + ' '); }
    // The number of the line last read.
    int Line() const { return Number; }

    // Names the line last read, so it is for a problem in that line; one found later about an
    // earlier line needs that line's number kept and StateFileError thrown directly.
    [[noreturn]] void Fail(const std::string& problem) const { throw StateFileError(Number, problem); }

private:
    std::string_view Rest;
    int Number = 0;
};

// Adds the line and the name of the value to the range reader's own message. `lines` is a
// reference, so although the callers read the line within the same call, Fail sees its number.
// Fail does not return, hence no value after the catch.
std::int64_t WholeNumber(const LineReader& lines, std::string_view text, const std::string& what,
                         const ValueRange& range)
{
    try {
        return ReadWholeNumber(text, range);
    } catch (const ValueError& error) {
        lines.Fail(what + ' ' + QuotedExcerpt(text) + ": " + error.what());
    }
}

// The cast to 32 bits loses nothing only as long as SeedRange stays within them.
std::uint32_t Seed(LineReader& lines, std::string_view key)
{
    return static_cast<std::uint32_t>(WholeNumber(lines, lines.Value(key), std::string(key), SeedRange()));
}

// Only a generator other than the default has a `generator-kind` line, so
// that every state of the default one reads and writes as it always did.
constexpr std::string_view GeneratorKindKey = "generator-kind";

GeneratorKind ReadGeneratorKind(LineReader& lines)
{
    // Looks ahead without reading, so that when the line is absent the `generator` line is still
    // the next one.
    if (!lines.NextHasKey(GeneratorKindKey)) return GeneratorKind::Lcg32;
    const std::string_view name = lines.Value(GeneratorKindKey);
    const std::optional<GeneratorKind> kind = GeneratorNamed(name);
    if (!kind) lines.Fail("generator-kind " + QuotedExcerpt(name) + " is not known; allowed: " + GeneratorNames());
    return *kind;
}

// The generator's whole state: a seed, or a 64-bit state for pcg32.
std::uint64_t GeneratorState(LineReader& lines, GeneratorKind kind)
{
    if (kind == GeneratorKind::Lcg32) return Seed(lines, "generator");
    const std::string_view text = lines.Value("generator");
    std::uint64_t state = 0;
    // Read straight into 64 unsigned bits, because WholeNumber returns a signed number that cannot
    // hold the upper half of the range. A minus sign, trailing characters and
    // 18446744073709551616, one too many, are all refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), state);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || text.front() == '+')
        lines.Fail("generator " + QuotedExcerpt(text) + ": allowed: a whole number from 0 to 18446744073709551615");
    return state;
}

// The church sizes and starting counts that a state's parameters give.
std::unique_ptr<MarketState> DerivedFrom(const ParameterValues& values)
{
    // Kept on the heap because of its size. ReadState measures the rest of the file by it:
    // NumChurches says which affiliations are in use, the size limits which classes are possible,
    // and the start tables must equal its own.
    auto derived = std::make_unique<MarketState>();  // about 220 KB
    derived->StoreParameters(values);
    derived->CountChurches();
    return derived;
}

// The twelve values of a table line, one per affiliation.
std::vector<std::string_view> TableWords(LineReader& lines, std::string_view key)
{
    const std::vector<std::string_view> words = Words(lines.Value(key));
    if (words.size() != NumAffiliations)
        lines.Fail(std::string(key) + " has " + std::to_string(words.size()) + " entries; expected " +
                   std::to_string(NumAffiliations) + ", one per affiliation");
    return words;
}

// Reads one count for each affiliation, used or not. With 3 churches, entries 0 to 3 may be
// anything from 0 to NumCells, and entries 4 and up must be 0. Whether the counts agree with the
// map is checked later, by CheckCountsMatchMap.
CountTable ReadCounts(LineReader& lines, std::string_view key, const MarketState& derived)
{
    const std::vector<std::string_view> words = TableWords(lines, key);
    CountTable counts{};
    for (int k = 0; k < NumAffiliations; ++k) {
        const bool inUse = k <= derived.NumChurches;
        const std::string what =
            std::string(key) + ": the count of " + AffiliationName(k) + (inUse ? "" : ", not in use,");
        const ValueRange range =
            inUse ? ValueRange{0, NumCells, 1, "0 to " + std::to_string(NumCells)} : ValueRange{0, 0, 1, "0"};
        counts[k] = static_cast<std::int32_t>(WholeNumber(lines, words[k], what, range));
    }
    return counts;
}

// The classes that the size-class rules can ever give `church`. Spontaneous
// conversions move counts without reclassifying, so a class may stay with any
// count; but a class that needs more members than there are people is out of
// reach, unless set-up gives it.
std::string PossibleClasses(const MarketState& derived, int church)
{
    if (church == 0) return {NoReligionClass};
    if (church > derived.NumChurches) return {NotInUse};
    std::string classes;
    // A limit equal to NumCells already rules the class out, since a church would need one member
    // more than there are people. The first NumLgRels churches may be large whatever the limit, as
    // set-up makes them so.
    if (church <= derived.NumLgRels || derived.LargeSize < NumCells) classes += LargeClass;
    if (derived.HalfLargeSize < NumCells) classes += UpperMiddleClass;
    classes += LowerMiddleClass;
    classes += SmallClass;
    return classes;
}

// Checks each class against PossibleClasses only, not against the church's count, since a class
// may lag behind its count.
ClassTable ReadClasses(LineReader& lines, std::string_view key, const MarketState& derived)
{
    const std::vector<std::string_view> words = TableWords(lines, key);
    ClassTable classes{};
    for (int k = 0; k < NumAffiliations; ++k) {
        const std::string possible = PossibleClasses(derived, k);
        // The length is tested first, so that a longer word is refused and not judged by its first
        // character.
        if (words[k].size() != 1 || possible.find(words[k][0]) == std::string::npos) {
            std::vector<std::string> allowed;
            for (const char c : possible) allowed.emplace_back(1, c);
            lines.Fail(std::string(key) + ": " + AffiliationName(k) + (k > derived.NumChurches ? ", not in use," : "") +
                       " has class " + QuotedExcerpt(words[k]) + "; allowed: " + JoinedWith(", ", allowed));
        }
        // A church not in use has the class '\0' in memory and '-' in the file; StateText makes
        // the opposite change.
        classes[k] = words[k][0] == NotInUse ? '\0' : words[k][0];
    }
    return classes;
}

// The heading `key`, then 100 rows of 100 codes of the affiliations in use.
Grid ReadMap(LineReader& lines, const std::string& key, const std::string& name, const MarketState& derived)
{
    const std::string_view heading = lines.Next(QuotedExcerpt(key));
    if (heading != key) lines.Fail("expected " + QuotedExcerpt(key) + "; found " + QuotedExcerpt(heading));
    std::vector<std::string> codes;
    for (int k = 0; k <= derived.NumChurches; ++k) codes.emplace_back(1, ColourCodes[k]);
    Grid map{};
    for (int row = 0; row < GridSide; ++row) {
        const std::string_view line = lines.Next("row " + std::to_string(row + 1) + " of 100 of the " + name);
        // The exact length is required before any character is looked at, so the loop below cannot
        // run past the line.
        if (line.size() != GridSide)
            lines.Fail("a row of the " + name + " has " + std::to_string(GridSide) + " colour codes; this one has " +
                       std::to_string(line.size()));
        for (int column = 0; column < GridSide; ++column) {
            const int k = AffiliationOf(line[column]);
            // Refuses unknown characters, for which AffiliationOf is negative, and also the codes
            // of churches not in use: with 3 churches, the code of church 4 is an error.
            if (k < 0 || k > derived.NumChurches)
                lines.Fail("character " + std::to_string(column + 1) + " is " + QuotedExcerpt(line.substr(column, 1)) +
                           ", not the colour code of an affiliation in use; allowed: " + JoinedWith(", ", codes));
            // Cells lie row by row: row 2, column 5, counted from 0, is cell 2 * 100 + 5 = 205.
            map[row * GridSide + column] = line[column];
        }
    }
    return map;
}

// Needs a map of valid codes, as ReadMap returns: a negative affiliation would count outside the
// table.
CountTable Tally(const Grid& map)
{
    CountTable counts{};
    for (const char code : map) ++counts[AffiliationOf(code)];
    return counts;
}

// Takes the line to blame from the caller, because by the time the map is read the reader stands
// at the map's last row.
void CheckCountsMatchMap(int line, const CountTable& counts, const Grid& map, const std::string& countsName,
                         const std::string& mapName)
{
    const CountTable held = Tally(map);
    for (int k = 0; k < NumAffiliations; ++k)
        if (counts[k] != held[k])
            throw StateFileError(line, countsName + " gives " + AffiliationName(k) + " " + std::to_string(counts[k]) +
                                           " people but the " + mapName + " holds " + std::to_string(held[k]));
}

// Puts a space before each entry, so the line reads as a key and a value, the form that TableWords
// takes apart again.
void AppendTable(std::string& text, const char* key, const auto& table, const auto& word)
{
    text += key;
    for (const auto& entry : table) text += ' ' + word(entry);
    text += '\n';
}

}  // namespace

StateFileError::StateFileError(int line, const std::string& problem)
    : std::runtime_error("line " + std::to_string(line) + ": " + problem), LineNumber(line)
{
}

// For a problem that no single line causes: a file that cannot be read, or a generator that the
// program does not run.
StateFileError::StateFileError(const std::string& problem) : std::runtime_error(problem) {}

std::string StateText(const SavedState& state)
{
    std::string text = std::string(FormatName) + ' ' + std::to_string(FormatVersion) + '\n';
    for (int p = 0; p < NumParameters; ++p)
        text += std::string(ParameterTable[p].Option) + ' ' + std::to_string(state.Values[p]) + '\n';
    for (const OptionInfo& option : OptionTable)
        text += std::string(option.Option) + ' ' + (state.Options.*option.Field ? "1" : "0") + '\n';
    text += "placement-seed " + std::to_string(state.PlacementSeed) + '\n';
    text += "cycle " + std::to_string(state.Cycle) + '\n';
    if (state.Kind != GeneratorKind::Lcg32)
        text += std::string(GeneratorKindKey) + ' ' + std::string(GeneratorName(state.Kind)) + '\n';
    text += "generator " + std::to_string(state.Generator) + '\n';
    const auto count = [](std::int32_t n) { return std::to_string(n); };
    // Each class has to be a visible word of one character, or the line would not split into one
    // word per affiliation when read.
    const auto sizeClass = [](char c) { return std::string(1, c == '\0' ? NotInUse : c); };
    AppendTable(text, "census", state.Census, count);
    AppendTable(text, "classes", state.SizeClass, sizeClass);
    AppendTable(text, "start-census", state.StartCensus, count);
    AppendTable(text, "start-classes", state.StartSizeClass, sizeClass);
    // The rows must end in a newline, or the next heading would join the last of them.
    text += "landscape\n" + LandscapeText(state.Landscape);
    text += "start-landscape\n" + LandscapeText(state.StartLandscape);
    return text;
}

SavedState ReadState(std::string_view text)
{
    LineReader lines(text);
    SavedState state;

    const std::string header = std::string(FormatName) + ' ' + std::to_string(FormatVersion);
    const std::string_view first = lines.Next(QuotedExcerpt(header));
    // Tells a state of another format version from a file of another kind: "steeplewood-state 2"
    // is refused for its version 2, other text as not a state file.
    if (first.starts_with(std::string(FormatName) + ' ') && first != header)
        lines.Fail("state format " + QuotedExcerpt(first.substr(FormatName.size() + 1)) +
                   " is not known; allowed: " + std::to_string(FormatVersion));
    if (first != header)
        lines.Fail("not a state file: expected " + QuotedExcerpt(header) + "; found " + QuotedExcerpt(first));

    // Keeps the line of the Small parameter for the check after the loop, when the reader has
    // already moved on to later parameters.
    int smallLine = 0;
    for (int p = 0; p < NumParameters; ++p) {
        const char* name = ParameterTable[p].Option;
        state.Values[p] = static_cast<int>(WholeNumber(lines, lines.Value(name), name, ParameterRange(p)));
        if (p == Small) smallLine = lines.Line();
    }
    // Each value is allowed, so what is left to refuse is a market without a church.
    if (const std::string reason = InadmissibleReason(state.Values); !reason.empty())
        throw StateFileError(smallLine, reason);
    for (const OptionInfo& option : OptionTable)
        state.Options.*option.Field = WholeNumber(lines, lines.Value(option.Option), option.Option, SwitchRange());
    state.PlacementSeed = Seed(lines, "placement-seed");
    state.Cycle = WholeNumber(lines, lines.Value("cycle"), "cycle", CycleRange());
    // The kind has to be known first, since it decides whether the next line is read as a seed or
    // as a 64-bit state.
    state.Kind = ReadGeneratorKind(lines);
    state.Generator = GeneratorState(lines, state.Kind);

    // Made only after the parameters have passed their checks, and before the first table, which
    // needs NumChurches.
    const std::unique_ptr<MarketState> derived = DerivedFrom(state.Values);
    state.Census = ReadCounts(lines, "census", *derived);
    // The counts can only be compared once the map is read, more than a hundred lines further on,
    // so their line is kept for the message.
    const int censusLine = lines.Line();
    state.SizeClass = ReadClasses(lines, "classes", *derived);
    state.StartCensus = ReadCounts(lines, "start-census", *derived);
    // The starting counts are no free choice: they follow from the parameters, so a file that
    // gives others contradicts itself.
    for (int k = 0; k < NumAffiliations; ++k)
        if (state.StartCensus[k] != derived->StartCensus[k])
            lines.Fail("start-census gives " + AffiliationName(k) + " " + std::to_string(state.StartCensus[k]) +
                       " people; the parameters give it " + std::to_string(derived->StartCensus[k]));
    state.StartSizeClass = ReadClasses(lines, "start-classes", *derived);
    // The same holds for the starting classes, whereas the current ones need only be possible.
    for (int k = 0; k < NumAffiliations; ++k)
        if (state.StartSizeClass[k] != derived->StartSizeClass[k])
            lines.Fail("start-classes gives " + AffiliationName(k) + " class " +
                       std::string(1, state.StartSizeClass[k]) + "; the parameters give it class " +
                       std::string(1, derived->StartSizeClass[k]));

    state.Landscape = ReadMap(lines, "landscape", "landscape", *derived);
    CheckCountsMatchMap(censusLine, state.Census, state.Landscape, "census", "landscape");
    // The start map's heading is the next line. A mismatch is reported there and not at
    // start-census, because those counts have already been found equal to what the parameters
    // give, which leaves the map at fault.
    const int startMapLine = lines.Line() + 1;
    state.StartLandscape = ReadMap(lines, "start-landscape", "start landscape", *derived);
    CheckCountsMatchMap(startMapLine, state.StartCensus, state.StartLandscape, "start-census", "start landscape");
    // The newline of the last row was removed with it, so anything left is extra, even one blank
    // line. Reading that line first makes Fail name it instead of the last row.
    if (!lines.AtEnd()) {
        lines.Next("");
        lines.Fail("the file goes on after the start landscape; a state file ends with its last row");
    }
    return state;
}

SavedState ReadStateFile(const std::string& path, std::string* sha256)
{
    std::string text;
    try {
        // Only system errors are turned into a StateFileError; other exceptions pass through as
        // they are.
        text = ReadInputFile(path);
    } catch (const std::system_error& error) {
        throw StateFileError("cannot read it: " + std::string(std::strerror(error.code().value())));
    }
    SavedState state = ReadState(text);
    // Hashes the very bytes that were parsed instead of reading the file again, so the digest fits
    // the state even if the file changes meanwhile. A state that is refused leaves `*sha256`
    // untouched.
    if (sha256) *sha256 = Sha256Hex(text);
    return state;
}

// ReadState accepts every generator it knows by name, so a program that runs only the default one
// has to call this on the state before going on with it.
void RequireDefaultGenerator(const SavedState& state)
{
    if (state.Kind == GeneratorKind::Lcg32) return;
    throw StateFileError("this state was run with the " + std::string(GeneratorName(state.Kind)) +
                         " generator, which only the batch program and the Python package run; this program runs the " +
                         std::string(GeneratorName(GeneratorKind::Lcg32)) + " generator only");
}
