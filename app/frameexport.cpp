#include "app/frameexport.h"

#include "app/atomicfile.h"
#include "app/exitstatus.h"
#include "window/veskarulvanemotion.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWindow>

#include <filesystem>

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
        if (!savePng(window.grab().toImage(), name.toStdString()))
            return FrameNotSaved;
    }
    return Success;
}

static std::filesystem::path snapshotName(int number)
{
    return QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_%1.png").arg(number, 0, 10).toStdString();
}

// A file, a folder or even a dangling link under the name takes it.
static bool nameTaken(const std::filesystem::path &name)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

// The finished picture appears under the first free number in one step that
// never replaces a name, so snapshots taken at the same moment in one folder
// never share a number, and a snapshot that fails or is killed leaves no
// numbered file. A name taken since it was found free sends it to the next.
int runSnapshot(QWidget &window, VeskarUlvaneMotion &background)
{
    freezeBackground(background, 1200);
    const QImage picture = window.grab().toImage();
    for (int number = 1;; ++number) {
        const std::filesystem::path name = snapshotName(number);
        if (nameTaken(name))
            continue;
        if (savePng(picture, name, AtomicFile::AsNew))
            return Success;
        if (!nameTaken(name))
            return SnapshotNotSaved;
    }
}
