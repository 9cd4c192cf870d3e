/*
 * Checks how an encoded barcode becomes an SVG document and then an image, in two steps. The first
 * test class gives hand-made Barcode_Item values to Barcode_svg_print and compares the text byte
 * for byte, so the encoder has no part in it. The second runs real codes through the barcode
 * library and BarcodeGenerator::renderBarcode, and ends with the getBarcode slot of campaign
 * objects. The helpers rect, text, bars and characters repeat the writer's output format, so a
 * change of that format must be made in them and in wholeDocument. A function ending in _data
 * fills the rows for which Qt Test runs the function of the same name.
 */
#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "catalogue/barcodegenerator.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/plu.h"
#include "catalogue/service.h"
#include "catalogue/product.h"
#include "people/customer.h"
#include "people/vendor.h"
#include "support/campaigntestaccess.h"
#include "support/testregistry.h"

#include <barcode.h>

#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace BarcodeSvgWriterTests {

using namespace KELVOR;

namespace {

// An item as the barcode library leaves it after encoding, made by hand.
struct SyntheticItem
{
    QByteArray ascii = "1234";
    QByteArray encoding = "test";
    // Left unset, this and textinfo still reach the item as pointers to an empty string, because
    // data() of a null QByteArray is not null.
    QByteArray partial;
    QByteArray textinfo;
    // An empty textinfo gives a character group with nothing in it; false gives a null pointer
    // instead, and the document then has no character group.
    bool withText = true;
    int width = 0;
    int height = 0;

    // The item borrows the buffers of this object's byte arrays. The object must outlive the item,
    // and the arrays must not be reassigned while the item is in use.
    Barcode_Item item()
    {
        // The braces set every field not assigned below to zero or null, so nothing undefined
        // reaches the writer.
        Barcode_Item item{};
        item.ascii = ascii.data();
        item.encoding = encoding.data();
        item.partial = partial.data();
        item.textinfo = withText ? textinfo.data() : nullptr;
        item.width = width;
        item.height = height;
        return item;
    }
};

// What the SVG writer writes for the item.
QByteArray svgOf(Barcode_Item &p_item)
{
    char *buffer = nullptr;
    size_t size = 0;
    // The stream allocates and grows the buffer itself; buffer and size are filled in only by a
    // flush or a close.
    FILE *file = open_memstream(&buffer, &size);
    if (!file)
        return QByteArray();
    const int result = KELVOR::Barcode_svg_print(&p_item, file);
    // Must come before buffer and size are read: closing writes out what is pending and sets both
    // to their final values.
    std::fclose(file);
    // Copies the bytes, so the stream's buffer can be freed on the next line. The length is given
    // explicitly and does not rest on a terminating zero.
    QByteArray document(buffer, qsizetype(size));
    std::free(buffer);
    // A writer error gives the word "failed", which a failed comparison then shows; an empty
    // result means that the stream could not be opened.
    return result == 0 ? document : QByteArray("failed");
}

// The two groups of the document: bars and characters.
QByteArray groupsOf(const QByteArray &p_document)
{
    // 8 is the length of "</desc>" with its line break. For an empty or "failed" document both
    // searches give -1, start becomes 7, past the end, and the result is empty, which matches none
    // of the expected groups.
    const qsizetype start = p_document.indexOf("</desc>\n") + 8;
    return p_document.mid(start, p_document.indexOf("</svg>\n") - start);
}

// Bars hang from y 0. The tests pass height 70 for a bar written as a digit and 75 for a guard bar
// written as a letter.
QByteArray rect(int p_x, int p_height, int p_width)
{
    return "\t<rect x=\"" + QByteArray::number(p_x) + "\" y=\"0\" height=\""
        + QByteArray::number(p_height) + "\" width=\"" + QByteArray::number(p_width)
        + "\" stroke-width=\"0\"/>\n";
}

// The character goes in as it stands, so a caller must pass markup already escaped, such as
// "&lt;". The baseline at 80 lies below the tallest bar, which ends at 75.
QByteArray text(int p_x, const QByteArray &p_character)
{
    return "\t<text x=\"" + QByteArray::number(p_x) + "\" y=\"80\">" + p_character + "</text>\n";
}

QByteArray bars(const QByteArray &p_rects)
{
    return "<g fill=\"black\">\n" + p_rects + "</g>\n";
}

// The font size is fixed at 12: the size in a textinfo entry does not reach the document, as the
// row with "11.5:10:B" shows.
QByteArray characters(const QByteArray &p_texts)
{
    return "<g font-family=\"Helvitica\" font-size=\"12\">\n" + p_texts + "</g>\n";
}

// Counts pixels whose grey value is in the darker half. qGray ignores alpha, so a transparent
// black pixel counts as dark, and an unfilled background would be noticed.
int darkPixels(const QImage &p_image)
{
    int dark = 0;
    for (int y = 0; y < p_image.height(); ++y) {
        for (int x = 0; x < p_image.width(); ++x)
            dark += qGray(p_image.pixel(x, y)) < 128;
    }
    return dark;
}

// qRgb has full alpha, so a transparent pixel does not pass as white. An image without pixels
// gives true, which is why the caller compares the size first.
bool isAllWhite(const QImage &p_image)
{
    for (int y = 0; y < p_image.height(); ++y) {
        for (int x = 0; x < p_image.width(); ++x) {
            if (p_image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// The library allocates the item in C, so it has to go back through Barcode_Delete; the default
// deleter of unique_ptr would use delete.
struct ItemDeleter
{
    void operator()(Barcode_Item *p_item) const { Barcode_Delete(p_item); }
};

// Each object gets the id 100, on which the expected "K-100" rests. The caller owns the object and
// must keep the campaign alive as long as it; a type without a case gives null.
std::unique_ptr<CampaignObject> objectOf(ObjectType p_type, Campaign *p_campaign)
{
    switch (p_type) {
    case ObjectType::Customer:
        return std::make_unique<Customer>(100, QStringLiteral("Smith"), QStringLiteral("Alice"), 0,
                                          p_campaign, QString());
    case ObjectType::Vendor:
        return std::make_unique<Vendor>(100, QStringLiteral("Vance"), QStringLiteral("Victor"), 0,
                                        p_campaign, QString());
    case ObjectType::Product:
        return std::make_unique<Product>(100, QStringLiteral("Flour"), 1, 0, Amount(1), Amount(2),
                                         p_campaign);
    case ObjectType::PLU:
        return std::make_unique<PLU>(100, QStringLiteral("Coffee"), 1, Amount(2), p_campaign,
                                     QString());
    case ObjectType::Service:
        return std::make_unique<Service>(100, QStringLiteral("Setup"), Amount(4), Amount(10),
                                         p_campaign);
    default:
        return nullptr;
    }
}

// The valid codes of each symbology that the tests render.
void addSymbologyRows()
{
    // Enums travel as int. The type named in QFETCH must be the column's type, so the casts in the
    // rows and the fetches in the tests have to change together.
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("encoding");
    // For this code type the library gets format 0 and picks an encoding itself; for this text it
    // reports code 128-B.
    QTest::newRow("Any Code") << int(CodeType::AnyCode) << "Fair 2024" << QByteArray("code 128-B");
    // Twelve digits without the check digit, which the encoder works out; the UPC row below
    // already ends in its own, 2.
    QTest::newRow("EAN") << int(CodeType::EAN) << "400638133393" << QByteArray("EAN-13");
    QTest::newRow("UPC") << int(CodeType::UPC) << "036000291452" << QByteArray("UPC-A");
    QTest::newRow("Code 39") << int(CodeType::Code39) << "ABC-12 $" << QByteArray("code 39");
    QTest::newRow("Code 128") << int(CodeType::Code128) << "ABC{}" << QByteArray("code 128");
    QTest::newRow("Interleaved 2 of 5") << int(CodeType::Interleaved2of5) << "123456"
                                        << QByteArray("interleaved 2 of 5");
    QTest::newRow("Codabar") << int(CodeType::Codabar) << "123456" << QByteArray("codabar");
    QTest::newRow("MSI") << int(CodeType::MSI) << "12345" << QByteArray("msi");
    QTest::newRow("Plessey") << int(CodeType::Plessey) << "12AF" << QByteArray("plessey");
    QTest::newRow("Code 93") << int(CodeType::Code93) << "ABC12" << QByteArray("code 93");
}

} // namespace

/** The SVG document written from an encoded barcode item. */
class TestBarcodeSvgWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeDocument()
    {
        SyntheticItem synthetic;
        // Read as space 1, bar 2, space 3, bar 4: the bars start at 1 and at 1 + 2 + 3 = 6.
        synthetic.partial = "1234";
        // From 7 to 20 is a gap of 13, above 9, so that character moves 2 left to 18. 27.9 is only
        // 7.9 past 20 and adds no shift, but keeps the earlier one: 25.9, cut to 25.
        synthetic.textinfo = "0:12:1 7:12:2 20:12:3 27.9:12:4";
        Barcode_Item item = synthetic.item();

        const QByteArray expected =
            "<?xml version=\"1.0\" standalone=\"no\"?>\n"
            "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
            "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n"
            "<svg width=\"104\" height=\"100\">\n"
            "<title>1234</title>\n"
            "<desc>\n"
            "\ttest:\t1234\n"
            "\tGNU-barcode:\t0.98\n"
            "\tbarcode:\thttps://www.gnu.org/software/barcode/\n"
            "\tsvg-code:\tKELVOR2 core library\n"
            "</desc>\n"
            "<g fill=\"black\">\n"
            "\t<rect x=\"1\" y=\"0\" height=\"70\" width=\"2\" stroke-width=\"0\"/>\n"
            "\t<rect x=\"6\" y=\"0\" height=\"70\" width=\"4\" stroke-width=\"0\"/>\n"
            "</g>\n"
            "<g font-family=\"Helvitica\" font-size=\"12\">\n"
            "\t<text x=\"0\" y=\"80\">1</text>\n"
            "\t<text x=\"7\" y=\"80\">2</text>\n"
            "\t<text x=\"18\" y=\"80\">3</text>\n"
            "\t<text x=\"25\" y=\"80\">4</text>\n"
            "</g>\n"
            "</svg>\n";
        QCOMPARE(svgOf(item), expected);
        // The defaults are written into the item.
        QCOMPARE(item.width, 104);
        QCOMPARE(item.height, 100);
    }

    void sizeAndTextOfTheItem()
    {
        SyntheticItem synthetic;
        // The last byte is 0xe9, 233 in decimal: outside ASCII it has to appear as the reference
        // &#233;, both in the title and in the description.
        synthetic.ascii = "A<B&C\xe9";
        synthetic.encoding = "code 128";
        // Sizes other than 0 are kept and not replaced by the defaults.
        synthetic.width = 300;
        synthetic.height = 50;
        Barcode_Item item = synthetic.item();
        const QByteArray document = svgOf(item);
        QVERIFY(document.contains("<svg width=\"300\" height=\"50\">\n"));
        QVERIFY(document.contains("<title>A&lt;B&amp;C&#233;</title>\n"));
        QVERIFY(document.contains("\tcode 128:\tA&lt;B&amp;C&#233;\n"));
    }

    void groups_data()
    {
        QTest::addColumn<QByteArray>("partial");
        QTest::addColumn<QByteArray>("textinfo");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("digits alternate spaces and bars, a space first")
            << QByteArray("1234") << QByteArray() << bars(rect(1, 70, 2) + rect(6, 70, 4)) + characters("");
        // The library writes guard bars as letters, "a" one unit wide: an EAN-13 starts "9a1a".
        QTest::newRow("a letter is a taller guard bar of its own width")
            << QByteArray("0a1a21") << QByteArray()
            << bars(rect(0, 75, 1) + rect(2, 75, 1) + rect(5, 70, 1)) + characters("");
        // The letter gives the width, a = 1, b = 2, c = 3. After the space of 1, "c" covers 1 to
        // 4; one more space puts "b" at 5.
        QTest::newRow("wider guard bars")
            << QByteArray("1c1b") << QByteArray() << bars(rect(1, 75, 3) + rect(5, 75, 2)) + characters("");
        // The letter still takes its width: the bar of 2 ends at 3, "a" moves on to 4, and the bar
        // of 3 starts there.
        QTest::newRow("a letter in a space's place draws nothing")
            << QByteArray("12a3") << QByteArray() << bars(rect(1, 70, 2) + rect(4, 70, 3)) + characters("");
        // Nor do they count in the alternation of spaces and bars: after "a" ends at 2, the 2
        // beyond the plus sign is still a space, and the 1 beyond the minus sign a bar at 4.
        QTest::newRow("add-on separators take no room")
            << QByteArray("1a+2-1") << QByteArray() << bars(rect(1, 75, 1) + rect(4, 70, 1)) + characters("");
        QTest::newRow("no bars") << QByteArray("") << QByteArray() << bars("") + characters("");

        QTest::newRow("a gap of 9 keeps the positions")
            << QByteArray("") << QByteArray("0:12:1 9:12:2 18:12:3")
            << bars("") + characters(text(0, "1") + text(9, "2") + text(18, "3"));
        QTest::newRow("a gap above 9 moves that character and the later ones 2 left")
            << QByteArray("") << QByteArray("0:12:1 10:12:2 15:12:3")
            << bars("") + characters(text(0, "1") + text(8, "2") + text(13, "3"));
        // Shifts add up: 12 becomes 10, then 30 lies 18 past 12 and takes a second 2, giving 26.
        QTest::newRow("a second gap moves 4 left")
            << QByteArray("") << QByteArray("0:12:1 12:12:2 30:12:3")
            << bars("") + characters(text(0, "1") + text(10, "2") + text(26, "3"));
        QTest::newRow("the first character counts from 0")
            << QByteArray("") << QByteArray("12:12:A") << bars("") + characters(text(10, "A"));
        // The step is only 3, yet its direction alone brings the shift: 2 - 2 = 0.
        QTest::newRow("a step back counts as a gap")
            << QByteArray("") << QByteArray("5:12:A 2:12:B")
            << bars("") + characters(text(5, "A") + text(0, "B"));
        QTest::newRow("positions are truncated toward zero")
            << QByteArray("") << QByteArray("3.99:12:A 11.5:10:B")
            << bars("") + characters(text(3, "A") + text(11, "B"));
        QTest::newRow("markup characters are escaped")
            << QByteArray("") << QByteArray("0:12:< 5:12:&")
            << bars("") + characters(text(0, "&lt;") + text(5, "&amp;"));
    }

    void groups()
    {
        QFETCH(QByteArray, partial);
        QFETCH(QByteArray, textinfo);
        QFETCH(QByteArray, expected);
        SyntheticItem synthetic;
        synthetic.partial = partial;
        synthetic.textinfo = textinfo;
        Barcode_Item item = synthetic.item();
        QCOMPARE(groupsOf(svgOf(item)), expected);
    }

    void itemWithoutTextPositionsHasBarsOnly()
    {
        SyntheticItem synthetic;
        synthetic.partial = "1234";
        synthetic.withText = false;
        Barcode_Item item = synthetic.item();
        QCOMPARE(groupsOf(svgOf(item)), bars(rect(1, 70, 2) + rect(6, 70, 4)));
    }
};

/** Barcode images through the barcode library and the SVG renderer. */
class TestBarcodeGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeTypeToCBarcodeFormat_data()
    {
        QTest::addColumn<int>("codeType");
        QTest::addColumn<int>("format");
        // The two numberings agree up to 2 and then part: code type 3 is library format 4, and 5
        // is 8. The values 10 and -1 lie outside the code types 0 to 9 and fall back to format 0;
        // -1 passes through uint as a very large number.
        const QList<std::pair<int, int>> mapping = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 8},
                                                    {6, 10}, {7, 11}, {8, 12}, {9, 13}, {10, 0},
                                                    {-1, 0}};
        for (const auto &[codeType, format] : mapping)
            QTest::addRow("code type %d", codeType) << codeType << format;
    }

    void codeTypeToCBarcodeFormat()
    {
        QFETCH(int, codeType);
        QFETCH(int, format);
        QCOMPARE(BarcodeGenerator::codeTypeToCBarcodeFormat(intToCodeType(uint(codeType))), format);
    }

    void libraryGivesBarsAndTextPositions_data() { addSymbologyRows(); }

    void libraryGivesBarsAndTextPositions()
    {
        QFETCH(int, codeType);
        QFETCH(QString, code);
        QFETCH(QByteArray, encoding);
        // A named copy, because the library takes a plain char pointer, which must stay valid
        // during the call.
        QByteArray latin1 = code.toLatin1();
        const std::unique_ptr<Barcode_Item, ItemDeleter> item(Barcode_Create(latin1.data()));
        QVERIFY(item);
        // Must be set before encoding: with 0 as its second argument, Barcode_Encode takes the
        // format from the item's flags.
        item->flags = BarcodeGenerator::codeTypeToCBarcodeFormat(intToCodeType(uint(codeType)));
        QCOMPARE(Barcode_Encode(item.get(), 0), 0);
        QCOMPARE(QByteArray(item->encoding), encoding);
        QVERIFY(item->partial && std::strlen(item->partial) > 10);
        // One "x:size:character" entry per printed character (a blank one included).
        QVERIFY(item->textinfo);
        static const QRegularExpression entry(QStringLiteral("(^| )[0-9.]+:[0-9.]+:."));
        // Four is the length of the shortest code in the rows, "12AF". The final dot of the
        // pattern matches a blank as well, so the space in a code counts as a character.
        QVERIFY(QString::fromLatin1(item->textinfo).count(entry) >= 4);
    }

    void validCodeIsPainted_data() { addSymbologyRows(); }

    void validCodeIsPainted()
    {
        QFETCH(int, codeType);
        QFETCH(QString, code);
        // Starts as the opposite of the expected result, so the test passes only if renderBarcode
        // writes the flag; the failure tests start from true for the same reason.
        bool ok = false;
        const QImage image = BarcodeGenerator::renderBarcode(code, intToCodeType(uint(codeType)),
                                                             QSize(200, 100), &ok);
        QVERIFY(ok);
        QCOMPARE(image.size(), QSize(200, 100));
        // Bars take a good part of the upper 70 rows; below the text line nothing is drawn.
        QVERIFY2(darkPixels(image.copy(0, 0, 200, 70)) > 1000, "no bars");
        // Guard bars end at 75 and the text baseline is at 80, so rows 85 to 99 must stay blank.
        QCOMPARE(darkPixels(image.copy(0, 85, 200, 15)), 0);
        // The last corner pixel must be opaque white, which shows that the background is filled
        // over the whole requested size.
        QVERIFY(image.pixel(199, 99) == qRgb(255, 255, 255));
    }

    void failureGivesAWhiteImage_data()
    {
        QTest::addColumn<int>("codeType");
        QTest::addColumn<QString>("code");
        QTest::newRow("empty, any code") << int(CodeType::AnyCode) << "";
        QTest::newRow("empty, Code 39") << int(CodeType::Code39) << "";
        QTest::newRow("empty, EAN") << int(CodeType::EAN) << "";
        QTest::newRow("letters as EAN") << int(CodeType::EAN) << "ABCDEFGHIJKL";
        QTest::newRow("letters as Interleaved 2 of 5") << int(CodeType::Interleaved2of5) << "12a4";
        QTest::newRow("lower case as Plessey") << int(CodeType::Plessey) << "xyz";
        QTest::newRow("signs as MSI") << int(CodeType::MSI) << "+-";
    }

    void failureGivesAWhiteImage()
    {
        QFETCH(int, codeType);
        QFETCH(QString, code);
        bool ok = true;
        const QImage image = BarcodeGenerator::renderBarcode(code, intToCodeType(uint(codeType)),
                                                             QSize(120, 90), &ok);
        QVERIFY(!ok);
        QCOMPARE(image.size(), QSize(120, 90));
        QVERIFY(isAllWhite(image));
    }

    void emptySizeGivesNoImage()
    {
        bool ok = true;
        // A default QSize is invalid, -1 by -1, so there is no area to paint white and the image
        // is null. The code itself is not the cause: the same one renders at 50 by 50 below.
        QVERIFY(BarcodeGenerator::renderBarcode(QStringLiteral("123"), CodeType::AnyCode, QSize(), &ok).isNull());
        QVERIFY(!ok);
        // The flag is optional.
        QVERIFY(!BarcodeGenerator::renderBarcode(QStringLiteral("123"), CodeType::AnyCode, QSize(50, 50), nullptr).isNull());
    }

    void rendersOutsideTheGuiThread()
    {
        bool ok = false;
        QImage image;
        // The lambda writes to image and ok by reference, so neither may be read here before
        // wait() has returned true; the end of the thread also makes its writes visible to this
        // one.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            image = BarcodeGenerator::renderBarcode(QStringLiteral("ABC-12"), CodeType::Code39,
                                                    QSize(150, 100), &ok);
        }));
        worker->start();
        QVERIFY(worker->wait(60000));
        QVERIFY(ok);
        QVERIFY(darkPixels(image) > 500);
    }

    void objectsShowTheirFormattedIdInTheCampaignsCodeType_data()
    {
        QTest::addColumn<int>("type");
        for (const ObjectType type : {ObjectType::Customer, ObjectType::Vendor, ObjectType::Product, ObjectType::PLU,
                                       ObjectType::Service})
            QTest::newRow(qPrintable(getLiteralObjectType(type))) << int(type);
    }

    void objectsShowTheirFormattedIdInTheCampaignsCodeType()
    {
        QFETCH(int, type);
        const ObjectType objectType = intToObjectType(uint(type));
        const QSize size(160, 100);
        // One code type that can hold "K-100" and one that cannot, so the slot is seen both
        // succeeding and failing for each object type.
        for (const CodeType codeType : {CodeType::Code39, CodeType::EAN}) {
            auto campaign = KelvorTest::fileCampaign();
            CustomIDs prefixes;
            // The prefix comes before the id with a hyphen between them: "K" and 100 give "K-100".
            // It is set for the tested type only, and must be in the campaign before the id is
            // formatted.
            prefixes.setCustomID(QStringLiteral("K"), objectType);
            campaign->setCustomIDs(&prefixes);
            QVERIFY(campaign->setCodeType(codeType, objectType));
            // Declared after the campaign and so destroyed before it, since the object was given a
            // pointer to it.
            const std::unique_ptr<CampaignObject> object = objectOf(objectType, campaign.get());
            QCOMPARE(object->getFormattedId(), QStringLiteral("K-100"));

            // A script calls the slot by name.
            QImage image;
            // False for Code 39 and true for EAN, each the reverse of what the slot must report.
            bool ok = codeType != CodeType::Code39;
            QVERIFY(QMetaObject::invokeMethod(object.get(), "getBarcode", Q_RETURN_ARG(QImage, image),
                                              Q_ARG(QSize, size), Q_ARG(bool*, &ok)));
            // "K-100" is a Code 39 code, not an EAN one.
            QCOMPARE(ok, codeType == CodeType::Code39);
            // Compares pixel by pixel with a direct rendering in the same code type. For EAN both
            // sides are the white failure image, so there the check of the flag above tells more.
            QCOMPARE(image, BarcodeGenerator::renderBarcode(QStringLiteral("K-100"), codeType, size, nullptr));
        }
    }
};

// Both classes are declared in a source file, so the moc output included at the end has to stay:
// it defines their meta-objects.
KELVOR_TEST(TestBarcodeSvgWriter)
KELVOR_TEST(TestBarcodeGenerator)

} // namespace BarcodeSvgWriterTests
#include "tst_barcodegenerator.moc"
