// KOV_TEST_LINK: kov_widgets kov_resources Qt5::Widgets
// The focus mark: a ring drawn around the control that has the keyboard
// focus, which follows the focus by Tab and by mouse, leaves when no control
// has it, and survives the window it was drawn in being closed.

#include "FocusMark.h"
#include "KovResources.h"
#include "ProgramLook.h"

#include <QFocusFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

QTEST_MAIN(TestFocusMark)
#include "tst_focus_mark.moc"
