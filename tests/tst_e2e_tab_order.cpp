// The keyboard's Tab key walks every page of the real window (offscreen: the
// focus stays with this process's window however many tests run at once) in
// reading order: top to bottom, left to right, one group finished before the
// next. The window runs inside a private device network (E2eNetwork.h) beside
// one simulated processor, at the usual and at the smallest window size, in
// the three languages. On every tab (and every tab inside the pages) the test
// presses Tab from the window's tab bar until the focus leaves the page, and
// checks that each control that takes the focus by Tab was reached once, that
// no step goes back up or to the left of the control before it, and that
// Shift+Tab walks back the same way. Each control the focus reaches shows
// the focus mark on all four sides: at least two pixels of its ring, around
// the control or, where what holds it leaves no room, just inside it.

#include "E2eWindow.h"
#include "FocusMark.h"
#include "FocusRingSeen.h"
#include "MainWindow.h"
#include "ProgramPages.h"
#include "SimProcessor.h"
#include "TabWalk.h"
#include "TestSupport.h"
#include "WindowShot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusFrame>
#include <QSet>
#include <QtTest>

namespace {

const int kHost = 100; // the simulated processor: 10.78.0.100
// More than the controls outside the pages (transition panel, title bar).
const int kOutsideStops = 16;

// Path of object names from the page down to w, for the messages.
QString describe(const QWidget* w, const QWidget* page)
{
    QStringList parts;
    for (const QWidget* p = w; p && p != page; p = p->parentWidget()) {
        const QString name = p->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            parts.prepend(name);
    }
    return QStringLiteral("%1(%2)").arg(parts.join(QLatin1Char('/')), QString::fromLatin1(w->metaObject()->className()));
}

// A control the Tab key stops at, as Qt chooses them.
bool isTabStop(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled();
}

// The buttons of an exclusive set are one Tab stop (the arrow keys move
// within it): what stands for the set.
const QObject* exclusiveSetOf(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable())
        return nullptr;
    if (b->group() && b->group()->exclusive())
        return b->group();
    return b->autoExclusive() ? b->parent() : nullptr;
}

// The child of `ancestor` that holds w (w itself when it is one).
const QWidget* blockOf(const QWidget* w, const QWidget* ancestor)
{
    while (w && w->parentWidget() != ancestor)
        w = w->parentWidget();
    return w;
}

const QWidget* commonAncestor(const QWidget* a, const QWidget* b)
{
    for (const QWidget* p = a->parentWidget(); p; p = p->parentWidget())
        if (p->isAncestorOf(b))
            return p;
    return nullptr;
}

// Why going from a to b is not reading order, or empty. The two are compared
// as the blocks that hold them directly below their common ancestor (two
// group boxes, a group box and a button, two buttons), so a group is read
// whole before the next.
QString readsBackwards(const QWidget* a, const QWidget* b)
{
    const QWidget* common = commonAncestor(a, b);
    const QWidget* blockA = blockOf(a, common);
    const QWidget* blockB = blockOf(b, common);
    const QRect ra = blockA->geometry();
    const QRect rb = blockB->geometry();
    const int half = qMin(ra.height(), rb.height()) / 2;
    const bool sameLine = qAbs(ra.top() - rb.top()) <= half || qAbs(ra.center().y() - rb.center().y()) <= half;
    if (rb.bottom() < ra.top())
        return QStringLiteral("goes up");
    if (sameLine && rb.right() < ra.left())
        return QStringLiteral("goes left on the same line");
    return QString();
}

} // namespace

class TestTabOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsBackwardsJudgesBlocks();
    void tabWalksEveryPageInReadingOrder_data();
    void tabWalksEveryPageInReadingOrder();

private:
    program::Pages pages() const { return program::Pages(_window); }

    std::unique_ptr<sim::SimProcessor> _peer;
    MainWindow* _window = nullptr;
};

void TestTabOrder::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();

    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0xA1));
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));
    _window = e2e::showWindow(e2e::Place::OnPrimaryScreen);
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(e2e::endSearchOnceFound(1));
    QVERIFY(e2e::waitStateRead(_window, *_peer));
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window));
}

void TestTabOrder::cleanupTestCase()
{
    e2e::closeWindow(_window, _peer.get());
}

void TestTabOrder::readsBackwardsJudgesBlocks()
{
    // Two groups side by side, each with two buttons one above the other.
    QWidget root;
    root.resize(400, 200);
    auto* left = new QWidget(&root);
    left->setGeometry(0, 0, 200, 200);
    auto* right = new QWidget(&root);
    right->setGeometry(200, 0, 200, 100);
    auto button = [](QWidget* parent, int y) {
        auto* b = new QWidget(parent);
        b->setGeometry(10, y, 100, 30);
        return b;
    };
    QWidget* leftTop = button(left, 10);
    QWidget* leftBottom = button(left, 150);
    QWidget* rightTop = button(right, 10);
    QWidget* rightBottom = button(right, 60);
    QVERIFY(readsBackwards(leftTop, leftBottom).isEmpty());
    QVERIFY(readsBackwards(leftBottom, rightTop).isEmpty()); // the next group, up and right
    QVERIFY(readsBackwards(rightTop, rightBottom).isEmpty());
    QCOMPARE(readsBackwards(leftBottom, leftTop), QStringLiteral("goes up"));
    QCOMPARE(readsBackwards(rightTop, leftTop), QStringLiteral("goes left on the same line"));
    QCOMPARE(readsBackwards(rightBottom, rightTop), QStringLiteral("goes up"));
}

void TestTabOrder::tabWalksEveryPageInReadingOrder_data()
{
    pagewalk::addSizeAndLanguageRows();
}

void TestTabOrder::tabWalksEveryPageInReadingOrder()
{
    QFETCH(int, language);
    QFETCH(QString, tag);
    QFETCH(QSize, size);
    _window->resize(size);
    _window->On_sigLanguageChange(LANGUAGE_TYPE(language));
    pagewalk::settle();

    QTabWidget* tabs = pages().tabs();
    QStringList faults;
    QSet<int> pagesShot;
    pagewalk::walkTabs(tabs, QString(), [&](const QString& where) {
        QWidget* page = tabs->currentWidget();
        // Every control that takes the focus by Tab, and every exclusive set
        // of buttons, which is one stop (once one of its buttons had the
        // focus, Qt leaves only that one a Tab stop).
        QList<QWidget*> expected;
        QSet<const QObject*> sets;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != _window)
                continue;
            if (const QObject* set = exclusiveSetOf(w))
                sets << set;
            else if (isTabStop(w))
                expected << w;
        }

        // From the window's tabs, which are read before the page (the rest of
        // the window lies right of it), into the page and through it.
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached;
        QStringList before; // stops outside the page before it
        for (int step = 0; step <= expected.size() + kOutsideStops; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now && page->isAncestorOf(now)) {
                reached << now;
                const auto* mark = _window->findChild<FocusMark*>(QString(), Qt::FindDirectChildrenOnly);
                const QString unmarked = mark ? focusring::missingAround(*mark, now) : QStringLiteral("no mark");
                if (!unmarked.isEmpty())
                    faults << QStringLiteral("[%1] %2 has the focus without the mark around it: %3")
                                  .arg(where, describe(now, page), unmarked);
                // A picture of each page with the mark on its first control.
                const int pageIndex = tabs->indexOf(page);
                if (reached.size() == 1 && !pagesShot.contains(pageIndex)) {
                    pagesShot << pageIndex;
                    shots::save(_window->grab().toImage(),
                                QStringLiteral("focus_%1_%2.png").arg(tag).arg(pageIndex, 2, 10, QLatin1Char('0')));
                }
            }
            else if (!reached.isEmpty() || !now || now == tabs->tabBar())
                break;
            else
                before << describe(now, _window);
        }
        if (!before.isEmpty() && !(expected.isEmpty() && sets.isEmpty()))
            faults << QStringLiteral("[%1] Tab from the window's tabs reaches %2 before the page")
                          .arg(where, before.join(QStringLiteral(", ")));
        // Shift+Tab walks back the same way.
        if (!reached.isEmpty()) {
            reached.last()->setFocus(Qt::TabFocusReason);
            for (int i = reached.size() - 2; i >= 0; --i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                if (QApplication::focusWidget() != reached[i]) {
                    faults << QStringLiteral("[%1] Shift+Tab from %2 goes to %3, not back to %4")
                                  .arg(where, describe(reached[i + 1], page),
                                       QApplication::focusWidget() ? describe(QApplication::focusWidget(), _window)
                                                                   : QStringLiteral("nothing"),
                                       describe(reached[i], page));
                    break;
                }
            }
        }
        for (int i = 1; i < reached.size(); ++i) {
            const QString why = readsBackwards(reached[i - 1], reached[i]);
            if (!why.isEmpty())
                faults << QStringLiteral("[%1] %2 -> %3 %4")
                              .arg(where, describe(reached[i - 1], page), describe(reached[i], page), why);
        }
        for (QWidget* w : qAsConst(expected))
            if (reached.count(w) != 1)
                faults << QStringLiteral("[%1] %2 reached %3 time(s)")
                              .arg(where, describe(w, page))
                              .arg(reached.count(w));
        for (const QObject* set : qAsConst(sets)) {
            const auto members = std::count_if(reached.cbegin(), reached.cend(),
                                               [&](const QWidget* w) { return exclusiveSetOf(w) == set; });
            if (members != 1)
                faults << QStringLiteral("[%1] the exclusive buttons of %2 reached %3 time(s)")
                              .arg(where, set->objectName())
                              .arg(members);
        }
    });
    tabs->tabBar()->setFocus(Qt::TabFocusReason);

    for (const QString& f : qAsConst(faults))
        qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 fault(s) of the Tab order (listed above)").arg(faults.size())));
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestTabOrder>(argc, argv, {kHost});
}

#include "tst_e2e_tab_order.moc"
