// The batch program: read the command line, run the sweep, write the files
// whole or not at all.
#include "BatchProgram.h"

#include "AtomicFile.h"
#include "CsvFormat.h"
#include "GeneratorCycle.h"
#include "LandscapeText.h"
#include "MovieFile.h"
#include "ProgressDisplay.h"
#include "Provenance.h"
#include "RunMovie.h"
#include "SweepRecord.h"
#include "SweepRunner.h"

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

// How the progress of `runs` runs is shown, if at all: redrawn on a
// terminal, unless the CSV scrolls past on it too; in lines of a log where
// standard error is not a terminal, when asked for.
std::optional<ProgressStyle> ProgressStyleOf(const BatchSettings& settings, const ProgramStreams& streams,
                                             std::uint64_t runs)
{
    if (settings.Quiet || runs == 0) return std::nullopt;
    if (!streams.ErrIsTerminal) return settings.Progress ? std::optional(ProgressStyle::Logged) : std::nullopt;
    const bool csvOnTerminal = settings.OutPath.empty() && streams.OutIsTerminal;
    if (csvOnTerminal && !settings.Progress) return std::nullopt;
    return ProgressStyle::Redrawn;
}

// The files a run's output goes to, written as the runs come.
class BatchOutput : public SweepOutput {
public:
    BatchOutput(const BatchSettings& settings, const Sweep& sweep, CsvSink& csv, RunPictures* pictures,
                std::ostream& err)
        : Settings(settings), Runs(sweep), Csv(csv), Pictures(pictures), Err(err)
    {
        // Every file is opened before the first run, so that a bad path stops the program at once.
        Open(RecordFile, settings.RecordPath);
        Open(Landscape, settings.LandscapePath);
        Open(Plot, settings.PlotPath);
        Open(Map, settings.MapPath);
        Open(State, settings.SaveStatePath);
        if (!settings.MoviePath.empty()) Movie.emplace(settings.MoviePath);
    }

    void Rows(const RunSettings& run, const RowsBlock& rows) override
    {
        Text.clear();
        for (const CycleRow& row : rows.Cycles) AppendRow(Text, run, row);
        for (const SummaryRow& row : rows.Summaries) AppendRow(Text, run, row);
        Csv.Write(Text);
    }

    void RunFinished(RunOutput& output) override
    {
        WarnOfPeriod(output);
        if (Landscape) Landscape->Write(LandscapeText(output.Landscape));
        if (Plot) {
            const RunSettings run = Runs.RunAt(output.Index);
            // A run continued from a saved state goes on from its cycle, as its rows do.
            const std::int64_t first = Settings.Sweep.Start ? Settings.Sweep.Start->Cycle : 0;
            const std::int64_t last = first + static_cast<std::int64_t>(output.Counts.size()) - 1;
            Plot->Write(Pictures->Chart(output.Counts, first, run.Values[Large] + run.Values[Small],
                                        CycleAndSeed(last, run.Seed), HasEnding(Settings.PlotPath, ".svg")));
        }
        if (Map) Map->Write(Pictures->Map(output.Landscape));
        if (State) State->Write(output.State);
        // Run again from its start, so that the sweep keeps no landscapes.
        if (Movie) RecordMovie(Settings.Sweep, Runs.RunAt(output.Index), *Movie);
    }

    // The work of `part`, keeping what the files need.
    SweepWork Work(const ShardRuns& part, ProgressCounters& progress) const
    {
        return {Runs, part, Settings.Jobs, Landscape || Map, Plot.has_value(), State.has_value(), &progress};
    }

    // Writes the record and commits all of the files or none of them.
    void Commit(RunRecord& record, AtomicFile::AfterCommit after)
    {
        if (RecordFile) {
            record.End = std::chrono::system_clock::now();
            RecordFile->Write(RecordJson(record));
        }
        std::vector<AtomicFile*> files;
        if (AtomicFile* file = Csv.Finish()) files.push_back(file);
        for (std::optional<AtomicFile>* file : {&RecordFile, &Landscape, &Plot, &Map, &State})
            if (*file) files.push_back(&**file);
        if (Movie) files.push_back(&Movie->Finish());
        AtomicFile::CommitAll(files, after);
    }

private:
    // Once per process: a run that went round the generator's whole cycle
    // draws the same numbers again (docs/model.md, 'The generator's cycle').
    void WarnOfPeriod(const RunOutput& output)
    {
        if (WarnedOfPeriod || output.Draws <= generator_cycle::Period) return;
        WarnedOfPeriod = true;
        Err << ProgramName << ": warning: run " << output.Index << " made " << output.Draws
            << " random draws, more than the generator's period of 2^32: its later cycles draw the numbers of "
               "earlier ones again (with the \"Kindlewick Factor\" after about 43,800 cycles; see docs/model.md); "
               "later runs are not reported\n";
    }

    static void Open(std::optional<AtomicFile>& file, const std::string& path)
    {
        if (!path.empty()) file.emplace(path);
    }

    const BatchSettings& Settings;
    const Sweep& Runs;
    CsvSink& Csv;
    RunPictures* Pictures;
    std::ostream& Err;
    bool WarnedOfPeriod = false;
    std::string Text;  // the rows of a block, reused
    std::optional<AtomicFile> RecordFile;
    std::optional<AtomicFile> Landscape;
    std::optional<AtomicFile> Plot;
    std::optional<AtomicFile> Map;
    std::optional<AtomicFile> State;
    std::optional<MovieFile> Movie;
};

}  // namespace

int RunBatch(const BatchSettings& settings, const ProgramStreams& streams, RunPictures* pictures,
             AtomicFile::AfterCommit afterCommit)
{
    const Sweep sweep(settings.Sweep);
    if (sweep.SkippedPoints() > 0)
        streams.Err << ProgramName << ": " << SkippedPointsText(sweep.SkippedPoints()) << '\n';
    const ShardRuns part(ChosenRuns(sweep.RunCount(), settings.Runs), settings.Part);
    RunRecord record = SweepRecord(sweep, part.Count(), settings.CommandLine);
    record.Inputs = settings.Inputs;
    // A picture that cannot be drawn stops the program before any work.
    if (!settings.PlotPath.empty() || !settings.MapPath.empty()) pictures->Start();

    try {
        CsvSink csv(settings.OutPath, streams.Out);
        BatchOutput output(settings, sweep, csv, pictures, streams.Err);
        csv.Write(CsvHeader(LayoutOf(sweep)));
        ProgressCounters counters;
        {
            std::optional<ProgressDisplay> progress;
            if (const std::optional<ProgressStyle> style = ProgressStyleOf(settings, streams, part.Count()))
                progress.emplace(streams.Err, counters, ProgressTotal(part.Count(), settings.Sweep.Cycles), *style);
            RunSweep(output.Work(part, counters), output);
        }
        output.Commit(record, afterCommit);
    } catch (const FileError& error) {
        streams.Err << ProgramName << ": " << error.what() << '\n';
        return 1;
    } catch (const MovieError& error) {
        streams.Err << ProgramName << ": --movie " << error.what() << '\n';
        return 1;
    }
    return 0;
}

int RunBatchProgram(const std::vector<std::string>& arguments, const CommandLineDefaults& defaults,
                    const ProgramStreams& streams, RunPictures* pictures, AtomicFile::AfterCommit afterCommit)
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
        return RunBatch(settings, streams, pictures, afterCommit);
    } catch (const FileError& error) {
        streams.Err << ProgramName << ": " << error.what() << '\n';
    } catch (const PicturesUnavailable& error) {
        streams.Err << ProgramName << ": " << error.what() << '\n';
    } catch (const std::bad_alloc&) {
        streams.Err << ProgramName << ": out of memory\n";
    } catch (const std::system_error& error) {
        // Most likely more worker threads than the system lets this user start.
        streams.Err << ProgramName << ": cannot start the worker threads: " << error.what()
                    << "; try fewer with --jobs, or end other programs (the limit: ulimit -u)\n";
    }
    // The files in the making were removed as the exception left their scope.
    return 1;
}
