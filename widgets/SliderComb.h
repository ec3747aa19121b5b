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
class SliderComb : public QWidget
{
    Q_OBJECT
public:
    SliderComb(QWidget* parent, SLIDER_TYPE type);
    ~SliderComb() override;

    void SetLabelText(const QString& text);
    void SetSliderRange(float min, float max);
    // value is a slider position; emits once when notify is set and the position changes.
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

    QSlider* _slider = nullptr;
    QLabel* _label = nullptr;
    QLineEdit* _edit = nullptr;
    QString _specialText;
    bool _specialAtMax = false;
    bool _notifyPending = false;
    bool _programmatic = false;
};
