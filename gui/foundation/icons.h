#pragma once
#include "campaign/enumerations.h"

#include <QString>

class QComboBox;

// The pictures of unit types, user levels and payment modes: paths of files in the icons
// folder (the program's folder, then "/../share/Icons/"). A value outside a table gives
// the folder alone, which loads as an empty icon.

QString unitTypeIcon(KELVOR::UnitType p_type);
QString userLevelIcon(int p_level);
/** Appends "No Image" (no data), then each payment-mode picture with its name and, as the
 *  entry's data, the full path of its file; the entries already there stay. */
void fillPaymentModeIconComboBox(QComboBox *p_box);
