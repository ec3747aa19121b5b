#pragma once

#include "FrameDef.h"
#include "TimedProgress.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class MachinePageDlg;
}
class MachineCell;
class MiddleHandler;
class QHBoxLayout;
class QProgressDialog;
class QScrollArea;
class QTimer;

// The device list of the DESTINATION tab: one MachineCell per processor found
// (keyed by MAC address), in the order the hub announces them. The first device
// of a search is focused, selected and asked for its whole state; a click on
// another cell selects that device after a question. Reports keep the cells
// on line, and the focused cell's on-line state is relayed to the page.
class MachinePageDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned short kDevicePort = 61215;
    static constexpr unsigned short kLocalUnicastPort = 61214;
    static constexpr int kProgressTickMs = 60;

    // `hub` is the hub whose signals the list follows and through which it
    // selects and sends; null means the program's hub.
    explicit MachinePageDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~MachinePageDlg() override;

    const QVector<MachineCell*>& Cells() const { return _cells; }
    QProgressDialog* progressDialog() const { return _progress->dialog(); }
    QTimer* progressTimer() const { return _progress->timer(); }
    int progressCount() const { return _progress->count(); }
    TimedProgress* progress() const { return _progress; }

signals:
    void sigMachineOnOffLine(bool bOnLine);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void On_MachineIpEvent(QString ip, BYTE* macAddr);
    void On_sigHpsEvent(QString ip);
    void On_SigUIRefreshRequstCmdEnd();
    void On_SigSearchMachine();
    void On_sigClickMachineCell(MachineCell* cell);
    void On_sigMachineOnOffLine(bool bOnLine);
    void On_InquireTimedOut();

private:
    void _initData();
    void _initProgress();
    void _startInquiryProgress();
    MachineCell* _addCell(const QString& ip, const QString& mac);

    Ui::MachinePageDlg* _ui;
    MiddleHandler* _hub;
    QVector<MachineCell*> _cells;
    QScrollArea* _scrollArea = nullptr;
    QWidget* _listArea = nullptr;
    QHBoxLayout* _listLayout = nullptr;
    TimedProgress* _progress = nullptr;
};
