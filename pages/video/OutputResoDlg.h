#pragma once

#include "OutputTiming.h"

#include <QStringList>
#include <QWidget>

#include <optional>

namespace Ui {
class OutputResoDlg;
}
class FieldSettle;
class MiddleHandler;
class QLineEdit;
class QPushButton;
class TimedProgress;
class TitleBar;

// The timing of one output of the selected device, the program output (PGM)
// or AUX 1..4: fourteen standard modes as buttons and a custom timing whose
// fields correct themselves when an edit finishes. A mode, or "Set" on the
// custom timing, writes the output's record, tells the canvases
// (SigResoChanged) and then sends the timing; a progress runs until the
// device's key-settings report comes back or 10 s pass.
//
// Building it fills the resolution table mResoData that the other pages read.
class OutputResoDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kModeButtonCount = 15;
    static constexpr int kCustomButton = 14;
    static constexpr int kProgressTickMs = 100;

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit OutputResoDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~OutputResoDlg() override;

    // Output to edit: 0 PGM, 1..4 AUX 1..4. Sets the title and shows the
    // output's record.
    void SetResoOption(int o);
    int ResoOption() const { return _outputOption; }
    // Shows the record of the edited output.
    void UIRefresh();

    QPushButton* ModeButton(int i) const;
    TitleBar* GetTitleBar() const { return _titleBar; }
    TimedProgress* progress() const { return _progress; }

signals:
    // The edited output's timing was written to the record (the command
    // follows at once).
    void SigResoChanged(int OutputOption);
    // The title bar's close button closed the dialog.
    void DlgClose();

public slots:
    void OnClickedResoBtn();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked(bool checked);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_7_editingFinished();
    void on_lineEdit_8_editingFinished();
    void on_lineEdit_9_editingFinished();
    void on_lineEdit_10_editingFinished();
    void on_lineEdit_11_editingFinished();
    void on_lineEdit_12_editingFinished();
    void on_lineEdit_13_editingFinished();
    void updateProgressDialog();
    void On_SigUIRefreshOutputReso();
    void On_SigUIRefreshRequstCmdEnd();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initResoData();
    void _initData();
    void _intTitleBar();
    void _initProgress();
    void _initFieldSettle();
    void _setTitle();
    void _sendTiming();
    void _onProgressTimedOut();

    OutputTiming::Fields _readFields() const;
    QStringList _fieldTexts() const;
    QLineEdit* _editOf(OutputTiming::Field field) const;
    // Corrects the fields after the edit of `edited` finished; `force` runs
    // it even when the entry was corrected already. False when refused.
    bool _correct(OutputTiming::Field edited, bool force = false);

    Ui::OutputResoDlg* _ui;
    MiddleHandler* _hub;
    QPushButton* _modeButtons[kModeButtonCount] = {};
    TitleBar* _titleBar = nullptr;
    int _outputOption = 0;
    TimedProgress* _progress = nullptr;
    FieldSettle* _fields = nullptr;

    // The entry the last correction took, with "Advance" as it was and the
    // fields as the correction left them. Qt reports a finished entry again
    // when the focus leaves the field (the notice of a refusal takes it): that
    // report is no new edit, and correcting it again would repeat the notice
    // or correct the corrected values once more.
    struct TakenEntry {
        OutputTiming::Field field;
        bool advance;
        QStringList texts;
    };
    std::optional<TakenEntry> _taken;
};
