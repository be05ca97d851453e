// A field for one digit.
#include "DigitEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

TDigitEdit::TDigitEdit(QWidget* parent)
    : QLineEdit(parent)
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
        // Pasted text is filtered like typing: its first digit, if any, replaces the field.
        for (const QChar c : QGuiApplication::clipboard()->text()) {
            if (!c.isDigit() || c.unicode() > '9') continue;
            selectAll();
            insert(QString(c));
            break;
        }
        return;
    }
    // The field holds one character: a digit typed anywhere takes its place.
    if (event->text().size() == 1 && event->text()[0] >= '0' && event->text()[0] <= '9') selectAll();
    QLineEdit::keyPressEvent(event);
}
