#pragma once
#include <QStringList>

/** The styles of the web site the program uploads (share/pxn/): the folders of its styles
 *  folder that hold a "style.css" and whose names the site takes (letters, digits, "_" and
 *  "-"), in alphabetical order. */
class SiteStyles
{
public:
    static QStringList shipped();
};
