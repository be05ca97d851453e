// The desktop program: creates the ten windows once and runs the event loop.
#include "Provenance.h"
#include "Windows.h"

#include <QApplication>

#include <cstring>
#include <iostream>

int main(int argc, char* argv[])
{
    // Answered before any window or display is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << VersionText("steeplewood") << '\n';
        return std::cout.flush() ? 0 : 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Steeplewood");
    CreateWindows();
    const int result = QApplication::exec();
    DestroyWindows();
    return result;
}
