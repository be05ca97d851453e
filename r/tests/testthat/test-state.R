# State files: a market saved in R runs on in the batch program and the other way round, as it would have run on.

test_that("a state saved in R runs on in the batch program as the market runs on", {
  path <- tempfile(fileext = ".state")
  on.exit(unlink(path))
  m <- market(large = 1, small = 5, seed = 12)
  run(m, 6)
  save_state(m, path)
  loaded <- load_state(path)
  expect_identical(settings(loaded), settings(m))
  run(loaded, 9)
  rows <- census_history(loaded)
  expect_identical(rows_only(rows), batch_csv(start = path, cycles = 9))
  expect_true(is.na(attr(rows, "batch_command")))
  expect_match(attr(rows, "not_repeatable"), "opened state file at cycle 6")
  run(m, 9)
  expect_identical(landscape(loaded), landscape(m))
})

test_that("a state that the batch program saved runs on in R as the batch program's run goes on", {
  path <- tempfile(fileext = ".state")
  on.exit(unlink(path))
  for (generator in c("lcg32", "pcg32")) {
    batch_csv(large = 2, small = 4, variability = TRUE, kindlewick = TRUE, generator = generator, seed = 21,
              cycles = 5, save_state = path)
    loaded <- load_state(path)
    expect_identical(settings(loaded)$generator, generator)
    run(loaded, 7)
    expect_identical(rows_only(census_history(loaded)), batch_csv(start = path, cycles = 7))
    whole <- market(large = 2, small = 4, variability = TRUE, generator = generator, seed = 21)
    run(whole, 12)
    expect_identical(landscape(loaded), landscape(whole))
    counts <- c("cycle", "none", paste0("church", 1:11), "changed")
    expect_identical(as.matrix(census_history(loaded)[-1, counts]), as.matrix(census_history(whole)[7:13, counts]),
                     ignore_attr = "dimnames")
  }
})

corrupt <- function(text, line, replacement) {
  text[line] <- replacement
  text
}

test_that("a state file that cannot be read is refused, naming the file and the line", {
  good <- tempfile(fileext = ".state")
  bad <- tempfile(fileext = ".state")
  on.exit(unlink(c(good, bad)))
  save_state(market(large = 2, small = 2, seed = 1), good)
  text <- readLines(good)
  cases <- list(
    list(corrupt(text, 1, "steeplewood-state 9"), "line 1"),
    list(corrupt(text, 6, "large-attract 12"), "line 6: large-attract \"12\": 12 is not allowed; allowed: 0 to 8"),
    list(text[seq_len(length(text) %/% 2)], "line"),
    list(NULL, "cannot read it")
  )
  for (case in cases) {
    unlink(bad)
    if (!is.null(case[[1]])) writeLines(case[[1]], bad)
    expect_error(load_state(bad), paste0(bad, ": ", case[[2]]), fixed = TRUE, class = "steeplewood_state_error")
  }
})

test_that("a state that cannot be written leaves nothing", {
  folder <- tempfile()
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  expect_error(save_state(market(seed = 1), file.path(folder, "missing", "m.state")), "missing/m.state",
               class = "steeplewood_file_error")
  expect_identical(list.files(folder, all.files = TRUE, no.. = TRUE), character())
})
