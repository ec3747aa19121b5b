#pragma once

// The ring of the focus mark (FocusMark.h): a frame in the program's look
// (Look::FocusMark) that the mark places itself, over whatever lies beneath
// it, the control it marks included. It takes no mouse event and no focus.

#include <QFocusFrame>

class FocusRing : public QFocusFrame
{
    Q_OBJECT

public:
    explicit FocusRing(QWidget* parent = nullptr);

    // How far the ring reaches around a control: the style's focus frame
    // margin, which the look's border fills.
    int ringWidth() const;

    // Where a ring `width` pixels wide goes around `control` when only `room`
    // is seen (both in the coordinates of the widget the ring lies in): just
    // outside the control where there is room for it, else moved inside the
    // control on that side, so that each side shows the whole width. Empty
    // when nothing of the control is seen.
    static QRect placeAround(const QRect& control, const QRect& room, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
};
