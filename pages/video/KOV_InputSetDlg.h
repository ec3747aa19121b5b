#pragma once

// The input settings panel below the INPUT page's tiles: the "Image Crop"
// and "EDID" editors of the selected input, and its "HDMI/DP RGB Range". The
// EDID tab is open only for HDMI and DP inputs.

#include <QWidget>

namespace Ui {
class KOV_InputSetDlg;
}
class EdidDlg;
class ImageCrop;
class MiddleHandler;
class QTabWidget;

class KOV_InputSetDlg : public QWidget
{
    Q_OBJECT

public:
    // Tab indexes of the two editors.
    enum { kTabCrop = 0, kTabEdid = 1 };
    // "HDMI/DP RGB Range" values of the record.
    enum { kRangeAuto = 0, kRange16_235 = 1, kRange0_255 = 2 };

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit KOV_InputSetDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_InputSetDlg() override;

    // Points the panel, both editors and the range buttons at input slot i
    // (0..11); another value is refused.
    void setInputId(int i);
    int inputId() const { return _inputId; }

    ImageCrop* GetImageCrop() const { return _crop; }
    EdidDlg* GetEdidDlg() const { return _edid; }
    QTabWidget* GetTabWidget() const;

public slots:
    void On_SigUIRefreshAllCfg();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _setTabTexts();
    void _setRange(int value);

    Ui::KOV_InputSetDlg* _ui;
    MiddleHandler* _hub;
    ImageCrop* _crop = nullptr;
    EdidDlg* _edid = nullptr;
    int _inputId = 0;
};
