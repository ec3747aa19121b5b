/*
 * Edits the EDID timing of one input slot (active width and height, refresh rate and, with
 * "Advance", the blanking) held in that slot's InputCropCfg entry of the hub's current device
 * record. _UIRefresh fills the fields from the record, and each finished entry is corrected in
 * place by its EdidRules Finish function. "Accept" first settles entries still being edited
 * through FieldSettle, then writes the record and sends SCM_SET_INPUT_EDID. The reset button
 * writes the reset constants, sends and shows them again. The hub's SigUIRefreshInputEdid redraws
 * the fields only when it names the slot shown.
 */
#include "EdidDlg.h"
#include "ui_EdidDlg.h"

#include "EdidRules.h"
#include "FieldSettle.h"
#include "InputPicLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>

using namespace EdidRules;

// The timing as the fields stand on screen.
struct EdidDlg::Fields {
    int hact = 0;
    int vact = 0;
    float fps = 0.0f;
    // Taken from "Hblank" and "Vblank"; written to the record only while advance is set.
    Blanking blank;
    bool advance = false;
};

EdidDlg::EdidDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::EdidDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    // Must run before _initData, which styles and validates the widgets that setupUi creates.
    _ui->setupUi(this); // also connects the on_<object>_<signal> slots
    _initData();
    // The advanced group starts hidden; only the "Advance" button's click shows it.
    _showAdvCtrl(false);
    connect(_hub, &MiddleHandler::SigUIRefreshInputEdid, this, &EdidDlg::On_SigUIRefreshInputEdid);
}

EdidDlg::~EdidDlg()
{
    delete _ui;
}

void EdidDlg::_initData()
{
    const QFont font = ProgramFont(12, 80);
    const QFont fieldFont(QStringLiteral("Arial Black"), 12, QFont::Bold);
    for (QGroupBox* box : {_ui->groupBox, _ui->AdvGbox}) {
        box->setFont(font);
        SetLook(box, Look::GroupBox);
    }
    for (QLabel* label : {_ui->label, _ui->label_2, _ui->label_3, _ui->label_4, _ui->label_5}) {
        label->setFont(font);
        SetLook(label, Look::PlainLabel);
    }
    for (QLineEdit* field : {_ui->lineEdit, _ui->lineEdit_2, _ui->lineEdit_3, _ui->lineEdit_4, _ui->lineEdit_5}) {
        field->setFont(fieldFont);
        field->setFixedSize(50, 32);
        SetLook(field, Look::ValueField);
    }
    // Width and height entries are held to 0..9999; the rate is held to 0..999 with two decimals.
    _ui->lineEdit->setValidator(new QIntValidator(0, 9999, _ui->lineEdit));
    _ui->lineEdit_2->setValidator(new QIntValidator(0, 9999, _ui->lineEdit_2));
    auto* fps = new QDoubleValidator(0.0, 999.0, 2, _ui->lineEdit_3);
    fps->setNotation(QDoubleValidator::StandardNotation);
    // Without the C locale, a locale that writes a decimal comma would reject "59.94".
    fps->setLocale(QLocale::c()); // the rate is read with a decimal point
    _ui->lineEdit_3->setValidator(fps);
    // "Hblank" and "Vblank" take any text: one that is not a number counts as 0.

    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3}) {
        button->setFont(font);
        button->setMinimumSize(100, 32);
        SetLook(button, Look::PageButton);
    }
    _initFieldSettle();
}

void EdidDlg::_initFieldSettle()
{
    // What "Accept" takes, each with the correction its entry gets. A value
    // shown from the device and not edited goes back as it is, even past the
    // limits an entry is held to (an active width of 4096, say). "Hblank" and
    // "Vblank" take any text, emptied included, as their entries do. The
    // blanking is taken only with "Advance"; the rate goes last, as its
    // correction reads the others.
    _fields = new FieldSettle(this);
    // Each rule's correction runs the field's own editingFinished slot and always reports success;
    // `sent` decides whether the field is taken at all.
    const auto add = [this](QLineEdit* field, const QLabel* name, void (EdidDlg::*finish)(), bool anyText = false,
                            std::function<bool()> sent = {}) {
        FieldSettle::Rule rule;
        rule.field = field;
        rule.name = name;
        rule.correct = [this, finish] {
            (this->*finish)();
            return true;
        };
        rule.takesAnyText = anyText;
        rule.sent = std::move(sent);
        _fields->add(rule);
    };
    const auto advance = [this] { return _ui->pushButton_3->isChecked(); };
    add(_ui->lineEdit, _ui->label, &EdidDlg::on_lineEdit_editingFinished);
    add(_ui->lineEdit_2, _ui->label_2, &EdidDlg::on_lineEdit_2_editingFinished);
    add(_ui->lineEdit_4, _ui->label_4, &EdidDlg::on_lineEdit_4_editingFinished, true, advance);
    add(_ui->lineEdit_5, _ui->label_5, &EdidDlg::on_lineEdit_5_editingFinished, true, advance);
    // Added last so that FinishFps reads width, height and blanking after their own corrections.
    add(_ui->lineEdit_3, _ui->label_3, &EdidDlg::on_lineEdit_3_editingFinished);
}

InputCropData& EdidDlg::_crop()
{
    // A reference into the record itself, so writes through it change the device data that _send
    // then goes out with.
    return _hub->GetCurrentMachineData()->InputCropCfg[_inputId];
}

void EdidDlg::SetInputId(int i)
{
    // A refused slot keeps the previous slot and leaves the fields as they are.
    if (i < 0 || i >= kInputSlotCount) {
        qCWarning(lcInputPages, "EdidDlg: input slot %d refused", i);
        return;
    }
    _inputId = i;
    _UIRefresh();
}

void EdidDlg::_UIRefresh()
{
    const InputCropData& c = _crop();
    _ui->lineEdit->setText(QString::number(c.W_EdidHact));
    _ui->lineEdit_2->setText(QString::number(c.W_EdidVact));
    _ui->lineEdit_3->setText(FpsText(FpsFromWord(c.W_EdidFps)));
    _ui->lineEdit_4->setText(QString::number(c.W_EdidHblank));
    _ui->lineEdit_5->setText(QString::number(c.W_EdidVblank));
}

void EdidDlg::On_SigUIRefreshInputEdid(int idx)
{
    if (idx == _inputId)
        _UIRefresh();
}

EdidDlg::Fields EdidDlg::_readFields() const
{
    Fields f;
    f.hact = ReadInt(_ui->lineEdit->text());
    f.vact = ReadInt(_ui->lineEdit_2->text());
    f.fps = ReadFps(_ui->lineEdit_3->text());
    f.blank = Blanking{ReadInt(_ui->lineEdit_4->text()), ReadInt(_ui->lineEdit_5->text())};
    f.advance = _ui->pushButton_3->isChecked();
    return f;
}

void EdidDlg::on_lineEdit_editingFinished()
{
    const Fields f = _readFields();
    // The whole timing is passed, so the width's correction can depend on the height, rate and
    // blanking.
    _ui->lineEdit->setText(QString::number(FinishHact(f.hact, f.vact, f.fps, f.advance, f.blank)));
}

void EdidDlg::on_lineEdit_2_editingFinished()
{
    const Fields f = _readFields();
    _ui->lineEdit_2->setText(QString::number(FinishVact(f.hact, f.vact, f.fps, f.advance, f.blank)));
}

void EdidDlg::on_lineEdit_3_editingFinished()
{
    const Fields f = _readFields();
    _ui->lineEdit_3->setText(FpsText(FinishFps(f.hact, f.vact, f.fps, f.advance, f.blank)));
}

void EdidDlg::on_lineEdit_4_editingFinished()
{
    // The blanking corrections read only their own field.
    _ui->lineEdit_4->setText(QString::number(FinishHblank(ReadInt(_ui->lineEdit_4->text()))));
}

void EdidDlg::on_lineEdit_5_editingFinished()
{
    _ui->lineEdit_5->setText(QString::number(FinishVblank(ReadInt(_ui->lineEdit_5->text()))));
}

void EdidDlg::_send()
{
    // Only the slot index is passed; callers write the record before calling.
    SendMachineCmd(&_inputId, SCM_SET_INPUT_EDID, nullptr, QString(), _hub);
}

void EdidDlg::on_pushButton_2_clicked()
{
    // The timing as it stands on screen, once an entry not finished got its
    // correction; an emptied field sends nothing.
    if (!_fields->settle())
        return;
    const Fields f = _readFields();
    InputCropData& c = _crop();
    c.W_EdidHact = EdidRules::ToWord(f.hact);
    c.W_EdidVact = EdidRules::ToWord(f.vact);
    c.W_EdidFps = FpsToWord(f.fps);
    // Without "Advance", the blanking comes from the width and height already stored as words. The
    // result is written back to the fields so that they show what is sent.
    if (f.advance) {
        c.W_EdidHblank = EdidRules::ToWord(f.blank.h);
        c.W_EdidVblank = EdidRules::ToWord(f.blank.v);
    } else {
        const Blanking b = StandardBlanking(c.W_EdidHact, c.W_EdidVact);
        c.W_EdidHblank = EdidRules::ToWord(b.h);
        c.W_EdidVblank = EdidRules::ToWord(b.v);
        _ui->lineEdit_4->setText(QString::number(c.W_EdidHblank));
        _ui->lineEdit_5->setText(QString::number(c.W_EdidVblank));
    }
    _send();
}

void EdidDlg::on_pushButton_clicked()
{
    InputCropData& c = _crop();
    c.W_EdidHact = kResetHact;
    c.W_EdidVact = kResetVact;
    // The rate is stored as a word; FpsFromWord in _UIRefresh turns it back into the text shown.
    c.W_EdidFps = kResetFps100;
    c.W_EdidHblank = kResetHblank;
    c.W_EdidVblank = kResetVblank;
    _send();
    // The fields are refreshed after sending so that they show the reset timing instead of any
    // unaccepted edits.
    _UIRefresh();
}

void EdidDlg::on_pushButton_3_clicked(bool checked)
{
    _showAdvCtrl(checked);
}

void EdidDlg::_showAdvCtrl(bool show)
{
    _ui->AdvGbox->setVisible(show);
}

void EdidDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Fills the whole widget with a dark grey before its children draw.
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void EdidDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
