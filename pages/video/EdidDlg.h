#pragma once

// The "EDID" tab of the input settings panel: the preferred timing one HDMI
// or DP input of the selected device advertises to its source (active size,
// frame rate and, under "Advance", the blanking). The fields correct
// themselves when an edit finishes so that the timing stays inside the
// input's limits and its pixel clock at or below 594 MHz; "Accept" stores
// the timing and sends it, "Reset" restores 1920 x 1080 at 60 Hz.

#include <QWidget>

namespace Ui {
class EdidDlg;
}
class FieldSettle;
class MiddleHandler;
struct InputCropData;

class EdidDlg : public QWidget
{
    Q_OBJECT

public:
    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit EdidDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~EdidDlg() override;

    // Shows input slot i (0..11) at once; another value is refused.
    void SetInputId(int i);
    int InputId() const { return _inputId; }

public slots:
    void On_SigUIRefreshInputEdid(int idx);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();
    void on_pushButton_3_clicked(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Fields;
    void _initData();
    void _initFieldSettle();
    void _UIRefresh();
    void _showAdvCtrl(bool show);
    Fields _readFields() const;
    InputCropData& _crop();
    void _send();

    Ui::EdidDlg* _ui;
    MiddleHandler* _hub;
    int _inputId = 0;
    FieldSettle* _fields = nullptr;
};
