#include "pos/poscurrentkeybox.h"

#include "pos/poscurrentkeyname.h"
#include "pos/posfaces.h"
#include "pos/poslook.h"

#include "foundation/formbuilder.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/posbutton.h"

#include <QLabel>

using namespace KELVOR;

POSCurrentKeyBox::POSCurrentKeyBox(const Campaign &p_campaign, QWidget *p_parent)
    : QGroupBox(tr("Current Key"), p_parent), m_campaign(p_campaign)
{
    const int height = SettingKeys::POSButtonSize.value().height();
    FormBuilder form(this);
    m_noKey = form.add(new QLabel(tr("No Key")), "noKey");
    POSLook::setFont(m_noKey, 16, true);
    m_noKey->setAlignment(Qt::AlignCenter);
    m_noKey->setFixedHeight(height);
    m_face = form.add(new POSButton, "currentFace");
    m_face->setFixedHeight(height);
    // The face takes the box's width and fits its text into it, on more lines or smaller,
    // as a key does in its cell; asking for the width of its text would widen the editor.
    m_face->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_face->hide();
    m_type = form.field<QLabel>(tr("Type :"), "currentType");
    // The name breaks inside a word too long for a line, and a name longer than its lines
    // is shortened: a label that wraps between words only would ask for the width of the
    // longest word.
    m_name = form.row(tr("Name :"), new POSCurrentKeyName, "currentName");
}

void POSCurrentKeyBox::clearCurrentKey()
{
    m_chosen = false;
    m_type->clear();
    m_name->clear();
    m_face->hide();
    m_noKey->show();
}

void POSCurrentKeyBox::showCurrentKey(const POSButtonContent &p_face, const POSTouch &p_key, const QString &p_name)
{
    m_face->setContent(p_face);
    m_key = p_key;
    m_chosen = true;
    m_name->setText(p_name);
    m_type->setText(getLiteralObjectType(p_key.type));
    m_noKey->hide();
    m_face->show();
}

void POSCurrentKeyBox::setCurrentKey(const POSTouch &p_key)
{
    POSButtonContent face;
    const CampaignObject *object = m_campaign.getObject(p_key.type, p_key.id, TypeID::ById);
    if (!object || !POSFaces::faceOf(m_campaign, p_key, &face)) {
        clearCurrentKey();
        return;
    }
    showCurrentKey(face, p_key, object->getFullName());
}
