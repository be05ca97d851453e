// The file dialogs and messages of the census history, none of them modal:
// the main menu and every other window stay usable while one is open, and
// nothing waits for it; what the user chooses arrives as a call.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

using PathChosen = std::function<void(const QString& path)>;

// Asks for a file to write. A name typed without an ending gets the chosen
// filter's; an existing file is written over only once the user agrees.
// A dialog of the same caption already open only comes to the front.
void AskPathToSave(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                   PathChosen save);

// Asks for a file to read. A name that does not exist is passed on as well,
// for the reader to refuse with its own message.
void AskPathToOpen(QWidget* parent, const QString& caption, const QStringList& filters, PathChosen open);

// A warning with an OK button.
void ShowWarning(QWidget* parent, const QString& title, const QString& message);
