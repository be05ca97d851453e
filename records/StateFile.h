// A market's saved state as plain text: a versioned first line, one
// `key value` line per setting, the counts and size classes, then the current
// and the starting landscape as 100 lines of 100 colour codes each.
// docs/state-format.md describes the format.
#pragma once

#include "MarketState.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Text that is not a state a market can continue from, or a file that cannot
// be read. what() is one line: the file's line, when there is one, and what
// is wrong with it.
class StateFileError : public std::runtime_error {
public:
    StateFileError(int line, const std::string& problem);
    explicit StateFileError(const std::string& problem);

    // The line of the file, from 1; 0 when the problem is not on a line.
    int Line() const { return LineNumber; }

private:
    int LineNumber = 0;
};

std::string StateText(const SavedState& state);

// Reads text that StateText wrote, checking everything a market relies on:
// the version, every value's range, the colour codes, the counts against the
// maps and the parameters, the size classes against their rules. Throws
// StateFileError naming the first line that is wrong.
SavedState ReadState(std::string_view text);

// For the programs that run only the default generator (the desktop program
// and the browser): throws StateFileError for a state of another one.
void RequireDefaultGenerator(const SavedState& state);

// ReadState on the file at `path`; a file that cannot be read throws
// StateFileError too. `sha256`, when given, receives the SHA-256 of the bytes read.
SavedState ReadStateFile(const std::string& path, std::string* sha256 = nullptr);
