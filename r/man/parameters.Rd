\name{parameters}
\alias{parameters}
\alias{affiliation_colours}
\title{The Core's Parameters and Colours}
\description{
  The model's parameters as the core defines them, for building designs, and the programs' colour of each
  affiliation, for drawing landscapes.
}
\usage{
parameters()

affiliation_colours()
}
\value{
  \code{parameters}: a data frame with a row per parameter in the order of the rows' columns: \code{name} (the
  argument and column), \code{words} (what it means), \code{min}, \code{max} and \code{step} (the values allowed
  are min, min + step, \ldots, max), \code{default} (the landscape dialog's starting value) and \code{bar} (whether
  it may change between cycles, as the window's bars do, rather than only shape the landscape).

  \code{affiliation_colours}: the colours of no religion and of churches 1 to 11 as \code{"#RRGGBB"}, named
  \code{none}, \code{church1}, \ldots, \code{church11}.
}
\examples{
parameters()
# Every value that religious and none_attract allow, crossed: a design for sweep().
table <- parameters()
allowed <- function(name) with(table[table$name == name, ], seq(min, max, step))
design <- expand.grid(religious = allowed("religious"), none_attract = allowed("none_attract"))
nrow(design)
affiliation_colours()
}
