#pragma once
#include "support/gui/guifixture.h"

#include <QObject>
#include <memory>

namespace KelvorTest {

/** The base of a window test class: each test function runs inside a fresh GuiFixture,
 *  made before it and dropped after it. A class that needs more around each function
 *  overrides prepare() and tidy(), never init() and cleanup(). */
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
        m_gui.reset();
    }

private:
    const GuiFixture::Settings m_settings;
    std::unique_ptr<GuiFixture> m_gui;
};

} // namespace KelvorTest
