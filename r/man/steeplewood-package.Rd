\name{steeplewood-package}
\alias{steeplewood-package}
\alias{steeplewood}
\docType{package}
\title{A Market of Religions on a Grid, Run from R}
\description{
  Steeplewood simulates a market of religions: 10,000 people on a 100 x 100 grid that wraps around at its edges,
  each without religion or in one of up to 11 churches, convert under the pull of their neighbours, weighed against
  their personal investment. This package runs the same C++ core as the programs \command{steeplewood} and
  \command{steeplewood-batch}: one market at a time, cycle by cycle (\code{\link{market}}), or whole sweeps of
  parameters and designs (\code{\link{sweep}}), whose rows are those of the batch program's CSV for the same
  request.
}
\details{
  The arguments are the batch program's options with \code{_} for \code{-} (\code{large_attract} for
  \option{--large-attract}); \code{\link{parameters}} lists them with their ranges. Every argument is read by the
  core's own reader: a value that is not allowed stops the call with an error of class
  \code{steeplewood_argument_error} whose message names the argument, its value and what is allowed, in the words
  of the batch program (\samp{large = 9: 9 is not allowed; allowed: 0 to 3}). A state file that cannot be read
  gives a \code{steeplewood_state_error}, a file that cannot be written a \code{steeplewood_file_error}, a movie
  that cannot be made a \code{steeplewood_movie_error}; all are \code{steeplewood_error}s.

  Nothing draws on R's random numbers: each market and each run is seeded explicitly, and the seed is recorded in
  the rows. Ctrl-C (or RStudio's stop) ends a long \code{\link{run}}, \code{\link{sweep}} or \code{\link{movie}}
  within a fraction of a second, after a whole cycle, and leaves the market as that cycle left it.

  \code{vignette("steeplewood")} makes the README's study in R.
}
\seealso{\code{\link{market}}, \code{\link{sweep}}, \code{citation("steeplewood")}}
\keyword{package}
