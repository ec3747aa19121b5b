// The LOGO page and its position editor on the offscreen platform, with a hub
// of its own (no send thread: commands stay in its ring, where the simulated
// processor's frame decoder reads them). The editor's rules are checked as
// tables first, then through the fields with real key and mouse events.

#include "GlobalFunc.h"
#include "FieldTyping.h"
#include "KovResources.h"
#include "LogoGeometry.h"
#include "LogoSettingDlg.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "OutputResoDlg.h"
#include "PageHub.h"
#include "PgmOutput.h"
#include "PosSizeDlg.h"
#include "ResizeShowComponent.h"
#include "SimFrame.h"
#include "SimState.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

using pagehub::Sent;

// Reads the four position fields in the order lineEdit, lineEdit_2, lineEdit_3, lineEdit_4. The
// rows below show these are Hpos, Vpos, Hact and Vact, so the result lines up with fieldsOf(QRect)
// as x, y, width, height. Text that is not a number comes back as 0 from toInt.
QVector<int> fieldsOf(const PosSizeDlg* editor)
{
    QVector<int> v;
    for (const char* name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"})
        v << editor->findChild<QLineEdit*>(name)->text().toInt();
    return v;
}

// Flattens a rectangle to x, y, width, height so it can be compared element by element with the
// vector read from the fields.
QVector<int> fieldsOf(const QRect& rc)
{
    return {rc.x(), rc.y(), rc.width(), rc.height()};
}

} // namespace

// Each test gets a fresh hub and page from init(), so the hub's ring of sent frames starts empty.
// The checks on what was sent therefore see only what that test caused.
class TestLogoPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Rules.
    void applyEdit_data();
    void applyEdit();
    void fieldValue_data();
    void fieldValue();
    void logoBound_data();
    void logoBound();
    void pullInside_data();
    void pullInside();

    // Editor.
    void typedFieldsAreCorrected_data();
    void typedFieldsAreCorrected();
    void draggingThePreviewFillsTheFields();

    // Page.
    void pageAtStart();
    void slotReportShowsTheSlots();
    void editorsAreBoundToTheProgramOutput();
    void editorsFollowTheProgramOutput_data();
    void editorsFollowTheProgramOutput();
    void otherOutputsLeaveTheEditorsAlone();
    void saveSendsALogoInsideTheOutput_data();
    void saveSendsALogoInsideTheOutput();
    void saveStoresAndSendsTheCurrentTab_data();
    void saveStoresAndSendsTheCurrentTab();
    void saveSettlesTheFields_data();
    void saveSettlesTheFields();
    void clearAllKeepsTheRectangles();
    void loadAllWaitsForTheDevice();
    void offLineOnlyTheRecordChanges();
    void offLineSaveClaimsNoLogo_data();
    void offLineSaveClaimsNoLogo();
    void progressReports_data();
    void progressReports();
    void progressShowsAgainAfterCancel();
    void cancelledProgressStaysHiddenForItsRun();
    void languageChangeKeepsUnsavedEdits();

private:
    // Delivers a report payload to the hub as if the simulated processor had sent it. Everything
    // the page learns about the device comes in this way.
    void report(uint16_t cmd, const sim::Payload& p) { pagehub::report(*_hub, cmd, p); }
    MachineData& record() { return *_hub->GetCurrentMachineData(); }
    QTabWidget* tabs() const { return _page->findChild<QTabWidget*>("tabWidget"); }
    QPushButton* button(const char* name) const { return _page->findChild<QPushButton*>(name); }
    // Enters text into one of the editor's fields by name through typeInto. The rows below rely on
    // the field's correction being applied once typing is done.
    void type(PosSizeDlg* editor, const char* field, const QString& text)
    {
        typeInto(editor->findChild<QLineEdit*>(field), text);
    }
    // Reports a program output of the given size on output 0, built by pgmOutput. This is the
    // signal the editors take their bound from.
    void reportPgm(const QSize& size)
    {
        sim::SimState s;
        s.outputs[0] = pgmOutput(size);
        report(sim::kRepOutputTiming, s.outputReport(0));
    }
    // The sent logo saves, as rectangles.
    QVector<QRect> sentLogos() const
    {
        QVector<QRect> out;
        // Keeps only frames with command 0x0813 and first byte 3, the kind a Save click produces.
        // It reads the words at bytes 3, 5, 7 and 9 as x, y, width and height, the same offsets
        // saveStoresAndSendsTheCurrentTab checks one by one.
        for (const Sent& f : pagehub::sent(*_hub))
            if (f.cmd == 0x0813 && f.p[0] == 3)
                out << QRect(f.word(3), f.word(5), f.word(7), f.word(9));
        return out;
    }

    // Holds the hub the page is built on; the page is given its raw pointer.
    pagehub::Hub _hub;
    // Rebuilt in every init(), so state from one test never carries into the next.
    std::unique_ptr<LogoSettingDlg> _page;
};

void TestLogoPage::initTestCase()
{
    KovInitResources();
}

void TestLogoPage::init()
{
    // A new hub is made before the page because the page's constructor takes the hub's pointer.
    _hub = pagehub::makeHub();
    _page = std::make_unique<LogoSettingDlg>(nullptr, _hub.get());
    _page->resize(1100, 600);
    _page->show();
    // Waiting for exposure matters because the tests send real key and mouse events, which need a
    // shown window.
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
}

// The page goes first, because it holds a pointer into the hub that is destroyed next.
void TestLogoPage::cleanup()
{
    _page.reset();
    _hub.reset();
}

// ---------------------------------------------------------------------------
// Rules

void TestLogoPage::applyEdit_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("current");
    QTest::addColumn<QRect>("expected");

    // Every row except the last-but-one starts from this 400 x 200 logo at 100, 50 and applies the
    // edit inside a 1920 x 1080 bound.
    const QRect rc(100, 50, 400, 200);
    QTest::newRow("Hpos inside") << int(LogoGeometry::kHpos) << 300 << rc << QRect(300, 50, 400, 200);
    // A position is pulled back so the far edge meets the bound: 1920 - 400 = 1520.
    QTest::newRow("Hpos 1800 with width 400 -> 1520") << int(LogoGeometry::kHpos) << 1800 << rc
                                                     << QRect(1520, 50, 400, 200);
    // 1519 + 400 = 1919 is still inside, so the typed value is kept.
    QTest::newRow("Hpos touching the edge stays") << int(LogoGeometry::kHpos) << 1519 << rc
                                                  << QRect(1519, 50, 400, 200);
    // 1080 - 200 = 880 is the largest Vpos that keeps a 200-high logo inside.
    QTest::newRow("Vpos pulled back") << int(LogoGeometry::kVpos) << 1000 << rc << QRect(100, 880, 400, 200);
    // A size is cut at the far edge from the current position: 1920 - 100 = 1820.
    QTest::newRow("Hact 2000 at x 100 -> 1820") << int(LogoGeometry::kHact) << 2000 << rc
                                               << QRect(100, 50, 1820, 200);
    // 1080 - 50 = 1030 for a logo starting at y 50.
    QTest::newRow("Vact pulled back") << int(LogoGeometry::kVact) << 2000 << rc << QRect(100, 50, 400, 1030);
    QTest::newRow("tiny width taken as typed") << int(LogoGeometry::kHact) << 3 << rc << QRect(100, 50, 3, 200);
    // No x lets a 2500-wide logo fit in 1920, so the position falls to 0 and the width is left
    // alone.
    QTest::newRow("a logo wider than the output starts at 0")
        << int(LogoGeometry::kHpos) << 500 << QRect(0, 0, 2500, 100) << QRect(0, 0, 2500, 100);
    // Even the largest value a field can hold ends at the same 1520 as 1800 does.
    QTest::newRow("the largest field value") << int(LogoGeometry::kHpos) << LogoGeometry::kFieldMax << rc
                                             << QRect(1520, 50, 400, 200);
}

void TestLogoPage::applyEdit()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(QRect, current);
    QFETCH(QRect, expected);
    const QRect bound(0, 0, 1920, 1080);
    // ApplyEdit changes only the edited field, then pulls that field back so the rectangle ends
    // inside the bound.
    QCOMPARE(LogoGeometry::ApplyEdit(LogoGeometry::Field(field), value, current, bound), expected);
}

void TestLogoPage::fieldValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // FieldValue clamps to the range 0 to 65535: negatives give 0 and large values give 65535.
    // Text that is not a whole number, such as letters, an empty string or a fraction, gives 0.
    QTest::newRow("number") << "1520" << 1520;
    QTest::newRow("blanks around") << " 64 " << 64;
    QTest::newRow("negative is 0") << "-40" << 0;
    QTest::newRow("letters are 0") << "abc" << 0;
    QTest::newRow("empty is 0") << "" << 0;
    QTest::newRow("fraction is not a number") << "12.5" << 0;
    // 70000 does not fit 16 bits, so it is held at the top of the range.
    QTest::newRow("above 16 bits") << "70000" << 65535;
    // The value is still 65535 when the text is too long even for a 32-bit int.
    QTest::newRow("beyond 32 bits") << "99999999999" << 65535;
}

void TestLogoPage::fieldValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(LogoGeometry::FieldValue(text), value);
}

void TestLogoPage::logoBound_data()
{
    QTest::addColumn<int>("resoId");
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    QTest::addColumn<QSize>("bound");

    // Ids 0 and 9 take their size from the resolution table. Id 18 takes the custom W_Hact and
    // W_Vact stored in ResoCfg[0].
    QTest::newRow("1920 x 1080") << 0 << 0 << 0 << QSize(1920, 1080);
    QTest::newRow("3840 x 2160") << 9 << 0 << 0 << QSize(3840, 2160);
    QTest::newRow("custom 1280 x 720") << 18 << 1280 << 720 << QSize(1280, 720);
    // Never nothing: these used to bind the logo to 0 x 0.
    QTest::newRow("empty row of the table") << 15 << 1280 << 720 << QSize(1920, 1080);
    QTest::newRow("custom 0 x 0") << 18 << 0 << 0 << QSize(1920, 1080);
    // An id beyond the table is read as row 0, giving 1920 x 1080.
    QTest::newRow("row beyond the table is row 0") << 25 << 0 << 0 << QSize(1920, 1080);
}

void TestLogoPage::logoBound()
{
    QFETCH(int, resoId);
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(QSize, bound);
    MachineData d;
    // LogoBound only looks at output 0's configuration, so only ResoCfg[0] is filled in.
    d.ResoCfg[0].DW_ResoId = quint32(resoId);
    d.ResoCfg[0].W_Hact = quint16(hact);
    d.ResoCfg[0].W_Vact = quint16(vact);
    QCOMPARE(LogoGeometry::LogoBound(d), bound);
}

void TestLogoPage::pullInside_data()
{
    QTest::addColumn<QRect>("logo");
    QTest::addColumn<QRect>("pulled");

    // PullInside works on both axes at once; each row's bound is 1920 x 1080.
    QTest::newRow("inside stays") << QRect(100, 50, 400, 200) << QRect(100, 50, 400, 200);
    QTest::newRow("touching both far edges stays") << QRect(1520, 880, 400, 200) << QRect(1520, 880, 400, 200);
    // 3440 + 400 goes past 1920, so x moves to 1920 - 400 = 1520 and the width stays.
    QTest::newRow("past the right edge moves back") << QRect(3440, 0, 400, 900) << QRect(1520, 0, 400, 900);
    // 1080 - 900 = 180 becomes the new y.
    QTest::newRow("past the bottom moves up") << QRect(0, 1260, 400, 900) << QRect(0, 180, 400, 900);
    QTest::newRow("beyond both edges") << QRect(3440, 1260, 400, 900) << QRect(1520, 180, 400, 900);
    // A side longer than the output starts at 0 and is cut to the output's length.
    QTest::newRow("wider than the output: 0 and cut") << QRect(2000, 10, 3840, 100) << QRect(0, 10, 1920, 100);
    QTest::newRow("taller than the output: 0 and cut") << QRect(5, 700, 64, 2160) << QRect(5, 0, 64, 1080);
    QTest::newRow("the whole 3840 x 2160 output") << QRect(0, 0, 3840, 2160) << QRect(0, 0, 1920, 1080);
    // A zero-size logo can sit right on the far corner, 1920, 1080, and still count as inside.
    QTest::newRow("empty logo beyond the edge") << QRect(5000, 5000, 0, 0) << QRect(1920, 1080, 0, 0);
    // Both sides are longer than the output, so the result is the whole bound.
    QTest::newRow("largest field values") << QRect(65535, 65535, 65535, 65535) << QRect(0, 0, 1920, 1080);
}

void TestLogoPage::pullInside()
{
    QFETCH(QRect, logo);
    QFETCH(QRect, pulled);
    const QRect bound(0, 0, 1920, 1080);
    const QRect rc = LogoGeometry::PullInside(logo, bound);
    // Compared as plain numbers so the check covers each of the four values, including the
    // zero-size row.
    QCOMPARE(fieldsOf(rc), fieldsOf(pulled));
    // The far edges must not pass the bound, whatever the input.
    QVERIFY(rc.x() + rc.width() <= bound.width() && rc.y() + rc.height() <= bound.height());
    // Already inside: the same again.
    QCOMPARE(fieldsOf(LogoGeometry::PullInside(rc, bound)), fieldsOf(rc));
}

// ---------------------------------------------------------------------------
// Editor

void TestLogoPage::typedFieldsAreCorrected_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVector<int>>("shown");

    // Each row edits one field of a 100, 50, 400 x 200 logo on 1920 x 1080. It gives the same
    // results as the applyEdit table, but through real typing.
    QTest::newRow("Hpos 1800") << "lineEdit" << "1800" << QVector<int>{1520, 50, 400, 200};
    QTest::newRow("Hact 2000") << "lineEdit_3" << "2000" << QVector<int>{100, 50, 1820, 200};
    QTest::newRow("Vpos 900") << "lineEdit_2" << "900" << QVector<int>{100, 880, 400, 200};
    QTest::newRow("Vact 5000") << "lineEdit_4" << "5000" << QVector<int>{100, 50, 400, 1030};
    // A negative Hpos reads as 0, which is already inside.
    QTest::newRow("Hpos negative") << "lineEdit" << "-30" << QVector<int>{0, 50, 400, 200};
    // Letters in Vact read as 0, and a 0 height is kept as it is.
    QTest::newRow("Vact letters") << "lineEdit_4" << "abc" << QVector<int>{100, 50, 400, 0};
}

void TestLogoPage::typedFieldsAreCorrected()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVector<int>, shown);

    PosSizeDlg editor;
    editor.resize(700, 400);
    editor.show();
    // The last two arguments are the bound, which bound() below must echo back.
    editor.SetPosSize(100, 50, 400, 200, 1920, 1080);
    type(&editor, qPrintable(field), typed);
    QCOMPARE(fieldsOf(&editor), shown);
    // The rectangle the editor hands out matches what its fields show.
    QCOMPARE(editor.GetPosSize(), QRect(shown[0], shown[1], shown[2], shown[3]));
    QCOMPARE(editor.bound(), QRect(0, 0, 1920, 1080));
}

void TestLogoPage::draggingThePreviewFillsTheFields()
{
    // Puts a saved logo at 100, 100, 400 x 200 into slot 0, so the drag can be checked against
    // both the record and the fields.
    report(sim::kRepLogos, [] {
        sim::SimState s;
        s.logos[0] = sim::SimLogo{1, 100, 100, 400, 200};
        return s.logoReport();
    }());
    PosSizeDlg* editor = _page->editor(0);
    ResizeShowComponent* preview = editor->preview();
    const QRect frame = preview->findChild<QFrame*>()->geometry();
    // The frame has to be wide enough that its centre grabs the middle of the rectangle and not a
    // resize handle.
    QVERIFY(frame.width() > 20);

    // Move the rectangle by its middle, 30 pixels right and 10 down.
    const QPoint start = frame.center();
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, start);
    // The move is built by hand so that it carries the left button as held, as a real drag does.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(30, 10)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &move);
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 10));

    const QVector<int> shown = fieldsOf(editor);
    // Only the direction is checked. The exact number of pixels depends on how the preview scales
    // the 1920-wide output to its own width.
    QVERIFY2(shown[0] > 100 && shown[1] > 100, qPrintable(QStringLiteral("%1,%2").arg(shown[0]).arg(shown[1])));
    // A drag by the middle moves the logo without resizing it.
    QCOMPARE(shown[2], 400);
    QCOMPARE(shown[3], 200);
    // The fields and the preview must agree after the drag.
    QCOMPARE(editor->GetPosSize(), editor->previewRect());
    // Nothing reaches the record or the device until "Save".
    QCOMPARE(int(record().Logo[0].W_Hs), 100);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

// ---------------------------------------------------------------------------
// Page

void TestLogoPage::pageAtStart()
{
    QCOMPARE(_page->objectName(), QStringLiteral("LogoSettingDlg"));
    // There is one tab per logo slot, and each tab holds that slot's editor.
    QCOMPARE(tabs()->count(), 3);
    for (int g = 0; g < 3; ++g) {
        // The title is only checked for its start, because the slot's state is added after it (see
        // slotReportShowsTheSlots).
        QVERIFY(tabs()->tabText(g).startsWith(QStringLiteral("LOGO %1").arg(g + 1)));
        QCOMPARE(tabs()->widget(g), static_cast<QWidget*>(_page->editor(g)));
    }
    QVERIFY(button("pushButton_7")->isChecked()); // Preview
    QVERIFY(!button("pushButton_8")->isChecked());
    // No progress report has come yet, so the bar is hidden.
    QVERIFY(!_page->progressDialog()->isVisible());
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestLogoPage::slotReportShowsTheSlots()
{
    sim::SimState s;
    // The first SimLogo value decides the tab title. Slot 1 (value 1) reads Valid; slot 2 (value
    // 0) reads InValid but still fills its fields.
    s.logos[1] = sim::SimLogo{1, 100, 50, 400, 200};
    s.logos[2] = sim::SimLogo{0, 7, 8, 64, 64};
    report(sim::kRepLogos, s.logoReport());

    // Slot 0 was left at its default and reads InValid.
    QCOMPARE(tabs()->tabText(0), QStringLiteral("LOGO 1  InValid"));
    QCOMPARE(tabs()->tabText(1), QStringLiteral("LOGO 2  Valid"));
    QCOMPARE(tabs()->tabText(2), QStringLiteral("LOGO 3  InValid"));
    QCOMPARE(fieldsOf(_page->editor(1)), (QVector<int>{100, 50, 400, 200}));
    QCOMPARE(_page->editor(1)->bound(), QRect(0, 0, 1920, 1080));
    QCOMPARE(_page->editor(1)->previewRect(), QRect(100, 50, 400, 200));
    QCOMPARE(fieldsOf(_page->editor(2)), (QVector<int>{7, 8, 64, 64}));
    // Taking in a report sends nothing back to the device.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestLogoPage::editorsAreBoundToTheProgramOutput()
{
    // The device's program output (0x0902 for output 0) decides the bound
    // at the next refresh.
    sim::SimState s;
    // Id 18 makes the bound come from the custom hact and vact, as in logoBound.
    s.outputs[0].resoId = 18;
    s.outputs[0].hact = 1280;
    s.outputs[0].vact = 720;
    report(sim::kRepOutputTiming, s.outputReport(0));
    // The logo is reported after the output, so the refresh it causes uses 1280 x 720.
    s.logos[0] = sim::SimLogo{1, 1000, 600, 400, 200};
    report(sim::kRepLogos, s.logoReport());
    for (int g = 0; g < 3; ++g)
        QCOMPARE(_page->editor(g)->bound(), QRect(0, 0, 1280, 720));
    // The preview shows the part inside the output; the fields what the slot holds.
    QCOMPARE(_page->editor(0)->previewRect(), QRect(QPoint(1000, 600), QPoint(1279, 719)));
    QCOMPARE(fieldsOf(_page->editor(0)), (QVector<int>{1000, 600, 400, 200}));
    // A finished edit takes the other values from what the preview shows.
    type(_page->editor(0), "lineEdit", "1100");
    // Typing 1100 takes the width from the 280 shown in the preview, so Hpos is pulled back to
    // 1280 - 280 = 1000 and the height becomes 120.
    QCOMPARE(fieldsOf(_page->editor(0)), (QVector<int>{1000, 600, 280, 120}));
}

void TestLogoPage::editorsFollowTheProgramOutput_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QVector<int>>("typedBefore"); // Hact, Vact, Hpos, Vpos typed at `from`
    QTest::addColumn<QVector<int>>("shownBefore");
    QTest::addColumn<QVector<int>>("shownAfter"); // once the output is `to`
    QTest::addColumn<int>("hposTypedAfter");      // -1: none
    QTest::addColumn<QVector<int>>("saved");

    const QSize hd(1920, 1080);
    const QSize uhd(3840, 2160);
    // Wider: the far edge moves out, the logo stays where it was and can go
    // up to the new edge (Hpos 5000 is 3840 - 320).
    const QVector<int> small{320, 180, 5000, 0};
    // Hpos 5000 with width 320 is pulled to 1920 - 320 = 1600 while the output is HD.
    const QVector<int> smallAtHdEdge{1600, 0, 320, 180};
    // Narrower: a logo at the right of the wide output is pulled inside.
    const QVector<int> big{400, 900, 3440, 1260};
    // 3440 + 400 = 3840 and 1260 + 900 = 2160, so on UHD the typed values are kept.
    const QVector<int> bigAtUhdEdge{3440, 1260, 400, 900};
    // On HD the same logo moves to 1920 - 400 = 1520 and 1080 - 900 = 180.
    const QVector<int> bigPulled{1520, 180, 400, 900};
    const struct {
        const char* name;
        OutputSource source;
    } sources[] = {
        {"processor's report", OutputSource::Report},
        {"PGM mode", OutputSource::Mode},
        {"custom timing", OutputSource::Custom},
    };
    for (const auto& src : sources) {
        // After widening, the 1600 is left alone. Typing 5000 again then gives 3840 - 320 = 3520,
        // and that value is what is saved.
        QTest::addRow("%s, wider", src.name) << int(src.source) << hd << uhd << small << smallAtHdEdge
                                             << smallAtHdEdge << 5000 << QVector<int>{3520, 0, 320, 180};
        // After narrowing, nothing is typed, so Save sends the pulled rectangle.
        QTest::addRow("%s, narrower", src.name) << int(src.source) << uhd << hd << big << bigAtUhdEdge
                                                << bigPulled << -1 << bigPulled;
    }
}

void TestLogoPage::editorsFollowTheProgramOutput()
{
    QFETCH(int, source);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QVector<int>, typedBefore);
    QFETCH(QVector<int>, shownBefore);
    QFETCH(QVector<int>, shownAfter);
    QFETCH(int, hposTypedAfter);
    QFETCH(QVector<int>, saved);

    // The resolution dialog on the page's hub, wired to the page as the main
    // window wires them.
    OutputResoDlg reso(nullptr, _hub.get());
    // Resolution changes made in the dialog reach the page only through this connection.
    connect(&reso, &OutputResoDlg::SigResoChanged, _page.get(), &LogoSettingDlg::On_SigResoChanged);
    reso.resize(900, 500);
    reso.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reso));
    // Picks output option 0 for the dialog, the output the page binds its editors to.
    reso.SetResoOption(0);

    reportPgm(from);
    _page->activateWindow();
    PosSizeDlg* editor = _page->editor(0);
    // The sizes are typed before the positions, so each position is corrected against the new
    // width and height and not the old ones.
    const char* fields[4] = {"lineEdit_3", "lineEdit_4", "lineEdit", "lineEdit_2"};
    for (int k = 0; k < 4; ++k)
        type(editor, fields[k], QString::number(typedBefore[k]));
    QCOMPARE(fieldsOf(editor), shownBefore);

    // The new size comes by one of three paths: a device report, a mode button, or a custom timing
    // set in the dialog.
    switch (OutputSource(source)) {
    case OutputSource::Report:
        reportPgm(to);
        break;
    case OutputSource::Mode:
        QTest::mouseClick(reso.ModeButton(pgmOutput(to).resoId), Qt::LeftButton);
        break;
    case OutputSource::Custom: {
        // ModeButton(14) followed by a typed width and height and Set must leave DW_ResoId at 18,
        // the custom id that LogoBound reads from W_Hact and W_Vact.
        QTest::mouseClick(reso.ModeButton(14), Qt::LeftButton);
        const auto typeReso = [&](const char* name, int value) {
            // The fields are focused by a click, since the dialog is a separate window from the
            // page.
            typeInto(reso.findChild<QLineEdit*>(name), QString::number(value), FocusBy::Click);
        };
        typeReso("lineEdit", to.width());
        typeReso("lineEdit_2", to.height());
        QCOMPARE(reso.findChild<QLineEdit*>("lineEdit")->text().toInt(), to.width());
        QTest::mouseClick(reso.findChild<QPushButton*>("pushButton"), Qt::LeftButton); // Set
        QCOMPARE(int(record().ResoCfg[0].DW_ResoId), 18);
        break;
    }
    }

    // Every editor takes the new bound; the logo is inside it, in the fields
    // and in the preview alike.
    for (int g = 0; g < 3; ++g)
        QCOMPARE(_page->editor(g)->bound(), QRect(QPoint(0, 0), to));
    QCOMPARE(fieldsOf(editor), shownAfter);
    QCOMPARE(fieldsOf(editor->previewRect()), shownAfter);
    // Nothing reaches the record or the device before "Save".
    QCOMPARE(int(record().Logo[0].W_Hact), 0);
    QVERIFY(sentLogos().isEmpty());

    // The page gets focus back from the resolution dialog before the field is typed into.
    _page->activateWindow();
    if (hposTypedAfter >= 0)
        type(editor, "lineEdit", QString::number(hposTypedAfter));
    QTest::mouseClick(button("pushButton_6"), Qt::LeftButton);
    QCOMPARE(sentLogos(), QVector<QRect>{QRect(saved[0], saved[1], saved[2], saved[3])});
    const LogoData& logo = record().Logo[0];
    // Save stores the same rectangle it sends and also writes it back into the fields.
    QCOMPARE((QVector<int>{logo.W_Hs, logo.W_Vs, logo.W_Hact, logo.W_Vact}), saved);
    QCOMPARE(fieldsOf(editor), saved);
}

void TestLogoPage::otherOutputsLeaveTheEditorsAlone()
{
    // The device holds a logo reaching past its program output; the fields
    // show the slot, and an unsaved edit sits in another tab.
    reportPgm(QSize(1280, 720));
    sim::SimState s;
    s.outputs[0] = pgmOutput(QSize(1280, 720));
    s.logos[0] = sim::SimLogo{1, 1000, 600, 400, 200};
    report(sim::kRepLogos, s.logoReport());
    // Leaves an unsaved Hact of 700 in tab 2, which must survive the changes below.
    type(_page->editor(1), "lineEdit_3", "700");
    const QVector<int> slot0 = fieldsOf(_page->editor(0));
    const QVector<int> slot1 = fieldsOf(_page->editor(1));
    QCOMPARE(slot0, (QVector<int>{1000, 600, 400, 200}));

    // An AUX output's new mode, an AUX output's report and the same program
    // output reported again change nothing on the page.
    OutputResoDlg reso(nullptr, _hub.get());
    connect(&reso, &OutputResoDlg::SigResoChanged, _page.get(), &LogoSettingDlg::On_SigResoChanged);
    // Option 2 is expected to write ResoCfg[3], which the next check confirms; it is not the
    // program output.
    reso.SetResoOption(2);
    reso.show();
    QTest::mouseClick(reso.ModeButton(9), Qt::LeftButton);
    QCOMPARE(int(record().ResoCfg[3].DW_ResoId), 9);
    s.outputs[2] = pgmOutput(QSize(3840, 2160));
    // A timing report for output 2 is not for the program output, so it must not rebind the
    // editors.
    report(sim::kRepOutputTiming, s.outputReport(2));
    // Output 0 reported again with the same size must not reset the fields either.
    report(sim::kRepOutputTiming, s.outputReport(0));
    for (int g = 0; g < 3; ++g)
        QCOMPARE(_page->editor(g)->bound(), QRect(0, 0, 1280, 720));
    QCOMPARE(fieldsOf(_page->editor(0)), slot0);
    QCOMPARE(fieldsOf(_page->editor(1)), slot1);
}

void TestLogoPage::saveSendsALogoInsideTheOutput_data()
{
    QTest::addColumn<QSize>("reported");  // the program output the device reported
    QTest::addColumn<QRect>("slot");      // then the slot it reported
    QTest::addColumn<QSize>("unheard");   // an output put in the record without a signal
    QTest::addColumn<QRect>("sent");

    QTest::newRow("inside is sent as it is")
        << QSize(1920, 1080) << QRect(100, 50, 400, 200) << QSize() << QRect(100, 50, 400, 200);
    // On 1280 x 720, x becomes 1280 - 400 = 880 and y becomes 720 - 200 = 520.
    QTest::newRow("slot past the far edges")
        << QSize(1280, 720) << QRect(1000, 600, 400, 200) << QSize() << QRect(880, 520, 400, 200);
    // A 2000 width on a 1280 output starts at 0 and is cut to 1280.
    QTest::newRow("slot wider than the output")
        << QSize(1280, 720) << QRect(100, 0, 2000, 100) << QSize() << QRect(0, 0, 1280, 100);
    // 1920 - 400 = 1520 and 1080 - 900 = 180.
    QTest::newRow("slot wholly outside")
        << QSize(1920, 1080) << QRect(3440, 1260, 400, 900) << QSize() << QRect(1520, 180, 400, 900);
    // As when another device is selected: its record has another output.
    QTest::newRow("output changed unheard")
        << QSize(3840, 2160) << QRect(3440, 1260, 400, 900) << QSize(1920, 1080) << QRect(1520, 180, 400, 900);
}

void TestLogoPage::saveSendsALogoInsideTheOutput()
{
    QFETCH(QSize, reported);
    QFETCH(QRect, slot);
    QFETCH(QSize, unheard);
    QFETCH(QRect, sent);

    reportPgm(reported);
    sim::SimState s;
    s.logos[0] = sim::SimLogo{1, uint16_t(slot.x()), uint16_t(slot.y()), uint16_t(slot.width()),
                              uint16_t(slot.height())};
    report(sim::kRepLogos, s.logoReport());
    QCOMPARE(fieldsOf(_page->editor(0)), fieldsOf(slot));
    QSize output = reported;
    // QSize() is not valid, so rows without an unheard output skip this block.
    if (unheard.isValid()) {
        ResoCfgData& pgm = record().ResoCfg[0];
        const sim::SimOutput o = pgmOutput(unheard);
        pgm.DW_ResoId = o.resoId;
        pgm.W_Hact = o.hact;
        pgm.W_Vact = o.vact;
        output = unheard;
    }

    // Save reads the output from the record at the time of the click, not from the last report.
    QTest::mouseClick(button("pushButton_6"), Qt::LeftButton);
    QCOMPARE(sentLogos(), QVector<QRect>{sent});
    const LogoData& logo = record().Logo[0];
    QCOMPARE((QVector<int>{logo.W_Hs, logo.W_Vs, logo.W_Hact, logo.W_Vact}), fieldsOf(sent));
    QCOMPARE(fieldsOf(_page->editor(0)), fieldsOf(sent));
    QCOMPARE(fieldsOf(_page->editor(0)->previewRect()), fieldsOf(sent));
    // After Save, the editor's bound is the output it saved against.
    QCOMPARE(_page->editor(0)->bound(), QRect(QPoint(0, 0), output));
}

void TestLogoPage::saveStoresAndSendsTheCurrentTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("sourceByte");

    // The source button pressed before editing decides byte 2 of the frame: pushButton_8 gives 0
    // and pushButton_7 gives 1.
    QTest::newRow("tab 3 from Program") << 2 << "pushButton_8" << 0;
    QTest::newRow("tab 1 from Preview") << 0 << "pushButton_7" << 1;
}

void TestLogoPage::saveStoresAndSendsTheCurrentTab()
{
    QFETCH(int, tab);
    QFETCH(QString, source);
    QFETCH(int, sourceByte);

    QTest::mouseClick(_page->findChild<QPushButton*>(source), Qt::LeftButton);
    tabs()->setCurrentIndex(tab);
    PosSizeDlg* editor = _page->editor(tab);
    type(editor, "lineEdit", "300");
    type(editor, "lineEdit_2", "40");
    // "0x10" is not read as hex; it reads as 0, and the 640 typed next replaces it.
    type(editor, "lineEdit_3", "0x10"); // not a number: 0
    type(editor, "lineEdit_3", "640");
    type(editor, "lineEdit_4", "360");
    QTest::mouseClick(button("pushButton_6"), Qt::LeftButton);

    const LogoData& logo = record().Logo[tab];
    QCOMPARE(int(logo.B_LogoSaved), 1);
    QCOMPARE((QVector<int>{logo.W_Hs, logo.W_Vs, logo.W_Hact, logo.W_Vact}), (QVector<int>{300, 40, 640, 360}));
    QCOMPARE(tabs()->tabText(tab), QStringLiteral("LOGO %1  Valid").arg(tab + 1));

    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    const sim::Payload& p = sent[0].p;
    // One Save gives exactly one frame. Byte 1 is the tab index, and the four fields follow as
    // two-byte words from byte 3.
    QCOMPARE(sent[0].cmd, uint16_t(0x0813));
    QCOMPARE(int(p[0]), 3);
    QCOMPARE(int(p[1]), tab);
    QCOMPARE(int(p[2]), sourceByte);
    QCOMPARE(int(sim::getWord(&p[3])), 300);
    QCOMPARE(int(sim::getWord(&p[5])), 40);
    QCOMPARE(int(sim::getWord(&p[7])), 640);
    QCOMPARE(int(sim::getWord(&p[9])), 360);
    // The byte after the last word is checked to be 0x55.
    QCOMPARE(p[11], uint8_t(0x55));
    // The other slots are untouched.
    for (int g = 0; g < 3; ++g)
        if (g != tab)
            QCOMPARE(int(record().Logo[g].B_LogoSaved), 0);
}

// "Save" first gives each field the correction finishing its entry would give,
// the same whether "Save" is clicked or pressed by its shortcut. Slot 2 holds
// 100, 50, 400 x 200 on a 1920 x 1080 output.
void TestLogoPage::saveSettlesTheFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("put"); // Put
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("saved"); // x, y, w, h

    // The Put value decides how putText leaves the text and how pressAfter presses Save, either by
    // a click or by its shortcut.
    const int clicked = int(Put::Clicked);
    const int open = int(Put::Open);
    // The fields take any text: an emptied one is 0, however "Save" is pressed.
    QTest::newRow("Hpos emptied, Save clicked") << "lineEdit" << clicked << "" << QVector<int>{0, 50, 400, 200};
    QTest::newRow("Hpos emptied, Save by shortcut") << "lineEdit" << open << "" << QVector<int>{0, 50, 400, 200};
    QTest::newRow("Hact emptied, Save clicked") << "lineEdit_3" << clicked << "" << QVector<int>{100, 50, 0, 200};
    QTest::newRow("Hact emptied, Save by shortcut") << "lineEdit_3" << open << "" << QVector<int>{100, 50, 0, 200};
    QTest::newRow("Vpos 0 not finished") << "lineEdit_2" << open << "0" << QVector<int>{100, 0, 400, 200};
    QTest::newRow("Hpos 1800, Save clicked") << "lineEdit" << clicked << "1800" << QVector<int>{1520, 50, 400, 200};
    // 1920 - 400 = 1520, the same value a finished entry would give.
    QTest::newRow("Hpos 1800 not finished") << "lineEdit" << open << "1800" << QVector<int>{1520, 50, 400, 200};
    // 1080 - 50 = 1030.
    QTest::newRow("Vact 5000 not finished") << "lineEdit_4" << open << "5000" << QVector<int>{100, 50, 400, 1030};
}

void TestLogoPage::saveSettlesTheFields()
{
    QFETCH(QString, field);
    QFETCH(int, put);
    QFETCH(QString, text);
    QFETCH(QVector<int>, saved);

    sim::SimState s;
    // Slot 1 is filled by a report with value 0, so its fields hold the rectangle but it is not
    // stored yet.
    s.logos[1] = sim::SimLogo{0, 100, 50, 400, 200};
    report(sim::kRepLogos, s.logoReport());
    _page->activateWindow();
    // The shortcut rows need the page to be the active window for the key to reach it.
    QVERIFY(QTest::qWaitForWindowActive(_page.get()));
    tabs()->setCurrentIndex(1);
    QLineEdit* edit = _page->editor(1)->findChild<QLineEdit*>(field);
    putText(edit, Put(put), text);
    pressAfter(button("pushButton_6"), Put(put));

    const LogoData& logo = record().Logo[1];
    const QVector<int> stored{logo.W_Hs, logo.W_Vs, logo.W_Hact, logo.W_Vact};
    const QVector<Sent> sent = pagehub::sent(*_hub);
    // No message box may appear; the correction is applied without asking.
    QCOMPARE(boxes::visible(_page.get()).size(), 0);
    QCOMPARE(stored, saved);
    QCOMPARE(fieldsOf(_page->editor(1)), saved);
    QCOMPARE(sent.size(), 1);
    const sim::Payload& p = sent[0].p;
    QCOMPARE(int(p[0]), 3);
    QCOMPARE(int(p[1]), 1);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(int(sim::getWord(&p[std::size_t(3 + 2 * k)])), saved[k]);
}

void TestLogoPage::clearAllKeepsTheRectangles()
{
    sim::SimState s;
    for (int g = 0; g < 3; ++g)
        s.logos[std::size_t(g)] = sim::SimLogo{1, uint16_t(10 * g), 20, 300, 100};
    report(sim::kRepLogos, s.logoReport());
    QCOMPARE(tabs()->tabText(2), QStringLiteral("LOGO 3  Valid"));

    // pushButton_9 marks every slot as not saved but keeps their rectangles in the record.
    QTest::mouseClick(button("pushButton_9"), Qt::LeftButton);
    for (int g = 0; g < 3; ++g) {
        QCOMPARE(tabs()->tabText(g), QStringLiteral("LOGO %1  InValid").arg(g + 1));
        QCOMPARE(int(record().Logo[g].B_LogoSaved), 0);
        QCOMPARE(int(record().Logo[g].W_Hs), 10 * g);
        QCOMPARE(int(record().Logo[g].W_Hact), 300);
    }
    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x0813));
    // The clear goes out as a single frame with first byte 0 and 0x55 after it.
    QCOMPARE(int(sent[0].p[0]), 0);
    QCOMPARE(sent[0].p[1], uint8_t(0x55));
}

void TestLogoPage::loadAllWaitsForTheDevice()
{
    QTest::mouseClick(button("pushButton"), Qt::LeftButton);
    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    // The load request is one frame with first byte 2. The slots change only when the device
    // answers with a logo report.
    QCOMPARE(int(sent[0].p[0]), 2);
    QCOMPARE(sent[0].p[1], uint8_t(0x55));
    for (int g = 0; g < 3; ++g)
        QCOMPARE(int(record().Logo[g].B_LogoSaved), 0);
}

void TestLogoPage::offLineOnlyTheRecordChanges()
{
    // bMOnLine is the global flag the page checks before it sends anything.
    bMOnLine = false;
    tabs()->setCurrentIndex(1);
    type(_page->editor(1), "lineEdit_3", "128");
    QTest::mouseClick(button("pushButton_6"), Qt::LeftButton);
    QTest::mouseClick(button("pushButton_9"), Qt::LeftButton);
    QTest::mouseClick(button("pushButton"), Qt::LeftButton);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    // The edit is still stored in the record even though nothing was sent.
    QCOMPARE(int(record().Logo[1].W_Hact), 128);
}

void TestLogoPage::offLineSaveClaimsNoLogo_data()
{
    QTest::addColumn<int>("savedBefore");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty slot stays InValid") << 0 << "LOGO 2  InValid";
    QTest::newRow("stored slot stays Valid") << 1 << "LOGO 2  Valid";
}

void TestLogoPage::offLineSaveClaimsNoLogo()
{
    QFETCH(int, savedBefore);
    QFETCH(QString, title);

    sim::SimState s;
    // savedBefore is the slot's state on the device, so the title shown before Save matches the
    // row's expected title.
    s.logos[1] = sim::SimLogo{uint8_t(savedBefore), 10, 20, 300, 100};
    report(sim::kRepLogos, s.logoReport());

    // No device on line: "Save" cannot reach it, so the slot must not claim
    // a logo the device never captured (a project saved now would say so).
    bMOnLine = false;
    tabs()->setCurrentIndex(1);
    type(_page->editor(1), "lineEdit_3", "640");
    QTest::mouseClick(button("pushButton_6"), Qt::LeftButton);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    QCOMPARE(int(record().Logo[1].B_LogoSaved), savedBefore);
    QCOMPARE(tabs()->tabText(1), title);
    QCOMPARE(int(record().Logo[1].W_Hact), 640); // the edit itself is kept

    // On line again, the same "Save" goes out and marks the slot.
    bMOnLine = true;
    // The edit kept in the record is what goes out, so nothing has to be typed again.
    QTest::mouseClick(button("pushButton_6"), Qt::LeftButton);
    QCOMPARE(pagehub::sent(*_hub).size(), 1);
    QCOMPARE(int(record().Logo[1].B_LogoSaved), 1);
    QCOMPARE(tabs()->tabText(1), QStringLiteral("LOGO 2  Valid"));
}

void TestLogoPage::progressReports_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("label");
    // Option 0 labels the bar "Logo Saving" and option 1 labels it "Logo Loading".
    QTest::newRow("saving") << 0 << "Logo Saving";
    QTest::newRow("loading") << 1 << "Logo Loading";
}

void TestLogoPage::progressReports()
{
    QFETCH(int, option);
    QFETCH(QString, label);

    QProgressDialog* bar = _page->progressDialog();
    const auto progress = [&](int percent, int opt) {
        report(sim::kRepLogoProgress, sim::SimState::logoProgressReport(uint8_t(percent), uint8_t(opt)));
    };
    progress(0, option);
    QCOMPARE(bar->labelText(), label);
    QCOMPARE(bar->value(), 0);
    progress(40, option);
    QCOMPARE(bar->value(), 40);
    // Other options and values that are no percentage are ignored.
    progress(0, 5);
    progress(150, option);
    QCOMPARE(bar->labelText(), label);
    QCOMPARE(bar->value(), 40);
    progress(100, option);
    QVERIFY(!bar->isVisible());
    // QProgressBar::reset leaves the value at minimum - 1, which is -1 for a 0 to 100 range.
    QCOMPARE(bar->value(), -1); // reset: closed
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestLogoPage::progressShowsAgainAfterCancel()
{
    QProgressDialog* bar = _page->progressDialog();
    // QProgressDialog waits minimumDuration before showing (4 s by default). Setting it to 0 lets
    // the bar show as soon as the event loop runs.
    bar->setMinimumDuration(0); // shows at the start of a run, not 4 s later
    const auto progress = [&](int percent) {
        report(sim::kRepLogoProgress, sim::SimState::logoProgressReport(uint8_t(percent), 0));
    };
    progress(0);
    // QTRY_VERIFY keeps the event loop running until the bar's delayed show has happened.
    QTRY_VERIFY(bar->isVisible());
    bar->cancel(); // the operator hides the bar; the device goes on
    QVERIFY(!bar->isVisible());
    QVERIFY(bar->wasCanceled());

    // That run's last report never comes (the operation broke off); the
    // next run shows its bar again.
    progress(0);
    // A new 0 report starts a new run, and the new run clears the cancel flag.
    QVERIFY(!bar->wasCanceled());
    QTRY_VERIFY(bar->isVisible());
    progress(60);
    QCOMPARE(bar->value(), 60);
    progress(100);
    QVERIFY(!bar->isVisible());
}

void TestLogoPage::cancelledProgressStaysHiddenForItsRun()
{
    QProgressDialog* bar = _page->progressDialog();
    bar->setMinimumDuration(0);
    const auto progress = [&](int percent) {
        report(sim::kRepLogoProgress, sim::SimState::logoProgressReport(uint8_t(percent), 0));
    };
    progress(0);
    QTRY_VERIFY(bar->isVisible());
    bar->cancel();

    // The device goes on reporting; the bar the operator put away stays away
    // until the run ends, and the end closes the run.
    for (int percent : {20, 40, 60, 80}) {
        progress(percent);
        // The short wait gives any pending show time to fire, so a bar that reappears late is
        // still caught.
        QTest::qWait(20);
        QVERIFY2(!bar->isVisible(), qPrintable(QStringLiteral("shown again at %1 %").arg(percent)));
    }
    progress(100);
    QVERIFY(!bar->isVisible());
    // The 100 report ends the run and clears the cancel flag, ready for the next run.
    QVERIFY(!bar->wasCanceled());
}

void TestLogoPage::languageChangeKeepsUnsavedEdits()
{
    type(_page->editor(0), "lineEdit", "222");
    // LanguageChange makes the page retranslate its texts. The fields must keep what was typed,
    // and the slot state in the title must stay.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(_page.get(), &change);
    QCOMPARE(fieldsOf(_page->editor(0))[0], 222);
    // The title is rebuilt with the same slot state, InValid, after the retranslation.
    QCOMPARE(tabs()->tabText(0), QStringLiteral("LOGO 1  InValid"));
}

QTEST_MAIN(TestLogoPage)
#include "tst_logo_page.moc"
