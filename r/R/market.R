# One market, set up as the batch program sets up a run, run cycle by cycle.
# The market lives in the compiled part; an R object refers to it, so every
# copy of the object is the same market and a run changes it in place.

market <- function(large = 2, small = 4, kindlewick = TRUE, seed = 1, ...) {
  arguments <- c(list(large = large, small = small, kindlewick = kindlewick, seed = seed), list(...))
  made <- core(C_steeplewood_market_new, arguments)
  attr(made, "call") <- with_seed(match.call(), settings(made)$seed)
  made
}

load_state <- function(path) {
  made <- core(C_steeplewood_market_load, list(path = path))
  attr(made, "call") <- match.call()
  made
}

save_state <- function(market, path) {
  core(C_steeplewood_market_save, list(market = market, path = path))
  invisible(market)
}

run <- function(market, cycles = 1, until_stable = NULL, tolerance = NULL) {
  core(C_steeplewood_market_run,
       list(market = market, cycles = cycles, until_stable = until_stable, tolerance = tolerance))
  invisible(market)
}

reset <- function(market) {
  core(C_steeplewood_market_reset, list(market = market))
  invisible(market)
}

settings <- function(market) {
  state <- core(C_steeplewood_market_state, list(market = market))
  state$census <- NULL
  state
}

census <- function(market) core(C_steeplewood_market_state, list(market = market))$census

landscape <- function(market) core(C_steeplewood_market_landscape, list(market = market))

census_history <- function(market, measures = FALSE, viable_above = NULL) {
  result <- core(C_steeplewood_market_history,
                 list(market = market, measures = measures, viable_above = viable_above))
  with_provenance(result$rows, attr(market, "call"), result$generator, seed = result$seed,
                  batch_command = result$batch_command,
                  not_repeatable = if (nzchar(result$not_repeatable)) result$not_repeatable else NA_character_)
}

movie <- function(market, path, every = 1) {
  core(C_steeplewood_market_movie, list(market = market, path = path, every = every))
  invisible(market)
}

print.steeplewood_market <- function(x, ...) {
  state <- settings(x)
  cat("steeplewood market at cycle ", format(state$cycle), ", seed ", format(state$seed), " (", state$generator,
      ")\n", sep = "")
  cat(paste(names(state$parameters), state$parameters, sep = " = ", collapse = ", "), "\n", sep = "")
  cat(paste(names(state$options), state$options, sep = " = ", collapse = ", "), "\n", sep = "")
  invisible(x)
}
