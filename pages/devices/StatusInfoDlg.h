#pragma once

#include "MachineData.h"

#include <QString>
#include <QWidget>

namespace Ui {
class StatusInfoDlg;
}
class MiddleHandler;
class QStandardItemModel;
class TitleBar;

// The status panel of the MISC. tab: the version of each of the selected
// device's four boards as the device reports them, and the program's own
// version. It only shows the record; it never sends. Closing it with its title
// bar's close button hides it and emits DlgClose().
class StatusInfoDlg : public QWidget
{
    Q_OBJECT
public:
    // The program's own version line.
    static const char* const kProgramVersion;

    // `hub` is the hub whose record and signals the panel follows; null means
    // the program's hub.
    explicit StatusInfoDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~StatusInfoDlg() override;

    // The line of board `verType` (0 main, 1 UI, 2 input, 3 AUX); empty for
    // any other board.
    static QString BoardLine(int verType, const BoardVerData& ver);

signals:
    void DlgClose();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void On_SigUIRefreshMachineVer(int VerType);
    void On_SigUIRefreshMachineElectric();
    // The lines belong to the device they came from: another device clears them.
    void On_SigMachineSelected(QString ip);

private:
    void _initData();
    void _initTable();
    void _initTitleBar();

    Ui::StatusInfoDlg* _ui;
    MiddleHandler* _hub;
    TitleBar* _pTitleBar = nullptr;
    QStandardItemModel* _pModel = nullptr;
};
