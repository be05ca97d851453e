\name{market}
\alias{market}
\alias{print.steeplewood_market}
\title{Set a Market Up}
\description{
  Sets a landscape of 10,000 people up as the landscape dialog's OK does with a seed, and as the batch program sets
  up a run: the churches sized and placed along the placement order that the seed draws.
}
\usage{
market(large = 2, small = 4, kindlewick = TRUE, seed = 1, ...)

\method{print}{steeplewood_market}(x, ...)
}
\arguments{
  \item{large, small}{The numbers of large (0 to 3) and small (0 to 8) churches; at least one church.}
  \item{kindlewick}{Whether the spontaneous conversion of 1\% of the people ends each cycle.}
  \item{seed}{The seed of the landscape and of the cycles' random numbers: 0 to 4294967295, or \code{NULL} for one
    from the clock (which \code{\link{settings}} and the rows then name).}
  \item{\dots}{For \code{market}, the other parameters and options by name, as the batch program's options with
    \code{_} for \code{-}: \code{ratio}, \code{religious}, \code{large_attract}, \code{small_attract},
    \code{none_attract}, \code{large_invest}, \code{small_invest}, \code{none_invest}, \code{plausibility} (see
    \code{\link{parameters}} for their ranges; each left out takes the landscape dialog's default),
    \code{variability} and \code{strict} (\code{TRUE} or \code{FALSE}, or 1 or 0; off when left out), and
    \code{generator}, \code{"lcg32"} (the default, the desktop program's) or \code{"pcg32"}. For
    \code{print}, nothing.}
  \item{x}{A market.}
}
\details{
  The market lives in the package's compiled part and the R object refers to it, as an environment does: every
  copy of the object is the same market, and \code{\link{run}} and \code{\link{reset}} change it in place. A market
  is not kept when its R session is saved; \code{\link{save_state}} keeps one in a file.
}
\value{
  A market: an object of class \code{steeplewood_market}, with the call that made it, with the seed it used,
  as its attribute \code{call}. \code{print} returns it invisibly.
}
\seealso{
  \code{\link{run}}, \code{\link{census}}, \code{\link{census_history}}, \code{\link{save_state}},
  \code{\link{sweep}} for many runs.
}
\examples{
m <- market(large = 2, small = 4, religious = 70, strict = TRUE, seed = 42)
m
run(m, 20)
census(m)
try(market(large = 4))  # large = 4: 4 is not allowed; allowed: 0 to 3
}
