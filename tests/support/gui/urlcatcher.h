#pragma once
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace KelvorTest {

/** Takes the addresses the program asks the desktop to open (QDesktopServices) for the
 *  schemes named, in place of a browser, a mail program or a document viewer, while it
 *  lives. */
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(const QStringList &p_schemes);
    ~UrlCatcher() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &p_url) { opened << p_url; }

private:
    QStringList m_schemes;
};

} // namespace KelvorTest
