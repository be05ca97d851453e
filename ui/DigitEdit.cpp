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
    // A field of one digit needs no Ctrl key but copy, paste, select all,
    // undo and redo. Every other one is left to the main menu, usable from
    // every window, which would otherwise lose Ctrl+E ("&Reset") to the
    // field's end of line and Ctrl+X ("&Exit") to its cut.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool fieldsOwn = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
                               key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Undo) ||
                               key->matches(QKeySequence::Redo);
        if ((key->modifiers() & Qt::ControlModifier) && !fieldsOwn) {
            event->ignore();
            return true;
        }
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
