# Writes the package's inst/CITATION from the project's CITATION.cff, so that
# citation("steeplewood") gives what the citation file says, written once.
# Usage: Rscript write_citation.R CITATION.cff OUTPUT
arguments <- commandArgs(trailingOnly = TRUE)
cff <- yaml::read_yaml(arguments[[1]])
authors <- vapply(cff$authors, function(author) {
  if (!is.null(author$name)) author$name else paste(author$`given-names`, author$`family-names`)
}, "")
year <- substr(cff$`date-released`, 1, 4)
text <- sprintf("%s (%s). %s, version %s [software]. %s licence.", paste(authors, collapse = ", "), year, cff$title,
                cff$version, cff$license)
entry <- call("bibentry",
              bibtype = "Manual",
              title = cff$title,
              author = as.call(c(quote(c), lapply(authors, function(name) call("person", name)))),
              year = year,
              note = sprintf("Version %s, %s licence", cff$version, cff$license),
              abstract = gsub("\\s+", " ", trimws(cff$abstract)),
              textVersion = text)
dir.create(dirname(arguments[[2]]), showWarnings = FALSE, recursive = TRUE)
lines <- c(paste0("# Written by the build from CITATION.cff (r/tools/write_citation.R)."),
           deparse(call("citHeader", cff$message), width.cutoff = 80L),
           deparse(entry, width.cutoff = 80L))
writeLines(lines, arguments[[2]])
