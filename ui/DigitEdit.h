// A field for one digit: only 0-9 can be typed or pasted (by key or by the
// context menu), a typed or pasted digit replaces the one that is there, and
// "_" shows while the field is empty.
#pragma once

#include <QLineEdit>

class TDigitEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TDigitEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Ctrl+V and the context menu's Paste alike.
    void PasteDigit();
};
