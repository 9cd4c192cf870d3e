/*
 * Lays out a path field and its button; the click is connected to nothing here, so the owner does
 * that through browse().
 */
#include "exchange/browserow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

BrowseRow::BrowseRow(QWidget *p_parent) : QWidget(p_parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("m_path"));
    m_path->setReadOnly(true);
    m_browse = new QPushButton(tr("&Browse"), this);
    m_browse->setObjectName(QStringLiteral("m_browse"));
    m_browse->setMaximumWidth(75);
    // Stretch 1 gives the field the extra width.
    layout->addWidget(m_path, 1);
    layout->addWidget(m_browse);
}
