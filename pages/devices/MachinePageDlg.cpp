#include "MachinePageDlg.h"
#include "ui_MachinePageDlg.h"

#include "CustomMsgBox.h"
#include "DevicesLog.h"
#include "MachineCell.h"
#include "MiddleHandler.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kProductName = "KOV-417";

QString macText(const BYTE* mac)
{
    return QString::asprintf("%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

} // namespace

MachinePageDlg::MachinePageDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::MachinePageDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    connect(_hub, &MiddleHandler::SigMachineIPEvent, this, &MachinePageDlg::On_MachineIpEvent);
    connect(_hub, &MiddleHandler::SigHpsEvent, this, &MachinePageDlg::On_sigHpsEvent);
    connect(_hub, &MiddleHandler::SigUIRefreshRequstCmdEnd, this, &MachinePageDlg::On_SigUIRefreshRequstCmdEnd);
    _ui->setupUi(this);
    _initData();
    _initProgress();
}

MachinePageDlg::~MachinePageDlg()
{
    delete _ui;
}

void MachinePageDlg::_initData()
{
    _scrollArea = new QScrollArea(this);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setAlignment(Qt::AlignTop);
    SetLook(_scrollArea, Look::ScrollArea);

    _listArea = new QWidget(_scrollArea);
    SetLook(_listArea, Look::DeviceListArea);
    _listLayout = new QHBoxLayout(_listArea);
    _listLayout->setSpacing(20);
    _scrollArea->setWidget(_listArea);

    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(_scrollArea);
}

void MachinePageDlg::_initProgress()
{
    _progress = new TimedProgress(nullptr, [this] { return tr("Cancel"); }, kProgressTickMs, this);
    connect(_progress, &TimedProgress::sigTimedOut, this, &MachinePageDlg::On_InquireTimedOut);
}

void MachinePageDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(16, 16, 16));
}

void MachinePageDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _scrollArea->setGeometry(geometry());
}

void MachinePageDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

MachineCell* MachinePageDlg::_addCell(const QString& ip, const QString& mac)
{
    const bool first = _cells.isEmpty();
    auto* cell = new MachineCell(_listArea);
    cell->SetBShowCheck(false);
    if (first)
        cell->SetFocus(true);
    connect(cell, &MachineCell::sigClickMachineCell, this, &MachinePageDlg::On_sigClickMachineCell);
    connect(cell, &MachineCell::sigMachineOnOffLine, this, &MachinePageDlg::On_sigMachineOnOffLine);
    cell->setMinimumWidth(220);
    cell->setMaximumSize(240, 120);
    cell->setAttribute(Qt::WA_DeleteOnClose);
    _listLayout->addWidget(cell);

    cell->SetCellIpAddr(ip);
    // The first cell is focused: this reports it on line before its inquiry goes out.
    cell->SetOnline(true);
    cell->SetCellMacAddr(mac);
    cell->SetCellName(QString::asprintf("%s-%d", kProductName, _cells.size() + 1));
    _cells.append(cell);
    if (first)
        cell->update();
    return cell;
}

void MachinePageDlg::On_MachineIpEvent(QString ip, BYTE* macAddr)
{
    if (ip.isNull())
        return;
    if (!macAddr) {
        qCWarning(lcDevices, "Device %s announced without a MAC address: ignored", qPrintable(ip));
        return;
    }
    qCDebug(lcDevices, "IPAddr:%s,MACAddr:%2X-%2X-%2X-%2X-%2X-%2X", qPrintable(ip), macAddr[0], macAddr[1],
            macAddr[2], macAddr[3], macAddr[4], macAddr[5]);
    const QString mac = macText(macAddr);

    // A known device keeps its cell (and focus); only its address may change.
    MachineCell* handled = nullptr;
    for (MachineCell* cell : qAsConst(_cells)) {
        if (cell->GetCellMacAddr() == mac) {
            cell->SetCellIpAddr(ip);
            handled = cell;
        }
    }
    if (!handled)
        handled = _addCell(ip, mac);

    if (_cells.size() == 1) {
        _hub->SelectMachine(ip);
        _hub->SetUdpServerIpPort(ip, kDevicePort);
        // The unicast link talks from the address on which the device was found.
        _hub->SetUdpLocalIpPort(_hub->GetBroadcastLocalIp(), kLocalUnicastPort);
        _startInquiryProgress();
        SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, QString(), _hub);
        SendMachineCmd(nullptr, SCM_AUTO_CONNECT, nullptr, QString(), _hub);
    }

    _listArea->setGeometry(pos().x(), pos().y(), handled->width() * _cells.size(), height() / 2);
}

void MachinePageDlg::On_sigHpsEvent(QString ip)
{
    const QVector<MachineCell*> cells = _cells;
    for (MachineCell* cell : cells) {
        if (cell->GetCellIpAddr() != ip)
            continue;
        // The selected device is back: its state may have changed while it was away.
        if (cell->IsFocus() && !cell->IsOnline()) {
            SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, QString(), _hub);
            _startInquiryProgress();
        }
        cell->SetOnline(true);
    }
}

void MachinePageDlg::On_SigUIRefreshRequstCmdEnd()
{
    _progress->finish();
}

void MachinePageDlg::On_SigSearchMachine()
{
    const bool hadCells = !_cells.isEmpty();
    for (MachineCell* cell : qAsConst(_cells)) {
        // A closed cell is deleted later; it must not report in between.
        disconnect(cell, nullptr, this, nullptr);
        cell->close();
    }
    _cells.clear();
    update();
    // The selected device is gone from the list: nothing may be sent to it
    // until a search selects a device again.
    if (hadCells)
        emit sigMachineOnOffLine(false);
}

void MachinePageDlg::On_sigClickMachineCell(MachineCell* cell)
{
    if (!cell)
        return;
    const QString ip = cell->GetCellIpAddr();
    // The question runs an event loop: a new search may close any cell while
    // it is open, so the cells are held by guarded pointers.
    QVector<QPointer<MachineCell>> cells;
    for (MachineCell* c : qAsConst(_cells))
        cells.append(c);

    QPointer<MachineCell> chosen;
    for (const QPointer<MachineCell>& c : qAsConst(cells)) {
        if (!c || c->GetCellIpAddr() != ip)
            continue;
        if (!CustomMsgBox::Ask(this, tr("Tips"), tr("Inquire The Machine Data?")))
            continue;
        if (!c) {
            qCDebug(lcDevices, "Device %s left the list while the question was open: not selected",
                    qPrintable(ip));
            continue;
        }
        _hub->SelectMachine(ip);
        _hub->SetUdpServerIpPort(ip, kDevicePort);
        SendMachineCmd(nullptr, SCM_SET_HOST_IP, nullptr, QString(), _hub);
        SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, QString(), _hub);
        _startInquiryProgress();
        chosen = c;
    }
    if (!chosen)
        return;
    for (MachineCell* c : qAsConst(_cells))
        c->SetFocus(c == chosen);
    // Focusing reports nothing by itself: relay the newly selected device's
    // state now, so the on-line gate follows the device commands now go to.
    emit sigMachineOnOffLine(chosen->IsOnline());
}

void MachinePageDlg::On_sigMachineOnOffLine(bool bOnLine)
{
    emit sigMachineOnOffLine(bOnLine);
}

void MachinePageDlg::_startInquiryProgress()
{
    _progress->setLabel([this] { return tr("Inquire Machine Data."); });
    _progress->start();
}

void MachinePageDlg::On_InquireTimedOut()
{
    // The inquiry has not gone out yet: it waits behind a frame the link is
    // still resending (an upload to a processor that does not acknowledge
    // it). Its time begins when it is sent; a give-up that drops it queues
    // it again.
    const QString ip = _hub->GetCurrentMachineIp();
    if (!ip.isEmpty() && _hub->InquiryWaiting(ip)) {
        qCDebug(lcDevices, "The inquiry of %s still waits for the link: its progress starts over", qPrintable(ip));
        _progress->start();
        return;
    }
    _progress->finish();
    // A notice, not a question: it stays until the operator closes it.
    new CustomMsgBox(this, tr("Tips"), tr("Inquire Machine Data Timeout."), QMessageBox::Ok, QMessageBox::Ok);
}
