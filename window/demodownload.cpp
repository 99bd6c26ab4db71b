/*
 * Simulates a download on the updater form, one percent per timer tick, and shows matching text on
 * its labels and button. The caller owns the progress counter and the timer, and both functions
 * change them.
 */
#include "window/demodownload.h"

#include "ui_updater.h"

#include <QTimer>
#include <algorithm>

QString demoReadyText() { return QStringLiteral(u"S\u1eb5n s\u00e0ng v\u00e0o game"); }
// A field width of 0 and base 10 print the number as plain decimal.
QString demoPercentText(int progress) { return QStringLiteral(u"%1% \u00b7 DEMO").arg(progress, 0, 10); }
QString demoStopText() { return QStringLiteral(u"D\u1eebng L\u1ea1i"); }
QString demoRunAgainText() { return QStringLiteral(u"Ch\u1ea1y L\u1ea1i"); }

void advanceDemoDownload(int &progress, Ui::Updater &form, QTimer &demoTimer)
{
    // Progress is capped at 100, so extra ticks after finishing leave it at 100.
    progress = std::min(progress + 1, 100);
    const bool finished = progress == 100;
    form.downloadProgress_Total->setValue(progress);
    form.lblUpdateMsg1->setText(finished ? demoReadyText()
                                         : QStringLiteral(u"\u0110ang t\u1ea3i d\u1eef li\u1ec7u minh h\u1ecda\u2026"));
    form.lblUpdateMsg2->setText(demoPercentText(progress));
    form.btnStartStop->setText(finished ? demoRunAgainText() : demoStopText());
    // The timer stops itself once the run reaches 100, and the button switches to its run-again
    // text.
    if (finished)
        demoTimer.stop();
}

void toggleDemoDownload(QTimer &demoTimer, Ui::Updater &form, int &progress)
{
    // A running timer means a run in progress, so this press pauses it and leaves the progress
    // where it is.
    if (demoTimer.isActive()) {
        demoTimer.stop();
        form.btnStartStop->setText(demoRunAgainText());
        form.lblUpdateMsg1->setText(QStringLiteral(u"\u0110\u00e3 d\u1eebng t\u1ea3i minh h\u1ecda"));
        return;
    }
    // Starting always resets to zero rather than resuming a paused run; 100 ticks at 70 ms take 7
    // s.
    progress = 0;
    form.downloadProgress_Total->setValue(0);
    form.btnStartStop->setText(demoStopText());
    demoTimer.start(70);
}
