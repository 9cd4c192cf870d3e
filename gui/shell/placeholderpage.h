#pragma once
#include "foundation/campaignpage.h"

#include <QStringList>
#include <QWidget>

/** Holds the place of a page that is not part of the program yet: it shows the page's
 *  title and counts what the central view asks of it, so that the view's reloads can be
 *  followed. */
class PlaceholderPage : public QWidget, public CampaignPage
{
    Q_OBJECT

public:
    explicit PlaceholderPage(const QString &p_title, QWidget *p_parent = nullptr);

    void reloadUI() override;
    void addObject() override;
    void openFile(const QString &p_path) override;

    int reloadCount() const { return m_reloads; }
    int addCount() const { return m_adds; }
    QStringList openedFiles() const { return m_openedFiles; }

Q_SIGNALS:
    /** After each reload, with the page's object name. */
    void reloaded(const QString &p_name);

private:
    int m_reloads = 0;
    int m_adds = 0;
    QStringList m_openedFiles;
};
