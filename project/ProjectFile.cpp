/*
 * Saves and loads the project record as an XML document rooted at PROJECTDATA. One template,
 * walkProject, lists every section and leaf in order. The Writer visitor emits elements through
 * XmlReader, and the Reader visitor walks a parsed XmlNode tree into a copy of the record,
 * stopping at the first bad value. Load refuses non-regular paths and the settings file, then
 * reads the file whole under a size cap; loadDocument replaces the caller's record only on success
 * and keeps the device's input states. Save refuses the settings file, writes through XmlReader
 * and turns its outcome into messages.
 */
#include "ProjectFile.h"

#include "FileTarget.h"
#include "ProjectLog.h"
#include "SettingsFile.h"
#include "XmlReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <limits>
#include <type_traits>

namespace {

const char* const kRootElement = "PROJECTDATA";

// For example, "AUXINPUT" with index 2 gives "AUXINPUT2".
QString numbered(const char* base, int index)
{
    return QLatin1String(base) + QString::number(index);
}

// ---------------------------------------------------------------------------
// The document, section by section and leaf by leaf in writing order. The
// writer and the reader both walk it, so the two can never disagree. `apply`
// false marks a section that is written only for inputs with a signal: the
// writer leaves it out, the reader checks it without using it.

template <class V, class M>
void allConfig(V& v, M& d)
{
    // These element names are the ones existing files hold. Renaming one means the reader no
    // longer finds the old element, and that field keeps its previous value.
    v.leaf("BRIGHTLEVEL", d.B_BrightLevel);
    v.leaf("DURATIONTIME", d.DW_DurationTime);
    v.leaf("GENLOCK", d.B_Genlock);
    v.leaf("TAKEMODE", d.DW_TakeMode);
    v.leaf("GAMMAVALUE", d.B_GammaValue);
    v.leaf("FREEZEVALUE", d.B_FreezeValue);
    v.leaf("BLACKVALUE", d.B_BlackValue);
    v.leaf("SAVEPRESETFROM", d.B_SavePresetFrom);
    v.leaf("HDMICOLORSPACE", d.B_HdmiColorSpace);
    v.leaf("RGBLIMITED", d.B_RgbLimited);
    v.leaf("DEEPCOLOR", d.B_DeepColor);
    v.leaf("RESOMODE", d.B_ResoMode);
    v.leaf("TBAREN", d.B_TbarEn);
    v.leaf("DISPALYSWITCH", d.DW_DisplaySwitch);
}

template <class V, class P>
void inputPort(V& v, P& p)
{
    // Only the name from this section reaches the record; loadDocument puts the device's own
    // existence flag and port type back.
    v.leaf("INPUTPORTEXIST", p.B_InputPortExist);
    v.leaf("PORTTYPE", p.DW_PortType);
    v.leaf("INPUTRENAME", p.InputRename);
}

template <class V, class M>
void inputCrop(V& v, M& d, int i)
{
    // The same index i selects both the crop block and the entry in the separate colour-range
    // array.
    auto& c = d.InputCropCfg[i];
    v.leaf("PORTTYPE", c.DW_PortType);
    v.leaf("CROPONOFF", c.B_CropOnOff);
    v.leaf("CROPHS", c.W_CropHs);
    v.leaf("CROPVS", c.W_CropVs);
    v.leaf("CROPHACT", c.W_CropHact);
    v.leaf("CROPVACT", c.W_CropVact);
    v.leaf("CROPHORG", c.W_CropHorg);
    v.leaf("CROPVORG", c.W_CropVorg);
    v.leaf("INPUTCOLORRANGE", d.B_InputColorRange[i]);
}

template <class V, class L>
void mosaicLayer(V& v, L& l)
{
    v.leaf("LAYERONOFF", l.B_LayerOnOff);
    v.leaf("ALPHA", l.B_Alpha);
    v.leaf("LAYERLOGOONOFF", l.B_LayerLogoOnOff);
    v.leaf("LOGOINDEX", l.B_LogoIndex);
    v.leaf("LAYERPRIORTIY", l.DW_LayerPriority);
    v.leaf("CLONE", l.B_Clone);
    v.leaf("MIRRORED", l.B_Mirrored);
    v.leaf("BORDERONOFF", l.B_BorderOnOff);
    v.leaf("BORDERWIDTH", l.B_BorderWidth);
    v.leaf("LAYERINPUTENUM", l.DW_LayerInputEnum);
    v.leaf("LAYERHS", l.W_LayerHs);
    v.leaf("LAYERVS", l.W_LayerVs);
    v.leaf("LAYERHACT", l.W_LayerHact);
    v.leaf("LAYERVACT", l.W_LayerVact);
    v.leaf("ZOOMONOFF", l.B_ZoomOnOff);
    v.leaf("ZOOMHS", l.W_ZoomHs);
    v.leaf("ZOOMVS", l.W_ZoomVs);
    v.leaf("ZOOMHACT", l.W_ZoomHact);
    v.leaf("ZOOMVACT", l.W_ZoomVact);
    v.leaf("ZOOMHRANG", l.W_ZoomHrange);
    v.leaf("ZOOMVRANG", l.W_ZoomVrange);
    v.leaf("BRIGHTNESS", l.B_Brightness);
    v.leaf("CONTRAST", l.B_Contrast);
    v.leaf("SATURATION", l.B_Saturation);
    v.leaf("HUE", l.B_Hue);
    v.leaf("SHARPNESS", l.B_Sharpness);
    v.leaf("COLORTEMPMODE", l.B_ColorTempMode);
    v.leaf("COLORTEMPR", l.B_ColorTempR);
    v.leaf("COLORTEMPG", l.B_ColorTempG);
    v.leaf("COLORTEMPB", l.B_ColorTempB);
}

template <class V, class K>
void keying(V& v, K& k)
{
    v.leaf("CHROMAONOFF", k.B_ChromaOnOff);
    v.leaf("CHROMASWAP", k.B_ChromaSwap);
    v.leaf("CHROMAMINR", k.B_ChromaMinR);
    v.leaf("CHROMAMAXR", k.B_ChromaMaxR);
    v.leaf("CHROMAMING", k.B_ChromaMinG);
    v.leaf("CHROMAMAXG", k.B_ChromaMaxG);
    v.leaf("CHROMAMINB", k.B_ChromaMinB);
    v.leaf("CHROMAMAXB", k.B_ChromaMaxB);
    v.leaf("LUMAONOFF", k.B_LumaOnOff);
    v.leaf("LUMALEVEL", k.B_LumaLevel);
    v.leaf("LUMABORDER", k.B_LumaBorder);
    v.leaf("LUMASWAP", k.B_LumaSwap);
}

template <class V, class R>
void outputTiming(V& v, R& r)
{
    v.leaf("RESOID", r.DW_ResoId);
    v.leaf("HACT", r.W_Hact);
    v.leaf("VACT", r.W_Vact);
    v.leaf("FPS", r.W_Fps);
    v.leaf("HTOTL", r.W_Htotal);
    v.leaf("VTOTL", r.W_Vtotal);
    v.leaf("HSYNC", r.W_Hsync);
    v.leaf("VSYNC", r.W_Vsync);
    v.leaf("HBP", r.W_Hbp);
    v.leaf("VBP", r.W_Vbp);
}

template <class V, class G>
void logo(V& v, G& g)
{
    v.leaf("LOGOSAVED", g.B_LogoSaved);
    v.leaf("HS", g.W_Hs);
    v.leaf("VS", g.W_Vs);
    v.leaf("HACT", g.W_Hact);
    v.leaf("VACT", g.W_Vact);
}

template <class V, class M>
void walkProject(V& v, M& d)
{
    v.section(QStringLiteral("ALLCONFG"), [&] { allConfig(v, d); });
    // Each section holds a single leaf; with kAuxOutputCount outputs, sections AUXINPUT0 to
    // AUXINPUT(count-1) are written.
    for (int a = 0; a < kAuxOutputCount; ++a)
        v.section(numbered("AUXINPUT", a), [&] { v.leaf("AUXINPUTENUM", d.DW_AuxInputEnum[a]); });
    // The input sections come before the crop sections. When reading, B_InputPortExist is
    // therefore already updated in the copy by the time the crop loop decides each slot's apply
    // flag.
    for (int i = 0; i < kInputSlotCount; ++i)
        v.section(numbered("INPUTPORTCFG", i), [&] { inputPort(v, d.InputPortCfg[i]); });
    // Crop and colour range only of inputs with a signal (as the input
    // sections just read, or the record holds when saving).
    for (int i = 0; i < kInputSlotCount; ++i)
        v.section(numbered("INPUTCROPCFG", i), [&] { inputCrop(v, d, i); },
                  d.InputPortCfg[i].B_InputPortExist != 0);
    // Each bank is a section nesting its mosaic layers and then its keying block.
    for (int b = 0; b < kLayerBankCount; ++b) {
        // The bank index b and the layer index l are captured by reference, because each lambda
        // runs inside the loop iteration that created it.
        v.section(numbered("LAYERCFG", b), [&] {
            for (int l = 0; l < kLayersPerBank; ++l)
                v.section(numbered("MOSAICLAYER", l), [&] { mosaicLayer(v, d.LayerCfg[b].MosaicLayer[l]); });
            v.section(QStringLiteral("KEYINGCFG"), [&] { keying(v, d.LayerCfg[b].KeyingCfg); });
        });
    }
    v.section(QStringLiteral("OUTPUTCFG"), [&] {
        // Slot 0 of ResoCfg is the program output; auxiliary output a maps through ResoCfgIndex(a
        // + 1).
        v.section(QStringLiteral("RESOCFGPGM"), [&] { outputTiming(v, d.ResoCfg[0]); });
        for (int a = 0; a < kAuxOutputCount; ++a)
            v.section(numbered("RESOCFGAUX", a), [&] { outputTiming(v, d.ResoCfg[ResoCfgIndex(a + 1)]); });
    });
    v.section(QStringLiteral("LOGOCONFIG"), [&] {
        // Logo slots are numbered from 0, as LOGO0, LOGO1 and so on.
        for (int g = 0; g < kLogoSlotCount; ++g)
            v.section(numbered("LOGO", g), [&] { logo(v, d.Logo[g]); });
    });
}

// ---------------------------------------------------------------------------
// Writing: 8- and 16-bit fields unsigned, 32-bit fields as signed values.

class Writer
{
public:
    explicit Writer(XmlReader& xml)
        : _xml(xml)
    {
    }

    template <class Body>
    void section(const QString& name, Body body, bool apply = true)
    {
        // A section whose apply is false is left out entirely, body included.
        if (!apply)
            return;
        _xml.writeStartElementStr(name);
        body();
        _xml.writeEndElementStr();
    }

    // The leaf overloads match the field types, so each field's width picks its text form.
    void leaf(const char* name, quint8 value) { write(name, QString::number(value)); }
    void leaf(const char* name, quint16 value) { write(name, QString::number(value)); }
    // A 32-bit unsigned field is written as its signed value: 0xFFFFFFFF appears as "-1", which
    // the reader accepts back.
    void leaf(const char* name, quint32 value) { write(name, QString::number(static_cast<qint32>(value))); }
    void leaf(const char* name, qint32 value) { write(name, QString::number(value)); }
    // Strings are written as they stand; any escaping is XmlReader's.
    void leaf(const char* name, const QString& value) { write(name, value); }

private:
    // Every leaf becomes one element holding its text, nested under the section currently open.
    void write(const char* name, const QString& text) { _xml.writeElementValue(QLatin1String(name), text); }

    XmlReader& _xml;
};

// A value as a message quotes it: its start, when it is long.
QString shortened(const QString& text)
{
    constexpr int kShown = 12;
    // A 20-character text becomes its first 11 characters plus an ellipsis, 12 in all; texts of up
    // to 12 characters are kept as they are.
    return text.size() <= kShown ? text : text.left(kShown - 1) + QChar(0x2026);
}

// ---------------------------------------------------------------------------
// Reading: every leaf of a section is looked for among that section's own
// children only. The first bad value stops the walk.

class Reader
{
public:
    // Reading starts with the root as the current section; sections move _current down and back
    // up.
    explicit Reader(const XmlNode& root)
        : _current(&root)
    {
    }

    // Every reason given to fail is a non-empty translated text, so a non-empty reason marks
    // failure.
    bool failed() const { return !_reason.isEmpty(); }
    QString element() const { return _element; }
    qint64 line() const { return _line; }
    QString reason() const { return _reason; }

    template <class Body>
    void section(const QString& name, Body body, bool apply = true)
    {
        // After a failure no further section is entered, so the first error is the one reported.
        if (failed())
            return;
        const XmlNode* node = _current->child(name);
        if (!node)
            return; // a missing section keeps its fields
        _path.append(name);
        // An element with no children but non-blank text is a value where a section belongs. An
        // element with no children and blank text passes as an empty section.
        if (node->children.isEmpty() && !node->text.trimmed().isEmpty()) {
            fail(node, ProjectFile::tr("it holds a value where a section belongs"));
        } else {
            // The outer node and check-only flag are restored after the body, so siblings are read
            // at the right level and mode.
            const XmlNode* outer = _current;
            const bool outerChecking = _checkOnly;
            _current = node;
            // Check-only mode is inherited: inside a non-applied section every nested section and
            // leaf is validated, but none is stored.
            _checkOnly = _checkOnly || !apply;
            body();
            _current = outer;
            _checkOnly = outerChecking;
        }
        // On failure the path is left in place; fail has already joined it into _element, and
        // every later call returns at once.
        if (!failed())
            _path.removeLast();
    }

    // Each width has its own range check; 8-bit fields accept 0 to 255.
    void leaf(const char* name, quint8& field) { number(name, field, 0, 0xFF); }
    void leaf(const char* name, quint16& field) { number(name, field, 0, 0xFFFF); }
    // 32-bit fields are written signed; their unsigned reading is accepted too.
    void leaf(const char* name, quint32& field)
    {
        // Accepts −2147483648 to 4294967295, which covers both the signed form the writer uses and
        // an unsigned spelling of the same bits.
        number(name, field, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
    }
    void leaf(const char* name, qint32& field)
    {
        number(name, field, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
    }
    void leaf(const char* name, QString& field)
    {
        // A missing leaf leaves the field as it was; so does a leaf inside a check-only section.
        const XmlNode* node = find(name);
        if (node && !_checkOnly)
            field = node->text;
    }

private:
    const XmlNode* find(const char* name)
    {
        if (failed())
            return nullptr;
        const XmlNode* node = _current->child(QLatin1String(name));
        // An element with children where a value belongs fails the walk and returns no node, so
        // the caller stores nothing.
        if (node && !node->children.isEmpty()) {
            failLeaf(name, node, ProjectFile::tr("it holds elements where a value belongs"));
            return nullptr;
        }
        return node;
    }

    template <class T>
    void number(const char* name, T& field, qint64 lowest, qint64 highest)
    {
        const XmlNode* node = find(name);
        if (!node)
            return;
        const QString text = node->text.trimmed();
        // Only decimal digits are accepted, with an optional leading sign that must be followed by
        // more characters. "-5" passes; "+", "5-", "0x1F" and "1.0" fail as not a number.
        bool digits = !text.isEmpty();
        for (int k = 0; digits && k < text.size(); ++k) {
            const QChar c = text.at(k);
            digits = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (k == 0 && text.size() > 1 && (c == QLatin1Char('-') || c == QLatin1Char('+')));
        }
        bool ok = false;
        // toLongLong can still fail on a digit string too large for 64 bits. ok is then false, and
        // that string is reported as out of range.
        const qint64 value = digits ? text.toLongLong(&ok, 10) : 0;
        if (!digits) {
            failLeaf(name, node, ProjectFile::tr("\"%1\" is not a number").arg(shortened(text)));
            return;
        }
        if (!ok || value < lowest || value > highest) {
            failLeaf(name, node,
                     ProjectFile::tr("%1 is not within %2 to %3")
                         .arg(shortened(text), QString::number(lowest), QString::number(highest)));
            return;
        }
        // Converting through the unsigned type keeps the bit pattern. -1 stored in a quint32 field
        // becomes 0xFFFFFFFF, and 4294967295 stored in a qint32 field becomes -1.
        if (!_checkOnly)
            field = static_cast<T>(static_cast<typename std::make_unsigned<T>::type>(value));
    }

    // A bad leaf: its name ends the path of the failure.
    void failLeaf(const char* name, const XmlNode* node, const QString& reason)
    {
        // The failing leaf's name is appended, so the element reads, for example,
        // "LAYERCFG0/MOSAICLAYER2/ALPHA".
        _path.append(QLatin1String(name));
        fail(node, reason);
    }

    void fail(const XmlNode* node, const QString& reason)
    {
        // The path is joined at the moment of failure and stays fixed, since no later call reaches
        // fail.
        _element = _path.join(QLatin1Char('/'));
        _line = node->line;
        _reason = reason;
    }

    const XmlNode* _current;
    bool _checkOnly = false;
    QStringList _path;
    QString _element;
    qint64 _line = 0;
    QString _reason;
};

// Paths are shown to the operator and in the log with the platform's own separators.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A refused load. The operator's message names the file and says briefly
// what is wrong (the box that shows it has room for a few lines); the log
// line says all of it (`details`, when there is more to say).
ProjectFileResult refused(const QString& path, const QString& element, const QString& message,
                          const QString& details = QString())
{
    ProjectFileResult r;
    r.element = element;
    r.message = message;
    // The log line gets `details` when given; otherwise it repeats the operator's message.
    qCWarning(lcProject, "project %s not loaded: %s", qPrintable(shown(path)),
              qPrintable(details.isEmpty() ? message : details));
    return r;
}

ProjectFileResult notProjectPath(const QString& path, const QString& message, const QString& brief)
{
    // Flags a path where no project can be loaded at all, such as a folder or the settings file.
    // CurrentProject::Open reads the flag and records the path's present content.
    ProjectFileResult r = refused(path, QString(), message);
    r.brief = brief;
    r.notProjectPath = true;
    return r;
}

QString notRegularBrief(const QString& path)
{
    return ProjectFile::tr("\"%1\" is not a regular file.").arg(shown(path));
}

QString notRegularMessage(const QString& path, const QString& what)
{
    if (what.isEmpty())
        return ProjectFile::tr("\"%1\" is not a regular file. Nothing was loaded.").arg(shown(path));
    return ProjectFile::tr("\"%1\" is not a regular file (%2). Nothing was loaded.").arg(shown(path), what);
}

QString settingsFileMessage(const QString& path)
{
    return ProjectFile::tr("\"%1\" is the program's settings file, not a project. Nothing was loaded.")
        .arg(shown(path));
}

ProjectFileResult tooLarge(const QString& path, qint64 size)
{
    // The operator's message gives the size; the log line also gives the limit,
    // ProjectFile::kMaxFileSize.
    const QString message = ProjectFile::tr("\"%1\" is too large for a project (%2 bytes). Nothing was loaded.")
                                .arg(shown(path), QString::number(size));
    ProjectFileResult r = refused(path, QString(), message,
                                  QStringLiteral("%1 bytes; a project file has at most %2")
                                      .arg(QString::number(size), QString::number(ProjectFile::kMaxFileSize)));
    r.brief = ProjectFile::tr("\"%1\" is too large for a project.").arg(shown(path));
    return r;
}

// The last part of an element's path: the element itself.
QString elementName(const QString& elementPath)
{
    // "LAYERCFG0/KEYINGCFG/LUMALEVEL" gives "LUMALEVEL".
    return elementPath.section(QLatin1Char('/'), -1);
}

ProjectFileResult damaged(const QString& path, const QString& element, qint64 line, const QString& why)
{
    ProjectFileResult r;
    // An empty element comes from a parse error not tied to an element. The message then names
    // only the line.
    if (element.isEmpty()) {
        r = refused(path, element,
                    ProjectFile::tr("\"%1\" is damaged (line %2): %3. Nothing was loaded.")
                        .arg(shown(path), QString::number(line), why));
        r.brief = ProjectFile::tr("\"%1\" is damaged (line %2).").arg(shown(path), QString::number(line));
        return r;
    }
    // The operator sees only the element's own name; the log line gives its whole path.
    r = refused(path, element,
                ProjectFile::tr("\"%1\" is damaged at %2 (line %3): %4. Nothing was loaded.")
                    .arg(shown(path), elementName(element), QString::number(line), why),
                QStringLiteral("damaged at element %1 (line %2): %3").arg(element, QString::number(line), why));
    r.brief = ProjectFile::tr("\"%1\" is damaged at %2 (line %3).")
                  .arg(shown(path), elementName(element), QString::number(line));
    return r;
}

void writeDocument(XmlReader& xml, const MachineData& data)
{
    // The root element is opened here; callers close it with writeEndRoot once the walk is done.
    xml.writeRoot(QLatin1String(kRootElement));
    Writer writer(xml);
    walkProject(writer, data);
}

// Loads the document the reader holds; `path` names it in messages.
ProjectFileResult loadDocument(XmlReader& xml, MachineData& data, const QString& path)
{
    XmlNode root;
    // EndOperateFile runs whether or not the parse succeeded, so the reader's file operation is
    // always ended before any return.
    const bool parsed = xml.ReadTree(root);
    xml.EndOperateFile();
    if (!parsed) {
        QString why = xml.errorString();
        // Trailing full stops are removed from the parser's text, because the message adds its own
        // punctuation after it.
        while (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        return damaged(path, xml.errorElement(), xml.errorLine(), why);
    }
    // A well-formed document with another root is refused, naming the root and its line.
    if (root.name != QLatin1String(kRootElement))
        return damaged(path, root.name, root.line, ProjectFile::tr("it is not a project"));

    // The walk fills a copy, so a document that fails anywhere leaves the caller's record exactly
    // as it was.
    MachineData loaded = data;
    Reader reader(root);
    walkProject(reader, loaded);
    if (reader.failed())
        return damaged(path, reader.element(), reader.line(), reader.reason());

    // The input states are the device's: of each input only the name is the project's.
    for (int i = 0; i < kInputSlotCount; ++i) {
        QString name = loaded.InputPortCfg[i].InputRename;
        // A name longer than kMaxInputNameLength is cut with BoundedInputName, and the log says
        // how long it was.
        if (name.size() > kMaxInputNameLength) {
            qCWarning(lcProject, "project %s: the name of input %d has %d characters, only its first %d are kept",
                      qPrintable(shown(path)), i + 1, name.size(), kMaxInputNameLength);
            name = BoundedInputName(name);
        }
        // The whole input entry is taken back from the caller's record, and only the name from the
        // file is kept.
        loaded.InputPortCfg[i] = data.InputPortCfg[i];
        loaded.InputPortCfg[i].InputRename = name;
    }
    // Reached only after the whole walk succeeded; the record is replaced in one assignment.
    data = loaded;
    qCDebug(lcProject, "project loaded from %s", qPrintable(shown(path)));
    ProjectFileResult r;
    r.ok = true;
    return r;
}

} // namespace

ProjectFileResult ProjectFile::Save(const MachineData& data, const QString& path)
{
    // Uses a fresh XmlReader and passes no expected content, so whatever the file holds is not
    // checked first.
    XmlReader xml;
    return Save(xml, data, path);
}

ProjectFileResult ProjectFile::Save(XmlReader& xml, const MachineData& data, const QString& path,
                                   const std::optional<FileContent>& expected)
{
    ProjectFileResult r;
    // Each failure fills the message, the short text and a warning line, and returns the result as
    // it stands.
    const auto failed = [&](const QString& why, const QString& brief) {
        r.message = tr("\"%1\" could not be saved: %2").arg(shown(path), why);
        r.brief = tr("\"%1\" not saved: %2").arg(shown(path), brief);
        qCWarning(lcProject, "project %s not saved: %s", qPrintable(shown(path)), qPrintable(why));
        return r;
    };
    // Never over the settings file, whatever leads there.
    if (IsSameFile(path, SettingsFilePath()))
        return failed(tr("it is the program's settings file"), tr("settings file"));
    // If the file cannot be opened for writing, the failure is returned before any part of the
    // document is written.
    if (!xml.writeFile(path))
        return failed(xml.errorString(), xml.briefErrorString());
    // When given, the expected content goes to the writer before the document does.
    // CurrentProject::SaveBack passes what the session last saw there.
    if (expected)
        xml.expectFile(*expected);
    writeDocument(xml, data);
    xml.writeEndRoot();
    // The outcome and standing content are recorded before the checks below. CurrentProject keeps
    // the standing content after any save that wrote, whatever its message.
    r.setOutcome(xml.saveOutcome());
    r.standing = xml.standing();
    // A file found changed meanwhile takes precedence over any disk error in the message.
    if (xml.fileChangedMeanwhile()) {
        r.changedMeanwhile = true;
        r.message = tr("\"%1\" was not saved: %2").arg(shown(path), xml.errorString());
        r.brief = tr("\"%1\" not saved: %2").arg(shown(path), xml.briefErrorString());
        return r;
    }
    // WrittenDiskError is reported in two ways: as an error the disk reported, or, below, as a
    // sync that could not be attempted.
    if (r.outcome == SaveOutcome::WrittenDiskError && xml.diskReportedError()) {
        r.message = tr("\"%1\" was written, but the disk reported an error: %2").arg(shown(path), xml.errorString());
        r.brief = tr("\"%1\" written; disk error: %2").arg(shown(path), xml.briefErrorString());
        return r;
    }
    if (r.outcome == SaveOutcome::WrittenDiskError) {
        // The disk was not asked: nothing was left to ask it with.
        r.message = tr("\"%1\" was written, but it could not be synced to the disk: %2")
                        .arg(shown(path), xml.errorString());
        r.brief = tr("\"%1\" written; not synced: %2").arg(shown(path), xml.briefErrorString());
        return r;
    }
    // Any outcome other than Written or WrittenDiskError counts as not saved.
    if (r.outcome != SaveOutcome::Written)
        return failed(xml.errorString(), xml.briefErrorString());
    qCDebug(lcProject, "project saved to %s", qPrintable(shown(path)));
    return r;
}

// Builds the document in memory. No file is involved, so neither the settings-file check nor the
// expected-content check applies.
QByteArray ProjectFile::Document(const MachineData& data)
{
    XmlReader xml;
    QByteArray document;
    xml.writeData(document);
    writeDocument(xml, data);
    xml.writeEndRoot();
    return document;
}

ProjectFileResult ProjectFile::Load(MachineData& data, const QString& path)
{
    XmlReader xml;
    return Load(xml, data, path);
}

ProjectFileResult ProjectFile::Load(XmlReader& xml, MachineData& data, const QString& path)
{
    // An empty path is refused without notFound set; CurrentProject::Open handles an empty path
    // before calling this.
    if (path.isEmpty())
        return refused(path, QString(), tr("No project file was named."));
    // What the path names is settled before anything is opened, so a FIFO is never opened and a
    // folder is refused with its kind.
    const FileTarget target = InspectFileTarget(path);
    if (target.kind == FileTarget::Other)
        return notProjectPath(path, notRegularMessage(path, target.what), notRegularBrief(path));
    // Compared through links, so a link that leads to the settings file is refused too.
    if (IsSameFile(path, SettingsFilePath()))
        return notProjectPath(path, settingsFileMessage(path),
                              tr("\"%1\" is the settings file.").arg(shown(path)));
    // The file is read whole, as one version of it, and parsed from memory.
    if (!xml.readFile(path, kMaxFileSize)) {
        if (xml.fileTooLarge())
            return tooLarge(path, QFileInfo(path).size());
        // readFile found a non-regular file where InspectFileTarget had just seen a regular one or
        // nothing.
        if (xml.fileNotRegular()) // it was replaced meanwhile
            return notProjectPath(path, notRegularMessage(path, QString()), notRegularBrief(path));
        ProjectFileResult r =
            refused(path, QString(), tr("\"%1\" cannot be opened: %2").arg(shown(path), xml.errorString()));
        // notFound is set only when the path named nothing at inspection. Other open failures stay
        // plain refusals.
        r.notFound = target.kind == FileTarget::Missing;
        return r;
    }
    // The content is taken before loadDocument, which ends the reader's file operation.
    const FileContent read = xml.readContent();
    ProjectFileResult r = loadDocument(xml, data, path);
    // The content read is attached to every result from here, damaged or not; CurrentProject keeps
    // it only when the load succeeded.
    r.read = read;
    return r;
}

ProjectFileResult ProjectFile::Parse(MachineData& data, const QByteArray& document, const QString& name)
{
    // Enforces the same cap on an in-memory document as on a file, so both are refused alike.
    if (document.size() > kMaxFileSize)
        return tooLarge(name, document.size());
    XmlReader xml;
    xml.readData(document);
    // `name` only labels messages and log lines; no file is touched.
    return loadDocument(xml, data, name);
}
