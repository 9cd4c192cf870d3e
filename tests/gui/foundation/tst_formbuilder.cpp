/*
 * Checks a builder that fills a window with named fields, groups, tabs, strips, splitters and
 * buttons. Most tests build one sample editor, which declares each kind of control once, and then
 * look at its object names, layouts or on-screen positions. The tests on positions show the window
 * and wait for it first, since geometry is settled only then. Cases that the sample does not
 * cover, such as flowing buttons or a window that already has a layout, build a small window of
 * their own.
 */
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "foundation/formbuilder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace FormBuilderTests {

using KelvorTest::named;

namespace {

/** The form layouts directly in the layout, in order. */
QList<QFormLayout *> formsIn(const QLayout &p_layout)
{
    QList<QFormLayout *> forms;
    for (int i = 0; i < p_layout.count(); ++i) {
        // layout() is null for an item that holds a widget or a spacer, and qobject_cast passes
        // null through, so those are skipped. Forms nested deeper, such as the one inside a group,
        // are not counted.
        if (auto *form = qobject_cast<QFormLayout *>(p_layout.itemAt(i)->layout()))
            forms << form;
    }
    return forms;
}

/** An editor declared the way a window's createUI declares its controls. */
struct Editor
{
    // The order of the calls is what the tests check: the strip must land below the tabs, and the
    // buttons below the splitter. The builder is local and gone when the constructor ends, while
    // the widgets live on in the window.
    Editor()
    {
        FormBuilder form(&window);
        name = form.field<QLineEdit>(QStringLiteral("&Name :"), "name");
        active = form.row(QStringLiteral("&Active :"), new QCheckBox, "active");
        // The callback receives a builder for the inside of the group, so the field is added there
        // and not to the window's own form.
        form.group(QStringLiteral("Address"), "address", [this](FormBuilder &p_group) {
            city = p_group.field<QLineEdit>(QStringLiteral("&City :"), "city");
        });
        // Pages come in two shapes: a ready widget with its name last, or a name with a callback
        // that fills a page made by the builder.
        tabs = form.tabs("tabs", {{QStringLiteral("&Notes"), new QPlainTextEdit, "notes"},
                                    {QStringLiteral("&Phones"), "phones", [this](FormBuilder &p_page) {
                                         phone = p_page.field<QLineEdit>(QStringLiteral("&Home :"), "phone");
                                     }}});
        form.beside([this](FormBuilder &p_strip) {
            p_strip.add(new QLabel(QStringLiteral("left")), "left");
            p_strip.below([](FormBuilder &p_column) {
                p_column.add(new QLabel(QStringLiteral("top")), "top");
                p_column.add(new QLabel(QStringLiteral("bottom")), "bottom");
            });
        });
        splitter = form.splitter("panes", Qt::Horizontal,
                                 {{new QLabel(QStringLiteral("list")), "list"}, {new QLabel(QStringLiteral("page")), "page"}});
        form.spacing(4);
        add = form.button(QStringLiteral("&Add"), QStringLiteral("list-add.png"), "add");
        remove = form.button(QStringLiteral("&Remove"), QString(), "remove");
        layout = form.layout();
    }

    // Owns the widgets the pointers below refer to, so they stay valid as long as the Editor does
    // and must not be deleted on their own.
    QWidget window;
    QLineEdit *name = nullptr;
    QCheckBox *active = nullptr;
    QLineEdit *city = nullptr;
    QLineEdit *phone = nullptr;
    QTabWidget *tabs = nullptr;
    QSplitter *splitter = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    QBoxLayout *layout = nullptr;
};

} // namespace

class TestFormBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPlacedWidgetHasItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("inside"); // the name of the nearest named ancestor
        QTest::newRow("a field made by the form") << "name" << "QLineEdit" << "";
        QTest::newRow("a field made elsewhere") << "active" << "QCheckBox" << "";
        QTest::newRow("a row's label") << "nameLabel" << "QLabel" << "";
        QTest::newRow("a group") << "address" << "QGroupBox" << "";
        QTest::newRow("a field of a group") << "city" << "QLineEdit" << "address";
        QTest::newRow("tabs") << "tabs" << "QTabWidget" << "";
        QTest::newRow("a page made elsewhere") << "notes" << "QPlainTextEdit" << "tabs";
        QTest::newRow("a page the form filled") << "phones" << "QWidget" << "tabs";
        QTest::newRow("a field of a page") << "phone" << "QLineEdit" << "phones";
        QTest::newRow("a strip's widget") << "top" << "QLabel" << "";
        QTest::newRow("a splitter") << "panes" << "QSplitter" << "";
        QTest::newRow("a pane") << "page" << "QLabel" << "panes";
        QTest::newRow("a button") << "add" << "QPushButton" << "";
    }
    void everyPlacedWidgetHasItsName()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, inside);
        Editor editor;
        QWidget *widget = named<QWidget>(&editor.window, qPrintable(name));
        QVERIFY(widget);
        // className() gives the exact class, so a subclass put in place of the expected type would
        // fail here.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), type);
        // Climbs to the nearest ancestor with a name of its own. For "notes" the climb passes the
        // tab widget's internal page stack and stops at "tabs". The window ends the loop, so the
        // parent never runs out.
        QWidget *ancestor = widget->parentWidget();
        // The toolkit's own parts (a tab widget's page stack) are named "qt_...".
        while (ancestor != &editor.window
               && (ancestor->objectName().isEmpty() || ancestor->objectName().startsWith(QLatin1String("qt_"))))
            ancestor = ancestor->parentWidget();
        QCOMPARE(ancestor == &editor.window ? QString() : ancestor->objectName(), inside);
    }

    void rowsShareOneFormWithTheirLabelsAsBuddies()
    {
        Editor editor;
        const QList<QFormLayout *> forms = formsIn(*editor.layout);
        QCOMPARE(forms.size(), 1);
        // The two rows are the name and the active box; the city and the phone sit in the forms of
        // their group and page.
        QCOMPARE(forms.at(0)->rowCount(), 2);
        auto *label = qobject_cast<QLabel *>(forms.at(0)->labelForField(editor.active));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("&Active :"));
        QCOMPARE(label->buddy(), editor.active);
        QCOMPARE(label->objectName(), QStringLiteral("activeLabel"));

        // A widget between rows ends the form: the next row starts another one.
        QWidget window;
        // A, the label and B give two forms, because B may not join the form above the label: it
        // would then show out of order.
        FormBuilder form(&window);
        form.field<QLineEdit>(QStringLiteral("A"), "a");
        form.add(new QLabel, "between");
        form.field<QLineEdit>(QStringLiteral("B"), "b");
        QCOMPARE(formsIn(*form.layout()).size(), 2);
    }

    void buttonsShareOneRowAtTheRight()
    {
        Editor editor;
        editor.window.resize(500, 600);
        editor.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        // One row: the room first, then the buttons in order.
        QBoxLayout *row = nullptr;
        // The row is found by what it holds: indexOf() is -1 in a layout without the Add button,
        // as in the strip's.
        for (int i = 0; i < editor.layout->count() && !row; ++i) {
            auto *candidate = qobject_cast<QBoxLayout *>(editor.layout->itemAt(i)->layout());
            if (candidate && candidate->indexOf(editor.add) >= 0)
                row = candidate;
        }
        QVERIFY(row);
        QCOMPARE(row->count(), 3);
        QVERIFY(row->itemAt(0)->spacerItem());
        QCOMPARE(row->indexOf(editor.add), 1);
        QCOMPARE(row->indexOf(editor.remove), 2);
        // Right-aligned: the room is left of the buttons.
        QVERIFY(editor.remove->geometry().right() > editor.window.width() - 20);
        QVERIFY(editor.add->x() > editor.window.width() / 2);
        // The icon is checked as loaded, so the image named in the Editor must be available to the
        // test program.
        QVERIFY(!editor.add->icon().isNull());
        QVERIFY(editor.remove->icon().isNull());
        QCOMPARE(editor.add->parentWidget(), &editor.window);
        // The last thing placed: the bottom of the window.
        QVERIFY(editor.add->y() > editor.splitter->geometry().bottom());
    }

    // A row of flowing buttons never cuts a button nor lets one overlap another or leave the
    // window: where the window is narrower than the row, it goes on below, on the right, and
    // the window gives it the height of its lines.
    void flowingButtonsGoOnBelowWhereTheRowIsNarrow_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("wider than the row") << 1.5 << true;
        QTest::newRow("two thirds of the row") << 0.66 << false;
        // A share of zero asks for no width at all, so the window's own minimum decides.
        QTest::newRow("as narrow as it goes") << 0.0 << false;
    }

    void flowingButtonsGoOnBelowWhereTheRowIsNarrow()
    {
        QFETCH(double, share);
        QFETCH(bool, oneLine);
        QWidget window;
        FormBuilder form(&window);
        form.field<QLineEdit>(QStringLiteral("&Name :"), "name");
        // Called before the buttons are added, so that they all go into the flowing row.
        form.flowingButtons();
        QList<QPushButton *> buttons;
        for (const char *name : {"first", "second", "third", "fourth"})
            buttons << form.button(QStringLiteral("A button called %1").arg(QLatin1String(name)), QString(), name);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The sum leaves out the gaps between buttons, so it is a little less than the true row; a
        // share of 1.5 leaves ample space for them.
        int row = 0;
        for (const QPushButton *button : std::as_const(buttons))
            row += button->sizeHint().width();
        // The window narrows down to the widest button, not to the row.
        QVERIFY(window.minimumSizeHint().width() < row);
        // Never asks for less than the window's minimum. With a row of 600 pixels the shares give
        // 900, 396 and 0, and the last is raised to the minimum.
        window.resize(std::max(window.minimumSizeHint().width(), int(row * share)), window.height());
        // The height follows the new width only once the layout has run again, so these two checks
        // are retried while events are processed.
        QTRY_VERIFY(window.height() >= window.minimumSizeHint().height());
        QTRY_VERIFY(buttons.last()->geometry().bottom() < window.height());
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect placed = buttons.at(i)->geometry();
            QCOMPARE(placed.width(), buttons.at(i)->sizeHint().width());
            QVERIFY(placed.left() >= 0 && placed.right() < window.width());
            // Starting at i + 1 compares each pair once: six pairs for four buttons.
            for (int j = i + 1; j < buttons.size(); ++j)
                QVERIFY(!placed.intersects(buttons.at(j)->geometry()));
        }
        // The first and last buttons share a top edge exactly when the row has not wrapped.
        QCOMPARE(buttons.first()->y() == buttons.last()->y(), oneLine);
        // Each line on the right.
        QVERIFY(buttons.last()->geometry().right() > window.width() - 20);
    }

    void stripsGoSideBySideAndColumnsDown()
    {
        Editor editor;
        editor.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        QWidget *left = named<QWidget>(&editor.window, "left");
        QWidget *top = named<QWidget>(&editor.window, "top");
        QWidget *bottom = named<QWidget>(&editor.window, "bottom");
        QVERIFY(left && top && bottom);
        // x() and y() are relative to the parent, so these comparisons hold as long as the labels
        // share one. A strip or column that put its widgets in a container would need mapped
        // positions here.
        QVERIFY(top->x() > left->geometry().right());
        QCOMPARE(bottom->x(), top->x());
        QVERIFY(bottom->y() > top->geometry().bottom());
        QVERIFY(top->y() > editor.tabs->geometry().bottom());
    }

    void tabsAndPanesKeepTheirOrder()
    {
        Editor editor;
        QCOMPARE(editor.tabs->count(), 2);
        QCOMPARE(editor.tabs->tabText(0), QStringLiteral("&Notes"));
        QCOMPARE(editor.tabs->tabText(1), QStringLiteral("&Phones"));
        QCOMPARE(editor.tabs->widget(1)->objectName(), QStringLiteral("phones"));
        QCOMPARE(editor.splitter->count(), 2);
        QCOMPARE(editor.splitter->orientation(), Qt::Horizontal);
        QCOMPARE(editor.splitter->widget(0)->objectName(), QStringLiteral("list"));
        // With a stretch of 1 the splitter takes the spare height when the window grows, rather
        // than the rows and buttons around it.
        QCOMPARE(editor.layout->stretch(editor.layout->indexOf(editor.splitter)), 1);
        QCOMPARE(editor.city->parentWidget()->objectName(), QStringLiteral("address"));
        QCOMPARE(qobject_cast<QGroupBox *>(editor.city->parentWidget())->title(), QStringLiteral("Address"));
    }

    void aHostWithABoxLayoutIsAddedTo()
    {
        QWidget window;
        // The layout is installed before the builder is made. A widget takes only one layout, so
        // the builder has to use the one it finds; the count of 2 shows that the first label was
        // kept.
        auto *existing = new QVBoxLayout(&window);
        existing->addWidget(new QLabel(QStringLiteral("first")));
        FormBuilder form(&window);
        QCOMPARE(form.layout(), existing);
        form.add(new QLabel(QStringLiteral("second")), "second");
        QCOMPARE(existing->count(), 2);
    }
};

// The moc file included at the end holds the meta-object code of the test class, needed there
// because the class is declared in a source file and not in a header.
KELVOR_TEST(TestFormBuilder)

} // namespace FormBuilderTests
#include "tst_formbuilder.moc"
