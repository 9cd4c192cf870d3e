#pragma once
#include "support/gui/guifixture.h"

#include <QObject>
#include <QTest>
#include <memory>

namespace KelvorTest {

/** The base of a window test class: each test function runs inside a fresh GuiFixture,
 *  made before it and dropped after it. A class that needs more around each function
 *  overrides prepare() and tidy(), never init() and cleanup(). After each function, every
 *  plain-text message the program asked is checked for markup (a test fails when the
 *  program built rich text for a box that shows plain text). */
class GuiTestCase : public QObject
{
    Q_OBJECT

public:
    explicit GuiTestCase(GuiFixture::Settings p_settings = GuiFixture::Settings::Defaults) : m_settings(p_settings) {}

protected:
    GuiFixture &gui() { return *m_gui; }
    /** After the fixture is made. */
    virtual void prepare() {}
    /** Before the fixture goes. */
    virtual void tidy() {}

private Q_SLOTS:
    void init()
    {
        m_gui = std::make_unique<GuiFixture>(m_settings);
        prepare();
    }
    void cleanup()
    {
        tidy();
        const QStringList marked = m_gui->prompt().plainTextWithMarkup();
        m_gui.reset();
        QVERIFY2(marked.isEmpty(), qPrintable(QStringLiteral("a plain-text box would show this markup as it stands: ")
                                              + marked.join(QStringLiteral(" | "))));
    }

private:
    const GuiFixture::Settings m_settings;
    std::unique_ptr<GuiFixture> m_gui;
};

} // namespace KelvorTest
