/*
 * Builds the DESTINATION tab around the device list page and runs the device search across local
 * addresses. SearchMachine fills _localIps from the installed source or get_localmachine_ip and
 * starts at the first address. _searchCurrentAddress points the hub's broadcast at that address,
 * tells the list, schedules the inquiry 500 ms later and starts the 4 s step timer and the
 * progress. Each step timeout moves _current on until the list runs out. The first non-null device
 * announcement from the hub stops the search. The list's on/off-line signal is passed on
 * unchanged.
 */
#include "DestinationDlg.h"
#include "ui_DestinationDlg.h"

#include "CustomTabStyle.h"
#include "DevicesLog.h"
#include "GlobalFunc.h"
#include "MachinePageDlg.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"

#include <QEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTabWidth = 176;
constexpr int kTabHeight = 50;

// A function-local static: one source shared by every dialog, empty until SetLocalAddressSource
// sets it.
DestinationDlg::LocalAddressSource& addressSource()
{
    static DestinationDlg::LocalAddressSource source;
    return source;
}

} // namespace

void DestinationDlg::SetLocalAddressSource(LocalAddressSource source)
{
    // Storing an empty function restores the default, since SearchMachine tests the source for
    // emptiness.
    addressSource() = std::move(source);
}

DestinationDlg::DestinationDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::DestinationDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    // Frameless before the form is made: set later, it would style the form again.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    _ui->setupUi(this);
    _initData();

    // Made after _initData, which created _progress, so the connection below has its sender.
    _searchTimer = new QTimer(this);
    connect(_searchTimer, &QTimer::timeout, this, &DestinationDlg::On_SearchTimeOut);
    // A progress timeout only closes the dialog if it is still shown.
    connect(_progress, &TimedProgress::sigTimedOut, _progress, &TimedProgress::finishIfShown);
    // After the list's own connection: the list adds the cell before the search ends.
    connect(_hub, &MiddleHandler::SigMachineIPEvent, this, &DestinationDlg::On_MachineIpEvent);
}

DestinationDlg::~DestinationDlg()
{
    delete _ui;
}

void DestinationDlg::_initData()
{
    // With the translucent attribute, paintEvent's grey fill is what the page shows behind its
    // children.
    setAttribute(Qt::WA_TranslucentBackground);
    const QFont pageFont = ProgramFont(12, 80);
    setFont(pageFont);

    // The look goes on before the device list is made in it: the list is styled once.
    SetLook(_ui->tabWidget, Look::DestinationTabs);
    // The list page uses the same hub as this dialog, so searches and selection go through one
    // link.
    _machinePage = new MachinePageDlg(TabPageParent(_ui->tabWidget), _hub);
    _ui->tabWidget->insertTab(0, _machinePage, tr("All Destinations"));
    // Each search step's SigSearchMachine reaches the list.
    connect(this, &DestinationDlg::SigSearchMachine, _machinePage, &MachinePageDlg::On_SigSearchMachine);
    connect(_machinePage, &MachinePageDlg::sigMachineOnOffLine, this, &DestinationDlg::On_sigMachineOnOffLine);

    _ui->pushButton->setFont(pageFont);
    SetLook(_ui->pushButton, Look::PageButton);

    QFont normalFont = pageFont;
    normalFont.setPointSize(10);
    // Tabs are 176 x 50, with a 12-point weight-75 font and the page font at 10 points as the two
    // fonts of the style.
    CustomTabStyle::Install(_ui->tabWidget->tabBar(), this, kTabWidth, kTabHeight,
                            ProgramFont(12, 75), normalFont);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_ui->tabWidget);
    layout->addWidget(_ui->pushButton);
    layout->addStretch();

    _progress = new TimedProgress([this] { return tr("Search Machine..."); }, [this] { return tr("Cancel"); },
                                  kProgressTickMs, this);
}

void DestinationDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void DestinationDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        // Tab 0 was inserted in code, so retranslateUi does not cover it and its title is set
        // again here.
        _ui->tabWidget->setTabText(0, tr("All Destinations"));
    }
    QWidget::changeEvent(event);
}

QString DestinationDlg::currentAddress() const
{
    // Once _current has moved past the last address, this returns an empty string.
    return _current < _localIps.size() ? _localIps.at(_current) : QString();
}

void DestinationDlg::on_pushButton_clicked()
{
    SearchMachine();
}

void DestinationDlg::SearchMachine()
{
    // Each search starts over from a fresh list; an empty list returns before any timer or
    // progress is started.
    _localIps.clear();
    if (addressSource())
        addressSource()(_localIps);
    else
        get_localmachine_ip(_localIps);
    if (_localIps.isEmpty()) {
        qCDebug(lcDevices, "No local address to search from");
        return;
    }
    _current = 0;
    _searchCurrentAddress();
}

void DestinationDlg::_searchCurrentAddress()
{
    // The hub broadcasts from this address on port 61215.
    _hub->SetBroadcastLocalIpPort(_localIps.at(_current), kBroadcastPort);
    emit SigSearchMachine();
    // The inquiry follows 500 ms after the list is told, well inside the 4000 ms step.
    QTimer::singleShot(kInquireDelayMs, this, &DestinationDlg::On_InquireTimer);
    // start() restarts the timer if it is already running.
    _searchTimer->start(kSearchStepMs);
    _progress->start();
}

void DestinationDlg::On_InquireTimer()
{
    // An inquiry that fires after the list has run out does nothing; otherwise it uses whichever
    // address _current points to now.
    if (_current >= _localIps.size())
        return;
    const QString address = _localIps.at(_current);
    QString parts[4];
    SplitIpString(address, parts);
    BYTE octets[4];
    for (int k = 0; k < 4; ++k)
        octets[k] = BYTE(parts[k].toInt(nullptr, 10) & 0xFF);
    SendMachineCmd(octets, SCM_SEARCH_DEVICE, nullptr, QString(), _hub);
    // ExLocalIPStr is set only after the inquiry has been handed to SendMachineCmd.
    ExLocalIPStr = address;
}

void DestinationDlg::On_SearchTimeOut()
{
    // With two addresses, the first timeout moves to index 1 and searches there, and the second
    // reaches 2 and ends the search.
    ++_current;
    if (_current >= _localIps.size()) {
        _searchTimer->stop();
        _progress->finishIfShown();
        return;
    }
    _searchCurrentAddress();
}

void DestinationDlg::On_MachineIpEvent(QString ip, BYTE* macAddr)
{
    Q_UNUSED(macAddr);
    // Only a null string is ignored; any other, even an empty one, ends the search.
    if (ip.isNull())
        return;
    // The first device announced ends the search.
    _searchTimer->stop();
    // Unlike the timeout path, this finishes the progress whether or not it is shown.
    _progress->finish();
}

void DestinationDlg::On_sigMachineOnOffLine(bool bOnLine)
{
    emit sigMachineOnOffLine(bOnLine);
}
