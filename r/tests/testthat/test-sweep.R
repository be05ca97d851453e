# Sweeps as data frames: the batch program's CSV read by read.csv, column for column and value for value.

study <- list(large = 0:3, small = c(1, 4, 8), strict = TRUE, replicates = 3, seed = 4294967294)
# Points in no particular order, a 0/1 option column beside a logical one, and a seed per point.
design <- data.frame(large = c(3L, 0L, 1L), religious = c(80, 20, 50), kindlewick = c(1, 0, 1),
                     variability = c(FALSE, TRUE, FALSE), seed = c(4294967295, 0, 17))

requests <- list(
  "summary, seeds beyond R's integers" = c(study, cycles = 25, summary = TRUE),
  "per-cycle, a range as the batch program writes it" =
    list(large = 1, small = 2, cycles = 10, every = 4, ratio = c(9, 4), religious = "20:80:30", kindlewick = TRUE,
         seed = 6),
  "cycle 0 only" = list(large = 1, small = 2, cycles = 0, seed = 0),
  "option lists" = list(large = 1:2, small = 3, strict = c(FALSE, TRUE), kindlewick = c(TRUE, FALSE),
                        replicates = 2, cycles = 4, seed = 3),
  "until stable, summary" = list(large = 2, small = c(2, 6), cycles = 400, until_stable = 3, replicates = 2,
                                 seed = 11, summary = TRUE),
  "until stable, per cycle" = list(large = 1, small = 5, cycles = 300, until_stable = 2, every = 50, seed = 5),
  "design" = list(design = design, small = 6, strict = TRUE, replicates = 2, cycles = 8, every = 3, seed = 70),
  "design until stable" = list(design = design[-5], small = 2, cycles = 200, until_stable = 4, seed = 9,
                               summary = TRUE),
  "per cycle with measures" = list(large = 1:2, small = 4, cycles = 30, every = 7, measures = TRUE, seed = 12),
  "viable above a threshold" = list(large = 2, small = 6, kindlewick = TRUE, cycles = 20, summary = TRUE,
                                    viable_above = 900, replicates = 2, seed = 4),
  "tolerance" = list(large = 2, small = c(0, 4), cycles = 400, until_stable = 3, tolerance = 90, replicates = 2,
                     seed = 1, summary = TRUE)
)

for (request in names(requests)) {
  test_that(paste("a sweep equals the batch program's CSV:", request), {
    arguments <- requests[[request]]
    rows <- suppressWarnings(do.call(sweep, c(arguments, jobs = 2)))
    expect_identical(rows_only(rows), suppressWarnings(do.call(batch_csv, arguments)))
    expect_false(is.unsorted(rows$run))
  })
}

test_that("the columns have the types that R users expect", {
  rows <- sweep(large = 1, small = 2, cycles = 2, seed = 4294967295, measures = TRUE)
  expect_type(rows$large, "integer")
  expect_type(rows$kindlewick, "logical")
  expect_type(rows$hhi, "double")
  expect_type(rows$seed, "double")  # beyond R's integers, as read.csv reads it
  expect_type(sweep(large = 1, small = 2, cycles = 2, seed = 5)$seed, "integer")
})

test_that("a generator asked for by name is named in every row, as the batch program names it", {
  for (generator in c("pcg32", "lcg32")) {
    rows <- sweep(large = 2, small = 3, generator = generator, cycles = 5, seed = 8)
    expect_identical(rows_only(rows), batch_csv(large = 2, small = 3, generator = generator, cycles = 5, seed = 8))
    expect_identical(unique(rows$generator), generator)
    expect_identical(attr(rows, "generator"), generator)
  }
})

test_that("points without a church are left out with the batch program's warning", {
  expect_warning(rows <- sweep(large = 0:1, small = 0:2, cycles = 3, seed = 8, summary = TRUE),
                 "skipped 1 point without any church (large 0 and small 0)", fixed = TRUE)
  expect_identical(rows_only(rows), suppressWarnings(batch_csv(large = 0:1, small = 0:2, cycles = 3, seed = 8,
                                                               summary = TRUE)))
  expect_equal(nrow(rows), 5)
})

test_that("the number of threads changes nothing", {
  request <- c(study, cycles = 15, every = 5)
  expect_identical(rows_only(do.call(sweep, c(request, jobs = 1))), rows_only(do.call(sweep, c(request, jobs = 3))))
})

test_that("the rows say where they came from", {
  rows <- sweep(large = 1, small = c(1, 2), cycles = 2, seed = NULL, summary = TRUE)
  expect_identical(attr(rows, "generator"), "lcg32")
  # No seed is the clock's, which the rows, the attribute and the call all name: the call makes the rows again.
  seed <- attr(rows, "seed")
  expect_identical(as.numeric(seed), as.numeric(rows$seed[1]))
  expect_identical(attr(rows, "call"), bquote(sweep(large = 1, small = c(1, 2), cycles = 2, seed = .(seed),
                                                     summary = TRUE)))
  expect_identical(rows_only(eval(attr(rows, "call"))), rows_only(rows))
  revision <- sub("^.*source revision ([^)]*)\\).*$", "\\1", system2(batch_program(), "--version", stdout = TRUE))
  expect_match(attr(rows, "version"), paste0("+g", sub("-dirty$", "", revision)), fixed = TRUE)
})
