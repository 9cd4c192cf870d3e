/*
 * Lays out a tab's heading as one row of picture, title and stretch, and keeps the row and the
 * title reachable for the tab that owns it.
 */
#include "web/webtabheader.h"

#include "foundation/installpaths.h"
#include "foundation/programfont.h"

#include <QHBoxLayout>
#include <QLabel>

WebTabHeader::WebTabHeader(const QString &p_icon, const QString &p_title, QWidget *p_parent) : QWidget(p_parent)
{
    setObjectName(QStringLiteral("header"));
    // The height is fixed so that spare room goes to the tab's content.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setPixmap(QPixmap(InstallPaths::iconsFolder() + p_icon));
    icon->setMaximumSize(70, 70);
    m_title = new QLabel(p_title);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(ProgramFont::sized(m_title->font(), 16, true));
    m_title->setMaximumHeight(70);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(icon);
    m_row->addWidget(m_title);
    // The stretch takes the free width, so widgets appended to row() later end up at the right
    // edge.
    m_row->addStretch(10);
}
