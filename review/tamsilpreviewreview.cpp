/*
 * With --tamsil-review on the command line, startReviewIfRequested makes the window invisible and
 * input-transparent and, once the event loop runs, attaches a TamsilPreviewReview to it as a child
 * object. The review waits StartDelayMs, stops the demo progress timers, and records the texts,
 * fonts, news and the area covered by controls into the report once. It then captures a frame
 * every CaptureIntervalMs, saving each as a PNG and hashing it with the controls blanked out.
 * After FrameTotal frames it writes runtime.json and exits with a status; closing the window
 * before the last frame ends the program with FrameNotSaved.
 */
#include "review/tamsilpreviewreview.h"

#include "app/atomicfile.h"
#include "app/exitstatus.h"
#include "review/textchecks.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWidget>

namespace {

// Capture starts 900 ms after construction and takes 24 frames 120 ms apart, so the last frame
// lands about 900 + 24 × 120 = 3780 ms in.
constexpr int StartDelayMs = 900;
constexpr int CaptureIntervalMs = 120;
constexpr int FrameTotal = 24;
// Each control's rectangle grows by this much on every side before it is masked: a 100 × 30 button
// at (10, 10) masks (2, 2) with size 116 × 46, which also hides edge effects drawn just outside
// it.
constexpr int ControlMargin = 8;
// News counts as readable only with at least this many characters after trimming, and only if
// looksMisdecoded rejects it.
constexpr int MinimumNewsLength = 15;
constexpr int SnippetLength = 120;

// The variable's bytes (on Windows, its UTF-16 units) name the folder exactly.
std::filesystem::path environmentPath(const char *variable)
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable(variable).toStdWString();
#else
    return qgetenv(variable).toStdString();
#endif
}

// Empty, and so unusable, when the current folder cannot be told (it was
// removed): the default would otherwise name a folder in the filesystem root.
std::filesystem::path reviewFolder()
{
    // A variable that is set takes precedence even when it is empty. The resulting empty path then
    // fails at the first frame, as an unknown current folder does.
    if (qEnvironmentVariableIsSet("TAMSIL_REVIEW_OUTPUT"))
        return environmentPath("TAMSIL_REVIEW_OUTPUT");
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        return {};
    // The suffix is appended as text, so a current folder of /work gives /work/tamsil-review.
    folder += "/tamsil-review";
    return folder;
}

// Buttons and labels give their own text, and a web view gives the plain text of its main frame.
// Any other widget gives an empty string, which recordState then skips for the text checks.
QString widgetText(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *view = qobject_cast<QWebView *>(widget))
        return view->page()->mainFrame()->toPlainText();
    return QString();
}

// Labels mask the background only while they show text; buttons, web views and progress bars
// always do. The union of these areas is what backgroundDigest blanks out.
bool isControl(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return !label->text().isEmpty();
    return qobject_cast<QAbstractButton *>(widget) || qobject_cast<QWebView *>(widget)
        || qobject_cast<QProgressBar *>(widget);
}

// The frame is copied and every pixel inside the controls is set to transparent. The copy's raw
// bytes are then hashed with SHA-256, so two frames share a digest only when everything outside
// the controls is identical.
QByteArray backgroundDigest(const QImage &frame, const QRegion &controls)
{
    QImage background = frame;
    {
        QPainter painter(&background);
        painter.setClipRegion(controls, Qt::ReplaceClip);
        // Source mode writes the transparent colour itself. With the default SourceOver, filling
        // with transparent would leave the pixels unchanged.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(background.rect(), Qt::transparent);
    }
    // fromRawData wraps the image's bits without copying them, which holds only because background
    // outlives pixels inside this function.
    const QByteArray pixels = QByteArray::fromRawData(
        reinterpret_cast<const char *>(background.constBits()), int(background.sizeInBytes()));
    return QCryptographicHash::hash(pixels, QCryptographicHash::Sha256);
}

} // namespace

void startReviewIfRequested(QWidget *window)
{
    if (!QCoreApplication::arguments().contains(QStringLiteral("--tamsil-review"), Qt::CaseSensitive))
        return;
    // grab() renders the widgets themselves rather than the screen, so frames are drawn even
    // though the window's opacity is 0.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowOpacity(0.0);
    // An invisible window must not catch a click meant for what lies beneath.
    window->setWindowFlag(Qt::WindowTransparentForInput);
    // Closing it ends the review, which then decides the status itself.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Deferred to the event loop, the review is built only after the caller's constructor has
    // returned. As the window's child, it is destroyed along with the window.
    QTimer::singleShot(0, window, [window] { new TamsilPreviewReview(window); });
}

TamsilPreviewReview::TamsilPreviewReview(QWidget *window)
    : QObject(window)
    , window(window)
    , outputDir(reviewFolder())
    , frameCount(0)
{
    // An empty folder name would put the review files into the filesystem
    // root; it is left unusable instead and fails at the first frame, as a
    // folder that cannot be created does.
    if (!outputDir.empty()) {
        // The error is deliberately dropped here: a folder that cannot be created makes the first
        // savePng fail, which exits with FrameNotSaved.
        std::error_code shownByTheFirstFrame;
        std::filesystem::create_directories(outputDir, shownByTheFirstFrame);
    }
    window->installEventFilter(this);
    connect(&captureTimer, &QTimer::timeout, this, [this] { captureFrame(); });
    // The delay gives the window time to settle before anything is recorded.
    QTimer::singleShot(StartDelayMs, this, [this] { startCapture(); });
}

TamsilPreviewReview::~TamsilPreviewReview() = default;

void TamsilPreviewReview::startCapture()
{
    // Timers that carry a true tamsilDemoProgress property are stopped, which freezes what they
    // drive before the state is recorded and the frames are taken.
    const QList<QTimer *> timers = window->findChildren<QTimer *>(QString(), Qt::FindChildrenRecursively);
    for (QTimer *timer : timers) {
        if (timer->property("tamsilDemoProgress").toBool())
            timer->stop();
    }
    // This runs before the capture timer starts, because captureFrame needs controlsRegion to be
    // filled before it computes the first digest.
    recordState();
    captureTimer.start(CaptureIntervalMs);
}

void TamsilPreviewReview::recordState()
{
    QJsonArray issues;
    QSet<QString> families;
    QJsonArray texts;
    bool newsSeen = false;
    bool newsReadable = false;
    QString snippet;

    const QList<QWidget *> widgets = window->findChildren<QWidget *>(QString(), Qt::FindChildrenRecursively);
    for (QWidget *widget : widgets) {
        // isVisibleTo judges visibility relative to the window, so the check works even though the
        // window itself is transparent.
        if (!widget->isVisibleTo(window))
            continue;
        const QString text = widgetText(widget);
        // With several web views, any readable one sets newsReadable, but the last one in the list
        // supplies the snippet.
        if (qobject_cast<QWebView *>(widget)) {
            newsSeen = true;
            const QString news = text.trimmed();
            if (news.size() >= MinimumNewsLength && !looksMisdecoded(news))
                newsReadable = true;
            snippet = news.left(SnippetLength);
        }
        if (!text.isEmpty()) {
            checkText(text, widget->font(), widget->objectName(), issues, families);
            texts.append(text);
        }
        if (isControl(widget)) {
            // The widget's origin is mapped into window coordinates, the same space as grab(), and
            // its grown rectangle is merged into the region.
            const QPoint origin = widget->mapTo(window, QPoint(0, 0));
            controlsRegion += QRect(origin, widget->size())
                                  .adjusted(-ControlMargin, -ControlMargin, ControlMargin, ControlMargin);
        }
    }

    QJsonArray familyList;
    for (const QString &family : qAsConst(families))
        familyList.append(family);

    report.insert(QStringLiteral("font_missing"), issues);
    report.insert(QStringLiteral("font_families"), familyList);
    report.insert(QStringLiteral("visible_texts"), texts);
    // The check passes only when no widget text produced an issue.
    report.insert(QStringLiteral("font_ok"), issues.isEmpty());
    report.insert(QStringLiteral("news_ok"), newsSeen && newsReadable);
    report.insert(QStringLiteral("news_snippet"), snippet);
}

std::filesystem::path TamsilPreviewReview::outputFile(const QString &name) const
{
    std::filesystem::path file = outputDir;
    file += "/" + name.toStdString();
    return file;
}

// A closed window renders no further frames. Once the status is decided, a
// close changes nothing.
bool TamsilPreviewReview::eventFilter(QObject *watched, QEvent *event)
{
    // After the 24th frame the exit status is already decided, so a later close is let through
    // unchanged. The base filter returns false, so the close itself still proceeds.
    if (watched == window && event->type() == QEvent::Close && frameCount < FrameTotal)
        QCoreApplication::exit(FrameNotSaved);
    return QObject::eventFilter(watched, event);
}

void TamsilPreviewReview::captureFrame()
{
    // Converting to ARGB32 gives every frame the same pixel format, so equal pictures hash
    // equally.
    const QImage frame = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The number is zero-padded to three digits, so frameCount 7 gives frame-007.png.
    const QString frameName = QStringLiteral("frame-%1.png").arg(frameCount, 3, 10, QLatin1Char('0'));
    // An empty folder or a failed save exits with FrameNotSaved; no frame after that is saved or
    // counted.
    if (outputDir.empty() || !savePng(frame, outputFile(frameName))) {
        QCoreApplication::exit(FrameNotSaved);
        return;
    }
    backgroundHashes.insert(backgroundDigest(frame, controlsRegion));
    // The first frame is also kept as snapshot.png, and this save's result is not checked.
    if (frameCount == 0)
        savePng(frame, outputFile(QStringLiteral("snapshot.png")));
    // The count is incremented before the comparison, so the report is written on the 24th call,
    // when frameCount reaches 24.
    if (++frameCount < FrameTotal)
        return;

    captureTimer.stop();
    report.insert(QStringLiteral("frames"), frameCount);
    report.insert(QStringLiteral("background_unique_frames"), backgroundHashes.size());
    // The background counts as animated once at least two frames differ outside the controls.
    report.insert(QStringLiteral("background_animated"), backgroundHashes.size() > 1);
    report.insert(QStringLiteral("window_icon"), !window->windowIcon().isNull());
    if (!window->windowIcon().isNull())
        savePng(window->windowIcon().pixmap(64, 64).toImage(), outputFile(QStringLiteral("window-icon.png")));

    // The && chain stops at the first step that fails, and any failure exits with ReportNotWritten
    // instead of Success.
    AtomicFile runtime(outputFile(QStringLiteral("runtime.json")));
    const bool reportWritten =
        runtime.open() && runtime.write(QJsonDocument(report).toJson()) && runtime.commit();
    QCoreApplication::exit(reportWritten ? Success : ReportNotWritten);
}
