// KOV_TEST_PLATFORM: what differs between the builds is checked here
// The main window on the offscreen platform: frame and title bar, the nine
// tabs, the language switch with the real translation files, the link-status
// blinker and the exit question. One window serves the whole run, as in the
// program, since the language and blinker state live for the process. The
// window only ever exists inside a private network of the test's own (see
// E2eNetwork.h); without root or iproute2 the test is skipped.

#include "CustomMsgBox.h"
#include "DestinationDlg.h"
#include "E2eNetwork.h"
#include "FakeUsbPanel.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "PlatformValues.h"
#include "ProgramLook.h"
#include "TitleBar.h"
#include "TitleBarIcons.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QStyle>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

const char* const kTabs[] = {"PICTURE", "OUTPUT", "INPUT", "LAYERS", "AUX",
                             "SAVE/LOAD", "LOGO", "DESTINATION", "MISC."};

using titlebar::barLabels;
using titlebar::imageOf;
using titlebar::labelImage;

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void frameAndTitleBar();
    void noNetworkAtStart();
    void tabs();
    void pagesStyledOnce();
    void tabChangeSetsTabTitle_data();
    void tabChangeSetsTabTitle();
    void languageSwitch_data();
    void languageSwitch();
    void linkBlinker();
    void exitQuestion_data();
    void exitQuestion();
    void closeWhileAsking_data();
    void closeWhileAsking();
    void centredPosition_data();
    void centredPosition();
    void placementWithoutScreen();

private:
    QTabWidget* tabWidget() const { return _w->findChild<QTabWidget*>("tabWidget"); }
    TitleBar* titleBar() const { return _w->findChild<TitleBar*>(); }
    QString title(int i) const { return barLabels(titleBar()).value(1 + i)->text(); }
    QLabel* statusLabel(int i) const { return titlebar::statusIcon(_w, i); }

    MainWindow* _w = nullptr;
    QPointer<QStyle> _tabStyle; // the tab bar's own style, which goes with the window
    QSet<QObject*> _moved; // widgets given another parent, once they held widgets, while the window was built
};

void TestMainWindow::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    KovInitResources();
    // These checks are about the window, not the search: it gets no address to
    // search from (the end-to-end tests search).
    DestinationDlg::SetLocalAddressSource([](QVector<QString>&) {});
    // No control panel is plugged in (leaving saves into the home the private network gives this run).
    auto panel = std::make_shared<FakeUsbPanel>();
    panel->setPresent(false);
    MiddleHandler::getInstance()->SetUsbBackend(panel);
    struct ParentChanges : QObject {
        QSet<QObject*>* moved;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::ParentChange && watched->isWidgetType()
                && watched->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                moved->insert(watched);
            return false;
        }
    } parentChanges;
    parentChanges.moved = &_moved;
    qApp->installEventFilter(&parentChanges);
    _w = new MainWindow;
    qApp->removeEventFilter(&parentChanges);
    QVERIFY(titleBar());
    QCOMPARE(barLabels(titleBar()).size(), 1 + TitleBar::kTitleCount + TitleBar::kStatusCount);
}

void TestMainWindow::cleanupTestCase()
{
    QVERIFY(_tabStyle); // seen by tabs()
    delete _w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(_tabStyle.isNull(), "the tab style outlived its window");
}

void TestMainWindow::frameAndTitleBar()
{
    QCOMPARE(_w->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(_w->windowTitle(), QStringLiteral("KOV-417"));
    QCOMPARE(_w->geometry(), QRect(0, 0, Platform::kMainWindowWidth, Platform::kMainWindowHeight));
    QCOMPARE(_w->minimumSize(), QSize(1366, 700));
    QVERIFY(_w->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(bool(_w->windowFlags() & Qt::FramelessWindowHint), Platform::kFramelessMainWindow);
    QCOMPARE(_w->statusBar()->isVisibleTo(_w), Platform::kShowStatusBar);

    TitleBar* bar = titleBar();
    QCOMPARE(bar->parentWidget(), static_cast<QWidget*>(_w));
    QCOMPARE(bar->geometry(), QRect(0, 0, _w->width(), 32));
    QCOMPARE(title(0), QStringLiteral("KOV-417"));
    QCOMPARE(title(1), QStringLiteral("OUTPUT"));
    QCOMPARE(title(2), QString());
    QVERIFY(!imageOf(":/res/Image/network-error.png").isNull());
    QCOMPARE(labelImage(statusLabel(2)), imageOf(":/res/Image/network-error.png"));
    // No panel could be opened, so no panel icon.
    QVERIFY(labelImage(statusLabel(0)).isNull());
    // The native frame has the window buttons; ours only on the frameless build.
    QCOMPARE(bar->findChildren<QPushButton*>().size(), Platform::kTitleBarButtons ? 3 : 0);

    // The tabs start below the bar.
    QLayout* central = _w->centralWidget()->layout();
    QVERIFY(central);
    QCOMPARE(central->contentsMargins(), QMargins(0, 31, 0, 0));
    central->activate();
    const QPoint tabsTop = tabWidget()->mapTo(_w, QPoint(0, 0));
    QCOMPARE(tabsTop.y(), 31);

    // The bar follows the window's width.
    _w->show();
    QVERIFY(QTest::qWaitForWindowExposed(_w));
    _w->resize(1500, 800);
    QTRY_COMPARE(bar->size(), QSize(1500, 32));
    _w->setGeometry(0, 0, Platform::kMainWindowWidth, Platform::kMainWindowHeight);
    QTRY_COMPARE(bar->size(), QSize(Platform::kMainWindowWidth, 32));

    // Of the widgets inside the window only the title bar has a window of
    // its own, and not in a frameless translucent window (the Windows
    // variant's, a layered window, which shows no child window).
    QStringList native;
    for (QWidget* w : _w->findChildren<QWidget*>())
        if (!w->isWindow() && w->internalWinId())
            native << QString::fromLatin1(w->metaObject()->className());
    QCOMPARE(native, Platform::kFramelessMainWindow ? QStringList() : QStringList{QStringLiteral("TitleBar")});
    _w->hide();
}

void TestMainWindow::noNetworkAtStart()
{
    // Building the window neither binds a socket nor queues a frame.
    MiddleHandler* hub = MiddleHandler::getInstance();
    QVERIFY(!hub->UnicastLink().isBound());
    QVERIFY(!hub->BroadcastLink().isBound());
    const MiddleHandler::SendState s = hub->sendState();
    QCOMPARE(s.shortBusy, 0);
    QCOMPARE(s.longBusy, 0);
    QVERIFY(!s.frameOut);
}

void TestMainWindow::tabs()
{
    QTabWidget* tabs = tabWidget();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), MainWindow::kTabCount);
    for (int i = 0; i < MainWindow::kTabCount; ++i) {
        QCOMPARE(tabs->tabText(i), QString::fromLatin1(kTabs[i]));
        QCOMPARE(QString::fromLatin1(MainWindow::TabText(i)), QString::fromLatin1(kTabs[i]));
        QVERIFY(tabs->widget(i));
    }
    QVERIFY(!MainWindow::TabText(-1));
    QVERIFY(!MainWindow::TabText(9));
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabPosition(), QTabWidget::West);
    QCOMPARE(tabs->tabShape(), QTabWidget::Triangular);
    QCOMPARE(tabs->elideMode(), Qt::ElideNone);
    QCOMPARE(LookOf(tabs), QString::fromLatin1(Look::MainTabs));
    // The tab style fixes every tab at 176 x 50, not swapped on the West side.
    for (int i = 0; i < MainWindow::kTabCount; ++i)
        QCOMPARE(tabs->tabBar()->tabRect(i).size(), QSize(176, 50));
    _tabStyle = tabs->tabBar()->style();
    QVERIFY(_tabStyle != QApplication::style());
}

void TestMainWindow::pagesStyledOnce()
{
    // Each page is built in the tab widget: inserting it moves nothing, and
    // so styles nothing again.
    QTabWidget* tabs = tabWidget();
    for (int i = 0; i < MainWindow::kTabCount; ++i)
        QVERIFY2(!_moved.contains(tabs->widget(i)), kTabs[i]);

    // The program's looks are the application's sheet; only a widget whose
    // look reaches everything inside it carries a short sheet of its own.
    const QStringList ownSheets{Look::PictureTabs,   Look::DeviceListArea, Look::OutputGroupBox, Look::LayerGroupBox,
                                Look::KeyGroupBox,   Look::PresetGroup,    Look::Progress};
    QStringList others;
    for (QWidget* w : _w->findChildren<QWidget*>())
        if (!w->styleSheet().isEmpty() && !ownSheets.contains(LookOf(w)))
            others << QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    QVERIFY2(others.isEmpty(), qPrintable(others.join(QStringLiteral(", "))));
    QCOMPARE(qApp->styleSheet(), QString::fromLatin1(ProgramStyleSheet()));
}

void TestMainWindow::tabChangeSetsTabTitle_data()
{
    QTest::addColumn<int>("idx");
    for (int i = 0; i < MainWindow::kTabCount; ++i)
        QTest::addRow("%s", kTabs[i]) << i;
}

void TestMainWindow::tabChangeSetsTabTitle()
{
    QFETCH(int, idx);
    tabWidget()->setCurrentIndex(idx);
    QCOMPARE(title(1), QString::fromLatin1(kTabs[idx]));

    // An index without a tab leaves the title alone.
    _w->On_tabWidgetChanged(-1);
    _w->On_tabWidgetChanged(9);
    QCOMPARE(title(1), QString::fromLatin1(kTabs[idx]));

    tabWidget()->setCurrentIndex(MainWindow::kStartTab);
    QCOMPARE(title(1), QStringLiteral("OUTPUT"));
}

void TestMainWindow::languageSwitch_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("qmFile");
    QTest::addColumn<QStringList>("tabTexts");
    QTest::addColumn<QString>("exitText");

    const QStringList english = {"PICTURE", "OUTPUT", "INPUT", "LAYERS", "AUX",
                                 "SAVE/LOAD", "LOGO", "DESTINATION", "MISC."};
    QTest::newRow("Chinese") << int(LANGUAGE_CHINESE) << "KOV_417_Chinese.qm"
                             << QStringList{"画面", "输出", "输入", "图层", "AUX",
                                            "保存/调用", "台标", "目标设备", "其他"}
                             << QStringLiteral("退出系统？");
    QTest::newRow("Traditional Chinese") << int(LANGUAGE_CHINESETRAD) << "KOV_417_ChineseTrad.qm"
                                         << QStringList{"畫面", "輸出", "輸入", "圖層", "AUX",
                                                        "儲存/調用", "台標", "目標設備", "其他"}
                                         << QStringLiteral("退出系統？");
    QTest::newRow("English") << int(LANGUAGE_ENGLISH) << "KOV_417_English.qm" << english
                             << QStringLiteral("Exit System?");
    // No file for an unknown language: the translation goes and the source texts show.
    QTest::newRow("unknown value 3") << 3 << QString() << english << QStringLiteral("Exit System?");
}

void TestMainWindow::languageSwitch()
{
    QFETCH(int, lang);
    QFETCH(QString, qmFile);
    QFETCH(QStringList, tabTexts);
    QFETCH(QString, exitText);

    if (!qmFile.isEmpty()) {
        const QString path = QCoreApplication::applicationDirPath() + "/Language/" + qmFile;
        QVERIFY2(QFile::exists(path), qPrintable(path + " is missing: build the target kov_translations"));
    }

    // Start from another language so the switch must re-set every text.
    _w->On_sigLanguageChange(lang == LANGUAGE_CHINESE ? LANGUAGE_CHINESETRAD : LANGUAGE_CHINESE);
    tabWidget()->setCurrentIndex(8);

    _w->On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(lang));
    for (int i = 0; i < MainWindow::kTabCount; ++i)
        QCOMPARE(tabWidget()->tabText(i), tabTexts.at(i));
    QCOMPARE(title(1), tabTexts.at(8));
    QCOMPARE(QCoreApplication::translate("MainWindow", "Exit System?"), exitText);

    tabWidget()->setCurrentIndex(MainWindow::kStartTab);
    QCOMPARE(title(1), tabTexts.at(1));

    _w->On_sigLanguageChange(LANGUAGE_ENGLISH);
    QCOMPARE(tabWidget()->tabText(8), QStringLiteral("MISC."));
}

void TestMainWindow::linkBlinker()
{
    const QImage error = imageOf(":/res/Image/network-error.png");
    const QImage tx = imageOf(":/res/Image/netstatus-tx.png");
    const QImage rx = imageOf(":/res/Image/netstatus-rx.png");
    QVERIFY(!error.isNull() && !tx.isNull() && !rx.isNull());
    QVERIFY(tx != rx && tx != error && rx != error);

    QTimer* timer = nullptr;
    for (QTimer* t : _w->findChildren<QTimer*>()) {
        if (t->interval() == 800)
            timer = t;
    }
    QVERIFY(timer);
    // Off line from the start: nothing to blink, so nothing ticks.
    QVERIFY(!bMOnLine);
    QVERIFY(!timer->isActive());
    // Each tick goes through the timer's own signal, so the connection is checked too.
    auto tick = [timer] { QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection)); };

    QLabel* link = statusLabel(2);
    _w->On_sigMachineOnOffLine(false);
    QVERIFY(!timer->isActive());
    tick();
    QCOMPARE(labelImage(link), error);

    // On line: the blinker runs, the icon alternates tx, rx, ...
    _w->On_sigMachineOnOffLine(true);
    QVERIFY(bMOnLine);
    QVERIFY(timer->isActive());
    const QList<QImage> expected = {tx, rx, tx, rx, tx};
    for (const QImage& img : expected) {
        tick();
        QCOMPARE(labelImage(link), img);
        QVERIFY(timer->isActive());
    }
    // Off line: the error image at the next tick, and it stays; the blinker
    // stops with it.
    _w->On_sigMachineOnOffLine(false);
    QVERIFY(timer->isActive());
    tick();
    QCOMPARE(labelImage(link), error);
    QVERIFY(!timer->isActive());
    tick();
    QCOMPARE(labelImage(link), error);

    // Back on line: blinking again, from where the phase stood.
    _w->On_sigMachineOnOffLine(true);
    QVERIFY(timer->isActive());
    tick();
    QCOMPARE(labelImage(link), rx);
    _w->On_sigMachineOnOffLine(false);
    tick();
    QCOMPARE(labelImage(link), error);
    QVERIFY(!timer->isActive());
}

void TestMainWindow::exitQuestion_data()
{
    QTest::addColumn<int>("answer"); // the button clicked; 0 = the box's own close button
    QTest::addColumn<bool>("closes");
    QTest::newRow("Cancel keeps the program") << int(QDialogButtonBox::Cancel) << false;
    QTest::newRow("closed without a button") << 0 << false;
    QTest::newRow("Ok ends the program") << int(QDialogButtonBox::Ok) << true;
}

void TestMainWindow::exitQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);

    _w->show();
    QVERIFY(QTest::qWaitForWindowExposed(_w));

    QString seenTitle;
    QString seenText;
    bool answered = false;
    QTimer::singleShot(0, this, [&] {
        CustomMsgBox* box = nullptr;
        for (CustomMsgBox* b : _w->findChildren<CustomMsgBox*>()) {
            if (b->isVisible())
                box = b;
        }
        if (!box)
            return;
        seenTitle = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->wordWrap())
                seenText = label->text();
        }
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QAbstractButton* button = nullptr;
        if (answer != 0 && buttons) {
            button = buttons->button(QDialogButtonBox::StandardButton(answer));
        } else {
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                if (!buttons || !buttons->isAncestorOf(b))
                    button = b;
            }
        }
        if (button) {
            answered = true;
            button->click();
        }
    });

    const bool closed = _w->close();
    QVERIFY2(answered, "the exit question did not appear");
    QCOMPARE(seenTitle, QStringLiteral("Tips"));
    QCOMPARE(seenText, QStringLiteral("Exit System?"));
    QCOMPARE(closed, closes);
    QCOMPARE(_w->isVisible(), !closes);
    _w->hide();
}

void TestMainWindow::closeWhileAsking_data()
{
    // How the second close comes while "Exit System?" asks.
    QTest::addColumn<int>("how");
    QTest::newRow("the window manager's close") << 0;
    // As Qt delivers a close that no modal window holds.
    QTest::newRow("a close that reaches the window") << 1;
    QTest::newRow("a close that reaches the window's own handling") << 2;
}

void TestMainWindow::closeWhileAsking()
{
    // A second close while the leaving question asks ends nothing and asks
    // nothing more: the window and the question stay, and the Ok then leaves.
    QFETCH(int, how);
    _w->show();
    QVERIFY(QTest::qWaitForWindowExposed(_w));

    QPointer<CustomMsgBox> asking;
    bool asked = false;
    bool windowKept = false;
    bool questionKept = false;
    int moreQuestions = 0;
    QTimer::singleShot(0, this, [&] {
        for (CustomMsgBox* b : _w->findChildren<CustomMsgBox*>())
            if (b->isVisible())
                asking = b;
        if (!asking)
            return;
        asked = true;
        // Any other question is counted and turned down.
        QTimer others;
        others.setInterval(10);
        connect(&others, &QTimer::timeout, [&] {
            for (CustomMsgBox* b : _w->findChildren<CustomMsgBox*>())
                if (b != asking && b->isVisible() && b->isModal()) {
                    ++moreQuestions;
                    b->close();
                }
        });
        others.start();
        QCloseEvent close;
        if (how == 0)
            _w->windowHandle()->close();
        else if (how == 1)
            QCoreApplication::sendEvent(_w->windowHandle(), &close);
        else
            QCoreApplication::sendEvent(_w, &close);
        QCoreApplication::processEvents();
        others.stop();
        windowKept = _w->isVisible() && _w->windowHandle() && _w->windowHandle()->handle();
        questionKept = asking && asking->isVisible();
        if (asking)
            asking->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });

    const bool closed = _w->close();
    QVERIFY2(asked, "the exit question did not appear");
    QVERIFY(windowKept);
    QVERIFY(questionKept);
    QCOMPARE(moreQuestions, 0);
    QVERIFY(closed);
    QVERIFY(!_w->isVisible());
}

void TestMainWindow::centredPosition_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("pos");

    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QSize(1600, 900) << QPoint(160, 90);
    QTest::newRow("odd difference rounds down") << QRect(0, 0, 1921, 1081) << QSize(1600, 900)
                                                << QPoint(160, 90);
    QTest::newRow("primary screen right of another") << QRect(1920, 0, 1920, 1080) << QSize(1600, 900)
                                                     << QPoint(2080, 90);
    QTest::newRow("primary screen left of another") << QRect(-1280, 200, 1280, 1024) << QSize(1000, 700)
                                                    << QPoint(-1140, 362);
    QTest::newRow("window larger than the screen") << QRect(0, 0, 1366, 768) << QSize(1600, 900)
                                                   << QPoint(0, 0);
    QTest::newRow("taller only") << QRect(100, 50, 1920, 800) << QSize(1600, 900) << QPoint(260, 50);
}

void TestMainWindow::centredPosition()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, pos);
    QCOMPARE(CentredWindowPos(screen, window), pos);
}

void TestMainWindow::placementWithoutScreen()
{
    QWidget w;
    w.setGeometry(10, 20, 300, 200);
    QVERIFY(!PlaceOnScreen(&w, nullptr));
    QCOMPARE(w.pos(), QPoint(10, 20));
    QVERIFY(!PlaceOnScreen(nullptr, QGuiApplication::primaryScreen()));

    QScreen* primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    QVERIFY(PlaceOnPrimaryScreen(&w));
    QCOMPARE(w.pos(), CentredWindowPos(primary->geometry(), QSize(300, 200)));
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestMainWindow>(argc, argv, {});
}

#include "tst_main_window.moc"
