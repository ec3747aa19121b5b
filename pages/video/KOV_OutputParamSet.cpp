/*
 * Builds the output parameter panel: five resolution buttons in a three-wide grid, a group box
 * holding a target combo and three pairs of setting buttons, and the resolution dialog, all in one
 * row. A resolution button hides the buttons and the group box and shows the dialog for that
 * output; the dialog's DlgClose brings them back. The combo picks the target (0 the program
 * output, then the AUX outputs), and each setting button writes that target's byte in the current
 * machine record through settingByte and sends SCM_SET_OUTPUT_HDMI. On_SigUIRefreshAllCfg runs on
 * the hub's refresh and on every combo change, and checks the button matching each stored byte.
 */
#include "KOV_OutputParamSet.h"
#include "ui_KOV_OutputParamSet.h"

#include "FieldEdit.h"
#include "MiddleHandler.h"
#include "OutputLog.h"
#include "OutputResoDlg.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>

namespace {

// Combo entries: 0 the program output, 1..4 AUX 1..4.
constexpr int kTargetCount = 1 + kAuxOutputCount;

// The record byte of one setting for one target (0 PGM, 1..4 AUX); null for a
// target outside 0..4.
quint8* settingByte(MachineData& d, int setting, int target)
{
    // The combo's currentIndex is -1 when it has no entry, which also lands here and gives null.
    if (target < 0 || target >= kTargetCount)
        return nullptr;
    // For target 0, aux is -1 but only the PGM branch is taken, so no array is read at -1; for
    // target 3, aux is 2, the third AUX element.
    const int aux = target - 1;
    // The setting numbers match the Setting enum: 0 colour space, 1 output mode, 2 RGB range.
    switch (setting) {
    case 0:
        return target == 0 ? &d.B_HdmiColorSpace : &d.B_AuxColorSpace[aux];
    case 1:
        return target == 0 ? &d.B_ResoMode : &d.B_AuxResoMode[aux];
    case 2:
        return target == 0 ? &d.B_RgbLimited : &d.B_AuxRgbLimited[aux];
    // Any other setting number has no byte.
    default:
        return nullptr;
    }
}

} // namespace

KOV_OutputParamSet::KOV_OutputParamSet(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::KOV_OutputParamSet)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    // The form connects the on_pushButton_<n>_clicked slots before the
    // resolution dialog (whose buttons bear the same names) exists.
    _ui->setupUi(this);
    // Runs after setupUi because it places and styles the form's widgets.
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshAllCfg, this, &KOV_OutputParamSet::On_SigUIRefreshAllCfg);
}

KOV_OutputParamSet::~KOV_OutputParamSet()
{
    delete _ui;
}

QPushButton* KOV_OutputParamSet::ResoButton(int i) const
{
    // An index outside 0..4 gives null instead of reading past the array.
    return (i >= 0 && i < kResoButtonCount) ? _resoButtons[i] : nullptr;
}

void KOV_OutputParamSet::_initData()
{
    const QFont font = ProgramFont(12, 80);

    _resoDlg = new OutputResoDlg(this, _hub);
    connect(_resoDlg, &OutputResoDlg::DlgClose, this, &KOV_OutputParamSet::On_ResoDlgClose);
    // Stays hidden until a resolution button opens it in place of the panel's controls.
    _resoDlg->hide();

    auto* resoGrid = new QGridLayout;
    for (int i = 0; i < kResoButtonCount; ++i) {
        auto* button = new QPushButton(this);
        // Names are "0".."4"; OnClickedResoBtn hands the sender to senderIndex with the same count
        // of five.
        button->setObjectName(QString::number(i));
        button->setFont(font);
        SetLook(button, Look::PageButton);
        button->setMinimumHeight(32);
        // i / 3 and i % 3 put buttons 0..2 on grid row 0 and buttons 3 and 4 on row 1.
        resoGrid->addWidget(button, i / 3, i % 3);
        connect(button, &QPushButton::clicked, this, &KOV_OutputParamSet::OnClickedResoBtn);
        _resoButtons[i] = button;
    }

    QComboBox* combo = _ui->comboBox;
    combo->setFont(font);
    combo->setView(new QListView(combo));
    combo->view()->setFont(font);
    SetLook(combo, Look::OutputCombo);
    combo->setFixedWidth(200);
    // Connected before the items go in, so that the first item already
    // refreshes the buttons.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KOV_OutputParamSet::SetComboxIndexChange);
    // Adding the first item makes index 0 current, which emits currentIndexChanged; the items stay
    // blank until _setTexts names them.
    for (int t = 0; t < kTargetCount; ++t)
        combo->addItem(QString());
    _setTexts();

    _ui->groupBox->setFont(font);
    SetLook(_ui->groupBox, Look::OutputGroupBox);
    const struct {
        QLabel* label;
        QPushButton* first;
        QPushButton* second;
    } rows[] = {
        {_ui->label, _ui->pushButton, _ui->pushButton_2},
        {_ui->label_2, _ui->pushButton_3, _ui->pushButton_4},
        {_ui->label_3, _ui->pushButton_5, _ui->pushButton_6},
    };
    auto* groupGrid = new QGridLayout(_ui->groupBox);
    // The combo spans all three columns above the label and button rows 1..3.
    groupGrid->addWidget(combo, 0, 0, 1, 3, Qt::AlignLeft);
    for (int r = 0; r < 3; ++r) {
        groupGrid->addWidget(rows[r].label, r + 1, 0);
        for (QPushButton* b : {rows[r].first, rows[r].second}) {
            b->setFont(font);
            SetLook(b, Look::PageButton);
            b->setMinimumHeight(32);
        }
        groupGrid->addWidget(rows[r].first, r + 1, 1);
        groupGrid->addWidget(rows[r].second, r + 1, 2);
    }

    auto* pageLayout = new QHBoxLayout(this);
    pageLayout->addLayout(resoGrid);
    pageLayout->addWidget(_ui->groupBox);
    pageLayout->addWidget(_resoDlg);
}

void KOV_OutputParamSet::_setTexts()
{
    _resoButtons[0]->setText(tr("PGM Resolution"));
    for (int i = 1; i < kResoButtonCount; ++i)
        _resoButtons[i]->setText(tr("AUX") + QString::number(i) + tr(" ") + tr("Resolution"));
    QComboBox* combo = _ui->comboBox;
    // Bounded by both counts, so a combo with fewer entries is labelled without going past its
    // end.
    for (int t = 0; t < combo->count() && t < kTargetCount; ++t)
        combo->setItemText(t, t == 0 ? tr("Program") : tr("AUX") + QString::number(t));
}

void KOV_OutputParamSet::_showOwnControls(bool show)
{
    for (QPushButton* b : _resoButtons)
        b->setVisible(show);
    _ui->groupBox->setVisible(show);
    // The dialog is visible exactly when the panel's own controls are hidden.
    _resoDlg->setVisible(!show);
}

void KOV_OutputParamSet::OnClickedResoBtn()
{
    // A negative n returns without switching the view.
    const int n = senderIndex(sender(), kResoButtonCount);
    if (n < 0)
        return;
    _showOwnControls(false);
    _resoDlg->SetResoOption(n);
}

void KOV_OutputParamSet::On_ResoDlgClose()
{
    _showOwnControls(true);
}

void KOV_OutputParamSet::SetComboxIndexChange(int idx)
{
    Q_UNUSED(idx);
    On_SigUIRefreshAllCfg();
}

void KOV_OutputParamSet::On_SigUIRefreshAllCfg()
{
    MachineData& d = *_hub->GetCurrentMachineData();
    // The target is reread from the combo, so the idx passed to SetComboxIndexChange is not
    // needed.
    const int t = _ui->comboBox->currentIndex();
    // Buttons for the values 0 and 1 of each setting.
    QPushButton* const buttons[3][2] = {
        {_ui->pushButton, _ui->pushButton_2},   // RGB444, YUV444
        {_ui->pushButton_4, _ui->pushButton_3}, // DVI Mode, HDMI Mode
        {_ui->pushButton_5, _ui->pushButton_6}, // 0-255, 16-235
    };
    for (int s = 0; s < 3; ++s) {
        const quint8* value = settingByte(d, s, t);
        // A target outside the table stops at the first setting and leaves all three pairs
        // untouched.
        if (!value)
            return;
        // Any other value leaves the pair as it is.
        if (*value <= 1)
            buttons[s][*value]->setChecked(true);
    }
}

void KOV_OutputParamSet::_setOutputByte(Setting setting, quint8 value)
{
    const int t = _ui->comboBox->currentIndex();
    // The byte is that of the combo's target at click time; for ColorSpace on target 2 this writes
    // B_AuxColorSpace[1].
    if (quint8* byte = settingByte(*_hub->GetCurrentMachineData(), setting, t))
        *byte = value;
    else
        qCDebug(lcOutput, "Output setting %d for target %d, which does not exist: record unchanged", int(setting), t);
    // The command carries all five outputs' settings; it goes even when
    // nothing changed.
    SendMachineCmd(nullptr, SCM_SET_OUTPUT_HDMI, nullptr, QString(), _hub);
}

void KOV_OutputParamSet::on_pushButton_clicked()
{
    _setOutputByte(ColorSpace, 0); // RGB444
}

void KOV_OutputParamSet::on_pushButton_2_clicked()
{
    _setOutputByte(ColorSpace, 1); // YUV444
}

void KOV_OutputParamSet::on_pushButton_3_clicked()
{
    _setOutputByte(OutputMode, 1); // HDMI Mode
}

void KOV_OutputParamSet::on_pushButton_4_clicked()
{
    _setOutputByte(OutputMode, 0); // DVI Mode
}

void KOV_OutputParamSet::on_pushButton_5_clicked()
{
    _setOutputByte(RgbRange, 0); // 0-255
}

void KOV_OutputParamSet::on_pushButton_6_clicked()
{
    _setOutputByte(RgbRange, 1); // 16-235
}

void KOV_OutputParamSet::changeEvent(QEvent* event)
{
    // _setTexts dereferences the resolution buttons; until _initData has made them the first is
    // still null and the event is only passed on.
    if (event->type() == QEvent::LanguageChange && _resoButtons[0]) {
        _ui->retranslateUi(this);
        _setTexts();
    }
    QWidget::changeEvent(event);
}
