// Text from outside (a path, an option's value) as a message shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` with its control characters written as escapes (\n, \t, \x1b, and
// \u009b for a C1 control in UTF-8), and every byte that is not part of valid
// UTF-8 as \xNN, so that a message stays on one line, cannot drive the
// terminal and is valid UTF-8 (Python decodes it). Everything else is left as
// it is.
std::string VisibleText(std::string_view text);

// The length of the valid UTF-8 character that starts at `text[at]`, or 0
// when the byte there does not start one.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// A value from outside as a message shows it: its first 40 bytes as
// VisibleText, with "..." after them when it goes on.
std::string Excerpt(std::string_view text);

// Excerpt(text) in double quotes, for a value quoted from a file or an argument.
std::string QuotedExcerpt(std::string_view text);
