#include "support/gui/legibility.h"

#include "foundation/amountedit.h"
#include "foundation/amountvalidator.h"
#include "foundation/columnfit.h"
#include "foundation/elidedlabel.h"
#include "foundation/elidingcombobox.h"
#include "foundation/settingkeys.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QValidator>

#include <cmath>

namespace KelvorTest {

namespace {

/** What a window frame's title bar gives its icon and its buttons (close, maximise,
 *  minimise) beside the title, on the desktops the program runs on. */
constexpr int TitleBarButtons = 110;

/** The widget as a fault names it: its class, and the object names from the window down. */
QString nameOf(const QWidget *p_widget)
{
    QStringList path;
    for (const QWidget *widget = p_widget; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (!widget->objectName().isEmpty())
            path.prepend(widget->objectName());
    }
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(p_widget->metaObject()->className()),
                                       path.join(QLatin1Char('/')));
}

QString plain(QString p_text)
{
    return p_text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
}

/** Whether a cell's text is a value a person must read whole: an id, a code, a number, an
 *  amount or a date. */
bool isValue(const QString &p_text)
{
    static const QRegularExpression noLetters(QStringLiteral(R"(^[^\p{L}]*\d[^\p{L}]*$)"));
    static const QRegularExpression code(QStringLiteral(R"(^\S{0,24}\d\S*$)"));
    static const QRegularExpression date(QStringLiteral(R"(^\d{1,2}\s\p{L}{3,}\.?\s\d{4}$|^\p{L}{3,}\.?\s\d{1,2},?\s\d{4}$)"));
    const QString text = p_text.trimmed();
    return noLetters.match(text).hasMatch() || (text.size() <= 24 && code.match(text).hasMatch())
           || date.match(text).hasMatch();
}

/** The digits of the largest whole number a bound allows, at most ten. */
int digitsOf(double p_bound)
{
    const double largest = std::floor(std::abs(p_bound));
    return largest < 1 ? 1 : std::min(10, int(std::floor(std::log10(largest))) + 1);
}

/** The widest value a person expects a field to show whole: an amount or a number of as
 *  many digits as the field takes (at most ten) with its decimals; nothing for a field of
 *  words. */
QString widestValue(const QLineEdit &p_edit)
{
    const auto number = [](int p_digits, int p_decimals) {
        QString text(p_digits, QLatin1Char('0'));
        if (p_decimals > 0)
            text += QLocale().decimalPoint() + QString(p_decimals, QLatin1Char('0'));
        return text;
    };
    if (const auto *amount = qobject_cast<const AmountEdit *>(p_edit.parentWidget())) {
        const auto *validator = qobject_cast<const AmountValidator *>(p_edit.validator());
        const int decimals = amount->precision() < 0 ? 2 : amount->precision();
        return number(validator ? digitsOf(std::max(std::abs(validator->top()), std::abs(validator->bottom()))) : 10,
                      decimals);
    }
    if (const auto *real = qobject_cast<const QDoubleValidator *>(p_edit.validator()))
        return number(digitsOf(std::max(std::abs(real->top()), std::abs(real->bottom()))), std::min(2, real->decimals()));
    if (const auto *whole = qobject_cast<const QIntValidator *>(p_edit.validator()))
        return number(digitsOf(std::max(std::abs(double(whole->top())), std::abs(double(whole->bottom())))), 0);
    return QString();
}

class Check
{
public:
    explicit Check(const QWidget &p_window)
        : m_window(p_window),
          m_screen(p_window.screen() ? p_window.screen()->availableGeometry() : QRect(0, 0, 1366, 768))
    {
    }

    QStringList run()
    {
        checkWindow();
        const QList<QWidget *> widgets = m_window.findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (!widget->isVisible() || widget->window() != &m_window || widget->size().isEmpty())
                continue;
            checkText(*widget);
            checkField(*widget);
            if (auto *bar = qobject_cast<QTabBar *>(widget))
                checkTabs(*bar);
            if (auto *view = qobject_cast<QAbstractItemView *>(widget))
                checkView(*view);
            if (auto *area = qobject_cast<QScrollArea *>(widget))
                checkScrollArea(*area);
            if (auto *splitter = qobject_cast<QSplitter *>(widget))
                checkPanes(*splitter);
        }
        return m_faults;
    }

private:
    void fault(const QWidget *p_widget, const QString &p_what) { m_faults << nameOf(p_widget) + QStringLiteral(": ") + p_what; }

    /** How much taller or wider the window may still become on the screen, beside the
     *  room the program keeps for a window manager's frame and title bar. */
    int roomHigh() const
    {
        return m_screen.height()
               - std::max(m_window.frameGeometry().height(), m_window.height() + WindowGeometry::FrameRoom.height());
    }
    int roomWide() const
    {
        return m_screen.width()
               - std::max(m_window.frameGeometry().width(), m_window.width() + WindowGeometry::FrameRoom.width());
    }

    void checkWindow()
    {
        const QRect frame = m_window.frameGeometry();
        if (frame.width() > m_screen.width() || frame.height() > m_screen.height())
            fault(&m_window, QStringLiteral("the window is %1 x %2, larger than the screen's %3 x %4")
                                 .arg(frame.width()).arg(frame.height()).arg(m_screen.width()).arg(m_screen.height()));
        else if (!m_screen.contains(frame))
            fault(&m_window, QStringLiteral("the window reaches past the screen (%1, %2, %3 x %4)")
                                 .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
        const QSize needed = m_window.minimumSizeHint();
        if (m_window.layout() && (m_window.width() < needed.width() || m_window.height() < needed.height()))
            fault(&m_window, QStringLiteral("the window is %1 x %2, smaller than its form's %3 x %4")
                                 .arg(m_window.width()).arg(m_window.height()).arg(needed.width()).arg(needed.height()));
        checkTitle(frame.width());
    }

    /** A window its user cannot widen (a message box) shows its whole title in the frame's
     *  title bar, beside the frame's icon and buttons, wherever the screen is wide enough
     *  for it. A title bar writes in bold. */
    void checkTitle(int p_frameWidth)
    {
        const QString title = m_window.windowTitle();
        if (title.isEmpty() || m_window.minimumWidth() != m_window.maximumWidth())
            return;
        QFont bold = m_window.font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(title) + TitleBarButtons;
        if (p_frameWidth < needed && needed <= m_screen.width())
            fault(&m_window, QStringLiteral("the title \"%1\" needs %2 pixels of a title bar, the window is %3 wide and "
                                            "cannot be widened")
                                 .arg(title).arg(needed).arg(p_frameWidth));
    }

    bool cut(const QWidget &p_widget, const QString &p_text, int p_needed)
    {
        if (p_widget.width() >= p_needed)
            return false;
        fault(&p_widget, QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(p_text).arg(p_needed).arg(p_widget.width()));
        return true;
    }

    /** A title that shortens a name: it does so only while no width is to be had (from a
     *  wider window, or from the pane beside it in a splitter), and never cuts its own
     *  words. */
    void checkElided(const ElidedLabel &p_label)
    {
        const int whole = p_label.QLabel::minimumSizeHint().width();
        const int lacking = whole - p_label.width();
        const int room = std::max(roomWide(), spareBeside(p_label, Qt::Horizontal));
        if (lacking > 0 && lacking <= room)
            fault(&p_label, QStringLiteral("\"%1\" is shortened by %2 pixels while %3 pixels are to be had")
                                .arg(p_label.text()).arg(lacking).arg(room));
        // Measured as painted: a title's name stands after tabs.
        const QMargins margins = p_label.contentsMargins();
        const auto needs = [&](const QString &p_text) {
            return p_label.fontMetrics().size(Qt::TextSingleLine | Qt::TextExpandTabs, p_text).width()
                   + 2 * p_label.margin() + margins.left() + margins.right();
        };
        const QString own = p_label.ownWords();
        if (!own.isEmpty() && p_label.width() < needs(own))
            fault(&p_label, QStringLiteral("cuts its own words \"%1\": they need %2 pixels, it has %3").arg(own).arg(needs(own)).arg(p_label.width()));
        else if (const QString shown = p_label.shownText(); p_label.width() < needs(shown))
            fault(&p_label, QStringLiteral("paints \"%1\" past its edge: it needs %2 pixels, it has %3").arg(shown).arg(needs(shown)).arg(p_label.width()));
    }

    /** A label of lines that do not wrap, lower than they are: their tops or feet cut. */
    bool checkLow(const QLabel &p_label)
    {
        const int needed = p_label.QLabel::minimumSizeHint().height();
        if (p_label.height() >= needed)
            return false;
        fault(&p_label, QStringLiteral("\"%1\" is %2 pixels high, its lines need %3")
                            .arg(p_label.text().left(60)).arg(p_label.height()).arg(needed));
        return true;
    }

    /** A text that wraps onto more lines than its label has room for. */
    bool checkWrapped(const QLabel &p_label)
    {
        const int needed = p_label.heightForWidth(p_label.width());
        if (needed <= p_label.height() + 1)
            return false;
        fault(&p_label, QStringLiteral("\"%1\" needs %2 pixels of height, has %3")
                            .arg(p_label.text().left(60)).arg(needed).arg(p_label.height()));
        return true;
    }

    /** The part of the widget that the widgets around it leave in view, in its own
     *  coordinates: a child shows only inside its parent. A widget in the viewport of a
     *  scroll area counts whole: it scrolls into view (a form that scrolls while there is
     *  room is a fault of its own). */
    QRect shownRect(const QWidget &p_widget) const
    {
        const QPoint origin = p_widget.mapTo(&m_window, QPoint(0, 0));
        QRect shown(origin, p_widget.size());
        for (const QWidget *holder = p_widget.parentWidget(); holder && holder != &m_window; holder = holder->parentWidget()) {
            const auto *area = qobject_cast<const QAbstractScrollArea *>(holder->parentWidget());
            if (area && area->viewport() == holder)
                return p_widget.rect();
            shown &= QRect(holder->mapTo(&m_window, QPoint(0, 0)), holder->size());
        }
        return shown.translated(-origin);
    }

    /** A label whose own size holds its text, placed where what holds it cuts the text
     *  off: lines that wrap past the bottom of their space, words past its edge. */
    void checkShown(const QLabel &p_label)
    {
        const QSize text = p_label.wordWrap() ? QSize(p_label.width(), p_label.heightForWidth(p_label.width()))
                                              : p_label.QLabel::minimumSizeHint();
        const QRect needed = QStyle::alignedRect(p_label.layoutDirection(), p_label.alignment(),
                                                 text.boundedTo(p_label.size()), p_label.rect());
        const QRect shown = shownRect(p_label);
        if (!shown.adjusted(-1, -1, 1, 1).contains(needed))
            fault(&p_label, QStringLiteral("\"%1\" needs %2 x %3 pixels, what holds it shows %4 x %5 of them")
                                .arg(p_label.text().left(60)).arg(needed.width()).arg(needed.height())
                                .arg(shown.intersected(needed).width()).arg(shown.intersected(needed).height()));
    }

    /** A field that cannot show its widest expected value (spin boxes and dates by their
     *  own measure; amounts and numbers of the digits they take; any value it holds). */
    void checkField(QWidget &p_widget)
    {
        if (auto *box = qobject_cast<QAbstractSpinBox *>(&p_widget)) {
            const int needed = box->minimumSizeHint().width();
            if (box->width() < needed)
                fault(box, QStringLiteral("\"%1\": its widest value needs %2 pixels, it has %3")
                               .arg(box->text()).arg(needed).arg(box->width()));
            return;
        }
        auto *edit = qobject_cast<QLineEdit *>(&p_widget);
        if (!edit || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            return;
        QString widest = widestValue(*edit);
        const QFontMetrics metrics = edit->fontMetrics();
        if (isValue(edit->text()) && metrics.horizontalAdvance(edit->text()) > metrics.horizontalAdvance(widest))
            widest = edit->text();
        if (widest.isEmpty())
            return;
        const QMargins text = edit->textMargins();
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        // The line edit keeps two pixels on each side of its text, and one for the cursor.
        const int room = edit->contentsRect().width() - 2 * frame - text.left() - text.right() - 4;
        const int needed = metrics.horizontalAdvance(widest) + 1;
        if (room < needed)
            fault(edit, QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(widest).arg(needed).arg(room));
    }

    void checkText(QWidget &p_widget)
    {
        if (auto *label = qobject_cast<QLabel *>(&p_widget)) {
            if (label->text().isEmpty())
                return;
            if (!label->wordWrap() && checkLow(*label))
                return;
            if (const auto *elided = qobject_cast<ElidedLabel *>(label))
                checkElided(*elided);
            else if (label->wordWrap() ? !checkWrapped(*label) : !cut(*label, label->text(), label->QLabel::minimumSizeHint().width()))
                checkShown(*label);
        } else if (qobject_cast<QCheckBox *>(&p_widget) || qobject_cast<QRadioButton *>(&p_widget)) {
            const auto *button = static_cast<QAbstractButton *>(&p_widget);
            if (!button->text().isEmpty())
                cut(*button, plain(button->text()), button->minimumSizeHint().width());
        } else if (auto *button = qobject_cast<QPushButton *>(&p_widget)) {
            if (!button->text().isEmpty())
                checkButton(*button);
        } else if (auto *combo = qobject_cast<QComboBox *>(&p_widget)) {
            if (!combo->isEditable() && !combo->currentText().isEmpty()) {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                int contents = combo->fontMetrics().horizontalAdvance(combo->currentText());
                if (!combo->itemIcon(combo->currentIndex()).isNull())
                    contents += combo->iconSize().width() + 4;
                const QSize needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                                      QSize(contents, combo->fontMetrics().height()), combo);
                // The style rounds by a pixel; a name longer than a form gives its field
                // is cut only where the window could be wide enough for it.
                const int lacking = needed.width() - combo->width();
                // Nor where the pane beside has the width; and a box that cannot shorten
                // its name with "…" cuts it off, wherever it stands.
                if (lacking > 1 && (lacking <= roomWide() || lacking <= spareBeside(*combo, Qt::Horizontal)))
                    cut(*combo, combo->currentText(), needed.width());
                else if (lacking > 1 && !qobject_cast<const ElidingComboBox *>(combo))
                    fault(combo, QStringLiteral("cuts \"%1\" off with no \"…\": it needs %2 pixels, has %3")
                                     .arg(combo->currentText()).arg(needed.width()).arg(combo->width()));
            }
        } else if (auto *box = qobject_cast<QGroupBox *>(&p_widget)) {
            const QSize needed = box->minimumSizeHint();
            if (box->width() < needed.width() || box->height() < needed.height())
                fault(box, QStringLiteral("\"%1\" is %2 x %3, smaller than its form's %4 x %5")
                               .arg(box->title()).arg(box->width()).arg(box->height()).arg(needed.width()).arg(needed.height()));
        }
    }

    /** Panes of a splitter lie one after the other: a pane given more than its share (its
     *  least grown while the splitter laid it out) covers the next. */
    void checkPanes(const QSplitter &p_splitter)
    {
        const bool vertical = p_splitter.orientation() == Qt::Vertical;
        const QWidget *before = nullptr;
        for (int pane = 0; pane < p_splitter.count(); ++pane) {
            const QWidget *widget = p_splitter.widget(pane);
            if (!widget->isVisible() || widget->size().isEmpty())
                continue;
            const int reach = before ? (vertical ? before->geometry().bottom() : before->geometry().right()) : -1;
            if (before && reach >= (vertical ? widget->y() : widget->x()))
                fault(widget, QStringLiteral("is covered by the pane before it by %1 pixels")
                                  .arg(reach + 1 - (vertical ? widget->y() : widget->x())));
            before = widget;
        }
    }

    /** Whether the room the style gives a push button's label holds its icon and every
     *  line of its text. */
    void checkButton(const QPushButton &p_button)
    {
        QStyleOptionButton option;
        option.initFrom(&p_button);
        option.text = p_button.text();
        option.icon = p_button.icon();
        option.iconSize = p_button.iconSize();
        if (p_button.menu())
            option.features |= QStyleOptionButton::HasMenu;
        if (p_button.isFlat())
            option.features |= QStyleOptionButton::Flat;
        const QRect room = p_button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &p_button);
        int text = 0;
        for (const QString &line : plain(p_button.text()).split(QLatin1Char('\n')))
            text = std::max(text, p_button.fontMetrics().horizontalAdvance(line));
        int needed = text;
        if (!p_button.icon().isNull())
            needed += p_button.iconSize().width() + 4;
        if (p_button.menu())
            needed += p_button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &p_button);
        if (room.width() < needed)
            fault(&p_button, QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                 .arg(plain(p_button.text()).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                                 .arg(needed).arg(room.width()));
        // And the height of its lines: the style centres them, cutting the first line's top
        // and the last one's foot alike.
        const int lines = int(p_button.text().count(QLatin1Char('\n'))) + 1;
        const int high = p_button.fontMetrics().height() + (lines - 1) * p_button.fontMetrics().lineSpacing();
        if (room.height() < high)
            fault(&p_button, QStringLiteral("the %1 lines of \"%2\" need %3 pixels of height, have %4")
                                 .arg(lines).arg(plain(p_button.text()).replace(QLatin1Char('\n'), QLatin1Char('|')))
                                 .arg(high).arg(room.height()));
    }

    void checkTabs(const QTabBar &p_bar)
    {
        const bool across = p_bar.shape() == QTabBar::RoundedNorth || p_bar.shape() == QTabBar::RoundedSouth
                            || p_bar.shape() == QTabBar::TriangularNorth || p_bar.shape() == QTabBar::TriangularSouth;
        const int needed = across ? p_bar.sizeHint().width() : p_bar.sizeHint().height();
        const int has = across ? p_bar.width() : p_bar.height();
        if (has < needed) {
            QStringList tabs;
            for (int tab = 0; tab < p_bar.count(); ++tab)
                tabs << p_bar.tabText(tab);
            fault(&p_bar, QStringLiteral("the tabs \"%1\" need %2 pixels, have %3").arg(tabs.join(QStringLiteral("\", \""))).arg(needed).arg(has));
        }
    }

    void checkView(const QAbstractItemView &p_view)
    {
        const QAbstractItemModel *model = p_view.model();
        if (!model)
            return;
        const QHeaderView *header = nullptr;
        if (const auto *table = qobject_cast<const QTableView *>(&p_view))
            header = table->horizontalHeader();
        else if (const auto *tree = qobject_cast<const QTreeView *>(&p_view))
            header = tree->header();
        if (header && !header->isHidden())
            checkHeader(p_view, *header);
        else if (header)
            checkAcross(p_view, header->length() - p_view.viewport()->width());
        else if (qobject_cast<const QListView *>(&p_view))
            checkAcross(p_view, p_view.horizontalScrollBar()->maximum());
        if (header)
            checkCells(p_view, *header);
        if (const auto *list = qobject_cast<const QListView *>(&p_view); list && list->viewMode() == QListView::IconMode)
            checkIconEntries(*list);
        checkRows(p_view);
    }

    /** A list of icons with their names under them (the main window's pages): each name,
     *  wrapped in its cell, stands whole under its icon. */
    void checkIconEntries(const QListView &p_list)
    {
        const QAbstractItemModel &model = *p_list.model();
        for (int row = 0; row < model.rowCount(p_list.rootIndex()); ++row) {
            const QModelIndex index = model.index(row, 0, p_list.rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QSize cell = p_list.gridSize().isValid() ? p_list.gridSize() : p_list.visualRect(index).size();
            const int icon = index.data(Qt::DecorationRole).value<QIcon>().actualSize(p_list.iconSize()).height();
            const int flags = Qt::AlignHCenter | (p_list.wordWrap() ? Qt::TextWordWrap : 0);
            const int needed = icon + p_list.fontMetrics().boundingRect(QRect(0, 0, cell.width(), 4096), flags, text).height();
            if (needed > cell.height())
                fault(&p_list, QStringLiteral("the entry \"%1\" needs %2 pixels high under its icon, has %3")
                                   .arg(text).arg(needed).arg(cell.height()));
            // A list that does not scroll across shows each entry within its width: not
            // under its scroll bar.
            const QRect shown = p_list.visualRect(index);
            const int past = shown.right() + 1 - p_list.viewport()->width();
            if (p_list.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && past > 0)
                fault(&p_list, QStringLiteral("the entry \"%1\" reaches %2 pixels past the list's edge%3")
                                   .arg(text).arg(past)
                                   .arg(p_list.verticalScrollBar()->isVisible() ? QStringLiteral(", under its scroll bar") : QString()));
        }
    }

    /** The part of the column that the viewport shows; 0 when none, and when the column
     *  runs past an edge of the viewport: it is scrolled, not cut (a list that scrolls
     *  while width is to spare is a fault of its own). */
    static int shownWidth(const QAbstractItemView &p_view, const QHeaderView &p_header, int p_column)
    {
        const int left = p_header.sectionViewportPosition(p_column);
        const int right = left + p_header.sectionSize(p_column);
        if (left < 0 || right > p_view.viewport()->width())
            return 0;
        return right - left;
    }

    void checkHeader(const QAbstractItemView &p_view, const QHeaderView &p_header)
    {
        for (int column = 0; column < p_header.count(); ++column) {
            if (p_header.isSectionHidden(column))
                continue;
            const int shown = shownWidth(p_view, p_header, column);
            const int needed = ColumnFit::titleWidth(p_header, column);
            // A title longer than the whole view is shortened where its column takes it all.
            if (shown > 0 && shown < needed && shown < p_view.viewport()->width())
                fault(&p_view, QStringLiteral("the title \"%1\" of column %2 needs %3 pixels, has %4")
                                   .arg(p_view.model()->headerData(column, Qt::Horizontal).toString())
                                   .arg(column).arg(needed).arg(shown));
        }
        // A column wider than the list shows it: no scrolling brings its title and values
        // whole into view.
        for (int column = 0; column < p_header.count(); ++column) {
            if (!p_header.isSectionHidden(column) && p_header.sectionSize(column) > p_view.viewport()->width())
                fault(&p_view, QStringLiteral("column %1 \"%2\" is %3 pixels wide, the list shows %4: it never reads whole")
                                   .arg(column).arg(p_view.model()->headerData(column, Qt::Horizontal).toString())
                                   .arg(p_header.sectionSize(column)).arg(p_view.viewport()->width()));
        }
        // Columns beyond the right edge while a neighbouring pane of a splitter could give
        // the width they lack.
        const int lacking = p_header.length() - p_view.viewport()->width();
        if (lacking <= 0)
            return;
        const int spare = spareBeside(p_view, Qt::Horizontal);
        if (spare >= lacking)
            fault(&p_view, QStringLiteral("%1 pixels of columns are hidden while the pane beside has %2 to spare")
                               .arg(lacking).arg(spare));
        // Or while the window could be wide enough for them.
        else if (lacking <= roomWide())
            fault(&p_view, QStringLiteral("%1 pixels of columns are hidden while the window could be %2 pixels wider")
                               .arg(lacking).arg(roomWide()));
        // Or while a pane beside it takes more width than they lack, where the height would
        // hold that pane below the list.
        else if (const int pane = widestBelowable(p_view, threeRowsHigh(p_view)); pane >= lacking)
            fault(&p_view, QStringLiteral("%1 pixels of columns are hidden while a pane beside takes %2, which could "
                                          "stand below it")
                               .arg(lacking).arg(pane));
    }

    /** A list without column titles (a list of names, a tree) that scrolls its entries
     *  sideways by p_lacking pixels: only where no width is to be had, from a wider window
     *  or from the pane beside. */
    void checkAcross(const QAbstractItemView &p_view, int p_lacking)
    {
        if (p_lacking <= 0)
            return;
        if (const int spare = spareBeside(p_view, Qt::Horizontal); spare >= p_lacking)
            fault(&p_view, QStringLiteral("its entries scroll sideways by %1 pixels while the pane beside has %2 to spare")
                               .arg(p_lacking).arg(spare));
        else if (p_lacking <= roomWide())
            fault(&p_view, QStringLiteral("its entries scroll sideways by %1 pixels while the window could be %2 pixels "
                                          "wider")
                               .arg(p_lacking).arg(roomWide()));
    }

    /** How much higher (less than 0: lower) than it stands the list would be, showing three
     *  whole rows (or as many as it has): what it keeps wherever it stands. */
    static int threeRowsHigh(const QAbstractItemView &p_view)
    {
        const int rows = p_view.model() ? std::min(p_view.model()->rowCount(p_view.rootIndex()), 3) : 0;
        const int row = rows > 0 ? p_view.visualRect(p_view.model()->index(0, 0, p_view.rootIndex())).height() : 0;
        return rows * row - p_view.viewport()->height();
    }

    /** The width of the widest pane beside the widget in a horizontal splitter that holds
     *  it, of those whose least height fits below the widget's pane in the splitter's
     *  height, the widget p_taller pixels higher than it stands (the panes of a list's own
     *  category tree aside: they are part of the list). */
    int widestBelowable(const QWidget &p_widget, int p_taller) const
    {
        int widest = 0;
        for (const QWidget *pane = &p_widget; pane && pane != &m_window; pane = pane->parentWidget()) {
            const auto *splitter = qobject_cast<const QSplitter *>(pane->parentWidget());
            if (!splitter || splitter->orientation() != Qt::Horizontal || splitter->inherits("KELVORTable"))
                continue;
            for (int other = 0; other < splitter->count(); ++other) {
                const QWidget *neighbour = splitter->widget(other);
                if (neighbour == pane || neighbour->isHidden())
                    continue;
                const int below = std::max(pane->minimumSizeHint().height(), pane->height() + p_taller)
                                  + splitter->handleWidth() + neighbour->minimumSizeHint().height();
                if (below <= splitter->height())
                    widest = std::max(widest, neighbour->width());
            }
        }
        return widest;
    }

    /** The most width (or height) a neighbouring pane of a splitter that holds the widget
     *  has beyond what it asks for (its form's least, the size it would like, or the width
     *  of the columns of the lists it holds). */
    int spareBeside(const QWidget &p_widget, Qt::Orientation p_orientation) const
    {
        int most = 0;
        for (const QWidget *pane = &p_widget; pane && pane != &m_window; pane = pane->parentWidget()) {
            const auto *splitter = qobject_cast<const QSplitter *>(pane->parentWidget());
            if (!splitter || splitter->orientation() != p_orientation)
                continue;
            for (int other = 0; other < splitter->count(); ++other) {
                const QWidget *neighbour = splitter->widget(other);
                if (neighbour == pane || neighbour->isHidden())
                    continue;
                QSize asked = neighbour->minimumSizeHint().expandedTo(neighbour->sizeHint()).expandedTo(neighbour->minimumSize());
                // A pane of lists asks for the width of each list's columns too (the lists
                // shown: of a tool box's pages, the one on the page open), its names whole
                // where it fits its columns (the name column takes the width the others
                // leave, which it does not ask for). A list whose columns are fitted asks
                // for no more than the least width that shows its names whole: the rest of
                // what it would like (its figures' first widths) it lends its names.
                QList<const QAbstractItemView *> lists = neighbour->findChildren<const QAbstractItemView *>();
                lists.prepend(qobject_cast<const QAbstractItemView *>(neighbour));
                // The most the lists would like (their names whole, their figures at their
                // first widths), and the least that shows their names.
                int wholeNames = 0;
                int leastNames = 0;
                for (const QAbstractItemView *list : std::as_const(lists)) {
                    const auto *table = qobject_cast<const QTableView *>(list);
                    const auto *tree = qobject_cast<const QTreeView *>(list);
                    const QHeaderView *header = table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
                    if (!header || !list->isVisible())
                        continue;
                    int wanted = header->length() + neighbour->width() - list->viewport()->width();
                    if (const ColumnFit *fit = ColumnFit::of(list)) {
                        const int around = neighbour->width() - list->width();
                        wanted = fit->leastWidthForWholeNames() - fit->unshownScrollBar() + around;
                        // As the list's size hint asks, a scroll bar counted.
                        wholeNames = std::max(wholeNames, fit->widthForWholeNames() + around);
                    }
                    leastNames = std::max(leastNames, wanted);
                }
                // A pane that would like no more than that asks only for what it needs.
                if (wholeNames > 0 && neighbour->sizeHint().width() <= wholeNames)
                    asked.setWidth(neighbour->minimumSizeHint().expandedTo(neighbour->minimumSize()).width());
                asked.setWidth(std::max(asked.width(), leastNames));
                // And the height of its rows, up to ten (of the list of most rows it holds,
                // not its category tree): what a page gives its list first.
                const QAbstractItemView *rowsList = nullptr;
                const auto rowsOf = [](const QAbstractItemView *p_view) {
                    return p_view && p_view->isVisible() && p_view->model() ? p_view->model()->rowCount(p_view->rootIndex()) : 0;
                };
                for (const QAbstractItemView *view : std::as_const(lists)) {
                    if (rowsOf(view) > rowsOf(rowsList))
                        rowsList = view;
                }
                if (rowsList) {
                    const auto *rowsTable = qobject_cast<const QTableView *>(rowsList);
                    const int rows = std::min(rowsOf(rowsList), 10);
                    const int row = rowsList->visualRect(rowsList->model()->index(0, 0, rowsList->rootIndex())).height()
                                    + (rowsTable && rowsTable->showGrid() ? 1 : 0);
                    asked.setHeight(std::max(asked.height(), rows * row + neighbour->height() - rowsList->viewport()->height()));
                }
                const int spare = p_orientation == Qt::Horizontal ? neighbour->width() - asked.width()
                                                                  : neighbour->height() - asked.height();
                most = std::max(most, spare);
            }
        }
        return most;
    }

    /** The width each column shows beyond what its title and its widest value (of every
     *  row shown by the list, at most a few hundred) need: what it could give a column
     *  that cuts its text. 0 for a column hidden or not wholly in view. */
    static QList<int> slackOf(const QAbstractItemView &p_view, const QHeaderView &p_header)
    {
        const auto *tree = qobject_cast<const QTreeView *>(&p_view);
        const auto *table = qobject_cast<const QTableView *>(&p_view);
        const int grid = table && table->showGrid() ? 1 : 0;
        QList<int> needed(p_header.count(), 0);
        for (int column = 0; column < p_header.count(); ++column)
            needed[column] = ColumnFit::titleWidth(p_header, column);
        QModelIndex row = p_view.model()->index(0, 0, p_view.rootIndex());
        for (int rows = 0; row.isValid() && rows < 500; ++rows) {
            for (int column = 0; column < p_header.count(); ++column) {
                const QModelIndex cell = row.siblingAtColumn(column);
                if (!cell.isValid() || p_view.indexWidget(cell))
                    continue;
                // A tree's first column starts after the branches.
                const int indent = tree ? std::max(0, p_view.visualRect(cell).left() - p_header.sectionViewportPosition(column)) : 0;
                needed[column] = std::max(needed.at(column), p_view.sizeHintForIndex(cell).width() + grid + indent);
            }
            row = tree ? tree->indexBelow(row) : row.sibling(row.row() + 1, 0);
        }
        QList<int> slack(p_header.count(), 0);
        for (int column = 0; column < p_header.count(); ++column) {
            if (!p_header.isSectionHidden(column) && shownWidth(p_view, p_header, column) > 0)
                slack[column] = std::max(0, p_header.sectionSize(column) - needed.at(column));
        }
        return slack;
    }

    void checkCells(const QAbstractItemView &p_view, const QHeaderView &p_header)
    {
        const bool free = p_header.length() < p_view.viewport()->width() - 1;
        const int spare = spareBeside(p_view, Qt::Horizontal);
        const QList<int> slack = slackOf(p_view, p_header);
        const auto slackBeside = [&slack](int p_column) {
            int most = 0;
            int widest = -1;
            for (int column = 0; column < slack.size(); ++column) {
                if (column != p_column && slack.at(column) > most) {
                    most = slack.at(column);
                    widest = column;
                }
            }
            return std::pair(most, widest);
        };
        QModelIndex row = p_view.indexAt(QPoint(1, 1));
        const int bottom = p_view.viewport()->height();
        const auto *tree = qobject_cast<const QTreeView *>(&p_view);
        const auto *table = qobject_cast<const QTableView *>(&p_view);
        const int grid = table && table->showGrid() ? 1 : 0;
        for (int rows = 0; row.isValid() && rows < 200; ++rows) {
            const QRect rowRect = p_view.visualRect(row);
            if (rowRect.top() >= bottom)
                break;
            for (int column = 0; column < p_header.count(); ++column) {
                if (p_header.isSectionHidden(column) || shownWidth(p_view, p_header, column) == 0)
                    continue;
                const QModelIndex cell = row.siblingAtColumn(column);
                const QString text = cell.data().toString();
                if (text.isEmpty() || p_view.indexWidget(cell))
                    continue;
                QRect rect = p_view.visualRect(cell);
                if (table)
                    rect.setWidth(p_header.sectionSize(column) - grid);
                rect = rect.intersected(p_view.viewport()->rect());
                const int needed = p_view.sizeHintForIndex(cell).width();
                // A name may be shortened where the window has no room for it: not while
                // another column of the list has width it does not use.
                const auto [besideSlack, besideColumn] = slackBeside(column);
                if (rect.width() < needed && (free || isValue(text) || needed - rect.width() <= spare || besideSlack > 0))
                    fault(&p_view, QStringLiteral("\"%1\" (column \"%2\") needs %3 pixels, has %4%5")
                                       .arg(text, p_view.model()->headerData(column, Qt::Horizontal).toString())
                                       .arg(needed).arg(rect.width())
                                       .arg(free                        ? QStringLiteral(" while the list leaves width unused")
                                            : needed - rect.width() <= spare ? QStringLiteral(" while the pane beside has width to spare")
                                            : besideSlack > 0
                                                ? QStringLiteral(" while column \"%1\" has %2 pixels it does not use")
                                                      .arg(p_view.model()->headerData(besideColumn, Qt::Horizontal).toString())
                                                      .arg(besideSlack)
                                                : QString()));
            }
            if (tree)
                row = tree->indexBelow(row);
            else
                row = row.sibling(row.row() + 1, 0);
        }
    }

    void checkRows(const QAbstractItemView &p_view)
    {
        const int rows = p_view.model()->rowCount(p_view.rootIndex());
        if (rows == 0)
            return;
        const int rowHeight = std::max(1, p_view.visualRect(p_view.model()->index(0, 0, p_view.rootIndex())).height());
        const int wanted = std::min(rows, 3);
        const int lacking = wanted * rowHeight - p_view.viewport()->height();
        if (lacking > 0 && lacking <= roomHigh())
            fault(&p_view, QStringLiteral("shows %1 of %2 rows while the window could be %3 pixels taller")
                               .arg(p_view.viewport()->height() / rowHeight).arg(rows).arg(roomHigh()));
        else if (lacking > 0)
            fault(&p_view, QStringLiteral("shows %1 of %2 rows, fewer than three whole")
                               .arg(p_view.viewport()->height() / rowHeight).arg(rows));
    }

    void checkScrollArea(const QScrollArea &p_area)
    {
        const int down = p_area.verticalScrollBar()->maximum();
        if (down > 0 && down <= roomHigh())
            fault(&p_area, QStringLiteral("its form scrolls by %1 pixels while the window could be %2 pixels taller")
                               .arg(down).arg(roomHigh()));
        // An area that holds still (the facts of a page's chosen object, which scroll rather
        // than move the page's buttons under the pointer) takes no room from the pane beside.
        else if (const int spare = spareBeside(p_area, Qt::Vertical);
                 down > 0 && spare >= down && !p_area.property("holdsStill").toBool())
            fault(&p_area, QStringLiteral("its form scrolls by %1 pixels while the pane beside has %2 to spare")
                               .arg(down).arg(spare));
        const int across = p_area.horizontalScrollBar()->maximum();
        if (across > 0 && across <= roomWide())
            fault(&p_area, QStringLiteral("its form scrolls by %1 pixels while the window could be %2 pixels wider")
                               .arg(across).arg(roomWide()));
        checkWholeLine(p_area);
        checkRowsWhole(p_area);
        checkButtonsInView(p_area);
    }

    /** A form that scrolls down shows its lines whole at the foot of its area: a line cut
     *  there reads as a half line of text (a list inside the form, higher than the area,
     *  aside). */
    void checkRowsWhole(const QScrollArea &p_area)
    {
        const QWidget *form = p_area.widget();
        if (!form || p_area.verticalScrollBar()->maximum() <= 0)
            return;
        const QRect view = p_area.viewport()->rect();
        for (const QWidget *line : form->findChildren<QWidget *>()) {
            if (!line->isVisibleTo(form) || line->size().isEmpty() || !isLine(*line, *form) || line->height() > view.height())
                continue;
            const QRect shown(line->mapTo(p_area.viewport(), QPoint(0, 0)), line->size());
            if (shown.top() < view.bottom() && shown.bottom() > view.bottom()) {
                fault(line, QStringLiteral("is cut at the foot of its scroll area: it stands at %1 to %2, the area shows 0 "
                                           "to %3")
                                .arg(shown.top()).arg(shown.bottom()).arg(view.bottom()));
                return;
            }
        }
    }

    /** Whether the widget is a line of a form a person reads: a text, a field, a button
     *  (not a part of a list or of a scroll area inside the form). */
    static bool isLine(const QWidget &p_widget, const QWidget &p_form)
    {
        for (const QWidget *holder = p_widget.parentWidget(); holder && holder != &p_form; holder = holder->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea *>(holder))
                return false;
        }
        if (const auto *label = qobject_cast<const QLabel *>(&p_widget))
            return !label->text().isEmpty();
        return qobject_cast<const QLineEdit *>(&p_widget) || qobject_cast<const QAbstractButton *>(&p_widget)
               || qobject_cast<const QComboBox *>(&p_widget) || qobject_cast<const QAbstractSpinBox *>(&p_widget);
    }

    /** A form that scrolls shows at least one of its lines whole, where it is: an area
     *  lower than a line shows only parts of lines, whichever way it scrolls. */
    void checkWholeLine(const QScrollArea &p_area)
    {
        const QWidget *form = p_area.widget();
        if (!form || p_area.verticalScrollBar()->maximum() <= 0)
            return;
        const QRect view = p_area.viewport()->rect();
        int lowest = 0;
        for (const QWidget *line : form->findChildren<QWidget *>()) {
            if (!line->isVisibleTo(form) || line->size().isEmpty() || !isLine(*line, *form))
                continue;
            const QRect shown(line->mapTo(p_area.viewport(), QPoint(0, 0)), line->size());
            if (view.contains(shown))
                return;
            lowest = lowest == 0 ? line->height() : std::min(lowest, line->height());
        }
        if (lowest > 0)
            fault(&p_area, QStringLiteral("shows %1 pixels of its form's height, no whole line of it (its lowest line "
                                          "needs %2)")
                               .arg(view.height()).arg(lowest));
    }

    /** The buttons that finish a form (its default button and those on its row) stand in
     *  sight: a form that scrolls keeps them out of its scroll area, not below its end. */
    void checkButtonsInView(const QScrollArea &p_area)
    {
        const QWidget *form = p_area.widget();
        if (!form)
            return;
        const QList<QPushButton *> buttons = form->findChildren<QPushButton *>();
        const QRect view = p_area.viewport()->rect();
        for (const QPushButton *finishing : buttons) {
            if (!finishing->isDefault() || !finishing->isVisibleTo(form))
                continue;
            const QRect row = finishing->geometry();
            for (const QPushButton *button : buttons) {
                const QRect rect = button->geometry();
                if (button->parentWidget() != finishing->parentWidget() || !button->isVisibleTo(form)
                    || rect.center().y() < row.top() || rect.center().y() > row.bottom())
                    continue;
                const QRect shown(button->mapTo(p_area.viewport(), QPoint(0, 0)), button->size());
                if (!view.contains(shown))
                    fault(button, QStringLiteral("\"%1\" stands at %2 to %3 of its scroll area, which shows 0 to %4")
                                      .arg(plain(button->text())).arg(shown.top()).arg(shown.bottom()).arg(view.bottom()));
            }
        }
    }

    const QWidget &m_window;
    const QRect m_screen;
    QStringList m_faults;
};

} // namespace

QStringList illegible(const QWidget &p_window)
{
    return Check(p_window).run();
}

} // namespace KelvorTest
