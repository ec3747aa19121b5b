#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class MachineCell;
}
class QPushButton;
class QTimer;

// One device of the device list: name, IP and MAC address on a framed panel,
// orange when it is the selected device, with a green (on line) or red (off
// line) border. A report from the device (SetOnline(true)) restarts a 6000 ms
// timer; the cell goes off line at every second expiry of that timer, and the
// expiry count is not cleared by reports.
class MachineCell : public QWidget
{
    Q_OBJECT
public:
    explicit MachineCell(QWidget* parent);
    ~MachineCell() override;

    static constexpr int kHeartbeatMs = 6000;

    void SetCellName(QString name);
    void SetCellIpAddr(QString ip);
    void SetCellMacAddr(QString mac);
    void SetFocus(bool focused);
    void SetOnline(bool online);
    bool IsOnline() const;
    void SetBShowCheck(bool show);

    const QString& GetCellName() const { return _name; }
    const QString& GetCellIpAddr() const { return _ipText; }
    const QString& GetCellMacAddr() const { return _macText; }
    bool IsFocus() const { return _focused; }
    // The heartbeat timer, so a test can drive it instead of waiting.
    QTimer* heartbeatTimer() const { return _heartbeatTimer; }

signals:
    void sigClickMachineCell(MachineCell* MCell);
    void sigMachineOnOffLine(bool bOnline);
    void sigMachineCheck(MachineCell* MCell, bool bChecked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public slots:
    void On_HeartBeatOnLine();
    void OnClickedCheckBtn(bool checked);

private:
    void _applyLook();

    Ui::MachineCell* _ui;
    QString _ipText;
    QString _name;
    QString _macText;
    bool _focused = false;
    bool _online = false;
    bool _lastState = false;
    int _missCount = 0;
    QTimer* _heartbeatTimer = nullptr;
    QPushButton* _checkBox = nullptr;
};
