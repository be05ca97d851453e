// A long seeded random session of menu commands, keystrokes, bar moves and
// button presses over all the windows; after every step the enabled states,
// the dialog's check and the counts must be as the program promises.
#include "ProgramFixture.h"

#include "Background.h"
#include "ExitQuestion.h"
#include "History.h"
#include "Instructions.h"
#include "Options.h"
#include "ui_Options.h"

#include <random>

namespace {
// With fewer steps the session might not reach the more than 50 run commands demanded at the end.
constexpr int Steps = 3000;

// Restates the dialog's rule independently of the button: 0 0 4 is refused for lack of a church, 0
// 1 4 passes, and 4 0 4 has too many large ones. The counts need no lower limit, since a single
// digit cannot be negative.
bool FieldsAdmissible()
{
    const auto& ui = *Parameters->ui;
    const int L = ui.NumLgRelsBox->text().toInt();
    const int S = ui.NumSmRelsBox->text().toInt();
    const int R = ui.SizeRatioBox->text().toInt();
    return L <= 3 && S <= 8 && R >= 4 && R <= 9 && L + S > 0;
}

// Performs random user actions and predicts whether a landscape exists. Settle() must follow each
// Step(), because the outcome of a possible OK is known only after the action. The same seed
// repeats the choices with the same standard library; another may map the draws differently in
// uniform_int_distribution.
class RandomSession {
public:
    explicit RandomSession(unsigned seed) : Draw(seed) {}

    // One user action; returns a description for the failure message.
    QString Step()
    {
        switch (Below(8)) {
        case 0:
        case 1: return MenuCommand();
        case 2: return Shortcut();
        case 3:
        case 4: return FieldKey();
        case 5: return BarMove();
        case 6: return DialogButton();
        default: return OptionBox();
        }
    }

    bool LandscapeExists = false;

private:
    // The distribution includes both ends, hence n - 1; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Draw); }

    template <typename T>
    T Pick(std::initializer_list<T> choices)
    {
        return *(choices.begin() + Below(static_cast<int>(choices.size())));
    }

    // The menu bar lets only enabled items be chosen; long runs come seldom.
    QString MenuCommand()
    {
        const auto& ui = *MainScreen->ui;
        QAction* item = Below(10) == 0 ? Pick({ui.RunTen, ui.Run50})
                                       : Pick({ui.SetParameters, ui.RunOne, ui.RunFive, ui.ResetSimulation, ui.Exit,
                                               ui.Background1, ui.Instructions2, ui.ProgramOptions1, ui.N1});
        // The "disabled" prefix also keeps a refused run out of the test's count, which looks for
        // actions beginning with "Run".
        if (!item->isEnabled()) return "disabled " + item->objectName();
        // With the dialog already open this command is treated as a possible OK, so the state is
        // noted before triggering.
        if (item == ui.SetParameters) NoteOK();
        item->trigger();
        return item->objectName();
    }

    QString Shortcut()
    {
        const Qt::Key key = Pick({Qt::Key_S, Qt::Key_R, Qt::Key_E, Qt::Key_X});
        QWidget* target = QApplication::activeWindow() ? QApplication::activeWindow() : MainScreen;
        QTest::keyClick(target, key, Qt::ControlModifier);
        return QString("Ctrl+%1 on %2").arg(QChar(key)).arg(target->objectName());
    }

    QString FieldKey()
    {
        if (!Parameters->isVisible()) return "no dialog";
        const auto& ui = *Parameters->ui;
        TDigitEdit* field = Pick({ui.NumLgRelsBox, ui.NumSmRelsBox, ui.SizeRatioBox});
        // Rolls 0 to 9 type that digit (7 gives Key_0 + 7, which is Key_7), 10 types a letter the
        // field must refuse, and 11 to 13 empty the field to provoke the refill.
        const int roll = Below(14);
        if (roll < 10) {
            QTest::keyClick(field, Qt::Key(Qt::Key_0 + roll));
        } else if (roll == 10) {
            QTest::keyClick(field, Qt::Key_A);
        } else {
            field->selectAll();
            QTest::keyClick(field, Pick({Qt::Key_Backspace, Qt::Key_Delete}));
        }
        return "key into " + field->objectName();
    }

    QString BarMove()
    {
        if (!Parameters->isVisible()) return "no dialog";
        QList<QSlider*> bars = Parameters->findChildren<QSlider*>();
        QSlider* bar = bars[Below(bars.size())];
        QTest::keyClick(bar, Pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp}));
        return "move " + bar->objectName();
    }

    QString DialogButton()
    {
        switch (Below(5)) {
        // NoteOK() comes first, since the click may close the dialog. In the other cases the
        // button is looked up before Click() tests the window, so the windows must exist even
        // while hidden.
        case 0: NoteOK(); return Click(Parameters, Parameters->ui->OKBtn);
        case 1: return Click(OptionsForm, OptionsForm->ui->BitBtn1);
        case 2: return Click(ExitBox, ExitBox->findChild<QPushButton*>("Button2"));
        case 3: return Click(InstructionsForm, InstructionsForm->findChild<QPushButton*>("InstOKBtn"));
        default: return Click(BackgroundForm, BackgroundForm->findChild<QPushButton*>("BitBtn1"));
        }
    }

    QString OptionBox()
    {
        if (!OptionsForm->isVisible()) return "no options";
        return Click(OptionsForm, OptionsForm->findChild<QCheckBox*>(OptionTable[Below(NumOptions)].Box));
    }

    QString Click(QWidget* window, QAbstractButton* button)
    {
        if (!window->isVisible()) return "hidden " + window->objectName();
        QTest::mouseClick(button, Qt::LeftButton);
        return "click " + button->objectName();
    }

    // An OK that can be pressed now sets a landscape up.
    void NoteOK()
    {
        if (Parameters->isVisible() && Parameters->ui->OKBtn->isEnabled()) PendingOK = true;
    }

public:
    // A landscape counts as set up if OK could be pressed before the action and the dialog is gone
    // after it. PendingOK is cleared either way, so that a later closing is not credited to this
    // step.
    void Settle()
    {
        if (PendingOK && !Parameters->isVisible()) LandscapeExists = true;
        PendingOK = false;
    }

private:
    std::mt19937 Draw;
    bool PendingOK = false;
};
}  // namespace

class TestRobustness : public QObject {
    Q_OBJECT

private slots:
    void randomSessionKeepsThePromises();
};

void TestRobustness::randomSessionKeepsThePromises()
{
    StartProgram();
    QVERIFY(QTest::qWaitForWindowActive(MainScreen));
    // The fixed seed lets the step named in a failure message be reached again.
    RandomSession session(20261215);
    int cyclesSeen = 0;

    for (int step = 0; step < Steps; ++step) {
        const QString action = session.Step();
        session.Settle();
        const QString where = QString("step %1: %2").arg(step).arg(action);

        const auto& main = *MainScreen->ui;
        for (QAction* item : RunCommands()) QVERIFY2(item->isEnabled() == session.LandscapeExists, qPrintable(where));
        QVERIFY2(main.SetParameters->isEnabled() && main.Exit->isEnabled() &&
                     main.Instructions1->menuAction()->isEnabled(),
                 qPrintable(where));

        const auto& dialog = *Parameters->ui;
        for (TDigitEdit* field : {dialog.NumLgRelsBox, dialog.NumSmRelsBox, dialog.SizeRatioBox})
            QVERIFY2(field->text().size() == 1 && field->text()[0].isDigit(), qPrintable(where));
        if (Parameters->isVisible()) QVERIFY2(dialog.OKBtn->isEnabled() == FieldsAdmissible(), qPrintable(where));
        QVERIFY2(Market().PctNonRelig == 100 - 10 * dialog.StartPctReligBar->value(), qPrintable(where));

        // While the options window is open its boxes may differ from the market's options, so they
        // are compared only when it is closed. Field is a pointer to member that picks the option
        // belonging to the table row.
        if (!OptionsForm->isVisible())
            for (const OptionInfo& option : OptionTable)
                QVERIFY2(Market().Options().*option.Field ==
                             OptionsForm->findChild<QCheckBox*>(option.Box)->isChecked(),
                         qPrintable(where + " " + option.Option));

        // The checks below need a landscape. Skipping the run count as well loses nothing, as the
        // run commands were just found disabled.
        if (!session.LandscapeExists) continue;
        // The views give way to the dialog: hidden while it is open, shown otherwise.
        const bool viewsShown = !Parameters->isVisible();
        QVERIFY2(GridForm->isVisible() == viewsShown && ChurchForm->isVisible() == viewsShown &&
                     SettingsForm->isVisible() == viewsShown,
                 qPrintable(where));
        QVERIFY2(Market().Census == Recount(), qPrintable(where));
        QVERIFY2(HistoryForm->Counts().back() == Market().Census, qPrintable(where));
        QVERIFY2(Market().LgRelAttract == dialog.LgRelAttractBar->value() &&
                     Market().SmRelAttract == dialog.SmRelAttractBar->value() &&
                     Market().SecRate == dialog.SecRateBar->value() &&
                     Market().PlausRate == dialog.PlausRateBar->value() &&
                     Market().LgRelInvest == dialog.LgRelInvestBar->value() &&
                     Market().SmRelInvest == dialog.SmRelInvestBar->value() &&
                     Market().NORelInvest == dialog.NORelInvestBar->value(),
                 qPrintable(where));
        // Counts commands, not cycles: Run50 adds one, and a shortcut step, described as "Ctrl+R
        // on ...", adds none.
        if (action.startsWith("Run")) ++cyclesSeen;
    }
    // The session must have reached the states it is meant to exercise.
    QVERIFY(session.LandscapeExists);
    QVERIFY(cyclesSeen > 50);
    EndProgram();
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
