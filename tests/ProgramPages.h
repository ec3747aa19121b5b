#pragma once

// What the whole program window shows, page by page, read from the widgets
// themselves (texts, check states, canvas cells): the end-to-end tests of the
// whole program compare these with the record a project or a device put in.

#include "DestinationDlg.h"
#include "InputSrcComponent.h"
#include "KOV_AuxSetDlg.h"
#include "KOV_InputSetDlg.h"
#include "KOV_InputSrcDlg.h"
#include "KOV_LayerDlg.h"
#include "KOV_OpSetDlg.h"
#include "KOV_OutputParamSet.h"
#include "KOV_PicSetDlg.h"
#include "KOV_TbarDlg.h"
#include "LayerPicSetTabDlg.h"
#include "LogoSettingDlg.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiscDlg.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "PosSizeDlg.h"
#include "PresetDlg.h"
#include "SliderComb.h"
#include "StatusInfoDlg.h"
#include "TitleBar.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace program {

class Pages
{
public:
    explicit Pages(MainWindow* w)
        : _w(w)
    {
    }

    MainWindow* window() const { return _w; }
    QTabWidget* tabs() const
    {
        return _w->centralWidget()->findChild<QTabWidget*>("tabWidget", Qt::FindDirectChildrenOnly);
    }
    // Title i of the title bar (0 product, 1 tab, 2 project).
    QString title(int i) const
    {
        auto* label = _w->findChild<TitleBar*>()->findChild<QLabel*>(QStringLiteral("titleLabel%1").arg(i));
        return label ? label->text() : QStringLiteral("<no title %1>").arg(i);
    }

    // A real click on tab idx of `tabs`, and that tab shows.
    static void clickTab(QTabWidget* tabs, int idx)
    {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(idx).center());
        QTRY_COMPARE(tabs->currentIndex(), idx);
    }
    // The window's tab idx clicked, and a moment for its page to lay itself out.
    void showTab(int idx) const
    {
        clickTab(tabs(), idx);
        QTest::qWait(50);
    }
    // A real click in the middle of an input tile's frame.
    static void clickTile(InputSrcComponent* tile)
    {
        const QPoint centre = tile->findChild<QFrame*>("InputSrcFrame")->geometry().center();
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, centre);
    }

    KOV_PicSetDlg* picture() const { return _w->findChild<KOV_PicSetDlg*>(); }
    KOV_OpSetDlg* output() const { return _w->findChild<KOV_OpSetDlg*>(); }
    KOV_InputSrcDlg* input() const { return inputPage(INPUT_LAYOUT_GRID); }
    KOV_InputSrcDlg* sideList() const { return inputPage(INPUT_LAYOUT_LIST); }
    KOV_LayerDlg* layers() const { return _w->findChild<KOV_LayerDlg*>(); }
    KOV_AuxSetDlg* aux() const { return _w->findChild<KOV_AuxSetDlg*>(); }
    PresetDlg* presets() const { return _w->findChild<PresetDlg*>(); }
    LogoSettingDlg* logo() const { return _w->findChild<LogoSettingDlg*>(); }
    DestinationDlg* destination() const { return _w->findChild<DestinationDlg*>(); }
    MiscDlg* misc() const { return _w->findChild<MiscDlg*>(); }
    KOV_TbarDlg* transition() const { return _w->findChild<KOV_TbarDlg*>(); }

    // PICTURE: the global levels and layer l's brightness, as their fields show them.
    QString brightLevel() const { return field(picture()->LevelSlider(KOV_PicSetDlg::kBrightLevel)); }
    QString gamma() const { return field(picture()->LevelSlider(KOV_PicSetDlg::kGamma)); }
    QString layerBrightness(int l) const { return field(picture()->LayerTab(l)->Slider(PIC_BRIGHTNESS)); }

    // OUTPUT: the program output's frame on the canvas, in device pixels.
    QRect outputFrame() const { return output()->GetPaintCellCtrl()->GetOutputCell(0)->GetShowRect(); }
    bool outputButton(const char* name) const
    {
        return output()->GetOutputParamSet()->findChild<QPushButton*>(name)->isChecked();
    }

    // INPUT: a tile's name and signal texts (the INPUT tab, or the side list).
    static QString tileText(KOV_InputSrcDlg* page, int slot, const char* label)
    {
        return page->Tile(slot)->findChild<QLabel*>(label)->text();
    }
    QString inputName(int slot) const { return tileText(input(), slot, "mRenameLabel"); }
    QString inputSignal(int slot) const { return tileText(input(), slot, "mResoLabel"); }
    // The RGB range buttons of the input the INPUT tab's panel shows:
    // 0 Auto, 1 16-235, 2 0-255 (-1 none checked).
    int inputRange() const
    {
        auto* group = input()->GetInputSetDlg()->findChild<QWidget*>("groupBox", Qt::FindDirectChildrenOnly);
        const char* names[3] = {"pushButton", "pushButton_3", "pushButton_2"};
        for (int v = 0; v < 3; ++v)
            if (group->findChild<QPushButton*>(names[v])->isChecked())
                return v;
        return -1;
    }

    // LAYERS and AUX: canvas cell l (device pixels, caption); null rect when
    // the cell is not shown.
    static QRect cellRect(PaintCellCtrl* canvas, int l)
    {
        PicVideoCell* c = canvas->GetLayerCell(l);
        return c && c->mbOpened ? c->GetShowRect() : QRect();
    }
    static QString cellCaption(PaintCellCtrl* canvas, int l)
    {
        PicVideoCell* c = canvas->GetLayerCell(l);
        return c && c->mbOpened ? c->mCaption : QString();
    }
    QRect layerCell(int l) const { return cellRect(layers()->GetPaintCellCtrl(), l); }
    QString layerCaption(int l) const { return cellCaption(layers()->GetPaintCellCtrl(), l); }
    QString auxCaption(int a) const { return cellCaption(aux()->GetPaintCellCtrl(), a); }

    // SAVE/LOAD.
    bool presetStored(int i) const { return presets()->storedMark(i)->isChecked(); }
    QString presetContents(int i) const { return presets()->contentsLabel(i)->text(); }
    bool presetFromPreview() const { return presets()->findChild<QPushButton*>("pushButton")->isChecked(); }

    // LOGO: a tab's title and its editor's rectangle.
    QTabWidget* logoTabs() const { return logo()->findChild<QTabWidget*>("tabWidget"); }
    QString logoTitle(int g) const { return logoTabs()->tabText(g); }
    QRect logoRect(int g) const { return logo()->editor(g)->GetPosSize(); }

    // DESTINATION: the device list, and its cells as "name ip".
    MachinePageDlg* deviceList() const { return destination()->machinePage(); }
    QStringList devices() const
    {
        QStringList out;
        for (MachineCell* c : deviceList()->Cells())
            out << c->GetCellName() + QLatin1Char(' ') + c->GetCellIpAddr();
        return out;
    }

    // MISC: the take time and the main board's status line.
    QString takeTime() const { return misc()->findChild<QComboBox*>("comboBox")->currentText(); }
    QString mainBoard() const { return misc()->statusPanel()->findChild<QLabel*>("label")->text(); }

    // The transition panel.
    bool freeze() const { return transition()->findChild<QPushButton*>("FreezeBtn")->isChecked(); }
    bool black() const { return transition()->findChild<QPushButton*>("BlackBtn")->isChecked(); }

private:
    KOV_InputSrcDlg* inputPage(INPUT_LAYOUT layout) const
    {
        for (KOV_InputSrcDlg* page : _w->findChildren<KOV_InputSrcDlg*>())
            if (page->InputLayout() == layout)
                return page;
        return nullptr;
    }
    static QString field(SliderComb* s) { return s->findChild<QLineEdit*>()->text(); }

    MainWindow* _w;
};

} // namespace program
