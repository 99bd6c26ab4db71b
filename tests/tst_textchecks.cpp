/*
 * Unit tests for the text checks. They cover looksMisdecoded, which flags text that appears
 * misdecoded, and checkText, which appends issue strings for one object's text to a JSON array and
 * adds the font families that render it to a set. Data rows pin down exactly which characters and
 * character pairs count as misdecoded. The checkText cases cover blank text, entry order and
 * format, quoting length, and missing glyphs counted per layout run. Cases that depend on
 * installed fonts inspect them first and skip when they do not fit.
 */
#include "review/textchecks.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QJsonArray>
#include <QSet>
#include <QtTest>

namespace {

// Characters that no installed font covers: a private-use one and an unassigned
// one from the Hebrew block, which lays out right to left.
constexpr QChar Unrenderable(0xE000);
constexpr QChar UnrenderableRightToLeft(0x05FF);

// Builds the expected issue array in the given order, because QJsonArray comparison is
// order-sensitive.
QJsonArray entries(std::initializer_list<QString> texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

// True when any installed family's raw font supports the character; used to skip cases whose
// premise the installed fonts would break.
bool someFontCovers(QChar character)
{
    const QStringList families = QFontDatabase().families();
    return std::any_of(families.cbegin(), families.cend(), [character](const QString &family) {
        return QRawFont::fromFont(QFont(family)).supportsCharacter(character);
    });
}

} // namespace

class TestTextChecks : public QObject
{
    Q_OBJECT

private slots:
    void looksMisdecoded_data();
    void looksMisdecoded();
    void blankTextIsIgnored_data();
    void blankTextIsIgnored();
    void replacementCharacterGivesBothEntriesInOrder();
    void mojibakeEntryQuotesTheFirstSixtyUnits_data();
    void mojibakeEntryQuotesTheFirstSixtyUnits();
    void emptyObjectNamePrefixesEntriesWithColon();
    void correctTextRecordsItsFontOnly();
    void fallbackFontFamilyIsRecorded();
    void missingGlyphGivesOneEntryPerRun_data();
    void missingGlyphGivesOneEntryPerRun();
};

// A few code points flag anywhere, others flag only as the first of a specific pair, and a lead
// character at the very end never flags because nothing follows it.
void TestTextChecks::looksMisdecoded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("ascii") << QStringLiteral("Start game 100% ~ [ok]") << false;
    QTest::newRow("vietnamese") << QStringLiteral("Sẵn sàng vào game") << false;
    QTest::newRow("vietnamese letters after leads") << QStringLiteral("Tải về đã xong, cập nhật ở đây") << false;
    QTest::newRow("surrogate pair") << QStringLiteral("ok \U0001F600") << false;
    // A lone surrogate is invalid UTF-16 but does not count as misdecoded.
    QTest::newRow("lone surrogate") << (QStringLiteral("a") + QChar(0xD800)) << false;

    QTest::newRow("U+FFFD") << QStringLiteral("ab\uFFFDcd") << true;
    // U+0080 and U+009F flag anywhere, while their neighbours U+007F and U+00A0 do not.
    QTest::newRow("U+0080") << QStringLiteral("\u0080") << true;
    QTest::newRow("U+009F in text") << QStringLiteral("abc\u009Fdef") << true;
    QTest::newRow("U+007F") << QStringLiteral("\u007F") << false;
    QTest::newRow("U+00A0") << QStringLiteral("\u00A0") << false;

    // U+00C4 and U+00C6 flag on their own, even inside otherwise correct words such as Äpfel.
    QTest::newRow("U+00C4 alone") << QStringLiteral("\u00C4") << true;
    QTest::newRow("U+00C6 alone") << QStringLiteral("\u00C6") << true;
    QTest::newRow("U+00C4 in correct text") << QStringLiteral("Äpfel") << true;
    QTest::newRow("U+00C6 last") << QStringLiteral("abc\u00C6") << true;

    // Rows pair accepted second characters after U+00C3 with rejected neighbours: 0080 and 00BF
    // pass while 007F and 00C0 do not, 00E0 passes while 00DF does not, and likewise 0152 against
    // 0151, 0192 against 0193, 2018 against 2017 and 2013, and 203A against 203B.
    QTest::newRow("C3 A9") << QStringLiteral("\u00C3\u00A9") << true;
    QTest::newRow("C3 80") << QStringLiteral("\u00C3\u0080") << true;
    QTest::newRow("C3 BF") << QStringLiteral("x\u00C3\u00BFx") << true;
    QTest::newRow("C3 E0") << QStringLiteral("\u00C3\u00E0") << true;
    QTest::newRow("C3 FF") << QStringLiteral("\u00C3\u00FF") << true;
    QTest::newRow("C3 0152") << QStringLiteral("\u00C3\u0152") << true;
    QTest::newRow("C3 0192") << QStringLiteral("\u00C3\u0192") << true;
    QTest::newRow("C3 2018") << QStringLiteral("\u00C3\u2018") << true;
    QTest::newRow("C3 203A") << QStringLiteral("\u00C3\u203A") << true;
    QTest::newRow("C3 7F") << QStringLiteral("\u00C3\u007F") << false;
    QTest::newRow("C3 C0") << QStringLiteral("\u00C3\u00C0") << false;
    QTest::newRow("C3 DF") << QStringLiteral("\u00C3\u00DF") << false;
    QTest::newRow("C3 0151") << QStringLiteral("\u00C3\u0151") << false;
    QTest::newRow("C3 0193") << QStringLiteral("\u00C3\u0193") << false;
    QTest::newRow("C3 2013") << QStringLiteral("\u00C3\u2013") << false;
    QTest::newRow("C3 2017") << QStringLiteral("\u00C3\u2017") << false;
    QTest::newRow("C3 203B") << QStringLiteral("\u00C3\u203B") << false;
    QTest::newRow("C3 last") << QStringLiteral("abc\u00C3") << false;
    // An unmatched U+00C3 does not stop the scan, so the later valid pair still flags the text.
    QTest::newRow("C3 unmatched, later pair") << QStringLiteral("\u00C3A \u00C3\u00A9") << true;

    // After U+00C2, the tested U+00A0 and U+00BF flag; a letter or U+00C0 does not.
    QTest::newRow("C2 A0") << QStringLiteral("\u00C2\u00A0") << true;
    QTest::newRow("C2 BF") << QStringLiteral("\u00C2\u00BF") << true;
    QTest::newRow("C2 C0") << QStringLiteral("\u00C2\u00C0") << false;
    QTest::newRow("C2 letter") << QStringLiteral("\u00C2n") << false;
    QTest::newRow("C2 last") << QStringLiteral("x\u00C2") << false;

    // U+00E1 flags only before U+00BA or U+00BB, so ordinary accented words like cá nhân pass.
    QTest::newRow("E1 BA") << QStringLiteral("\u00E1\u00BA") << true;
    QTest::newRow("E1 BB") << QStringLiteral("Tin t\u00E1\u00BB\u00A9c") << true;
    QTest::newRow("E1 B9") << QStringLiteral("\u00E1\u00B9") << false;
    QTest::newRow("E1 BC") << QStringLiteral("\u00E1\u00BC") << false;
    QTest::newRow("E1 letter") << QStringLiteral("cá nhân") << false;
    QTest::newRow("E1 last") << QStringLiteral("cá") << false;

    // U+00E2 flags before U+20AC but not before U+201A.
    QTest::newRow("E2 20AC") << QStringLiteral("\u00E2\u20AC\u0153") << true;
    QTest::newRow("E2 201A") << QStringLiteral("\u00E2\u201A") << false;
    QTest::newRow("E2 last") << QStringLiteral("x\u00E2") << false;

    // The three-character sequence flags wherever it occurs, but a truncated prefix at the end
    // does not.
    QTest::newRow("EF BB BF at start") << QStringLiteral("\u00EF\u00BB\u00BFabc") << true;
    QTest::newRow("EF BB BF in middle") << QStringLiteral("abc\u00EF\u00BB\u00BFdef") << true;
    QTest::newRow("EF BB BF at end") << QStringLiteral("abc\u00EF\u00BB\u00BF") << true;
    QTest::newRow("ends in EF BB") << QStringLiteral("abc\u00EF\u00BB") << false;
    QTest::newRow("ends in EF") << QStringLiteral("abc\u00EF") << false;
    QTest::newRow("EF BB other") << QStringLiteral("\u00EF\u00BBx") << false;
}

void TestTextChecks::looksMisdecoded()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);

    QCOMPARE(::looksMisdecoded(text), expected);
}

void TestTextChecks::blankTextIsIgnored_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("spaces") << QStringLiteral("   ");
    QTest::newRow("mixed white space") << QStringLiteral(" \t\n ");
}

void TestTextChecks::blankTextIsIgnored()
{
    QFETCH(QString, text);
    QJsonArray issues;
    QSet<QString> families;

    // Blank text adds no issue and no family, so whitespace-only text is not recorded as rendered.
    checkText(text, QFont(), QStringLiteral("lblBlank"), issues, families);

    QVERIFY(issues.isEmpty());
    QVERIFY(families.isEmpty());
}

void TestTextChecks::replacementCharacterGivesBothEntriesInOrder()
{
    const QString text = QStringLiteral("Tin t\uFFFDc");
    QJsonArray issues;
    QSet<QString> families;

    checkText(text, QFont(QStringLiteral("DejaVu Sans")), QStringLiteral("webView"), issues, families);

    // The replacement character gives its own entry first, then the mojibake entry quoting the
    // text, because U+FFFD also counts as misdecoded.
    QCOMPARE(issues, entries({QStringLiteral("webView: replacement character"),
                              QStringLiteral("webView: mojibake encoding (Tin t\uFFFDc)")}));
}

void TestTextChecks::mojibakeEntryQuotesTheFirstSixtyUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");

    // 2 + 98 = 100 units, of which only the first 60 are quoted.
    const QString longText = QStringLiteral("\u00C3\u00A9") + QString(98, QLatin1Char('x'));
    QTest::newRow("100 units") << longText << longText.left(60);
    // 1 + 59 = 60 units are quoted whole; one more unit is cut back to these 60.
    const QString sixty = QStringLiteral("\u00C4") + QString(59, QLatin1Char('y'));
    QTest::newRow("60 units") << sixty << sixty;
    const QString sixtyOne = sixty + QLatin1Char('z');
    QTest::newRow("61 units") << sixtyOne << sixty;
    // Leading spaces are quoted as they are, not trimmed.
    QTest::newRow("10 units with leading spaces")
        << QStringLiteral("   \u00C3\u00A9abcde") << QStringLiteral("   \u00C3\u00A9abcde");
}

void TestTextChecks::mojibakeEntryQuotesTheFirstSixtyUnits()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QJsonArray issues;
    QSet<QString> families;

    checkText(text, QFont(QStringLiteral("DejaVu Sans")), QStringLiteral("lblNews"), issues, families);

    QCOMPARE(issues, entries({QStringLiteral("lblNews: mojibake encoding (") + quoted + QLatin1Char(')')}));
}

void TestTextChecks::emptyObjectNamePrefixesEntriesWithColon()
{
    QJsonArray issues;
    QSet<QString> families;

    // The text is both misdecoded (U+00C4) and unrenderable (U+E000), giving the mojibake entry
    // before the missing-glyph entry; with an empty name each entry starts with the colon.
    checkText(QStringLiteral("\u00C4") + Unrenderable, QFont(QStringLiteral("DejaVu Sans")), QString(),
              issues, families);

    QCOMPARE(issues, entries({QStringLiteral(": mojibake encoding (\u00C4") + Unrenderable + QLatin1Char(')'),
                              QStringLiteral(": missing glyph")}));
}

void TestTextChecks::correctTextRecordsItsFontOnly()
{
    const QFont font(QStringLiteral("DejaVu Sans"));
    QJsonArray issues;
    QSet<QString> families;

    checkText(QStringLiteral("Sẵn sàng vào game"), font, QStringLiteral("lblUpdateMsg1"), issues, families);

    QVERIFY(issues.isEmpty());
    // The recorded family is the one the font resolves to, taken from QFontInfo, which need not be
    // the requested name.
    QCOMPARE(families, QSet<QString>{QFontInfo(font).family()});
}

void TestTextChecks::fallbackFontFamilyIsRecorded()
{
    // The snowman is in DejaVu Sans but not in Liberation Sans.
    const QFont font(QStringLiteral("Liberation Sans"));
    const QChar snowman(0x2603);
    // Skips unless Liberation Sans really resolves, lacks the snowman, and some other installed
    // font can supply it.
    if (QFontInfo(font).family() != QStringLiteral("Liberation Sans")
        || QRawFont::fromFont(font).supportsCharacter(snowman)
        || !someFontCovers(snowman))
        QSKIP("needs Liberation Sans without U+2603 and another font with it");
    QJsonArray issues;
    QSet<QString> families;

    checkText(QStringLiteral("Snow ") + snowman, font, QStringLiteral("btnWeather"), issues, families);

    QVERIFY(issues.isEmpty());
    QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
    // The second family is the fallback font that drew the snowman; using a fallback is not an
    // issue.
    QCOMPARE(families.size(), 2);
}

void TestTextChecks::missingGlyphGivesOneEntryPerRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("missingEntries");

    // Unrenderable characters within one run give a single entry, even with other characters or a
    // fallback character between them.
    QTest::newRow("one unrenderable character") << (QStringLiteral("ab") + Unrenderable + QStringLiteral("cd")) << 1;
    QTest::newRow("two in one run") << (QStringLiteral("a") + Unrenderable + QStringLiteral("b") + Unrenderable) << 1;
    QTest::newRow("around a fallback character")
        << (QString(Unrenderable) + QChar(0x2603) + Unrenderable) << 1;
    // Left-to-right and right-to-left text of one font lay out as two runs.
    QTest::newRow("two runs of opposite directions")
        << (QStringLiteral("ab") + Unrenderable + QStringLiteral(" ") + UnrenderableRightToLeft + QChar(0x05D0)) << 2;
}

void TestTextChecks::missingGlyphGivesOneEntryPerRun()
{
    QFETCH(QString, text);
    QFETCH(int, missingEntries);
    // The expected counts hold only if no installed font draws these characters.
    if (someFontCovers(Unrenderable) || someFontCovers(UnrenderableRightToLeft))
        QSKIP("an installed font covers U+E000 or U+05FF");
    QJsonArray issues;
    QSet<QString> families;

    checkText(text, QFont(QStringLiteral("Liberation Sans")), QStringLiteral("lblOdd"), issues, families);

    QJsonArray expected;
    for (int i = 0; i < missingEntries; ++i)
        expected.append(QStringLiteral("lblOdd: missing glyph"));
    QCOMPARE(issues, expected);
    // Families are still recorded for the characters that do render.
    QVERIFY(!families.isEmpty());
}

QTEST_MAIN(TestTextChecks)
#include "tst_textchecks.moc"
