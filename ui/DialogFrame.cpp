// The frame that every dialog of the program shares.
#include "DialogFrame.h"

#include "DesignedFonts.h"
#include "FramePlacement.h"
#include "Main.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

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
    FitLabelsToStandInFont();
    if (okButton) {
        okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        okButton->setDefault(true);
    }
    CentredWhenShown = centredWhenShown;
}

void TDialogFrame::FitLabelsToStandInFont()
{
    // The stand-in font runs a little wider than the designed one. A wrapped
    // text keeps its width and grows downwards; a one-line text grows
    // sideways, about its centre when it is centred.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
            continue;
        }
        const int extra = label->sizeHint().width() - label->width();
        if (extra <= 0) continue;
        const int shift = (label->alignment() & Qt::AlignHCenter) ? extra / 2 : 0;
        label->setGeometry(label->x() - shift, label->y(), label->width() + extra, label->height());
    }
}

void TDialogFrame::reject() {}

void TDialogFrame::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ComeBackIfMinimisedAlone(this);
}

void TDialogFrame::showEvent(QShowEvent* event)
{
    if (CentredWhenShown && !event->spontaneous())
        PlaceByFrame(this, [this](const QSize& frame) {
            const QRect screenArea = screen()->geometry();
            return screenArea.topLeft() +
                   QPoint((screenArea.width() - frame.width()) / 2, (screenArea.height() - frame.height()) / 2);
        });
    QDialog::showEvent(event);
}

void TDialogFrame::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    const QWidget* active = QApplication::activeWindow();
    if (MainScreen && (!active || active == this)) MainScreen->activateWindow();
}

void BringToFront(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
}

void ShowForm(QWidget* form)
{
    BringToFront(form);
    form->activateWindow();
}

void ComeBackIfMinimisedAlone(QWidget* window)
{
    if (!window->isMinimized()) return;
    // Once the events at hand are handled: the main window's own minimising,
    // which takes this window along, may be told just after this window's.
    QTimer::singleShot(0, window, [window] {
        if (window->isMinimized() && !(MainScreen && MainScreen->isMinimized())) window->showNormal();
    });
}
