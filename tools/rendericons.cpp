// Renders the icon drawings (tools/icons/*.svg) to the PNG files of the icons folder:
// rendericons <folder of drawings> <icons folder>. Each drawing gives the file of its own
// name with ".png" (the size in its name, such as find48, is the size it is drawn at), at
// the width and height the drawing declares.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

// The SVG reader says what it cannot draw only as warnings; each one fails the run.
int drawingWarnings = 0;

void countWarnings(QtMsgType p_type, const QMessageLogContext &, const QString &p_message)
{
    QTextStream(stderr) << p_message << '\n';
    if (p_type != QtDebugMsg && p_type != QtInfoMsg)
        ++drawingWarnings;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(countWarnings);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: rendericons <folder of drawings> <icons folder>\n";
        return 2;
    }
    const QDir drawings(QString::fromLocal8Bit(argv[1]));
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    const QFileInfoList files = drawings.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        err << "rendericons: no drawing in " << drawings.path() << '\n';
        return 1;
    }
    for (const QFileInfo &file : files) {
        QSvgRenderer renderer(file.filePath());
        if (!renderer.isValid() || drawingWarnings > 0) {
            err << "rendericons: " << file.fileName() << " is not a readable drawing\n";
            return 1;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString target = icons.filePath(file.completeBaseName() + QStringLiteral(".png"));
        if (!image.convertToFormat(QImage::Format_ARGB32).save(target, "PNG")) {
            err << "rendericons: cannot write " << target << '\n';
            return 1;
        }
    }
    return 0;
}
