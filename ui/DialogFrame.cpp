// The frame that every dialog of the program shares.
#include "DialogFrame.h"

#include "DesignedFonts.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

TDialogFrame::TDialogFrame(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowStaysOnTopHint)
{
}

void TDialogFrame::FinishDesign(QPushButton* okButton, bool centredWhenShown)
{
    UseDesignedPixelSizes(this);
    setFixedSize(size());
    // A wrapped text keeps its width and grows downwards when the stand-in
    // font needs more lines than the designed one.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->wordWrap())
            label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
    if (okButton) {
        okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        okButton->setDefault(true);
    }
    CentredWhenShown = centredWhenShown;
}

void TDialogFrame::reject() {}

void TDialogFrame::showEvent(QShowEvent* event)
{
    if (CentredWhenShown && !event->spontaneous()) {
        const QRect available = screen()->geometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

void ShowForm(QWidget* form)
{
    form->show();
    form->raise();
    form->activateWindow();
}
