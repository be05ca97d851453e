// Modeless file dialogs and messages.
#include "ModelessDialogs.h"

#include "DialogFrame.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
// "png" of "PNG pictures (*.png)".
QString EndingOf(const QString& filter)
{
    return filter.section("*.", 1).section(')', 0, 0);
}

// The open dialog of `caption`, brought to the front; null if there is none.
QFileDialog* OpenDialog(QWidget* parent, const QString& caption)
{
    for (QFileDialog* dialog : parent->findChildren<QFileDialog*>())
        if (dialog->windowTitle() == caption && dialog->isVisible()) {
            ShowForm(dialog);
            return dialog;
        }
    return nullptr;
}

// A dialog that deletes itself when closed, on which nothing waits.
QFileDialog* FileDialog(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters)
{
    auto* dialog = new QFileDialog(parent, caption, name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setNameFilters(filters);
    return dialog;
}

// A message box that deletes itself when closed; a message box is modal
// unless told otherwise.
QMessageBox* MessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons)
{
    auto* box = new QMessageBox(icon, title, text, buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    return box;
}

// A question whose "Yes" calls `agreed`.
void AskYesNo(QWidget* parent, const QString& title, const QString& question, const std::function<void()>& agreed)
{
    QMessageBox* box = MessageBox(parent, QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    QObject::connect(box->button(QMessageBox::Yes), &QAbstractButton::clicked, box, agreed);
    box->show();
}
}  // namespace

void AskPathToSave(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                   PathChosen save)
{
    if (OpenDialog(parent, caption)) return;
    QFileDialog* dialog = FileDialog(parent, caption, name, filters);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The dialog's own question about an existing file would be modal.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The ending is added before the name is given, so that the question
    // is asked about the file that will be written.
    dialog->setDefaultSuffix(EndingOf(filters.front()));
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog](const QString& filter) { dialog->setDefaultSuffix(EndingOf(filter)); });
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, [parent, caption, save](const QString& path) {
        if (!QFileInfo::exists(path)) {
            save(path);
            return;
        }
        AskYesNo(parent, caption,
                 QString("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                 [save, path] { save(path); });
    });
    dialog->show();
}

void AskPathToOpen(QWidget* parent, const QString& caption, const QStringList& filters, PathChosen open)
{
    if (OpenDialog(parent, caption)) return;
    QFileDialog* dialog = FileDialog(parent, caption, QString(), filters);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Any name: the dialog's own warning about a missing file would be modal.
    dialog->setFileMode(QFileDialog::AnyFile);
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, open);
    dialog->show();
}

void ShowWarning(QWidget* parent, const QString& title, const QString& message)
{
    MessageBox(parent, QMessageBox::Warning, title, message, QMessageBox::Ok)->show();
}
