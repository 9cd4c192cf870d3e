#pragma once
#include <QWidget>

class QPushButton;
class QSpinBox;

/** A server's port: locked on its usual number until "Change Port" is pressed; releasing
 *  the button brings the usual number back. */
class PortField : public QWidget
{
    Q_OBJECT

public:
    PortField(int p_defaultPort, QWidget *p_parent = nullptr);

    int value() const;
    /** Shows the port; the field stays locked. */
    void setValue(int p_port);

private:
    void allowChange(bool p_allowed);

    const int m_defaultPort;
    QSpinBox *m_port = nullptr;
    QPushButton *m_changePort = nullptr;
};
