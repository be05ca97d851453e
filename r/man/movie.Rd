\name{movie}
\alias{movie}
\title{A Movie of a Market's History}
\description{
  Writes a movie of the census history: the map of its first cycle, of every \code{every}-th and of its last, each
  titled with its cycle over the counts, as the batch program's \option{--movie} does for the same run (the same
  bytes).
}
\usage{
movie(market, path, every = 1)
}
\arguments{
  \item{market}{A market that \code{\link{market}} made.}
  \item{path}{The file's name, whose ending chooses the format: \file{.gif}, or \file{.mp4} and \file{.webm} where
    the package was built with FFmpeg's libraries and finds its video module beside its compiled part.}
  \item{every}{1 or more: the cycles between two frames.}
}
\details{
  The run is made again from its seed, so nothing of it is kept while it first runs; a history that cannot be run
  again (after a reset, a load or a change of the rules) gives a \code{steeplewood_movie_error} saying why, as does
  an ending that is not a movie format. The file is written whole or not at all; Ctrl-C stops the movie and leaves
  no file.
}
\value{The market, invisibly.}
\examples{
path <- tempfile(fileext = ".gif")
m <- market(large = 1, small = 2, seed = 4)
run(m, 6)
movie(m, path, every = 2)
file.size(path)
unlink(path)
}
