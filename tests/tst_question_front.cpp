// KOV_TEST_LINK: kov_widgets kov_resources Qt5::Widgets
// What shows itself while a question asks (QuestionFront.h): a notice or a
// progress dialog opens beside the question, never over it; the window system
// lets both reach it, and lets the question be answered meanwhile; it has
// the keyboard while it is up, and the question has it again once it has
// gone; a progress dialog holds its window again once the question is
// answered. A key never reaches a question that a window covers. Where the
// windows go, for every room a screen leaves.

#include "CustomMsgBox.h"
#include "KovResources.h"
#include "MsgBoxDriver.h"
#include "QuestionFront.h"
#include "TestSupport.h"
#include "TimedProgress.h"
#include "WindowShot.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What shows itself while the question asks.
enum class Appears { Notice, Progress, NoticeThenProgress };

// A page in the middle of the screen, on the screen and active, as a page of
// the window is, with the progress of a long operation.
struct Page {
    QWidget page;
    std::unique_ptr<TimedProgress> progress;

    Page()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        page.setGeometry(QRect(QPoint(0, 0), screen.size() * 3 / 4));
        page.move(screen.center() - page.rect().center());
        progress = std::make_unique<TimedProgress>([] { return QStringLiteral("Reset Factory..."); },
                                                   [] { return QStringLiteral("Cancel"); }, 50, &page);
        // Shown at the first tick rather than after its 4 s.
        progress->dialog()->setMinimumDuration(0);
        page.show();
        page.activateWindow();
    }

    QProgressDialog* bar() const { return progress->dialog(); }

    // The operation starts, and its bar shows.
    void startProgress()
    {
        holdTicks(progress->timer());
        progress->start();
        progress->tick();
    }

    void notice()
    {
        CustomMsgBox::Notice(&page, QStringLiteral("Tips"), QStringLiteral("Inquire Machine Data Timeout."));
    }
};

CustomMsgBox* newestNotice()
{
    for (CustomMsgBox* box : boxes::visible())
        if (!box->isModal())
            return box;
    return nullptr;
}

// A left click at the middle of `button`, handed to the window system layer
// as the mouse's own: a window held by a modal one does not take it.
void windowClick(QAbstractButton* button)
{
    QWidget* top = button->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(top, button->rect().center()));
}

QAbstractButton* okOf(QWidget* box)
{
    return box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Closes the question asking now (the innermost) when a check in its loop
// fails: the test ends rather than waiting for an answer that does not come.
auto closesTheQuestion()
{
    return qScopeGuard([question = QPointer<QWidget>(QApplication::activeModalWidget())] {
        if (question && question->isVisible())
            question->close();
    });
}

bool hasKeyboard(QWidget* window)
{
    return waitUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, kDeadlineMs);
}

} // namespace

Q_DECLARE_METATYPE(Appears)

class TestQuestionFront : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KovInitResources(); }
    void placeBeside_data();
    void placeBeside();
    void whatAppearsGoesBeside_data();
    void whatAppearsGoesBeside();
    void theQuestionIsAnsweredWhileAProgressShows();
    void aKeyNeverAnswersACoveredQuestion();
    void aClickOnTheWindowLeavesTheKeyboardBeside();
    void aQuestionAskedWhileOneAsks();
};

void TestQuestionFront::placeBeside_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QVector<QRect>>("taken"); // the question first
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("at");

    const QRect screen(0, 0, 1920, 1080);
    const QRect question(744, 440, 432, 200);
    const QSize notice(432, 200);
    const QSize bar(320, 140);
    QTest::newRow("below, centred under it") << notice << QVector<QRect>{question} << screen << QPoint(744, 648);
    QTest::newRow("a progress below it") << bar << QVector<QRect>{question} << screen << QPoint(800, 648);
    QTest::newRow("below what is below it already")
        << bar << QVector<QRect>{question, QRect(744, 648, 432, 200)} << screen << QPoint(800, 856);
    QTest::newRow("no room below: above")
        << notice << QVector<QRect>{QRect(744, 800, 432, 200)} << screen << QPoint(744, 592);
    QTest::newRow("below and above taken: above what is above")
        << bar << QVector<QRect>{question, QRect(744, 648, 432, 200), QRect(744, 856, 432, 200)} << screen
        << QPoint(800, 292);
    QTest::newRow("no room below or above: at its right")
        << notice << QVector<QRect>{QRect(744, 100, 432, 200)} << QRect(0, 0, 1920, 400) << QPoint(1184, 100);
    QTest::newRow("only at its left") << notice << QVector<QRect>{QRect(1400, 100, 432, 200)}
                                      << QRect(0, 0, 1920, 400) << QPoint(960, 100);
    QTest::newRow("on a screen offset from the origin")
        << bar << QVector<QRect>{QRect(2664, 440, 432, 200)} << QRect(1920, 0, 1920, 1080) << QPoint(2720, 648);
    // No room anywhere: on the screen, covering as little as it can.
    QTest::newRow("a screen as small as the question")
        << bar << QVector<QRect>{QRect(0, 0, 432, 200)} << QRect(0, 0, 432, 200) << QPoint(56, 60);
}

void TestQuestionFront::placeBeside()
{
    QFETCH(QSize, size);
    QFETCH(QVector<QRect>, taken);
    QFETCH(QRect, screen);
    QFETCH(QPoint, at);
    const QPoint placed = QuestionFront::PlaceBeside(size, taken, screen);
    QCOMPARE(placed, at);
    QVERIFY(screen.contains(QRect(placed, size)));
}

void TestQuestionFront::whatAppearsGoesBeside_data()
{
    QTest::addColumn<Appears>("appears");
    QTest::newRow("a notice") << Appears::Notice;
    QTest::newRow("a progress") << Appears::Progress;
    QTest::newRow("a notice, then a progress") << Appears::NoticeThenProgress;
}

void TestQuestionFront::whatAppearsGoesBeside()
{
    QFETCH(Appears, appears);
    Page page;
    QVERIFY(QTest::qWaitForWindowActive(&page.page));

    bool checked = false;
    QTimer::singleShot(0, [&] {
        const auto closing = closesTheQuestion();
        CustomMsgBox* question = boxes::visible().value(0);
        QVERIFY(question && question->isModal());
        QVERIFY(hasKeyboard(question));

        // What appears: beside the question, taking the keyboard.
        QVector<QWidget*> appeared;
        if (appears != Appears::Progress) {
            page.notice();
            appeared << newestNotice();
        }
        if (appears != Appears::Notice) {
            page.startProgress();
            QVERIFY(page.bar()->isVisible());
            appeared << page.bar();
        }
        for (QWidget* w : qAsConst(appeared)) {
            QVERIFY(w);
            QVERIFY2(!w->geometry().intersects(question->geometry()), w->metaObject()->className());
            for (QWidget* other : qAsConst(appeared))
                QVERIFY(other == w || !other->geometry().intersects(w->geometry()));
            QVERIFY(!w->isModal());
            QCOMPARE(w->windowHandle()->transientParent(), question->windowHandle());
        }
        QVERIFY(hasKeyboard(appeared.last()));
        if (appears == Appears::NoticeThenProgress) // for people to look at
            shots::save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                        QStringLiteral("question_with_notice_and_progress.png"));

        // Each can be dismissed through the window system; the keyboard goes
        // to what is left, and at last to the question.
        while (!appeared.isEmpty()) {
            // A notice deletes itself once closed.
            const QPointer<QWidget> w = appeared.takeLast();
            if (w == page.bar())
                windowClick(page.bar()->findChild<QPushButton*>()); // Cancel
            else
                windowClick(okOf(w));
            QVERIFY(waitUntil([&] { return !w || !w->isVisible(); }, kDeadlineMs));
            QVERIFY(hasKeyboard(appeared.isEmpty() ? question : appeared.last()));
        }
        QVERIFY(question->isVisible());
        checked = true;
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    });
    QVERIFY(CustomMsgBox::Ask(&page.page, QStringLiteral("Tips"), QStringLiteral("Save Preset?")));
    QVERIFY(checked);
    // The progress holds its window again when it shows next.
    QCOMPARE(page.bar()->windowModality(), Qt::WindowModal);
}

void TestQuestionFront::theQuestionIsAnsweredWhileAProgressShows()
{
    Page page;
    QVERIFY(QTest::qWaitForWindowActive(&page.page));
    // Where a run shows when no question asks: centred over the page (as the
    // toolkit centres any dialog: on X less a guessed frame).
    page.startProgress();
    const QPoint centred = page.bar()->pos();
    page.progress->finish();
    QVERIFY(!page.bar()->isVisible());
    QTimer::singleShot(0, [&] {
        const auto closing = closesTheQuestion();
        CustomMsgBox* question = boxes::visible().value(0);
        QVERIFY(question);
        page.startProgress();
        QVERIFY(hasKeyboard(page.bar()));
        // The progress holds nothing: the question's Ok answers it.
        windowClick(okOf(question));
    });
    QVERIFY(CustomMsgBox::Ask(&page.page, QStringLiteral("Tips"), QStringLiteral("Exit System?")));

    // The operation goes on: its bar stays where it is and holds its window
    // again, as a window of the page.
    QProgressDialog* bar = page.bar();
    const QPoint at = bar->pos();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isModal());
    QCOMPARE(bar->windowModality(), Qt::WindowModal);
    QCOMPARE(bar->windowHandle()->transientParent(), page.page.windowHandle());
    QCOMPARE(bar->pos(), at);
    QVERIFY(hasKeyboard(bar));
    page.progress->finish();
    QVERIFY(!bar->isVisible());

    // Its next run is centred over the page again.
    page.startProgress();
    QVERIFY(bar->isVisible());
    QVERIFY((bar->geometry().center() - page.page.geometry().center()).manhattanLength() <= 50);
    QCOMPARE(bar->pos(), centred);
    page.progress->finish();
}

void TestQuestionFront::aKeyNeverAnswersACoveredQuestion()
{
    Page page;
    QVERIFY(QTest::qWaitForWindowActive(&page.page));
    int answers = 0;
    QTimer::singleShot(0, [&] {
        const auto closing = closesTheQuestion();
        CustomMsgBox* question = boxes::visible().value(0);
        QVERIFY(question);
        page.notice();
        CustomMsgBox* notice = newestNotice();
        QVERIFY(notice);
        // Dragged over the question, the notice hides it: Return pressed at
        // the question goes to the notice, not to the question.
        notice->move(question->pos());
        QObject::connect(question, &QDialog::finished, [&] { ++answers; });
        QTest::keyClick(question->windowHandle(), Qt::Key_Return);
        QVERIFY(question->isVisible());
        QVERIFY(hasKeyboard(notice));
        // Moved off it again, the question answers.
        notice->move(question->pos() + QPoint(0, question->height() + 8));
        QTest::keyClick(question->windowHandle(), Qt::Key_Return);
    });
    QVERIFY(CustomMsgBox::Ask(&page.page, QStringLiteral("Tips"), QStringLiteral("Save Preset?")));
    QCOMPARE(answers, 1);
    boxes::closeAll();
}

void TestQuestionFront::aClickOnTheWindowLeavesTheKeyboardBeside()
{
    // A click on the window the question holds activates the question: the
    // keyboard stays with the window beside it, which is on top of the
    // question, so Return dismisses that window and never answers.
    Page page;
    QVERIFY(QTest::qWaitForWindowActive(&page.page));
    int answers = 0;
    QTimer::singleShot(0, [&] {
        const auto closing = closesTheQuestion();
        CustomMsgBox* question = boxes::visible().value(0);
        QVERIFY(question);
        QObject::connect(question, &QDialog::finished, [&] { ++answers; });
        page.notice();
        const QPointer<CustomMsgBox> notice = newestNotice();
        QVERIFY(notice);
        QVERIFY(hasKeyboard(notice));
        QVERIFY(QTest::qWaitForWindowExposed(notice));
        // On X the click itself ends in the question's activation (the
        // window system's plugin hands a held window's activation to the
        // window that holds it); elsewhere the test activates it as that does.
        QTest::mouseClick(page.page.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        question->activateWindow();
        QTest::qWait(200);
        QVERIFY(hasKeyboard(notice));
        // The notice is gone with the press: the release goes nowhere.
        const QPointer<QWindow> keyboard = QGuiApplication::focusWindow();
        QTest::keyPress(keyboard, Qt::Key_Return);
        if (keyboard)
            QTest::keyRelease(keyboard, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return !notice; }, kDeadlineMs));
        QCOMPARE(answers, 0);
        QVERIFY(hasKeyboard(question));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    });
    QVERIFY(CustomMsgBox::Ask(&page.page, QStringLiteral("Tips"), QStringLiteral("Save Preset?")));
    QCOMPARE(answers, 1);
}

void TestQuestionFront::aQuestionAskedWhileOneAsks()
{
    // Beside the first question too; what showed itself while the second
    // asked stays beside the first, which has the keyboard once it is gone.
    Page page;
    QVERIFY(QTest::qWaitForWindowActive(&page.page));
    bool checked = false;
    QTimer::singleShot(0, [&] {
        const auto closing = closesTheQuestion();
        CustomMsgBox* first = boxes::visible().value(0);
        QVERIFY(first);
        QPointer<CustomMsgBox> notice;
        QTimer::singleShot(0, [&] {
            const auto closingToo = closesTheQuestion();
            CustomMsgBox* second = nullptr;
            for (CustomMsgBox* box : boxes::visible())
                if (box != first)
                    second = box;
            QVERIFY(second);
            QVERIFY(!second->geometry().intersects(first->geometry()));
            page.notice();
            notice = newestNotice();
            QVERIFY(notice);
            QVERIFY(!notice->geometry().intersects(first->geometry()));
            QVERIFY(!notice->geometry().intersects(second->geometry()));
            // Answered once on the screen, as a hand can.
            QVERIFY(QTest::qWaitForWindowExposed(second));
            windowClick(okOf(second));
        });
        QVERIFY(CustomMsgBox::Ask(&page.page, QStringLiteral("Tips"), QStringLiteral("Exit without saving?")));
        QVERIFY(notice);
        QCOMPARE(notice->windowHandle()->transientParent(), first->windowHandle());
        QVERIFY(hasKeyboard(notice));
        windowClick(okOf(notice));
        QVERIFY(hasKeyboard(first));
        checked = true;
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    });
    QVERIFY(CustomMsgBox::Ask(&page.page, QStringLiteral("Tips"), QStringLiteral("Exit System?")));
    QVERIFY(checked);
}

QTEST_MAIN(TestQuestionFront)

#include "tst_question_front.moc"
