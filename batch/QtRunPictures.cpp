// The batch program's pictures, drawn by the same chart and map code as the
// desktop program's windows: a module that the program loads only when a
// picture is asked for, so that it starts without Qt otherwise. Qt starts
// before the run, on the offscreen platform unless told otherwise, so no
// display is needed.
#include "RunPictures.h"

#include "CensusChart.h"
#include "MapPicture.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// The chart's size in a file: wide enough for the legend beside the lines.
const QSize ChartSize(960, 600);

// Qt's own notes (the offscreen platform lacks window-manager features, no
// runtime directory is set) would read as problems on the batch program's
// standard error; only Qt's errors pass.
QtMessageHandler QtDefaultHandler = nullptr;
bool QtStarting = false;

void PassOnlyErrors(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A platform that does not start (xcb without a display) is fatal to Qt;
    // nothing has been run or written yet, so one line and status 1 say it all.
    if (type == QtFatalMsg && QtStarting) {
        std::fprintf(stderr,
                     "steeplewood-batch: --plot and --map cannot be drawn: Qt's platform \"%s\" does not "
                     "start here (QT_QPA_PLATFORM); without it set they are drawn offscreen\n",
                     qgetenv("QT_QPA_PLATFORM").constData());
        std::_Exit(1);
    }
    if (type == QtCriticalMsg || type == QtFatalMsg) QtDefaultHandler(type, context, message);
}

std::string Bytes(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

class QtRunPictures : public PicturesModule {
public:
    ModuleFailure Start() noexcept override
    {
        return CatchForProgram([&] { StartQt(); });
    }

    ModuleFailure Chart(const std::vector<CountTable>& counts, std::int64_t firstCycle, int numChurches,
                        const std::string& title, bool svg, std::string& picture) noexcept override
    {
        return CatchForProgram([&] {
            StartQt();
            TCensusChart chart;
            chart.resize(ChartSize);
            chart.SetTitle(QString::fromStdString(title));
            chart.StartHistory(numChurches, firstCycle);
            chart.ShowCounts(counts);
            // Laid out as on a screen, without appearing on one.
            chart.setAttribute(Qt::WA_DontShowOnScreen);
            chart.show();
            QApplication::processEvents();
            picture = Bytes(chart.Picture(svg ? ChartFormat::Svg : ChartFormat::Png));
        });
    }

    ModuleFailure Map(const Grid& landscape, std::string& picture) noexcept override
    {
        return CatchForProgram([&] {
            StartQt();
            picture = Bytes(PngFile(MapPicture(landscape, DesignedCellSize)));
        });
    }

private:
    void StartQt()
    {
        if (Application) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QtDefaultHandler = qInstallMessageHandler(PassOnlyErrors);
        QtStarting = true;
        Application = std::make_unique<QApplication>(ArgumentCount, Arguments);
        QtStarting = false;
    }

    // QApplication keeps references to its arguments for its whole life.
    int ArgumentCount = 1;
    char Name[18] = "steeplewood-batch";
    char* Arguments[2] = {Name, nullptr};
    std::unique_ptr<QApplication> Application;
};

}  // namespace

extern "C" PicturesModule* SteeplewoodRunPictures()
{
    return new QtRunPictures;
}
