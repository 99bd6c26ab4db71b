/*
 * Drives the launcher window through Qt Test, with init giving each test a fresh Launcher placed
 * at (100, 100) and settled, and cleanup hiding any leftover tooltip before destroying it. Tests
 * press the form's buttons directly and advance the simulated download by firing the demo timer's
 * timeout by hand, so progress moves exactly one step per tick without waiting. Data-driven rows
 * describe click and tick sequences with the state they must leave behind. Pixel tests grab the
 * window and count exact colours inside the news panel's element boxes. The last two tests enter
 * the launcher's event loop and end it with a timed exit.
 */
#include "launchertest.h"
#include "pixelcount.h"

#include "app/launcher.h"
#include "window/newspanel.h"
#include "window/veskarulvanemotion.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString ready = QStringLiteral(u"S\u1eb5n s\u00e0ng v\u00e0o game");
const QString loading = QStringLiteral(u"\u0110ang t\u1ea3i d\u1eef li\u1ec7u minh h\u1ecda\u2026");
const QString stopped = QStringLiteral(u"\u0110\u00e3 d\u1eebng t\u1ea3i minh h\u1ecda");
const QString runAgain = QStringLiteral(u"Ch\u1ea1y L\u1ea1i");
const QString stop = QStringLiteral(u"D\u1eebng L\u1ea1i");

// Builds the secondary status text that the tests compare as a whole string, so percent(37) must
// equal the label exactly, suffix included.
QString percent(int value) { return QString::number(value) + QStringLiteral(u"% \u00b7 DEMO"); }

// Qt shows tooltips in a top-level widget of its internal QTipLabel class, so it is matched by
// class name. Returns the first visible one, or null when no tip is showing.
QWidget *visibleTipLabel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

int pixelsOfColour(const QImage &image, const QColor &colour)
{
    // Matches whole ARGB values, alpha included, so antialiased edge pixels in a blended shade are
    // not counted.
    return countPixels(image, image.rect(), [&](QRgb pixel) { return QColor::fromRgba(pixel) == colour; });
}

// Written only by the handler installed in the last test, and reset to null before the run so that
// a stale value cannot pass the check.
QObject *accessibleRoot = nullptr;

void recordAccessibleRoot(QObject *root) { accessibleRoot = root; }

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInFinishedState();
    void backgroundLiesUnderTheForm();
    void downloadFollowsItsStateTable_data();
    void downloadFollowsItsStateTable();
    void newsPanelCarriesItsStyleAndContent();
    void newsPanelShowsTheUserSheetColours();
    void newsLinkClickShowsOfflineTipAndStays();
    void previewTipsAnchorAboveTheirButtons();
    void previewTipLeavesDownloadRunning();
    void configDialogClosesByButtonAndEscape_data();
    void configDialogClosesByButtonAndEscape();
    void downloadAdvancesWhileDialogIsOpen();
    void captionButtonsMinimiseAndClose();
    void closeWhileSettlingEndsTheRun();
    void normalRunGivesScreenReadersTheApplication();

private:
    // Invoking the timeout signal by name runs its connected slots synchronously, so each call is
    // exactly one download step and never waits out the 70 ms interval.
    void tick() { QMetaObject::invokeMethod(&launcher->demoTimer, "timeout"); }
    void inspectDialog(const std::function<void(QDialog *)> &check);

    std::unique_ptr<Launcher> launcher;
};

void TestLauncher::init()
{
    // A new launcher per test keeps progress, timer and tooltip state from leaking between tests.
    // The window is moved before it is shown so that later coordinates start from a known place.
    launcher = std::make_unique<Launcher>();
    launcher->window.move(100, 100);
    launcher->showAndSettle();
}

void TestLauncher::cleanup()
{
    QToolTip::hideText();
    launcher.reset();
}

void TestLauncher::startsInFinishedState()
{
    const Ui::Updater &form = launcher->form;
    QCOMPARE(launcher->window.windowTitle(),
             QStringLiteral(u"Veskar Ulvane \u00b7 Osmen Ulvane \u00b7 Preview"));
    QCOMPARE(launcher->window.size(), QSize(960, 640));
    QVERIFY(launcher->window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(launcher->window.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!launcher->window.windowIcon().isNull());
    // At launch the run counts as already finished: the bar is full, the status reads ready, the
    // button offers a rerun and the timer is stopped.
    QCOMPARE(form.downloadProgress_Total->value(), 100);
    QCOMPARE(form.lblUpdateMsg1->text(), ready);
    QCOMPARE(form.lblUpdateMsg2->text(), percent(100));
    QCOMPARE(form.btnStartStop->text(), runAgain);
    QVERIFY(form.rbtnResolution1024->isChecked());
    QVERIFY(!form.rbtnResolution800->isChecked());
    QVERIFY(!launcher->demoTimer.isActive());
    QCOMPARE(launcher->progress, 100);
    QCOMPARE(launcher->window.windowOpacity(), 1.0);
}

void TestLauncher::backgroundLiesUnderTheForm()
{
    QWidget *background = launcher->background;
    QVERIFY(background);
    QCOMPARE(background->objectName(), QStringLiteral("veskarUlvaneMotion"));
    QCOMPARE(background->parentWidget(), launcher->form.centralWidget);
    QCOMPARE(background->geometry(), QRect(0, 0, 960, 640));
    // Being the first child puts the background lowest in the stacking order, so every later
    // sibling in the form paints over it.
    QCOMPARE(launcher->form.centralWidget->children().constFirst(), background);
}

void TestLauncher::downloadFollowsItsStateTable_data()
{
    // Steps: C clicks start/stop, a number ticks the timer that many times.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("button");

    // A click resets the bar to 0 and starts the timer, but the labels keep their old text until a
    // tick rewrites them. The same holds after two quick clicks and on a restart, where the
    // percentage still reads 100 or 37.
    QTest::newRow("click at launch") << QStringList{"C"} << true << 0 << ready << percent(100) << stop;
    QTest::newRow("first tick") << QStringList{"C", "1"} << true << 1 << loading << percent(1) << stop;
    QTest::newRow("two clicks before a tick")
        << QStringList{"C", "C"} << false << 0 << stopped << percent(100) << runAgain;
    QTest::newRow("stop at 37") << QStringList{"C", "37", "C"} << false << 37 << stopped << percent(37)
                                << runAgain;
    QTest::newRow("restart after a stop")
        << QStringList{"C", "37", "C", "C"} << true << 0 << stopped << percent(37) << stop;
    QTest::newRow("ninety-ninth tick") << QStringList{"C", "99"} << true << 99 << loading << percent(99)
                                       << stop;
    // The hundredth tick stops the timer itself and restores the finished texts, exactly as at
    // launch.
    QTest::newRow("hundredth tick") << QStringList{"C", "100"} << false << 100 << ready << percent(100)
                                    << runAgain;
}

void TestLauncher::downloadFollowsItsStateTable()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, running);
    QFETCH(int, bar);
    QFETCH(QString, status);
    QFETCH(QString, percentage);
    QFETCH(QString, button);

    for (const QString &step : steps) {
        if (step == QLatin1String("C"))
            launcher->form.btnStartStop->click();
        else
            for (int i = step.toInt(); i > 0 && launcher->demoTimer.isActive(); --i)
                tick();
    }

    const Ui::Updater &form = launcher->form;
    QCOMPARE(launcher->demoTimer.isActive(), running);
    QCOMPARE(form.downloadProgress_Total->value(), bar);
    QCOMPARE(launcher->progress, bar);
    QCOMPARE(form.lblUpdateMsg1->text(), status);
    QCOMPARE(form.lblUpdateMsg2->text(), percentage);
    QCOMPARE(form.btnStartStop->text(), button);
    // The interval is only meaningful while the timer runs, so it is checked only for rows that
    // end running.
    if (running)
        QCOMPARE(launcher->demoTimer.interval(), 70);
}

void TestLauncher::newsPanelCarriesItsStyleAndContent()
{
    const QByteArray sheet = newsUserStyleSheet(false);
    QCOMPARE(sheet,
             QByteArray("html,body{background:transparent!important;color:#402319!important;"
                        "font:14px Georgia!important;} a{background:transparent!important;"
                        "color:#402319!important;border-color:#b79876!important;} "
                        "a:hover{background:rgba(166,105,62,.18)!important;} "
                        "small,.date{color:#402319!important;} li{border-color:#b79876!important;}"));
    QCOMPARE(sheet.size(), 314);
    // Only the length of the other variant is pinned: both flag values must produce a 314-byte
    // sheet.
    QCOMPARE(newsUserStyleSheet(true).size(), 314);

    QWebView *view = launcher->form.webView;
    const QString url = view->settings()->userStyleSheetUrl().toString(QUrl::FullyEncoded);
    const QString prefix = QStringLiteral("data:text/css;charset=utf-8;base64,");
    // 455 is the 35-character prefix plus the base64 of 314 bytes, which is 4 × ceil(314 / 3) =
    // 420 characters.
    QCOMPARE(url.size(), 455);
    QVERIFY(url.startsWith(prefix));
    QCOMPARE(QByteArray::fromBase64(url.mid(prefix.size()).toLatin1()), sheet);
    // A transparent base brush without opaque painting lets the window background show through the
    // page, and delegating every link makes clicks emit linkClicked instead of navigating.
    QCOMPARE(view->page()->palette().brush(QPalette::Active, QPalette::Base).color(),
             QColor(Qt::transparent));
    QVERIFY(!view->testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(view->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);

    const QString html = view->page()->mainFrame()->toHtml();
    // No literal %1 may remain in the page that the panel generated.
    QVERIFY(!html.contains(QLatin1String("%1")));
    // The page's own markup names this colour twice, while the pixel test below requires that none
    // of it is drawn, because the important rules in the user sheet override it.
    QCOMPARE(html.count(QLatin1String("#163d32")), 2);
    const QString text = view->page()->mainFrame()->toPlainText();
    QVERIFY(text.contains(QStringLiteral(u"\u25c6 Khai m\u1edf m\u00e1y ch\u1ee7 Veskar")));
    QVERIFY(text.contains(QStringLiteral(u"\u25c6 S\u1ef1 ki\u1ec7n Grelm Tranh B\u00e1")));
    QVERIFY(text.contains(QStringLiteral(u"\u25c6 C\u1eadp nh\u1eadt phi\u00ean b\u1ea3n m\u1edbi")));
}

void TestLauncher::newsPanelShowsTheUserSheetColours()
{
    const QColor textColour(0x40, 0x23, 0x19);
    const QColor lineColour(0xb7, 0x98, 0x76);
    const QColor pageColour(0x16, 0x3d, 0x32);
    QWebView *view = launcher->form.webView;
    // The window is grabbed whole and cropped to the view's rectangle in window coordinates, so
    // frame-relative element geometry indexes straight into this image.
    const QImage panel = launcher->window.grab().toImage().copy(
        QRect(view->mapTo(&launcher->window, QPoint(0, 0)), view->size()));

    QCOMPARE(pixelsOfColour(panel, pageColour), 0);
    const QWebElementCollection links = view->page()->mainFrame()->findAllElements(QStringLiteral("a"));
    QCOMPARE(links.count(), 3);
    for (const QWebElement &link : links) {
        const QRect box = link.geometry();
        // The stems of the headline's letters and of its date, fully covered.
        QVERIFY(pixelsOfColour(panel.copy(box), textColour) >= 50);
        // The link's bottom border: its last row of pixels.
        const QRect underline(box.bottomLeft(), QSize(box.width(), 1));
        // Every pixel of the last row must be the border colour, i.e. a width-wide line with no
        // gaps.
        QCOMPARE(pixelsOfColour(panel.copy(underline), lineColour), box.width());
    }
}

void TestLauncher::newsLinkClickShowsOfflineTipAndStays()
{
    QWebView *view = launcher->form.webView;
    const QWebElement link = view->page()->mainFrame()->findFirstElement(QStringLiteral("a[href='demo:news2']"));
    QVERIFY(!link.isNull());
    const QString before = view->page()->mainFrame()->toHtml();
    QSignalSpy clicked(view, &QWebView::linkClicked);

    // The window is moved before the click; the tip must still appear and show the offline text.
    launcher->window.move(20, 20);
    QTest::mouseClick(view, Qt::LeftButton, {}, link.geometry().center());

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toUrl(), QUrl(QStringLiteral("demo:news2")));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral(u"Tin t\u1ee9c minh h\u1ecda offline"));
    // The wait gives any deferred navigation time to happen before the page is compared with its
    // earlier HTML.
    QTest::qWait(200);
    QCOMPARE(view->page()->mainFrame()->toHtml(), before);
}

void TestLauncher::previewTipsAnchorAboveTheirButtons()
{
    const Ui::Updater &form = launcher->form;
    const struct { QPushButton *button; QString text; } tips[] = {
        {form.btnStartGame, QStringLiteral(u"Preview \u00b7 S\u1eb5n s\u00e0ng v\u00e0o game")},
        {form.btnBatAuto, QStringLiteral(u"Preview \u00b7 Auto Train")},
        {form.btnOpenAutoPK, QStringLiteral(u"Preview \u00b7 Auto PK")},
    };

    // The toolkit places a tip at a fixed offset from its anchor, so the
    // offset must be the same for every button and after every move.
    // Both positions keep every tip inside the offscreen platform's 800 x 600 screen.
    std::optional<QPoint> offset;
    // Both positions are tried so that an anchor computed from stale window coordinates would
    // change the offset and fail.
    for (const QPoint windowPos : {QPoint(0, 0), QPoint(35, 25)}) {
        launcher->window.move(windowPos);
        for (const auto &tip : tips) {
            tip.button->click();
            QWidget *label = visibleTipLabel();
            QVERIFY(label);
            QCOMPARE(QToolTip::text(), tip.text);
            // Each tip is anchored 12 pixels above its button's top-left corner in global
            // coordinates. The first tip fixes the expected offset, and every later tip must match
            // it.
            const QPoint anchor = launcher->window.mapToGlobal(tip.button->geometry().topLeft())
                + QPoint(0, -12);
            if (!offset)
                offset = label->pos() - anchor;
            QCOMPARE(label->pos() - anchor, *offset);
        }
    }
    // After six clicks only one tip label may be visible, since each new tip replaces the one
    // before.
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->inherits("QTipLabel") && w->isVisible();
    QCOMPARE(shown, 1);
    // Preview buttons only show tips and leave the status text alone.
    QCOMPARE(launcher->form.lblUpdateMsg1->text(), ready);
}

void TestLauncher::previewTipLeavesDownloadRunning()
{
    launcher->form.btnStartStop->click();
    // Ten ticks bring progress to 10; the two tips and one more tick must then give 11, which
    // shows that tips neither stop nor reset the run.
    for (int i = 0; i < 10; ++i)
        tick();
    launcher->form.btnStartGame->click();
    launcher->form.btnOpenAutoPK->click();
    tick();

    QVERIFY(launcher->demoTimer.isActive());
    QCOMPARE(launcher->form.downloadProgress_Total->value(), 11);
    QCOMPARE(launcher->form.lblUpdateMsg2->text(), percent(11));
    QCOMPARE(launcher->form.btnStartStop->text(), stop);
}

void TestLauncher::inspectDialog(const std::function<void(QDialog *)> &check)
{
    bool inspected = false;
    // The zero-delay timer fires inside the modal loop that the button click starts, so the dialog
    // is by then the active modal widget. The check must close the dialog, or the click would
    // never return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inspected = true;
        check(dialog);
    });
    launcher->form.btnOpenConfigDlg->click();
    // Confirms that the callback really ran, since a failed QVERIFY inside it only leaves the
    // lambda.
    QVERIFY(inspected);
    // The launcher window is itself application-modal, so it is what remains.
    QCOMPARE(QApplication::activeModalWidget(), &launcher->window);
}

void TestLauncher::configDialogClosesByButtonAndEscape_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("button") << false;
    QTest::newRow("escape") << true;
}

void TestLauncher::configDialogClosesByButtonAndEscape()
{
    QFETCH(bool, byEscape);
    // Two rounds make sure the dialog opens again after being closed each way.
    for (int round = 0; round < 2; ++round) {
        inspectDialog([&](QDialog *dialog) {
            QCOMPARE(dialog->parentWidget(), &launcher->window);
            QCOMPARE(dialog->windowTitle(), QStringLiteral(u"C\u1ea5u H\u00ecnh \u00b7 Preview"));
            const auto labels = dialog->findChildren<QLabel *>();
            const auto buttons = dialog->findChildren<QPushButton *>();
            QCOMPARE(labels.size(), 1);
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(labels.first()->text(),
                     QStringLiteral(u"Ch\u1ecdn c\u1eeda s\u1ed5 game b\u1eb1ng hai n\u00fat radio tr\u00ean giao di\u1ec7n."));
            QCOMPARE(buttons.first()->text(), QStringLiteral(u"\u0110\u1ed3ng \u00fd"));
            QVERIFY(labels.first()->geometry().bottom() < buttons.first()->geometry().top());
            if (byEscape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                buttons.first()->click();
        });
    }
    QCOMPARE(launcher->form.lblUpdateMsg1->text(), ready);
}

void TestLauncher::downloadAdvancesWhileDialogIsOpen()
{
    launcher->form.btnStartStop->click();
    int progressWhileOpen = 0;
    inspectDialog([&](QDialog *dialog) {
        // Waiting processes events, so the real 70 ms timer keeps firing for half a second under
        // the modal loop; progress read here must be above zero.
        QTest::qWait(500);
        progressWhileOpen = launcher->progress;
        dialog->accept();
    });
    QVERIFY2(progressWhileOpen > 0, "the download did not advance under the modal dialog");
}

void TestLauncher::captionButtonsMinimiseAndClose()
{
    launcher->form.btnHide->click();
    QVERIFY(launcher->window.windowState() & Qt::WindowMinimized);
    // Restores the window so the exit button is tested from a normal state.
    launcher->window.showNormal();

    launcher->form.btnStartStop->click();
    // Exiting while the download runs must still hide the window.
    launcher->form.btnExit->click();
    QVERIFY(!launcher->window.isVisible());
}

void TestLauncher::closeWhileSettlingEndsTheRun()
{
    // This replaces the launcher made by init, whose window is destroyed by the assignment.
    launcher = std::make_unique<Launcher>();
    // The click lands 100 ms later, while showAndSettle is processing events, which tests closing
    // during settling.
    QTimer::singleShot(100, launcher->form.btnExit, &QAbstractButton::click);
    launcher->showAndSettle();
    QVERIFY(!launcher->window.isVisible());

    // Should run() wait in the event loop after all, this ends it with 1.
    QTimer::singleShot(3000, [] { QCoreApplication::exit(1); });
    // run must see the closed window and return 0 without entering the loop.
    QCOMPARE(launcher->run(), 0);
}

// Screen readers reach the application through the accessibility root object,
// which the widget application's event loop sets as it starts.
void TestLauncher::normalRunGivesScreenReadersTheApplication()
{
    // The previous handler is put back right after the run so that later code gets the normal root
    // lookup.
    const QAccessible::RootObjectHandler previous = QAccessible::installRootObjectHandler(recordAccessibleRoot);
    accessibleRoot = nullptr;
    // Fires only once run's event loop is processing events; a status of 7 proves that run returns
    // the loop's exit code.
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    const int status = launcher->run();
    QAccessible::installRootObjectHandler(previous);

    QCOMPARE(status, 7);
    QCOMPARE(accessibleRoot, QCoreApplication::instance());
}

LAUNCHER_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
