#pragma once
#include <QWidget>

class PortField;
class QComboBox;
class QLineEdit;

namespace KELVOR {
class DBInfos;
}

/** The connection data of a MySQL campaign: host (with the hosts typed before, kept under
 *  Database/PreviousHosts), database, user name, password and port (3306 unless "Change
 *  Port" is on). It checks nothing; the dialog that holds it does. The host history is
 *  stored when the widget goes, whether its dialog was accepted or not. */
class DBInfosWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultPort = 3306;

    explicit DBInfosWidget(QWidget *p_parent = nullptr);
    /** Shows the record; the port stays locked (and kept) until "Change Port" is pressed. */
    explicit DBInfosWidget(const KELVOR::DBInfos &p_infos, QWidget *p_parent = nullptr);
    ~DBInfosWidget() override;

    KELVOR::DBInfos getDBInfos() const;
    /** The message for the first field a connection cannot do without (host, database,
     *  user name, in that order); empty when none is missing. The password may be empty. */
    static QString missingField(const KELVOR::DBInfos &p_infos);

private:
    void createUI();
    void storeHostHistory() const;

    QComboBox *m_host = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    PortField *m_port = nullptr;
};
