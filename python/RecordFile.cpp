// The record of a sweep made from Python.
#include "RecordFile.h"

#include "Sweep.h"
#include "SweepRecord.h"

#include <chrono>
#include <stdexcept>

// File is declared before Record and so is built first: a path that fails throws before the sweep
// is built from the plan.
SweepRecordFile::SweepRecordFile(const std::string& path, const SweepPlan& plan, std::uint64_t runs,
                                 std::vector<std::string> call)
    : File(std::make_unique<AtomicFile>(path)), Record(SweepRecord(Sweep(plan), runs, std::move(call)))
{
    Record.Program = "steeplewood";  // the Python package
}

void SweepRecordFile::Commit()
{
    // File is empty after a Commit or a Close, so a second Commit throws here.
    if (!File) throw std::logic_error("the record file is closed");
    Record.End = std::chrono::system_clock::now();
    File->Write(RecordJson(Record));
    File->Commit();
    File.reset();
}
