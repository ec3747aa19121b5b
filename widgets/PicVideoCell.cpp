#include "PicVideoCell.h"

#include "CanvasLog.h"
#include "PlatformValues.h"
#include "ProgramLook.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

#include <utility>

using namespace CanvasGeometry;

namespace {

struct CellColour {
    float r, g, b;
};

const CellColour kOutputColour = { 0.937f, 0.61f, 0.0f };
const CellColour kLayerColours[] = {
    { 0.5f, 0.3f, 0.6f },
    { 0.12f, 0.61f, 0.57f },
    { 0.54f, 0.63f, 0.9f },
    { 0.54f, 0.12f, 0.14f },
};

Qt::CursorShape CursorOf(LineType zone)
{
    switch (zone) {
    case LINE_TOP_LEFT:
    case LINE_BOTTOM_RIGHT: return Qt::SizeFDiagCursor;
    case LINE_BOTTOM_LEFT:
    case LINE_TOP_RIGHT: return Qt::SizeBDiagCursor;
    case LINE_LEFT:
    case LINE_RIGHT: return Qt::SizeHorCursor;
    case LINE_TOP:
    case LINE_BOTTOM: return Qt::SizeVerCursor;
    case LINE_CENTER: return Qt::DragMoveCursor;
    case LINE_NONE: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

PicVideoCell::PicVideoCell(QWidget* parent)
    : QOpenGLWidget(parent)
{
    InstallProgramLook();
    mFont.setFamily(QString::fromUtf8(Platform::kFontFamily));
    mFont.setWeight(75);
    setMouseTracking(true);

    mCloseBtn = new QPushButton(this);
    // One icon for every cell: finding it searches the icon theme. (Kept to
    // the end of the program, past the application object.)
    static const QIcon* const closeIcon = new QIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    mCloseBtn->setIcon(*closeIcon);
    SetLook(mCloseBtn, Look::TransparentButton);
    mCloseBtn->setMaximumSize(8, 8);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mCloseBtn, 0, Qt::AlignRight | Qt::AlignTop);
    connect(mCloseBtn, &QPushButton::clicked, this, &PicVideoCell::showClose);
}

void PicVideoCell::SetShowRect(QRect rc)
{
    if (_held) {
        qCDebug(lcCanvas, "Cell %d: (%d,%d %dx%d) held back, the cell is held", mIndex, rc.x(), rc.y(), rc.width(),
                rc.height());
        _heldRect = rc;
        return;
    }
    if (rc.width() < 0 || rc.height() < 0) {
        qCDebug(lcCanvas, "Cell %d: rectangle (%d,%d)-(%d,%d) of negative size refused", mIndex, rc.left(),
                rc.top(), rc.right(), rc.bottom());
        // A cell that never had a window takes the canvas's default one.
        rc = mShowRect.isNull() ? kDefaultDeviceRect : mShowRect;
    }
    setDeviceRect(rc);
    placeOnScreen();
}

void PicVideoCell::placeOnScreen()
{
    QRect lp;
    DPToLP(mShowRect, lp);
    // A window of no size (a logo layer before its logo is known) is a cell
    // of no size, which is not drawn: below the smallest size a cell keeps
    // otherwise, which it takes back with a size.
    if (mShowRect.isEmpty()) {
        if (!minimumSize().isNull()) {
            _sizedMinimum = minimumSize();
            setMinimumSize(0, 0);
        }
        lp.setSize(QSize(0, 0));
    } else if (_sizedMinimum.isValid()) {
        setMinimumSize(_sizedMinimum);
        _sizedMinimum = QSize();
    }
    setGeometry(lp);
}

QRect PicVideoCell::GetShowRect() const
{
    return mShowRect;
}

void PicVideoCell::SetRatioHV(double h, double v)
{
    if (!IsUsableRatio(h) || !IsUsableRatio(v)) {
        qCDebug(lcCanvas, "Cell %d: ratio %g x %g refused", mIndex, h, v);
        return;
    }
    const bool same = h == mRatioH && v == mRatioV;
    mRatioH = h;
    mRatioV = v;
    DPToLP(mRestrictRc, mRestrictLpRc);
    // A drag owns the geometry: laying the cell out again from its device
    // rectangle would shift it under the pointer by the rounding.
    if (_held && same)
        return;
    placeOnScreen();
}

void PicVideoCell::SetCellRestrictRc(QRect rc)
{
    if (_held) {
        _heldRestrict = rc;
        return;
    }
    mRestrictRc = rc;
    DPToLP(mRestrictRc, mRestrictLpRc);
}

void PicVideoCell::Closed()
{
    mbOpened = false;
    if (!_held)
        hide();
}

void PicVideoCell::showClose()
{
    hide();
    mbOpened = false;
    emit SigCellOff(mIndex, mbOutput);
}

void PicVideoCell::setStatus(QPoint p)
{
    // A hold whose release never came ends here; nothing of it was reported
    // as let go, so what the program gave meanwhile is shown.
    if (_held)
        letGo(false, false);
    mLineType = ZoneAt(p, width(), height(), mbLock, mbSizeLock);
    _held = mLineType != LINE_NONE;
    _dragged = false;
    if (mLineType != LINE_NONE)
        setCursor(CursorOf(mLineType));
}

void PicVideoCell::MoveCell(QPoint p, QList<PicVideoCell*> cells)
{
    if (mLineType == LINE_NONE)
        return;
    _dragged = true;

    QRect screen = DragStep(mLineType, geometry(), p - mAnchorPnt, mRestrictLpRc);
    mAnchorPnt = NextAnchor(mLineType, mAnchorPnt, p);

    QRect device;
    mSnapMark = kMarkNone;
    for (PicVideoCell* cand : cells) {
        if (!cand || cand == this || !cand->mbOpened)
            continue;
        const SnapResult snap =
            SnapToCell(mLineType, screen, mShowRect, cand->geometry(), cand->mShowRect, mRatioH, mRatioV);
        if (snap.hit) {
            mSnapMark = snap.mark;
            screen = snap.screen;
            device = snap.device;
            break;
        }
    }
    if (mSnapMark == kMarkNone)
        device = DeviceAfterStep(mLineType, screen, mShowRect, mRatioH, mRatioV);

    // Rounding between the two grids must never carry the window off its
    // output nor leave it without a size.
    setDeviceRect(ClampDevice(device, mRestrictRc, mLineType == LINE_CENTER));
    setGeometry(screen);
    update();
}

void PicVideoCell::ReleaseCell()
{
    const bool moveZone = mLineType == LINE_CENTER;
    mLineType = LINE_NONE;
    mSnapMark = kMarkNone;
    setCursor(Qt::ArrowCursor);
    if (_held)
        letGo(_dragged, moveZone);
    update();
}

void PicVideoCell::letGo(bool dragged, bool moveZone)
{
    _held = false;
    _dragged = false;
    const std::optional<QRect> rect = std::exchange(_heldRect, std::nullopt);
    const std::optional<QRect> restrict = std::exchange(_heldRestrict, std::nullopt);
    if (restrict) {
        SetCellRestrictRc(*restrict);
        // What the operator let go at stays inside the output as it is now.
        if (dragged) {
            const QRect kept = ClampDevice(mShowRect, mRestrictRc, moveZone);
            if (kept != mShowRect)
                SetShowRect(kept);
        }
    }
    if (rect) {
        if (dragged)
            qCDebug(lcCanvas, "Cell %d: rectangle held back during the drag dropped", mIndex);
        else
            SetShowRect(*rect);
    }
    if (!mbOpened && !isHidden())
        hide();
}

void PicVideoCell::DPToLP(const QRect& dev, QRect& lp) const
{
    lp = DeviceToScreen(dev, mRatioH, mRatioV);
}

void PicVideoCell::setDeviceRect(const QRect& rc)
{
    if (rc != mShowRect) {
        mPreShowRect = mShowRect;
        mShowRect = rc;
    }
}

void PicVideoCell::initializeGL()
{
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void PicVideoCell::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-(w / 2), w / 2, -(h / 2), h / 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}

void PicVideoCell::resizeEvent(QResizeEvent* event)
{
    _bResizing = true;
    QOpenGLWidget::resizeEvent(event);
    _bResizing = false;
}

void PicVideoCell::paintGL()
{
    // A resize draws the cell at once, also while the window is being shown
    // and is not on the screen yet; the window would then wait for the
    // driver to build the overlay's shaders before it appears. That drawing
    // is left to the window's first paint, which comes before anything of
    // the cell is seen.
    if (_bResizing) {
        const QWindow* shownOn = window()->windowHandle();
        if (!shownOn || !shownOn->isExposed()) {
            update();
            return;
        }
    }
    // The overlay painter of the previous frame may have left its shader bound.
    glUseProgram(0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3.0f, 0.0f, 0.0f);

    CellColour c = kOutputColour;
    if (!mbOutput)
        c = (mIndex >= 0 && mIndex < 4) ? kLayerColours[mIndex] : kLayerColours[0];
    glColor3f(c.r, c.g, c.b);

    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    glBegin(GL_QUADS);
    glVertex3f(-w, h, 0.0f);
    glVertex3f(w, h, 0.0f);
    glVertex3f(w, -h, 0.0f);
    glVertex3f(-w, -h, 0.0f);
    glEnd();

    glDisable(GL_DEPTH_TEST);
    drawOverlay();
    glEnable(GL_DEPTH_TEST);
}

void PicVideoCell::drawOverlay()
{
    const int w = width();
    const int h = height();
    QPainter painter(this);

    if (mbSelected)
        painter.setPen(QPen(QColor(255, 0, 0), 2, Qt::DashLine));
    else
        painter.setPen(QPen(QColor(192, 230, 192), 2, Qt::SolidLine));
    painter.drawRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)));

    painter.setPen(mbSelected ? QColor(242, 49, 64) : QColor(16, 16, 16));
    QFont font = mFont;
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(5, 30, mCaption);
    int y = 50;
    if (!mSubCaption.isEmpty()) {
        painter.drawText(5, 50, mSubCaption);
        y = 70;
    }
    font.setPointSize(10);
    painter.setFont(font);
    painter.drawText(5, y, QString::asprintf("Pos:[%d,%d]", mShowRect.left(), mShowRect.top()));
    painter.drawText(5, y + 20, QString::asprintf("Size:[%d,%d]", mShowRect.width(), mShowRect.height()));

    painter.setPen(QPen(QColor(0, 255, 0), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    switch (mSnapMark) {
    case kMarkLeft: painter.drawLine(0, 0, 0, h - 1); break;
    case kMarkTop: painter.drawLine(0, 0, w - 1, 0); break;
    case kMarkRight: painter.drawLine(w - 1, 0, w - 1, h - 1); break;
    case kMarkBottom: painter.drawLine(0, h - 1, w - 1, h - 1); break;
    case kMarkTopLeft: painter.drawRect(0, 0, 19, 19); break;
    case kMarkBottomLeft: painter.drawRect(0, h - 20, 19, 19); break;
    case kMarkTopRight: painter.drawRect(w - 20, 0, 19, 19); break;
    case kMarkBottomRight: painter.drawRect(w - 20, h - 20, 19, 19); break;
    default: break;
    }
}
