#include "ChromaKeyDlg.h"
#include "ui_ChromaKeyDlg.h"

#include "FieldEdit.h"
#include "FieldSettle.h"
#include "GlobalFunc.h"
#include "KeyLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "SliderComb.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {


// Slider k edits this field of the key; the sliders alternate MIN and MAX of
// red, green and blue, while the record keeps the three maxima first.
quint8 KeyingCfgData::*const kSliderField[ChromaKeyDlg::kSliderCount] = {
    &KeyingCfgData::B_ChromaMinR, &KeyingCfgData::B_ChromaMaxR, &KeyingCfgData::B_ChromaMinG,
    &KeyingCfgData::B_ChromaMaxG, &KeyingCfgData::B_ChromaMinB, &KeyingCfgData::B_ChromaMaxB,
};

const char* const kSliderLabel[ChromaKeyDlg::kSliderCount] = {
    QT_TRANSLATE_NOOP("ChromaKeyDlg", "RMIN"), QT_TRANSLATE_NOOP("ChromaKeyDlg", "RMAX"),
    QT_TRANSLATE_NOOP("ChromaKeyDlg", "GMIN"), QT_TRANSLATE_NOOP("ChromaKeyDlg", "GMAX"),
    QT_TRANSLATE_NOOP("ChromaKeyDlg", "BMIN"), QT_TRANSLATE_NOOP("ChromaKeyDlg", "BMAX"),
};

constexpr int kSliderStart = 10;
constexpr int kColumnButtonWidth = 70;
constexpr int kColumnButtonHeight = 32;
constexpr int kColumnButtonPadding = 16;

KeyingCfgData& editedKey(MiddleHandler* hub)
{
    return EditedKeying(*hub->GetCurrentMachineData());
}

void setWindow(KeyingCfgData& key, const KeyRules::ChromaWindow& w)
{
    key.B_ChromaMinR = w.minR;
    key.B_ChromaMaxR = w.maxR;
    key.B_ChromaMinG = w.minG;
    key.B_ChromaMaxG = w.maxG;
    key.B_ChromaMinB = w.minB;
    key.B_ChromaMaxB = w.maxB;
}

} // namespace

ChromaKeyDlg::ChromaKeyDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::ChromaKeyDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<object>_<signal> slots
    _initQuickSetData();
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshLayerChromaKey, this, &ChromaKeyDlg::On_SigUIRefreshLayerChromaKey);
    connect(_hub, &MiddleHandler::SigUIRefreshPixelGrabData, this, &ChromaKeyDlg::On_SigUIRefreshPixelGrabDatay);
}

ChromaKeyDlg::~ChromaKeyDlg()
{
    delete _ui;
}

void ChromaKeyDlg::_initQuickSetData()
{
    for (int k = 0; k < KeyRules::kQuickSetCount; ++k) {
        _QuickSet[k] = KeyRules::QuickSetEntry(k);
        _QuickSet[k].Name = tr(_QuickSet[k].Name.toLatin1().constData());
    }
}

void ChromaKeyDlg::_initData()
{
    const QFont font = ProgramFont(12, 80);
    const QFont quickSetFont = ProgramFont(10, 80);

    for (QGroupBox* box : {_ui->groupBox, _ui->QuickSetGBox, _ui->groupBox_2}) {
        box->setFont(font);
        SetLook(box, Look::KeyGroupBox);
    }
    // The pixel-grab labels were styled as the form made them, before their
    // group had its font: they take the family themselves (the look sets
    // their size and weight).
    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4, _ui->label_5})
        label->setFont(font);

    // "Setting": RMIN RMAX / GMIN GMAX / BMIN BMAX.
    for (int k = 0; k < kSliderCount; ++k) {
        auto* slider = new SliderComb(_ui->groupBox, SLIDER_HORIZONTAL);
        slider->setObjectName(QString::number(k));
        slider->SetQFont(font);
        slider->SetLabelSize(60, 28);
        slider->SetSliderSize(70, 28);
        slider->SetEditSize(38, 28);
        slider->SetSliderRange(0, 255);
        slider->SetValue(kSliderStart, false);
        _ui->gridLayout->addWidget(slider, k / 2, k % 2);
        connect(slider, &SliderComb::SliderValueChange, this, &ChromaKeyDlg::SetSliderValueChange);
        _sliders[k] = slider;
    }

    // Quick set: background entries on the left, text entries on the right.
    for (int k = 0; k < KeyRules::kQuickSetCount; ++k) {
        auto* button = new QPushButton(_ui->QuickSetGBox);
        button->setObjectName(QString::number(k));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFixedHeight(32);
        button->setMinimumWidth(96);
        button->setFont(quickSetFont);
        SetLook(button, Look::PageButton);
        _ui->gridLayout_3->addWidget(button, k / 2, k % 2);
        connect(button, &QPushButton::clicked, this, &ChromaKeyDlg::OnClicked_QuickSetBtn);
        _quickSetBtns[k] = button;
    }

    // Pixel grab.
    _ui->PixelGrabOnoffBtn->setFixedSize(70, 32);
    SetLook(_ui->PixelGrabOnoffBtn, Look::LayerOnOff);
    for (QLineEdit* field : {_ui->lineEdit, _ui->lineEdit_2}) {
        field->setFixedSize(50, 32);
        field->setAlignment(Qt::AlignCenter);
        field->setFont(font);
        SetLook(field, Look::LayerField);
    }
    // A grab sends X and Y as their last finished entry left them: one not
    // finished (or a text put there that is no accepted coordinate) gets its
    // correction first. Nothing is refused: text that is no number counts as 0.
    _grabFields = new FieldSettle(this);
    const struct {
        QLineEdit* field;
        int* accepted;
        const char* name;
    } grabFields[] = {{_ui->lineEdit, &_grabX, "X"}, {_ui->lineEdit_2, &_grabY, "Y"}};
    for (const auto& g : grabFields) {
        FieldSettle::Rule rule;
        rule.field = g.field;
        rule.takesAnyText = true;
        rule.correct = [this, g] {
            _grabCoordinate(g.field, *g.accepted, g.name);
            return true;
        };
        rule.holds = [g](const QString& text) {
            int v = 0;
            return KeyRules::ParseGrabCoordinate(text, &v) == KeyRules::GrabCoordinate::Accepted && v == *g.accepted;
        };
        _grabFields->add(rule);
    }

    // The right-hand column.
    SetLook(_ui->pushButton, Look::LayerOnOff);
    SetLook({_ui->pushButton_2, _ui->pushButton_3, _ui->pushButton_4}, Look::PageButton);
    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3, _ui->pushButton_4})
        button->setFont(font);
    // "Swap" and "No Swap" exclude only each other. Auto-exclusive on their
    // own, they would count the quick-set buttons in the box beside them as
    // theirs too: taking the focus, "Swap" would leave the quick set no Tab stop.
    auto* swapPair = new QButtonGroup(this);
    swapPair->addButton(_ui->pushButton_2);
    swapPair->addButton(_ui->pushButton_3);
    // The X and Y fields sit beside their labels.
    _ui->gridLayout_2->setColumnStretch(1, 1);

    _setTexts();
}

// The right-hand column is 70 x 32, made wider (all four alike) only when a
// text of the current language would not fit.
void ChromaKeyDlg::_fitButtonColumn()
{
    const QPushButton* column[] = {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3, _ui->pushButton_4};
    int width = kColumnButtonWidth;
    for (const QPushButton* button : column)
        width = TextFitWidth(button->font(), button->text(), width, kColumnButtonPadding);
    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3, _ui->pushButton_4})
        button->setFixedSize(width, kColumnButtonHeight);
}

// Texts that the form does not carry: slider captions, quick-set names and
// the shadow hint.
void ChromaKeyDlg::_setTexts()
{
    for (int k = 0; k < kSliderCount; ++k)
        _sliders[k]->SetLabelText(tr(kSliderLabel[k]));
    for (int k = 0; k < KeyRules::kQuickSetCount; ++k)
        _quickSetBtns[k]->setText(_QuickSet[k].Name);
    _showShadowHint();
    _fitButtonColumn();
}

void ChromaKeyDlg::_showShadowHint()
{
    _ui->pushButton->setToolTip(_shadowOn ? tr("Switch the layer shadow off first") : QString());
}

void ChromaKeyDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void ChromaKeyDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        _initQuickSetData();
        _setTexts();
        // The form put back the bare "R:", "G:", "B:".
        if (_grabReported)
            _showGrabColour();
    }
    QWidget::changeEvent(event);
}

void ChromaKeyDlg::SetShadowOn(bool bOn)
{
    if (bOn == _shadowOn)
        return;
    _shadowOn = bOn;
    _showShadowHint();
}

void ChromaKeyDlg::_sendKey()
{
    SendMachineCmd(nullptr, SCM_SET_LAYER_KEY, nullptr, QString(), _hub);
}

int ChromaKeyDlg::_grabCoordinate(QLineEdit* field, int& accepted, const char* name)
{
    int value = accepted;
    if (KeyRules::ParseGrabCoordinate(field->text(), &value) == KeyRules::GrabCoordinate::OutOfRange) {
        qCInfo(lcKeys, "Pixel grab %s \"%s\" refused: outside 0..%d, %d kept", name, qPrintable(field->text()),
               KeyRules::kGrabCoordinateMax, accepted);
        value = accepted;
    }
    accepted = value;
    field->setText(QString::number(value));
    return value;
}

void ChromaKeyDlg::_sendGrab()
{
    _grabFields->settle(); // refuses nothing: both fields then show their accepted values
    int x = _grabX;
    int y = _grabY;
    SendMachineCmd(&x, SCM_SET_PIXEL_GRAB, &y, QString(), _hub);
}

void ChromaKeyDlg::CLosePixelGrab()
{
    if (!_ui->PixelGrabOnoffBtn->isChecked())
        return;
    _ui->PixelGrabOnoffBtn->setChecked(false);
    emit _ui->PixelGrabOnoffBtn->clicked(false);
}

void ChromaKeyDlg::On_SigUIRefreshLayerChromaKey(int idx)
{
    if (idx == 0)
        _UIRefresh();
}

void ChromaKeyDlg::_UIRefresh()
{
    const KeyingCfgData& key = editedKey(_hub);
    // None of these runs a slot: showing the record sends nothing.
    _ui->pushButton->setChecked(key.B_ChromaOnOff != 0);
    for (int k = 0; k < kSliderCount; ++k)
        _sliders[k]->SetValue(key.*kSliderField[k], false);
    if (key.B_ChromaSwap == 1)
        _ui->pushButton_2->setChecked(true);
    else if (key.B_ChromaSwap == 0)
        _ui->pushButton_3->setChecked(true);
    emit SigChromakeyOnOff(key.B_ChromaOnOff != 0);
}

void ChromaKeyDlg::On_SigUIRefreshPixelGrabDatay()
{
    _grabReported = true;
    _showGrabColour();
}

void ChromaKeyDlg::_showGrabColour()
{
    const MachineData* data = _hub->GetCurrentMachineData();
    _ui->label->setText(QStringLiteral("R:%1").arg(data->B_PixelGrabR));
    _ui->label_4->setText(QStringLiteral("G:%1").arg(data->B_PixelGrabG));
    _ui->label_5->setText(QStringLiteral("B:%1").arg(data->B_PixelGrabB));
}

void ChromaKeyDlg::SetSliderValueChange(float Value)
{
    const int k = senderIndex(sender(), kSliderCount);
    if (k < 0 || !std::isfinite(Value))
        return;
    // The slider keeps the value inside 0..255; the fraction of a typed entry is dropped.
    editedKey(_hub).*kSliderField[k] = quint8(qBound(0, int(Value), 255));
    _sendKey();
}

void ChromaKeyDlg::OnClicked_QuickSetBtn()
{
    const int k = senderIndex(sender(), KeyRules::kQuickSetCount);
    if (k < 0)
        return;
    const QuickSetData& entry = _QuickSet[k];
    setWindow(editedKey(_hub), {entry.B_MinR, entry.B_MaxR, entry.B_MinG, entry.B_MaxG, entry.B_MinB, entry.B_MaxB});
    _UIRefresh();
    _sendKey();
}

void ChromaKeyDlg::on_pushButton_clicked(bool checked)
{
    if (checked && _shadowOn) {
        _ui->pushButton->setChecked(false);
        qCInfo(lcKeys, "Chroma key stays off: the layer shadow is on");
        return;
    }
    editedKey(_hub).B_ChromaOnOff = checked ? 1 : 0;
    _sendKey();
    emit SigChromakeyOnOff(checked);
}

void ChromaKeyDlg::on_pushButton_2_clicked()
{
    editedKey(_hub).B_ChromaSwap = 1;
    _sendKey();
}

void ChromaKeyDlg::on_pushButton_3_clicked()
{
    editedKey(_hub).B_ChromaSwap = 0;
    _sendKey();
}

void ChromaKeyDlg::on_pushButton_4_clicked()
{
    const MachineData* data = _hub->GetCurrentMachineData();
    setWindow(editedKey(_hub), KeyRules::AutoWindow(data->B_PixelGrabR, data->B_PixelGrabG, data->B_PixelGrabB));
    _sendKey();
    _UIRefresh();
}

void ChromaKeyDlg::on_PixelGrabOnoffBtn_clicked(bool checked)
{
    _hub->GetCurrentMachineData()->B_PixelGrabOnOff = checked ? 1 : 0;
    _sendGrab();
}

void ChromaKeyDlg::_grabFieldFinished(QLineEdit* field, int& accepted, const char* name)
{
    if (!TakeFieldEdit(field))
        return; // each edit sends the grab once
    int value = 0;
    if (KeyRules::ParseGrabCoordinate(field->text(), &value) == KeyRules::GrabCoordinate::OutOfRange) {
        _grabCoordinate(field, accepted, name); // puts the last accepted value back
        return;
    }
    _hub->GetCurrentMachineData()->B_PixelGrabOnOff = _ui->PixelGrabOnoffBtn->isChecked() ? 1 : 0;
    _sendGrab();
}

void ChromaKeyDlg::on_lineEdit_editingFinished()
{
    _grabFieldFinished(_ui->lineEdit, _grabX, "X");
}

void ChromaKeyDlg::on_lineEdit_2_editingFinished()
{
    _grabFieldFinished(_ui->lineEdit_2, _grabY, "Y");
}
