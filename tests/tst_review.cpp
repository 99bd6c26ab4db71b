/*
 * Unit tests of TamsilPreviewReview, which writes a window's visible texts, control area and news
 * web views into a JSON report, and its frames, snapshot and icon into the folder that
 * TAMSIL_REVIEW_OUTPUT names. Before each test, init points that variable at a fresh temporary
 * folder. After each test, cleanup clears the variable again and restores the working directory.
 * Most tests build a window, attach a review, and then either call recordState directly or drive
 * captureFrame through runCapture. runCapture spins the event loop until the review exits it with
 * a status. main appends the review switch to the application's arguments so that
 * startReviewIfRequested sees it.
 */
#include "review/tamsilpreviewreview.h"
#include "reviewfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

// Frames in one capture run; runCapture gives up on the tick after this many.
constexpr int FrameTotal = 24;
const char OutputVariable[] = "TAMSIL_REVIEW_OUTPUT";

// A window whose whole background is one colour that the test can change.
class Backdrop : public QWidget
{
public:
    // Frames are checked against this 200 x 100 size.
    Backdrop() { resize(200, 100); }
    // Red channel of the fill; tests change it between frames to make the background move.
    int shade = 0;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(shade, 90, 160)); }
};

// Looks only at direct children, where startReviewIfRequested must put the review; null while none
// exists yet.
TamsilPreviewReview *reviewOf(QWidget *window)
{
    for (QObject *child : window->children()) {
        if (auto *review = dynamic_cast<TamsilPreviewReview *>(child))
            return review;
    }
    return nullptr;
}

QWebView *addWebView(QWidget *parent, const QString &text, const QRect &geometry)
{
    // The object name webView is what the mojibake issues of news views are expected to start
    // with.
    auto *view = new QWebView(parent);
    view->setObjectName(QStringLiteral("webView"));
    view->setGeometry(geometry);
    // The spy exists before setHtml and is checked before waiting, since the load may finish
    // before wait is reached; afterwards the page text is in place for recordState.
    QSignalSpy loaded(view->page(), &QWebPage::loadFinished);
    // Escaped and wrapped in pre so that the page shows the text exactly as given, spaces
    // included.
    view->setHtml(QStringLiteral("<pre>") + text.toHtmlEscaped() + QStringLiteral("</pre>"));
    if (loaded.isEmpty())
        loaded.wait();
    return view;
}

QStringList toStrings(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &element : value.toArray())
        strings.append(element.toString());
    return strings;
}

// Records the state, then renders frames back to back through the
// application's event loop, which the review ends with its status. Gives -1
// when the review never ends it.
int runCapture(TamsilPreviewReview &review, const std::function<void(int)> &beforeFrame = {})
{
    // State is recorded once, before any frame.
    review.recordState();
    QTimer ticker;
    int tick = 0;
    // Each tick first lets the test change the window, then captures one frame, so beforeFrame
    // sees 0 to 23 while frames are still owed.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // A 25th tick means the review did not end the loop after its last frame; -1 marks that
        // case.
        if (tick == FrameTotal) {
            QCoreApplication::exit(-1);
            return;
        }
        if (beforeFrame)
            beforeFrame(tick);
        ++tick;
        review.captureFrame();
    });
    // A zero interval fires whenever the loop is idle, so frames follow back to back while queued
    // paints still get in between.
    ticker.start(0);
    // Returns the status passed to exit: the review's, or -1.
    return QCoreApplication::exec();
}

// Every write past `bytes` fails with EFBIG, as on a full disk, until the
// guard goes.
class FileSizeLimit
{
public:
    FileSizeLimit()
    {
        // With SIGXFSZ ignored, an over-limit write fails with EFBIG instead of killing the test
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // The original limits are kept here and put back by the destructor.
        getrlimit(RLIMIT_FSIZE, &original);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &original); }

    void limitTo(qint64 bytes)
    {
        // Only the soft limit drops; the hard limit stays, so the destructor may raise it again.
        rlimit limited = original;
        limited.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }

private:
    rlimit original{};
};

void showAndWait(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace

class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void switchMakesWindowInvisibleAndCreatesReviewLater();
    void folderComesFromTheVariable_data();
    void folderComesFromTheVariable();
    void emptyVariableCreatesNoFolder();

    void startStopsOnlyMarkedTimers();

    void recordsVisibleTextsAndControls();
    void controlAtCornerReachesOutsideTheWindow();
    void reportsIssuesOfVisibleTexts();
    void newsState_data();
    void newsState();

    void completeRunWritesAllFiles();
    void backgroundDigests_data();
    void backgroundDigests();
    void windowWithoutIconWritesNoIcon();
    void unusableFolderEndsWithStatusThree_data();
    void unusableFolderEndsWithStatusThree();
    void failedFrameStopsTheRun();
    void unopenableReportEndsWithStatusFour();
    void unwritableReportEndsWithStatusFour();
    void closedWindowEndsWithStatusThree_data();
    void closedWindowEndsWithStatusThree();

private:
    // Recreated per test, so every test starts from an empty temporary tree.
    std::unique_ptr<QTemporaryDir> temp;
    // A folder inside the temporary one that init does not create, so tests can check whether the
    // review does.
    QString outputDir;
    // Working directory as it was at init; some tests move it, and cleanup moves it back.
    QString startDir;
};

void TestReview::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    outputDir = temp->filePath(QStringLiteral("review"));
    // encodeName gives the path in the local file-name encoding the environment expects.
    qputenv(OutputVariable, QFile::encodeName(outputDir));
    startDir = QDir::currentPath();
}

void TestReview::cleanup()
{
    QDir::setCurrent(startDir);
    qunsetenv(OutputVariable);
    temp.reset();
}

void TestReview::switchMakesWindowInvisibleAndCreatesReviewLater()
{
    auto window = std::make_unique<QWidget>();

    // The window changes at once (fully transparent, shown without taking focus), but the review
    // and its folder are only made later through the event loop.
    startReviewIfRequested(window.get());

    QCOMPARE(window->windowOpacity(), 0.0);
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!reviewOf(window.get()));
    QVERIFY(!QFileInfo::exists(outputDir));

    // A single pass of events runs the deferred creation.
    QCoreApplication::processEvents();

    TamsilPreviewReview *review = reviewOf(window.get());
    QVERIFY(review);
    QCOMPARE(review->parent(), window.get());
    QVERIFY(review->objectName().isEmpty());
    QVERIFY(QFileInfo(outputDir).isDir());

    // The pending start dies with the window.
    window.reset();
    // The wait gives anything still pending for the destroyed window time to run, so a start that
    // outlived the window would show up during this test.
    QTest::qWait(1000);
}

// Unset, the folder defaults to tamsil-review in the working directory. A set value is taken as
// given and relative to the working directory: intermediate levels are created, a trailing slash
// is dropped and spaces are kept.
void TestReview::folderComesFromTheVariable_data()
{
    QTest::addColumn<bool>("variableSet");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("createdBelowCurrent");

    QTest::newRow("unset") << false << QString() << QStringLiteral("tamsil-review");
    QTest::newRow("relative, several levels") << true << QStringLiteral("out/a/b") << QStringLiteral("out/a/b");
    QTest::newRow("relative with trailing slash") << true << QStringLiteral("out/c/") << QStringLiteral("out/c");
    QTest::newRow("with spaces, untrimmed") << true << QStringLiteral(" out d") << QStringLiteral(" out d");
}

void TestReview::folderComesFromTheVariable()
{
    QFETCH(bool, variableSet);
    QFETCH(QString, value);
    QFETCH(QString, createdBelowCurrent);
    // Relative values resolve against the working directory, so it is moved into the temporary
    // folder here.
    QVERIFY(QDir::setCurrent(temp->path()));
    if (variableSet)
        qputenv(OutputVariable, value.toLocal8Bit());
    else
        qunsetenv(OutputVariable);
    Backdrop window;

    // The constructor creates the folder by itself, with no event loop and no capture.
    TamsilPreviewReview review(&window);

    QVERIFY(QFileInfo(temp->filePath(createdBelowCurrent)).isDir());
}

void TestReview::emptyVariableCreatesNoFolder()
{
    QVERIFY(QDir::setCurrent(temp->path()));
    // An empty value does not mean the current folder: nothing at all is created.
    qputenv(OutputVariable, QByteArray());
    Backdrop window;

    TamsilPreviewReview review(&window);

    QVERIFY(entriesOf(temp->path()).isEmpty());
}

// Only timers whose tamsilDemoProgress property is true stop, even below a nested widget; a false
// property or none leaves a timer running.
void TestReview::startStopsOnlyMarkedTimers()
{
    Backdrop window;
    auto *holder = new QWidget(&window);
    auto *marked = new QTimer(holder);
    marked->setProperty("tamsilDemoProgress", true);
    auto *unmarked = new QTimer(holder);
    unmarked->setProperty("tamsilDemoProgress", false);
    auto *plain = new QTimer(&window);
    for (QTimer *timer : {marked, unmarked, plain})
        timer->start(1000);
    TamsilPreviewReview review(&window);

    review.startCapture();

    QVERIFY(!marked->isActive());
    QVERIFY(unmarked->isActive());
    QVERIFY(plain->isActive());
    // startCapture also records state, because visible_texts shows up without a call to
    // recordState.
    QVERIFY(review.runtimeReport().contains(QStringLiteral("visible_texts")));
}

// Visible labels and buttons give texts, even whitespace-only ones. Empty labels, the progress bar
// and anything hidden or inside a hidden box give none; here the listed order matches the order in
// which the widgets were created.
void TestReview::recordsVisibleTextsAndControls()
{
    QWidget window;
    window.resize(400, 300);
    auto *ready = new QLabel(QStringLiteral("Sẵn sàng"), &window);
    ready->setGeometry(10, 50, 120, 20);
    auto *hidden = new QPushButton(QStringLiteral("Hidden"), &window);
    hidden->setGeometry(300, 10, 80, 20);
    hidden->hide();
    auto *hiddenBox = new QWidget(&window);
    hiddenBox->setGeometry(250, 150, 100, 100);
    new QPushButton(QStringLiteral("Inside hidden"), hiddenBox);
    new QLabel(QStringLiteral("Also inside"), hiddenBox);
    hiddenBox->hide();
    auto *spaces = new QLabel(QStringLiteral("   "), &window);
    spaces->setGeometry(200, 100, 50, 20);
    auto *empty = new QLabel(&window);
    empty->setGeometry(300, 260, 40, 20);
    auto *bar = new QProgressBar(&window);
    bar->setGeometry(10, 200, 200, 20);
    bar->setValue(40);
    auto *box = new QWidget(&window);
    box->setGeometry(50, 150, 60, 30);
    auto *inner = new QPushButton(QStringLiteral("Ok"), box);
    inner->setGeometry(5, 5, 20, 10);
    auto *corner = new QPushButton(QStringLiteral("Go"), &window);
    corner->setGeometry(0, 0, 100, 30);
    showAndWait(window);
    TamsilPreviewReview review(&window);

    review.recordState();

    const QJsonObject report = review.runtimeReport();
    QCOMPARE(toStrings(report.value(QStringLiteral("visible_texts"))),
             QStringList({QStringLiteral("Sẵn sàng"), QStringLiteral("   "), QStringLiteral("Ok"), QStringLiteral("Go")}));
    // Each toBool default is the opposite of the expected value, so an absent key fails. No bad
    // text gives an empty font_missing and a true font_ok; no web view gives a false news_ok and
    // an empty snippet.
    QCOMPARE(report.value(QStringLiteral("font_missing")).toArray(), QJsonArray());
    QCOMPARE(report.value(QStringLiteral("font_ok")).toBool(false), true);
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(true), false);
    QCOMPARE(report.value(QStringLiteral("news_snippet")), QJsonValue(QString()));
    const QStringList families = toStrings(report.value(QStringLiteral("font_families")));
    // font_families holds no duplicates.
    QCOMPARE(families.size(), QSet<QString>(families.cbegin(), families.cend()).size());
    QVERIFY(families.contains(QFontInfo(ready->font()).family()));
    // Exactly six keys: the five checked above plus font_families.
    QCOMPARE(report.size(), 6);

    // Each control's rectangle grows by 8 on every side in window coordinates: the label at
    // (10,50) 120 x 20 becomes (2,42) 136 x 36. The button at (5,5) inside the box at (50,150)
    // sits at (55,155) and becomes (47,147) 36 x 26.
    QRegion expected;
    expected += QRect(2, 42, 136, 36);    // the label
    expected += QRect(192, 92, 66, 36);   // the label of spaces
    expected += QRect(2, 192, 216, 36);   // the progress bar
    expected += QRect(47, 147, 36, 26);   // the button inside a visible box
    expected += QRect(-8, -8, 116, 46);   // the corner button
    QCOMPARE(review.controlsArea(), expected);
}

void TestReview::controlAtCornerReachesOutsideTheWindow()
{
    QWidget window;
    window.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    button->setGeometry(0, 0, 100, 30);
    TamsilPreviewReview review(&window);

    review.recordState();

    // The margin runs to -8,-8, so the area is not clipped to the window.
    QCOMPARE(review.controlsArea(), QRegion(-8, -8, 116, 46));
}

void TestReview::reportsIssuesOfVisibleTexts()
{
    QWidget window;
    window.resize(300, 200);
    auto *broken = new QLabel(QStringLiteral("T\uFFFDi v\u00E1\u00BB"), &window);
    broken->setObjectName(QStringLiteral("lblBroken"));
    auto *fine = new QPushButton(QStringLiteral("Chơi"), &window);
    fine->setObjectName(QStringLiteral("btnFine"));
    auto *hidden = new QLabel(QStringLiteral("\u00C4"), &window);
    hidden->setObjectName(QStringLiteral("lblHidden"));
    hidden->hide();
    auto *unnamed = new QPushButton(QStringLiteral("\u00C3\u00A9"), &window);
    TamsilPreviewReview review(&window);

    review.recordState();

    const QJsonObject report = review.runtimeReport();
    // Issues read object name, colon, kind, so an unnamed widget starts with a colon. One label
    // gives separate replacement-character and mojibake entries, the mojibake one quoting the
    // text; the hidden label gives none.
    QCOMPARE(toStrings(report.value(QStringLiteral("font_missing"))),
             QStringList({QStringLiteral("lblBroken: replacement character"),
                          QStringLiteral("lblBroken: mojibake encoding (T\uFFFDi v\u00E1\u00BB)"),
                          QStringLiteral(": mojibake encoding (\u00C3\u00A9)")}));
    QCOMPARE(report.value(QStringLiteral("font_ok")).toBool(true), false);
    Q_UNUSED(unnamed)
}

// The snippet is the trimmed text cut to 120 units, and news_ok needs at least 15 units and no
// mis-decoding. In these rows news_ok is true if any shown view passes, the snippet comes from the
// last shown view, and hidden views count as none.
void TestReview::newsState_data()
{
    QTest::addColumn<QStringList>("newsTexts");
    QTest::addColumn<QString>("hiding");
    QTest::addColumn<bool>("newsOk");
    QTest::addColumn<QString>("snippet");

    const QString misdecoded = QStringLiteral("Tin t\u00E1\u00BB\u00A9c m\u00E1\u00BB\u203Ai nh\u00E1\u00BA\u00A5t");
    QString longNews;
    // The sentence is repeated and cut at 200 units; the check makes sure the cut does not end in
    // a space, which trimming would remove.
    while (longNews.size() < 200)
        longNews += QStringLiteral("Tin tức mới nhất. ");
    longNews.truncate(200);
    QVERIFY(!longNews.endsWith(QLatin1Char(' ')));

    QTest::newRow("no web view") << QStringList() << QString() << false << QString();
    QTest::newRow("14 units") << QStringList{QStringLiteral("abcdefghijklmn")} << QString() << false
                              << QStringLiteral("abcdefghijklmn");
    QTest::newRow("14 units with padding") << QStringList{QStringLiteral("   abcdefghijklmn   ")} << QString()
                                           << false << QStringLiteral("abcdefghijklmn");
    QTest::newRow("15 units") << QStringList{QStringLiteral("abcdefghijklmno")} << QString() << true
                              << QStringLiteral("abcdefghijklmno");
    QTest::newRow("200 units") << QStringList{longNews} << QString() << true << longNews.left(120);
    QTest::newRow("mis-decoded") << QStringList{misdecoded} << QString() << false << misdecoded;
    QTest::newRow("correct, then mis-decoded") << QStringList{longNews, misdecoded} << QString() << true << misdecoded;
    QTest::newRow("mis-decoded, then short") << QStringList{misdecoded, QStringLiteral("short")} << QString()
                                             << false << QStringLiteral("short");
    QTest::newRow("hidden web view") << QStringList{longNews} << QStringLiteral("view") << false << QString();
    QTest::newRow("web view in a hidden box") << QStringList{longNews} << QStringLiteral("parent") << false
                                              << QString();
}

void TestReview::newsState()
{
    QFETCH(QStringList, newsTexts);
    QFETCH(QString, hiding);
    QFETCH(bool, newsOk);
    QFETCH(QString, snippet);
    QWidget window;
    window.resize(400, 300);
    auto *box = new QWidget(&window);
    box->setGeometry(0, 0, 400, 300);
    for (int i = 0; i < newsTexts.size(); ++i) {
        QWebView *view = addWebView(box, newsTexts.at(i), QRect(20, 20 + 100 * i, 300, 80));
        if (hiding == QStringLiteral("view"))
            view->hide();
    }
    if (hiding == QStringLiteral("parent"))
        box->hide();
    TamsilPreviewReview review(&window);

    review.recordState();

    const QJsonObject report = review.runtimeReport();
    // The default is again the opposite of the expectation, so an absent key fails.
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(!newsOk), newsOk);
    QCOMPARE(report.value(QStringLiteral("news_snippet")), QJsonValue(snippet));
    const QStringList issues = toStrings(report.value(QStringLiteral("font_missing")));
    // U+00E1 marks the mis-decoded text; when such a view is shown, it must add exactly one issue,
    // named after addWebView's object name.
    const bool misdecodedShown = hiding.isEmpty()
        && std::any_of(newsTexts.cbegin(), newsTexts.cend(), [](const QString &text) {
               return text.contains(QChar(0x00E1));
           });
    QCOMPARE(issues.size(), misdecodedShown ? 1 : 0);
    if (misdecodedShown)
        QVERIFY(issues.first().startsWith(QStringLiteral("webView: mojibake encoding (")));
    // Each shown web view adds one entry to visible_texts.
    QCOMPARE(report.value(QStringLiteral("visible_texts")).toArray().size(), hiding.isEmpty() ? newsTexts.size() : 0);
}

void TestReview::completeRunWritesAllFiles()
{
    // A 20000-byte stale report must be fully replaced, and an unrelated notes.txt kept.
    QVERIFY(QDir().mkpath(outputDir));
    const QString stalePath = outputDir + QStringLiteral("/runtime.json");
    QFile stale(stalePath);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(20000, 'x'));
    stale.close();
    QFile notes(outputDir + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    Backdrop window;
    QPixmap icon(128, 128);
    icon.fill(Qt::darkGreen);
    window.setWindowIcon(QIcon(icon));
    auto *button = new QPushButton(QStringLiteral("Bắt đầu"), &window);
    button->setGeometry(40, 30, 100, 30);
    showAndWait(window);
    // Owned by the window. Once shown, the review runs its own frames through the event loop and
    // exits with 0.
    new TamsilPreviewReview(&window);

    // A guard that ends the loop with -1 if the review never does.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(-1); });
    QCOMPARE(QCoreApplication::exec(), 0);

    QStringList expected = frameFiles(FrameTotal)
        + QStringList{QStringLiteral("notes.txt"), QStringLiteral("runtime.json"), QStringLiteral("snapshot.png"),
                      QStringLiteral("window-icon.png")};
    expected.sort();
    QCOMPARE(entriesOf(outputDir), expected);

    const QImage first(outputDir + QStringLiteral("/frame-000.png"));
    QCOMPARE(first.size(), QSize(200, 100));
    QVERIFY(first.hasAlphaChannel());
    // The corner pixel is the Backdrop fill at shade 0, and the frame keeps an alpha channel.
    QCOMPARE(QColor(first.pixel(190, 90)), QColor(0, 90, 160));
    // The snapshot must equal the first frame.
    QCOMPARE(QImage(outputDir + QStringLiteral("/snapshot.png")), first);
    // The 128-pixel icon is written at 64 x 64.
    QCOMPARE(QImage(outputDir + QStringLiteral("/window-icon.png")).size(), QSize(64, 64));

    QFile runtime(stalePath);
    QVERIFY(runtime.open(QIODevice::ReadOnly));
    const QByteArray json = runtime.readAll();
    // Text checks: LF line endings only, four-space indentation, and a closing brace followed by a
    // newline.
    QVERIFY(json.endsWith("}\n"));
    QVERIFY(!json.contains('\r'));
    QVERIFY(json.contains("\n    \"background_animated\": false,\n"));
    const QJsonObject report = QJsonDocument::fromJson(json).object();
    QCOMPARE(report.keys(), reportKeys());
    QCOMPARE(report.value(QStringLiteral("frames")).toInt(), FrameTotal);
    // A background that never changes gives one unique background.
    QCOMPARE(report.value(QStringLiteral("background_unique_frames")).toInt(), 1);
    QCOMPARE(report.value(QStringLiteral("window_icon")).toBool(false), true);
    QCOMPARE(toStrings(report.value(QStringLiteral("visible_texts"))), QStringList{QStringLiteral("Bắt đầu")});
}

// The controls change on every frame in both rows; only a changing shade makes all 24 backgrounds
// differ, so the background digests must leave the controls' area out.
void TestReview::backgroundDigests_data()
{
    QTest::addColumn<bool>("backgroundMoves");
    QTest::addColumn<int>("uniqueFrames");

    QTest::newRow("only the controls change") << false << 1;
    QTest::newRow("the background changes") << true << FrameTotal;
}

void TestReview::backgroundDigests()
{
    QFETCH(bool, backgroundMoves);
    QFETCH(int, uniqueFrames);
    Backdrop window;
    auto *button = new QPushButton(&window);
    button->setGeometry(20, 20, 120, 40);
    auto *label = new QLabel(QStringLiteral("0 %"), &window);
    label->setGeometry(150, 60, 40, 20);
    showAndWait(window);
    TamsilPreviewReview review(&window);

    const int status = runCapture(review, [&](int tick) {
        // The button gains one # per frame, and the label runs 0 %, 4 %, … 92 %, so every frame's
        // controls differ.
        button->setText(QString(tick + 1, QLatin1Char('#')));
        label->setText(QString::number(tick * 4) + QStringLiteral(" %"));
        // Shade tick * 10 runs from 0 to 230, within 0–255, giving 24 distinct fills.
        if (backgroundMoves)
            window.shade = tick * 10;
    });

    QCOMPARE(status, 0);
    // The frames themselves must differ even when the background digests agree.
    QVERIFY(QImage(outputDir + QStringLiteral("/frame-000.png")) != QImage(outputDir + QStringLiteral("/frame-023.png")));
    const QJsonObject report = readReport(outputDir);
    QCOMPARE(report.value(QStringLiteral("frames")).toInt(), FrameTotal);
    QCOMPARE(report.value(QStringLiteral("background_unique_frames")).toInt(), uniqueFrames);
    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(!backgroundMoves), backgroundMoves);
}

void TestReview::windowWithoutIconWritesNoIcon()
{
    Backdrop window;
    showAndWait(window);
    TamsilPreviewReview review(&window);

    QCOMPARE(runCapture(review), 0);

    QCOMPARE(readReport(outputDir).value(QStringLiteral("window_icon")).toBool(true), false);
    QVERIFY(!QFileInfo::exists(outputDir + QStringLiteral("/window-icon.png")));
}

void TestReview::unusableFolderEndsWithStatusThree_data()
{
    QTest::addColumn<QByteArray>("value");

    // A path below a regular file cannot be created, and an empty value is refused; both must end
    // the run with 3.
    QTest::newRow("below a regular file") << QByteArray("blocker/review");
    QTest::newRow("empty") << QByteArray();
}

void TestReview::unusableFolderEndsWithStatusThree()
{
    QFETCH(QByteArray, value);
    QVERIFY(QDir::setCurrent(temp->path()));
    QFile blocker(QStringLiteral("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv(OutputVariable, value);
    // Names at the filesystem root are checked before and after, so that an empty folder joined
    // with a file name never ends up writing at the root.
    const QStringList rootFiles{QStringLiteral("/frame-000.png"), QStringLiteral("/snapshot.png"),
                                QStringLiteral("/runtime.json")};
    for (const QString &file : rootFiles)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    Backdrop window;
    showAndWait(window);
    TamsilPreviewReview review(&window);

    QCOMPARE(runCapture(review), 3);

    // Nothing but the blocker appears in the working directory.
    QCOMPARE(entriesOf(temp->path()), QStringList{QStringLiteral("blocker")});
    for (const QString &file : rootFiles)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
}

void TestReview::failedFrameStopsTheRun()
{
    // A directory at frame 5's name makes that frame's write fail.
    QVERIFY(QDir().mkpath(outputDir + QStringLiteral("/frame-005.png")));
    Backdrop window;
    showAndWait(window);
    TamsilPreviewReview review(&window);

    QCOMPARE(runCapture(review), 3);

    // The run stops there with 3: the earlier frames and the snapshot remain, six frame names with
    // the directory among them, and no later frame or report appears.
    QStringList expected = frameFiles(6) + QStringList{QStringLiteral("snapshot.png")};
    expected.sort();
    QCOMPARE(entriesOf(outputDir), expected);
}

void TestReview::unopenableReportEndsWithStatusFour()
{
    // A directory at the report's name makes the report unopenable. Status 4 follows, while all
    // frames, the snapshot and the icon are still written.
    QVERIFY(QDir().mkpath(outputDir + QStringLiteral("/runtime.json")));
    Backdrop window;
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    window.setWindowIcon(QIcon(icon));
    showAndWait(window);
    TamsilPreviewReview review(&window);

    QCOMPARE(runCapture(review), 4);

    QStringList expected = frameFiles(FrameTotal)
        + QStringList{QStringLiteral("runtime.json"), QStringLiteral("snapshot.png"), QStringLiteral("window-icon.png")};
    expected.sort();
    QCOMPARE(entriesOf(outputDir), expected);
    QVERIFY(QFileInfo(outputDir + QStringLiteral("/runtime.json")).isDir());
}

// What stood under the report's name is gone rather than left partial or stale.
void TestReview::unwritableReportEndsWithStatusFour()
{
    QVERIFY(QDir().mkpath(outputDir));
    const QString report = outputDir + QStringLiteral("/runtime.json");
    QVERIFY(writeFile(report, "{\"left by\": \"an earlier run\"}"));
    Backdrop window;
    auto *longText = new QLabel(QString(20000, QLatin1Char('x')), &window);
    longText->setGeometry(10, 10, 180, 20);
    showAndWait(window);
    TamsilPreviewReview review(&window);
    // Declared after the review, so it is destroyed first and the limit is lifted before the
    // review is torn down.
    FileSizeLimit limit;

    // The frames stay the same; the report, with the long text, is larger than any.
    const int status = runCapture(review, [&](int tick) {
        // Just before the last frame, the limit is set to twice the first frame's size. Frames
        // that size still fit, but the 20000-character text makes the report larger, so its write
        // fails with EFBIG.
        if (tick == FrameTotal - 1)
            limit.limitTo(2 * QFileInfo(outputDir + QStringLiteral("/frame-000.png")).size());
    });

    QCOMPARE(status, 4);
    QStringList expected = frameFiles(FrameTotal) + QStringList{QStringLiteral("snapshot.png")};
    expected.sort();
    // Neither the old report nor a partial new one is left.
    QCOMPARE(entriesOf(outputDir), expected);
}

void TestReview::closedWindowEndsWithStatusThree_data()
{
    QTest::addColumn<int>("closeAfterMs");

    // 300 ms closes the window before the capture starts, 1500 ms while it runs.
    QTest::newRow("before the capture starts") << 300;
    QTest::newRow("during the capture") << 1500;
}

// The application would end with 0 when its last window closes; the review,
// whose frames can no longer all be written, ends it with 3.
void TestReview::closedWindowEndsWithStatusThree()
{
    QFETCH(int, closeAfterMs);
    Backdrop window;
    startReviewIfRequested(&window);
    showAndWait(window);

    // The window is the context, so the queued close never fires once the window is gone.
    QTimer::singleShot(closeAfterMs, &window, &QWidget::close);

    QCOMPARE(QCoreApplication::exec(), 3);
    // No report is left by an interrupted run.
    QVERIFY(!QFileInfo::exists(outputDir + QStringLiteral("/runtime.json")));
}

// The application sees the review switch; the test runner gets its own arguments.
int main(int argc, char *argv[])
{
    // Copies argv's pointers and appends the switch. appArgc and appArguments must outlive app,
    // because QApplication keeps referring to them, while qExec parses the original argc and argv.
    std::vector<char *> appArguments(argv, argv + argc);
    // A writable array, because argv entries are char pointers and a string literal is const.
    char reviewSwitch[] = "--tamsil-review";
    appArguments.push_back(reviewSwitch);
    int appArgc = int(appArguments.size());
    QApplication app(appArgc, appArguments.data());
    TestReview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_review.moc"
