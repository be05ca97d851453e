# The batch program as the reference: the package must give what it writes.

batch_program <- function() {
  program <- Sys.getenv("STEEPLEWOOD_BATCH")
  if (!nzchar(program)) skip("STEEPLEWOOD_BATCH names no batch program (the build's test sets it)")
  program
}

# The batch program's options for arguments spelled as in R: TRUE alone, FALSE left out, vectors as lists, a
# design as a file.
batch_options <- function(arguments) {
  options <- character()
  for (name in names(arguments)) {
    value <- arguments[[name]]
    option <- paste0("--", gsub("_", "-", name))
    if (is.data.frame(value)) {
      path <- tempfile(fileext = ".csv")
      write.csv(value, path, row.names = FALSE)
      options <- c(options, option, path)
    } else if (isTRUE(value)) {
      options <- c(options, option)
    } else if (!isFALSE(value)) {
      text <- if (is.logical(value)) as.integer(value) else format(value, scientific = FALSE, trim = TRUE)
      options <- c(options, option, paste(text, collapse = ","))
    }
  }
  options
}

# Runs the batch program and reads its CSV with read.csv, its yes-or-no columns as logical (read.csv reads 0 and 1
# as integers).
batch_csv <- function(...) {
  out <- tempfile(fileext = ".csv")
  on.exit(unlink(c(out, paste0(out, ".json"))))
  status <- system2(batch_program(), c("--quiet", "--out", out, batch_options(list(...))))
  expect_equal(status, 0L)
  rows <- read.csv(out)
  for (flag in intersect(c("variability", "strict", "kindlewick", "ended_stable"), names(rows)))
    rows[[flag]] <- as.logical(rows[[flag]])
  rows
}

# The rows without the attributes that say where they came from.
rows_only <- function(rows) {
  attributes(rows)[c("version", "generator", "call", "seed", "batch_command", "not_repeatable")] <- NULL
  rows
}
