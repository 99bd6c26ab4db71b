#ifndef LAUNCHER_H
#define LAUNCHER_H

#include "ui_updater.h"
#include "window/demowindow.h"

#include <QEventLoop>
#include <QTimer>

class VeskarUlvaneMotion;

// Everything main keeps for the whole run, declared in the order of
// construction so that it is destroyed in reverse: the window goes after the
// download timer, and the application object (main's) outlives them all.
class Launcher
{
public:
    // Builds the window in its finished state and wires its handlers.
    Launcher();

    // Shows the window and lets it settle for 250 ms.
    void showAndSettle();

    // Runs the first mode named on the command line, else the event loop,
    // and returns the exit status.
    int run();

    DemoWindow window;
    Ui::Updater form {};
    QTimer demoTimer;
    int progress = 100;
    DemoWindow *windowPointer = &window;
    QEventLoop settlingLoop;
    VeskarUlvaneMotion *background = nullptr;

private:
    void fillNewsPanel();
    void showFinishedState();
    void connectHandlers();
};

#endif
