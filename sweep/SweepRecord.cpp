// The record of a sweep's rows.
#include "SweepRecord.h"

#include <chrono>

// Fills a run record from the sweep's plan, reading the seed from run 0 because a design point may
// carry its own, and from the plan when there are no runs.
RunRecord SweepRecord(const Sweep& sweep, std::uint64_t runs, std::vector<std::string> commandLine)
{
    const SweepPlan& plan = sweep.Plan();
    RunRecord record;
    record.CommandLine = std::move(commandLine);
    record.Start = std::chrono::system_clock::now();
    record.Runs = runs;
    if (!plan.Start || plan.ReseedStart) record.Seed = sweep.RunCount() > 0 ? sweep.RunAt(0).Seed : plan.Seed;
    record.Generator = GeneratorName(plan.Generator);
    return record;
}
