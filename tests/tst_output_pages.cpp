// The output resolution dialog, the OUTPUT page with its output parameters and
// the AUX page on the offscreen platform, each with a hub of its own whose send
// ring is read (nothing goes on the network). Device reports go through the
// hub's real dispatcher.

#include "CustomMsgBox.h"
#include "FieldTyping.h"
#include "GlobalFunc.h"
#include "KOV_AuxSetDlg.h"
#include "KOV_OpSetDlg.h"
#include "KOV_OutputParamSet.h"
#include "KovResources.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "OutputResoDlg.h"
#include "PageHub.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "SimFrame.h"
#include "TableTranslator.h"
#include "TestSupport.h"
#include "TimedProgress.h"
#include "TitleBar.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>

namespace {

using pagehub::Sent;
using pagehub::word;

// A timing report 0x0902 for output o.
sim::Payload timingReport(int o, quint8 id, std::array<uint16_t, 9> words)
{
    // Packs a timing report: byte 0 is the output (0 for PGM, 1..4 for AUX), byte 1 the resolution
    // id, and the nine words follow from byte 2, word k at byte 2 + 2k, so the last word ends at
    // byte 19. The order is Hact, Vact, FPS x 100, H tot, H Sync, Hbp, V tot, V Sync, Vbp, the
    // same order timing() and wordsOf() use.
    sim::Payload p = sim::blankPayload();
    p[0] = uint8_t(o);
    p[1] = id;
    for (std::size_t k = 0; k < 9; ++k)
        sim::putWord(p, 2 + 2 * k, words[k]);
    return p;
}

// Builds a record entry from an id and nine words in the order Hact, Vact, Fps, Htotal, Hsync,
// Hbp, Vtotal, Vsync, Vbp. Every other member keeps what a default-built ResoCfgData holds, so
// tests that seed other bytes set them afterwards.
ResoCfgData timing(quint32 id, std::array<quint16, 9> w)
{
    ResoCfgData r;
    r.DW_ResoId = id;
    r.W_Hact = w[0];
    r.W_Vact = w[1];
    r.W_Fps = w[2];
    r.W_Htotal = w[3];
    r.W_Hsync = w[4];
    r.W_Hbp = w[5];
    r.W_Vtotal = w[6];
    r.W_Vsync = w[7];
    r.W_Vbp = w[8];
    return r;
}

// Reverses timing(): the nine words in the same order, without the id. The tests compare it with a
// sent payload read word by word at 2 + 2k, so index k here matches word k on the wire.
std::array<quint16, 9> wordsOf(const ResoCfgData& r)
{
    return {r.W_Hact, r.W_Vact, r.W_Fps, r.W_Htotal, r.W_Hsync, r.W_Hbp, r.W_Vtotal, r.W_Vsync, r.W_Vbp};
}

// The custom timing's fields in the order the timing rows give their texts:
// Hact, Vact, FPS, H tot, H Sync, Hbp, V tot, V Sync, Vbp.
const char* const kTimingEdits[] = {"lineEdit",   "lineEdit_2", "lineEdit_13", "lineEdit_7", "lineEdit_9",
                                    "lineEdit_11", "lineEdit_8", "lineEdit_10", "lineEdit_12"};

// Texts of every label under w (titles of a title bar, the text of a notice).
QStringList labelTexts(const QWidget* w)
{
    // findChildren searches the whole subtree by default, so nested labels are included too. The
    // tests only ask whether a text is present, so the order of the list does not matter.
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

} // namespace

// Each slot starts with a fresh hub from init() and drops it in cleanup(). Every widget under test
// is a local of its slot and is destroyed before cleanup runs. This matters because the widgets
// only receive the raw pointer _hub.get().
class TestOutputPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Output resolution dialog.
    void resoFormAndModes();
    void resoTitles();
    void modeWritesRecordThenSignalsThenSends_data();
    void modeWritesRecordThenSignalsThenSends();
    void customButtonOnlyOpensTheGroup();
    void setStoresTheFieldsAsTheyStand_data();
    void setStoresTheFieldsAsTheyStand();
    void setRefusesZeroRateOrTotal_data();
    void setRefusesZeroRateOrTotal();
    void setSettlesTheFields_data();
    void setSettlesTheFields();
    void fieldsCorrectWhenEditFinishes();
    void advanceWithoutRoomAtTheClockIsRefused();
    void advanceKeepsTheActiveSizeInRange_data();
    void advanceKeepsTheActiveSizeInRange();
    void eachEntryIsCorrectedOnce_data();
    void eachEntryIsCorrectedOnce();
    void reportRefillsFields();
    void idOutsideTableChecksNoMode();
    void keySettingsReportEndsProgress();
    void offLineRecordWrittenThenTimeOut();
    void languageChangeRenamesCustomButton();

    // Output parameters and the OUTPUT page.
    void paramSettingsWriteAndSend_data();
    void paramSettingsWriteAndSend();
    void paramButtonsFollowGlobalReport();
    void resoButtonsOpenAndCloseTheDialog();
    void outputFrameFollowsTimingAndModes();
    void outputPageKeepsEscapeAndIgnoresDrops();

    // AUX page.
    void auxCellsAtConstruction();
    void auxCellsFollowReports_data();
    void auxCellsFollowReports();
    void auxResoChanged();
    void auxRoutesClickedInputToSelectedCell();
    void auxIgnoresClicksWhenHiddenAndDrops();

private:
    // Feeds one device report into this test's hub, so the widgets built on that hub react as they
    // would to the device.
    void report(uint16_t cmd, const sim::Payload& p) { pagehub::report(*_hub, cmd, p); }
    // The machine record the widgets read and write. Tests that need particular values write them
    // before they build the widget under test, because several checks depend on what the widget
    // reads at construction.
    MachineData& record() { return *_hub->GetCurrentMachineData(); }
    // Builds the resolution dialog for one output: option 0 is PGM and 1..4 are AUX 1..4. The
    // dialog is shown before the option is set.
    std::unique_ptr<OutputResoDlg> makeResoDlg(int option);
    // Looks a field up by its object name. It yields null when no such field exists, which the
    // QVERIFY2 checks in resoFormAndModes report by name.
    QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }

    // Replaced in init() and reset in cleanup(), so each slot begins with an empty send ring.
    pagehub::Hub _hub;
};

void TestOutputPages::initTestCase()
{
    // Runs once for the whole run. The resources and the offscreen GL setting are shared by all
    // slots.
    KovInitResources();
    quietOffscreenGl();
}

void TestOutputPages::init()
{
    // A new hub per slot is why every slot can assert pagehub::sent() is empty before it acts.
    _hub = pagehub::makeHub();
}

void TestOutputPages::cleanup()
{
    // Releases the hub after the slot's locals, including any dialog or page, are already gone.
    _hub.reset();
}

std::unique_ptr<OutputResoDlg> TestOutputPages::makeResoDlg(int option)
{
    // The dialog gets no parent and the test's hub, and is owned by the returned pointer. The
    // fixed 721 x 421 size gives the mode buttons and the title bar a known geometry for the
    // layout checks.
    auto dlg = std::make_unique<OutputResoDlg>(nullptr, _hub.get());
    dlg->resize(721, 421);
    dlg->show();
    // Setting the option after show() picks the record entry the dialog edits. Option n maps to
    // ResoCfg[n + 1] for AUX and to ResoCfg[0] for PGM; for example, option 2 edits ResoCfg[3].
    dlg->SetResoOption(option);
    return dlg;
}

// ---------------------------------------------------------------------------
// Output resolution dialog

void TestOutputPages::resoFormAndModes()
{
    // Wipes the shared mode table, so the names checked below can only have been filled by
    // building the dialog.
    for (ResoData& row : mResoData)
        row = ResoData(); // the dialog fills the table
    auto dlg = makeResoDlg(0);
    QCOMPARE(dlg->objectName(), QStringLiteral("OutputResoDlg"));
    QCOMPARE(mResoData[9].Name, QStringLiteral("3840 x 2160 60Hz"));
    QCOMPARE(mResoData[18].Name, QStringLiteral("Custom Reso."));

    // Buttons 0..13 show the table rows of the same index. Button 14 shows row 18, the custom
    // entry, which is why the name lookup swaps 14 for 18.
    for (int i = 0; i < OutputResoDlg::kModeButtonCount; ++i) {
        QPushButton* b = dlg->ModeButton(i);
        QVERIFY(b);
        QCOMPARE(b->objectName(), QString::number(i));
        QCOMPARE(b->text(), mResoData[i == 14 ? 18 : i].Name);
        QVERIFY(b->isCheckable());
        QVERIFY(b->autoExclusive());
        QCOMPARE(b->height(), 32);
    }
    // Column by column, five rows: "Custom Reso." at row 4, column 2.
    QCOMPARE(dlg->ModeButton(14)->y(), dlg->ModeButton(4)->y());
    QCOMPARE(dlg->ModeButton(14)->x(), dlg->ModeButton(10)->x());
    QVERIFY(dlg->ModeButton(10)->x() > dlg->ModeButton(5)->x());
    QVERIFY(dlg->ModeButton(5)->x() > dlg->ModeButton(0)->x());
    QCOMPARE(dlg->ModeButton(1)->x(), dlg->ModeButton(0)->x());

    // The record is all zero: mode 0 and the custom group closed.
    QVERIFY(dlg->ModeButton(0)->isChecked());
    auto* group = dlg->findChild<QGroupBox*>("groupBox");
    auto* adv = dlg->findChild<QGroupBox*>("AdvGBox");
    QVERIFY(group && adv);
    QVERIFY(group->isHidden());
    QVERIFY(adv->isHidden());
    QCOMPARE(group->title(), QStringLiteral("自定义分辨率")); // untranslated source text

    // Eight integer fields share the 0..9999 integer validator and a fixed 50 x 32 size. The FPS
    // field, lineEdit_13, is checked separately because it takes a double with two decimals.
    const char* intEdits[] = {"lineEdit", "lineEdit_2", "lineEdit_7", "lineEdit_8", "lineEdit_9",
                              "lineEdit_10", "lineEdit_11", "lineEdit_12"};
    for (const char* name : intEdits) {
        QLineEdit* e = edit(dlg.get(), name);
        QVERIFY2(e, name);
        auto* v = qobject_cast<const QIntValidator*>(e->validator());
        QVERIFY2(v && v->bottom() == 0 && v->top() == 9999, name);
        QCOMPARE(e->minimumSize(), QSize(50, 32));
        QCOMPARE(e->maximumSize(), QSize(50, 32));
    }
    auto* fps = qobject_cast<const QDoubleValidator*>(edit(dlg.get(), "lineEdit_13")->validator());
    QVERIFY(fps);
    QCOMPARE(fps->decimals(), 2);
    QCOMPARE(fps->top(), 9999.0);

    // The title bar keeps only its close button and the dialog's width.
    QCOMPARE(dlg->GetTitleBar()->findChildren<QPushButton*>().size(), 1);
    QCOMPARE(dlg->GetTitleBar()->geometry(), QRect(0, 0, dlg->width(), 32));
    QVERIFY(!dlg->GetTitleBar()->bDragEnabled);

    // The progress is idle and closed.
    QCOMPARE(dlg->progress()->count(), 100);
    QVERIFY(!dlg->progress()->timer()->isActive());
    QVERIFY(!dlg->progress()->dialog()->isVisible());
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

// Each option change renames the title. Option 7 lies beyond the four AUX outputs: the test
// expects neither the previous AUX3 title to remain nor an AUX7 title to appear.
void TestOutputPages::resoTitles()
{
    auto dlg = makeResoDlg(0);
    QVERIFY(labelTexts(dlg->GetTitleBar()).contains(QStringLiteral("PGM Resolution")));
    dlg->SetResoOption(3);
    QVERIFY(labelTexts(dlg->GetTitleBar()).contains(QStringLiteral("AUX3Resolution")));
    dlg->SetResoOption(7);
    QVERIFY(!labelTexts(dlg->GetTitleBar()).contains(QStringLiteral("AUX3Resolution")));
    QVERIFY(!labelTexts(dlg->GetTitleBar()).contains(QStringLiteral("AUX7Resolution")));
}

void TestOutputPages::modeWritesRecordThenSignalsThenSends_data()
{
    // "entry" is the record index for the option (PGM 0, AUX n at n + 1). "mode" is both the
    // button index clicked and the id expected in the record and in byte 1 of the send.
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("mode");
    QTest::newRow("PGM, 3840 x 2160 60Hz") << 0 << 0 << 9;
    QTest::newRow("AUX 2, 1920 x 1080 50Hz") << 2 << 3 << 2;
    QTest::newRow("AUX 4, 4096 x 2160 50Hz") << 4 << 5 << 13;
}

void TestOutputPages::modeWritesRecordThenSignalsThenSends()
{
    QFETCH(int, option);
    QFETCH(int, entry);
    QFETCH(int, mode);
    // Starting from the custom id 18 means the custom group is open at construction. The test can
    // then see that choosing a standard mode closes it.
    const ResoCfgData before = timing(18, {1280, 720, 6000, 1650, 40, 220, 750, 5, 20});
    record().ResoCfg[entry] = before;
    auto dlg = makeResoDlg(option);
    QVERIFY(dlg->findChild<QGroupBox*>("groupBox")->isVisible()); // custom timing shown

    // At the signal the record is written and nothing is queued yet.
    int signals_ = 0;
    // Runs inside the signal. By then the record already holds the new id and the send ring is
    // still empty, which pins the order: record first, then the signal, then the send.
    connect(dlg.get(), &OutputResoDlg::SigResoChanged, this, [&](int o) {
        ++signals_;
        QCOMPARE(o, option);
        QCOMPARE(int(record().ResoCfg[entry].DW_ResoId), mode);
        QVERIFY(pagehub::sent(*_hub).isEmpty());
    });
    QTest::mouseClick(dlg->ModeButton(mode), Qt::LeftButton);
    QCOMPARE(signals_, 1);

    // Only the id changed.
    ResoCfgData expected = before;
    expected.DW_ResoId = quint32(mode);
    QCOMPARE(wordsOf(record().ResoCfg[entry]), wordsOf(expected));
    QCOMPARE(record().ResoCfg[entry].DW_ResoId, expected.DW_ResoId);

    // Exactly one 0x080A goes out. It carries the option in byte 0 and the mode in byte 1, and its
    // nine words are the record's unchanged words from before: choosing a standard mode does not
    // rewrite the timing.
    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x080A));
    QCOMPARE(int(sent[0].p[0]), option);
    QCOMPARE(int(sent[0].p[1]), mode);
    for (int k = 0; k < 9; ++k)
        QCOMPARE(word(sent[0].p, 2 + 2 * k), wordsOf(before)[std::size_t(k)]);

    // Afterwards the clicked button stays checked, the custom group is hidden, and a progress run
    // has started at count 0 with the change text as its label.
    QVERIFY(dlg->ModeButton(mode)->isChecked());
    QVERIFY(dlg->findChild<QGroupBox*>("groupBox")->isHidden());
    QVERIFY(dlg->progress()->timer()->isActive());
    QCOMPARE(dlg->progress()->count(), 0);
    QCOMPARE(dlg->progress()->dialog()->labelText(), QStringLiteral("Changed Ouput Resoultion.."));
}

void TestOutputPages::customButtonOnlyOpensTheGroup()
{
    // Option 1 edits ResoCfg[2], the entry checked below. Opening the custom group must leave that
    // id, the send ring and the progress untouched.
    auto dlg = makeResoDlg(1);
    const MachineData before = record();
    QSignalSpy changed(dlg.get(), &OutputResoDlg::SigResoChanged);
    QTest::mouseClick(dlg->ModeButton(14), Qt::LeftButton);
    QVERIFY(dlg->findChild<QGroupBox*>("groupBox")->isVisible());
    QCOMPARE(changed.count(), 0);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    QCOMPARE(record().ResoCfg[2].DW_ResoId, before.ResoCfg[2].DW_ResoId);
    QVERIFY(!dlg->progress()->timer()->isActive());

    // "Advance" shows and hides the totals.
    auto* adv = dlg->findChild<QGroupBox*>("AdvGBox");
    // pushButton_2 toggles AdvGBox, the group holding the totals. Two clicks return it to hidden.
    QPushButton* advance = dlg->findChild<QPushButton*>("pushButton_2");
    QTest::mouseClick(advance, Qt::LeftButton);
    QVERIFY(adv->isVisible());
    QTest::mouseClick(advance, Qt::LeftButton);
    QVERIFY(adv->isHidden());
}

void TestOutputPages::setStoresTheFieldsAsTheyStand_data()
{
    // "stored" is the FPS text times 100 with the fraction dropped. For example, "23.976" gives
    // 2397.6, which is stored as 2397, not rounded up to 2398; "59.94" gives 5994.
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<int>("stored");
    QTest::newRow("PGM 59.94") << 0 << 0 << "59.94" << 5994;
    QTest::newRow("AUX 3 23.976") << 3 << 4 << "23.976" << 2397;
    QTest::newRow("AUX 1 60") << 1 << 2 << "60" << 6000;
}

void TestOutputPages::setStoresTheFieldsAsTheyStand()
{
    QFETCH(int, option);
    QFETCH(int, entry);
    QFETCH(QString, fps);
    QFETCH(int, stored);
    // Seeding a byte outside the id and the nine words lets the test show that "Set" writes only
    // those ten values into the entry.
    record().ResoCfg[entry].B_ReplyByte20 = 0x5A; // bytes the dialog never touches
    auto dlg = makeResoDlg(option);
    QTest::mouseClick(dlg->ModeButton(14), Qt::LeftButton);

    // Values outside the fields' rules: "Set" takes them as they stand.
    const std::array<const char*, 8> names = {"lineEdit", "lineEdit_2", "lineEdit_7", "lineEdit_9",
                                              "lineEdit_11", "lineEdit_8", "lineEdit_10", "lineEdit_12"};
    // The values follow the names' order, which is the words' order with FPS left out. setText
    // puts text in without finishing an edit, so no field correction runs before "Set".
    const std::array<int, 8> values = {1366, 768, 1500, 3, 21, 790, 2, 1};
    for (std::size_t i = 0; i < names.size(); ++i)
        edit(dlg.get(), names[i])->setText(QString::number(values[i]));
    edit(dlg.get(), "lineEdit_13")->setText(fps);

    QSignalSpy changed(dlg.get(), &OutputResoDlg::SigResoChanged);
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton"), Qt::LeftButton);

    const ResoCfgData& r = record().ResoCfg[entry];
    // "Set" always stores the custom id 18, whatever id the entry held before.
    QCOMPARE(r.DW_ResoId, 18u);
    const std::array<quint16, 9> expected = {1366, 768, quint16(stored), 1500, 3, 21, 790, 2, 1};
    QCOMPARE(wordsOf(r), expected);
    QCOMPARE(int(r.B_ReplyByte20), 0x5A);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), option);

    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x080A));
    QCOMPARE(int(sent[0].p[0]), option);
    QCOMPARE(int(sent[0].p[1]), 18);
    for (int k = 0; k < 9; ++k)
        QCOMPARE(word(sent[0].p, 2 + 2 * k), expected[std::size_t(k)]);
    // The nine words end at byte 19. Every byte from 20 to 31 is expected to hold 0x55, the same
    // tail value every send check in this file expects.
    for (int k = 20; k < 32; ++k)
        QCOMPARE(int(sent[0].p[std::size_t(k)]), 0x55);
    QVERIFY(dlg->progress()->timer()->isActive());
}

void TestOutputPages::setRefusesZeroRateOrTotal_data()
{
    // Each row breaks one of the three values that must not be zero. An empty FPS is refused with
    // the empty-field notice instead of the zero notice. "0.001" times 100 is 0.1, which truncates
    // to 0 and so counts as zero.
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("htotal");
    QTest::addColumn<QString>("vtotal");
    QTest::addColumn<QString>("message");
    const QString zero = QStringLiteral("The frame rate and the totals must not be 0");
    QTest::newRow("FPS 0") << "0" << "2200" << "1125" << zero;
    QTest::newRow("FPS empty") << "" << "2200" << "1125"
                               << QStringLiteral("Nothing was sent. Enter a valid value in \"FPS\".");
    QTest::newRow("FPS below a hundredth") << "0.001" << "2200" << "1125" << zero;
    QTest::newRow("H tot 0") << "60" << "0" << "1125" << zero;
    QTest::newRow("V tot 0") << "60" << "2200" << "0" << zero;
}

void TestOutputPages::setRefusesZeroRateOrTotal()
{
    QFETCH(QString, fps);
    QFETCH(QString, htotal);
    QFETCH(QString, vtotal);
    QFETCH(QString, message);
    // A standard id 3 entry means the custom group starts hidden, so the slot opens it with button
    // 14 before typing.
    const ResoCfgData before = timing(3, {1920, 1200, 6000, 2080, 32, 80, 1235, 6, 26});
    record().ResoCfg[0] = before;
    auto dlg = makeResoDlg(0);
    QTest::mouseClick(dlg->ModeButton(14), Qt::LeftButton);
    edit(dlg.get(), "lineEdit_13")->setText(fps);
    edit(dlg.get(), "lineEdit_7")->setText(htotal);
    edit(dlg.get(), "lineEdit_8")->setText(vtotal);

    QSignalSpy changed(dlg.get(), &OutputResoDlg::SigResoChanged);
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    // A refused "Set" leaves the record's id and words as they were, sends nothing, and starts no
    // progress run.
    QCOMPARE(changed.count(), 0);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    QCOMPARE(record().ResoCfg[0].DW_ResoId, before.DW_ResoId);
    QCOMPARE(wordsOf(record().ResoCfg[0]), wordsOf(before));
    // Exactly one notice must be open with the row's message. The boxes are closed before the slot
    // ends.
    QCOMPARE(boxes::countShowing(message, dlg.get()), 1);
    QVERIFY(!dlg->progress()->timer()->isActive());
    boxes::closeAll(dlg.get());
}

// "Set" first gives each field the correction finishing its entry would give,
// and sends nothing while a field is empty: no size of 0 goes out. What
// nobody typed goes as it stands, unless it is an active size outside the
// output's range. The fields start from a 1080p60 custom timing.
void TestOutputPages::setSettlesTheFields_data()
{
    QTest::addColumn<QString>("field");
    // "put" holds a Put value: Clicked, Open or Shown. Rows with the same text differ only in how
    // it is put. For example, Hact "0" under Open is corrected to 640 and sent, while under Shown
    // it is refused.
    QTest::addColumn<int>("put"); // Put
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("advance");
    // Hact, Vact, FPS x 100, H tot, H Sync, Hbp, V tot, V Sync, Vbp sent; none: refused.
    QTest::addColumn<QList<int>>("words");
    // An empty string for the sent rows. For refused rows, it is the field name the notice must
    // quote.
    QTest::addColumn<QString>("refused");  // the field the notice names

    const int clicked = int(Put::Clicked);
    const int open = int(Put::Open);
    const int shown = int(Put::Shown);
    using W = QList<int>;
    // The starting timing itself: the words sent when nothing was edited.
    const W hd{1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36};
    // Hact 0 rises to 640, which the default blanking's search widens.
    const W hact640{640, 1080, 6000, 1296, 16, 576, 1546, 6, 454};

    QTest::newRow("Hact emptied") << "lineEdit" << clicked << "" << false << W{} << "Hact";
    QTest::newRow("Vact emptied") << "lineEdit_2" << clicked << "" << false << W{} << "Vact";
    QTest::newRow("FPS emptied") << "lineEdit_13" << clicked << "" << false << W{} << "FPS";
    QTest::newRow("H tot emptied under Advance") << "lineEdit_7" << clicked << "" << true << W{} << "H tot";
    QTest::newRow("Hact emptied, Set by shortcut") << "lineEdit" << open << "" << false << W{} << "Hact";
    QTest::newRow("Hact \"+\", which its checker keeps unfinished") << "lineEdit" << open << "+" << false << W{}
                                                                    << "Hact";
    QTest::newRow("Hact 0, Set clicked") << "lineEdit" << clicked << "0" << false << hact640 << "";
    QTest::newRow("Hact 0 not finished") << "lineEdit" << open << "0" << false << hact640 << "";
    // What the record shows and nobody typed goes as it is; an active size
    // outside the output's range may not go, and is named.
    QTest::newRow("Hact 0 shown: refused") << "lineEdit" << shown << "0" << false << W{} << "Hact";
    // 8808 lies above the top width of 4352, so a shown value that nobody finished is refused, not
    // clamped.
    QTest::newRow("Hact 8808 shown: refused") << "lineEdit" << shown << "8808" << false << W{} << "Hact";
    // The same kind of too-large width, when its entry is finished, is clamped to 4352, and the
    // totals are rebuilt around it.
    QTest::newRow("Hact 9999 not finished")
        << "lineEdit" << open << "9999" << false << W{4352, 1080, 6000, 4560, 16, 128, 1098, 6, 6} << "";
    QTest::newRow("Vact 4632 shown: refused") << "lineEdit_2" << shown << "4632" << false << W{} << "Vact";
    // A height beyond range is clamped to 2176, the top of the height range, when the entry is
    // finished. The words reworked from it are listed.
    QTest::newRow("Vact 4632 not finished: 2176")
        << "lineEdit_2" << open << "4632" << false << W{1920, 2176, 6000, 2128, 16, 128, 2194, 6, 6} << "";
    // 2176 is inside the height range, so a shown value goes unchanged, and the totals stay those
    // of the starting timing.
    QTest::newRow("Vact 2176 shown: taken") << "lineEdit_2" << shown << "2176" << false
                                            << W{1920, 2176, 6000, 2200, 44, 148, 1125, 5, 36} << "";
    // Finishing the rate moves it into the range the correction allows for this timing. 0 rises to
    // 2300 (23.00) and, in the next row, 500 falls to 12100 (121.00).
    QTest::newRow("FPS 0 not finished")
        << "lineEdit_13" << open << "0" << false << W{1920, 1080, 2300, 2200, 44, 148, 1125, 5, 36} << "";
    QTest::newRow("FPS 500 not finished")
        << "lineEdit_13" << open << "500" << false << W{1920, 1080, 12100, 2200, 44, 148, 1125, 5, 36} << "";
    // Only the active size is range-checked on "Set". A sync or back porch nobody finished goes
    // out as it stands, even 0.
    QTest::newRow("H Sync 0 shown: taken as it stands")
        << "lineEdit_9" << shown << "0" << false << W{1920, 1080, 6000, 2200, 0, 148, 1125, 5, 36} << "";
    QTest::newRow("Vbp 0 shown: taken as it stands")
        << "lineEdit_12" << shown << "0" << false << W{1920, 1080, 6000, 2200, 44, 148, 1125, 5, 0} << "";
    QTest::newRow("H Sync 3 shown: taken as it stands") << "lineEdit_9" << shown << "3" << false
                                                         << W{1920, 1080, 6000, 2200, 3, 148, 1125, 5, 36} << "";
    QTest::newRow("nothing changed") << "lineEdit" << shown << "1920" << false << hd << "";
}

void TestOutputPages::setSettlesTheFields()
{
    QFETCH(QString, field);
    QFETCH(int, put);
    QFETCH(QString, text);
    QFETCH(bool, advance);
    QFETCH(QList<int>, words);
    QFETCH(QString, refused);

    // A custom id 18 entry opens the custom group at construction, so every row can reach its
    // field without clicking button 14.
    const ResoCfgData before = timing(18, {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36});
    record().ResoCfg[0] = before;
    auto dlg = makeResoDlg(0);
    // The focus starts on "Set": no field the focus passes is corrected on the way.
    dlg->findChild<QPushButton*>("pushButton")->setFocus();
    // The dialog must be the active window so focus changes, and the finished edits they trigger,
    // happen as they would for an operator.
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QVERIFY(dlg->findChild<QGroupBox*>("groupBox")->isVisible());
    // Only the row that edits H tot needs the totals group open.
    if (advance)
        QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QSignalSpy changed(dlg.get(), &OutputResoDlg::SigResoChanged);
    // putText gives the field its text in the row's manner, and pressAfter then presses "Set" with
    // the same Put value.
    putText(edit(dlg.get(), qPrintable(field)), Put(put), text);
    pressAfter(dlg->findChild<QPushButton*>("pushButton"), Put(put));

    const QVector<Sent> sent = pagehub::sent(*_hub);
    // An empty words list means the row expects refusal. Nothing is sent, no signal fires, the
    // record keeps its words, and exactly one notice names the field.
    if (words.isEmpty()) {
        QVERIFY(sent.isEmpty());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(wordsOf(record().ResoCfg[0]), wordsOf(before));
        QCOMPARE(boxes::countShowing(
                     QStringLiteral("Nothing was sent. Enter a valid value in \"%1\".").arg(refused), dlg.get()),
                 1);
        boxes::closeAll(dlg.get());
        QCOMPARE(edit(dlg.get(), qPrintable(field))->text(), text); // left for the operator to mend
        QVERIFY(!dlg->progress()->timer()->isActive());
        return;
    }
    // A successful "Set" opens no notice and sends one 0x080A, which carries the custom id 18 in
    // byte 1.
    QCOMPARE(boxes::visible(dlg.get()).size(), 0);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x080A));
    QCOMPARE(int(sent[0].p[1]), 18);
    QList<int> got;
    for (int k = 0; k < 9; ++k)
        got << word(sent[0].p, 2 + 2 * k);
    QCOMPARE(got, words);
    QCOMPARE(changed.count(), 1);
    // The fields show what was sent.
    QStringList texts;
    for (const char* name : kTimingEdits)
        texts << edit(dlg.get(), name)->text();
    QCOMPARE(texts.at(0), QString::number(words[0]));
    QCOMPARE(texts.at(1), QString::number(words[1]));
    // The FPS text is read back with rounding. For example, "60.00" gives 6000.5, which becomes
    // 6000, the word sent.
    QCOMPARE(int(texts.at(2).toFloat() * 100.0f + 0.5f), words[2]);
}

void TestOutputPages::fieldsCorrectWhenEditFinishes()
{
    // The record is all zero here, so the custom fields start empty or zero and the record's
    // W_Hact stays 0 throughout.
    auto dlg = makeResoDlg(0);
    QTest::mouseClick(dlg->ModeButton(14), Qt::LeftButton);
    edit(dlg.get(), "lineEdit_2")->setText(QStringLiteral("1080"));
    edit(dlg.get(), "lineEdit_13")->setText(QStringLiteral("30"));

    // Typing alone corrects nothing; Return finishes the edit.
    QLineEdit* hact = edit(dlg.get(), "lineEdit");
    hact->clear();
    QTest::keyClicks(hact, QStringLiteral("5000"));
    QCOMPARE(hact->text(), QStringLiteral("5000"));
    // While the width is still being typed, H tot keeps "0": no correction runs on each key.
    QCOMPARE(edit(dlg.get(), "lineEdit_7")->text(), QStringLiteral("0"));
    // Return finishes the edit. 5000 is clamped to 4352, and the totals and porches are rebuilt
    // from the 1080-line height and the 30 Hz rate typed above.
    QTest::keyClick(hact, Qt::Key_Return);
    const std::pair<const char*, const char*> shown[] = {
        {"lineEdit", "4352"}, {"lineEdit_7", "4560"}, {"lineEdit_9", "16"},  {"lineEdit_11", "128"},
        {"lineEdit_8", "1098"}, {"lineEdit_10", "6"}, {"lineEdit_12", "6"}, {"lineEdit_13", "30"},
    };
    for (const auto& s : shown)
        QCOMPARE(edit(dlg.get(), s.first)->text(), QString::fromLatin1(s.second));

    // The rate is rewritten with two decimals.
    QLineEdit* fps = edit(dlg.get(), "lineEdit_13");
    fps->clear();
    QTest::keyClicks(fps, QStringLiteral("200"));
    QTest::keyClick(fps, Qt::Key_Return);
    // 4560 x 1098 is 5,006,880 pixels per frame, and 594,000,000 / 5,006,880 is about 118.637. The
    // requested 200 is lowered to that and written with two decimals.
    QCOMPARE(fps->text(), QStringLiteral("118.64")); // 4560 x 1098 at most 594 MHz

    // With "Advance" the totals' own rules run: Hbp 21 becomes 16.
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QLineEdit* hbp = edit(dlg.get(), "lineEdit_11");
    hbp->clear();
    QTest::keyClicks(hbp, QStringLiteral("21"));
    QTest::keyClick(hbp, Qt::Key_Return);
    // With the totals group open, a typed Hbp of 21 is brought to 16 by the totals' own rule.
    QCOMPARE(hbp->text(), QStringLiteral("16"));

    // Nothing is stored or sent by a correction.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    // Corrections only change the fields. The record's width is still the 0 it started with.
    QCOMPARE(record().ResoCfg[0].W_Hact, quint16(0));
}

void TestOutputPages::advanceWithoutRoomAtTheClockIsRefused()
{
    // With "Advance", a frame rate at which the pixel clock leaves no active
    // width: the fields stay as they are, a message names the limit, and
    // "Set" sends the timing as it stood.
    auto dlg = makeResoDlg(0);
    QTest::mouseClick(dlg->ModeButton(14), Qt::LeftButton);
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    // setText fills all nine fields without finishing any edit. Only the Return below triggers a
    // correction, the one that is refused.
    const std::pair<const char*, const char*> typed[] = {
        {"lineEdit", "1920"}, {"lineEdit_2", "1080"}, {"lineEdit_13", "121"}, {"lineEdit_7", "4400"},
        {"lineEdit_9", "128"}, {"lineEdit_11", "512"}, {"lineEdit_8", "6934"}, {"lineEdit_10", "5"},
        {"lineEdit_12", "36"},
    };
    for (const auto& t : typed)
        edit(dlg.get(), t.first)->setText(QString::fromLatin1(t.second));
    QLineEdit* hact = edit(dlg.get(), "lineEdit");
    hact->setFocus();
    QTest::keyClick(hact, Qt::Key_Return);
    // After the refusal every field still shows exactly what was typed.
    for (const auto& t : typed)
        QCOMPARE(edit(dlg.get(), t.first)->text(), QString::fromLatin1(t.second));
    QCOMPARE(boxes::countShowing(QStringLiteral("The pixel clock limit (594 MHz) leaves no active size: the timing "
                                                "is kept as it was"),
                                 dlg.get()),
             1);
    boxes::closeAll(dlg.get());
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // "Set" afterwards sends the fields as they stand. The record takes H tot 4400 and Hact 1920
    // from them, and one send goes out.
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QCOMPARE(record().ResoCfg[0].W_Htotal, quint16(4400));
    QCOMPARE(record().ResoCfg[0].W_Hact, quint16(1920));
    QCOMPARE(pagehub::sent(*_hub).size(), 1);
}

// With "Advance" the totals decide the active size; what they leave is kept
// inside 640..4352 x 640..2176, and "Set" sends it so. Each step is typed
// and finished with Return ("Advance" is clicked), then checked against
// what its field shows (a null text: not checked).
void TestOutputPages::advanceKeepsTheActiveSizeInRange_data()
{
    QTest::addColumn<QStringList>("steps"); // "field=typed=shown", or "Advance"
    QTest::addColumn<QList<int>>("words");  // Hact, Vact, FPS x 100, H tot, H Sync, Hbp, V tot, V Sync, Vbp sent

    using W = QList<int>;
    // Common first steps: type the 1080p60 base. The rate comes back as "60.00" because a finished
    // rate entry is written with two decimals.
    const QStringList hd{"lineEdit=1920=1920", "lineEdit_2=1080=1080", "lineEdit_13=60=60.00"};
    const QStringList hd120{"lineEdit=1920=1920", "lineEdit_2=1080=1080", "lineEdit_13=120=120.00"};
    // The sequence as it was reported: the height once came out as 4632.
    QTest::newRow("V tot 9999, then Vact: 2176, not 4634")
        << hd + QStringList{"Advance", "lineEdit_8=9999=4652", "lineEdit_2=1080=2176", "lineEdit_8=1125=2192",
                            "lineEdit_2=1080=2174"}
        << W{1920, 2174, 6000, 2128, 16, 128, 2192, 6, 6};
    // H tot 9999 is shown as 9016. Finishing the width afterwards gives the top width 4352, not
    // 8808, and the record then sends 4352.
    QTest::newRow("H tot 9999, then Hact: 4352, not 8808")
        << hd + QStringList{"Advance", "lineEdit_7=9999=9016", "lineEdit=1920=4352"}
        << W{4352, 1080, 6000, 9016, 16, 128, 1098, 6, 6};
    // At 120 Hz the smallest V tot the field accepts shows as 656. The later height entry then
    // stays at the bottom of the range, 640, instead of dropping to 638.
    QTest::newRow("Vact 640 with the smallest V tot: 640, not 638")
        << hd120 + QStringList{"lineEdit_2=640=640", "Advance", "lineEdit_8=0=656", "lineEdit_2=640=640"}
        << W{1920, 640, 12000, 2128, 16, 128, 656, 6, 6};
    // Likewise for width: the smallest H tot shows as 848, and the width entered afterwards stays
    // at 640 instead of 592.
    QTest::newRow("Hact 640 with the smallest H tot: 640, not 592")
        << hd120 + QStringList{"lineEdit=640=640", "Advance", "lineEdit_7=0=848", "lineEdit=640=640"}
        << W{640, 1080, 12000, 848, 16, 176, 1146, 6, 54};
    QTest::newRow("inside the range the totals decide as before")
        << hd + QStringList{"Advance", "lineEdit_8=1200=1200", "lineEdit_2=1080=1182"}
        << W{1920, 1182, 6000, 2128, 16, 128, 1200, 6, 6};
}

void TestOutputPages::advanceKeepsTheActiveSizeInRange()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, words);

    // Seeded as custom so the group is open. Steps without "Advance" edit the active size and rate
    // only.
    record().ResoCfg[0] = timing(18, {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36});
    auto dlg = makeResoDlg(0);
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    for (const QString& step : steps) {
        if (step == QLatin1String("Advance")) {
            QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
            continue;
        }
        // A step splits into field name, text to type and text expected afterwards. typeInto both
        // types the text and finishes the entry.
        const QStringList part = step.split(QLatin1Char('='));
        QLineEdit* field = edit(dlg.get(), qPrintable(part[0]));
        typeInto(field, part[1]);
        QVERIFY2(field->text() == part[2], qPrintable(QStringLiteral("%1 shows %2").arg(step, field->text())));
    }
    // No step may leave a notice open, and "Set" must open none either.
    QCOMPARE(boxes::visible(dlg.get()).size(), 0);
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton"), Qt::LeftButton);

    QCOMPARE(boxes::visible(dlg.get()).size(), 0);
    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x080A));
    QList<int> got;
    for (int k = 0; k < 9; ++k)
        got << word(sent[0].p, 2 + 2 * k);
    QCOMPARE(got, words);
}

void TestOutputPages::eachEntryIsCorrectedOnce_data()
{
    // "fields" holds the nine starting texts in kTimingEdits order. For refused rows, every field
    // is expected to keep them after the edit.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");  // the edited field after the first edit
    QTest::addColumn<QString>("second"); // and after the same text typed again
    QTest::addColumn<bool>("refused");

    // 5.94e8 / (121 x 6934) = 707 leaves 3 pixels: no width.
    QTest::newRow("Hact refused at the clock")
        << QStringList{"1920", "1080", "121", "4400", "128", "512", "6934", "5", "36"} << "lineEdit" << "1920"
        << "1920" << "1920" << true;
    // 5.94e8 / (121 x 9999) = 490 holds not even the sync and back porch.
    QTest::newRow("Vact refused at the clock")
        << QStringList{"1920", "1080", "121", "9999", "44", "148", "1125", "128", "512"} << "lineEdit_2" << "1080"
        << "1080" << "1080" << true;
    // The correction rounds the sync and back porch down, so running it again
    // on its own result widens the active size: 1944, then 1952.
    QTest::newRow("Hact taken from the totals")
        << QStringList{"1920", "1080", "60", "2200", "44", "148", "1125", "5", "36"} << "lineEdit" << "1920"
        << "1944" << "1952" << false;
}

void TestOutputPages::eachEntryIsCorrectedOnce()
{
    // With "Advance", Qt reports a finished entry on Return and again when the
    // focus leaves the field, as it does when the refusal's notice opens: one
    // edit is corrected once and gives one notice; the next edit gives its own.
    QFETCH(QStringList, fields);
    QFETCH(QString, edited);
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);

    auto dlg = makeResoDlg(0);
    QTest::mouseClick(dlg->ModeButton(14), Qt::LeftButton);
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    // setText only loads the starting values; none of these counts as a finished entry.
    for (int k = 0; k < fields.size(); ++k)
        edit(dlg.get(), kTimingEdits[k])->setText(fields[k]);
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QLineEdit* field = edit(dlg.get(), qPrintable(edited));
    // Refused rows expect exactly one notice per edit; accepted rows expect none at all.
    const int notice = refused ? 1 : 0;
    const auto notices = [&] {
        return boxes::countShowing(QStringLiteral("The pixel clock limit (594 MHz) leaves no active size: the timing "
                                                  "is kept as it was"),
                                   dlg.get());
    };
    const auto texts = [&] {
        QStringList shown;
        for (const char* name : kTimingEdits)
            shown << edit(dlg.get(), name)->text();
        return shown;
    };
    // The focus leaves the field: the notice takes it when one is open.
    const auto leave = [&] {
        const QList<CustomMsgBox*> open = boxes::visible(dlg.get());
        if (open.isEmpty())
            dlg->findChild<QPushButton*>("pushButton_2")->setFocus();
        else
            open.first()->activateWindow();
    };
    // Closes any notice and gives the dialog and the field the focus again. QTRY_VERIFY waits
    // because activation and focus arrive through queued events.
    const auto comeBack = [&] {
        boxes::closeAll(dlg.get());
        dlg->activateWindow();
        QTRY_VERIFY(dlg->isActiveWindow());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
    };

    // First edit: the field shows the row's "first" text. For refused rows, none of the nine
    // fields moves.
    typeInto(field, typed);
    QCOMPARE(field->text(), first);
    QCOMPARE(notices(), notice);
    const QStringList corrected = texts();
    if (refused)
        QCOMPARE(corrected, fields);
    // Leaving finishes the same entry a second time. The notice count and every field must stay as
    // the first finish left them.
    leave();
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(notices(), notice);
    QCOMPARE(texts(), corrected);

    // Coming back and leaving without typing is no edit either.
    comeBack();
    leave();
    QTRY_VERIFY(!field->hasFocus());
    // comeBack closed the notice and no new text was typed, so no new notice appears.
    QCOMPARE(notices(), 0);
    QCOMPARE(texts(), corrected);

    // The same text typed again is a new edit.
    comeBack();
    typeInto(field, typed);
    // Typing the same text again is a new entry and is corrected anew. For the accepted row this
    // runs on the already corrected totals and gives 1952.
    QCOMPARE(field->text(), second);
    QCOMPARE(notices(), notice);
    leave();
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(notices(), notice);
    QCOMPARE(field->text(), second);

    boxes::closeAll(dlg.get());
    // No correction in this slot sends anything; only "Set" does.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestOutputPages::reportRefillsFields()
{
    auto dlg = makeResoDlg(2); // AUX 2 = record entry 3
    QTest::mouseClick(dlg->ModeButton(14), Qt::LeftButton);
    edit(dlg.get(), "lineEdit")->setText(QStringLiteral("1234")); // an unsaved edit

    // The report for output 2 refills every field from the record, overwriting the unsaved "1234".
    // The rate 5994 is shown as "59.94", and the custom button stays checked with its group open.
    report(sim::kRepOutputTiming, timingReport(2, 18, {1280, 720, 5994, 1650, 40, 220, 750, 5, 20}));
    const std::pair<const char*, const char*> shown[] = {
        {"lineEdit", "1280"}, {"lineEdit_2", "720"}, {"lineEdit_13", "59.94"}, {"lineEdit_7", "1650"},
        {"lineEdit_9", "40"}, {"lineEdit_11", "220"}, {"lineEdit_8", "750"},   {"lineEdit_10", "5"},
        {"lineEdit_12", "20"},
    };
    for (const auto& s : shown)
        QCOMPARE(edit(dlg.get(), s.first)->text(), QString::fromLatin1(s.second));
    QVERIFY(dlg->ModeButton(14)->isChecked());
    QVERIFY(dlg->findChild<QGroupBox*>("groupBox")->isVisible());

    // A report of another output refills the edited one from the record too.
    edit(dlg.get(), "lineEdit")->setText(QStringLiteral("999"));
    // Output 0's report does not target this dialog, yet the edited field still returns to 1280
    // from ResoCfg[3], and the unsaved "999" is lost.
    report(sim::kRepOutputTiming, timingReport(0, 9, {3840, 2160, 6000, 4400, 88, 296, 2250, 10, 72}));
    QCOMPARE(edit(dlg.get(), "lineEdit")->text(), QStringLiteral("1280"));

    // A standard mode reported for the edited output closes the group.
    report(sim::kRepOutputTiming, timingReport(2, 6, {3840, 2160, 3000, 4400, 88, 296, 2250, 10, 72}));
    QVERIFY(dlg->ModeButton(6)->isChecked());
    QVERIFY(dlg->findChild<QGroupBox*>("groupBox")->isHidden());
    // A reported rate of 3000 is shown as "30", with no trailing zeros, unlike a finished entry,
    // which is written with two decimals.
    QCOMPARE(edit(dlg.get(), "lineEdit_13")->text(), QStringLiteral("30"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestOutputPages::idOutsideTableChecksNoMode()
{
    auto dlg = makeResoDlg(0);
    // Ids 15, 25 and 255 each leave every button unchecked and the custom group hidden, while the
    // record keeps the reported id.
    for (quint8 id : {quint8(15), quint8(25), quint8(255)}) {
        report(sim::kRepOutputTiming, timingReport(0, id, {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36}));
        for (int i = 0; i < OutputResoDlg::kModeButtonCount; ++i)
            QVERIFY2(!dlg->ModeButton(i)->isChecked(), qPrintable(QStringLiteral("id %1 button %2").arg(id).arg(i)));
        QVERIFY(dlg->findChild<QGroupBox*>("groupBox")->isHidden());
        QCOMPARE(record().ResoCfg[0].DW_ResoId, quint32(id)); // shown as no mode, not repaired here
    }
    // Id 14 checks button 14, the same button that id 18 checks in reportRefillsFields.
    report(sim::kRepOutputTiming, timingReport(0, 14, {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36}));
    QVERIFY(dlg->ModeButton(14)->isChecked());
}

void TestOutputPages::keySettingsReportEndsProgress()
{
    auto dlg = makeResoDlg(0);
    QTest::mouseClick(dlg->ModeButton(3), Qt::LeftButton);
    QVERIFY(dlg->progress()->timer()->isActive());
    // The ticks are called directly. Two calls raise the count from 0 to 2 before the report ends
    // the run.
    dlg->updateProgressDialog();
    dlg->updateProgressDialog();
    QCOMPARE(dlg->progress()->count(), 2);

    // The key-settings report ends it, whatever it carries.
    sim::Payload keys = sim::blankPayload();
    // An all-blank key-settings report is enough. The run stops with count 100, the progress
    // dialog hidden and no timeout notice.
    report(sim::kRepKeying, keys);
    QVERIFY(!dlg->progress()->timer()->isActive());
    QCOMPARE(dlg->progress()->count(), 100);
    QVERIFY(!dlg->progress()->dialog()->isVisible());
    QCOMPARE(boxes::countShowing(QStringLiteral("Change Output Resolution Timeout"), dlg.get()), 0);

    // A new run restarts the count.
    QTest::mouseClick(dlg->ModeButton(4), Qt::LeftButton);
    QCOMPARE(dlg->progress()->count(), 0);
    QVERIFY(dlg->progress()->timer()->isActive());
}

void TestOutputPages::offLineRecordWrittenThenTimeOut()
{
    // With the on-line flag cleared, the click still writes ResoCfg[5] for option 4, but no send
    // leaves the hub.
    bMOnLine = false;
    auto dlg = makeResoDlg(4);
    QTest::mouseClick(dlg->ModeButton(10), Qt::LeftButton);
    QVERIFY(pagehub::sent(*_hub).isEmpty()); // stopped by the on-line gate
    QCOMPARE(record().ResoCfg[5].DW_ResoId, 10u);

    dlg->progress()->timer()->stop(); // the ticks are driven here
    // 99 ticks bring the count to 99 without a timeout notice.
    for (int i = 0; i < 99; ++i)
        dlg->updateProgressDialog();
    QCOMPARE(dlg->progress()->count(), 99);
    QCOMPARE(boxes::countShowing(QStringLiteral("Change Output Resolution Timeout"), dlg.get()), 0);
    dlg->updateProgressDialog(); // the 100th tick: 10 s
    QCOMPARE(dlg->progress()->count(), 100);
    QVERIFY(!dlg->progress()->dialog()->isVisible());
    // The timeout opens one notice, with a "Tips" label. The record keeps id 10: the timeout does
    // not undo the change.
    QCOMPARE(boxes::countShowing(QStringLiteral("Change Output Resolution Timeout"), dlg.get()), 1);
    for (CustomMsgBox* box : boxes::visible(dlg.get()))
        QVERIFY(boxes::labels(box).contains(QStringLiteral("Tips")));
    QCOMPARE(record().ResoCfg[5].DW_ResoId, 10u);
    boxes::closeAll(dlg.get());
}

void TestOutputPages::languageChangeRenamesCustomButton()
{
    auto dlg = makeResoDlg(0);
    // The translator covers only the custom name and the PGM title, so a standard name can only
    // stay as it is.
    TableTranslator translator({{"OutputResoDlg", "Custom Reso.", QStringLiteral("自定义分辨率")},
                                {"OutputResoDlg", "PGM Resolution", QStringLiteral("PGM 分辨率")}});
    QCoreApplication::installTranslator(&translator);
    // The language change is delivered as an event, so the renaming only happens once events are
    // processed.
    QCoreApplication::processEvents(); // delivers the language change
    QCOMPARE(mResoData[18].Name, QStringLiteral("自定义分辨率"));
    QCOMPARE(dlg->ModeButton(14)->text(), QStringLiteral("自定义分辨率"));
    QVERIFY(labelTexts(dlg->GetTitleBar()).contains(QStringLiteral("PGM 分辨率")));
    QCOMPARE(dlg->ModeButton(9)->text(), QStringLiteral("3840 x 2160 60Hz")); // standard names stay
    // Removing the translator and processing events again brings back the source text on button
    // 14.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(dlg->ModeButton(14)->text(), QStringLiteral("Custom Reso."));
}

// ---------------------------------------------------------------------------
// Output parameters and the OUTPUT page

void TestOutputPages::paramSettingsWriteAndSend_data()
{
    // "byte" follows the record's order on the wire. Bytes 0..2 hold PGM colour space, range and
    // mode; AUX n uses byte 2 + n for colour space, 6 + n for range and 10 + n for mode. For
    // example, AUX 2 YUV444 goes in byte 4, AUX 1 range in 7, AUX 3 mode in 13 and AUX 4 mode in
    // 14.
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("byte");  // payload byte of 0x081A that carries the setting
    QTest::addColumn<int>("value");
    QTest::newRow("PGM RGB444") << 0 << "pushButton" << 0 << 0;
    QTest::newRow("PGM YUV444") << 0 << "pushButton_2" << 0 << 1;
    QTest::newRow("PGM 0-255") << 0 << "pushButton_5" << 1 << 0;
    QTest::newRow("PGM 16-235") << 0 << "pushButton_6" << 1 << 1;
    QTest::newRow("PGM HDMI Mode") << 0 << "pushButton_3" << 2 << 1;
    QTest::newRow("PGM DVI Mode") << 0 << "pushButton_4" << 2 << 0;
    QTest::newRow("AUX 2 YUV444") << 2 << "pushButton_2" << 4 << 1;
    QTest::newRow("AUX 1 16-235") << 1 << "pushButton_6" << 7 << 1;
    QTest::newRow("AUX 4 DVI Mode") << 4 << "pushButton_4" << 14 << 0;
    QTest::newRow("AUX 3 HDMI Mode") << 3 << "pushButton_3" << 13 << 1;
}

void TestOutputPages::paramSettingsWriteAndSend()
{
    QFETCH(int, target);
    QFETCH(QString, button);
    QFETCH(int, byte);
    QFETCH(int, value);

    // Every byte different from the value a button writes, so each lands where it belongs.
    MachineData& d = record();
    // value ^ 1 is the other of 0 and 1, so the one byte the click writes is the only one holding
    // "value".
    d.B_HdmiColorSpace = d.B_RgbLimited = d.B_ResoMode = quint8(value ^ 1);
    for (int a = 0; a < 4; ++a)
        d.B_AuxColorSpace[a] = d.B_AuxRgbLimited[a] = d.B_AuxResoMode[a] = quint8(value ^ 1);
    // A deep colour value that no send byte may carry, checked by the 0x55 tail below.
    d.B_DeepColor = 7;

    KOV_OutputParamSet panel(nullptr, _hub.get());
    panel.show();
    // Five targets: Program, then AUX1..AUX4. Moving with Down keys selects the target, and
    // selecting alone sends nothing.
    auto* combo = panel.findChild<QComboBox*>("comboBox");
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->itemText(0), QStringLiteral("Program"));
    QCOMPARE(combo->itemText(3), QStringLiteral("AUX3"));
    combo->setFocus();
    for (int i = 0; i < target; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), target);
    QVERIFY(pagehub::sent(*_hub).isEmpty()); // choosing the target sends nothing

    // One click writes the chosen target's byte in the record and sends all fifteen bytes of
    // 0x081A.
    QTest::mouseClick(panel.findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(panel.findChild<QPushButton*>(button)->isChecked());

    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x081A));
    // Colour space, range and mode of PGM, then the AUX colour spaces, ranges, modes.
    for (int k = 0; k < 15; ++k)
        QCOMPARE(int(sent[0].p[std::size_t(k)]), k == byte ? value : (value ^ 1));
    for (int k = 15; k < 32; ++k)
        QCOMPARE(int(sent[0].p[std::size_t(k)]), 0x55); // the deep colour flag is not sent
    // These record members are listed in the same order as the payload bytes, so index k here
    // matches byte k on the wire.
    const quint8 fields[15] = {d.B_HdmiColorSpace,   d.B_RgbLimited,       d.B_ResoMode,
                               d.B_AuxColorSpace[0], d.B_AuxColorSpace[1], d.B_AuxColorSpace[2],
                               d.B_AuxColorSpace[3], d.B_AuxRgbLimited[0], d.B_AuxRgbLimited[1],
                               d.B_AuxRgbLimited[2], d.B_AuxRgbLimited[3], d.B_AuxResoMode[0],
                               d.B_AuxResoMode[1],   d.B_AuxResoMode[2],   d.B_AuxResoMode[3]};
    for (int k = 0; k < 15; ++k)
        QCOMPARE(int(fields[k]), k == byte ? value : (value ^ 1));

    // Sent again even when nothing changes.
    QTest::mouseClick(panel.findChild<QPushButton*>(button), Qt::LeftButton);
    // A second click of the same checked button sends a second 0x081A.
    QCOMPARE(pagehub::sent(*_hub).size(), 2);
}

void TestOutputPages::paramButtonsFollowGlobalReport()
{
    KOV_OutputParamSet panel(nullptr, _hub.get());
    panel.show();
    auto button = [&](const char* name) { return panel.findChild<QPushButton*>(name)->isChecked(); };

    // PGM YUV444, 16-235, DVI; AUX 1 RGB444, 0-255, HDMI.
    sim::Payload g = sim::blankPayload();
    g[0] = 0;
    g[15] = 1;
    g[16] = 1;
    g[18] = 0;
    g[26] = 0x15; // AUX 1 colour space 0, AUX 2..4 1
    g[27] = 0x00;
    g[28] = 0x40; // AUX 1 HDMI
    report(sim::kRepGlobal, g);
    QVERIFY(button("pushButton_2") && !button("pushButton"));
    QVERIFY(button("pushButton_6") && !button("pushButton_5"));
    QVERIFY(button("pushButton_4") && !button("pushButton_3"));

    // Switching the target re-checks from the AUX 1 bytes, sending nothing.
    auto* combo = panel.findChild<QComboBox*>("comboBox");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    // Moving to AUX 1 rechecks all three pairs from the AUX 1 record bytes: RGB444, 0-255 and
    // HDMI.
    QVERIFY(button("pushButton") && !button("pushButton_2"));
    QVERIFY(button("pushButton_5") && !button("pushButton_6"));
    QVERIFY(button("pushButton_3") && !button("pushButton_4"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // A byte other than 0 or 1 leaves its pair as it was.
    record().B_AuxColorSpace[1] = 2;
    record().B_AuxRgbLimited[1] = 1;
    record().B_AuxResoMode[1] = 9;
    // At AUX 2, colour space 2 and mode 9 leave RGB444 and HDMI checked from AUX 1, while range 1
    // flips the range pair to 16-235.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 2);
    QVERIFY(button("pushButton") && !button("pushButton_2"));
    QVERIFY(button("pushButton_6") && !button("pushButton_5"));
    QVERIFY(button("pushButton_3") && !button("pushButton_4"));
}

void TestOutputPages::resoButtonsOpenAndCloseTheDialog()
{
    KOV_OutputParamSet panel(nullptr, _hub.get());
    // The width gives the five resolution buttons room for two rows: PGM, AUX1 and AUX2, then AUX3
    // and AUX4 under the first two.
    panel.resize(1200, 300);
    panel.show();
    const char* texts[] = {"PGM Resolution", "AUX1 Resolution", "AUX2 Resolution", "AUX3 Resolution",
                           "AUX4 Resolution"};
    for (int i = 0; i < KOV_OutputParamSet::kResoButtonCount; ++i) {
        QPushButton* b = panel.ResoButton(i);
        QCOMPARE(b->objectName(), QString::number(i));
        QCOMPARE(b->text(), QString::fromLatin1(texts[i]));
        QVERIFY(b->height() >= 32);
    }
    // PGM AUX1 AUX2 / AUX3 AUX4.
    QCOMPARE(panel.ResoButton(1)->y(), panel.ResoButton(0)->y());
    QCOMPARE(panel.ResoButton(2)->y(), panel.ResoButton(0)->y());
    QVERIFY(panel.ResoButton(3)->y() > panel.ResoButton(0)->y());
    QCOMPARE(panel.ResoButton(3)->x(), panel.ResoButton(0)->x());
    QCOMPARE(panel.ResoButton(4)->x(), panel.ResoButton(1)->x());

    OutputResoDlg* dlg = panel.GetOutputResoDlg();
    // Limited to direct children because the resolution dialog also has a group named "groupBox".
    auto* group = panel.findChild<QGroupBox*>("groupBox", Qt::FindDirectChildrenOnly);
    QVERIFY(dlg->isHidden());
    // The AUX3 button opens the dialog with option 3, and its title changes to AUX3. The panel's
    // group and all five buttons are hidden while the dialog is open.
    QTest::mouseClick(panel.ResoButton(3), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QVERIFY(group->isHidden());
    for (int i = 0; i < KOV_OutputParamSet::kResoButtonCount; ++i)
        QVERIFY(panel.ResoButton(i)->isHidden());
    QCOMPARE(dlg->ResoOption(), 3);
    QVERIFY(labelTexts(dlg->GetTitleBar()).contains(QStringLiteral("AUX3Resolution")));

    // The title bar keeps a single push button, its close button. Closing hides the dialog and
    // shows the panel's group and buttons again.
    QTest::mouseClick(dlg->GetTitleBar()->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(dlg->isHidden());
    QVERIFY(group->isVisible());
    for (int i = 0; i < KOV_OutputParamSet::kResoButtonCount; ++i)
        QVERIFY(panel.ResoButton(i)->isVisible());
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestOutputPages::outputFrameFollowsTimingAndModes()
{
    KOV_OpSetDlg page(nullptr, _hub.get());
    page.resize(1400, 900);
    page.show();
    PaintCellCtrl* canvas = page.GetPaintCellCtrl();
    // The OUTPUT page shows one output cell, the program frame, and no layer cells. It starts at
    // 1920 x 1080 and locked.
    PicVideoCell* frame = canvas->GetOutputCell(0);
    QVERIFY(frame);
    QVERIFY(!canvas->GetLayerCell(0));
    QCOMPARE(frame->GetShowRect(), QRect(0, 0, 1920, 1080));
    QVERIFY(frame->mbLock);
    QCOMPARE(frame->mRatioH, 8.0);

    // The device's PGM timing report sets the frame from the record's size.
    report(sim::kRepOutputTiming, timingReport(0, 18, {1280, 720, 6000, 1650, 40, 220, 750, 5, 20}));
    QCOMPARE(frame->GetShowRect(), QRect(0, 0, 1280, 720));
    // An empty size leaves the frame as it is.
    report(sim::kRepOutputTiming, timingReport(0, 18, {0, 0, 6000, 1650, 40, 220, 750, 5, 20}));
    QCOMPARE(frame->GetShowRect(), QRect(0, 0, 1280, 720));

    // A mode chosen for PGM resizes it at once, from the table.
    KOV_OutputParamSet* panel = page.GetOutputParamSet();
    OutputResoDlg* dlg = panel->GetOutputResoDlg();
    QTest::mouseClick(panel->ResoButton(0), Qt::LeftButton);
    // Button 9 is the 3840 x 2160 60Hz row, so the frame takes that size from the table, not from
    // the record's words.
    QTest::mouseClick(dlg->ModeButton(9), Qt::LeftButton);
    QCOMPARE(frame->GetShowRect(), QRect(0, 0, 3840, 2160));

    // A mode for an AUX output re-applies the PGM frame from the PGM id; an
    // id beyond the table shows row 0 and is left in the record.
    record().ResoCfg[0].DW_ResoId = 25;
    // Switching the same dialog to AUX 1 makes the next mode click a change for AUX 1, which still
    // re-applies the PGM frame.
    dlg->SetResoOption(1);
    QTest::mouseClick(dlg->ModeButton(6), Qt::LeftButton);
    QCOMPARE(frame->GetShowRect(), QRect(0, 0, 1920, 1080));
    QCOMPARE(record().ResoCfg[0].DW_ResoId, 25u);

    page.UiRefreshAll(); // the record's size (0 x 0 here) keeps the frame
    QCOMPARE(frame->GetShowRect(), QRect(0, 0, 1920, 1080));
    // A non-zero record size is applied as it stands on refresh, even one that matches no table
    // row.
    record().ResoCfg[0].W_Hact = 3000;
    record().ResoCfg[0].W_Vact = 1000;
    page.UiRefreshAll();
    QCOMPARE(frame->GetShowRect(), QRect(0, 0, 3000, 1000));
}

void TestOutputPages::outputPageKeepsEscapeAndIgnoresDrops()
{
    KOV_OpSetDlg page(nullptr, _hub.get());
    page.resize(1400, 900);
    page.show();
    // Waiting for exposure makes sure the Escape key reaches a shown window, so staying visible is
    // meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::keyClick(&page, Qt::Key_Escape);
    QVERIFY(page.isVisible());

    QMimeData info;
    // Eight bytes under the drag-info MIME type. The page accepts this, while plain text is
    // refused at drag enter.
    info.setData(QString::fromLatin1(kDragInfoMimeType), QByteArray(8, '\0'));
    QMimeData text;
    text.setText(QStringLiteral("no input"));
    const QPoint at(200, 200);

    QDragEnterEvent enterInfo(at, Qt::MoveAction | Qt::CopyAction, &info, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &enterInfo);
    QVERIFY(enterInfo.isAccepted());
    QDragEnterEvent enterText(at, Qt::MoveAction | Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &enterText);
    QVERIFY(!enterText.isAccepted());

    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, &info, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &move);
    QVERIFY(move.isAccepted());
    // A move over the page settles on MoveAction out of the offered Move and Copy actions.
    QCOMPARE(move.dropAction(), Qt::MoveAction);

    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &info, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &drop);
    QVERIFY(drop.isAccepted());
    // The canvas leaves drops to the page: no layer cell, nothing sent.
    QVERIFY(!page.GetPaintCellCtrl()->acceptDrops());
    QVERIFY(!page.GetPaintCellCtrl()->GetLayerCell(0));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

// ---------------------------------------------------------------------------
// AUX page

void TestOutputPages::auxCellsAtConstruction()
{
    KOV_AuxSetDlg page(nullptr, _hub.get());
    page.resize(1000, 600);
    page.show();
    QCOMPARE(page.objectName(), QStringLiteral("KOV_AuxSetDlg"));
    PaintCellCtrl* canvas = page.GetPaintCellCtrl();
    // Each AUX cell is 4352 x 2176, with a 100-unit gap between cells: 4352 + 100 = 4452 and 2176
    // + 100 = 2276 give the top-left corners of the other three.
    const QPoint corners[] = {{0, 0}, {4452, 0}, {0, 2276}, {4452, 2276}};
    for (int k = 0; k < 4; ++k) {
        PicVideoCell* cell = canvas->GetLayerCell(k);
        QVERIFY(cell);
        QCOMPARE(cell->GetShowRect(), QRect(corners[k], QSize(4352, 2176)));
        QVERIFY(cell->mbLock);
        QVERIFY(cell->mbOpened);
        QCOMPARE(cell->mRatioH, 11.0);
        // With an all-zero record, each of the four cells names Input 1:HDMI as its source.
        QCOMPARE(cell->mCaption, QStringLiteral("AUX %1: Input 1:HDMI").arg(k + 1));
        QCOMPARE(cell->mbSelected, k == 0); // the first open cell holds the selection
    }
    QVERIFY(!canvas->GetLayerCell(4));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestOutputPages::auxCellsFollowReports_data()
{
    // AUX n is layer cell n - 1 and record entry n + 1. The report's own size only counts for the
    // custom id 18.
    QTest::addColumn<int>("output");  // AUX 1..4
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("custom");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("idAfter");
    QTest::newRow("AUX 2 at 3840 x 2160 60Hz") << 2 << 9 << QSize(1280, 720) << QSize(3840, 2160) << 9;
    QTest::newRow("AUX 2 custom 1280 x 720") << 2 << 18 << QSize(1280, 720) << QSize(1280, 720) << 18;
    // Unlike the dialog and the OUTPUT page, this path writes 0 over an id beyond the table, and
    // the cell takes 1920 x 1080.
    QTest::newRow("AUX 3 id 25 reset to 0") << 3 << 25 << QSize(1280, 720) << QSize(1920, 1080) << 0;
    QTest::newRow("AUX 4 at 1920 x 1200 60Hz") << 4 << 3 << QSize(1280, 720) << QSize(1920, 1200) << 3;
    // Id 16 is a table row without a size, so the cell keeps its starting 4352 x 2176.
    QTest::newRow("AUX 1 empty row keeps its size") << 1 << 16 << QSize(1280, 720) << QSize(4352, 2176) << 16;
}

void TestOutputPages::auxCellsFollowReports()
{
    QFETCH(int, output);
    QFETCH(int, id);
    QFETCH(QSize, custom);
    QFETCH(QSize, size);
    QFETCH(int, idAfter);
    KOV_AuxSetDlg page(nullptr, _hub.get());
    page.resize(1000, 600);
    page.show();
    const int k = output - 1;
    // The starting rectangle's corner is where the resized cell must stay. Only its size follows
    // the report.
    const QPoint corner = KOV_AuxSetDlg::InitialCellRect(k).topLeft();

    report(sim::kRepOutputTiming, timingReport(output, quint8(id), {quint16(custom.width()),
                                                                    quint16(custom.height()), 6000, 0, 0, 0, 0, 0, 0}));
    PicVideoCell* cell = page.GetPaintCellCtrl()->GetLayerCell(k);
    QCOMPARE(cell->GetShowRect(), QRect(corner, size));
    QCOMPARE(int(record().ResoCfg[k + 2].DW_ResoId), idAfter);
    QVERIFY(cell->mbLock);

    // The global report's AUX sources become the captions.
    record().InputPortCfg[6].DW_PortType = 17; // slot 6 holds DP 6
    // Bytes 10..13 give the sources of AUX 1..4. Values 0, 17, 9 and 30 lead to the four captions
    // checked below; the cells keep their size.
    sim::Payload g = sim::blankPayload();
    g[0] = 0;
    g[10] = 0;
    g[11] = 17;
    g[12] = 9;
    g[13] = 30;
    report(sim::kRepGlobal, g);
    QCOMPARE(page.GetPaintCellCtrl()->GetLayerCell(0)->mCaption, QStringLiteral("AUX 1: Input 1:HDMI"));
    QCOMPARE(page.GetPaintCellCtrl()->GetLayerCell(1)->mCaption, QStringLiteral("AUX 2: Input 7:DP"));
    QCOMPARE(page.GetPaintCellCtrl()->GetLayerCell(2)->mCaption, QStringLiteral("AUX 3: Input 10:SDI"));
    QCOMPARE(page.GetPaintCellCtrl()->GetLayerCell(3)->mCaption, QStringLiteral("AUX 4: Input 1:"));
    QCOMPARE(cell->GetShowRect(), QRect(corner, size));

    // A port type reported afterwards renames the caption: slot 2 now holds SDI 2.
    sim::Payload signal = sim::blankPayload();
    // The AUX 3 source is still 9. Once this report sets slot 2's type to it, the caption names
    // input 3 instead of input 10.
    signal[0] = 9;
    signal[1] = 2;
    report(sim::kRepInputSignal, signal);
    QCOMPARE(page.GetPaintCellCtrl()->GetLayerCell(2)->mCaption, QStringLiteral("AUX 3: Input 3:SDI"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestOutputPages::auxResoChanged()
{
    KOV_AuxSetDlg page(nullptr, _hub.get());
    page.resize(1000, 600);
    page.show();
    PaintCellCtrl* canvas = page.GetPaintCellCtrl();
    // PGM is given an id as well, to show that option 0 below ignores it.
    record().ResoCfg[3].DW_ResoId = 9;  // AUX 2
    record().ResoCfg[4].DW_ResoId = 25; // AUX 3, beyond the table
    record().ResoCfg[0].DW_ResoId = 3;  // PGM

    page.On_SigResoChanged(0); // the program output's change does not touch the AUX cells
    for (int k = 0; k < 4; ++k)
        QCOMPARE(canvas->GetLayerCell(k)->GetShowRect(), KOV_AuxSetDlg::InitialCellRect(k));
    // Option n resizes cell n - 1 from ResoCfg[n + 1]. Option 2 uses entry 3's id 9 and gives 3840
    // x 2160 at that cell's corner.
    page.On_SigResoChanged(2);
    QCOMPARE(canvas->GetLayerCell(1)->GetShowRect(), QRect(4452, 0, 3840, 2160));
    // Id 25 in entry 4 shows 1920 x 1080, but this slot leaves the id in the record, unlike the
    // report path in auxCellsFollowReports.
    page.On_SigResoChanged(3);
    QCOMPARE(canvas->GetLayerCell(2)->GetShowRect(), QRect(0, 2276, 1920, 1080));
    QCOMPARE(record().ResoCfg[4].DW_ResoId, 25u); // this slot does not repair the record
    // Options 7 and -1 select no cell, so cell 3 keeps its starting rectangle.
    page.On_SigResoChanged(7);
    page.On_SigResoChanged(-1);
    QCOMPARE(canvas->GetLayerCell(3)->GetShowRect(), KOV_AuxSetDlg::InitialCellRect(3));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestOutputPages::auxRoutesClickedInputToSelectedCell()
{
    MachineData& d = record();
    // Slot 5 gets port type 17, so clicking source 5 below stores 17, the type, not the slot
    // number.
    d.InputPortCfg[5].DW_PortType = 17; // slot 5 holds DP 6
    d.DW_AuxInputEnum[0] = 1;
    d.DW_AuxInputEnum[1] = 2;
    d.DW_AuxInputEnum[2] = 3;
    d.DW_AuxInputEnum[3] = 4;
    KOV_AuxSetDlg page(nullptr, _hub.get());
    page.resize(1000, 600);
    page.show();
    PaintCellCtrl* canvas = page.GetPaintCellCtrl();
    QSignalSpy announced(canvas, &PaintCellCtrl::SigClickCellEvent);

    // Select cell 3 with the mouse.
    PicVideoCell* cell = canvas->GetLayerCell(3);
    // A press and release inside the cell selects it and makes it the focus cell. Because the cell
    // is locked, the press moves nothing.
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(cell->mbSelected);
    QCOMPARE(canvas->GetFocusCell(), cell);
    QCOMPARE(cell->GetShowRect(), KOV_AuxSetDlg::InitialCellRect(3)); // locked: not moved

    // The click routes source 5 to the selected fourth cell. That AUX's record value becomes 17,
    // the caption reads Input 6:DP, and the cell keeps id 5 and type 17.
    page.On_SigClickInputSrc(5);
    QCOMPARE(d.DW_AuxInputEnum[3], 17u);
    QCOMPARE(cell->mCaption, QStringLiteral("AUX 4: Input 6:DP"));
    QCOMPARE(cell->mInputId, 5);
    QCOMPARE(cell->mInputType, 17);
    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 1);
    // One 0x0801 carries all four AUX values in bytes 0..3, with the other three unchanged at 1, 2
    // and 3.
    QCOMPARE(sent[0].cmd, uint16_t(0x0801));
    const int expected[4] = {1, 2, 3, 17};
    for (int a = 0; a < 4; ++a)
        QCOMPARE(int(sent[0].p[std::size_t(a)]), expected[a]);
    for (int a = 4; a < 32; ++a)
        QCOMPARE(int(sent[0].p[std::size_t(a)]), 0x55);

    // The side list is told the selected cell's source again on request.
    announced.clear();
    // Re-announcing the focus cell emits the click signal once, with the cell's input id and type.
    page.SetSigFoucusCell();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toInt(), 5);
    QCOMPARE(announced.at(0).at(1).toInt(), 17);

    // Off line, only the record and the caption change.
    bMOnLine = false;
    // Off line, source 0 with its zero type updates the record and the caption, but the send ring
    // still holds only the earlier message.
    page.On_SigClickInputSrc(0);
    QCOMPARE(d.DW_AuxInputEnum[3], 0u);
    QCOMPARE(cell->mCaption, QStringLiteral("AUX 4: Input 1:HDMI"));
    QCOMPARE(pagehub::sent(*_hub).size(), 1);
}

void TestOutputPages::auxIgnoresClicksWhenHiddenAndDrops()
{
    KOV_AuxSetDlg page(nullptr, _hub.get());
    page.resize(1000, 600);
    // Before the page is first shown, a source click changes neither the record nor the send ring.
    page.On_SigClickInputSrc(5); // never shown
    QCOMPARE(record().DW_AuxInputEnum[0], 0u);
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    page.show();
    // All four cells are open: a dropped input opens nothing and sends nothing.
    QMimeData info;
    info.setData(QString::fromLatin1(kDragInfoMimeType), QByteArray(8, '\0'));
    // The drop goes straight to the canvas. With all four cells already open it is refused, and no
    // fifth cell appears.
    QDropEvent drop(QPoint(50, 50), Qt::MoveAction, &info, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page.GetPaintCellCtrl(), &drop);
    QVERIFY(!drop.isAccepted());
    QVERIFY(!page.GetPaintCellCtrl()->GetLayerCell(4));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

// QTEST_MAIN creates the application object that the widgets need and runs each private slot in
// turn, with init() before and cleanup() after every one, and once per data row for slots that
// have a _data function.
QTEST_MAIN(TestOutputPages)

#include "tst_output_pages.moc"
