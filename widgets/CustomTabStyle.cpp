/*
 * A proxy style that paints each tab of a tab bar as a stretched image with its text centred over
 * it, and gives every tab one fixed size. The tab's state picks the image, the text colour and the
 * font: selected, hovered while enabled, enabled, or disabled. Install creates the style, parents
 * it to an owner object and sets it on the bar, optionally replacing both fonts. The style hint
 * kTabTextFontsHint hands those two fonts to whoever asks for them.
 */
#include "CustomTabStyle.h"

#include "PageLook.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QVariant>

// Both fonts are held by pointer and deleted in the destructor; the second Install overwrites them
// after construction.
CustomTabStyle::CustomTabStyle(int tabWidth, int tabHeight)
    : QProxyStyle(nullptr)
    , pSelectedFont(new QFont(ProgramFont(14, 75)))
    , pNormalFont(new QFont(ProgramFont(12, 75)))
    , _tabSize(tabWidth, tabHeight)
{
}

CustomTabStyle::~CustomTabStyle()
{
    delete pSelectedFont;
    delete pNormalFont;
}

namespace {

// The owner keeps the style alive and deletes it with itself; the bar only uses it.
CustomTabStyle* attach(CustomTabStyle* style, QTabBar* bar, QObject* owner)
{
    style->setParent(owner);
    bar->setStyle(style);
    return style;
}

} // namespace

CustomTabStyle* CustomTabStyle::Install(QTabBar* bar, QObject* owner, int tabWidth, int tabHeight)
{
    return attach(new CustomTabStyle(tabWidth, tabHeight), bar, owner);
}

CustomTabStyle* CustomTabStyle::Install(QTabBar* bar, QObject* owner, int tabWidth, int tabHeight,
                                        const QFont& selectedFont, const QFont& normalFont)
{
    auto* style = new CustomTabStyle(tabWidth, tabHeight);
    *style->pSelectedFont = selectedFont;
    *style->pNormalFont = normalFont;
    return attach(style, bar, owner);
}

void CustomTabStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    // The whole tab goes to the base style, and its label part then comes back here as
    // CE_TabBarTabLabel.
    if (element == CE_TabBarTab) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Everything else the tab bar asks for (the tab shape among it) is left
    // undrawn: the label's image covers the whole tab.
    if (element != CE_TabBarTabLabel)
        return;
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return;

    const bool enabled = tab->state & State_Enabled;
    const char* image;
    QColor textColor;
    const QFont* font;
    // Selected wins over hover, and hover counts only on an enabled tab: a selected, hovered tab
    // gets orange text, not white.
    if (tab->state & State_Selected) {
        image = ":/res/Image/HPageOff.png";
        textColor = QColor(0xef, 0x9c, 0x00);
        font = pSelectedFont;
    } else if (enabled && (tab->state & State_MouseOver)) {
        image = ":/res/Image/HPageOff.png";
        textColor = QColor(0xfa, 0xfa, 0xfa);
        font = pSelectedFont;
    } else if (enabled) {
        image = ":/res/Image/HPageOn.png";
        textColor = QColor(0xfa, 0xfa, 0xfa);
        font = pNormalFont;
    } else {
        image = ":/res/Image/HPageOff_Disable.png";
        textColor = QColor(0xc0, 0xc0, 0xc0);
        font = pNormalFont;
    }

    // save() and restore() leave the caller's painter state as it was after each of the two
    // drawings.
    const QRect rect = tab->rect;
    painter->save();
    painter->drawPixmap(rect, QPixmap(QString::fromLatin1(image)));
    painter->drawRect(rect);
    painter->restore();

    painter->save();
    painter->setPen(textColor);
    painter->setFont(*font);
    painter->drawText(rect, Qt::AlignCenter, tab->text);
    painter->restore();
}

QSize CustomTabStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& size, const QWidget* widget) const
{
    if (type == CT_TabBarTab)
        return _tabSize;
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int CustomTabStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    // Answers only through a QStyleHintReturnVariant, selected font first; returns 1 when it
    // filled one, else 0.
    if (hint == kTabTextFontsHint) {
        auto* fonts = qstyleoption_cast<QStyleHintReturnVariant*>(returnData);
        if (fonts)
            fonts->variant = QVariantList{*pSelectedFont, *pNormalFont};
        return fonts ? 1 : 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
