/*
 * Builds the editor form in a fixed order: create the pool's widgets, place those the type's rows
 * name for the current mode, add the mode buttons, hide the rest, and finally apply the locks.
 * Placing a widget gives it a parent, and the hiding step recognises unplaced widgets by their
 * missing parent. The mode and the campaign are read from the pool throughout, so they must be set
 * before `build` is called.
 */
#include "editing/editorlayout.h"

#include "editing/codeedit.h"
#include "editing/editorpool.h"
#include "editing/editortype.h"
#include "editing/paymentwidget.h"

#include "foundation/amountedit.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/formscrollarea.h"
#include "foundation/installpaths.h"
#include "foundation/kelvordialog.h"
#include "foundation/scrollfit.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

namespace {

/** The height the fields of an add form on a page show at least before they scroll. */
constexpr int EmbeddedFieldsHeight = 120;

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectModifier)
};

// Returns its argument so that a widget can be created, named and stored in one expression.
// placeRows reads the object name back when it places a row.
template <class T> T *named(T *p_widget, const QString &p_name)
{
    p_widget->setObjectName(p_name);
    return p_widget;
}

/** The icon, text and name of each action button, in `Action` order. */
struct ActionLook
{
    const char *icon;
    const char *text;
    const char *name;
};
// The position in this table is also the index into EditorPool::actions, so a new Action needs an
// entry at the same place here and a larger array there. Action::Picture has the value 3 and finds
// "image.png".
const ActionLook ActionLooks[] = {
    {"location.png", QT_TRANSLATE_NOOP("KELVORObjectModifier", "C&ontact Infos"), "btnContactInfos"},
    {"logininfos.png", QT_TRANSLATE_NOOP("KELVORObjectModifier", "Lo&gin Infos"), "btnLoginInfos"},
    {"logininfos.png", QT_TRANSLATE_NOOP("KELVORObjectModifier", "&Change Password"), "btnChangePassword"},
    {"image.png", QT_TRANSLATE_NOOP("KELVORObjectModifier", "&Picture"), "btnPicture"},
    {"permissions.png", QT_TRANSLATE_NOOP("KELVORObjectModifier", "P&ermissions"), "btnPermissions"},
    {"donator.png", QT_TRANSLATE_NOOP("KELVORObjectModifier", "Select &Who"), "btnSelectWho"},
    {"button.png", QT_TRANSLATE_NOOP("KELVORObjectModifier", "POS Button"), "btnPOSButton"},
};

// p_line counts from 0, so 2 stands for Field::Line3. The modes of the row are not considered: a
// code row of either mode makes the line a code field.
bool isCodeField(const EditorType *p_type, int p_line)
{
    if (!p_type)
        return false;
    for (const EditorRow &row : p_type->rows) {
        if (row.code && int(row.field) == int(Field::Line1) + p_line)
            return true;
    }
    return false;
}

} // namespace

void EditorLayout::build(QWidget *p_form, EditorPool &p_pool, const EditorType *p_type, bool p_embedded)
{
    // Comes first because placeRows and applyLocks fetch the widgets through the pool.
    makeWidgets(p_pool, p_type);
    // An add form that stays on its page scrolls its fields in the room the page gives it,
    // its Add and Clear in sight below them.
    QScrollArea *scroll = nullptr;
    // In a dialog the rows go straight onto the form; on a page they go onto a separate widget
    // that the scroll area shows.
    QWidget *fields = p_form;
    if (p_embedded) {
        scroll = FormBuilder(p_form).add(new FormScrollArea, "fieldsScroll", 1);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fields = new QWidget;
        fields->setObjectName(QStringLiteral("fields"));
    }
    // Without a type no row is placed: the form gets the separator and its mode buttons, and the
    // fields are hidden below.
    if (p_type)
        placeRows(fields, p_pool, p_type);
    if (scroll) {
        // The area makes the form as high as itself: the height left over stands below the
        // fields, not inside a row of buttons or an amount's row.
        FormBuilder(fields).stretch();
        // What holds the form on its page gives the margins.
        p_form->layout()->setContentsMargins(0, 0, 0, 0);
        if (fields->layout())
            fields->layout()->setContentsMargins(0, 0, 0, 0);
        // QScrollArea takes ownership of the widget and expects its layout to be in place already,
        // so this follows placeRows and the stretch.
        scroll->setWidget(fields);
        // A short form shows whole; a long one shows enough rows to work in. The area is as
        // wide as the form: it never scrolls sideways.
        new ScrollFit(scroll, EmbeddedFieldsHeight);
    }

    FormBuilder form(p_form);
    form.add(p_pool.separator, "separator");
    // Only the buttons of the current mode are created; the pointers of the other pair are not set
    // here, which is why the loop below tests for null.
    if (p_pool.modifyMode) {
        p_pool.btnOK = form.button(Text::tr("&OK"), QStringLiteral("ok.png"), "btnOK");
        p_pool.btnCancel = form.button(Text::tr("&Cancel"), QStringLiteral("close.png"), "btnCancel");
        p_pool.btnOK->setDefault(true);
    } else {
        p_pool.btnAdd = form.button(Text::tr("&Add"), QStringLiteral("list-add.png"), "btnAdd");
        // One pointer and one object name serve two roles: Clear on a page, Cancel in a dialog.
        // Code that connects the button has to tell them apart by the embedding.
        p_pool.btnClearCancel = p_embedded ? form.button(Text::tr("C&lear"), QStringLiteral("clear.png"),
                                                         "btnClearCancel")
                                           : form.button(Text::tr("&Cancel"), QStringLiteral("close.png"),
                                                         "btnClearCancel");
        p_pool.btnAdd->setDefault(true);
    }
    for (QPushButton *button : {p_pool.btnOK, p_pool.btnCancel, p_pool.btnAdd, p_pool.btnClearCancel}) {
        if (button)
            KELVORDialog::applyButtonHeight(button);
    }

    // What the type does not place stays with the form, out of sight.
    QList<QWidget *> pool{p_pool.infoLabel, p_pool.textEdit1, p_pool.taxList, p_pool.dateEdit, p_pool.spinBox,
                          p_pool.tabWidget};
    // The separator and the mode buttons are left out of this list because they were added above
    // whatever the type is.
    pool << QList<QWidget *>(p_pool.lineEdit.begin(), p_pool.lineEdit.end())
         << QList<QWidget *>(p_pool.choice.begin(), p_pool.choice.end())
         << QList<QWidget *>(p_pool.amount.begin(), p_pool.amount.end())
         << QList<QWidget *>(p_pool.check.begin(), p_pool.check.end())
         << QList<QWidget *>(p_pool.paymentRow.begin(), p_pool.paymentRow.end())
         << QList<QWidget *>(p_pool.actions.begin(), p_pool.actions.end());
    for (QWidget *widget : std::as_const(pool)) {
        // For a type that places only Line1 and Line2, lineEdit3 to lineEdit5 arrive here without
        // a parent. The form must own them so that they are deleted with it, and the explicit
        // hide() keeps them from appearing when the form is shown. Action buttons left out of the
        // button row end here too.
        if (!widget->parent()) {
            widget->setParent(p_form);
            widget->hide();
        }
    }
    if (p_type)
        applyLocks(p_pool, p_type);
}

void EditorLayout::makeWidgets(EditorPool &p_pool, const EditorType *p_type)
{
    // No parent is passed to the widgets created in this method; giving one here would make
    // `build` take an unplaced widget for a placed one and leave it visible.
    p_pool.infoLabel = named(new QLabel, QStringLiteral("infoLabel"));
    // Names shown in this label may contain characters such as "<", which automatic detection
    // could take for markup.
    p_pool.infoLabel->setTextFormat(Qt::PlainText);
    QFont bold;
    bold.setWeight(QFont::Bold);
    for (int i = 0; i < 5; ++i) {
        // The class has to be chosen at creation, before any row is placed. The pool stores both
        // kinds as QLineEdit, so other code need not distinguish them.
        QLineEdit *line = isCodeField(p_type, i) ? new CodeEdit : new QLineEdit;
        // The index counts from 0 and the name from 1: index 0 is "lineEdit1", the widget of
        // Field::Line1.
        p_pool.lineEdit.at(size_t(i)) = named(line, QStringLiteral("lineEdit%1").arg(i + 1));
    }
    p_pool.textEdit1 = named(new QTextEdit, QStringLiteral("textEdit1"));
    // Tab moves on to the next field instead of inserting a tab character.
    p_pool.textEdit1->setTabChangesFocus(true);
    p_pool.textEdit1->setMaximumHeight(75);
    // Pasted text loses its formatting, so the field holds plain text only.
    p_pool.textEdit1->setAcceptRichText(false);
    for (int i = 0; i < 4; ++i) {
        p_pool.choice.at(size_t(i)) = named(FormBuilder::newChoiceBox(), QStringLiteral("choice%1").arg(i + 1));
        // Categories, suppliers and units have names of any length.
        fitChoiceToEntries(p_pool.choice.at(size_t(i)));
    }
    p_pool.taxList = named(new QListWidget, QStringLiteral("taxList"));
    // A click toggles one row and leaves the others selected, so several taxes can be chosen
    // without a modifier key.
    p_pool.taxList->setSelectionMode(QAbstractItemView::MultiSelection);
    p_pool.taxList->setMaximumHeight(75);
    // A sign "$" gives the prefix "$ "; without a campaign the prefix is empty.
    const QString sign =
        p_pool.campaign ? p_pool.campaign->getCurrency()->getSign() + QLatin1Char(' ') : QString();
    for (int i = 0; i < 5; ++i) {
        auto *amount = named(new AmountEdit(2), QStringLiteral("amount%1").arg(i + 1));
        amount->setTop(100000);
        amount->setPrefix(sign);
        p_pool.amount.at(size_t(i)) = amount;
    }
    for (int i = 0; i < 2; ++i)
        p_pool.check.at(size_t(i)) = named(new QCheckBox, QStringLiteral("check%1").arg(i + 1));
    p_pool.dateEdit = named(new QDateEdit(QDate::currentDate()), QStringLiteral("dateEdit"));
    p_pool.dateEdit->setCalendarPopup(true);
    p_pool.spinBox = named(new QSpinBox, QStringLiteral("spinBox"));
    // No Field value leads to a payment row, so placeRows cannot place these and `build` keeps
    // them as hidden children.
    for (int i = 0; i < 4; ++i)
        p_pool.paymentRow.at(size_t(i)) =
            named(new PaymentWidget(p_pool.campaign), QStringLiteral("paymentRow%1").arg(i + 1));
    p_pool.tabWidget = named(new QTabWidget, QStringLiteral("tabWidget"));
    p_pool.separator = named(new QFrame, QStringLiteral("separator"));
    p_pool.separator->setFrameShape(QFrame::HLine);
    // Qt remembers an explicit hide() when the parent is shown, so the line stays out of sight
    // until show() is called on it.
    p_pool.separator->hide();
    for (size_t i = 0; i < p_pool.actions.size(); ++i) {
        const ActionLook &look = ActionLooks[i];
        p_pool.actions.at(i) = named(new QPushButton(InstallPaths::icon(QString::fromLatin1(look.icon)),
                                                     Text::tr(look.text)),
                                     QString::fromLatin1(look.name));
        // Push buttons in a QDialog are auto-default, and a focused one would take the Enter key
        // from the form's default button.
        p_pool.actions.at(i)->setAutoDefault(false);
    }
}

void EditorLayout::placeRows(QWidget *p_form, EditorPool &p_pool, const EditorType *p_type)
{
    // The action buttons of the mode, side by side on one row, where the type has one.
    const bool hasButtonRow = std::any_of(p_type->rows.begin(), p_type->rows.end(), [&p_pool](const EditorRow &p_row) {
        return p_row.field == Field::Buttons && inMode(p_row.modes, p_pool.modifyMode);
    });
    QWidget *buttonRow = nullptr;
    // The container exists only when a Buttons row applies to the mode. Otherwise the action
    // buttons stay without a parent and `build` hides them.
    if (hasButtonRow) {
        buttonRow = new QWidget;
        auto *buttonLayout = new QHBoxLayout(buttonRow);
        buttonLayout->setContentsMargins(0, 0, 0, 0);
        for (const EditorButton &button : p_type->buttons) {
            // A button without a `shown` function appears whenever its mode fits. The function is
            // evaluated once, here, so the pool data it reads must be filled in before the form is
            // built.
            if (inMode(button.modes, p_pool.modifyMode) && (!button.shown || button.shown(p_pool)))
                buttonLayout->addWidget(p_pool.action(button.action));
        }
        // Takes up the spare width, so the buttons keep their own size at the start of the row.
        buttonLayout->addStretch(1);
    }

    // Adds the rows of one page in the order the type declares them, passing over those of the
    // other mode.
    const auto placeOn = [&](FormBuilder &p_form, Page p_page) {
        for (const EditorRow &row : p_type->rows) {
            if (row.page != p_page || !inMode(row.modes, p_pool.modifyMode))
                continue;
            // EditorPool::widget returns null for Field::Buttons, hence the separate case.
            // buttonRow is set whenever such a row gets this far, because hasButtonRow tested the
            // same mode. Any other field must have a widget, as its name is read next.
            QWidget *widget = row.field == Field::Buttons ? buttonRow : p_pool.widget(row.field);
            const QByteArray name = row.field == Field::Buttons ? QByteArrayLiteral("buttonRow")
                                                                : widget->objectName().toLatin1();
            // The taxes' long names below their label, across the form.
            if (row.label && row.field == Field::Taxes)
                p_form.rowBelowLabel(Text::tr(row.label), widget, name.constData());
            else if (row.label)
                p_form.row(Text::tr(row.label), widget, name.constData());
            else
                p_form.add(widget, name.constData());
        }
    };

    FormBuilder form(p_form);
    // One row on a page other than Page::Form is enough to create both tabs, whatever the mode of
    // that row.
    const bool tabbed = std::any_of(p_type->rows.begin(), p_type->rows.end(),
                                    [](const EditorRow &p_row) { return p_row.page != Page::Form; });
    if (tabbed) {
        // The titles are only marked for translation here and are translated when the tab is
        // added.
        for (const auto &[page, title, name] : {std::tuple{Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Main"), "mainTab"},
                                           std::tuple{Page::Other, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Other"), "otherTab"}}) {
            auto *tab = new QWidget;
            tab->setObjectName(QString::fromLatin1(name));
            FormBuilder tabForm(tab);
            placeOn(tabForm, page);
            // Keeps the rows at the top of the tab when the other tab is taller.
            tabForm.stretch();
            p_pool.tabWidget->addTab(tab, Text::tr(title));
        }
        form.add(p_pool.tabWidget, "tabWidget");
    }
    // For a type with tabs these rows stand below them; for a type without tabs this call places
    // every row of the mode.
    placeOn(form, Page::Form);
}

void EditorLayout::applyLocks(EditorPool &p_pool, const EditorType *p_type)
{
    // Locks concern existing objects only, since a new one must be given its name and code. The
    // permission to change them is a setting of the campaign.
    if (!p_pool.modifyMode || !p_pool.campaign)
        return;
    for (const EditorRow &row : p_type->rows) {
        // A disabled field still shows its value but takes no input. Rows of the other mode may be
        // visited too; their widgets exist even when hidden.
        if (row.lock == Lock::Name)
            p_pool.widget(row.field)->setEnabled(p_pool.campaign->allowNameModification());
        else if (row.lock == Lock::Code)
            p_pool.widget(row.field)->setEnabled(p_pool.campaign->allowIDModification());
    }
}
