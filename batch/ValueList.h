// Reading option values: single whole numbers, and the lists ("2,4,6") and
// ranges ("2:8", "20:80:10") that a swept parameter accepts.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

// What is wrong with a value, in words that follow the option and its value.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole number written in decimal, optionally negative, nothing else.
std::int64_t ParseWholeNumber(std::string_view text);

// Comma-separated items, each a number "a", a range "a:b" (a, a + step, ...
// up to b) or a range "a:b:stride" with a stride of its own, in the order
// written. Every value must lie in min..max and be min plus a multiple of
// step; the first that does not is named in the error.
std::vector<int> ParseValueList(std::string_view text, int min, int max, int step);
