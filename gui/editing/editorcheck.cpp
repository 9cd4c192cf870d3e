/*
 * Decides whether the form's contents may be stored: `run` checks the permission, then walks the
 * type's rules for the current mode and stops at the first one that returns false. The factories
 * in Rules build such rules by pairing a Test, which reads the pool, with a text and a field. The
 * closure they return calls `refuse` or `ask` on the running check, which shows the box and moves
 * the focus. Closures keep Field values, not widgets, and look the widget up in the pool when they
 * run.
 */
#include "editing/editorcheck.h"

#include "foundation/amountedit.h"
#include "foundation/objecttypes.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "catalogue/barcodetypes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>

using namespace KELVOR;

namespace {

struct Text
{
    // This context must match the one given to QT_TRANSLATE_NOOP below; with another one the
    // lookup finds nothing and the untranslated text is shown.
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectModifier)
};

} // namespace

EditorCheck::EditorCheck(EditorPool &p_pool, const EditorType &p_type) : m_pool(p_pool), m_type(p_type) {}

QString EditorCheck::title() const
{
    return (m_pool.modifyMode ? Text::tr("Modify") : Text::tr("New")) + QLatin1Char(' ') + Text::tr(m_type.word);
}

bool EditorCheck::run()
{
    // Users and units, and the currency, are for administrators only.
    const std::optional<PermissionType> permission = ObjectTypes::of(m_type.type).managePermission;
    // A type with a managePermission asks for TypeUser::User and that permission; one without asks
    // for TypeUser::Admin, with ManageCustomers passed in the permission's place. Without a
    // campaign this step is skipped and only the rules decide.
    if (m_pool.campaign
        && !checkPermissions(m_pool.owner, m_pool.campaign, permission ? TypeUser::User : TypeUser::Admin,
                          permission.value_or(PermissionType::ManageCustomers)))
        return false;
    // A rule of the other mode counts as passed. The order of the rules decides which box the user
    // sees when several would fail.
    for (const EditorRule &rule : m_type.rules) {
        if (inMode(rule.modes, m_pool.modifyMode) && !rule.run(*this))
            return false;
    }
    return true;
}

void EditorCheck::focus(QWidget *p_widget, bool p_select)
{
    if (!p_widget)
        return;
    // The cast gives null for other kinds of widget, so p_select has no effect on them and they
    // get plain focus.
    if (auto *amount = qobject_cast<AmountEdit *>(p_widget); amount && p_select)
        amount->focusAndSelectAll();
    else
        p_widget->setFocus();
}

bool EditorCheck::refuse(const QString &p_text, QWidget *p_focus, bool p_select)
{
    // The box is answered before the focus moves, so the focus stays on the field afterwards.
    Prompt::ask(m_pool.owner, QMessageBox::Information, title(), p_text, QMessageBox::Ok);
    focus(p_focus, p_select);
    return false;
}

bool EditorCheck::ask(const QString &p_text, QWidget *p_focus, bool p_select)
{
    // Only Yes lets the check go on; every other answer is treated as No.
    if (Prompt::ask(m_pool.owner, QMessageBox::Question, title(), p_text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        return true;
    focus(p_focus, p_select);
    return false;
}

namespace Rules {

EditorRule refuseIf(Test p_fails, const char *p_text, Field p_focus, Modes p_modes)
{
    // When the test holds, `refuse` runs and its false becomes the rule's result; otherwise the
    // expression stops early with true and no box. p_text is kept as a bare pointer and translated
    // when the rule runs, so it must outlive the rule, as a string literal does.
    return {p_modes, [p_fails, p_text, p_focus](EditorCheck &p_check) {
                return !p_fails(p_check.pool()) || p_check.refuse(Text::tr(p_text), p_check.pool().widget(p_focus));
            }};
}

EditorRule refuseAmountIf(Test p_fails, const char *p_text, Field p_focus, Modes p_modes)
{
    return {p_modes, [p_fails, p_text, p_focus](EditorCheck &p_check) {
                return !p_fails(p_check.pool()) || p_check.refuse(Text::tr(p_text), p_check.pool().widget(p_focus),
                                                                  true);
            }};
}

EditorRule askIf(Test p_holds, const char *p_text, Field p_focus, Modes p_modes)
{
    return {p_modes, [p_holds, p_text, p_focus](EditorCheck &p_check) {
                // Yes makes `ask` return true, so `run` moves on to the next rule; No ends the
                // check.
                return !p_holds(p_check.pool()) || p_check.ask(Text::tr(p_text), p_check.pool().widget(p_focus), true);
            }};
}

Test empty(Field p_field)
{
    return [p_field](const EditorPool &p_pool) {
        // The cast is unchecked: p_field must be one of Line1 to Line5. Blanks count as text.
        return static_cast<const QLineEdit *>(p_pool.widget(p_field))->text().isEmpty();
    };
}

Test noSelection(Field p_field)
{
    return [p_field](const EditorPool &p_pool) {
        return static_cast<const QComboBox *>(p_pool.widget(p_field))->currentIndex() < 0;
    };
}

Test invalidDate()
{
    return [](const EditorPool &p_pool) { return !p_pool.dateEdit->date().isValid(); };
}

namespace {

Amount amountOf(const EditorPool &p_pool, Field p_field)
{
    // Valid for Amount1 to Amount5 only, since the cast is unchecked.
    return static_cast<const AmountEdit *>(p_pool.widget(p_field))->amount();
}

} // namespace

Test amountBelowZero(Field p_field)
{
    return [p_field](const EditorPool &p_pool) { return amountOf(p_pool, p_field) < Amount(0); };
}

Test amountIsZero(Field p_field)
{
    return [p_field](const EditorPool &p_pool) { return amountOf(p_pool, p_field) == Amount(0); };
}

Test amountNotAboveZero(Field p_field)
{
    return [p_field](const EditorPool &p_pool) { return amountOf(p_pool, p_field) <= Amount(0); };
}

Test quantityNotAboveZero(Field p_field)
{
    return [p_field](const EditorPool &p_pool) {
        return static_cast<const AmountEdit *>(p_pool.widget(p_field))->quantity() <= Quantity(0);
    };
}

EditorRule codeExists(Field p_code, Modes p_modes)
{
    return refuseIf(
        [p_code](const EditorPool &p_pool) {
            const QString code = static_cast<const QLineEdit *>(p_pool.widget(p_code))->text();
            // An empty code is not looked up, so it passes here; a type that requires a code needs
            // `empty` as well. When object 7 is modified, 7 is passed so that its own code is not
            // reported; an add passes 0.
            return !code.isEmpty()
                   && p_pool.campaign->specificIDExists(code, p_pool.type, p_pool.modifyMode ? p_pool.objectId : 0);
        },
        QT_TRANSLATE_NOOP("KELVORObjectModifier", "This code already exists."), p_code, p_modes);
}

EditorRule codeInvalid(Field p_code)
{
    return refuseIf(
        [p_code](const EditorPool &p_pool) {
            const QString code = static_cast<const QLineEdit *>(p_pool.widget(p_code))->text();
            return !p_pool.campaign->getCodeTypes()->codeIsValid(code, p_pool.type);
        },
        QT_TRANSLATE_NOOP("KELVORObjectModifier", "This code is not valid."), p_code);
}

} // namespace Rules
