# What the package says of itself comes from the project's own files: the citation, the version, the core's tables.

test_that("citation() is the project's citation file", {
  source <- test_path("..", "..", "..", "CITATION.cff")
  skip_if_not(file.exists(source), "the project's CITATION.cff lies beside the tests only in the source tree")
  cff <- yaml::read_yaml(source)
  cited <- citation("steeplewood")
  expect_identical(cited$title, cff$title)
  expect_identical(cited$year, substr(cff$`date-released`, 1, 4))
  expect_match(cited$note, cff$version, fixed = TRUE)
  expect_match(format(cited, style = "text"), "the Steeplewood team (2026)", fixed = TRUE)
  expect_identical(as.character(packageVersion("steeplewood")), cff$version)
})

test_that("the parameters and colours are the core's", {
  table <- parameters()
  expect_identical(table$name[1:4], c("large", "small", "ratio", "religious"))
  expect_identical(unlist(table[table$name == "religious", c("min", "max", "step", "default")], use.names = FALSE),
                   c(20L, 80L, 10L, 60L))
  expect_identical(table$bar, !table$name %in% c("large", "small", "ratio", "religious"))
  colours <- affiliation_colours()
  expect_length(colours, 12)
  expect_match(colours, "^#[0-9A-F]{6}$")
  expect_identical(names(colours)[c(1, 12)], c("none", "church11"))
})
