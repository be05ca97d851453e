library(testthat)
library(steeplewood)

test_check("steeplewood")
