#pragma once
#include "support/gui/scriptedprompt.h"
#include "support/settingssandbox.h"

#include <QFont>
#include <QTemporaryDir>
#include <memory>
#include <source_location>

class QWidget;

namespace KelvorTest {

struct TableShop;

/** What every window test needs, made in a test's init() and dropped in cleanup() (or by
 *  GuiTestCase): a settings store of its own holding the defaults the program writes at its
 *  first start (or nothing, for tests of what a missing key does), the program's identity
 *  (organisation and name, which place the settings), the scripted prompt in place of the
 *  toolkit's boxes, the program's font set from those settings as start-up sets it, the
 *  wheel's rule (WheelRule) as start-up installs it, a temporary folder, and a small
 *  campaign (the table shop: one object of every kind), made on first use.
 *
 *  `show()` puts a window on screen and a QAbstractItemModelTester on every item model it
 *  holds, so that a model breaking the model protocol fails the test that drives it. */
class GuiFixture
{
public:
    using Where = std::source_location;
    enum class Settings { Defaults, Empty };

    explicit GuiFixture(Settings p_settings = Settings::Defaults);
    ~GuiFixture();
    GuiFixture(const GuiFixture &) = delete;
    GuiFixture &operator=(const GuiFixture &) = delete;

    ScriptedPrompt &prompt() { return m_prompt; }
    QString settingsFolder() const { return m_settings.folder(); }
    /** The test's temporary folder, and a path in it. */
    QString folder() const { return m_folder.path(); }
    QString path(const QString &p_name) const { return m_folder.filePath(p_name); }
    /** The small campaign; nobody is logged in. */
    TableShop &shop();

    /** Stores the font size in the settings and sets the program's font from it, as the
     *  program starts with that size (the fixture first sets it from the settings it made). */
    void startWithFontSize(int p_points);
    /** Shows the window, waits until it is on screen and tests its models. */
    bool show(QWidget &p_window, Where p_where = Where::current());
    /** Puts a model tester on every item model below p_root, and on the model of every
     *  view there (and the models behind a proxy), that has none yet; call again after the
     *  window made new ones. The toolkit's own models inside its list, tree and table
     *  widgets, combo boxes and completers are left alone. */
    static void testModels(QObject &p_root);

private:
    const QFont m_toolkitFont;
    SettingsSandbox m_settings;
    ScriptedPrompt m_prompt;
    QTemporaryDir m_folder;
    std::unique_ptr<TableShop> m_shop;
};

} // namespace KelvorTest
