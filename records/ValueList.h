// Reading values written as text, the one reader for every front end: whole
// numbers, and the lists ("2,4,6") and ranges ("2:8", "20:80:10") that a
// swept parameter accepts, each checked against the values it may take.
#pragma once

#include "Parameters.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A value that is refused; what() says what is wrong and what is allowed,
// "9 is not allowed; allowed: 0 to 8", to follow the name of where it was.
class ValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Whole numbers from `min` up: "1 or more".
ValueRange AtLeast(std::int64_t min);
// A number of cycles: 0 to MostCycles.
ValueRange CycleRange();
// Cycles that a market at cycle `cycle` may still run: 0 to MostCycles - cycle.
ValueRange CyclesLeftRange(std::int64_t cycle);
// A seed: 0 to 4294967295.
ValueRange SeedRange();
// A rule option switched off or on: 0 or 1.
ValueRange SwitchRange();
// The people a cycle may change and still count as unchanged: 0 to 10000.
ValueRange ToleranceRange();
// The members a church must have more of to count as viable: 0 to 9999
// (0 counts every church alive).
ValueRange ViableAboveRange();

// A whole number written in decimal, optionally negative, nothing else;
// none when `text` is not one or lies beyond 64 bits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// "<problem>; allowed: <range.Allowed>": how a refused value is described.
std::string Refusal(std::string_view problem, const ValueRange& range);

// How a name given more than once is refused, in every front end:
// "--small is given twice; allowed: once".
std::string GivenMoreThanOnce(std::string_view name, std::size_t times);

// The problem of a value that is not a whole number at all.
inline constexpr std::string_view NotWholeNumber = "not a whole number";

// The whole number in `text`, which `range` must allow. Throws ValueError.
std::int64_t ReadWholeNumber(std::string_view text, const ValueRange& range);

// The values First, First + Stride, ..., Last of one item of a list.
struct ValueSpan {
    std::int64_t First = 0;
    std::int64_t Last = 0;  // a value of the span, not only its bound
    std::int64_t Stride = 1;

    std::uint64_t Count() const { return (static_cast<std::uint64_t>(Last) - First) / Stride + 1; }
    bool operator==(const ValueSpan&) const = default;
};

// Comma-separated items, each a number "a", a range "a:b" (a, a + step, ...
// up to b, the step being the range's own) or a range "a:b:stride" with a
// stride of its own, in the order written, as spans, so that a long range
// costs nothing. Every value must be one that `range` allows; the first that
// is not is named in the error. Throws ValueError.
std::vector<ValueSpan> ReadValueSpans(std::string_view text, const ValueRange& range);
// The same, every value listed.
std::vector<int> ReadValueList(std::string_view text, const ValueRange& range);
