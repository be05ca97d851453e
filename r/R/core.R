# The package's calls into its compiled part, which reads every argument
# with the core's reader. A refusal comes back as a condition (see
# src/Conditions.h) and is signalled here, with the call that the person made.
core <- function(routine, arguments) {
  value <- .Call(routine, arguments)
  if (inherits(value, "steeplewood_error")) {
    value$call <- sys.call(-1L)
    stop(value)
  }
  value
}

# The core's tables: the parameters, the options, the colours and the version.
tables <- function() .Call(C_steeplewood_tables)

# `call` with the seed it used, the clock's included: a call that makes the same again.
with_seed <- function(call, seed) {
  call$seed <- seed
  call
}

# Where `rows` came from, as attributes: the version with its source
# revision, the random generator, the call that made them, and more.
with_provenance <- function(rows, call, generator, ...) {
  attributes(rows) <- c(attributes(rows), list(version = tables()$version, generator = generator, call = call),
                        list(...))
  rows
}
