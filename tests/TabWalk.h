#pragma once

// Walking the tabs of the whole window: every tab of the main tab widget and
// of the tab widgets on its pages, each combination laid out on screen in
// turn, for tests that judge what every page shows, at each window size and
// in each language.

#include "MachineData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QSize>
#include <QString>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace pagewalk {

// Posted layouts done and drawn.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QTest::qWait(30);
}

// Tab widgets inside `page` that are not inside another tab widget of the page.
inline QList<QTabWidget*> outermostTabWidgets(QWidget* page)
{
    QList<QTabWidget*> found;
    for (QTabWidget* t : page->findChildren<QTabWidget*>()) {
        bool nested = false;
        for (QWidget* p = t->parentWidget(); p && p != page; p = p->parentWidget())
            nested = nested || qobject_cast<QTabWidget*>(p);
        if (!nested)
            found << t;
    }
    return found;
}

// Opens every tab of `tabs`, and every tab of the tab widgets on its pages,
// and calls visit(where) with each combination on screen.
inline void walkTabs(QTabWidget* tabs, const QString& where, const std::function<void(const QString&)>& visit)
{
    const int keep = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        settle();
        const QString here = where.isEmpty() ? tabs->tabText(i) : where + QStringLiteral(" > ") + tabs->tabText(i);
        QList<QTabWidget*> inner;
        if (QWidget* page = tabs->widget(i)) {
            for (QTabWidget* t : outermostTabWidgets(page))
                if (t->isVisible())
                    inner << t;
        }
        if (inner.isEmpty())
            visit(here);
        for (QTabWidget* t : qAsConst(inner))
            walkTabs(t, here, visit);
    }
    tabs->setCurrentIndex(keep);
    settle();
}

// One test row per window size (the usual one and the smallest) and language,
// with the columns "language" (int, a LANGUAGE_TYPE), "tag" (for file names,
// such as "zh_1366x700") and "size".
inline void addSizeAndLanguageRows()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QSize>("size");
    const struct {
        LANGUAGE_TYPE language;
        const char* name;
        const char* tag;
    } languages[] = {
        {LANGUAGE_ENGLISH, "English", "en"},
        {LANGUAGE_CHINESE, "Simplified Chinese", "zh"},
        {LANGUAGE_CHINESETRAD, "Traditional Chinese", "tw"},
    };
    for (QSize size : {QSize(1600, 900), QSize(1366, 700)})
        for (const auto& l : languages)
            QTest::addRow("%s %dx%d", l.name, size.width(), size.height())
                << int(l.language)
                << QStringLiteral("%1_%2x%3").arg(QLatin1String(l.tag)).arg(size.width()).arg(size.height()) << size;
}

} // namespace pagewalk
