/*
 * Pairs a spin box with a checkable button that unlocks it. The button's toggled signal drives
 * allowChange(), which restores the port given to the constructor on release.
 */
#include "setup/portfield.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

PortField::PortField(int p_defaultPort, QWidget *p_parent) : QWidget(p_parent), m_defaultPort(p_defaultPort)
{
    auto *strip = new QHBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    m_port = new QSpinBox;
    m_port->setObjectName(QStringLiteral("m_port"));
    // The full range of a port number; the spin box brings values outside it to the nearest end.
    m_port->setRange(0, 65535);
    m_port->setValue(p_defaultPort);
    m_port->setEnabled(false);
    m_changePort = new QPushButton(tr("Change Por&t"));
    m_changePort->setObjectName(QStringLiteral("m_changePort"));
    m_changePort->setCheckable(true);
    strip->addWidget(m_port);
    strip->addWidget(m_changePort);
    // The row's label (its buddy is this field) leads to the number.
    setFocusProxy(m_port);
    connect(m_changePort, &QPushButton::toggled, this, &PortField::allowChange);
}

int PortField::value() const
{
    return m_port->value();
}

// Works while locked, since disabling stops only the user's input. The default stays as it was:
// with default 5000, setValue(6000) and then pressing and releasing the button shows 5000.
void PortField::setValue(int p_port)
{
    m_port->setValue(p_port);
}

void PortField::allowChange(bool p_allowed)
{
    m_port->setEnabled(p_allowed);
    if (p_allowed)
        m_port->setFocus();
    else
        m_port->setValue(m_defaultPort);
}
