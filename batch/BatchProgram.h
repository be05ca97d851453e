// The batch program as a whole, from its arguments to its exit status,
// with its streams passed in so that tests can run it in-process.
#pragma once

#include "AtomicFile.h"
#include "CommandLine.h"
#include "RunPictures.h"

#include <ostream>
#include <string>
#include <vector>

struct ProgramStreams {
    std::ostream& Out;           // the CSV when there is no --out; --help's text
    std::ostream& Err;           // messages and the progress display
    bool ErrIsTerminal = false;  // progress is redrawn on a terminal, elsewhere logged if asked for,
    bool OutIsTerminal = false;  // and not shown while the CSV scrolls past on one unless asked for
};

// Exit status 0 when done, 1 when a file could not be written, 2 for a bad
// command line. Without `pictures`, --plot and --map are refused (status 2).
// A program that ends right after passes AfterCommit::HoldSignals, so that a
// stop signal after its files are committed cannot report the run as stopped.
int RunBatchProgram(const std::vector<std::string>& arguments, const CommandLineDefaults& defaults,
                    const ProgramStreams& streams, RunPictures* pictures = nullptr,
                    AtomicFile::AfterCommit afterCommit = AtomicFile::AfterCommit::LetSignalsAct);

// Runs the sweep that `settings` describe and writes its output; returns 0 or 1.
// `pictures` must be given when `settings` ask for a chart or a map.
int RunBatch(const BatchSettings& settings, const ProgramStreams& streams, RunPictures* pictures = nullptr,
             AtomicFile::AfterCommit afterCommit = AtomicFile::AfterCommit::LetSignalsAct);
