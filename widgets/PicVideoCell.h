#pragma once

// One rectangle of the layer canvas: a layer window or an output. It keeps its
// rectangle in device pixels (the truth the pages read and write) and shows it
// divided by the canvas ratio; it moves, resizes and snaps itself when the
// canvas forwards a drag step. It has no mouse handlers of its own: the canvas
// filters its mouse events.
//
// While the operator holds the cell (a press chose a grab zone), the program
// does not move it: a device rectangle or restrict rectangle given meanwhile
// (a report of the device) is held back, and a close hides it only at the
// release. At the release the restriction takes effect; a cell that was
// dragged keeps the operator's rectangle (which the canvas then reports), one
// that did not move takes the latest rectangle given.

#include "CanvasGeometry.h"

#include <QFont>
#include <QList>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QPushButton;

class PicVideoCell : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit PicVideoCell(QWidget* parent = nullptr);

    // Device rectangle; one of no size gives a cell of no size, one of
    // negative size is refused. Held back while the operator holds the cell.
    void SetShowRect(QRect rc);
    QRect GetShowRect() const;
    // Device pixels per screen pixel; lays the cell out again. A ratio of zero
    // or less is refused.
    void SetRatioHV(double h, double v);
    // Device rectangle that moving and resizing keep the cell inside; an
    // invalid (e.g. null) rectangle means no restriction. Held back while
    // the operator holds the cell.
    void SetCellRestrictRc(QRect rc);
    // Hides the cell without telling anyone (at the release, if it is held).
    void Closed();
    // Grab zone for a press at p (cell coordinates).
    void setStatus(QPoint p);
    // One drag step to p (cell coordinates), then snapping against cells.
    void MoveCell(QPoint p, QList<PicVideoCell*> cells);
    // End of a drag; what was held back meanwhile takes effect.
    void ReleaseCell();
    // The operator holds the cell: from a press that chose a grab zone to
    // the release.
    bool IsHeld() const { return _held; }
    // Device -> screen conversion with this cell's ratios.
    void DPToLP(const QRect& dev, QRect& lp) const;

    // State the canvas sets directly and the pages read.
    QPushButton* mCloseBtn = nullptr;
    QPoint mAnchorPnt;
    LineType mLineType = LINE_NONE;
    int mSnapMark = CanvasGeometry::kMarkNone;
    QString mCaption;
    QString mSubCaption;
    QRect mShowRect;
    QRect mPreShowRect;
    QRect mRestrictRc;
    QRect mRestrictLpRc;
    bool mbSelected = false;
    bool mbOutput = false;
    bool mbSizeLock = false;
    bool mbLock = false;
    bool mbOpened = false;
    int mInputId = 0;
    int mInputType = 0;
    double mRatioH = 8.0;
    double mRatioV = 8.0;
    int mIndex = 0;
    QFont mFont;

signals:
    void SigCellOff(int idx, bool isWnd);

public slots:
    // The close button: hides the cell and reports it.
    void showClose();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the cell where its device rectangle stands at the present ratio.
    void placeOnScreen();
    void setDeviceRect(const QRect& rc);
    void drawOverlay();
    void letGo(bool dragged, bool moveZone);

    bool _bResizing = false;
    bool _held = false;
    bool _dragged = false; // a drag step ran during the hold
    std::optional<QRect> _heldRect;
    std::optional<QRect> _heldRestrict;
    QSize _sizedMinimum; // the smallest size, while the cell has no size
};
