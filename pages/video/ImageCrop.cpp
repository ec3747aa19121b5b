/*
 * Each edit of the selected input's crop goes through this page into the hub's current device
 * record and is then sent with the slot index. A typed field passes through the matching
 * InputCropRules function, is clamped to a 16-bit word, is written into the record and is shown
 * again. A drag in the rectangle editor arrives as SigRealSize and writes position and size only.
 * The hub's crop refresh for this slot redraws everything from the record. The page holds only the
 * slot index, and every read goes through _crop().
 */
#include "ImageCrop.h"
#include "ui_ImageCrop.h"

#include "FieldEdit.h"
#include "InputCropRules.h"
#include "InputPicLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "ResizeShowComponent.h"
#include "SendMachineCmd.h"

#include <QEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>

using InputCropRules::CropAxis;
using InputCropRules::ToWord;

namespace {

// The field range; an empty or out-of-range text never finishes editing.
constexpr int kFieldMax = 9999;
// The smallest width and height handed to the rectangle editor; it is applied again on every
// refresh that re-places the editor.
constexpr float kMinCropSize = 64.0f;

} // namespace

ImageCrop::ImageCrop(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::ImageCrop)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<object>_<signal> slots
    // This must run before the connect below, because _initData creates _editor; connecting
    // earlier would use a null sender.
    _initData();
    connect(_editor, &ResizeShowComponent::SigRealSize, this, &ImageCrop::On_SigRealSize);
    connect(_hub, &MiddleHandler::SigUIRefreshInputCrop, this, &ImageCrop::On_SigUIRefreshInputCrop);
}

ImageCrop::~ImageCrop()
{
    delete _ui;
}

void ImageCrop::_initData()
{
    const QFont font = ProgramFont(12, 80);
    _ui->groupBox->setFont(font);
    SetLook(_ui->groupBox, Look::GroupBox);

    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4, _ui->label_5, _ui->label_6}) {
        label->setFont(font);
        SetLook(label, Look::PlainLabel);
    }
    for (QLineEdit* field : {_ui->lineEdit, _ui->lineEdit_2, _ui->lineEdit_3, _ui->lineEdit_4, _ui->lineEdit_5,
                             _ui->lineEdit_6}) {
        field->setFont(font);
        SetLook(field, Look::ValueField);
        // The validator is parented to its field, so it is deleted with it.
        field->setValidator(new QIntValidator(0, kFieldMax, field));
    }

    _ui->CropOnoffBtn->setFixedSize(70, 32);
    SetLook(_ui->CropOnoffBtn, Look::OnOffButton);
    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_2}) {
        button->setFont(font);
        button->setMinimumHeight(32);
        button->setMaximumHeight(32);
        SetLook(button, Look::PageButton);
    }

    // The rectangle editor beside the fields: row 0, column 6, two rows by three columns.
    _editor = new ResizeShowComponent(_ui->groupBox);
    _editor->setMinimumSize(192, 108);
    _ui->gridLayout->addWidget(_editor, 0, 6, 2, 3);
}

InputCropData& ImageCrop::_crop()
{
    // The record is fetched anew on each call, so a change of the hub's current device is
    // followed. The reference lets callers write the record directly, and SetInputId keeps
    // _inputId within the slots it accepts.
    return _hub->GetCurrentMachineData()->InputCropCfg[_inputId];
}

void ImageCrop::SetInputId(int i)
{
    // A refused slot leaves the previous slot and its display as they were.
    if (i < 0 || i >= kInputSlotCount) {
        qCWarning(lcInputPages, "ImageCrop: input slot %d refused", i);
        return;
    }
    _inputId = i;
    UIRefresh(true);
}

void ImageCrop::UIRefresh(bool resetEditor)
{
    const InputCropData& c = _crop();
    // Setting the check state runs no slot: nothing is sent.
    _ui->CropOnoffBtn->setChecked(c.B_CropOnOff != 0);
    _ui->lineEdit->setText(QString::number(c.W_CropHs));
    _ui->lineEdit_2->setText(QString::number(c.W_CropVs));
    _ui->lineEdit_3->setText(QString::number(c.W_CropHact));
    _ui->lineEdit_4->setText(QString::number(c.W_CropVact));
    _ui->lineEdit_5->setText(QString::number(c.W_CropHorg));
    _ui->lineEdit_6->setText(QString::number(c.W_CropVorg));
    // The editor's base is the range from the origin, and its rectangle is the window: Horg 1920,
    // Vorg 1080 and a crop of 100,50 800x600 give a base of 0,0 1920x1080 and a rectangle of
    // 100,50 800x600.
    if (resetEditor) {
        _editor->SetBaseRealRc(QRect(0, 0, c.W_CropHorg, c.W_CropVorg));
        _editor->SetRealRc(QRect(c.W_CropHs, c.W_CropVs, c.W_CropHact, c.W_CropVact));
        _editor->SetMinHV(kMinCropSize, kMinCropSize);
    }
}

void ImageCrop::_send()
{
    // Only the slot index goes with the command; the crop values themselves are in the record.
    SendMachineCmd(&_inputId, SCM_SET_INPUT_CROP, nullptr, QString(), _hub);
}

void ImageCrop::On_SigUIRefreshInputCrop(int idx)
{
    // Refreshes for other slots are ignored.
    if (idx == _inputId)
        UIRefresh(true);
}

void ImageCrop::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    // ToWord turns a negative coordinate into 0; the range words are never touched by a drag.
    InputCropData& c = _crop();
    c.W_CropHs = ToWord(RealRc.left());
    c.W_CropVs = ToWord(RealRc.top());
    c.W_CropHact = ToWord(RealRc.width());
    c.W_CropVact = ToWord(RealRc.height());
    // With false the record is still updated; only the send is skipped.
    if (bSendCMD)
        _send();
    // Here false keeps the editor where the drag put it.
    UIRefresh(false);
}

void ImageCrop::on_CropOnoffBtn_clicked(bool checked)
{
    _crop().B_CropOnOff = checked ? 1 : 0;
    _send();
}

void ImageCrop::_editField(bool horizontal, Field field, QLineEdit* edit)
{
    if (!TakeFieldEdit(edit))
        return; // each edit sends the crop once
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    if (!ok)
        return; // the validator lets no such text through

    InputCropData& c = _crop();
    // These are references into the record, so the corrected axis is written back in place;
    // `horizontal` selects the Hs/Hact/Horg words, otherwise the Vs/Vact/Vorg words.
    quint16& pos = horizontal ? c.W_CropHs : c.W_CropVs;
    quint16& act = horizontal ? c.W_CropHact : c.W_CropVact;
    quint16& range = horizontal ? c.W_CropHorg : c.W_CropVorg;
    const CropAxis before{pos, act, range};
    CropAxis after;
    // Example: act 800 and range 1920 with 1500 typed as the position gives 1500 + 800 > 1920, so
    // the position becomes 1120.
    switch (field) {
    case Field::Pos:
        after = InputCropRules::EditPos(before, value);
        break;
    case Field::Act:
        after = InputCropRules::EditAct(before, value);
        break;
    case Field::Range:
        after = InputCropRules::EditRange(before, value);
        break;
    }
    pos = ToWord(after.pos);
    act = ToWord(after.act);
    range = ToWord(after.range);
    // The fields are rewritten from the record, so a value that was pulled back shows as it was
    // stored.
    UIRefresh(true);
    _send();
}

void ImageCrop::on_lineEdit_editingFinished()
{
    _editField(true, Field::Pos, _ui->lineEdit);
}

void ImageCrop::on_lineEdit_2_editingFinished()
{
    _editField(false, Field::Pos, _ui->lineEdit_2);
}

void ImageCrop::on_lineEdit_3_editingFinished()
{
    _editField(true, Field::Act, _ui->lineEdit_3);
}

void ImageCrop::on_lineEdit_4_editingFinished()
{
    _editField(false, Field::Act, _ui->lineEdit_4);
}

void ImageCrop::on_lineEdit_5_editingFinished()
{
    _editField(true, Field::Range, _ui->lineEdit_5);
}

void ImageCrop::on_lineEdit_6_editingFinished()
{
    _editField(false, Field::Range, _ui->lineEdit_6);
}

void ImageCrop::on_pushButton_clicked()
{
    InputCropData& c = _crop();
    // Reset leaves the range alone, so only position and size are written: a range of 1920 gives
    // position 0 and size 1920.
    const CropAxis h = InputCropRules::Reset({c.W_CropHs, c.W_CropHact, c.W_CropHorg});
    const CropAxis v = InputCropRules::Reset({c.W_CropVs, c.W_CropVact, c.W_CropVorg});
    c.W_CropHs = ToWord(h.pos);
    c.W_CropHact = ToWord(h.act);
    c.W_CropVs = ToWord(v.pos);
    c.W_CropVact = ToWord(v.act);
    _send();
    UIRefresh(true);
}

void ImageCrop::on_pushButton_2_clicked()
{
    const InputPortData& in = _hub->GetCurrentMachineData()->InputPortCfg[_inputId];
    // Without a present input and a width and height above 0, the record stays untouched and
    // nothing is sent; the warning numbers inputs from 1.
    if (!InputCropRules::CanMatch(in.B_InputPortExist != 0, in.W_SignalHact, in.W_SignalVact)) {
        qCWarning(lcInputPages, "Match To Input: input %d has no signal to match; the crop is kept",
                  _inputId + 1);
        return;
    }
    InputCropData& c = _crop();
    // Example: range 1920, position 480, size 960 and a signal of 3840 give a scale of 2, so
    // position 960, size 1920 and range 3840.
    const CropAxis h = InputCropRules::Match({c.W_CropHs, c.W_CropHact, c.W_CropHorg}, in.W_SignalHact);
    const CropAxis v = InputCropRules::Match({c.W_CropVs, c.W_CropVact, c.W_CropVorg}, in.W_SignalVact);
    c.W_CropHs = ToWord(h.pos);
    c.W_CropHact = ToWord(h.act);
    c.W_CropHorg = ToWord(h.range);
    c.W_CropVs = ToWord(v.pos);
    c.W_CropVact = ToWord(v.act);
    c.W_CropVorg = ToWord(v.range);
    _send();
    UIRefresh(true);
}

void ImageCrop::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The whole widget is painted dark grey; the event's region is ignored.
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void ImageCrop::changeEvent(QEvent* event)
{
    // The texts from the form are reapplied when the language changes, before the base handling.
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
