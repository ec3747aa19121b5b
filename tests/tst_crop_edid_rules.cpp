// The arithmetic of the input crop and EDID editors as tables of cases: the
// field corrections, the range and match rules, the pixel-clock limit, the
// standard blanking and the rate conversions (single precision).
// KOV_TEST_LINK: kov_pages_video

#include "EdidRules.h"
#include "InputCropRules.h"

#include <QtTest>

using InputCropRules::CropAxis;
using EdidRules::Blanking;

// Registering both value types with the meta-type system lets them serve as test-data columns
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(CropAxis)
Q_DECLARE_METATYPE(Blanking)

namespace QTest {
// QCOMPARE prints a mismatching CropAxis with this text; qstrdup allocates with new[], which is
// how QTest expects to release the returned string.
template <>
char* toString(const CropAxis& a)
{
    return qstrdup(qPrintable(QStringLiteral("pos %1 act %2 range %3").arg(a.pos).arg(a.act).arg(a.range)));
}
template <>
char* toString(const Blanking& b)
{
    return qstrdup(qPrintable(QStringLiteral("%1 x %2").arg(b.h).arg(b.v)));
}
} // namespace QTest

// Table-driven checks of the crop and EDID rules. Each x_data slot fills rows that QtTest feeds
// one by one to the slot of the same name without the suffix.
class TstCropEdidRules : public QObject
{
    Q_OBJECT

private slots:
    void cropEdit_data();
    void cropEdit();
    void cropMatch_data();
    void cropMatch();
    void canMatch_data();
    void canMatch();
    void cropWordsNeverWrap();

    void standardBlanking_data();
    void standardBlanking();
    void finishActive_data();
    void finishActive();
    void finishFps_data();
    void finishFps();
    void finishBlanking_data();
    void finishBlanking();
    void rateConversions_data();
    void rateConversions();
};

void TstCropEdidRules::cropEdit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<CropAxis>("before");
    QTest::addColumn<int>("value");
    QTest::addColumn<CropAxis>("after");

    // A position that fits is kept: 500 + 1000 stays within 1920.
    QTest::newRow("position that fits") << "pos" << CropAxis{0, 1000, 1920} << 500 << CropAxis{500, 1000, 1920};
    // 1500 + 1000 passes 1920, so the position is pulled back to 1920 - 1000 = 920.
    QTest::newRow("position past the end moves back")
        << "pos" << CropAxis{0, 1000, 1920} << 1500 << CropAxis{920, 1000, 1920};
    QTest::newRow("whole-range window: any position becomes 0")
        << "pos" << CropAxis{0, 1920, 1920} << 700 << CropAxis{0, 1920, 1920};
    QTest::newRow("window wider than its range: position 0, not below")
        << "pos" << CropAxis{0, 2000, 1920} << 100 << CropAxis{0, 2000, 1920};
    // In 16 bits, 9999 + 60000 = 69999 would wrap to 4463 and look in range; compared at full
    // width, the position is cut to 65535 - 60000 = 5535.
    QTest::newRow("sums compared without 16-bit wrap")
        << "pos" << CropAxis{0, 60000, 65535} << 9999 << CropAxis{5535, 60000, 65535};
    QTest::newRow("size that fits") << "act" << CropAxis{100, 500, 1920} << 1000 << CropAxis{100, 1000, 1920};
    QTest::newRow("size past the end shrinks")
        << "act" << CropAxis{1000, 500, 1920} << 1500 << CropAxis{1000, 920, 1920};
    // 1920 - 2000 is negative, so the size is floored at 0.
    QTest::newRow("position beyond its range: size 0, not below")
        << "act" << CropAxis{2000, 100, 1920} << 50 << CropAxis{2000, 0, 1920};
    // A range below 64 is raised to 64, and the window size follows it down to 64.
    QTest::newRow("range 10 becomes 64") << "range" << CropAxis{0, 1920, 1920} << 10 << CropAxis{0, 64, 64};
    // The window of 1920 no longer fits a range of 1000, so the window becomes the whole range and
    // starts at 0.
    QTest::newRow("range below a wider window: whole range from 0")
        << "range" << CropAxis{1000, 1920, 3840} << 1000 << CropAxis{0, 1000, 1000};
    // 500 + 800 = 1300 passes the new range of 1000, so the position becomes 1000 - 800 = 200 and
    // the size is kept.
    QTest::newRow("range cut: window slides left keeping its size")
        << "range" << CropAxis{500, 800, 1920} << 1000 << CropAxis{200, 800, 1000};
    QTest::newRow("range cut at position 0: window becomes the range")
        << "range" << CropAxis{0, 1500, 1920} << 1080 << CropAxis{0, 1080, 1080};
    QTest::newRow("range that still holds the window")
        << "range" << CropAxis{100, 800, 1920} << 1080 << CropAxis{100, 800, 1080};
    QTest::newRow("reset: whole range from 0") << "reset" << CropAxis{300, 500, 1920} << 0 << CropAxis{0, 1920, 1920};
}

void TstCropEdidRules::cropEdit()
{
    QFETCH(QString, field);
    QFETCH(CropAxis, before);
    QFETCH(int, value);
    QFETCH(CropAxis, after);
    CropAxis got;
    // Any field other than pos, act or range goes to Reset, so the value column is unused in the
    // reset row.
    if (field == "pos")
        got = InputCropRules::EditPos(before, value);
    else if (field == "act")
        got = InputCropRules::EditAct(before, value);
    else if (field == "range")
        got = InputCropRules::EditRange(before, value);
    else
        got = InputCropRules::Reset(before);
    QCOMPARE(got, after);
}

void TstCropEdidRules::cropMatch_data()
{
    QTest::addColumn<CropAxis>("before");
    QTest::addColumn<int>("signal");
    QTest::addColumn<CropAxis>("after");

    // Scaling by 1280/1920 maps position 480 to 320 and size 960 to 640.
    QTest::newRow("same part of the picture on the signal's grid")
        << CropAxis{480, 960, 1920} << 1280 << CropAxis{320, 640, 1280};
    // Exact arithmetic gives 81 x 1600 / 1080 = 120; the rule works in float, and the row expects
    // the truncated 119.
    QTest::newRow("single precision truncates 81 x 1600/1080 to 119")
        << CropAxis{81, 540, 1080} << 1600 << CropAxis{119, 800, 1600};
    // Scaling 2000 by 1920/1000 would give 3840, so the size is capped at the signal's 1920.
    QTest::newRow("size never exceeds the signal") << CropAxis{0, 2000, 1000} << 1920 << CropAxis{0, 1920, 1920};
    QTest::newRow("range 0 from a report: position and size 0")
        << CropAxis{100, 200, 0} << 1920 << CropAxis{0, 0, 1920};
    // Unlike EditRange, Match keeps a signal of 40 even though it is below 64.
    QTest::newRow("no minimum range") << CropAxis{0, 1920, 1920} << 40 << CropAxis{0, 40, 40};
}

void TstCropEdidRules::cropMatch()
{
    QFETCH(CropAxis, before);
    QFETCH(int, signal);
    QFETCH(CropAxis, after);
    QCOMPARE(InputCropRules::Match(before, signal), after);
}

void TstCropEdidRules::canMatch_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("can");

    // Matching needs a reported signal with both dimensions non-zero; each other row breaks
    // exactly one of these conditions.
    QTest::newRow("signal") << true << 1920 << 1080 << true;
    QTest::newRow("no signal reported") << false << 1920 << 1080 << false;
    QTest::newRow("width 0") << true << 0 << 1080 << false;
    QTest::newRow("height 0") << true << 1920 << 0 << false;
}

void TstCropEdidRules::canMatch()
{
    QFETCH(bool, present);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, can);
    QCOMPARE(InputCropRules::CanMatch(present, width, height), can);
}

// Both ToWord helpers clamp to 0..65535 instead of wrapping: 70000 would wrap to 4464 but gives
// 65535.
void TstCropEdidRules::cropWordsNeverWrap()
{
    QCOMPARE(InputCropRules::ToWord(-80), quint16(0));
    QCOMPARE(InputCropRules::ToWord(1920), quint16(1920));
    QCOMPARE(InputCropRules::ToWord(70000), quint16(65535));
    QCOMPARE(EdidRules::ToWord(-5), quint16(0));
    QCOMPARE(EdidRules::ToWord(99999), quint16(65535));
}

void TstCropEdidRules::standardBlanking_data()
{
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    QTest::addColumn<Blanking>("blank");

    // Only 3840 x 2160 (560 x 90) and 1920 x 1080 (280 x 45) get their own blanking. Other sizes
    // of width 1920 or more get 200 x 20, and narrower ones get 256 x 20.
    QTest::newRow("3840 x 2160") << 3840 << 2160 << Blanking{560, 90};
    QTest::newRow("3840 x 1080") << 3840 << 1080 << Blanking{200, 20};
    QTest::newRow("3840 x other") << 3840 << 2400 << Blanking{200, 20};
    QTest::newRow("1920 x 1080") << 1920 << 1080 << Blanking{280, 45};
    QTest::newRow("1920 x other") << 1920 << 1200 << Blanking{200, 20};
    QTest::newRow("below 1920") << 1919 << 1080 << Blanking{256, 20};
    QTest::newRow("1280 x 720") << 1280 << 720 << Blanking{256, 20};
    QTest::newRow("4096 x 2160") << 4096 << 2160 << Blanking{200, 20};
}

void TstCropEdidRules::standardBlanking()
{
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(Blanking, blank);
    QCOMPARE(EdidRules::StandardBlanking(hact, vact), blank);
    // With advance off, CheckBlanking ignores the fields it is given and returns the standard
    // blanking; with advance on, it returns the fields unchanged.
    QCOMPARE(EdidRules::CheckBlanking(hact, vact, false, Blanking{1, 2}), blank);
    QCOMPARE(EdidRules::CheckBlanking(hact, vact, true, Blanking{1, 2}), (Blanking{1, 2}));
}

void TstCropEdidRules::finishActive_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    QTest::addColumn<float>("fps");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<Blanking>("fields");
    QTest::addColumn<int>("result");

    const Blanking none{0, 0};
    // The 594 MHz limit with the standard 200 x 20 for 5000 x 2160 gives 594e6 / (60 x 2180) - 200
    // = 4341, which is still above the 4094 cap, so the cap decides, just as with an empty rate.
    QTest::newRow("Hact 5000 at 2160 / 60: over the clock, then 4094")
        << true << 5000 << 2160 << 60.0f << false << none << 4094;
    QTest::newRow("Hact that fits") << true << 1920 << 1080 << 60.0f << false << none << 1920;
    QTest::newRow("Hact 100 raised to 320") << true << 100 << 1080 << 60.0f << false << none << 320;
    // The clock allows 4400 pixels per line at 2160 / 60; subtracting the 560 of Hblank leaves
    // 3840.
    QTest::newRow("Hact with the Advanced blanking: 4000 + 560 over 4400 gives 3840")
        << true << 4000 << 2160 << 60.0f << true << Blanking{560, 90} << 3840;
    // 3840 x 2160 stores 560 x 90: at 61 Hz that is over 594 MHz, although the
    // 280 x 45 of a 1080p timing would pass.
    QTest::newRow("Hact checked with the blanking Accept stores")
        << true << 3840 << 2160 << 61.0f << false << none << 3767;
    QTest::newRow("Hact with an empty rate: no clock limit")
        << true << 5000 << 2160 << 0.0f << false << none << 4094;
    QTest::newRow("Hact with an empty rate keeps a size in range")
        << true << 1000 << 1080 << 0.0f << false << none << 1000;
    // Both active sizes have a floor of 320, and Vact has a ceiling of 2176.
    QTest::newRow("Vact 100 raised to 320") << false << 1920 << 100 << 60.0f << false << none << 320;
    QTest::newRow("Vact lowered to 2176") << false << 1920 << 2200 << 30.0f << false << none << 2176;
    // The limit works out as 594e6 / (120 x 4400) = 1125 lines, minus the Vblank of 90, giving
    // 1035.
    QTest::newRow("Vact over the clock at 120 Hz")
        << false << 3840 << 2160 << 120.0f << false << none << 1035;
    // With Hact 0 and no blanking the line has no pixels, so the clock gives no bound and 1080
    // stays.
    QTest::newRow("Vact with a span of 0 lines: no clock limit")
        << false << 0 << 1080 << 60.0f << true << Blanking{0, 0} << 1080;
}

void TstCropEdidRules::finishActive()
{
    QFETCH(bool, horizontal);
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(float, fps);
    QFETCH(bool, advance);
    QFETCH(Blanking, fields);
    QFETCH(int, result);
    if (horizontal)
        QCOMPARE(EdidRules::FinishHact(hact, vact, fps, advance, fields), result);
    else
        QCOMPARE(EdidRules::FinishVact(hact, vact, fps, advance, fields), result);
}

void TstCropEdidRules::finishFps_data()
{
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    QTest::addColumn<float>("fps");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<Blanking>("fields");
    QTest::addColumn<QString>("shown");

    const Blanking none{0, 0};
    // The clock allows 594e6 / (2200 x 1125) = 240 Hz at 1920 x 1080 with 280 x 45.
    QTest::newRow("300 at 1920 x 1080 shows 240") << 1920 << 1080 << 300.0f << false << none << "240";
    // Rates have a floor of 23 Hz and, as the 640 x 480 row shows, a ceiling of 241.
    QTest::newRow("10 shows 23") << 1920 << 1080 << 10.0f << false << none << "23";
    QTest::newRow("59.94 stays") << 1920 << 1080 << 59.94f << false << none << "59.94";
    QTest::newRow("65 at 3840 x 2160: the stored 560 x 90 allow 60")
        << 3840 << 2160 << 65.0f << false << none << "60";
    QTest::newRow("at most 241") << 640 << 480 << 300.0f << true << Blanking{32, 8} << "241";
    // The limit works out as 594e6 / (10959 x 10511) ≈ 5.1567 Hz. The clock term is applied after
    // the 23 Hz floor, so it can go below it.
    QTest::newRow("a clock below 23 Hz wins")
        << 9999 << 9999 << 60.0f << true << Blanking{960, 512} << "5.1567";
    // Without a size the clock term drops out, and 60 passes the range check unchanged.
    QTest::newRow("no size: no clock term") << 0 << 0 << 60.0f << true << none << "60";
}

void TstCropEdidRules::finishFps()
{
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(float, fps);
    QFETCH(bool, advance);
    QFETCH(Blanking, fields);
    QFETCH(QString, shown);
    QCOMPARE(EdidRules::FpsText(EdidRules::FinishFps(hact, vact, fps, advance, fields)), shown);
}

void TstCropEdidRules::finishBlanking_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("result");

    // Hblank is held to 32..960 and Vblank to 8..512.
    QTest::newRow("Hblank 10 becomes 32") << true << 10 << 32;
    QTest::newRow("Hblank 1000 becomes 960") << true << 1000 << 960;
    QTest::newRow("Hblank in range") << true << 280 << 280;
    QTest::newRow("Vblank 600 becomes 512") << false << 600 << 512;
    QTest::newRow("Vblank 0 (unreadable text) becomes 8") << false << 0 << 8;
    QTest::newRow("Vblank in range") << false << 45 << 45;
}

void TstCropEdidRules::finishBlanking()
{
    QFETCH(bool, horizontal);
    QFETCH(int, value);
    QFETCH(int, result);
    QCOMPARE(horizontal ? EdidRules::FinishHblank(value) : EdidRules::FinishVblank(value), result);
}

void TstCropEdidRules::rateConversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("shown");

    // The stored word is the rate times 100.
    QTest::newRow("60") << "60" << 6000 << "60";
    QTest::newRow("59.94") << "59.94" << 5994 << "59.94";
    QTest::newRow("29.97") << "29.97" << 2997 << "29.97";
    QTest::newRow("empty stores 0") << "" << 0 << "0";
    QTest::newRow("unreadable stores 0") << "abc" << 0 << "0";
    // 999.99 x 100 = 99999 does not fit in 16 bits and is clamped to 65535, which reads back as
    // 655.35.
    QTest::newRow("999.99 is kept to 16 bits") << "999.99" << 65535 << "655.35";
}

void TstCropEdidRules::rateConversions()
{
    QFETCH(QString, text);
    QFETCH(int, word);
    QFETCH(QString, shown);
    // A full round trip: text to rate, rate to word, and back to text. Empty or unreadable text
    // reads as 0 and stores 0.
    const quint16 stored = EdidRules::FpsToWord(EdidRules::ReadFps(text));
    QCOMPARE(int(stored), word);
    QCOMPARE(EdidRules::FpsText(EdidRules::FpsFromWord(stored)), shown);
}

// The rules are plain arithmetic with no widgets, so a core application is enough to run them.
QTEST_GUILESS_MAIN(TstCropEdidRules)
#include "tst_crop_edid_rules.moc"
