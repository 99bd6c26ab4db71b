/*
 * Tests the window-drag event filter of DemoWindow by sending synthetic mouse events straight to
 * child widgets, then checking where the window moved and which events got through. A Recorder is
 * installed on every child and on the central widget. It records and swallows each mouse event
 * that gets past the window's filter, so an event missing from its list is one the filter
 * consumed. init builds a fresh window before each test and cleanup deletes it, so no drag state
 * or recorded events carry over between tests.
 */
#include "window/demowindow.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebView>
#include <QtTest>

namespace {

// Counts the mouse events that reach the object it is installed on.
class Recorder : public QObject
{
public:
    // Event types in arrival order. Tests compare the whole list, so both order and repeats
    // matter.
    QList<QEvent::Type> seen;

    // Returning true stops the four mouse types here after recording them, so the widgets' own
    // handlers never see them. Every other event type passes on unchanged.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            seen.append(event->type());
            return true;
        default:
            return false;
        }
    }
};

// Builds one mouse event, delivers it synchronously with sendEvent and reports whether it ended up
// accepted. The helpers below ignore that result.
bool send(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    // The global position is derived from the target's own mapping of the local point, so local
    // and global positions agree as they would for real input.
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// A press reports its button as held, a release reports nothing held, and a move carries NoButton
// as its button with the held set given separately; by default that set is the left button.
void press(QWidget *w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonPress, at, b, b); }
void moveHeld(QWidget *w, QPoint at, Qt::MouseButtons held = Qt::LeftButton) { send(w, QEvent::MouseMove, at, Qt::NoButton, held); }
void release(QWidget *w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton); }

} // namespace

class TestDragFilter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pressStartsDragOnlyOnBody_data();
    void pressStartsDragOnlyOnBody();
    void dragMovesWindowByPointerDisplacement();
    void anyReleaseEndsDrag();
    void moveWithoutLeftButtonEndsDrag();
    void doubleClickPassesUntouched();
    void otherWindowsAreNeverTouched();
    void nonWidgetEventsPassUntouched();

private:
    // Looks up one of the widgets named in init. The window itself is not among its own children.
    QWidget *child(const QString &name) const { return window->findChild<QWidget *>(name); }

    DemoWindow *window = nullptr;
    Recorder recorder;
};

void TestDragFilter::init()
{
    window = new DemoWindow;
    auto *central = new QWidget(window);
    central->setObjectName(QStringLiteral("central"));
    window->setCentralWidget(central);
    window->setGeometry(100, 100, 400, 300);

    // Names and positions each child and installs the shared recorder on it, so every test can
    // look widgets up by name.
    const auto place = [&](QWidget *w, const char *name, QRect rect) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(rect);
        w->installEventFilter(&recorder);
    };
    place(new QLabel(QStringLiteral("status"), central), "label", {10, 10, 100, 20});
    place(new QProgressBar(central), "bar", {10, 40, 100, 15});
    place(new QPushButton(QStringLiteral("go"), central), "button", {10, 70, 100, 30});
    place(new QRadioButton(QStringLiteral("size"), central), "radio", {10, 110, 100, 20});
    auto *web = new QWebView(central);
    place(web, "web", {150, 10, 200, 150});
    // A plain widget inside the web view; the row at 119 expects a press on it to be treated like
    // a press on the view itself.
    place(new QWidget(web), "insideWeb", {10, 10, 50, 50});
    // The central widget also records, so a press on its empty area shows up when the filter lets
    // it through.
    central->installEventFilter(&recorder);
    window->show();
    // Clears anything recorded while building and showing the window, so each test's list holds
    // only the events it sends itself.
    recorder.seen.clear();
}

void TestDragFilter::cleanup()
{
    delete window;
    window = nullptr;
}

// Each row gives the target widget's name, the pressed button and whether that press should start
// a drag.
void TestDragFilter::pressStartsDragOnlyOnBody_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("drags");

    QTest::newRow("central widget, left") << "central" << int(Qt::LeftButton) << true;
    QTest::newRow("label, left") << "label" << int(Qt::LeftButton) << true;
    QTest::newRow("progress bar, left") << "bar" << int(Qt::LeftButton) << true;
    QTest::newRow("push button, left") << "button" << int(Qt::LeftButton) << false;
    QTest::newRow("radio button, left") << "radio" << int(Qt::LeftButton) << false;
    QTest::newRow("web view, left") << "web" << int(Qt::LeftButton) << false;
    QTest::newRow("inside web view, left") << "insideWeb" << int(Qt::LeftButton) << false;
    // Right and middle presses show that only the left button starts a drag, even on widgets where
    // a left press does.
    QTest::newRow("label, right") << "label" << int(Qt::RightButton) << false;
    QTest::newRow("central widget, middle") << "central" << int(Qt::MiddleButton) << false;
}

// A drag starts only with the left button on something that is neither a
// button nor the news view; a press that starts one never reaches its widget,
// and the others reach it untouched.
void TestDragFilter::pressStartsDragOnlyOnBody()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, drags);

    QWidget *widget = child(target);
    const QPoint before = window->pos();
    // The left button is added to the held set so the move always carries it. A row that does not
    // drag therefore fails because of its press, not because its move lacks the left button.
    const auto held = Qt::MouseButtons(button) | Qt::LeftButton;
    press(widget, {5, 5}, Qt::MouseButton(button));
    moveHeld(widget, {25, 15}, held);

    // Press at (5,5) and move to (25,15): a drag shifts the window by (20,10).
    QCOMPARE(window->pos(), drags ? before + QPoint(20, 10) : before);
    // A press that starts a drag, and the move that follows it, are both consumed, so the recorder
    // sees neither. Otherwise both arrive.
    QCOMPARE(recorder.seen.contains(QEvent::MouseButtonPress), !drags);
    QCOMPARE(recorder.seen.contains(QEvent::MouseMove), !drags);
}

void TestDragFilter::dragMovesWindowByPointerDisplacement()
{
    QWidget *central = child(QStringLiteral("central"));
    const QPoint before = window->pos();
    // The events are built by hand, with global positions taken from the window's own mapping.
    // Moving by (35,25) must shift the window by exactly (35,25).
    const QPoint local(300, 150);
    const QPoint global = window->mapToGlobal(local);

    QMouseEvent down(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(local + QPoint(35, 25)),
                     QPointF(global + QPoint(35, 25)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(local + QPoint(35, 25)),
                   QPointF(global + QPoint(35, 25)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(central, &down);
    QCoreApplication::sendEvent(central, &move);
    QCoreApplication::sendEvent(central, &up);

    QCOMPARE(window->pos(), before + QPoint(35, 25));
    // The release that ends a drag still reaches its receiver.
    QCOMPARE(recorder.seen, QList<QEvent::Type>{QEvent::MouseButtonRelease});

    // After the release, a move with the left button held must leave the window where it is,
    // because the drag has ended.
    moveHeld(central, {10, 10});
    QCOMPARE(window->pos(), before + QPoint(35, 25));
}

// A right-button release ends a left-button drag. The release and the later move both reach the
// label, and the window stays put.
void TestDragFilter::anyReleaseEndsDrag()
{
    QWidget *label = child(QStringLiteral("label"));
    const QPoint before = window->pos();
    press(label, {5, 5});
    release(label, {5, 5}, Qt::RightButton);
    moveHeld(label, {40, 40});

    QCOMPARE(window->pos(), before);
    QCOMPARE(recorder.seen, (QList<QEvent::Type>{QEvent::MouseButtonRelease, QEvent::MouseMove}));
}

void TestDragFilter::moveWithoutLeftButtonEndsDrag()
{
    QWidget *label = child(QStringLiteral("label"));
    label->setMouseTracking(true); // else the toolkit drops moves without buttons before they arrive
    const QPoint before = window->pos();
    press(label, {5, 5});
    // A move that reports no buttons ends the drag. Both moves reach the label, and the second
    // one, with the left button held, moves nothing.
    moveHeld(label, {30, 30}, Qt::NoButton);
    moveHeld(label, {60, 60});

    QCOMPARE(window->pos(), before);
    QCOMPARE(recorder.seen, (QList<QEvent::Type>{QEvent::MouseMove, QEvent::MouseMove}));
}

// A double click does not count as a press. It reaches the label unfiltered and starts no drag, so
// the following move passes through too.
void TestDragFilter::doubleClickPassesUntouched()
{
    QWidget *label = child(QStringLiteral("label"));
    const QPoint before = window->pos();
    send(label, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    moveHeld(label, {30, 30});

    QCOMPARE(window->pos(), before);
    QCOMPARE(recorder.seen, (QList<QEvent::Type>{QEvent::MouseButtonDblClick, QEvent::MouseMove}));
}

// The dialog is a separate top-level window even though its parent is the main window. Its press,
// move and release all reach its label, and the main window never moves.
void TestDragFilter::otherWindowsAreNeverTouched()
{
    QDialog dialog(window);
    auto *label = new QLabel(QStringLiteral("inside the dialog"), &dialog);
    label->installEventFilter(&recorder);
    dialog.show();
    const QPoint before = window->pos();

    press(label, {5, 5});
    moveHeld(label, {50, 50});
    release(label, {50, 50});

    QCOMPARE(window->pos(), before);
    QCOMPARE(recorder.seen, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseMove,
                                                 QEvent::MouseButtonRelease}));
}

// Calls the filter directly with a watched object that is not a widget, and then with null. Both
// calls must return false, leaving the event to pass.
void TestDragFilter::nonWidgetEventsPassUntouched()
{
    QTimer timer;
    QMouseEvent stray(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!window->eventFilter(&timer, &stray));
    QVERIFY(!window->eventFilter(nullptr, &stray));
}

QTEST_MAIN(TestDragFilter)
#include "tst_dragfilter.moc"
