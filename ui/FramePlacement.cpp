// Frame placement that follows the window manager's frame as it arrives.
#include "FramePlacement.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// How long after a window is shown its frame is looked for: the window
// manager frames it once it is mapped, and no event tells the program.
constexpr int FrameLookMilliseconds = 20;
constexpr int FrameLooks = 100;

// The margins of the last window seen framed, for windows not framed yet;
// every window of the program but the main one has the same kind of frame.
QMargins LastSeenMargins;

// The frame around `window` as far as the window manager has told; none
// before it has framed the window. Asked earlier, the system would keep
// "no frame" as its answer.
QMargins KnownMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() ? handle->frameMargins() : QMargins();
}

// The frame as the toolkit last heard of it, which may lag behind.
QMargins ToolkitMargins(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

// Keeps a window's layout and makes it again once the window is framed.
class TFramePlacement : public QObject {
public:
    static constexpr const char* Name = "FramePlacement";

    explicit TFramePlacement(QWidget* window) : QObject(window), Window(window)
    {
        setObjectName(Name);
        window->installEventFilter(this);
        FrameLook.setInterval(FrameLookMilliseconds);
        connect(&FrameLook, &QTimer::timeout, this, &TFramePlacement::LookForFrame);
    }

    void LayOut(FrameLayout layout)
    {
        Layout = std::move(layout);
        Apply();
        if (Window->isVisible()) LookForFrameSoon();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Window && event->type() == QEvent::Show) LookForFrameSoon();
        return false;
    }

private:
    void Apply() { Layout(ExpectedFrameMargins(Window)); }

    void LookForFrameSoon()
    {
        LooksLeft = FrameLooks;
        FrameLook.start();
    }

    void LookForFrame()
    {
        const QMargins margins = KnownMargins(Window);
        if (margins.isNull()) {
            if (--LooksLeft <= 0) FrameLook.stop();
            return;
        }
        FrameLook.stop();
        LastSeenMargins = margins;
        // Once framed, the layout is made again even with the frame assumed:
        // the system may have placed a window shown before it was framed by
        // its client area.
        Apply();
    }

    QWidget* Window;
    FrameLayout Layout;
    QTimer FrameLook;
    int LooksLeft = 0;
};
}  // namespace

QMargins ExpectedFrameMargins(const QWidget* window)
{
    if (const QMargins known = KnownMargins(window); !known.isNull()) return known;
    if (const QMargins toolkits = ToolkitMargins(window); !toolkits.isNull()) return toolkits;
    return LastSeenMargins;
}

QRect OuterFrame(const QWidget* window)
{
    return window->geometry().marginsAdded(ExpectedFrameMargins(window));
}

void LayOutByFrame(QWidget* window, FrameLayout layout)
{
    // The class has no meta-object of its own, so it is found by its name.
    auto* placement =
        static_cast<TFramePlacement*>(window->findChild<QObject*>(TFramePlacement::Name, Qt::FindDirectChildrenOnly));
    if (!placement) placement = new TFramePlacement(window);
    placement->LayOut(std::move(layout));
}

void MoveFrameTo(QWidget* window, QPoint frameTopLeft)
{
    const QMargins frame = KnownMargins(window);
    if (frame.isNull() || frame == ToolkitMargins(window)) {
        window->move(frameTopLeft);
        return;
    }
    // The toolkit's own idea of the frame lags behind the window manager's:
    // the client area is placed inside the frame as the window manager drew it.
    window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void PlaceByFrame(QWidget* window, std::function<QPoint(const QSize& frameSize)> place)
{
    LayOutByFrame(
        window, [window, place](const QMargins& frame) { MoveFrameTo(window, place(window->size().grownBy(frame))); });
}
