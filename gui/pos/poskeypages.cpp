/*
 * Builds the till's pages once and then only switches between them. The constructor makes the
 * toggles and the empty pages, createKeys() fills the pages from the layout, and from then on a
 * toggle's signal leads to changePage(). The page index ties it together: it is the position in
 * m_pages, the category number passed to the layout and the object name of the toggle. m_pages has
 * one entry more than m_toggles, the discount page at the end.
 */
#include "pos/poskeypages.h"

#include "pos/posfaces.h"
#include "pos/poslook.h"
#include "pos/posscreenmetrics.h"

#include "foundation/programfont.h"

#include "campaign/campaign.h"
#include "catalogue/posbutton.h"
#include "catalogue/poslayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace KELVOR;

// The campaign and the metrics are kept as references, so both have to outlive this object.
POSKeyPages::POSKeyPages(const Campaign &p_campaign, const POSScreenMetrics &p_metrics, QWidget *p_screen,
                         QHBoxLayout *p_topBar)
    : QObject(p_screen), m_campaign(p_campaign), m_metrics(p_metrics)
{
    const POSLayout &layout = *m_campaign.getPOSLayout();
    const int categories = int(layout.categoryCount());
    const QRect area(p_metrics.sidebarWidth, p_metrics.topbarHeight, p_metrics.screen.width() - p_metrics.sidebarWidth,
                     p_metrics.screen.height() - p_metrics.topbarHeight);
    // The extra pass at i == categories makes the discount page, which gets no toggle. With 3
    // categories there are toggles 0 to 2 and pages 0 to 3.
    for (int i = 0; i <= categories; ++i) {
        if (i < categories) {
            const POSCategory *category = layout.category(uint(i));
            auto *toggle = new QPushButton(category->name, p_screen);
            // changePage() reads the page index back from this name, so it has to stay the plain
            // number.
            toggle->setObjectName(QString::number(i));
            toggle->setCheckable(true);
            toggle->setFixedSize(100, p_metrics.topbarHeight);
            POSLook::fill(toggle, category->color, QPalette::Button);
            // Checked before the connection is made, so that the first toggle does not set off
            // changePage() while the pages are still being built.
            toggle->setChecked(i == m_currentPage);
            connect(toggle, &QPushButton::toggled, this, [this, toggle] { changePage(toggle); });
            p_topBar->insertWidget(i, toggle);
            m_toggles.append(toggle);
        }
        auto *page = new QWidget(p_screen);
        page->setObjectName(i < categories ? QStringLiteral("page%1").arg(i) : QStringLiteral("discountPage"));
        page->setGeometry(area);
        POSLook::fill(page, p_metrics.mainColor);
        page->setVisible(i == m_currentPage);
        m_pages.append(page);
    }
}

QString POSKeyPages::identity(const POSTouch &p_touch)
{
    return QStringLiteral("%1 %2").arg(p_touch.id).arg(objectTypeToInt(p_touch.type));
}

// Places keys by cell: with keys of 100 x 80, column 2 of row 1 lies at (200, 80). The slot is
// given as text made with SLOT(), as the string form of connect() needs. Keys already made are not
// removed, so call this once.
void POSKeyPages::createKeys(QObject *p_receiver, const char *p_slot)
{
    const POSLayout &layout = *m_campaign.getPOSLayout();
    const QSize size = m_metrics.buttonSize;
    int keys = 0;
    for (int c = 0; c < m_pages.size(); ++c) {
        for (int j = 0; j < m_metrics.columns; ++j) {
            for (int k = 0; k < m_metrics.rows; ++k) {
                // The layout takes the row before the column, while the loops run through columns
                // first.
                const POSTouch *touch = layout.touchAt(uint(c), uint(k), uint(j));
                POSButtonContent face;
                if (!touch || !POSFaces::faceOf(m_campaign, *touch, &face))
                    continue;
                auto *key = new POSButton(face, m_pages.at(c));
                key->setObjectName(identity(*touch));
                key->setGeometry(j * size.width(), k * size.height(), size.width(), size.height());
                connect(key, SIGNAL(clicked()), p_receiver, p_slot);
                ++keys;
            }
        }
    }
    if (keys == 0)
        tellHowToAddKeys();
}

void POSKeyPages::tellHowToAddKeys()
{
    // A new campaign's till has no keys: the first page says where they are made rather
    // than stand empty.
    QWidget *first = m_pages.first();
    // With no category at all the first page is the discount page, so there is one to hold the
    // hint.
    auto *hint = new QLabel(tr("This till has no keys yet. Add them with Edit > POS Layout, then open the till again."),
                            first);
    hint->setObjectName(QStringLiteral("noKeysHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    hint->setFont(ProgramFont::sized(hint->font(), 14));
    hint->setGeometry(first->rect().adjusted(40, 40, -40, -40));
}

void POSKeyPages::setCurrentVisible(bool p_visible)
{
    if (QWidget *current = page(m_currentPage))
        current->setVisible(p_visible);
}

void POSKeyPages::setTogglesVisible(bool p_visible)
{
    for (QPushButton *toggle : std::as_const(m_toggles))
        toggle->setVisible(p_visible);
}

// Runs on checking and unchecking alike, so a click on the current toggle, which unchecks it,
// checks it again here. The blocker keeps setChecked() from calling this method once more for each
// toggle it changes. The loop covers the toggles only and leaves the discount page as it is.
void POSKeyPages::changePage(QPushButton *p_toggle)
{
    m_currentPage = p_toggle->objectName().toInt();
    for (int i = 0; i < m_toggles.size(); ++i) {
        const QSignalBlocker quiet(m_toggles.at(i));
        m_toggles.at(i)->setChecked(i == m_currentPage);
        m_pages.at(i)->setVisible(i == m_currentPage);
    }
}
