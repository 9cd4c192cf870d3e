#pragma once
#include "foundation/launcher.h"

#include <QDialog>
#include <QVariantMap>

#include <functional>

namespace KelvorTest {

/** Stands for an editor window of another area that a setup window opens by its launch id:
 *  it hands back what `edit` makes of the values it was given. The scripted prompt decides
 *  whether it is accepted (onDialog<EditorStub>). */
class EditorStub : public QDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    using Edit = std::function<QVariantMap(const QVariantMap &)>;

    EditorStub(const QVariantMap &p_in, Edit p_edit, QWidget *p_parent) : QDialog(p_parent), m_in(p_in), m_edit(std::move(p_edit))
    {
    }

    QVariantMap answer() const override { return m_edit ? m_edit(m_in) : QVariantMap(); }

private:
    QVariantMap m_in;
    Edit m_edit;
};

/** A window with the program's launch table below it, so that the windows made with it as
 *  parent reach their launcher; only the factories a test sets are there. */
struct LauncherHost
{
    LauncherHost();
    /** The editor of that id becomes a stub making `edit` of its values. */
    void stub(const char *p_id, EditorStub::Edit p_edit = {});

    QWidget window;
    Launcher *launcher;
};

} // namespace KelvorTest
