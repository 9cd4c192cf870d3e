#include "foundation/dialogprompt.h"

#include "foundation/settingkeys.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

/** A box or dialog shown while the program waits (a store under its wait cursor) shows the
 *  usual cursor, and the wait cursor comes back once it is answered. */
class UsualCursor
{
public:
    UsualCursor() : m_pushed(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_pushed)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~UsualCursor()
    {
        if (m_pushed)
            QGuiApplication::restoreOverrideCursor();
    }
    UsualCursor(const UsualCursor &) = delete;
    UsualCursor &operator=(const UsualCursor &) = delete;

private:
    const bool m_pushed;
};

/** What a window frame's title bar gives its icon and its buttons (close, maximise,
 *  minimise) beside the title; the title bar writes in bold. */
constexpr int TitleBarButtons = 120;

/** A box as narrow as a short message leaves too little of the title bar for the title
 *  ("Imp… CSV"): room across the box's form, as wide as the title needs there. The box
 *  takes the width of its form when it is shown. */
void keepTitleWhole(QMessageBox &p_box)
{
    auto *grid = qobject_cast<QGridLayout *>(p_box.layout());
    if (!grid || p_box.windowTitle().isEmpty())
        return;
    QFont bold = p_box.font();
    bold.setBold(true);
    const QMargins margins = grid->contentsMargins();
    const int width = QFontMetrics(bold).horizontalAdvance(p_box.windowTitle()) + TitleBarButtons - margins.left()
                      - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

/** A message box whose text scrolls where it is higher than the screen holds, so that the
 *  box and its buttons stay on the screen. The toolkit sizes the box as it is shown, for its
 *  whole text: what it comes to above the screen's room is taken from the text, which then
 *  stands in a scroll area. */
class ScrollingMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *p_event) override
    {
        QMessageBox::showEvent(p_event);
        const QScreen *shown = screen();
        auto *grid = qobject_cast<QGridLayout *>(layout());
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!shown || !grid || !label || findChild<QScrollArea *>(QStringLiteral("messageScroll")))
            return;
        const int excess = height() + WindowGeometry::FrameRoom.height() - shown->availableGeometry().height();
        if (excess <= 0)
            return;
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        const QSize text = label->size();
        grid->removeWidget(label);
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("messageScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(label);
        const int bar = scroll->verticalScrollBar()->sizeHint().width();
        scroll->setFixedSize(text.width() + bar, std::max(label->fontMetrics().height(), text.height() - excess));
        grid->addWidget(scroll, row, column, rowSpan, columnSpan);
        setFixedSize(width() + bar, height() - excess);
        scroll->show();
    }
};

} // namespace

std::unique_ptr<QMessageBox> DialogPrompt::messageBox(QWidget *p_parent, const PromptMessage &p_message)
{
    auto box = std::make_unique<ScrollingMessageBox>(p_message.icon, p_message.title, p_message.text,
                                                     QMessageBox::NoButton, p_parent);
    box->setTextFormat(p_message.format);
    QList<QAbstractButton *> buttons;
    for (const PromptButton &button : p_message.buttons) {
        QAbstractButton *added = button.standard != QMessageBox::NoButton ? box->addButton(button.standard)
                                                                           : box->addButton(button.text, button.role);
        added->setProperty("promptButton", int(buttons.size()));
        buttons.append(added);
    }
    if (p_message.defaultButton >= 0)
        box->setDefaultButton(qobject_cast<QPushButton *>(buttons.at(p_message.defaultButton)));
    if (p_message.escapeButton >= 0)
        box->setEscapeButton(buttons.at(p_message.escapeButton));
    // Last: the box lays its form out anew as its parts are set.
    keepTitleWhole(*box);
    return box;
}

int DialogPrompt::showMessage(QWidget *p_owner, const PromptMessage &p_message)
{
    const UsualCursor usual;
    const std::unique_ptr<QMessageBox> box = messageBox(p_owner, p_message);
    box->exec();
    const QAbstractButton *clicked = box->clickedButton();
    const QVariant index = clicked ? clicked->property("promptButton") : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

std::optional<QString> DialogPrompt::text(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                          QLineEdit::EchoMode p_echo, const QString &p_initial)
{
    const UsualCursor usual;
    QInputDialog dialog(p_parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(p_title);
    dialog.setLabelText(p_label);
    dialog.setTextEchoMode(p_echo);
    dialog.setTextValue(p_initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> DialogPrompt::item(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                          const QStringList &p_items, int p_current, bool p_editable)
{
    const UsualCursor usual;
    QInputDialog dialog(p_parent);
    dialog.setWindowTitle(p_title);
    dialog.setLabelText(p_label);
    dialog.setComboBoxItems(p_items);
    dialog.setComboBoxEditable(p_editable);
    dialog.setTextValue(p_items.value(p_current));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

QString chooseFile(QWidget *p_parent, const QString &p_caption, const QString &p_folder, const QString &p_filter,
                   QFileDialog::AcceptMode p_mode, QFileDialog::FileMode p_fileMode,
                   QString *p_selectedFilter = nullptr)
{
    QFileDialog dialog(p_parent, p_caption, p_folder, p_filter);
    dialog.setAcceptMode(p_mode);
    dialog.setFileMode(p_fileMode);
    // A save dialog asks before it returns a file that exists: the one question users
    // expect, asked where they chose the name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (p_fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (p_selectedFilter && !p_selectedFilter->isEmpty())
        dialog.selectNameFilter(*p_selectedFilter);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (p_selectedFilter)
        *p_selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString DialogPrompt::openFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                   const QString &p_filter)
{
    const UsualCursor usual;
    return chooseFile(p_parent, p_caption, p_folder, p_filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString DialogPrompt::saveFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                   const QString &p_filter, QString *p_selectedFilter)
{
    const UsualCursor usual;
    return chooseFile(p_parent, p_caption, p_folder, p_filter, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                      p_selectedFilter);
}

QString DialogPrompt::existingFolder(QWidget *p_parent, const QString &p_caption, const QString &p_folder)
{
    const UsualCursor usual;
    return chooseFile(p_parent, p_caption, p_folder, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

int DialogPrompt::exec(QDialog &p_dialog)
{
    const UsualCursor usual;
    return p_dialog.exec();
}
