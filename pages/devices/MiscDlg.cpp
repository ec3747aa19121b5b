/*
 * The MISC tab of a device: take mode and duration, sync lock, test pattern, factory reset,
 * language, a status panel, project files, and reading or sending a device's whole configuration.
 * Each control writes the record of the device the hub has selected and then sends a command
 * through that hub, while the hub's refresh signals bring the device's reports back onto the
 * controls. One TimedProgress serves every long operation, and _run names the operation that owns
 * it so that a time-out or an end report is handled for that run. Uploads are tracked by the
 * tickets the link returns, and an inquiry asked for while parts are unacknowledged waits in
 * _inquiryAfterUpload until _uploadWaiting empties.
 */
#include "MiscDlg.h"
#include "ui_MiscDlg.h"

#include "CustomMsgBox.h"
#include "DevicesLog.h"
#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "SettingsFile.h"
#include "SliderComb.h"
#include "StatusInfoDlg.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QStringList>
#include <QVBoxLayout>

// The combo's items in this order. The combo index is what is stored in DW_DurationTime and sent,
// so reordering or inserting entries changes what every stored duration means.
const char* const MiscDlg::kDurationTexts[MiscDlg::kDurationCount] = {
    "0 S", "0.35 S", "0.5 S", "1 S", "2 S", "3 S",
};

namespace {

// Take-mode values written to DW_TakeMode. On_SigUIRefreshAllCfg maps these same two values back
// to the mode buttons and leaves both buttons as they are for any other value.
constexpr qint32 kTakeModeSwap = 0;
constexpr qint32 kTakeModeEdit = 2;
constexpr int kComboWidth = 200;
constexpr int kToggleWidth = 70;
constexpr int kToggleHeight = 32;
// Minimum passed to TextFitWidth for the general buttons. The three language buttons use
// kLanguageButtonWidth instead.
constexpr int kButtonWidth = 180;
constexpr int kLanguageButtonWidth = 140;
constexpr int kButtonHeight = 30;
constexpr int kButtonTextPadding = 16;

// The parts of an upload, in the order they are sent, with their names.
struct UploadPartText {
    // Only the command type is kept here. The payload comes from the record when SendDataToMachine
    // queues the part.
    SCM_TYPE part;
    const char* name;
};
// SendDataToMachine queues the parts in this order, so notices list them in it. QT_TRANSLATE_NOOP
// under the "MiscDlg" context lets tr() in _partNames find translations, while the log gets the
// untranslated text.
constexpr UploadPartText kUploadParts[] = {
    {SCM_LONG_GLOBAL_CFG, QT_TRANSLATE_NOOP("MiscDlg", "Global Settings")},
    {SCM_LONG_INPUT_CROP, QT_TRANSLATE_NOOP("MiscDlg", "Input Crop")},
    {SCM_LONG_OUTPUT_RESOLUTION, QT_TRANSLATE_NOOP("MiscDlg", "Output Resolution")},
    {SCM_LONG_LAYER_CFG, QT_TRANSLATE_NOOP("MiscDlg", "Layers")},
};

// Linear lookup of a part's untranslated name. Any type not in kUploadParts yields "?", so
// building a notice never fails on an unlisted part.
const char* uploadPartText(SCM_TYPE part)
{
    for (const UploadPartText& p : kUploadParts)
        if (p.part == part)
            return p.name;
    return "?";
}

} // namespace

// A null hub means the program's hub. Every later read, write and send on this page goes through
// the hub chosen here.
MiscDlg::MiscDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::MiscDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    // setupUi must come first because _initData styles the ui widgets. _initData also creates
    // _pStatusDlg, which the last connect needs to be non-null.
    _ui->setupUi(this);
    _initData();
    _initProgress();
    // These string-based connects are checked only at run time. A signature that does not match
    // leaves the slot unconnected, with a warning instead of a compile error.
    connect(_hub, SIGNAL(SigUIRefreshAllCfg()), this, SLOT(On_SigUIRefreshAllCfg()));
    connect(_hub, SIGNAL(SigUIRefreshTestPattern(int,int)), this, SLOT(On_SigUIRefreshTestPattern(int,int)));
    connect(_hub, SIGNAL(SigUIRefreshResetFactory(int)), this, SLOT(On_SigUIRefreshResetFactory(int)));
    connect(_hub, SIGNAL(SigUIRefreshRequstCmdEnd()), this, SLOT(On_SigUIRefreshRequstCmdEnd()));
    connect(_hub, &MiddleHandler::SigLongFrameAcked, this, &MiscDlg::On_SigLongFrameAcked);
    connect(_hub, &MiddleHandler::SigLongFramesGivenUp, this, &MiscDlg::On_SigLongFramesGivenUp);
    connect(_hub, &MiddleHandler::SigShortFrameAcked, this, &MiscDlg::On_SigShortFrameAcked);
    connect(_hub, &MiddleHandler::SigShortFramesGivenUp, this, &MiscDlg::On_SigShortFramesGivenUp);
    connect(_pStatusDlg, SIGNAL(DlgClose()), this, SLOT(onStatusDlgClose()));
}

MiscDlg::~MiscDlg()
{
    delete _ui;
}

// Returns the record of the device the hub currently has selected. A change of selection therefore
// redirects the next edit or send made on this page.
MachineData& MiscDlg::_record()
{
    return *_hub->GetCurrentMachineData();
}

void MiscDlg::_initData()
{
    const QFont pageFont = ProgramFont(12, 80);
    setFont(pageFont);

    _pStatusDlg = new StatusInfoDlg(this, _hub);
    _pStatusDlg->hide();

    QComboBox* combo = _ui->comboBox;
    SetLook(combo, Look::DevicesCombo);
    combo->setView(new QListView(combo));
    combo->setFont(pageFont);
    combo->setFixedWidth(kComboWidth);
    for (const char* text : kDurationTexts)
        combo->addItem(QString::fromLatin1(text));
    // Changes made by setCurrentIndex in On_SigUIRefreshAllCfg also reach this slot. _durationEcho
    // tells such changes apart from the operator's own.
    connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(SetComboxIndexChange(int)));

    for (QGroupBox* group : {_ui->groupBox, _ui->groupBox_2, _ui->groupBox_3, _ui->groupBox_4, _ui->groupBox_5}) {
        SetLook(group, Look::DevicesGroupBox);
        group->setFont(pageFont);
    }
    // Built in its group once the group has its sheet: styled once.
    _pSlider = new SliderComb(_ui->groupBox_3, SLIDER_HORIZONTAL);
    _pSlider->SetQFont(pageFont);
    _pSlider->SetSliderRange(0, kTestPatternMax);
    _pSlider->SetSpecialStr(QStringLiteral("OFF"), false);
    _pSlider->SetValue(0, false);
    _pSlider->SetLabelText(tr("Test Pattern"));
    _pSlider->SetLabelSize(120, 28);
    _pSlider->SetSliderSize(160, 28);
    _pSlider->setObjectName(QStringLiteral("0"));
    connect(_pSlider, SIGNAL(SliderValueChange(float)), this, SLOT(SetSliderValueChange(float)));

    for (QPushButton* button :
         {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3, _ui->pushButton_4, _ui->pushButton_5,
          _ui->pushButton_6, _ui->pushButton_8, _ui->pushButton_9, _ui->pushButton_10, _ui->pushButton_11,
          _ui->pushButton_12, _ui->pushButton_13, _ui->pushButton_14, _ui->pushButton_15, _ui->pushButton_16,
          _ui->pushButton_17, _ui->pushButton_18}) {
        button->setFont(pageFont);
        SetLook(button, Look::PageButton);
    }
    // Widths are fitted only after fonts and looks are set, because the width needed depends on
    // the font.
    _fitButtons();
    for (QLabel* label : {_ui->label, _ui->label_2}) {
        label->setFont(pageFont);
        SetLook(label, Look::LightText);
    }
    SetLook(_ui->pushButton_7, Look::OnOffButton);
    _ui->pushButton_7->setFixedSize(kToggleWidth, kToggleHeight);
    // Stays disabled until On_SigUIRefreshTestPattern gets status 0. Status 1 disables it again.
    _ui->pushButton_18->setEnabled(false);
    // onStatusDlgClose never shows these two buttons, so they remain hidden for the life of the
    // page.
    _ui->pushButton_2->hide();
    _ui->pushButton_3->hide();

    // Done last because the layout places _pSlider and _pStatusDlg, which are both created above.
    _initLayout();
}

void MiscDlg::_fitButtons()
{
    // Each button as wide as its text in the current language needs: the
    // three groups side by side must fit the page of the smallest window.
    auto fit = [](QPushButton* button, int minimum) {
        // Each button gets at least `minimum` wide, or more where its translated text with padding
        // needs it. The height is fixed at kButtonHeight.
        button->setMinimumSize(TextFitWidth(button->font(), button->text(), minimum, kButtonTextPadding),
                               kButtonHeight);
    };
    // pushButton_7 is left out because it keeps its fixed toggle size from _initData.
    for (QPushButton* button :
         {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3, _ui->pushButton_4, _ui->pushButton_5,
          _ui->pushButton_6, _ui->pushButton_8, _ui->pushButton_9, _ui->pushButton_10, _ui->pushButton_14,
          _ui->pushButton_15, _ui->pushButton_16, _ui->pushButton_17, _ui->pushButton_18})
        fit(button, kButtonWidth);
    // The language buttons sit stacked in a narrower group, so they get a smaller minimum.
    for (QPushButton* button : {_ui->pushButton_11, _ui->pushButton_12, _ui->pushButton_13})
        fit(button, kLanguageButtonWidth);
}

void MiscDlg::_initLayout()
{
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(_ui->pushButton);
    topRow->addWidget(_ui->pushButton_2);
    topRow->addWidget(_ui->pushButton_3);
    topRow->addWidget(_ui->pushButton_4);
    topRow->addStretch();

    // "文件设置": open and save above the whole-configuration operations.
    auto* fileLayout = new QVBoxLayout(_ui->groupBox_5);
    auto* fileRow1 = new QHBoxLayout;
    fileRow1->addWidget(_ui->pushButton_14);
    fileRow1->addWidget(_ui->pushButton_15);
    auto* fileRow2 = new QHBoxLayout;
    fileRow2->addWidget(_ui->pushButton_16);
    fileRow2->addWidget(_ui->pushButton_17);
    fileLayout->addLayout(fileRow1);
    fileLayout->addLayout(fileRow2);

    auto* patternLayout = new QVBoxLayout(_ui->groupBox_3);
    patternLayout->addWidget(_pSlider, 0, Qt::AlignHCenter);
    patternLayout->addWidget(_ui->pushButton_18, 0, Qt::AlignHCenter);

    auto* languageLayout = new QVBoxLayout(_ui->groupBox_4);
    languageLayout->addWidget(_ui->pushButton_11);
    languageLayout->addWidget(_ui->pushButton_12);
    languageLayout->addWidget(_ui->pushButton_13);

    // File, test-pattern and language groups side by side, with the stretch taking leftover width
    // on the right.
    auto* groupsRow = new QHBoxLayout;
    groupsRow->addWidget(_ui->groupBox_5);
    groupsRow->addWidget(_ui->groupBox_3);
    groupsRow->addWidget(_ui->groupBox_4);
    groupsRow->addStretch();

    auto* takeLayout = new QVBoxLayout(_ui->groupBox);
    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(_ui->label);
    durationRow->addWidget(_ui->comboBox);
    // A fixed gap before the T-bar label and toggle. Both are hidden below, and hidden widgets
    // take no room in the row.
    durationRow->addSpacing(100);
    durationRow->addWidget(_ui->label_2);
    durationRow->addWidget(_ui->pushButton_7);
    durationRow->addStretch();
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(_ui->pushButton_5);
    modeRow->addWidget(_ui->pushButton_6);
    modeRow->addStretch();
    takeLayout->addLayout(durationRow);
    takeLayout->addLayout(modeRow);

    auto* syncLayout = new QHBoxLayout(_ui->groupBox_2);
    syncLayout->addWidget(_ui->pushButton_8);
    syncLayout->addWidget(_ui->pushButton_9);
    syncLayout->addWidget(_ui->pushButton_10);
    syncLayout->addStretch();

    // The T-bar enable is not offered to the operator.
    _ui->label_2->hide();
    _ui->pushButton_7->hide();

    auto* page = new QVBoxLayout(this);
    page->setSpacing(14);
    page->addLayout(topRow);
    page->addLayout(groupsRow);
    page->addWidget(_ui->groupBox);
    page->addWidget(_ui->groupBox_2);
    // The status panel gets stretch 10 once on_pushButton_clicked shows it. While it is hidden,
    // only the trailing stretch takes the spare height.
    page->addWidget(_pStatusDlg, 10);
    page->addStretch(1);
}

void MiscDlg::_initProgress()
{
    // One bar for every run. Its initial label is the reset text, but each run sets its own label
    // before starting.
    _progress = new TimedProgress([this] { return tr("Reset Factory..."); }, [this] { return tr("Cancel"); },
                                  kResetTickMs, this);
    // Every run's time-out arrives here, and On_ProgressTimedOut uses _run to decide what the
    // time-out means.
    connect(_progress, &TimedProgress::sigTimedOut, this, &MiscDlg::On_ProgressTimedOut);
}

void MiscDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void MiscDlg::changeEvent(QEvent* event)
{
    // Retranslation changes text widths, so the buttons are fitted again. The slider's label is
    // not in the ui file, so it is set again by hand.
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        _fitButtons();
        _pSlider->SetLabelText(tr("Test Pattern"));
    }
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Questions and notices

bool MiscDlg::_ask(const QString& question)
{
    return CustomMsgBox::Ask(this, tr("Tips"), question);
}

// Does not wait for the operator, so the caller continues at once.
void MiscDlg::_notice(const QString& text, const QString& path)
{
    // Shown at once and left on screen until the operator closes it.
    CustomMsgBox::Notice(this, tr("Tips"), text, path);
}

void MiscDlg::_notice(const QStringList& wordings, const QString& path)
{
    CustomMsgBox::Notice(this, tr("Tips"), wordings, path);
}

// Needs a selected device, and an on-line one only when needOnLine is set. Callers check both
// before and after _ask, because the question's event loop lets the selection or bMOnLine change
// while it is open.
bool MiscDlg::_deviceReady(bool needOnLine)
{
    if (_hub->GetCurrentMachineIp().isEmpty()) {
        qCInfo(lcDevices, "Nothing sent: no device is selected");
        _notice(tr("No device is selected. Choose one on the DESTINATION page first."));
        return false;
    }
    if (needOnLine && !bMOnLine) {
        qCInfo(lcDevices, "Nothing sent: the selected device is off line");
        _notice(tr("The selected device is off line. Nothing was sent."));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Record to screen

void MiscDlg::On_SigUIRefreshAllCfg()
{
    // Only values that map to a control change it. A value outside the known ones leaves the
    // control as it was rather than clearing it.
    const MachineData& d = _record();
    if (d.DW_TakeMode == kTakeModeSwap)
        _ui->pushButton_5->setChecked(true);
    else if (d.DW_TakeMode == kTakeModeEdit)
        _ui->pushButton_6->setChecked(true);

    QPushButton* const sync[] = {_ui->pushButton_8, _ui->pushButton_9, _ui->pushButton_10};
    // B_Genlock indexes the three sync buttons: 0, 1 and 2 check pushButton_8, _9 and _10. A value
    // of 3 or more checks nothing.
    if (d.B_Genlock < 3)
        sync[d.B_Genlock]->setChecked(true);

    // Only a differing index is set, because setCurrentIndex with the current index emits nothing.
    // Setting _durationEcho then would swallow the operator's next real change.
    if (d.DW_DurationTime != _ui->comboBox->currentIndex()) {
        if (d.DW_DurationTime >= 0 && d.DW_DurationTime < kDurationCount) {
            // Raised before the call, because the combo's signal reaches SetComboxIndexChange
            // inside setCurrentIndex.
            _durationEcho = true;
            _ui->comboBox->setCurrentIndex(d.DW_DurationTime);
        } else {
            qCWarning(lcDevices, "Take duration %d is not one of the %d durations: not shown",
                      int(d.DW_DurationTime), kDurationCount);
        }
    }
    _ui->pushButton_7->setChecked(d.B_TbarEn != 0);
}

void MiscDlg::UiRefreshAll()
{
    On_SigUIRefreshAllCfg();
}

// ---------------------------------------------------------------------------
// Take mode, duration, sync lock, test pattern

void MiscDlg::_setTakeMode(qint32 mode)
{
    // The record is written before the send, and the send itself passes no value. The current
    // record is therefore what the command must carry.
    _record().DW_TakeMode = mode;
    SendMachineCmd(nullptr, SCM_SET_TAKE_MODE, nullptr, QString(), _hub);
}

void MiscDlg::on_pushButton_5_clicked()
{
    _setTakeMode(kTakeModeSwap);
}

void MiscDlg::on_pushButton_6_clicked()
{
    _setTakeMode(kTakeModeEdit);
}

void MiscDlg::SetComboxIndexChange(int index)
{
    // The flag is consumed once, by the echo of the index set from a device report. That echo is
    // neither stored nor sent back to the device.
    if (_durationEcho) {
        _durationEcho = false;
        return;
    }
    // An emptied list reports -1, which is not a duration.
    if (index < 0)
        return; // the list was emptied
    _record().DW_DurationTime = index;
    // The duration goes out with the same command as the take mode.
    SendMachineCmd(nullptr, SCM_SET_TAKE_MODE, nullptr, QString(), _hub);
}

void MiscDlg::_setSyncLock(quint8 lock)
{
    MachineData& d = _record();
    d.B_Genlock = lock;
    // The send gets a pointer into the record's B_Genlock, which was written just before.
    SendMachineCmd(&d.B_Genlock, SCM_SET_SYNC_LOCK, nullptr, QString(), _hub);
}

void MiscDlg::on_pushButton_8_clicked()
{
    _setSyncLock(0);
}

void MiscDlg::on_pushButton_9_clicked()
{
    _setSyncLock(1);
}

void MiscDlg::on_pushButton_10_clicked()
{
    _setSyncLock(2);
}

void MiscDlg::SetSliderValueChange(float value)
{
    // Only changes emitted by a slider go out. A direct call, with no sender, sends nothing.
    if (!qobject_cast<SliderComb*>(sender()))
        return;
    // The float is truncated toward zero, so 3.7 sends pattern 3.
    int pattern = static_cast<int>(value);
    SendMachineCmd(&pattern, SCM_SET_TEST_PATTERN, nullptr, QString(), _hub);
}

void MiscDlg::on_pushButton_18_clicked()
{
    // No frame exists for it: the device starts a rebuild on its own and reports it.
    SendMachineCmd(nullptr, SCM_REBUILD_TEST_PATTERN, nullptr, QString(), _hub);
}

// Status1 0 disables the slider and enables the rebuild button, and 1 does the reverse. Status 2
// reports a rebuild, with Status2 as its percentage.
void MiscDlg::On_SigUIRefreshTestPattern(int Status1, int Status2)
{
    switch (Status1) {
    case 0:
        _pSlider->SetEnable(false);
        _ui->pushButton_18->setEnabled(true);
        break;
    case 1:
        _pSlider->SetEnable(true);
        _ui->pushButton_18->setEnabled(false);
        break;
    case 2:
        // A report of 0 opens the rebuild run with a device-driven bar. Reports of 1 to 100 only
        // move the bar, so reports of 0, 40 and 100 open it and then set it to 40 and to 100.
        if (Status2 == 0) {
            _progress->setLabel([this] { return tr("ReBuild Test Pattern Data."); });
            _beginRun(Run::Rebuild);
            _progress->startDriven();
        } else if (Status2 > 0 && Status2 <= 100) {
            _progress->drivenTo(Status2);
        } else {
            qCWarning(lcDevices, "Test pattern rebuild at %d %%: not a percentage, ignored", Status2);
        }
        break;
    default:
        qCDebug(lcDevices, "Test pattern status %d: nothing to show", Status1);
        break;
    }
}

// ---------------------------------------------------------------------------
// Factory reset

void MiscDlg::on_pushButton_4_clicked()
{
    // Checked again after the question, because the device may have gone off line or been
    // deselected while the question was open.
    if (!_deviceReady(true) || !_ask(tr("Factory Reset?")) || !_deviceReady(true))
        return;
    const quint64 ticket = SendMachineCmdTold(nullptr, SCM_FACTORY_RESET, nullptr, QString(), _hub);
    // A zero ticket means the frame was never queued, so no acknowledgement or give-up will ever
    // name it.
    if (!ticket) {
        qCWarning(lcDevices, "Factory reset not sent: the link's ring of short frames is full");
        _notice(tr("The device did not confirm the factory reset."));
        return;
    }
    // Kept so that On_SigShortFrameAcked and On_SigShortFramesGivenUp can recognise this frame
    // among all of the link's short frames.
    _resetTicket = ticket;
    _startFactoryResetRun();
}

void MiscDlg::_startFactoryResetRun()
{
    // The "time-out" of a reset is its normal end: the notice shown then is the completion
    // message, not a failure.
    _startTimedRun(Run::FactoryReset, [this] { return tr("Reset Factory..."); }, kResetTickMs,
                   [this] { return tr("Factory Reset Completed, Please Restart The Machine"); });
}

// The device's own report stands in for the acknowledgement, so the ticket is dropped. Status 0
// starts the run again (or starts one for a reset from the panel), status 1 ends it, and other
// values change nothing.
void MiscDlg::On_SigUIRefreshResetFactory(int Status)
{
    // The device's own word on a reset (one started from its front panel
    // too): it received it.
    if (Status == 0 || Status == 1)
        _resetTicket = 0;
    if (Status == 0)
        _startFactoryResetRun();
    else if (Status == 1)
        _endRun();
}

// Zero never matches, so a ticket of 0 cannot clear a pending reset.
void MiscDlg::On_SigShortFrameAcked(quint64 ticket)
{
    if (!ticket || ticket != _resetTicket)
        return;
    _resetTicket = 0;
    qCInfo(lcDevices, "The device acknowledged the factory reset");
    // Its bar ran out while it waited: the completion is told now.
    if (_run == Run::FactoryReset && _resetOutlasted) {
        _endRun();
        _notice(tr("Factory Reset Completed, Please Restart The Machine"));
    }
}

void MiscDlg::On_SigShortFramesGivenUp(QVector<quint64> tickets)
{
    // Only a give-up naming this page's pending reset frame is handled. Other tickets belong to
    // other senders.
    if (!_resetTicket || !tickets.contains(_resetTicket))
        return;
    _resetTicket = 0;
    qCWarning(lcDevices, "Factory reset given up without an acknowledgement: no completion is told");
    if (_run == Run::FactoryReset)
        _endRun();
    _notice(tr("The device did not confirm the factory reset."));
}

// ---------------------------------------------------------------------------
// Progress runs

void MiscDlg::_beginRun(Run run)
{
    // Clears _resetOutlasted so a flag left over from an earlier reset cannot end a new run early
    // in On_SigShortFrameAcked.
    _run = run;
    _resetOutlasted = false;
}

void MiscDlg::_startTimedRun(Run run, TimedProgress::Text label, int tickMs, TimedProgress::Text timeoutNotice)
{
    _beginRun(run);
    _progress->setLabel(std::move(label));
    // Kept for On_ProgressTimedOut, which shows this text if the run really times out.
    _timeoutNotice = std::move(timeoutNotice);
    _progress->start(tickMs);
}

void MiscDlg::_endRun()
{
    _beginRun(Run::None);
    // Leaves _run at None, so a later time-out or acknowledgement finds no run to act on.
    _progress->finishIfShown();
}

// Three outcomes, in order. An inquiry still queued behind a resend restarts its bar. A reset
// whose frame is unacknowledged waits with _resetOutlasted set. Anything else ends with the run's
// notice.
void MiscDlg::On_ProgressTimedOut()
{
    const QString ip = _hub->GetCurrentMachineIp();
    if (_run == Run::Inquiry && !ip.isEmpty() && _hub->InquiryWaiting(ip)) {
        // Not sent yet: it waits behind a frame the link is still resending.
        qCDebug(lcDevices, "The inquiry of %s still waits for the link: its progress starts over", qPrintable(ip));
        _progress->start();
        return;
    }
    // Trace: the bar runs out while the ticket is pending, so _resetOutlasted is set. The later
    // acknowledgement ends the run and shows the completion text, while a give-up ends it with the
    // failure notice instead.
    if (_run == Run::FactoryReset && _resetTicket) {
        // Nothing is told complete before the device acknowledged it: the bar
        // stays at its end until the acknowledgement or the link's give-up.
        qCInfo(lcDevices, "Factory reset not acknowledged yet: its completion waits for the acknowledgement");
        _resetOutlasted = true;
        return;
    }
    _endRun();
    // Also when the operator cancelled the bar: the operation itself went on.
    _notice(timeoutNotice());
}

void MiscDlg::On_SigUIRefreshRequstCmdEnd()
{
    // Ends whichever run holds the bar, including one the device itself did not start from this
    // page.
    _endRun();
    // The device's state was read while parts of an upload to it were still
    // on their way (a device chosen again on DESTINATION, a device back on
    // line): what the pages show is half uploaded. They read again once the
    // upload has ended.
    const QString ip = _hub->GetCurrentMachineIp();
    // Nothing is done when a re-read is already pending or no device is selected.
    if (_inquiryAfterUpload || ip.isEmpty())
        return;
    // A part still waiting for the selected device means the state just read is partly old.
    // _uploadPartsSettled sends the re-read once the last part settles.
    for (const UploadPart& part : qAsConst(_uploadWaiting)) {
        if (part.ip == ip) {
            qCInfo(lcDevices, "%s was read during an upload: it is read again once the upload has ended",
                   qPrintable(ip));
            _inquiryAfterUpload = true;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Whole configuration: read from and send to the device

void MiscDlg::on_pushButton_16_clicked()
{
    if (_deviceReady(false) && _ask(tr("Get Destination Data?")) && _deviceReady(false))
        InquireMachineData();
}

// Returns false only when no device is selected. A held inquiry counts as success.
bool MiscDlg::InquireMachineData()
{
    if (_hub->GetCurrentMachineIp().isEmpty()) {
        qCWarning(lcDevices, "Whole-state inquiry not sent: no device is selected");
        return false;
    }
    // With no upload part outstanding, the inquiry goes out at once.
    if (_uploadWaiting.isEmpty()) {
        _sendInquiry();
        return true;
    }
    // Short frames overtake long ones on the link: sent now, the inquiry
    // would be answered halfway through the upload.
    qCDebug(lcDevices, "Whole-state inquiry waits for %d upload part(s) on their way", int(_uploadWaiting.size()));
    _inquiryAfterUpload = true;
    _beginRun(Run::Inquiry);
    _progress->setLabel([this] { return tr("Inquire Machine Data."); });
    _timeoutNotice = [this] { return tr("Inquire Machine Data Timeout."); };
    // A device-driven bar rather than a timed one, so the wait for the upload is not counted
    // against the inquiry. _sendInquiry starts the timed run later.
    _progress->startDriven();
    return true;
}

void MiscDlg::_sendInquiry()
{
    // The device may have been deselected while the inquiry was held. The held run is then closed
    // instead of being left open.
    if (_hub->GetCurrentMachineIp().isEmpty()) {
        qCWarning(lcDevices, "Whole-state inquiry not sent: no device is selected");
        _endRun();
        return;
    }
    // Same pair of commands the device list sends when a cell is chosen.
    SendMachineCmd(nullptr, SCM_SET_HOST_IP, nullptr, QString(), _hub);
    SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, QString(), _hub);
    _startTimedRun(Run::Inquiry, [this] { return tr("Inquire Machine Data."); }, kInquireTickMs,
                   [this] { return tr("Inquire Machine Data Timeout."); });
}

void MiscDlg::on_pushButton_17_clicked()
{
    if (_deviceReady(true) && _ask(tr("Send To Destination Data?")) && _deviceReady(true))
        SendDataToMachine();
}

bool MiscDlg::SendDataToMachine()
{
    const QString ip = _hub->GetCurrentMachineIp();
    // Returns false with no notice of its own. The button path has already shown one through
    // _deviceReady.
    if (ip.isEmpty() || !bMOnLine) {
        qCWarning(lcDevices, "Configuration not sent: %s",
                  ip.isEmpty() ? "no device is selected" : "the selected device is off line");
        return false;
    }
    MachineData* record = _hub->GetCurrentMachineData();
    QVector<SCM_TYPE> notQueued;
    // Each part is queued and tracked under its own ticket, together with the device it went to.
    // Parts that fail to queue are collected for a single notice, and the method still returns
    // true.
    for (const UploadPartText& p : kUploadParts) {
        if (const quint64 ticket = SendLongCmd(record, p.part, QString(), _hub))
            _uploadWaiting.insert(ticket, UploadPart{p.part, ip});
        else
            notQueued << p.part;
    }
    if (!notQueued.isEmpty())
        _uploadUnfinished(notQueued, ip, "not queued (the link's ring of long frames is full)");
    return true;
}

void MiscDlg::On_SigLongFrameAcked(quint64 ticket)
{
    // remove() returns the number removed, so tickets from other pages change nothing.
    if (_uploadWaiting.remove(ticket))
        _uploadPartsSettled();
}

void MiscDlg::On_SigLongFramesGivenUp(QVector<quint64> tickets)
{
    // One notice per device, its parts in the order they were queued.
    QMap<QString, QVector<SCM_TYPE>> lost;
    QStringList devices;
    for (quint64 ticket : tickets) {
        const auto it = _uploadWaiting.find(ticket);
        if (it == _uploadWaiting.end())
            continue; // not this page's
        if (!lost.contains(it->ip))
            devices << it->ip;
        lost[it->ip] << it->part;
        _uploadWaiting.erase(it);
    }
    for (const QString& ip : devices)
        _uploadUnfinished(lost.value(ip), ip, "given up without an acknowledgement");
    // Settled only when at least one ticket was this page's.
    if (!devices.isEmpty())
        _uploadPartsSettled();
}

void MiscDlg::_uploadPartsSettled()
{
    // Acts only once every part is settled (acknowledged or given up) and an inquiry is waiting.
    // The flag is cleared before sending, so the inquiry goes out once.
    if (!_uploadWaiting.isEmpty() || !_inquiryAfterUpload)
        return;
    _inquiryAfterUpload = false;
    _sendInquiry();
}

// Translated names without repeats, joined with a translated separator. For example, two Layers
// parts and one Input Crop part give "Layers, Input Crop".
QString MiscDlg::_partNames(const QVector<SCM_TYPE>& parts)
{
    QStringList names;
    for (SCM_TYPE part : parts) {
        const QString name = tr(uploadPartText(part));
        if (!names.contains(name))
            names << name;
    }
    return names.join(tr(", "));
}

void MiscDlg::_uploadUnfinished(const QVector<SCM_TYPE>& parts, const QString& ip, const char* why)
{
    QStringList logNames;
    for (SCM_TYPE part : parts)
        logNames << QLatin1String(uploadPartText(part));
    qCWarning(lcDevices, "Upload to %s did not finish: %s %s", qPrintable(ip),
              qPrintable(logNames.join(QLatin1String(", "))), why);
    // What is known is that the device did not acknowledge them. The box has
    // room for a few lines: the shorter wording where the longer one does
    // not fit.
    const QString list = _partNames(parts);
    // Two wordings, the longer first. The notice box uses the shorter one when the longer one does
    // not fit.
    CustomMsgBox::Notice(this, tr("Tips"),
                         QStringList{tr("Send Data To Destination did not finish. Not confirmed by the device: %1.")
                                         .arg(list),
                                     tr("Upload unfinished. Unconfirmed: %1.").arg(list)},
                         QString());
}

// Empty when nothing is outstanding. Otherwise it gives a wording that names the unconfirmed
// parts, and a shorter one without them.
QStringList MiscDlg::uploadUnderWay() const
{
    if (_uploadWaiting.isEmpty())
        return {};
    QVector<SCM_TYPE> parts;
    for (const UploadPart& p : _uploadWaiting)
        parts << p.part;
    const QString list = _partNames(parts);
    return {tr("Send Data To Destination has not finished. Not yet confirmed by the device: %1.").arg(list),
            tr("Send Data To Destination has not finished.")};
}

// ---------------------------------------------------------------------------
// Language

void MiscDlg::on_pushButton_11_clicked()
{
    emit sigLanguageChange(LANGUAGE_ENGLISH);
}

void MiscDlg::on_pushButton_12_clicked()
{
    emit sigLanguageChange(LANGUAGE_CHINESE);
}

void MiscDlg::on_pushButton_13_clicked()
{
    emit sigLanguageChange(LANGUAGE_CHINESETRAD);
}

// ---------------------------------------------------------------------------
// Status panel

void MiscDlg::on_pushButton_clicked()
{
    // The operation controls make way for the status panel. onStatusDlgClose shows them again when
    // the panel reports DlgClose.
    for (QWidget* w : std::initializer_list<QWidget*>{_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3,
                                                     _ui->pushButton_4, _ui->groupBox, _ui->groupBox_2,
                                                     _ui->groupBox_3, _ui->groupBox_4, _ui->groupBox_5})
        w->hide();
    _pStatusDlg->show();
}

void MiscDlg::onStatusDlgClose()
{
    for (QWidget* w : std::initializer_list<QWidget*>{_ui->pushButton, _ui->pushButton_4, _ui->groupBox,
                                                     _ui->groupBox_2, _ui->groupBox_3, _ui->groupBox_4,
                                                     _ui->groupBox_5})
        w->show();
}

// ---------------------------------------------------------------------------
// Project files

void MiscDlg::on_pushButton_14_clicked()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Open File"), QString(), tr("Config Files (*.KPro)"));
    qCDebug(lcDevices, "Open fileName:%s", qPrintable(fileName));
    // A cancelled dialog returns an empty name, and nothing is opened.
    if (fileName.isEmpty())
        return;
    OpenAsCurrentProject(fileName);
}

// The settings file is checked for writing and read before anything is asked. The operator is
// asked about replacing an unread file only when it can be written. The project is then named in
// it if possible, and the session takes the chosen file whatever the outcome.
void MiscDlg::OpenAsCurrentProject(const QString& fileName)
{
    const QString settingsFile = QDir::toNativeSeparators(SettingsFilePath());
    const QString chosen = QFileInfo(fileName).fileName();
    // Whether the settings file can name the chosen project at all: the
    // checks its write makes, before anything is asked or written.
    const SettingsFileWrite writable = CheckSettingsFileWritable();
    // A settings file there that cannot be read, or is damaged, may be one
    // the operator means to mend (a hand edit gone wrong, a file of another
    // user): it is replaced only on the operator's word, and that word is
    // asked only where it can be replaced.
    const SettingsFileRead settings = ReadSettingsFile();
    // A file that cannot be written is never offered for replacement, because the answer could not
    // be carried out.
    if (settings.notRead() && writable) {
        const QStringList wordings =
            CustomMsgBox::WithQuestion(settings.wordings(), tr("Replace it with a new one?"));
        if (!CustomMsgBox::Ask(this, tr("Tips"), wordings, QMessageBox::Cancel, settingsFile)) {
            qCInfo(lcDevices, "%s not opened: the settings file was kept as it is", qPrintable(fileName));
            return;
        }
        qCInfo(lcDevices, "the settings file that was not read is replaced, as the operator chose");
    }
    // When the file cannot be written, nothing is written, and the check's own result (with its
    // reason) stands as the outcome.
    const SettingsFileWrite written = writable ? SetCurProjectFile(fileName) : writable;
    if (!HoldsDocument(written.outcome)) {
        // The settings file keeps what it holds. The operator chose this
        // project for the work at hand: the session takes it all the same
        // (leaving saves there), and the operator learns why the next start
        // will not open it.
        const QStringList wordings{
            tr("The settings file \"%1\" cannot be written (%2), so the next start will not open \"%3\".")
                .arg(settingsFile, written.reason, chosen),
            tr("Settings file \"%1\": %2. This project will not be remembered.").arg(settingsFile, written.reason),
            tr("Settings file \"%1\" cannot be written: this project will not be remembered.").arg(settingsFile)};
        qCWarning(lcDevices, "%s is opened for this session only: the settings file %s cannot be written (%s)",
                  qPrintable(fileName), qPrintable(settingsFile), qPrintable(written.reason));
        _notice(wordings, settingsFile);
    } else if (!written.ok) {
        // Written, but its name could not be synced: it names the chosen
        // file all the same.
        _notice(written.message, settingsFile);
    }
    // The session takes the chosen file, as the next start will where the
    // settings file names it: the one the operator chose, not what a second
    // reading of the settings file (another instance may have written it
    // meanwhile) would give.
    _chosenProject = fileName;
    emit sigUIRefreshAll();
}

void MiscDlg::on_pushButton_15_clicked()
{
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("save as"), QString(), tr("Config Files (*.KPro)"));
    qCDebug(lcDevices, "save fileName:%s", qPrintable(fileName));
    if (fileName.isEmpty())
        return;
    // Saved only: the settings file keeps naming the current project.
    const ProjectFileResult saved = SaveProjectFile(fileName);
    if (!saved)
        _notice(saved.wordings(), fileName);
}

// Reads the file at `path` into the selected device's record. _currentProject is not involved.
ProjectFileResult MiscDlg::OpenProjectFile(QString path)
{
    return ProjectFile::Load(_xml, _record(), path);
}

ProjectFileResult MiscDlg::SaveProjectFile(QString path)
{
    // Saves the record under `path` through _currentProject.
    return _currentProject.SaveAs(_xml, _record(), path);
}

ProjectFileResult MiscDlg::OpenCurrentProject(const QString& path)
{
    // Opens `path` through _currentProject into the selected device's record.
    return _currentProject.Open(_xml, _record(), path);
}

ProjectFileResult MiscDlg::SaveCurrentProject()
{
    // Writes the record back through _currentProject, with no path given here.
    return _currentProject.SaveBack(_xml, _record());
}
