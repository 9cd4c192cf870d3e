// The application style paints from colours worked out once per palette; repainting the
// main window, its menus and tool bars under it should cost about what Fusion costs.
#include "benchreport.h"

#include "style/windowsmodernstyle.h"

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QtPlugin>
#include <benchmark/benchmark.h>
#include <memory>

// A style in a statically linked plugin is known to the style factory only once it is imported
// here; repaint() asks for it by name.
Q_IMPORT_PLUGIN(WindowsModernStylePlugin)

using namespace KelvorBench;

namespace {

// The label in main() says 100 in words of its own, so the two change together.
constexpr int kRepaints = 100;

/** A main window as the program's: three menus, two tool bars, a dock with a tool box, tabs
 *  in the middle and a status bar. */
std::unique_ptr<QMainWindow> mainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    for (const char *title : {"&File", "&Edit", "&Help"}) {
        QMenu *menu = window->menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("Command %1\tCtrl+%1").arg(i))->setCheckable(i % 3 == 0);
        // Goes in before the fifth command, so each menu needs at least five actions by now.
        menu->insertSeparator(menu->actions().at(4));
    }
    for (const char *title : {"Main", "Campaign"}) {
        QToolBar *bar = window->addToolBar(QString::fromLatin1(title));
        for (int i = 0; i < 10; ++i)
            bar->addAction(QStringLiteral("Tool %1").arg(i))->setCheckable(i % 4 == 0);
        bar->addSeparator();
    }
    // Made without a parent: the window takes ownership once this is set as its central widget, as
    // it does with the dock and, through it, the tool box.
    auto *tabs = new QTabWidget;
    for (const char *title : {"Orders", "Payments", "Deliveries"})
        tabs->addTab(new QWidget, QString::fromLatin1(title));
    window->setCentralWidget(tabs);
    auto *dock = new QDockWidget(QStringLiteral("Campaign"), window.get());
    auto *toolBox = new QToolBox;
    for (const char *title : {"Customers", "Products", "Orders"})
        toolBox->addItem(new QWidget, QString::fromLatin1(title));
    dock->setWidget(toolBox);
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    window->resize(1024, 700);
    window->show();
    return window;
}

// The style is set for the whole application before the window is built, so each benchmark sets
// its own and does not depend on which ran first.
void repaint(benchmark::State &state, const QString &style)
{
    QApplication::setStyle(style);
    const std::unique_ptr<QMainWindow> window = mainWindow();
    // Delivers the pending show and layout events now, so that their cost stays out of the timed
    // loop.
    QApplication::processEvents();
    const QList<QMenu *> menus = window->menuBar()->findChildren<QMenu *>();
    for (QMenu *menu : menus)
        menu->adjustSize(); // painted at the size it opens at, though closed
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // One timed iteration is a hundred rounds of window and menus: 250 ms reported means 2.5
        // ms a round. The menus are drawn over the window's top left corner, in the same image.
        for (int i = 0; i < kRepaints; ++i) {
            window->render(&image);
            for (QMenu *menu : menus)
                menu->render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void RepaintWithStyle(benchmark::State &state)
{
    repaint(state, QStringLiteral("windowsmodernstyle"));
}
BENCHMARK(RepaintWithStyle)->Unit(benchmark::kMillisecond)->Apply(fastestOfFive);

void RepaintWithFusion(benchmark::State &state)
{
    repaint(state, QStringLiteral("Fusion"));
}
BENCHMARK(RepaintWithFusion)->Unit(benchmark::kMillisecond)->Apply(fastestOfFive);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application is made, since its constructor picks the platform; a value from
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The names are those of the functions registered above, so renaming one means changing it
    // here too.
    return runBenchmarks(argc, argv,
                         {{"repainting the main window 100 times, this style over Fusion",
                           "RepaintWithStyle/", "RepaintWithFusion/", 3.0}});
}
