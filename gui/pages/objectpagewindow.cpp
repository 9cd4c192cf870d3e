/*
 * Wraps one ObjectPage in a dialog: the row passed in sets the texts, sizes and key handling, and
 * reloads and the answer are delegated to the page. Escape and the Close button both go through
 * close(), so closeEvent stores the geometry either way. Hiding the window then empties the page's
 * add form.
 */
#include "pages/objectpagewindow.h"

#include "pages/objectpage.h"

#include "foundation/settingkeys.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>

ObjectPageWindow::ObjectPageWindow(const ObjectPageRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::Close, p_campaign, p_parent),
      m_page(new ObjectPage(p_row, p_campaign, this))
{
    setObjectName(QString::fromLatin1(p_row.name));
    m_page->setObjectName(QStringLiteral("m_page"));
    hideHeader();
    setCentralWidget(m_page);
    const PageWindow window = p_row.window.value_or(PageWindow());
    setWindowTitle(QCoreApplication::translate(p_row.name, window.windowTitle));
    // A default QSize is invalid (-1 x -1), so a row that gives no minimum size sets none here.
    if (window.minimumSize.isValid())
        setMinimumSize(window.minimumSize);
    setKeyHandlingEnabled(window.keyHandling);
    if (!window.keyHandling) {
        // Nor does Return reach the Close button through the focus a dialog gives its
        // default button.
        closeButton()->setDefault(false);
        closeButton()->setAutoDefault(false);
    }
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    // A window of objects with a form to add one (the category manager) is opened to add.
    m_page->focusNewForm();
}

ObjectPageWindow::~ObjectPageWindow() = default;

void ObjectPageWindow::loadSettings()
{
    // Dereferences the optional unchecked, unlike the constructor with its value_or, so the row
    // must have a window.
    const PageWindow &window = *m_page->row().window;
    if (window.geometry)
        WindowGeometry(QString::fromLatin1(window.geometry)).restore(this, window.defaultPos, window.defaultSize);
}

void ObjectPageWindow::saveSettings() const
{
    if (const char *geometry = m_page->row().window->geometry)
        WindowGeometry(QString::fromLatin1(geometry)).save(this);
}

QVariantMap ObjectPageWindow::answer() const
{
    return {{QStringLiteral("modified"), m_page->hasChanged()}};
}

void ObjectPageWindow::reloadUI()
{
    m_page->reloadUI();
}

void ObjectPageWindow::closeEvent(QCloseEvent *p_event)
{
    // Saved before the base class handles the event, while the window still stands where the user
    // left it.
    saveSettings();
    KELVORDialog::closeEvent(p_event);
}

void ObjectPageWindow::keyPressEvent(QKeyEvent *p_event)
{
    // Escape with a modifier falls through to the base class.
    if (p_event->key() == Qt::Key_Escape && p_event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    KELVORDialog::keyPressEvent(p_event);
}

void ObjectPageWindow::hideEvent(QHideEvent *p_event)
{
    KELVORDialog::hideEvent(p_event);
    // Spontaneous hide events come from the window system, so minimising keeps the typed text.
    if (!p_event->spontaneous())
        m_page->clearNewForm();
}
