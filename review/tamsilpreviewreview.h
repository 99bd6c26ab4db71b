#ifndef TAMSILPREVIEWREVIEW_H
#define TAMSILPREVIEWREVIEW_H

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QTimer>

#include <filesystem>

class QWidget;

// Called last by the main window's constructor: with --tamsil-review on the
// command line the window is shown invisibly, lets every press through to
// what lies beneath, and reviews itself.
void startReviewIfRequested(QWidget *window);

// Records the window's texts, fonts and news once, renders 24 frames into the
// review folder, writes runtime.json and ends the program with a status:
// 0 when done, 3 when a frame cannot be written (the window closed before the
// last one is one such case), 4 when runtime.json cannot be written whole.
class TamsilPreviewReview : public QObject
{
public:
    explicit TamsilPreviewReview(QWidget *window);
    ~TamsilPreviewReview() override;

    void startCapture();
    void recordState();
    void captureFrame();

    const QJsonObject &runtimeReport() const { return report; }
    const QRegion &controlsArea() const { return controlsRegion; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::filesystem::path outputFile(const QString &name) const;

    QWidget *window;
    QTimer captureTimer;
    std::filesystem::path outputDir;
    QRegion controlsRegion;
    QSet<QByteArray> backgroundHashes;
    QJsonObject report;
    int frameCount;
};

#endif
