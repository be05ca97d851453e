// The desktop program: creates the ten windows once and runs the event loop.
#include "Windows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Steeplewood");
    CreateWindows();
    const int result = QApplication::exec();
    DestroyWindows();
    return result;
}
