// The desktop program: reads its command line, creates the ten windows once,
// opens what the command line asks for and runs the event loop.
#include "Provenance.h"
#include "SignalCleanup.h"
#include "StartCommand.h"
#include "Windows.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // The version, the help and a refused command line are answered before
    // any window or display is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const bool written = std::printf("%s\n", VersionText("steeplewood").c_str()) > 0;
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    TStartCommand command;
    try {
        command = ReadStartCommand(arguments);
    } catch (const BadStartCommand& error) {
        std::fprintf(stderr, "steeplewood: %s\n", error.what());
        return 2;
    }
    if (command.HelpAsked) {
        const bool written = std::fputs(qPrintable(StartCommandHelp()), stdout) >= 0;
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A signal leaves no half-written file behind (the history's saves).
    EndCleanlyOnSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Steeplewood");
    StartFrom(CreateWindows(), command);
    const int result = QApplication::exec();
    DestroyWindows();
    return result;
}
