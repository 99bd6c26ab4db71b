#ifndef DEMOWINDOW_H
#define DEMOWINDOW_H

#include <QMainWindow>
#include <QPoint>

// The launcher's only top-level window: frameless and translucent, so the
// background picture gives it its shape. Having no title bar, it is moved by
// dragging any part of it that is neither a button nor the news panel.
class DemoWindow : public QMainWindow
{
public:
    DemoWindow();
    ~DemoWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool startsDrag(QObject *watched) const;

    bool dragging;
    QPoint dragOffset;
};

#endif
