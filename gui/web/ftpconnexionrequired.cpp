#include "web/ftpconnexionrequired.h"

#include "foundation/installpaths.h"
#include "web/frmmanagepxn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FtpConnexionRequired::FtpConnexionRequired(frmManagePXN *p_page)
{
    setObjectName(QStringLiteral("connexionRequired"));
    // The area is as large as its texts need (at least 320 pixels wide, for the
    // explanation to wrap in), never larger: a fixed size cut the heading in a larger font.
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("area"));
    area->setMinimumWidth(320);
    area->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto *icon = new QLabel;
    icon->setPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("dialog-warning.png")));
    icon->setMaximumSize(48, 48);
    auto *heading = new QLabel(tr("<h1>FTP Not Connected</h1>"));
    heading->setObjectName(QStringLiteral("heading"));
    auto *explanation = new QLabel(tr("An FTP connection to the web server is required to access this content. Please "
                                      "use the button below to connect to the server."));
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    m_btnConnect = new QPushButton(tr("Connect"));
    m_btnConnect->setObjectName(QStringLiteral("btnConnect"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnConnect);
    auto *grid = new QGridLayout(area);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(heading, 0, 1);
    grid->addWidget(explanation, 1, 0, 1, 2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The fixed area stands in the middle of the tab.
    auto *centre = new QGridLayout(this);
    centre->addWidget(area, 0, 0, Qt::AlignCenter);
    connect(m_btnConnect, &QPushButton::clicked, p_page, &frmManagePXN::connectDisconnectFTP);
}
