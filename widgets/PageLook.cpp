#include "PageLook.h"

#include <QFontMetrics>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

namespace {

const char* const kPageButtonStyle =
    "QPushButton{background-image: url(:/res/Image/HPageOff.png);border: 0px;color:rgb(235,235,235);"
    "border-radius:5px;}"
    "QPushButton:checked{background-image: url(:/res/Image/HPageOn.png);color:rgb(239,156,0);}"
    "QPushButton:hover{background-image: url(:/res/Image/HPageOn.png);color:rgb(239,156,0);}"
    "QPushButton:disabled{background-image: url(:/res/Image/HPageOff_Disable.png);color:rgb(192,192,192);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

const char* const kProgressStyle =
    "QProgressDialog{background-color:rgb(64,64,64);}"
    "QLabel{color:rgb(235,235,235);font-weight:bold;font-size:14px;}"
    "QProgressBar{border:1px solid rgb(255,255,255);border-radius:5px;"
    "background-image:url(:/res/Image/PrograssBkg.png);text-align:center;color:rgb(255,255,0);"
    "font-weight:bold;font-size:14px;}"
    "QProgressBar::chunk{background-image:url(:/res/Image/Chnl_BK.png);}"
    "QPushButton{background-image:url(:/res/Image/HPageOff.png);border:0px;color:rgb(239,156,0);"
    "border-radius:5px;min-width:76px;max-width:76px;min-height:32px;max-height:32px;}"
    "QPushButton:hover{background-image:url(:/res/Image/HPageOn.png);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

const char* const kGroupBoxStyle =
    "QGroupBox{border:2px solid #ef9c00;border-radius:5px;margin-top:12px;padding-top:6px;"
    "color:rgb(235,235,235);}"
    "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;padding:0 4px;}";

const char* const kValueFieldStyle =
    "QLineEdit{background-color:#242424;color:rgb(239,156,0);border-image:url(:/res/Image/HPageOn.png);}"
    "QLineEdit:disabled{color:rgb(128,128,128);}";

const char* const kOnOffButtonStyle =
    "QPushButton{border:0px;border-image:url(:/res/Image/OnOff_off.png);}"
    "QPushButton:checked{border-image:url(:/res/Image/OnOff_on.png);}";

const char* const kScrollAreaStyle =
    "QScrollArea{background-color:#101010;border:0px;}"
    "QScrollBar:vertical{width:12px;border:1px solid black;background:#454551;}"
    "QScrollBar:horizontal{height:12px;border:1px solid black;background:#454551;}"
    "QScrollBar::handle{background:#232329;border:1px solid #525252;}"
    "QScrollBar::handle:hover{border:1px solid #E0E0E0;}"
    "QScrollBar::add-page,QScrollBar::sub-page{background:#454551;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:10px;background:#121215;}"
    "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:10px;background:#121215;}";

const char* const kTabPaneStyle =
    "QTabWidget::pane{border:2px solid #ef9c00;border-radius:5px;}"
    "QTabWidget::tab-bar{alignment:center;}";

} // namespace

QString GroupBoxStyle()
{
    return QString::fromLatin1(kGroupBoxStyle);
}

QString ValueFieldStyle()
{
    return QString::fromLatin1(kValueFieldStyle);
}

QString OnOffButtonStyle()
{
    return QString::fromLatin1(kOnOffButtonStyle);
}

int TextFitWidth(const QFont& font, const QString& text, int minimum, int padding)
{
    return std::max(minimum, QFontMetrics(font).horizontalAdvance(text) + padding);
}

QString TabPaneStyle()
{
    return QString::fromLatin1(kTabPaneStyle);
}

QString ScrollAreaStyle()
{
    return QString::fromLatin1(kScrollAreaStyle);
}

QWidget* TabPageParent(QTabWidget* tabs)
{
    if (auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return stack;
    return tabs;
}

QString PageButtonStyle()
{
    return QString::fromLatin1(kPageButtonStyle);
}

QProgressDialog* CreateProgressDialog(const QString& label, const QString& cancelText, QWidget* parent)
{
    auto* dialog = new QProgressDialog(label, cancelText, 0, 100, parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setFixedSize(320, 140);
    dialog->setStyleSheet(QString::fromLatin1(kProgressStyle));
    // Reaching the maximum resets and hides it: this leaves it closed.
    dialog->setValue(100);
    return dialog;
}

QString OutputGroupBoxStyle()
{
    return QStringLiteral(
        "QGroupBox{border:2px solid #ef9c00;border-radius:5px;margin-top:12px;padding-top:10px;"
        "color:rgb(235,235,235);}"
        "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;padding:0 4px;}"
        "QLabel{color:rgb(255,255,255);font-weight:bold;font-size:14px;}");
}
