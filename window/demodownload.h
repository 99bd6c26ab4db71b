#ifndef DEMODOWNLOAD_H
#define DEMODOWNLOAD_H

#include <QString>

class QTimer;
namespace Ui { class Updater; }

// The simulated download: one percent per tick of demoTimer, about 7 s for a
// full run. Nothing is fetched.
void advanceDemoDownload(int &progress, Ui::Updater &form, QTimer &demoTimer);
void toggleDemoDownload(QTimer &demoTimer, Ui::Updater &form, int &progress);

// What the download shows; start-up and the verification use them too.
QString demoReadyText();
QString demoPercentText(int progress);
QString demoStopText();
QString demoRunAgainText();

#endif
