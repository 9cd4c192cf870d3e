#pragma once
#include <QTextBrowser>

/** Shows a visitor's message: it follows no link and loads nothing, neither pictures nor
 *  style sheets, whatever the text names. */
class MessageViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit MessageViewer(QWidget *p_parent = nullptr);

    QVariant loadResource(int p_type, const QUrl &p_name) override;
};
