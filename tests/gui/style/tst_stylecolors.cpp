/*
 * Checks the colour code of the style in three parts: which theme a style file and colour name
 * select, how two weighted colours blend, and what colour each member of a theme's scheme gets.
 * Each test is a pair of slots, in which the `_data` slot fills a table and Qt Test runs its
 * partner once per row. Colours are compared as hex text that includes the alpha. The scheme test
 * goes through the member list of `StyleColors`, so a member added there without a row in the
 * expected table fails.
 */
#include "support/testregistry.h"

#include "style/stylecolors.h"

#include <QPalette>
#include <QTest>

namespace StyleColorsTests {

} // namespace StyleColorsTests
// Must stand at global scope, because the macro specialises a Qt template there; hence the
// namespace closes before it and opens again after. It lets a `StyleTheme` be a column of a test
// table.
Q_DECLARE_METATYPE(StyleTheme)
namespace StyleColorsTests {

namespace {

/** The scheme: Blue, Metallic, HomeStead, and System for kClassicPalette(). */
struct SchemeRow
{
    // Must equal the name `StyleColors::members()` gives at the same index.
    const char *name;
    // Indexed by the numeric value of `StyleTheme`, as RRGGBB without alpha; `scheme_data()` puts
    // the opaque "FF" in front.
    const char *colours[4];
};

// The rows keep the order of `StyleColors::members()`, since both are walked with one index. A new
// member needs its row at the same place.
const SchemeRow kScheme[] = {
    {"windowBegin", {"9EBEF5", "D7D7E5", "D9D9A7", "D4D0C8"}},
    {"windowEnd", {"C4DAFA", "F3F3F7", "F2F1E4", "F6F5F4"}},
    {"menuBorder", {"002D96", "7C7C94", "758D5E", "666666"}},
    {"menuBackground", {"F6F6F6", "FDFAFF", "F4F4EE", "F9F8F7"}},
    {"menuTitleBegin", {"E3EFFF", "E8E9F2", "EDF0D6", "F6F6F4"}},
    {"menuTitleEnd", {"7BA4E0", "ACAAC2", "B5C48F", "EAE8E4"}},
    {"toolBarBegin", {"E3EFFF", "FCFCFC", "FFFFED", "F6F6F4"}},
    {"toolBarMiddle", {"CBE1FC", "E8E9F2", "CEDCA7", "EAE8E4"}},
    {"toolBarEnd", {"7BA4E0", "ACAAC2", "B5C48F", "D4D0C8"}},
    {"handleDark", {"274176", "545475", "515E33", "A0A0A0"}},
    {"handleLight", {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"}},
    {"separatorDark", {"6A8CCB", "6E6D8F", "608058", "A6A6A6"}},
    {"separatorLight", {"F1F9FF", "FFFFFF", "F4F7DE", "FFFFFF"}},
    {"itemBorder", {"000080", "4B4B6F", "3F5D38", "0A246A"}},
    {"hoverBegin", {"FFEEBE", "FFEEBE", "FFEEBE", "B6BDD2"}},
    {"hoverMiddle", {"FFE1AC", "FFE1AC", "FFE1AC", "B6BDD2"}},
    {"hoverEnd", {"FFC87D", "FFC87D", "FFC87D", "B6BDD2"}},
    {"checkedBegin", {"FFC87D", "FFC87D", "FFC87D", "DADEE9"}},
    {"checkedMiddle", {"FFB464", "FFB464", "FFB464", "DADEE9"}},
    {"checkedEnd", {"FF9646", "FF9646", "FF9646", "DADEE9"}},
    {"pressedBegin", {"FE803E", "FE803E", "FE803E", "919CBC"}},
    {"pressedMiddle", {"FFB16D", "FFB16D", "FFB16D", "919CBC"}},
    {"pressedEnd", {"FFDF9A", "FFDF9A", "FFDF9A", "919CBC"}},
    {"borderDark", {"445686", "6E6D8F", "608058", "808080"}},
    {"borderLight", {"6A8CCB", "9190AD", "97A67B", "999999"}},
};

/** The classic Windows colours; Window and the other roles are left at odd values so that a
 *  blend of the wrong role shows. */
QPalette classicPalette()
{
    // Qt derives the remaining roles from this one button colour; the roles a classic look defines
    // are then set over it.
    QPalette palette(QColor(0x123456));
    palette.setColor(QPalette::Button, QColor(0xD4D0C8));
    palette.setColor(QPalette::Base, QColor(0xFFFFFF));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    palette.setColor(QPalette::Dark, QColor(0x808080));
    palette.setColor(QPalette::Light, QColor(0xFFFFFF));
    palette.setColor(QPalette::Highlight, QColor(0x0A246A));
    return palette;
}

QString hex(const QColor &colour)
{
    // Qt writes "#ff0a141e"; dropping the "#" and raising the case gives "FF0A141E", the form of
    // the expected values.
    return colour.name(QColor::HexArgb).mid(1).toUpper();
}

} // namespace

class TestStyleColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void themeFromName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<StyleTheme>("theme");

        const QString luna = QStringLiteral("C:\\WINDOWS\\resources\\Themes\\Luna\\Luna.msstyles");
        QTest::newRow("XP blue") << luna << "NormalColor" << StyleTheme::Blue;
        QTest::newRow("XP with an unknown colour is blue") << luna << "Royale" << StyleTheme::Blue;
        QTest::newRow("XP silver") << luna << "Metallic" << StyleTheme::Metallic;
        QTest::newRow("XP olive") << luna << "HomeStead" << StyleTheme::HomeStead;
        QTest::newRow("colour names are case-sensitive") << luna << "homestead" << StyleTheme::Blue;
        // "Metallic" would pick another theme under Luna, so this row shows that the colour name
        // does not count here.
        QTest::newRow("Vista and 7 are blue") << "C:\\WINDOWS\\resources\\Themes\\Aero\\Aero.msstyles" << "Metallic"
                                              << StyleTheme::Blue;
        QTest::newRow("file names are case-sensitive") << "luna.msstyles" << "HomeStead" << StyleTheme::System;
        QTest::newRow("another style file") << "Royale.msstyles" << "NormalColor" << StyleTheme::System;
        QTest::newRow("no theme: the classic look") << QString() << QString() << StyleTheme::System;
    }
    void themeFromName()
    {
        QFETCH(QString, file);
        QFETCH(QString, colour);
        QFETCH(StyleTheme, theme);
        // The `::` is needed: inside this slot the plain name finds the slot itself, which takes
        // no arguments.
        QCOMPARE(::themeFromName(file, colour), theme);
    }

    void blending_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<QColor>("a");
        QTest::addColumn<double>("g");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<QString>("expected");

        // Red is 0.5 and becomes 1, green 1.5 becomes 2, and blue 106 + 127.5 = 233.5 becomes 234,
        // which is EA.
        QTest::newRow("a half rounds up") << 0.5 << QColor(1, 3, 212) << 0.5 << QColor(0, 0, 255) << "FF0102EA";
        QTest::newRow("below a half truncates") << 0.2 << QColor(2, 2, 2) << 0.8 << QColor(0, 0, 0) << "FF000000";
        // 0.75 * 128 + 0.25 * 255 = 159.75, rounded to 160 or A0; equal weights would give C0.
        QTest::newRow("weights need not be halves") << 0.75 << QColor(0x80, 0x80, 0x80) << 0.25
                                                    << QColor(0xFF, 0xFF, 0xFF) << "FFA0A0A0";
        // Both inputs have alpha 0, yet FF is expected.
        QTest::newRow("the blend is opaque") << 0.5 << QColor(10, 20, 30, 0) << 0.5 << QColor(10, 20, 30, 0)
                                             << "FF0A141E";
    }
    void blending()
    {
        QFETCH(double, f);
        QFETCH(QColor, a);
        QFETCH(double, g);
        QFETCH(QColor, b);
        QFETCH(QString, expected);
        QCOMPARE(hex(blendColors(f, a, g, b)), expected);
    }

    void scheme_data()
    {
        QTest::addColumn<StyleTheme>("theme");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("expected");

        const char *themes[] = {"Blue", "Metallic", "HomeStead", "System"};
        const auto &members = StyleColors::members();
        // A failed compare leaves the function, so the loop below never reads past the end of
        // `kScheme`.
        QCOMPARE(members.size(), std::size(kScheme));
        for (int column = 0; column < 4; ++column) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                QCOMPARE(members[i].first, kScheme[i].name);
                // The cast relies on the enum counting from 0 in the order of `themes`. Column 1
                // with i = 0 gives the row "Metallic windowBegin", expecting "FFD7D7E5".
                QTest::addRow("%s %s", themes[column], kScheme[i].name)
                    << StyleTheme(column) << int(i) << QStringLiteral("FF") + kScheme[i].colours[column];
            }
        }
    }
    void scheme()
    {
        QFETCH(StyleTheme, theme);
        QFETCH(int, member);
        QFETCH(QString, expected);
        const StyleColors colours = StyleColors::forTheme(theme, classicPalette());
        // `second` is a pointer to a member, applied to the scheme just built, so one test body
        // reads whichever colour the row names.
        QCOMPARE(hex(colours.*StyleColors::members()[member].second), expected);
    }
};

KELVOR_TEST(TestStyleColors)

} // namespace StyleColorsTests
#include "tst_stylecolors.moc"
