// How the entry points hand what the core throws over to R: as a condition
// of the package's classes, which the package's R code signals with the
// call the person made; and an interrupt as R's own, once no C++ frame is
// left between it and R.
#pragma once

#include <Rcpp.h>

#include <exception>
#include <type_traits>

// The condition of what `thrown` is: a list of the message and a NULL call,
// of class c(<kind>, "steeplewood_error", "error", "condition"), the kind
// being steeplewood_argument_error (an argument refused, with the core's
// message), steeplewood_state_error (a state file that cannot be read),
// steeplewood_file_error (a file that cannot be written) or
// steeplewood_movie_error; none for anything else.
SEXP ConditionOf(const std::exception_ptr& thrown);

// Signals R's interrupt, or goes on with the long jump `jump` that an R
// error began: what R does next, as if no C++ had been called.
[[noreturn]] void LeaveForR(bool interrupted, SEXP jump);

// The value of `work`, or the condition of what it threw. `work` must
// leave nothing to undo on its way out (a lambda that holds SEXPs), as an
// interrupt leaves by R's long jump.
template <class Work>
SEXP Guarded(const Work& work)
{
    static_assert(std::is_trivially_destructible_v<Work>);
    bool interrupted = false;
    SEXP jump = R_NilValue;
    try {
        return work();
    } catch (const Rcpp::internal::InterruptedException&) {
        interrupted = true;
    } catch (const Rcpp::LongjumpException& exception) {
        jump = exception.token;
    } catch (...) {
        return ConditionOf(std::current_exception());
    }
    LeaveForR(interrupted, jump);
}
