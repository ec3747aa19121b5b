#pragma once

#include "FrameDef.h"
#include "TimedProgress.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class DestinationDlg;
}
class MachinePageDlg;
class MiddleHandler;
class QProgressDialog;
class QTimer;

// The DESTINATION tab: the "Search Destinations" button and the device list.
// A search goes through the PC's IPv4 addresses one after the other (4 s each),
// broadcasting the discovery inquiry from each, until a device is announced.
// The focused device's on-line state is relayed to the main window.
class DestinationDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned short kBroadcastPort = 61215;
    static constexpr int kSearchStepMs = 4000;
    static constexpr int kInquireDelayMs = 500;
    static constexpr int kProgressTickMs = 50;

    // Fills the list with the PC's addresses to search (get_localmachine_ip by
    // default). A source that gives no address makes every search do nothing,
    // which keeps a window built outside a private network from broadcasting.
    using LocalAddressSource = std::function<void(QVector<QString>&)>;
    static void SetLocalAddressSource(LocalAddressSource source); // empty: the default

    // `hub` is the hub to search and select through; null means the program's hub.
    explicit DestinationDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~DestinationDlg() override;

    void SearchMachine();

    MachinePageDlg* machinePage() const { return _machinePage; }
    QTimer* searchTimer() const { return _searchTimer; }
    QTimer* progressTimer() const { return _progress->timer(); }
    QProgressDialog* progressDialog() const { return _progress->dialog(); }
    int progressCount() const { return _progress->count(); }
    TimedProgress* progress() const { return _progress; }
    const QVector<QString>& localAddresses() const { return _localIps; }
    // The address being searched; empty when the search is past its last address.
    QString currentAddress() const;

signals:
    void SigSearchMachine();
    void sigMachineOnOffLine(bool bOnLine);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void on_pushButton_clicked();
    void On_InquireTimer();
    void On_SearchTimeOut();
    void On_MachineIpEvent(QString ip, BYTE* macAddr);
    void On_sigMachineOnOffLine(bool bOnLine);

private:
    void _initData();
    void _searchCurrentAddress();

    Ui::DestinationDlg* _ui;
    MiddleHandler* _hub;
    MachinePageDlg* _machinePage = nullptr;
    QVector<QString> _localIps;
    int _current = 0; // index into _localIps
    QTimer* _searchTimer = nullptr;
    TimedProgress* _progress = nullptr;
};
