\name{sweep}
\alias{sweep}
\title{Many Runs as a Data Frame}
\description{
  Runs every combination of the parameters' values (the first slowest), then of the options', times the
  replicates, or the points of a design, as \command{steeplewood-batch} does, and returns its CSV's rows as
  \code{read.csv} reads them. This \code{sweep} masks \code{base::sweep} once the package is attached; that one
  stays \code{base::sweep}.
}
\usage{
sweep(..., design = NULL, replicates = NULL, cycles = NULL, until_stable = NULL, tolerance = NULL, seed = 1,
      generator = NULL, every = NULL, summary = FALSE, measures = FALSE, viable_above = NULL, jobs = NULL)
}
\arguments{
  \item{\dots}{The parameters and options by name, as for \code{\link{market}}: each parameter a value or a vector
    of them (\code{0:3}, \code{c(1, 4, 8)}, \code{seq(20, 80, 10)}), or a list or range as the batch program writes
    it (\code{"20:80:10"}); each option \code{TRUE} or \code{FALSE} (or 1 or 0) or a vector of them. Those left out
    take the landscape dialog's defaults, the options off.}
  \item{design}{\code{NULL}, or a data frame of points to run instead, each \code{replicates} times, in order: its
    columns are some of the parameter and option columns and perhaps \code{seed} (the seed of the point's first
    replicate), and \dots give the others, one value each. It is read by the batch program's reader of
    \option{--design} files; its rows are counted from 1.}
  \item{replicates}{Runs per point, 1 or more; \code{NULL} for one.}
  \item{cycles}{Cycles per run, 0 or more; \code{NULL} for the batch program's default.}
  \item{until_stable, tolerance}{As for \code{\link{run}}: a run ends once at most \code{tolerance} people have
    changed in each of \code{until_stable} cycles in a row, after \code{cycles} at most; summary rows then end in
    \code{ended_stable}.}
  \item{seed}{The seed of every point's first replicate, 0 to 4294967295; replicate r uses the seed (seed + r) mod
    2^32. \code{NULL} takes one from the clock, which the rows and the attribute \code{seed} name.}
  \item{generator}{\code{NULL} or \code{"lcg32"} (the desktop program's), or \code{"pcg32"}.}
  \item{every}{Record the counts every \code{every} cycles, and always cycle 0 and the last; \code{NULL} for every
    cycle.}
  \item{summary}{\code{TRUE} gives one row per run, with the final counts, the measures and \code{cycles_run},
    instead of one per recorded cycle.}
  \item{measures}{\code{TRUE} adds the summary's measures to every per-cycle row.}
  \item{viable_above}{\code{NULL}, or the members (0 to 9999) above which a church counts as viable in the
    measures, as \option{--viable-above}; \code{NULL} for 100. Only with \code{summary = TRUE} or
    \code{measures = TRUE}.}
  \item{jobs}{The worker threads, 1 to 1024; \code{NULL} for one per hardware thread. The rows are the same for
    any number.}
}
\details{
  Points without any church (large and small both 0) are left out with a warning. Ctrl-C ends a sweep within a
  fraction of a second.
}
\value{
  A data frame equal, row for row and column for column, to the batch program's CSV for the same request read with
  \code{read.csv}, except that the yes-or-no columns (the options and \code{ended_stable}) are logical rather than
  0 and 1: whole numbers as integers (as doubles in a column with a number beyond R's integers, such as a seed
  above 2147483647, as \code{read.csv} reads them), the measures as the doubles that \code{read.csv} reads from
  their text, and a \code{generator} column after \code{seed}, character, whenever the generator is not
  \code{"lcg32"} or is given by name, as the batch program writes it.

  Its attributes say where it came from: \code{version} (the package's version with the source revision of its
  core), \code{generator}, \code{seed} and \code{call} (this call with the seed it used, the clock's included,
  which \code{eval()} makes again).
}
\seealso{\code{\link{parameters}} for the parameters' ranges, to build a design.}
\examples{
runs <- sweep(large = 0:3, small = c(1, 4, 8), strict = TRUE, replicates = 2, cycles = 20, seed = 1,
              summary = TRUE, jobs = 1)
aggregate(cbind(hhi, similarity, churches_alive) ~ large + small, data = runs, FUN = mean)

points <- data.frame(religious = c(20, 50, 80), none_attract = c(1, 4, 7))
settled <- sweep(design = points, large = 2, small = 4, cycles = 300, until_stable = 5, seed = 1,
                 summary = TRUE, jobs = 1)
settled[, c("religious", "none_attract", "cycles_run", "ended_stable")]
}
