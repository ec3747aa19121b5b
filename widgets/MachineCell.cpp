/*
 * Shows one device as a framed panel of name, IP and MAC labels with an optional check button, and
 * tracks whether the device is on line. SetFocus and SetOnline both lead to _applyLook, which
 * picks the frame and text looks from the focus and on-line flags together. A heartbeat timer,
 * started in the constructor and restarted by every SetOnline call, drives On_HeartBeatOnLine,
 * which takes the cell off line at its second expiry. A left click is reported as
 * sigClickMachineCell and a check toggle as sigMachineCheck. An on-line change is reported as
 * sigMachineOnOffLine, but only while the cell is focused.
 */
#include "MachineCell.h"
#include "ui_MachineCell.h"

#include "PageLook.h"
#include "ProgramLook.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Panel look by focus and link state.
const char* frameLook(bool focused, bool online)
{
    if (focused)
        return online ? Look::CellFrameFocusedOnline : Look::CellFrameFocusedOffline;
    return online ? Look::CellFrameOnline : Look::CellFrameOffline;
}

QString formatted(const char* format, const QString& value)
{
    // The value goes in as local 8-bit bytes through %s, so each format given here must hold
    // exactly one %s.
    return QString::asprintf(format, value.toLocal8Bit().constData());
}

} // namespace

MachineCell::MachineCell(QWidget* parent)
    : QWidget(parent)
    , _ui(new Ui::MachineCell)
{
    InstallCellLook(this);
    _ui->setupUi(this);

    const QFont font = ProgramFont(9, 80);
    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4}) {
        label->setFont(font);
        SetLook(label, Look::CellTextStart);
    }
    // Grey border: neither on line nor off line until the first report.
    SetLook(_ui->frame, Look::CellFrameStart);
    _ui->label_3->hide();

    _checkBox = new QPushButton(_ui->frame);
    _checkBox->setObjectName(QStringLiteral("checkBox"));
    _checkBox->setCheckable(true);
    _checkBox->setFixedSize(36, 36);
    SetLook(_checkBox, Look::CellCheck);
    _checkBox->hide();
    connect(_checkBox, &QPushButton::clicked, this, &MachineCell::OnClickedCheckBtn);
    _ui->nameRow->addWidget(_checkBox, 0, Qt::AlignRight | Qt::AlignTop);

    _heartbeatTimer = new QTimer(this);
    connect(_heartbeatTimer, &QTimer::timeout, this, &MachineCell::On_HeartBeatOnLine);
    // Started before any report: while _online and _lastState are both false, the timeout's
    // SetOnline(false) changes nothing, and the frame keeps its start look until a report or
    // SetFocus.
    _heartbeatTimer->start(kHeartbeatMs);
}

MachineCell::~MachineCell()
{
    delete _ui;
}

void MachineCell::SetCellName(QString name)
{
    _name = name;
    _ui->label->setText(formatted("Name:%s", _name));
}

void MachineCell::SetCellIpAddr(QString ip)
{
    _ipText = ip;
    _ui->label_2->setText(formatted("IpAddr:%s", _ipText));
}

void MachineCell::SetCellMacAddr(QString mac)
{
    _macText = mac;
    _ui->label_4->setText(formatted("MacAddr:%s", _macText));
}

void MachineCell::SetFocus(bool focused)
{
    _focused = focused;
    _applyLook();
    update();
}

void MachineCell::SetOnline(bool online)
{
    _online = online;
    // Every call restarts the timer, even one that repeats the current state; only a change of
    // state reaches the looks and the signal below.
    _heartbeatTimer->start(kHeartbeatMs);
    if (online == _lastState)
        return;
    _lastState = online;
    _applyLook();
    if (_focused)
        emit sigMachineOnOffLine(online);
    update();
}

bool MachineCell::IsOnline() const
{
    return _online;
}

void MachineCell::SetBShowCheck(bool show)
{
    _checkBox->setVisible(show);
}

void MachineCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit sigClickMachineCell(this);
}

void MachineCell::paintEvent(QPaintEvent* event)
{
    // The frame and the labels draw themselves.
    Q_UNUSED(event);
}

void MachineCell::On_HeartBeatOnLine()
{
    // The first expiry only counts (0 to 1); the second sees 1, clears the count and reports off
    // line. A report in between restarts the timer but leaves the count, so the next expiry after
    // it is enough.
    const int old = _missCount++;
    if (old < 1)
        return;
    _missCount = 0;
    SetOnline(false);
    update();
}

void MachineCell::OnClickedCheckBtn(bool checked)
{
    emit sigMachineCheck(this, checked);
}

void MachineCell::_applyLook()
{
    SetLook(_ui->frame, frameLook(_focused, _online));
    SetLook({_ui->label, _ui->label_2, _ui->label_3, _ui->label_4},
            _focused ? Look::CellTextFocused : Look::CellText);
}
