// Control characters and stray bytes made visible in messages.
#include "VisibleText.h"

#include <cstdio>

// Splits text into UTF-8 characters by lead byte and copies or escapes each one. VisibleText walks
// the text with Utf8CharacterLength and takes a result of 0 to mean that one byte is escaped and
// the walk goes on at the next. Excerpt cuts before it calls VisibleText, and QuotedExcerpt wraps
// that result.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    // Past the end this gives 0, which no continuation range admits, so a character cut short by
    // the end of the text counts as invalid.
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned first = byte(at);
    if (first < 0x80) return 1;
    // The second byte's range excludes overlong forms, surrogates and values above U+10FFFF.
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xbf;
    // c0 and c1 are left out because they could only start overlong forms of ASCII.
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        if (first == 0xe0) low = 0xa0;
        if (first == 0xed) high = 0x9f;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        if (first == 0xf0) low = 0x90;
        if (first == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
    return length;
}

std::string VisibleText(std::string_view text)
{
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8CharacterLength(text, i);
        char escape[8];
        if (byte == '\n') {
            visible += "\\n";
        } else if (byte == '\r') {
            visible += "\\r";
        } else if (byte == '\t') {
            visible += "\\t";
        } else if (byte < 0x20 || byte == 0x7f || length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            visible += escape;
        } else if (byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
            visible += escape;
        } else {
            visible.append(text.substr(i, length));
        }
        i += length == 0 ? 1 : length;
    }
    return visible;
}

std::string Excerpt(std::string_view text)
{
    constexpr std::size_t Longest = 40;
    // The cut counts bytes before escaping, so a character split at byte 40 ends as \xNN escapes
    // and the result can be longer than 40.
    return VisibleText(text.substr(0, Longest)) + (text.size() > Longest ? "..." : "");
}

std::string QuotedExcerpt(std::string_view text)
{
    return '"' + Excerpt(text) + '"';
}
