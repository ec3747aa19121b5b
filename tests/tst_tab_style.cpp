// KOV_TEST_PLATFORM: what differs between the builds is checked here
// CustomTabStyle: fixed tab size on every side, and the image, text colour
// and font of each tab state.

#include "CustomTabStyle.h"
#include "KovResources.h"
#include "PlatformValues.h"
#include "TestSupport.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// The same size the styles below are built with, so a drawn tab and its image share one rectangle.
const QSize kTab(176, 50);

QImage blank()
{
    // A fully transparent tab-sized image: any pixel a style paints changes it, which is how
    // blank() reveals drawing.
    QImage image(kTab, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Paints only the label control of one tab at the origin, with no widget. The painter is ended
// before the image is returned, so every stroke is in it.
QImage drawLabel(const CustomTabStyle& style, QStyle::State state, const QString& text)
{
    QImage image = blank();
    QStyleOptionTab opt;
    opt.rect = QRect(QPoint(0, 0), kTab);
    opt.state = state;
    opt.text = text;
    opt.shape = QTabBar::RoundedNorth;
    QPainter p(&image);
    style.drawControl(QStyle::CE_TabBarTabLabel, &opt, &p, nullptr);
    p.end();
    return image;
}

// Bounding box of the pixels that differ between two images, and whether one
// of them has exactly the colour given.
QRect textBox(const QImage& with, const QImage& without, QRgb colour, bool* colourSeen)
{
    // The box starts empty and grows with each 1x1 rectangle of a differing pixel; if no pixel
    // differs, it stays empty.
    QRect box;
    *colourSeen = false;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            box |= QRect(x, y, 1, 1);
            // Alpha is masked off, so only red, green and blue count. For orange that means
            // 0xef9c00. One exact pixel is enough, since antialiased edges need not match.
            if ((with.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                *colourSeen = true;
        }
    }
    return box;
}

} // namespace

class TestTabStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fonts();
    void installBelongsToTheOwner();
    void fixedSize_data();
    void fixedSize();
    void labelLook_data();
    void labelLook();
    void drawsNothingElse();
    void screenshot();
};

void TestTabStyle::initTestCase()
{
    // The tab images are loaded by resource path, so the resources must be registered before any
    // drawing.
    KovInitResources();
}

void TestTabStyle::fonts()
{
    CustomTabStyle style(176, 50);
    // The family comes from the platform values, since it differs between builds. Sizes 14 and 12
    // tell the selected and normal fonts apart; both have weight 75.
    QCOMPARE(style.pSelectedFont->family(), QString::fromLatin1(Platform::kFontFamily));
    QCOMPARE(style.pSelectedFont->pointSize(), 14);
    QCOMPARE(style.pSelectedFont->weight(), 75);
    QCOMPARE(style.pNormalFont->family(), QString::fromLatin1(Platform::kFontFamily));
    QCOMPARE(style.pNormalFont->pointSize(), 12);
    QCOMPARE(style.pNormalFont->weight(), 75);
}

void TestTabStyle::installBelongsToTheOwner()
{
    // The bar uses the style, the owner deletes it; a widget never deletes a
    // style it was given, and a style gone before its bar would be used after
    // its end.
    auto* owner = new QWidget;
    auto* tabs = new QTabWidget(owner);
    const QFont selected(QStringLiteral("Sans"), 9, 50);
    const QFont normal(QStringLiteral("Sans"), 8, 25);
    // A QPointer tracks the style, so its deletion with the owner can be checked at the end.
    QPointer<CustomTabStyle> style = CustomTabStyle::Install(tabs->tabBar(), owner, 120, 30, selected, normal);
    QCOMPARE(tabs->tabBar()->style(), style.data());
    QCOMPARE(style->parent(), owner);
    QCOMPARE(*style->pSelectedFont, selected);
    QCOMPARE(*style->pNormalFont, normal);
    tabs->addTab(new QWidget, QStringLiteral("PICTURE"));
    // With one tab, the bar's size hint is exactly the fixed tab size given to Install.
    QCOMPARE(tabs->tabBar()->sizeHint(), QSize(120, 30));

    // Without fonts, the style keeps its own.
    QPointer<CustomTabStyle> plain = CustomTabStyle::Install(tabs->tabBar(), owner, 176, 50);
    QCOMPARE(plain->pSelectedFont->pointSize(), 14);
    // The bar now reports 176x50, so the newest installed style is the one in use.
    QCOMPARE(tabs->tabBar()->sizeHint(), QSize(176, 50));

    // Deleting the owner deletes the tab widget and both styles, so both pointers become null.
    delete owner;
    QVERIFY(style.isNull());
    QVERIFY(plain.isNull());
}

void TestTabStyle::fixedSize_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("north") << int(QTabWidget::North);
    QTest::newRow("west, not swapped") << int(QTabWidget::West);
}

void TestTabStyle::fixedSize()
{
    QFETCH(int, position);

    QTabWidget tabs;
    tabs.setTabPosition(QTabWidget::TabPosition(position));
    // Nothing owns this style, so it is detached and deleted by hand at the end.
    auto* style = new CustomTabStyle(kTab.width(), kTab.height());
    tabs.tabBar()->setStyle(style);
    // A long name and an empty one check that the size does not depend on the text.
    const QStringList names{"PICTURE", "MISC.", "A name much longer than the tab is wide", ""};
    for (const QString& name : names)
        tabs.addTab(new QWidget, name);
    // 1200x800 fits four 176-wide tabs in a row (704) and four 50-high tabs in a column (200).
    tabs.resize(1200, 800);
    tabs.show();
    // Tab rectangles are compared only once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(tabs.tabBar()->tabRect(i).size(), kTab);
        // The bar hands the text over unshortened.
        QCOMPARE(tabs.tabBar()->tabText(i), names.at(i));
    }

    // Other sizes are the proxied style's.
    QStyleOptionButton button;
    const QSize base = tabs.style()->sizeFromContents(QStyle::CT_PushButton, &button, QSize(40, 20), nullptr);
    // Sizes other than tabs must match the bar's base style unchanged.
    QCOMPARE(style->sizeFromContents(QStyle::CT_PushButton, &button, QSize(40, 20), nullptr), base);

    // Detached first, so the bar never holds a deleted style.
    tabs.tabBar()->setStyle(nullptr);
    delete style;
}

void TestTabStyle::labelLook_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("selectedFont");

    // Kept as ints because the state column is an int. The disabled rows lack State_Enabled, and 0
    // means no flag at all.
    const int en = QStyle::State_Enabled, sel = QStyle::State_Selected, over = QStyle::State_MouseOver;
    const QString off = ":/res/Image/HPageOff.png", on = ":/res/Image/HPageOn.png",
                  disabled = ":/res/Image/HPageOff_Disable.png";
    const QColor orange(0xef, 0x9c, 0x00), white(0xfa, 0xfa, 0xfa), grey(0xc0, 0xc0, 0xc0);
    // Each row gives the image covering the tab, the text colour and whether the selected font is
    // used.
    QTest::newRow("selected") << (en | sel) << off << orange << true;
    QTest::newRow("selected under the mouse") << (en | sel | over) << off << orange << true;
    QTest::newRow("under the mouse") << (en | over) << off << white << true;
    QTest::newRow("enabled") << en << on << white << false;
    QTest::newRow("disabled") << 0 << disabled << grey << false;
    QTest::newRow("disabled under the mouse") << int(over) << disabled << grey << false;
}

void TestTabStyle::labelLook()
{
    QFETCH(int, state);
    QFETCH(QString, image);
    QFETCH(QColor, text);
    QFETCH(bool, selectedFont);

    CustomTabStyle style(kTab.width(), kTab.height());
    // The empty label holds only the background, so its difference from the labelled one isolates
    // the text.
    const QImage empty = drawLabel(style, QStyle::State(state), QString());
    const QImage labelled = drawLabel(style, QStyle::State(state), QStringLiteral("MENU"));

    // The whole tab is covered with the state's image (the outline aside).
    QImage expected = blank();
    {
        QPainter p(&expected);
        // The state's image is scaled over the whole tab, as the style is expected to draw it.
        p.drawPixmap(QRect(QPoint(0, 0), kTab), QPixmap(image));
    }
    // Three points clear of the outline: near the top left, the top middle and near the bottom
    // right.
    for (const QPoint& pt : {QPoint(5, 5), QPoint(kTab.width() / 2, 3), QPoint(kTab.width() - 6, kTab.height() - 6)})
        QCOMPARE(empty.pixel(pt), expected.pixel(pt));

    // The text is drawn in the state's pen, centred, in the state's font.
    bool colourSeen = false;
    const QRect box = textBox(labelled, empty, text.rgb(), &colourSeen);
    QVERIFY(!box.isEmpty());
    QVERIFY2(colourSeen, qPrintable(text.name()));
    const QFont font = selectedFont ? *style.pSelectedFont : *style.pNormalFont;
    // A box width within 3 pixels of this advance ties the drawn text to the expected font.
    const int advance = QFontMetrics(font).horizontalAdvance(QStringLiteral("MENU"));
    QVERIFY2(qAbs(box.width() - advance) <= 3, qPrintable(QString("%1 vs %2").arg(box.width()).arg(advance)));
    // The text's centre must lie within 2 pixels of x 88 and within 3 pixels of y 25.
    QVERIFY(qAbs(box.center().x() - kTab.width() / 2) <= 2);
    QVERIFY(qAbs(box.center().y() - kTab.height() / 2) <= 3);
}

void TestTabStyle::drawsNothingElse()
{
    CustomTabStyle style(kTab.width(), kTab.height());
    QStyleOptionTab tab;
    tab.rect = QRect(QPoint(0, 0), kTab);
    tab.state = QStyle::State_Enabled | QStyle::State_Selected;
    tab.text = "LAYERS";
    QStyleOptionButton button;
    button.rect = tab.rect;
    button.text = "Ok";

    QImage image = blank();
    QPainter p(&image);
    style.drawControl(QStyle::CE_TabBarTabShape, &tab, &p, nullptr);
    style.drawControl(QStyle::CE_PushButton, &button, &p, nullptr);
    // A label without a tab option.
    style.drawControl(QStyle::CE_TabBarTabLabel, &button, &p, nullptr);
    p.end();
    // All three calls must leave the image blank: the tab shape, a push button, and a label given
    // a button option.
    QCOMPARE(image, blank());
}

void TestTabStyle::screenshot()
{
    QTabWidget tabs;
    tabs.setStyleSheet("QTabWidget::pane{border:2px solid #ef9c00;border-radius:5px;}");
    QPalette pal = tabs.palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    tabs.setPalette(pal);
    tabs.setAutoFillBackground(true);
    // A widget does not own the style it is given.
    auto* style = new CustomTabStyle(167, 40);
    // Parenting to the tab widget deletes the style with it.
    style->setParent(&tabs);
    tabs.tabBar()->setStyle(style);
    for (const char* name : {"Config", "Zoom", "Crop", "Chroma Key", "Luma Key"})
        tabs.addTab(new QWidget, name);
    // With the fifth tab disabled and the second current, one shot holds the selected, enabled and
    // disabled looks.
    tabs.setTabEnabled(4, false);
    tabs.setCurrentIndex(1);
    tabs.resize(900, 120);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    const QImage shot = tabs.grab().toImage();
    QVERIFY(!shot.isNull());
    // The image is only saved for viewing; nothing compares it.
    shot.save(testArtifactDir() + "/tabs.png");
}

// Supplies main and the application object that widgets and painting need.
QTEST_MAIN(TestTabStyle)
#include "tst_tab_style.moc"
