#pragma once

#include "KeyRules.h"

#include <QWidget>

namespace Ui {
class ChromaKeyDlg;
}
class FieldSettle;
class MiddleHandler;
class QLineEdit;
class QPushButton;
class SliderComb;

// The "Color Key" tab of the layer settings: the chroma key of the bank being
// edited (on/off, swap, a minimum and a maximum for red, green and blue), ten
// quick-set windows, and the pixel grab, which asks the device for the colour
// at X, Y of the output so that "Auto" can key a window around it.
//
// Every edit writes the KeyingCfg of bank GetPrev(DW_DisplaySwitch) of the
// selected device's record and sends the bank's key command; the device's
// reports only show the record again and never send.
class ChromaKeyDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSliderCount = 6; // RMIN, RMAX, GMIN, GMAX, BMIN, BMAX

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit ChromaKeyDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~ChromaKeyDlg() override;

    // Switches the pixel grab off (and tells the device) when it is on; the
    // layer tabs call it whenever another tab than this one becomes current.
    void CLosePixelGrab();

    // Shows the bank's chroma key and emits SigChromakeyOnOff.
    void _UIRefresh();

    // The layer tabs report whether the shown layer's shadow is on. While it
    // is, switching the key on is refused (the button springs back, nothing is
    // written or sent); switching it off, and every other edit, still works, so
    // a key and a shadow that are both on can always be undone.
    void SetShadowOn(bool bOn);
    bool IsShadowOn() const { return _shadowOn; }

    // The quick-set entry k (0..9) with its translated name.
    const QuickSetData& QuickSet(int k) const { return _QuickSet[qBound(0, k, KeyRules::kQuickSetCount - 1)]; }

signals:
    void SigChromakeyOnOff(bool bOnOff);

public slots:
    void On_SigUIRefreshLayerChromaKey(int idx);
    void On_SigUIRefreshPixelGrabDatay();
    void SetSliderValueChange(float Value);
    void OnClicked_QuickSetBtn();

    // Connected by name by the form.
    void on_pushButton_clicked(bool checked);      // chroma on/off
    void on_pushButton_2_clicked();                // "Swap"
    void on_pushButton_3_clicked();                // "No Swap"
    void on_pushButton_4_clicked();                // "Auto"
    void on_PixelGrabOnoffBtn_clicked(bool checked);
    void on_lineEdit_editingFinished();            // X
    void on_lineEdit_2_editingFinished();          // Y

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _initQuickSetData();
    void _setTexts();
    void _showShadowHint();
    void _fitButtonColumn();
    void _sendKey();
    void _sendGrab();
    // Reads a position field; a refused entry puts the last accepted value
    // back into the field. Returns the value the grab sends.
    int _grabCoordinate(QLineEdit* field, int& accepted, const char* name);
    // A finished entry in a position field: a refused one is put back, any
    // other sends the grab.
    void _grabFieldFinished(QLineEdit* field, int& accepted, const char* name);
    void _showGrabColour();

    Ui::ChromaKeyDlg* _ui;
    MiddleHandler* _hub;
    SliderComb* _sliders[kSliderCount] = {};
    QPushButton* _quickSetBtns[KeyRules::kQuickSetCount] = {};
    QuickSetData _QuickSet[KeyRules::kQuickSetCount];
    int _grabX = 0; // last accepted X and Y
    int _grabY = 0;
    FieldSettle* _grabFields = nullptr; // X and Y, settled before a grab is sent
    bool _grabReported = false; // a grabbed colour was shown (kept across a language change)
    bool _shadowOn = false;
};
