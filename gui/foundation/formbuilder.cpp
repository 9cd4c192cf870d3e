/*
 * Turns calls such as field, button and group into widgets and layouts added to one box layout of
 * the host. The builder carries a small state from call to call: the open form, the open button
 * row and whether button rows flow. Rows keep the form open and buttons keep their row open, while
 * each starts the other afresh; other placements pass through endSections and close both. Nested
 * content is built by a second FormBuilder with its own state, on the same host for beside and
 * below, on a new widget for groups and panes.
 */
#include "foundation/formbuilder.h"

#include "foundation/elidingcombobox.h"
#include "foundation/flowrow.h"
#include "foundation/installpaths.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QSplitterHandle>
#include <QVBoxLayout>

namespace {

/** A splitter whose size hint counts the handles between its panes, as its minimum does:
 *  a window opened at its size hint then shows each pane at the size the pane asks for. */
class PaneSplitter : public QSplitter
{
public:
    using QSplitter::QSplitter;

    QSize sizeHint() const override
    {
        QSize hint = QSplitter::sizeHint();
        int handles = 0;
        // Starts at 1 because a splitter's handle 0 is always hidden. Three panes in sight with
        // handles 5 pixels wide add 2 * 5 = 10 to the hint.
        for (int pane = 1; pane < count(); ++pane) {
            if (!widget(pane)->isHidden() && handle(pane) && !handle(pane)->isHidden())
                handles += handleWidth();
        }
        return orientation() == Qt::Horizontal ? hint + QSize(handles, 0) : hint + QSize(0, handles);
    }
};

} // namespace

FormBuilder::FormBuilder(QWidget *p_host) : m_host(p_host), m_layout(qobject_cast<QBoxLayout *>(p_host->layout()))
{
    if (!m_layout)
        m_layout = new QVBoxLayout(p_host);
}

// Only forgets the pointers: the layouts stay where they were added, and the next row or button
// starts new ones below them.
void FormBuilder::endSections()
{
    m_form = nullptr;
    m_buttons = nullptr;
    m_flowing = false;
}

// Leaves m_flowing alone, so a flowing button row interrupted by a form row is followed by another
// flowing one.
void FormBuilder::placeRow(const QString &p_label, QWidget *p_field, const char *p_name, Qt::Orientation p_stance)
{
    m_buttons = nullptr;
    if (!m_form) {
        m_form = new QFormLayout;
        m_layout->addLayout(m_form);
    }
    p_field->setObjectName(QString::fromLatin1(p_name));
    if (p_stance == Qt::Vertical) {
        auto *label = new QLabel(p_label);
        // addRow with a single widget ties no label to a field, so the buddy is set by hand here;
        // the two-column addRow below does it by itself.
        label->setBuddy(p_field);
        label->setObjectName(QString::fromLatin1(p_name) + QStringLiteral("Label"));
        m_form->addRow(label);
        m_form->addRow(p_field);
        return;
    }
    m_form->addRow(p_label, p_field);
    // An empty label text makes no label, hence the test.
    if (QWidget *label = m_form->labelForField(p_field))
        label->setObjectName(QString::fromLatin1(p_name) + QStringLiteral("Label"));
}

void FormBuilder::place(QWidget *p_widget, const char *p_name, int p_stretch)
{
    endSections();
    p_widget->setObjectName(QString::fromLatin1(p_name));
    m_layout->addWidget(p_widget, p_stretch);
}

QPushButton *FormBuilder::button(const QString &p_text, const QString &p_icon, const char *p_name)
{
    m_form = nullptr;
    if (!m_buttons && m_flowing) {
        m_buttons = new FlowRow;
        m_layout->addLayout(m_buttons);
    } else if (!m_buttons) {
        auto *row = new QHBoxLayout;
        // The stretch stands before the buttons and takes the spare width, which pushes them to
        // the right.
        row->addStretch(1);
        m_layout->addLayout(row);
        m_buttons = row;
    }
    auto *button = new QPushButton(p_icon.isEmpty() ? QIcon() : InstallPaths::icon(p_icon), p_text, m_host);
    button->setObjectName(QString::fromLatin1(p_name));
    m_buttons->addWidget(button);
    return button;
}

void FormBuilder::flowingButtons()
{
    endSections();
    // Set after endSections, which clears it; the mode lasts until the next placement that ends
    // the sections.
    m_flowing = true;
}

void FormBuilder::beside(const Build &p_build)
{
    endSections();
    auto *strip = new QHBoxLayout;
    m_layout->addLayout(strip);
    // The inner builder has the same host, so its widgets are children of that host, but it adds
    // to the strip.
    FormBuilder inner(m_host, strip);
    p_build(inner);
}

void FormBuilder::below(const Build &p_build)
{
    endSections();
    auto *column = new QVBoxLayout;
    m_layout->addLayout(column);
    FormBuilder inner(m_host, column);
    p_build(inner);
}

QGroupBox *FormBuilder::group(const QString &p_title, const char *p_name, const Build &p_build)
{
    auto *box = add(new QGroupBox(p_title), p_name);
    FormBuilder inner(box);
    p_build(inner);
    return box;
}

// A pane's builder can go once its function has run: the layout it filled belongs to the widget. A
// widget made elsewhere keeps its own layout and only gets the name.
QWidget *FormBuilder::paneWidget(const Pane &p_pane)
{
    QWidget *widget = p_pane.widget ? p_pane.widget : new QWidget;
    widget->setObjectName(QString::fromLatin1(p_pane.name));
    if (p_pane.build) {
        FormBuilder inner(widget);
        p_pane.build(inner);
    }
    return widget;
}

QTabWidget *FormBuilder::tabs(const char *p_name, std::initializer_list<Pane> p_pages)
{
    auto *tabs = add(new QTabWidget, p_name);
    for (const Pane &page : p_pages)
        tabs->addTab(paneWidget(page), page.title);
    return tabs;
}

QSplitter *FormBuilder::splitter(const char *p_name, Qt::Orientation p_orientation, std::initializer_list<Pane> p_panes)
{
    auto *splitter = add(new PaneSplitter(p_orientation), p_name, 1);
    for (const Pane &pane : p_panes)
        splitter->addWidget(paneWidget(pane));
    return splitter;
}

void FormBuilder::spacing(int p_pixels)
{
    endSections();
    m_layout->addSpacing(p_pixels);
}

void FormBuilder::stretch(int p_factor)
{
    endSections();
    m_layout->addStretch(p_factor);
}

QComboBox *FormBuilder::newChoiceBox()
{
    return new ElidingComboBox;
}
