/*
 * Answers each resource request with an invalid QVariant, so pictures and style sheets stay
 * unloaded.
 */
#include "web/messageviewer.h"

MessageViewer::MessageViewer(QWidget *p_parent) : QTextBrowser(p_parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant MessageViewer::loadResource(int p_type, const QUrl &p_name)
{
    Q_UNUSED(p_type);
    Q_UNUSED(p_name);
    return QVariant();
}
