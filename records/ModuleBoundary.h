// No exception passes between a program and a module that it loads
// (LoadModule.h). The batch program carries a C++ runtime of its own, which
// spares loading the shared one at every start; an exception thrown under the
// module's runtime and caught under the program's would leave both runtimes'
// books of exceptions in flight wrong. So a module catches what its work
// throws and hands back the failure, and the program's side throws it again.
#pragma once

#include <exception>
#include <new>
#include <string>

// How a call into a module ended.
struct ModuleFailure {
    enum class Kind { None, OutOfMemory, Failed };
    Kind What = Kind::None;
    std::string Message;  // what() of the exception, when Failed
};

// In a module: runs `work`, returning how it failed instead of throwing.
template <class Work>
ModuleFailure CatchForProgram(Work&& work) noexcept
{
    try {
        work();
        return {};
    } catch (const std::bad_alloc&) {
        return {ModuleFailure::Kind::OutOfMemory, {}};
    } catch (const std::exception& error) {
        try {
            return {ModuleFailure::Kind::Failed, error.what()};
        } catch (...) {
            return {ModuleFailure::Kind::OutOfMemory, {}};
        }
    }
}

// In the program: throws what a module's call failed with, std::bad_alloc or
// an Error carrying its message.
template <class Error>
void ThrowIfFailed(const ModuleFailure& failure)
{
    switch (failure.What) {
    case ModuleFailure::Kind::None: return;
    case ModuleFailure::Kind::OutOfMemory: throw std::bad_alloc();
    case ModuleFailure::Kind::Failed: throw Error(failure.Message);
    }
}
