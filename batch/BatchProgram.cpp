// The batch program: read the command line, run the sweep, write the files
// whole or not at all.
#include "BatchProgram.h"

#include "AtomicFile.h"
#include "CsvFormat.h"
#include "LandscapeText.h"
#include "ProgressDisplay.h"
#include "Provenance.h"
#include "RunRecorder.h"
#include "SweepRunner.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <new>
#include <optional>
#include <system_error>

namespace {

// Throws FileError when `out` has failed.
void CheckStandardOutput(const std::ostream& out)
{
    if (!out) throw FileError("standard output", errno != 0 ? errno : EIO);
}

// Where the CSV goes: a file written whole or not at all, or standard output as it comes.
class CsvSink {
public:
    CsvSink(const std::string& path, std::ostream& out) : Out(out)
    {
        if (!path.empty()) File.emplace(path);
    }

    void Write(std::string_view text)
    {
        if (File) {
            File->Write(text);
            return;
        }
        Out << text;
        CheckStandardOutput(Out);
    }

    // The file to commit with the others, or nullptr when the CSV went to standard output.
    AtomicFile* Finish()
    {
        if (File) return &*File;
        Out.flush();
        CheckStandardOutput(Out);
        return nullptr;
    }

private:
    std::ostream& Out;
    std::optional<AtomicFile> File;
};

// The record of `settings`' CSV file, but for its end time.
RunRecord RecordOf(const BatchSettings& settings, std::uint64_t runs)
{
    const SweepPlan& plan = settings.Sweep;
    RunRecord record{settings.CommandLine, std::chrono::system_clock::now(), {}, runs, plan.Seed};
    if (plan.Start && !plan.ReseedStart) record.Seed.reset();
    return record;
}

}  // namespace

int RunBatch(const BatchSettings& settings, const ProgramStreams& streams, RunPictures* pictures)
{
    const Sweep sweep(settings.Sweep);
    if (sweep.SkippedPoints() > 0)
        streams.Err << ProgramName << ": skipped " << sweep.SkippedPoints()
                    << (sweep.SkippedPoints() == 1 ? " point" : " points")
                    << " without any church (large 0 and small 0)\n";
    const ShardRuns part(sweep.RunCount(), settings.Part);
    RunRecord record = RecordOf(settings, part.Count());
    // A picture that cannot be drawn stops the program before any work.
    if (!settings.PlotPath.empty() || !settings.MapPath.empty()) pictures->Start();

    try {
        // Every file is opened before the first run, so that a bad path stops the program at once.
        CsvSink csv(settings.OutPath, streams.Out);
        const auto openFile = [](std::optional<AtomicFile>& file, const std::string& path) {
            if (!path.empty()) file.emplace(path);
        };
        std::optional<AtomicFile> landscape;
        std::optional<AtomicFile> plot;
        std::optional<AtomicFile> map;
        std::optional<AtomicFile> state;
        std::optional<AtomicFile> recordFile;
        openFile(recordFile, settings.RecordPath);
        openFile(landscape, settings.LandscapePath);
        openFile(plot, settings.PlotPath);
        openFile(map, settings.MapPath);
        openFile(state, settings.SaveStatePath);

        csv.Write(CsvHeader(settings.Sweep.Summary));
        std::atomic<std::uint64_t> runsDone{0};
        {
            std::optional<ProgressDisplay> progress;
            const bool csvOnTerminal = settings.OutPath.empty() && streams.OutIsTerminal;
            if (streams.ErrIsTerminal && !csvOnTerminal && !settings.Quiet)
                progress.emplace(streams.Err, runsDone, part.Count());
            RunSweep(
                {sweep, part, settings.Jobs, landscape || map, plot.has_value(), state.has_value()},
                [&](std::string_view rows) { csv.Write(rows); },
                [&](RunOutput& output) {
                    if (landscape) landscape->Write(LandscapeText(output.Landscape));
                    if (plot) {
                        const RunSettings run = sweep.RunAt(output.Index);
                        // A run continued from a saved state goes on from its cycle, as its rows do.
                        const std::int64_t first = settings.Sweep.Start ? settings.Sweep.Start->Cycle : 0;
                        const std::int64_t last = first + static_cast<std::int64_t>(output.Counts.size()) - 1;
                        plot->Write(pictures->Chart(output.Counts, first, run.Values[Large] + run.Values[Small],
                                                    CycleAndSeed(last, run.Seed),
                                                    HasEnding(settings.PlotPath, ".svg")));
                    }
                    if (map) map->Write(pictures->Map(output.Landscape));
                    if (state) state->Write(output.State);
                },
                &runsDone);
        }
        if (recordFile) {
            record.End = std::chrono::system_clock::now();
            recordFile->Write(RecordJson(record));
        }
        // All of the files or none of them.
        std::vector<AtomicFile*> files;
        if (AtomicFile* file = csv.Finish()) files.push_back(file);
        for (std::optional<AtomicFile>* file : {&recordFile, &landscape, &plot, &map, &state})
            if (*file) files.push_back(&**file);
        AtomicFile::CommitAll(files);
    } catch (const FileError& error) {
        streams.Err << ProgramName << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

int RunBatchProgram(const std::vector<std::string>& arguments, const CommandLineDefaults& defaults,
                    const ProgramStreams& streams, RunPictures* pictures)
{
    try {
        const auto parsed = ParseCommandLine(arguments, defaults);
        if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
            std::ostream& stream = exit->Status == 0 ? streams.Out : streams.Err;
            stream << exit->Text;
            if (!exit->Text.ends_with('\n')) stream << '\n';
            stream.flush();
            if (exit->Status == 0) CheckStandardOutput(stream);
            return exit->Status;
        }
        const auto& settings = std::get<BatchSettings>(parsed);
        if (!pictures && !(settings.PlotPath.empty() && settings.MapPath.empty())) {
            streams.Err << ProgramName << ": --plot and --map are not available: this build draws no pictures (built "
                        << "without Qt)\n";
            return 2;
        }
        return RunBatch(settings, streams, pictures);
    } catch (const FileError& error) {
        streams.Err << ProgramName << ": " << error.what() << '\n';
    } catch (const PicturesUnavailable& error) {
        streams.Err << ProgramName << ": " << error.what() << '\n';
    } catch (const std::bad_alloc&) {
        streams.Err << ProgramName << ": out of memory\n";
    } catch (const std::system_error& error) {
        // Most likely too many worker threads for the system.
        streams.Err << ProgramName << ": " << error.what() << '\n';
    }
    // The files in the making were removed as the exception left their scope.
    return 1;
}
