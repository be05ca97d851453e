// Reading option values: single whole numbers, lists and ranges.
#include "ValueList.h"

#include <charconv>
#include <string>

namespace {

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

// The number in `text`, read as ParseWholeNumber does; `malformed` names the
// problem when it is not a number at all.
std::int64_t ReadNumber(std::string_view text, const char* malformed)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range && stop == end) throw ValueError(std::string(text) + " is not allowed");
    if (text.empty() || error != std::errc{} || stop != end) throw ValueError(malformed);
    return value;
}

void CheckAllowed(std::int64_t value, int min, int max, int step)
{
    if (value < min || value > max || (value - min) % step != 0)
        throw ValueError(std::to_string(value) + " is not allowed");
}

}  // namespace

std::int64_t ParseWholeNumber(std::string_view text)
{
    return ReadNumber(text, "not a whole number");
}

std::vector<int> ParseValueList(std::string_view text, int min, int max, int step)
{
    constexpr const char* Malformed = "not a number, list or range";
    std::vector<int> values;
    for (const std::string_view item : Split(text, ',')) {
        const auto bounds = Split(item, ':');
        if (bounds.size() > 3) throw ValueError(Malformed);
        const std::int64_t first = ReadNumber(bounds[0], Malformed);
        const std::int64_t last = bounds.size() > 1 ? ReadNumber(bounds[1], Malformed) : first;
        const std::int64_t stride = bounds.size() > 2 ? ReadNumber(bounds[2], Malformed) : step;
        if (stride < 1) throw ValueError("the step of a range must be 1 or more");
        if (last < first) throw ValueError("a range must not run downwards");
        // Each value is checked before the next is made, so a huge range
        // stops at the first value past max.
        for (std::int64_t value = first;; value += stride) {
            CheckAllowed(value, min, max, step);
            values.push_back(static_cast<int>(value));
            if (last - value < stride) break;
        }
    }
    return values;
}
