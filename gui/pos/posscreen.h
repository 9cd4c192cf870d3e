#pragma once
#include "campaign/amount.h"
#include "pos/possale.h"
#include "pos/posscreenmetrics.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class POSCheckoutScreen;
class POSKeyPages;
class POSSidebar;
class QPushButton;

namespace KELVOR {
class Campaign;
class Vendor;
struct ChangeSettlement;
} // namespace KELVOR

/** The full-screen sales screen: keys by category, a sidebar with the sale and its tools,
 *  and the checkout. The sale is the till's own working order (see POSSale), apart from
 *  the campaign until Done stores it whole with its payment; the next sale follows. A
 *  refused Done says so and leaves the sale on screen. Build it with `open()`, which
 *  refuses a campaign that cannot make the order. */
class POSScreen : public QWidget
{
    Q_OBJECT

public:
    /** The screen of the vendor, sized to the screen given (the primary screen when
     *  empty); null, after telling the user, when the campaign refuses the order. */
    static POSScreen *open(KELVOR::Vendor *p_vendor, KELVOR::Campaign *p_campaign, QWidget *p_parent,
                           const QSize &p_screen = QSize());
    ~POSScreen() override;

    const POSSale &sale() const { return m_sale; }
    POSCheckoutScreen *checkoutPanel() const { return m_checkout; }

public Q_SLOTS:
    void returnToApp();
    void changePage();
    void reloadItems();
    void addItem();
    void removeItem();
    void changeItemQuantity();
    void priceOverride();
    void lookup();
    void showCheckout();
    void hideCheckout();
    void showDiscounts();
    void addOrder(KELVOR::Amount paymentAmount);

Q_SIGNALS:
    /** After every finished sale. */
    void pleaseReload();

protected:
    void closeEvent(QCloseEvent *p_event) override;
    /** The keyboard types on the checkout's pad while it is shown (no widget of the
     *  screen takes the focus, so no key presses a button); other keys do nothing. */
    void keyPressEvent(QKeyEvent *p_event) override;

private:
    POSScreen(KELVOR::Vendor *p_vendor, KELVOR::Campaign *p_campaign, QWidget *p_parent, const QSize &p_screen);
    void createUI();
    void showInvoice();
    void warn(const QString &p_title, const QString &p_text);
    /** A message box over the screen. */
    void tell(QMessageBox::Icon p_icon, const QString &p_title, const QString &p_text);
    /** The sale stored: the invoice when asked, then the next sale. */
    void saleStored();
    /** What became of the sale in doubt, once the server told it: stored, the next sale;
     *  else the sale stays on screen. What the till says of it. */
    QString saleSettled(const KELVOR::ChangeSettlement &p_settled);
    /** Why no new sale could start, with the storage's text when it refused. */
    QString startRefusal() const;

    QPointer<KELVOR::Campaign> m_campaign;
    POSScreenMetrics m_metrics;
    POSSale m_sale;
    QWidget *m_topBar = nullptr;
    QPushButton *m_close = nullptr;
    POSSidebar *m_sidebar = nullptr;
    POSKeyPages *m_pages = nullptr;
    POSCheckoutScreen *m_checkout = nullptr;
    bool m_discountsShown = false;
};
