// The desktop program: reads its command line, creates the ten windows once,
// opens what the command line asks for and runs the event loop.
#include "Provenance.h"
#include "StartCommand.h"
#include "Windows.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before any window or display is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const bool written = std::printf("%s\n", VersionText("steeplewood").c_str()) > 0;
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Steeplewood");
    TStartCommand command;
    try {
        command = ReadStartCommand(QApplication::arguments());
    } catch (const BadStartCommand& error) {
        std::fprintf(stderr, "steeplewood: %s\n", error.what());
        return 2;
    }
    if (command.HelpAsked) {
        std::fputs(qPrintable(StartCommandHelp()), stdout);
        return 0;
    }
    StartFrom(CreateWindows(), command);
    const int result = QApplication::exec();
    DestroyWindows();
    return result;
}
