# An interrupt (Ctrl-C, RStudio's stop) ends a long run or sweep inside the core, and leaves the market and the
# package usable. Each script prints "working" just before the long call, then what it found after the interrupt.

scripts <- list(
  run = '
    m <- market(seed = 1)
    cat("working\\n")
    tryCatch(run(m, 1e9), interrupt = function(condition) {
      rows <- census_history(m)
      stopifnot(settings(m)$cycle > 0, nrow(rows) == settings(m)$cycle + 1, sum(census(m)) == 10000)
      run(m, 3)
      stopifnot(nrow(census_history(m)) == nrow(rows) + 3)
      cat("stopped\\n")
    })',
  sweep = '
    cat("working\\n")
    tryCatch(sweep(large = 2, small = 4, cycles = 1e8, summary = TRUE, jobs = 1), interrupt = function(condition) {
      stopifnot(nrow(sweep(large = 1, small = 1:2, cycles = 3, summary = TRUE)) == 2)
      cat("stopped\\n")
    })'
)

for (name in names(scripts)) {
  test_that(paste("an interrupt ends a long", name, "and leaves the package usable"), {
    script <- tempfile(fileext = ".R")
    writeLines(c("suppressPackageStartupMessages(library(steeplewood))", scripts[[name]]), script)
    child <- processx::process$new(file.path(R.home("bin"), "Rscript"), script, stdout = "|", stderr = "2>&1")
    on.exit({
      child$kill()
      unlink(script)
    })
    # "working", then CPU time spent after it: the child is inside the long call.
    lines <- character()
    while (!"working" %in% lines && child$is_alive()) {
      child$poll_io(10000)
      lines <- c(lines, child$read_output_lines())
    }
    expect_true("working" %in% lines)
    busy <- sum(child$get_cpu_times()[c("user", "system")])
    while (sum(child$get_cpu_times()[c("user", "system")]) < busy + 0.3 && child$is_alive()) child$poll_io(50)
    child$interrupt()
    child$wait(120000)
    if (child$is_alive()) child$kill()  # it did not stop: its output ends here, and the test fails
    lines <- c(lines, child$read_all_output_lines())
    expect_identical(lines[nzchar(lines)], c("working", "stopped"))  # R marks an interrupt with an empty line
    expect_identical(child$get_exit_status(), 0L)
  })
}
