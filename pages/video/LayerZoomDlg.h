#pragma once

#include <QRect>
#include <QWidget>

namespace Ui {
class LayerZoomDlg;
}
class MiddleHandler;
class QIntValidator;
class QLineEdit;
class ResizeShowComponent;

// "Layer Zoom": the zoom window of one layer of the edited bank, the part of
// its source the layer shows, as a window inside a range. Six number fields
// and a rectangle editor edit it; "Reset" makes it the whole range, "Match To
// Input" rescales window and range to the source's signal size. Every edit
// writes the layer and sends it; showing the record never sends.
class LayerZoomDlg : public QWidget
{
    Q_OBJECT
public:
    // `hub` is the hub to read and send through; null means the program's hub.
    explicit LayerZoomDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~LayerZoomDlg() override;

    // Shows layer id (0..3); other values are refused.
    void SetLayerID(int id);
    int LayerId() const { return _layerId; }
    // Reloads the fields and the rectangle editor from the record.
    void UIRefresh();
    ResizeShowComponent* GetResizeShow() const { return _editor; }

public slots:
    void On_SigUIRefreshLayerZoomData(int idx);
    void On_SigRealSize(QRect RealRc, bool bSendCMD);
    void on_ZoomOnoffBtn_clicked(bool checked);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Field { Hpos, Vpos, Hact, Vact, HRange, VRange };

    void _initData();
    void _UIRefresh(bool withEditor);
    void _edit(Field field, QLineEdit* edit);
    void _send();

    Ui::LayerZoomDlg* _ui;
    MiddleHandler* _hub;
    ResizeShowComponent* _editor = nullptr;
    QIntValidator* _validator = nullptr;
    int _layerId = 0;
};
