#pragma once

// Project files (".KPro", and the default project "PRO.xml"): the editable
// configuration of one processor record as an XML document, saved from a
// MachineData and loaded back into one. Element names, order and number
// formats are fixed (files in the field rely on them, spellings included).
//
// Saving replaces the file only once the whole document is written: a failed
// save leaves the earlier file whole and says why. Loading reads and checks the
// whole file before it changes anything: a file that does not parse, or holds a
// number that is not a number or does not fit its field, is refused with a
// message naming the file and the first bad element, and the record keeps all
// its values. Leaves are looked up only inside their own section; a missing
// section or leaf leaves its fields as they are.
//
// An input name longer than an operator can type (kMaxInputNameLength) is cut
// to that length, with a log line.
//
// Loading keeps the record's own input states (signal present, port type):
// those are the device's; of each input only the operator's name comes from the
// file. Nothing is sent to the device either way. GUI thread only.

#include "FileVersion.h"
#include "MachineData.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

class XmlReader;

struct ProjectFileResult {
    bool ok = false;
    QString message; // for the operator; empty on success
    QString element; // a refused load: the first bad element ("LAYERCFG1/MOSAICLAYER2/LAYERHS")
    // A refused load: the path cannot hold a project at all (it names no
    // regular file, or it is the settings file).
    bool notProjectPath = false;
    // A save that expected a version of the file found another there, and
    // wrote nothing (the message says what became of the file).
    bool changedMeanwhile = false;
    // A load: the version of the file read. A save: the version the file
    // holds when its content is the program's own (SafeSave::standing), also
    // after some failures; Missing otherwise.
    FileVersion version;

    explicit operator bool() const { return ok; }
};

class ProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFile)

public:
    // Files larger than this are refused unread (a project file is a few
    // dozen kilobytes).
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

    // Writes `data` as a project file at `path`; with `expected`, only while
    // the file is that version (else changedMeanwhile, nothing written).
    static ProjectFileResult Save(const MachineData& data, const QString& path);
    static ProjectFileResult Save(XmlReader& xml, const MachineData& data, const QString& path,
                                  const std::optional<FileVersion>& expected = std::nullopt);

    // The document Save writes for `data`.
    static QByteArray Document(const MachineData& data);

    // Loads the project file at `path` into `data`; on refusal `data` is untouched.
    static ProjectFileResult Load(MachineData& data, const QString& path);
    static ProjectFileResult Load(XmlReader& xml, MachineData& data, const QString& path);
    // Loads a project document held in memory, as Load does a file; `name`
    // stands for the file in messages.
    static ProjectFileResult Parse(MachineData& data, const QByteArray& document, const QString& name);
};
