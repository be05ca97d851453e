# Speed and memory of the R package against the batch program on the same machine.
#
# Usage: Rscript bench_r.R BATCH_PROGRAM  (with the package installed where R_LIBS points)
#
# CPU time: a sweep() against the batch program for the same rows, taking turns (medians of 9); the package's
# target is at most 1.1 times the program's. Memory: the peak of a large per-cycle sweep in a fresh R, above R
# with the package loaded, against the data frame it returns; the target is at most 1.5 times it plus 50 MB. And
# how long an interrupt takes to end a long run.
suppressPackageStartupMessages(library(steeplewood))

batch <- commandArgs(trailingOnly = TRUE)[1]
repetitions <- 9
megabyte <- 2^20

# 400 runs: 4 x 5 church counts, 20 replicates each, as the Python benchmark's.
request <- list(large = 0:3, small = 1:5, replicates = 20, cycles = 50, seed = 1)
options <- c("--quiet", "--out", "/dev/null", "--large", "0:3", "--small", "1:5", "--replicates", "20",
             "--cycles", "50", "--seed", "1")

cpu <- function(times, who) sum(times[paste0(c("user.", "sys."), who)])

cpu_times <- function(summary, jobs) {
  flags <- c(options, "--jobs", jobs, if (summary) "--summary")
  times <- replicate(repetitions, c(
    program = cpu(system.time(system2(batch, flags)), "child"),
    package = cpu(system.time(do.call(sweep, c(request, summary = summary, jobs = jobs))), "self")
  ))
  apply(times, 1, median)
}

cat(sprintf("%-40s %10s %10s %7s   (CPU seconds, medians of %d)\n", "what", "batch", "package", "ratio",
            repetitions))
for (case in list(list(TRUE, 1), list(FALSE, 1), list(FALSE, 2))) {
  times <- cpu_times(case[[1]], case[[2]])
  what <- sprintf("400-run sweep, %s, jobs=%d", if (case[[1]]) "summary" else "per-cycle", case[[2]])
  cat(sprintf("%-40s %10.3f %10.3f %7.3f (target: at most 1.1)\n", what, times[["program"]], times[["package"]],
              times[["package"]] / times[["program"]]))
}

# In a fresh R: the resident memory with the package loaded, the peak while the sweep runs (the kernel's
# high-water mark, reset just before it) and the size of the data frame it returns.
measure <- '
  suppressPackageStartupMessages(library(steeplewood))
  status <- function(field) {
    line <- grep(paste0("^", field, ":"), readLines("/proc/self/status"), value = TRUE)
    as.numeric(strsplit(trimws(sub(".*:", "", line)), " +")[[1]][1]) * 1024
  }
  invisible(gc())
  before <- status("VmRSS")
  writeLines("5", "/proc/self/clear_refs")
  rows <- sweep(large = 1:3, small = 1:8, replicates = 40, cycles = 1000, seed = 1, jobs = 2)
  cat(before, status("VmHWM"), as.numeric(object.size(rows)), nrow(rows), "\n")
'
peaks <- replicate(3, as.numeric(strsplit(system2(file.path(R.home("bin"), "Rscript"), c("-e", shQuote(measure)),
                                                  stdout = TRUE), " ")[[1]]))
peak <- median(peaks[2, ] - peaks[1, ])
frame <- peaks[3, 1]
cat(sprintf(paste("Per-cycle sweep of %s rows, peak memory above R with the package loaded: %.1f MB for a data",
                  "frame of %.1f MB (target: at most 1.5 times it plus 50 MB, %.1f MB; median of 3)\n"),
            format(peaks[4, 1], big.mark = ","), peak / megabyte, frame / megabyte, (1.5 * frame / megabyte + 50)))

# From the interrupt to the R prompt's being back, for a long run and a long sweep.
latency <- function(call) {
  script <- tempfile(fileext = ".R")
  on.exit(unlink(script))
  writeLines(c("suppressPackageStartupMessages(library(steeplewood))", "m <- market(seed = 1)",
               'cat("working\\n")', sprintf('tryCatch(%s, interrupt = function(condition) cat("stopped\\n"))', call)),
             script)
  child <- processx::process$new(file.path(R.home("bin"), "Rscript"), script, stdout = "|")
  on.exit(child$kill(), add = TRUE)
  lines <- character()
  while (!"working" %in% lines && child$is_alive()) {
    child$poll_io(10000)
    lines <- c(lines, child$read_output_lines())
  }
  busy <- sum(child$get_cpu_times()[c("user", "system")])
  while (sum(child$get_cpu_times()[c("user", "system")]) < busy + 0.5 && child$is_alive()) child$poll_io(50)
  start <- Sys.time()
  child$interrupt()
  while (!"stopped" %in% lines && child$is_alive()) {
    child$poll_io(10000)
    lines <- c(lines, child$read_output_lines())
  }
  as.numeric(Sys.time() - start, units = "secs")
}
for (call in c("run(m, 1e9)", "sweep(large = 2, small = 4, cycles = 1e8, summary = TRUE, jobs = 1)")) {
  cat(sprintf("Interrupt of %s to the prompt: %.3f s (median of 5; target: within a second)\n", call,
              median(replicate(5, latency(call)))))
}
