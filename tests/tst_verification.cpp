/*
 * Checks that the verification run's JSON record follows the live window. Each data row alters a
 * freshly shown launcher in one way and names the one check that the alteration should fail, or
 * none. The test runs the verification with a temporary folder as the current one and reads
 * verification.json back from it. It then compares every check, the passed flag and the returned
 * status, and confirms that the run's clicks still arrived and that it left the demo timer
 * stopped.
 */
#include "launchertest.h"

#include "app/launcher.h"
#include "app/verification.h"
#include "window/veskarulvanemotion.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

using Alteration = std::function<void(Launcher &)>;

// The record must hold exactly these keys plus passedKey; no check may be missing or extra.
const QStringList checkKeys {
    QStringLiteral("animation_changes_pixels"), QStringLiteral("custom_icon"),
    QStringLiteral("exclusive_radios"), QStringLiteral("five_buttons_order"),
    QStringLiteral("start_stop_labels"), QStringLiteral("window_drag"),
};
const QString passedKey = QStringLiteral("passed");

// Moves `later` so that it begins `gap` pixels after the right edge of
// `earlier`: 1 makes them touch, 0 makes them share a column.
void placeAfter(QWidget *later, const QWidget *earlier, int gap)
{
    // geometry().right() is the last column inside earlier: with earlier at x 10 and width 50,
    // right() is 59, so gap 1 puts later at 60 and gap 0 at 59.
    later->move(earlier->geometry().right() + gap, later->y());
}

// Swallows the mouse moves of one widget before any other filter sees them.
class MoveSwallower : public QObject
{
public:
    // Making target the parent ties the filter's lifetime to the widget it watches.
    explicit MoveSwallower(QObject *target) : QObject(target), target(target) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true drops the event; events of other objects, and other event types, pass on.
        return watched == target && event->type() == QEvent::MouseMove;
    }

private:
    QObject *target;
};

QJsonObject readRecord(const QString &path)
{
    QFile file(path);
    // A missing or unreadable record gives an empty object, whose empty key list then fails the
    // key comparison.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// Registers the lambda type so it can travel through a QTest data column.
Q_DECLARE_METATYPE(Alteration)

class TestVerification : public QObject
{
    Q_OBJECT

private slots:
    void recordFollowsTheLiveWindow_data();
    void recordFollowsTheLiveWindow();
};

void TestVerification::recordFollowsTheLiveWindow_data()
{
    QTest::addColumn<Alteration>("alteration");
    QTest::addColumn<QString>("failingCheck");

    // An empty failing check means every check should pass.
    QTest::newRow("unchanged") << Alteration([](Launcher &) {}) << QString();
    QTest::newRow("first pair touching") << Alteration([](Launcher &l) {
        placeAfter(l.form.btnBatAuto, l.form.btnOpenAutoPK, 1);
    }) << QString();
    QTest::newRow("last pair touching") << Alteration([](Launcher &l) {
        placeAfter(l.form.btnStartStop, l.form.btnOpenConfigDlg, 1);
    }) << QString();
    QTest::newRow("first pair sharing a column") << Alteration([](Launcher &l) {
        placeAfter(l.form.btnBatAuto, l.form.btnOpenAutoPK, 0);
    }) << QStringLiteral("five_buttons_order");
    QTest::newRow("last pair sharing a column") << Alteration([](Launcher &l) {
        placeAfter(l.form.btnStartStop, l.form.btnOpenConfigDlg, 0);
    }) << QStringLiteral("five_buttons_order");
    QTest::newRow("no window icon") << Alteration([](Launcher &l) {
        l.window.setWindowIcon(QIcon());
    }) << QStringLiteral("custom_icon");
    QTest::newRow("first radio click ignored") << Alteration([](Launcher &l) {
        l.form.rbtnResolution800->setEnabled(false);
    }) << QStringLiteral("exclusive_radios");
    QTest::newRow("start/stop handler missing") << Alteration([](Launcher &l) {
        QObject::disconnect(l.form.btnStartStop, &QAbstractButton::clicked, nullptr, nullptr);
    }) << QStringLiteral("start_stop_labels");
    QTest::newRow("drag moves swallowed") << Alteration([](Launcher &l) {
        qApp->installEventFilter(new MoveSwallower(l.form.centralWidget));
    }) << QStringLiteral("window_drag");
    QTest::newRow("background hidden") << Alteration([](Launcher &l) {
        l.background->hide();
    }) << QStringLiteral("animation_changes_pixels");
}

// One failing check is recorded as false, makes `passed` false and the status
// 2, and stops none of the other checks nor any of their clicks and events.
void TestVerification::recordFollowsTheLiveWindow()
{
    QFETCH(Alteration, alteration);
    QFETCH(QString, failingCheck);

    Launcher launcher;
    launcher.window.move(100, 100);
    launcher.showAndSettle();
    // The alteration comes after showAndSettle, so it acts on a window that is already laid out
    // and shown.
    alteration(launcher);

    QSignalSpy radio1024Clicks(launcher.form.rbtnResolution1024, &QAbstractButton::clicked);
    QSignalSpy startStopClicks(launcher.form.btnStartStop, &QAbstractButton::clicked);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const int status = runVerification(launcher);
    // The current folder is restored before any comparison, because a failed comparison returns
    // from the test early.
    QDir::setCurrent(previousFolder);

    const QJsonObject record = readRecord(folder.filePath(QStringLiteral("verification.json")));
    QStringList allKeys = checkKeys + QStringList { passedKey };
    // QJsonObject::keys() returns its keys sorted, so the expected list is sorted too.
    allKeys.sort();
    QCOMPARE(record.keys(), allKeys);
    for (const QString &key : checkKeys)
        QVERIFY2(record.value(key) == QJsonValue(key != failingCheck), qPrintable(key));
    QCOMPARE(record.value(passedKey), QJsonValue(failingCheck.isEmpty()));
    // For example, the "no window icon" row expects custom_icon false, passed false and status 2.
    QCOMPARE(status, failingCheck.isEmpty() ? 0 : 2);

    // Whatever fails, the run must still have clicked the 1024 radio once and start/stop twice.
    QCOMPARE(radio1024Clicks.count(), 1);
    QCOMPARE(startStopClicks.count(), 2);
    QVERIFY(!launcher.demoTimer.isActive());
    // The same offset is expected in every row, whichever alteration was made.
    QCOMPARE(launcher.background->offsetMs, 1400);
}

LAUNCHER_TEST_MAIN(TestVerification)
#include "tst_verification.moc"
