// Reading whole numbers, lists and ranges.
#include "ValueList.h"

#include "MarketBasics.h"
#include "VisibleText.h"

#include <charconv>
#include <limits>

namespace {

// Gives at least one part: empty text yields one empty part, and "2,,4" yields "2", "" and "4".
// Empty parts are kept so that ReadNumber refuses them instead of a stray separator passing
// unnoticed.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

[[noreturn]] void Refuse(std::string_view problem, const ValueRange& range)
{
    throw ValueError(Refusal(problem, range));
}

// The number in `text`; `malformed` names the problem when it is not a number at all.
std::int64_t ReadNumber(std::string_view text, const ValueRange& range, std::string_view malformed)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars consumes every digit even when the number overflows, so stop == end tells a
    // number beyond 64 bits from one with other text after it, which is malformed.
    if (error == std::errc::result_out_of_range && stop == end) {
        // Only digits here, but perhaps a great many of them.
        throw ValueError(NotAllowedText(Excerpt(text), range));
    }
    // Without the stop test "12x" would be read as 12.
    if (text.empty() || error != std::errc{} || stop != end) Refuse(malformed, range);
    return value;
}

void CheckAllowed(std::int64_t value, const ValueRange& range)
{
    if (const std::string reason = NotAllowedReason(range, value); !reason.empty()) throw ValueError(reason);
}

}  // namespace

ValueRange AtLeast(std::int64_t min)
{
    // With Max at the type's own limit, no span can end above it.
    return {min, std::numeric_limits<std::int64_t>::max(), 1, std::to_string(min) + " or more"};
}

ValueRange CycleRange()
{
    return CyclesLeftRange(0);
}

ValueRange CyclesLeftRange(std::int64_t cycle)
{
    // `cycle` must not exceed MostCycles, or Max falls below Min; at MostCycles itself only 0 is
    // left.
    const std::int64_t left = MostCycles - cycle;
    return {0, left, 1, "0 to " + std::to_string(left)};
}

ValueRange SeedRange()
{
    constexpr std::uint32_t Most = std::numeric_limits<std::uint32_t>::max();
    return {0, Most, 1, "0 to " + std::to_string(Most)};
}

ValueRange SwitchRange()
{
    return {0, 1, 1, "0 or 1"};
}

ValueRange ToleranceRange()
{
    return {0, NumCells, 1, "0 to " + std::to_string(NumCells)};
}

ValueRange ViableAboveRange()
{
    return {0, NumCells - 1, 1, "0 to " + std::to_string(NumCells - 1)};
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::string Refusal(std::string_view problem, const ValueRange& range)
{
    return std::string(problem) + "; allowed: " + range.Allowed;
}

std::string GivenMoreThanOnce(std::string_view name, std::size_t times)
{
    return std::string(name) + " is given " + (times == 2 ? std::string("twice") : std::to_string(times) + " times") +
           "; allowed: once";
}

std::int64_t ReadWholeNumber(std::string_view text, const ValueRange& range)
{
    // Form is checked before range, so "abc" is reported as no number and an out-of-range number
    // by its value.
    const std::int64_t value = ReadNumber(text, range, NotWholeNumber);
    CheckAllowed(value, range);
    return value;
}

std::vector<ValueSpan> ReadValueSpans(std::string_view text, const ValueRange& range)
{
    constexpr std::string_view Malformed = "not a number, list or range";
    std::vector<ValueSpan> spans;
    for (const std::string_view item : Split(text, ',')) {
        const auto bounds = Split(item, ':');
        if (bounds.size() > 3) Refuse(Malformed, range);
        const std::int64_t first = ReadNumber(bounds[0], range, Malformed);
        const std::int64_t bound = bounds.size() > 1 ? ReadNumber(bounds[1], range, Malformed) : first;
        const std::int64_t stride = bounds.size() > 2 ? ReadNumber(bounds[2], range, Malformed) : range.Step;
        // This and the next test must come before the span is worked out: a zero stride would
        // divide by zero, and a bound below first would wrap to a huge unsigned distance.
        if (stride < 1) Refuse("the step of a range must be 1 or more", range);
        if (bound < first) Refuse("a range must not run downwards", range);
        // Later values only rise from here, so Min needs no further check.
        CheckAllowed(first, range);
        // The k-th value after the first; in unsigned arithmetic, since it
        // may lie further from a negative first than a signed distance holds.
        const auto after = [&](std::uint64_t k) {
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(first) +
                                             k * static_cast<std::uint64_t>(stride));
        };
        // Last is rounded down to a value the stride reaches: "20:85:30" gives (85 - 20) / 30 = 2
        // strides, so 80. Only values of the span are checked, not the bound as written.
        const ValueSpan span{first, after((static_cast<std::uint64_t>(bound) - first) / stride), stride};
        // The range's values lie on its steps from Min to Max: the first of
        // the span that it does not allow is the second, off the steps, or
        // the first beyond Max.
        if (span.Count() > 1 && stride % range.Step != 0) CheckAllowed(after(1), range);
        // First is already known to be at most Max, so the subtraction cannot wrap. For 0 to 8,
        // "2:20:4" ends at 18; (8 - 2) / 4 + 1 = 2 strides names 10 as the first value refused.
        if (span.Last > range.Max)
            CheckAllowed(after((static_cast<std::uint64_t>(range.Max) - first) / stride + 1), range);
        spans.push_back(span);
    }
    return spans;
}

// Values are narrowed to int, so `range` must lie within it. Repeated values and the written order
// are kept.
std::vector<int> ReadValueList(std::string_view text, const ValueRange& range)
{
    std::vector<int> values;
    for (const ValueSpan& span : ReadValueSpans(text, range))
        for (std::int64_t value = span.First;; value += span.Stride) {
            values.push_back(static_cast<int>(value));
            // Leaving before the increment keeps value from stepping past Last, which could
            // overflow near the 64-bit limit.
            if (value == span.Last) break;
        }
    return values;
}
