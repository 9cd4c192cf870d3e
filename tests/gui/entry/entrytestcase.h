#pragma once
#include "entry/frmitemmodif.h"

#include "foundation/amountedit.h"

#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace KelvorTest {

/** The base of the entry windows' tests: a fresh entry shop around each test function (a
 *  test may make it again in a campaign of another format), and the line editor answering
 *  OK to every line, with the next quantity of `quantities` typed in first (none left: the
 *  quantity it opened with). */
class EntryTestCase : public GuiTestCase
{
protected:
    void prepare() override
    {
        quantities.clear();
        gui().prompt().onDialog<frmItemModif>([this](frmItemModif &p_editor) {
            if (!quantities.isEmpty()) {
                QLineEdit *field = named<AmountEdit>(&p_editor, "spinQuantity")->lineEdit();
                field->selectAll();
                QTest::keyClicks(field, quantities.takeFirst());
            }
            QVERIFY(DialogDriver(p_editor).ok());
        });
        makeShop();
    }
    void tidy() override { shop.reset(); }

    /** The shop in that campaign (none: a file campaign in memory). */
    void makeShop(std::unique_ptr<KELVOR::Campaign> p_campaign = nullptr)
    {
        shop = p_campaign ? std::make_unique<EntryShop>(std::move(p_campaign)) : std::make_unique<EntryShop>();
        QVERIFY(shop->isComplete());
    }
    KELVOR::Campaign *campaign() const { return shop->campaign.get(); }
    QString money(const KELVOR::Amount &p_amount) const { return campaign()->formatCurrency(p_amount); }

    /** Adds a line as a person does: types the text into the emptied filter field of that
     *  name and presses Return there. */
    static void addBy(QWidget &p_dialog, const char *p_filter, const QString &p_text)
    {
        auto *filter = named<QLineEdit>(&p_dialog, p_filter);
        filter->clear();
        QTest::keyClicks(filter, p_text);
        QTest::keyClick(filter, Qt::Key_Return);
    }

    std::unique_ptr<EntryShop> shop;
    QStringList quantities;
};

} // namespace KelvorTest
