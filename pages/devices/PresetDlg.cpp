#include "PresetDlg.h"
#include "ui_PresetDlg.h"

#include "CustomMsgBox.h"
#include "DevicesLog.h"
#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "UsbKeyCtrl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QPushButton>

namespace {

constexpr int kPresetsPerRow = 5;
constexpr int kButtonHeight = 36;
constexpr int kMarkSize = 36;
constexpr int kMinPresetButtonWidth = 48;
constexpr int kSeparatorGap = 28; // separator lines of the load grid, right of each load button
constexpr int kSeparatorWidth = 2;
constexpr int kContentsGap = 6; // between a separator and the contents label right of it

// Lamp channel states of a preset key.
constexpr BYTE kLampOff = 0;
constexpr BYTE kLampOn = 1;
constexpr BYTE kLampSelected = 2;

// The checked button of an auto-exclusive set cannot be unchecked as such.
void uncheck(QPushButton* button)
{
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

} // namespace

PresetDlg::PresetDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::PresetDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_pushButton_<n>_clicked slots
    _initData();
    connect(_hub, &MiddleHandler::SigUiRefreshPresetValid, this, &PresetDlg::On_SigUiRefreshPresetValid);
    connect(_hub, &MiddleHandler::SigUIRefreshAllCfg, this, &PresetDlg::On_SigUIRefreshAllCfg);
    connect(_hub, &MiddleHandler::SigMachineSelected, this, &PresetDlg::On_SigMachineSelected);
    connect(_hub, &MiddleHandler::SigShortFrameAcked, this, &PresetDlg::On_SigShortFrameAcked);
    connect(_hub, &MiddleHandler::SigShortFramesGivenUp, this, &PresetDlg::On_SigShortFramesGivenUp);
}

PresetDlg::~PresetDlg()
{
    delete _ui;
}

void PresetDlg::_initData()
{
    const QFont pageFont = ProgramFont(12, 80);
    setFont(pageFont);
    for (QGroupBox* group : {_ui->groupBox, _ui->groupBox_2}) {
        group->setFont(pageFont);
        SetLook(group, Look::PresetGroup);
    }

    auto* page = new QHBoxLayout(this);
    page->addWidget(_ui->groupBox, 1);
    page->addWidget(_ui->groupBox_2, 1);

    auto* loadGrid = new QGridLayout(_ui->groupBox);
    auto* saveGrid = new QGridLayout(_ui->groupBox_2);
    // Narrow side margins: the page must fit beside the tabs of a 1366-pixel window.
    page->setContentsMargins(4, 4, 4, 4);
    for (QGridLayout* grid : {loadGrid, saveGrid}) {
        const QMargins m = grid->contentsMargins();
        grid->setContentsMargins(6, m.top(), 6, m.bottom());
    }
    // A column of a preset begins one grid spacing right of the load button
    // before it; that button's separator lies kSeparatorGap right of it.
    const int contentsIndent =
        kSeparatorGap + kSeparatorWidth + kContentsGap - qMax(0, loadGrid->horizontalSpacing());
    for (int i = 0; i < kPresetCount; ++i) {
        const int r = i / kPresetsPerRow;
        const int c = i % kPresetsPerRow;
        const QString name = QString::number(i);
        const QString text = QString::number(i + 1);

        auto* contents = new QLabel(_ui->groupBox);
        contents->setFont(pageFont);
        SetLook(contents, Look::OrangeText);
        _contents[i] = contents;

        auto* mark = new QPushButton(_ui->groupBox);
        SetLook(mark, Look::PresetMark);
        mark->setCheckable(true);
        mark->setMaximumSize(kMarkSize, kMarkSize);
        mark->setEnabled(false);
        _marks[i] = mark;

        auto* load = new QPushButton(text, _ui->groupBox);
        SetLook(load, Look::PageButton);
        load->setEnabled(false);
        load->setFont(pageFont);
        load->setCheckable(true);
        load->setAutoExclusive(true);
        load->setFixedHeight(kButtonHeight);
        load->setMinimumWidth(kMinPresetButtonWidth);
        load->setObjectName(name);
        connect(load, &QPushButton::clicked, this, &PresetDlg::OnClickedLoadPresetBtn);
        _loadBtns[i] = load;

        auto* save = new QPushButton(text, _ui->groupBox_2);
        SetLook(save, Look::PageButton);
        save->setEnabled(true);
        save->setFont(pageFont);
        save->setCheckable(true);
        save->setAutoExclusive(true);
        save->setFixedHeight(kButtonHeight);
        save->setObjectName(name);
        connect(save, &QPushButton::clicked, this, &PresetDlg::OnClickedSavePresetBtn);
        _saveBtns[i] = save;

        loadGrid->addWidget(mark, 2 * r, 2 * c, Qt::AlignRight);
        loadGrid->addWidget(load, 2 * r, 2 * c + 1);
        // The label spans its preset's two columns; the first of them begins
        // left of the separator before it, so the label itself starts past
        // that line, under its own preset.
        auto* contentsCell = new QHBoxLayout;
        contentsCell->setContentsMargins(c > 0 ? contentsIndent : 0, 0, 0, 0);
        contentsCell->addWidget(contents);
        loadGrid->addLayout(contentsCell, 2 * r + 1, 2 * c, 1, 2);
        saveGrid->addWidget(save, r, c);
    }

    // Room between a preset and the next one's mark for the column separator
    // (drawn 28 pixels right of each load button).
    for (int c = 0; c < kPresetsPerRow; ++c) {
        if (c > 0)
            loadGrid->setColumnMinimumWidth(2 * c, kMarkSize + kSeparatorGap + 2 - loadGrid->horizontalSpacing());
        loadGrid->setColumnStretch(2 * c + 1, 1); // the load buttons take the width
    }

    saveGrid->addWidget(_ui->label, 4, 0);
    saveGrid->addWidget(_ui->pushButton, 4, 1);
    saveGrid->addWidget(_ui->pushButton_2, 4, 2);
    saveGrid->addWidget(_ui->label_2, 5, 0);
    saveGrid->addWidget(_ui->pushButton_7, 5, 1);
    saveGrid->addWidget(_ui->pushButton_8, 5, 2);

    loadGrid->addWidget(_ui->pushButton_4, 8, 0, 1, 2);
    loadGrid->addWidget(_ui->pushButton_3, 8, 2, 1, 3);
    loadGrid->addWidget(_ui->pushButton_5, 9, 0, 1, 3);
    loadGrid->addWidget(_ui->pushButton_6, 9, 3, 1, 2);

    for (QPushButton* b : {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3, _ui->pushButton_4,
                           _ui->pushButton_5, _ui->pushButton_6, _ui->pushButton_7, _ui->pushButton_8}) {
        SetLook(b, Look::PageButton);
        b->setFont(pageFont);
        b->setFixedHeight(kButtonHeight);
        b->setMinimumWidth(QFontMetrics(pageFont).horizontalAdvance(b->text()) + 12);
    }
    // The save grid's columns share its width; the two captions may wrap.
    for (QPushButton* b : _saveBtns)
        b->setMinimumWidth(kMinPresetButtonWidth);
    for (int c = 0; c < kPresetsPerRow; ++c)
        saveGrid->setColumnStretch(c, 1);
    _ui->label->setWordWrap(true);
    _ui->label_2->setWordWrap(true);

    for (QGroupBox* group : {_ui->groupBox, _ui->groupBox_2}) {
        // The title stands over the frame's top edge: the first row starts
        // below it, not over its lower half.
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        QLayout* grid = group->layout();
        const QMargins m = grid->contentsMargins();
        grid->setContentsMargins(m.left(), qMax(m.top(), title.bottom() + 4 - group->contentsRect().top()), m.right(),
                                 m.bottom());
    }
}

void PresetDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
    painter.setPen(QPen(QColor(239, 156, 0), kSeparatorWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    // Separators of the load grid: between the preset columns, and under each
    // row of presets. The grid's positions are inside its group box.
    const QPoint at = _ui->groupBox->pos();
    const QRect firstButton = _loadBtns[0]->geometry().translated(at);
    const int bottom = _contents[kPresetCount - 1]->geometry().translated(at).bottom();
    for (int c = 0; c < kPresetsPerRow - 1; ++c) {
        const int x = _loadBtns[c]->geometry().translated(at).right() + kSeparatorGap;
        painter.drawLine(x, firstButton.top() + 10, x, bottom);
    }
    // The row lines end inside the group box's frame.
    const int right = qMin(_loadBtns[kPresetsPerRow - 1]->geometry().translated(at).right() + kSeparatorGap,
                           _ui->groupBox->geometry().right() - 6);
    for (int i = 0; i < kPresetCount; i += kPresetsPerRow) {
        const QRect label = _contents[i]->geometry().translated(at);
        painter.drawLine(label.left() + 7, label.bottom(), right, label.bottom());
    }
}

void PresetDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

int PresetDlg::_indexOf(QObject* sender)
{
    return qobject_cast<QPushButton*>(sender) ? senderIndex(sender, kPresetCount) : -1;
}

bool PresetDlg::_ask(const QString& question)
{
    return CustomMsgBox::Ask(this, tr("Tips"), question);
}

void PresetDlg::OnClickedLoadPresetBtn()
{
    int index = _indexOf(sender());
    if (index < 0)
        return;
    qCDebug(lcDevices, "index:%d", index);
    SendMachineCmd(&index, SCM_PRESET_LOAD, nullptr, QString(), _hub);
}

void PresetDlg::OnClickedSavePresetBtn()
{
    int index = _indexOf(sender());
    if (index < 0)
        return;
    if (!_ask(tr("Save Preset?")))
        return;
    int source = _ui->pushButton->isChecked() ? 1 : 0;
    // Ahead of the device's report, a save shows its preset as stored once
    // the device acknowledged it; one that cannot go out (no device on line)
    // or that the device never acknowledges claims nothing.
    if (const quint64 ticket = SendMachineCmdTold(&index, SCM_PRESET_SAVE, &source, QString(), _hub))
        _savesOnTheirWay.insert(ticket, PendingSave{index, _hub->GetCurrentMachineIp()});
}

void PresetDlg::On_SigShortFrameAcked(quint64 ticket)
{
    const auto it = _savesOnTheirWay.find(ticket);
    if (it == _savesOnTheirWay.end())
        return;
    const PendingSave save = *it;
    _savesOnTheirWay.erase(it);
    // Another processor's presets are on screen now: its report tells.
    if (save.ip != _hub->GetCurrentMachineIp())
        return;
    _loadBtns[save.index]->setEnabled(true);
    _marks[save.index]->setChecked(true);
}

void PresetDlg::On_SigShortFramesGivenUp(QVector<quint64> tickets)
{
    for (quint64 ticket : tickets) {
        const auto it = _savesOnTheirWay.find(ticket);
        if (it == _savesOnTheirWay.end())
            continue;
        const PendingSave save = *it;
        _savesOnTheirWay.erase(it);
        qCWarning(lcDevices, "Save of preset %d to %s given up without an acknowledgement", save.index + 1,
                  qPrintable(save.ip));
        CustomMsgBox::Notice(this, tr("Tips"), tr("The device did not confirm saving preset %1.").arg(save.index + 1));
    }
}

void PresetDlg::on_pushButton_4_clicked()
{
    if (!_ask(tr("Clear The Preset?")))
        return;
    // Read once answered: only what the page shows picked by then is cleared.
    int index = _pickedPreset();
    if (index < 0) {
        qCInfo(lcDevices, "Clear Preset: no preset picked on this processor, nothing sent");
        return;
    }
    SendMachineCmd(&index, SCM_PRESET_CLEAR, nullptr, QString(), _hub);
    QPushButton* load = _loadBtns[index];
    load->setEnabled(false);
    uncheck(load);
    _hub->GetCurrentMachineData()->PresetFlag[index].B_Valid = 0;
}

int PresetDlg::_pickedPreset() const
{
    // A checked button that is disabled looks like any disabled one: the
    // preset is not stored, or may not be loaded, on this processor, and
    // nothing on the page shows it picked.
    for (int i = 0; i < kPresetCount; ++i)
        if (_loadBtns[i]->isChecked() && _loadBtns[i]->isEnabled())
            return i;
    return -1;
}

void PresetDlg::On_SigMachineSelected()
{
    // The preset picked was picked on the processor selected before: it is
    // no preset of this one (which may hold another preset under the same
    // number). Nothing stays picked, on the page or on the panel's keys.
    bool cleared = false;
    for (QPushButton* load : _loadBtns) {
        if (!load->isChecked())
            continue;
        uncheck(load);
        cleared = true;
    }
    if (cleared)
        _setPresetKeyState();
}

void PresetDlg::on_pushButton_3_clicked()
{
    if (_ask(tr("Clear All Presets?")))
        SendMachineCmd(nullptr, SCM_PRESET_CLEAR_ALL, nullptr, QString(), _hub);
}

void PresetDlg::on_pushButton_clicked()
{
    _hub->GetCurrentMachineData()->B_SavePresetFrom = 1;
}

void PresetDlg::on_pushButton_2_clicked()
{
    _hub->GetCurrentMachineData()->B_SavePresetFrom = 0;
}

void PresetDlg::_sendInclude()
{
    SendMachineCmd(nullptr, SCM_SET_PRESET_INCLUDE, nullptr, QString(), _hub);
}

void PresetDlg::on_pushButton_5_clicked()
{
    _hub->GetCurrentMachineData()->B_IncludeAux = 0;
    _sendInclude();
}

void PresetDlg::on_pushButton_6_clicked()
{
    _hub->GetCurrentMachineData()->B_IncludeAux = 1;
    _sendInclude();
}

void PresetDlg::on_pushButton_7_clicked(bool checked)
{
    // One of "PGM/PVW" and "AUX" always stays on.
    if (!checked && !_ui->pushButton_8->isChecked())
        _ui->pushButton_7->setChecked(true);
    _hub->GetCurrentMachineData()->B_SaveIncludePgmPvw = _ui->pushButton_7->isChecked() ? 1 : 0;
    _sendInclude();
}

void PresetDlg::on_pushButton_8_clicked(bool checked)
{
    if (!checked && !_ui->pushButton_7->isChecked())
        _ui->pushButton_8->setChecked(true);
    _hub->GetCurrentMachineData()->B_SaveIncludeAux = _ui->pushButton_8->isChecked() ? 1 : 0;
    _sendInclude();
}

void PresetDlg::On_SigUiRefreshPresetValid()
{
    const MachineData* data = _hub->GetCurrentMachineData();
    for (int i = 0; i < kPresetCount; ++i) {
        const PresetFlagData& flag = data->PresetFlag[i];
        _marks[i]->setChecked(flag.B_Valid != 0);
        if (flag.B_Valid == 0) {
            _loadBtns[i]->setEnabled(false);
            // A preset that is not stored holds nothing.
            _contents[i]->clear();
            continue;
        }
        _loadBtns[i]->setEnabled(flag.B_Disable == 0);
        QString text;
        if (flag.B_HasPgmPvw != 0)
            text += QStringLiteral("PGM/PVW \n");
        if (flag.B_HasAux != 0)
            text += QStringLiteral("AUX");
        _contents[i]->setText(text);
    }
    _setPresetKeyState();
}

void PresetDlg::_setPresetKeyState()
{
    const MachineData* data = _hub->GetCurrentMachineData();
    for (int i = 0; i < kPresetCount; ++i) {
        const PresetFlagData& flag = data->PresetFlag[i];
        UsbKeyCtrlData& lamp = UsbKeyCtrl[kFirstPresetKey + i];
        const bool valid = flag.B_Valid != 0;
        if (valid) {
            lamp.B_KeyColorB = kLampOn;
            lamp.B_KeyColorA = flag.B_Disable != 0 ? kLampOff : kLampOn;
        } else {
            lamp.B_KeyColorA = kLampOn;
            lamp.B_KeyColorB = kLampOff;
        }
        if (_loadBtns[i]->isChecked()) {
            lamp.B_KeyColorA = valid ? kLampOff : kLampSelected;
            lamp.B_KeyColorB = valid ? kLampSelected : kLampOff;
        }
        lamp.B_KeyMode = 0;
        lamp.B_KeyChanged = 1;
    }
    SetKeyState(_hub);
}

void PresetDlg::On_SigUIRefreshAllCfg()
{
    const MachineData* data = _hub->GetCurrentMachineData();
    // Setting check states emits no click: nothing is sent.
    if (data->B_SavePresetFrom == 1)
        _ui->pushButton->setChecked(true);
    else if (data->B_SavePresetFrom == 0)
        _ui->pushButton_2->setChecked(true);
    if (data->B_IncludeAux == 0)
        _ui->pushButton_5->setChecked(true);
    else if (data->B_IncludeAux == 1)
        _ui->pushButton_6->setChecked(true);
    _ui->pushButton_7->setChecked(data->B_SaveIncludePgmPvw != 0);
    _ui->pushButton_8->setChecked(data->B_SaveIncludeAux != 0);
}

void PresetDlg::loadPreset(int key)
{
    if (key < kFirstPresetKey || key > kLastPresetKey)
        return;
    QPushButton* load = _loadBtns[key - kFirstPresetKey];
    load->click(); // sends the load only when the button is enabled
    load->setChecked(true);
    _setPresetKeyState();
}
