// The MISC page and its status panel on the offscreen platform, each test with
// a hub of its own (no send thread: what the page sends stays in the hub's
// rings, where the simulated processor's frame decoder reads it). Device
// reports are fed through the hub's dispatcher as frames from the selected
// device, so the page hears them exactly as it does from the network.

#include "FakeClock.h"
#include "FaultIo.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "BoxAnswer.h"
#include "MsgBoxDriver.h"
#include "PageHub.h"
#include "ProjectFile.h"
#include "SettingsFile.h"
#include "SimFrame.h"
#include "SimState.h"
#include "SliderComb.h"
#include "StatusInfoDlg.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "UploadNotice.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(LANGUAGE_TYPE)

namespace {

const QString kDeviceIp = QStringLiteral("10.78.9.5");
// A user other than root, whose session meets files of root's.
constexpr uid_t kOtherUser = 65534;
const QString kOtherIp = QStringLiteral("10.78.9.6");

const char* const kNoDevice = "No device is selected. Choose one on the DESTINATION page first.";
const char* const kOffLine = "The selected device is off line. Nothing was sent.";
const char* const kResetCompleted = "Factory Reset Completed, Please Restart The Machine";
const char* const kResetNotConfirmed = "The device did not confirm the factory reset.";

using pagehub::codes;
using pagehub::Sent;

// Answers the next file dialog once it is open: chooses `path`, or cancels
// the dialog when `path` is empty. The dialog is the program's own, run by
// QFileDialog::getOpenFileName / getSaveFileName; only the choice is the test's.
void answerFileDialog(QObject* context, const QString& path, QString* caption = nullptr, int tries = 200)
{
    QTimer::singleShot(10, context, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                answerFileDialog(context, path, caption, tries - 1);
            return;
        }
        if (caption)
            *caption = dialog->windowTitle() + QLatin1Char('|') + dialog->nameFilters().join(QLatin1Char(';'));
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the dialog's file name field, as the operator would.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        else
            dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class TestMiscPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageAtStart();
    void takeModeButtons();
    void durationTexts_data();
    void durationTexts();
    void globalReportShowsWithoutSending_data();
    void globalReportShowsWithoutSending();
    void syncLockButtons();
    void testPatternEntries_data();
    void testPatternEntries();
    void testPatternStatus_data();
    void testPatternStatus();
    void factoryResetConfirmedByDevice();
    void factoryResetTimesOut();
    void factoryResetCompletionNeedsTheAcknowledgement_data();
    void factoryResetCompletionNeedsTheAcknowledgement();
    void factoryResetCancelled();
    void operationsThatCannotBeSent_data();
    void operationsThatCannotBeSent();
    void inquiryEndsOnEndReport();
    void inquiryTimesOutEvenWhenCancelled();
    void inquiryBehindAnotherFrameDoesNotTimeOut();
    void uploadSendsFourLongFrames();
    void uploadPartsTheRingCannotTake();
    void uploadUnderWayNamesWhatIsNotAcknowledged();
    void readWaitsForAnUploadGivenUp();
    void readLostAtAGiveUpIsMadeAgainOnce_data();
    void readLostAtAGiveUpIsMadeAgainOnce();
    void languageButtons();
    void statusPanelReplacesControls();
    void saveProjectThroughTheDialog();
    void saveProjectFailureIsShown();
    void openProjectMakesItCurrent();
    void openProjectWhoseSettingsSyncFails();
    void openProjectOverSettingsNotRead_data();
    void openProjectOverSettingsNotRead();
    void projectDialogsCancelled();
    void openProjectFileLoadsTheRecord();

private:
    // Dispatches a report from the selected device (or from `ip`).
    void report(uint16_t cmd, const sim::Payload& p, const QString& ip = kDeviceIp)
    {
        pagehub::report(*_hub, cmd, p, ip);
    }
    MachineData& record() { return *_hub->GetCurrentMachineData(); }
    QPushButton* button(const char* name) const { return _page->findChild<QPushButton*>(name); }
    QComboBox* combo() const { return _page->findChild<QComboBox*>("comboBox"); }
    QSlider* slider() const { return _page->testPatternSlider()->findChild<QSlider*>(); }
    QLineEdit* sliderField() const { return _page->testPatternSlider()->findChild<QLineEdit*>(); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void selectDevice(bool onLine)
    {
        pagehub::addDevice(*_hub, kDeviceIp);
        _hub->SelectMachine(kDeviceIp);
        bMOnLine = onLine;
    }

    FakeClock _clock;
    std::unique_ptr<MiddleHandler> _hub;
    std::unique_ptr<MiscDlg> _page;
    QTemporaryDir _home; // HOME of this run: the settings file lies in its Documents
};

void TestMiscPage::initTestCase()
{
    QVERIFY(_home.isValid());
    qputenv("HOME", _home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (_home.path() + QStringLiteral("/.config")).toLocal8Bit());
    QCOMPARE(SettingsFilePath(), _home.path() + QStringLiteral("/Documents/Config417.xml"));
    QLoggingCategory::setFilterRules(QStringLiteral("kov.devices.debug=true"));
    KovInitResources();
    qRegisterMetaType<LANGUAGE_TYPE>("LANGUAGE_TYPE");
}

void TestMiscPage::init()
{
    _hub = std::make_unique<MiddleHandler>(nullptr, &_clock, false);
    _page = std::make_unique<MiscDlg>(nullptr, _hub.get());
    _page->resize(1300, 700);
    _page->show();
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
    selectDevice(true);
}

void TestMiscPage::cleanup()
{
    boxes::closeAll();
    _page.reset();
    _hub.reset();
    bMOnLine = false;
}

void TestMiscPage::pageAtStart()
{
    QCOMPARE(_page->objectName(), QStringLiteral("MiscDlg"));
    QVERIFY(button("pushButton_5")->isChecked());  // Swap
    QVERIFY(button("pushButton_8")->isChecked());  // FreeRun
    QVERIFY(button("pushButton_11")->isChecked()); // English
    QVERIFY(!button("pushButton_18")->isEnabled()); // Rebuild Test Pattern
    for (const char* hidden : {"pushButton_2", "pushButton_3", "pushButton_7"})
        QVERIFY2(!button(hidden)->isVisible(), hidden);
    QVERIFY(!_page->findChild<QLabel*>("label_2")->isVisible()); // T-Bar
    QVERIFY(!_page->statusPanel()->isVisible());
    QCOMPARE(combo()->count(), MiscDlg::kDurationCount);
    QCOMPARE(combo()->currentIndex(), 0);
    QCOMPARE(_page->testPatternSlider()->objectName(), QStringLiteral("0"));
    QCOMPARE(sliderField()->text(), QStringLiteral("OFF"));
    QCOMPARE(slider()->maximum(), MiscDlg::kTestPatternMax);
    QVERIFY(!_page->progressDialog()->isVisible());
    QVERIFY(pagehub::frames(*_hub).isEmpty());
}

void TestMiscPage::takeModeButtons()
{
    record().DW_DurationTime = 4;
    click("pushButton_6"); // Edit
    click("pushButton_5"); // Swap
    const QVector<Sent> sent = pagehub::frames(*_hub);
    QCOMPARE(codes(sent), (QVector<uint16_t>{0x080F, 0x080F}));
    QCOMPARE(sent[0].p[0], uint8_t(2));
    QCOMPARE(sent[0].p[1], uint8_t(4));
    QCOMPARE(sent[1].p[0], uint8_t(0));
    QCOMPARE(sent[1].p[2], uint8_t(0x55));
    QCOMPARE(record().DW_TakeMode, 0);
    QVERIFY(button("pushButton_5")->isChecked());
    QVERIFY(!button("pushButton_6")->isChecked());
}

void TestMiscPage::durationTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    const char* texts[] = {"0 S", "0.35 S", "0.5 S", "1 S", "2 S", "3 S"};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(texts[i]) << i << QString::fromLatin1(texts[i]);
}

void TestMiscPage::durationTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(combo()->itemText(index), text);

    // Chosen with the keyboard, one step at a time: each step is sent with the
    // take mode as it stands.
    record().DW_TakeMode = 2;
    combo()->setFocus();
    for (int k = 0; k < index; ++k)
        QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(combo()->currentText(), text);
    QCOMPARE(record().DW_DurationTime, index);
    QCOMPARE(record().DW_TakeMode, 2);
    const QVector<Sent> sent = pagehub::frames(*_hub);
    QCOMPARE(sent.size(), index);
    for (int k = 0; k < index; ++k) {
        QCOMPARE(sent[k].cmd, uint16_t(0x080F));
        QCOMPARE(sent[k].p[0], uint8_t(2));
        QCOMPARE(sent[k].p[1], uint8_t(k + 1));
    }
}

void TestMiscPage::globalReportShowsWithoutSending_data()
{
    QTest::addColumn<int>("takeMode");
    QTest::addColumn<int>("genlock");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("checkedTake");
    QTest::addColumn<QString>("checkedSync");
    QTest::addColumn<QString>("durationText");

    QTest::newRow("edit, genlock, 2 S") << 2 << 2 << 4 << "pushButton_6" << "pushButton_10" << "2 S";
    QTest::newRow("swap, layer 1, 0.35 S") << 0 << 1 << 1 << "pushButton_5" << "pushButton_9" << "0.35 S";
    // Values the page has no button for leave the buttons as they were.
    QTest::newRow("take mode 1, lock 7") << 1 << 7 << 3 << "pushButton_5" << "pushButton_8" << "1 S";
    QTest::newRow("duration 9 is not shown") << 2 << 0 << 9 << "pushButton_6" << "pushButton_8" << "0 S";
}

void TestMiscPage::globalReportShowsWithoutSending()
{
    QFETCH(int, takeMode);
    QFETCH(int, genlock);
    QFETCH(int, duration);
    QFETCH(QString, checkedTake);
    QFETCH(QString, checkedSync);
    QFETCH(QString, durationText);

    sim::SimState device;
    device.global.takeMode = uint8_t(takeMode);
    device.global.genlock = uint8_t(genlock);
    device.global.durationTime = uint8_t(duration);
    device.global.tbarEn = 1;
    report(sim::kRepGlobal, device.globalReport());

    QVERIFY(_page->findChild<QPushButton*>(checkedTake)->isChecked());
    QVERIFY(_page->findChild<QPushButton*>(checkedSync)->isChecked());
    QCOMPARE(combo()->currentText(), durationText);
    QVERIFY(button("pushButton_7")->isChecked()); // the hidden T-bar toggle follows too
    QVERIFY(pagehub::frames(*_hub).isEmpty());

    // The next change of the operator's own is sent again.
    const int next = (combo()->currentIndex() + 1) % MiscDlg::kDurationCount;
    combo()->setFocus();
    QTest::keyClick(combo(), next == 0 ? Qt::Key_Home : Qt::Key_Down);
    QCOMPARE(codes(pagehub::frames(*_hub)), QVector<uint16_t>{0x080F});
    QCOMPARE(pagehub::frames(*_hub).front().p[1], uint8_t(next));
}

void TestMiscPage::syncLockButtons()
{
    const char* buttons[] = {"pushButton_9", "pushButton_10", "pushButton_8"};
    const uint8_t values[] = {1, 2, 0};
    for (const char* b : buttons)
        click(b);
    const QVector<Sent> sent = pagehub::frames(*_hub);
    QCOMPARE(codes(sent), (QVector<uint16_t>{0x0817, 0x0817, 0x0817}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent[i].p[0], values[i]);
        QCOMPARE(sent[i].p[1], uint8_t(0x55));
    }
    QCOMPARE(int(record().B_Genlock), 0);
}

void TestMiscPage::testPatternEntries_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sent");

    QTest::newRow("a pattern") << "42" << "42" << 42;
    QTest::newRow("above the range") << "200" << "111" << 111;
    QTest::newRow("below the range shows OFF") << "-5" << "OFF" << 0;
    QTest::newRow("OFF typed") << "OFF" << "OFF" << 0;
    QTest::newRow("a fraction is cut") << "12.7" << "12" << 12;
}

void TestMiscPage::testPatternEntries()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, sent);

    // Start from pattern 7 so that every entry is a change.
    slider()->setFocus();
    for (int k = 0; k < 7; ++k)
        QTest::keyClick(slider(), Qt::Key_Right);
    QVector<Sent> steps = pagehub::frames(*_hub);
    QCOMPARE(steps.size(), 7);
    QCOMPARE(steps.last().cmd, uint16_t(0x0803));
    QCOMPARE(steps.last().p[0], uint8_t(7));

    sliderField()->selectAll();
    QTest::keyClicks(sliderField(), typed);
    QTest::keyClick(sliderField(), Qt::Key_Return);
    QCOMPARE(sliderField()->text(), shown);
    steps = pagehub::frames(*_hub);
    QCOMPARE(steps.size(), 8);
    QCOMPARE(steps.last().cmd, uint16_t(0x0803));
    QCOMPARE(int(steps.last().p[0]), sent);
}

void TestMiscPage::testPatternStatus_data()
{
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<bool>("sliderEnabled");
    QTest::addColumn<bool>("rebuildEnabled");

    QTest::newRow("pattern off: rebuild offered") << 0 << 0 << false << true;
    QTest::newRow("pattern on") << 1 << 0 << true << false;
    QTest::newRow("unknown status changes nothing") << 7 << 0 << true << false;
}

void TestMiscPage::testPatternStatus()
{
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(bool, sliderEnabled);
    QFETCH(bool, rebuildEnabled);

    report(sim::kCmdIndieStatus, sim::SimState::testPatternStatusReport(uint8_t(p1), uint8_t(p2), 0));
    QCOMPARE(slider()->isEnabled(), sliderEnabled);
    QCOMPARE(sliderField()->isEnabled(), sliderEnabled);
    QCOMPARE(button("pushButton_18")->isEnabled(), rebuildEnabled);

    // A rebuild is driven by the device: 0 starts it, 50 moves it, 100 ends
    // it, and nothing times out.
    QProgressDialog* bar = _page->progressDialog();
    report(sim::kCmdIndieStatus, sim::SimState::testPatternStatusReport(0, 1, 0));
    QCOMPARE(bar->labelText(), QStringLiteral("ReBuild Test Pattern Data."));
    QCOMPARE(bar->value(), 0);
    QVERIFY(!_page->progress()->timer()->isActive());
    report(sim::kCmdIndieStatus, sim::SimState::testPatternStatusReport(0, 1, 50));
    QCOMPARE(bar->value(), 50);
    report(sim::kCmdIndieStatus, sim::SimState::testPatternStatusReport(0, 1, 250)); // not a percentage
    QCOMPARE(bar->value(), 50);
    report(sim::kCmdIndieStatus, sim::SimState::testPatternStatusReport(0, 1, 100));
    QVERIFY(!bar->isVisible());
    QCOMPARE(bar->value(), -1); // reset: the run is over
    QVERIFY(boxes::visible().isEmpty());
    // "Rebuild Test Pattern " has no frame of its own.
    QVERIFY(pagehub::frames(*_hub).isEmpty());
}

void TestMiscPage::factoryResetConfirmedByDevice()
{
    QString question;
    boxes::answerNext(this, QMessageBox::Ok, &question);
    click("pushButton_4");
    QVERIFY(question.contains(QStringLiteral("Factory Reset?")));

    const QVector<Sent> sent = pagehub::frames(*_hub);
    QCOMPARE(codes(sent), QVector<uint16_t>{0x0806});
    QCOMPARE(sent[0].p[0], uint8_t(0));
    QCOMPARE(sent[0].p[1], uint8_t(0x55));
    QVERIFY(_page->progress()->timer()->isActive());
    QCOMPARE(_page->progress()->timer()->interval(), 80); // 100 ticks: 8 s
    QCOMPARE(_page->progressDialog()->labelText(), QStringLiteral("Reset Factory..."));

    // Some ticks later the device says it is done: the bar closes, no notice.
    holdTicks(_page->progress()->timer());
    for (int k = 0; k < 25; ++k)
        _page->progress()->tick();
    report(sim::kCmdIndieStatus, sim::SimState::resetStatusReport(1));
    QVERIFY(!_page->progress()->timer()->isActive());
    QCOMPARE(_page->progress()->count(), 100);
    QVERIFY(boxes::visible().isEmpty());
}

void TestMiscPage::factoryResetTimesOut()
{
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_4");
    QCOMPARE(codes(pagehub::frames(*_hub)), QVector<uint16_t>{0x0806});

    // The device acknowledges the reset, then stays silent: the 100th tick
    // (8 s) ends the bar with the notice.
    QVERIFY(pagehub::acknowledgeNext(*_hub));
    holdTicks(_page->progress()->timer());
    for (int k = 0; k < 99; ++k)
        _page->progress()->tick();
    QVERIFY(boxes::visible().isEmpty());
    _page->progress()->tick();
    QVERIFY(!_page->progress()->timer()->isActive());
    QCOMPARE(_page->progress()->count(), 100);
    QCOMPARE(boxes::visible().size(), 1);
    QVERIFY(boxes::showing(QStringLiteral("Factory Reset Completed, Please Restart The Machine")));
    // A notice: it does not block, and the record and selection are as before.
    QVERIFY(!boxes::visible().front()->isModal());
    QCOMPARE(_hub->GetCurrentMachineIp(), kDeviceIp);
}

void TestMiscPage::factoryResetCompletionNeedsTheAcknowledgement_data()
{
    // Progress ticks (80 ms each) at which the device acknowledges the reset
    // frame, the link gives it up after its four sends, or the device reports
    // a reset under way (0: before the first tick; -1: never), and the ticks
    // at which the completion or the failure is told (-1: never).
    QTest::addColumn<int>("ackAt");
    QTest::addColumn<int>("giveUpAt");
    QTest::addColumn<int>("deviceReportsResetAt");
    QTest::addColumn<int>("completedAt");
    QTest::addColumn<int>("notConfirmedAt");

    QTest::newRow("acknowledged at once") << 0 << -1 << -1 << 100 << -1;
    QTest::newRow("acknowledged after its 8 s: told then") << 130 << -1 << -1 << 130 << -1;
    QTest::newRow("given up after its 8 s") << -1 << 150 << -1 << -1 << 150;
    QTest::newRow("given up while the bar runs") << -1 << 40 << -1 << -1 << 40;
    // The device's own report of the reset is its word: no acknowledgement needed.
    QTest::newRow("the device reports the reset under way") << -1 << 150 << 10 << 109 << -1;
}

void TestMiscPage::factoryResetCompletionNeedsTheAcknowledgement()
{
    QFETCH(int, ackAt);
    QFETCH(int, giveUpAt);
    QFETCH(int, deviceReportsResetAt);
    QFETCH(int, completedAt);
    QFETCH(int, notConfirmedAt);

    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_4");
    QCOMPARE(codes(pagehub::frames(*_hub)), QVector<uint16_t>{0x0806});
    int completed = -1;
    int notConfirmed = -1;
    for (int k = 0; k <= 200; ++k) {
        if (k == deviceReportsResetAt)
            report(sim::kCmdIndieStatus, sim::SimState::resetStatusReport(0));
        if (k == ackAt)
            QVERIFY(pagehub::acknowledgeNext(*_hub));
        if (k == giveUpAt)
            pagehub::giveUp(*_hub, _clock);
        if (k > 0 && _page->progress()->timer()->isActive()) {
            holdTicks(_page->progress()->timer());
            _page->progress()->tick();
        }
        if (completed < 0 && boxes::showing(QString::fromLatin1(kResetCompleted)))
            completed = k;
        if (notConfirmed < 0 && boxes::showing(QString::fromLatin1(kResetNotConfirmed)))
            notConfirmed = k;
    }
    QCOMPARE(completed, completedAt);
    QCOMPARE(notConfirmed, notConfirmedAt);
    // One notice, and the bar is gone.
    QCOMPARE(boxes::visible().size(), 1);
    QVERIFY(!boxes::visible().front()->isModal());
    QVERIFY(!_page->progress()->timer()->isActive());
    QVERIFY(!_page->progressDialog()->isVisible());
}

void TestMiscPage::factoryResetCancelled()
{
    for (int answer : {int(QMessageBox::Cancel), 0}) {
        boxes::answerNext(this, answer);
        click("pushButton_4");
        QVERIFY(pagehub::frames(*_hub).isEmpty());
        QVERIFY(!_page->progress()->timer()->isActive());
    }
}

void TestMiscPage::operationsThatCannotBeSent_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("onLine");
    // The device was selected and on line when the question came, and it
    // changed while it asked (off line, or a new search emptied the list).
    QTest::addColumn<bool>("meanwhile");
    QTest::addColumn<QString>("notice");

    QTest::newRow("factory reset, off line") << "pushButton_4" << true << false << false << kOffLine;
    QTest::newRow("factory reset, nothing selected") << "pushButton_4" << false << false << false << kNoDevice;
    QTest::newRow("download, nothing selected") << "pushButton_16" << false << false << false << kNoDevice;
    QTest::newRow("upload, off line") << "pushButton_17" << true << false << false << kOffLine;
    QTest::newRow("upload, nothing selected") << "pushButton_17" << false << true << false << kNoDevice;
    // The answer gets the notice the button gives then. (A read still goes
    // to a device off line: the inquiry is how it comes back.)
    QTest::newRow("factory reset, off line while it asks") << "pushButton_4" << true << false << true << kOffLine;
    QTest::newRow("factory reset, list emptied while it asks") << "pushButton_4" << false << true << true << kNoDevice;
    QTest::newRow("download, list emptied while it asks") << "pushButton_16" << false << true << true << kNoDevice;
    QTest::newRow("upload, off line while it asks") << "pushButton_17" << true << false << true << kOffLine;
    QTest::newRow("upload, list emptied while it asks") << "pushButton_17" << false << true << true << kNoDevice;
}

void TestMiscPage::operationsThatCannotBeSent()
{
    QFETCH(QString, buttonName);
    QFETCH(bool, selected);
    QFETCH(bool, onLine);
    QFETCH(bool, meanwhile);
    QFETCH(QString, notice);

    const auto change = [&] {
        if (!selected)
            _hub->SelectMachine(QString());
        bMOnLine = onLine;
    };
    if (meanwhile) {
        QString asked;
        boxes::answerNext(this, QMessageBox::Ok, &asked, change);
        QTest::mouseClick(_page->findChild<QPushButton*>(buttonName), Qt::LeftButton);
        QVERIFY(asked.endsWith(QLatin1Char('?')));
    } else {
        // No question is asked: the notice comes at once and nothing runs.
        change();
        QTest::mouseClick(_page->findChild<QPushButton*>(buttonName), Qt::LeftButton);
    }
    QCOMPARE(boxes::visible().size(), 1);
    QVERIFY2(boxes::showing(notice), qPrintable(boxes::visibleTexts().join(" / ")));
    QVERIFY(!boxes::visible().front()->isModal());
    QVERIFY(pagehub::frames(*_hub).isEmpty());
    QVERIFY(!_page->progress()->timer()->isActive());
    QVERIFY(!_page->progressDialog()->isVisible());

    // The public operations refuse the same way (the Windows panel hot-plug
    // calls the inquiry directly).
    if (buttonName == QLatin1String("pushButton_16"))
        QVERIFY(!_page->InquireMachineData());
    if (buttonName == QLatin1String("pushButton_17"))
        QVERIFY(!_page->SendDataToMachine());
    QVERIFY(pagehub::frames(*_hub).isEmpty());
}

void TestMiscPage::inquiryEndsOnEndReport()
{
    // Off line is fine: the inquiry is how a device comes back.
    bMOnLine = false;
    ExLocalIPStr = QStringLiteral("10.78.9.1");
    QString question;
    boxes::answerNext(this, QMessageBox::Ok, &question);
    click("pushButton_16");
    QVERIFY(question.contains(QStringLiteral("Get Destination Data?")));

    const QVector<Sent> sent = pagehub::frames(*_hub);
    QCOMPARE(codes(sent), (QVector<uint16_t>{0x0401, 0x0800}));
    QCOMPARE((QVector<uint8_t>{sent[0].p[0], sent[0].p[1], sent[0].p[2], sent[0].p[3]}),
             (QVector<uint8_t>{10, 78, 9, 1}));
    QCOMPARE(_page->progress()->timer()->interval(), 60); // 100 ticks: 6 s
    QCOMPARE(_page->progressDialog()->labelText(), QStringLiteral("Inquire Machine Data."));

    // An end report from another device does not end it; the selected one's does.
    sim::Payload end = sim::blankPayload();
    end[2] = 0xAA;
    pagehub::addDevice(*_hub, kOtherIp);
    report(sim::kCmdAllCmdEnd, end, kOtherIp);
    QVERIFY(_page->progress()->timer()->isActive());
    report(sim::kCmdAllCmdEnd, end);
    QVERIFY(!_page->progress()->timer()->isActive());
    QCOMPARE(_page->progress()->count(), 100);
    // Closed for good although it had not shown itself yet: it will not pop
    // up later, stuck at a value.
    QCOMPARE(_page->progressDialog()->value(), -1);
    QVERIFY(boxes::visible().isEmpty());
}

void TestMiscPage::inquiryTimesOutEvenWhenCancelled()
{
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_16");
    holdTicks(_page->progress()->timer());
    _page->progress()->tick();
    _page->progressDialog()->cancel(); // Cancel only hides the bar
    for (int k = 0; k < 98; ++k)
        _page->progress()->tick();
    QVERIFY(boxes::visible().isEmpty());
    _page->progress()->tick(); // the 100th tick, 6 s after the start
    QVERIFY(!_page->progress()->timer()->isActive());
    QVERIFY(boxes::showing(QStringLiteral("Inquire Machine Data Timeout.")));
    QCOMPARE(codes(pagehub::frames(*_hub)), (QVector<uint16_t>{0x0401, 0x0800})); // nothing resent by the page

    // The next run's bar is not held back by the old Cancel.
    boxes::closeAll();
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_16");
    QVERIFY(!_page->progressDialog()->wasCanceled());
    QVERIFY(_page->progress()->timer()->isActive());
}

void TestMiscPage::inquiryBehindAnotherFrameDoesNotTimeOut()
{
    // A command to another processor is on the wire, unanswered: the read
    // waits behind it, and its bar starts over instead of running out.
    unsigned char payload[32];
    std::memset(payload, 0x55, sizeof payload);
    QVERIFY(_hub->SendUdpCmd(0x0810, payload, kOtherIp, 0x28, 0x38) != 0);
    _hub->HandlerSendCmdBuff();
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_16");
    QCOMPARE(codes(pagehub::frames(*_hub)), (QVector<uint16_t>{0x0810, 0x0401, 0x0800}));
    QVERIFY(_hub->InquiryWaiting(kDeviceIp));
    for (int k = 0; k < 100; ++k) {
        holdTicks(_page->progress()->timer());
        _page->progress()->tick();
    }
    QVERIFY(boxes::visible().isEmpty());
    QVERIFY(_page->progress()->timer()->isActive());
    QCOMPARE(_page->progress()->count(), 0);

    // Once the inquiry itself is on the wire, the device's silence runs it out.
    for (int frame = 0; frame < 2; ++frame)
        QVERIFY(pagehub::acknowledgeNext(*_hub));
    _hub->HandlerSendCmdBuff();
    QCOMPARE(_hub->frameOnWire().bytes.at(4), char(0x00));
    QCOMPARE(_hub->frameOnWire().bytes.at(5), char(0x08));
    QVERIFY(!_hub->InquiryWaiting(kDeviceIp));
    for (int k = 0; k < 100; ++k) {
        holdTicks(_page->progress()->timer());
        _page->progress()->tick();
    }
    QVERIFY(!_page->progress()->timer()->isActive());
    QVERIFY(boxes::showing(QStringLiteral("Inquire Machine Data Timeout.")));
}

void TestMiscPage::uploadSendsFourLongFrames()
{
    // Signals on inputs 1 and 7 only: the crop part carries two frames.
    record().InputPortCfg[1].B_InputPortExist = 1;
    record().InputPortCfg[7].B_InputPortExist = 1;
    record().DW_TakeMode = 2;
    record().DW_DurationTime = 3;

    QString question;
    boxes::answerNext(this, QMessageBox::Ok, &question);
    click("pushButton_17");
    QVERIFY(question.contains(QStringLiteral("Send To Destination Data?")));

    const QVector<Sent> sent = pagehub::frames(*_hub);
    QCOMPARE(codes(sent), (QVector<uint16_t>{0x0402, 0x0402, 0x0402, 0x0402}));
    const int counts[] = {8, 2, 5, 18};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(sent[i].isLong);
        QCOMPARE(sent[i].count, counts[i]);
        QCOMPARE(int(sent[i].inner.size()), counts[i]);
    }
    QCOMPARE(sent[0].inner[0].cmd, uint16_t(0x080F));
    QCOMPARE(sent[0].inner[0].bytes[6], uint8_t(2));
    QCOMPARE(sent[0].inner[0].bytes[7], uint8_t(3));
    QCOMPARE(sent[1].inner[0].bytes[6 + 31], uint8_t(1));
    QCOMPARE(sent[1].inner[1].bytes[6 + 31], uint8_t(7));
    QCOMPARE(sent[2].inner[0].cmd, uint16_t(0x080A));
    QCOMPARE(sent[3].inner[17].cmd, uint16_t(0x080D));
    // No progress: nothing waits for the device.
    QVERIFY(!_page->progress()->timer()->isActive());
    QVERIFY(boxes::visible().isEmpty());

    // Cancel sends nothing.
    boxes::answerNext(this, QMessageBox::Cancel);
    click("pushButton_17");
    QCOMPARE(pagehub::frames(*_hub).size(), 4);
}

void TestMiscPage::uploadPartsTheRingCannotTake()
{
    // The link's ring of long frames has room for two more: the last two
    // parts are never queued, and the operator hears of it at once.
    std::vector<unsigned char> body(1344, 0x55);
    for (int i = 0; i < MiddleHandler::kLongSlots - 2; ++i)
        QVERIFY(_hub->SendUdpCmd(CMD_LONG_FRAME, body.data(), 0, kDeviceIp) != 0);
    LogCapture log;
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_17");
    QCOMPARE(_page->uploadPartsOnTheirWay(), 2);
    QCOMPARE(pagehub::frames(*_hub).size(), MiddleHandler::kLongSlots);
    QCOMPARE(boxes::visible().size(), 1);
    QVERIFY2(boxes::countUnfinishedUpload({"Output Resolution", "Layers"}) == 1,
             qPrintable(boxes::visibleTexts().join(" / ")));
    QCOMPARE(log.count(QStringLiteral("Upload to 10.78.9.5 did not finish: Output Resolution, Layers not queued "
                                      "(the link's ring of long frames is full)")),
             1);
}

void TestMiscPage::uploadUnderWayNamesWhatIsNotAcknowledged()
{
    // What leaving tells while an upload is on its way: the parts the device
    // has not acknowledged yet, in the box's two wordings.
    QVERIFY(_page->uploadUnderWay().isEmpty());
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_17");
    QCOMPARE(_page->uploadUnderWay(),
             (QStringList{"Send Data To Destination has not finished. Not yet confirmed by the device: Global "
                          "Settings, Input Crop, Output Resolution, Layers.",
                          "Send Data To Destination has not finished."}));
    QVERIFY(pagehub::acknowledgeNext(*_hub));
    QVERIFY(pagehub::acknowledgeNext(*_hub));
    QCOMPARE(_page->uploadUnderWay().value(0),
             QStringLiteral("Send Data To Destination has not finished. Not yet confirmed by the device: Output "
                            "Resolution, Layers."));
    pagehub::giveUp(*_hub, _clock);
    QVERIFY(_page->uploadUnderWay().isEmpty());
    QVERIFY(boxes::countUnfinishedUpload({"Output Resolution", "Layers"}) == 1);
}

void TestMiscPage::readWaitsForAnUploadGivenUp()
{
    // The upload's first part goes out (nowhere: no socket is bound) and is
    // never acknowledged; a read asked for meanwhile waits for the upload.
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_17");
    _hub->HandlerSendCmdBuff();
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_16");
    QVERIFY(_page->inquiryWaitsForUpload());
    QCOMPARE(codes(pagehub::frames(*_hub)), (QVector<uint16_t>{0x0402, 0x0402, 0x0402, 0x0402}));
    QCOMPARE(_page->progressDialog()->labelText(), QStringLiteral("Inquire Machine Data."));
    QVERIFY(!_page->progress()->timer()->isActive()); // it does not run out while it waits

    // Four sends, then the link gives up: the operator is told, and the read
    // goes out at once, with its bar running.
    int toldEarly = 0;
    pagehub::giveUp(*_hub, _clock, [&] { toldEarly += boxes::visible().size(); });
    QCOMPARE(toldEarly, 0);
    QCOMPARE(boxes::countUnfinishedUpload({"Global Settings", "Input Crop", "Output Resolution", "Layers"}), 1);
    QVERIFY(!_page->inquiryWaitsForUpload());
    QCOMPARE(_page->uploadPartsOnTheirWay(), 0);
    QCOMPARE(codes(pagehub::frames(*_hub)), (QVector<uint16_t>{0x0401, 0x0800}));
    QVERIFY(_page->progress()->timer()->isActive());
    QCOMPARE(_page->progress()->timer()->interval(), MiscDlg::kInquireTickMs);
    QCOMPARE(_page->timeoutNotice(), QStringLiteral("Inquire Machine Data Timeout."));
}

void TestMiscPage::readLostAtAGiveUpIsMadeAgainOnce_data()
{
    // During an upload that the processor never acknowledges, another page
    // reads a processor (the DESTINATION page's host address and inquiry):
    // they wait behind the upload, and the give-up drops them. The selected
    // processor's read is made again after it, once, whoever owed it.
    QTest::addColumn<QString>("readIp");
    QTest::addColumn<bool>("miscReadWaits"); // "Get Destination Data" asked for during the upload too
    QTest::addColumn<bool>("readAgain");

    QTest::newRow("the selected processor's read") << kDeviceIp << false << true;
    QTest::newRow("and the MISC page's own read") << kDeviceIp << true << true;
    QTest::newRow("another processor's read") << kOtherIp << false << false;
}

void TestMiscPage::readLostAtAGiveUpIsMadeAgainOnce()
{
    QFETCH(QString, readIp);
    QFETCH(bool, miscReadWaits);
    QFETCH(bool, readAgain);

    ExLocalIPStr = QStringLiteral("10.78.9.1");
    boxes::answerNext(this, QMessageBox::Ok);
    click("pushButton_17");
    _hub->HandlerSendCmdBuff(); // the first part goes out, never to be acknowledged
    SendMachineCmd(nullptr, SCM_SET_HOST_IP, nullptr, readIp, _hub.get());
    SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, readIp, _hub.get());
    if (miscReadWaits) {
        boxes::answerNext(this, QMessageBox::Ok);
        click("pushButton_16");
        QVERIFY(_page->inquiryWaitsForUpload());
    }
    LogCapture log;
    pagehub::giveUp(*_hub, _clock);

    const QVector<Sent> queued = pagehub::frames(*_hub);
    if (!readAgain) {
        QVERIFY(queued.isEmpty());
        return;
    }
    QCOMPARE(codes(queued), (QVector<uint16_t>{0x0401, 0x0800}));
    for (const Sent& f : queued)
        QCOMPARE(f.ip, kDeviceIp);
    QCOMPARE((QVector<uint8_t>{queued[0].p[0], queued[0].p[1], queued[0].p[2], queued[0].p[3]}),
             (QVector<uint8_t>{10, 78, 9, 1}));
    QCOMPARE(log.countContaining(QStringLiteral("it is made again")), miscReadWaits ? 0 : 1);
    QCOMPARE(_page->progress()->timer()->isActive(), miscReadWaits);
}

void TestMiscPage::languageButtons()
{
    QSignalSpy spy(_page.get(), &MiscDlg::sigLanguageChange);
    click("pushButton_12");
    click("pushButton_13");
    click("pushButton_11");
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy[0][0].value<LANGUAGE_TYPE>(), LANGUAGE_CHINESE);
    QCOMPARE(spy[1][0].value<LANGUAGE_TYPE>(), LANGUAGE_CHINESETRAD);
    QCOMPARE(spy[2][0].value<LANGUAGE_TYPE>(), LANGUAGE_ENGLISH);
    QVERIFY(button("pushButton_11")->isChecked());
    QVERIFY(!button("pushButton_12")->isChecked());
    QVERIFY(pagehub::frames(*_hub).isEmpty());
}

void TestMiscPage::statusPanelReplacesControls()
{
    const QList<QGroupBox*> groups = _page->findChildren<QGroupBox*>();
    QCOMPARE(groups.size(), 5);
    click("pushButton");
    StatusInfoDlg* panel = _page->statusPanel();
    QVERIFY(panel->isVisible());
    for (const char* b : {"pushButton", "pushButton_4"})
        QVERIFY2(!button(b)->isVisible(), b);
    for (QGroupBox* g : groups)
        QVERIFY2(!g->isVisible(), qPrintable(g->title()));

    // The panel's title bar has only its close button; it brings the controls back.
    auto* bar = panel->findChild<TitleBar*>();
    QVERIFY(bar);
    QList<QPushButton*> barButtons = bar->findChildren<QPushButton*>();
    QCOMPARE(barButtons.size(), 1);
    QSignalSpy closed(panel, &StatusInfoDlg::DlgClose);
    QTest::mouseClick(barButtons.front(), Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!panel->isVisible());
    for (const char* b : {"pushButton", "pushButton_4"})
        QVERIFY2(button(b)->isVisible(), b);
    for (const char* b : {"pushButton_2", "pushButton_3"})
        QVERIFY2(!button(b)->isVisible(), b);
    for (QGroupBox* g : groups)
        QVERIFY2(g->isVisible(), qPrintable(g->title()));
}

void TestMiscPage::saveProjectThroughTheDialog()
{
    // The current project stays what the settings file says.
    QVERIFY(SetCurProjectFile(QStringLiteral("/somewhere/current.KPro")));
    const QByteArray settings = readAll(SettingsFilePath());
    QVERIFY(!settings.isEmpty());

    record().B_BrightLevel = 9;
    record().Logo[2].W_Hact = 640;
    const QString file = _home.path() + QStringLiteral("/show.KPro");
    QString caption;
    LogCapture log;
    answerFileDialog(this, file, &caption);
    click("pushButton_15");
    QCOMPARE(caption, QStringLiteral("save as|Config Files (*.KPro)"));
    QCOMPARE(log.count(QStringLiteral("save fileName:") + file), 1);

    MachineData loaded;
    QVERIFY(ProjectFile::Load(loaded, file));
    QCOMPARE(int(loaded.B_BrightLevel), 9);
    QCOMPARE(int(loaded.Logo[2].W_Hact), 640);
    QCOMPARE(readAll(SettingsFilePath()), settings);
    QVERIFY(boxes::visible().isEmpty());
    QVERIFY(pagehub::frames(*_hub).isEmpty());
}

void TestMiscPage::saveProjectFailureIsShown()
{
    // A folder that cannot exist: its parent is a file.
    const QString blocker = _home.path() + QStringLiteral("/plain-file");
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    answerFileDialog(this, blocker + QStringLiteral("/show.KPro"));
    click("pushButton_15");
    QCOMPARE(boxes::visible().size(), 1);
    QVERIFY2(boxes::visibleTexts().front().contains(QStringLiteral("show.KPro")),
             qPrintable(boxes::visibleTexts().front()));
    QVERIFY(!QFile::exists(blocker + QStringLiteral("/show.KPro")));

    // The same for a direct call (the exit's save): the result says why.
    const ProjectFileResult r = _page->SaveProjectFile(blocker + QStringLiteral("/other.KPro"));
    QVERIFY(!r.ok);
    QVERIFY(!r.message.isEmpty());
}

void TestMiscPage::openProjectMakesItCurrent()
{
    const QString file = _home.path() + QStringLiteral("/chosen.KPro");
    QVERIFY(ProjectFile::Save(MachineData(), file));
    QFile::remove(SettingsFilePath());

    QSignalSpy reload(_page.get(), &MiscDlg::sigUIRefreshAll);
    QString caption;
    LogCapture log;
    answerFileDialog(this, file, &caption);
    click("pushButton_14");
    QCOMPARE(caption, QStringLiteral("Open File|Config Files (*.KPro)"));
    QCOMPARE(log.count(QStringLiteral("Open fileName:") + file), 1);
    QCOMPARE(GetCurProjectFile(), file);
    QCOMPARE(reload.size(), 1);
    // Opening only names it: the main window loads it on the signal.
    QVERIFY(pagehub::frames(*_hub).isEmpty());
}

void TestMiscPage::openProjectWhoseSettingsSyncFails()
{
    // The settings file took its place, but the disk reported an error when
    // its name was synced: it names the chosen project, and so the session
    // takes that project too (as the next start will); the operator is told.
    FAULTIO_REQUIRE_LOADED();
    const QString file = _home.path() + QStringLiteral("/chosen.KPro");
    QVERIFY(ProjectFile::Save(MachineData(), file));
    QVERIFY(SetCurProjectFile(QStringLiteral("/somewhere/current.KPro")));
    QSignalSpy reload(_page.get(), &MiscDlg::sigUIRefreshAll);
    {
        faultio::FsyncFault fault(QFileInfo(QFileInfo(SettingsFilePath()).path()).canonicalFilePath());
        _page->OpenAsCurrentProject(file);
    }
    QCOMPARE(GetCurProjectFile(), file);
    QCOMPARE(reload.size(), 1);
    QCOMPARE(_page->chosenProject(), file);
    const QStringList shown = boxes::visibleTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QLatin1String("was written, but the disk reported an error")), qPrintable(shown[0]));
    boxes::closeAll();
}

void TestMiscPage::openProjectOverSettingsNotRead_data()
{
    // What is in the settings file's place ("damaged": a hand edit left a raw
    // "&" in it; "folder": a folder; "root's": root's, mode 0600, and
    // "root's, readable": mode 0644, each in a Documents folder of root's,
    // the program run as another user), and the answer to the question.
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced"); // the settings file names the chosen project now
    QTest::addColumn<bool>("opened");   // the session takes the chosen project
    // Why the settings file cannot be written, as the notice says it (empty:
    // no notice).
    QTest::addColumn<QString>("notice");

    QTest::newRow("damaged, Cancel: kept, nothing opened") << "damaged" << false << true << false << false << "";
    QTest::newRow("damaged, Ok: replaced, the project opened") << "damaged" << true << true << true << true << "";
    // What cannot be replaced is not offered: the project is opened for the
    // session, and the notice says why the next start will not open it.
    QTest::newRow("a folder: not asked, the project opened for this session")
        << "folder" << true << false << false << true << "it is a folder, not a regular file";
    QTest::newRow("root's, unreadable: not asked, the project opened for this session")
        << "root's" << true << false << false << true << "Existing file is not writable";
    QTest::newRow("root's, readable: the project opened for this session")
        << "root's, readable" << true << false << false << true << "Existing file is not writable";
}

void TestMiscPage::openProjectOverSettingsNotRead()
{
    // A settings file the operator may mean to mend is replaced only on the
    // operator's word, which is asked only where it can be replaced.
    QFETCH(QString, place);
    QFETCH(bool, answerOk);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    QFETCH(bool, opened);
    QFETCH(QString, notice);
    const bool roots = place.startsWith(QLatin1String("root's"));
    if (roots && ::geteuid() != 0)
        QSKIP("a file of root's, and another user's session, can be made only as root");

    const QString file = _home.path() + QStringLiteral("/chosen.KPro");
    QVERIFY(ProjectFile::Save(MachineData(), file));
    const QString settings = SettingsFilePath();
    QFile::remove(settings);
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    const QByteArray named = "<PROJECTPATH>/shows/p.KPro</PROJECTPATH>\n";
    if (place == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(settings));
    else if (place == QLatin1String("damaged"))
        QVERIFY(writeAll(settings, "<PROJECTPATH>/shows/Show & Co/p.KPro</PROJECTPATH>\n"));
    else
        QVERIFY(writeAll(settings, named));
    if (roots) {
        QVERIFY(::chmod(QFile::encodeName(settings).constData(), place.endsWith(QLatin1String("readable")) ? 0644 : 0600)
                == 0);
        for (const QString& way : {_home.path(), QFileInfo(settings).path()})
            QVERIFY(::chmod(QFile::encodeName(way).constData(), 0755) == 0);
    }
    const auto cleanup = qScopeGuard([&] {
        boxes::closeAll();
        QDir(settings).removeRecursively();
        QFile::remove(settings);
    });
    const QByteArray before = readAll(settings);
    QSignalSpy reload(_page.get(), &MiscDlg::sigUIRefreshAll);
    QStringList questions;
    {
        BoxAnswer answers(answerOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        // The session of another user where the file is root's: the page's
        // file checks are that user's.
        if (roots) {
            setfsgid(kOtherUser);
            setfsuid(kOtherUser);
        }
        _page->OpenAsCurrentProject(file);
        if (roots) {
            setfsuid(0);
            setfsgid(0);
            QVERIFY(::chmod(QFile::encodeName(_home.path()).constData(), 0700) == 0);
        }
        questions = answers.questions();
    }
    if (asked) {
        QCOMPARE(questions.size(), 1);
        // The box may shorten the path (and break it after its separators),
        // and drop the reason where it has too little room.
        const QString text = QString(questions[0]).remove(QChar(0x200B));
        QVERIFY2(text.startsWith(QLatin1String("Tips|The settings file \""))
                     && text.contains(QLatin1String("Config417.xml\" is damaged (line 1)"))
                     && text.endsWith(QLatin1String(".\nReplace it with a new one?")),
                 qPrintable(text));
    } else {
        QCOMPARE(questions, QStringList());
    }
    QCOMPARE(reload.size(), opened ? 1 : 0);
    QCOMPARE(_page->chosenProject(), opened ? file : QString());
    if (replaced)
        QCOMPARE(GetCurProjectFile(), file);
    else
        QCOMPARE(readAll(settings), before);
    QCOMPARE(QFileInfo(settings).isDir(), place == QLatin1String("folder"));
    // Cancel is the operator's, and a replaced file needs no word; what
    // cannot be written is told, with what becomes of the chosen project
    // (in fewer words where the box has too little room).
    const QStringList shown = boxes::visibleTexts();
    if (notice.isEmpty()) {
        QCOMPARE(shown, QStringList());
        return;
    }
    QCOMPARE(shown.size(), 1);
    const QString text = QString(shown[0]).remove(QChar(0x200B));
    const QString said = text.section(QLatin1Char('"'), 2);
    QVERIFY2((text.startsWith(QLatin1String("Tips|The settings file \""))
              && said == QStringLiteral(" cannot be written (%1), so the next start will not open \"chosen.KPro\".")
                             .arg(notice))
                 || (text.startsWith(QLatin1String("Tips|Settings file \""))
                     && (said == QStringLiteral(": %1. This project will not be remembered.").arg(notice)
                         || said == QLatin1String(" cannot be written: this project will not be remembered."))),
             qPrintable(text));
}

void TestMiscPage::projectDialogsCancelled()
{
    QVERIFY(SetCurProjectFile(QStringLiteral("/somewhere/current.KPro")));
    const QByteArray settings = readAll(SettingsFilePath());
    const QStringList before = QDir(_home.path()).entryList(QDir::Files);
    QSignalSpy reload(_page.get(), &MiscDlg::sigUIRefreshAll);
    LogCapture log;

    answerFileDialog(this, QString());
    click("pushButton_14");
    answerFileDialog(this, QString());
    click("pushButton_15");

    QCOMPARE(reload.size(), 0);
    QCOMPARE(readAll(SettingsFilePath()), settings);
    QCOMPARE(QDir(_home.path()).entryList(QDir::Files), before);
    QCOMPARE(log.count(QStringLiteral("Open fileName:")), 1);
    QCOMPARE(log.count(QStringLiteral("save fileName:")), 1);
    QVERIFY(boxes::visible().isEmpty());
}

void TestMiscPage::openProjectFileLoadsTheRecord()
{
    MachineData saved;
    saved.DW_TakeMode = 2;
    saved.DW_DurationTime = 4;
    saved.B_Genlock = 2;
    const QString file = _home.path() + QStringLiteral("/load.KPro");
    QVERIFY(ProjectFile::Save(saved, file));

    QVERIFY(_page->OpenProjectFile(file));
    QCOMPARE(record().DW_TakeMode, 2);
    QCOMPARE(record().DW_DurationTime, 4);
    // Shown once the main window asks the page to refresh; nothing is sent.
    _page->UiRefreshAll();
    QVERIFY(button("pushButton_6")->isChecked());
    QVERIFY(button("pushButton_10")->isChecked());
    QCOMPARE(combo()->currentText(), QStringLiteral("2 S"));
    QVERIFY(pagehub::frames(*_hub).isEmpty());

    // A damaged file is refused and changes nothing.
    QFile damaged(_home.path() + QStringLiteral("/damaged.KPro"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("<PROJECTDATA><ALLCONFG><TAKEMODE>0");
    damaged.close();
    const ProjectFileResult r = _page->OpenProjectFile(damaged.fileName());
    QVERIFY(!r.ok);
    QVERIFY(!r.message.isEmpty());
    QCOMPARE(record().DW_TakeMode, 2);
}

int main(int argc, char** argv)
{
    // One case makes a sync fail: the fault shim goes into this process.
    faultio::preloadSelf(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMiscPage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_misc_page.moc"
