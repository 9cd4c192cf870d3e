/*
 * Drives the frmPicture dialog with clicks and synthetic drop events and checks what size of
 * picture comes out. A test passes in its own pixmap, shows the dialog through the fixture, acts
 * on child widgets by object name, and then reads either the dialog's current picture or the
 * pixmap it passed. Expectations concern sizes and emptiness, so the pictures carry no detail.
 */
#include "support/gui/dialogdriver.h"
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "setup/frmpicture.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace PictureChooserTests {

using namespace KelvorTest;

namespace {

QPixmap picture(int p_width, int p_height)
{
    QPixmap pixmap(p_width, p_height);
    pixmap.fill(Qt::darkCyan);
    return pixmap;
}

/** Whether the dialog takes what a drag with that data brings. */
bool takesDrop(frmPicture &p_dialog, QMimeData &p_data)
{
    // sendEvent delivers at once, so the accepted flag can be read on the next line. The drop
    // follows only an accepted enter, as in a real drag, where a widget that refuses the enter
    // gets no drop.
    const QPoint centre = p_dialog.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &p_data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p_dialog, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &p_data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p_dialog, &drop);
    return drop.isAccepted();
}

} // namespace

/** The picture chooser: what enters is fitted into 256 x 256, and the caller's picture
 *  changes only when the dialog is accepted. */
class TestPictureChooser : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiFixture> m_fixture;

private Q_SLOTS:
    // QTest runs init and cleanup around every data row too, so no row inherits the fixture of the
    // one before.
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void startingPictureIsFitted_data()
    {
        QTest::addColumn<QSize>("start");
        QTest::addColumn<QSize>("handedBack");
        // The longer side decides the scale: 256 / 1024 is a quarter, which makes 768 into 192. In
        // the tall row 256 / 400 = 0.64 turns a width of 100 into 64.
        QTest::newRow("a large picture shrinks, proportions kept") << QSize(1024, 768) << QSize(256, 192);
        QTest::newRow("a small picture grows") << QSize(64, 64) << QSize(256, 256);
        QTest::newRow("a tall picture") << QSize(100, 400) << QSize(64, 256);
    }

    void startingPictureIsFitted()
    {
        QFETCH(QSize, start);
        QPixmap caller = picture(start.width(), start.height());
        frmPicture dialog(&caller);
        QVERIFY(m_fixture->show(dialog));
        // The preview shows the picture at that size too, never stretched to its square.
        const QImage preview = dialog.findChild<QLabel *>(QStringLiteral("m_preview"))->grab().toImage();
        // Grows to the bounding box of the pixels in the picture's colour. Borders around the
        // picture have to differ from dark cyan, or they would be counted in.
        QRect painted;
        for (int y = 0; y < preview.height(); ++y) {
            for (int x = 0; x < preview.width(); ++x) {
                if (preview.pixelColor(x, y) == QColor(Qt::darkCyan))
                    painted |= QRect(x, y, 1, 1);
            }
        }
        QTEST(painted.size(), "handedBack");
        QVERIFY(DialogDriver(dialog).ok());
        QTEST(caller.size(), "handedBack");
    }

    void cancelAndClear()
    {
        QPixmap caller = picture(64, 64);
        {
            frmPicture dialog(&caller);
            QVERIFY(m_fixture->show(dialog));
            QVERIFY(DialogDriver(dialog).click("m_clear"));
            QVERIFY(DialogDriver(dialog).cancel());
        }
        // Still 64 x 64: cancelling discards the clearing and also the fitting to 256 x 256.
        QCOMPARE(caller.size(), QSize(64, 64));
        frmPicture dialog(&caller);
        QVERIFY(m_fixture->show(dialog));
        QVERIFY(DialogDriver(dialog).click("m_clear"));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(caller.isNull());
    }

    void pastingTakesImagesOnly()
    {
        QPixmap caller = picture(64, 64);
        frmPicture dialog(&caller);
        QVERIFY(m_fixture->show(dialog));
        QApplication::clipboard()->setText(QStringLiteral("not a picture"));
        QVERIFY(DialogDriver(dialog).click("m_paste"));
        // The text changed nothing: this is the 64 x 64 start, already enlarged.
        QCOMPARE(dialog.currentPicture().size(), QSize(256, 256));
        QApplication::clipboard()->setImage(QImage(512, 128, QImage::Format_RGB32));
        QVERIFY(DialogDriver(dialog).click("m_paste"));
        QCOMPARE(dialog.currentPicture().size(), QSize(256, 64));
    }

    void dropsTakeImagesOnly()
    {
        frmPicture dialog(QPixmap(), nullptr);
        QVERIFY(m_fixture->show(dialog));
        QMimeData files;
        // A link to an image file is not image data, so even a .png is refused.
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png"))});
        QVERIFY(!takesDrop(dialog, files));
        QVERIFY(dialog.currentPicture().isNull());
        QMimeData image;
        image.setImageData(QImage(300, 300, QImage::Format_RGB32));
        QVERIFY(takesDrop(dialog, image));
        QCOMPARE(dialog.currentPicture().size(), QSize(256, 256));
        // The dialog was given no pixmap to write to, so the result is read from answer() under
        // the key "picture".
        QCOMPARE(dialog.answer().value(QStringLiteral("picture")).value<QPixmap>().size(), QSize(256, 256));
    }

    void screenshot()
    {
        QPixmap caller = picture(320, 200);
        frmPicture dialog(&caller);
        QVERIFY(shoot(dialog, QStringLiteral("setup/picture")));
    }
};

KELVOR_TEST(TestPictureChooser)

} // namespace PictureChooserTests
#include "tst_picturechooser.moc"
