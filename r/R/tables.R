# The core's definitions, for building designs and drawing landscapes.

parameters <- function() tables()$parameters

affiliation_colours <- function() {
  colours <- tables()$colours
  names(colours) <- c("none", paste0("church", seq_len(length(colours) - 1L)))
  colours
}
