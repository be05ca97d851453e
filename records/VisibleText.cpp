// Control characters made visible in messages.
#include "VisibleText.h"

#include <cstdio>

std::string VisibleText(std::string_view text)
{
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        char escape[8];
        if (byte == '\n') {
            visible += "\\n";
        } else if (byte == '\r') {
            visible += "\\r";
        } else if (byte == '\t') {
            visible += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            visible += escape;
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            std::snprintf(escape, sizeof escape, "\\u%04x", next);
            visible += escape;
            ++i;
        } else {
            visible += static_cast<char>(byte);
        }
    }
    return visible;
}
