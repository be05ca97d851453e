// The frame that the three views of a landscape share (the map, the key and
// the settings panel): fixed size, a title bar without buttons. The user can
// move a view but neither resize nor close it; only the program hides it.
#pragma once

#include <QWidget>

class TViewFrame : public QWidget {
    Q_OBJECT

public:
    // `extraFlags` adds to the frame, for example staying on top.
    explicit TViewFrame(Qt::WindowFlags extraFlags, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
