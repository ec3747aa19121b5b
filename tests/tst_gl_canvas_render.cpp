// Draws a layer canvas with two layers over an output frame through OpenGL
// (Xvfb with Mesa), keeps the picture and checks a few pixels.

#include "KovResources.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtTest>

namespace {

dragInfo_Data Info(int id, int type)
{
    dragInfo_Data info;
    info.InputId = id;
    info.InputType = type;
    return info;
}

// The fixed-function light (global ambient 0.2 plus a head-on diffuse light)
// shows a cell's colour 1.2 times brighter.
QColor Lit(float r, float g, float b)
{
    auto lit = [](float c) { return qMin(255, static_cast<int>(c * 1.2f * 255.0f + 0.5f)); };
    return QColor(lit(r), lit(g), lit(b));
}

bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QString Text(const QColor& c)
{
    return QString("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class TstGlCanvasRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoLayersOverOutput();
    void cellsOnTheScreenAtFirstShow();
    void cellOfNoSizeDrawsNothing();
};

void TstGlCanvasRender::initTestCase()
{
    KovInitResources();
}

void TstGlCanvasRender::twoLayersOverOutput()
{
    PaintCellCtrl canvas;
    canvas.resize(400, 300);
    canvas.HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    canvas.LockPicOutputCell();
    canvas.HandlerLayerCellOnOff(QRect(0, 0, 960, 540), 0, true, Info(0, 0), false);
    canvas.HandlerLayerCellOnOff(QRect(960, 540, 960, 540), 1, true, Info(1, 4), true);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));

    PicVideoCell* layer0 = canvas.GetLayerCell(0);
    PicVideoCell* layer1 = canvas.GetLayerCell(1);
    QCOMPARE(layer0->geometry(), QRect(0, 0, 120, 68));
    QCOMPARE(layer1->geometry(), QRect(120, 68, 120, 68));

    // The canvas's own drawing, with each cell's framebuffer laid over it in
    // stacking order as the window composes them. (A cell's overlay painter
    // is redirected while QWidget::grab runs, so the cells are read from
    // their framebuffers instead.)
    QImage img = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&img);
        for (QObject* child : canvas.children()) {
            auto* cell = qobject_cast<PicVideoCell*>(child);
            if (cell && cell->isVisible())
                painter.drawImage(cell->geometry().topLeft(), cell->grabFramebuffer());
        }
    }
    const QString file = testArtifactDir() + "/canvas_two_layers.png";
    QVERIFY(img.save(file));
    qInfo("canvas picture kept in %s", qPrintable(file));

    // Plain parts of the two layer blocks, away from captions and frames.
    const QColor c0 = img.pixelColor(110, 55);
    const QColor c1 = img.pixelColor(230, 123);
    QVERIFY2(Near(c0, Lit(0.5f, 0.3f, 0.6f), 12), qPrintable(Text(c0)));
    QVERIFY2(Near(c1, Lit(0.12f, 0.61f, 0.57f), 12), qPrintable(Text(c1)));

    // Selected layer 1 has a red frame, unselected layer 0 a light green one.
    bool redFrame = false;
    for (int x = 125; x < 235 && !redFrame; ++x)
        redFrame = Near(img.pixelColor(x, 69), QColor(255, 0, 0), 40);
    QVERIFY(redFrame);
    QVERIFY2(Near(img.pixelColor(60, 1), QColor(192, 230, 192), 30), qPrintable(Text(img.pixelColor(60, 1))));

    // The hidden output is drawn by the canvas as a dashed red outline, seen
    // where no layer covers it.
    int red = 0;
    for (int y = 0; y < 68; ++y)
        red += Near(img.pixelColor(239, y), QColor(255, 0, 0), 40) ? 1 : 0;
    QVERIFY2(red > 20 && red < 68, qPrintable(QString::number(red)));

    // Background: black with a white point every 40 pixels.
    QCOMPARE(img.pixelColor(280, 160), QColor(255, 255, 255));
    QCOMPARE(img.pixelColor(300, 200), QColor(0, 0, 0));
}

// What the X server shows of a window shown for the first time: its cells
// drawn, though they draw nothing while the window is not on the screen yet.
void TstGlCanvasRender::cellsOnTheScreenAtFirstShow()
{
    PaintCellCtrl canvas;
    canvas.resize(400, 300);
    canvas.HandlerLayerCellOnOff(QRect(0, 0, 960, 540), 0, true, Info(0, 0), false);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    const QColor layer0 = Lit(0.5f, 0.3f, 0.6f);
    QColor shown;
    QTRY_VERIFY2((shown = canvas.screen()->grabWindow(canvas.winId()).toImage().pixelColor(110, 55),
                  Near(shown, layer0, 12)),
                 qPrintable(Text(shown)));
}

// A logo layer before its logo is known has a window of no size: its cell
// draws nothing, and taking that window again and again says nothing.
void TstGlCanvasRender::cellOfNoSizeDrawsNothing()
{
    PaintCellCtrl canvas;
    canvas.resize(400, 300);
    canvas.HandlerLayerCellOnOff(QRect(0, 0, 960, 540), 0, true, Info(0, 0), false);
    canvas.SetCellRestrictRect(0, QRect(0, 0, 1920, 1080));
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    PicVideoCell* cell = canvas.GetLayerCell(0);
    const QColor layer0 = Lit(0.5f, 0.3f, 0.6f);
    QColor shown;
    QTRY_VERIFY2((shown = canvas.screen()->grabWindow(canvas.winId()).toImage().pixelColor(60, 30),
                  Near(shown, layer0, 12)),
                 qPrintable(Text(shown)));

    LogCapture log;
    for (int refresh = 0; refresh < 5; ++refresh) {
        canvas.HandlerLayerCellOnOff(QRect(480, 240, 0, 0), 0, true, Info(0, 0), false);
        canvas.MoveLayerCell(QRect(480, 240, 0, 0), 0);
        QCoreApplication::processEvents();
    }
    QCOMPARE(cell->GetShowRect(), QRect(480, 240, 0, 0));
    QVERIFY(cell->geometry().isEmpty());
    // Where the layer stood the background shows again: black with a white
    // point every 40 pixels.
    QTRY_VERIFY2((shown = canvas.screen()->grabWindow(canvas.winId()).toImage().pixelColor(60, 30),
                  shown == QColor(0, 0, 0)),
                 qPrintable(Text(shown)));
    QTRY_COMPARE(canvas.screen()->grabWindow(canvas.winId()).toImage().pixelColor(80, 40), QColor(255, 255, 255));
    QCOMPARE(log.countContaining(QStringLiteral("QOpenGL")), 0);
    QCOMPARE(log.countContaining(QStringLiteral("Cell 0")), 0);

    // Given a size again, it draws again.
    canvas.MoveLayerCell(QRect(0, 0, 960, 540), 0);
    QTRY_VERIFY2((shown = canvas.screen()->grabWindow(canvas.winId()).toImage().pixelColor(60, 30),
                  Near(shown, layer0, 12)),
                 qPrintable(Text(shown)));
}

QTEST_MAIN(TstGlCanvasRender)
#include "tst_gl_canvas_render.moc"
