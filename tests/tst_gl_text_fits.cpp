// Every text of the real window fits the space it has, at the usual and at the
// smallest window size, in English, Simplified and Traditional Chinese (the
// language switched while the window runs), drawn by a real X server (Xvfb)
// with the fonts the setup installs; no control lies outside its group's frame
// or the window, no layout has less room than it needs, and no text stays in
// the language it was shown in before the switch where the translation has
// one; the transition panel's buttons keep one place at each window size, on
// every tab and in every language. The window runs inside a private device
// network (E2eNetwork.h) beside one simulated processor in the middle of a
// show, so the device list holds a real focused cell; a second cell shows a
// 15-character address and the widest MAC.
//
// The walk is generic: it opens every tab of the main window and every tab of
// the tab widgets inside the pages, and judges every visible label, button
// (check boxes and radio buttons included), group box title, combo box item
// and tab text it finds, so pages added later are judged as they arrive. The
// transition panel, the output resolution dialog with every field open (and
// the notice that refuses its "Set" for an emptied field), the progress
// dialogs and the message box are judged too.
// A failure names the widget by its path of object names, the text, and the
// pixels it needs and has. Screenshots of every tab are kept in the test
// artefacts.

#include "CustomMsgBox.h"
#include "CustomTabStyle.h"
#include "DestinationDlg.h"
#include "E2eWindow.h"
#include "FieldTyping.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "OutputResoDlg.h"
#include "PlatformValues.h"
#include "ProgramPages.h"
#include "ProjectFile.h"
#include "SettingsFile.h"
#include "SimDemo.h"
#include "SimProcessor.h"
#include "TabWalk.h"
#include "TableTranslator.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "WindowShot.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTranslator>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

const int kHost = 100; // the simulated processor: 10.78.0.100

// Sub-pixel rounding of text advances.
constexpr int kSlack = 1;

// Path of the object names from the widget's window down to it, the widget
// itself with its class; the toolkit's own unnamed containers are left out.
QString describe(const QWidget* w)
{
    QStringList parts;
    for (const QWidget* p = w->isWindow() ? nullptr : w->parentWidget(); p;
         p = p->isWindow() ? nullptr : p->parentWidget()) {
        const QString name = p->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            parts.prepend(name);
        else if (p->isWindow())
            parts.prepend(QString::fromLatin1(p->metaObject()->className()));
    }
    parts << QStringLiteral("%1(%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    return parts.join(QLatin1Char('/'));
}

// The part of `area` (in w's coordinates) that its parents leave visible, in
// w's coordinates. A scroll area's viewport does not clip: its content can be
// scrolled into view.
QRect visiblePart(const QWidget* w, const QRect& area)
{
    QRect r = area;
    QPoint offset; // position of the widget being clipped against, in w's coordinates
    const QWidget* child = w;
    for (const QWidget* p = w->isWindow() ? nullptr : w->parentWidget(); p;
         p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (auto* sa = qobject_cast<const QAbstractScrollArea*>(p->parentWidget())) {
            if (sa->viewport() == p)
                break;
        }
        offset -= child->pos();
        r &= QRect(offset, p->size());
        child = p;
    }
    return r;
}

struct Need {
    QSize text;     // what the text takes (advance width, line or block height)
    QRect space;    // where it may go, in the widget's coordinates
    QString shown;  // the text as judged
    // A single line is judged by its ink: the toolkit centres (or aligns) the
    // line's box, which may overhang the space while the glyphs stay inside.
    const QFont* lineFont = nullptr;
    Qt::Alignment vAlign = Qt::AlignVCenter;
    // Where the text goes across its space: it must be seen there, not only
    // be narrower than what is seen of the space.
    Qt::Alignment hAlign = Qt::AlignHCenter;
    std::optional<int> left = std::nullopt; // where it starts, when not aligned in its space
    // A single line that the program shortened with an ellipsis fits by
    // design; a wrapped text shortened in its middle must still fit.
    bool elisionFits = true;
};

// Texts that the program already shortened with an ellipsis fit by design.
bool elided(const QString& text)
{
    return text.contains(QChar(0x2026));
}

// Rows of the glyphs of a single line set in `space` with this vertical alignment.
QPair<int, int> inkRows(const QFont& font, const QString& text, const QRect& space, Qt::Alignment vAlign)
{
    const QFontMetrics fm(font);
    int lineTop = space.top() + (space.height() - fm.height()) / 2;
    if (vAlign & Qt::AlignTop)
        lineTop = space.top();
    else if (vAlign & Qt::AlignBottom)
        lineTop = space.bottom() + 1 - fm.height();
    const int baseline = lineTop + fm.ascent();
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QRect ink = fm.tightBoundingRect(plain);
    return {baseline + ink.top(), baseline + ink.bottom()};
}

QString judge(const QWidget* w, const Need& n)
{
    if (n.shown.isEmpty() || (n.elisionFits && elided(n.shown)))
        return QString();
    const QRect visible = visiblePart(w, n.space);
    const int haveW = qMax(0, visible.width());
    const int haveH = qMax(0, visible.height());
    bool tallEnough = n.text.height() <= haveH + 2 * kSlack;
    int needH = n.text.height();
    if (n.lineFont) {
        const QPair<int, int> rows = inkRows(*n.lineFont, n.shown, n.space, n.vAlign);
        tallEnough = !visible.isEmpty() && rows.first >= visible.top() - kSlack && rows.second <= visible.bottom() + kSlack;
        needH = rows.second - rows.first + 1;
    }
    int left = n.space.left() + (n.space.width() - n.text.width()) / 2;
    if (n.left)
        left = *n.left;
    else if (n.hAlign & Qt::AlignLeft)
        left = n.space.left();
    else if (n.hAlign & Qt::AlignRight)
        left = n.space.right() + 1 - n.text.width();
    const bool wideEnough = n.text.width() <= haveW + kSlack && left >= visible.left() - kSlack
        && left + n.text.width() - 1 <= visible.right() + kSlack;
    if (wideEnough && tallEnough)
        return QString();
    return QStringLiteral("%1 \"%2\": needs %3 x %4 px, has %5 x %6")
        .arg(describe(w), n.shown)
        .arg(n.text.width())
        .arg(needH)
        .arg(haveW)
        .arg(haveH);
}

// Plain or rich text laid out in one line, or wrapped within `width` (> 0).
QSize textSize(const QFont& font, const QString& text, bool rich, int wrapWidth, int flags = 0)
{
    if (rich) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(font);
        doc.setHtml(text);
        if (wrapWidth > 0) {
            doc.setTextWidth(wrapWidth);
            return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        }
        return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    }
    const QFontMetrics fm(font);
    if (wrapWidth > 0)
        return fm.boundingRect(QRect(0, 0, wrapWidth, 100000), flags | Qt::TextWordWrap, text).size();
    return fm.size(flags | Qt::TextExpandTabs, text);
}

QString judgeLabel(const QLabel* label)
{
    if (label->text().isEmpty())
        return QString();
    // Where QLabel puts its text: inside the frame and the margin, and past
    // the indent on the aligned side.
    QRect space = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (a & Qt::AlignLeft)
            space.setLeft(space.left() + indent);
        if (a & Qt::AlignRight)
            space.setRight(space.right() - indent);
        if (a & Qt::AlignTop)
            space.setTop(space.top() + indent);
        if (a & Qt::AlignBottom)
            space.setBottom(space.bottom() - indent);
    }
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    const int wrap = label->wordWrap() ? qMax(1, visiblePart(label, space).width()) : 0;
    Need need{textSize(label->font(), label->text(), rich, wrap), space, label->text()};
    need.elisionFits = wrap == 0;
    const QFont font = label->font();
    if (!rich && !wrap && !label->text().contains(QLatin1Char('\n'))) {
        need.lineFont = &font;
        need.vAlign = label->alignment() & Qt::AlignVertical_Mask;
    }
    need.hAlign = QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignHorizontal_Mask;
    return judge(label, need);
}

QStyleOptionButton buttonOption(const QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (auto* push = qobject_cast<const QPushButton*>(b)) {
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (push->menu())
            opt.features |= QStyleOptionButton::HasMenu;
    }
    return opt;
}

QString judgeButton(const QAbstractButton* b)
{
    if (b->text().isEmpty())
        return QString();
    const QStyleOptionButton opt = buttonOption(b);
    QRect space;
    int iconRoom = 0;
    if (qobject_cast<const QCheckBox*>(b)) {
        space = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    } else if (qobject_cast<const QRadioButton*>(b)) {
        space = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    } else if (qobject_cast<const QPushButton*>(b)) {
        space = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        if (!b->icon().isNull())
            iconRoom = b->iconSize().width() + 4;
    } else {
        // Tool buttons and buttons of our own: the text within a small margin.
        space = b->rect().adjusted(3, 0, -3, 0);
        auto* tool = qobject_cast<const QToolButton*>(b);
        if (!b->icon().isNull() && (!tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon))
            iconRoom = b->iconSize().width() + 4;
    }
    QSize text = textSize(b->font(), b->text(), false, 0, Qt::TextShowMnemonic);
    text.rwidth() += iconRoom;
    Need need{text, space, b->text()};
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
        need.hAlign = Qt::AlignLeft;
    const QFont font = b->font();
    if (!b->text().contains(QLatin1Char('\n')))
        need.lineFont = &font;
    return judge(b, need);
}

// Pixels of the title's glyphs that the box's contents paint over.
int coveredTitlePixels(const QGroupBox* box, const QRect& ink)
{
    auto* w = const_cast<QGroupBox*>(box);
    QImage alone(box->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    w->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QImage all(box->size(), QImage::Format_ARGB32_Premultiplied);
    all.fill(Qt::transparent);
    w->render(&all, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    int covered = 0;
    const QRect r = ink.intersected(box->rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            covered += alone.pixel(x, y) != all.pixel(x, y) ? 1 : 0;
    return covered;
}

QStringList judgeGroupBox(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.textAlignment = box->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    QSize text = textSize(box->font(), box->title(), false, 0, Qt::TextShowMnemonic);
    if (box->isCheckable())
        text.rwidth() += box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, box)
            + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, box);
    // The title sits on the frame: it has the box's width, less the frame's
    // corners, and the height the style gives the label.
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    // The title is centred where the style puts its label, and must be seen
    // within the box.
    const QRect space(box->rect().left(), label.top(), box->width(), label.height());
    Need need{text, space, box->title()};
    need.left = label.center().x() - text.width() / 2;
    const QFont font = box->font();
    need.lineFont = &font;
    QStringList misfits{judge(box, need)};

    // Nor may the box's own contents be laid over it.
    const QPair<int, int> rows = inkRows(font, box->title(), label, Qt::AlignVCenter);
    const QRect ink(label.left(), rows.first, label.width(), rows.second - rows.first + 1);
    const int covered = coveredTitlePixels(box, ink);
    // A few pixels of anti-aliasing at a border that touches the glyphs are no cover.
    if (covered > qMax(8, ink.width() * ink.height() / 50))
        misfits << QStringLiteral("%1 \"%2\": %3 px of the title are covered by the box's contents")
                       .arg(describe(box), box->title())
                       .arg(covered);
    return misfits;
}

QStringList judgeComboBox(const QComboBox* combo)
{
    QStringList misfits;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.iconSize = combo->iconSize();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    // Any item may be chosen, and then stands in the closed box.
    for (int i = 0; i < combo->count(); ++i) {
        QSize text = textSize(combo->font(), combo->itemText(i), false, 0);
        if (!combo->itemIcon(i).isNull())
            text.rwidth() += combo->iconSize().width() + 4;
        Need need{text, field, combo->itemText(i)};
        need.hAlign = Qt::AlignLeft;
        const QFont font = combo->font();
        need.lineFont = &font;
        const QString m = judge(combo, need);
        if (!m.isEmpty())
            misfits << QStringLiteral("%1 (item %2)").arg(m).arg(i);
    }
    return misfits;
}

QStringList judgeTabBar(const QTabBar* bar)
{
    QStringList misfits;
    // A style that draws the tab texts itself (ours: unelided, in the larger of
    // its two fonts while a tab is selected or hovered) names its fonts.
    QStyleHintReturnVariant fontsHint;
    QList<QFont> styleFonts;
    if (bar->style()->styleHint(CustomTabStyle::kTabTextFontsHint, nullptr, bar, &fontsHint)) {
        for (const QVariant& f : fontsHint.variant.toList())
            styleFonts << f.value<QFont>();
    }
    const bool custom = !styleFonts.isEmpty();
    if (!custom && bar->elideMode() != Qt::ElideNone)
        return misfits;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect tab = bar->tabRect(i);
        QSize text;
        QRect space = tab;
        QFont lineFont = bar->font();
        if (custom) {
            for (const QFont& f : qAsConst(styleFonts)) {
                const QSize size = textSize(f, bar->tabText(i), false, 0, Qt::TextShowMnemonic);
                if (size.width() > text.width())
                    lineFont = f;
                text = text.expandedTo(size);
            }
        } else {
            text = textSize(bar->font(), bar->tabText(i), false, 0, Qt::TextShowMnemonic);
            space = tab.adjusted(6, 0, -6, 0); // the style's tab margins, roughly
            const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast
                || bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
            if (vertical)
                space = QRect(tab.x(), tab.y() + 6, tab.height() - 12, tab.width()); // the text runs along the tab
        }
        Need need{text, space, bar->tabText(i)};
        need.lineFont = &lineFont;
        const QString m = judge(bar, need);
        if (!m.isEmpty())
            misfits << QStringLiteral("%1 (tab %2)").arg(m).arg(i);
    }
    return misfits;
}

struct Misfit {
    const QWidget* widget;
    QString what;
};

// Every text of `root` and its visible descendants that does not fit.
QList<Misfit> misfitsIn(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QList<Misfit> misfits;
    for (QWidget* w : qAsConst(widgets)) {
        if (!w->isVisible())
            continue;
        QStringList found;
        if (auto* label = qobject_cast<QLabel*>(w))
            found << judgeLabel(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            found << judgeButton(button);
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            found << judgeGroupBox(box);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            found << judgeComboBox(combo);
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            found << judgeTabBar(bar);
        for (const QString& m : qAsConst(found))
            if (!m.isEmpty())
                misfits << Misfit{w, m};
    }
    return misfits;
}

// True when w is shown through the viewport of a scroll area below `top`:
// such content may be scrolled into view.
bool inScrolledContent(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (auto* sa = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (sa->viewport() == p)
                return true;
    }
    return false;
}

// The group box w is drawn in, unless content that scrolls lies between.
const QGroupBox* enclosingGroup(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto* box = qobject_cast<const QGroupBox*>(p))
            return box;
        if (auto* sa = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (sa->viewport() == p)
                return nullptr;
    }
    return nullptr;
}

// The inside of a group box's frame, in the box's coordinates.
QRect frameInside(const QGroupBox* box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
    return frame.adjusted(1, 1, -1, -1);
}

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every visible widget of `window` that lies outside the window or outside
// the frame of its group box, and every one laid out in less room than its
// layout needs (its contents then run over each other or out of it).
QList<Misfit> misplacedIn(QWidget* window)
{
    QList<Misfit> misfits;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->size().isEmpty())
            continue;
        // Content that scrolls (the canvases, the device list) is placed by
        // the program, not by layouts, and may be scrolled into view.
        const bool scrolled = inScrolledContent(w, window);
        if (!scrolled) {
            const QRect inWindow(w->mapTo(window, QPoint()), w->size());
            if (!window->rect().contains(inWindow))
                misfits << Misfit{w, QStringLiteral("%1 %2 lies outside the window %3")
                                         .arg(describe(w), rectText(inWindow), rectText(window->rect()))};
        }
        if (const QGroupBox* box = enclosingGroup(w)) {
            const QRect inBox(w->mapTo(box, QPoint()), w->size());
            const QRect inside = frameInside(box);
            if (!inside.contains(inBox))
                misfits << Misfit{w, QStringLiteral("%1 %2 lies outside the frame %3 of \"%4\"")
                                         .arg(describe(w), rectText(inBox), rectText(inside), box->title())};
        }
        // A stack of pages needs the room of its largest page, shown or not:
        // what holds one is judged by the page it shows, and that page by
        // its own layout.
        const bool holdsStack = qobject_cast<QStackedWidget*>(w) || w->findChild<QStackedWidget*>();
        if (QLayout* layout = holdsStack || scrolled ? nullptr : w->layout()) {
            const QSize need = layout->totalMinimumSize();
            if (w->width() < need.width() || w->height() < need.height())
                misfits << Misfit{w, QStringLiteral("%1 has %2 x %3 px, its layout needs %4 x %5")
                                         .arg(describe(w))
                                         .arg(w->width())
                                         .arg(w->height())
                                         .arg(need.width())
                                         .arg(need.height())};
        }
    }
    return misfits;
}

// The texts a widget shows.
QStringList shownTexts(const QWidget* w)
{
    QStringList texts;
    if (auto* label = qobject_cast<const QLabel*>(w))
        texts << label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        texts << button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        texts << box->title();
    else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    } else if (auto* bar = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < bar->count(); ++i)
            texts << bar->tabText(i);
    }
    texts.removeAll(QString());
    return texts;
}

// Every visible text of `root` that `translation` translates otherwise: a
// text still in the source language (or the source's spelling) after the
// switch. A text is looked up as the code that set it would have: in the
// context of the widget's class, then of each of its parents' classes; the
// first context that knows the text decides.
QList<Misfit> untranslatedIn(QWidget* root, const QTranslator& translation)
{
    QList<Misfit> misfits;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : qAsConst(widgets)) {
        if (!w->isVisible())
            continue;
        for (const QString& text : shownTexts(w)) {
            const QByteArray source = text.toUtf8();
            QString translated;
            for (const QObject* o = w; o && translated.isNull(); o = o->parent())
                for (const QMetaObject* m = o->metaObject(); m && translated.isNull(); m = m->superClass())
                    translated = translation.translate(m->className(), source.constData());
            if (!translated.isNull() && translated != text)
                misfits << Misfit{w, QStringLiteral("%1 shows \"%2\", translated \"%3\"")
                                         .arg(describe(w), text, translated)};
        }
    }
    return misfits;
}

// The widest hexadecimal digit in this font.
QChar widestHexDigit(const QFont& font)
{
    const QFontMetrics fm(font);
    QChar widest = QLatin1Char('0');
    for (QChar c : QStringLiteral("0123456789ABCDEF"))
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(widest))
            widest = c;
    return widest;
}

} // namespace

class TestTextFits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void judgeFlagsOnlyCutTexts();
    void judgeFlagsMisplacedAndUntranslated();
    void textsFit_data();
    void textsFit();

private:
    program::Pages pages() const { return program::Pages(_window); }
    QTabWidget* mainTabs() const { return pages().tabs(); }
    MachinePageDlg* deviceList() const { return pages().deviceList(); }
    void keepScreenshot(QWidget* w, const QString& name);
    void judgeProjectBoxes(const QString& tag, const std::function<void(QWidget*, const QString&)>& judge);
    QList<Misfit> transitionPanelMoved(const QSize& size);

    std::unique_ptr<sim::SimProcessor> _peer;
    MainWindow* _window = nullptr;
    // Where the transition panel's buttons were first seen, by window size.
    QMap<QString, QList<QRect>> _transitionButtons;
};

void TestTextFits::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: run under Xvfb (xvfb-run ctest ...)");
    E2E_REQUIRE_PRIVATE_NETWORK();

    // A show in progress, as the demo runs it: signals, layers, presets and
    // logos, so their texts are judged too.
    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0xA1));
    _peer->state() = sim::demoState();
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));

    // The family the program names is there: no substitute search, no wider
    // substitute. (The Windows variant's family is not installed here.)
    if (!Platform::kWindows) {
        const QString family = QString::fromLatin1(Platform::kFontFamily);
        QVERIFY2(QFontInfo(QFont(family, 12, 80)).family() == family,
                 qPrintable("the font family " + family + " is not installed (scripts/install-deps.sh)"));
    }

    _window = e2e::showWindow(e2e::Place::OnPrimaryScreen);
    QVERIFY(QTest::qWaitForWindowExposed(_window));

    // The start-up search finds the processor and reads it.
    QVERIFY(e2e::endSearchOnceFound(1));
    QVERIFY(waitUntil([&] { return deviceList()->Cells().size() == 1; }, kDeadlineMs));
    QVERIFY(waitUntil([&] { return !deviceList()->progressTimer()->isActive(); }, kDeadlineMs));

    // A second cell, as the list shows a device found at the longest address:
    // not the first, so it is neither selected nor asked anything.
    const QFont cellFont = deviceList()->Cells().at(0)->findChild<QLabel*>(QStringLiteral("label_4"))->font();
    const BYTE wide = BYTE(QString(widestHexDigit(cellFont)).repeated(2).toUInt(nullptr, 16));
    BYTE mac[6] = {wide, wide, wide, wide, wide, wide};
    deviceList()->On_MachineIpEvent(QStringLiteral("192.168.100.200"), mac);
    QCOMPARE(deviceList()->Cells().size(), 2);
    QCOMPARE(deviceList()->Cells().at(1)->GetCellIpAddr().size(), 15);
}

void TestTextFits::cleanupTestCase()
{
    e2e::closeWindow(_window, _peer.get());
}

void TestTextFits::judgeFlagsOnlyCutTexts()
{
    // A fixture of one text each that fits and that is cut, of every kind the
    // walk judges, placed by hand.
    QWidget root;
    root.resize(900, 400);
    QSet<QString> expected;
    auto place = [&](QWidget* w, const char* name, QRect geometry, bool cut) -> QWidget* {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(geometry);
        if (cut)
            expected << w->objectName();
        return w;
    };
    const QString longText = QStringLiteral("A text far too long for the width it has");
    place(new QLabel(QStringLiteral("Fits"), &root), "labelFits", {0, 0, 200, 30}, false);
    place(new QLabel(longText, &root), "labelCut", {0, 30, 60, 30}, true);
    place(new QLabel(longText, &root), "labelHidden", {0, 60, 60, 30}, false)->hide();
    place(new QLabel(QStringLiteral("Short"), &root), "labelTooLow", {0, 90, 200, 5}, true);
    auto* elided = new QLabel(&root);
    elided->setText(elided->fontMetrics().elidedText(longText, Qt::ElideRight, 60));
    place(elided, "labelElided", {0, 120, 60, 30}, false);
    auto wrapped = [&](const QString& text, const char* name, QRect geometry, bool cut) {
        auto* label = new QLabel(text, &root);
        label->setWordWrap(true);
        place(label, name, geometry, cut);
    };
    wrapped(longText, "wrapFits", {200, 0, 120, 120}, false);
    wrapped(longText, "wrapTooLow", {200, 120, 120, 20}, true);
    wrapped(QStringLiteral("Supercalifragilisticexpialidocious"), "wrapLongWord", {200, 150, 60, 120}, true);
    wrapped(QStringLiteral("<b>Rich</b> text"), "richFits", {200, 280, 200, 40}, false);
    place(new QPushButton(QStringLiteral("OK"), &root), "buttonFits", {350, 0, 100, 30}, false);
    place(new QPushButton(QStringLiteral("Search Destinations"), &root), "buttonCut", {350, 30, 60, 30}, true);
    place(new QCheckBox(QStringLiteral("On"), &root), "checkFits", {350, 60, 100, 30}, false);
    place(new QCheckBox(QStringLiteral("Enable the output"), &root), "checkCut", {350, 90, 60, 30}, true);
    place(new QRadioButton(QStringLiteral("Enable the output"), &root), "radioCut", {350, 120, 60, 30}, true);
    place(new QGroupBox(QStringLiteral("A group box title"), &root), "groupCut", {350, 150, 50, 60}, true);
    auto* groupWithContents = new QGroupBox(QStringLiteral("Group"), &root);
    place(groupWithContents, "groupFits", {350, 220, 150, 60}, false);
    place(new QPushButton(QStringLiteral("x"), groupWithContents), "inside", {10, 25, 40, 25}, false);
    auto* groupCovered = new QGroupBox(QStringLiteral("Covered title"), &root);
    place(groupCovered, "groupCovered", {500, 150, 150, 60}, true);
    auto* cover = new QLabel(groupCovered);
    cover->setAutoFillBackground(true);
    cover->setPalette(QPalette(Qt::darkBlue));
    cover->setGeometry(0, 0, 150, 60);
    auto* combo = new QComboBox(&root);
    combo->addItems({QStringLiteral("A"), QStringLiteral("An item far too long")});
    place(combo, "comboCut", {500, 0, 80, 30}, true);
    auto* narrowParent = place(new QWidget(&root), "narrowParent", {500, 40, 50, 30}, false);
    place(new QLabel(longText, narrowParent), "labelCutByParent", {0, 0, 400, 30}, true);
    // Wide enough, but its parent shows only the left half: the centred text is cut.
    auto* halfParent = place(new QWidget(&root), "halfParent", {600, 40, 140, 30}, false);
    place(new QPushButton(QStringLiteral("Send Data To Destination"), halfParent), "buttonHalfShown", {0, 0, 200, 30}, true);
    auto* leftParent = place(new QWidget(&root), "leftParent", {600, 80, 140, 30}, false);
    auto* leftLabel = new QLabel(QStringLiteral("Left"), leftParent);
    place(leftLabel, "labelLeftShown", {0, 0, 300, 30}, false); // drawn at the left, in view
    // Content of a scroll area can be scrolled into view: not cut.
    auto* scroll = new QScrollArea(&root);
    place(scroll, "scroll", {500, 80, 100, 60}, false);
    auto* content = new QWidget;
    content->resize(600, 40);
    place(new QLabel(longText, content), "labelInScrollArea", {0, 0, 580, 30}, false);
    scroll->setWidget(content);
    auto* tabs = new QTabBar(&root);
    auto* tabStyle = new CustomTabStyle(60, 30);
    tabStyle->setParent(&root); // the bar does not own the style it is given
    tabs->setStyle(tabStyle);
    tabs->setExpanding(false);
    tabs->addTab(QStringLiteral("DESTINATION"));
    place(tabs, "tabsCut", {600, 200, 200, 40}, true);

    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    pagewalk::settle();
    QSet<QString> flagged;
    for (const Misfit& m : misfitsIn(&root)) {
        flagged << m.widget->objectName();
        qInfo("flagged: %s", qPrintable(m.what));
    }
    QCOMPARE(flagged, expected);
}

void TestTextFits::judgeFlagsMisplacedAndUntranslated()
{
    // Controls in and out of their group's frame and of the window, a layout
    // squeezed below what it needs, and texts that a translation knows.
    QDialog root;
    root.resize(600, 300);
    auto* group = new QGroupBox(QStringLiteral("Group"), &root);
    group->setGeometry(10, 10, 200, 120);
    auto* inside = new QPushButton(QStringLiteral("In"), group);
    inside->setObjectName(QStringLiteral("inside"));
    inside->setGeometry(20, 40, 60, 30);
    auto* overFrame = new QPushButton(QStringLiteral("Out"), group);
    overFrame->setObjectName(QStringLiteral("overFrame"));
    overFrame->setGeometry(150, 40, 120, 30); // runs past the right edge
    auto* offWindow = new QPushButton(QStringLiteral("Off"), &root);
    offWindow->setObjectName(QStringLiteral("offWindow"));
    offWindow->setGeometry(550, 280, 100, 30);
    auto* squeezed = new QWidget(&root);
    squeezed->setObjectName(QStringLiteral("squeezed"));
    auto* row = new QHBoxLayout(squeezed);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QStringLiteral("Wide button %1").arg(i), squeezed);
        b->setMinimumWidth(120);
        row->addWidget(b);
    }
    squeezed->setGeometry(220, 10, 200, 50);
    auto* roomy = new QWidget(&root);
    roomy->setObjectName(QStringLiteral("roomy"));
    (new QHBoxLayout(roomy))->addWidget(new QPushButton(QStringLiteral("Fits"), roomy));
    roomy->setGeometry(220, 70, 200, 50);

    // The nearest context that knows a text decides.
    auto label = [](const QString& text, QWidget* parent, const char* name, QRect geometry) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
    };
    auto* names = new QGroupBox(&root);
    names->setGeometry(10, 140, 300, 150);
    label(QStringLiteral("AUX"), names, "sameInGroup", {10, 20, 100, 20});
    label(QStringLiteral("AUX"), &root, "auxInDialog", {320, 140, 100, 20});
    label(QStringLiteral("Text"), &root, "textInDialog", {320, 170, 100, 20});
    label(QStringLiteral("Done"), &root, "translatedInDialog", {320, 200, 100, 20});
    label(QStringLiteral("OFF"), &root, "unknownText", {320, 230, 100, 20});
    TableTranslator translation({{"QGroupBox", "AUX", QStringLiteral("AUX")},
                                 {"QDialog", "AUX", QStringLiteral("Auxiliary")},
                                 {"QDialog", "Text", QStringLiteral("Translated text")},
                                 {"QDialog", "Done", QStringLiteral("Done")}});

    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    pagewalk::settle();
    squeezed->setGeometry(220, 10, 200, 50); // showing laid it out once more
    QSet<QString> flagged;
    for (const QList<Misfit>& found : {misplacedIn(&root), untranslatedIn(&root, translation)})
        for (const Misfit& m : found) {
            flagged << m.widget->objectName();
            qInfo("flagged: %s", qPrintable(m.what));
        }
    QCOMPARE(flagged, (QSet<QString>{QStringLiteral("overFrame"), QStringLiteral("offWindow"), QStringLiteral("squeezed"),
                                     QStringLiteral("auxInDialog"), QStringLiteral("textInDialog")}));
}

void TestTextFits::judgeProjectBoxes(const QString& tag, const std::function<void(QWidget*, const QString&)>& judge)
{
    const QString deep = QDir::home().filePath(QStringLiteral(
        "Shows/2026/Winter tour/Hall B/rehearsal copies/final version 7 (approved by the director)"));
    QVERIFY(QDir().mkpath(deep));
    const auto judgeBox = [&](CustomMsgBox* box, const QString& what) {
        QVERIFY(box);
        pagewalk::settle();
        judge(box, what);
        keepScreenshot(box, tag + QLatin1Char('_') + QString(what).replace(QLatin1Char(' '), QLatin1Char('_')));
    };
    // The one notice that opening the project shows (null when it is not so).
    const auto openAsCurrent = [&](const QString& project) -> CustomMsgBox* {
        pages().misc()->OpenAsCurrentProject(project);
        if (pages().misc()->currentProject().path() != project)
            return nullptr;
        const QList<CustomMsgBox*> shown = boxes::visible();
        return shown.size() == 1 ? shown.first() : nullptr;
    };

    // Opened at start-up, or from the MISC page: a value out of range, a path
    // that is no file.
    const QString damaged = deep + QStringLiteral("/main stage show.KPro");
    QVERIFY(writeAll(damaged, "<PROJECTDATA>\n<LAYERCFG1>\n<MOSAICLAYER2>\n<LAYERHS>70000</LAYERHS>\n"
                              "</MOSAICLAYER2>\n</LAYERCFG1>\n</PROJECTDATA>\n"));
    judgeBox(openAsCurrent(damaged), QStringLiteral("project refused"));
    boxes::closeAll();
    const auto leaveAndJudge = [&](const QString& what) {
        bool asked = false;
        boxes::answerNext(this, QMessageBox::Ok, nullptr, [&] {
            boxes::answerNext(this, QMessageBox::Cancel, nullptr, [&] {
                asked = true;
                judgeBox(boxes::visible().value(0), what);
            });
        });
        QVERIFY(!_window->close());
        QVERIFY(asked);
    };
    // Leaving, where the second question is judged and the operator stays:
    // a project that could not be loaded is not written over.
    leaveAndJudge(QStringLiteral("refused not saved"));
    const QString fifo = deep + QStringLiteral("/main stage show (pipe).KPro");
    if (!QFileInfo::exists(fifo))
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    judgeBox(openAsCurrent(fifo), QStringLiteral("project no file"));
    boxes::closeAll();

    // Leaving, when the project cannot be saved.
    const QString folder = deep + QStringLiteral("/main stage show (folder).KPro");
    QVERIFY(QDir().mkpath(folder));
    judgeBox(openAsCurrent(folder), QStringLiteral("project folder"));
    boxes::closeAll();
    leaveAndJudge(QStringLiteral("save failed"));

    // A project named but not there (a share not mounted yet).
    const QString missing = deep + QStringLiteral("/main stage show (on the share).KPro");
    judgeBox(openAsCurrent(missing), QStringLiteral("project not found"));
    boxes::closeAll();

    // Leaving, when another file took the project's place meanwhile.
    const QString show = deep + QStringLiteral("/main stage show (tonight).KPro");
    const QString copy = deep + QStringLiteral("/newer copy.KPro");
    // The show's own record: opening it changes nothing on the pages. The
    // newer copy holds other bytes.
    const MachineData& record = *MiddleHandler::getInstance()->GetCurrentMachineData();
    MachineData newer = record;
    newer.B_BrightLevel = quint8(record.B_BrightLevel == 1 ? 2 : 1);
    QVERIFY(ProjectFile::Save(record, show).ok && ProjectFile::Save(newer, copy).ok);
    QVERIFY(!openAsCurrent(show));
    QVERIFY(QFile::remove(show) && QFile::rename(copy, show));
    leaveAndJudge(QStringLiteral("project replaced"));

    // No current project again, as the walk began.
    pages().misc()->OpenAsCurrentProject(QString());
    QVERIFY(!pages().misc()->currentProject().isHeld());

    // A settings file damaged by a hand edit is replaced from the MISC page
    // only on the operator's word: the question, answered Cancel, keeps it.
    const QByteArray handEdited = "<PROJECTPATH>" + QFile::encodeName(deep) + "/Show & Co/p.KPro</PROJECTPATH>\n";
    QVERIFY(writeAll(SettingsFilePath(), handEdited));
    bool askedToReplace = false;
    boxes::answerNext(this, QMessageBox::Cancel, nullptr, [&] {
        askedToReplace = true;
        judgeBox(boxes::visible().value(0), QStringLiteral("settings not read"));
    });
    pages().misc()->OpenAsCurrentProject(show);
    QVERIFY(askedToReplace);
    QCOMPARE(readAll(SettingsFilePath()), handEdited);
    QVERIFY(!pages().misc()->currentProject().isHeld());

    // One that cannot be replaced (a folder in its place) is not offered:
    // the chosen project is the session's, and the notice says why the next
    // start will not open it.
    QVERIFY(QFile::remove(SettingsFilePath()) && QDir().mkpath(SettingsFilePath()));
    judgeBox(openAsCurrent(show), QStringLiteral("settings not writable"));
    boxes::closeAll();
    QVERIFY(QDir(SettingsFilePath()).removeRecursively());
    pages().misc()->OpenAsCurrentProject(QString());
    QVERIFY(!pages().misc()->currentProject().isHeld());

    // Notices of the pages, in their own words: an upload whose every part
    // was lost, leaving while it is on its way, a factory reset or a preset
    // save the device did not confirm, and a send button whose fields were
    // left empty.
    const auto text = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source);
    };
    const QString parts = QStringList{text("MiscDlg", "Global Settings"), text("MiscDlg", "Input Crop"),
                                      text("MiscDlg", "Output Resolution"), text("MiscDlg", "Layers")}
                              .join(text("MiscDlg", ", "));
    CustomMsgBox::Notice(
        _window, text("MiscDlg", "Tips"),
        QStringList{text("MiscDlg", "Send Data To Destination did not finish. Not confirmed by the device: %1.")
                        .arg(parts),
                    text("MiscDlg", "Upload unfinished. Unconfirmed: %1.").arg(parts)},
        QString());
    judgeBox(boxes::visible().value(0), QStringLiteral("upload unfinished"));
    boxes::closeAll();
    // The leaving question, with both its buttons, as the window asks it.
    bool askedWhileUploading = false;
    boxes::answerNext(this, QMessageBox::Cancel, nullptr, [&] {
        askedWhileUploading = true;
        judgeBox(boxes::visible().value(0), QStringLiteral("leaving during upload"));
    });
    CustomMsgBox::Ask(
        _window, text("MainWindow", "Tips"),
        CustomMsgBox::WithQuestion(
            {text("MiscDlg", "Send Data To Destination has not finished. Not yet confirmed by the device: %1.")
                 .arg(parts),
             text("MiscDlg", "Send Data To Destination has not finished.")},
            text("MainWindow", "Exit System?")),
        QMessageBox::Cancel, QString());
    QVERIFY(askedWhileUploading);
    CustomMsgBox::Notice(_window, text("MiscDlg", "Tips"), text("MiscDlg", "The device did not confirm the factory reset."));
    judgeBox(boxes::visible().value(0), QStringLiteral("factory reset not confirmed"));
    boxes::closeAll();
    CustomMsgBox::Notice(_window, text("PresetDlg", "Tips"),
                         text("PresetDlg", "The device did not confirm saving preset %1.").arg(20));
    judgeBox(boxes::visible().value(0), QStringLiteral("preset save not confirmed"));
    boxes::closeAll();
    const QString fields = QStringList{QStringLiteral("\"%1\"").arg(text("EdidDlg", "Hact")),
                                       QStringLiteral("\"%1\"").arg(text("EdidDlg", "FPS"))}
                               .join(text("FieldSettle", ", "));
    CustomMsgBox::Notice(_window, text("FieldSettle", "Tips"),
                         text("FieldSettle", "Nothing was sent. Enter a valid value in %1.").arg(fields));
    judgeBox(boxes::visible().value(0), QStringLiteral("fields refused"));
    boxes::closeAll();

    // Leaving, where the project's file system keeps no modes and the new
    // file would be more open than the project: its save is refused.
    const QString stick = QDir::toNativeSeparators(deep + QStringLiteral("/main stage show (on the stick).KPro"));
    const QString noMode = QString::fromLocal8Bit(strerror(ENOSYS));
    bool askedAboutMode = false;
    boxes::answerNext(this, QMessageBox::Cancel, nullptr, [&] {
        askedAboutMode = true;
        judgeBox(boxes::visible().value(0), QStringLiteral("mode not settable"));
    });
    CustomMsgBox::Ask(
        _window, text("MainWindow", "Tips"),
        CustomMsgBox::WithQuestion(
            {text("ProjectFile", "\"%1\" could not be saved: %2")
                 .arg(stick, text("SafeSave", "its mode cannot be set (%1), and the new file would give rights the "
                                              "earlier one did not give")
                                 .arg(noMode)),
             text("ProjectFile", "\"%1\" not saved: %2")
                 .arg(stick, text("SafeSave", "its mode cannot be set"))},
            text("MainWindow", "Exit without saving?")),
        QMessageBox::Cancel, stick);
    QVERIFY(askedAboutMode);
    QVERIFY(QFile::remove(SettingsFilePath()));
    QVERIFY(boxes::visible().isEmpty());
}

void TestTextFits::keepScreenshot(QWidget* w, const QString& name)
{
    QVERIFY(shots::save(w->grab().toImage(), QStringLiteral("text_fits_%1.png").arg(name)));
}

// Freeze, Black, CUT and TAKE are pressed by habit, without looking: at one
// window size they stay where they were first seen, whatever the page, its
// state and the language.
QList<Misfit> TestTextFits::transitionPanelMoved(const QSize& size)
{
    QList<Misfit> moved;
    QList<QRect>& first = _transitionButtons[QStringLiteral("%1x%2").arg(size.width()).arg(size.height())];
    const char* const names[] = {"FreezeBtn", "BlackBtn", "CutBtn", "TakeBtn"};
    for (int i = 0; i < 4; ++i) {
        auto* button = pages().transition()->findChild<QPushButton*>(QString::fromLatin1(names[i]));
        const QRect place(button->mapTo(_window, QPoint()), button->size());
        if (first.size() <= i)
            first << place;
        else if (place != first.at(i))
            moved << Misfit{button, QStringLiteral("%1 lies at %2, first seen at %3")
                                        .arg(describe(button), rectText(place), rectText(first.at(i)))};
    }
    return moved;
}

void TestTextFits::textsFit_data()
{
    pagewalk::addSizeAndLanguageRows();
}

void TestTextFits::textsFit()
{
    QFETCH(int, language);
    QFETCH(QString, tag);
    QFETCH(QSize, size);
    // The language is switched while the program runs, as the MISC page does.
    _window->resize(size);
    _window->On_sigLanguageChange(LANGUAGE_TYPE(language));
    if (language != LANGUAGE_ENGLISH)
        QVERIFY2(mainTabs()->tabText(0) != QLatin1String("PICTURE"), "the translation was not loaded");
    pagewalk::settle();
    QCOMPARE(_window->size(), size);
    QTranslator translation;
    QVERIFY(translation.load(MainWindow::LanguageFile(LANGUAGE_TYPE(language))));

    // One line per widget and text, however many tabs show it.
    QStringList misfits;
    auto collect = [&](const QList<Misfit>& found, const QString& where) {
        for (const Misfit& m : found) {
            const bool known = std::any_of(misfits.cbegin(), misfits.cend(),
                                           [&](const QString& k) { return k.startsWith(m.what); });
            if (!known)
                misfits << m.what + QStringLiteral("   [") + where + QLatin1Char(']');
        }
    };
    auto judgeAll = [&](QWidget* root, const QString& where) {
        collect(misfitsIn(root), where);
        collect(untranslatedIn(root, translation), where);
    };

    // Every tab page (and every tab inside them) with the transition panel beside it.
    int shot = 0;
    pagewalk::walkTabs(mainTabs(), QString(), [&](const QString& where) {
        judgeAll(_window, where);
        collect(misplacedIn(_window), where);
        collect(transitionPanelMoved(size), where);
        keepScreenshot(_window, QStringLiteral("%1_%2").arg(tag).arg(shot++, 2, 10, QLatin1Char('0')));
    });

    // The OUTPUT page's resolution dialog, its custom timing open with every field.
    {
        pages().showTab(MainWindow::kTabOutput);
        KOV_OutputParamSet* panel = pages().output()->GetOutputParamSet();
        OutputResoDlg* reso = panel->GetOutputResoDlg();
        panel->ResoButton(0)->click();
        reso->ModeButton(OutputResoDlg::kCustomButton)->click();
        auto* advance = reso->findChild<QPushButton*>(QStringLiteral("pushButton_2"));
        if (!advance->isChecked())
            advance->click();
        pagewalk::settle();
        QVERIFY(reso->isVisible());
        const QString where = QStringLiteral("OUTPUT > resolution");
        judgeAll(_window, where);
        collect(misplacedIn(_window), where);
        collect(transitionPanelMoved(size), where);
        keepScreenshot(_window, tag + QStringLiteral("_resolution"));

        // "Set" with "Hact" emptied: the notice that refuses it, as the
        // operator meets it (a text that wraps, one field named).
        QVERIFY(boxes::visible().isEmpty());
        auto* hact = reso->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        typeUnfinished(hact, QString());
        reso->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        const QList<CustomMsgBox*> refusal = boxes::visible();
        QCOMPARE(refusal.size(), 1);
        pagewalk::settle();
        judgeAll(refusal.first(), where + QStringLiteral(" > \"Set\" refused"));
        keepScreenshot(refusal.first(), tag + QStringLiteral("_resolution_refused"));
        boxes::closeAll();
        reso->UIRefresh(); // the emptied field shows the record again

        advance->click();
        reso->GetTitleBar()->findChild<QPushButton*>()->click();
        QVERIFY(reso->isHidden());
        pages().showTab(MainWindow::kTabPicture);
    }

    // The progress dialogs, shown for a moment each.
    for (QProgressDialog* dialog : _window->findChildren<QProgressDialog*>()) {
        if (dialog->isVisible())
            continue;
        dialog->show();
        pagewalk::settle();
        judgeAll(dialog, QStringLiteral("progress dialog"));
        dialog->hide();
    }

    // A question in the message box, as the window asks on exit.
    auto* box = new CustomMsgBox(_window, QCoreApplication::translate("MainWindow", "Tips"),
                                 QCoreApplication::translate("MainWindow", "Exit System?"),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    pagewalk::settle();
    judgeAll(box, QStringLiteral("message box"));
    keepScreenshot(box, tag + QStringLiteral("_message_box"));
    box->close();

    // The boxes that decide about the operator's data, naming a project deep
    // in its folders: the reason and the question whole, the path shortened.
    judgeProjectBoxes(tag, judgeAll);

    // QtTest shortens long messages: one line each.
    for (const QString& m : qAsConst(misfits))
        qWarning("does not fit: %s", qPrintable(m));
    QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 text(s) or control(s) out of place (listed above)")
                                           .arg(misfits.size())));
}

int main(int argc, char** argv)
{
    // Without an X server, start offscreen so the test can say why it skips.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return e2e::runTest<TestTextFits>(argc, argv, {kHost});
}

#include "tst_gl_text_fits.moc"
