// Every picture the program names is in the resource file, loads, and has
// the size of the place it is drawn in where that place has a fixed size.

#include "KovResources.h"

#include <QImage>
#include <QImageReader>
#include <QtTest>

class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loads_data();
    void loads();
};

void TestImages::initTestCase()
{
    KovInitResources();
}

void TestImages::loads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // invalid: any size

    const QSize any;
    // Page buttons, tabs and value fields (tiled or scaled, any size).
    for (const char* name : {"HPageOff.png", "HPageOn.png", "HPageOff_Disable.png", "HPageOff_Disabled.png"})
        QTest::newRow(name) << name << any;
    // Checkable 70 x 32 on/off buttons and 36 x 36 radio marks.
    QTest::newRow("OnOff_off.png") << "OnOff_off.png" << QSize(70, 32);
    QTest::newRow("OnOff_on.png") << "OnOff_on.png" << QSize(70, 32);
    QTest::newRow("RadioOff.png") << "RadioOff.png" << QSize(36, 36);
    QTest::newRow("RadioOn.png") << "RadioOn.png" << QSize(36, 36);
    // Slider and T-bar parts (stretched by their style sheets).
    for (const char* name : {"slider_channel.png", "slider_channelBk.png", "slider_thumb.png", "Chnl_F.png",
                             "Chnl_BK.png", "TBar_Big.png", "PrograssBkg.png"})
        QTest::newRow(name) << name << any;
    // Connector icons of the 96 x 36 icon label of an input tile.
    for (const char* name : {"HDMI.png", "DP.png", "SDI.png"})
        QTest::newRow(name) << name << QSize(96, 36);
    // Title bar buttons and status icons.
    for (const char* name : {"MAX_Window.png", "Restore_window.png", "Min_Window.png", "+Close.png",
                             "keyboardok.png", "netstatus-rx.png", "netstatus-tx.png", "network-error.png"})
        QTest::newRow(name) << name << any;
    // 48 x 48 zoom buttons.
    for (const char* name : {"ZoomIn.png", "ZoomInHove.png", "ZoomOut.png", "ZoomOutHove.png"})
        QTest::newRow(name) << name << QSize(48, 48);
    QTest::newRow("downarrow.png") << "downarrow.png" << any;
    QTest::newRow("DrageBmp.bmp") << "DrageBmp.bmp" << QSize(40, 40);
    QTest::newRow("KESTRAVON.ico") << "KESTRAVON.ico" << any;
}

void TestImages::loads()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    QImageReader reader(":/res/Image/" + name);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

QTEST_MAIN(TestImages)
#include "tst_images.moc"
