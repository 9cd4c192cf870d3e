/*
 * Grabs widgets into PNG files under a folder chosen by the screen size. shoot() checks the name,
 * brings the widget on screen, lets pending work settle and saves. shootWithBox() starts with
 * shoot() and then overwrites that picture with one that has the box painted on. waitForPaint() is
 * not part of either, so a caller who needs it runs it first.
 */
#include "support/gui/screenshot.h"

#include "support/gui/eventloop.h"
#include "support/gui/widgetfinder.h"

#include "foundation/dialogprompt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace KelvorTest {

bool waitForPaint(QWidget &p_widget)
{
    // Every second pixel in both directions is compared with the top left one, and the first
    // difference ends the wait. After 20 seconds of one colour the result is false, and no failure
    // is raised here.
    return QTest::qWaitFor(
        [&p_widget] {
            const QImage image = p_widget.grab().toImage();
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2) {
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return true;
                }
            }
            return false;
        },
        20000);
}

QString screenshotFolder()
{
    // The tests' own screen is 1366 x 768 (see the test main); another one, as the gallery
    // asks for, has a folder of its own.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    if (screen == QSize(1366, 768))
        return QStringLiteral(KELVOR_SCREENSHOT_DIR);
    return QStringLiteral(KELVOR_SCREENSHOT_DIR "/%1x%2").arg(screen.width()).arg(screen.height());
}

bool shoot(QWidget &p_widget, const QString &p_name, std::source_location p_where)
{
    // One lower-case area, one slash, one name: "lookup/empty-list" passes, "Lookup/list" and
    // "a/b/c" do not, so each picture lies exactly one folder deep.
    static const QRegularExpression form(QStringLiteral("^[a-z]+/[A-Za-z0-9_-]+$"));
    if (!form.match(p_name).hasMatch())
        return fail(QStringLiteral("a screenshot is named \"area/name\", not \"%1\"").arg(p_name), p_where);
    if (!p_widget.isVisible())
        p_widget.show();
    // A child widget comes on screen with its top-level window, so that is the one waited for.
    if (!QTest::qWaitForWindowExposed(p_widget.window()))
        return fail(QStringLiteral("%1 never came on screen").arg(p_name), p_where);
    // What waits for the event loop (a table fitting its columns to its rows) is drawn.
    settle();
    const QString path = screenshotFolder() + QLatin1Char('/') + p_name + QStringLiteral(".png");
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !p_widget.grab().save(path))
        return fail(QStringLiteral("could not write %1").arg(path), p_where);
    return true;
}

bool shootWithBox(QWidget &p_window, const PromptMessage &p_message, const QString &p_name, std::source_location p_where)
{
    if (!shoot(p_window, p_name, p_where))
        return false;
    const std::unique_ptr<QMessageBox> box = DialogPrompt::messageBox(&p_window, p_message);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        return fail(QStringLiteral("the box of %1 never came on screen").arg(p_name), p_where);
    QPixmap picture = p_window.grab();
    const QPixmap shown = box->grab();
    {
        // The enclosing scope ends the painter before the picture is saved.
        QPainter painter(&picture);
        // Centred by half the difference: a window 800 wide and a box 300 wide give x = 250.
        painter.drawPixmap((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown);
    }
    const QString path = screenshotFolder() + QLatin1Char('/') + p_name + QStringLiteral(".png");
    if (!picture.save(path))
        return fail(QStringLiteral("could not write %1").arg(path), p_where);
    return true;
}

} // namespace KelvorTest
