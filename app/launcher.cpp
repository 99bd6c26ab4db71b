/*
 * Builds the launcher window from the generated form, gives it its animated background and window
 * shape, fills the news page, shows the download as finished and wires every button to its
 * handler. showAndSettle() must run before run(): only it sets background, which run()
 * dereferences for the export and snapshot modes and which verification reads through the
 * launcher. The flags are tested in a fixed order, so when several are given only the first of
 * --verify, --motion-export and --snapshot runs.
 */
#include "app/launcher.h"

#include "app/frameexport.h"
#include "app/verification.h"
#include "window/demodownload.h"
#include "window/newspanel.h"
#include "window/previewactions.h"
#include "window/veskarulvanemotion.h"
#include "window/windowshape.h"

#include <QApplication>
#include <QIcon>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

// The background widget has no meta-object of its own: find it as a widget.
static VeskarUlvaneMotion *findBackground(QWidget &window)
{
    // The cast does not check the type: whatever widget carries that object name is taken as the
    // background, and with none the result is null.
    return static_cast<VeskarUlvaneMotion *>(
        window.findChild<QWidget *>(QStringLiteral("veskarUlvaneMotion")));
}

Launcher::Launcher()
{
    // setupUi() must come first, since every form pointer used in the steps below is set by it.
    form.setupUi(&window);
    installBackground(form.centralWidget);
    shapeWindowToBackground(findBackground(window));
    styleNewsView(form.webView, false);
    fillNewsPanel();
    showFinishedState();
    connectHandlers();
}

void Launcher::fillNewsPanel()
{
    // arg() fills the lowest-numbered placeholder in the news markup with the colour; the empty
    // URL gives the page no base for relative links.
    form.webView->setHtml(newsHtml().arg(QStringLiteral("#163d32"), 0, QLatin1Char(' ')), QUrl());
    // With every link delegated, a click emits linkClicked instead of navigating, which
    // connectHandlers() turns into the offline tip.
    form.webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
}

void Launcher::showFinishedState()
{
    form.rbtnResolution1024->setChecked(true);
    window.setWindowIcon(QIcon(QStringLiteral(":/theme/icon.png")));
    window.setWindowTitle(QStringLiteral(u"Veskar Ulvane \u00b7 Osmen Ulvane \u00b7 Preview"));
    // The bar at 100 matches the progress field's starting value, so the first start continues
    // from a finished download.
    form.downloadProgress_Total->setValue(100);
    form.lblUpdateMsg1->setText(demoReadyText());
    form.lblUpdateMsg2->setText(demoPercentText(100));
}

void Launcher::connectHandlers()
{
    // The tick and the start/stop button share progress and demoTimer through the captured
    // launcher, so both see one count.
    QObject::connect(&demoTimer, &QTimer::timeout,
                     [this] { advanceDemoDownload(progress, form, demoTimer); });
    QObject::connect(form.btnStartStop, &QAbstractButton::clicked,
                     [this] { toggleDemoDownload(demoTimer, form, progress); });
    QObject::connect(form.btnStartGame, &QAbstractButton::clicked, [this] {
        showPreviewTip(windowPointer, form.btnStartGame, startGameTipText());
    });
    QObject::connect(form.btnOpenAutoPK, &QAbstractButton::clicked, [this] {
        showPreviewTip(windowPointer, form.btnOpenAutoPK, autoPkTipText());
    });
    QObject::connect(form.btnBatAuto, &QAbstractButton::clicked, [this] {
        showPreviewTip(windowPointer, form.btnBatAuto, autoTrainTipText());
    });
    QObject::connect(form.btnOpenConfigDlg, &QAbstractButton::clicked,
                     [parent = windowPointer] { openConfigDialog(parent); });
    QObject::connect(form.btnHide, &QAbstractButton::clicked, &window, &QWidget::showMinimized);
    QObject::connect(form.btnExit, &QAbstractButton::clicked, &window, &QWidget::close);
    QObject::connect(form.webView, &QWebView::linkClicked,
                     [this] { showOfflineNewsTip(windowPointer, form.webView); });
}

void Launcher::showAndSettle()
{
    window.show();
    // Pending events are handled once, then a nested loop runs for 250 ms; the user may close the
    // window meanwhile, which run() checks.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QTimer::singleShot(250, &settlingLoop, &QEventLoop::quit);
    settlingLoop.exec(QEventLoop::AllEvents);
    background = findBackground(window);
}

int Launcher::run()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--verify"), Qt::CaseSensitive))
        return runVerification(*this);
    if (arguments.contains(QStringLiteral("--motion-export"), Qt::CaseSensitive))
        return runMotionExport(window, *background);
    if (arguments.contains(QStringLiteral("--snapshot"), Qt::CaseSensitive))
        return runSnapshot(window, *background);
    // The application quits on its last window closing only inside exec(): a
    // window closed while it settled would otherwise leave the process running.
    if (!window.isVisible())
        return 0;
    return QApplication::exec();
}
