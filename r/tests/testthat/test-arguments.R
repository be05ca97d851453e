# Every refused argument: one condition of class steeplewood_argument_error with the core's message, naming the
# argument, its value and what is allowed; nothing changes.

m <- market(seed = 1)
refusals <- list(
  # (the call, the text its message holds)
  list(quote(market(large = 9)), "large = 9: 9 is not allowed; allowed: 0 to 3"),
  list(quote(market(religious = 65)), "religious = 65: 65 is not allowed; allowed: 20, 30, ..., 80"),
  list(quote(market(ratio = 2.5)), "ratio = 2.5: not a whole number; allowed: 4 to 9"),
  list(quote(market(ratio = NA)), "ratio = NA: not a whole number; allowed: 4 to 9"),
  list(quote(market(large = NA_integer_)), "large = NA_integer_: not a whole number; allowed: 0 to 3"),
  list(quote(market(large = TRUE)), "large = TRUE: not a whole number; allowed: 0 to 3"),
  list(quote(market(large = "2")), "large = \"2\": not a whole number; allowed: 0 to 3"),
  list(quote(market(large = factor(2))), "class = \"factor\"): not a whole number; allowed: 0 to 3"),
  list(quote(market(large = 1:2)), "large = 1:2: 2 values; allowed: one value, 0 to 3"),
  list(quote(market(large = integer(0))), "large = integer(0): 0 values; allowed: one value, 0 to 3"),
  list(quote(market(large = 0, small = 0)), "large and small are both 0"),
  list(quote(market(strict = "yes")), "strict = \"yes\": not a switch; allowed: TRUE or FALSE (or 1 or 0)"),
  list(quote(market(strict = NA)), "strict = NA: not a switch; allowed: TRUE or FALSE (or 1 or 0)"),
  list(quote(market(strict = 2)), "strict = 2: 2 is not allowed; allowed: TRUE or FALSE (or 1 or 0)"),
  list(quote(market(seed = -1)), "seed = -1: -1 is not allowed; allowed: 0 to 4294967295, or NULL for the clock"),
  list(quote(market(seed = 2^64)), "seed = 18446744073709551616: 18446744073709551616 is not allowed"),
  list(quote(market(generator = "mt")), "generator = \"mt\": unknown generator; allowed: \"lcg32\" (the default)"),
  list(quote(market(ratios = 5)), "ratios = 5: no such argument; allowed: large, small, ratio, religious"),
  list(quote(market(2, 4, TRUE, 1, 5)), "5: an argument without a name; allowed: arguments named large, small"),
  list(quote(market(ratio = 4, ratio = 5)), "ratio = 5: given twice; allowed: once"),
  list(quote(sweep(small = c(1, 9))), "small = c(1, 9), value 2: 9 is not allowed; allowed: 0 to 8"),
  list(quote(sweep(small = integer(0))), "small = integer(0): no values; allowed: one or more of 0 to 8"),
  list(quote(sweep(small = "1,9")), "small = \"1,9\": 9 is not allowed; allowed: 0 to 8"),
  list(quote(sweep(small = 1, cycles = -5)), "cycles = -5: -5 is not allowed; allowed: 0 to 1000000000000000"),
  list(quote(sweep(small = 1, replicates = 0)), "replicates = 0: 0 is not allowed; allowed: 1 or more"),
  list(quote(sweep(small = 1, every = 1.5)), "every = 1.5: not a whole number; allowed: 1 or more"),
  list(quote(sweep(small = 1, jobs = 0)), "jobs = 0: 0 is not allowed; allowed: 1 to 1024"),
  list(quote(sweep(small = 1, summary = 1)), "summary = 1: not a switch; allowed: TRUE or FALSE"),
  list(quote(sweep(small = 1, summary = NA)), "summary = NA: not a switch; allowed: TRUE or FALSE"),
  list(quote(sweep(small = 1, strict = c(FALSE, NA))), "strict = c(FALSE, NA), value 2: not a switch"),
  list(quote(sweep(small = 1, until_stable = 0)), "until_stable = 0: 0 is not allowed; allowed: 1 or more"),
  list(quote(sweep(small = 1, tolerance = 5)),
       "tolerance = 5: it loosens until_stable, which is not given; allowed: tolerance with until_stable"),
  list(quote(sweep(small = 1, viable_above = 5)),
       "viable_above = 5: it sets a measure, and no row has the measures; allowed: viable_above with summary = TRUE"),
  list(quote(census_history(m, viable_above = 5)), "allowed: viable_above with measures = TRUE"),
  list(quote(sweep(small = 1, summary = TRUE, viable_above = 10000)),
       "viable_above = 10000: 10000 is not allowed; allowed: 0 to 9999"),
  list(quote(sweep(small = 1, generator = 3)), "generator = 3: not a character string; allowed: \"lcg32\""),
  list(quote(sweep(small = 1, cycle = 5)), "cycle = 5: no such argument; allowed: large"),
  list(quote(sweep(design = list(large = 1))), "design = list(large = 1): not a data frame"),
  list(quote(sweep(design = data.frame(larg = 1))),
       "design column 1: \"larg\" is not a column; allowed: large, small, ratio"),
  list(quote(sweep(design = data.frame(large = c(1, 4)))),
       "design row 2, column large: \"4\": 4 is not allowed; allowed: 0 to 3"),
  list(quote(sweep(design = data.frame(large = NA))), "design row 1, column large: \"NA\": not a whole number"),
  list(quote(sweep(design = data.frame(large = 1, strict = 2))),
       "design row 1, column strict: \"2\": 2 is not allowed; allowed: 0 or 1 (or FALSE and TRUE)"),
  list(quote(sweep(design = data.frame(large = c(1, 0)))), "design row 2: large and small are both 0"),
  list(quote(sweep(design = data.frame(large = 1), large = 2)),
       "large = 2: with a design column large, the design sets it; allowed: one of them"),
  list(quote(sweep(design = data.frame(large = 1), small = 1:2)),
       "small = 1:2: with a design, the design gives the points; allowed: one value"),
  list(quote(sweep(design = data.frame(large = integer(0)))), "design has no points; allowed: one row per point"),
  list(quote(sweep(design = data.frame(large = 1i))), "design column large holds complex; allowed: numbers"),
  list(quote(run(m, 1.5)), "cycles = 1.5: not a whole number; allowed: 0 to 1000000000000000 (the market is at cycle 0)"),
  list(quote(run(m, -1)), "cycles = -1: -1 is not allowed"),
  list(quote(run(m, 5, until_stable = 0)), "until_stable = 0: 0 is not allowed; allowed: 1 or more"),
  list(quote(run("m")), "market = \"m\": not a market; allowed: a market that market() or load_state() made"),
  list(quote(save_state(m, 3)), "path = 3: not a character string; allowed: a file name"),
  list(quote(save_state(m, c("a", "b"))), "path = c(\"a\", \"b\"): 2 values; allowed: one value, a file name"),
  list(quote(movie(m, "m.gif", every = 0)), "every = 0: 0 is not allowed; allowed: 1 or more"),
  list(quote(census_history(m, measures = "yes")), "measures = \"yes\": not a switch; allowed: TRUE or FALSE")
)

for (refusal in refusals) {
  test_that(paste("refused:", deparse1(refusal[[1]])), {
    expect_error(eval(refusal[[1]]), refusal[[2]], fixed = TRUE, class = "steeplewood_argument_error")
  })
}

test_that("a refusal names the call, and leaves the market as it was", {
  condition <- tryCatch(run(m, -1), error = identity)
  expect_identical(conditionCall(condition), quote(run(m, -1)))
  expect_s3_class(condition, c("steeplewood_argument_error", "steeplewood_error", "error", "condition"), exact = TRUE)
  expect_identical(settings(m)$cycle, 0L)
})

test_that("whole doubles, integers, 0 and 1 for options are taken as the batch program takes them", {
  expect_identical(settings(market(large = 2L, small = 4, religious = 70, strict = 1, kindlewick = 0L, seed = 5)),
                   settings(market(large = 2, small = 4L, religious = 70L, strict = TRUE, kindlewick = FALSE,
                                   seed = 5L)))
  expect_identical(sweep(large = 2, small = c(1, 3), strict = c(0, 1), cycles = 2, seed = 3, summary = TRUE),
                   sweep(large = 2L, small = "1,3", strict = c(FALSE, TRUE), cycles = 2L, seed = 3, summary = TRUE),
                   ignore_attr = "call")
})
