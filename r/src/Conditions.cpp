// Turning the core's exceptions into R conditions.
#include "Conditions.h"

#include "AtomicFile.h"
#include "MovieFile.h"
#include "StateFile.h"
#include "Sweep.h"

#include <R_ext/GraphicsEngine.h>  // Rf_onintr

#include <string>
#include <vector>

// Sorts a caught exception into an R condition, or leaves C++ by R's own long jump when an
// interrupt or an R error is under way. The exception is rethrown so that the handlers can pick
// its kind and read its message. An entry point ends by one way or the other: a condition is
// returned as a value, while a jump does not return.
SEXP ConditionOf(const std::exception_ptr& thrown)
{
    // Kept when only the catch-all handler matches, as that one has no message to read.
    std::string message = "an unknown C++ exception";
    const char* kind = nullptr;
    try {
        std::rethrow_exception(thrown);
    } catch (const StateFileError& error) {
        message = error.what();
        kind = "steeplewood_state_error";
    } catch (const FileError& error) {
        message = error.what();
        kind = "steeplewood_file_error";
    } catch (const MovieError& error) {
        message = error.what();
        kind = "steeplewood_movie_error";
    } catch (const std::invalid_argument& error) {
        // ArgumentError (a design's DesignError among them), ValueError, InadmissibleSettings: a value refused.
        message = error.what();
        kind = "steeplewood_argument_error";
    } catch (const SweepTooLarge& error) {
        message = error.what();
        kind = "steeplewood_argument_error";
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    std::vector<std::string> classes = {"steeplewood_error", "error", "condition"};
    // The kind goes in front because R looks through classes from the first to the last.
    if (kind) classes.insert(classes.begin(), kind);
    Rcpp::List condition = Rcpp::List::create(Rcpp::Named("message") = message, Rcpp::Named("call") = R_NilValue);
    condition.attr("class") = classes;
    return condition;
}

void LeaveForR(bool interrupted, SEXP jump)
{
    // An interrupt carries no token: `jump` is still R_NilValue then and must not reach
    // resumeJump.
    if (interrupted) Rf_onintr();
    Rcpp::internal::resumeJump(jump);
    __builtin_unreachable();  // both end in a long jump
}
