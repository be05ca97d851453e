\name{census_history}
\alias{census_history}
\title{The Counts of Every Cycle}
\description{
  The census history of a market: one row for every cycle since its set-up, its reset or the state it was loaded
  from, in the batch program's per-cycle CSV columns, as \code{read.csv} reads them.
}
\usage{
census_history(market, measures = FALSE, viable_above = NULL)
}
\arguments{
  \item{market}{A market that \code{\link{market}} or \code{\link{load_state}} made.}
  \item{measures}{\code{TRUE} adds the summary's measures (\code{religious_pct}, \code{churches_alive},
    \code{churches_viable}, \code{large_viable}, \code{small_viable}, \code{hhi}, \code{largest_share},
    \code{similarity}) to every row, as the batch program's \option{--measures} does.}
  \item{viable_above}{\code{NULL}, or the members (0 to 9999) above which a church counts as viable in the
    measures, as \option{--viable-above}; \code{NULL} for 100. Only with \code{measures = TRUE}.}
}
\value{
  A data frame: \code{run}, \code{seed} (the set-up's seed; for a history that goes on from a reset or a
  loaded state, the generator's state there, or the landscape's seed for \code{"pcg32"}), \code{generator} for a
  market of \code{"pcg32"}, the parameters and options in force in that cycle, \code{cycle}, the counts
  \code{none} to \code{church11} and \code{changed} (the people the cycle changed, 0 in the first row).
  Whole numbers are integers (doubles in a column with a number beyond R's integers, as \code{read.csv} gives
  them), the options logical, the measures doubles.

  Its attributes say where it came from: \code{version} (the package's version with the source revision of its
  core), \code{generator}, \code{seed} (the seed the landscape was drawn from), \code{call} (the call that made
  the market, with that seed), \code{batch_command} (the
  \command{steeplewood-batch} command line that gives the same rows, or \code{NA}) and \code{not_repeatable} (why
  there is none, after a reset or a load; \code{NA} otherwise).
}
\examples{
m <- market(large = 2, small = 4, seed = 1)
run(m, 30)
rows <- census_history(m, measures = TRUE)
plot(rows$cycle, rows$none, type = "l", xlab = "cycle", ylab = "people without religion")
attr(rows, "batch_command")
}
