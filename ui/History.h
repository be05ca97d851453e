// The window "Census History": the members of every affiliation over the
// cycles since the last set-up or reset, the seed of the landscape, the batch
// command that repeats them, the files to take away (CSV, chart, map), and the
// market's state saved to a file and opened again.
#pragma once

#include "MarketState.h"
#include "Parameters.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class TMarketController;

namespace Ui {
class THistoryForm;
}

class THistoryForm : public QWidget {
    Q_OBJECT

public:
    // Follows `controller`: a new history at every set-up, reset and opened
    // state, the counts of every cycle, shown when its run command ends and
    // a few times a second while Go runs.
    explicit THistoryForm(TMarketController& controller, QWidget* parent = nullptr);
    ~THistoryForm() override;

    // The counts of every cycle of the history, cycle 0 first.
    const std::vector<CountTable>& Counts() const { return History; }
    // The steeplewood-batch command line that repeats this landscape and every
    // cycle of the history; empty when there is none, and then the reason.
    QString BatchCommand() const;
    QString NoCommandReason() const;
    // The history in the batch program's per-cycle CSV columns.
    std::string CsvText() const;

    // What the save buttons do once their file dialog has given a path: write
    // the file whole or not at all. On failure a message box names the file
    // and the reason, and false is returned.
    bool SaveCsv(const QString& path);
    // PNG, or SVG for a name ending in .svg.
    bool SaveChart(const QString& path);
    // PNG of the landscape at the map's cell size on this screen.
    bool SaveMap(const QString& path);
    // The market's whole state, to go on from later.
    bool SaveState(const QString& path);
    // Takes the state saved in `path` over. A file that cannot be read or is
    // not a state leaves the market as it was; a message box names the file,
    // the line and what is wrong, and false is returned.
    bool OpenState(const QString& path);

    Ui::THistoryForm* ui;

private:
    // The cycle rules in force from a cycle on: the parameters (the set-up
    // ones stay as at set-up) and the options.
    struct RulesFrom {
        std::int64_t Cycle = 0;
        ParameterValues Values{};
        RuleOptions Options;
    };

    // Opening the landscape dialog has reseeded the generator and drawn a new
    // placement order: notes where the generator stands after that shuffle.
    void NotePlacementOrderDrawn();
    // A new landscape is set up: a new history from its cycle 0.
    void DisplayStart();
    // Reset has brought the starting landscape back: a new history, which the
    // batch program cannot repeat, since the generator was not set back.
    void DisplayReset();
    // A state file was opened: the history goes on from its cycle.
    void DisplayOpenedState();
    // A cycle has ended: keeps its counts, to be shown when the run ends, and
    // notes the rules it ran under.
    void RecordCycle();
    // A run command has ended: shows the cycles recorded during it.
    void DisplayHistory();

    void CopyCommandBtnClick();
    void SaveCsvBtnClick();
    void SaveChartBtnClick();
    void SaveMapBtnClick();
    void SaveStateBtnClick();
    void OpenStateBtnClick();

    void StartHistory();
    RulesFrom RulesInForce(std::int64_t cycle) const;
    bool WriteFile(const QString& path, const QByteArray& contents);
    void ShowProblem(const QString& message);
    std::int64_t LastCycle() const { return FirstCycle + static_cast<std::int64_t>(History.size()) - 1; }

    TMarketController& Controller;

    bool HasLandscape = false;
    std::vector<CountTable> History;
    std::vector<std::int32_t> Changes;  // per cycle: the people it changed
    std::vector<RulesFrom> Rules;       // Rules[0] from cycle 0, one more for each change
    std::uint32_t LandscapeSeed = 0;    // the seed the landscape was drawn from
    bool StartedByReset = false;
    bool StartedFromState = false;
    std::int64_t FirstCycle = 0;    // the market's cycle of History[0]
    bool DrawsBeforeSetUp = false;  // the generator moved between the shuffle and the set-up
    std::optional<std::uint32_t> SeedAfterShuffle;
    // The cycle at which the dialog reseeded the generator during this history,
    // and whether cycles have drawn from the new stream since.
    std::optional<std::int64_t> ReseededAt;
    bool DrawsAfterReseed = false;
};

extern THistoryForm* HistoryForm;
