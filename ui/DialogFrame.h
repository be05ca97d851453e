// The frame that every dialog of the program shares: fixed size, a title bar
// without buttons, on top of the other windows, never modal. A dialog goes
// away only through its own buttons.
#pragma once

#include <QDialog>

class QPushButton;

class TDialogFrame : public QDialog {
    Q_OBJECT

public:
    explicit TDialogFrame(QWidget* parent = nullptr);

protected:
    // Called by the dialog once its designed controls exist: fixes the
    // client size, the designed font sizes and the OK button's look.
    void FinishDesign(QPushButton* okButton, bool centredWhenShown);

    // Escape and the window manager's close request give no answer.
    void reject() override;
    // Minimised by itself, the dialog comes back (ComeBackIfMinimisedAlone).
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A dialog that closes with the keyboard gives it back to the main
    // window, so that the menu's shortcuts keep working with no window
    // manager to choose another window.
    void hideEvent(QHideEvent* event) override;

private:
    void FitLabelsToStandInFont();

    bool CentredWhenShown = false;
};

// Makes a window visible and brings it to the front; a window already open
// only comes to the front, a minimised one back.
void BringToFront(QWidget* window);

// Brings a window to the front as above and gives it the keyboard.
void ShowForm(QWidget* form);

// Called on a change of `window`'s state: minimised without the main window,
// it comes back at once. A dialog goes away only through its own buttons, and
// a view has no command that would bring it back. The window manager may
// offer to minimise any window; the main window takes every window along.
void ComeBackIfMinimisedAlone(QWidget* window);
