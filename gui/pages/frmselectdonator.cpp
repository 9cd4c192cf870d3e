/*
 * Lets the user pick one person from two lists and answers with that person's stored id and the
 * list it came from. Each combo box has a list of ids filled in the same pass, so an entry's index
 * leads to its id on OK, and an id leads back to its entry after a lookup or an addition. The
 * checked radio button decides which list is read, and changing a list or pressing one of its
 * buttons checks its side.
 */
#include "pages/frmselectdonator.h"

#include "pages/objectactions.h"

#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "people/customer.h"
#include "people/donator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

using namespace KELVOR;

namespace {

/** The active people of a kind by "name, first name", with their stored ids. */
template <class Person>
void fillPeople(QComboBox *p_box, QList<quint32> &p_ids, const Campaign &p_campaign, ObjectType p_type)
{
    // Box and ids are cleared and filled together, because a person skipped below must be missing
    // from both. With people at positions 0, 1 and 2 and the one at 1 inactive, entry 1 is the
    // person at position 2, and p_ids holds that person's id at index 1.
    p_box->clear();
    p_ids.clear();
    for (uint i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i) {
        // The cast is unchecked: Person must be the class the campaign holds for p_type.
        const auto *person = static_cast<const Person *>(p_campaign.getObject(p_type, i, TypeID::ByPosition));
        if (!person || !person->isActive())
            continue;
        ChoiceEntries::add(p_box, *person, person->getName() + QStringLiteral(", ") + person->getFirstName());
        p_ids.append(person->getId());
    }
    ChoiceEntries::tellApart(p_box);
}

} // namespace

frmSelectDonator::frmSelectDonator(bool p_isDonator, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmSelectDonator"));
    createUI();
    (p_isDonator ? m_donator : m_customer)->setChecked(true);
    // The first entry added to an empty box becomes current, so a side with anyone listed starts
    // with a person already chosen.
    fillDonators();
    fillCustomers();
    // Connected after filling, so that filling leaves the side chosen above; a button's
    // own action runs before the side it checks.
    connect(m_findDonator, &QPushButton::clicked, this, &frmSelectDonator::findDonator);
    connect(m_findCustomer, &QPushButton::clicked, this, &frmSelectDonator::findCustomer);
    connect(m_addDonator, &QPushButton::clicked, this, &frmSelectDonator::newDonator);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmSelectDonator::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmSelectDonator::reject);
    connect(m_donators, &QComboBox::currentIndexChanged, this, &frmSelectDonator::toggleDonator);
    connect(m_customers, &QComboBox::currentIndexChanged, this, &frmSelectDonator::toggleCustomer);
    // The clicks are connected as well as the lists: a lookup that is cancelled, or that finds the
    // entry already current, changes no index, so only the click can check the side.
    connect(m_findDonator, &QPushButton::clicked, this, &frmSelectDonator::toggleDonator);
    connect(m_findCustomer, &QPushButton::clicked, this, &frmSelectDonator::toggleCustomer);
    connect(m_addDonator, &QPushButton::clicked, this, &frmSelectDonator::toggleDonator);
    setFixedSize(400, 230);
}

void frmSelectDonator::createUI()
{
    setHeaderText(tr("Select Donator"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("donator48.png")).pixmap(48, 48));

    // Returns the widget with its own type, so that each one is made, named and assigned in a
    // single expression.
    const auto named = [](auto *p_widget, const char *p_name) {
        p_widget->setObjectName(QString::fromLatin1(p_name));
        return p_widget;
    };
    m_donator = named(new QRadioButton(tr("Donator")), "m_donator");
    m_customer = named(new QRadioButton(tr("Customer")), "m_customer");
    m_donators = named(new QComboBox, "m_donators");
    m_customers = named(new QComboBox, "m_customers");
    const QIcon find = InstallPaths::icon(QStringLiteral("find48.png"));
    m_findDonator = named(new QPushButton(find, QString()), "m_findDonator");
    m_findCustomer = named(new QPushButton(find, QString()), "m_findCustomer");
    m_addDonator = named(new QPushButton(InstallPaths::icon(QStringLiteral("donator48.png")), tr("Add Donator")),
                         "m_addDonator");
    for (QRadioButton *side : {m_donator, m_customer})
        side->setFixedWidth(120);
    // People's names run to any length: each box needs its longest whole.
    for (QComboBox *list : {m_donators, m_customers})
        fitChoiceToEntries(list);
    // A button group is exclusive by default, so checking one side unchecks the other. The toggle
    // slots rely on this and only ever check.
    auto *sides = new QButtonGroup(this);
    sides->addButton(m_donator);
    sides->addButton(m_customer);

    auto *donators = new QGridLayout;
    donators->addWidget(m_donator, 0, 0);
    donators->addWidget(m_donators, 0, 1);
    donators->addWidget(m_findDonator, 0, 2);
    donators->addWidget(m_addDonator, 1, 1, 1, 2);
    auto *customers = new QGridLayout;
    customers->addWidget(m_customer, 0, 0);
    customers->addWidget(m_customers, 0, 1);
    customers->addWidget(m_findCustomer, 0, 2);
    auto *layout = new QVBoxLayout(centralWidget());
    layout->addLayout(donators);
    layout->addStretch(5);
    layout->addLayout(customers);
    layout->addStretch(1);
}

void frmSelectDonator::fillDonators()
{
    fillPeople<Donator>(m_donators, m_donatorIds, *m_campaign, ObjectType::Donator);
}

void frmSelectDonator::fillCustomers()
{
    fillPeople<Customer>(m_customers, m_customerIds, *m_campaign, ObjectType::Customer);
}

void frmSelectDonator::toggleDonator()
{
    m_donator->setChecked(true);
}

void frmSelectDonator::toggleCustomer()
{
    m_customer->setChecked(true);
}

void frmSelectDonator::find(ObjectType p_type, QComboBox *p_box, const QList<quint32> &p_ids)
{
    const CampaignObject *found = lookupObject(p_type, m_campaign, this, 0, 1, nullptr, true);
    // A cancelled lookup and a person missing from the list both end as -1. Passing that on to
    // setCurrentIndex would clear the current choice instead of keeping it.
    const int entry = found ? int(p_ids.indexOf(found->getId())) : -1;
    if (entry >= 0)
        p_box->setCurrentIndex(entry);
}

void frmSelectDonator::findDonator()
{
    find(ObjectType::Donator, m_donators, m_donatorIds);
}

void frmSelectDonator::findCustomer()
{
    find(ObjectType::Customer, m_customers, m_customerIds);
}

void frmSelectDonator::newDonator()
{
    const ObjectActions donators(ObjectType::Donator, m_campaign, this);
    // The check has already shown its refusal, so nothing more is said here.
    if (!donators.permitted())
        return;
    const std::optional<quint32> added = donators.add();
    if (!added)
        return;
    // The whole list is rebuilt, which keeps the ids in step with the entries. It also drops the
    // earlier choice: if the new donator is not listed, the box is left on its first entry.
    fillDonators();
    // The donator just added is the one the user means; an inactive one is not listed.
    const qsizetype entry = m_donatorIds.indexOf(*added);
    if (entry >= 0)
        m_donators->setCurrentIndex(int(entry));
}

void frmSelectDonator::accept()
{
    // The index is -1 when a list is empty. A checked side without a choice therefore ends in the
    // message and leaves the dialog open, even when the other list has a person chosen.
    if (m_donator->isChecked() && m_donators->currentIndex() >= 0) {
        m_chosen = m_donatorIds.at(m_donators->currentIndex());
        m_chosenIsDonator = true;
    } else if (m_customer->isChecked() && m_customers->currentIndex() >= 0) {
        m_chosen = m_customerIds.at(m_customers->currentIndex());
        m_chosenIsDonator = false;
    } else {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Please select a who."), QMessageBox::Ok);
        return;
    }
    // The choice is stored before the dialog ends, so answer() is ready as soon as it returns.
    done(QDialog::Accepted);
}

QVariantMap frmSelectDonator::answer() const
{
    // Only meaningful after an accepted OK; until then it gives the initial values, id 0 and
    // isDonator true.
    return {{QStringLiteral("id"), m_chosen}, {QStringLiteral("isDonator"), m_chosenIsDonator}};
}
