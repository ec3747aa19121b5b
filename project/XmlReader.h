#pragma once

// The program's one class for XML files: a streaming reader and a streaming
// writer over one file that the object opens, owns and closes. Reading is a
// single forward pass: every lookup searches on from where the previous one
// stopped, so callers ask for elements in document order.
//
// A file is read whole into memory when it is opened, as the bytes it holds,
// and parsed from there: one version of it, never a mix of two (WholeFile.h),
// and only a regular file. The XML reader alone decodes the text (UTF-8,
// UTF-16, whatever the document declares).
//
// A document is written into memory and put in the file's place whole by
// writeEndRoot (SafeSave.h): every failure is reported, with what the file
// holds then (saveOutcome()); only a save in place whose earlier content
// could not be put back leaves anything but the earlier file or the whole
// document. A document can also be written into memory only (writeData).
//
// Besides the streaming lookups, ReadTree() reads the whole document into a
// small tree, refusing anything that is not plain well-formed XML (a document
// type declaration, a reading error, too deep or too many elements), for
// callers that must check a whole file before they use any of it.

#include "FileContent.h"
#include "SaveOutcome.h"

#include <QString>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

class QBuffer;
class QIODevice;
class SafeSave;

// One element of a document read by XmlReader::ReadTree.
struct XmlNode {
    QString name;
    QString text;            // character content (of an element without children)
    QVector<XmlNode> children;
    qint64 line = 0;         // line of its start tag

    // First child with this name; null when there is none.
    const XmlNode* child(const QString& childName) const;
};

class XmlReader
{
public:
    // Limits of ReadTree: documents of the program never come near them.
    static constexpr int kMaxTreeDepth = 16;
    static constexpr int kMaxTreeElements = 20000;

    XmlReader();
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Closes the file held, then reads the file `name` into memory and puts
    // the reader at its start. False (with one line "Error: Cannot read file
    // <name>: <reason>" on standard error) when it cannot be read, is not a
    // regular file (fileNotRegular()) or kept changing while it was read;
    // false too, with fileTooLarge() set and nothing on standard error, when
    // it holds more than maxBytes (a negative bound reads any size). The
    // reader then has no file.
    bool readFile(const QString& name, qint64 maxBytes = -1);
    // Closes the file held and puts the reader at the start of `document`.
    void readData(const QByteArray& document);
    // What the file the last readFile read held: the bytes read.
    FileContent readContent() const { return _readContent; }
    // The last readFile refused the file for its size.
    bool fileTooLarge() const { return _tooLarge; }
    // The last readFile refused the path: it names no regular file.
    bool fileNotRegular() const { return _notRegular; }
    // Closes the file held, if any (a file being written is dropped unsaved).
    void EndOperateFile();

    // Closes the file held, then starts writing `name`; its earlier content is
    // replaced whole when writeEndRoot() succeeds. False when the file cannot
    // be written there, or the path names something other than a regular file
    // (errorString() tells why); later writes then go nowhere.
    bool writeFile(const QString& name);
    // The file being written is put in place only while it holds `content`
    // (SafeSave::expect); call after writeFile.
    void expectFile(const FileContent& content);
    // Closes the file held, then writes the document into `target` (emptied
    // first), which must outlive the writing (up to writeEndRoot).
    void writeData(QByteArray& target);

    // Searches forward, from the current token on, for the next start element
    // named `name`. GetStartElemValueStr reads its text into `value` (the reader
    // stands after its end); FindStartElement leaves the reader on it. False at
    // the end of the document or after a reading error; `value` is then left.
    bool GetStartElemValueStr(const QString& name, QString& value);
    bool FindStartElement(const QString& name);

    // Writing: the XML declaration (UTF-8) and the root element, with
    // auto-formatting on (one element per line, four spaces per level).
    void writeRoot(const QString& name);
    void writeStartElementStr(const QString& name);
    void writeElementValue(const QString& name, const QString& value); // text is escaped
    void writeEndElementStr();
    // Closes every open element, ends the document with a line break and puts
    // the file in place. False when the document is not in the file's place
    // and on the disk whole (errorString() tells why); saveOutcome() says
    // what the file holds then: its earlier content, the document though its
    // name could not be synced, or what a failed save in place left there.
    bool writeEndRoot();
    // After writeEndRoot: what it did to the file (SafeSave::outcome);
    // errorString() says why, unless it is Written.
    SaveOutcome saveOutcome() const { return _saveOutcome; }
    // After a writeEndRoot whose outcome is WrittenDiskError: the disk
    // reported the error (SafeSave::diskReportedError).
    bool diskReportedError() const { return _diskReportedError; }
    // After writeEndRoot: nothing was written, the file did not hold what was
    // expected (errorString() says what became of it).
    bool fileChangedMeanwhile() const { return _changedMeanwhile; }
    // After a writeEndRoot that changed the file (any outcome but
    // NotWritten): what the file holds now (SafeSave::standing).
    FileContent standing() const { return _standing; }

    // Reads the rest of the document, from the current position, into `root`
    // (the document element). False when the document is not plain well-formed
    // XML or exceeds the limits above; errorString() and errorElement() then
    // say what and where. The file stays open (EndOperateFile closes it).
    bool ReadTree(XmlNode& root);

    // Why the last failing operation failed (empty when none did).
    QString errorString() const { return _error; }
    // The same in fewer words where a save gave them, for a box that has
    // little room; else errorString().
    QString briefErrorString() const { return _brief.isEmpty() ? _error : _brief; }
    // The element at which ReadTree stopped (empty when it was before any).
    QString errorElement() const { return _errorElement; }
    qint64 errorLine() const { return _errorLine; }

    bool isReading() const { return _readBuffer != nullptr; }
    bool isWriting() const { return _writeDevice != nullptr; }

private:
    void _startWriting(); // ends what was open and makes a fresh writer
    bool _findStartElement(const QString& name);
    void _fail(const QString& text, const QString& element, qint64 line);

    QXmlStreamReader _reader;
    std::unique_ptr<QXmlStreamWriter> _writer; // one per written document
    QByteArray _readBytes;                   // the document being read
    std::unique_ptr<QBuffer> _readBuffer;    // over _readBytes; null when nothing is read
    std::unique_ptr<QIODevice> _writeDevice; // a QBuffer over _document, or over writeData's target
    QByteArray _document;                    // the document being written to a file
    std::unique_ptr<SafeSave> _save;         // puts _document in the file's place
    bool _writeOpenFailed = false;
    SaveOutcome _saveOutcome = SaveOutcome::NotWritten;
    bool _diskReportedError = false;
    bool _changedMeanwhile = false;
    FileContent _readContent;
    FileContent _standing;
    bool _tooLarge = false;
    bool _notRegular = false;
    QString _error;
    QString _brief; // of a failed save
    QString _errorElement;
    qint64 _errorLine = 0;
};
