#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdio>

struct Barcode_Item;

namespace KELVOR {

class CampaignObject;

/** Draws texts, and the formatted ids of campaign objects, as barcode images.
 *
 *  The GNU barcode library encodes the text into bars and the positions of its
 *  characters; `Barcode_svg_print` below writes them as an SVG document in memory, which
 *  the toolkit's SVG renderer paints. Works with no display and outside the GUI thread;
 *  one rendering at a time, since the barcode library makes no promise about threads. */
class KELVOR2_EXPORT BarcodeGenerator
{
public:
    /** The barcode of the text (taken as Latin-1) in the symbology, painted over a white
     *  image of the size. `*p_ok`, when given, tells whether a barcode was painted: it is
     *  false, and the image stays white, when the text is empty, the symbology cannot
     *  encode it or the image is empty. The drawing keeps the library's own units (bars
     *  70 or 75 high, characters on the line 80), whatever the size. */
    static QImage renderBarcode(const QString &p_text, CodeType p_type, const QSize &p_size,
                                bool *p_ok);
    /** The object's formatted id in the code type that its campaign's barcode table gives
     *  its object type ("Any Code" for an object without a campaign). */
    static QImage renderBarcodeOf(const CampaignObject &p_object, const QSize &p_size, bool *p_ok);
    /** The barcode library's encoding number of a CodeType; 0 (the library's best fit) for
     *  values outside 0 to 9. */
    static int codeTypeToCBarcodeFormat(CodeType p_type);
};

/** Writes the whole SVG document of an encoded barcode item to the open file and returns
 *  0. A width or height of 0 in the item becomes 104 or 100 first. The bars come from the
 *  item's bar string, the characters from its text-position string; an item without a
 *  text-position string gives a document without characters. Text of the item is
 *  XML-escaped.
 *
 *  In the namespace, so that it does not stand in for the barcode library's own C function
 *  of the same name. */
KELVOR2_EXPORT int Barcode_svg_print(Barcode_Item *p_item, FILE *p_file);

} // namespace KELVOR
