#pragma once
#include <QString>
#include <functional>
#include <initializer_list>
#include <type_traits>

class QBoxLayout;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLayout;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;

/** Lays a window's controls out as a declaration, giving each widget its object name (the
 *  name of the member that holds it, without "m_") as it is placed:
 *
 *      FormBuilder form(centralWidget());
 *      m_name = form.field<QLineEdit>(tr("&Name :"), "name");
 *      form.group(tr("Address"), "address", [&](FormBuilder &p_group) {
 *          m_city = p_group.field<QLineEdit>(tr("&City :"), "city");
 *      });
 *      form.tabs("tabs", {{tr("&Notes"), m_notes, "notes"}});
 *      m_add = form.button(tr("&Add"), QStringLiteral("list-add.png"), "add");
 *
 *  Rows placed one after another share one form (label column, field column; the label,
 *  named after the field with "Label" appended, is the field's buddy, so its & key focuses
 *  the field); buttons placed one after another share one row, right-aligned. Every other
 *  placement goes below (or, in a strip made by beside(), after) what came before.
 *  Widgets become children of the host; each layout belongs to its widget. */
class FormBuilder
{
public:
    using Build = std::function<void(FormBuilder &)>;

    /** A page of tabs or a pane of a splitter: a widget made elsewhere, or a plain widget
     *  that the function fills. The title is the tab's text; a pane has none. */
    struct Pane
    {
        Pane(QWidget *p_widget, const char *p_name) : widget(p_widget), name(p_name) {}
        Pane(const char *p_name, Build p_build) : name(p_name), build(std::move(p_build)) {}
        Pane(const QString &p_title, QWidget *p_widget, const char *p_name)
            : title(p_title), widget(p_widget), name(p_name) {}
        Pane(const QString &p_title, const char *p_name, Build p_build)
            : title(p_title), name(p_name), build(std::move(p_build)) {}

        QString title;
        QWidget *widget = nullptr;
        const char *name = nullptr;
        Build build;
    };

    /** Builds into the host's box layout; a host without a layout gets a vertical one. */
    explicit FormBuilder(QWidget *p_host);

    QWidget *host() const { return m_host; }
    QBoxLayout *layout() const { return m_layout; }

    /** A row of the form: the label, then a new T. A choice box shortens a name longer
     *  than its width with "…" rather than cut it off. */
    template <class T> T *field(const QString &p_label, const char *p_name)
    {
        if constexpr (std::is_same_v<T, QComboBox>)
            return row(p_label, newChoiceBox(), p_name);
        else
            return row(p_label, new T, p_name);
    }
    /** A new choice box as the forms make them (see field). */
    static QComboBox *newChoiceBox();
    /** A row of the form: the label, then the widget. */
    template <class T> T *row(const QString &p_label, T *p_field, const char *p_name)
    {
        placeRow(p_label, p_field, p_name);
        return p_field;
    }
    /** A row of the form whose widget stands below its label, both across the form: for a
     *  list of long names, which the labels' column would narrow. */
    template <class T> T *rowBelowLabel(const QString &p_label, T *p_field, const char *p_name)
    {
        placeRow(p_label, p_field, p_name, Qt::Vertical);
        return p_field;
    }
    /** The widget on a line of its own (across the whole width), with that stretch. */
    template <class T> T *add(T *p_widget, const char *p_name, int p_stretch = 0)
    {
        place(p_widget, p_name, p_stretch);
        return p_widget;
    }
    /** A push button with that text and icon (a file of the icons folder; empty: none) in
     *  the button row. */
    QPushButton *button(const QString &p_text, const QString &p_icon, const char *p_name);
    /** The buttons placed next share a row that goes on on a line below where the width
     *  does not hold them all (see FlowRow), rather than widen its window. */
    void flowingButtons();
    /** What the function places goes side by side in a strip of its own. */
    void beside(const Build &p_build);
    /** What the function places goes one below the other in a column of its own (inside
     *  a strip made by beside()). */
    void below(const Build &p_build);
    /** A titled group box that the function fills. */
    QGroupBox *group(const QString &p_title, const char *p_name, const Build &p_build);
    /** A tab widget with one page per pane, in order. */
    QTabWidget *tabs(const char *p_name, std::initializer_list<Pane> p_pages);
    /** A splitter with the panes in order; it takes the room left (stretch 1). */
    QSplitter *splitter(const char *p_name, Qt::Orientation p_orientation, std::initializer_list<Pane> p_panes);
    /** Empty room of that many pixels. */
    void spacing(int p_pixels);
    /** Room that grows with the window. */
    void stretch(int p_factor = 1);

private:
    FormBuilder(QWidget *p_host, QBoxLayout *p_layout) : m_host(p_host), m_layout(p_layout) {}

    void placeRow(const QString &p_label, QWidget *p_field, const char *p_name,
                  Qt::Orientation p_stance = Qt::Horizontal);
    void place(QWidget *p_widget, const char *p_name, int p_stretch);
    /** The pane's widget, made and filled when the pane has a function; named. */
    static QWidget *paneWidget(const Pane &p_pane);
    /** A placement other than a row or a button ends the form or button row in progress. */
    void endSections();

    QWidget *m_host;
    QBoxLayout *m_layout;
    QFormLayout *m_form = nullptr;
    QLayout *m_buttons = nullptr;
    bool m_flowing = false;
};
