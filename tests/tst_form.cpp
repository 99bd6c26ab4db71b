/*
 * Checks the generated Ui::Updater form by building it twice in initTestCase. The first build is a
 * normal shown window. The second is built while a translator is installed that records every
 * lookup and returns empty text for each. The normal window serves the tests of geometry,
 * visibility, shown text, style sheets and widget behaviour. The blank window isolates what
 * setupUi sets directly, such as fonts, palettes and untranslated sheets, because its translated
 * sheets come out empty. formStrings lists each widget's expected sheet and text in the order
 * retranslateUi visits them, and drives both the per-widget string checks and the check of lookup
 * order.
 */
#include "launchertest.h"
#include "ui_updater.h"

#include <QTranslator>

namespace {

// One row per widget in the order retranslateUi visits them, with the window first.
// A sheet that retranslateUi does not set is either absent (null) or set by setupUi
// without translation (`translated` false).
struct FormStrings
{
    // Object name of the widget. It doubles as the test data tag, and the window itself appears as
    // "Updater".
    QString widget;
    // Expected styleSheet in the normal window; null where none is set.
    QString sheet;
    // True when retranslateUi looks the sheet up, so the sheet is empty in the blank window. False
    // when setupUi sets it directly.
    bool sheetTranslated;
    // Expected shownText result, kept null for widgets that have no text of that kind.
    QString text;
};

// Each sheet below is a function returning the exact expected text, because several rows share one
// sheet; for example, actionSheet serves four buttons.
QString centralSheet()
{
    return QStringLiteral("QWidget#centralWidget{background:transparent;border:0;} QLabel{color:#dfd7bf;}");
}

QString messageSheet()
{
    return QStringLiteral("QLabel{background:transparent;color:#163d32;font:bold 12px \"Times New Roman\";}");
}

QString startGameSheet()
{
    return QStringLiteral(
        "QPushButton{background:transparent;border:0;color:#633503;font:bold 31px \"Times New Roman\";padding:0;} "
        "QPushButton:hover{background:rgba(255,240,170,32);border-radius:12px;color:#8c4400;} "
        "QPushButton:pressed{padding-top:2px;background:rgba(13,60,47,35);} "
        "QPushButton:disabled{color:#b5aa89;}");
}

QString actionSheet()
{
    return QStringLiteral(
        "QPushButton{background:transparent;border:0;color:#fff0c0;font:bold 20px \"Times New Roman\";padding:0;} "
        "QPushButton:hover{background:rgba(255,240,170,32);border-radius:12px;color:#ffffff;} "
        "QPushButton:pressed{padding-top:2px;background:rgba(13,60,47,35);} "
        "QPushButton:disabled{color:#b5aa89;}");
}

QString captionSheet()
{
    return QStringLiteral(
        "QPushButton{background:transparent;border:0;color:#ffe4a5;font:bold 25px Tahoma;} "
        "QPushButton:hover{background:rgba(255,230,130,60);border-radius:12px;}");
}

QString newsSheet()
{
    return QStringLiteral("QWebView{background:transparent;border:0;}");
}

QString totalBarSheet()
{
    return QStringLiteral(
        "QProgressBar{background:transparent;border:0;padding:0;} "
        "QProgressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,"
        "stop:0 #8cffe9,stop:.5 #00d7bb,stop:1 #007d73);border-radius:5px;}");
}

QString currentBarSheet()
{
    return QStringLiteral(
        "QProgressBar{border:1px solid #7e795c;background:#071b21;color:transparent;} "
        "QProgressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #8c753c,stop:1 #ebd49a);}");
}

QString radioSheet()
{
    return QStringLiteral(
        "QRadioButton{background:transparent;color:#163d32;font:bold 13px \"Times New Roman\";spacing:8px;} "
        "QRadioButton::indicator{width:16px;height:16px;border:2px solid #c49b4d;border-radius:9px;background:#fff7df;} "
        "QRadioButton::indicator:checked{background:qradialgradient(cx:.4,cy:.35,radius:.6,"
        "stop:0 white,stop:.22 #67ffe1,stop:.5 #00bfa5,stop:1 #005d53);} "
        "QRadioButton:hover{color:#bd8d26;}");
}

QString processSheet()
{
    return QStringLiteral(
        "QPushButton{color:#dfc78f;border:0;background:transparent;text-align:left;font:12px Tahoma;}");
}

// Inserts the image file name with arg. The embedded newlines and spaces are part of the expected
// text, since the sheets are compared exactly.
QString bannerSheet(const QString &image)
{
    return QStringLiteral("QLabel { \nbackground: url(:/data/Res/UI_GRELMOSVATH_NET/%1);\n"
                          "background-repeat: no-repeat;\ncolor: #f4cf8f;\n }").arg(image);
}

const QVector<FormStrings> &formStrings()
{
    // Built once and shared by strings_data and lookupsInOrder. Row order must follow
    // retranslateUi, because lookupsInOrder compares sequences. The window's sheet is an empty
    // string set without a lookup.
    static const QVector<FormStrings> rows{
        {QStringLiteral("Updater"), QStringLiteral(""), false,
         QStringLiteral("Veskar Ulvane \u00B7 Osmen Ulvane")},
        {QStringLiteral("centralWidget"), centralSheet(), true, QString()},
        {QStringLiteral("lblUpdateMsg2"), messageSheet(), true, QStringLiteral("100%")},
        {QStringLiteral("releaseNotes"), QString(), false, QString()},
        {QStringLiteral("streamedMessages"), QString(), false, QString()},
        {QStringLiteral("btnStartGame"), startGameSheet(), true, QStringLiteral("Bắt Đầu")},
        {QStringLiteral("lblUpdateMsg1"), messageSheet(), true, QStringLiteral("Sẵn sàng vào game")},
        {QStringLiteral("btnStartStop"), actionSheet(), true, QStringLiteral("Chạy Lại")},
        {QStringLiteral("btnExit"), captionSheet(), true, QStringLiteral("\u00D7")},
        {QStringLiteral("webView"), newsSheet(), true, QString()},
        {QStringLiteral("btnHide"), captionSheet(), true, QStringLiteral("\u2212")},
        {QStringLiteral("btnBatAuto"), actionSheet(), true, QStringLiteral("Auto Train")},
        {QStringLiteral("downloadProgress_Total"), totalBarSheet(), true, QStringLiteral("%p%")},
        {QStringLiteral("downloadProgress_Current"), currentBarSheet(), true, QStringLiteral("%p%")},
        {QStringLiteral("rbtnResolution1024"), radioSheet(), true, QStringLiteral("CỬA SỔ GAME LỚN")},
        {QStringLiteral("rbtnResolution800"), radioSheet(), true, QStringLiteral("CỬA SỔ GAME NHỎ")},
        {QStringLiteral("btnOpenConfigDlg"), actionSheet(), true, QStringLiteral("Cấu Hình")},
        {QStringLiteral("toolButton_fan_1"), QString(), false, QString()},
        {QStringLiteral("lblCurrentProcess"), processSheet(), true, QStringLiteral("Hiện tại")},
        {QStringLiteral("lblTotalProcess"), processSheet(), true, QStringLiteral("Toàn bộ")},
        {QStringLiteral("label"),
         QStringLiteral("QLabel\n{\n\tmargin:0;\n\tborder :0;\n border-radius: 10px;\n}"), false, QString()},
        {QStringLiteral("btnOpenAutoPK"), actionSheet(), true, QStringLiteral("Auto PK")},
        {QStringLiteral("tia2"), bannerSheet(QStringLiteral("tia2.png")), false, QString()},
        {QStringLiteral("since"), QStringLiteral("image:url(:/data/Res/UI_GRELMOSVATH_NET/banquyen.png)"), false,
         QString()},
        {QStringLiteral("tia1"), bannerSheet(QStringLiteral("tia1.png")), false, QString()},
        {QStringLiteral("since_2"), QStringLiteral("image:url(:/data/Res/UI_GRELMOSVATH_NET/since.png)"), false,
         QString()},
    };
    return rows;
}

// The text a widget shows: the title of the window, the text of labels and buttons,
// the format of progress bars; null for widgets without one.
QString shownText(const QWidget *widget)
{
    // The window's title is checked first. Push and radio buttons both fall under QAbstractButton,
    // and text browsers, the web view and the central widget return null.
    if (auto window = qobject_cast<const QMainWindow *>(widget))
        return window->windowTitle();
    if (auto label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto bar = qobject_cast<const QProgressBar *>(widget))
        return bar->format();
    return QString();
}

// findChild searches only descendants, so the window's own name has to be matched separately.
QWidget *formWidget(QMainWindow &window, const QString &name)
{
    if (window.objectName() == name)
        return &window;
    return window.findChild<QWidget *>(name);
}

// The arguments of one translate call. Null context or disambiguation pointers become null byte
// arrays, which lookupsInOrder relies on.
struct Lookup
{
    QByteArray context;
    QString source;
    QByteArray disambiguation;
    // Plural count; -1 when the call passes none.
    int n;
};

// Records every lookup and translates each one to the empty text, which leaves
// the widgets without the translated style sheets.
class BlankingTranslator : public QTranslator
{
public:
    // Returns an empty but non-null string, so the empty text is used as the translation instead
    // of the source text.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        lookups.append({context, QString::fromUtf8(sourceText), disambiguation, n});
        return QStringLiteral("");
    }
    // Reports itself as non-empty so the application treats it as holding translations and asks
    // it.
    bool isEmpty() const override { return false; }

    // Mutable because translate is const but must still record each call.
    mutable QVector<Lookup> lookups;
};

} // namespace

// Registers these enums so they can serve as QTest data columns.
Q_DECLARE_METATYPE(QPalette::ColorGroup)
Q_DECLARE_METATYPE(QPalette::ColorRole)
Q_DECLARE_METATYPE(Qt::BrushStyle)

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void windowName_data();
    void windowName();
    void windowProperties();
    void recordPointsToChildrenInCreationOrder();
    void children_data();
    void children();
    void shownChildrenDoNotOverlap();
    void fixedSizePolicies();
    void strings_data();
    void strings();
    void lookupsInOrder();
    void fonts_data();
    void fonts();
    void palettes_data();
    void palettes();
    void sheetColourBeatsPalette();
    void progressBars_data();
    void progressBars();
    void radioButtonsExcludeEachOther();
    void newsViewStartsBlank();

private:
    // Built and shown in initTestCase with the form's own strings; tests of visibility and shown
    // text need it.
    QMainWindow window;
    Ui::Updater ui;
    // Built while BlankingTranslator was installed: the form without its translated sheets.
    QMainWindow blankWindow;
    Ui::Updater blankUi;
    // Copy of the lookups recorded during the blank build, taken before the local translator is
    // destroyed.
    QVector<Lookup> lookups;
};

void TestForm::initTestCase()
{
    // The normal window is built before the translator is installed, so its translations are
    // untouched.
    ui.setupUi(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    BlankingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    translator.lookups.clear(); // installing asks for the application's layout direction
    blankUi.setupUi(&blankWindow);
    // The translator is a local, so it must be removed before it goes out of scope.
    QCoreApplication::removeTranslator(&translator);
    lookups = translator.lookups;
}

void TestForm::windowName_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("unnamed") << QString() << QStringLiteral("Updater");
    QTest::newRow("named") << QStringLiteral("launcher") << QStringLiteral("launcher");
}

// setupUi names an unnamed window "Updater" but keeps a name already set.
void TestForm::windowName()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QMainWindow named;
    named.setObjectName(before);
    Ui::Updater form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), after);
}

void TestForm::windowProperties()
{
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    QCOMPARE(window.size(), QSize(960, 640));
    QCOMPARE(window.font().pointSize(), 6);
    QVERIFY(window.hasMouseTracking());
    QCOMPARE(window.contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(window.styleSheet().isEmpty());
    QVERIFY(window.isAnimated());
    QCOMPARE(window.centralWidget(), ui.centralWidget);
    QCOMPARE(ui.centralWidget->geometry(), QRect(0, 0, 960, 640));

    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    // Icons are compared as 64-pixel images, since QIcon itself cannot be compared for equality.
    QCOMPARE(icon.pixmap(64).toImage(), QIcon(QStringLiteral(":/theme/icon.png")).pixmap(64).toImage());
}

// children() lists widgets in creation order, so matching it against the ui members checks both
// that order and that each member points at its own widget. A non-widget child would cast to null
// and break the match.
void TestForm::recordPointsToChildrenInCreationOrder()
{
    const QList<QWidget *> fields{
        ui.lblUpdateMsg2, ui.releaseNotes, ui.streamedMessages, ui.btnStartGame, ui.lblUpdateMsg1,
        ui.btnStartStop, ui.btnExit, ui.webView, ui.btnHide, ui.btnBatAuto, ui.downloadProgress_Total,
        ui.downloadProgress_Current, ui.rbtnResolution1024, ui.rbtnResolution800, ui.btnOpenConfigDlg,
        ui.toolButton_fan_1, ui.lblCurrentProcess, ui.lblTotalProcess, ui.label, ui.btnOpenAutoPK,
        ui.tia2, ui.since, ui.tia1, ui.since_2};
    QList<QWidget *> stacked;
    // Every child goes through qobject_cast, so a non-widget child would appear as a null entry in
    // the list.
    for (QObject *child : ui.centralWidget->children())
        stacked.append(qobject_cast<QWidget *>(child));
    QCOMPARE(stacked, fields);
}

void TestForm::children_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("pointingHand");

    struct Child
    {
        const char *name;
        const char *className;
        QRect geometry;
        bool shown;
        bool pointingHand;
    };
    // The 1×1 rectangle at the origin is the geometry every hidden child is expected to have.
    const QRect dot(0, 0, 1, 1);
    const Child rows[] = {
        {"lblUpdateMsg2", "QLabel", {691, 333, 139, 20}, true, false},
        {"releaseNotes", "QTextBrowser", dot, false, false},
        {"streamedMessages", "QTextBrowser", dot, false, false},
        {"btnStartGame", "QPushButton", {419, 438, 166, 57}, true, true},
        {"lblUpdateMsg1", "QLabel", {285, 332, 405, 22}, true, false},
        {"btnStartStop", "QPushButton", {752, 450, 107, 34}, true, true},
        {"btnExit", "QPushButton", {842, 103, 26, 26}, true, true},
        {"webView", "QWebView", {528, 191, 334, 130}, true, false},
        {"btnHide", "QPushButton", {809, 103, 26, 26}, true, true},
        {"btnBatAuto", "QPushButton", {274, 450, 108, 34}, true, true},
        {"downloadProgress_Total", "QProgressBar", {269, 361, 564, 15}, true, false},
        {"downloadProgress_Current", "QProgressBar", dot, false, false},
        {"rbtnResolution1024", "QRadioButton", {360, 389, 190, 24}, true, false},
        {"rbtnResolution800", "QRadioButton", {560, 389, 190, 24}, true, false},
        {"btnOpenConfigDlg", "QPushButton", {621, 450, 108, 34}, true, true},
        {"toolButton_fan_1", "QLabel", dot, false, false},
        {"lblCurrentProcess", "QPushButton", dot, false, false},
        {"lblTotalProcess", "QPushButton", dot, false, false},
        {"label", "QLabel", dot, false, false},
        {"btnOpenAutoPK", "QPushButton", {146, 450, 108, 34}, true, true},
        {"tia2", "QLabel", dot, false, false},
        {"since", "QLabel", dot, false, false},
        {"tia1", "QLabel", dot, false, false},
        {"since_2", "QLabel", dot, false, false},
    };
    int index = 0;
    for (const Child &row : rows) {
        QTest::newRow(row.name) << index++ << QByteArray(row.className) << row.geometry << row.shown
                                << row.pointingHand;
    }
}

void TestForm::children()
{
    QFETCH(int, index);
    QFETCH(QByteArray, className);
    QFETCH(QRect, geometry);
    QFETCH(bool, shown);
    QFETCH(bool, pointingHand);

    const QObjectList stack = ui.centralWidget->children();
    // 24 children, one for each row in children_data.
    QCOMPARE(stack.size(), 24);
    auto child = qobject_cast<QWidget *>(stack.at(index));
    QVERIFY(child);
    QCOMPARE(child->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(QByteArray(child->metaObject()->className()), className);
    QCOMPARE(child->geometry(), geometry);
    // isVisibleTo tests only the hidden flag relative to the window. isVisible also requires the
    // window to be shown, which initTestCase ensures.
    QCOMPARE(child->isVisibleTo(&window), shown);
    QCOMPARE(child->isVisible(), shown);
    // WA_SetCursor is set only when a cursor was set explicitly, so widgets expected to have the
    // arrow must not have any cursor set.
    QCOMPARE(child->testAttribute(Qt::WA_SetCursor), pointingHand);
    QCOMPARE(child->cursor().shape(), pointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TestForm::shownChildrenDoNotOverlap()
{
    QList<QWidget *> shown;
    for (QWidget *child : ui.centralWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            shown.append(child);
    }
    // The 13 rows marked shown in children_data. Each pair is checked once; for example,
    // lblUpdateMsg1 ends at x 689 and lblUpdateMsg2 starts at 691.
    QCOMPARE(shown.size(), 13);
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                     qPrintable(shown[i]->objectName() + QLatin1Char('/') + shown[j]->objectName()));
        }
    }
}

// Only the central widget and the two text browsers are checked here.
void TestForm::fixedSizePolicies()
{
    for (QWidget *widget : {ui.centralWidget, static_cast<QWidget *>(ui.releaseNotes),
                            static_cast<QWidget *>(ui.streamedMessages)}) {
        const QSizePolicy policy = widget->sizePolicy();
        QCOMPARE(policy.horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(policy.verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(policy.horizontalStretch(), 0);
        QCOMPARE(policy.verticalStretch(), 0);
        QCOMPARE(policy.controlType(), QSizePolicy::DefaultType);
    }
}

void TestForm::strings_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("text");
    // The row's widget name becomes the data tag, which strings() uses to find the widget.
    for (const FormStrings &row : formStrings())
        QTest::newRow(qPrintable(row.widget)) << row.sheet << row.text;
}

void TestForm::strings()
{
    QFETCH(QString, sheet);
    QFETCH(QString, text);
    const QWidget *widget = formWidget(window, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);

    // QString equality treats null and empty as equal. Sheets are compared only by content, while
    // the text is also checked for nullness just below.
    QCOMPARE(widget->styleSheet(), sheet);
    const QString shown = shownText(widget);
    QCOMPARE(shown, text);
    QCOMPARE(shown.isNull(), text.isNull());
    // Requires the accented texts to be stored in composed form.
    QCOMPARE(shown.normalized(QString::NormalizationForm_C), shown);
}

void TestForm::lookupsInOrder()
{
    QStringList expected;
    // For each widget the sheet lookup comes before the text lookup, so expected holds them in
    // that order.
    for (const FormStrings &row : formStrings()) {
        if (row.sheetTranslated)
            expected.append(row.sheet);
        if (!row.text.isNull())
            expected.append(row.text);
    }
    // Qt's own classes look up their messages too; a form string under another
    // context would be missing from the sequence.
    QStringList sources;
    for (const Lookup &lookup : qAsConst(lookups)) {
        // Only lookups in the "Updater" context count, which filters out Qt's own messages.
        if (lookup.context != "Updater")
            continue;
        // A null disambiguation and n of -1 mean the form called translate with neither.
        QVERIFY(lookup.disambiguation.isNull());
        QCOMPARE(lookup.n, -1);
        sources.append(lookup.source);
    }
    QCOMPARE(sources, expected);

    // Sheets that are not looked up are set by setupUi itself and survive any translation.
    for (const FormStrings &row : formStrings()) {
        const QWidget *widget = formWidget(blankWindow, row.widget);
        QVERIFY(widget);
        // In the blank window, a translated sheet comes out empty, while a sheet set directly
        // keeps its text.
        QCOMPARE(widget->styleSheet(), row.sheetTranslated ? QString() : row.sheet);
    }
}

void TestForm::fonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");

    // A null family means the widget inherits the window's font family.
    const QString inherited;
    QTest::newRow("Updater") << inherited << 6 << 50;
    QTest::newRow("centralWidget") << inherited << 6 << 50;
    QTest::newRow("lblUpdateMsg2") << inherited << 8 << 75;
    QTest::newRow("releaseNotes") << inherited << 10 << 50;
    QTest::newRow("streamedMessages") << inherited << 10 << 50;
    QTest::newRow("btnStartGame") << inherited << 12 << 75;
    QTest::newRow("lblUpdateMsg1") << inherited << 8 << 75;
    QTest::newRow("btnStartStop") << inherited << 6 << 75;
    QTest::newRow("btnExit") << inherited << 6 << 75;
    QTest::newRow("webView") << inherited << 6 << 50;
    QTest::newRow("btnHide") << inherited << 6 << 75;
    QTest::newRow("btnBatAuto") << inherited << 6 << 50;
    // Bold off gives weight 50, but the weight set after it wins.
    QTest::newRow("downloadProgress_Current") << QStringLiteral("MS Shell Dlg 2") << 8 << 9;
    QTest::newRow("rbtnResolution1024") << inherited << 6 << 50;
    QTest::newRow("btnOpenConfigDlg") << inherited << 6 << 50;
    QTest::newRow("lblTotalProcess") << inherited << 6 << 50;
    QTest::newRow("btnOpenAutoPK") << inherited << 6 << 50;
    QTest::newRow("since_2") << inherited << 6 << 50;
}

void TestForm::fonts()
{
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    // Uses the blank window because its translated sheets are empty, so each font comes only from
    // setupUi's setFont and not from font rules in the sheets.
    const QWidget *widget = formWidget(blankWindow, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);

    const QFont font = widget->font();
    QCOMPARE(font.family(), family.isNull() ? blankWindow.font().family() : family);
    QCOMPARE(font.pointSize(), pointSize);
    QCOMPARE(font.weight(), weight);
    // Bold only when the weight is 75. For example, the weight-9 row must not be bold.
    QCOMPARE(font.bold(), weight == 75);
    QVERIFY(!font.italic());
}

void TestForm::palettes_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<Qt::BrushStyle>("style");

    // Each widget gets one row per group and role: 3 roles for each label and 5 for each text
    // browser.
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    const char *groupNames[] = {"Active", "Inactive", "Disabled"};
    auto addRow = [](const QString &widget, int group, const char *groupName, QPalette::ColorRole role,
                     const char *roleName, const QColor &colour, Qt::BrushStyle style) {
        QTest::addRow("%s %s %s", qPrintable(widget), groupName, roleName)
            << widget << QPalette::ColorGroup(group) << role << colour << style;
    };

    const QColor gold(244, 207, 143);
    for (const QString &widget : {QStringLiteral("lblUpdateMsg2"), QStringLiteral("lblUpdateMsg1")}) {
        for (int g = 0; g < 3; ++g) {
            addRow(widget, groups[g], groupNames[g], QPalette::WindowText, "WindowText", gold, Qt::SolidPattern);
            addRow(widget, groups[g], groupNames[g], QPalette::Text, "Text", gold, Qt::SolidPattern);
            addRow(widget, groups[g], groupNames[g], QPalette::ButtonText, "ButtonText", gold, Qt::SolidPattern);
        }
    }

    // The disabled group uses the dim colour for WindowText, Text and ButtonText. BrightText is
    // the same in every group, and Base has no brush, though its colour is still black.
    const QColor light(202, 202, 202), button(200, 200, 200), dim(120, 120, 120), black(0, 0, 0);
    for (const QString &widget : {QStringLiteral("releaseNotes"), QStringLiteral("streamedMessages")}) {
        for (int g = 0; g < 3; ++g) {
            const bool disabled = groups[g] == QPalette::Disabled;
            addRow(widget, groups[g], groupNames[g], QPalette::WindowText, "WindowText", disabled ? dim : light,
                   Qt::SolidPattern);
            addRow(widget, groups[g], groupNames[g], QPalette::Text, "Text", disabled ? dim : light,
                   Qt::SolidPattern);
            addRow(widget, groups[g], groupNames[g], QPalette::BrightText, "BrightText", light, Qt::SolidPattern);
            addRow(widget, groups[g], groupNames[g], QPalette::ButtonText, "ButtonText", disabled ? dim : button,
                   Qt::SolidPattern);
            addRow(widget, groups[g], groupNames[g], QPalette::Base, "Base", black, Qt::NoBrush);
        }
    }
}

void TestForm::palettes()
{
    QFETCH(QString, widget);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);
    QFETCH(Qt::BrushStyle, style);
    // The blank window is used because the normal window's label sheets set a text colour that
    // overrides the palette (see sheetColourBeatsPalette).
    const QWidget *target = formWidget(blankWindow, widget);
    QVERIFY(target);

    const QBrush brush = target->palette().brush(group, role);
    QCOMPARE(brush.color(), colour);
    // The colour must be fully opaque.
    QCOMPARE(brush.color().alpha(), 255);
    QCOMPARE(brush.style(), style);
}

void TestForm::sheetColourBeatsPalette()
{
    // In the shown window, the label sheet's colour replaces the gold WindowText set in the
    // palette.
    for (const QLabel *label : {ui.lblUpdateMsg1, ui.lblUpdateMsg2})
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x16, 0x3d, 0x32));
}

void TestForm::progressBars_data()
{
    QTest::addColumn<bool>("textVisible");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<Qt::LayoutDirection>("layoutDirection");
    QTest::newRow("downloadProgress_Total") << false << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)
                                            << Qt::LeftToRight;
    QTest::newRow("downloadProgress_Current") << true << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                              << Qt::LeftToRight;
}

void TestForm::progressBars()
{
    QFETCH(bool, textVisible);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(Qt::LayoutDirection, layoutDirection);
    // Uses the normal window, where isHidden reflects the form's own settings.
    auto bar = window.findChild<QProgressBar *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(bar);

    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->isTextVisible(), textVisible);
    QCOMPARE(bar->alignment(), alignment);
    QCOMPARE(bar->layoutDirection(), layoutDirection);
    QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QVERIFY(!bar->invertedAppearance());
    QCOMPARE(bar->textDirection(), QProgressBar::TopToBottom);
    QVERIFY(!bar->autoFillBackground());
    // Neither bar shows its percentage: one has its text off, the other is hidden.
    QVERIFY(!bar->isTextVisible() || bar->isHidden());
}

// No button group is used. Exclusivity comes from autoExclusive among siblings under the same
// parent, so both buttons must sit directly in the central widget. The large option starts
// checked, and the clicks test both directions.
void TestForm::radioButtonsExcludeEachOther()
{
    QRadioButton *large = ui.rbtnResolution1024;
    QRadioButton *small = ui.rbtnResolution800;
    QVERIFY(large->isChecked());
    QVERIFY(!small->isChecked());
    for (QRadioButton *radio : {large, small}) {
        QVERIFY(radio->autoExclusive());
        QVERIFY(!radio->group());
        QCOMPARE(radio->parentWidget(), ui.centralWidget);
    }

    QTest::mouseClick(small, Qt::LeftButton);
    QVERIFY(small->isChecked());
    QVERIFY(!large->isChecked());
    QTest::mouseClick(large, Qt::LeftButton);
    QVERIFY(large->isChecked());
    QVERIFY(!small->isChecked());
}

void TestForm::newsViewStartsBlank()
{
    // The news view starts on about:blank.
    QCOMPARE(ui.webView->url(), QUrl(QStringLiteral("about:blank")));
}

LAUNCHER_TEST_MAIN(TestForm)
#include "tst_form.moc"
