#include "support/campaigntestaccess.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/screenshot.h"
#include "support/gui/shownboxes.h"
#include "support/gui/widgetplaces.h"
#include "support/testregistry.h"

#include "entry/frmitemmodif.h"
#include "foundation/frmdaterange.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"
#include "foundation/programfont.h"
#include "foundation/settingkeys.h"
#include "reporting/frmreport.h"
#include "reports/report.h"
#include "shell/centralview.h"
#include "shell/frmwelcome.h"
#include "shell/launchtable.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "campaign/quantity.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/timeperiod.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/order.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFontInfo>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QToolBox>
#include <QWizard>
#include <QWizardPage>

#include <cmath>
#include <functional>
#include <memory>

namespace EveryWindowTests {

using namespace KELVOR;
using Outcome = Launcher::Outcome;

namespace {

const QString kSources = QStringLiteral(KELVOR_GUI_SOURCES);

QString readText(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

/** The launch ids the program declares, by the name of their constant. Every "constexpr"
 *  of the header must be read as one, so that a declaration written another way fails the
 *  test instead of escaping it. */
QHash<QString, QString> declaredIds(qsizetype *p_declarations)
{
    const QString header = readText(kSources + QStringLiteral("/foundation/launchids.h"));
    static const QRegularExpression declaration(QStringLiteral(R"re(inline\s+constexpr\s+char\s+(\w+)\[\]\s*=\s*"(\w+)"\s*;)re"));
    QHash<QString, QString> ids;
    for (const QRegularExpressionMatch &match : declaration.globalMatch(header))
        ids.insert(match.captured(1), match.captured(2));
    *p_declarations = header.count(QStringLiteral("constexpr"));
    return ids;
}

/** Every constant of LaunchId that a source of the program names, with one file naming it. */
QHash<QString, QString> namedIds()
{
    static const QRegularExpression use(QStringLiteral(R"(\bLaunchId::(\w+))"));
    QHash<QString, QString> named;
    QDirIterator sources(kSources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        for (const QRegularExpressionMatch &match : use.globalMatch(readText(path)))
            named.insert(match.captured(1), path.mid(kSources.size() + 1));
    }
    return named;
}

/** What a launch hands to the windows that open on something: the first object of the
 *  example campaign of the kind they need. */
QVariantMap inputsOf(const QString &p_id, const Campaign &p_campaign)
{
    using namespace LaunchId;
    const auto id = [](const char *p_launch) { return QString::fromLatin1(p_launch); };
    if (p_id == id(CategoryManager))
        return {{QStringLiteral("type"), int(ObjectType::CustomerCat)}};
    if (p_id == id(BatchProcessing))
        return {{QStringLiteral("type"), int(ObjectType::Customer)}};
    if (p_id == id(DeliveryDialog) || p_id == id(Delivery2Dialog))
        return {{QStringLiteral("mode"), QStringLiteral("add")}, {QStringLiteral("supplier"), p_campaign.getSupplier(0)->getId()}};
    if (p_id == id(POSScreen))
        return {{QStringLiteral("vendor"), p_campaign.getVendor(0)->getId()}};
    if (p_id == id(LaunchId::Report))
        return {{QStringLiteral("path"), InstallPaths::shareFolder() + QStringLiteral("Reports/Lists/customers.html")}};
    if (p_id == id(DiscountEditor))
        return {{QStringLiteral("applicationType"), uint(DiscountApplicationType::WholeOrder)}};
    if (p_id == id(PLUItemEditor))
        return {{QStringLiteral("product"), p_campaign.getProduct(0)->getId()},
                {QStringLiteral("quantity"), QVariant::fromValue(Quantity(1))},
                {QStringLiteral("modify"), false}};
    return {};
}

/** The example campaign as a large organisation would fill it: a long campaign name, long
 *  names for every object, identifiers with a prefix, and a customer, a vendor and an order
 *  of ten-digit ids. */
void lengthen(Campaign &p_campaign)
{
    CampaignTestAccess::container(p_campaign)->setCampaignName(
        QStringLiteral("Maple Grove Elementary School Parent-Teacher Association Spring Bake Sale 2026"));
    CustomIDs prefixes = *p_campaign.getCustomIDs();
    for (const ObjectTypeInfo &info : ObjectTypes::all()) {
        if (!info.listed)
            continue;
        prefixes.setCustomID(QStringLiteral("MGPTA2026"), info.type);
        for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(info.type); ++i) {
            CampaignObject *object = p_campaign.getObject(info.type, i, TypeID::ByPosition);
            if (object && !object->getName().isEmpty())
                object->setName(object->getName() + QStringLiteral(" of the Maple Grove Elementary School District"));
        }
    }
    p_campaign.setCustomIDs(&prefixes);
    const unsigned int large = 4000000001u;
    const Customer *customer = CampaignTestAccess::place(
        p_campaign, std::make_unique<Customer>(large, QStringLiteral("Vandenberghe-Oyelaran"), QStringLiteral("Maximiliana"),
                                               p_campaign.getCustomer(0)->getCategory()->getId(), &p_campaign));
    const Vendor *vendor = CampaignTestAccess::place(
        p_campaign, std::make_unique<Vendor>(large, QStringLiteral("Wojciechowska-Abernathy"), QStringLiteral("Bartholomew"),
                                             p_campaign.getVendor(0)->getCategory()->getId(), &p_campaign));
    auto order = std::make_unique<Order>(large, &p_campaign);
    order->setCustomer(customer);
    order->setVendor(vendor);
    order->setFacture(large);
    CampaignTestAccess::place(p_campaign, std::move(order));
}

/** A discount of the whole order such as a campaign gives its volunteers: its name shows
 *  in the order dialog's totals once it is applied. */
void addVolunteerDiscount(Campaign &p_campaign)
{
    Discount *discount = p_campaign.addDiscount(QStringLiteral("Volunteers' thank-you: 10 % off the whole order"),
                                                DiscountApplicationType::WholeOrder);
    DiscountAction tenPercent(DiscountType::Percentage);
    tenPercent.setPercentage(10);
    if (discount)
        discount->addAction(&tenPercent);
}

/** Two closed periods, made as closing makes them, from a campaign of their own each:
 *  named as a season, or at length as a large organisation names them. */
void addClosedPeriods(Campaign &p_campaign, bool p_lengthened)
{
    const QString suffix = p_lengthened ? QStringLiteral(" of the Maple Grove Elementary School District") : QString();
    const QDate start(2025, 9, 1);
    for (const QString &name : {QStringLiteral("Fall term 2025"), QStringLiteral("Winter term 2026")}) {
        const std::unique_ptr<Campaign> closed(Campaign::newCampaign_File(name, QString()));
        const quint32 id = p_campaign.getNumberOfPreviousPeriods();
        CampaignTestAccess::place(p_campaign, std::make_unique<TimePeriod>(id, name + suffix, &p_campaign,
                                                                           CampaignTestAccess::container(*closed),
                                                                           start.addMonths(4 * int(id)),
                                                                           start.addMonths(4 * int(id) + 4).addDays(-1)));
    }
}

/** The keys of the till as a campaign's own PLUs and services have them: each key's first
 *  line holds the whole name, as a new PLU's key does, the second its price. */
void nameKeysInFull(Campaign &p_campaign)
{
    const auto named = [&p_campaign](const CampaignObject &p_object, const Amount &p_price, POSButtonContent p_face) {
        p_face.textLine1 = p_object.getName();
        p_face.textLine2 = p_campaign.formatCurrency(p_price);
        return p_face;
    };
    for (unsigned int i = 0; i < p_campaign.getNumberOfPLUs(); ++i) {
        PLU *plu = p_campaign.getPLU(i);
        plu->setPOSButton(named(*plu, plu->getPriceSold(), plu->getPOSButton()));
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfServices(); ++i) {
        Service *service = p_campaign.getService(i);
        service->setPOSButton(named(*service, service->getPriceSold(), service->getPOSButton()));
    }
}

/** Types a word into each empty field of the wizard's page that a person fills, so that
 *  Next takes the person on (both password fields alike). */
void fillPage(QWizardPage &p_page)
{
    const QList<QLineEdit *> edits = p_page.findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->text().isEmpty())
            edit->setText(QStringLiteral("Example"));
    }
}

/** The windows on screen that stand by themselves. */
QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown.insert(widget);
    }
    return shown;
}

/** A text of a window and where it stands ("Window title", "QLabel m_title"...). */
struct ShownText
{
    QString where;
    QString text;
    bool title = false;
};

/** The text as the widget shows it: mnemonic marks taken out where the widget reads them. */
QString withoutMnemonics(QString p_text)
{
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return p_text.replace(mark, QStringLiteral("\\1"));
}

QString plainOf(const QString &p_text)
{
    return Qt::mightBeRichText(p_text) ? QTextDocumentFragment::fromHtml(p_text).toPlainText() : p_text;
}

void addModelTexts(const QAbstractItemModel *p_model, const QString &p_where, QList<ShownText> &p_texts)
{
    if (!p_model)
        return;
    for (int column = 0; column < p_model->columnCount(); ++column)
        p_texts.append({p_where + QStringLiteral(" heading"), p_model->headerData(column, Qt::Horizontal).toString()});
    for (int row = 0; row < p_model->rowCount(); ++row) {
        for (int column = 0; column < p_model->columnCount(); ++column)
            p_texts.append({p_where, p_model->index(row, column).data().toString()});
    }
}

/** Every text that the window and the widgets inside it show or can show: titles, labels,
 *  buttons, boxes, tabs, lists, tables and their headings, menus, tool tips and the pages
 *  of wizards. */
QList<ShownText> shownTexts(QWidget *p_window)
{
    QList<ShownText> texts;
    QList<QWidget *> widgets = p_window->findChildren<QWidget *>();
    widgets.prepend(p_window);
    for (QWidget *widget : std::as_const(widgets)) {
        const QString where = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
        if (widget->isWindow())
            texts.append({where + QStringLiteral(" title"), widget->windowTitle(), true});
        texts.append({where + QStringLiteral(" tool tip"), plainOf(widget->toolTip())});
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = label->buddy() ? withoutMnemonics(label->text()) : label->text();
            texts.append({where, plainOf(text), widget->objectName().contains(QLatin1String("title"), Qt::CaseInsensitive)});
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            texts.append({where, withoutMnemonics(button->text())});
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            texts.append({where, withoutMnemonics(group->title()), true});
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.append({where, withoutMnemonics(tabs->tabText(i)), true});
        } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts.append({where, box->itemText(i)});
        } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            texts.append({where, line->placeholderText()});
        } else if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
            if (edit->isReadOnly())
                texts.append({where, edit->toPlainText()});
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            addModelTexts(view->model(), where, texts);
        } else if (auto *page = qobject_cast<QWizardPage *>(widget)) {
            texts.append({where + QStringLiteral(" title"), page->title(), true});
            texts.append({where, page->subTitle()});
        }
        for (QAction *action : widget->actions()) {
            texts.append({where + QStringLiteral(" action"), withoutMnemonics(action->text())});
            texts.append({where + QStringLiteral(" action tool tip"), withoutMnemonics(action->toolTip())});
        }
    }
    return texts;
}

/** What an English reader must never meet: the misspellings and French words the texts
 *  of the program once had, the names of types in place of words, and marks that were
 *  meant for a widget which does not read them. Each is a whole word, case kept. */
const QStringList kWrongWords = {
    // misspelt
    "Standart", "succesfully", "Lenght", "Adress", "adress", "reccomended", "the a user", "Campain", "Heigt",
    "Subitle", "Connexion", "connexion", "Traductor", "Additionnal", "additionnal", "sheme", "Authentification",
    "authentification", "occured", "Informations", "informations", "personnal", "Austranian", "substract",
    "repertory", "recognisez", "containg", "Infos", "infos", "Ok",
    // French
    "Facture", "Livraison", "Afficher", "Désignation", "Qté", "Qte", "déja", "supérieure", "quantité", "sécurité",
    "securite", "produit", "Avertissement", "N°",
    // a type's name, an old release's name
    "Order2", "Orders2", "Delivery2", "Deliveries2", "order2", "delivery2", "VAQ 2.6",
};

/** The wrong words the text holds, a doubled ampersand, and a tab where it is a title. */
QStringList wrongWordsIn(const ShownText &p_shown)
{
    QStringList found;
    for (const QString &word : kWrongWords) {
        const QRegularExpression whole(QStringLiteral("(^|[^\\w])") + QRegularExpression::escape(word)
                                       + QStringLiteral("($|[^\\w])"));
        if (p_shown.text.contains(whole))
            found << word;
    }
    if (p_shown.text.contains(QLatin1String("&&")))
        found << QStringLiteral("&&");
    if (p_shown.title && p_shown.text.contains(QLatin1Char('\t')))
        found << QStringLiteral("a tab");
    return found;
}

/** Every entry of the main window's menus as a path ("File > Open Campaign > From Local
 *  Database"), the menus of the bar too, as a reader sees them: no mnemonic mark, no
 *  trailing dots. */
QSet<QString> menuPaths(const QMainWindow &p_window)
{
    QSet<QString> paths;
    const std::function<void(const QMenu &, const QString &)> add = [&](const QMenu &p_menu, const QString &p_path) {
        paths.insert(p_path);
        for (const QAction *action : p_menu.actions()) {
            QString name = withoutMnemonics(action->text()).trimmed();
            while (name.endsWith(QLatin1Char('.')))
                name.chop(1);
            if (action->isSeparator() || name.isEmpty())
                continue;
            const QString path = p_path + QStringLiteral(" > ") + name.trimmed();
            paths.insert(path);
            if (action->menu())
                add(*action->menu(), path);
        }
    };
    for (const QAction *action : p_window.menuBar()->actions()) {
        if (action->menu())
            add(*action->menu(), withoutMnemonics(action->text()).trimmed());
    }
    return paths;
}

/** The places of the menus that the text sends its reader to ("... with Campaign > Users
 *  in ...") which the menus do not have. A path is read from its first word on, each step
 *  the longest entry of the menu reached that the text goes on with; a " > " that no path
 *  reads names a menu that does not exist. */
QStringList unknownMenuPaths(const QString &p_text, const QSet<QString> &p_menus)
{
    static const QRegularExpression step(QStringLiteral("(\\w[\\w+]*) > "));
    QStringList unknown;
    qsizetype readTo = 0;
    for (const QRegularExpressionMatch &match : step.globalMatch(p_text)) {
        if (match.capturedStart() < readTo)
            continue;
        QString path = match.captured(1);
        qsizetype at = match.capturedStart(1) + path.size();
        while (p_text.mid(at, 3) == QLatin1String(" > ")) {
            const QString rest = p_text.mid(at + 3);
            QString longest;
            for (const QString &known : p_menus) {
                if (known.startsWith(path + QStringLiteral(" > "))) {
                    const QString entry = known.mid(path.size() + 3);
                    const bool wholeWords = rest.size() <= entry.size() || !rest.at(entry.size()).isLetterOrNumber();
                    if (!entry.contains(QStringLiteral(" > ")) && rest.startsWith(entry) && wholeWords
                        && entry.size() > longest.size())
                        longest = entry;
                }
            }
            if (!p_menus.contains(path) || longest.isEmpty()) {
                unknown << path + QStringLiteral(" > ") + rest.section(QLatin1Char(' '), 0, 2);
                break;
            }
            path += QStringLiteral(" > ") + longest;
            at += 3 + longest.size();
        }
        readTo = at;
    }
    return unknown;
}

/** The widget as a fault names it: its class, and the object names from its window down. */
QString pathOf(const QWidget *p_widget)
{
    QStringList path;
    for (const QWidget *widget = p_widget; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (!widget->objectName().isEmpty())
            path.prepend(widget->objectName());
    }
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(p_widget->metaObject()->className()), path.join(QLatin1Char('/')));
}

/** A key as a person types it: the press to the widget, and the release, once what the
 *  press did is over, to the widget that has the keyboard focus then (in the host, when
 *  the window that had it has gone). */
void typeKey(QWidget *p_widget, Qt::Key p_key, QWidget *p_host)
{
    const QPointer<QWidget> widget(p_widget);
    QTest::keyPress(p_widget, p_key);
    KelvorTest::settle();
    QWidget *focus = QApplication::focusWidget();
    if ((!focus || !focus->isVisible()) && p_host && p_host->isVisible())
        focus = p_host->focusWidget() ? p_host->focusWidget() : p_host;
    if ((!focus || !focus->isVisible()) && widget && widget->isVisible())
        focus = widget;
    if (focus && focus->isVisible())
        QTest::keyRelease(focus, p_key);
    KelvorTest::settle();
}

/** The single-line fields of a window a person types into: line edits on screen, enabled
 *  and editable, those of spin boxes, date fields and editable lists among them. */
QList<QLineEdit *> fieldsOf(const QWidget &p_window)
{
    QList<QLineEdit *> fields;
    const QList<QLineEdit *> edits = p_window.findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (edit->window() == &p_window && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            fields << edit;
    }
    return fields;
}

/** The buttons of a window pressed while the watch lives, each with whether it was the
 *  window's default button then. */
class PressWatch
{
public:
    struct Press
    {
        QPointer<QAbstractButton> button;
        QString name;
        bool wasDefault = false;
    };

    explicit PressWatch(const QWidget &p_window)
    {
        const QList<QAbstractButton *> buttons = p_window.findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            m_connections << QObject::connect(button, &QAbstractButton::pressed, button, [this, button] {
                const auto *push = qobject_cast<QPushButton *>(button);
                m_presses.append({button, pathOf(button), push && push->isDefault() && push->isVisible()});
            });
        }
    }
    ~PressWatch()
    {
        for (const QMetaObject::Connection &connection : std::as_const(m_connections))
            QObject::disconnect(connection);
    }
    PressWatch(const PressWatch &) = delete;
    PressWatch &operator=(const PressWatch &) = delete;

    const QList<Press> &presses() const { return m_presses; }

private:
    QList<QMetaObject::Connection> m_connections;
    QList<Press> m_presses;
};

/** Whether a key press reached the window itself: the widget it was typed in left it. */
class KeyArrival : public QObject
{
public:
    KeyArrival(QWidget &p_window, Qt::Key p_key) : m_window(&p_window), m_key(p_key) { p_window.installEventFilter(this); }
    ~KeyArrival() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool arrived() const { return m_arrived; }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (p_watched == m_window && p_event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(p_event)->key() == m_key)
            m_arrived = true;
        return false;
    }

private:
    QPointer<QWidget> m_window;
    Qt::Key m_key;
    bool m_arrived = false;
};

/** Whether the button is a part of the field: of a widget made of several that passes its
 *  focus to the line edit (an amount field and its calculator button). */
bool insideField(const QAbstractButton &p_button, const QLineEdit &p_field)
{
    for (const QWidget *holder = p_button.parentWidget(); holder && !holder->isWindow(); holder = holder->parentWidget()) {
        if (holder->focusProxy() == &p_field)
            return true;
    }
    return false;
}

/** Return typed in the field of the window: a fault, or nothing when it pressed the
 *  window's default button (the form's, where the field is in a form of its own), or the
 *  field kept it for an action of its own. */
QString returnIn(QLineEdit *p_field, QWidget &p_window, QWidget *p_host)
{
    const QString where = pathOf(p_field);
    const PressWatch watch(p_window);
    const KeyArrival arrival(p_window, Qt::Key_Return);
    // A spin box or an editable list takes the focus for its line edit, and its keys.
    p_field->setFocus(Qt::TabFocusReason);
    QWidget *focus = p_field->window()->focusWidget();
    QWidget *target = focus && (focus == p_field || focus->isAncestorOf(p_field)) ? focus : p_field;
    typeKey(target, Qt::Key_Return, p_host);
    QStringList faults;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        faults << QStringLiteral("Return in %1 opened the pop-up %2").arg(where, pathOf(popup));
        popup->hide();
    }
    bool pressedDefault = false;
    for (const PressWatch::Press &press : watch.presses()) {
        if (press.button && insideField(*press.button, *p_field))
            faults << QStringLiteral("Return in %1 pressed the tool button %2 of the field").arg(where, press.name);
        else if (!press.wasDefault)
            faults << QStringLiteral("Return in %1 pressed %2, which is not the default button").arg(where, press.name);
        else
            pressedDefault = true;
    }
    // A field that keeps the key to itself acts on it (a filter adds what it found).
    if (watch.presses().isEmpty() && arrival.arrived())
        faults << QStringLiteral("Return in %1 pressed no button").arg(where);
    if (pressedDefault && watch.presses().size() > 1)
        faults << QStringLiteral("Return in %1 pressed %2 buttons").arg(where).arg(watch.presses().size());
    return faults.join(QStringLiteral("; "));
}

/** Shows each page of the central view in turn, the Files list's then the Operations list's,
 *  leaving out the rows the user cannot choose, and hands it to the visit with its name. */
void visitPages(CentralView &p_central, const std::function<void(const QString &)> &p_visit)
{
    const std::pair<const char *, void (CentralView::*)(int)> lists[] = {
        {"filesList", &CentralView::showFilesWindow}, {"operationsList", &CentralView::showOperationsWindow}};
    for (const auto &[list, show] : lists) {
        const auto *pages = p_central.findChild<QListWidget *>(QLatin1String(list));
        for (int row = 0; pages && row < pages->count(); ++row) {
            if (!pages->item(row)->flags().testFlag(Qt::ItemIsEnabled))
                continue;
            (p_central.*show)(row);
            p_visit(QStringLiteral("page \"%1\"").arg(pages->item(row)->text()));
        }
    }
}

/** The fonts a window shows, each as a share of the program's font, by where it stands. */
struct ShownFonts
{
    /** "where | widget path #n" → its points over the program font's points. */
    QHash<QString, qreal> shares;
    QStringList faults;
};

/** The font of every widget of the window, the window's own too, and of the headings and
 *  first rows of every list (a font a cell or heading sets): a fault for a font given in
 *  pixels, or of a family other than the program's (fixed-pitch faces for code and logs
 *  aside). A till key is left out: it shrinks its text to fit the key; so is the title of the
 *  toolkit's wizard header. */
/** A label of the toolkit's own wizard frame (its title, set a few points above the font it
 *  inherits), outside the wizard's pages. */
bool isWizardTitle(const QWidget *p_widget)
{
    if (!qobject_cast<const QLabel *>(p_widget) || !qobject_cast<const QWizard *>(p_widget->window()))
        return false;
    for (const QWidget *above = p_widget->parentWidget(); above; above = above->parentWidget()) {
        if (qobject_cast<const QWizardPage *>(above))
            return false;
    }
    return true;
}

void readFonts(const QString &p_where, QWidget &p_window, ShownFonts &p_read)
{
    const QFont program = QApplication::font();
    QHash<QString, int> seen;
    const auto read = [&](const QString &p_what, const QFont &p_font) {
        const QString where = QStringLiteral("%1 | %2").arg(p_where, p_what);
        const QString key = QStringLiteral("%1 #%2").arg(where).arg(seen[where]++);
        if (p_font.pointSizeF() <= 0) {
            p_read.faults << where + QStringLiteral(": a font in pixels");
            return;
        }
        if (p_font.family() != program.family() && p_font.styleHint() != QFont::TypeWriter && !QFontInfo(p_font).fixedPitch())
            p_read.faults << QStringLiteral("%1: the family %2, not the program's %3").arg(where, p_font.family(), program.family());
        p_read.shares.insert(key, p_font.pointSizeF() / program.pointSizeF());
    };
    QList<QWidget *> widgets = p_window.findChildren<QWidget *>();
    widgets.prepend(&p_window);
    for (QWidget *widget : std::as_const(widgets)) {
        if (widget->inherits("KELVOR::POSButton") || isWizardTitle(widget))
            continue;
        read(pathOf(widget), widget->font());
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        const QAbstractItemModel *model = view ? view->model() : nullptr;
        for (int column = 0; model && column < model->columnCount(); ++column) {
            if (const QVariant font = model->headerData(column, Qt::Horizontal, Qt::FontRole); font.isValid())
                read(pathOf(view) + QStringLiteral(" heading"), font.value<QFont>());
            for (int row = 0; row < std::min(model->rowCount(), 3); ++row) {
                if (const QVariant font = model->index(row, column).data(Qt::FontRole); font.isValid())
                    read(pathOf(view) + QStringLiteral(" cell"), font.value<QFont>());
            }
        }
    }
}

/** Calls back once, when the widget or one inside it is first painted while it lives. */
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget &p_widget, std::function<void()> p_painted) : m_widget(&p_widget), m_painted(std::move(p_painted))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstPaint() override { QCoreApplication::instance()->removeEventFilter(this); }
    FirstPaint(const FirstPaint &) = delete;
    FirstPaint &operator=(const FirstPaint &) = delete;

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (m_painted && m_widget && p_event->type() == QEvent::Paint && p_watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(p_watched);
            if (widget == m_widget || m_widget->isAncestorOf(widget))
                std::exchange(m_painted, nullptr)();
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::function<void()> m_painted;
};

} // namespace

/** Every window that a window of the program opens by its launch id is there: the real
 *  program's launcher holds a row and a registered window for every id the sources name,
 *  and each row's window opens on the example campaign, with no stand-in. */
class TestEveryWindow : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The report window runs the web engine, which refuses to run as root in its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // The windows read in English, installed as start-up does before anything is made
        // (some texts, such as the names of the built-in currencies, are translated once).
        installTranslators(QStringLiteral("en"), &m_translations);
    }

    void everyNamedIdHasAWindow()
    {
        qsizetype declarations = 0;
        const QHash<QString, QString> declared = declaredIds(&declarations);
        QVERIFY(declared.size() > 50);
        QCOMPARE(declared.size(), declarations);
        const QHash<QString, QString> named = namedIds();
        QVERIFY(named.contains(QStringLiteral("PLUItemEditor")));

        MainWindow window;
        const Launcher &launcher = *window.launcher();
        for (auto use = named.cbegin(); use != named.cend(); ++use)
            QVERIFY2(declared.contains(use.key()), qPrintable(use.value() + QStringLiteral(" names LaunchId::") + use.key()));
        for (auto id = declared.cbegin(); id != declared.cend(); ++id) {
            const QString where = QStringLiteral("LaunchId::%1 (\"%2\"), named in %3")
                                      .arg(id.key(), id.value(), named.value(id.key(), QStringLiteral("no source")));
            QVERIFY2(launcher.row(id.value()), qPrintable(where + QStringLiteral(", has no launch row")));
            QVERIFY2(launcher.isAvailable(id.value()), qPrintable(where + QStringLiteral(", has no window")));
        }
        for (const LaunchRow &row : launcher.rows())
            QVERIFY2(launcher.isAvailable(row.id), qPrintable(row.id + QStringLiteral(" has no window")));
    }

    void everyWindowOpensAndReadsWhole_data()
    {
        QTest::addColumn<bool>("lengthened");
        QTest::addColumn<int>("points");
        // Every size the settings offer, for the example and for long names and large ids.
        for (const bool lengthened : {false, true}) {
            for (int points = SettingKeys::LeastFontSize; points <= SettingKeys::MostFontSize; ++points) {
                const QString size = points == ProgramFont::UsualPointSize ? QStringLiteral("the usual size")
                                     : points == SettingKeys::LeastFontSize ? QStringLiteral("the smallest size")
                                     : points == SettingKeys::MostFontSize  ? QStringLiteral("the largest size")
                                                                            : QStringLiteral("%1 points").arg(points);
                const QString row = (lengthened ? QStringLiteral("long names and large ids at ")
                                                : QStringLiteral("the example campaign at ")) + size;
                QTest::newRow(qPrintable(row)) << lengthened << points;
            }
        }
    }

    /** One launch of every row, in one window on one campaign (with a discount of the whole order and two
     *  closed periods), on a laptop's screen (and on a 1024 x 768 one), with the program's font at
     *  every size the settings offer, for the example and with long names and large ids: a
     *  row that does not open names itself, and so does each window (and each page of the
     *  main window) that cuts a text, a title, a column's title or value or a field's widest
     *  value, or is larger than the screen (see legibility.h), as it opens or in a state a
     *  person reaches from it in one step (see readStates); the other rows still run. Each is
     *  read as drawn, and its picture kept in the screenshots' everywindow folder to look at. */
    void everyWindowOpensAndReadsWhole()
    {
        QFETCH(bool, lengthened);
        QFETCH(int, points);
        gui().startWithFontSize(points);
        QStringList faults;
        const QString reportFile = gui().path(QStringLiteral("report.pdf"));
        const auto check = [&faults, &reportFile](const QString &p_what, QWidget &p_window) {
            if (!QTest::qWaitForWindowExposed(&p_window))
                faults << p_what + QStringLiteral(" never came on screen");
            KelvorTest::settle();
            // The engine paints a report once it has loaded it, which saving it waits for:
            // drawn before, the report is blank.
            if (auto *report = qobject_cast<frmReport *>(&p_window);
                report
                && (!report->report()->saveToPDF(reportFile) || !KelvorTest::waitForPaint(*report->report())))
                faults << p_what + QStringLiteral(" never painted its report");
            // Read as drawn, in a picture to look at: drawing a window polishes every part of
            // it and hands each its size, pages not shown too, so a part that measures itself
            // at a size it never shows at, or a least size its window has not heard of, is
            // read here as a person meets it once anything moves on the page.
            static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9]+"));
            const QString picture = QStringLiteral("%1 %2").arg(QString::fromLatin1(QTest::currentDataTag()), p_what);
            if (!KelvorTest::shoot(p_window, QStringLiteral("everywindow/") + QString(picture).replace(unsafe, QStringLiteral("_")).left(120)))
                faults << p_what + QStringLiteral(" could not be drawn");
            for (const QString &cut : KelvorTest::illegible(p_window))
                faults << p_what + QStringLiteral(": ") + cut;
        };
        // As it opens, then in each state a person reaches from it in one step.
        const auto readWhole = [&](const QString &p_what, QWidget *p_window) {
            check(p_what, *p_window);
            faults << readStates(p_what, *p_window, check);
        };
        faults << openEveryWindow(lengthened, readWhole, {}, [lengthened](Campaign &p_campaign) {
            addVolunteerDiscount(p_campaign);
            nameKeysInFull(p_campaign);
            addClosedPeriods(p_campaign, lengthened);
            // The widest campaign sells its products too: the order dialog's catalogue then
            // holds every kind, a product's cost and stock beside its code and name.
            if (!lengthened)
                return;
            p_campaign.setAllowSellingProducts(true);
            for (unsigned int i = 0; i < p_campaign.getNumberOfProducts(); ++i)
                p_campaign.getProduct(i)->setCanBeSold(true);
        });
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    void everyActionMovesNothing_data()
    {
        QTest::addColumn<int>("points");
        for (int points = SettingKeys::LeastFontSize; points <= SettingKeys::MostFontSize; ++points)
            QTest::newRow(qPrintable(QStringLiteral("%1 points").arg(points))) << points;
    }

    /** Every window of the launch table and every page of the main window, on long names
     *  and large ids, at every size the settings offer, on a laptop's screen (and on a 1024 x
     *  768 one): nothing a person does in it moves a part of it, its size, or a column of a
     *  list (see WidgetPlaces): choosing a row of any list (the first, the second, the last),
     *  an entry of any box (the first ones and the widest), a giver (Select Who) or another
     *  customer (the widest of each), opening it a second time, nor what a page does after
     *  its first frame. Each window's picture is kept in the screenshots' everyaction folder
     *  as it opens and as its last action left it, to look at beside its faults. */
    void everyActionMovesNothing()
    {
        QFETCH(int, points);
        gui().startWithFontSize(points);
        QStringList faults;
        QHash<QString, KelvorTest::WidgetPlaces> opened;
        static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9]+"));
        const auto visit = [&](const QString &p_what, QWidget *p_window) {
            if (!QTest::qWaitForWindowExposed(p_window)) {
                faults << p_what + QStringLiteral(" never came on screen");
                return;
            }
            if (p_what.startsWith(QLatin1String("page ")))
                faults << firstFrameHoldsStill(p_what, *p_window);
            KelvorTest::settleLayout(*p_window);
            const KelvorTest::WidgetPlaces places = KelvorTest::WidgetPlaces::of(*p_window);
            if (const auto first = opened.constFind(p_what); first != opened.cend()) {
                faults << movedFaults(p_what + QStringLiteral(", opened a second time"), *first, places);
                return;
            }
            opened.insert(p_what, places);
            const QString picture = QStringLiteral("%1 %2").arg(QString::fromLatin1(QTest::currentDataTag()), p_what);
            const QString shot = QStringLiteral("everyaction/") + QString(picture).replace(unsafe, QStringLiteral("_")).left(110);
            KelvorTest::shoot(*p_window, shot);
            faults << actionsMoveNothing(p_what, *p_window, places);
            // And as its last action left it, beside the first.
            KelvorTest::shoot(*p_window, shot + QStringLiteral("_acted"));
        };
        m_openings = 2;
        faults << openEveryWindow(true, visit, {}, [](Campaign &p_campaign) { addVolunteerDiscount(p_campaign); });
        m_openings = 1;
        for (const char *pressed : {"Select Who", "another customer", "the vendor as customer"})
            QVERIFY2(m_pressed.contains(QLatin1String(pressed)), pressed);
        QVERIFY2(opened.size() > 70, qPrintable(QStringLiteral("only %1 windows").arg(opened.size())));
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    /** Every window of the launch table, the main window with its pages, reports and charts,
     *  and the welcome page, opened once with the program started at the usual size and once
     *  at the largest the settings offer: every widget, and every font a list's cell or
     *  heading sets, is in the program's one font, or in one relative to it, the same share
     *  of it at both sizes (a title of 25 points at 10 is one of 35 at 14). */
    void everyWidgetFollowsTheProgramFont()
    {
        QStringList faults;
        QHash<QString, qreal> usual;
        qsizetype compared = 0;
        for (const int points : {int(ProgramFont::UsualPointSize), SettingKeys::MostFontSize}) {
            gui().startWithFontSize(points);
            QCOMPARE(QApplication::font().pointSize(), points);
            ShownFonts read;
            faults << openEveryWindow(false, [&read](const QString &p_where, QWidget *p_window) {
                readFonts(p_where, *p_window, read);
            });
            frmWelcome welcome;
            readFonts(QStringLiteral("the welcome page"), welcome, read);
            faults << read.faults;
            if (usual.isEmpty()) {
                usual = read.shares;
                continue;
            }
            for (auto shown = read.shares.cbegin(); shown != read.shares.cend(); ++shown) {
                if (!usual.contains(shown.key()))
                    continue;
                ++compared;
                const qreal atUsual = usual.value(shown.key());
                if (std::abs(atUsual - shown.value()) > 0.01)
                    faults << QStringLiteral("%1: %2 points at %3, %4 points at %5")
                                  .arg(shown.key())
                                  .arg(atUsual * ProgramFont::UsualPointSize)
                                  .arg(ProgramFont::UsualPointSize)
                                  .arg(shown.value() * points)
                                  .arg(points);
            }
        }
        faults.removeDuplicates();
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
        QVERIFY2(compared > 1000, qPrintable(QStringLiteral("only %1 fonts compared").arg(compared)));
    }

    /** The guide's pictures, of the example campaign it names: the pages and windows it
     *  tells of, each at the size it opens at on a laptop's screen (the main window a
     *  little smaller, to read when the guide shows it scaled). `make gallery` writes them,
     *  the help_pictures target copies them into the guide. */
    void screenshotGuide()
    {
        const QHash<QString, QString> pictures = {
            {QLatin1String(LaunchId::Products), QStringLiteral("products")},
            {QStringLiteral("page \"Customers\""), QStringLiteral("customers")},
            {QStringLiteral("page \"Inventory\""), QStringLiteral("inventory")},
            {QLatin1String(LaunchId::OrderDialog), QStringLiteral("order")},
            {QLatin1String(LaunchId::POSScreen), QStringLiteral("posscreen")},
            {QLatin1String(LaunchId::Report), QStringLiteral("report")},
            {QLatin1String(LaunchId::CloseCurrentPeriod), QStringLiteral("closeperiod")},
            {QLatin1String(LaunchId::ImportObjects), QStringLiteral("import")},
            {QLatin1String(LaunchId::ExportTransactions), QStringLiteral("export")},
            {QLatin1String(LaunchId::BatchProcessing), QStringLiteral("batch")},
        };
        QStringList shot;
        const QStringList faults = openEveryWindow(
            false,
            [&](const QString &p_what, QWidget *p_window) {
                const QString picture = pictures.value(p_what);
                if (picture.isEmpty())
                    return;
                if (qobject_cast<MainWindow *>(p_window))
                    p_window->resize(1000, 640);
                KelvorTest::settle();
                // The engine paints the report once loaded, which saving it waits for.
                if (auto *report = qobject_cast<frmReport *>(p_window)) {
                    report->resize(900, 700);
                    if (!report->report()->saveToPDF(gui().path(QStringLiteral("guide.pdf"))) || !KelvorTest::waitForPaint(*report->report()))
                        return;
                }
                if (KelvorTest::shoot(*p_window, QStringLiteral("guide/") + picture))
                    shot << picture;
            },
            pictures.keys());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QStringList expected = pictures.values();
        expected.sort();
        shot.sort();
        QCOMPARE(shot, expected);
    }

    /** Every window of the launch table, and the main window with every page and menu, read
     *  in English as the program installs it at start-up (initTestCase): no misspelt, French or
     *  type-name word, no doubled ampersand, no tab in a title, and a menu named in a text is
     *  one of the main window's. The texts are listed in the gallery's folder (texts_en.txt)
     *  for a reader. */
    void everyWindowReadsInEnglish()
    {
        QList<std::pair<QString, ShownText>> texts;
        QSet<QString> menus;
        const QStringList faults = openEveryWindow(false, [&texts, &menus](const QString &p_id, QWidget *p_window) {
            if (auto *main = qobject_cast<QMainWindow *>(p_window); main && menus.isEmpty())
                menus = menuPaths(*main);
            for (const ShownText &shown : shownTexts(p_window))
                texts.append({p_id, shown});
        });
        QVERIFY(menus.contains(QStringLiteral("Tools > Browse Old Periods")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        QStringList listing;
        QStringList wrong;
        QSet<QString> seen;
        for (const auto &[id, shown] : std::as_const(texts)) {
            if (shown.text.trimmed().isEmpty())
                continue;
            const QString line = QStringLiteral("%1 | %2 | %3").arg(id, shown.where, shown.text);
            if (seen.contains(line))
                continue;
            seen.insert(line);
            listing << line;
            const QStringList found = wrongWordsIn(shown) + unknownMenuPaths(shown.text, menus);
            if (!found.isEmpty())
                wrong << QStringLiteral("%1 [%2]").arg(line, found.join(QStringLiteral(", ")));
        }
        QVERIFY(listing.size() > 1000);
        QDir().mkpath(KelvorTest::screenshotFolder());
        QFile list(KelvorTest::screenshotFolder() + QStringLiteral("/texts_en.txt"));
        if (list.open(QIODevice::WriteOnly | QIODevice::Text))
            list.write(listing.join(QLatin1Char('\n')).toUtf8());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void everyFormAnswersReturnAndEscape_data()
    {
        QTest::addColumn<bool>("lengthened");
        QTest::newRow("the example campaign") << false;
        QTest::newRow("long names and large ids") << true;
    }

    /** The keys a quick typist lives on, in every window the program opens by id (each
     *  object editor also opened to modify the first object of its type) and on the pages
     *  of the main window: Return in a single-line field presses the default button (the
     *  form's, where the field is in a form of its own), never a tool button of the field,
     *  unless the field acts on it itself; Escape closes the window without storing
     *  anything, or asks first; Return on the current row of a table opens one thing, and a
     *  box or dialog closed with Return or Escape does not bring it back (the release of
     *  the key lands behind it). */
    void everyFormAnswersReturnAndEscape()
    {
        QFETCH(bool, lengthened);
        const QStringList faults = probeKeys(lengthened);
        for (const QString &fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    /** The lookups of every type that has objects to choose, those of the second series
     *  among them, read in English: their titles, headers and buttons name the objects in
     *  words, not by their type's name. */
    void everyLookupReadsInEnglish()
    {
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        QFile::remove(path);
        QVERIFY(QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
        QVERIFY(example->loginUser(example->getUser(0), QStringLiteral("admin")));
        QStringList wrong;
        QStringList titles;
        for (int type = 0; type < NumberOfObjectTypes; ++type) {
            const auto objectType = ObjectType(type);
            if (getLiteralObjectType(objectType).isEmpty() || objectType == ObjectType::Currency)
                continue;
            int chosen = -1;
            frmLookup lookup(objectType, &chosen, example.get());
            titles << lookup.windowTitle();
            for (const ShownText &shown : shownTexts(&lookup)) {
                const QStringList found = wrongWordsIn(shown);
                if (!found.isEmpty())
                    wrong << QStringLiteral("%1 | %2 [%3]").arg(shown.where, shown.text, found.join(QStringLiteral(", ")));
            }
        }
        QVERIFY2(titles.contains(QStringLiteral("Second-Series Order Lookup")), qPrintable(titles.join(QLatin1Char('\n'))));
        QVERIFY2(titles.contains(QStringLiteral("Second-Series Delivery Lookup")), qPrintable(titles.join(QLatin1Char('\n'))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        example->resetModifiedState();
    }

    /** The check of named menus against the main window's own: the places the texts once
     *  sent their reader to are found, the real ones pass. */
    void menusNamedInATextAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("real, in a sentence") << "add more users later with Campaign > Users in the main window" << QStringList();
        QTest::newRow("three steps, to the end") << "opens with File > Open Campaign > From a MySQL Database." << QStringList();
        QTest::newRow("two paths") << "Tools > Calculator, then Edit > Add > Add Order" << QStringList();
        QTest::newRow("an entry by another name")
            << "accessed in the Tools > Browse Previous Periods menu" << QStringList{"Tools > Browse Previous Periods"};
        QTest::newRow("an entry of another menu") << "users are added in Campaign > Properties > Users"
                                                  << QStringList{"Campaign > Properties > Users"};
        QTest::newRow("a menu the bar lacks") << "Settings > Language" << QStringList{"Settings > Language"};
        QTest::newRow("a longer word") << "Tools > Calculators" << QStringList{"Tools > Calculators"};
    }

    void menusNamedInATextAreFound()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, unknown);
        MainWindow window;
        QCOMPARE(unknownMenuPaths(text, menuPaths(window)), unknown);
    }

    /** The user guide sends its reader to the menus as they are: each place it writes as a
     *  menu's is an entry of the main window in English. */
    void theGuideNamesTheRealMenus()
    {
        const QString guide = readText(kSources + QStringLiteral("/../help/help_en.html"));
        QVERIFY(!guide.isEmpty());
        MainWindow window;
        const QSet<QString> menus = menuPaths(window);
        static const QRegularExpression named(QStringLiteral(R"re(<span class="menu">(.*?)</span>)re"),
                                              QRegularExpression::DotMatchesEverythingOption);
        QStringList unknown;
        qsizetype places = 0;
        for (const QRegularExpressionMatch &match : named.globalMatch(guide)) {
            const QString place = QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified();
            ++places;
            if (!menus.contains(place))
                unknown << place;
        }
        QVERIFY(places > 20);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));
    }

private:
    QObject m_translations;
    /** While set, answers the dialogs the program runs before openEveryWindow visits them;
     *  returns whether it answered the dialog. */
    std::function<bool(QDialog &)> m_answer;
    /** What a window a step changed asks as it closes, answered by the step. */
    QStringList m_toldOnClosing;
    /** How often openEveryWindow launches each row, one after the other. */
    int m_openings = 1;
    /** The choosers actionsMoveNothing pressed. */
    QSet<QString> m_pressed;

    /** The parts of the window that stand elsewhere after the action than when it opened:
     *  one line, with the first of them and how many. */
    static QStringList movedFaults(const QString &p_action, const KelvorTest::WidgetPlaces &p_before,
                                   const KelvorTest::WidgetPlaces &p_after)
    {
        const QStringList moved = p_before.movedIn(p_after);
        if (moved.isEmpty())
            return {};
        return {QStringLiteral("%1: %2 parts move, %3").arg(p_action).arg(moved.size()).arg(moved.first())};
    }

    /** The page the main window shows now, drawn for the first time: where its parts stood
     *  in that first frame against where they settle. */
    QStringList firstFrameHoldsStill(const QString &p_what, QWidget &p_window)
    {
        auto *tabs = p_window.findChild<CentralView *>()->findChild<QTabWidget *>();
        auto *stack = tabs ? tabs->currentWidget()->findChild<QStackedWidget *>() : nullptr;
        QWidget *page = stack ? stack->currentWidget() : nullptr;
        if (!page)
            return {p_what + QStringLiteral(": no page shown")};
        KelvorTest::WidgetPlaces firstFrame;
        FirstPaint paint(*page, [&] { firstFrame = KelvorTest::WidgetPlaces::of(p_window); });
        for (int turn = 0; turn < 100 && firstFrame.isEmpty(); ++turn)
            QTest::qWait(5);
        if (firstFrame.isEmpty())
            return {p_what + QStringLiteral(": never drawn")};
        KelvorTest::settleLayout(p_window);
        return movedFaults(p_what + QStringLiteral(", after its first frame"), firstFrame,
                           KelvorTest::WidgetPlaces::of(p_window));
    }

    /** Each action of the window a person takes in one step, each followed by where the
     *  window's parts stand against p_opened: see everyActionMovesNothing. What an action
     *  opens is answered at once, a chooser with its widest entry, anything else closed;
     *  what it told is not kept. */
    QStringList actionsMoveNothing(const QString &p_what, QWidget &p_window, const KelvorTest::WidgetPlaces &p_opened)
    {
        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        const qsizetype asked = prompt.asked.size();
        QStringList faults;
        const auto check = [&](const QString &p_action) {
            KelvorTest::settleLayout(p_window);
            faults << movedFaults(QStringLiteral("%1, %2").arg(p_what, p_action), p_opened,
                                  KelvorTest::WidgetPlaces::of(p_window));
        };
        m_answer = [](QDialog &p_dialog) {
            if (!chooseWidest(p_dialog))
                p_dialog.reject();
            return true;
        };
        const auto restore = qScopeGuard([&] {
            m_answer = nullptr;
            prompt.asked.resize(asked);
        });
        const QPointer<QWidget> window(&p_window);
        for (QAbstractItemView *view : p_window.findChildren<QAbstractItemView *>()) {
            if (!window || view->window() != &p_window || !view->isVisible() || !view->isEnabled() || !view->model()
                || view->model()->rowCount() == 0 || qobject_cast<QHeaderView *>(view))
                continue;
            const QPersistentModelIndex was = view->currentIndex();
            const int rows = view->model()->rowCount();
            int column = 0;
            if (auto *table = qobject_cast<QTableView *>(view))
                column = std::max(0, table->horizontalHeader()->logicalIndex(0));
            for (const int row : {0, 1, rows - 1}) {
                if (row >= rows || (row == rows - 1 && row <= 1) || !window || !view->isVisible())
                    continue;
                view->setCurrentIndex(view->model()->index(row, column));
                check(QStringLiteral("the row %1 of %2 chosen").arg(row).arg(pathOf(view)));
            }
            if (window && view->isVisible() && was.isValid())
                view->setCurrentIndex(was);
        }
        const auto choose = [](QComboBox *p_box, int p_entry) {
            p_box->setCurrentIndex(p_entry);
            Q_EMIT p_box->activated(p_entry);
            Q_EMIT p_box->textActivated(p_box->itemText(p_entry));
        };
        for (QComboBox *box : p_window.findChildren<QComboBox *>()) {
            if (!window || box->window() != &p_window || !box->isVisible() || !box->isEnabled() || box->count() < 2)
                continue;
            const int was = box->currentIndex();
            QList<int> entries;
            for (int entry = 0; entry < std::min(box->count(), 5); ++entry)
                entries << entry;
            entries << widestEntry(*box);
            for (const int entry : std::as_const(entries)) {
                if (entry == was || !window || !box->isVisible())
                    continue;
                choose(box, entry);
                check(QStringLiteral("\"%1\" chosen in %2").arg(box->itemText(entry), pathOf(box)));
            }
            if (window && box->isVisible() && was >= 0)
                choose(box, was);
        }
        for (const auto &[button, action] : {std::pair{"btnSelectWho", "Select Who"}, {"btnCustomer", "another customer"},
                                              {"btnSameAsVendor", "the vendor as customer"}}) {
            auto *press = window ? p_window.findChild<QAbstractButton *>(QLatin1String(button)) : nullptr;
            if (!press || press->window() != &p_window || !press->isVisible() || !press->isEnabled())
                continue;
            press->click();
            m_pressed.insert(QString::fromLatin1(action));
            check(QString::fromLatin1(action));
        }
        return faults;
    }

    /** The entry of the box whose text is the widest. */
    static int widestEntry(const QComboBox &p_box)
    {
        int widest = 0;
        for (int entry = 1; entry < p_box.count(); ++entry) {
            if (p_box.fontMetrics().horizontalAdvance(p_box.itemText(entry))
                > p_box.fontMetrics().horizontalAdvance(p_box.itemText(widest)))
                widest = entry;
        }
        return widest;
    }

    /** Answers a chooser of a person with the widest name it offers: the giver of a
     *  donation, a customer's lookup. Whether it was one. */
    static bool chooseWidest(QDialog &p_dialog)
    {
        if (auto *list = p_dialog.findChild<QListWidget *>(QStringLiteral("results"));
            list && qobject_cast<frmLookup *>(&p_dialog)) {
            int widest = -1;
            for (int row = 0; row < list->count(); ++row) {
                if (widest < 0 || list->item(row)->text().size() > list->item(widest)->text().size())
                    widest = row;
            }
            if (widest < 0)
                return false;
            list->setCurrentRow(widest);
            QTest::keyClick(p_dialog.findChild<QLineEdit *>(QStringLiteral("filter")), Qt::Key_Return);
            return true;
        }
        if (p_dialog.objectName() != QLatin1String("frmSelectDonator"))
            return false;
        auto *donators = p_dialog.findChild<QComboBox *>(QStringLiteral("m_donators"));
        auto *customers = p_dialog.findChild<QComboBox *>(QStringLiteral("m_customers"));
        if (!donators || !customers)
            return false;
        QComboBox *widest = donators;
        if (customers->count() > 0
            && (donators->count() == 0
                || customers->itemText(widestEntry(*customers)).size() > donators->itemText(widestEntry(*donators)).size()))
            widest = customers;
        widest->setCurrentIndex(widestEntry(*widest));
        p_dialog.findChild<QAbstractButton *>(widest == donators ? QStringLiteral("m_donator") : QStringLiteral("m_customer"))
            ->setChecked(true);
        p_dialog.accept();
        return true;
    }

    /** The states a person reaches from the window in one step, each handed to p_read with
     *  its name and the window as the step left it: each further page of a wizard (the
     *  fields of a page filled, so that Next goes on); a range caption after the date-range
     *  chooser's OK with both dates ticked; the order dialog after a discount of the whole
     *  order; the import dialog after it read a CSV file, and the box that says so, as the
     *  program shows it. Gives a line for each step that does not reach its state, and for
     *  each box a step brought that it does not expect. */
    QStringList readStates(const QString &p_what, QWidget &p_window,
                           const std::function<void(const QString &, QWidget &)> &p_read)
    {
        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        const qsizetype asked = prompt.asked.size();
        QStringList faults;
        QStringList expected;
        if (auto *wizard = qobject_cast<QWizard *>(&p_window)) {
            for (int page = 0; wizard->nextId() != -1 && page < 10; ++page) {
                fillPage(*wizard->currentPage());
                KelvorTest::settle();
                if (!wizard->button(QWizard::NextButton)->isEnabled()) {
                    faults << QStringLiteral("%1: Next stays disabled on the page \"%2\"").arg(p_what, wizard->currentPage()->title());
                    break;
                }
                wizard->next();
                KelvorTest::settle();
                p_read(QStringLiteral("%1, page \"%2\"").arg(p_what, wizard->currentPage()->title()), p_window);
            }
        }
        const QList<QPushButton *> buttons = p_window.findChildren<QPushButton *>();
        for (QPushButton *range : buttons) {
            const QString name = range->objectName();
            if ((name != QLatin1String("m_selectRange") && name != QLatin1String("m_btnRange")) || !range->isVisible()
                || range->window() != &p_window)
                continue;
            bool chosen = false;
            // Both bounds, of two-digit days: the widest dates a caption shows.
            m_answer = [&chosen](QDialog &p_dialog) {
                auto *chooser = qobject_cast<frmDateRange *>(&p_dialog);
                auto *start = p_dialog.findChild<QDateEdit *>(QStringLiteral("m_startDate"));
                auto *end = p_dialog.findChild<QDateEdit *>(QStringLiteral("m_endDate"));
                if (!chooser || !start || !end)
                    return false;
                for (QGroupBox *bound : p_dialog.findChildren<QGroupBox *>())
                    bound->setChecked(true);
                start->setDate(QDate(2025, 12, 28));
                end->setDate(QDate(2026, 12, 28));
                chooser->accept();
                chosen = true;
                return true;
            };
            range->click();
            m_answer = nullptr;
            KelvorTest::settle();
            if (!chosen)
                faults << QStringLiteral("%1: %2 opened no date-range chooser").arg(p_what, name);
            p_read(QStringLiteral("%1, after a range of two dates").arg(p_what), p_window);
        }
        if (p_window.objectName() == QLatin1String("frmOrder")) {
            // A line of each kind the campaign sells, each quantity asked and taken as
            // offered: the list of lines with its widest names and figures beside the
            // catalogue. The product is the last of its list, the PLU the first: an order
            // refuses a product twice. On closing, the lines entered are let go.
            int added = 0;
            int kinds = 0;
            QString kindAdded;
            m_answer = [&](QDialog &p_dialog) {
                if (!qobject_cast<frmItemModif *>(&p_dialog))
                    return false;
                ++added;
                KelvorTest::settle();
                p_read(QStringLiteral("%1, the quantity of a %2").arg(p_what, kindAdded), p_dialog);
                p_dialog.accept();
                return true;
            };
            auto *toolBox = p_window.findChild<QToolBox *>(QStringLiteral("toolBoxCatalogue"));
            for (const QString kind : {QStringLiteral("PLU"), QStringLiteral("Product"), QStringLiteral("Service")}) {
                auto *page = p_window.findChild<QWidget *>(QStringLiteral("page%1s").arg(kind));
                auto *list = p_window.findChild<QTableView *>(QStringLiteral("table%1s").arg(kind));
                auto *add = p_window.findChild<QPushButton *>(QStringLiteral("btnAdd") + kind);
                if (!toolBox || !page || !list || !add || toolBox->indexOf(page) < 0 || list->model()->rowCount() == 0)
                    continue;
                ++kinds;
                kindAdded = kind;
                toolBox->setCurrentWidget(page);
                const int row = kind == QLatin1String("Product") ? list->model()->rowCount() - 1 : 0;
                list->setCurrentIndex(list->model()->index(row, 1));
                add->click();
                KelvorTest::settle();
            }
            m_answer = nullptr;
            auto *lines = p_window.findChild<QTableWidget *>(QStringLiteral("tableItems"));
            if (kinds < 2 || added != kinds || !lines || lines->rowCount() != kinds)
                faults << QStringLiteral("%1: %2 lines added of %3 kinds").arg(p_what).arg(added).arg(kinds);
            else
                p_read(QStringLiteral("%1, after a line of each kind").arg(p_what), p_window);
            prompt.answer(QMessageBox::Yes);
            m_toldOnClosing << QCoreApplication::translate("EntryWidgets",
                                                           "The lines entered will be lost. Do you want to close without saving ?");
        }
        if (p_window.objectName() == QLatin1String("frmOrder")) {
            auto *catalogue = p_window.findChild<QToolBox *>(QStringLiteral("toolBoxCatalogue"));
            auto *page = p_window.findChild<QWidget *>(QStringLiteral("pageDiscounts"));
            auto *discounts = p_window.findChild<QTableView *>(QStringLiteral("tableDiscounts"));
            auto *add = p_window.findChild<QPushButton *>(QStringLiteral("btnAddDiscount"));
            auto *applied = p_window.findChild<QLabel *>(QStringLiteral("lblDiscountName"));
            if (!catalogue || !page || !discounts || !add || !applied || discounts->model()->rowCount() == 0) {
                faults << QStringLiteral("%1: no discount to apply").arg(p_what);
            } else {
                catalogue->setCurrentWidget(page);
                discounts->setCurrentIndex(discounts->model()->index(0, 0));
                add->click();
                KelvorTest::settle();
                const QString discount = discounts->model()->index(0, 1).data().toString();
                if (applied->text() != discount)
                    faults << QStringLiteral("%1: the discount \"%2\" was not applied").arg(p_what, discount);
                p_read(QStringLiteral("%1, after a discount").arg(p_what), p_window);
            }
        }
        if (p_window.objectName() == QLatin1String("frmBatchImport")) {
            auto *import = p_window.findChild<QPushButton *>(QStringLiteral("m_importCSV"));
            QFile file(gui().path(QStringLiteral("customers.csv")));
            if (!import || !file.open(QIODevice::WriteOnly | QIODevice::Text)) {
                faults << QStringLiteral("%1: no CSV file to read").arg(p_what);
            } else {
                file.write("Code,Name,First Name\nC-101,Nguyen,Linh\nC-102,Garcia,Sofia\nC-103,Okafor,Chidi\n");
                file.close();
                prompt.answer(file.fileName());
                bool told = false;
                expected << import->text().remove(QLatin1Char('&'));
                {
                    const KelvorTest::ShownBoxes boxes([&](QMessageBox &p_box) {
                        told = true;
                        p_read(QStringLiteral("%1, the box after reading a CSV file").arg(p_what), p_box);
                    });
                    import->click();
                }
                KelvorTest::settle();
                if (!told)
                    faults << QStringLiteral("%1: reading a CSV file told nothing").arg(p_what);
                p_read(QStringLiteral("%1, after reading a CSV file").arg(p_what), p_window);
            }
        }
        for (qsizetype i = asked; i < prompt.asked.size(); ++i) {
            const KelvorTest::ScriptedPrompt::Asked &box = prompt.asked.at(i);
            if (box.kind == QLatin1String("message") && !expected.contains(box.title))
                faults << QStringLiteral("%1, a step told: %2").arg(p_what, box.text);
        }
        prompt.asked.resize(asked);
        return faults;
    }

    /** A copy of the example campaign, its administrator logged in (made ready by
     *  p_prepare when given, then lengthened: see lengthen()); null, with the reason, when it
     *  does not open. */
    std::unique_ptr<Campaign> openExample(bool p_lengthened, QString *p_error,
                                          const std::function<void(Campaign &)> &p_prepare = {})
    {
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        QFile::remove(path);
        if (!QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), path)
            || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
            *p_error = QStringLiteral("the example campaign cannot be copied");
            return nullptr;
        }
        std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
        if (example->getLastFileError() != FileErrorCode::NoError
            || !example->loginUser(example->getUser(0), QStringLiteral("admin"))) {
            *p_error = QStringLiteral("the example campaign does not open");
            return nullptr;
        }
        if (p_prepare)
            p_prepare(*example);
        if (p_lengthened)
            lengthen(*example);
        return example;
    }

    /** Return on the current row of every table of the window that lists rows, once with
     *  what it opens answered by Return and once by Escape: a fault when what it opened
     *  came again. */
    QStringList returnOnTables(QWidget &p_window, const QString &p_where, QWidget *p_host, Qt::Key *p_answer)
    {
        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        QStringList faults;
        const QList<QAbstractItemView *> views = p_window.findChildren<QAbstractItemView *>();
        for (QAbstractItemView *view : views) {
            if (!view->inherits("KELVORTableView") || !view->isVisible() || !view->model()
                || view->model()->rowCount() == 0)
                continue;
            for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
                if (!view->isVisible())
                    break;
                view->setCurrentIndex(view->model()->index(0, 0));
                view->setFocus(Qt::OtherFocusReason);
                *p_answer = answer;
                prompt.closeBoxesWith(answer);
                const qsizetype before = prompt.prompted().size();
                typeKey(view, Qt::Key_Return, p_host);
                KelvorTest::settle();
                prompt.closeBoxesWith(Qt::Key_unknown);
                const QStringList opened = prompt.prompted().mid(before);
                if (opened.size() > 1 && opened.mid(1).contains(opened.first()))
                    faults << QStringLiteral("%1: Return on the table %2, its boxes closed with %3, opened %4")
                                  .arg(p_where, pathOf(view), answer == Qt::Key_Return ? QStringLiteral("Return") : QStringLiteral("Escape"),
                                       opened.join(QStringLiteral(", then ")));
            }
        }
        return faults;
    }

    QStringList probeKeys(bool p_lengthened)
    {
        QString error;
        std::unique_ptr<Campaign> example = openExample(p_lengthened, &error);
        if (!example)
            return {error};
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        MainWindow window;
        window.showCampaign(std::move(example));
        Campaign *campaign = window.getCampaign();
        Launcher &launcher = *window.launcher();
        if (!gui().show(window))
            return {QStringLiteral("the main window never came on screen")};

        // The window a launch runs goes to `opened`; a dialog it opens in its turn is
        // answered by the key of the moment, up to a few deep.
        std::function<void(QWidget &)> opened;
        Qt::Key answer = Qt::Key_Escape;
        prompt.onDialog<QDialog>([&](QDialog &p_dialog) {
            if (auto act = std::exchange(opened, nullptr)) {
                act(p_dialog);
                return;
            }
            if (prompt.depth() <= 3)
                typeKey(p_dialog.focusWidget() ? p_dialog.focusWidget() : &p_dialog, answer, &window);
        });

        QStringList faults;
        auto *central = window.findChild<CentralView *>();
        if (!central)
            return {QStringLiteral("the main window has no central view")};
        visitPages(*central, [&](const QString &p_where) {
            KelvorTest::settle();
            answer = Qt::Key_Escape;
            prompt.closeBoxesWith(Qt::Key_Return);
            for (QLineEdit *field : fieldsOf(window)) {
                if (!field->isVisible() || window.menuBar()->isAncestorOf(field))
                    continue;
                if (const QString fault = returnIn(field, window, &window); !fault.isEmpty())
                    faults << p_where + QStringLiteral(": ") + fault;
            }
            prompt.closeBoxesWith(Qt::Key_unknown);
            faults << returnOnTables(window, p_where, &window, &answer);
        });

        // Every row of the launcher, and each editor again on an object to modify.
        QList<std::pair<QString, QVariantMap>> launches;
        for (const LaunchRow &row : launcher.rows())
            launches.append({row.id, inputsOf(row.id, *campaign)});
        for (const ObjectTypeInfo &info : ObjectTypes::all()) {
            const CampaignObject *first = info.editorLaunch ? campaign->getObject(info.type, 0, TypeID::ByPosition) : nullptr;
            if (first)
                launches.append({QString::fromLatin1(info.editorLaunch),
                                 {{QStringLiteral("mode"), QStringLiteral("modify")}, {QStringLiteral("id"), first->getId()}}});
        }
        // Opens the launch's window, hands it to the action, closes it again.
        const auto launch = [&](const QString &p_id, const QVariantMap &p_in, const std::function<void(QWidget &)> &p_act) {
            if (p_id == QLatin1String(LaunchId::ImportModel))
                prompt.answer(path);
            const QSet<QWidget *> before = shownWindows();
            opened = p_act;
            LaunchArgs args;
            args.in = p_in;
            launcher.launch(p_id, campaign, &window, &args);
            if (opened) {
                opened = nullptr;
                for (QWidget *shown : shownWindows() - before)
                    p_act(*shown);
            }
            launcher.closeCampaignWindows(campaign);
            KelvorTest::settle();
        };
        int changes = 0;
        for (const auto change : {&Campaign::objectAdded, &Campaign::objectModified, &Campaign::objectRemoved})
            connect(campaign, change, campaign, [&changes] { ++changes; });
        for (const auto &[id, in] : std::as_const(launches)) {
            const QString where = in.value(QStringLiteral("mode")) == QStringLiteral("modify")
                                      ? id + QStringLiteral(" (to modify)")
                                      : id;
            qsizetype fields = 0;
            bool tables = false;
            launch(id, in, [&](QWidget &p_window) {
                fields = fieldsOf(p_window).size();
                tables = !p_window.findChildren<QAbstractItemView *>().isEmpty();
                if (fields == 0)
                    return;
                // A form: Escape, from where the window puts the cursor.
                answer = Qt::Key_Escape;
                const qsizetype asked = prompt.asked.size();
                changes = 0;
                const QPointer<QWidget> shown(&p_window);
                typeKey(p_window.focusWidget() ? p_window.focusWidget() : &p_window, Qt::Key_Escape, &window);
                if (shown && shown->isVisible() && prompt.asked.size() == asked)
                    faults << QStringLiteral("%1: Escape left the window open").arg(where);
                if (changes > 0)
                    faults << QStringLiteral("%1: Escape stored a change").arg(where);
            });
            if (tables)
                launch(id, in, [&](QWidget &p_window) { faults << returnOnTables(p_window, where, &window, &answer); });
            for (qsizetype field = 0; field < fields; ++field) {
                launch(id, in, [&](QWidget &p_window) {
                    answer = Qt::Key_Escape;
                    prompt.closeBoxesWith(Qt::Key_Return);
                    const QList<QLineEdit *> shown = fieldsOf(p_window);
                    if (field < shown.size()) {
                        if (const QString fault = returnIn(shown.at(field), p_window, &window); !fault.isEmpty())
                            faults << where + QStringLiteral(": ") + fault;
                    }
                    prompt.closeBoxesWith(Qt::Key_unknown);
                });
            }
        }
        campaign->resetModifiedState();
        window.unloadCampaign();
        return faults;
    }

    /** Launches every row of the real launcher once (those of p_only when given), in one
     *  main window on a copy of the example campaign (logged in as its administrator; made
     *  ready by p_prepare when given; lengthened: see lengthen()), and hands each window that opened to the visitor with its
     *  row's id, a modal one while it runs; first the main window itself, then on each of its
     *  pages, its reports and its charts. Gives a line for each row that did not open exactly
     *  one window, or told something. */
    QStringList openEveryWindow(bool p_lengthened, const std::function<void(const QString &, QWidget *)> &p_visit,
                                const QStringList &p_only = {}, const std::function<void(Campaign &)> &p_prepare = {})
    {
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        QString error;
        std::unique_ptr<Campaign> example = openExample(p_lengthened, &error, p_prepare);
        if (!example)
            return {error};

        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        QStringList modal;
        QString current;
        prompt.onDialog<QDialog>([&](QDialog &p_dialog) {
            if (m_answer && m_answer(p_dialog))
                return;
            modal << QString::fromLatin1(p_dialog.metaObject()->className());
            p_visit(current, &p_dialog);
            p_dialog.reject();
        });
        MainWindow window;
        window.showCampaign(std::move(example));
        Campaign *campaign = window.getCampaign();
        Launcher &launcher = *window.launcher();
        if (!gui().show(window))
            return {QStringLiteral("the main window never came on screen")};
        p_visit(QStringLiteral("main window"), &window);
        auto *central = window.findChild<CentralView *>();
        if (!central)
            return {QStringLiteral("the main window has no central view")};
        visitPages(*central, [&](const QString &p_where) { p_visit(p_where, &window); });
        central->showReports();
        p_visit(QStringLiteral("the reports"), &window);
        central->showCharts();
        p_visit(QStringLiteral("the charts"), &window);

        QStringList faults;
        for (const LaunchRow &row : launcher.rows()) {
            if (!p_only.isEmpty() && !p_only.contains(row.id))
                continue;
            for (int opening = 0; opening < m_openings; ++opening) {
                modal.clear();
                prompt.asked.clear();
                m_toldOnClosing.clear();
                current = row.id;
                // The import of a model campaign asks for its file first.
                if (row.id == QLatin1String(LaunchId::ImportModel))
                    prompt.answer(path);
                const QSet<QWidget *> before = shownWindows();
                LaunchArgs args;
                args.in = inputsOf(row.id, *campaign);
                const Outcome outcome = launcher.launch(row.id, campaign, &window, &args);
                const QSet<QWidget *> opened = shownWindows() - before;
                const qsizetype count = row.mode == OpenMode::Modal ? modal.size() : opened.size();
                // A window adding what the campaign file keeps none of (the second series) is
                // refused with its reason, before anything is typed.
                if (row.adds && !campaign->canStore(*row.adds)) {
                    if (outcome != Outcome::Refused || count != 0 || prompt.asked.size() != 1)
                        faults << QStringLiteral("%1: outcome %2, %3 windows, %4 told").arg(row.id).arg(int(outcome)).arg(count).arg(prompt.asked.size());
                    break;
                }
                // A window the program keeps comes back raised the second time.
                const bool raisedAgain = opening > 0 && outcome == Outcome::Raised;
                if ((outcome != Outcome::Opened && !raisedAgain) || count != 1)
                    faults << QStringLiteral("%1: outcome %2, %3 windows").arg(row.id).arg(int(outcome)).arg(count);
                if (row.mode != OpenMode::Modal) {
                    for (QWidget *shown : opened)
                        p_visit(row.id, shown);
                }
                for (const KelvorTest::ScriptedPrompt::Asked &asked : std::as_const(prompt.asked)) {
                    if (asked.kind == QLatin1String("message") && !m_toldOnClosing.contains(asked.text))
                        faults << QStringLiteral("%1 told: %2").arg(row.id, asked.text);
                }
                QList<QPointer<QWidget>> left;
                for (QWidget *shown : opened)
                    left << shown;
                launcher.closeCampaignWindows(campaign);
                // Opened again, a window is made anew, not raised where it stayed open.
                for (const QPointer<QWidget> &shown : std::as_const(left)) {
                    if (shown && m_openings > 1)
                        shown->close();
                }
            }
        }
        if (p_only.isEmpty() && launcher.rows().size() <= 70)
            faults << QStringLiteral("only %1 rows").arg(launcher.rows().size());
        campaign->resetModifiedState();
        window.unloadCampaign();
        return faults;
    }
};

KELVOR_TEST(TestEveryWindow)

} // namespace EveryWindowTests
#include "tst_everywindow.moc"
