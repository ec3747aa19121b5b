#pragma once

// One rectangle of the layer canvas: a layer window or an output. It keeps its
// rectangle in device pixels (the truth the pages read and write) and shows it
// divided by the canvas ratio; it moves, resizes and snaps itself when the
// canvas forwards a drag step. It has no mouse handlers of its own: the canvas
// filters its mouse events.

#include "CanvasGeometry.h"

#include <QFont>
#include <QList>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPoint>
#include <QRect>
#include <QString>

class QPushButton;

class PicVideoCell : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit PicVideoCell(QWidget* parent = nullptr);

    // Device rectangle; one of no size gives a cell of no size, one of
    // negative size is refused.
    void SetShowRect(QRect rc);
    QRect GetShowRect() const;
    // Device pixels per screen pixel; lays the cell out again. A ratio of zero
    // or less is refused.
    void SetRatioHV(double h, double v);
    // Device rectangle that moving and resizing keep the cell inside; an
    // invalid (e.g. null) rectangle means no restriction.
    void SetCellRestrictRc(QRect rc);
    // Hides the cell without telling anyone.
    void Closed();
    // Grab zone for a press at p (cell coordinates).
    void setStatus(QPoint p);
    // One drag step to p (cell coordinates), then snapping against cells.
    void MoveCell(QPoint p, QList<PicVideoCell*> cells);
    // End of a drag.
    void ReleaseCell();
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

    bool _bResizing = false;
    QSize _sizedMinimum; // the smallest size, while the cell has no size
};
