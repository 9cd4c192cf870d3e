/*
 * Shows a centred title and records the calls it receives in counters and a path list, which the
 * getters expose.
 */
#include "shell/placeholderpage.h"

#include "foundation/programfont.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &p_title, QWidget *p_parent) : QWidget(p_parent)
{
    auto *title = new QLabel(p_title);
    title->setObjectName(QStringLiteral("title"));
    // Keeps a title with angle brackets from being read as markup.
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(ProgramFont::sized(title->font(), 16, true));
    title->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
}

void PlaceholderPage::reloadUI()
{
    // Counted before the signal, so a receiver already reads the new count.
    ++m_reloads;
    Q_EMIT reloaded(objectName());
}

void PlaceholderPage::addObject()
{
    ++m_adds;
}

void PlaceholderPage::openFile(const QString &p_path)
{
    m_openedFiles.append(p_path);
}
