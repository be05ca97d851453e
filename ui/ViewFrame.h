// What the three views of a landscape share (the map, the key and the
// settings panel): a fixed-size frame with a title bar without buttons, which
// the user can move but neither resize nor close, and their part in a
// landscape's life: hidden while a new one is described, shown and filled in
// when it is set up.
#pragma once

#include <QWidget>

class TMarketController;

class TViewFrame : public QWidget {
    Q_OBJECT

public:
    // `extraFlags` adds to the frame, for example staying on top.
    TViewFrame(const TMarketController& controller, Qt::WindowFlags extraFlags, QWidget* parent = nullptr);

    // Lays the view out for the screen and fills it from the landscape just set up.
    virtual void DisplayStart() = 0;
    // A landscape has been set up: the view comes up in front and is filled.
    // Whoever creates the views connects this, in the order in which they
    // are to be stacked, the frontmost last.
    void ShowAtSetUp();

protected:
    // Only the program hides a view; the user's close is refused.
    void closeEvent(QCloseEvent* event) override;
    // Nor can a view be minimised by itself (ComeBackIfMinimisedAlone).
    void changeEvent(QEvent* event) override;

    // Whose market the view shows.
    const TMarketController& Controller;
};
