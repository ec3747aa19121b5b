#pragma once

#include <QProxyStyle>
#include <QSize>

class QFont;
class QTabBar;

// Tab-bar look of the program: every tab has one fixed size and is drawn as a
// page-button image with its text centred on it, the selected tab in orange.
// Set it on a tab bar with setStyle(); it proxies the application style.
class CustomTabStyle : public QProxyStyle
{
public:
    CustomTabStyle(int tabWidth, int tabHeight);
    ~CustomTabStyle() override;

    // Gives the bar a new style of this tab size (and these fonts) and returns
    // it. A widget does not own the style it is given: owner does (the page
    // or window the bar belongs to, which outlives the bar's use of it).
    static CustomTabStyle* Install(QTabBar* bar, QObject* owner, int tabWidth, int tabHeight);
    static CustomTabStyle* Install(QTabBar* bar, QObject* owner, int tabWidth, int tabHeight,
                                   const QFont& selectedFont, const QFont& normalFont);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Asked with a QStyleHintReturnVariant, this hint answers 1 and gives the
    // fonts the tab texts are drawn with (a QVariantList of QFont: selected or
    // hovered, then the others), also through a style sheet, which passes
    // hints it does not know to this style.
    static constexpr StyleHint kTabTextFontsHint = StyleHint(SH_CustomBase + 0x417);

    // Owned; users may overwrite the fonts through these.
    QFont* pSelectedFont;
    QFont* pNormalFont;

private:
    QSize _tabSize;
};
