// What the window tests share: a fresh program per test, set up through its
// own menu and dialog as a user would, and a recount of the map.
#pragma once

#include "ChurchCensus.h"
#include "DigitEdit.h"
#include "Grid.h"
#include "Main.h"
#include "MarketController.h"
#include "Params.h"
#include "Settings.h"
#include "Windows.h"
#include "ui_Main.h"
#include "ui_Params.h"

#include <QtTest>

// The controller of the program running, whose market the windows show.
inline TMarketController* ProgramController = nullptr;

// A new controller with its market and the ten windows, laid out as for `screen`.
inline TMarketController& StartProgram(QSize screen = QSize(1280, 1024))
{
    ProgramController = &CreateWindows(screen);
    return *ProgramController;
}

inline void EndProgram()
{
    DestroyWindows();
    ProgramController = nullptr;
}

// The running program's market, to read.
inline const MarketState& Market()
{
    return ProgramController->Market();
}

// Replaces a field's digit by typing, as a user does.
inline void TypeDigit(TDigitEdit* field, int digit)
{
    QTest::keyClick(field, static_cast<Qt::Key>(Qt::Key_0 + digit));
}

// Opens the dialog from the menu, types the three numbers and presses OK.
inline void SetUpLandscape(int large, int small, int ratio)
{
    MainScreen->ui->SetParameters->trigger();
    TypeDigit(Parameters->ui->NumLgRelsBox, large);
    TypeDigit(Parameters->ui->NumSmRelsBox, small);
    TypeDigit(Parameters->ui->SizeRatioBox, ratio);
    QTest::mouseClick(Parameters->ui->OKBtn, Qt::LeftButton);
}

// Members of every affiliation counted cell by cell.
inline CountTable Recount()
{
    CountTable counts{};
    for (const char code : Market().Landscape) {
        const int affiliation = AffiliationOf(code);
        if (affiliation >= 0) ++counts[affiliation];
    }
    return counts;
}

// The run, Go and reset items, which the first OK enables for good.
inline QList<QAction*> RunCommands()
{
    const auto& ui = *MainScreen->ui;
    return {ui.RunOne, ui.RunFive, ui.RunTen, ui.Run50, ui.GoStop, ui.ResetSimulation};
}

// Chooses the pace of Go from the "Speed" menu by its caption.
inline void ChooseSpeed(const QString& caption)
{
    for (QAction* item : MainScreen->ui->GoSpeed1->actions())
        if (item->text() == caption) item->trigger();
}
