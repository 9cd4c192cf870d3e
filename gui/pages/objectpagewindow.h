#pragma once
#include "pages/objectpagerow.h"

#include "foundation/campaignpage.h"
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

class ObjectPage;

/** A management frame in a window of its own: the dialog frame with its header hidden, the
 *  window title and the Close button of the row's `window`. A window whose row names a
 *  geometry prefix is kept between uses: `loadSettings()` places it (its creator calls it
 *  once), and closing it stores its place and only hides it; its add form is empty when it
 *  comes back.
 *
 *  Run modally through the launcher, its answer tells whether the campaign was changed
 *  from it: "modified" (bool). Its frame follows the campaign, open or hidden. */
class ObjectPageWindow : public KELVORDialog, public LaunchAnswer, public CampaignPage
{
    Q_OBJECT

public:
    /** The row must have `window` set; the campaign is not owned. */
    ObjectPageWindow(const ObjectPageRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~ObjectPageWindow() override;

    ObjectPage *page() const { return m_page; }

    /** Size first, then position: the stored ones, or the row's defaults. */
    void loadSettings();
    void saveSettings() const;

    QVariantMap answer() const override;
    /** The frame's reload. */
    void reloadUI() override;

protected:
    void closeEvent(QCloseEvent *p_event) override;
    /** Escape closes the window as its Close button does, also where Return is left to the
     *  table and the add form. */
    void keyPressEvent(QKeyEvent *p_event) override;
    /** Hidden by the program (closed, not minimised), a kept window drops what was typed
     *  into its add form: the next visit starts afresh. */
    void hideEvent(QHideEvent *p_event) override;

private:
    ObjectPage *m_page;
};
