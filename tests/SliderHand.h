#pragma once

// A slider's handle held with the mouse as an operator holds it: pressed in
// its middle, moved pixel by pixel until the slider stands at a position, and
// let go. The events go through the window system, so the button stays held
// during the moves: the test defines QTEST_QPA_MOUSE_HANDLING before it
// includes QtTest, and the slider's window is shown.

#ifndef QTEST_QPA_MOUSE_HANDLING
#error "SliderHand.h needs QTEST_QPA_MOUSE_HANDLING defined before QtTest is included"
#endif

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

class SliderHand
{
public:
    explicit SliderHand(QSlider* slider)
        : _slider(slider)
    {
    }

    // Presses the middle of the handle; true when the slider took it as a drag.
    bool press()
    {
        _at = handleRect().center();
        QTest::mousePress(_slider, Qt::LeftButton, Qt::NoModifier, _at);
        return _slider->isSliderDown();
    }

    // Moves the pointer a pixel at a time until the slider stands at
    // `position`; false when the pointer reached the end of the slider first.
    bool moveTo(int position)
    {
        const bool horizontal = _slider->orientation() == Qt::Horizontal;
        const int span = horizontal ? _slider->width() : _slider->height();
        for (int step = 0; step <= 2 * span && _slider->sliderPosition() != position; ++step) {
            // A vertical slider grows upwards.
            int d = _slider->sliderPosition() < position ? 1 : -1;
            if (!horizontal)
                d = -d;
            _at += horizontal ? QPoint(d, 0) : QPoint(0, d);
            QTest::mouseMove(_slider, _at);
        }
        return _slider->sliderPosition() == position;
    }

    // Lets go where the pointer is.
    void release() { QTest::mouseRelease(_slider, Qt::LeftButton, Qt::NoModifier, _at); }

    // Where the handle stands on the screen, as the slider's style draws it.
    QRect handleRect() const
    {
        QStyleOptionSlider opt;
        opt.initFrom(_slider);
        opt.subControls = QStyle::SC_All;
        opt.orientation = _slider->orientation();
        opt.minimum = _slider->minimum();
        opt.maximum = _slider->maximum();
        opt.sliderPosition = _slider->sliderPosition();
        opt.sliderValue = _slider->value();
        opt.singleStep = _slider->singleStep();
        opt.pageStep = _slider->pageStep();
        opt.tickPosition = _slider->tickPosition();
        opt.tickInterval = _slider->tickInterval();
        opt.upsideDown = opt.orientation == Qt::Horizontal
                             ? _slider->invertedAppearance() != (opt.direction == Qt::RightToLeft)
                             : !_slider->invertedAppearance();
        return _slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, _slider);
    }

private:
    QSlider* _slider;
    QPoint _at;
};
