/*
 * Wraps a KELVORObjectModifier in a dialog without buttons of its own. Each constructor builds the
 * editor for its mode, then calls `frame()`, which needs `m_editor` set, to wire its signals,
 * place it and title the window. The editor's `accepted` and `close` signals end the dialog, after
 * which `answer()` reads the result.
 */
#include "editing/frmobjectmodif.h"

#include "editing/kelvorobjectmodifier.h"

#include "campaign/currency.h"

using namespace KELVOR;

frmObjectModif::frmObjectModif(ObjectType p_type, Campaign *p_campaign, QWidget *p_parent, int p_owner)
    : KELVORDialog(IconMode::Hidden, ButtonSet::None, nullptr, p_parent)
{
    m_editor = new KELVORObjectModifier(p_type, p_campaign, this, p_owner, false);
    frame(tr("New") + QLatin1Char(' ') + getLiteralObjectType(p_type));
}

frmObjectModif::frmObjectModif(ObjectType p_type, unsigned int p_number, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::None, nullptr, p_parent)
{
    m_editor = new KELVORObjectModifier(p_type, p_number, p_campaign, this);
    frame(tr("Modify") + QLatin1Char(' ') + getLiteralObjectType(p_type));
}

frmObjectModif::frmObjectModif(Currency *p_currency, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::None, nullptr, p_parent)
{
    m_editor = new KELVORObjectModifier(p_currency, p_campaign, this);
    frame(tr("Modify Currency"));
}

frmObjectModif::frmObjectModif(const Currency &p_currency, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::None, nullptr, p_parent),
      m_ownCurrency(std::make_unique<Currency>(p_currency))
{
    // The editor works on the heap copy, so edits reach the caller through `answer()` alone.
    m_editor = new KELVORObjectModifier(m_ownCurrency.get(), p_campaign, this);
    frame(tr("Modify Currency"));
}

// Defined here, where Currency is a complete type, because the header only declares it and the
// unique_ptr must delete it.
frmObjectModif::~frmObjectModif() = default;

// The form's boxes and sub-dialogs go over this dialog, never over the window behind it,
// which a window manager would raise with them.
void frmObjectModif::frame(const QString &p_title)
{
    setObjectName(QStringLiteral("frmObjectModif"));
    m_editor->setObjectName(QStringLiteral("m_editor"));
    connect(m_editor, &KELVORObjectModifier::accepted, this, &frmObjectModif::accept);
    connect(m_editor, &KELVORObjectModifier::close, this, &frmObjectModif::reject);
    setCentralWidget(m_editor);
    m_editor->setParent(this);
    setSeparatorVisible(false);
    m_editor->setSeparatorVisible(true);
    setHeaderText(p_title);
    // Reads the header back, so it must follow `setHeaderText()`.
    setWindowTitle(headerText());
    m_editor->focusFirstField();
}

QVariantMap frmObjectModif::answer() const
{
    // Set only by the constructor that copies a currency; the other modes, including the one on
    // the caller's pointer, answer with ids.
    if (m_ownCurrency)
        return {{QStringLiteral("currency"), QVariant::fromValue(*m_ownCurrency)}};
    // Stays empty when the editor added nothing.
    QVariantList ids;
    for (quint32 id : m_editor->addedIds())
        ids.append(id);
    return {{QStringLiteral("id"), m_editor->objectId()}, {QStringLiteral("ids"), ids}};
}
