#pragma once

#include "LogoGeometry.h"

#include <QRect>
#include <QWidget>

namespace Ui {
class PosSizeDlg;
}
class FieldSettle;
class QLineEdit;
class ResizeShowComponent;

// Position editor of one logo slot: four fields (Hpos, Vpos, Hact, Vact) and a
// preview in which the rectangle can be dragged and resized inside the output.
// A finished edit is pulled back at the output's far edge. The editor writes
// nothing to a record and sends nothing: the page reads it on "Save".
class PosSizeDlg : public QWidget
{
    Q_OBJECT
public:
    explicit PosSizeDlg(QWidget* parent = nullptr);
    ~PosSizeDlg() override;

    // Shows x, y, w, h in the fields and the rectangle inside a maxW x maxH
    // output in the preview.
    void SetPosSize(int x, int y, int w, int h, int maxW, int maxH);
    // The output became maxW x maxH: the preview takes the new bound and the
    // rectangle of the fields is pulled inside it as finished edits are.
    // Nothing happens when the size is the one the editor has.
    void SetBound(int maxW, int maxH);
    // The rectangle of the four fields as they stand.
    QRect GetPosSize() const;
    // Before the fields are read: an entry not finished gets the correction
    // finishing it gives (an emptied field is 0). False when the fields may
    // not be read; as they take any text, none refuses.
    bool SettleFields();

    ResizeShowComponent* preview() const { return _pPreview; }
    // The rectangle the preview shows, and the output it lies in.
    QRect previewRect() const;
    QRect bound() const;

protected:
    void changeEvent(QEvent* event) override;

public slots:
    void On_SigRealSize(QRect RealRc, bool bSendCMD);
    void on_lineEdit_editingFinished();   // Hpos
    void on_lineEdit_2_editingFinished(); // Vpos
    void on_lineEdit_3_editingFinished(); // Hact
    void on_lineEdit_4_editingFinished(); // Vact

private:
    void _initData();
    void _applyEdit(LogoGeometry::Field field, const QLineEdit* edit);

    Ui::PosSizeDlg* _ui;
    ResizeShowComponent* _pPreview = nullptr;
    FieldSettle* _fields = nullptr;
};
