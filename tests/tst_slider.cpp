// SliderComb: when it emits, what it emits, and what its value field shows.

// Mouse events through the window system, so that a held button stays held.
#define QTEST_QPA_MOUSE_HANDLING

#include "FieldTyping.h"
#include "KovResources.h"
#include "SliderComb.h"
#include "SliderHand.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using Floats = QList<float>;
// Lets QList<float> travel through QVariant, for the data columns and for comparing the values the
// spy recorded.
Q_DECLARE_METATYPE(Floats)

namespace {

// One slider as a page sets it up: the integer range, the text shown at one end instead of the
// number, which end that is, and the divisor between position and emitted value.
struct SliderSetup {
    int min = 0;
    int max = 111;
    QString special;
    bool specialAtMax = false;
    // The comb emits and shows the position divided by scale: with 10, position 25 emits and shows
    // 2.5.
    float scale = 1.0f;
};

// The brightness level, gamma and test-pattern sliders as the pages set them up.
const SliderSetup kPlain{0, 111, QString(), false, 1.0f};
// Brightness runs from 0 to 17 and shows OFF at its maximum, so position 17 reads "OFF" and typing
// OFF picks 17.
const SliderSetup kBrightness{0, 17, QStringLiteral("OFF"), true, 1.0f};
// Gamma shows OFF at its minimum and divides by 10, so positions 0 to 50 read OFF, then 0.1 up to
// 5.
const SliderSetup kGamma{0, 50, QStringLiteral("OFF"), false, 10.0f};
// The minimum lies above zero so that the empty-field row can tell the minimum apart from zero.
const SliderSetup kRaisedMin{3, 111, QString(), false, 1.0f};

// A window with the slider and a second field that takes the focus away.
struct Fixture {
    // The scale is set before the range and the start value, so the field's first text is already
    // scaled; the spy is made last, so nothing from the setup counts as emitted.
    explicit Fixture(const SliderSetup& s, int startPosition)
    {
        auto* column = new QVBoxLayout(&window);
        comb = new SliderComb(&window, SLIDER_HORIZONTAL);
        comb->fScale = s.scale;
        comb->SetSliderRange(s.min, s.max);
        comb->SetSpecialStr(s.special, s.specialAtMax);
        comb->SetValue(startPosition, false);
        other = new QLineEdit(&window);
        column->addWidget(comb);
        column->addWidget(other);
        // findChild searches only the comb's children, so it cannot pick up other, which belongs
        // to the window.
        slider = comb->findChild<QSlider*>();
        field = comb->findChild<QLineEdit*>();
        spy.reset(new QSignalSpy(comb, &SliderComb::SliderValueChange));
    }

    // The typed tests need an active window because their edits end when the focus moves to other;
    // false means the window never became active.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Types text into the field, ends it with Return, then moves the focus on:
    // Qt reports the end of the edit for both.
    void type(const QString& text)
    {
        typeInto(field, text);
        // The same edit then ends twice, once by Return and once by the focus change; the rows
        // expect a single emission.
        other->setFocus();
        // Delivers the focus change before the caller inspects the spy.
        QCoreApplication::processEvents();
    }

    // Returns the first argument of every SliderValueChange seen so far, as floats, in emission
    // order.
    Floats emitted() const
    {
        Floats values;
        for (const QList<QVariant>& args : *spy)
            values << args.at(0).toFloat();
        return values;
    }

    // Declared first, so it is destroyed after the spy that watches its comb; it is the parent of
    // comb and other.
    QWidget window;
    SliderComb* comb = nullptr;
    QLineEdit* other = nullptr;
    QSlider* slider = nullptr;
    QLineEdit* field = nullptr;
    QScopedPointer<QSignalSpy> spy;
};

} // namespace

class TestSlider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void construction();
    void dragEmitsOnceOnRelease();
    void keysWheelAndGrooveEmitEveryStep();
    void typedEntry_data();
    void typedEntry();
    void focusWithoutTypingEmitsNothing();
    void setValue_data();
    void setValue();
    void pendingNotificationGoesToNextDrag();
    void heldHandleIsNotMoved_data();
    void heldHandleIsNotMoved();
    void rangeChangeIsSilent();
    void enable();
    void look();
};

// The float list type is registered for QVariant before any data function runs.
void TestSlider::initTestCase()
{
    KovInitResources();
    qRegisterMetaType<Floats>();
}

void TestSlider::construction()
{
    SliderComb h(nullptr, SLIDER_HORIZONTAL);
    auto* label = h.findChild<QLabel*>();
    auto* slider = h.findChild<QSlider*>();
    auto* field = h.findChild<QLineEdit*>();
    // A new comb shows the label "BrightLevel" until SetLabelText changes it.
    QCOMPARE(label->text(), QStringLiteral("BrightLevel"));
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->minimumSize(), QSize(140, 28));
    QCOMPARE(slider->maximumSize(), QSize(140, 28));
    QCOMPARE(field->maximumSize(), QSize(50, 28));
    QCOMPARE(field->alignment(), Qt::AlignCenter);
    QCOMPARE(h.fScale, 1.0f);
    QVERIFY(!label->isHidden());

    SliderComb v(nullptr, SLIDER_VERTICAL);
    QCOMPARE(v.findChild<QSlider*>()->orientation(), Qt::Vertical);
    QCOMPARE(v.findChild<QSlider*>()->maximumSize(), QSize(160, 260));
    // The vertical form hides its label.
    QVERIFY(v.findChild<QLabel*>()->isHidden());

    // Range ends are truncated toward zero.
    h.SetSliderRange(0.9f, 17.9f);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 17);
    // -2.7 gives -2, not the -3 that rounding down would give.
    h.SetSliderRange(-2.7f, 3.2f);
    QCOMPARE(slider->minimum(), -2);
    QCOMPARE(slider->maximum(), 3);
}

void TestSlider::dragEmitsOnceOnRelease()
{
    // Starts at 5 on the brightness setup, whose maximum 17 shows OFF.
    Fixture f(kBrightness, 5);
    // QAbstractSlider's own drag path: press, positions while tracking, release.
    f.slider->setSliderDown(true);
    for (int p = 6; p <= 17; ++p)
        f.slider->setSliderPosition(p);
    // During the drag the field follows the handle: at 17 it shows OFF, and at 12 it shows the
    // number.
    QCOMPARE(f.field->text(), QStringLiteral("OFF"));
    f.slider->setSliderPosition(12);
    QCOMPARE(f.field->text(), QStringLiteral("12"));
    // Nothing is emitted while the slider is down; the release sends only the last position, 12.
    QCOMPARE(f.spy->count(), 0);
    f.slider->setSliderDown(false);
    QCOMPARE(f.emitted(), Floats{12});

    // The next key step is an edit of its own again.
    QTest::keyClick(f.slider, Qt::Key_Right);
    // After the release a key step emits at once again, so the list reads 12, then 13.
    QCOMPARE(f.emitted(), (Floats{12, 13}));

    // Released on the special end: the field's special text counts as that end.
    f.spy->clear();
    f.slider->setSliderDown(true);
    f.slider->setSliderPosition(17);
    f.slider->setSliderDown(false);
    // Released at 17, the emitted value is the number 17 even though the field reads OFF.
    QCOMPARE(f.emitted(), Floats{17});
    QCOMPARE(f.field->text(), QStringLiteral("OFF"));
}

void TestSlider::keysWheelAndGrooveEmitEveryStep()
{
    // Gamma starts at position 25, shown as 2.5: Right, Right, Left move it to 26, 27, 26, and
    // each step emits the position divided by 10.
    Fixture f(kGamma, 25);
    QTest::keyClick(f.slider, Qt::Key_Right);
    QTest::keyClick(f.slider, Qt::Key_Right);
    QTest::keyClick(f.slider, Qt::Key_Left);
    QCOMPARE(f.emitted(), (Floats{2.6f, 2.7f, 2.6f}));
    QCOMPARE(f.field->text(), QStringLiteral("2.6"));

    f.spy->clear();
    const QPoint centre = f.slider->rect().center();
    // An angle delta of 120 is one wheel notch; the event goes straight to the slider, so no
    // window has to be shown.
    QWheelEvent wheel(centre, f.slider->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.slider, &wheel);
    QCOMPARE(f.spy->count(), 1);
    // Only the count is fixed: whatever step the wheel takes, the emitted value is the new
    // position divided by 10.
    QCOMPARE(f.emitted().first(), f.slider->value() / 10.0f);

    // A click on the groove pages the slider: one emission per page step.
    f.spy->clear();
    // A known page step makes the paging action a real move, so exactly one emission follows.
    f.slider->setPageStep(10);
    f.slider->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(f.spy->count(), 1);

    // Keys down to the minimum show the special text there.
    f.spy->clear();
    // Home moves to 0, which on gamma is the OFF end.
    QTest::keyClick(f.slider, Qt::Key_Home);
    QCOMPARE(f.emitted(), Floats{0});
    QCOMPARE(f.field->text(), QStringLiteral("OFF"));
}

void TestSlider::typedEntry_data()
{
    // setup indexes the setups array in typedEntry; emitted is what SliderValueChange carries,
    // position is the slider value afterwards, shown is the field text, and refused says whether
    // the comb logged a refused entry.
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Floats>("emitted");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    // These numbers must match the order of the setups array in typedEntry.
    const int plain = 0, brightness = 1, gamma = 2, raisedMin = 3;
    QTest::newRow("in range") << plain << 5 << "42" << Floats{42} << 42 << "42" << false;
    // Typed numbers are clamped to the range: 200 becomes 111 and -5 becomes 0.
    QTest::newRow("above the range") << plain << 5 << "200" << Floats{111} << 111 << "111" << false;
    // Emission follows the typed number, not the position: 200 differs from the current 111, so
    // the clamped 111 is emitted although the handle stays put, unlike "same value", where 42 at
    // 42 emits nothing.
    QTest::newRow("above, already at the maximum") << plain << 111 << "200" << Floats{111} << 111 << "111" << false;
    QTest::newRow("below the range") << plain << 5 << "-5" << Floats{0} << 0 << "0" << false;
    // The emitted value keeps the fraction while the position is truncated: 12.5 emits 12.5 and
    // moves the slider to 12, and the field is rewritten to "12", but at 12 already the field
    // keeps "12.5".
    QTest::newRow("fraction is emitted as typed") << plain << 3 << "12.5" << Floats{12.5f} << 12 << "12" << false;
    QTest::newRow("fraction at the same position") << plain << 12 << "12.5" << Floats{12.5f} << 12 << "12.5" << false;
    QTest::newRow("same value") << plain << 42 << "42" << Floats{} << 42 << "42" << false;
    // An entry that is not a finite float is refused: the field returns to the current position's
    // text and one log line is written.
    QTest::newRow("letters are refused") << plain << 5 << "abc" << Floats{} << 5 << "5" << true;
    QTest::newRow("number with junk is refused") << plain << 5 << "12abc" << Floats{} << 5 << "5" << true;
    QTest::newRow("nan is refused") << plain << 5 << "nan" << Floats{} << 5 << "5" << true;
    QTest::newRow("inf is refused") << plain << 5 << "inf" << Floats{} << 5 << "5" << true;
    QTest::newRow("-inf is refused") << plain << 5 << "-inf" << Floats{} << 5 << "5" << true;
    // 1e40 lies beyond the range of float, so it is refused like inf.
    QTest::newRow("float overflow is refused") << plain << 5 << "1e40" << Floats{} << 5 << "5" << true;
    // An empty field picks the minimum, 3 here.
    QTest::newRow("empty field chooses the minimum") << raisedMin << 50 << "" << Floats{3} << 3 << "3" << false;
    // OFF is read as a value only where a special text is set; on the plain slider it is refused
    // like any other letters.
    QTest::newRow("special text is not a number elsewhere") << plain << 5 << "OFF" << Floats{} << 5 << "5" << true;
    // On brightness OFF is the maximum, 17; on gamma (below) it is the minimum, 0.
    QTest::newRow("OFF chooses brightness 17") << brightness << 10 << "OFF" << Floats{17} << 17 << "OFF" << false;
    QTest::newRow("OFF at 17 already") << brightness << 17 << "OFF" << Floats{} << 17 << "OFF" << false;
    QTest::newRow("17 shows OFF") << brightness << 10 << "17" << Floats{17} << 17 << "OFF" << false;
    // With a special text set, an empty field is refused instead of choosing the minimum.
    QTest::newRow("empty field with a special text is refused") << brightness << 10 << "" << Floats{} << 10 << "10" << true;
    QTest::newRow("OFF chooses gamma 0") << gamma << 25 << "OFF" << Floats{0} << 0 << "OFF" << false;
    // Typed values are in the emitted unit and are multiplied by the scale to give the position:
    // 1.5 gives position 15, and 2.5 at position 25 is no change.
    QTest::newRow("gamma entry is scaled") << gamma << 25 << "1.5" << Floats{1.5f} << 15 << "1.5" << false;
    QTest::newRow("gamma same value, other unit") << gamma << 25 << "2.5" << Floats{} << 25 << "2.5" << false;
    // 9 times 10 is 90, which is clamped to 50, so 5 is emitted; -1 goes to 0, which gamma shows
    // as OFF.
    QTest::newRow("gamma above the range") << gamma << 25 << "9" << Floats{5} << 50 << "5" << false;
    QTest::newRow("gamma below the range") << gamma << 25 << "-1" << Floats{0} << 0 << "OFF" << false;
}

void TestSlider::typedEntry()
{
    QFETCH(int, setup);
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(Floats, emitted);
    QFETCH(int, position);
    QFETCH(QString, shown);
    QFETCH(bool, refused);

    // This order fixes the setup numbers used in typedEntry_data.
    const SliderSetup setups[] = {kPlain, kBrightness, kGamma, kRaisedMin};
    Fixture f(setups[setup], start);
    // The window must be active for the focus change in type to end the edit.
    QVERIFY(f.show());
    // Captures log messages from here on, so only this edit's refusal is counted.
    LogCapture log;

    f.type(text);

    QCOMPARE(f.emitted(), emitted);
    QCOMPARE(f.slider->value(), position);
    QCOMPARE(f.field->text(), shown);
    QCOMPARE(log.countContaining(QStringLiteral("SliderComb: refused entry")), refused ? 1 : 0);

    // Pressing Return again on the shown text is not another edit.
    f.spy->clear();
    // The shown text now counts as the current value, so Return on it is no edit, even for "12.5"
    // shown at position 12.
    f.field->setFocus();
    QTest::keyClick(f.field, Qt::Key_Return);
    f.other->setFocus();
    QCOMPARE(f.spy->count(), 0);
}

void TestSlider::focusWithoutTypingEmitsNothing()
{
    Fixture f(kPlain, 7);
    QVERIFY(f.show());
    // Three focus round trips without typing; the comb must not treat the unchanged text as an
    // entry.
    for (int i = 0; i < 3; ++i) {
        f.field->setFocus();
        f.other->setFocus();
    }
    QCOMPARE(f.spy->count(), 0);
    QCOMPARE(f.field->text(), QStringLiteral("7"));
}

void TestSlider::setValue_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("start");
    // value reaches SetValue as a slider position, not divided by the scale: gamma given 25.0
    // reads "2.5".
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("notify");
    QTest::addColumn<Floats>("emitted");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");

    const int plain = 0, brightness = 1, gamma = 2;
    // With notify set, SetValue emits only when the position changes: 10 to 17 emits 17, while 17
    // to 17 emits nothing.
    QTest::newRow("notify, position changes") << brightness << 10 << 17.0f << true << Floats{17} << 17 << "OFF";
    QTest::newRow("notify, same position") << brightness << 17 << 17.0f << true << Floats{} << 17 << "OFF";
    QTest::newRow("silent") << plain << 10 << 40.0f << false << Floats{} << 40 << "40";
    // Silent values are truncated and clamped: 40.9 gives 40, 500 gives 111 and -3 gives 0.
    QTest::newRow("silent, truncated") << plain << 10 << 40.9f << false << Floats{} << 40 << "40";
    QTest::newRow("silent, clamped") << plain << 10 << 500.0f << false << Floats{} << 111 << "111";
    QTest::newRow("silent, below") << plain << 10 << -3.0f << false << Floats{} << 0 << "0";
    QTest::newRow("gamma 0 shows OFF") << gamma << 25 << 0.0f << false << Floats{} << 0 << "OFF";
    QTest::newRow("gamma takes a position") << gamma << 0 << 25.0f << false << Floats{} << 25 << "2.5";
    // NaN leaves the position and the text alone and emits nothing, even with notify set.
    QTest::newRow("nan is ignored") << plain << 10 << float(NAN) << true << Floats{} << 10 << "10";
}

void TestSlider::setValue()
{
    QFETCH(int, setup);
    QFETCH(int, start);
    QFETCH(float, value);
    QFETCH(bool, notify);
    QFETCH(Floats, emitted);
    QFETCH(int, position);
    QFETCH(QString, shown);

    const SliderSetup setups[] = {kPlain, kBrightness, kGamma};
    Fixture f(setups[setup], start);
    f.comb->SetValue(value, notify);
    QCOMPARE(f.emitted(), emitted);
    QCOMPARE(f.slider->value(), position);
    QCOMPARE(f.field->text(), shown);

    // Whatever happened, a key step afterwards is an ordinary edit.
    f.spy->clear();
    // End emits nothing when the slider already sits at its maximum, as in the clamped and the 17
    // rows, so the expected count depends on where SetValue left it.
    const bool atMaximum = f.slider->value() == f.slider->maximum();
    QTest::keyClick(f.slider, Qt::Key_End);
    QCOMPARE(f.spy->count(), atMaximum ? 0 : 1);
}

void TestSlider::pendingNotificationGoesToNextDrag()
{
    // SetValue(17, true) at 17 emits nothing, yet the next drag emits its first position, 15, at
    // once while the slider is still down. The rest of the drag waits for the release as usual,
    // which sends 14.
    Fixture f(kBrightness, 17);
    f.comb->SetValue(17, true);
    QCOMPARE(f.spy->count(), 0);

    f.slider->setSliderDown(true);
    f.slider->setSliderPosition(15);
    QCOMPARE(f.emitted(), Floats{15});
    f.slider->setSliderPosition(14);
    QCOMPARE(f.spy->count(), 1);
    f.slider->setSliderDown(false);
    QCOMPARE(f.emitted(), (Floats{15, 14}));
}

void TestSlider::heldHandleIsNotMoved_data()
{
    // In the int columns, -1 skips that step.
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("dragTo");   // -1: the handle is pressed and held still
    QTest::addColumn<int>("given");    // SetValue while held; -1: none
    QTest::addColumn<int>("rangeMax"); // SetSliderRange(0, rangeMax) while held; -1: none
    QTest::addColumn<int>("moveOn");   // moved on after that; -1: not
    QTest::addColumn<Floats>("emitted");
    QTest::addColumn<QString>("shown");

    const int plain = 0, brightness = 1;
    // The operator's hand wins: the release sends where it let go, once.
    QTest::newRow("dragged, report, moved on") << brightness << 5 << 12 << 2 << -1 << 13 << Floats{13} << "13";
    // The operator's 12 wins over the reported 2, and only 12 goes out.
    QTest::newRow("dragged, report, let go") << brightness << 5 << 12 << 2 << -1 << -1 << Floats{12} << "12";
    // Dragging back to 3 wins over a reported 9.
    QTest::newRow("dragged back, report, let go") << brightness << 5 << 3 << 9 << -1 << -1 << Floats{3} << "3";
    // A range that excludes the handle waits too, and then keeps the value inside it.
    QTest::newRow("dragged, range narrowed") << plain << 50 << 60 << -1 << 40 << -1 << Floats{40} << "40";
    // Held still, nothing of the operator's: the release reports what came.
    QTest::newRow("held still, report") << brightness << 5 << -1 << 2 << -1 << -1 << Floats{2} << "2";
    // A reported 17 while the handle is held still is emitted on release and shown as OFF.
    QTest::newRow("held still, OFF reported") << brightness << 5 << -1 << 17 << -1 << -1 << Floats{17} << "OFF";
    // With range 0 to 80 and then 70 given while the handle is held, the release emits 70.
    QTest::newRow("held still, range and report") << plain << 50 << -1 << 70 << 80 << -1 << Floats{70} << "70";
}

void TestSlider::heldHandleIsNotMoved()
{
    QFETCH(int, setup);
    QFETCH(int, start);
    QFETCH(int, dragTo);
    QFETCH(int, given);
    QFETCH(int, rangeMax);
    QFETCH(int, moveOn);
    QFETCH(Floats, emitted);
    QFETCH(QString, shown);

    const SliderSetup setups[] = {kPlain, kBrightness};
    Fixture f(setups[setup], start);
    QVERIFY(f.show());
    // SliderHand drives the handle with mouse events through the window system, which the define
    // at the top enables, so the press stays held across the program's calls.
    SliderHand hand(f.slider);
    QVERIFY(hand.press());
    if (dragTo >= 0)
        QVERIFY(hand.moveTo(dragTo));
    // Position and text are recorded after the hand's moves and before SetValue or SetSliderRange,
    // so the checks below show those calls changed nothing visible.
    const int held = f.slider->sliderPosition();
    const QString heldText = f.field->text();
    if (given >= 0)
        f.comb->SetValue(given, false);
    if (rangeMax >= 0)
        f.comb->SetSliderRange(0, rangeMax);
    // Nothing moved under the hand, nothing went out.
    QCOMPARE(f.slider->sliderPosition(), held);
    QCOMPARE(f.slider->value(), held);
    QCOMPARE(f.field->text(), heldText);
    if (moveOn >= 0) {
        QVERIFY(hand.moveTo(moveOn));
        // Moving on while held still emits nothing; only the release does.
        QCOMPARE(f.spy->count(), 0);
    }
    hand.release();
    QCOMPARE(f.emitted(), emitted);
    // The slider ends on the single emitted value, so the handle matches what was sent.
    QCOMPARE(f.slider->value(), int(emitted.last()));
    QCOMPARE(f.field->text(), shown);
    // A range given while held takes effect by the release, e.g. a maximum of 40, with the handle
    // pulled back from 60 to 40.
    if (rangeMax >= 0)
        QCOMPARE(f.slider->maximum(), rangeMax);

    // Let go, the program moves it again, silently.
    f.spy->clear();
    // Once released, values from the program move the handle again without emitting.
    f.comb->SetValue(1, false);
    QCOMPARE(f.slider->value(), 1);
    QCOMPARE(f.field->text(), QStringLiteral("1"));
    QCOMPARE(f.spy->count(), 0);
}

void TestSlider::rangeChangeIsSilent()
{
    Fixture f(kPlain, 50);
    // 50 lies below the new minimum 60, so the slider moves to 60 and the field follows without an
    // emission; the next key step then emits 61.
    f.comb->SetSliderRange(60, 100);
    QCOMPARE(f.slider->value(), 60);
    QCOMPARE(f.field->text(), QStringLiteral("60"));
    QCOMPARE(f.spy->count(), 0);
    QTest::keyClick(f.slider, Qt::Key_Right);
    QCOMPARE(f.emitted(), Floats{61});
}

void TestSlider::enable()
{
    Fixture f(kPlain, 5);
    auto* label = f.comb->findChild<QLabel*>();
    // Disabling covers the slider and the field but leaves the label enabled.
    f.comb->SetEnable(false);
    QVERIFY(!f.slider->isEnabled());
    QVERIFY(!f.field->isEnabled());
    QVERIFY(label->isEnabled());
    f.comb->SetEnable(true);
    QVERIFY(f.slider->isEnabled());
    QVERIFY(f.field->isEnabled());
}

void TestSlider::look()
{
    // Puts a brightness comb at 11, a disabled comb and a vertical comb on a dark page and saves a
    // picture of it for inspection; only a non-null grab is checked.
    QWidget page;
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    page.setPalette(pal);
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    auto* bright = new SliderComb(&page, SLIDER_HORIZONTAL);
    bright->SetLabelSize(100, 28);
    bright->SetSliderRange(0, 17);
    bright->SetSpecialStr("OFF", true);
    bright->SetValue(11, false);
    auto* disabled = new SliderComb(&page, SLIDER_HORIZONTAL);
    disabled->SetLabelText("Contranst");
    disabled->SetLabelSize(100, 28);
    disabled->SetSliderRange(0, 100);
    disabled->SetValue(30, false);
    disabled->SetEnable(false);
    auto* tbar = new SliderComb(&page, SLIDER_VERTICAL);
    tbar->SetSliderRange(0, 100);
    tbar->SetValue(40, false);
    column->addWidget(bright);
    column->addWidget(disabled);
    column->addWidget(tbar);
    page.resize(320, 440);
    // grab renders the page without it being shown.
    const QImage shot = page.grab().toImage();
    QVERIFY(!shot.isNull());
    shot.save(testArtifactDir() + "/slider.png");
}

// QTEST_MAIN creates a QApplication, which the widgets need, unlike the GUI-less simulator tests.
QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
