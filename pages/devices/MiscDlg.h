#pragma once

#include "CurrentProject.h"
#include "MachineData.h"
#include "ProjectFile.h"
#include "SendMachineCmd.h"
#include "TimedProgress.h"
#include "XmlReader.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QWidget>

namespace Ui {
class MiscDlg;
}
class MiddleHandler;
class QProgressDialog;
class SliderComb;
class StatusInfoDlg;

// The MISC. tab: the device's system settings (take mode and duration, sync
// lock, test pattern), factory reset, the language of the program, project
// open and save, and the two whole-configuration operations: reading the
// device's whole state ("Get Destination Data") and sending the record's whole
// configuration to it (" Send Data To Destination"). The status panel takes
// the place of the controls while it is shown.
//
// Controls write the selected device's record in place and send one command;
// showing the record never sends.
class MiscDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kInquireTickMs = 60;
    static constexpr int kResetTickMs = 80;
    static constexpr int kTestPatternMax = 111;
    static constexpr int kDurationCount = 6;
    // Texts of the take durations, by DW_DurationTime (not translated).
    static const char* const kDurationTexts[kDurationCount];

    // `hub` is the hub whose record the page edits and through which it
    // sends; null means the program's hub.
    explicit MiscDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~MiscDlg() override;

    // Shows the record (after a project was loaded); sends nothing.
    void UiRefreshAll();
    // Host address and whole-state inquiry to the selected device, with the
    // inquiry progress. False (nothing sent, no progress) when no device is
    // selected. While an upload's long frames are still on their way the two
    // frames wait for them (the bar shows meanwhile, without running out):
    // read before the upload ends, the pages would keep a state the device
    // has left.
    bool InquireMachineData();
    // The record's whole configuration to the selected device as four long
    // frames. False (nothing sent) when no device is selected or it is off line.
    // Each part is followed to its end: a part the device never acknowledged
    // is named in a notice once the link gives it up.
    bool SendDataToMachine();
    // Upload parts not yet acknowledged nor given up.
    int uploadPartsOnTheirWay() const { return _uploadWaiting.size(); }
    // What to tell an operator who leaves while an upload is on its way (the
    // parts the device has not acknowledged yet, in the box's wordings, the
    // longer first); empty when none is.
    QStringList uploadUnderWay() const;
    // Whether a whole-state inquiry waits for the upload: asked for here
    // meanwhile, or owed because the device's state was read (by any page)
    // while the upload was on its way.
    bool inquiryWaitsForUpload() const { return _inquiryAfterUpload; }

    // Loads the project file at `path` into the selected device's record
    // (nothing is sent); a refused file leaves the record as it was.
    ProjectFileResult OpenProjectFile(QString path);
    // Writes the selected device's record as a project file at `path`; a
    // failed save leaves an earlier file whole. The result says why it failed.
    // A save over the session's project is the session's own: leaving then
    // saves there without a question.
    ProjectFileResult SaveProjectFile(QString path);

    // The session's project (CurrentProject.h), which this page owns: takes
    // `path` as that project and loads it into the record when a file is
    // there (empty: no project).
    ProjectFileResult OpenCurrentProject(const QString& path);
    // Leaving: the record back into the session's project, only over what
    // the session last saw there.
    ProjectFileResult SaveCurrentProject();
    const CurrentProject& currentProject() const { return _currentProject; }

    // What the open button does with the file the operator chose: names it
    // in the settings file and asks the window to open it as the session's
    // project (sigUIRefreshAll). A settings file that cannot be written (or
    // could not be) does not stop it: the project is the session's all the
    // same, and a notice says why the next start will not open it. A
    // settings file there that cannot be read or is damaged is replaced only
    // when the operator answers Ok, and asked about only where it can be
    // replaced; Cancel leaves it, and the session, as they were.
    void OpenAsCurrentProject(const QString& fileName);
    // The project the operator chose last with the open button.
    QString chosenProject() const { return _chosenProject; }

    SliderComb* testPatternSlider() const { return _pSlider; }
    StatusInfoDlg* statusPanel() const { return _pStatusDlg; }
    TimedProgress* progress() const { return _progress; }
    QProgressDialog* progressDialog() const { return _progress->dialog(); }
    // The notice the running operation shows when it times out, in the language of the moment.
    QString timeoutNotice() const { return _timeoutNotice ? _timeoutNotice() : QString(); }

signals:
    void sigLanguageChange(LANGUAGE_TYPE lanType);
    void sigUIRefreshAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void On_SigUIRefreshAllCfg();
    void On_SigUIRefreshTestPattern(int Status1, int Status2);
    void On_SigUIRefreshResetFactory(int Status);
    void On_SigUIRefreshRequstCmdEnd();
    void SetSliderValueChange(float value);
    void SetComboxIndexChange(int index);
    void onStatusDlgClose();
    void On_ProgressTimedOut();
    void On_SigLongFrameAcked(quint64 ticket);
    void On_SigLongFramesGivenUp(QVector<quint64> tickets);
    void On_SigShortFrameAcked(quint64 ticket);
    void On_SigShortFramesGivenUp(QVector<quint64> tickets);

    // Form controls, connected by name.
    void on_pushButton_clicked();    // "Status Info"
    void on_pushButton_4_clicked();  // "Factory Reset"
    void on_pushButton_5_clicked();  // "Swap"
    void on_pushButton_6_clicked();  // "Edit"
    void on_pushButton_8_clicked();  // "FreeRun"
    void on_pushButton_9_clicked();  // "Lock To Layer1"
    void on_pushButton_10_clicked(); // "Genlock"
    void on_pushButton_11_clicked(); // "English"
    void on_pushButton_12_clicked(); // Simplified Chinese
    void on_pushButton_13_clicked(); // Traditional Chinese
    void on_pushButton_14_clicked(); // open project
    void on_pushButton_15_clicked(); // save project
    void on_pushButton_16_clicked(); // "Get Destination Data"
    void on_pushButton_17_clicked(); // " Send Data To Destination"
    void on_pushButton_18_clicked(); // "Rebuild Test Pattern "

private:
    void _initData();
    void _fitButtons();
    void _initLayout();
    void _initProgress();
    void _setTakeMode(qint32 mode);
    void _setSyncLock(quint8 lock);
    // What the progress dialog shows.
    enum class Run { None, Inquiry, FactoryReset, Rebuild };
    void _beginRun(Run run); // what the dialog shows from now on
    void _startTimedRun(Run run, TimedProgress::Text label, int tickMs, TimedProgress::Text timeoutNotice);
    void _startFactoryResetRun();
    // Ends the run on screen (unless Cancel hid it) without a notice.
    void _endRun();
    void _sendInquiry();
    // Once no upload part is on its way, the inquiry that waited goes out.
    void _uploadPartsSettled();
    // Tells the operator (and the log) which parts the device did not acknowledge.
    void _uploadUnfinished(const QVector<SCM_TYPE>& parts, const QString& ip, const char* why);
    // The parts' names in the operator's language, each once, in order.
    static QString _partNames(const QVector<SCM_TYPE>& parts);
    // True when the operation may go out; otherwise tells the operator why
    // not. Asked again once a question is answered: the device may have gone
    // off line (or out of the list) while it asked.
    bool _deviceReady(bool needOnLine);
    bool _ask(const QString& question);
    // A notice; a file path the text holds is shortened to fit the box.
    void _notice(const QString& text, const QString& path = QString());
    // The same in one of several wordings, each naming `path`, the longest
    // first: the box shows the first that fits.
    void _notice(const QStringList& wordings, const QString& path);
    MachineData& _record();

    Ui::MiscDlg* _ui;
    MiddleHandler* _hub;
    SliderComb* _pSlider = nullptr;
    StatusInfoDlg* _pStatusDlg = nullptr;
    TimedProgress* _progress = nullptr;
    TimedProgress::Text _timeoutNotice;
    Run _run = Run::None;
    // The factory reset sent from this page, until the device acknowledged
    // it (or reported a reset itself) or the link gave it up; its completion
    // is told only once the device acknowledged it.
    quint64 _resetTicket = 0;
    bool _resetOutlasted = false; // its bar ran out before the acknowledgement
    bool _durationEcho = false;
    // The upload's long frames on their way, by ticket (the order they were
    // queued in), with the part each carries and its device.
    struct UploadPart {
        SCM_TYPE part;
        QString ip;
    };
    QMap<quint64, UploadPart> _uploadWaiting;
    bool _inquiryAfterUpload = false;
    XmlReader _xml; // project files and the settings file
    CurrentProject _currentProject;
    QString _chosenProject;
};
