#pragma once
#include "catalogue/postouch.h"

#include <QGroupBox>

class POSCurrentKeyName;
class QLabel;

namespace KELVOR {
class Campaign;
class POSButton;
class POSButtonContent;
} // namespace KELVOR

/** The "Current Key" box of the layout editor: the key chosen in a list or taken off a
 *  page, waiting to be placed, with its face, type and name; "No Key" when none. A long
 *  text or name stays within the box's width (the face writes it on more lines or
 *  smaller; the name breaks, inside a word where it must, and is shortened past three
 *  lines with the whole name in its tool tip): the box never widens the editor. */
class POSCurrentKeyBox : public QGroupBox
{
    Q_OBJECT

public:
    POSCurrentKeyBox(const KELVOR::Campaign &p_campaign, QWidget *p_parent = nullptr);

    bool hasCurrentKey() const { return m_chosen; }
    KELVOR::POSTouch currentKey() const { return m_key; }
    void clearCurrentKey();
    /** Makes the key current, with its object's face and name; a key whose object is not in
     *  the campaign (or of another type) leaves no current key. */
    void setCurrentKey(const KELVOR::POSTouch &p_key);
    /** Shows and records the key. */
    void showCurrentKey(const KELVOR::POSButtonContent &p_face, const KELVOR::POSTouch &p_key, const QString &p_name);

private:
    const KELVOR::Campaign &m_campaign;
    bool m_chosen = false;
    KELVOR::POSTouch m_key;
    QLabel *m_noKey;
    KELVOR::POSButton *m_face;
    QLabel *m_type;
    POSCurrentKeyName *m_name;
};
