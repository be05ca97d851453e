// Modules of this project's that a program loads only when it needs them, so
// that it starts without the libraries they link (Qt for the pictures,
// FFmpeg for the videos). A module is looked for beside the file of the code
// that loads it (the program, or a module that holds this code such as the
// Python package's core), then in the folder where the modules are installed,
// relative to there.
#pragma once

#include <stdexcept>
#include <string>

// A module that cannot be loaded; what() says why, in one line.
class ModuleUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The address of the function `entry` of the module file `name`, which
// stays loaded for the rest of the process. Throws ModuleUnavailable.
void* LoadModuleFunction(const std::string& name, const char* entry);
