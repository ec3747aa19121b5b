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

#include "FileContent.h"
#include "MachineData.h"
#include "SaveOutcome.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class XmlReader;

struct ProjectFileResult {
    // A load took the file; a save did all that was asked (set with its
    // outcome, by setOutcome).
    bool ok = false;
    QString message; // for the operator; empty on success
    // The message in fewer words, for a box that has little room (empty:
    // there is no shorter one).
    QString brief;
    QString element; // a refused load: the first bad element ("LAYERCFG1/MOSAICLAYER2/LAYERHS")
    // A refused load: nothing is there (no file, or a folder on the way is
    // missing).
    bool notFound = false;
    // A refused load: the path cannot hold a project at all (it names no
    // regular file, or it is the settings file).
    bool notProjectPath = false;
    // A save: what it did to the file; the message says why where it
    // failed. A save sets it with setOutcome, which sets ok from it.
    SaveOutcome outcome = SaveOutcome::NotWritten;
    // A save that expected the file to hold what was seen of it last found
    // something else there, and wrote nothing (the message says what became
    // of the file).
    bool changedMeanwhile = false;
    // A load: what the file held (the bytes read).
    FileContent read;
    // A save that changed the file (any outcome but NotWritten): what the
    // file holds now that the program made it so (SafeSave::standing).
    FileContent standing;

    void setOutcome(SaveOutcome saved)
    {
        outcome = saved;
        ok = SaveSucceeded(saved);
    }

    explicit operator bool() const { return ok; }
    // The message, and the brief one where there is one: for a box.
    QStringList wordings() const { return brief.isEmpty() ? QStringList{message} : QStringList{message, brief}; }
};

class ProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFile)

public:
    // Files larger than this are refused unread (a project file is a few
    // dozen kilobytes).
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

    // Writes `data` as a project file at `path`; with `expected`, only while
    // the file holds that (else changedMeanwhile, nothing written).
    static ProjectFileResult Save(const MachineData& data, const QString& path);
    static ProjectFileResult Save(XmlReader& xml, const MachineData& data, const QString& path,
                                  const std::optional<FileContent>& expected = std::nullopt);

    // The document Save writes for `data`.
    static QByteArray Document(const MachineData& data);

    // Loads the project file at `path` into `data`; on refusal `data` is untouched.
    static ProjectFileResult Load(MachineData& data, const QString& path);
    static ProjectFileResult Load(XmlReader& xml, MachineData& data, const QString& path);
    // Loads a project document held in memory, as Load does a file; `name`
    // stands for the file in messages.
    static ProjectFileResult Parse(MachineData& data, const QByteArray& document, const QString& name);
};
