#pragma once
#include <QList>
#include <QObject>

class QHBoxLayout;
class QPushButton;
class QWidget;
struct POSScreenMetrics;

namespace KELVOR {
class Campaign;
class POSButton;
struct POSTouch;
} // namespace KELVOR

/** The key pages of the point-of-sale screen: one page per category of the campaign's
 *  layout, each with its toggle in the top bar, then the discount page; and on them the
 *  keys, each named with its identity text ("<id> <type>"). A key whose PLU, service or
 *  discount is no longer in the campaign is not made. */
class POSKeyPages : public QObject
{
    Q_OBJECT

public:
    /** Builds toggles and pages on the screen; the pages lie at (sidebar width, top bar
     *  height), the first one shown. */
    POSKeyPages(const KELVOR::Campaign &p_campaign, const POSScreenMetrics &p_metrics, QWidget *p_screen,
                QHBoxLayout *p_topBar);

    /** Makes the keys; each key's clicked() goes to the receiver's slot. */
    void createKeys(QObject *p_receiver, const char *p_slot);

    int currentPage() const { return m_currentPage; }
    QWidget *page(int p_index) const { return m_pages.value(p_index); }
    QWidget *discountPage() const { return m_pages.last(); }
    /** Shows or hides the current page. */
    void setCurrentVisible(bool p_visible);
    /** Shows or hides the page toggles of the top bar. */
    void setTogglesVisible(bool p_visible);
    /** Makes the page of the toggle current: only its toggle checked, only it shown. */
    void changePage(QPushButton *p_toggle);

    /** "<id> <type>", the name of a key on the screen. */
    static QString identity(const KELVOR::POSTouch &p_touch);

private:
    /** Puts on the first page, when no page has a key, where the keys are made. */
    void tellHowToAddKeys();

    const KELVOR::Campaign &m_campaign;
    const POSScreenMetrics &m_metrics;
    QList<QPushButton *> m_toggles;
    QList<QWidget *> m_pages;
    int m_currentPage = 0;
};
