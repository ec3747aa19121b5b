#include "MachineCell.h"
#include "ui_MachineCell.h"

#include "PageLook.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

const char* const kStartLabelStyle =
    "color:rgb(235,235,235);border-width: 2px;border-style: solid;border-color: rgb(64,64,64);";
const char* const kStartFrameStyle =
    "background-color:rgb(46,46,46);border-radius:5px;border-width: 2px;border-style: solid;"
    "border-color: rgb(46,46,46);";

const char* const kCheckBoxStyle =
    "QPushButton{border:0px;border-image:url(:/res/Image/RadioOff.png);color:rgb(235,235,235);}"
    "QPushButton:checked{border-image:url(:/res/Image/RadioOn.png);color:rgb(239,156,0);}"
    "QPushButton:hover{color:rgb(239,156,0);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

// Panel colour by focus, border colour by on-line state.
QString frameStyle(bool focused, bool online)
{
    return QStringLiteral("background-color:%1;border-radius:5px;border-width: 2px;border-style: solid;"
                          "border-color: %2;")
        .arg(focused ? QStringLiteral("rgb(239,156,0)") : QStringLiteral("rgb(46,46,46)"),
             online ? QStringLiteral("rgb(0, 255, 0)") : QStringLiteral("rgb(255, 0, 0)"));
}

QString labelStyle(bool focused)
{
    if (focused)
        return QStringLiteral("background-color:rgb(239,156,0);color:rgb(16,16,16);border-width: 2px;"
                              "border-style: solid;border-color: rgb(239,156,0);");
    return QStringLiteral("background-color:rgb(46,46,46);color:rgb(235,235,235);border-width: 2px;"
                          "border-style: solid;border-color: rgb(46,46,46);");
}

QString formatted(const char* format, const QString& value)
{
    return QString::asprintf(format, value.toLocal8Bit().constData());
}

} // namespace

MachineCell::MachineCell(QWidget* parent)
    : QWidget(parent)
    , _ui(new Ui::MachineCell)
{
    _ui->setupUi(this);

    const QFont font = ProgramFont(9, 80);
    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4}) {
        label->setFont(font);
        label->setStyleSheet(kStartLabelStyle);
    }
    // Grey border: neither on line nor off line until the first report.
    _ui->frame->setStyleSheet(kStartFrameStyle);
    _ui->label_3->hide();

    _checkBox = new QPushButton(_ui->frame);
    _checkBox->setObjectName(QStringLiteral("checkBox"));
    _checkBox->setCheckable(true);
    _checkBox->setFixedSize(36, 36);
    _checkBox->setStyleSheet(kCheckBoxStyle);
    _checkBox->hide();
    connect(_checkBox, &QPushButton::clicked, this, &MachineCell::OnClickedCheckBtn);
    _ui->nameRow->addWidget(_checkBox, 0, Qt::AlignRight | Qt::AlignTop);

    _heartbeatTimer = new QTimer(this);
    connect(_heartbeatTimer, &QTimer::timeout, this, &MachineCell::On_HeartBeatOnLine);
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
    _ui->frame->setStyleSheet(frameStyle(_focused, _online));
    const QString style = labelStyle(_focused);
    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4})
        label->setStyleSheet(style);
}
