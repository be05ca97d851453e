\name{census}
\alias{census}
\alias{landscape}
\alias{settings}
\title{What a Market Stands At}
\description{
  The counts of a market, its landscape, and its settings with its cycle, seed and generator.
}
\usage{
census(market)

landscape(market)

settings(market)
}
\arguments{
  \item{market}{A market that \code{\link{market}} or \code{\link{load_state}} made.}
}
\value{
  \code{census}: the people without religion and in churches 1 to 11, an integer vector named as the batch
  program's columns (\code{none}, \code{church1}, \ldots, \code{church11}).

  \code{landscape}: a 100 x 100 integer matrix of affiliations by row and column, 0 for no religion and 1 to 11
  for the churches; a copy, so that changing it changes nothing in the market. \code{\link{affiliation_colours}}
  gives the programs' colours to draw it with.

  \code{settings}: a list of \code{cycle} (since the set-up or the last reset; a loaded market goes on from its
  saved cycle), \code{seed} (the seed the landscape was drawn from), \code{generator} (\code{"lcg32"} or
  \code{"pcg32"}), \code{parameters} (a named integer vector), \code{options} (a named logical vector) and
  \code{size_classes} (the size class of no religion, \code{"n"}, and of each church in use: \code{"l"},
  \code{"m"}, \code{"k"} or \code{"s"}). Whole numbers are integers where R's integers reach, doubles beyond.
}
\examples{
m <- market(seed = 7)
run(m, 10)
census(m)
map <- landscape(m)
table(map)
settings(m)$parameters
image(t(map[100:1, ]), col = affiliation_colours(), breaks = -0.5 + 0:12, axes = FALSE)
}
