#pragma once

// Small preview in which the operator drags and resizes one rectangle (the
// light frame) inside a larger one (the dark widget): an input crop window, a
// layer zoom window, a logo window. Both rectangles are in real units (device
// pixels); the widget's origin stands for the real point (0,0). Every change
// is reported with SigRealSize; the widget sends and keeps nothing else.
//
// While the operator holds the frame (a press in one of its zones), the
// program does not move it: rectangles, bases and minimum sizes given
// meanwhile (reports of the device) are held back. At the release the base
// and minimum take effect (the operator's rectangle is kept inside the base)
// and the release reports the operator's rectangle; only when the frame did
// not move during the hold does the latest rectangle given take its place.

#include <QRect>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QFrame;

enum LineType_Resize {
    RESIZE_TOP_LEFT = 0,
    RESIZE_BOTTOM_LEFT = 1,
    RESIZE_TOP_RIGHT = 2,
    RESIZE_BOTTOM_RIGHT = 3,
    RESIZE_LEFT = 4,
    RESIZE_TOP = 5,
    RESIZE_RIGHT = 6,
    RESIZE_BOTTOM = 7,
    RESIZE_CENTER = 8, // move
    RESIZE_NONE = 9,
};

class ResizeShowComponent : public QWidget
{
    Q_OBJECT

public:
    explicit ResizeShowComponent(QWidget* parent = nullptr);

    // The three setters are held back while the operator holds the frame.
    void SetBaseRealRc(QRect base);
    // Places the edited rectangle, clamped edge by edge into the base; silent.
    void SetRealRc(QRect rc);
    // Minimum size of the edited rectangle in real units.
    void SetMinHV(float w, float h);
    // The edited rectangle as it stands, and the base it lies in.
    QRect RealRc() const { return mRealRc; }
    QRect BaseRealRc() const { return mBaseRealRc; }

signals:
    void SigRealSize(QRect realRc, bool bSendCMD);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool held() const { return mLineType != RESIZE_NONE; }
    void letGo();
    void placeRealRc(const QRect& rc);
    void updateScales();
    void placeFrame();
    void dragStep(const QPoint& p);
    void traceStep() const;

    QFrame* mFrame = nullptr;
    LineType_Resize mLineType = RESIZE_NONE;
    QPoint mlastPnt;
    QRect mRealRc;
    QRect mBaseRealRc;
    float mScaleH = 10.0f;
    float mScaleV = 10.0f;
    float mMinPixW = 10.0f;
    float mMinPixH = 10.0f;

    // The frame moved since the press; what the program gave meanwhile.
    bool mDragged = false;
    std::optional<QRect> mHeldBase;
    std::optional<QRect> mHeldRc;
    std::optional<QSizeF> mHeldMin;
};
