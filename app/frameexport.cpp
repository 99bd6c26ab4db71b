#include "app/frameexport.h"

#include "window/veskarulvanemotion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QWindow>

// A rendering shows the window at rest wherever the pointer happens to be: the
// leave that the windowing system sends when the pointer leaves the window
// clears the hover look of the buttons and of the news page alike.
static void releaseHover(QWidget &window)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.windowHandle(), &leave);
}

void freezeBackground(VeskarUlvaneMotion &background, int offsetMs)
{
    background.offsetMs = offsetMs;
    background.update();
    QCoreApplication::processEvents();
    releaseHover(*background.window());
}

int runMotionExport(QWidget &window, VeskarUlvaneMotion &background)
{
    for (int index = 0, time = 0; time < 3000; ++index, time += 100) {
        freezeBackground(background, time);
        const QString name = QStringLiteral("motion-%1.png").arg(index, 2, 10, QLatin1Char('0'));
        if (!window.grab().save(name))
            return 3;
    }
    return 0;
}

static QString snapshotName(int number)
{
    return QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_%1.png").arg(number, 0, 10);
}

// A file, a folder or even a dangling link under the name takes it.
static bool nameTaken(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
}

// Creates the file under the first free number. The name is claimed by the
// exclusive creation itself, so snapshots taken at the same moment in one
// folder never share a number. Fails when a free name cannot be created.
static bool claimSnapshotFile(QFile &file)
{
    for (int number = 1;; ++number) {
        file.setFileName(snapshotName(number));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!nameTaken(file.fileName()))
            return false;
    }
}

int runSnapshot(QWidget &window, VeskarUlvaneMotion &background)
{
    freezeBackground(background, 1200);
    QFile file;
    if (!claimSnapshotFile(file))
        return 1;
    if (window.grab().save(&file, "PNG"))
        return 0;
    file.remove();
    return 1;
}
