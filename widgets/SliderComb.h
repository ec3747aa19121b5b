#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QSlider;

enum SLIDER_TYPE {
    SLIDER_HORIZONTAL = 0, // label, slider and value field in a row
    SLIDER_VERTICAL = 1,   // value field above a vertical slider (T-bar); label hidden
};

// A caption, a slider and a value field that always show the same value, with
// one signal per edit: a drag emits once on release, keys / wheel / groove
// clicks at every step, an entry in the field once when it is finished.
// The value is the slider position divided by fScale.
//
// While the operator holds the handle, the program does not move it: a value
// or range given meanwhile (a report of the device) is held back. The release
// then sends what the operator let go at, and what was held back is dropped;
// only when the handle did not move during the hold is the latest value
// shown first, so the release reports that value, as it would have done.
class SliderComb : public QWidget
{
    Q_OBJECT
public:
    SliderComb(QWidget* parent, SLIDER_TYPE type);
    ~SliderComb() override;

    void SetLabelText(const QString& text);
    // Held back while the operator holds the handle, and applied at the release.
    void SetSliderRange(float min, float max);
    // value is a slider position; emits once when notify is set and the position changes.
    // Held back while the operator holds the handle (see above).
    void SetValue(float value, bool notify);
    void SetEnable(bool enable);
    // Text shown in place of the number at the maximum (atMaximum) or the minimum.
    void SetSpecialStr(QString text, bool atMaximum);
    void SetLabelSize(int w, int h);
    void SetSliderSize(int w, int h);
    void SetEditSize(int w, int h);
    void SetQFont(const QFont& font);

    // Shown and emitted value = slider position / fScale; set it right after construction.
    float fScale = 1.0f;

signals:
    void SliderValueChange(float Value);

protected:
    void changeEvent(QEvent* event) override;

public slots:
    void setValueChange(int position);
    void EditFinished();
    void On_sliderReleased();
    void On_sliderPressed();

private:
    int _specialEnd() const;
    QString _textAt(int position) const;
    bool _readField(float* value) const;
    float _clamp(float value);
    static int _toPosition(float value);
    void _letGo();

    QSlider* _slider = nullptr;
    QLabel* _label = nullptr;
    QLineEdit* _edit = nullptr;
    QString _specialText;
    bool _specialAtMax = false;
    bool _notifyPending = false;
    bool _programmatic = false;

    // The operator holds the handle, and whether it moved since the press.
    bool _held = false;
    bool _movedWhileHeld = false;
    // What the program gave while the handle was held.
    bool _rangeHeldBack = false;
    float _heldBackMin = 0.0f;
    float _heldBackMax = 0.0f;
    bool _valueHeldBack = false;
    float _heldBackValue = 0.0f;
};
