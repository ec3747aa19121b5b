#pragma once

// The "Image Crop" tab of the input settings panel: the crop window of one
// input of the selected device (position and size inside a range) and its
// on/off state, as six fields and a rectangle editor that can be dragged.
// Every edit writes the input's crop in the record and sends it to the
// device; the page keeps no copy of the crop.

#include <QRect>
#include <QWidget>

namespace Ui {
class ImageCrop;
}
class MiddleHandler;
class QLineEdit;
class ResizeShowComponent;
struct InputCropData;

class ImageCrop : public QWidget
{
    Q_OBJECT

public:
    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit ImageCrop(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~ImageCrop() override;

    // Shows input slot i (0..11) at once; another value is refused.
    void SetInputId(int i);
    int InputId() const { return _inputId; }

    // Shows the record's crop; with true the rectangle editor is placed again
    // too (false leaves a drag in progress alone).
    void UIRefresh(bool resetEditor);

    ResizeShowComponent* CropEditor() const { return _editor; }

public slots:
    void On_SigUIRefreshInputCrop(int idx);
    void On_SigRealSize(QRect RealRc, bool bSendCMD);
    void on_CropOnoffBtn_clicked(bool checked);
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
    enum class Field { Pos, Act, Range };
    void _initData();
    InputCropData& _crop();
    void _editField(bool horizontal, Field field, QLineEdit* edit);
    void _send();

    Ui::ImageCrop* _ui;
    MiddleHandler* _hub;
    ResizeShowComponent* _editor = nullptr;
    int _inputId = 0;
};
