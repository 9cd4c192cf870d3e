#include "catalogue/barcodegenerator.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/barcodetypes.h"

#include <barcode.h>

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace KELVOR {

namespace {

// Heights and the text line of the drawing, in the library's units.
constexpr int BAR_HEIGHT = 70;
constexpr int GUARD_BAR_HEIGHT = 75;
constexpr int TEXT_LINE = 80;
// Characters further apart than this start a new group, drawn a little to the left.
constexpr unsigned int TEXT_GAP = 9;
constexpr int TEXT_GAP_SHIFT = 2;

// Text of the item as XML character data: markup characters and bytes outside ASCII
// (the document declares no encoding, so it is read as UTF-8) become references.
QByteArray xmlText(const char *p_text)
{
    QByteArray escaped;
    for (const char *c = p_text ? p_text : ""; *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte == '&')
            escaped += "&amp;";
        else if (byte == '<')
            escaped += "&lt;";
        else if (byte == '>')
            escaped += "&gt;";
        else if (byte >= 0x80)
            escaped += "&#" + QByteArray::number(byte) + ';';
        else
            escaped += char(byte);
    }
    return escaped;
}

int svg_desc(const Barcode_Item *p_item, FILE *p_file)
{
    const QByteArray text = xmlText(p_item->ascii);
    std::fprintf(p_file, "<title>%s</title>\n", text.constData());
    std::fprintf(p_file, "<desc>\n");
    std::fprintf(p_file, "\t%s:\t%s\n", xmlText(p_item->encoding).constData(), text.constData());
    std::fprintf(p_file, "\tGNU-barcode:\t%s\n", "0.98");
    std::fprintf(p_file, "\tbarcode:\t%s\n", "https://www.gnu.org/software/barcode/");
    std::fprintf(p_file, "\tsvg-code:\t%s\n", "KELVOR2 core library");
    std::fprintf(p_file, "</desc>\n");
    return 0;
}

int svg_start(Barcode_Item *p_item, FILE *p_file)
{
    if (p_item->height == 0)
        p_item->height = 100;
    if (p_item->width == 0)
        p_item->width = 104;
    std::fprintf(p_file, "<?xml version=\"1.0\" standalone=\"no\"?>\n");
    std::fprintf(p_file, "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
                         "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n");
    std::fprintf(p_file, "<svg width=\"%i\" height=\"%i\">\n", p_item->width, p_item->height);
    return svg_desc(p_item, p_file);
}

/* The bars of the encoded item as the library gives them (see the loop); drawn as the
 * library's own renderers draw them, so that the printed code scans. */
int svg_bars(const Barcode_Item *p_item, FILE *p_file)
{
    std::fprintf(p_file, "<g fill=\"black\">\n");
    const char *element = p_item->partial ? p_item->partial : "";
    int position = 0;
    bool isBar = false;
    // The library's bar string: a digit is a bar or a space of that width, a lower-case
    // letter a guard bar reaching into the text line, 'a' being one unit wide; bars and
    // spaces alternate from a leading space. Other marks (the add-on separators) take no
    // room.
    for (; *element; ++element) {
        const unsigned char mark = static_cast<unsigned char>(*element);
        int width = 0;
        int height = BAR_HEIGHT;
        if (mark >= '0' && mark <= '9') {
            width = mark - '0';
        } else if (mark >= 'a' && mark <= 'z') {
            width = mark - 'a' + 1;
            height = GUARD_BAR_HEIGHT;
        } else {
            continue;
        }
        if (isBar)
            std::fprintf(p_file,
                         "\t<rect x=\"%i\" y=\"0\" height=\"%i\" width=\"%i\" stroke-width=\"0\"/>\n",
                         position, height, width);
        position += width;
        isBar = !isBar;
    }
    std::fprintf(p_file, "</g>\n");
    return 0;
}

/* The text-position string holds one "x:size:character" entry per character, separated
 * by spaces. Read with the C library, as the barcode library wrote it, so that both use
 * the process's decimal point. */
int svg_text(const Barcode_Item *p_item, FILE *p_file)
{
    if (!p_item->textinfo)
        return -1;
    std::fprintf(p_file, "<g font-family=\"Helvitica\" font-size=\"12\">\n");
    int shift = 0;
    int previous = 0;
    const char *entry = p_item->textinfo;
    while (*entry) {
        const char *next = std::strchr(entry + 1, ' ');
        const std::string text(entry, next ? size_t(next - entry) : std::strlen(entry));
        double x = 0.0;
        double size = 0.0;
        char character = 0;
        if (std::sscanf(text.c_str(), "%lf:%lf:%c", &x, &size, &character) == 3) {
            const int position = int(x);
            if (unsigned(position - previous) > TEXT_GAP)
                shift += TEXT_GAP_SHIFT;
            const char printed[2] = {character, 0};
            std::fprintf(p_file, "\t<text x=\"%i\" y=\"%i\">%s</text>\n", position - shift,
                         TEXT_LINE, xmlText(printed).constData());
            previous = position;
        }
        if (!next)
            break;
        entry = next;
    }
    std::fprintf(p_file, "</g>\n");
    return 0;
}

int svg_end(FILE *p_file)
{
    std::fprintf(p_file, "</svg>\n");
    return 0;
}

// The SVG document of the item, written into memory; empty when it could not be written.
QByteArray svgDocument(Barcode_Item *p_item)
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *file = open_memstream(&buffer, &size);
    if (!file)
        return QByteArray();
    Barcode_svg_print(p_item, file);
    const bool failed = std::ferror(file) != 0;
    // Closing makes the buffer hold the whole document.
    const bool closed = std::fclose(file) == 0;
    QByteArray document;
    if (!failed && closed)
        document = QByteArray(buffer, qsizetype(size));
    std::free(buffer);
    return document;
}

struct ItemDeleter
{
    void operator()(Barcode_Item *p_item) const { Barcode_Delete(p_item); }
};

} // namespace

int Barcode_svg_print(Barcode_Item *p_item, FILE *p_file)
{
    svg_start(p_item, p_file);
    svg_bars(p_item, p_file);
    // Without its characters the barcode still reads: the bars are enough.
    svg_text(p_item, p_file);
    svg_end(p_file);
    return 0;
}

int BarcodeGenerator::codeTypeToCBarcodeFormat(CodeType p_type)
{
    switch (p_type) {
    case CodeType::AnyCode: return BARCODE_ANY;
    case CodeType::EAN: return BARCODE_EAN;
    case CodeType::UPC: return BARCODE_UPC;
    case CodeType::Code39: return BARCODE_39;
    case CodeType::Code128: return BARCODE_128;
    case CodeType::Interleaved2of5: return BARCODE_I25;
    case CodeType::Codabar: return BARCODE_CBR;
    case CodeType::MSI: return BARCODE_MSI;
    case CodeType::Plessey: return BARCODE_PLS;
    case CodeType::Code93: return BARCODE_93;
    }
    return BARCODE_ANY;
}

QImage BarcodeGenerator::renderBarcode(const QString &p_text, CodeType p_type, const QSize &p_size,
                                       bool *p_ok)
{
    if (p_ok)
        *p_ok = false;
    QImage image(p_size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);

    QByteArray text = p_text.toLatin1();
    const std::unique_ptr<Barcode_Item, ItemDeleter> item(Barcode_Create(text.data()));
    if (!item)
        return image;
    item->flags = codeTypeToCBarcodeFormat(p_type);
    item->width = p_size.width();
    item->height = p_size.height();
    item->xoff = 0;
    item->yoff = 0;
    item->margin = 0;
    if (Barcode_Encode(item.get(), 0) != 0)
        return image;

    const QByteArray document = svgDocument(item.get());
    if (document.isEmpty())
        return image;
    QSvgRenderer renderer(document);
    if (!renderer.isValid())
        return image;
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (p_ok)
        *p_ok = true;
    return image;
}

QImage BarcodeGenerator::renderBarcodeOf(const CampaignObject &p_object, const QSize &p_size,
                                         bool *p_ok)
{
    const Campaign *campaign = p_object.getCampaign();
    const BarcodeTypes *types = campaign ? campaign->getCodeTypes() : nullptr;
    const CodeType type = types ? types->getCodeType(p_object.getObjectType()) : CodeType::AnyCode;
    return renderBarcode(p_object.getFormattedId(), type, p_size, p_ok);
}

} // namespace KELVOR
