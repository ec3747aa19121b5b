// libFuzzer entry for the project loader: every input is a project document,
// loaded from memory into a record whose every field has a value of its own.
// Whatever the bytes, the loader either refuses (and the record is exactly as
// it was) or loads only project fields; and a record it loaded saves to a
// document that loads back to the same record.
//
// The file around the document (reading it whole, its size bound) is the
// unit tests' business: here each input costs a parse, not a trip to disk.

#include "ProjectFile.h"

#include "../RecordFields.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Where each field of a record lies, found once from the field list: two
// records are compared field by field without making a text of every value.
struct FieldSpot {
    size_t offset;
    size_t size;      // 0 for a text
    fields::Kind kind;
};

struct Setup {
    MachineData start;
    std::vector<FieldSpot> spots;
    const QString name = QStringLiteral("input.KPro");

    Setup()
    {
        // One warning per refused file would dominate the run time.
        QLoggingCategory::setFilterRules(QStringLiteral("kov.*.debug=false\nkov.project.warning=false"));
        fields::fillAll(start, 1);
        const char* base = reinterpret_cast<const char*>(&start);
        fields::eachField(start, [&](const QString&, const auto& v, fields::Kind kind, int) {
            using T = std::decay_t<decltype(v)>;
            const size_t offset = size_t(reinterpret_cast<const char*>(&v) - base);
            spots.push_back({offset, std::is_same_v<T, QString> ? 0 : sizeof(T), kind});
        });
    }
};

Setup& setup()
{
    static Setup* s = new Setup;
    return *s;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameField(const MachineData& a, const MachineData& b, const FieldSpot& f)
{
    const char* pa = reinterpret_cast<const char*>(&a) + f.offset;
    const char* pb = reinterpret_cast<const char*>(&b) + f.offset;
    if (f.size == 0)
        return *reinterpret_cast<const QString*>(pa) == *reinterpret_cast<const QString*>(pb);
    return std::memcmp(pa, pb, f.size) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    // The fuzzer's own bytes, uncopied: a read past their end is caught.
    const QByteArray document = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));

    MachineData record = s.start;
    const ProjectFileResult r = ProjectFile::Parse(record, document, s.name);
    if (!r.ok) {
        // Refused: not one field changed, and the operator is told why.
        check(!r.message.isEmpty());
        for (const FieldSpot& f : s.spots)
            check(sameField(record, s.start, f));
        return 0;
    }
    // Loaded: fields outside the project file, and the device's input states, kept.
    for (const FieldSpot& f : s.spots)
        if (f.kind == fields::Kind::NotSaved || f.kind == fields::Kind::DeviceKept)
            check(sameField(record, s.start, f));

    // What was loaded saves, and loads back to itself.
    const QByteArray resaved = ProjectFile::Document(record);
    check(!resaved.isEmpty());
    MachineData again = record;
    check(ProjectFile::Parse(again, resaved, s.name).ok);
    for (const FieldSpot& f : s.spots)
        check(sameField(again, record, f));
    return 0;
}
