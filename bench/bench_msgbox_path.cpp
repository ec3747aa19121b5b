// KOV_BENCH_LINK: kov_widgets kov_resources Qt5::Widgets
// How long the question about a failed save takes to come up when it names a
// long path: from CustomMsgBox::Ask() to the box's first picture in its modal
// loop (made, its wording chosen and its path shortened to fit, laid out and
// drawn), for a path of 3,700 and one of 10,000 characters. The reference,
// measured in the same rounds, is the same question naming a short path: the
// same duties (a box, the choice of wording, a text of the same length laid
// out and drawn) without shortening anything. The three take turns in each
// round (the order turns too); printed are what each box says, each one's
// median and range and the ratios to the reference, taken round by round.
// Prints figures; asserts nothing.
//
//   bench_msgbox_path [--rounds N] [--each-round]
//
// Without DISPLAY it draws offscreen.

#include "CustomMsgBox.h"
#include "KovResources.h"
#include "ProgramLook.h"
#include "Spread.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The wordings the window asks with when a save in place failed and its
// earlier content could not be put back, longest first.
const char* const kWordings[] = {
    "\"%1\" could not be saved: Input/output error; its earlier content could not be put back\n"
    "Exit without saving?",
    "\"%1\" not saved: Input/output error; not restored\nExit without saving?",
};
const char* const kName = "Show_2026-12-15_main-stage_final.KPro";

// A project `length` characters long, deep in folders with spaces in their
// names, as a show's archive is.
QString deepPath(int length)
{
    const QString folder = QStringLiteral("/Winter tour 2026/Hall B rehearsal copies");
    QString path = QStringLiteral("/home/operator/Shows");
    const QString name = QLatin1Char('/') + QLatin1String(kName);
    while (path.size() + folder.size() + name.size() <= length)
        path += folder;
    path += QLatin1Char('/') + QString(length - path.size() - name.size() - 1, QLatin1Char('x'));
    return path + name;
}

// Milliseconds from asking to the box's first picture, once its modal loop
// runs; `text`, when given, receives what the box shows. The box is then
// closed without an answer.
double askOnce(const QString& path, QString* text = nullptr)
{
    const QString shown = QDir::toNativeSeparators(path);
    QStringList wordings;
    for (const char* w : kWordings)
        wordings << QString::fromLatin1(w).arg(shown);
    QElapsedTimer t;
    double ms = -1;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CustomMsgBox*>(w);
            if (!box || !box->isModal())
                continue;
            QCoreApplication::sendPostedEvents();
            box->repaint();
            ms = t.nsecsElapsed() / 1e6;
            if (text)
                for (const QLabel* label : box->findChildren<QLabel*>())
                    if (label->wordWrap())
                        *text = label->text().remove(QChar(0x200B)).replace(QLatin1Char('\n'), QLatin1String(" / "));
            box->reject();
        }
    });
    t.start();
    CustomMsgBox::Ask(nullptr, QStringLiteral("Tips"), wordings, QMessageBox::Cancel, path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = 7;
    bool eachRound = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--each-round") == 0) {
            eachRound = true;
        } else {
            std::fprintf(stderr, "usage: bench_msgbox_path [--rounds N] [--each-round]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KovInitResources();
    InstallProgramLook();

    struct Case {
        const char* label;
        QString path;
        std::vector<double> ms;
    };
    std::vector<Case> cases = {
        {"short path (reference)", QStringLiteral("/home/op/show.KPro"), {}},
        {"3,700 characters", deepPath(3700), {}},
        {"10,000 characters", deepPath(10000), {}},
    };
    // A warm-up each (fonts, styles and the icon are loaded once), which
    // shows what the box says.
    for (const Case& c : cases) {
        QString text;
        askOnce(c.path, &text);
        std::printf("%s: %s\n", c.label, qPrintable(text));
    }
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 0; k < cases.size(); ++k) {
            Case& c = cases[(k + size_t(r)) % cases.size()];
            c.ms.push_back(askOnce(c.path));
        }
        if (eachRound)
            std::printf("round %d: %8.1f %8.1f %8.1f ms\n", r + 1, cases[0].ms.back(), cases[1].ms.back(),
                        cases[2].ms.back());
    }

    std::printf("question box built, fitted and drawn, %d rounds (median [lowest .. highest]); the ratios to the "
                "reference are taken round by round\n",
                rounds);
    for (size_t k = 0; k < cases.size(); ++k) {
        const Spread t = spreadOf(cases[k].ms);
        std::printf("  %-24s %8.1f ms [%8.1f .. %8.1f]", cases[k].label, t.median, t.low, t.high);
        if (k > 0) {
            std::vector<double> ratios;
            for (int r = 0; r < rounds; ++r)
                ratios.push_back(cases[k].ms[size_t(r)] / cases[0].ms[size_t(r)]);
            const Spread q = spreadOf(ratios);
            std::printf("   ratio %6.2f [%6.2f .. %6.2f]", q.median, q.low, q.high);
        }
        std::printf("\n");
    }
    return 0;
}
