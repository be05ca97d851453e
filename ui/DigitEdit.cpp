// A field for one digit.
#include "DigitEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>

TDigitEdit::TDigitEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(1);
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]?"), this));
    setPlaceholderText("_");
}

bool TDigitEdit::event(QEvent* event)
{
    // Ctrl+X is the main menu's "&Exit", usable from every window; cutting
    // the one digit would only have it refilled.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cut)) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void TDigitEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteDigit();
        return;
    }
    // The field holds one character: a digit typed anywhere takes its place.
    if (event->text().size() == 1 && event->text()[0] >= '0' && event->text()[0] <= '9') selectAll();
    QLineEdit::keyPressEvent(event);
}

void TDigitEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste is the item that shows the paste key.
    const QString pasteKey = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* item : menu->actions()) {
        if (!item->text().endsWith(pasteKey)) continue;
        item->disconnect();
        connect(item, &QAction::triggered, this, &TDigitEdit::PasteDigit);
    }
    menu->popup(event->globalPos());
}

void TDigitEdit::PasteDigit()
{
    // Pasted text is filtered like typing: its first digit, if any, replaces the field.
    for (const QChar c : QGuiApplication::clipboard()->text()) {
        if (!c.isDigit() || c.unicode() > '9') continue;
        selectAll();
        insert(QString(c));
        break;
    }
}
