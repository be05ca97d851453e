// Placing a window by its outer frame, which the window manager adds around
// the client area. The frame's size is known only once the window has been
// framed, so a placement asked for earlier is made again when the frame
// arrives; a move by the user later is left alone.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Sizes and places a window, given the frame around its client area.
using FrameLayout = std::function<void(const QMargins& frame)>;

// Lays `window` out now, with the frame expected, and again each time it is
// shown, once the window manager has framed it.
void LayOutByFrame(QWidget* window, FrameLayout layout);

// Moves `window` so that its outer frame's top-left corner is at `frameTopLeft`.
void MoveFrameTo(QWidget* window, QPoint frameTopLeft);

// Places `window`'s outer frame at place(outer size), by LayOutByFrame.
void PlaceByFrame(QWidget* window, std::function<QPoint(const QSize& frameSize)> place);

// The frame around a window that has not been framed yet: the one last seen
// around any window of the program.
QMargins ExpectedFrameMargins(const QWidget* window);

// Where `window`'s outer frame is on the screen.
QRect OuterFrame(const QWidget* window);
