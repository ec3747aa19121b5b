/*
 * Runs the LOGO page: each logo slot has a PosSizeDlg editor in its own tab, and the buttons save,
 * clear or load slots through SCM_LOGO_OPERATION. The slot rectangles and saved marks live in the
 * hub's current MachineData. On_SigUIRefreshLogoData copies that record into the editors and tab
 * titles with the current output size as bound. Output changes move each editor's bound through
 * _followOutputSize. The hub's logo progress reports drive a TimedProgress that starts at 0
 * percent.
 */
#include "LogoSettingDlg.h"
#include "ui_LogoSettingDlg.h"

#include "CustomTabStyle.h"
#include "DevicesLog.h"
#include "GlobalFunc.h"
#include "LogoGeometry.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "PosSizeDlg.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "TimedProgress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressDialog>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int kTabWidth = 167;
constexpr int kTabHeight = 40;

// The slot is logged one-based to match the tab titles.
void logPulledInside(int slot, const QSize& output, const QRect& was, const QRect& now)
{
    qCInfo(lcDevices, "Logo %d pulled inside the %d x %d output: %d, %d, %d x %d (was %d, %d, %d x %d)", slot + 1,
           output.width(), output.height(), now.x(), now.y(), now.width(), now.height(), was.x(), was.y(),
           was.width(), was.height());
}

} // namespace

LogoSettingDlg::LogoSettingDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::LogoSettingDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this);
    _initData();
    _initPrograss();
    // These two use string-based connections, which Qt resolves only at run time.
    connect(_hub, SIGNAL(SigUIRefreshLogoData(int)), this, SLOT(On_SigUIRefreshLogoData(int)));
    connect(_hub, SIGNAL(SigUIRefreshLogoPrograss(int,int)), this, SLOT(On_SigUIRefreshLogoPrograss(int,int)));
    // An output configuration refresh moves the editors to the new output size.
    connect(_hub, &MiddleHandler::SigUIRefreshOutputCfg, this, &LogoSettingDlg::On_SigUIRefreshOutputCfg);
}

LogoSettingDlg::~LogoSettingDlg()
{
    delete _ui;
}

QProgressDialog* LogoSettingDlg::progressDialog() const
{
    return _progress->dialog();
}

PosSizeDlg* LogoSettingDlg::editor(int slot) const
{
    // A slot out of range gives null rather than indexing the array.
    return slot >= 0 && slot < kLogoSlotCount ? _pEditors[slot] : nullptr;
}

QString LogoSettingDlg::TabTitle(int slot, bool withState, bool saved)
{
    // For example, slot 0 with a saved mark gives "LOGO 1  Valid", with two spaces before the
    // state.
    QString title = tr("LOGO ") + QString::number(slot + 1);
    if (withState)
        title += QStringLiteral("  ") + (saved ? tr("Valid") : tr("InValid"));
    return title;
}

void LogoSettingDlg::_initData()
{
    // The output sizes are needed for the editors' bound even before the
    // OUTPUT page has filled the resolution table.
    if (mResoData[0].Hact == 0)
        FillResoTable();

    const QFont pageFont = ProgramFont(12, 80);
    // Buttons, group box and label all take the page font before their looks are applied.
    for (QWidget* w : std::initializer_list<QWidget*>{_ui->pushButton, _ui->pushButton_6, _ui->pushButton_7,
                                                     _ui->pushButton_8, _ui->pushButton_9, _ui->groupBox,
                                                     _ui->label})
        w->setFont(pageFont);
    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_6, _ui->pushButton_7, _ui->pushButton_8,
                                _ui->pushButton_9}) {
        SetLook(button, Look::PageButton);
        button->setMinimumHeight(30);
    }
    SetLook(_ui->groupBox, Look::DevicesGroupBox);
    SetLook(_ui->label, Look::LightText);

    QFont normalFont = pageFont;
    normalFont.setPointSize(10);
    CustomTabStyle::Install(_ui->tabWidget->tabBar(), this, kTabWidth, kTabHeight,
                            ProgramFont(12, 75), normalFont);
    SetLook(_ui->tabWidget, Look::TabPane);

    for (int g = 0; g < kLogoSlotCount; ++g) {
        // The editors are parented on the tab page and named logoEditor0 upward, zero-based unlike
        // the titles.
        _pEditors[g] = new PosSizeDlg(TabPageParent(_ui->tabWidget));
        _pEditors[g]->setObjectName(QStringLiteral("logoEditor%1").arg(g));
        // Titles start without a state; the refresh at the end of _initData adds it.
        _ui->tabWidget->insertTab(g, _pEditors[g], TabTitle(g, false, false));
    }

    // The group holds the tabs with the save button (pushButton_6) under them. The rows below hold
    // the load and clear-all buttons, then the source label with the preview and program buttons.
    auto* groupLayout = new QVBoxLayout(_ui->groupBox);
    groupLayout->addWidget(_ui->tabWidget);
    groupLayout->addWidget(_ui->pushButton_6, 0, Qt::AlignRight);

    auto* allRow = new QHBoxLayout;
    allRow->setSpacing(10);
    allRow->addStretch();
    allRow->addWidget(_ui->pushButton, 0, Qt::AlignRight);
    allRow->addWidget(_ui->pushButton_9, 0, Qt::AlignRight);

    auto* sourceRow = new QHBoxLayout;
    sourceRow->setSpacing(10);
    sourceRow->addStretch();
    sourceRow->addWidget(_ui->label);
    sourceRow->addWidget(_ui->pushButton_7);
    sourceRow->addWidget(_ui->pushButton_8);

    auto* page = new QVBoxLayout(this);
    page->addWidget(_ui->groupBox);
    page->addLayout(allRow);
    page->addLayout(sourceRow);

    // The editors show the record from the start (all zero until the device
    // or a project says otherwise).
    On_SigUIRefreshLogoData(0);
}

void LogoSettingDlg::_initPrograss()
{
    // No label function and a tick of 0: each run's label is set in On_SigUIRefreshLogoPrograss,
    // and the bar moves only through drivenTo.
    _progress = new TimedProgress(nullptr, [this] { return tr("Cancel"); }, 0, this);
}

void LogoSettingDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setBrush(QColor(64, 64, 64));
    // The default pen outlines the rectangle, and the -1 adjustment keeps its right and bottom
    // edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LogoSettingDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        // Only the titles: edits the operator has not saved yet stay.
        _refreshTabTitles();
    }
    QWidget::changeEvent(event);
}

void LogoSettingDlg::_refreshTabTitles()
{
    // A nonzero B_LogoSaved in the current record shows "Valid", zero shows "InValid".
    const MachineData* d = _hub->GetCurrentMachineData();
    for (int g = 0; g < kLogoSlotCount; ++g)
        _ui->tabWidget->setTabText(g, TabTitle(g, true, d->Logo[g].B_LogoSaved != 0));
}

void LogoSettingDlg::On_SigUIRefreshLogoData(int idx)
{
    Q_UNUSED(idx); // every report carries all three slots
    // Each editor gets its record's rectangle together with the current output size as its bound.
    MachineData* d = _hub->GetCurrentMachineData();
    const QSize bound = LogoGeometry::LogoBound(*d);
    for (int g = 0; g < kLogoSlotCount; ++g) {
        const LogoData& logo = d->Logo[g];
        _pEditors[g]->SetPosSize(logo.W_Hs, logo.W_Vs, logo.W_Hact, logo.W_Vact, bound.width(), bound.height());
    }
    _refreshTabTitles();
}

void LogoSettingDlg::On_SigResoChanged(int output)
{
    Q_UNUSED(output); // an AUX output leaves the size as it is: nothing moves
    _followOutputSize();
}

void LogoSettingDlg::On_SigUIRefreshOutputCfg()
{
    _followOutputSize();
}

void LogoSettingDlg::_followOutputSize()
{
    // An editor whose bound already has this size is skipped entirely; for the others, any change
    // SetBound makes to the shown rectangle is logged.
    const QSize size = LogoGeometry::LogoBound(*_hub->GetCurrentMachineData());
    for (int g = 0; g < kLogoSlotCount; ++g) {
        PosSizeDlg* editor = _pEditors[g];
        if (editor->bound().size() == size)
            continue;
        const QRect before = editor->GetPosSize();
        editor->SetBound(size.width(), size.height());
        const QRect after = editor->GetPosSize();
        if (after != before)
            logPulledInside(g, size, before, after);
    }
}

void LogoSettingDlg::on_pushButton_6_clicked()
{
    const int g = _ui->tabWidget->currentIndex();
    // A tab index outside the slots, such as -1, or fields that fail to settle, stop the save
    // before anything is written.
    if (g < 0 || g >= kLogoSlotCount || !_pEditors[g]->SettleFields())
        return;
    // Whatever the editor shows (a slot the device reported past the edge, an
    // output that changed unheard, as when another device was selected), the
    // device gets a logo inside its output.
    _followOutputSize();
    // Read after _followOutputSize, so the rectangle and bound used below belong to the current
    // output.
    const QRect shown = _pEditors[g]->GetPosSize();
    // In a 1920 x 1080 bound, 1800, 0, 300 x 100 becomes 1620, 0, 300 x 100 and is logged.
    const QRect rc = LogoGeometry::PullInside(shown, _pEditors[g]->bound());
    if (rc != shown)
        logPulledInside(g, _pEditors[g]->bound().size(), shown, rc);
    // The pulled rectangle is written into the hub's record before the command goes out; quint16
    // is enough because every value is at most kFieldMax.
    LogoData& logo = _hub->GetCurrentMachineData()->Logo[g];
    logo.W_Hs = quint16(rc.x());
    logo.W_Vs = quint16(rc.y());
    logo.W_Hact = quint16(rc.width());
    logo.W_Vact = quint16(rc.height());
    // A save that goes out marks the slot as holding a logo ahead of the
    // device's report; one that cannot go out (no device on line) claims
    // nothing: the slot keeps the mark it had.
    if (bMOnLine)
        logo.B_LogoSaved = 1;
    else
        qCInfo(lcDevices, "Logo %d not saved: no device on line", g + 1);
    // Re-reading the record makes the editors show the pulled rectangle and the titles show the
    // mark.
    On_SigUIRefreshLogoData(0);

    quint8 op = kLogoSaveOne;
    // The extra bytes are the zero-based slot and the source: preview when pushButton_7 is
    // checked, program otherwise.
    quint8 extra[2] = {quint8(g), _ui->pushButton_7->isChecked() ? quint8(kSourcePreview) : quint8(kSourceProgram)};
    // SendMachineCmd is called whether or not bMOnLine is set.
    SendMachineCmd(&op, SCM_LOGO_OPERATION, extra, QString(), _hub);
}

void LogoSettingDlg::on_pushButton_9_clicked()
{
    MachineData* d = _hub->GetCurrentMachineData();
    // Only the local marks are cleared, so the titles turn "InValid" before the device answers.
    for (LogoData& logo : d->Logo)
        logo.B_LogoSaved = 0; // the rectangles stay
    On_SigUIRefreshLogoData(0);
    quint8 op = kLogoClearAll;
    SendMachineCmd(&op, SCM_LOGO_OPERATION, nullptr, QString(), _hub);
}

void LogoSettingDlg::on_pushButton_clicked()
{
    // The slots change when the device reports them.
    quint8 op = kLogoLoadAll;
    // Nothing local is touched here.
    SendMachineCmd(&op, SCM_LOGO_OPERATION, nullptr, QString(), _hub);
}

void LogoSettingDlg::On_SigUIRefreshLogoPrograss(int precent, int option)
{
    // Reports with any other option are logged at debug level and dropped.
    if (option != kProgressSaving && option != kProgressLoading) {
        qCDebug(lcDevices, "Logo progress with option %d: ignored", option);
        return;
    }
    // Values outside 0..100 are dropped, so drivenTo only ever sees 1..100.
    if (precent < 0 || precent > 100) {
        qCWarning(lcDevices, "Logo progress of %d %%: not a percentage, ignored", precent);
        return;
    }
    // A report of 0 always starts a run: loading shows "Logo Loading", and saving shows "Logo
    // Saving".
    if (precent == 0) {
        // A new run: shown again even after a Cancel of the last one.
        if (option == kProgressLoading)
            _progress->setLabel([this] { return tr("Logo Loading"); });
        else
            _progress->setLabel([this] { return tr("Logo Saving"); });
        // Returns here, so the 0 report itself is not passed to drivenTo.
        _progress->startDriven();
        return;
    }
    // For example, a report of 50 while saving moves the running dialog to 50.
    _progress->drivenTo(precent);
}
