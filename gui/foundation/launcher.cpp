/*
 * Opens windows by the id of a launch row and keeps track of those that stay open. launch() finds
 * the row, mayOpen() checks campaign, permission and storage, and open() raises a kept window or
 * has a factory make a new one. An id needs a factory set beforehand, unless an interceptor is
 * set, which then stands in for the factories. Windows that are not modal are recorded in m_opened
 * through guarded pointers, which keptWindow(), closeCampaignWindows() and the destructor share.
 */
#include "foundation/launcher.h"

#include "foundation/logging.h"
#include "foundation/objecttypes.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

#include <memory>

Launcher::Launcher(const QList<LaunchRow> &p_rows, QObject *p_parent) : QObject(p_parent), m_rows(p_rows)
{
    setObjectName(QStringLiteral("launcher"));
}

Launcher::~Launcher()
{
    // Windows made without parent (the calculator) belong to the launcher.
    for (const Opened &opened : std::as_const(m_opened)) {
        // A window with a parent is left for that parent to delete; one already destroyed reads as
        // null here.
        if (opened.window && !opened.window->parent())
            delete opened.window.data();
    }
}

Launcher *Launcher::of(const QWidget *p_widget)
{
    for (const QWidget *widget = p_widget; widget; widget = widget->parentWidget()) {
        // The launcher is known by the object name its constructor sets. Searching direct children
        // only, from the widget upwards, makes the nearest launcher win.
        if (auto *launcher = widget->findChild<Launcher *>(QStringLiteral("launcher"), Qt::FindDirectChildrenOnly))
            return launcher;
    }
    return nullptr;
}

std::optional<QVariantMap> Launcher::runModal(QWidget *p_from, const char *p_id, KELVOR::Campaign *p_campaign,
                                              QVariantMap p_in)
{
    Launcher *launcher = of(p_from);
    if (!launcher)
        return std::nullopt;
    LaunchArgs args;
    args.in = std::move(p_in);
    // A refusal, a missing window and a cancelled dialog all come back as nullopt, so the caller
    // cannot tell them apart.
    if (launcher->launch(QString::fromLatin1(p_id), p_campaign, p_from, &args) != Outcome::Opened
        || args.result != QDialog::Accepted)
        return std::nullopt;
    return args.out;
}

bool Launcher::offers(const QWidget *p_widget, const char *p_id)
{
    const Launcher *launcher = of(p_widget);
    return launcher && launcher->isAvailable(QString::fromLatin1(p_id));
}

const LaunchRow *Launcher::row(const QString &p_id) const
{
    for (const LaunchRow &row : m_rows) {
        if (row.id == p_id)
            return &row;
    }
    return nullptr;
}

void Launcher::setFactory(const QString &p_id, WindowFactory p_factory)
{
    if (!row(p_id)) {
        qCWarning(lcFoundation) << "a window factory for an id without a launch row:" << p_id;
        return;
    }
    m_factories.insert(p_id, std::move(p_factory));
}

bool Launcher::isAvailable(const QString &p_id) const
{
    return row(p_id) && (m_interceptor || m_factories.contains(p_id));
}

void Launcher::setInterceptor(WindowFactory p_interceptor)
{
    m_interceptor = std::move(p_interceptor);
}

QWidget *Launcher::keptWindow(const QString &p_id) const
{
    for (const Opened &opened : m_opened) {
        // Fresh windows are recorded too, so that they can be closed, but they are not reused.
        if (opened.id == p_id && opened.window && opened.mode != OpenMode::Fresh)
            return opened.window;
    }
    return nullptr;
}

Launcher::Outcome Launcher::launch(const QString &p_id, KELVOR::Campaign *p_campaign, QWidget *p_parent,
                                    LaunchArgs *p_args)
{
    const LaunchRow *found = row(p_id);
    Outcome outcome = Outcome::Unavailable;
    if (!found || !isAvailable(p_id))
        qCWarning(lcFoundation) << "no window to open for" << p_id;
    else if (!mayOpen(*found, p_campaign, p_parent))
        outcome = Outcome::Refused;
    else
        outcome = open(*found, p_campaign, p_parent, p_args);
    Q_EMIT launched(p_id, outcome);
    return outcome;
}

bool Launcher::mayOpen(const LaunchRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent) const
{
    if (!p_row.needsCampaign)
        return true;
    // The null check must come before the two checks that use the campaign. Storage is asked about
    // only once permission is granted, so a user without it does not get the storage message.
    if (!p_campaign)
        return false;
    if (p_row.level && !checkPermissions(p_parent, p_campaign, *p_row.level, p_row.permission))
        return false;
    if (p_row.adds && !p_campaign->canStore(*p_row.adds)) {
        const char *plural = ObjectTypes::of(*p_row.adds).pluralText;
        const QString kind = plural ? QCoreApplication::translate("ObjectTypes", plural)
                                    : KELVOR::getLiteralObjectType(*p_row.adds);
        Prompt::ask(p_parent, QMessageBox::Information, kind,
                    tr("This campaign cannot keep %1: its storage (a campaign file, or a campaign server) has no "
                       "place for them, and what you entered would be lost. Open a database campaign to work on them.")
                        .arg(kind),
                    QMessageBox::Ok);
        return false;
    }
    return true;
}

Launcher::Outcome Launcher::open(const LaunchRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent,
                                  LaunchArgs *p_args)
{
    // A row that needs no campaign is recorded with null even if the caller passed one, so its
    // window outlasts closeCampaignWindows().
    KELVOR::Campaign *campaign = p_row.needsCampaign ? p_campaign : nullptr;
    if (p_row.mode == OpenMode::OncePerCampaign || p_row.mode == OpenMode::OnceForProgram) {
        if (QWidget *kept = keptWindow(p_row.id)) {
            kept->show();
            kept->raise();
            kept->activateWindow();
            return Outcome::Raised;
        }
    }
    // launch() has already checked isAvailable(), so without an interceptor the lookup finds an
    // entry instead of inserting an empty factory.
    const WindowFactory &factory = m_interceptor ? m_interceptor : m_factories[p_row.id];
    QWidget *window = factory(campaign, p_parent, p_args ? p_args->in : QVariantMap());
    if (!window) {
        qCWarning(lcFoundation) << "the factory of" << p_row.id << "made no window";
        return Outcome::Unavailable;
    }
    if (p_row.mode == OpenMode::Modal) {
        // The dialog is deleted on return, so its result and answer are copied to p_args first,
        // and it is not added to m_opened. Under an interceptor it is not run and p_args stays as
        // it came.
        std::unique_ptr<QWidget> owned(window);
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && !m_interceptor) {
            const int result = Prompt::execFitted(*dialog);
            if (p_args) {
                p_args->result = result;
                if (const auto *answering = dynamic_cast<const LaunchAnswer *>(dialog))
                    p_args->out = answering->answer();
            }
        }
        return Outcome::Opened;
    }
    m_opened.append({window, campaign, p_row.id, p_row.mode});
    WindowGeometry::fitToForm(window);
    window->show();
    window->raise();
    window->activateWindow();
    return Outcome::Opened;
}

void Launcher::closeCampaignWindows(const KELVOR::Campaign *p_campaign)
{
    QList<QPointer<QWidget>> closing;
    // Walking backwards keeps removeAt() from shifting entries still to be visited: removing index
    // 2 of 4 moves only index 3, already seen.
    for (qsizetype i = m_opened.size() - 1; i >= 0; --i) {
        const Opened &opened = m_opened.at(i);
        if (!opened.window) {
            m_opened.removeAt(i);
        } else if (opened.campaign && opened.campaign == p_campaign) {
            closing.append(opened.window);
            m_opened.removeAt(i);
        }
    }
    // Deleted only after the walk, when m_opened no longer lists them. If deleting one window
    // destroys another in the list, its pointer turns null and the delete does nothing.
    for (const QPointer<QWidget> &window : std::as_const(closing))
        delete window.data();
}
