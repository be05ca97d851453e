// Text from outside (a path, an option's value) as a message shows it.
#pragma once

#include <string>
#include <string_view>

// `text` with its control characters written as escapes (\n, \t, \x1b, and
// \u009b for a C1 control in UTF-8), so that a message stays on one line and
// cannot drive the terminal. Everything else is left as it is.
std::string VisibleText(std::string_view text);
