\name{save_state}
\alias{save_state}
\alias{load_state}
\title{Save a Market in a State File, or Load One}
\description{
  \code{save_state} writes the state file that \code{load_state} and the batch program's \option{--start} continue;
  \code{load_state} continues a state file that \code{save_state}, the batch program's \option{--save-state} or the
  desktop program wrote.
}
\usage{
save_state(market, path)

load_state(path)
}
\arguments{
  \item{market}{A market that \code{\link{market}} or \code{load_state} made.}
  \item{path}{The file's name; \code{~} stands for the home folder.}
}
\details{
  A file is written whole or not at all: a state that cannot be written (a \code{steeplewood_file_error}) leaves
  nothing behind. A loaded market runs on exactly as the saved one would have, with the parameters, options,
  generator and random numbers it was saved with; its history starts at the saved cycle. A file that is not a whole,
  consistent state gives a \code{steeplewood_state_error} naming the file and its line.
}
\value{\code{save_state}: the market, invisibly. \code{load_state}: a market.}
\examples{
path <- tempfile(fileext = ".state")
m <- market(seed = 3)
run(m, 5)
save_state(m, path)
again <- load_state(path)
run(again, 5)
run(m, 5)
identical(landscape(again), landscape(m))
unlink(path)
}
