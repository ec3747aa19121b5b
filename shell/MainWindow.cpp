#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "CustomMsgBox.h"
#include "CustomTabStyle.h"
#include "DestinationDlg.h"
#include "GlWarmUp.h"
#include "GlobalFunc.h"
#include "KOV_AuxSetDlg.h"
#include "KOV_InputSrcDlg.h"
#include "KOV_LayerDlg.h"
#include "KOV_OpSetDlg.h"
#include "KOV_OutputParamSet.h"
#include "KOV_PicSetDlg.h"
#include "KOV_TbarDlg.h"
#include "LogoSettingDlg.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "OutputResoDlg.h"
#include "PageLook.h"
#include "PaintCellCtrl.h"
#include "PanelHotPlug.h"
#include "PanelKeyHandler.h"
#include "PlatformValues.h"
#include "PresetDlg.h"
#include "FocusMark.h"
#include "ProgramLook.h"
#include "ProjectFile.h"
#include "SettingsFile.h"
#include "ShellLog.h"
#include "TabOrder.h"
#include "TitleBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

namespace {

const char* const kProductTitle = "KOV-417";

const char* const kTabTexts[MainWindow::kTabCount] = {
    QT_TRANSLATE_NOOP("MainWindow", "PICTURE"),
    QT_TRANSLATE_NOOP("MainWindow", "OUTPUT"),
    QT_TRANSLATE_NOOP("MainWindow", "INPUT"),
    QT_TRANSLATE_NOOP("MainWindow", "LAYERS"),
    QT_TRANSLATE_NOOP("MainWindow", "AUX"),
    QT_TRANSLATE_NOOP("MainWindow", "SAVE/LOAD"),
    QT_TRANSLATE_NOOP("MainWindow", "LOGO"),
    QT_TRANSLATE_NOOP("MainWindow", "DESTINATION"),
    QT_TRANSLATE_NOOP("MainWindow", "MISC."),
};

// Translation files, relative to the program's folder, by LANGUAGE_TYPE.
const char* const kLanguageFiles[] = {
    "/Language/KOV_417_English.qm",
    "/Language/KOV_417_Chinese.qm",
    "/Language/KOV_417_ChineseTrad.qm",
};

const char* const kIconLinkError = ":/res/Image/network-error.png";
const char* const kIconLinkRx = ":/res/Image/netstatus-rx.png";
const char* const kIconLinkTx = ":/res/Image/netstatus-tx.png";
const char* const kIconPanel = ":/res/Image/keyboardok.png";

// Title texts and status icons of the window's title bar.
enum { kTitleProduct = 0, kTitleTab = 1, kTitleProject = 2 };
enum { kStatusPanel = 0, kStatusLink = 2 };

constexpr int kStatusIntervalMs = 800;
constexpr int kMainTabWidth = 176;
constexpr int kMainTabHeight = 50;

// Passes of laying out before the first drawing: far more than the widget tree
// has levels.
constexpr int kMaxLayoutPasses = 64;

// Counts the layout requests delivered while it filters the application's events.
class LayoutRequestCount : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// While the window asks whether to leave: a close the window system sends
// (the window manager's close again, a desktop that logs out) is refused.
// Such a close reaches the window itself only through Qt's own handling, which
// takes it as accepted while the window's first close is still under way, and
// would end the program without the answer and the save.
class RefuseWindowClose : public QObject
{
public:
    explicit RefuseWindowClose(QWindow* window)
        : _window(window)
    {
        if (_window)
            _window->installEventFilter(this);
    }
    ~RefuseWindowClose() override
    {
        if (_window)
            _window->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _window && event->type() == QEvent::Close) {
            qCDebug(lcShell, "The window was closed again while it asks whether to leave: refused");
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWindow> _window;
};

// One translator for the whole program, replaced on every language switch.
QTranslator* s_pTranslator = nullptr;
// Link icon blinker: phase of the next on-line tick, and the state seen last tick.
bool s_bBlinkRx = false;
bool s_bWasOnLine = false;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , _ui(new Ui::MainWindow)
{
    // main() has put the program's look on before the first widget was made
    // (each widget is then styled once, when it is first polished); a window
    // made without main() takes it here.
    InstallProgramLook();
    _ui->setupUi(this);
    _pPanelKeys = std::make_unique<PanelKeyHandler>([this](int key) {
        if (_pPresetDlg)
            _pPresetDlg->loadPreset(key);
    });
    // The translation is in place before the pages are built, so they come up
    // in the program's language. The language-change notice this posts to the
    // window has nothing left to do: it would only translate every page over
    // again and redraw the whole window just after it is shown.
    _installTranslator(LANGUAGE_ENGLISH);
    QCoreApplication::removePostedEvents(this, QEvent::LanguageChange);
    _initFont();
    _initData();
    _settingsAtStart = ReadSettingsFile();
    _initProject(_settingsAtStart.projectPath);
    _settleBeforeShown();
    // Done by now; the search below starts the link's threads.
    _glWarmUp->wait();
    // Wherever the keyboard focus goes, in this window or its dialogs, the
    // control that has it carries a mark.
    _focusMark = new FocusMark(this);

    connect(MiddleHandler::getInstance(), SIGNAL(SigUsbNormalToPc(QByteArray)),
            this, SLOT(On_SigUsbNormalToPc(QByteArray)));

    // The link blinker ticks only while there is something to show: while on
    // line, and once more after the link is lost (On_sigMachineOnOffLine
    // starts it, On_StatusOnLine stops it).
    _pStatusTimer = new QTimer(this);
    _pStatusTimer->setInterval(kStatusIntervalMs);
    connect(_pStatusTimer, SIGNAL(timeout()), this, SLOT(On_StatusOnLine()));
    if (bMOnLine)
        _pStatusTimer->start();

    _searchMachine();
    _handlerHidUSbDevice(PanelKeyHandler::kVendorId, PanelKeyHandler::kProductId, 0);
    if (Platform::kPanelHotPlug) {
        _pHotPlug = std::make_unique<PanelHotPlug>(
            [this](unsigned int vid, unsigned int pid, int removed) {
                return _handlerHidUSbDevice(vid, pid, removed);
            },
            [this] {
                if (_pMiscDlg)
                    _pMiscDlg->InquireMachineData();
            });
        RegisterForDeviceNotifications();
    }
}

MainWindow::~MainWindow()
{
    // Taking the pages down moves the keyboard focus among them (destroying
    // an OpenGL context may even activate the window again): the mark must
    // not follow it into widgets half destroyed.
    delete _focusMark;
}

const char* MainWindow::TabText(int idx)
{
    return (idx >= 0 && idx < kTabCount) ? kTabTexts[idx] : nullptr;
}

QString MainWindow::LanguageFile(LANGUAGE_TYPE LanguageType)
{
    const int lang = static_cast<int>(LanguageType);
    if (lang < 0 || lang >= int(sizeof kLanguageFiles / sizeof kLanguageFiles[0]))
        return QString();
    return QCoreApplication::applicationDirPath() + QString::fromLatin1(kLanguageFiles[lang]);
}

void MainWindow::_initFont()
{
    _font = ProgramFont(12, 80);
}

void MainWindow::_initData()
{
    if (Platform::kFramelessMainWindow)
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromLatin1(kProductTitle));
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(0, 0, Platform::kMainWindowWidth, Platform::kMainWindowHeight);
    _intTitleBar();
    _initChildDlg();
    MiddleHandler::getInstance();
}

void MainWindow::_intTitleBar()
{
    _pTitleBar = new TitleBar(this);
    // The link icon blinks as long as a device is on line. Once a page
    // draws with OpenGL, every repaint of the window is composed again as a
    // whole; a window of the bar's own keeps the blinking out of that (main()
    // keeps its siblings without windows of their own). Not in a frameless
    // translucent main window (the Windows variant): that is a layered
    // window, which shows no child window, and the bar holds the window
    // buttons and the drag area.
    if (!Platform::kFramelessMainWindow)
        _pTitleBar->setAttribute(Qt::WA_NativeWindow);
    _pTitleBar->setWindowIcon(QStringLiteral(":/KESTRAVON.ico"));
    _pTitleBar->setWindowTitle(kTitleProduct, QString::fromLatin1(kProductTitle));
    _pTitleBar->setStatusIcon(kStatusLink, QString::fromLatin1(kIconLinkError));
    if (!Platform::kTitleBarButtons) {
        // The native frame carries the window buttons.
        _pTitleBar->subWindowButton(3);
        _pTitleBar->subWindowButton(2);
    }
}

void MainWindow::_initChildDlg()
{
    _ui->statusBar->setVisible(Platform::kShowStatusBar);

    // The transition panel comes first: the hub and its send thread start here.
    _pTbarDlg = new KOV_TbarDlg(this);
    // The OpenGL driver loads while the pages are built. Not before: a thread
    // started while it loads (such as the hub's) waits for it.
    _glWarmUp = std::make_unique<GlWarmUp>();

    QTabWidget* tabs = _ui->tabWidget;
    tabs->setElideMode(Qt::ElideNone);
    CustomTabStyle::Install(tabs->tabBar(), this, kMainTabWidth, kMainTabHeight);
    SetLook(tabs, Look::MainTabs);
    tabs->setFont(_font);
    connect(tabs, SIGNAL(currentChanged(int)), this, SLOT(On_tabWidgetChanged(int)));

    // The pages, in the order they are built (the hub's signals reach them in
    // that order). Each is built right in the tab widget, so that inserting
    // it moves nothing and styles nothing again.
    QWidget* pages[kTabCount] = {};
    QWidget* tabPages = TabPageParent(tabs);

    // PICTURE
    pages[kTabPicture] = _pPicSetDlg = new KOV_PicSetDlg(tabPages);

    // OUTPUT
    pages[kTabOutput] = _pOpSetDlg = new KOV_OpSetDlg(tabPages);

    // INPUT and the side input list
    pages[kTabInput] = _pInputSrcDlg = new KOV_InputSrcDlg(tabPages);
    _pInputSrcDlg->SetInputLayout(INPUT_LAYOUT_GRID);
    _pInputListDlg = new KOV_InputSrcDlg(this);
    _pInputListDlg->SetInputLayout(INPUT_LAYOUT_LIST);
    _pInputListDlg->setFixedWidth(KOV_InputSrcDlg::kListWidth);
    _pInputListDlg->hide();

    // LAYERS
    pages[kTabLayers] = _pLayerDlg = new KOV_LayerDlg(tabPages);

    // SAVE/LOAD
    pages[kTabSaveLoad] = _pPresetDlg = new PresetDlg(tabPages);

    // LOGO
    pages[kTabLogo] = _pLogoSettingDlg = new LogoSettingDlg(tabPages);

    // DESTINATION
    pages[kTabDestination] = _pDestinationDlg = new DestinationDlg(tabPages);

    // MISC.
    pages[kTabMisc] = _pMiscDlg = new MiscDlg(tabPages);

    // AUX
    pages[kTabAux] = _pAuxSetDlg = new KOV_AuxSetDlg(tabPages);

    for (int i = 0; i < kTabCount; ++i)
        tabs->insertTab(i, pages[i], tr(kTabTexts[i]));
    tabs->setCurrentIndex(kStartTab);

    // The transition panel keeps one place at each window size, whatever the
    // page and its state: CUT and TAKE are pressed without looking. It is as
    // wide as its buttons need, at the window's right edge, and the tabs and
    // the side input list share what it leaves. The tabs take the width they
    // are given, so no page's minimum pushes the panel aside: a page fits in
    // that width or scrolls in it.
    _pTbarDlg->setSizePolicy(QSizePolicy::Fixed, _pTbarDlg->sizePolicy().verticalPolicy());
    QSizePolicy tabsPolicy = tabs->sizePolicy();
    tabsPolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    tabs->setSizePolicy(tabsPolicy);
    auto* layout = new QHBoxLayout(_ui->centralWidget);
    layout->addWidget(tabs, 10);
    layout->addWidget(_pInputListDlg, 1);
    layout->addWidget(_pTbarDlg, 1);
    layout->setContentsMargins(0, _pTitleBar->geometry().bottom(), 0, 0);

    // Page to page.
    connect(_pDestinationDlg, SIGNAL(sigMachineOnOffLine(bool)), this, SLOT(On_sigMachineOnOffLine(bool)));
    // The side input list and the LAYERS and AUX canvases: a click on an input
    // goes to the focused cell, a click on a cell selects its input in the list.
    // The INPUT tab's clicks stay on that tab: it keeps a selection of its own.
    connect(_pInputListDlg, SIGNAL(SigClickInputSrc(int)), _pLayerDlg, SLOT(On_SigClickInputSrc(int)));
    connect(_pInputListDlg, SIGNAL(SigClickInputSrc(int)), _pAuxSetDlg, SLOT(On_SigClickInputSrc(int)));
    connect(_pLayerDlg->GetPaintCellCtrl(), SIGNAL(SigClickCellEvent(int,int)), _pInputListDlg,
            SLOT(On_SigClickCellEvent(int,int)));
    connect(_pAuxSetDlg->GetPaintCellCtrl(), SIGNAL(SigClickCellEvent(int,int)), _pInputListDlg,
            SLOT(On_SigClickCellEvent(int,int)));
    // A new output resolution resizes the LAYERS and AUX canvases and bounds
    // the LOGO editors before the device answers.
    OutputResoDlg* reso = _pOpSetDlg->GetOutputParamSet()->GetOutputResoDlg();
    connect(reso, SIGNAL(SigResoChanged(int)), _pLayerDlg, SLOT(On_SigResoChanged(int)));
    connect(reso, SIGNAL(SigResoChanged(int)), _pAuxSetDlg, SLOT(On_SigResoChanged(int)));
    connect(reso, SIGNAL(SigResoChanged(int)), _pLogoSettingDlg, SLOT(On_SigResoChanged(int)));
    // The MISC page: another project chosen, another language.
    connect(_pMiscDlg, SIGNAL(sigUIRefreshAll()), this, SLOT(On_sigUIRefreshAll()));
    connect(_pMiscDlg, SIGNAL(sigLanguageChange(LANGUAGE_TYPE)), this, SLOT(On_sigLanguageChange(LANGUAGE_TYPE)));
}

void MainWindow::_initProject(const QString& named)
{
    // The current project (or the default one beside the program) goes into
    // the record; the pages then show the record. Nothing is sent: the loaded
    // state reaches the device only through the MISC page's upload.
    //
    // The session's project, which leaving saves back, is the one named,
    // whatever is there: missing, it is made on leaving; refused, leaving
    // does not write over it without the operator's word; a path that cannot
    // hold a project (no regular file, the settings file) asks on leaving, as
    // any save that cannot be done.
    const ProjectFileResult opened = _pMiscDlg->OpenCurrentProject(named);
    const bool namedMissing = !named.isEmpty() && opened.notFound;
    bool loaded = opened.ok;
    const bool titled = !named.isEmpty() && !opened.notFound && !opened.notProjectPath;
    if (!named.isEmpty() && !opened.ok && !opened.notFound) {
        qCWarning(lcShell, "start-up project not loaded: %s", qPrintable(opened.message));
        CustomMsgBox::Notice(this, tr("Tips"), opened.wordings(), named);
    }
    if (named.isEmpty() || namedMissing) {
        // Nothing of the session's there: the default project beside the
        // program, loaded only (leaving never writes it).
        const QString fallback = DefaultProjectToOpen();
        if (!fallback.isEmpty()) {
            const ProjectFileResult defaults = _pMiscDlg->OpenProjectFile(fallback);
            loaded = defaults.ok;
            if (!defaults) {
                qCWarning(lcShell, "start-up project not loaded: %s", qPrintable(defaults.message));
                // The notice about the missing project says what was loaded.
                if (!namedMissing)
                    CustomMsgBox::Notice(this, tr("Tips"), defaults.wordings(), fallback);
            }
        }
    }
    if (namedMissing) {
        // A project on a share or a stick that is not mounted yet, or one
        // moved away: the operator must know that it is not what he sees.
        const QString shown = QDir::toNativeSeparators(named);
        const QString message = loaded
            ? tr("\"%1\" was not found. \"%2\" was loaded instead.").arg(shown, QLatin1String(kDefaultProjectFileName))
            : tr("\"%1\" was not found. Nothing was loaded.").arg(shown);
        qCWarning(lcShell, "current project %s not found; %s", qPrintable(shown),
                  loaded ? qPrintable(QDir::toNativeSeparators(DefaultProjectFile()) + QStringLiteral(" loaded instead"))
                         : "nothing loaded");
        CustomMsgBox::Notice(this, tr("Tips"), message, shown);
    }
    // A settings file there that could not be read names no project either.
    if (named.isEmpty() && _settingsAtStart.notRead()) {
        // The session's work has no project to go to: the operator learns why
        // now (leaving asks again), and the file stays as it is, to be
        // mended. The log line is the reader's.
        CustomMsgBox::Notice(this, tr("Tips"), _settingsAtStart.wordings(),
                             QDir::toNativeSeparators(SettingsFilePath()));
    }
    _pTitleBar->setWindowTitle(kTitleProject, titled ? named : QString());

    _pPicSetDlg->UiRefreshAll();
    _pOpSetDlg->UiRefreshAll();
    _pLayerDlg->UiRefreshAll();
    _pAuxSetDlg->On_SigUIRefreshOutputCfg();
    _pLogoSettingDlg->On_SigUIRefreshLogoData(0);
    _pInputSrcDlg->UiRefreshAll();
    _pMiscDlg->UiRefreshAll();
}

void MainWindow::_settleBeforeShown()
{
    // Every widget asks to be polished when it is made, and a push button
    // answers with a new size hint. Answered after the window is shown, these
    // requests would lay the pages out again once it has drawn itself, and
    // the tab widget would draw the page a second time; answered now, they
    // cost no more than the polish the window needs before it shows anyway.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
}

void MainWindow::_searchMachine()
{
    _pDestinationDlg->SearchMachine();
}

bool MainWindow::_handlerHidUSbDevice(unsigned int vid, unsigned int pid, int removed)
{
    if (!PanelKeyHandler::IsPanel(vid, pid))
        return false;
    if (removed != 0) {
        _pPanelKeys->DetachPanel();
        _pTitleBar->setStatusIcon(kStatusPanel, QString());
        return true;
    }
    if (!_pPanelKeys->AttachPanel())
        return false;
    _pTitleBar->setStatusIcon(kStatusPanel, QString::fromLatin1(kIconPanel));
    return true;
}

void MainWindow::HandlerKeyCombination(unsigned int combination, unsigned int unused)
{
    _pPanelKeys->HandlerKeyCombination(combination, unused);
}

void MainWindow::HandlerUSBKeyInTime(unsigned int key)
{
    _pPanelKeys->HandlerUSBKeyInTime(key);
}

bool MainWindow::_saveCurrentProject()
{
    if (_settingsAtStart.notRead() && !_pMiscDlg->currentProject().isHeld()) {
        // The settings file could not say where the session's work belongs:
        // nothing is written, and the operator decides whether to leave.
        const QString shown = QDir::toNativeSeparators(SettingsFilePath());
        qCWarning(lcShell, "no project saved: the settings file %s could not be read at the start",
                  qPrintable(shown));
        const QStringList wordings{tr("The settings file \"%1\" could not be read, so no project was saved").arg(shown),
                                   tr("Settings file \"%1\" not read, so no project saved").arg(shown)};
        return CustomMsgBox::Ask(this, tr("Tips"), CustomMsgBox::WithQuestion(wordings, tr("Exit without saving?")),
                                 QMessageBox::Cancel, shown);
    }
    // The project this session holds, whatever the settings file names now,
    // and only over what this session last saw there.
    const ProjectFileResult saved = _pMiscDlg->SaveCurrentProject();
    if (saved.ok)
        return true;
    // The message says what the file holds now: its earlier content, what
    // another program put there, the record though its name could not be
    // synced, or what a failed save in place left. The operator decides
    // whether to leave.
    const QString question = saved.outcome == SaveOutcome::WrittenDiskError ? tr("Exit anyway?") : tr("Exit without saving?");
    return CustomMsgBox::Ask(this, tr("Tips"), CustomMsgBox::WithQuestion(saved.wordings(), question),
                             QMessageBox::Cancel, _pMiscDlg->currentProject().path());
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (_pTitleBar)
        _pTitleBar->resize(width(), TitleBar::kHeight);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Showing lays out each widget that has a layout, and each asks its
    // parent to lay out again: one level of the widget tree per pass of the
    // event loop. Left to the event loop, this reaches the tab widget (which
    // draws itself whole whenever it is laid out) only after the window has
    // drawn itself, and the page is drawn twice. Walked to its end now, before
    // the window is on the screen, it all comes before the first drawing.
    LayoutRequestCount delivered;
    qApp->installEventFilter(&delivered);
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        const int before = delivered.count;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (delivered.count == before)
            break;
    }
    qApp->removeEventFilter(&delivered);
    SetReadingTabOrder(this);
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // Pages show other controls as tabs change and panels open or close: the
    // Tab key follows what is on screen now.
    SetReadingTabOrder(this);
    return QMainWindow::focusNextPrevChild(next);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The questions below wait for their answer in an event loop of their own:
    // a close that comes meanwhile is no second leaving.
    if (_leavingAsks) {
        event->ignore();
        return;
    }
    const QScopedValueRollback<bool> asking(_leavingAsks, true);
    const RefuseWindowClose refuse(windowHandle());
    // Leaving ends an upload still on its way: the question says what the
    // device has not acknowledged yet, and Return stays (Cancel lets the
    // upload end, and tells how it ended).
    QStringList question{tr("Exit System?")};
    QMessageBox::StandardButton byDefault = QMessageBox::Ok;
    const QStringList upload = _pMiscDlg->uploadUnderWay();
    if (!upload.isEmpty()) {
        qCInfo(lcShell, "Leaving is asked while an upload is on its way");
        question = CustomMsgBox::WithQuestion(upload, tr("Exit System?"));
        byDefault = QMessageBox::Cancel;
    }
    if (CustomMsgBox::Ask(this, tr("Tips"), question, byDefault, QString()) && _saveCurrentProject()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::RegisterForDeviceNotifications()
{
    if (_pHotPlug)
        _pHotPlug->RegisterForDeviceNotifications(winId());
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // Qt's own handling always goes on.
    if (_pHotPlug)
        _pHotPlug->nativeEvent(eventType, message, result);
    return false;
}

void MainWindow::On_tabWidgetChanged(int idx)
{
    if (const char* text = TabText(idx))
        _pTitleBar->setWindowTitle(kTitleTab, tr(text));
    // The side input list feeds the LAYERS and AUX canvases only; showing it
    // there re-announces the page's focused cell, which the list then selects.
    if (_pInputListDlg)
        _pInputListDlg->setVisible(idx == kTabLayers || idx == kTabAux);
    if (idx == kTabLayers && _pLayerDlg)
        _pLayerDlg->SetSigFoucusCell();
    else if (idx == kTabAux && _pAuxSetDlg)
        _pAuxSetDlg->SetSigFoucusCell();
}

void MainWindow::On_sigMachineOnOffLine(bool bOnLine)
{
    bMOnLine = bOnLine;
    if (bOnLine && _pStatusTimer && !_pStatusTimer->isActive())
        _pStatusTimer->start();
}

void MainWindow::On_StatusOnLine()
{
    if (bMOnLine) {
        _pTitleBar->setStatusIcon(kStatusLink,
                                  QString::fromLatin1(s_bBlinkRx ? kIconLinkRx : kIconLinkTx));
        s_bBlinkRx = !s_bBlinkRx;
    } else if (s_bWasOnLine) {
        _pTitleBar->setStatusIcon(kStatusLink, QString::fromLatin1(kIconLinkError));
    }
    s_bWasOnLine = bMOnLine;
    // Off line the icon shows the error and stays: nothing left to do.
    if (!bMOnLine)
        _pStatusTimer->stop();
}

void MainWindow::On_sigUIRefreshAll()
{
    // The file the operator chose on the MISC page, which the settings file
    // names now.
    _settingsAtStart = SettingsFileRead();
    _initProject(_pMiscDlg->chosenProject());
}

void MainWindow::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    _installTranslator(LanguageType);
    for (int i = 0; i < kTabCount; ++i)
        _ui->tabWidget->setTabText(i, tr(kTabTexts[i]));
    if (const char* text = TabText(_ui->tabWidget->currentIndex()))
        _pTitleBar->setWindowTitle(kTitleTab, tr(text));
}

void MainWindow::_installTranslator(LANGUAGE_TYPE LanguageType)
{
    if (s_pTranslator) {
        QCoreApplication::removeTranslator(s_pTranslator);
        delete s_pTranslator;
    }
    s_pTranslator = new QTranslator;

    const QString file = LanguageFile(LanguageType);
    if (!file.isEmpty() && s_pTranslator->load(file))
        QCoreApplication::installTranslator(s_pTranslator);
}

void MainWindow::On_SigUsbNormalToPc(QByteArray data)
{
    _pPanelKeys->HandleReport(data);
}
