// The main window drawn by a real X server (Xvfb): a screenshot of the window
// must show the dark theme, the dark title bar, the image tabs on the left with
// OUTPUT selected in orange, and the orange frame of the tab pane. The picture
// is kept in the test artefacts for people to look at. The window only ever
// exists inside a private network of the test's own (see E2eNetwork.h);
// without root or iproute2 the test is skipped.

#include "DestinationDlg.h"
#include "E2eNetwork.h"
#include "FakeUsbPanel.h"
#include "KOV_OpSetDlg.h"
#include "KovResources.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "TestSupport.h"
#include "WindowShot.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <cstdlib>

namespace {

bool isOrange(QRgb c)
{
    return qRed(c) > 190 && qGreen(c) > 100 && qGreen(c) < 200 && qBlue(c) < 90;
}

bool isLight(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

bool isDark(QRgb c)
{
    return qMax(qRed(c), qMax(qGreen(c), qBlue(c))) < 110;
}

bool near(QRgb c, int r, int g, int b, int tolerance = 6)
{
    return qAbs(qRed(c) - r) <= tolerance && qAbs(qGreen(c) - g) <= tolerance
        && qAbs(qBlue(c) - b) <= tolerance;
}

int countIn(const QImage& img, const QRect& area, bool (*pred)(QRgb))
{
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

} // namespace

class TestMainWindowRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screenshotShowsTheDarkThemeAndTabs();
};

void TestMainWindowRender::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: run under Xvfb (xvfb-run ctest ...)");
    if (!e2e::skipReason().isEmpty())
        QSKIP(qPrintable("no private network for the window: " + e2e::skipReason()));
    QVERIFY(e2e::isInnerRun());
    QVERIFY(e2e::onlyPrivateAddress());
    KovInitResources();
    // The picture is of the window, not of a search: it gets no address to
    // search from.
    DestinationDlg::SetLocalAddressSource([](QVector<QString>&) {});
    // Whatever is plugged into this machine, the window sees no control panel.
    auto panel = std::make_shared<FakeUsbPanel>();
    panel->setPresent(false);
    MiddleHandler::getInstance()->SetUsbBackend(panel);
}

void TestMainWindowRender::screenshotShowsTheDarkThemeAndTabs()
{
    MainWindow w;
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    PlaceOnPrimaryScreen(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(300); // let the X server finish drawing

    const QImage shot = shots::onScreen(&w).convertToFormat(QImage::Format_RGB32);
    QVERIFY(shots::save(shot, QStringLiteral("main_window.png")));

    QCOMPARE(shot.size(), w.size());

    // Dark theme: most of the window is dark, much of it the page grey.
    const int all = shot.width() * shot.height();
    QVERIFY2(countIn(shot, shot.rect(), isDark) > all * 7 / 10, "the window is not mostly dark");
    // The OUTPUT page's canvas is black; the grey is the page around it.
    auto* canvasArea = w.findChild<KOV_OpSetDlg*>()->findChild<QScrollArea*>();
    QVERIFY(canvasArea);
    const QRect canvas(canvasArea->mapTo(&w, QPoint(0, 0)), canvasArea->size());
    QVERIFY2(countIn(shot, canvas.adjusted(0, 0, -20, -20), [](QRgb c) { return near(c, 0, 0, 0, 2); })
                 > canvas.width() * canvas.height() / 2,
             "the OUTPUT canvas is not black");
    const int pageGrey = countIn(shot, shot.rect(), [](QRgb c) { return near(c, 64, 64, 64); });
    QVERIFY2(pageGrey > (all - canvas.width() * canvas.height()) / 3, "the page background rgb(64,64,64) is missing");

    // The title bar strip.
    const QRect bar(0, 0, shot.width(), 32);
    const int barGrey = countIn(shot, bar, [](QRgb c) { return near(c, 46, 46, 46); });
    QVERIFY2(barGrey > bar.width() * bar.height() / 2, "the title bar is not rgb(46,46,46)");
    QVERIFY2(countIn(shot, bar, isOrange) > 20, "the title bar has no orange lettering");

    // The tabs, found where the tab bar says they are.
    QTabWidget* tabs = w.findChild<QTabWidget*>("tabWidget");
    QVERIFY(tabs);
    QTabBar* tabBar = tabs->tabBar();
    auto tabArea = [&](int i) {
        const QRect r = tabBar->tabRect(i);
        return QRect(tabBar->mapTo(&w, r.topLeft()), r.size()).adjusted(4, 4, -4, -4);
    };
    QVERIFY(tabArea(8).bottom() < shot.height());
    // OUTPUT is selected: orange text. PICTURE is not: light text, no orange text.
    QVERIFY2(countIn(shot, tabArea(1), isOrange) > 30, "the selected OUTPUT tab has no orange text");
    QVERIFY2(countIn(shot, tabArea(0), isLight) > 30, "the PICTURE tab has no light text");
    // Every tab is drawn over its image, unlike the flat page background.
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect r = tabArea(i);
        const int flat = countIn(shot, r, [](QRgb c) { return near(c, 64, 64, 64, 2); });
        QVERIFY2(flat < r.width() * r.height() / 2, qPrintable(QString("tab %1 is not drawn").arg(i)));
    }

    // The pane's orange frame runs down the window right of the tabs.
    const int left = tabBar->mapTo(&w, QPoint(tabBar->width(), 0)).x();
    const int top = tabArea(8).bottom() + 20;
    const int bottom = shot.height() - 20;
    bool frameFound = false;
    for (int x = left - 4; x < left + 40 && !frameFound; ++x) {
        const int orange = countIn(shot, QRect(x, top, 1, bottom - top), isOrange);
        frameFound = orange > (bottom - top) * 9 / 10;
    }
    QVERIFY2(frameFound, "no orange pane frame beside the tabs");
}

int main(int argc, char* argv[])
{
    // Without an X server, start offscreen so the test can say why it skips.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return e2e::runTest<TestMainWindowRender>(argc, argv, {});
}

#include "tst_gl_main_window_render.moc"
