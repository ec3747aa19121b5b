#pragma once

// The program's one class for XML files: a streaming reader and a streaming
// writer over one file that the object opens, owns and closes. Reading is a
// single forward pass: every lookup searches on from where the previous one
// stopped, so callers ask for elements in document order.
//
// Writing goes through a temporary file that replaces the named file only when
// the whole document was written (writeEndRoot), so a failed write never
// leaves a half-written file behind and the earlier content stays whole.
//
// Besides the streaming lookups, ReadTree() reads the whole document into a
// small tree, refusing anything that is not plain well-formed XML (a document
// type declaration, a reading error, too deep or too many elements), for
// callers that must check a whole file before they use any of it.

#include <QString>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

class QFile;
class QSaveFile;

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

    // Closes the file held, then opens `name` read-only at its start. False
    // (with one line "Error: Cannot read file <name>: <reason>" on standard
    // error) when it cannot be opened; the reader then has no file.
    bool readFile(const QString& name);
    // Closes the file held, if any (a file being written is dropped unsaved).
    void EndOperateFile();

    // Closes the file held, then starts writing `name`; its earlier content is
    // replaced whole when writeEndRoot() succeeds. False when the file cannot
    // be written there (errorString() tells why); later writes then go nowhere.
    bool writeFile(const QString& name);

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
    // the file in place. False when anything of the document could not be
    // written (the earlier file is then untouched; errorString() tells why).
    bool writeEndRoot();

    // Reads the rest of the document, from the current position, into `root`
    // (the document element). False when the document is not plain well-formed
    // XML or exceeds the limits above; errorString() and errorElement() then
    // say what and where. The file stays open (EndOperateFile closes it).
    bool ReadTree(XmlNode& root);

    // Why the last failing operation failed (empty when none did).
    QString errorString() const { return _error; }
    // The element at which ReadTree stopped (empty when it was before any).
    QString errorElement() const { return _errorElement; }
    qint64 errorLine() const { return _errorLine; }

    bool isReading() const { return _readFile != nullptr; }
    bool isWriting() const { return _writeFile != nullptr; }

private:
    bool _findStartElement(const QString& name);
    void _fail(const QString& text, const QString& element, qint64 line);

    QXmlStreamReader _reader;
    std::unique_ptr<QXmlStreamWriter> _writer; // one per written document
    std::unique_ptr<QFile> _readFile;
    std::unique_ptr<QSaveFile> _writeFile;
    bool _writeOpenFailed = false;
    QString _error;
    QString _errorElement;
    qint64 _errorLine = 0;
};
