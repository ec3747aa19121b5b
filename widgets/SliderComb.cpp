/*
 * Keeps a QSlider, a QLabel and a QLineEdit in step, taking each shown value as the slider
 * position divided by fScale. Two flags steer emission. _programmatic marks slider changes the
 * class makes itself, which setValueChange emits only when _notifyPending asks. _held marks a
 * press on the handle, during which SetValue and SetSliderRange store their arguments. At the
 * release, _letGo applies or drops what was stored, then the field is read, clamped and set, and
 * one signal is emitted; EditFinished follows the same read, clamp, set and emit path for typed
 * entries.
 */
#include "SliderComb.h"

#include "FieldEdit.h"
#include "ProgramLook.h"
#include "WidgetsLog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cmath>

namespace {

// General notation, at most 6 significant digits: whole numbers show as "17".
QString numberText(float value)
{
    // Example: 2.5 shows as "2.5" and 1234567 as "1.23457e+06".
    return QString::number(double(value), 'g', 6);
}

} // namespace

SliderComb::SliderComb(QWidget* parent, SLIDER_TYPE type)
    : QWidget(parent)
{
    InstallProgramLook();
    _label = new QLabel(QStringLiteral("BrightLevel"), this);
    _slider = new QSlider(this);
    _slider->setSingleStep(1);
    _edit = new QLineEdit(this);
    _edit->setAlignment(Qt::AlignCenter);

    if (type == SLIDER_HORIZONTAL) {
        _label->setAlignment(Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
        _slider->setOrientation(Qt::Horizontal);
        _slider->setFixedSize(140, 28);
        _edit->setFixedSize(50, 28);
        auto* row = new QHBoxLayout(this);
        row->addWidget(_label);
        row->addWidget(_slider);
        row->addWidget(_edit);
        row->setSpacing(2);
        row->addStretch();
        SetLook(_slider, Look::SliderHorizontal);
    } else if (type == SLIDER_VERTICAL) {
        _slider->setOrientation(Qt::Vertical);
        _slider->setFixedSize(160, 260);
        _edit->setFixedSize(50, 28);
        auto* column = new QVBoxLayout(this);
        column->addWidget(_edit, 0, Qt::AlignCenter);
        column->addWidget(_slider);
        column->addWidget(_label);
        column->setSpacing(2);
        column->addStretch();
        _label->hide();
        SetLook(_slider, Look::SliderVertical);
    }
    SetLook(_edit, Look::SliderField);
    SetLook(_label, Look::OrangeText);

    // valueChanged fires for every position change, including those the class makes itself, and
    // _programmatic tells them apart.
    connect(_slider, &QSlider::valueChanged, this, &SliderComb::setValueChange);
    connect(_slider, &QSlider::sliderReleased, this, &SliderComb::On_sliderReleased);
    connect(_slider, &QSlider::sliderPressed, this, &SliderComb::On_sliderPressed);
    connect(_edit, &QLineEdit::editingFinished, this, &SliderComb::EditFinished);
}

SliderComb::~SliderComb() = default;

void SliderComb::changeEvent(QEvent* event)
{
    // Deliberately empty: the widget's look is fixed by the program's style sheet.
    Q_UNUSED(event);
}

void SliderComb::SetLabelText(const QString& text)
{
    _label->setText(text);
}

void SliderComb::SetSliderRange(float min, float max)
{
    if (_held) {
        // A range that would clamp the handle must not move it under the hand.
        _rangeHeldBack = true;
        _heldBackMin = min;
        _heldBackMax = max;
        return;
    }
    // A range that moves the handle is our own doing, not an edit: no emission.
    const bool wasProgrammatic = _programmatic;
    // The flag is saved and restored so a call from _letGo, made with _programmatic true, leaves
    // it true.
    _programmatic = true;
    // The bounds are positions, like SetValue's argument, and are truncated: 0.5 and 10.9 give the
    // range 0..10.
    _slider->setRange(_toPosition(min), _toPosition(max));
    _programmatic = wasProgrammatic;
}

void SliderComb::SetValue(float value, bool notify)
{
    if (std::isnan(value)) {
        qCWarning(lcWidgets, "SliderComb: ignored SetValue(nan)");
        return;
    }
    if (_held) {
        _valueHeldBack = true;
        _heldBackValue = value;
        qCDebug(lcWidgets, "SliderComb %s: %g held back, the handle is held", qPrintable(objectName()),
                double(value));
        return;
    }
    _programmatic = true;
    // setValueChange reads this flag, emits once and clears it.
    _notifyPending = notify;
    const int position = _toPosition(value);
    _slider->setValue(position);
    // The position may not have changed (e.g. already at an end): show it anyway.
    if (!_specialText.isEmpty()) {
        // The special text is shown only at its own end.
        if (position == _specialEnd())
            _edit->setText(_specialText);
    } else if (position == _slider->maximum() || position == _slider->minimum()) {
        _edit->setText(numberText(position / fScale));
    }
    _programmatic = false;
}

void SliderComb::SetEnable(bool enable)
{
    _edit->setEnabled(enable);
    _slider->setEnabled(enable);
}

void SliderComb::SetSpecialStr(QString text, bool atMaximum)
{
    _specialText = text;
    _specialAtMax = atMaximum;
}

void SliderComb::SetLabelSize(int w, int h)
{
    _label->setFixedSize(w, h);
}

void SliderComb::SetSliderSize(int w, int h)
{
    _slider->setFixedSize(w, h);
}

void SliderComb::SetEditSize(int w, int h)
{
    _edit->setFixedSize(w, h);
}

void SliderComb::SetQFont(const QFont& font)
{
    setFont(font);
    _edit->setFont(font);
    _label->setFont(font);
}

int SliderComb::_specialEnd() const
{
    return _specialAtMax ? _slider->maximum() : _slider->minimum();
}

QString SliderComb::_textAt(int position) const
{
    if (!_specialText.isEmpty() && position == _specialEnd())
        return _specialText;
    return numberText(position / fScale);
}

bool SliderComb::_readField(float* value) const
{
    const QString text = _edit->text();
    // An empty field matches an empty special text, i.e. chooses the minimum.
    if (text == _specialText) {
        *value = _specialEnd() / fScale;
        return true;
    }
    bool ok = false;
    const float number = text.toFloat(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

float SliderComb::_clamp(float value)
{
    // The bounds are converted to values: with fScale 10 and a maximum position of 100, an entry
    // of 12 becomes 10 and the field is rewritten to "10".
    const float lowest = _slider->minimum() / fScale;
    const float highest = _slider->maximum() / fScale;
    if (value < lowest) {
        value = lowest;
        _edit->setText(numberText(value));
    }
    if (value > highest) {
        value = highest;
        _edit->setText(numberText(value));
    }
    return value;
}

int SliderComb::_toPosition(float value)
{
    // Truncation toward zero, kept inside the int range (the slider clamps further).
    if (std::isnan(value))
        return 0;
    // The ±2e9 bounds keep static_cast defined, since converting a float outside the int range is
    // undefined behaviour.
    if (value >= 2e9f)
        return 2000000000;
    if (value <= -2e9f)
        return -2000000000;
    return static_cast<int>(value);
}

void SliderComb::setValueChange(int position)
{
    // _letGo reads this to decide whether a value held back may still be shown.
    if (_held)
        _movedWhileHeld = true;
    const float value = position / fScale;
    // The field follows every position change before the decision to emit.
    _edit->setText(_textAt(position));
    if (_programmatic) {
        if (_notifyPending) {
            _notifyPending = false;
            emit SliderValueChange(value);
        }
        return;
    }
    // Keyboard, wheel or a click on the groove: every step counts.
    emit SliderValueChange(value);
}

void SliderComb::On_sliderPressed()
{
    // A drag stays silent until the handle is released.
    _programmatic = true;
    _held = true;
    _movedWhileHeld = false;
}

void SliderComb::_letGo()
{
    // The flag is read before it is reset. _held is cleared before the replay so that
    // SetSliderRange and SetValue apply their values instead of storing them again.
    const bool moved = _movedWhileHeld;
    _held = false;
    _movedWhileHeld = false;
    if (_rangeHeldBack) {
        _rangeHeldBack = false;
        SetSliderRange(_heldBackMin, _heldBackMax);
    }
    if (_valueHeldBack) {
        _valueHeldBack = false;
        if (moved) {
            // The operator's value goes out and the device answers it.
            qCDebug(lcWidgets, "SliderComb %s: %g held back during the drag, dropped", qPrintable(objectName()),
                    double(_heldBackValue));
        } else {
            SetValue(_heldBackValue, false);
        }
    }
    // SetValue clears _programmatic, so it is set again; the release's own setValue then stays
    // silent and its single emit is the only signal.
    _programmatic = true;
}

void SliderComb::On_sliderReleased()
{
    // Whatever came while the handle was held takes effect before the
    // release reads what it reports.
    _letGo();
    float value;
    if (!_readField(&value)) {
        // An unreadable field falls back to the slider's position, and the field is rewritten to
        // match it.
        value = _slider->value() / fScale;
        _edit->setText(_textAt(_slider->value()));
    }
    value = _clamp(value);
    _notifyPending = false;
    // Multiplying by fScale converts back to a position: fScale 10 and 2.35 give 23.5, truncated
    // to 23.
    _slider->setValue(_toPosition(value * fScale));
    emit SliderValueChange(value);
    _programmatic = false;
}

void SliderComb::EditFinished()
{
    if (!TakeFieldEdit(_edit))
        return;

    float value;
    if (!_readField(&value)) {
        qCWarning(lcWidgets) << "SliderComb: refused entry" << _edit->text() << "(not a finite number)";
        _edit->setText(_textAt(_slider->value()));
        return;
    }
    // Retyping the value already shown emits nothing.
    if (value == _slider->value() / fScale)
        return;
    value = _clamp(value);
    _notifyPending = false;
    // This keeps setValueChange silent, so the emit below is the only signal.
    _programmatic = true;
    _slider->setValue(_toPosition(value * fScale));
    emit SliderValueChange(value);
    _programmatic = false;
}
