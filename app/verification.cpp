/*
 * Runs six checks against the live launcher window and records each under its own key in a JSON
 * object, with an overall passed flag. The checks run in a fixed order on one window and each
 * leaves behind the state it produced: the radios clicked, the download toggled twice, the window
 * dragged and the background frozen at 1400 ms. runVerification() writes the record to
 * verification.json through AtomicFile and turns the passed flag into the exit status.
 */
#include "app/verification.h"

#include "app/atomicfile.h"
#include "app/exitstatus.h"
#include "app/frameexport.h"
#include "app/launcher.h"
#include "window/demodownload.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPixmap>
#include <array>

// Both clicks always happen, whatever the first one gave.
static bool radiosExcludeEachOther(Ui::Updater &form)
{
    form.rbtnResolution800->click();
    const bool firstHalf = form.rbtnResolution800->isChecked() && !form.rbtnResolution1024->isChecked();
    form.rbtnResolution1024->click();
    return firstHalf && form.rbtnResolution1024->isChecked() && !form.rbtnResolution800->isChecked();
}

// Two clicks with no event processed in between, so the download never ticks.
static bool startStopTogglesDownload(Ui::Updater &form, const QTimer &demoTimer)
{
    form.btnStartStop->click();
    // After the first click the timer must run and the button show the stop text; after the second
    // it must be stopped and show the run-again text.
    const bool firstHalf = demoTimer.isActive()
        && form.btnStartStop->text() == demoStopText();
    form.btnStartStop->click();
    return firstHalf && !demoTimer.isActive()
        && form.btnStartStop->text() == demoRunAgainText();
}

// Touching buttons pass; a shared column of pixels does not.
static bool buttonRowInOrder(const Ui::Updater &form)
{
    const std::array<const QWidget *, 5> row {
        form.btnOpenAutoPK, form.btnBatAuto, form.btnStartGame, form.btnOpenConfigDlg, form.btnStartStop,
    };
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        // QRect::right() is x plus width minus one: a button at x 10 with width 50 ends at 59, so
        // a neighbour at 60 passes and one at 59 fails.
        if (row[i]->geometry().right() >= row[i + 1]->geometry().x())
            return false;
    }
    return true;
}

static void sendMouseEvent(QWidget *receiver, QEvent::Type type, const QPointF &local, const QPointF &global,
                           Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &event);
}

// The events go through the application's own dispatch, so the window's
// drag filter sees them as it sees real input.
static bool dragMovesWindow(QWidget &window, QWidget *centralWidget)
{
    const QPoint before = window.pos();
    // The same offset of 35 by 25 is added to both the local and the global position, as a real
    // pointer move would change both.
    const QPoint local(600, 150);
    const QPointF global = window.mapToGlobal(local);
    const QPointF distance(35, 25);
    sendMouseEvent(centralWidget, QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton);
    sendMouseEvent(centralWidget, QEvent::MouseMove, local + distance, global + distance,
                   Qt::NoButton, Qt::LeftButton);
    sendMouseEvent(centralWidget, QEvent::MouseButtonRelease, local + distance, global + distance,
                   Qt::LeftButton, Qt::NoButton);
    // The window must have moved by exactly the drag distance; any other position, including none,
    // fails.
    return window.pos() == before + distance.toPoint();
}

// Leaves the background frozen at 1400 ms.
static bool animationChangesPixels(QWidget &window, VeskarUlvaneMotion &background)
{
    freezeBackground(background, 0);
    const QImage first = window.grab().toImage();
    freezeBackground(background, 1400);
    const QImage second = window.grab().toImage();
    // The whole images are compared, so one differing pixel anywhere is enough to pass.
    return first != second;
}

static QJsonObject verificationRecord(Launcher &launcher)
{
    QJsonObject record;
    // Each check is computed into its own variable before being joined to passed, so a failed
    // check never skips the later ones and every key is recorded.
    bool passed = radiosExcludeEachOther(launcher.form);
    record.insert(QStringLiteral("exclusive_radios"), passed);

    const bool startStop = startStopTogglesDownload(launcher.form, launcher.demoTimer);
    record.insert(QStringLiteral("start_stop_labels"), startStop);
    passed = passed && startStop;

    const bool buttonOrder = buttonRowInOrder(launcher.form);
    record.insert(QStringLiteral("five_buttons_order"), buttonOrder);
    passed = passed && buttonOrder;

    const bool drag = dragMovesWindow(launcher.window, launcher.form.centralWidget);
    record.insert(QStringLiteral("window_drag"), drag);
    passed = passed && drag;

    const bool animation = animationChangesPixels(launcher.window, *launcher.background);
    record.insert(QStringLiteral("animation_changes_pixels"), animation);
    passed = passed && animation;

    // A window icon whose resource could not be loaded is null and fails here.
    const bool customIcon = !launcher.window.windowIcon().isNull();
    record.insert(QStringLiteral("custom_icon"), customIcon);
    // The icon result joins the overall flag only here, not in passed itself.
    record.insert(QStringLiteral("passed"), passed && customIcon);
    return record;
}

int runVerification(Launcher &launcher)
{
    const QJsonObject record = verificationRecord(launcher);
    // Whether the record could be written does not change the status.
    AtomicFile file("verification.json");
    // When the temporary file cannot be opened nothing is written, and the result of commit() is
    // not used.
    if (file.open()) {
        file.write(QJsonDocument(record).toJson(QJsonDocument::Indented));
        file.commit();
    }
    // Gives Success (0) when the recorded flag is true, else CheckFailed (2).
    return record.value(QStringLiteral("passed")).toBool() ? Success : CheckFailed;
}
