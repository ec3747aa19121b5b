/*
 * Walks every field of a MachineData in one fixed order and hands each to a callback with its
 * dotted path, a reference to it, what a project file does with it, and for the per-input fields
 * the input index. fieldsOf turns that walk into rows of text values, and fillAll writes a
 * distinct nonzero value into every field. Both go through the same walk, so the rows of fieldsOf
 * come in the order fillAll filled them and carry the same names. Because M is deduced, the walk
 * takes a const record for reading or a mutable one for writing.
 */
#pragma once

// Every field of a MachineData, by name, with what a project file does with
// it. Written out here by hand (not taken from the project code) so that the
// project tests check the file format against an independent list.

#include "MachineData.h"

#include <QString>
#include <QVector>

#include <type_traits>

namespace fields {

// How a project file treats a field. A test that saves and reloads a record checks each field
// against its kind: Project must round-trip, DeviceKept and NotSaved must keep the record's value.
enum class Kind {
    Project,    // saved and loaded
    InputCrop,  // saved and loaded only for an input with a signal (`input`)
    InputName,  // the input's name: saved and loaded
    DeviceKept, // saved, but loading keeps the record's value (the device's)
    NotSaved,   // not in the project file
};

// Calls f(name, field, kind, input) for every field of d (const or not).
template <class M, class F>
void eachField(M& d, F&& f)
{
    // Builds an indexed name from a pattern with one %1, e.g. n("B_Reserved[%1]", 5) gives
    // "B_Reserved[5]".
    auto n = [](const char* base, int i) { return QString::fromLatin1(base).arg(i); };
    // Short names for the two most common kinds, to keep the long list of calls readable.
    const Kind P = Kind::Project, X = Kind::NotSaved;

    // Every name spells the member path, and every field not tied to one input passes -1 as its
    // input.
    f(QStringLiteral("DW_DisplaySwitch"), d.DW_DisplaySwitch, P, -1);
    for (int b = 0; b < kLayerBankCount; ++b) {
        for (int l = 0; l < kLayersPerBank; ++l) {
            auto& m = d.LayerCfg[b].MosaicLayer[l];
            // The prefix ends with a dot so that appending a member name gives the full path, e.g.
            // b=1, l=2 gives "LayerCfg[1].MosaicLayer[2].B_Alpha".
            const QString at = QStringLiteral("LayerCfg[%1].MosaicLayer[%2].").arg(b).arg(l);
            f(at + "DW_LayerInputEnum", m.DW_LayerInputEnum, P, -1);
            f(at + "B_ZoomOnOff", m.B_ZoomOnOff, P, -1);
            f(at + "W_ZoomHs", m.W_ZoomHs, P, -1);
            f(at + "W_ZoomVs", m.W_ZoomVs, P, -1);
            f(at + "W_ZoomHact", m.W_ZoomHact, P, -1);
            f(at + "W_ZoomVact", m.W_ZoomVact, P, -1);
            f(at + "W_ZoomHrange", m.W_ZoomHrange, P, -1);
            f(at + "W_ZoomVrange", m.W_ZoomVrange, P, -1);
            f(at + "W_LayerHs", m.W_LayerHs, P, -1);
            f(at + "W_LayerVs", m.W_LayerVs, P, -1);
            f(at + "W_LayerHact", m.W_LayerHact, P, -1);
            f(at + "W_LayerVact", m.W_LayerVact, P, -1);
            f(at + "B_LayerOnOff", m.B_LayerOnOff, P, -1);
            f(at + "B_Alpha", m.B_Alpha, P, -1);
            f(at + "B_Brightness", m.B_Brightness, P, -1);
            f(at + "B_Contrast", m.B_Contrast, P, -1);
            f(at + "B_Saturation", m.B_Saturation, P, -1);
            f(at + "B_Hue", m.B_Hue, P, -1);
            f(at + "B_Sharpness", m.B_Sharpness, P, -1);
            f(at + "B_ColorTempMode", m.B_ColorTempMode, P, -1);
            f(at + "B_ColorTempR", m.B_ColorTempR, P, -1);
            f(at + "B_ColorTempG", m.B_ColorTempG, P, -1);
            f(at + "B_ColorTempB", m.B_ColorTempB, P, -1);
            // Reserved bytes are still listed one by one, as NotSaved, so fillAll gives them
            // values and a load that overwrote them would be caught.
            for (int k = 0; k < 3; ++k)
                f(at + n("B_PicReserved[%1]", k), m.B_PicReserved[k], X, -1);
            f(at + "B_LayerLogoOnOff", m.B_LayerLogoOnOff, P, -1);
            f(at + "B_LogoIndex", m.B_LogoIndex, P, -1);
            f(at + "DW_LayerPriority", m.DW_LayerPriority, P, -1);
            f(at + "B_BorderOnOff", m.B_BorderOnOff, P, -1);
            f(at + "B_BorderWidth", m.B_BorderWidth, P, -1);
            f(at + "B_Clone", m.B_Clone, P, -1);
            f(at + "B_Mirrored", m.B_Mirrored, P, -1);
        }
        // A bank's keying settings come once per bank, after all of that bank's layers.
        auto& k = d.LayerCfg[b].KeyingCfg;
        const QString at = QStringLiteral("LayerCfg[%1].KeyingCfg.").arg(b);
        f(at + "B_ChromaOnOff", k.B_ChromaOnOff, P, -1);
        f(at + "B_ChromaSwap", k.B_ChromaSwap, P, -1);
        f(at + "B_ChromaMaxR", k.B_ChromaMaxR, P, -1);
        f(at + "B_ChromaMaxG", k.B_ChromaMaxG, P, -1);
        f(at + "B_ChromaMaxB", k.B_ChromaMaxB, P, -1);
        f(at + "B_ChromaMinR", k.B_ChromaMinR, P, -1);
        f(at + "B_ChromaMinG", k.B_ChromaMinG, P, -1);
        f(at + "B_ChromaMinB", k.B_ChromaMinB, P, -1);
        f(at + "B_LumaLevel", k.B_LumaLevel, P, -1);
        f(at + "B_LumaBorder", k.B_LumaBorder, P, -1);
        f(at + "B_LumaSwap", k.B_LumaSwap, P, -1);
        f(at + "B_LumaOnOff", k.B_LumaOnOff, P, -1);
    }
    for (int g = 0; g < kLogoSlotCount; ++g) {
        auto& o = d.Logo[g];
        const QString at = QStringLiteral("Logo[%1].").arg(g);
        f(at + "B_LogoSaved", o.B_LogoSaved, P, -1);
        f(at + "W_Hact", o.W_Hact, P, -1);
        f(at + "W_Vact", o.W_Vact, P, -1);
        f(at + "W_Hs", o.W_Hs, P, -1);
        f(at + "W_Vs", o.W_Vs, P, -1);
    }
    f(QStringLiteral("DW_DurationTime"), d.DW_DurationTime, P, -1);
    // Of an input port only its name is saved as a setting. The port type and existence are the
    // device's, and the signal fields are not saved.
    for (int i = 0; i < kInputSlotCount; ++i) {
        auto& p = d.InputPortCfg[i];
        const QString at = QStringLiteral("InputPortCfg[%1].").arg(i);
        f(at + "B_Reserved0", p.B_Reserved0, X, -1);
        // Saved, but a load must leave the record's own port type in place.
        f(at + "DW_PortType", p.DW_PortType, Kind::DeviceKept, -1);
        f(at + "W_SignalWord0", p.W_SignalWord0, X, -1);
        f(at + "W_SignalHact", p.W_SignalHact, X, -1);
        f(at + "W_SignalWord2", p.W_SignalWord2, X, -1);
        f(at + "W_SignalVact", p.W_SignalVact, X, -1);
        f(at + "B_SignalInterlace", p.B_SignalInterlace, X, -1);
        for (int k = 0; k < 7; ++k)
            f(at + n("B_Reserved17[%1]", k), p.B_Reserved17[k], X, -1);
        f(at + "B_SignalFps", p.B_SignalFps, X, -1);
        f(at + "B_InputPortExist", p.B_InputPortExist, Kind::DeviceKept, -1);
        f(at + "InputRename", p.InputRename, Kind::InputName, -1);
    }
    // The crop fields pass their slot index i, so a test can tell which input's signal decides
    // whether they are saved and loaded. The reserved and EDID fields pass -1.
    for (int i = 0; i < kInputSlotCount; ++i) {
        auto& c = d.InputCropCfg[i];
        const QString at = QStringLiteral("InputCropCfg[%1].").arg(i);
        const Kind C = Kind::InputCrop;
        f(at + "DW_Reserved0", c.DW_Reserved0, X, -1);
        f(at + "DW_ReplyByte1", c.DW_ReplyByte1, X, -1);
        f(at + "DW_PortType", c.DW_PortType, C, i);
        f(at + "B_CropOnOff", c.B_CropOnOff, C, i);
        f(at + "W_CropHs", c.W_CropHs, C, i);
        f(at + "W_CropVs", c.W_CropVs, C, i);
        f(at + "W_CropHact", c.W_CropHact, C, i);
        f(at + "W_CropVact", c.W_CropVact, C, i);
        f(at + "W_CropHorg", c.W_CropHorg, C, i);
        f(at + "W_CropVorg", c.W_CropVorg, C, i);
        f(at + "DW_EdidPortType", c.DW_EdidPortType, X, -1);
        f(at + "W_EdidHact", c.W_EdidHact, X, -1);
        f(at + "W_EdidVact", c.W_EdidVact, X, -1);
        f(at + "W_EdidFps", c.W_EdidFps, X, -1);
        f(at + "W_EdidHblank", c.W_EdidHblank, X, -1);
        f(at + "W_EdidVblank", c.W_EdidVblank, X, -1);
    }
    for (int r = 0; r < kResoCfgCount; ++r) {
        auto& o = d.ResoCfg[r];
        const QString at = QStringLiteral("ResoCfg[%1].").arg(r);
        // Every member of ResoCfg[1] is NotSaved, and the other elements are Project. The reserved
        // and reply bytes further down are NotSaved in every element.
        const Kind R = r == 1 ? X : P; // element 1 is not used
        f(at + "DW_ResoId", o.DW_ResoId, R, -1);
        f(at + "W_Hact", o.W_Hact, R, -1);
        f(at + "W_Vact", o.W_Vact, R, -1);
        f(at + "W_Fps", o.W_Fps, R, -1);
        f(at + "W_Htotal", o.W_Htotal, R, -1);
        f(at + "W_Hsync", o.W_Hsync, R, -1);
        f(at + "W_Hbp", o.W_Hbp, R, -1);
        f(at + "W_Vtotal", o.W_Vtotal, R, -1);
        f(at + "W_Vsync", o.W_Vsync, R, -1);
        f(at + "W_Vbp", o.W_Vbp, R, -1);
        f(at + "B_Reserved22", o.B_Reserved22, X, -1);
        f(at + "B_ReplyByte20", o.B_ReplyByte20, X, -1);
        f(at + "B_ReplyByte21", o.B_ReplyByte21, X, -1);
    }
    for (int a = 0; a < kAuxOutputCount; ++a)
        f(n("DW_AuxInputEnum[%1]", a), d.DW_AuxInputEnum[a], P, -1);
    f(QStringLiteral("B_BrightLevel"), d.B_BrightLevel, P, -1);
    f(QStringLiteral("B_GammaValue"), d.B_GammaValue, P, -1);
    for (int k = 0; k < 2; ++k)
        f(n("B_TbarReserved[%1]", k), d.B_TbarReserved[k], X, -1);
    f(QStringLiteral("B_TbarEn"), d.B_TbarEn, P, -1);
    f(QStringLiteral("B_SavePresetFrom"), d.B_SavePresetFrom, P, -1);
    f(QStringLiteral("B_IncludeAux"), d.B_IncludeAux, X, -1);
    f(QStringLiteral("B_SaveIncludePgmPvw"), d.B_SaveIncludePgmPvw, X, -1);
    f(QStringLiteral("B_SaveIncludeAux"), d.B_SaveIncludeAux, X, -1);
    f(QStringLiteral("DW_TakeMode"), d.DW_TakeMode, P, -1);
    f(QStringLiteral("B_BlackValue"), d.B_BlackValue, P, -1);
    f(QStringLiteral("B_FreezeValue"), d.B_FreezeValue, P, -1);
    f(QStringLiteral("B_Genlock"), d.B_Genlock, P, -1);
    f(QStringLiteral("B_HdmiColorSpace"), d.B_HdmiColorSpace, P, -1);
    f(QStringLiteral("B_RgbLimited"), d.B_RgbLimited, P, -1);
    f(QStringLiteral("B_DeepColor"), d.B_DeepColor, P, -1);
    f(QStringLiteral("B_ResoMode"), d.B_ResoMode, P, -1);
    for (int a = 0; a < kAuxOutputCount; ++a) {
        f(n("B_AuxColorSpace[%1]", a), d.B_AuxColorSpace[a], X, -1);
        f(n("B_AuxRgbLimited[%1]", a), d.B_AuxRgbLimited[a], X, -1);
        f(n("B_AuxResoMode[%1]", a), d.B_AuxResoMode[a], X, -1);
    }
    // The colour range sits at the top level of the record but follows the same per-input rule as
    // the crop fields, so it carries its input index.
    for (int i = 0; i < kInputSlotCount; ++i)
        f(n("B_InputColorRange[%1]", i), d.B_InputColorRange[i], Kind::InputCrop, i);
    for (int k = 0; k < 24; ++k)
        f(n("B_Reserved[%1]", k), d.B_Reserved[k], X, -1);
    f(QStringLiteral("B_PixelGrabR"), d.B_PixelGrabR, X, -1);
    f(QStringLiteral("B_PixelGrabG"), d.B_PixelGrabG, X, -1);
    f(QStringLiteral("B_PixelGrabB"), d.B_PixelGrabB, X, -1);
    f(QStringLiteral("B_PixelGrabOnOff"), d.B_PixelGrabOnOff, X, -1);
    // Preset flags are not part of a project file, and neither are board versions below.
    for (int p = 0; p < kPresetCount; ++p) {
        auto& s = d.PresetFlag[p];
        const QString at = QStringLiteral("PresetFlag[%1].").arg(p);
        f(at + "B_Valid", s.B_Valid, X, -1);
        f(at + "B_Disable", s.B_Disable, X, -1);
        f(at + "B_HasPgmPvw", s.B_HasPgmPvw, X, -1);
        f(at + "B_HasAux", s.B_HasAux, X, -1);
    }
    for (int v = 0; v < kBoardCount; ++v) {
        f(n("BoardVer[%1].W_Version", v), d.BoardVer[v].W_Version, X, -1);
        f(n("BoardVer[%1].VerText", v), d.BoardVer[v].VerText, X, -1);
    }
}

// One row of fieldsOf: the path, the value as text, its kind, and the input index or -1.
struct Field {
    QString name;
    QString value;
    Kind kind;
    int input;
};

// String values are quoted, so the text of a string field never reads the same as a number field's
// text.
inline QString valueText(const QString& v)
{
    return QLatin1Char('"') + v + QLatin1Char('"');
}
// Numbers print through QString::number. For a QString argument the non-template overload above is
// chosen, because an exact match wins over the template.
template <class T>
QString valueText(const T& v)
{
    return QString::number(v);
}

// Rows come in eachField order, so the lists of two records compare index by index, and a mismatch
// names its field.
inline QVector<Field> fieldsOf(const MachineData& d)
{
    QVector<Field> out;
    // A generic lambda, because each field has its own type.
    eachField(d, [&](const QString& name, const auto& v, Kind kind, int input) {
        out.append({name, valueText(v), kind, input});
    });
    return out;
}

// Every field a value of its own, all different from those of another seed
// and none zero (so that a field left at its default shows up).
inline void fillAll(MachineData& d, unsigned seed)
{
    // The counter counts fields in walk order and gives each field a number of its own within one
    // fill.
    unsigned counter = 0;
    eachField(d, [&](const QString& name, auto& v, Kind, int) {
        using T = std::decay_t<decltype(v)>;
        ++counter;
        // A string gets its own path, the seed and its position. For example, with seed 2, the
        // fifth field visited, if it were a string called Name, would become "Name #2-5".
        if constexpr (std::is_same_v<T, QString>) {
            v = QStringLiteral("%1 #%2-%3").arg(name).arg(seed).arg(counter);
        } else {
            // Two seeds differ by 0x3D in every byte, whatever the width.
            const unsigned x = counter * 2654435761u + seed * 0x3D3D3D3Du;
            // The sum wraps modulo 2^32, and the cast keeps as many low bits as T holds. For
            // example, counter 1 and seed 1 give 2654435761 + 1027423549 = 3681859310
            // (0xDB74B6EE), which a one-byte field stores as 0xEE (238).
            T value = static_cast<T>(x);
            // A zero here would look like a field left at its default, so it is replaced. The
            // replacement is built from the seed, so two seeds still fill different values.
            if (value == 0)
                value = static_cast<T>(0x7F + seed);
            v = value;
        }
    });
}

} // namespace fields
