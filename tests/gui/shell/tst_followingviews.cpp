#include "gui/exchange/batchdriver.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "catalogue/frmadjustment.h"
#include "catalogue/frmcashadjustments.h"
#include "catalogue/frmdiscount.h"
#include "catalogue/frmplu.h"
#include "catalogue/frmstockadjustments.h"
#include "editing/frmobjectmodif.h"
#include "editing/kelvorobjectmodifier.h"
#include "entry/frmdelivery.h"
#include "entry/frmorder.h"
#include "exchange/frmbatchprocessing.h"
#include "foundation/amountedit.h"
#include "foundation/campaignfollower.h"
#include "foundation/campaignmodel.h"
#include "foundation/frmlookup.h"
#include "foundation/kelvortable.h"
#include "foundation/kelvortableview.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"
#include "foundation/pageids.h"
#include "pages/frmmanagepay.h"
#include "pages/frmpay.h"
#include "pages/objectpage.h"
#include "pages/objectpagewindow.h"
#include "pages/paymentpage.h"
#include "shell/centralview.h"
#include "shell/launchtable.h"

#include "campaign/campaign.h"
#include "people/discount.h"
#include "people/discountaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>

namespace FollowingViewsTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** The program around the views: the central view of a campaign the administrator is
 *  logged into, on screen in a window that holds the launcher with every window of the
 *  program registered, and objects of the shop that nothing uses, for the cases to remove. */
struct Views
{
    explicit Views(GuiFixture &p_gui) : gui(p_gui), shop(p_gui.shop()), campaign(*shop.campaign)
    {
        host.resize(1100, 800);
        registerAreaWindows(launcher);
        QVERIFY(campaign.loginUser(shop.ursula, QStringLiteral("pw")));
        freeCustomer = campaign.addCustomer(QStringLiteral("Free"), QStringLiteral("Fay"), 1);
        freeVendor = campaign.addVendor(QStringLiteral("Vanbrugh"), QStringLiteral("Vera"), 1);
        payee = campaign.addVendor(QStringLiteral("Vanner"), QStringLiteral("Val"), 1);
        // Listed after the current objects, so that a current row kept by its position
        // would fall on them.
        QVERIFY(campaign.addVendor(QStringLiteral("Vanderbilt"), QStringLiteral("Vi"), 1));
        freeSupplier = campaign.addSupplier(QStringLiteral("Lone"), Location());
        freeService = campaign.addService(QStringLiteral("Idle"), Amount(1.0), Amount(2.0));
        freeDonator = campaign.addDonator(QStringLiteral("Nobody"), QStringLiteral("Ned"));
        freePLU = campaign.addPLU(QStringLiteral("Spare"), 1, Amount(1.0));
        secondPayment = campaign.addPayment(shop.alice, shop.cash, Amount(2.00), QDate(2024, 3, 9));
        QVERIFY(campaign.addPayment(shop.alice, shop.cash, Amount(3.00), QDate(2024, 3, 10)));
        freeOrder = campaign.addOrder();
        freeOrder2 = campaign.addOrder2();
        freeDelivery = campaign.addDelivery(shop.millers);
        freeDelivery2 = campaign.addDelivery2(shop.millers);
        freeCash = campaign.addCashAdjustment(Amount(-3.0), shop.cash, QDate(2024, 3, 2), QString());
        pepper = campaign.addProduct(QStringLiteral("Pepper"), 1, 0, Amount(2.0), Amount(3.0));
        sugar = campaign.addProduct(QStringLiteral("Sugar"), 1, 0, Amount(0.5), Amount(0.9));
        QVERIFY(freeCustomer && freeVendor && payee && freeSupplier && freeService && freeDonator && freePLU && secondPayment
                && freeOrder && freeOrder2 && freeDelivery && freeDelivery2 && freeCash && pepper && sugar);
        // The discount editor takes a discount with a description and an action.
        shop.springSale->setInformations(QStringLiteral("Ten percent off"));
        DiscountAction tenPercent(DiscountType::Percentage);
        tenPercent.setPercentage(10);
        QVERIFY(shop.springSale->addAction(&tenPercent));
        campaign.recalculateAmounts();
        view = new CentralView(&campaign, &launcher, &host);
        view->resize(host.size());
    }

    QWidget *page(const char *p_id) const { return view->page(QString::fromLatin1(p_id)); }

    GuiFixture &gui;
    TableShop &shop;
    Campaign &campaign;
    QWidget host;
    Launcher launcher{launchTable(), &host};
    CentralView *view = nullptr;
    /** A window of the case's own beside the central view, shown without an event loop. */
    std::unique_ptr<QWidget> window;

    CampaignObject *freeCustomer = nullptr;
    CampaignObject *freeVendor = nullptr;
    /** A vendor listed after the free one. */
    CampaignObject *payee = nullptr;
    CampaignObject *freeSupplier = nullptr;
    CampaignObject *freeService = nullptr;
    CampaignObject *freeDonator = nullptr;
    CampaignObject *freePLU = nullptr;
    CampaignObject *secondPayment = nullptr;
    CampaignObject *freeOrder = nullptr;
    CampaignObject *freeOrder2 = nullptr;
    CampaignObject *freeDelivery = nullptr;
    CampaignObject *freeDelivery2 = nullptr;
    CampaignObject *freeCash = nullptr;
    Product *pepper = nullptr;
    Product *sugar = nullptr;
};

/** The objects a view lists, by stored id, and which one is current. */
struct Listing
{
    QList<quint32> ids;
    std::optional<quint32> current;
};

/** One view, how a person changes an object it shows from the view itself and from
 *  another window, and what the view shows of that object. */
struct ViewCase
{
    const char *name;
    /** Puts the view on screen; null when it cannot. */
    std::function<QWidget *(Views &)> open;
    /** Makes the object of the case current in the view; its stored id. Null for a view
     *  that lists nothing to choose (the income statement). */
    std::function<std::optional<quint32>(Views &, QWidget *)> select;
    /** The view's own action on the current object; null for a view that has none that
     *  changes what it shows. */
    std::function<void(Views &, QWidget *)> ownAction;
    /** Another window changes the object. */
    std::function<void(Views &)> elsewhere;
    /** What the view shows of the object, and what it must show after each change. */
    std::function<QString(Views &, QWidget *)> shown;
    QString afterOwn;
    QString afterElsewhere;
    /** Another object the view lists, removed elsewhere. */
    std::function<CampaignObject *(Views &)> other;
    /** What the view shows once it is gone; empty: as after the change elsewhere. */
    QString afterRemoval;
    /** What the view lists; null for the income statement. */
    std::function<Listing(Views &, QWidget *)> listing;
};

// ---- What a view shows

ObjectPage *framePage(QWidget *p_view)
{
    if (auto *window = qobject_cast<ObjectPageWindow *>(p_view))
        return window->page();
    return qobject_cast<ObjectPage *>(p_view);
}

/** The rows of a management frame's table, and its current object. */
Listing frameListing(Views &, QWidget *p_view)
{
    ObjectPage *page = framePage(p_view);
    Listing listing;
    const CampaignModel *model = page->table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        listing.ids << model->objectAt(row)->getId();
    listing.current = page->currentId();
    return listing;
}

/** A cell of the current row of a frame's table. */
QString currentCell(QWidget *p_view, int p_column)
{
    const KELVORTable *table = framePage(p_view)->table();
    const QModelIndex current = table->view()->currentIndex();
    return current.isValid() ? table->model()->index(current.row(), p_column).data().toString() : QString();
}

/** Cells of the current row of a frame's table and the panel's title, "|" between. */
std::function<QString(Views &, QWidget *)> frameShows(QList<int> p_columns)
{
    return [p_columns](Views &, QWidget *p_view) {
        QStringList shown;
        for (int column : p_columns)
            shown << currentCell(p_view, column);
        shown << named<QLabel>(named<QWidget>(framePage(p_view), "m_infos"), "m_title")->text();
        return shown.join(QLatin1Char('|'));
    };
}

/** The value the frame's panel shows beside that label. */
QString panelValue(QWidget *p_view, const QString &p_label)
{
    auto *panel = named<QWidget>(framePage(p_view), "m_infos");
    for (int row = 1;; ++row) {
        auto *label = panel->findChild<QLabel *>(QStringLiteral("m_label%1").arg(row));
        if (!label)
            return QStringLiteral("(no %1)").arg(p_label);
        if (label->text() == p_label)
            return named<QLabel>(panel, qPrintable(QStringLiteral("m_value%1").arg(row)))->text();
    }
}

QString cellText(const QTableWidget &p_table, int p_row, int p_column)
{
    const QTableWidgetItem *item = p_row >= 0 ? p_table.item(p_row, p_column) : nullptr;
    return item ? item->text() : QString();
}

/** A list of the program's own (a table widget) whose rows stand for objects found by a
 *  column's text. */
Listing widgetListing(const QTableWidget &p_table, int p_column,
                      const std::function<const CampaignObject *(const QString &)> &p_find)
{
    Listing listing;
    for (int row = 0; row < p_table.rowCount(); ++row) {
        const CampaignObject *object = p_find(cellText(p_table, row, p_column));
        listing.ids << (object ? object->getId() : 0);
    }
    const int row = p_table.currentIndex().isValid() ? p_table.currentRow() : -1;
    if (row >= 0 && row < listing.ids.size())
        listing.current = listing.ids.at(row);
    return listing;
}

/** The object of the type whose formatted id (or another text) is that. */
std::function<const CampaignObject *(const QString &)> byText(Campaign &p_campaign, ObjectType p_type,
                                                                QString (*p_text)(const CampaignObject *))
{
    return [&p_campaign, p_type, p_text](const QString &p_shown) -> const CampaignObject * {
        for (CampaignObject *object : p_campaign.getObjects(p_type)) {
            if (p_text(object) == p_shown)
                return object;
        }
        return nullptr;
    };
}

QString formattedId(const CampaignObject *p_object) { return p_object->getFormattedId(); }

// ---- How a person acts

std::optional<quint32> selectInFrame(QWidget *p_view, const CampaignObject *p_object)
{
    ObjectPage *page = framePage(p_view);
    if (!TableDriver(*page->table()).click(page->table()->model()->rowOf(p_object)))
        return std::nullopt;
    return p_object->getId();
}

/** The frame's row of a member of the shop made current. */
template <class Member> std::function<std::optional<quint32>(Views &, QWidget *)> selects(Member p_object)
{
    return [p_object](Views &p_views, QWidget *p_view) { return selectInFrame(p_view, p_views.shop.*p_object); };
}

bool selectInWidget(QTableWidget &p_table, int p_column, const QString &p_text)
{
    for (int row = 0; row < p_table.rowCount(); ++row) {
        if (cellText(p_table, row, p_column) == p_text) {
            p_table.setCurrentCell(row, 0);
            return true;
        }
    }
    return false;
}

/** The object editor of the type: one field set, OK pressed. */
void answerObjectEditor(Views &p_views, const char *p_field, const QString &p_value)
{
    p_views.gui.prompt().onDialog<frmObjectModif>([p_field, p_value](frmObjectModif &p_editor) {
        QWidget *form = p_editor.editor();
        if (auto *amount = form->findChild<AmountEdit *>(QString::fromLatin1(p_field)))
            amount->setText(p_value);
        else
            usable<QLineEdit>(form, p_field)->setText(p_value);
        QTest::mouseClick(usable<QPushButton>(form, "btnOK"), Qt::LeftButton);
    });
}

/** A dialog of the program: one line or date field set, OK pressed. */
template <class Dialog> void answerDialog(Views &p_views, const char *p_field, const QString &p_value)
{
    p_views.gui.prompt().onDialog<Dialog>([&p_views, p_field, p_value](Dialog &p_dialog) {
        // The order dialog shows the invoice after OK where the settings say so: not here.
        if (auto *invoice = p_dialog.template findChild<QCheckBox *>(QStringLiteral("chkShowInvoice")))
            invoice->setChecked(false);
        QWidget *field = named<QWidget>(&p_dialog, p_field);
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setText(p_value);
        else if (auto *date = qobject_cast<QDateTimeEdit *>(field))
            date->setDate(QDate::fromString(p_value, Qt::ISODate));
        else if (auto *box = qobject_cast<QComboBox *>(field))
            box->setCurrentText(p_value);
        else if (auto *amount = qobject_cast<AmountEdit *>(field))
            amount->setText(p_value);
        QVERIFY(DialogDriver(p_dialog).ok());
        QVERIFY2(DialogDriver(p_dialog).accepted(), qPrintable(p_views.gui.prompt().titles().join('|')));
    });
}

/** The order dialog of either series: another customer chosen in the lookup, OK pressed. */
void answerOrderDialog(Views &p_views, const CampaignObject *p_customer)
{
    const QString entry = p_customer->getFormattedId() + QStringLiteral("\t ")
                        + ObjectTypes::of(ObjectType::Customer).lookupText(p_customer);
    p_views.gui.prompt().onDialog<frmOrder>([&p_views, entry](frmOrder &p_dialog) {
        named<QCheckBox>(&p_dialog, "chkShowInvoice")->setChecked(false);
        p_views.gui.prompt().onDialog<frmLookup>([entry](frmLookup &p_lookup) { QVERIFY(LookupDriver(p_lookup).choose(entry)); });
        QTest::mouseClick(usable<QPushButton>(&p_dialog, "btnCustomer"), Qt::LeftButton);
        QVERIFY(DialogDriver(p_dialog).ok());
        QVERIFY2(DialogDriver(p_dialog).accepted(), qPrintable(p_views.gui.prompt().titles().join('|')));
    });
}

/** A button of the view (or of its frame). */
void click(QWidget *p_view, const char *p_button)
{
    QWidget *inside = framePage(p_view) ? framePage(p_view) : p_view;
    QTest::mouseClick(usable<QPushButton>(inside, p_button), Qt::LeftButton);
}

/** "Modify" of a frame, through the type's object editor. */
std::function<void(Views &, QWidget *)> modifyInEditor(const char *p_field, const QString &p_value)
{
    return [p_field, p_value](Views &p_views, QWidget *p_view) {
        answerObjectEditor(p_views, p_field, p_value);
        click(p_view, "m_btnModify");
    };
}

/** "Modify" of a frame, through a dialog of its own kind. */
template <class Dialog> std::function<void(Views &, QWidget *)> modifyIn(const char *p_field, const QString &p_value)
{
    return [p_field, p_value](Views &p_views, QWidget *p_view) {
        answerDialog<Dialog>(p_views, p_field, p_value);
        click(p_view, "m_btnModify");
    };
}

/** Batch processing, a window of another area, changes the one object of the type whose
 *  code is given: the assignments enable and set its fields (the names of the modify
 *  panel's widgets without "m_"); the confirmation is answered Yes. */
std::function<void(Views &)> batchModify(ObjectType p_type, QString (*p_code)(Views &), QStringList p_fields)
{
    return [p_type, p_code, p_fields](Views &p_views) {
        const QString code = p_code(p_views);
        p_views.gui.prompt().onDialog<frmBatchProcessing>([&p_views, code, p_fields](frmBatchProcessing &p_dialog) {
            BatchDriver batch(p_dialog);
            QTableView *available = batch.notProcessed();
            for (int row = 0; row < available->model()->rowCount(); ++row) {
                if (available->model()->index(row, 0).data().toString() == code)
                    batch.select(available, {row});
            }
            batch.click("m_addSelected");
            QCOMPARE(batch.processed()->model()->rowCount(), 1);
            batch.set(p_fields);
            p_views.gui.prompt().answer(QMessageBox::Yes);
            QVERIFY(DialogDriver(p_dialog).ok());
            QVERIFY2(DialogDriver(p_dialog).accepted(), qPrintable(p_views.gui.prompt().titles().join('|')));
        });
        LaunchArgs args{{{QStringLiteral("type"), int(p_type)}}, {}, QDialog::Rejected};
        QCOMPARE(p_views.launcher.launch(QString::fromLatin1(LaunchId::BatchProcessing), &p_views.campaign,
                                         &p_views.host, &args),
                 Launcher::Outcome::Opened);
        QCOMPARE(args.result, int(QDialog::Accepted));
    };
}

/** The window of that launch id opened on the object by its stored id (as the lookup and
 *  the other pages open it), driven by the handler the case installed. */
void launchOn(Views &p_views, const char *p_launch, quint32 p_id)
{
    LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("modify")}, {QStringLiteral("id"), p_id}}, {}, QDialog::Rejected};
    QCOMPARE(p_views.launcher.launch(QString::fromLatin1(p_launch), &p_views.campaign, &p_views.host, &args),
             Launcher::Outcome::Opened);
    QCOMPARE(args.result, int(QDialog::Accepted));
}

/** Removes the object as the Delete of another window does (by its stored id). */
bool removeElsewhere(Views &p_views, const CampaignObject &p_object)
{
    return (p_views.campaign.*ObjectTypes::of(p_object.getObjectType()).remove)(p_object.getId(), TypeID::ById);
}

// ---- Where the views are

std::function<QWidget *(Views &)> filesPage(int p_row, const char *p_id)
{
    return [p_row, p_id](Views &p_views) {
        p_views.view->showFilesWindow(p_row);
        return p_views.page(p_id);
    };
}

std::function<QWidget *(Views &)> operationsPage(int p_row, const char *p_id)
{
    return [p_row, p_id](Views &p_views) {
        p_views.view->showOperationsWindow(p_row);
        return p_views.page(p_id);
    };
}

/** A window the launcher keeps open for the campaign, shown. */
std::function<QWidget *(Views &)> keptWindow(const char *p_id)
{
    return [p_id](Views &p_views) -> QWidget * {
        if (p_views.launcher.launch(QString::fromLatin1(p_id), &p_views.campaign, &p_views.host)
            != Launcher::Outcome::Opened)
            return nullptr;
        QWidget *window = p_views.launcher.keptWindow(QString::fromLatin1(p_id));
        return window && p_views.gui.show(*window) ? window : nullptr;
    };
}

/** A modal window of the program, shown without its event loop. */
template <class Window> std::function<QWidget *(Views &)> shownWindow()
{
    return [](Views &p_views) -> QWidget * {
        p_views.window = std::make_unique<Window>(&p_views.campaign, &p_views.host);
        return p_views.gui.show(*p_views.window) ? p_views.window.get() : nullptr;
    };
}

/** The text with each "{2.40}" written as the campaign writes that amount. */
QString withMoney(Views &p_views, QString p_text)
{
    static const QRegularExpression amount(QStringLiteral("\\{(-?[0-9.]+)\\}"));
    for (QRegularExpressionMatch match = amount.match(p_text); match.hasMatch(); match = amount.match(p_text))
        p_text.replace(match.captured(0), p_views.campaign.formatCurrency(Amount(match.captured(1).toDouble())));
    return p_text;
}

// ---- The views of their own make

/** The inventory's rows on show, by product name, and the actual stock of the current
 *  product. */
QString inventoryShows(Views &, QWidget *p_view)
{
    auto *table = named<QTableWidget>(p_view, "m_table");
    QStringList visible;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!table->isRowHidden(row))
            visible << cellText(*table, row, 1);
    }
    return visible.join(QLatin1Char(',')) + QStringLiteral(" | ") + cellText(*table, table->currentRow(), 4);
}

/** The adjustment editor of a stock or cash adjustment: the value typed, OK pressed. */
void answerAdjustment(Views &p_views, const QString &p_value)
{
    p_views.gui.prompt().onDialog<frmAdjustment>([p_value](frmAdjustment &p_editor) {
        const char *field = p_editor.findChild<AmountEdit *>(QStringLiteral("m_quantity")) ? "m_quantity" : "m_amount";
        named<AmountEdit>(&p_editor, field)->loadText(p_value);
        named<QPlainTextEdit>(&p_editor, "m_reason")->setPlainText(QStringLiteral("Counted"));
        QVERIFY(DialogDriver(p_editor).ok());
        QVERIFY(DialogDriver(p_editor).accepted());
    });
}

/** The stock adjustments window: one adjustment of the product added. */
void answerStockAdjustments(Views &p_views, const QString &p_product, const QString &p_quantity)
{
    p_views.gui.prompt().onDialog<frmStockAdjustments>([&p_views, p_product, p_quantity](frmStockAdjustments &p_dialog) {
        QVERIFY(selectInWidget(*named<QTableWidget>(&p_dialog, "m_products"), 1, p_product));
        answerAdjustment(p_views, p_quantity);
        QTest::mouseClick(usable<QPushButton>(&p_dialog, "m_btnAdd"), Qt::LeftButton);
        QVERIFY(DialogDriver(p_dialog).close());
    });
}

Listing inventoryListing(Views &p_views, QWidget *p_view)
{
    return widgetListing(*named<QTableWidget>(p_view, "m_table"), 0, byText(p_views.campaign, ObjectType::Product, formattedId));
}

Listing cashListing(Views &p_views, QWidget *p_view)
{
    return widgetListing(*named<QTableWidget>(p_view, "m_table"), 0,
                         byText(p_views.campaign, ObjectType::CashAdjustment, formattedId));
}

QString vendorName(const CampaignObject *p_vendor)
{
    return p_vendor->getName() + QStringLiteral(", ") + static_cast<const Vendor *>(p_vendor)->getFirstName();
}

Listing payListing(Views &p_views, QWidget *p_view)
{
    return widgetListing(*named<QTableWidget>(p_view, "m_table"), 1, byText(p_views.campaign, ObjectType::Vendor, vendorName));
}

/** The vendors listed, and the current one's total pay. */
QString payShows(Views &, QWidget *p_view)
{
    auto *table = named<QTableWidget>(p_view, "m_table");
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << cellText(*table, row, 1);
    return names.join(QLatin1Char('/')) + QStringLiteral(" | ") + cellText(*table, table->currentRow(), 2);
}

/** The payments of the current customer: their ids, the current one. */
Listing paymentListing(Views &, QWidget *p_view)
{
    const auto *actions = framePage(p_view)->findChild<PaymentPageActions *>();
    auto *table = named<QTableWidget>(p_view, "m_paymentTable");
    const int row = table->currentIndex().isValid() ? table->currentRow() : -1;
    return {actions->payments(), row >= 0 && row < actions->payments().size()
                                     ? std::optional<quint32>(actions->payments().at(row))
                                     : std::nullopt};
}

/** The overview's totals of cash adjustments and operating expenses, over every date. */
QString overviewShows(Views &, QWidget *p_view)
{
    auto *table = named<QTableWidget>(p_view, "m_current");
    const auto figure = [table](const QString &p_label) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (cellText(*table, row, 0) == p_label)
                return cellText(*table, row, 1);
        }
        return QStringLiteral("(no %1)").arg(p_label);
    };
    return figure(QStringLiteral("+ Total Cash Adjustments")) + QLatin1Char('|')
         + figure(QStringLiteral("= Total Operating Expenses"));
}

/** The shop's delivery of the first series (0) or the second (1) made current. */
std::function<std::optional<quint32>(Views &, QWidget *)> selectsDelivery(int p_series)
{
    return [p_series](Views &p_views, QWidget *p_view) {
        return selectInFrame(p_view, p_views.shop.deliveries.at(p_series));
    };
}

/** "Change Paid State" of a deliveries page, "Paid" chosen. */
void marksPaid(Views &p_views, QWidget *p_view)
{
    p_views.gui.prompt().answer(QStringLiteral("Paid"));
    click(p_view, "m_btnPaidState");
}

/** The orders page of a series: its order's customer changed in the series' order dialog,
 *  from the page and from another window. p_column: the table's column of the customer. */
template <class Order>
ViewCase ordersCase(const char *p_name, int p_row, const char *p_page, Order *TableShop::*p_order, int p_column,
                    const char *p_dialog, CampaignObject *Views::*p_other)
{
    return {p_name, operationsPage(p_row, p_page),
            [p_order](Views &p_views, QWidget *p_view) { return selectInFrame(p_view, p_views.shop.*p_order); },
            [](Views &p_views, QWidget *p_view) {
                answerOrderDialog(p_views, p_views.shop.alice);
                click(p_view, "m_btnModify");
            },
            [p_order, p_dialog](Views &p_views) {
                answerOrderDialog(p_views, p_views.freeCustomer);
                launchOn(p_views, p_dialog, (p_views.shop.*p_order)->getId());
            },
            [p_column](Views &, QWidget *p_view) {
                return currentCell(p_view, p_column) + QLatin1Char('|') + panelValue(p_view, QStringLiteral("Customer :"));
            },
            "Smith, Alice|Smith, Alice", "Free, Fay|Free, Fay", [p_other](Views &p_views) { return p_views.*p_other; },
            {}, frameListing};
}

const QList<ViewCase> &cases()
{
    using T = ObjectType;
    static const QList<ViewCase> all = {
        {"customers: the panel after Modify", filesPage(1, PageId::Customers), selects(&TableShop::alice),
         modifyInEditor("lineEdit1", QStringLiteral("Smythe")),
         batchModify(T::Customer, [](Views &p_views) { return p_views.shop.alice->getFormattedId(); },
                     {"enable0=1", "name=Batched"}),
         frameShows({1}), "Smythe|Alice Smythe", "Batched|Alice Batched",
         [](Views &p_views) { return p_views.freeCustomer; }, {}, frameListing},
        {"vendors", filesPage(2, PageId::Vendors), selects(&TableShop::victor),
         modifyInEditor("lineEdit1", QStringLiteral("Vancouver")),
         batchModify(T::Vendor, [](Views &p_views) { return p_views.shop.victor->getFormattedId(); },
                     {"enable1=1", "firstName=Vic"}),
         frameShows({1, 2}), "Vancouver|Victor|Victor Vancouver", "Vancouver|Vic|Vic Vancouver",
         [](Views &p_views) { return p_views.freeVendor; }, {}, frameListing},
        {"suppliers", filesPage(0, PageId::Suppliers), selects(&TableShop::millers),
         modifyInEditor("lineEdit1", QStringLiteral("Mills")),
         batchModify(T::Supplier, [](Views &p_views) { return p_views.shop.millers->getFormattedId(); },
                     {"enable0=1", "name=Grain Co"}),
         frameShows({1}), "Mills|Mills", "Grain Co|Grain Co", [](Views &p_views) { return p_views.freeSupplier; }, {},
         frameListing},
        {"PLUs", filesPage(3, PageId::PLUs), selects(&TableShop::coffee), modifyIn<frmPLU>("m_name", QStringLiteral("Espresso")),
         batchModify(T::PLU, [](Views &p_views) { return p_views.shop.coffee->getFormattedId(); },
                     {"enable0=1", "name=Brew"}),
         frameShows({1}), "Espresso|Espresso", "Brew|Brew", [](Views &p_views) { return p_views.freePLU; }, {},
         frameListing},
        {"discounts", filesPage(4, PageId::Discounts), selects(&TableShop::springSale),
         [](Views &p_views, QWidget *p_view) {
             p_views.gui.prompt().onDialog<frmDiscount>([&p_views](frmDiscount &p_editor) {
                 named<QLineEdit>(&p_editor, "m_name")->setText(QStringLiteral("Summer sale"));
                 named<QTextEdit>(&p_editor, "m_description")->setPlainText(QStringLiteral("All summer long"));
                 QVERIFY(DialogDriver(p_editor).ok());
                 QVERIFY2(DialogDriver(p_editor).accepted(), qPrintable(p_views.gui.prompt().titles().join('|')));
             });
             click(p_view, "m_btnModify");
         },
         batchModify(T::Discount, [](Views &p_views) { return p_views.shop.springSale->getFormattedId(); },
                     {"enable1=1", "choice1=#1", "enable2=1", "date=2024-12-31"}),
         [](Views &p_views, QWidget *p_view) {
             return frameShows({1, 4})(p_views, p_view) + QLatin1Char('|') + panelValue(p_view, QStringLiteral("Status :"))
                  + QLatin1Char('|') + panelValue(p_view, QStringLiteral("Description :"));
         },
         "Summer sale|2024-06-30|Discount # 100|Active|All summer long",
         "Summer sale|2024-12-31|Discount # 100|Inactive|All summer long",
         [](Views &p_views) { return p_views.shop.oldOffer; }, {}, frameListing},
        {"overview: totals after a cash adjustment elsewhere", operationsPage(0, PageId::Overview), {}, {},
         [](Views &p_views) {
             frmCashAdjustments other(&p_views.campaign, &p_views.host);
             QVERIFY(p_views.gui.show(other));
             answerAdjustment(p_views, QStringLiteral("-5"));
             click(&other, "m_btnAdd");
         },
         overviewShows, {}, "{12.00}|{12.50}", [](Views &p_views) { return p_views.shop.expense; }, "{12.00}|{0.00}",
         {}},
        {"deliveries: the panel and the total after Change Paid State", operationsPage(1, PageId::Deliveries),
         selectsDelivery(0), marksPaid,
         [](Views &p_views) {
             answerDialog<frmDelivery>(p_views, "cboPaid", QStringLiteral("Not Paid"));
             launchOn(p_views, LaunchId::DeliveryDialog, p_views.shop.deliveries.first()->getId());
         },
         [](Views &, QWidget *p_view) {
             return panelValue(p_view, QStringLiteral("Paid State :")) + QLatin1Char('|')
                  + named<QLabel>(framePage(p_view), "m_figure")->text();
         },
         "Paid|Total Delivery Costs : {2.40}", "Not Paid|Total Delivery Costs : {0.00}",
         [](Views &p_views) { return p_views.freeDelivery; }, {}, frameListing},
        ordersCase("orders: the customer after Modify", 2, PageId::Orders, &TableShop::secondOrder, 3,
                   LaunchId::OrderDialog, &Views::freeOrder),
        {"payments: the payment's amount after Modify", operationsPage(3, PageId::Payments),
         [](Views &p_views, QWidget *p_view) -> std::optional<quint32> {
             if (!selectInFrame(p_view, p_views.shop.alice))
                 return std::nullopt;
             const qsizetype row = paymentListing(p_views, p_view).ids.indexOf(p_views.secondPayment->getId());
             named<QTableWidget>(p_view, "m_paymentTable")->setCurrentCell(int(row), 0);
             return paymentListing(p_views, p_view).current;
         },
         [](Views &p_views, QWidget *p_view) {
             // Alice paid all she owes already: more is asked about.
             p_views.gui.prompt().answer(QMessageBox::Yes);
             answerObjectEditor(p_views, "amount1", QStringLiteral("1.23"));
             QTest::mouseClick(usable<QPushButton>(named<QWidget>(p_view, "m_paymentGroup"), "m_btnModify"),
                               Qt::LeftButton);
         },
         batchModify(T::Payment, [](Views &p_views) { return p_views.secondPayment->getFormattedId(); },
                     {"enable0=1", "date=2024-05-01"}),
         [](Views &, QWidget *p_view) {
             auto *payments = named<QTableWidget>(p_view, "m_paymentTable");
             return cellText(*payments, payments->currentRow(), 2) + QLatin1Char('|')
                  + cellText(*payments, payments->currentRow(), 3);
         },
         "{1.23}|2024-03-09", "{1.23}|2024-05-01", [](Views &p_views) { return p_views.shop.payment; }, {},
         paymentListing},
        {"inventory: the zero-stock box holds after every reload", operationsPage(4, PageId::Inventory),
         [](Views &p_views, QWidget *p_view) -> std::optional<quint32> {
             if (!selectInWidget(*named<QTableWidget>(p_view, "m_table"), 1, QStringLiteral("Pepper")))
                 return std::nullopt;
             return p_views.pepper->getId();
         },
         [](Views &p_views, QWidget *p_view) {
             // Pepper, without stock, goes out of sight with the box cleared, and comes back
             // once it has some.
             named<QCheckBox>(p_view, "m_showZero")->setChecked(false);
             answerStockAdjustments(p_views, QStringLiteral("Pepper"), QStringLiteral("2"));
             click(p_view, "m_btnAdjustments");
         },
         [](Views &p_views) {
             answerStockAdjustments(p_views, QStringLiteral("Pepper"), QStringLiteral("1"));
             LaunchArgs args;
             QCOMPARE(p_views.launcher.launch(QString::fromLatin1(LaunchId::StockAdjustments), &p_views.campaign,
                                              &p_views.host, &args),
                      Launcher::Outcome::Opened);
         },
         inventoryShows, "Flour,Pepper | 2 each", "Flour,Pepper | 3 each",
         [](Views &p_views) { return p_views.shop.salt; }, {}, inventoryListing},
        ordersCase("orders2: the customer after Modify", 5, PageId::Orders2, &TableShop::secondOrder2, 2,
                   LaunchId::Order2Dialog, &Views::freeOrder2),
        {"deliveries2: the panel after Change Paid State", operationsPage(6, PageId::Deliveries2),
         selectsDelivery(1), marksPaid,
         [](Views &p_views) {
             answerDialog<frmDelivery>(p_views, "dtDate", QStringLiteral("2024-02-03"));
             launchOn(p_views, LaunchId::Delivery2Dialog, p_views.shop.deliveries.last()->getId());
         },
         [](Views &, QWidget *p_view) {
             return panelValue(p_view, QStringLiteral("Paid State :")) + QLatin1Char('|')
                  + panelValue(p_view, QStringLiteral("Date :"));
         },
         "Paid|1 Feb 2024", "Paid|3 Feb 2024", [](Views &p_views) { return p_views.freeDelivery2; }, {}, frameListing},
        {"products window", keptWindow(LaunchId::Products), selects(&TableShop::flour),
         modifyInEditor("lineEdit1", QStringLiteral("Rye")),
         batchModify(T::Product, [](Views &p_views) { return p_views.shop.flour->getFormattedId(); },
                     {"enable1=1", "amount1=0.9"}),
         frameShows({2, 5}), "Rye|{0.80}|Rye", "Rye|{0.90}|Rye", [](Views &p_views) { return p_views.sugar; }, {},
         frameListing},
        {"services window", keptWindow(LaunchId::Services), selects(&TableShop::setup),
         modifyInEditor("lineEdit1", QStringLiteral("Install")),
         batchModify(T::Service, [](Views &p_views) { return p_views.shop.setup->getFormattedId(); },
                     {"enable1=1", "amount1=5"}),
         frameShows({1, 2}), "Install|{4.00}|Install", "Install|{5.00}|Install",
         [](Views &p_views) { return p_views.freeService; }, {}, frameListing},
        {"donators window", keptWindow(LaunchId::Donators), selects(&TableShop::dora),
         modifyInEditor("lineEdit1", QStringLiteral("Dale")),
         batchModify(T::Donator, [](Views &p_views) { return p_views.shop.dora->getFormattedId(); },
                     {"enable0=1", "name=Dell"}),
         frameShows({1}), "Dale|Dora Dale", "Dell|Dora Dell", [](Views &p_views) { return p_views.freeDonator; }, {},
         frameListing},
        {"cash adjustments: the current row after Add and Modify", shownWindow<frmCashAdjustments>(),
         [](Views &p_views, QWidget *p_view) -> std::optional<quint32> {
             if (!selectInWidget(*named<QTableWidget>(p_view, "m_table"), 0, p_views.shop.cashAdjustment->getFormattedId()))
                 return std::nullopt;
             return p_views.shop.cashAdjustment->getId();
         },
         [](Views &p_views, QWidget *p_view) {
             answerAdjustment(p_views, QStringLiteral("9"));
             click(p_view, "m_btnAdd");
             answerAdjustment(p_views, QStringLiteral("21"));
             click(p_view, "m_btnModify");
         },
         [](Views &p_views) {
             frmCashAdjustments other(&p_views.campaign, &p_views.host);
             QVERIFY(p_views.gui.show(other));
             QVERIFY(selectInWidget(*named<QTableWidget>(&other, "m_table"), 0,
                                    p_views.shop.cashAdjustment->getFormattedId()));
             answerAdjustment(p_views, QStringLiteral("22"));
             click(&other, "m_btnModify");
         },
         [](Views &, QWidget *p_view) {
             auto *table = named<QTableWidget>(p_view, "m_table");
             return cellText(*table, table->currentRow(), 1) + QLatin1Char('|') + cellText(*table, table->currentRow(), 2);
         },
         "Counted|{21.00}", "Counted|{22.00}", [](Views &p_views) { return p_views.freeCash; }, {}, cashListing},
        {"vendor pay: the filter holds after Change Pay", shownWindow<frmManagePay>(),
         [](Views &p_views, QWidget *p_view) -> std::optional<quint32> {
             QTest::keyClicks(named<QLineEdit>(p_view, "m_filter"), QStringLiteral("van"));
             if (!selectInWidget(*named<QTableWidget>(p_view, "m_table"), 1, QStringLiteral("Vanner, Val")))
                 return std::nullopt;
             return p_views.payee->getId();
         },
         [](Views &p_views, QWidget *p_view) {
             answerDialog<frmPay>(p_views, "m_baseSalary", QStringLiteral("50"));
             click(p_view, "m_btnChangePay");
         },
         batchModify(T::Vendor, [](Views &p_views) { return p_views.payee->getFormattedId(); },
                     {"enable1=1", "firstName=Valerie"}),
         payShows, "Vance, Victor/Vanbrugh, Vera/Vanner, Val/Vanderbilt, Vi | {50.00}",
         "Vance, Victor/Vanbrugh, Vera/Vanner, Valerie/Vanderbilt, Vi | {50.00}",
         [](Views &p_views) { return p_views.freeVendor; }, "Vance, Victor/Vanner, Valerie/Vanderbilt, Vi | {50.00}",
         payListing},
    };
    return all;
}

} // namespace

/** Every page and kept window of the central view, and the windows that list what they
 *  change, follow the objects they show: a change made through the view's own action and
 *  one made in another window both show at once, the current object stays current by its
 *  stored id, and an object removed elsewhere leaves the list. */
class TestFollowingViews : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheObjectsItShows_data();
    void followsTheObjectsItShows();
    void followsWhatItAlwaysReloadedOn_data();
    void followsWhatItAlwaysReloadedOn();

protected:
    void prepare() override { m_views = std::make_unique<Views>(gui()); }
    void tidy() override { m_views.reset(); }

private:
    std::unique_ptr<Views> m_views;
};

void TestFollowingViews::followsTheObjectsItShows_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < cases().size(); ++index)
        QTest::newRow(cases().at(index).name) << index;
}

void TestFollowingViews::followsTheObjectsItShows()
{
    QFETCH(int, index);
    const ViewCase &test = cases().at(index);
    Views &views = *m_views;
    QVERIFY(gui().show(views.host));
    QWidget *view = test.open(views);
    QVERIFY(view);
    QVERIFY(view->isVisible());
    std::optional<quint32> id;
    if (test.select) {
        id = test.select(views, view);
        QVERIFY(id);
        QCOMPARE(test.listing(views, view).current, id);
    }

    if (test.ownAction) {
        test.ownAction(views, view);
        settle();
        QCOMPARE(test.shown(views, view), withMoney(views, test.afterOwn));
        if (id)
            QCOMPARE(test.listing(views, view).current, id);
    }

    test.elsewhere(views);
    settle();
    QCOMPARE(test.shown(views, view), withMoney(views, test.afterElsewhere));
    if (id)
        QCOMPARE(test.listing(views, view).current, id);

    CampaignObject *other = test.other(views);
    QVERIFY(other);
    const quint32 removed = other->getId();
    const Listing before = test.listing ? test.listing(views, view) : Listing();
    if (test.listing)
        QVERIFY(before.ids.contains(removed));
    QVERIFY(removeElsewhere(views, *other));
    settle();
    QCOMPARE(test.shown(views, view), withMoney(views, test.afterRemoval.isEmpty() ? test.afterElsewhere : test.afterRemoval));
    if (test.listing) {
        const Listing after = test.listing(views, view);
        QCOMPARE(after.ids.size(), before.ids.size() - 1);
        QVERIFY(!after.ids.contains(removed));
        QCOMPARE(after.current, id);
    }
}

// The notices on which each page and kept window has always been read again still reach it
// (pages by their ids, kept windows by their launch ids).
void TestFollowingViews::followsWhatItAlwaysReloadedOn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("views");
    using T = ObjectType;
    const QList<std::pair<T, QStringList>> rows = {
        {T::Customer, {"customers", "payments"}},
        {T::Vendor, {"vendors"}},
        {T::Product, {"products", "inventory"}},
        {T::CustomerCat, {"customers"}},
        {T::VendorCat, {"vendors"}},
        {T::ProductCat, {"products"}},
        {T::Order, {"orders", "overview", "inventory"}},
        {T::Order2, {"orders", "overview", "inventory"}},
        {T::Payment, {"payments", "overview"}},
        {T::Supplier, {"suppliers", "products"}},
        {T::Tax, {"services", "products"}},
        {T::Delivery, {"deliveries", "overview", "inventory"}},
        {T::Delivery2, {"deliveries", "overview", "inventory"}},
        {T::StockAdjustment, {"inventory", "overview"}},
        {T::CashAdjustment, {"overview"}},
        {T::PLU, {"plus"}},
        {T::PLUCat, {"plus"}},
        {T::Unit, {"plus", "inventory", "overview"}},
        {T::Discount, {"discounts"}},
        {T::Service, {"services", "overview"}},
        {T::Donation, {"overview"}},
        {T::Donator, {"donators"}},
        {T::Expense, {"overview"}},
    };
    for (const auto &[type, views] : rows)
        QTest::addRow("type %d", int(type)) << int(type) << views;
}

void TestFollowingViews::followsWhatItAlwaysReloadedOn()
{
    QFETCH(int, type);
    QFETCH(QStringList, views);
    Views &shown = *m_views;
    for (const QString &id : std::as_const(views)) {
        QWidget *view = shown.view->page(id);
        if (!view) {
            QCOMPARE(shown.launcher.launch(id, &shown.campaign, &shown.host), Launcher::Outcome::Opened);
            view = framePage(shown.launcher.keptWindow(id));
        }
        const CampaignFollower *follower = CampaignFollower::of(view);
        QVERIFY2(follower, qPrintable(id));
        QVERIFY2(follower->follows(ObjectType(type)), qPrintable(id));
    }
}

KELVOR_TEST(TestFollowingViews)

} // namespace FollowingViewsTests
#include "tst_followingviews.moc"
