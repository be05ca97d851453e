# One market: the batch program's cycles, landscape and counts, until_stable, reset, and what a market says of itself.

chosen <- list(large = 2, small = 4, ratio = 5, religious = 70, large_attract = 4, plausibility = 2,
                 variability = TRUE, strict = TRUE, kindlewick = TRUE, seed = 77)

test_that("the census history equals the batch program's cycles", {
  m <- do.call(market, chosen)
  run(m, 12)
  run(m, 0)
  rows <- census_history(m)
  expect_identical(rows_only(rows), do.call(batch_csv, c(chosen, cycles = 12)))
  expect_identical(settings(m)$cycle, 12L)
  expect_identical(unname(census(m)), unlist(rows[13, paste0(c("none", paste0("church", 1:11)))], use.names = FALSE))
  expect_identical(names(census(m))[1:2], c("none", "church1"))
  expect_equal(sum(census(m)), 10000)
  expect_match(attr(rows, "batch_command"), "^steeplewood-batch --large 2 --small 4 .*--cycles 12 --seed 77$")
  expect_identical(attr(rows, "call"), attr(m, "call"))
})

test_that("until_stable and its tolerance stop where the batch program stops", {
  m <- market(large = 1, small = 1, kindlewick = FALSE, seed = 2)
  run(m, 500, until_stable = 2)
  expect_identical(rows_only(census_history(m)),
                   batch_csv(large = 1, small = 1, seed = 2, cycles = 500, until_stable = 2))
  expect_lt(settings(m)$cycle, 500)
  m <- market(large = 2, small = 4, kindlewick = FALSE, seed = 1)
  run(m, 400, until_stable = 3, tolerance = 90)
  expect_identical(rows_only(census_history(m, measures = TRUE, viable_above = 1500)),
                   batch_csv(large = 2, small = 4, seed = 1, cycles = 400, until_stable = 3, tolerance = 90,
                             measures = TRUE, viable_above = 1500))
})

test_that("the landscape is the batch program's map, by row and column", {
  path <- tempfile()
  on.exit(unlink(path))
  system2(batch_program(), c("--quiet", "--large", "1", "--small", "3", "--seed", "5", "--cycles", "3",
                             "--landscape", path, "--out", "/dev/null"))
  codes <- strsplit("wbgryalfmptn", "")[[1]]  # the colour codes of docs/state-format.md, no religion first
  expected <- t(sapply(strsplit(readLines(path), ""), match, table = codes)) - 1L
  m <- market(large = 1, small = 3, kindlewick = FALSE, seed = 5)
  run(m, 3)
  map <- landscape(m)
  expect_identical(dim(map), c(100L, 100L))
  expect_identical(map, expected)
  expect_identical(tabulate(map + 1L, nbins = 12), unname(census(m)))
})

test_that("reset brings the starting landscape back and starts the history anew", {
  m <- market(seed = 3)
  start <- landscape(m)
  run(m, 5)
  reset(m)
  expect_identical(landscape(m), start)
  expect_identical(settings(m)$cycle, 0L)
  rows <- census_history(m)
  expect_equal(nrow(rows), 1)
  expect_true(is.na(attr(rows, "batch_command")))
  expect_match(attr(rows, "not_repeatable"), "reset")
})

test_that("a market says what it is and is one market in every copy", {
  m <- market(large = 3, small = 0, kindlewick = FALSE, seed = 9, religious = 40, generator = "pcg32")
  same <- m
  run(same, 2)
  state <- settings(m)
  expect_identical(state$cycle, 2L)
  expect_identical(state$seed, 9L)
  expect_identical(state$generator, "pcg32")
  expect_identical(state$parameters[c("large", "small", "religious", "ratio")],
                   c(large = 3L, small = 0L, religious = 40L, ratio = 4L))
  expect_identical(state$options, c(variability = FALSE, strict = FALSE, kindlewick = FALSE))
  expect_identical(state$size_classes[1], "n")
  expect_output(print(m), "steeplewood market at cycle 2, seed 9 \\(pcg32\\)")
})

test_that("a movie is the batch program's, and a history that cannot be run again makes none", {
  folder <- tempfile()
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  m <- market(large = 1, small = 2, seed = 4)
  run(m, 6)
  movie(m, file.path(folder, "r.gif"), every = 2)
  system2(batch_program(), c("--quiet", "--large", "1", "--small", "2", "--kindlewick", "--seed", "4", "--cycles",
                             "6", "--every", "2", "--movie", file.path(folder, "batch.gif"), "--out", "/dev/null"))
  read <- function(name) readBin(file.path(folder, name), "raw", 1e6)
  expect_identical(read("r.gif"), read("batch.gif"))
  reset(m)
  expect_error(movie(m, file.path(folder, "after-reset.gif")), "cannot be run again from its seed",
               class = "steeplewood_movie_error")
  expect_error(movie(m, file.path(folder, "run.avi")), class = "steeplewood_movie_error")
  expect_identical(sort(list.files(folder)), c("batch.gif", "r.gif"))
})
