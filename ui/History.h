// The window "Census History": the members of every affiliation and the
// market's measures over the cycles since the last set-up or reset, the seed of the landscape, the batch
// command that repeats them, the files to take away (CSV, chart, map, movie), and the
// market's state saved to a file and opened again.
#pragma once

#include "MarketState.h"

#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

class TMarketController;

namespace Ui {
class THistoryForm;
}

class THistoryForm : public QWidget {
    Q_OBJECT

public:
    // Draws the history that `controller` keeps: a new one at every set-up,
    // reset and opened state, the cycles shown when a run command ends and a
    // few times a second while Go runs.
    explicit THistoryForm(TMarketController& controller, QWidget* parent = nullptr);
    ~THistoryForm() override;

    // The counts of every cycle of the history, its first cycle's first.
    const std::vector<CountTable>& Counts() const;
    // The steeplewood-batch command line that repeats this landscape and every
    // cycle of the history; empty when there is none, and then the reason.
    QString BatchCommand() const;
    QString NoCommandReason() const;
    // The history in the batch program's per-cycle CSV columns.
    std::string CsvText() const;

    // What the save buttons do once their file dialog has given a path (and
    // agreed to replace an existing file): write the file whole or not at
    // all. On failure a message box names the file and the reason, and false
    // is returned. No dialog or message box of this window is modal.
    bool SaveCsv(const QString& path);
    // PNG, or SVG for a name ending in .svg.
    bool SaveChart(const QString& path);
    // PNG of the landscape at the map's cell size on this screen.
    bool SaveMap(const QString& path);
    // A movie of every cycle of the history (GIF, or MP4 or WebM where the
    // build has FFmpeg's libraries), made by running it again from its seed:
    // refused with the reason when it cannot be. Cancelling its progress
    // dialog leaves no file.
    bool SaveMovie(const QString& path);
    // The market's whole state, to go on from later.
    bool SaveState(const QString& path);
    // Takes the state saved in `path` over. A file that cannot be read or is
    // not a state leaves the market as it was; a message box names the file,
    // the line and what is wrong, and false is returned.
    bool OpenState(const QString& path);

    // A new landscape's map comes up where the history may stand: the
    // history moves beside it if it would hide it.
    void KeepMapInSight();

    Ui::THistoryForm* ui;

protected:
    // Opens beside the map, clear of it and of the main menu (HistoryFrame).
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceBesideMap(const QMargins& frame);
    // Lays the window out for `size`: the header in one row where it fits,
    // else the button under the cycle and seed; the file buttons in as many
    // columns as fit; the measures' chart below the members' only where both
    // get a readable height.
    void ArrangeForSize(QSize size);

    // A new history has started (a set-up, a reset, an opened state): the
    // chart starts again from its first cycle.
    void StartChart();
    // Shows the cycles recorded so far, and whether the batch program repeats them.
    void DisplayHistory();

    void CopyCommandBtnClick();
    void SaveCsvBtnClick();
    void SaveChartBtnClick();
    void SaveMapBtnClick();
    void SaveMovieBtnClick();
    void SaveStateBtnClick();
    void OpenStateBtnClick();

    bool WriteFile(const QString& path, const QByteArray& contents);
    void ShowProblem(const QString& message);

    TMarketController& Controller;
    int ButtonColumns = 0;
    // Runs while the line under the header says that the command was copied.
    QTimer CopiedNoteTimer;
};

extern THistoryForm* HistoryForm;
