// CustomMsgBox (answers, labels, lifetime, dragging, how a path in its text
// gives way) and TitleBar (icons, buttons, window handling, dragging).

#include "CustomMsgBox.h"
#include "KovResources.h"
#include "MsgBoxDriver.h"
#include "PathElision.h"
#include "TableTranslator.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "TitleBarIcons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using Action = std::function<void(CustomMsgBox*)>;

// What is left of the file's name once its path is shortened: whole, its
// start (12 characters at the least) and extension, where that depends on
// the font whichever of these the rule allows, or less as the last resort.
enum class NameShown { Whole, StartAndExtension, AsRoomAllows, CutFurther };

// The box's answer buttons live in this button box; findChild returns the first one it meets. The
// helpers below use it to tell the answer buttons apart from the close control.
QDialogButtonBox* buttonBoxOf(CustomMsgBox* box)
{
    return box->findChild<QDialogButtonBox*>();
}

QPushButton* closeButtonOf(CustomMsgBox* box)
{
    // Any push button outside the button box counts as the close control, and the first such one
    // findChildren lists is taken. Returns nullptr when every push button sits in the button box,
    // so callers that click the result rely on the box having one.
    for (QPushButton* b : box->findChildren<QPushButton*>()) {
        if (!buttonBoxOf(box)->isAncestorOf(b))
            return b;
    }
    return nullptr;
}

QLabel* iconLabelOf(CustomMsgBox* box)
{
    for (QLabel* label : box->findChildren<QLabel*>()) {
        // The first label with scaled contents is taken as the box's icon. answers() double-clicks
        // it and boxLayout() checks that it exists.
        if (label->hasScaledContents())
            return label;
    }
    return nullptr;
}

using titlebar::imageOf;
using titlebar::labelImage;

// How a test puts a box on the screen: a notice (built, never exec()-ed);
// a question asked with CustomMsgBox::Ask(); a box built (so shown at once)
// and then exec()-ed, as the callers that build their own do.
enum class Shown { Notice, Ask, BuiltThenExec };

// A page with one button, on the screen and active, as a page of the window is.
struct ActivePage {
    QWidget page;
    // Declared after page, so page is built first; the button is its child and is deleted with it.
    QPushButton* button = new QPushButton(QStringLiteral("CUT"), &page);
    int clicks = 0;

    ActivePage()
    {
        // A fixed size and button geometry, so windowClick() knows where the button lies in the
        // page's coordinates.
        page.resize(300, 200);
        button->setGeometry(20, 20, 100, 30);
        // The lambda keeps `this`, so the counter lives as long as the ActivePage. Each clicked
        // signal adds one, which is how the tests see whether a click got through a box.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        page.show();
        // Shown and activated so that a box put up over it has an active window to take the focus
        // from; keyboardAnswers() waits for this activation before asking.
        page.activateWindow();
    }
    // A left click on the button handed to the window system layer, as the
    // mouse's own: a modal window holds it.
    void windowClick()
    {
        // Sending to the QWindow rather than to the button routes the click through Qt's window
        // system layer, where a modal window blocks input to the others; a click sent straight to
        // the widget would skip that check. The button's centre in page coordinates is also its
        // place in the window, since the page is top-level.
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    }
};

// Puts up a box over `parent` as `shown` says and, once it is on the screen
// (for a question: from its own event loop), runs `whileOpen` with it.
// Returns what exec() returned (for Ask: QMessageBox::Ok or 0), -1 for a
// notice.
int showBox(Shown shown, QWidget* parent, QMessageBox::StandardButton defaultButton,
            const std::function<void(CustomMsgBox*)>& whileOpen)
{
    // Used only in the built-then-exec case; Ask() chooses its own buttons.
    const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    if (shown == Shown::Notice) {
        // A notice shows itself when built, so whileOpen runs at once, before this function
        // returns. There is no event loop to wait for and no answer to give back, hence -1.
        whileOpen(new CustomMsgBox(parent, "Tips", "Inquire Machine Data Timeout.", QMessageBox::Ok,
                                   QMessageBox::Ok));
        return -1;
    }
    // The zero timer fires only after the nested event loop of Ask() or exec() has started, so
    // whileOpen sees the box already on the screen. Capturing by reference holds because Ask() and
    // exec() block here until the box is answered; callers check the pointer they get with
    // QVERIFY.
    QTimer::singleShot(0, [&] { whileOpen(boxes::visible().value(0)); });
    if (shown == Shown::Ask)
        return CustomMsgBox::Ask(parent, "Tips", "Exit System?", defaultButton) ? int(QMessageBox::Ok) : 0;
    // Built first, the box is already shown when exec() makes it modal, as callers that build
    // their own box do.
    return (new CustomMsgBox(parent, "Tips", "Exit System?", okCancel, defaultButton))->exec();
}

QImage iconImage(const QPushButton* button)
{
    // A fixed 32 by 32 rendering in one pixel format lets two icons be compared pixel by pixel;
    // the tests compare it with the resource picture scaled to 32 by 32.
    return button->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A mouse event at a local position of `target`, with a matching global position.
void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global position is derived from the local one, so handlers that read it, such as
    // dragging, see coordinates consistent with the target's place on the screen.
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// How many pixel columns of a label differ from its corner: the width of
// what it draws.
int inkWidth(QLabel* label)
{
    // The grab is taken at the label's current size, so callers size the label first.
    const QImage image = label->grab().toImage();
    // The top-left pixel stands for the background, and any pixel that differs from it counts as
    // ink.
    const QRgb corner = image.pixel(0, 0);
    // left starts past the last column and right before the first, so a label with no ink leaves
    // right < left and the result is 0. With ink only in columns 3 through 7, left becomes 3,
    // right becomes 7, and the result is 7 - 3 + 1 = 5.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != corner) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

} // namespace

// Registering these types lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Shown)
Q_DECLARE_METATYPE(NameShown)

class TestMsgBoxTitleBar : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test. The tests below load pictures from ":/res/Image/" paths, and
    // statusIcons() checks that these load.
    void initTestCase();

    // The slots from here through boxDrag test CustomMsgBox. Each data slot fills the rows its
    // namesake then runs once per row.
    void boxLayout();
    void answers_data();
    void answers();
    void ask_data();
    void ask();
    void noticeWithoutExec();
    void questionHoldsOtherWindows_data();
    void questionHoldsOtherWindows();
    void keyboardAnswers_data();
    void keyboardAnswers();
    void namesThatLookLikeMarkupShowAsTheyAre();
    void pathElision_data();
    void pathElision();
    void pathElisionWhereLinesBreak_data();
    void pathElisionWhereLinesBreak();
    void pathElisionIsQuick_data();
    void pathElisionIsQuick();
    void longPathIsShortenedToFit_data();
    void longPathIsShortenedToFit();
    void askInTheWordingThatFits();
    void messageHoldsItsText_data();
    void messageHoldsItsText();
    void languageChangeRelabels();
    void boxDrag();

    // From here on the slots test TitleBar, each on a fresh window that owns the bar.
    void barLayoutAndIcons();
    void statusIcons();
    void statusIconChangeOnlyRepaints();
    void subWindowButton_data();
    void subWindowButton();
    void maximiseAndClose();
    void barDrag_data();
    void barDrag();
    void windowWithOwnLayout();
    void look();
};

void TestMsgBoxTitleBar::initTestCase()
{
    KovInitResources();
}

// Covers what the constructor alone sets up: shown at once yet not modal, frameless, titled, with
// a fixed 432 by 200 size and two 84 by 30 answer buttons labelled Ok and Cancel, besides a close
// control and an icon.
void TestMsgBoxTitleBar::boxLayout()
{
    QWidget page;
    QPointer<CustomMsgBox> box = new CustomMsgBox(&page, "Tips", "Save Preset?",
                                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    // It shows itself, not modal.
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(box->windowTitle(), QStringLiteral("Tips"));
    QCOMPARE(box->size(), QSize(432, 200));

    // The title and the message are found by their text, because the box does not name its labels.
    QStringList texts;
    for (QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains("Tips"));
    QVERIFY(texts.contains("Save Preset?"));

    const QList<QAbstractButton*> buttons = buttonBoxOf(box)->buttons();
    QCOMPARE(buttons.size(), 2);
    for (QAbstractButton* b : buttons)
        QCOMPARE(b->size(), QSize(84, 30));
    QCOMPARE(buttonBoxOf(box)->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Ok"));
    QCOMPARE(buttonBoxOf(box)->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    QVERIFY(closeButtonOf(box));
    QVERIFY(iconLabelOf(box));
    box->close();
}

// Each row builds a box with the given buttons, runs the action inside exec() and expects exec()
// to return the given value. Ending the box without an answer button (close control, icon
// double-click, Escape) gives 0; 1024 is the value of QMessageBox::Ok.
void TestMsgBoxTitleBar::answers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("result");

    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const Action clickOk = [](CustomMsgBox* b) { buttonBoxOf(b)->button(QDialogButtonBox::Ok)->click(); };
    const Action clickCancel = [](CustomMsgBox* b) {
        buttonBoxOf(b)->button(QDialogButtonBox::Cancel)->click();
    };
    const Action clickYes = [](CustomMsgBox* b) {
        QPushButton* yes = buttonBoxOf(b)->button(QDialogButtonBox::Yes);
        // The Yes button carries the text "Ok", and the row expects its click to be reported as
        // QMessageBox::Ok, not as Yes.
        QCOMPARE(yes->text(), QStringLiteral("Ok"));
        yes->click();
    };
    const Action closeButton = [](CustomMsgBox* b) { closeButtonOf(b)->click(); };
    const Action iconDoubleClick = [](CustomMsgBox* b) {
        QTest::mouseDClick(iconLabelOf(b), Qt::LeftButton);
    };
    // The single click alone must not end the loop. The Cancel click afterwards ends it, and the
    // expected Cancel result shows the box was still open when that click came.
    const Action iconSingleClickThenCancel = [clickCancel](CustomMsgBox* b) {
        QTest::mouseClick(iconLabelOf(b), Qt::LeftButton);
        clickCancel(b);
    };
    const Action escape = [](CustomMsgBox* b) { QTest::keyClick(b, Qt::Key_Escape); };

    QTest::newRow("Ok") << okCancel << clickOk << int(QMessageBox::Ok);
    QTest::newRow("Cancel") << okCancel << clickCancel << int(QMessageBox::Cancel);
    // With only an Ok button, a click still reports Ok (1024), the same answer a question gives.
    QTest::newRow("notice Ok") << int(QMessageBox::Ok) << clickOk << 1024;
    QTest::newRow("Yes labelled Ok counts as Ok") << int(QMessageBox::Yes | QMessageBox::Cancel) << clickYes
                                                 << int(QMessageBox::Ok);
    QTest::newRow("close button") << okCancel << closeButton << 0;
    QTest::newRow("icon double-click") << okCancel << iconDoubleClick << 0;
    QTest::newRow("icon single click does not close") << okCancel << iconSingleClickThenCancel
                                                      << int(QMessageBox::Cancel);
    QTest::newRow("Escape") << okCancel << escape << 0;
}

// The zero timer queues the action so that it runs inside the event loop exec() starts. acted is
// set only after the modality check passes, so QVERIFY(acted) also fails if the lambda stopped
// early or never ran.
void TestMsgBoxTitleBar::answers()
{
    QFETCH(int, buttons);
    QFETCH(Action, action);
    QFETCH(int, result);

    QWidget page;
    QPointer<CustomMsgBox> box = new CustomMsgBox(&page, "Tips", "Factory Reset?",
                                                  QMessageBox::StandardButtons(buttons), QMessageBox::Ok);
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(box && box->isModal());
        acted = true;
        action(box);
    });
    // exec() blocks until the action ends the box.
    const int answer = box->exec();
    QVERIFY(acted);
    QCOMPARE(answer, result);
    // Closed boxes are gone.
    QVERIFY(box.isNull());
}

void TestMsgBoxTitleBar::ask_data()
{
    // The answer column holds a QDialogButtonBox button value, because ask() clicks that button in
    // the box's own button box.
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("answer"); // the button clicked; 0: the close button
    QTest::addColumn<bool>("ok");

    QTest::newRow("Ok") << int(QMessageBox::Ok) << int(QDialogButtonBox::Ok) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Ok) << int(QDialogButtonBox::Cancel) << false;
    QTest::newRow("closed") << int(QMessageBox::Ok) << 0 << false;
    // The answer is the click, whichever button Return would press.
    QTest::newRow("Ok, Cancel by default") << int(QMessageBox::Cancel) << int(QDialogButtonBox::Ok) << true;
}

void TestMsgBoxTitleBar::ask()
{
    QFETCH(int, defaultButton);
    QFETCH(int, answer);
    QFETCH(bool, ok);

    QWidget page;
    QPointer<CustomMsgBox> asked;
    // Among the top-level widgets, the modal CustomMsgBox is the one Ask() put up; if several were
    // modal, the last one listed would be kept.
    QTimer::singleShot(0, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<CustomMsgBox*>(w); box && box->isModal())
                asked = box;
        QVERIFY(asked);
        QDialogButtonBox* buttons = buttonBoxOf(asked);
        // Whatever default the caller names, Ask() offers exactly Ok and Cancel.
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // A zero answer clicks the close control instead, which Ask() reports as false.
        if (answer)
            QTest::mouseClick(buttons->button(QDialogButtonBox::StandardButton(answer)), Qt::LeftButton);
        else
            closeButtonOf(asked)->click();
    });
    // Ask() blocks until the queued lambda answers, so the lambda's captures stay valid while it
    // runs.
    QCOMPARE(CustomMsgBox::Ask(&page, "Tips", "Factory Reset?", QMessageBox::StandardButton(defaultButton)), ok);
    QVERIFY(asked.isNull()); // the box is gone once answered
}

// A notice stays on the screen without exec(). Built, shown and not modal, it survives the
// processing of pending events, and only an answer or its close control ends it.
void TestMsgBoxTitleBar::noticeWithoutExec()
{
    QWidget page;
    QPointer<CustomMsgBox> box = new CustomMsgBox(&page, "Tips", "Inquire Machine Data Timeout.",
                                                  QMessageBox::Ok, QMessageBox::Ok);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCoreApplication::processEvents();
    QVERIFY(box);

    buttonBoxOf(box)->button(QDialogButtonBox::Ok)->click();
    // Right after the click the box is hidden or already gone. QTRY_VERIFY then lets its deletion
    // arrive later through the event loop.
    QVERIFY(!box || !box->isVisible());
    QTRY_VERIFY(box.isNull());

    // Its close control ends a notice the same way.
    box = new CustomMsgBox(&page, "Tips", "Timeout", QMessageBox::Ok, QMessageBox::Ok);
    // The close control takes the same path as the Ok button and ends in the same deletion.
    closeButtonOf(box)->click();
    QTRY_VERIFY(box.isNull());
}

void TestMsgBoxTitleBar::questionHoldsOtherWindows_data()
{
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<bool>("holds");

    // The notice row expects nothing held back. The two question rows, whether put up through
    // Ask() or built and then exec()-ed, expect the page held.
    QTest::newRow("a notice holds nothing") << Shown::Notice << false;
    QTest::newRow("Ask") << Shown::Ask << true;
    QTest::newRow("built, then exec()") << Shown::BuiltThenExec << true;
}

void TestMsgBoxTitleBar::questionHoldsOtherWindows()
{
    // While a question asks, the other windows take no click and no close
    // from the window system; a notice leaves them as they are.
    QFETCH(Shown, shown);
    QFETCH(bool, holds);
    ActivePage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));

    bool seen = false;
    // showBox runs the lambda once the box is up: at once for a notice, from inside the modal loop
    // for the others. So the page's window gets its click and its close while a question is still
    // pending.
    showBox(shown, &page.page, QMessageBox::Ok, [&](CustomMsgBox* box) {
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->isModal(), holds);
        page.windowClick();
        // The close goes to the page's QWindow. The page is expected to stay visible only when a
        // question is holding it.
        page.page.windowHandle()->close();
        // The box itself still takes clicks: its first button answers. A
        // notice deletes itself once closed.
        const QPointer<CustomMsgBox> answered(box);
        // For a notice this is its only button, Ok; for a question it is whichever button the
        // button box lists first. Either one ends the box, which is all the check below needs.
        QAbstractButton* answer = buttonBoxOf(box)->buttons().value(0);
        // The click goes through the box's own window, with the button's centre mapped into box
        // coordinates, so it passes the same modal filter that held back the page's click.
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          answer->mapTo(box, answer->rect().center()));
        // The QPointer guards the check, because a notice may already be deleted.
        QVERIFY(!answered || !answered->isVisible());
    });
    QVERIFY(seen);
    // With holds false the click counted once and the close hid the page; with holds true neither
    // arrived.
    QCOMPARE(page.clicks, holds ? 0 : 1);
    QCOMPARE(page.page.isVisible(), holds);
    if (!holds)
        return;
    // Answered, the page takes clicks again.
    page.windowClick();
    QCOMPARE(page.clicks, 1);
}

void TestMsgBoxTitleBar::keyboardAnswers_data()
{
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<int>("key");
    // The result column is what showBox returns: the exec() value for a built box, Ok or 0 for
    // Ask(). Escape ends the question without a button, hence 0.
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("result");

    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("Return answers Ok") << Shown::Ask << int(Qt::Key_Return) << ok << ok;
    QTest::newRow("Enter answers Ok") << Shown::Ask << int(Qt::Key_Enter) << ok << ok;
    QTest::newRow("Escape closes without a button") << Shown::Ask << int(Qt::Key_Escape) << ok << 0;
    QTest::newRow("built, then exec(): Return answers Ok") << Shown::BuiltThenExec << int(Qt::Key_Return) << ok
                                                          << ok;
    // "Exit without saving?" names Cancel as its default.
    QTest::newRow("Return answers the default the caller names") << Shown::BuiltThenExec << int(Qt::Key_Return)
                                                                 << cancel << cancel;
}

void TestMsgBoxTitleBar::keyboardAnswers()
{
    // The question takes the keyboard from the window it asks over: the
    // keys go to the window that has the focus.
    QFETCH(Shown, shown);
    QFETCH(int, key);
    QFETCH(int, defaultButton);
    QFETCH(int, result);
    ActivePage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.page));

    bool focused = false;
    const int answer = showBox(shown, &page.page, QMessageBox::StandardButton(defaultButton), [&](CustomMsgBox* box) {
        QVERIFY(box);
        // waitUntil polls for up to kDeadlineMs until the box's window has the focus. The key then
        // goes to whichever window has the focus, so a box that never took the focus fails on
        // `focused`, not on the answer.
        focused = waitUntil([&] { return QGuiApplication::focusWindow() == box->windowHandle(); }, kDeadlineMs);
        if (focused)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
        // If the key left the box open, closing it here ends the nested loop so the test cannot
        // hang; the answer is then 0 and the comparison fails.
        if (box->isVisible())
            box->close();
    });
    QVERIFY(focused);
    QCOMPARE(answer, result);
}

void TestMsgBoxTitleBar::namesThatLookLikeMarkupShowAsTheyAre()
{
    // A file or folder may be named "<b>W</b>": the box and the title bar
    // show those characters, never a bold W.
    const QString name = QStringLiteral("<b>W</b>");
    QWidget page;
    // The name is passed as the whole message, with no other text around it.
    QPointer<CustomMsgBox> box = new CustomMsgBox(&page, "Tips", name, QMessageBox::Ok, QMessageBox::Ok);
    QLabel* message = nullptr;
    // The message label is found only when its text equals the name exactly, so the box must keep
    // the text as given.
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text() == name)
            message = label;
    QVERIFY(message);

    // The bar's parent is the page, which deletes it.
    auto* bar = new TitleBar(&page);
    bar->setWindowTitle(2, name);
    // Index 2 of the bar shows its text in the label named titleLabel2.
    QLabel* title = bar->findChild<QLabel*>("titleLabel2");
    for (QLabel* label : {message, title}) {
        // adjustSize() first, so the grab in inkWidth covers the whole text.
        label->adjustSize();
        const QFontMetrics fm(label->font());
        // The tags take more room than the letter alone.
        const int tags = fm.horizontalAdvance(name) - fm.horizontalAdvance(QStringLiteral("W"));
        QVERIFY2(inkWidth(label) > tags, qPrintable(label->objectName()));
    }
    box->close();
}

void TestMsgBoxTitleBar::pathElision_data()
{
    // The rule alone, with room counted in code units: the longest form wins.
    // A null string: nothing fits within the floor.
    QTest::addColumn<QString>("path");
    // Room counts code units, because pathElision() tests s.size() <= room. For the 27-unit path,
    // room 23 gives "/tmp/" (5) + ellipsis (1) + "/deep/show A.KPro" (17) = 23. Room 14 keeps only
    // the leading "/", and room 12 loses even "…/", since "…/show A.KPro" is 13 units and the bare
    // name 11.
    QTest::addColumn<int>("nameFloor"); // 0: no floor
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("shown");
    const QString path = QStringLiteral("/tmp/a/b/c/deep/show A.KPro");
    const QString longName = QStringLiteral("very long name of the show.KPro");
    const QString show = QStringLiteral("Show_2026-12-15_main-stage_final.KPro");
    const QString showPath = QStringLiteral("/home/operator/Shows/2026/") + show;
    // none is a null QString, which pathElision() tells apart from an empty result.
    const QString none;

    // Without a floor: the folders, then the name down to a character.
    QTest::newRow("fits: as it is") << path << 0 << 27 << path;
    QTest::newRow("folders cut in their middle") << path << 0 << 23 << QStringLiteral("/tmp/…/deep/show A.KPro");
    QTest::newRow("a folder's start") << path << 0 << 14 << QStringLiteral("/…/show A.KPro");
    QTest::newRow("no folder left, the name whole") << path << 0 << 13 << QStringLiteral("…/show A.KPro");
    QTest::newRow("then the name alone") << path << 0 << 12 << QStringLiteral("show A.KPro");
    QTest::newRow("long name: its start and extension")
        << QStringLiteral("/tmp/") + longName << 0 << 20 << QStringLiteral("very long name….KPro");
    QTest::newRow("a file in the root gives up its root first")
        << QStringLiteral("/") + longName << 0 << 18 << QStringLiteral("very long na….KPro");
    QTest::newRow("a name alone") << longName << 0 << 17 << QStringLiteral("very long n….KPro");
    QTest::newRow("a name without extension")
        << QStringLiteral("/tmp/very long name of the show") << 0 << 10 << QStringLiteral("very long…");
    QTest::newRow("words after the last dot are no extension")
        << QStringLiteral("/tmp/show v1.5 final copy") << 0 << 10 << QStringLiteral("show v1.5…");
    // Without a floor, the name shrinks to its first character and then the extension loses its
    // front. Room 7 is "s" + ellipsis + ".KPro" = 7, and room 5 is "s…Pro".
    QTest::newRow("the name down to its first character") << path << 0 << 7 << QStringLiteral("s….KPro");
    QTest::newRow("then the extension from its front") << path << 0 << 5 << QStringLiteral("s…Pro");
    QTest::newRow("the name's first character last") << path << 0 << 2 << QStringLiteral("s…");
    QTest::newRow("nothing but the ellipsis") << path << 0 << 1 << QStringLiteral("…");
    QTest::newRow("a short name alone") << QStringLiteral("/tmp/deep/a.KPro") << 0 << 6 << QStringLiteral("a.KPro");
    QTest::newRow("Windows: folders") << QStringLiteral("C:\\Users\\op\\deep\\show A.KPro") << 0 << 23
                                      << QStringLiteral("C:\\Us…\\deep\\show A.KPro");
    QTest::newRow("Windows: no folder left")
        << QStringLiteral("D:\\Shows\\show A.KPro") << 0 << 13 << QStringLiteral("…\\show A.KPro");
    QTest::newRow("Windows: long name")
        << QStringLiteral("D:\\") + longName << 0 << 20 << QStringLiteral("very long name….KPro");
    QTest::newRow("Chinese: folders") << QStringLiteral("/home/操作员/演出/主舞台演出.KPro") << 0 << 16
                                      << QStringLiteral("/h…演出/主舞台演出.KPro");
    QTest::newRow("Chinese: long name") << QStringLiteral("/home/操作员/2026年冬季巡演主舞台演出彩排副本.KPro") << 0 << 14
                                        << QStringLiteral("2026年冬季巡….KPro");
    // Characters outside the basic plane take two code units: never half of one.
    QTest::newRow("wide characters: folders") << QStringLiteral("/𠀀𠀁𠀂𠀃/show.KPro") << 0 << 15
                                              << QStringLiteral("/…𠀃/show.KPro");
    // Each wide character takes two units, so room 11 holds two of them (4) + ellipsis (1) +
    // ".KPro" (5) = 10; a third would need 12.
    QTest::newRow("wide characters: name") << QStringLiteral("/tmp/𠀀𠀁𠀂𠀃.KPro") << 0 << 11
                                           << QStringLiteral("𠀀𠀁….KPro");
    QTest::newRow("wide characters: the first one whole") << QStringLiteral("/tmp/𠀀𠀁.KPro") << 0 << 8
                                                          << QStringLiteral("𠀀….KPro");

    // With the floor: the name keeps its first 12 characters and its
    // extension, or nothing fits.
    QTest::newRow("floor: the folders first") << showPath << 12 << 39 << QStringLiteral("…/") + show;
    // The name in these rows is 37 units long. Room 39 holds "…/" and the whole name, 37 holds the
    // name alone, and 18 holds the floor form: 12 characters + ellipsis + ".KPro" = 18. At 17 not
    // even that fits, so the result is null.
    QTest::newRow("floor: the name whole") << showPath << 12 << 37 << show;
    QTest::newRow("floor: the name's middle") << showPath << 12 << 30
                                              << QStringLiteral("Show_2026-12-15_main-sta….KPro");
    QTest::newRow("floor: 12 characters and the extension") << showPath << 12 << 18
                                                             << QStringLiteral("Show_2026-12….KPro");
    QTest::newRow("floor: no less") << showPath << 12 << 17 << none;
    QTest::newRow("floor: the ellipsis alone is no form") << showPath << 12 << 1 << none;
    // A name of 12 characters plus its extension is 17 units and is shown whole at room 17. At 16,
    // cutting it would leave fewer than 12 characters, so nothing is returned.
    QTest::newRow("floor: a name no longer than it stays whole")
        << QStringLiteral("/tmp/deep/Show_2026-12.KPro") << 12 << 17 << QStringLiteral("Show_2026-12.KPro");
    QTest::newRow("floor: not even cut by one")
        << QStringLiteral("/tmp/deep/Show_2026-12.KPro") << 12 << 16 << none;
    // Without an extension, the floor form is 12 characters and the ellipsis, 13 units.
    QTest::newRow("floor: a name without extension")
        << QStringLiteral("/tmp/very long name of the show") << 12 << 13 << QStringLiteral("very long na…");
    QTest::newRow("floor: words after the last dot are no extension")
        << QStringLiteral("/tmp/show v1.5 final copy") << 12 << 13 << QStringLiteral("show v1.5 fi…");
    QTest::newRow("floor: Windows") << QStringLiteral("C:\\Users\\op\\") + show << 12 << 39
                                    << QStringLiteral("…\\") + show;
    QTest::newRow("floor: Chinese") << QStringLiteral("/home/操作员/2026年冬季巡演主舞台演出彩排副本.KPro") << 12 << 18
                                    << QStringLiteral("2026年冬季巡演主舞台….KPro");
    QTest::newRow("floor: Chinese, no less")
        << QStringLiteral("/home/操作员/2026年冬季巡演主舞台演出彩排副本.KPro") << 12 << 17 << none;
    // Twelve characters of two code units each.
    const QString wide = QStringLiteral("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉𠀊𠀋");
    // The floor counts characters but the room counts code units. Twelve wide characters take 24
    // units, so the floor form needs 24 + 1 + 5 = 30, and room 29 gives null.
    QTest::newRow("floor: wide characters count once")
        << QStringLiteral("/tmp/") + wide + QStringLiteral("𠀌𠀍.KPro") << 12 << 30 << wide + QStringLiteral("….KPro");
    QTest::newRow("floor: wide characters, no less")
        << QStringLiteral("/tmp/") + wide + QStringLiteral("𠀌𠀍.KPro") << 12 << 29 << none;
}

void TestMsgBoxTitleBar::pathElision()
{
    QFETCH(QString, path);
    QFETCH(int, nameFloor);
    QFETCH(int, room);
    QFETCH(QString, shown);
    // ElidePath asks the predicate whether each candidate fits and, by these rows, returns the
    // longest form that does, or a null string when the floor leaves none.
    const QString got = ElidePath(path, [room](const QString& s) { return s.size() <= room; }, nameFloor);
    QCOMPARE(got, shown);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is checked on its own.
    QCOMPARE(got.isNull(), shown.isNull());
}

void TestMsgBoxTitleBar::pathElisionWhereLinesBreak_data()
{
    // Fitting as text wraps: a form that fits may be longer than one that
    // does not, so halving may land on any fitting form, never on one that
    // does not fit. Lines of `width` code units, broken after spaces and
    // separators (and before a word longer than a line, which then
    // overflows); `lines` of them.
    QTest::addColumn<QString>("text"); // %1 stands for the path
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("nameFloor");
    const QString question = QStringLiteral("\"%1\" could not be saved: No space left on device. Exit without saving?");
    const QString deep = QStringLiteral("/home/operator/Documents/Shows/2026/Winter tour/Hall B/rehearsal copies/"
                                        "final final v7/");
    // Every row runs once with the floor at 12 and once without it; the tag prefix keeps the row
    // names distinct.
    for (int floor : {12, 0}) {
        const QByteArray tag = floor ? "floor, " : "no floor, ";
        QTest::newRow(tag + "deep folders with spaces") << question << deep + QStringLiteral("main stage show.KPro")
                                                        << floor;
        QTest::newRow(tag + "a long name with spaces")
            << question << deep + QStringLiteral("main stage show for the winter tour in hall B, final.KPro") << floor;
        QTest::newRow(tag + "a long name without spaces")
            << question << deep + QStringLiteral("Show_2026-12-15_main-stage_final_approved_by_the_director.KPro")
            << floor;
        QTest::newRow(tag + "Windows") << question
                                       << QStringLiteral("C:\\Users\\operator\\Shows\\Winter tour\\Hall B\\"
                                                         "main stage show (tonight).KPro")
                                       << floor;
        QTest::newRow(tag + "Chinese") << QStringLiteral("“%1”无法保存：磁盘已满 不保存就退出？")
                                       << QStringLiteral("/home/操作员/演出 2026/冬季 巡演/主舞台 演出 彩排 副本 第七版.KPro")
                                       << floor;
    }
}

void TestMsgBoxTitleBar::pathElisionWhereLinesBreak()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(int, nameFloor);

    // The lines the text takes, or 1000 when a word overflows its line.
    const auto linesOf = [](const QString& t, int width) {
        int lines = 1;
        int used = 0;
        int i = 0;
        while (i < t.size()) {
            int end = i;
            while (end < t.size() && t.at(end) != QLatin1Char(' ') && t.at(end) != QLatin1Char('/')
                   && t.at(end) != QLatin1Char('\\'))
                ++end;
            // qMin keeps the last word, which has no break after it, from counting one unit past
            // the end.
            const int word = qMin(end + 1, int(t.size())) - i; // with its break
            if (used > 0 && used + word > width) {
                ++lines;
                used = 0;
            }
            // 1000 exceeds every line count tried (1 to 4), so a text with an overflowing word
            // never fits.
            if (word > width + 1) // a trailing space may hang past the edge
                return 1000;
            used += word;
            i += word;
        }
        return lines;
    };
    const QChar ellipsis(0x2026);
    // lastIndexOf gives -1 when a separator is absent, so the larger of the two plus one is where
    // the name starts, 0 for a bare name.
    const QString name =
        path.mid(qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    // Every row's file ends in ".KPro", so this is the floor form that a null result must have
    // failed to fit.
    const QString floorForm = name.left(12) + ellipsis + QStringLiteral(".KPro");
    int shortened = 0;
    // The sweep covers widths 12 to 70 in steps of 3 and one to four lines. Each combination calls
    // ElidePath once, with a fresh record of accepted forms.
    for (int width = 12; width <= 70; width += 3) {
        for (int lines = 1; lines <= 4; ++lines) {
            // Jagged: besides, every third length is refused.
            for (const bool jagged : {false, true}) {
                QSet<QString> accepted;
                const auto fitsAsWrapped = [&](const QString& shown) {
                    // Refusing every length divisible by 3 makes fitting stop being monotone in
                    // length, so a halving search may skip fitting forms. The checks below only
                    // demand that what it returns was measured to fit.
                    return linesOf(text.arg(shown), width) <= lines && !(jagged && shown.size() % 3 == 0);
                };
                const QString shown = ElidePath(
                    path,
                    [&](const QString& s) {
                        // Every form the predicate accepts is recorded, so the result can be
                        // checked against what was actually measured.
                        const bool ok = fitsAsWrapped(s);
                        if (ok)
                            accepted << s;
                        return ok;
                    },
                    nameFloor);
                const QString where = QStringLiteral("%1 lines of %2%3: %4")
                                          .arg(lines)
                                          .arg(width)
                                          .arg(jagged ? QStringLiteral(", jagged") : QString())
                                          .arg(shown);
                // Where the name at its floor fits, halving finds a form.
                if (shown.isNull()) {
                    // A null result is allowed only with a floor, and only when the floor form
                    // itself does not fit this width and line count.
                    QVERIFY2(nameFloor > 0 && !fitsAsWrapped(floorForm), qPrintable(where));
                    continue;
                }
                // Only what was measured to fit; without a floor, the
                // ellipsis alone when nothing else fits.
                QVERIFY2(accepted.contains(shown) || (nameFloor == 0 && shown == QString(ellipsis)),
                         qPrintable(where));
                // A result counts as shortened only if it differs from the path and was measured;
                // the bare ellipsis given when nothing fits does not count.
                if (shown != path && accepted.contains(shown))
                    ++shortened;
                // Within the floor, the name keeps its first 12 characters
                // and its extension.
                if (nameFloor > 0 && !shown.endsWith(name)) {
                    // The part before the ellipsis is the name's kept start. The result must then
                    // be exactly that start, the ellipsis and ".KPro".
                    const QString start = shown.section(ellipsis, 0, 0);
                    QVERIFY2(name.startsWith(start) && start.size() >= 12, qPrintable(where));
                    QVERIFY2(shown == start + ellipsis + QStringLiteral(".KPro"), qPrintable(where));
                }
            }
        }
    }
    // The rooms make the path shorter, not only whole or nothing.
    QVERIFY(shortened > 0);
}

void TestMsgBoxTitleBar::pathElisionIsQuick_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("nameFloor");
    QTest::newRow("3,700 characters") << 3700 << 12;
    QTest::newRow("10,000 characters") << 10000 << 12;
    QTest::newRow("10,000 characters, no floor") << 10000 << 0;
}

void TestMsgBoxTitleBar::pathElisionIsQuick()
{
    // A path thousands of characters long is shortened with a few dozen
    // measurements, none of a form much longer than the room and the file's
    // name: measuring every cut, or the long path whole, is what makes a box
    // slow to come.
    QFETCH(int, length);
    QFETCH(int, nameFloor);
    QString path = QStringLiteral("/home/operator");
    // The path grows by a 41-unit pair of folders until it is within 60 units of the wanted
    // length; the long name is then appended.
    while (path.size() < length - 60)
        path += QStringLiteral("/Winter tour 2026/Hall B rehearsal copies");
    const QString name = QStringLiteral("Show_2026-12-15_main-stage_final_approved_by_the_director.KPro");
    path += QLatin1Char('/') + name;
    for (const int room : {20, 45, 70, 200}) {
        int measured = 0;
        int longest = 0;
        // The predicate counts each measurement and tracks the longest candidate. Both bounds
        // below fail if every cut, or the long path whole, is measured.
        const QString shown = ElidePath(
            path,
            [&](const QString& s) {
                ++measured;
                longest = qMax(longest, int(s.size()));
                return s.size() <= room;
            },
            nameFloor);
        const QString where = QStringLiteral("room %1: %2 measured, the longest %3: %4")
                                  .arg(room)
                                  .arg(measured)
                                  .arg(longest)
                                  .arg(shown);
        // Each room must give a non-null result that fits it. With the floor of 12, even room 20
        // admits the 18-unit form of 12 characters, ellipsis and ".KPro".
        QVERIFY2(!shown.isNull() && shown.size() <= room, qPrintable(where));
        QVERIFY2(measured <= 64, qPrintable(where));
        // For room 20, no candidate may be longer than 40 units plus the name's length.
        QVERIFY2(longest <= 2 * room + name.size(), qPrintable(where));
    }
}

void TestMsgBoxTitleBar::longPathIsShortenedToFit_data()
{
    // Messages that name a file, in one or more wordings (the preferred
    // first): the first wording that fits with the path shortened so far
    // that the name keeps its first 12 characters and its extension; else the
    // last wording with the name shortened further. The folders go first.
    QTest::addColumn<QStringList>("wordings"); // %1 stands for the path
    QTest::addColumn<QString>("path");
    // chosen is the index of the wording expected on the screen, shortened says whether the path
    // there differs from the given one, and name says which form the file's name takes.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<NameShown>("name");
    const QString question = QStringLiteral("\"%1\" could not be saved: No space left on device\n"
                                            "Exit without saving?");
    const QString noFile = QStringLiteral("\"%1\" is not a regular file. Nothing was loaded.");
    const QString ioLong = QStringLiteral("\"%1\" could not be saved: Input/output error; its earlier content could "
                                          "not be put back\nExit without saving?");
    const QString ioShort = QStringLiteral("\"%1\" not saved: Input/output error; not restored\nExit without saving?");
    const QString damaged = QStringLiteral("\"%1\" is damaged at LAYERHS (line 224): 70000 is not within 0 to 65535. "
                                           "Nothing was loaded.");
    const QString damagedShort = QStringLiteral("\"%1\" is damaged at LAYERHS (line 224). Nothing was loaded.");
    const QString simplified = QStringLiteral("“%1”无法保存：No space left on device\n不保存就退出？");
    const QString simplifiedLong = QStringLiteral("“%1”无法保存：Input/output error；原来的内容未能恢复\n不保存就退出？");
    const QString simplifiedShort = QStringLiteral("“%1”未保存：Input/output error\n不保存就退出？");
    const QString traditional = QStringLiteral("「%1」無法儲存：No space left on device\n不儲存就退出？");
    const QString traditionalLong = QStringLiteral("「%1」無法儲存：Input/output error；原來的內容未能還原\n不儲存就退出？");
    const QString traditionalShort = QStringLiteral("「%1」未儲存：Input/output error\n不儲存就退出？");
    const QString deep = QStringLiteral("/home/operator/Documents/Shows/2026/Winter tour/Hall B/"
                                        "rehearsal copies/final final v7/main stage show.KPro");
    const QString deepShow = QStringLiteral("/home/operator/Documents/Shows/2026/Winter tour/Hall B/"
                                            "rehearsal copies/Show_2026-12-15_main-stage_final.KPro");
    const QString longName = QStringLiteral("main stage show for the winter tour 2026 in hall B, rehearsal copy "
                                            "as approved by the director, final version 7.KPro");
    const QString shortPath = QStringLiteral("/home/op/show.KPro");
    using L = QStringList;

    QTest::newRow("short path: as it is") << L{question} << shortPath << 0 << false << NameShown::Whole;
    QTest::newRow("long path with spaces") << L{question} << deep << 0 << true << NameShown::AsRoomAllows;
    QTest::newRow("deep folders, the name whole")
        << L{noFile}
        << QStringLiteral("/home/operator/Shows/2026/Winter tour/Hall B/rehearsal copies/"
                          "final version 7 (approved by the director)/main stage show (pipe).KPro")
        << 0 << true << NameShown::Whole;
    // A single 300-letter name with no break point must still be cut to its start and its
    // extension.
    QTest::newRow("long path without a break")
        << L{question} << QStringLiteral("/") + QString(300, QLatin1Char('x')) + QStringLiteral(".KPro") << 0 << true
        << NameShown::StartAndExtension;
    QTest::newRow("long name in a short folder")
        << L{question} << QStringLiteral("/tmp/") + longName << 0 << true << NameShown::StartAndExtension;
    QTest::newRow("long name alone") << L{question} << longName << 0 << true << NameShown::StartAndExtension;
    QTest::newRow("37-character name: its first 12 characters and extension")
        << L{question} << deepShow << 0 << true << NameShown::StartAndExtension;

    // Wordings.
    QTest::newRow("short path: the preferred wording")
        << L{question, ioShort} << shortPath << 0 << false << NameShown::Whole;
    QTest::newRow("the preferred wording, the path shortened")
        << L{question, ioShort} << deep << 0 << true << NameShown::AsRoomAllows;
    QTest::newRow("long reason: the shorter wording, not the name")
        << L{ioLong, ioShort} << deepShow << 1 << true << NameShown::StartAndExtension;
    QTest::newRow("long reason, short path: the shorter wording, the path whole")
        << L{ioLong, ioShort} << shortPath << 1 << false << NameShown::Whole;
    QTest::newRow("longer reason: the shorter wording")
        << L{damaged, damagedShort} << deep << 1 << true << NameShown::AsRoomAllows;
    QTest::newRow("longer reason, one wording: the name gives way further")
        << L{damaged} << deep << 0 << true << NameShown::CutFurther;
    // The row expects a name of 32 capital W letters to leave no wording room for 12 of its
    // characters, so the last wording is used and the name is cut below its floor.
    QTest::newRow("no wording leaves the name its floor: the last, cut further")
        << L{ioLong, ioShort} << QStringLiteral("/home/op/WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW.KPro") << 1 << true
        << NameShown::CutFurther;

    QTest::newRow("Chinese") << L{simplified} << deep + QStringLiteral("/演出") << 0 << true << NameShown::Whole;
    QTest::newRow("Chinese folders and name")
        << L{simplified}
        << QStringLiteral("/home/操作员/演出/2026年冬季巡演/B厅/彩排副本/导演批准的第七版/主舞台演出（终版）.KPro") << 0
        << true << NameShown::Whole;
    QTest::newRow("long Chinese name")
        << L{traditional}
        << QStringLiteral("/home/操作員/2026年冬季巡演B廳主舞台演出彩排副本經導演批准的第七版最終版本.KPro") << 0 << true
        << NameShown::StartAndExtension;
    QTest::newRow("Simplified Chinese: the shorter wording")
        << L{simplifiedLong, simplifiedShort}
        << QStringLiteral("/home/操作员/演出/2026年冬季巡演主舞台演出彩排副本经导演批准的第七版.KPro") << 1 << true
        << NameShown::StartAndExtension;
    QTest::newRow("Traditional Chinese: the shorter wording")
        << L{traditionalLong, traditionalShort}
        << QStringLiteral("/home/操作員/演出/2026年冬季巡演主舞台演出彩排副本經導演批准的第七版.KPro") << 1 << true
        << NameShown::StartAndExtension;
    QTest::newRow("Windows separators")
        << L{noFile}
        << QStringLiteral("C:\\Users\\operator\\Documents\\Shows\\2026\\Winter tour\\Hall B\\rehearsal copies\\"
                          "main stage show (pipe).KPro")
        << 0 << true << NameShown::Whole;
    QTest::newRow("Windows separators, long name")
        << L{question} << QStringLiteral("D:\\Shows\\") + longName << 0 << true << NameShown::StartAndExtension;
}

void TestMsgBoxTitleBar::longPathIsShortenedToFit()
{
    QFETCH(QStringList, wordings);
    QFETCH(QString, path);
    QFETCH(int, chosen);
    QFETCH(bool, shortened);
    QFETCH(NameShown, name);

    QWidget page;
    QStringList texts;
    for (const QString& wording : qAsConst(wordings))
        texts << wording.arg(path);
    // Notice() gets every wording already filled with the path, plus the path on its own; the box
    // chooses among the filled wordings.
    CustomMsgBox::Notice(&page, "Tips", texts, path);
    // Notice() hands back nothing the test keeps, so the box is found as a child of the page.
    QPointer<CustomMsgBox> box = page.findChild<CustomMsgBox*>();
    QVERIFY(box);
    QLabel* message = nullptr;
    // The message is the label that wraps words; if there are several, the last one found is kept.
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->wordWrap())
            message = label;
    QVERIFY(message);
    // The path may break after its separators (zero-width spaces).
    const QString shown = message->text().remove(QChar(0x200B));
    // The chosen wording, whole around the path.
    const QString text = wordings.at(chosen);
    const int at = text.indexOf(QLatin1String("%1"));
    QVERIFY2(shown.startsWith(text.left(at)), qPrintable(shown));
    QVERIFY2(shown.endsWith(text.mid(at + 2)), qPrintable(shown));
    // "%1" takes two units, so the shown path is what remains once the wording's other text.size()
    // - 2 units are removed. For a 12-unit wording and a 13-unit shown text, the path is 13 - 10 =
    // 3 units long, starting where "%1" was.
    const QString shownPath = shown.mid(at, shown.size() - (text.size() - 2));
    QCOMPARE(shownPath != path, shortened);

    const QChar ellipsis(0x2026);
    const auto nameAt = [](const QString& p) {
        return qMax(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\'))) + 1;
    };
    // folder keeps its trailing separator, and ext runs from the name's last dot, the dot
    // included.
    const QString folder = path.left(nameAt(path));
    const QString fileName = path.mid(nameAt(path));
    const QString ext = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')));
    const QString shownFolder = shownPath.left(nameAt(shownPath));
    const QString shownName = shownPath.mid(nameAt(shownPath));
    // AsRoomAllows is settled from the result: a whole name counts as Whole, and anything else
    // must meet StartAndExtension.
    if (name == NameShown::AsRoomAllows)
        name = shownName == fileName ? NameShown::Whole : NameShown::StartAndExtension;
    if (name == NameShown::Whole) {
        // The file's name in full, after the folders' head and tail or alone.
        QCOMPARE(shownName, fileName);
        // When folders remain, they show as one head and one tail of the real folder part, with a
        // single ellipsis between them.
        if (shortened && !shownFolder.isEmpty()) {
            QVERIFY2(shownFolder.count(ellipsis) == 1, qPrintable(shownPath));
            QVERIFY2(folder.startsWith(shownFolder.section(ellipsis, 0, 0)), qPrintable(shownPath));
            QVERIFY2(folder.endsWith(shownFolder.section(ellipsis, 1)), qPrintable(shownPath));
        }
    } else {
        // No folder; of the name its start and its end: at least its first
        // 12 characters and its extension, or less as the last resort.
        const QString start = shownName.section(ellipsis, 0, 0);
        const QString end = shownName.section(ellipsis, 1);
        // Once the name itself is cut, no folder is shown at all.
        QVERIFY2(shownFolder.isEmpty(), qPrintable(shownPath));
        QVERIFY2(shownName.count(ellipsis) == 1, qPrintable(shownPath));
        QVERIFY2(!start.isEmpty() && fileName.startsWith(start), qPrintable(shownPath));
        if (name == NameShown::StartAndExtension) {
            QVERIFY2(start.size() >= 12 && end == ext, qPrintable(shownPath));
        } else {
            // CutFurther means fewer than 12 characters of the name survive, and the tail is what
            // is left of the extension.
            QVERIFY2(start.size() < 12 && ext.endsWith(end), qPrintable(shownPath));
        }
    }
    // All of it fits the room the message has; the box keeps its size.
    const QSize room = box->MessageRoom();
    // The tall rectangle leaves the height unlimited, so the height measured is what the wrapped
    // text needs at the room's width. The label's own text, zero-width spaces included, is
    // measured, so the breaks match the label's.
    const QRect need = message->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap,
                                                           message->text());
    QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4: %5")
                            .arg(need.width())
                            .arg(need.height())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(shown)));
    // However the text is shortened, the box keeps its fixed size.
    QCOMPARE(box->size(), QSize(432, 200));
    box->close();
}

void TestMsgBoxTitleBar::askInTheWordingThatFits()
{
    // The question runs modally in the wording chosen, and answers.
    QWidget page;
    const QString path = QStringLiteral("/home/operator/Documents/Shows/2026/Winter tour/Hall B/rehearsal copies/"
                                        "Show_2026-12-15_main-stage_final.KPro");
    const QStringList wordings{
        QStringLiteral("\"%1\" could not be saved: Input/output error; its earlier content could not be put back\n"
                       "Exit without saving?")
            .arg(path),
        QStringLiteral("\"%1\" not saved: Input/output error; not restored\nExit without saving?").arg(path)};
    QString asked;
    // The lambda reads the modal box's message without its zero-width spaces and clicks Ok. Ask()
    // returns true for that click, although Cancel is the default.
    QTimer::singleShot(0, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<CustomMsgBox*>(w); box && box->isModal())
                for (QLabel* label : box->findChildren<QLabel*>())
                    if (label->wordWrap()) {
                        asked = label->text().remove(QChar(0x200B));
                        buttonBoxOf(box)->button(QDialogButtonBox::Ok)->click();
                    }
    });
    QVERIFY(CustomMsgBox::Ask(&page, "Tips", wordings, QMessageBox::Cancel, path));
    // The expected text is the second, shorter wording, with the name cut to its floor of 12
    // characters and its extension, because the first wording leaves no room even for that.
    QCOMPARE(asked, QStringLiteral("\"Show_2026-12….KPro\" not saved: Input/output error; not restored\n"
                                   "Exit without saving?"));
}

// The message is laid out as wide as the room lets it wrap, whatever it
// holds: a text without blanks to break at (Chinese) is not squeezed into a
// column whose first and last lines fall outside the label.
void TestMsgBoxTitleBar::messageHoldsItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("notice"); // CustomMsgBox::Notice(), else built with its text

    const QString refusedZh = QStringLiteral("未发送任何内容。请在 \"宽度\" 中输入有效的值。");
    const QString refusedTw = QStringLiteral("未傳送任何內容。請在 \"寬度\" 中輸入有效的值。");
    QTest::newRow("Chinese refusal, one field") << refusedZh << true;
    QTest::newRow("Traditional Chinese refusal, one field") << refusedTw << true;
    QTest::newRow("Chinese refusal, built") << refusedZh << false;
    QTest::newRow("Chinese, one short line") << QStringLiteral("帧率和总数不能为 0") << false;
    QTest::newRow("English refusal") << QStringLiteral("Nothing was sent. Enter a valid value in \"Hact\".") << true;
    QTest::newRow("English, one line") << QStringLiteral("Change Output Resolution Timeout") << false;
    QTest::newRow("English, three lines")
        << QStringLiteral("The pixel clock limit (594 MHz) leaves no active size: the timing is kept as it was")
        << false;
}

void TestMsgBoxTitleBar::messageHoldsItsText()
{
    QFETCH(QString, text);
    QFETCH(bool, notice);

    QWidget page;
    if (notice)
        CustomMsgBox::Notice(&page, "Tips", text);
    else
        new CustomMsgBox(&page, "Tips", text, QMessageBox::Ok, QMessageBox::Ok);
    QPointer<CustomMsgBox> box = page.findChild<CustomMsgBox*>();
    QVERIFY(box);
    // Waiting until the box is exposed lets the layout settle before sizes are read.
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QLabel* message = nullptr;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->wordWrap())
            message = label;
    QVERIFY(message);
    // A message without a path is shown unchanged, with no zero-width spaces added.
    QCOMPARE(message->text(), text);

    const QSize room = box->MessageRoom();
    const QFontMetrics fm(message->font());
    // As the room would wrap it, and as the label wraps it at its own width.
    const QRect inRoom = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
    const QRect inLabel = fm.boundingRect(QRect(0, 0, message->width(), 1 << 20), Qt::TextWordWrap, text);
    const QString what = QStringLiteral("label %1 x %2, text %3 x %4, room %5 x %6")
                             .arg(message->width())
                             .arg(message->height())
                             .arg(inLabel.width())
                             .arg(inLabel.height())
                             .arg(room.width())
                             .arg(room.height());
    // Equal heights mean the label is wide enough to wrap into no more lines than the room would
    // need.
    QVERIFY2(inLabel.height() == inRoom.height(), qPrintable(what)); // no more lines than the room needs
    QVERIFY2(inLabel.width() <= message->width() && inLabel.height() <= message->height(), qPrintable(what));
    QVERIFY2(message->width() <= room.width() && message->height() <= room.height(), qPrintable(what));
    // Centred in the box, above the buttons.
    const QWidget* panel = message->parentWidget();
    // One pixel of slack allows for the rounding of an odd width.
    QVERIFY2(qAbs(message->geometry().center().x() - panel->rect().center().x()) <= 1, qPrintable(what));
    // The message ends above the widget that holds the button box.
    QVERIFY(message->geometry().bottom() < buttonBoxOf(box)->parentWidget()->geometry().top());
    box->close();
}

void TestMsgBoxTitleBar::languageChangeRelabels()
{
    QWidget page;
    QPointer<CustomMsgBox> box = new CustomMsgBox(&page, "Tips", "Save Preset?",
                                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    // The box's two button texts; anything else is left alone.
    TableTranslator translator({{"CustomMsgBox", "Ok", QStringLiteral("Bestätigen")},
                                {"CustomMsgBox", "Cancel", QStringLiteral("Abbrechen")}});
    // Installing a translator sets off a LanguageChange that reaches the widgets through the event
    // queue, hence processEvents(). The box is expected to relabel its buttons from the
    // "CustomMsgBox" context.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCoreApplication::processEvents();
    QCOMPARE(buttonBoxOf(box)->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Bestätigen"));
    QCOMPARE(buttonBoxOf(box)->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));

    // Removing the translator sets off another change, and the original "Ok" text comes back.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(buttonBoxOf(box)->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Ok"));
    box->close();
}

void TestMsgBoxTitleBar::boxDrag()
{
    // A top-level box, so move() places it on the screen directly and its position can be
    // compared.
    QPointer<CustomMsgBox> box = new CustomMsgBox(nullptr, "Tips", "Exit System?",
                                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    box->move(100, 100);
    const QPoint start = box->pos();
    // The widget two levels above the button box's holder is a plain area of the box, away from
    // any button.
    QWidget* body = buttonBoxOf(box)->parentWidget()->parentWidget();
    // Presses on plain areas reach the box itself.
    sendMouse(body, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // The move's local position is left at (0, 0); only its global position, 40 by 25 past the
    // press, matters. The box moves by exactly that difference.
    QMouseEvent move(QEvent::MouseMove, QPoint(0, 0), body->mapToGlobal(QPoint(5, 5)) + QPoint(40, 25),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(body, &move);
    QCOMPARE(box->pos(), start + QPoint(40, 25));
    // The release goes to the box itself and ends the drag.
    sendMouse(box, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);

    // After the release, moves do nothing.
    QMouseEvent later(QEvent::MouseMove, QPoint(0, 0), QPoint(500, 500), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    // This move still reports the left button held, so it is the release, not the buttons state,
    // that stops the box from following.
    QApplication::sendEvent(box, &later);
    QCOMPARE(box->pos(), start + QPoint(40, 25));
    box->close();
    // The close deletes the box, possibly later, which QTRY_VERIFY waits for.
    QTRY_VERIFY(box.isNull());
}

void TestMsgBoxTitleBar::barLayoutAndIcons()
{
    QWidget window;
    window.resize(800, 600);
    auto* bar = new TitleBar(&window);
    // Before the window is shown, the bar already spans the window's 800-unit width at a height of
    // 32.
    QCOMPARE(bar->geometry(), QRect(0, 0, 800, 32));
    QVERIFY(bar->bDragEnabled);
    QVERIFY(bar->autoFillBackground());
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(46, 46, 46));

    bar->setWindowTitle(0, "KOV-417");
    bar->setWindowTitle(1, "OUTPUT");
    bar->setWindowTitle(2, "/home/op/Documents/show.KPro");
    QCOMPARE(bar->findChild<QLabel*>("titleLabel0")->text(), QStringLiteral("KOV-417"));
    QCOMPARE(bar->findChild<QLabel*>("titleLabel1")->text(), QStringLiteral("OUTPUT"));
    QCOMPARE(bar->findChild<QLabel*>("titleLabel2")->text(), QStringLiteral("/home/op/Documents/show.KPro"));
    // Title labels get a point size by index. The loop reads one entry for each index below
    // kTitleCount, so the array needs an entry for each.
    const int sizes[] = {14, 12, 10, 10};
    for (int i = 0; i < TitleBar::kTitleCount; ++i)
        QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("titleLabel%1").arg(i))->font().pointSize(), sizes[i]);

    bar->setWindowIcon(":/res/Image/KESTRAVON.ico");
    // labelImage reads what the label shows, so a non-null image means the icon file loaded.
    QVERIFY(!labelImage(bar->findChild<QLabel*>("iconLabel")).isNull());

    // Window heights follow the window: the bar spans its width.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(bar->width(), window.width());
    QCOMPARE(bar->height(), 32);

    // An alpha of zero makes the bar's background see-through. The colour must hold in the Active,
    // Inactive and Disabled groups alike, or it would change as the window gains or loses focus.
    bar->SetBkgColor(QColor(46, 46, 46, 0));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(bar->palette().color(group, QPalette::Window), QColor(46, 46, 46, 0));
}

void TestMsgBoxTitleBar::statusIcons()
{
    QWidget window;
    auto* bar = new TitleBar(&window);
    // Status labels are found by the object names statusLabel0, statusLabel1 and so on.
    auto status = [bar](int i) { return bar->findChild<QLabel*>(QStringLiteral("statusLabel%1").arg(i)); };
    for (int i = 0; i < TitleBar::kStatusCount; ++i) {
        QVERIFY(labelImage(status(i)).isNull());
        QCOMPARE(status(i)->size(), QSize(30, 30));
        QVERIFY(status(i)->hasScaledContents());
    }

    const char* const icons[] = {":/res/Image/keyboardok.png", ":/res/Image/netstatus-tx.png",
                                 ":/res/Image/netstatus-rx.png", ":/res/Image/network-error.png"};
    for (const char* icon : icons) {
        QVERIFY2(!imageOf(icon).isNull(), icon);
        // Each picture replaces the one before it on the same label.
        bar->setStatusIcon(2, icon);
        QCOMPARE(labelImage(status(2)), imageOf(icon));
    }
    bar->setStatusIcon(0, ":/res/Image/keyboardok.png");
    QCOMPARE(labelImage(status(0)), imageOf(":/res/Image/keyboardok.png"));
    // Setting index 0 leaves label 2 as it was.
    QCOMPARE(labelImage(status(2)), imageOf(":/res/Image/network-error.png"));

    // An empty path empties the label; a missing picture leaves it empty.
    bar->setStatusIcon(0, QString());
    QVERIFY(labelImage(status(0)).isNull());
    bar->setStatusIcon(1, ":/res/Image/no-such-picture.png");
    QVERIFY(labelImage(status(1)).isNull());

    // Indexes outside the bar are logged and ignored.
    LogCapture log;
    bar->setStatusIcon(3, ":/res/Image/keyboardok.png");
    bar->setStatusIcon(-1, ":/res/Image/keyboardok.png");
    bar->setWindowTitle(4, "nowhere");
    // Two status calls and one title call fall outside their ranges, each logged once, three
    // messages in all; the test expects index 3 to lie outside the status labels.
    QCOMPARE(log.countContaining("TitleBar: no"), 3);
    // The refused calls leave label 2 unchanged.
    QCOMPARE(labelImage(status(2)), imageOf(":/res/Image/network-error.png"));
}

void TestMsgBoxTitleBar::statusIconChangeOnlyRepaints()
{
    // The link icon changes every 800 ms for as long as a device is on line:
    // a change repaints the icon and gives the layout nothing to do, and the
    // icon looks as a label with scaled contents draws the picture.
    QWidget window;
    window.resize(400, 40);
    auto* bar = new TitleBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* link = bar->findChild<QLabel*>(QStringLiteral("statusLabel2"));
    QVERIFY(link);

    // A plain label of the same size beside it on the bar.
    auto* plain = new QLabel(bar);
    // The plain label copies the status label's size and scaling, so its grab is what a label with
    // scaled contents draws.
    plain->setFixedSize(link->size());
    plain->setScaledContents(true);
    const char* const icons[] = {":/res/Image/netstatus-tx.png", ":/res/Image/netstatus-rx.png",
                                 ":/res/Image/network-error.png", ":/res/Image/keyboardok.png"};
    for (const char* icon : icons) {
        bar->setStatusIcon(2, icon);
        plain->setPixmap(QPixmap(icon));
        // grab() renders the widget offscreen, so this compares the drawing only, not what reached
        // the screen.
        QCOMPARE(link->grab().toImage(), plain->grab().toImage());
    }

    // What the screen shows at a label's place.
    auto shown = [&window](const QWidget* label) {
        // The label's top-left in window coordinates gives the rectangle to grab from the window's
        // screen.
        const QPoint at = label->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), label->width(), label->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The screen at the icon's place with each of the two blink pictures,
    // drawn at once.
    const char* const blink[2] = {":/res/Image/netstatus-tx.png", ":/res/Image/netstatus-rx.png"};
    QImage drawn[2];
    for (int k = 0; k < 2; ++k) {
        bar->setStatusIcon(2, blink[k]);
        // repaint() paints at once, so drawn[k] holds the screen right after the change without
        // any waiting.
        link->repaint();
        drawn[k] = shown(link);
    }
    // The two blink pictures must differ on the screen, or the waits below could pass without any
    // change.
    QVERIFY(drawn[0] != drawn[1]);

    struct Events : QObject {
        int layoutRequests = 0;
        // Counts layout requests to any object in the application while the filter is installed;
        // returning false lets every event go on.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            Q_UNUSED(watched);
            if (event->type() == QEvent::LayoutRequest)
                ++layoutRequests;
            return false;
        }
    } events;
    // Events posted during setup, pending layout requests included, are delivered first, so only
    // the requests caused by the icon changes below are counted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    qApp->installEventFilter(&events);
    // Each change, left to itself, reaches the screen.
    for (int i = 0; i < 6; ++i) {
        bar->setStatusIcon(2, blink[i % 2]);
        // No repaint() here: each change alone must reach the screen within kDeadlineMs,
        // alternating between the two pictures six times.
        QVERIFY2(waitUntil([&] { return shown(link) == drawn[i % 2]; }, kDeadlineMs), blink[i % 2]);
    }
    qApp->removeEventFilter(&events);
    QCOMPARE(events.layoutRequests, 0);
}

void TestMsgBoxTitleBar::subWindowButton_data()
{
    QTest::addColumn<QList<int>>("calls");
    QTest::addColumn<QStringList>("left");

    // calls are the values passed to subWindowButton() in turn; left holds the names of the
    // buttons still there.
    const QStringList all{"minButton", "maxButton", "closeButton"};
    QTest::newRow("none") << QList<int>{} << all;
    QTest::newRow("main window: 3 then 2") << QList<int>{3, 2} << QStringList{};
    QTest::newRow("sub-dialog: 1 then 3") << QList<int>{1, 3} << QStringList{"closeButton"};
    // Read together, the rows expect 0 to remove the maximise button and 2 the close button, 3 to
    // remove both minimise and maximise, a repeated value to change nothing more, and other values
    // to remove nothing.
    QTest::newRow("maximise only") << QList<int>{0} << QStringList{"minButton", "closeButton"};
    QTest::newRow("twice the same") << QList<int>{2, 2} << QStringList{"minButton", "maxButton"};
    QTest::newRow("unknown values") << QList<int>{4, -1, 99} << all;
}

void TestMsgBoxTitleBar::subWindowButton()
{
    QFETCH(QList<int>, calls);
    QFETCH(QStringList, left);

    QWidget window;
    auto* bar = new TitleBar(&window);
    for (int which : calls)
        bar->subWindowButton(which);
    QStringList names;
    for (QPushButton* b : bar->findChildren<QPushButton*>())
        names << b->objectName();
    // Both lists are sorted, so the order findChildren returns does not matter.
    names.sort();
    left.sort();
    QCOMPARE(names, left);

    // Neither maximise handling nor dragging touches a removed button.
    bar->showMax();
    window.move(50, 50);
    // The window is never shown; move() still sets its pos(), which the drag then changes.
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(100, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, QPoint(110, 20), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), QPoint(60, 60));
}

void TestMsgBoxTitleBar::maximiseAndClose()
{
    QWidget window;
    window.resize(640, 480);
    auto* bar = new TitleBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* max = bar->findChild<QPushButton*>("maxButton");
    // The maximise button is checkable and starts unchecked, showing the maximise picture.
    QVERIFY(max->isCheckable());
    QVERIFY(!max->isChecked());
    QCOMPARE(iconImage(max), imageOf(":/res/Image/MAX_Window.png").scaled(32, 32));

    // Each click toggles the window's state and swaps the picture: restore while maximised,
    // maximise otherwise.
    max->click();
    QVERIFY(window.isMaximized());
    QCOMPARE(iconImage(max), imageOf(":/res/Image/Restore_window.png").scaled(32, 32));
    max->click();
    QVERIFY(!window.isMaximized());
    QCOMPARE(iconImage(max), imageOf(":/res/Image/MAX_Window.png").scaled(32, 32));

    bar->findChild<QPushButton*>("minButton")->click();
    QVERIFY(window.isMinimized());
    // showNormal() brings the window back, so the close click acts on a visible, normal window.
    window.showNormal();

    bar->findChild<QPushButton*>("closeButton")->click();
    // The window lives on the stack, so the close only hides it here.
    QVERIFY(!window.isVisible());
}

void TestMsgBoxTitleBar::barDrag_data()
{
    QTest::addColumn<bool>("dragEnabled");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QPoint>("moved");

    // In each row the press and move shift the pointer by (30, 45). A maximised window is first
    // restored and then follows, and with dragging off the window stays where it is.
    QTest::newRow("normal window follows") << true << false << QPoint(30, 45);
    QTest::newRow("maximised window is restored first") << true << true << QPoint(30, 45);
    QTest::newRow("sub-dialog stays put") << false << false << QPoint(0, 0);
}

void TestMsgBoxTitleBar::barDrag()
{
    QFETCH(bool, dragEnabled);
    QFETCH(bool, maximised);
    QFETCH(QPoint, moved);

    QWidget window;
    window.resize(640, 480);
    auto* bar = new TitleBar(&window);
    // bDragEnabled is a public field, and setting it after construction is expected to take effect
    // on the next drag.
    bar->bDragEnabled = dragEnabled;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* max = bar->findChild<QPushButton*>("maxButton");
    if (maximised) {
        max->click();
        QVERIFY(window.isMaximized());
    }
    // The window is moved to (100, 100) after any maximising, and start is read back so the
    // comparison uses its real position.
    window.move(100, 100);
    const QPoint start = window.pos();

    // The press lies inside the bar, which is 32 high.
    const QPoint press(200, 12);
    sendMouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // The global position is the press's own, 30 by 45 further, so the expected shift does not
    // depend on where the window lies.
    const QPoint global = bar->mapToGlobal(press) + QPoint(30, 45);
    QMouseEvent move(QEvent::MouseMove, press + QPoint(30, 45), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);

    QCOMPARE(window.pos(), start + moved);
    // Whatever the row, the window ends unmaximised, with the maximise button unchecked and
    // showing its maximise picture again.
    QVERIFY(!window.isMaximized());
    QVERIFY(!max->isChecked());
    QCOMPARE(iconImage(max), imageOf(":/res/Image/MAX_Window.png").scaled(32, 32));

    // Released: later moves leave the window alone.
    sendMouse(bar, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
    const QPoint after = window.pos();
    // A move with no button held after the release leaves the window where it was.
    sendMouse(bar, QEvent::MouseMove, press + QPoint(80, 80), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.pos(), after);
}

void TestMsgBoxTitleBar::windowWithOwnLayout()
{
    // A window without a layout gets one with the bar on top.
    QWidget plain;
    auto* bar = new TitleBar(&plain);
    // A window without a layout gets one from the bar's constructor, with the bar as its first
    // item.
    QVERIFY(plain.layout());
    QCOMPARE(plain.layout()->itemAt(0)->widget(), static_cast<QWidget*>(bar));

    // A window with its own layout keeps it; the bar just sits at the top-left.
    QWidget dialog;
    auto* own = new QVBoxLayout(&dialog);
    auto* bar2 = new TitleBar(&dialog);
    QCOMPARE(dialog.layout(), static_cast<QLayout*>(own));
    // The bar is not added to the caller's layout; it is a child placed at (0, 0).
    QCOMPARE(own->indexOf(bar2), -1);
    QCOMPARE(bar2->pos(), QPoint(0, 0));
}

void TestMsgBoxTitleBar::look()
{
    QWidget window;
    window.resize(900, 80);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    // A mid-grey window behind the bar lets the bar's own dark background stand out in the saved
    // picture.
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    auto* bar = new TitleBar(&window);
    bar->setWindowIcon(":/res/Image/KESTRAVON.ico");
    bar->setWindowTitle(0, "KOV-417");
    bar->setWindowTitle(1, "OUTPUT");
    bar->setWindowTitle(2, "/home/op/Documents/show.KPro");
    bar->setStatusIcon(0, ":/res/Image/keyboardok.png");
    bar->setStatusIcon(2, ":/res/Image/netstatus-tx.png");
    // The pictures are saved to the artifact folder for viewing; nothing compares them.
    window.grab().save(testArtifactDir() + "/titlebar.png");

    QPointer<CustomMsgBox> box = new CustomMsgBox(nullptr, "Tips", "Factory Reset?",
                                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    const QImage shot = box->grab().toImage();
    // Only the box's size is checked, the same 432 by 200 as elsewhere.
    QCOMPARE(shot.size(), QSize(432, 200));
    shot.save(testArtifactDir() + "/msgbox.png");
    box->close();
}

// QTEST_MAIN builds the application object and runs every private slot of the class in declaration
// order. The .moc include supplies the meta-object code for the Q_OBJECT class defined in this
// file.
QTEST_MAIN(TestMsgBoxTitleBar)
#include "tst_msgbox_titlebar.moc"
