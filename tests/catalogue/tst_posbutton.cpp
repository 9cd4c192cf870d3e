/*
 * Checks the content record of a button and the button widget that shows it. The first test class
 * compares the streamed record with fixed bytes and sends contents through a round trip. The
 * second gives contents to real buttons, at construction or through setContent(), and looks at
 * their properties and at the pixels of a grabbed image. Small helpers build text or picture
 * contents and find the lines of text in an image, and the pixel positions in the tests rest on
 * the 160 × 100 size that rendered() sets.
 */
#include "catalogue/posbutton.h"
#include "catalogue/posbuttoncontent.h"
#include "support/keytext.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QDataStream>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace POSButtonContentTests {

using namespace KELVOR;

namespace {

// The picture stays null and the style is set to the text style, so a content made here shows its
// lines.
POSButtonContent textContent(const QString &p_line1, const QString &p_line2, const QColor &p_colour)
{
    POSButtonContent content;
    content.textLine1 = p_line1;
    content.textLine2 = p_line2;
    content.backgroundColor = p_colour;
    content.buttonStyle = POSButtonContent::TextStyle;
    return content;
}

QImage solidImage(const QSize &p_size, const QColor &p_colour)
{
    // A QImage made from a size and a format starts with undefined pixels, so it must be filled. A
    // single flat colour also survives scaling, which lets tests compare pixels of the drawn icon
    // exactly.
    QImage image(p_size, QImage::Format_ARGB32);
    image.fill(p_colour);
    return image;
}

// The style is passed on unchecked, so tests can hand in unusual values such as 2 or -1. The 64 ×
// 64 picture is larger than the 48 × 48 icon size, so drawing it involves scaling down. No
// background colour is set, which leaves it invalid.
POSButtonContent pictureContent(const QColor &p_colour, int p_style)
{
    POSButtonContent content;
    content.picture = solidImage(QSize(64, 64), p_colour);
    content.buttonStyle = p_style;
    return content;
}

using KelvorTest::streamRecord;

POSButtonContent readRecord(const QByteArray &p_bytes)
{
    QDataStream in(p_bytes);
    // The version decides how Qt types such as strings, colours and images are encoded, so it must
    // be set before the first read.
    in.setVersion(QDataStream::Qt_4_5);
    POSButtonContent content;
    in >> content;
    return content;
}

bool isDark(QRgb p_pixel)
{
    // qGray() runs from 0 for black to 255 for white. The button colour (255, 220, 40) comes to
    // 203, well above the limit, while black text comes to 0.
    return qGray(p_pixel) < 96;
}

// Rows of the image that hold at least one dark pixel, gathered into bands of adjacent
// rows: one band per line of text drawn on a light button.
QList<QPair<int, int>> darkBands(const QImage &p_image)
{
    // Each pair holds the first and the last row of a band, both included, from top to bottom.
    // Dark rows 10 to 12 and 20 to 21 give (10, 12) and (20, 21).
    QList<QPair<int, int>> bands;
    bool inBand = false;
    for (int y = 0; y < p_image.height(); ++y) {
        bool dark = false;
        // The frame of the button is left out: only its inside shows the label.
        for (int x = 4; x < p_image.width() - 4 && !dark; ++x)
            dark = isDark(p_image.pixel(x, y));
        // A dark row after a light one opens a new band. This has to come before the band's end is
        // moved below, because last() needs an entry to exist.
        if (dark && !inBand)
            bands.append({y, y});
        if (dark)
            bands.last().second = y;
        inBand = dark;
    }
    return bands;
}

QImage rendered(POSButton &p_button)
{
    // The size is set before the grab, which draws the widget without its having to be on screen.
    // At 160 × 100 the middle of the button is at (80, 50).
    p_button.resize(160, 100);
    return p_button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPOSButtonContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newContentIsEmpty()
    {
        const POSButtonContent content;
        QVERIFY(content.textLine1.isEmpty());
        QVERIFY(content.textLine2.isEmpty());
        QVERIFY(!content.backgroundColor.isValid());
        QVERIFY(content.picture.isNull());
        // Style 0 is the one that shows text, so a button with a fresh content is a text button
        // with nothing on it.
        QCOMPARE(content.buttonStyle, 0);
        QVERIFY(content.showsText());
    }

    void recordBytes()
    {
        const POSButtonContent content = textContent(QStringLiteral("A"), QStringLiteral("B"),
                                                     QColor(255, 0, 0));
        // Numbers are big-endian. A string is its length in bytes followed by UTF-16, so "A" is 2
        // and 0041, and colour parts are widened from 8 to 16 bits, so 255 becomes ffff. Fixed
        // bytes catch a change made to writing and reading alike, which a round trip would miss.
        const QByteArray expected = QByteArray::fromHex(
            "000000020041"                 // textLine1 "A"
            "000000020042"                 // textLine2 "B"
            "01" "ffff" "ffff" "0000" "0000" "0000" // colour: RGB kind, alpha, red, green, blue, pad
            "00000000"                     // no picture
            "00000000");                   // style 0
        QCOMPARE(streamRecord(content).toHex(), expected.toHex());
    }

    void recordRoundTrips_data()
    {
        QTest::addColumn<POSButtonContent>("content");
        QTest::newRow("two lines on a colour")
            << textContent(QStringLiteral("Cola"), QStringLiteral("0.33 l"), QColor(10, 200, 30));
        QTest::newRow("invalid colour and empty lines")
            << textContent(QString(), QString(), QColor());
        // The fourth number is the alpha value, which has to come back as well as red, green and
        // blue.
        QTest::newRow("colour with transparency")
            << textContent(QStringLiteral("Glass"), QString(), QColor(1, 2, 3, 4));
        QTest::newRow("picture, style 1") << pictureContent(QColor(0, 0, 255), 1);
        // Fills the text, colour and picture fields together, which shows that the record keeps
        // the texts even when the style displays the picture.
        POSButtonContent both = pictureContent(QColor(9, 8, 7), 2);
        both.textLine1 = QString::fromUtf8("Caf\u00e9");
        both.textLine2 = QStringLiteral("hot");
        both.backgroundColor = QColor(250, 240, 230);
        QTest::newRow("picture, texts and colour, style 2") << both;
    }

    void recordRoundTrips()
    {
        QFETCH(POSButtonContent, content);
        const POSButtonContent read = readRecord(streamRecord(content));
        QCOMPARE(read.textLine1, content.textLine1);
        QCOMPARE(read.textLine2, content.textLine2);
        QCOMPARE(read.backgroundColor, content.backgroundColor);
        QCOMPARE(read.picture.isNull(), content.picture.isNull());
        // QImage counts images of different formats as different, and the stream may hand back
        // another format than it was given. Converting both to ARGB32 leaves the pixels as what is
        // compared.
        if (!content.picture.isNull())
            QCOMPARE(read.picture.convertToFormat(QImage::Format_ARGB32),
                     content.picture.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(read.buttonStyle, content.buttonStyle);
    }
};

class TestPOSButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The bold font, the filled background and the icon size must be there before any content has
    // been set.
    void newButtonIsEmptyAndBold()
    {
        const POSButton button;
        QCOMPARE(button.content(), POSButtonContent());
        QVERIFY(button.text().isEmpty());
        QVERIFY(button.icon().isNull());
        QCOMPARE(button.font().weight(), QFont::Bold);
        QVERIFY(button.autoFillBackground());
        QCOMPARE(button.iconSize(), QSize(48, 48));
    }

    void contentGivenAtConstruction()
    {
        // A content given to the constructor must have the same effect as one set later: the two
        // lines joined by a line feed become the button's text.
        const POSButtonContent content =
            textContent(QStringLiteral("Tea"), QStringLiteral("1.20"), QColor(Qt::yellow));
        const POSButton button(content);
        QCOMPARE(button.content(), content);
        QCOMPARE(button.text(), QStringLiteral("Tea\n1.20"));
        QCOMPARE(button.font().weight(), QFont::Bold);
        QCOMPARE(button.iconSize(), QSize(48, 48));
    }

    void textContentShowsTwoLinesOnItsColour_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("lines");
        QTest::newRow("two lines") << "Coffee" << "2.50" << "Coffee\n2.50" << 2;
        // The label still ends in a line feed, but nothing dark is drawn for the empty line, so
        // one band is expected.
        QTest::newRow("empty second line keeps the line feed") << "Coffee" << "" << "Coffee\n" << 1;
    }

    void textContentShowsTwoLinesOnItsColour()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QString, label);
        QFETCH(int, lines);
        const QColor colour(255, 220, 40);
        POSButton button;
        button.setContent(textContent(line1, line2, colour));

        QCOMPARE(button.text(), label);
        QVERIFY(button.icon().isNull());
        // A palette keeps separate brushes for active, inactive and disabled widgets. If one group
        // were left out, the button would change colour when its window lost focus or when it was
        // disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(button.palette().brush(group, QPalette::Button).color(), colour);
            QCOMPARE(button.palette().brush(group, QPalette::Button).style(), Qt::SolidPattern);
        }

        const QImage image = rendered(button);
        // The background is filled with the button colour: the corner, outside the
        // rounded frame, shows it exactly.
        QCOMPARE(QColor(image.pixel(0, 0)), colour);
        const QList<QPair<int, int>> bands = darkBands(image);
        QCOMPARE(bands.size(), lines);
        // The number of bands alone doesn't show their order, so the second must also start below
        // the end of the first.
        if (lines == 2)
            QVERIFY2(bands[1].first > bands[0].second, "the second line lies below the first");
    }

    void pictureContentShowsThePictureAsIcon_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("style 1") << 1;
        // Showing the picture isn't tied to style 1: 2 and -1, values other than 0 on either side,
        // must do the same.
        QTest::newRow("style 2 shows the picture too") << 2;
        QTest::newRow("negative style shows the picture too") << -1;
    }

    void pictureContentShowsThePictureAsIcon()
    {
        QFETCH(int, style);
        const QColor picture(20, 60, 230);
        POSButtonContent content = pictureContent(picture, style);
        // A line of text is set on purpose: the picture style must leave it out of the label.
        content.textLine1 = QStringLiteral("hidden");
        POSButton button;
        button.setContent(content);

        QVERIFY(button.text().isEmpty());
        QVERIFY(!button.icon().isNull());
        QCOMPARE(button.content().buttonStyle, style);

        const QImage image = rendered(button);
        // The icon sits in the middle of the button, scaled to 48 x 48.
        QCOMPARE(QColor(image.pixel(80, 50)), picture);
        // The 48 pixels of the icon reach from 56 to 103 across and from 26 to 73 down. The point
        // (60, 30) lies inside near a corner, while (50, 50) lies just outside on the left.
        QCOMPARE(QColor(image.pixel(80 - 20, 50 - 20)), picture);
        QVERIFY(QColor(image.pixel(80 - 30, 50)) != picture);
    }

    void pictureAfterTextKeepsTheColour()
    {
        const QColor colour(40, 200, 90);
        POSButton button(textContent(QStringLiteral("A"), QStringLiteral("B"), colour));
        // The picture content brings no valid background colour, and the one set by the earlier
        // text content has to stay in the palette and on screen.
        button.setContent(pictureContent(QColor(Qt::red), 1));

        QVERIFY(button.text().isEmpty());
        QCOMPARE(button.palette().color(QPalette::Active, QPalette::Button), colour);
        QCOMPARE(QColor(rendered(button).pixel(0, 0)), colour);
    }

    void textAfterPictureRemovesTheIcon()
    {
        POSButton button(pictureContent(QColor(Qt::red), 1));
        QVERIFY(!button.icon().isNull());
        const QColor colour(200, 200, 255);
        button.setContent(textContent(QStringLiteral("Juice"), QStringLiteral("3.00"), colour));

        QVERIFY(button.icon().isNull());
        QCOMPARE(button.text(), QStringLiteral("Juice\n3.00"));
        const QImage image = rendered(button);
        QCOMPARE(QColor(image.pixel(0, 0)), colour);
        // Columns 50 to 109 cover the full width the icon had, 56 to 103, so a leftover of the red
        // picture would be found.
        for (int x = 50; x < 110; ++x)
            QVERIFY(QColor(image.pixel(x, 50)) != QColor(Qt::red));
    }

    void slotsAreCalledByName()
    {
        POSButton button;
        const POSButtonContent content =
            textContent(QStringLiteral("By"), QStringLiteral("name"), QColor(Qt::cyan));
        // A call by name works only if the meta-object knows the method, and the type name in the
        // argument must match its signature, so it is written with its namespace. invokeMethod()
        // returns false when no match is found.
        QVERIFY(QMetaObject::invokeMethod(&button, "setContent",
                                          Q_ARG(KELVOR::POSButtonContent, content)));
        POSButtonContent shown;
        QVERIFY(QMetaObject::invokeMethod(&button, "content",
                                          Q_RETURN_ARG(KELVOR::POSButtonContent, shown)));
        QCOMPARE(shown, content);
        QCOMPARE(button.text(), QStringLiteral("By\nname"));
    }

    void aKeyShowsItsWholeText_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QSize>("size");
        QTest::newRow("a name wider than the key breaks between its words")
            << "Maple fudge box" << "$ 4.00" << QSize(100, 65);
        QTest::newRow("two long lines") << "Oatmeal cookie" << "Chocolate chip" << QSize(100, 65);
        QTest::newRow("a word wider than the key is written smaller")
            << "Gingerbreadhouses" << "$ 12.00" << QSize(100, 65);
        // In a Qt button's text a single ampersand marks a shortcut letter and isn't drawn as
        // itself, so the button has to treat it specially.
        QTest::newRow("an ampersand shows as itself") << "Fish & chips" << "" << QSize(100, 65);
        // The height follows the application font: room for two lines plus 12 pixels, whatever the
        // font measures on the machine that runs the test.
        QTest::newRow("a name on two lines and no second line")
            << "Chocolate chip cookie" << "" << QSize(100, 2 * QFontMetrics(QApplication::font()).lineSpacing() + 12);
        QTest::newRow("a text that fits keeps its lines") << "Tea" << "1.20" << QSize(100, 65);
    }

    /** What a key shows is its whole text, in order, and every line of it lies inside the
     *  room the style gives the key's label, across and down. */
    void aKeyShowsItsWholeText()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QSize, size);
        POSButton button(textContent(line1, line2, QColor(Qt::white)));
        button.resize(size);
        button.show();
        // The label is read after the window is exposed, when the button has its final size and
        // the text has been fitted to it.
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        // simplified() turns runs of white space into one blank and drops it at the ends, so the
        // blank added before an empty second line vanishes: "Fish & chips" is expected without a
        // trailing one.
        QCOMPARE(KelvorTest::keyTextAsRead(button), (line1 + QLatin1Char(' ') + line2).simplified());
        // A text that fits must not be broken anew, so here the exact line feed counts too.
        if (line1 == QLatin1String("Tea"))
            QCOMPARE(button.text(), QStringLiteral("Tea\n1.20"));
    }

    void buttonKeepsItsOwnCopy()
    {
        POSButtonContent content =
            textContent(QStringLiteral("One"), QStringLiteral("Two"), QColor(Qt::white));
        POSButton button(content);
        // Changing the caller's content after construction must reach neither the stored content
        // nor the label.
        content.textLine1 = QStringLiteral("Changed");
        QCOMPARE(button.content().textLine1, QStringLiteral("One"));
        QCOMPARE(button.text(), QStringLiteral("One\nTwo"));
    }
};

KELVOR_TEST(TestPOSButtonContent)
KELVOR_TEST(TestPOSButton)

} // namespace POSButtonContentTests
#include "tst_posbutton.moc"
