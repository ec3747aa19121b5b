// End to end: the real program window (MainWindow, offscreen) searches a
// private device network that this test makes for itself (tests/netns_e2e.sh:
// network namespaces joined by a bridge, 10.78.0.0/24, no route anywhere
// else) and drives two simulated processors there.
//
// The test runs itself twice: started normally it builds the namespaces,
// re-executes itself inside the PC's namespace (`ip netns exec`) and removes
// them afterwards; the inner run starts each processor from a thread that has
// joined that processor's namespace, then builds the window, whose start-up
// search broadcasts only inside the private network. Without root or iproute2
// the test is skipped.

#include "DestinationDlg.h"
#include "GlobalFunc.h"
#include "KOV_TbarDlg.h"
#include "KovResources.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "TitleBar.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kInnerEnv = "KOV_E2E_SUFFIX"; // set in the inner run: the namespaces' suffix
const char* const kPcAddress = "10.78.0.1";
// Host numbers of the two processors: ".100" sorts before ".20" as text.
const int kHostA = 100;
const int kHostB = 20;

QString g_skipReason; // why the outer run could not build the private network

QString scriptPath()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/netns_e2e.sh");
}

// Runs argv (argv[0] looked up on PATH) and returns its exit status, or -1.
int run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The outer run: make the network, run this program inside it, remove it.
// False (with the reason) when the network cannot be made here.
bool runInsidePrivateNetwork(int argc, char** argv, int* exitCode)
{
    if (geteuid() != 0) {
        g_skipReason = QStringLiteral("network namespaces need root: run this test as root");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty()) {
        g_skipReason = QStringLiteral("the 'ip' tool (iproute2) is missing");
        return false;
    }
    const std::string script = scriptPath().toStdString();
    if (!QFileInfo::exists(scriptPath())) {
        g_skipReason = QStringLiteral("%1 is missing").arg(scriptPath());
        return false;
    }
    const std::string suffix = std::to_string(getpid()) + "-1";
    run({"bash", script, "sweep"});
    if (run({"bash", script, "up", suffix, std::to_string(kHostA), std::to_string(kHostB)}) != 0) {
        run({"bash", script, "down", suffix});
        g_skipReason = QStringLiteral("could not create network namespaces (a container without CAP_SYS_ADMIN?)");
        return false;
    }

    QTemporaryDir home; // the program reads and writes its settings under HOME
    setenv(kInnerEnv, suffix.c_str(), 1);
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    // This very program, by its real path ("/proc/self/exe" would name "ip" by then).
    char self[4096] = {0};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::vector<std::string> inner = {"ip", "netns", "exec", "kove2e-" + suffix + "-pc",
                                      n > 0 ? std::string(self, std::size_t(n)) : std::string(argv[0])};
    for (int i = 1; i < argc; ++i)
        inner.emplace_back(argv[i]);
    *exitCode = run(inner);
    run({"bash", script, "down", suffix});
    return true;
}

// Starts (or restarts) a processor inside its own namespace: the socket is
// made by a thread that joined that namespace first.
bool startInNamespace(sim::SimProcessor& peer, const std::string& ns, QString* error)
{
    bool ok = false;
    std::string why;
    std::thread t([&] {
        const std::string path = "/var/run/netns/" + ns;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            why = "cannot open " + path + ": " + std::strerror(errno);
            return;
        }
        if (::setns(fd, CLONE_NEWNET) != 0) {
            why = "cannot join " + ns + ": " + std::strerror(errno);
            ::close(fd);
            return;
        }
        ::close(fd);
        ok = peer.start();
        if (!ok)
            why = peer.lastError();
    });
    t.join();
    if (error)
        *error = QString::fromStdString(why);
    return ok;
}

QImage imageOf(const QString& path)
{
    return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestE2EDestination : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void findsBothAndReadsTheFirst();
    void takeAndFreezeReachTheSelectedDevice();
    void silentDeviceGoesOffLineAndIsReadAgain();

private:
    std::string deviceNamespace(int host) const
    {
        return "kove2e-" + _suffix + "-d" + std::to_string(host);
    }
    std::unique_ptr<sim::SimProcessor> makePeer(int host, quint8 macLast);
    MachinePageDlg* deviceList() const { return _window->findChild<DestinationDlg*>()->machinePage(); }
    MachineCell* cell(int i) const { return deviceList()->Cells().value(i); }
    QPushButton* panelButton(const char* name) const
    {
        return _window->findChild<KOV_TbarDlg*>()->findChild<QPushButton*>(name);
    }
    QImage linkIcon() const;
    static std::size_t count(const sim::SimProcessor& peer, uint16_t cmd) { return peer.framesWithCmd(cmd).size(); }

    std::string _suffix;
    std::unique_ptr<sim::SimProcessor> _peerA; // 10.78.0.100
    std::unique_ptr<sim::SimProcessor> _peerB; // 10.78.0.20
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
};

std::unique_ptr<sim::SimProcessor> TestE2EDestination::makePeer(int host, quint8 macLast)
{
    sim::PeerOptions o;
    o.bindIp = "0.0.0.0"; // hears the broadcast inquiry; answers from its only address
    o.announcedIp = "10.78.0." + std::to_string(host);
    o.port = 61215;
    o.mac = {{0x02, 0x4B, 0x4F, 0x56, 0x0E, macLast}};
    o.heartbeatMs = 1000;
    o.reportsPerDatagram = 1; // as a processor may: one report per datagram, in a burst
    return std::make_unique<sim::SimProcessor>(o);
}

QImage TestE2EDestination::linkIcon() const
{
    // Title bar labels: icon, four titles, then the status icons; the link is status icon 2.
    QList<QLabel*> labels;
    QLayout* layout = _window->findChild<TitleBar*>()->layout();
    for (int i = 0; layout && i < layout->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget()))
            labels << label;
    QLabel* icon = labels.value(1 + TitleBar::kTitleCount + 2);
    if (!icon)
        return QImage();
    const QPixmap pm = icon->pixmap(Qt::ReturnByValue);
    return pm.isNull() ? QImage() : pm.toImage().convertToFormat(QImage::Format_ARGB32);
}

void TestE2EDestination::initTestCase()
{
    if (!g_skipReason.isEmpty())
        QSKIP(qPrintable("no private network for the end-to-end run: " + g_skipReason));
    _suffix = qEnvironmentVariable(kInnerEnv).toStdString();
    QVERIFY(!_suffix.empty());

    // The window's search goes over every local address: make sure this is the
    // private network and nothing else before a window exists.
    QVector<QString> local;
    get_localmachine_ip(local);
    QCOMPARE(local, QVector<QString>{QString::fromLatin1(kPcAddress)});

    _peerA = makePeer(kHostA, 0xA1);
    _peerA->editState([](sim::SimState& s) {
        s.global.black = 1;
        s.global.freeze = 0;
        s.global.brightLevel = 9;
        s.global.takeMode = 2;
        s.outputs[0].hact = 1280;
        s.outputs[0].vact = 720;
        s.boards[0].text = "E2E-A";
        s.boards[0].version = 0x0123;
    });
    _peerB = makePeer(kHostB, 0xB2);
    QString why;
    QVERIFY2(startInNamespace(*_peerA, deviceNamespace(kHostA), &why), qPrintable(why));
    QVERIFY2(startInNamespace(*_peerB, deviceNamespace(kHostB), &why), qPrintable(why));

    KovInitResources();
    _window = new MainWindow;
    _hub = MiddleHandler::getInstance();
    _window->show();
}

void TestE2EDestination::cleanupTestCase()
{
    delete _window;
    _window = nullptr;
    if (_peerA)
        _peerA->stop();
    if (_peerB)
        _peerB->stop();
}

void TestE2EDestination::findsBothAndReadsTheFirst()
{
    // The start-up search: the inquiry goes out from the PC's address 500 ms later.
    auto* page = _window->findChild<DestinationDlg*>();
    QVERIFY(page);
    QCOMPARE(page->localAddresses(), QVector<QString>{QString::fromLatin1(kPcAddress)});
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x8080) > 0 && count(*_peerB, 0x8080) > 0; }, 5000));
    const sim::ReceivedFrame inquiry = _peerA->framesWithCmd(0x8080).front();
    QCOMPARE(QString::fromStdString(inquiry.fromIp), QString::fromLatin1(kPcAddress));
    QCOMPARE(inquiry.p(0), uint8_t(0xFF));
    QCOMPARE((std::array<uint8_t, 4>{{inquiry.p(1), inquiry.p(2), inquiry.p(3), inquiry.p(4)}}),
             (std::array<uint8_t, 4>{{10, 78, 0, 1}}));

    // Both replies are in: end the 3-second collection window now.
    QVERIFY(waitUntil([&] { return _hub->MachineList().size() == 2; }, 5000));
    QVERIFY(_hub->FinishInquiryWindow());

    // Listed in address-text order, the first focused and selected.
    QCOMPARE(deviceList()->Cells().size(), 2);
    QCOMPARE(cell(0)->GetCellIpAddr(), QStringLiteral("10.78.0.100"));
    QCOMPARE(cell(0)->GetCellName(), QStringLiteral("KOV-417-1"));
    QCOMPARE(cell(0)->GetCellMacAddr(), QStringLiteral("02-4B-4F-56-0E-A1"));
    QCOMPARE(cell(1)->GetCellIpAddr(), QStringLiteral("10.78.0.20"));
    QCOMPARE(cell(1)->GetCellName(), QStringLiteral("KOV-417-2"));
    QVERIFY(cell(0)->IsFocus());
    QVERIFY(!cell(1)->IsFocus());
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("10.78.0.100"));
    QVERIFY(!page->searchTimer()->isActive());

    // Its whole state is read over the unicast link; the end report closes the progress.
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0800) == 1; }, 5000));
    QCOMPARE(_peerA->framesWithCmd(0x0800).front().fromPort, uint16_t(61214));
    QVERIFY(waitUntil([&] { return !deviceList()->progressTimer()->isActive(); }, 5000));
    QCOMPARE(deviceList()->progressCount(), 100);
    QCOMPARE(count(*_peerB, 0x0800), std::size_t(0));

    const MachineData* d = _hub->GetCurrentMachineData();
    QCOMPARE(int(d->B_BlackValue), 1);
    QCOMPARE(int(d->B_FreezeValue), 0);
    QCOMPARE(int(d->B_BrightLevel), 9);
    QCOMPARE(int(d->DW_TakeMode), 2);
    QCOMPARE(int(d->ResoCfg[0].W_Hact), 1280);
    QCOMPARE(int(d->ResoCfg[0].W_Vact), 720);
    QCOMPARE(d->BoardVer[0].VerText, QStringLiteral("E2E-A"));
    QCOMPARE(int(d->BoardVer[0].W_Version), 0x0123);
    // The transition panel follows the device's report.
    QVERIFY(panelButton("BlackBtn")->isChecked());
    QVERIFY(!panelButton("FreezeBtn")->isChecked());

    // On line, in the main window too: the link icon blinks.
    QVERIFY(cell(0)->IsOnline());
    QVERIFY(bMOnLine);
    const QImage tx = imageOf(QStringLiteral(":/res/Image/netstatus-tx.png"));
    const QImage rx = imageOf(QStringLiteral(":/res/Image/netstatus-rx.png"));
    QVERIFY(waitUntil([&] { return linkIcon() == tx || linkIcon() == rx; }, 3000));

    // A picture of the device list for people to look at.
    auto* tabs = _window->centralWidget()->findChild<QTabWidget*>("tabWidget", Qt::FindDirectChildrenOnly);
    QVERIFY(tabs);
    tabs->setCurrentIndex(MainWindow::kTabDestination);
    const QString file = testArtifactDir() + QStringLiteral("/e2e_destination.png");
    QVERIFY2(_window->grab().save(file), qPrintable("cannot write " + file));
    qInfo("screenshot: %s", qPrintable(file));
}

void TestE2EDestination::takeAndFreezeReachTheSelectedDevice()
{
    QVERIFY(bMOnLine);
    QTest::mouseClick(panelButton("TakeBtn"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0810) == 1; }, 5000));
    const sim::ReceivedFrame take = _peerA->framesWithCmd(0x0810).front();
    QCOMPARE(take.p(0), uint8_t(1));
    QVERIFY(take.acked);
    // The acknowledgement frees the frame.
    QVERIFY(waitUntil([&] {
        const MiddleHandler::SendState s = _hub->sendState();
        return !s.frameOut && s.shortBusy == 0;
    }, 5000));

    QTest::mouseClick(panelButton("FreezeBtn"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0812) == 1; }, 5000));
    const sim::ReceivedFrame freeze = _peerA->framesWithCmd(0x0812).front();
    QCOMPARE(freeze.p(0), uint8_t(1));
    QVERIFY(freeze.acked);
    QVERIFY(waitUntil([&] { return _hub->sendState().shortBusy == 0; }, 5000));

    // Only the selected processor was addressed.
    QCOMPARE(count(*_peerB, 0x0810), std::size_t(0));
    QCOMPARE(count(*_peerB, 0x0812), std::size_t(0));
}

void TestE2EDestination::silentDeviceGoesOffLineAndIsReadAgain()
{
    MachineCell* selected = cell(0);
    QVERIFY(selected->IsOnline());
    // Heartbeats every second kept its timer from ever expiring.
    QVERIFY(selected->heartbeatTimer()->remainingTime() > MachineCell::kHeartbeatMs - 2500);

    _peerA->stop();
    QTest::qWait(200); // let a heartbeat already on its way arrive

    // Off line 6 to 12 s after the last report: at the first or second expiry
    // of its timer, driven here instead of waited for.
    int expiries = 0;
    while (selected->IsOnline() && expiries < 3) {
        selected->On_HeartBeatOnLine();
        ++expiries;
    }
    QVERIFY2(expiries >= 1 && expiries <= 2, qPrintable(QStringLiteral("%1 expiries").arg(expiries)));
    QVERIFY(!selected->IsOnline());
    QVERIFY(!bMOnLine);
    const QImage error = imageOf(QStringLiteral(":/res/Image/network-error.png"));
    QVERIFY(waitUntil([&] { return linkIcon() == error; }, 3000));
    // The other processor is still reporting.
    QVERIFY(cell(1)->IsOnline());

    // It speaks again: its first heartbeat brings one whole-state inquiry.
    const std::size_t inquiries = count(*_peerA, 0x0800);
    QString why;
    QVERIFY2(startInNamespace(*_peerA, deviceNamespace(kHostA), &why), qPrintable(why));
    QVERIFY(waitUntil([&] { return selected->IsOnline(); }, 5000));
    QVERIFY(bMOnLine);
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0800) == inquiries + 1; }, 5000));
    QVERIFY(waitUntil([&] { return !deviceList()->progressTimer()->isActive(); }, 5000));
    const QImage tx = imageOf(QStringLiteral(":/res/Image/netstatus-tx.png"));
    const QImage rx = imageOf(QStringLiteral(":/res/Image/netstatus-rx.png"));
    QVERIFY(waitUntil([&] { return linkIcon() == tx || linkIcon() == rx; }, 3000));
    QCOMPARE(count(*_peerA, 0x0800), inquiries + 1);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty(kInnerEnv)) {
        int exitCode = 0;
        if (runInsidePrivateNetwork(argc, argv, &exitCode))
            return exitCode;
    }
    QApplication app(argc, argv);
    TestE2EDestination test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_destination.moc"
