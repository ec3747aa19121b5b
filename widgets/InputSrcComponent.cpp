/*
 * Builds one input tile and keeps its looks in step with flags its setters record; the page fills
 * it and hears back through the click and rename signals. A left press on the frame arms mPressPnt
 * and mbPressUsed: the release emits the click only while the press is unused, and on a compact
 * tile a move past the drag distance uses the press for a drag instead. The rename editor is made
 * on the first double-click on the name, then reused.
 */
#include "InputSrcComponent.h"

#include "CanvasLog.h"
#include "InputDragMimeData.h"
#include "MachineData.h"
#include "PageLook.h"
#include "ProgramLook.h"

#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

QLabel* CentredLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

InputSrcComponent::InputSrcComponent(QWidget* parent)
    : QWidget(parent)
{
    InstallProgramLook();
    mFrame = new QFrame(this);
    mFrame->setObjectName("InputSrcFrame");
    mIdLabel = CentredLabel(mFrame);
    mIdLabel->setFixedSize(32, 32);
    mIdLabel->setFrameShape(QFrame::Box);
    mIdLabel->setFont(ProgramFont(16, 80));
    mPortLabel = CentredLabel(mFrame);
    mRenameLabel = CentredLabel(mFrame);
    mRenameLabel->setTextFormat(Qt::PlainText); // the operator's name, as typed or loaded
    mResoLabel = CentredLabel(mFrame);
    mTypeLabel = new QLabel(mFrame);
    mTypeLabel->setFixedSize(96, 36);
    mTypeLabel->setScaledContents(true);
    for (QLabel* label : { mPortLabel, mRenameLabel, mResoLabel })
        label->setFont(ProgramFont(10));
    mIdLabel->setObjectName("mIdLabel");
    mPortLabel->setObjectName("mPortLabel");
    mRenameLabel->setObjectName("mRenameLabel");
    mResoLabel->setObjectName("mResoLabel");
    mTypeLabel->setObjectName("mTypeLabel");

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(mFrame);

    auto* names = new QVBoxLayout;
    names->addWidget(mPortLabel);
    names->addWidget(mRenameLabel);
    auto* row = new QHBoxLayout;
    row->addWidget(mIdLabel, 1);
    row->addWidget(mTypeLabel, 1);
    row->addLayout(names, 1);
    auto* inner = new QVBoxLayout(mFrame);
    inner->addLayout(row);
    inner->addWidget(mResoLabel);

    // Starts as an enabled, unselected tile with no signal, matching the initial values of
    // mbFrameGrey, mbSelected and mbNoSignal.
    setFrameLook(false, false);
    SetLook(mIdLabel, Look::TileNumberNoSignal);
    setTextLabelsLook(false);
}

InputSrcComponent::~InputSrcComponent()
{
    // The rename field loses its focus while the tile is torn down, which
    // would finish the edit on a half-destroyed tile: it is heard no more.
    if (mRenameEdit)
        mRenameEdit->disconnect(this);
}

void InputSrcComponent::SetId(int id)
{
    mId = id;
    // Shown one higher than mId: id 0 shows 1, while both signals carry mId itself.
    mIdLabel->setText(QString::number(id + 1));
}

void InputSrcComponent::SetSimple(bool simple)
{
    mbSimple = simple;
    mRenameLabel->setVisible(!simple);
    mResoLabel->setVisible(!simple);
    mTypeLabel->setVisible(!simple);
    mPortLabel->setFont(simple ? ProgramFont(12, 80) : ProgramFont(10));
    // A compact tile is narrow (the side list is 140 pixels wide): tighter
    // margins leave the number and the connector text their room.
    if (!mFullMarginsSaved) {
        // Saved on the first call, before any compact margins are set, so a full tile later gets
        // back the margins the layouts were built with.
        mFullOuterMargins = layout()->contentsMargins();
        mFullInnerMargins = mFrame->layout()->contentsMargins();
        mFullMarginsSaved = true;
    }
    layout()->setContentsMargins(simple ? QMargins(2, 2, 2, 2) : mFullOuterMargins);
    mFrame->layout()->setContentsMargins(simple ? QMargins(4, 4, 4, 4) : mFullInnerMargins);
}

void InputSrcComponent::SetSignal(int width, int height, float rate, bool interlaced)
{
    // A size below 1 on either side means no signal, e.g. 0 x 1080; the rate and interlacing are
    // then ignored.
    mbNoSignal = width < 1 || height < 1;
    if (mbNoSignal) {
        mResoLabel->setText(tr("NO SIGNAL"));
        SetLook(mIdLabel, Look::TileNumberNoSignal);
        return;
    }
    // Six significant digits, no trailing zeros. Interlaced shows twice the height: 1920, 540,
    // 59.94 gives "1080 i 59.94Hz"; progressive 1920, 1080, 60 gives "1920 X 1080 60Hz".
    const QString hz = QString::number(static_cast<double>(rate), 'g', 6);
    if (interlaced)
        mResoLabel->setText(QString::number(height * 2) + " " + "i" + " " + hz + "Hz");
    else
        mResoLabel->setText(QString::number(width) + " X " + QString::number(height) + " " + hz + "Hz");
    SetLook(mIdLabel, Look::TileNumberSignal);
}

void InputSrcComponent::SelectInputSrc(bool select)
{
    // Kept so applyEnabledLook can restore the border; selecting keeps the present background,
    // deselecting rebuilds the look from the enabled state.
    mbSelected = select;
    if (select)
        setFrameLook(mbFrameGrey, true);
    else
        applyEnabledLook(isEnabled());
}

void InputSrcComponent::SetInputEnable(bool enable)
{
    // A disabled widget gets no mouse events, so a disabled tile is neither clicked, renamed nor
    // dragged.
    setEnabled(enable);
    applyEnabledLook(enable);
}

void InputSrcComponent::SetInputPortStr(QString text)
{
    mPortLabel->setText(text);
}

void InputSrcComponent::SetRenameStr(QString text)
{
    mRenameLabel->setText(text);
}

void InputSrcComponent::SetInputTypeStr(QString path)
{
    mTypeLabel->setPixmap(QPixmap(path));
}

void InputSrcComponent::SetInputType(int type)
{
    mInputType = type;
}

void InputSrcComponent::RenameEditFinished()
{
    // Hiding the editor takes its focus away, which finishes the edit a
    // second time; that one is not a new name.
    if (!mRenameEdit || mRenameEdit->isHidden())
        return;
    mRenameEdit->hide();
    const QString text = mRenameEdit->text();
    mRenameLabel->setText(text);
    mRenameLabel->show();
    emit SigRenameInputSrc(mId, text);
}

void InputSrcComponent::mousePressEvent(QMouseEvent* event)
{
    // Presses elsewhere leave mbPressUsed as the last release left it, true, so their release
    // emits no click.
    if (event->button() == Qt::LeftButton && mFrame->geometry().contains(event->pos())) {
        setFocus();
        mbPressUsed = false;
        mPressPnt = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void InputSrcComponent::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (mFrame->geometry().contains(event->pos()) && !mbPressUsed)
            emit SigClickInputSrcEvent(mId);
        // Marking the press used after every left release means a release without a fresh press on
        // the frame emits nothing.
        mbPressUsed = true;
    }
    QWidget::mouseReleaseEvent(event);
}

void InputSrcComponent::mouseDoubleClickEvent(QMouseEvent* event)
{
    // One rectangle both tests the double-click and places the editor over the name.
    const QRect nameRect = mRenameLabel->geometry().translated(10, 10);
    if (event->button() != Qt::LeftButton || !nameRect.contains(event->pos()) || mRenameLabel->isHidden())
        return;

    qCDebug(lcCanvas, "mouseDoubleClickEvent IPSRCRENAMELABEL");
    if (!mRenameEdit) {
        mRenameEdit = new QLineEdit(this);
        mRenameEdit->setObjectName("mRenameEdit");
        mRenameEdit->setFont(ProgramFont(10, 80));
        SetLook(mRenameEdit, Look::TileRenameField);
        // A name longer than this is cut where typing or pasting passes it.
        mRenameEdit->setMaxLength(kMaxInputNameLength);
        connect(mRenameEdit, &QLineEdit::inputRejected, this, [this] {
            // Only a field already at its maximum length counts as a cut, logged once per edit.
            if (mbNameCutLogged || mRenameEdit->text().size() < mRenameEdit->maxLength())
                return; // once per edit, and only for the length
            mbNameCutLogged = true;
            qCInfo(lcCanvas, "Input %d: a name has at most %d characters, the rest is left out", mId + 1,
                   kMaxInputNameLength);
        });
        connect(mRenameEdit, &QLineEdit::editingFinished, this, &InputSrcComponent::RenameEditFinished);
    }
    mbNameCutLogged = false;
    // Starts from the shown name, all selected, so typing replaces it; finishing unchanged emits
    // the same name again.
    mRenameEdit->setText(mRenameLabel->text());
    mRenameEdit->setGeometry(nameRect);
    mRenameEdit->show();
    mRenameEdit->setFocus();
    mRenameEdit->selectAll();
}

void InputSrcComponent::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = event->pos() - mPressPnt;
    // A drag needs a compact tile, an unused press, and a Manhattan move, e.g. 6 + 5 = 11 for (6,
    // 5), reaching the application's drag distance.
    if (moved.manhattanLength() < QApplication::startDragDistance() || mbPressUsed || !mbSimple)
        return;
    // Using the press here keeps the release from also clicking and further moves from starting a
    // second drag.
    mbPressUsed = true;
    startDrag();
}

void InputSrcComponent::changeEvent(QEvent* event)
{
    // Only the no-signal text is translated; a resolution text has no words to retranslate.
    if (event->type() == QEvent::LanguageChange && mbNoSignal)
        mResoLabel->setText(tr("NO SIGNAL"));
    QWidget::changeEvent(event);
}

void InputSrcComponent::startDrag()
{
    dragInfo_Data info;
    // The payload names the tile by its zero-based id and the type last given to SetInputType.
    info.InputId = mId;
    info.InputType = mInputType;
    auto* drag = new QDrag(this);
    // The drag owns the mime data; drop targets tell this tile's drag from foreign ones by its
    // type.
    drag->setMimeData(new InputDragMimeData(info));
    drag->setPixmap(QPixmap(":/res/Image/DrageBmp.bmp")
                        .scaled(40, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    drag->setHotSpot(QPoint(15, 30));
    // The drop target does the work; the outcome is not needed here.
    drag->exec(Qt::LinkAction);
}

void InputSrcComponent::setFrameLook(bool grey, bool selected)
{
    // Stored so a selection change keeps the grey background; the two flags pick one of four frame
    // looks.
    mbFrameGrey = grey;
    if (grey)
        SetLook(mFrame, selected ? Look::TileFrameDisabledSelected : Look::TileFrameDisabled);
    else
        SetLook(mFrame, selected ? Look::TileFrameSelected : Look::TileFrame);
}

void InputSrcComponent::setTextLabelsLook(bool grey)
{
    SetLook({mPortLabel, mRenameLabel, mResoLabel, mTypeLabel}, grey ? Look::TileTextDisabled : Look::TileText);
}

void InputSrcComponent::applyEnabledLook(bool enable)
{
    if (enable) {
        // The number label keeps its signal colour.
        setFrameLook(false, mbSelected);
        setTextLabelsLook(false);
    } else {
        // A disabled tile never shows the selection border; mbSelected is kept, so enabling again
        // shows it.
        setFrameLook(true, false);
        SetLook(mIdLabel, Look::TileNumberDisabled);
        setTextLabelsLook(true);
    }
}
