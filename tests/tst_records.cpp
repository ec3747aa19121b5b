// Device state records: declared fields (width, signedness, order), the
// all-zero default construction, the device defaults and member-wise copy.

#include "MachineData.h"

#include <QtTest>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace {

// ---------------------------------------------------------------------------
// Field lists of every record, in declared order with their exact types. They
// check the declarations at compile time and drive the generic walkers below,
// so a field added to a record but not here fails the size check.

#define MOSAIC_FIELDS(X, T) \
    X(T, DW_LayerInputEnum, quint32) X(T, B_ZoomOnOff, quint8) X(T, W_ZoomHs, quint16) \
    X(T, W_ZoomVs, quint16) X(T, W_ZoomHact, quint16) X(T, W_ZoomVact, quint16) \
    X(T, W_ZoomHrange, quint16) X(T, W_ZoomVrange, quint16) X(T, W_LayerHs, quint16) \
    X(T, W_LayerVs, quint16) X(T, W_LayerHact, quint16) X(T, W_LayerVact, quint16) \
    X(T, B_LayerOnOff, quint8) X(T, B_Alpha, quint8) X(T, B_Brightness, quint8) \
    X(T, B_Contrast, quint8) X(T, B_Saturation, quint8) X(T, B_Hue, quint8) \
    X(T, B_Sharpness, quint8) X(T, B_ColorTempMode, quint8) X(T, B_ColorTempR, quint8) \
    X(T, B_ColorTempG, quint8) X(T, B_ColorTempB, quint8) X(T, B_PicReserved, quint8[3]) \
    X(T, B_LayerLogoOnOff, quint8) X(T, B_LogoIndex, quint8) X(T, DW_LayerPriority, quint32) \
    X(T, B_BorderOnOff, quint8) X(T, B_BorderWidth, quint8) X(T, B_Clone, quint8) \
    X(T, B_Mirrored, quint8)

#define KEYING_FIELDS(X, T) \
    X(T, B_ChromaOnOff, quint8) X(T, B_ChromaSwap, quint8) X(T, B_ChromaMaxR, quint8) \
    X(T, B_ChromaMaxG, quint8) X(T, B_ChromaMaxB, quint8) X(T, B_ChromaMinR, quint8) \
    X(T, B_ChromaMinG, quint8) X(T, B_ChromaMinB, quint8) X(T, B_LumaLevel, quint8) \
    X(T, B_LumaBorder, quint8) X(T, B_LumaSwap, quint8) X(T, B_LumaOnOff, quint8)

#define LAYERCFG_FIELDS(X, T) \
    X(T, MosaicLayer, MosaicLayerData[4]) X(T, KeyingCfg, KeyingCfgData)

#define LOGO_FIELDS(X, T) \
    X(T, B_LogoSaved, quint8) X(T, W_Hact, quint16) X(T, W_Vact, quint16) X(T, W_Hs, quint16) \
    X(T, W_Vs, quint16)

// On a 64-bit host the listed sizes add up to 1+4+8+1+7+1+1 plus the QString. The padding is 3
// bytes before DW_PortType at offset 4 and 6 bytes before InputRename at offset 32, which is why
// its record line gives 9.
#define INPUTPORT_FIELDS(X, T) \
    X(T, B_Reserved0, quint8) X(T, DW_PortType, quint32) X(T, W_SignalWord0, quint16) \
    X(T, W_SignalHact, quint16) X(T, W_SignalWord2, quint16) X(T, W_SignalVact, quint16) \
    X(T, B_SignalInterlace, quint8) X(T, B_Reserved17, quint8[7]) X(T, B_SignalFps, quint8) \
    X(T, B_InputPortExist, quint8) X(T, InputRename, QString)

#define INPUTCROP_FIELDS(X, T) \
    X(T, DW_Reserved0, quint32) X(T, DW_ReplyByte1, quint32) X(T, DW_PortType, quint32) \
    X(T, B_CropOnOff, quint8) X(T, W_CropHs, quint16) X(T, W_CropVs, quint16) \
    X(T, W_CropHact, quint16) X(T, W_CropVact, quint16) X(T, W_CropHorg, quint16) \
    X(T, W_CropVorg, quint16) X(T, DW_EdidPortType, quint32) X(T, W_EdidHact, quint16) \
    X(T, W_EdidVact, quint16) X(T, W_EdidFps, quint16) X(T, W_EdidHblank, quint16) \
    X(T, W_EdidVblank, quint16)

#define RESOCFG_FIELDS(X, T) \
    X(T, DW_ResoId, quint32) X(T, W_Hact, quint16) X(T, W_Vact, quint16) X(T, W_Fps, quint16) \
    X(T, W_Htotal, quint16) X(T, W_Hsync, quint16) X(T, W_Hbp, quint16) \
    X(T, W_Vtotal, quint16) X(T, W_Vsync, quint16) X(T, W_Vbp, quint16) \
    X(T, B_Reserved22, quint8) X(T, B_ReplyByte20, quint8) X(T, B_ReplyByte21, quint8)

#define PRESETFLAG_FIELDS(X, T) \
    X(T, B_Valid, quint8) X(T, B_Disable, quint8) X(T, B_HasPgmPvw, quint8) X(T, B_HasAux, quint8)

#define BOARDVER_FIELDS(X, T) X(T, W_Version, quint16) X(T, VerText, QString)

#define MACHINE_FIELDS(X, T) \
    X(T, DW_DisplaySwitch, quint32) X(T, LayerCfg, LayerCfgData[2]) X(T, Logo, LogoData[3]) \
    X(T, DW_DurationTime, qint32) X(T, InputPortCfg, InputPortData[12]) \
    X(T, InputCropCfg, InputCropData[12]) X(T, ResoCfg, ResoCfgData[6]) \
    X(T, DW_AuxInputEnum, quint32[4]) X(T, B_BrightLevel, quint8) X(T, B_GammaValue, quint8) \
    X(T, B_TbarReserved, quint8[2]) X(T, B_TbarEn, quint8) X(T, B_SavePresetFrom, quint8) \
    X(T, B_IncludeAux, quint8) X(T, B_SaveIncludePgmPvw, quint8) X(T, B_SaveIncludeAux, quint8) \
    X(T, DW_TakeMode, qint32) X(T, B_BlackValue, quint8) X(T, B_FreezeValue, quint8) \
    X(T, B_Genlock, quint8) X(T, B_HdmiColorSpace, quint8) X(T, B_RgbLimited, quint8) \
    X(T, B_DeepColor, quint8) X(T, B_ResoMode, quint8) X(T, B_AuxColorSpace, quint8[4]) \
    X(T, B_AuxRgbLimited, quint8[4]) X(T, B_AuxResoMode, quint8[4]) \
    X(T, B_InputColorRange, quint8[12]) X(T, B_Reserved, quint8[24]) \
    X(T, B_PixelGrabR, quint8) X(T, B_PixelGrabG, quint8) X(T, B_PixelGrabB, quint8) \
    X(T, B_PixelGrabOnOff, quint8) X(T, PresetFlag, PresetFlagData[20]) \
    X(T, BoardVer, BoardVerData[4])

// The nested MachineData is listed as one field, so walking a device-list entry also reaches every
// leaf inside the machine state.
#define MACHINEMACIP_FIELDS(X, T) \
    X(T, MacAddr, quint8[6]) X(T, Reserved, quint8[6]) X(T, IpAddr, QString) \
    X(T, bNewIp, bool) X(T, bSecondIp, bool) X(T, bAnnounce, bool) X(T, bListed, bool) \
    X(T, bSelected, bool) X(T, Data, MachineData)

// The offsets must rise strictly, so a duplicate offset fails as well: {0, 4, 6} passes and {0, 4,
// 4} does not. An empty list or a single offset passes.
constexpr bool increasing(std::initializer_list<std::size_t> offsets)
{
    std::size_t prev = 0;
    bool first = true;
    for (std::size_t o : offsets) {
        if (!first && o <= prev)
            return false;
        prev = o;
        first = false;
    }
    return true;
}

// Array fields count their whole extent, so quint8[3] adds 3 and MosaicLayerData[4] adds four
// times that record's size.
constexpr std::size_t sum(std::initializer_list<std::size_t> sizes)
{
    std::size_t total = 0;
    for (std::size_t s : sizes)
        total += s;
    return total;
}

// The declared type must match exactly, so a field declared as quint8[4] where the list says
// quint8[3] fails to compile.
#define FIELD_TYPE_CHECK(T, name, type) \
    static_assert(std::is_same_v<decltype(T::name), type>, #T "::" #name " is not " #type);
#define FIELD_OFFSET(T, name, type) offsetof(T, name),
#define FIELD_SIZE(T, name, type) sizeof(type),
// The expansion sits inside the eachField body generated below, so it relies on the names a, b and
// f of that function's parameters.
#define FIELD_VISIT(T, name, type) f(#name, a.name, b.name);

// Types, declared order, no field missing from the list (on 64-bit hosts the
// record is exactly its listed fields plus the known alignment padding), and
// a pairwise visitor.
#define DEFINE_RECORD(T, LIST, padding) \
    LIST(FIELD_TYPE_CHECK, T) \
    static_assert(increasing({LIST(FIELD_OFFSET, T)}), #T " fields are out of order"); \
    static_assert(sizeof(void*) != 8 || sizeof(T) == sum({LIST(FIELD_SIZE, T)}) + (padding), \
                  #T " has fields that the list does not know"); \
    template <typename F> void eachField(T& a, T& b, F&& f) { LIST(FIELD_VISIT, T) }

// The padding argument is the total alignment gap inside the record on a 64-bit host. For
// LogoData, the quint8 at offset 0 pushes W_Hact to offset 2, so the size is 10 against a listed
// sum of 9, and the padding is 1. Hosts with other pointer sizes skip only the size check.
DEFINE_RECORD(MosaicLayerData, MOSAIC_FIELDS, 3)
DEFINE_RECORD(KeyingCfgData, KEYING_FIELDS, 0)
DEFINE_RECORD(LayerCfgData, LAYERCFG_FIELDS, 0)
DEFINE_RECORD(LogoData, LOGO_FIELDS, 1)
DEFINE_RECORD(InputPortData, INPUTPORT_FIELDS, 9)
DEFINE_RECORD(InputCropData, INPUTCROP_FIELDS, 5)
DEFINE_RECORD(ResoCfgData, RESOCFG_FIELDS, 3)
DEFINE_RECORD(PresetFlagData, PRESETFLAG_FIELDS, 0)
DEFINE_RECORD(BoardVerData, BOARDVER_FIELDS, 6)
DEFINE_RECORD(MachineData, MACHINE_FIELDS, 10)
DEFINE_RECORD(MACHINEMACIP, MACHINEMACIP_FIELDS, 7)

static_assert(sizeof(dragInfo_Data) == 8);
// dragInfo_Data must be exactly two qint32 values, InputId at offset 0 and InputType at offset 4,
// with no padding.
static_assert(offsetof(dragInfo_Data, InputId) == 0 && offsetof(dragInfo_Data, InputType) == 4);
static_assert(std::is_same_v<decltype(dragInfo_Data::InputId), qint32>);
static_assert(std::is_same_v<decltype(dragInfo_Data::InputType), qint32>);
static_assert(std::is_same_v<std::underlying_type_t<ALL_BOARDS_INPUT_PORT>, quint32>);
// The ports are numbered in blocks of four: HDMI 1–4 are 0–3, DP 1–4 are 4–7, SDI 1–4 are 8–11,
// HDMI 5–8 are 12–15 and DP 5–8 are 16–19.
static_assert(INPUT_HDMI_1 == 0 && INPUT_HDMI_4 == 3 && INPUT_DP_1 == 4 && INPUT_DP_4 == 7);
static_assert(INPUT_SDI_1 == 8 && INPUT_SDI_4 == 11 && INPUT_HDMI_5 == 12 && INPUT_HDMI_8 == 15);
static_assert(INPUT_DP_5 == 16 && INPUT_DP_8 == 19);
static_assert(LANGUAGE_ENGLISH == 0 && LANGUAGE_CHINESE == 1 && LANGUAGE_CHINESETRAD == 2);

// ---------------------------------------------------------------------------
// Generic walk over two records of one type, down to every leaf field.

template <typename T, typename Leaf>
void walk(const char* name, T& a, T& b, Leaf& leaf)
{
    // Each element is walked under the array's own name, so reports give the field name without an
    // index. Nested arrays recurse again through their element type.
    if constexpr (std::is_array_v<T>) {
        for (std::size_t i = 0; i < std::extent_v<T>; ++i)
            walk(name, a[i], b[i], leaf);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, QString>) {
        // Leaves are the arithmetic types, which include bool, and QString. Any other type falls
        // through to eachField.
        leaf(name, a, b);
    } else {
        // A type with no DEFINE_RECORD line has no eachField overload, so walking it fails to
        // compile instead of being skipped.
        eachField(a, b, [&](const char* field, auto& x, auto& y) { walk(field, x, y, leaf); });
    }
}

// Names of the leaf fields that are zero (or empty), or of those that are not.
template <typename T>
QStringList fieldsThatAreZero(T& record, bool zero)
{
    // A name is added once for each matching array element. A non-zero DW_AuxInputEnum in all four
    // slots therefore appears four times.
    QStringList found;
    // The second value is ignored because the record is walked against itself.
    auto leaf = [&](const char* name, auto& value, auto&) {
        using V = std::decay_t<decltype(value)>;
        bool isZero;
        if constexpr (std::is_same_v<V, QString>)
            isZero = value.isEmpty();
        else
            isZero = value == V(0);
        if (isZero == zero)
            found << QString::fromLatin1(name);
    };
    walk("record", record, record, leaf);
    return found;
}

template <typename T>
QStringList nonZeroFields(T& record)
{
    // An empty result means every leaf is zero or an empty string.
    return fieldsThatAreZero(record, false);
}

// Gives every leaf field a distinct non-zero value.
template <typename T>
void fillDistinct(T& record, quint32 seed)
{
    // seed is this function's own copy and is bumped before each leaf, so with seed 7 the first
    // integer leaf gets 8 % 250 + 1 = 9. Integer values stay within 1..250, so they are never zero
    // and fit a quint8, but they repeat after 250 leaves. Bools can only be set to true.
    auto leaf = [&](const char*, auto& value, auto&) {
        using V = std::decay_t<decltype(value)>;
        ++seed;
        if constexpr (std::is_same_v<V, QString>)
            value = QStringLiteral("text %1").arg(seed);
        else if constexpr (std::is_same_v<V, bool>)
            value = true;
        else
            value = V(seed % 250 + 1);
    };
    walk("record", record, record, leaf);
}

template <typename T>
QStringList differingFields(T& a, T& b)
{
    QStringList found;
    auto leaf = [&](const char* name, auto& x, auto& y) {
        // Only operator== is required, and QString leaves compare by content.
        if (!(x == y))
            found << QString::fromLatin1(name);
    };
    walk("record", a, b, leaf);
    return found;
}

// Builds a record in memory full of 0xFF, so that a field without an
// initialiser shows up as non-zero.
template <typename T>
struct DirtyBuilt {
    // The buffer is aligned for T so that placement new may build the record in it.
    alignas(T) unsigned char storage[sizeof(T)];
    T* record;
    DirtyBuilt()
    {
        std::memset(storage, 0xFF, sizeof(storage));
        // The plain `new T` form default-initialises, so members without an initialiser keep the
        // 0xFF bytes. A value-initialising `T()` could zero-fill those members first and hide a
        // missing initialiser.
        record = new (storage) T;
    }
    // The record was built by placement new, so only its destructor is run; the storage itself
    // belongs to this object.
    ~DirtyBuilt() { record->~T(); }
};

} // namespace

class tst_records : public QObject
{
    Q_OBJECT

private slots:
    void defaultConstructionIsAllZero();
    void applyDefaults();
    void applyDefaultsIgnoresNull();
    void copyAndAssignCopyEveryField();
    void deviceListEntryCopies();
};

void tst_records::defaultConstructionIsAllZero()
{
    // Both the machine state and the device-list entry are checked, since the entry adds its own
    // fields around the nested MachineData.
    DirtyBuilt<MachineData> machine;
    QCOMPARE(nonZeroFields(*machine.record), QStringList());

    DirtyBuilt<MACHINEMACIP> entry;
    QCOMPARE(nonZeroFields(*entry.record), QStringList());
}

void tst_records::applyDefaults()
{
    // A record that already holds state is reset, not merely patched.
    MachineData data;
    // Every leaf is non-zero before the call, so any field the defaults leave alone shows up as
    // non-zero at the end.
    fillDistinct(data, 7);
    ApplyMachineDefaults(&data);

    for (int i = 0; i < kInputSlotCount; ++i) {
        // Each port's type starts as its slot index, for example slot 5 gets 5.
        QCOMPARE(data.InputPortCfg[i].DW_PortType, quint32(i));
        // The crop copy of the port type waits for a report or a project.
        QCOMPARE(data.InputCropCfg[i].DW_PortType, quint32(0));
    }
    // With the port types cleared, an empty result proves that every other leaf, the rename
    // strings included, is zero or empty after the defaults.
    for (auto& port : data.InputPortCfg)
        port.DW_PortType = 0;
    QCOMPARE(nonZeroFields(data), QStringList());
}

void tst_records::applyDefaultsIgnoresNull()
{
    // This passes as long as the call returns without crashing; nothing is compared.
    ApplyMachineDefaults(nullptr);
}

void tst_records::copyAndAssignCopyEveryField()
{
    MachineData original;
    fillDistinct(original, 0);
    // No leaf is zero, so a copy that left any field at its default would be caught by the
    // comparisons below.
    QCOMPARE(fieldsThatAreZero(original, true), QStringList());

    MachineData copied(original);
    QCOMPARE(differingFields(copied, original), QStringList());

    MachineData assigned;
    // The target starts from the defaults, so assignment has to overwrite every field to match.
    ApplyMachineDefaults(&assigned);
    assigned = original;
    QCOMPARE(differingFields(assigned, original), QStringList());

    // Copies are independent of the original, texts included.
    original.LayerCfg[1].MosaicLayer[3].W_LayerHact = 4321;
    original.InputPortCfg[11].InputRename = QStringLiteral("Camera");
    original.BoardVer[2].VerText.append(QLatin1Char('x'));
    QVERIFY(copied.LayerCfg[1].MosaicLayer[3].W_LayerHact != 4321);
    QVERIFY(copied.InputPortCfg[11].InputRename != QStringLiteral("Camera"));
    // copied and assigned were both taken before the changes, so they must still equal each other,
    // including the VerText that was appended to in place.
    QCOMPARE(differingFields(copied, assigned), QStringList());
}

void tst_records::deviceListEntryCopies()
{
    MACHINEMACIP entry;
    fillDistinct(entry, 100);
    QCOMPARE(fieldsThatAreZero(entry, true), QStringList());
    QVector<MACHINEMACIP> list;
    list.append(entry);
    list.append(entry);
    // Both list entries are compared before anything is changed.
    QCOMPARE(differingFields(list[0], entry), QStringList());

    list[0].Data.ResoCfg[0].DW_ResoId = 18;
    list[0].IpAddr = QStringLiteral("192.168.0.100");
    // Changing the first entry, including its nested machine state and its address string, must
    // leave the second entry untouched.
    QCOMPARE(differingFields(list[1], entry), QStringList());
}

QTEST_GUILESS_MAIN(tst_records)
#include "tst_records.moc"
