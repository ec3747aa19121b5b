#include "OutputResoDlg.h"
#include "ui_OutputResoDlg.h"

#include "CustomMsgBox.h"
#include "FieldEdit.h"
#include "FieldSettle.h"
#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "OutputLog.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "TimedProgress.h"
#include "TitleBar.h"

#include <QCloseEvent>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace OutputTiming;

namespace {

constexpr int kModeRows = 5;
// Row of mResoData whose name the custom button shows.
constexpr int kCustomRow = int(kCustomResoId);

// The integer fields of the custom timing: the field, its edit, its value
// as read and the record's word it is stored in. The frame rate is apart: it
// is read, shown and stored in its own forms.
struct IntField {
    Field field;
    QLineEdit* Ui::OutputResoDlg::*edit;
    QLabel* Ui::OutputResoDlg::*label;
    int Fields::*value;
    quint16 ResoCfgData::*word;
};

const IntField kIntFields[] = {
    {FieldHact, &Ui::OutputResoDlg::lineEdit, &Ui::OutputResoDlg::label, &Fields::hact, &ResoCfgData::W_Hact},
    {FieldVact, &Ui::OutputResoDlg::lineEdit_2, &Ui::OutputResoDlg::label_2, &Fields::vact, &ResoCfgData::W_Vact},
    {FieldHtotal, &Ui::OutputResoDlg::lineEdit_7, &Ui::OutputResoDlg::label_7, &Fields::htotal,
     &ResoCfgData::W_Htotal},
    {FieldHsync, &Ui::OutputResoDlg::lineEdit_9, &Ui::OutputResoDlg::label_9, &Fields::hsync, &ResoCfgData::W_Hsync},
    {FieldHbp, &Ui::OutputResoDlg::lineEdit_11, &Ui::OutputResoDlg::label_11, &Fields::hbp, &ResoCfgData::W_Hbp},
    {FieldVtotal, &Ui::OutputResoDlg::lineEdit_8, &Ui::OutputResoDlg::label_8, &Fields::vtotal,
     &ResoCfgData::W_Vtotal},
    {FieldVsync, &Ui::OutputResoDlg::lineEdit_10, &Ui::OutputResoDlg::label_10, &Fields::vsync,
     &ResoCfgData::W_Vsync},
    {FieldVbp, &Ui::OutputResoDlg::lineEdit_12, &Ui::OutputResoDlg::label_12, &Fields::vbp, &ResoCfgData::W_Vbp},
};

} // namespace

OutputResoDlg::OutputResoDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::OutputResoDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<object>_<signal> slots
    _initResoData();
    _initData();
    _ui->groupBox->hide();
    _initProgress();
    connect(_hub, &MiddleHandler::SigUIRefreshOutputCfg, this, &OutputResoDlg::On_SigUIRefreshOutputReso);
    connect(_hub, &MiddleHandler::SigUIRefreshOPResoEnd, this, &OutputResoDlg::On_SigUIRefreshRequstCmdEnd);
}

OutputResoDlg::~OutputResoDlg()
{
    delete _ui;
}

void OutputResoDlg::_initResoData()
{
    FillResoTable();
}

void OutputResoDlg::_initData()
{
    const QFont font = ProgramFont(12, 80);
    setFont(font);

    // Mode buttons fill the grid column by column.
    auto* modeGrid = new QGridLayout;
    modeGrid->setHorizontalSpacing(20);
    for (int i = 0; i < kModeButtonCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::number(i));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFixedHeight(32);
        button->setFont(font);
        SetLook(button, Look::PageButton);
        button->setText(mResoData[i == kCustomButton ? kCustomRow : i].Name);
        modeGrid->addWidget(button, i % kModeRows, i / kModeRows);
        connect(button, &QPushButton::clicked, this, &OutputResoDlg::OnClickedResoBtn);
        _modeButtons[i] = button;
    }
    _modeButtons[0]->setChecked(true);

    // The value fields.
    auto* intValidator = new QIntValidator(0, 9999, this);
    auto* fpsValidator = new QDoubleValidator(0.0, 9999.0, 2, this);
    fpsValidator->setNotation(QDoubleValidator::StandardNotation);
    // 12 pixels, the size 12 points take on the platform these fields were
    // drawn for: in points a Linux or Windows screen cuts "121.00" or "59.94"
    // off in a 50-pixel field.
    QFont editFont(QStringLiteral("Arial Black"));
    editFont.setPixelSize(12);
    editFont.setWeight(75);
    for (QLineEdit* edit : {_ui->lineEdit, _ui->lineEdit_2, _ui->lineEdit_7, _ui->lineEdit_8, _ui->lineEdit_9,
                            _ui->lineEdit_10, _ui->lineEdit_11, _ui->lineEdit_12, _ui->lineEdit_13}) {
        edit->setFixedSize(50, 32);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFont(editFont);
        SetLook(edit, Look::ValueField);
        edit->setValidator(edit == _ui->lineEdit_13 ? static_cast<QValidator*>(fpsValidator) : intValidator);
    }
    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_7, _ui->label_8, _ui->label_9,
                          _ui->label_10, _ui->label_11, _ui->label_12})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Custom group: the active size and rate, then "Set"/"Advance" beside the
    // totals, syncs and back porches.
    for (QGroupBox* box : {_ui->groupBox, _ui->AdvGBox}) {
        box->setFont(font);
        SetLook(box, Look::OutputGroupBox);
    }
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(_ui->label);
    sizeRow->addWidget(_ui->lineEdit);
    sizeRow->addWidget(_ui->label_2);
    sizeRow->addWidget(_ui->lineEdit_2);
    sizeRow->addWidget(_ui->label_3);
    sizeRow->addWidget(_ui->lineEdit_13);

    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_2}) {
        button->setMinimumSize(120, 32);
        button->setFont(font);
        SetLook(button, Look::PageButton);
        buttonColumn->addWidget(button, 0, Qt::AlignHCenter);
    }

    auto* advGrid = new QGridLayout(_ui->AdvGBox);
    const struct {
        QLabel* label;
        QLineEdit* edit;
    } advCells[3][2] = {
        {{_ui->label_7, _ui->lineEdit_7}, {_ui->label_8, _ui->lineEdit_8}},
        {{_ui->label_9, _ui->lineEdit_9}, {_ui->label_10, _ui->lineEdit_10}},
        {{_ui->label_11, _ui->lineEdit_11}, {_ui->label_12, _ui->lineEdit_12}},
    };
    for (int row = 0; row < 3; ++row) {
        for (int side = 0; side < 2; ++side) {
            advGrid->addWidget(advCells[row][side].label, row, 2 + 2 * side);
            advGrid->addWidget(advCells[row][side].edit, row, 3 + 2 * side);
        }
    }
    _ui->AdvGBox->hide();

    auto* lowerRow = new QHBoxLayout;
    lowerRow->addLayout(buttonColumn, 1);
    lowerRow->addWidget(_ui->AdvGBox, 1);

    auto* groupLayout = new QVBoxLayout(_ui->groupBox);
    groupLayout->addLayout(sizeRow);
    groupLayout->addLayout(lowerRow);

    auto* dialogLayout = new QHBoxLayout(this);
    dialogLayout->setContentsMargins(0, TitleBar::kHeight, 0, 0);
    dialogLayout->addLayout(modeGrid, 2);
    dialogLayout->addWidget(_ui->groupBox, 1);

    _intTitleBar();
    _initFieldSettle();
}

void OutputResoDlg::_initFieldSettle()
{
    // "Set" sends every field, the hidden ones behind "Advance" too. What the
    // operator did not type goes as the device reported it (or as a
    // correction left it), never changed unseen; only an active size outside
    // the output's range may not go: the press is refused and the field
    // named. The rate goes last, as its correction reads the sizes and totals.
    _fields = new FieldSettle(this);
    for (const IntField& item : kIntFields) {
        FieldSettle::Rule rule;
        rule.field = _ui->*item.edit;
        rule.name = _ui->*item.label;
        const Field field = item.field;
        rule.correct = [this, field] { return _correct(field, true); };
        if (field == FieldHact)
            rule.sendable = FieldSettle::Within(kHactMin, kHactMax);
        else if (field == FieldVact)
            rule.sendable = FieldSettle::Within(kVactMin, kVactMax);
        _fields->add(rule);
    }
    FieldSettle::Rule fps;
    fps.field = _ui->lineEdit_13;
    fps.name = _ui->label_3;
    fps.correct = [this] { return _correct(FieldFps, true); };
    _fields->add(fps);
}

void OutputResoDlg::_intTitleBar()
{
    // The dialog has its layout already, so the bar lies over the top margin.
    _titleBar = new TitleBar(this);
    _titleBar->subWindowButton(3); // only the close button stays
    _titleBar->SetBkgColor(QColor(46, 46, 46));
    _titleBar->bDragEnabled = false;
    _titleBar->setGeometry(0, 0, width(), TitleBar::kHeight);
}

void OutputResoDlg::_initProgress()
{
    _progress = new TimedProgress([this] { return tr("Changed Ouput Resoultion.."); }, [this] { return tr("Cancel"); },
                                  kProgressTickMs, this);
    connect(_progress, &TimedProgress::sigTimedOut, this, &OutputResoDlg::_onProgressTimedOut);
    _progress->finish();
}

QPushButton* OutputResoDlg::ModeButton(int i) const
{
    return (i >= 0 && i < kModeButtonCount) ? _modeButtons[i] : nullptr;
}

void OutputResoDlg::_setTitle()
{
    QString title;
    if (_outputOption == 0)
        title = tr("PGM Resolution");
    else if (_outputOption >= 1 && _outputOption <= kAuxOutputCount)
        title = tr("AUX") + QString::number(_outputOption) + tr("Resolution");
    if (_titleBar)
        _titleBar->setWindowTitle(0, title);
}

void OutputResoDlg::SetResoOption(int o)
{
    _outputOption = o;
    _setTitle();
    UIRefresh();
}

void OutputResoDlg::UIRefresh()
{
    const int k = ResoCfgIndex(_outputOption);
    if (k < 0)
        return;
    const ResoCfgData& reso = _hub->GetCurrentMachineData()->ResoCfg[k];
    for (const IntField& item : kIntFields)
        (_ui->*item.edit)->setText(QString::number(reso.*item.word));
    _ui->lineEdit_13->setText(FpsText(reso.W_Fps));

    // An id outside the table checks no button: auto-exclusive buttons can
    // only all be cleared with the exclusivity lifted for a moment.
    const int checked = ModeButtonOf(reso.DW_ResoId);
    for (int i = 0; i < kModeButtonCount; ++i) {
        QPushButton* button = _modeButtons[i];
        if (i == checked) {
            button->setChecked(true);
        } else if (button->isChecked()) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    _ui->groupBox->setVisible(_modeButtons[kCustomButton]->isChecked());
}

void OutputResoDlg::OnClickedResoBtn()
{
    const int n = senderIndex(sender(), kModeButtonCount);
    if (n < 0)
        return;
    if (n == kCustomButton) {
        _ui->groupBox->show(); // only opens the fields: nothing is written or sent
        return;
    }
    _ui->groupBox->hide();
    const int k = ResoCfgIndex(_outputOption);
    if (k < 0) {
        qCWarning(lcOutput, "Resolution mode %d for output %d, which does not exist: nothing written or sent", n,
                  _outputOption);
        return;
    }
    _hub->GetCurrentMachineData()->ResoCfg[k].DW_ResoId = quint32(n);
    _sendTiming();
}

void OutputResoDlg::on_pushButton_clicked()
{
    const int k = ResoCfgIndex(_outputOption);
    if (k < 0) {
        qCWarning(lcOutput, "Custom timing for output %d, which does not exist: nothing written or sent",
                  _outputOption);
        return;
    }
    // An entry the operator has not finished gets its correction first; an
    // emptied field sends nothing.
    if (!_fields->settle())
        return;
    const Fields f = _readFields();
    const quint16 fps = StoredFps(f.fps);
    // A timing without a frame rate or with a zero total is no timing: the
    // device would divide by it.
    if (fps == 0 || (f.htotal & 0xFFFF) == 0 || (f.vtotal & 0xFFFF) == 0) {
        qCWarning(lcOutput, "Custom timing refused: FPS %s, H tot %d, V tot %d", qPrintable(_ui->lineEdit_13->text()),
                  f.htotal, f.vtotal);
        new CustomMsgBox(this, tr("Tips"), tr("The frame rate and the totals must not be 0"), QMessageBox::Ok,
                         QMessageBox::Ok);
        return;
    }
    ResoCfgData& reso = _hub->GetCurrentMachineData()->ResoCfg[k];
    reso.DW_ResoId = kCustomResoId;
    for (const IntField& item : kIntFields)
        reso.*item.word = quint16(f.*item.value);
    reso.W_Fps = fps;
    _sendTiming();
}

void OutputResoDlg::_sendTiming()
{
    // The canvases resize before the device answers.
    emit SigResoChanged(_outputOption);
    SendMachineCmd(&_outputOption, SCM_SET_OUTPUT_RESOLUTION, nullptr, QString(), _hub);
    _progress->start();
}

void OutputResoDlg::on_pushButton_2_clicked(bool checked)
{
    _ui->AdvGBox->setVisible(checked);
}

Fields OutputResoDlg::_readFields() const
{
    Fields f;
    for (const IntField& item : kIntFields)
        f.*item.value = (_ui->*item.edit)->text().toInt();
    f.fps = _ui->lineEdit_13->text().toFloat();
    return f;
}

QStringList OutputResoDlg::_fieldTexts() const
{
    QStringList texts;
    for (const IntField& item : kIntFields)
        texts << (_ui->*item.edit)->text();
    texts << _ui->lineEdit_13->text();
    return texts;
}

QLineEdit* OutputResoDlg::_editOf(Field field) const
{
    for (const IntField& item : kIntFields) {
        if (item.field == field)
            return _ui->*item.edit;
    }
    return _ui->lineEdit_13;
}

bool OutputResoDlg::_correct(Field edited, bool force)
{
    const bool advance = _ui->pushButton_2->isChecked();
    // Typing, even the same text again, makes a new edit; the program's own
    // texts and a field the focus only leaves do not.
    const bool typed = TakeFieldEdit(_editOf(edited));
    if (!force && !typed && _taken && _taken->field == edited && _taken->advance == advance &&
        _taken->texts == _fieldTexts()) {
        qCDebug(lcOutput, "Output timing: the entry of field %u reported again, already corrected", unsigned(edited));
        return true;
    }
    const Fields in = _readFields();
    const Correction c = Correct(edited, in, advance);
    if (c.noRoomAtClock) {
        // Taken before the notice opens: it takes the focus at once.
        _taken = TakenEntry{edited, advance, _fieldTexts()};
        qCWarning(lcOutput, "Output timing refused: at FPS %s the pixel clock leaves no active size (H tot %d, V tot %d)",
                  qPrintable(_ui->lineEdit_13->text()), in.htotal, in.vtotal);
        // A notice: it shows itself and does not block.
        new CustomMsgBox(this, tr("Tips"),
                         tr("The pixel clock limit (594 MHz) leaves no active size: the timing is kept as it was"),
                         QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const Fields& f = c.fields;
    for (const IntField& item : kIntFields) {
        if (c.rewritten & item.field)
            (_ui->*item.edit)->setText(QString::number(f.*item.value));
    }
    if (c.rewritten & FieldFps)
        _ui->lineEdit_13->setText(CorrectedFpsText(f.fps));
    _taken = TakenEntry{edited, advance, _fieldTexts()};
    if (!c.clockLimited)
        qCDebug(lcOutput, "Output timing: the frame rate or a total is 0, the pixel-clock limit is left out");
    return true;
}

void OutputResoDlg::on_lineEdit_editingFinished()
{
    _correct(FieldHact);
}

void OutputResoDlg::on_lineEdit_2_editingFinished()
{
    _correct(FieldVact);
}

void OutputResoDlg::on_lineEdit_7_editingFinished()
{
    _correct(FieldHtotal);
}

void OutputResoDlg::on_lineEdit_8_editingFinished()
{
    _correct(FieldVtotal);
}

void OutputResoDlg::on_lineEdit_9_editingFinished()
{
    _correct(FieldHsync);
}

void OutputResoDlg::on_lineEdit_10_editingFinished()
{
    _correct(FieldVsync);
}

void OutputResoDlg::on_lineEdit_11_editingFinished()
{
    _correct(FieldHbp);
}

void OutputResoDlg::on_lineEdit_12_editingFinished()
{
    _correct(FieldVbp);
}

void OutputResoDlg::on_lineEdit_13_editingFinished()
{
    _correct(FieldFps);
}

void OutputResoDlg::updateProgressDialog()
{
    _progress->tick();
}

void OutputResoDlg::_onProgressTimedOut()
{
    _progress->finish();
    // A notice, not a question: the record keeps what was written.
    new CustomMsgBox(this, tr("Tips"), tr("Change Output Resolution Timeout"), QMessageBox::Ok, QMessageBox::Ok);
}

void OutputResoDlg::On_SigUIRefreshOutputReso()
{
    UIRefresh();
}

void OutputResoDlg::On_SigUIRefreshRequstCmdEnd()
{
    _progress->finish();
}

void OutputResoDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_titleBar)
        _titleBar->setGeometry(0, 0, width(), TitleBar::kHeight);
}

void OutputResoDlg::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit DlgClose();
}

void OutputResoDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && _modeButtons[kCustomButton]) {
        _ui->retranslateUi(this);
        FillResoTable(); // names the custom row in the new language
        _modeButtons[kCustomButton]->setText(mResoData[kCustomRow].Name);
        _setTitle();
    }
    QWidget::changeEvent(event);
}
