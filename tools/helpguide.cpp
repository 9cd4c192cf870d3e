// Lays out the user guide: helpguide <guide.html> <guide.pdf>. The guide is HTML with
// pictures beside it; the toolkit's own text engine pages it onto A4 with page numbers.
// Every picture the guide names must be there, so a guide never ships without them; the PDF
// is written whole or not at all.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: helpguide <guide.html> <guide.pdf>\n";
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString targetPath = QString::fromLocal8Bit(argv[2]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        err << "helpguide: cannot read " << sourcePath << '\n';
        return 1;
    }
    const QString html = QString::fromUtf8(source.readAll());
    const QDir folder = QFileInfo(sourcePath).absoluteDir();

    QTextDocument document;
    static const QRegularExpression picture(QStringLiteral(R"re(<img[^>]*\bsrc="([^"]+)")re"));
    int pictures = 0;
    for (const QRegularExpressionMatch &match : picture.globalMatch(html)) {
        const QString name = match.captured(1);
        const QImage image(folder.filePath(name));
        if (image.isNull()) {
            err << "helpguide: the picture " << name << " is missing or unreadable\n";
            return 1;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        ++pictures;
    }
    document.setHtml(html);

    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        err << "helpguide: cannot write " << targetPath << '\n';
        return 1;
    }
    {
        QPdfWriter pdf(&target);
        // At the resolution the pictures' sizes are written for: at the writer's own, the text
        // engine keeps a picture's line as tall as the picture would be unscaled.
        pdf.setResolution(96);
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("KELVOR++"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                      QPageLayout::Millimeter));
        document.print(&pdf);
    }
    if (!target.commit()) {
        err << "helpguide: cannot write " << targetPath << '\n';
        return 1;
    }
    QTextStream(stdout) << "helpguide: " << pictures << " pictures\n";
    return 0;
}
