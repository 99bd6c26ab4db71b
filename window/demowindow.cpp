/*
 * Frameless window that moves when the user drags anywhere on it except buttons and web views. It
 * filters events for the whole application and acts only on widgets inside this window. A left
 * press records the offset from the frame corner, each move repositions the window, and a release
 * ends the drag.
 */
#include "window/demowindow.h"

#include "review/tamsilpreviewreview.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWebView>

DemoWindow::DemoWindow()
    : QMainWindow(nullptr, Qt::WindowFlags())
    , dragging(false)
    , dragOffset(0, 0)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The filter is installed on the application so presses on child widgets reach it; the
    // destructor removes it.
    QCoreApplication::instance()->installEventFilter(this);
    startReviewIfRequested(this);
}

DemoWindow::~DemoWindow()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

static bool isWebView(const QObject *object)
{
    return qobject_cast<const QWebView *>(object) || object->inherits("QWebView");
}

// Buttons and the news panel keep their presses; anything else under the
// pointer starts a window drag.
bool DemoWindow::startsDrag(QObject *watched) const
{
    if (qobject_cast<QAbstractButton *>(watched) || isWebView(watched))
        return false;
    // Walks up the parent chain to this window, so any widget inside a web view also keeps its own
    // clicks.
    for (QObject *object = watched; object && object != this; object = object->parent()) {
        if (qobject_cast<QWebView *>(object))
            return false;
    }
    return true;
}

bool DemoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees every widget in the application, so it skips any event that is not for a
    // widget in this window.
    if (!watched || !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;

    if (event->type() == QEvent::MouseButtonRelease)
        dragging = false;

    if (event->type() == QEvent::MouseMove && dragging) {
        const auto *move = static_cast<QMouseEvent *>(event);
        // If the left button is no longer held, the release was missed, so the drag ends here.
        if (move->buttons() & Qt::LeftButton) {
            // For example, a press at global (500,300) with the frame at (200,100) gives offset
            // (300,200). A move to (520,310) then places the window at (220,110).
            this->move(move->globalPos() - dragOffset);
            return true;
        }
        dragging = false;
    }

    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (!startsDrag(watched))
            return QMainWindow::eventFilter(watched, event);
        dragging = true;
        dragOffset = static_cast<QMouseEvent *>(event)->globalPos() - frameGeometry().topLeft();
        // Returning true consumes the press, so the widget under the pointer never sees it.
        return true;
    }

    return QMainWindow::eventFilter(watched, event);
}
