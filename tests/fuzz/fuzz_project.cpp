// libFuzzer entry for the project loader: every input is a project file on
// disk, loaded into a record whose every field has a value of its own.
// Whatever the bytes, the loader either refuses (and the record is exactly as
// it was) or loads only project fields; and a record it loaded saves to a file
// that loads back to the same record.

#include "ProjectFile.h"

#include "../RecordFields.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Setup {
    QTemporaryDir dir;
    QString input;
    QString resaved;
    MachineData start;
    QVector<fields::Field> startFields;

    Setup()
    {
        // One warning per refused file would dominate the run time.
        QLoggingCategory::setFilterRules(QStringLiteral("kov.*.debug=false\nkov.project.warning=false"));
        input = dir.filePath(QStringLiteral("input.KPro"));
        resaved = dir.filePath(QStringLiteral("resaved.KPro"));
        fields::fillAll(start, 1);
        startFields = fields::fieldsOf(start);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    {
        QFile f(s.input);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    MachineData record = s.start;
    const ProjectFileResult r = ProjectFile::Load(record, s.input);
    const QVector<fields::Field> got = fields::fieldsOf(record);
    if (!r.ok) {
        // Refused: not one field changed, and the operator is told why.
        check(!r.message.isEmpty());
        for (int k = 0; k < got.size(); ++k)
            check(got[k].value == s.startFields[k].value);
        return 0;
    }
    // Loaded: fields outside the project file, and the device's input states, kept.
    for (int k = 0; k < got.size(); ++k)
        if (got[k].kind == fields::Kind::NotSaved || got[k].kind == fields::Kind::DeviceKept)
            check(got[k].value == s.startFields[k].value);

    // What was loaded saves, and loads back to itself.
    check(ProjectFile::Save(record, s.resaved).ok);
    MachineData again = record;
    check(ProjectFile::Load(again, s.resaved).ok);
    const QVector<fields::Field> back = fields::fieldsOf(again);
    for (int k = 0; k < back.size(); ++k)
        check(back[k].value == got[k].value);
    return 0;
}
