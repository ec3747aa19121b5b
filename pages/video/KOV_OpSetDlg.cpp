#include "KOV_OpSetDlg.h"
#include "ui_KOV_OpSetDlg.h"

#include "GlobalFunc.h"
#include "KOV_OutputParamSet.h"
#include "MiddleHandler.h"
#include "OutputResoDlg.h"
#include "PaintCellCtrl.h"
#include "ProgramLook.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Size of the canvas inside its scroll area, in screen pixels.
constexpr int kCanvasSize = 10000;

bool carriesInputTile(const QMimeData* mime)
{
    return mime && mime->hasFormat(QString::fromLatin1(kDragInfoMimeType));
}

} // namespace

KOV_OpSetDlg::KOV_OpSetDlg(QWidget* parent, MiddleHandler* hub)
    : QDialog(parent)
    , _ui(new Ui::KOV_OpSetDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    // Frameless; with a parent, a page of its tab widget rather than a window
    // of its own. Set before the form is made: later, it would style the
    // form again.
    setWindowFlags((parent ? windowFlags() & ~Qt::WindowType_Mask : windowFlags()) | Qt::FramelessWindowHint);
    _ui->setupUi(this);
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshOutputCfg, this, &KOV_OpSetDlg::On_SigUIRefreshOutputCfg);
}

KOV_OpSetDlg::~KOV_OpSetDlg()
{
    delete _ui;
}

void KOV_OpSetDlg::_initData()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);

    _scrollArea = new QScrollArea(this);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    SetLook(_scrollArea, Look::ScrollArea);

    _canvas = new PaintCellCtrl(_scrollArea->viewport());
    _canvas->SetRatioHV(_ratio, _ratio);
    _canvas->setGeometry(0, 0, kCanvasSize, kCanvasSize);
    // The program output holds no layer cell: an input dropped on the canvas
    // goes to the page, which takes it and does nothing.
    _canvas->setAcceptDrops(false);
    _scrollArea->setWidget(_canvas);

    _paramSet = new KOV_OutputParamSet(_ui->stackedWidget, _hub);
    _ui->stackedWidget->addWidget(_paramSet);

    auto* canvasRow = new QHBoxLayout;
    canvasRow->addWidget(_scrollArea, 10);
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->addLayout(canvasRow, 4);
    pageLayout->addWidget(_ui->stackedWidget, 1);

    connect(_paramSet->GetOutputResoDlg(), &OutputResoDlg::SigResoChanged, this, &KOV_OpSetDlg::On_SigResoChanged);

    // One locked frame, the program output; no layer cells.
    _canvas->HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    _canvas->SetCellLock(0, true, true);
}

void KOV_OpSetDlg::_showRecordFrame()
{
    const ResoCfgData& pgm = _hub->GetCurrentMachineData()->ResoCfg[0];
    // An empty size is not a frame: the canvas keeps the one it shows.
    _canvas->HandlerOutputCellOnOff(QRect(0, 0, pgm.W_Hact, pgm.W_Vact), 0, true);
}

void KOV_OpSetDlg::UiRefreshAll()
{
    _showRecordFrame();
}

void KOV_OpSetDlg::On_SigUIRefreshOutputCfg()
{
    _showRecordFrame();
}

void KOV_OpSetDlg::On_SigResoChanged(int output)
{
    // Whatever output changed, the frame is the program output's.
    Q_UNUSED(output);
    const QSize size = FrameSize(_hub->GetCurrentMachineData()->ResoCfg[0]);
    _canvas->MoveOutputCell(QRect(QPoint(0, 0), size), 0);
}

void KOV_OpSetDlg::keyPressEvent(QKeyEvent* event)
{
    // A page in a tab must not close on Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void KOV_OpSetDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setBrush(QColor(64, 64, 64));
    painter.drawRect(rect());
}

void KOV_OpSetDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesInputTile(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void KOV_OpSetDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesInputTile(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void KOV_OpSetDlg::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_UNUSED(event);
}

void KOV_OpSetDlg::dropEvent(QDropEvent* event)
{
    // An input dropped on the page is taken (so no other widget acts on it)
    // and does nothing here.
    if (carriesInputTile(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void KOV_OpSetDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Dialog"));
    QDialog::changeEvent(event);
}
