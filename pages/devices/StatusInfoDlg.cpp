/*
 * Shows the selected device's four board version lines and the program's own version in a vertical
 * stack of labels, with an empty electrical-state table kept hidden below them. Each version
 * report from the hub names one board; its slot formats that board's entry from the hub's current
 * machine record into the matching label. Selecting another device blanks the board lines until
 * new reports arrive. The title bar is laid over the top margin, and closing the panel emits
 * DlgClose().
 */
#include "StatusInfoDlg.h"
#include "ui_StatusInfoDlg.h"

#include "DevicesLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "TitleBar.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

const char* const StatusInfoDlg::kProgramVersion = "KOV-417 Ver:1.02";

namespace {

// Line formats of the four boards, by board index.
const char* const kBoardFormats[kBoardCount] = {
    "Main Board: B%04X   ",
    "UI Board: B%04X   ",
    "IN Board: B%04X   ",
    "AUX Board: B%04X   ",
};

constexpr int kTableRows = 7;
constexpr int kTableColumnWidth = 800;
constexpr int kTopMargin = 26;


} // namespace

StatusInfoDlg::StatusInfoDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::StatusInfoDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this);
    _initData();
    connect(_hub, SIGNAL(SigUIRefreshMachineVer(int)), this, SLOT(On_SigUIRefreshMachineVer(int)));
    connect(_hub, SIGNAL(SigUIRefreshMachineElectric()), this, SLOT(On_SigUIRefreshMachineElectric()));
    connect(_hub, SIGNAL(SigMachineSelected(QString)), this, SLOT(On_SigMachineSelected(QString)));
}

StatusInfoDlg::~StatusInfoDlg()
{
    delete _ui;
}

QString StatusInfoDlg::BoardLine(int verType, const BoardVerData& ver)
{
    // An out-of-range index would read past kBoardFormats, so it yields an empty line instead.
    if (verType < 0 || verType >= kBoardCount)
        return QString();
    // %04X pads the version to four hex digits: board 2 with W_Version 0x0103 gives "IN Board:
    // B0103   ", then VerText if it has any. The cast matches the unsigned int that %X reads.
    QString line = QString::asprintf(kBoardFormats[verType], unsigned(ver.W_Version));
    if (!ver.VerText.isEmpty())
        line += ver.VerText;
    return line;
}

void StatusInfoDlg::_initData()
{
    const QFont font = ProgramFont(12, 80);
    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4, _ui->label_5}) {
        label->setTextFormat(Qt::PlainText); // version texts come from the device as they are
        label->setFont(font);
        SetLook(label, Look::OrangeText);
    }
    // label_5 keeps this text; the board-report and device-change slots only touch the first four
    // labels.
    _ui->label_5->setText(QString::fromLatin1(kProgramVersion));

    _initTable();

    auto* layout = new QVBoxLayout(this);
    // The top margin leaves room for the title bar, which sits over the widget outside the layout.
    layout->setContentsMargins(0, kTopMargin, 0, 0);
    layout->addWidget(_ui->label);
    layout->addWidget(_ui->label_2);
    layout->addWidget(_ui->label_3);
    layout->addWidget(_ui->label_4);
    layout->addWidget(_ui->label_5);
    layout->addWidget(_ui->tableView);
    layout->addStretch();

    // Created after the layout's widgets, the title bar is the newest child and is drawn above
    // them.
    _initTitleBar();
}

void StatusInfoDlg::_initTable()
{
    // No report fills this table yet; it is kept ready and hidden.
    _pModel = new QStandardItemModel(kTableRows, 1, this);
    _pModel->setHorizontalHeaderItem(0, new QStandardItem(tr("Electrical state")));
    for (int row = 0; row < kTableRows; ++row) {
        auto* item = new QStandardItem;
        item->setTextAlignment(Qt::AlignCenter);
        item->setEditable(false);
        _pModel->setItem(row, 0, item);
    }
    QTableView* table = _ui->tableView;
    table->setModel(_pModel);
    table->setFont(_ui->label->font());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnWidth(0, kTableColumnWidth);
    SetLook(table, Look::StatusTable);
    table->hide();
}

void StatusInfoDlg::_initTitleBar()
{
    _pTitleBar = new TitleBar(this);
    _pTitleBar->subWindowButton(1);
    _pTitleBar->subWindowButton(3); // only the close button stays
    _pTitleBar->SetBkgColor(QColor(46, 46, 46, 0));
    _pTitleBar->bDragEnabled = false;
}

void StatusInfoDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The title bar is not in the layout, so each resize stretches it to the full width by hand.
    if (_pTitleBar)
        _pTitleBar->resize(width(), TitleBar::kHeight);
}

void StatusInfoDlg::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Emitted after the base handler, which accepts the close and lets the widget hide.
    emit DlgClose();
}

void StatusInfoDlg::changeEvent(QEvent* event)
{
    // The board lines and the version text are not texts of ours to translate.
    if (event->type() == QEvent::LanguageChange && _pModel)
        _pModel->setHorizontalHeaderItem(0, new QStandardItem(tr("Electrical state")));
    QWidget::changeEvent(event);
}

void StatusInfoDlg::On_SigUIRefreshMachineVer(int VerType)
{
    QLabel* const lines[kBoardCount] = {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4};
    // Checked before indexing lines, which holds only the four board labels.
    if (VerType < 0 || VerType >= kBoardCount) {
        qCDebug(lcDevices, "Version report for board %d: no such board, nothing shown", VerType);
        return;
    }
    // Reads whichever device is selected when the report arrives.
    const MachineData* data = _hub->GetCurrentMachineData();
    lines[VerType]->setText(BoardLine(VerType, data->BoardVer[VerType]));
}

void StatusInfoDlg::On_SigUIRefreshMachineElectric()
{
    // The device never reports its electrical state: the table stays empty.
}

void StatusInfoDlg::On_SigMachineSelected(QString ip)
{
    Q_UNUSED(ip);
    // label_5, the program's version, is left as it is.
    for (QLabel* line : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4})
        line->clear();
}
