# Sweeps as data frames equal to the batch program's CSV read by read.csv.

sweep <- function(..., design = NULL, replicates = NULL, cycles = NULL, until_stable = NULL, tolerance = NULL,
                  seed = 1, generator = NULL, every = NULL, summary = FALSE, measures = FALSE, viable_above = NULL,
                  jobs = NULL) {
  arguments <- c(list(...), list(design = design, replicates = replicates, cycles = cycles,
                                 until_stable = until_stable, tolerance = tolerance, seed = seed,
                                 generator = generator, every = every, summary = summary, measures = measures,
                                 viable_above = viable_above, jobs = jobs))
  result <- core(C_steeplewood_sweep, arguments)
  if (nzchar(result$skipped)) warning(result$skipped)
  with_provenance(result$rows, with_seed(match.call(), result$seed), result$generator, seed = result$seed)
}
