// A sweep's record for Python's sweep(record=...): the batch program's
// record (Provenance.h), made and written by the same code.
#pragma once

#include "AtomicFile.h"
#include "Provenance.h"
#include "SweepPlan.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SweepRecordFile {
public:
    // Opens the file at once, so that a path that cannot be written stops
    // the sweep before any run, and starts the record of `runs` runs of
    // `plan`, made by `call` (the function, then its arguments as Python
    // text). Throws FileError.
    SweepRecordFile(const std::string& path, const SweepPlan& plan, std::uint64_t runs, std::vector<std::string> call);

    // Writes the record, ending now, and puts the file in place. Throws FileError.
    void Commit();
    // Leaves no file behind unless committed.
    void Close() { File.reset(); }

private:
    std::unique_ptr<AtomicFile> File;
    RunRecord Record;
};
