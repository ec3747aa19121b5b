#pragma once

#include <QWidget>

namespace Ui {
class ShadowEffectDlg;
}
class MiddleHandler;

// The shadow of one layer of the edited bank, beside the layer configuration:
// on/off and a width of 16 or 32. Each click writes the layer and sends it.
class ShadowEffectDlg : public QWidget
{
    Q_OBJECT
public:
    // `hub` is the hub to read and send through; null means the program's hub.
    explicit ShadowEffectDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~ShadowEffectDlg() override;

    // Shows a state without sending anything.
    void SetBonOff(bool on);
    // Checks "16" or "32"; any other width leaves both as they are.
    void SetWidth(int width);
    void SetLayerId(int id);
    int LayerId() const { return _layerId; }

signals:
    void SigShadowEffectOnoff(bool bOn);

public slots:
    void on_OnOffBtn_clicked(bool checked);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _setWidth(int width);

    Ui::ShadowEffectDlg* _ui;
    MiddleHandler* _hub;
    int _layerId = 0;
};
