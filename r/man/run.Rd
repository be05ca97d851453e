\name{run}
\alias{run}
\alias{reset}
\title{Run a Market's Cycles, or Bring Its Start Back}
\description{
  \code{run} lets the churches compete for a number of cycles, as Run 1, Run 5, ... do in the window and
  \option{--cycles} does in the batch program, or fewer once the landscape has settled. \code{reset} brings the
  starting landscape back, as the window's Reset does.
}
\usage{
run(market, cycles = 1, until_stable = NULL, tolerance = NULL)

reset(market)
}
\arguments{
  \item{market}{A market that \code{\link{market}} or \code{\link{load_state}} made.}
  \item{cycles}{The number of cycles, 0 or more.}
  \item{until_stable}{\code{NULL}, or K (1 or more): the run ends sooner, once at most \code{tolerance} people
    have changed in each of K cycles in a row of this run, as the batch program's \option{--until-stable}.}
  \item{tolerance}{\code{NULL} (none), or the people (0 to 10000) a cycle may change and still count as unchanged;
    only with \code{until_stable}.}
}
\details{
  Ctrl-C ends a run within a fraction of a second, after a whole cycle; the market then stands at that cycle, with
  its history, and runs on from there.

  After \code{reset} the market is at cycle 0 and its history starts anew; its generator runs on from where it
  stood, so that the history is no longer repeated by the batch program from its seed.
}
\value{The market, invisibly, changed in place.}
\seealso{\code{\link{census_history}} for the counts of every cycle.}
\examples{
m <- market(large = 1, small = 3, kindlewick = FALSE, seed = 2)
run(m, 500, until_stable = 2)
settings(m)$cycle  # settled before 500
reset(m)
settings(m)$cycle
}
