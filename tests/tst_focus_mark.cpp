// KOV_TEST_LINK: kov_widgets kov_resources Qt5::Widgets
// The focus mark: a ring drawn around the control that has the keyboard
// focus, which follows the focus by Tab and by mouse, leaves when no control
// has it, and survives the window it was drawn in being closed. Where the
// control lies flush against the edge of what shows it, the ring is drawn
// inside the control on that side; nothing raised beside it covers it.

#include "FocusMark.h"
#include "FocusRing.h"
#include "FocusRingSeen.h"
#include "KovResources.h"
#include "ProgramLook.h"

#include <QFocusFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

const QRgb kMarkColour = qRgb(255, 255, 255);

QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Whether the window shows the ring just outside `control`: the pixels one
// beyond the middle of each of its four edges have the mark's colour.
bool ringShownAround(QWidget* window, const QWidget* control)
{
    const QImage shot = window->grab().toImage();
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    const QPoint outside[] = {{r.left() - 1, r.center().y()}, {r.right() + 1, r.center().y()},
                              {r.center().x(), r.top() - 1}, {r.center().x(), r.bottom() + 1}};
    for (const QPoint& p : outside)
        if (!shot.rect().contains(p) || (shot.pixel(p) & 0xFFFFFF) != (kMarkColour & 0xFFFFFF))
            return false;
    return true;
}

} // namespace

class TestFocusMark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KovInitResources(); }
    void followsTheFocus();
    void leavesWithTheFocus();
    void outlivesTheWindowItWasIn();
    void ringPlacement_data();
    void ringPlacement();
    void ringSeenWithoutRoomAround_data();
    void ringSeenWithoutRoomAround();
};

void TestFocusMark::followsTheFocus()
{
    // A group of two buttons and a field.
    QWidget window;
    InstallProgramLook();
    window.resize(420, 160);
    auto* group = new QGroupBox(QStringLiteral("Group"), &window);
    SetLook(group, Look::GroupBox);
    auto* row = new QHBoxLayout(group);
    row->setSpacing(12);
    auto* first = new QPushButton(QStringLiteral("First"));
    auto* second = new QPushButton(QStringLiteral("Second"));
    auto* field = new QLineEdit(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(field)}) {
        SetLook(w, w == field ? Look::ValueField : Look::PageButton);
        w->setFixedSize(90, 32);
        row->addWidget(w);
    }
    (new QVBoxLayout(&window))->addWidget(group);

    FocusMark mark;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // By Tab: the ring goes with the focus, around the control and over
    // nothing else.
    first->setFocus(Qt::TabFocusReason);
    for (QWidget* expected : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(field)}) {
        QCOMPARE(QApplication::focusWidget(), expected);
        QCOMPARE(mark.markedWidget(), expected);
        QVERIFY(mark.frame()->isVisible());
        const QRect ring = globalRect(mark.frame());
        QVERIFY(ring.contains(globalRect(expected)));
        QVERIFY(ring != globalRect(expected)); // drawn outside the control, not over it
        QVERIFY2(ringShownAround(&window, expected), qPrintable(expected->metaObject()->className()));
        for (QWidget* other : {static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
            if (other != expected)
                QVERIFY(!ringShownAround(&window, other));
        QTest::keyClick(expected, Qt::Key_Tab);
    }

    // By mouse: a click that gives a control the focus marks it too, as Space
    // would now press it.
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(mark.markedWidget(), second);
    QVERIFY(ringShownAround(&window, second));
}

void TestFocusMark::leavesWithTheFocus()
{
    QWidget window;
    InstallProgramLook();
    auto* column = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Button"));
    auto* label = new QLabel(QStringLiteral("Label")); // takes no focus
    auto* clickOnly = new QPushButton(QStringLiteral("Click only"));
    clickOnly->setFocusPolicy(Qt::ClickFocus); // never reached by Tab: no mark
    column->addWidget(button);
    column->addWidget(label);
    column->addWidget(clickOnly);

    FocusMark mark;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(mark.markedWidget(), button);

    clickOnly->setFocus(Qt::MouseFocusReason);
    QVERIFY(!mark.markedWidget());
    QVERIFY(!mark.frame()->isVisible());

    button->setFocus(Qt::TabFocusReason);
    QVERIFY(mark.frame()->isVisible());
    button->clearFocus();
    QVERIFY(!mark.markedWidget());
    QVERIFY(!mark.frame()->isVisible());
}

void TestFocusMark::outlivesTheWindowItWasIn()
{
    // The ring lives beside the control it marks; closing a dialog deletes it
    // with the dialog. The next control to get the focus is marked again.
    QWidget window;
    InstallProgramLook();
    auto* button = new QPushButton(QStringLiteral("Button"), &window);
    button->setGeometry(20, 20, 100, 32);
    window.resize(200, 100);

    FocusMark mark;
    auto dialog = std::make_unique<QWidget>(&window, Qt::Dialog);
    auto* inDialog = new QPushButton(QStringLiteral("OK"), dialog.get());
    inDialog->setGeometry(20, 20, 80, 32);
    dialog->resize(160, 80);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    inDialog->setFocus(Qt::TabFocusReason);
    QCOMPARE(mark.markedWidget(), inDialog);
    QVERIFY(dialog->isAncestorOf(mark.frame()));

    dialog.reset();
    QVERIFY(!mark.frame());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(mark.markedWidget(), button);
    QVERIFY(mark.frame()->isVisible());
    QVERIFY(ringShownAround(&window, button));
}

void TestFocusMark::ringPlacement_data()
{
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("ring");
    const QRect control(10, 10, 50, 20);
    QTest::newRow("room all around: outside") << control << QRect(0, 0, 100, 100) << QRect(8, 8, 54, 24);
    QTest::newRow("room just enough") << control << QRect(8, 8, 54, 24) << QRect(8, 8, 54, 24);
    QTest::newRow("flush on every side: inside") << control << control << control;
    QTest::newRow("flush left and top") << control << QRect(10, 10, 90, 90) << QRect(10, 10, 52, 22);
    QTest::newRow("one pixel of room on the right") << control << QRect(0, 0, 61, 100) << QRect(8, 8, 53, 24);
    QTest::newRow("cut by the room: around what is seen") << control << QRect(0, 0, 35, 100) << QRect(8, 8, 27, 24);
    QTest::newRow("not seen") << control << QRect(70, 0, 30, 100) << QRect();
    QTest::newRow("next to the room") << control << QRect(60, 0, 30, 100) << QRect();
}

void TestFocusMark::ringPlacement()
{
    QFETCH(QRect, control);
    QFETCH(QRect, room);
    QFETCH(QRect, ring);
    QCOMPARE(FocusRing::placeAround(control, room, 2), ring);
}

void TestFocusMark::ringSeenWithoutRoomAround_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("the control fills its parent") << 0;
    QTest::newRow("at the window's corner") << 1;
    QTest::newRow("flush in a scroll area's viewport") << 2;
    QTest::newRow("partly scrolled out of view") << 3;
    QTest::newRow("a widget beside it raised afterwards") << 4;
}

void TestFocusMark::ringSeenWithoutRoomAround()
{
    QFETCH(int, layout);
    QWidget window;
    InstallProgramLook();
    window.resize(400, 300);
    QWidget* control = nullptr;
    QWidget* raisedLater = nullptr;
    switch (layout) {
    case 0: {
        // A list that fills the frame it is shown in, as the device list does.
        auto* frame = new QWidget(&window);
        frame->setGeometry(20, 20, 300, 200);
        auto* list = new QScrollArea(frame);
        list->setGeometry(frame->rect());
        control = list;
        break;
    }
    case 1:
        control = new QPushButton(QStringLiteral("Corner"), &window);
        control->setGeometry(0, 0, 120, 32);
        break;
    case 2:
    case 3: {
        auto* area = new QScrollArea(&window);
        area->setGeometry(20, 20, 300, 200);
        auto* content = new QWidget;
        content->resize(600, 400);
        control = new QPushButton(QStringLiteral("In view"), content);
        control->setGeometry(0, 0, 120, 32);
        area->setWidget(content);
        if (layout == 3)
            area->horizontalScrollBar()->setValue(60); // half the button scrolled out on the left
        break;
    }
    default: {
        // A panel laid over the control's edge once the control has the focus.
        control = new QPushButton(QStringLiteral("Button"), &window);
        control->setGeometry(40, 40, 120, 32);
        raisedLater = new QWidget(&window);
        raisedLater->setAutoFillBackground(true);
        raisedLater->setGeometry(0, 0, 400, 40); // over the ring above the button
        raisedLater->lower();
        break;
    }
    }
    control->setFocusPolicy(Qt::StrongFocus);

    FocusMark mark;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(mark.markedWidget(), control);
    if (raisedLater)
        raisedLater->raise();
    QTest::qWait(20);
    const QString missing = focusring::missingAround(mark, control);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

QTEST_MAIN(TestFocusMark)
#include "tst_focus_mark.moc"
