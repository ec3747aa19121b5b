/*
 * Holds one document at a time, either being read or being written, and every entry point starts
 * by calling EndOperateFile so the two never mix. Reading takes ReadWholeFile's bytes into
 * _readBytes, puts a QBuffer over them and attaches the stream reader; the lookups and ReadTree
 * then consume that one stream forward. Writing goes through a fresh QXmlStreamWriter into a
 * QBuffer, over _document for a file or over the caller's array for writeData, and writeEndRoot
 * hands _document to the SafeSave that writeFile opened. What the last operation found stays in
 * member fields (_error, _brief, _saveOutcome, _standing) until the next one clears them.
 */
#include "XmlReader.h"

#include "SafeSave.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

const XmlNode* XmlNode::child(const QString& childName) const
{
    // A linear scan in document order, so among children with the same name the first wins; the
    // pointer stays valid only while `children` is not changed.
    for (const XmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

XmlReader::XmlReader()
    : _writer(std::make_unique<QXmlStreamWriter>())
{
}

XmlReader::~XmlReader()
{
    EndOperateFile();
}

void XmlReader::EndOperateFile()
{
    // The reader is detached before the buffer it reads is destroyed, and the buffer before the
    // bytes it wraps.
    _reader.setDevice(nullptr);
    _readBuffer.reset();
    _readBytes.clear();
    if (_writeDevice) {
        _writer->setDevice(nullptr);
        _writeDevice.reset();
    }
    _save.reset(); // a save not committed never replaces the file
    _document.clear();
    _writeOpenFailed = false;
}

bool XmlReader::readFile(const QString& name, qint64 maxBytes)
{
    EndOperateFile();
    _error.clear();
    _brief.clear();
    _tooLarge = false;
    _notRegular = false;
    // Reset first so that after a failed read readContent() never describes an earlier file.
    _readContent = FileContent();
    // The bytes as they are (text mode would drop every 0x0D byte, which in
    // UTF-16 is half of many a character), one version of them, and only
    // from a regular file.
    WholeFile file = ReadWholeFile(name, maxBytes);
    if (!file.ok()) {
        _error = file.error;
        _tooLarge = file.status == WholeFile::TooLarge;
        _notRegular = file.status == WholeFile::NotRegular;
        // A size refusal is left to the caller to report, so nothing is printed for it.
        if (!_tooLarge)
            std::fprintf(stderr, "Error: Cannot read file %s: %s\n", qPrintable(name), qPrintable(_error));
        return false;
    }
    readData(file.bytes);
    _readContent = FileContent::OfBytes(file.bytes, file.version);
    return true;
}

void XmlReader::readData(const QByteArray& document)
{
    EndOperateFile();
    _readBytes = document;
    // The buffer wraps the member copy _readBytes, so the caller's array need not outlive the
    // reading.
    _readBuffer = std::make_unique<QBuffer>(&_readBytes);
    _readBuffer->open(QIODevice::ReadOnly);
    _reader.setDevice(_readBuffer.get());
}

bool XmlReader::writeFile(const QString& name)
{
    _startWriting();
    auto save = std::make_unique<SafeSave>();
    // On failure no device is attached, so the write calls that follow test _writeDevice and do
    // nothing.
    if (!save->open(name)) {
        _error = save->errorString();
        _brief = save->briefErrorString();
        // Lets writeEndRoot keep this open error instead of replacing it with "no file is open for
        // writing".
        _writeOpenFailed = true;
        return false;
    }
    // The document is made in memory and put in the file's place whole.
    _save = std::move(save);
    auto buffer = std::make_unique<QBuffer>(&_document);
    buffer->open(QIODevice::WriteOnly);
    _writeDevice = std::move(buffer);
    _writer->setDevice(_writeDevice.get());
    return true;
}

void XmlReader::expectFile(const FileContent& content)
{
    // Without an open save (writeFile failed, or writeData is in use) the expectation is dropped.
    if (_save)
        _save->expect(content);
}

void XmlReader::writeData(QByteArray& target)
{
    _startWriting();
    // No _save is set here, so writeEndRoot only ends the document and the bytes stay in `target`.
    target.clear();
    auto buffer = std::make_unique<QBuffer>(&target);
    buffer->open(QIODevice::WriteOnly);
    _writeDevice = std::move(buffer);
    _writer->setDevice(_writeDevice.get());
}

void XmlReader::_startWriting()
{
    EndOperateFile();
    _error.clear();
    _brief.clear();
    _saveOutcome = SaveOutcome::NotWritten;
    _diskReportedError = false;
    _changedMeanwhile = false;
    _standing = FileContent();
    // A fresh writer per document, so that an error of an earlier one cannot
    // silence this one; the formatting choice carries over.
    const bool autoFormat = _writer->autoFormatting();
    _writer = std::make_unique<QXmlStreamWriter>();
    _writer->setAutoFormatting(autoFormat);
    _writer->setAutoFormattingIndent(4);
}

bool XmlReader::_findStartElement(const QString& name)
{
    if (!_readBuffer)
        return false;
    for (;;) {
        // The current token is tested before the reader moves, so a reader already on a matching
        // start element finds it again: two FindStartElement("A") calls in a row stop at the same
        // element.
        if (_reader.atEnd() || _reader.hasError())
            return false;
        if (_reader.tokenType() == QXmlStreamReader::StartElement && _reader.name() == name)
            return true;
        _reader.readNext();
    }
}

bool XmlReader::GetStartElemValueStr(const QString& name, QString& value)
{
    if (!_findStartElement(name))
        return false;
    // An element with child elements makes readElementText set an error (its default mode), and
    // false is then returned with `value` untouched.
    const QString text = _reader.readElementText();
    if (_reader.hasError())
        return false;
    value = text;
    return true;
}

bool XmlReader::FindStartElement(const QString& name)
{
    return _findStartElement(name);
}

void XmlReader::writeRoot(const QString& name)
{
    // Set before the device check so that the choice carries over to the next writer through
    // _startWriting even when no file is open.
    _writer->setAutoFormatting(true);
    _writer->setAutoFormattingIndent(4);
    if (!_writeDevice)
        return;
    _writer->writeStartDocument(QStringLiteral("1.0"));
    _writer->writeStartElement(name);
}

void XmlReader::writeStartElementStr(const QString& name)
{
    if (_writeDevice)
        _writer->writeStartElement(name);
}

void XmlReader::writeElementValue(const QString& name, const QString& value)
{
    if (!_writeDevice)
        return;
    if (!value.contains(QLatin1Char('\r'))) {
        _writer->writeTextElement(name, value);
        return;
    }
    // A reader turns a raw carriage return into a line feed: keep it as a
    // character reference so that the text reads back unchanged.
    _writer->writeStartElement(name);
    // For "a\rb\r" the parts are "a", "b" and "", written as a, &#13;, b, &#13; and nothing.
    const QStringList parts = value.split(QLatin1Char('\r'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            _writer->writeEntityReference(QStringLiteral("#13"));
        _writer->writeCharacters(parts[i]);
    }
    _writer->writeEndElement();
}

void XmlReader::writeEndElementStr()
{
    if (_writeDevice)
        _writer->writeEndElement();
}

bool XmlReader::writeEndRoot()
{
    if (!_writeDevice) {
        // Only when nothing has said why yet: after a failed writeFile its own error stands; the
        // flag is then cleared so that a later call gets this message.
        if (!_writeOpenFailed && _error.isEmpty())
            _error = QCoreApplication::translate("XmlReader", "no file is open for writing");
        _writeOpenFailed = false;
        return false;
    }
    _writer->writeEndDocument();
    _writer->setDevice(nullptr);
    // Checked after writeEndDocument so that a failure anywhere in the document counts.
    bool ok = !_writer->hasError();
    if (!ok)
        _error = QCoreApplication::translate("XmlReader", "not all of the document could be written");
    if (_save) {
        // A document with a writer error is never committed.
        if (ok && !_save->commit(_document)) {
            ok = false;
            _error = _save->errorString();
            _brief = _save->briefErrorString();
        }
        // Copied out before the save is dropped, so the getters still answer afterwards.
        _saveOutcome = _save->outcome();
        _diskReportedError = _save->diskReportedError();
        _changedMeanwhile = _save->changedMeanwhile();
        _standing = _save->standing();
        _save.reset(); // dropped unless committed: the earlier file stays
    }
    _writeDevice.reset();
    _document.clear();
    return ok;
}

void XmlReader::_fail(const QString& text, const QString& element, qint64 line)
{
    _error = text;
    _brief.clear();
    _errorElement = element;
    _errorLine = line;
}

bool XmlReader::ReadTree(XmlNode& root)
{
    _error.clear();
    _errorElement.clear();
    _errorLine = 0;
    // Emptied so that a failure never leaves an earlier tree's children in `root`.
    root = XmlNode();
    if (!_readBuffer) {
        _fail(QCoreApplication::translate("XmlReader", "no file is open for reading"), QString(), 0);
        return false;
    }

    // Elements open at the reader's position, innermost last.
    QVector<XmlNode*> open;
    int elements = 0;
    bool haveRoot = false;
    auto innermost = [&]() { return open.isEmpty() ? QString() : open.last()->name; };

    // A reader already on a start element (after FindStartElement) takes it as the document
    // element; otherwise it moves one token on, e.g. from NoToken to StartDocument, which the
    // default case skips.
    if (_reader.tokenType() != QXmlStreamReader::StartElement)
        _reader.readNext();
    while (!_reader.atEnd()) {
        switch (_reader.tokenType()) {
        case QXmlStreamReader::DTD:
            // Our files never carry one; entity declarations are not expanded.
            _fail(QCoreApplication::translate("XmlReader", "document type and entity declarations are not accepted"),
                  innermost(), _reader.lineNumber());
            return false;
        case QXmlStreamReader::EntityReference:
            _fail(QCoreApplication::translate("XmlReader", "unknown entity reference"), innermost(),
                  _reader.lineNumber());
            return false;
        case QXmlStreamReader::StartElement: {
            // `open` empties when the root closes, so a later top-level start element would be a
            // second root.
            if (open.isEmpty() && haveRoot) {
                _fail(QCoreApplication::translate("XmlReader", "a second document element"),
                      _reader.name().toString(), _reader.lineNumber());
                return false;
            }
            if (open.size() >= kMaxTreeDepth) {
                _fail(QCoreApplication::translate("XmlReader", "elements are nested too deep"),
                      _reader.name().toString(), _reader.lineNumber());
                return false;
            }
            // Counted before the node is added: the 20001st start element fails.
            if (++elements > kMaxTreeElements) {
                _fail(QCoreApplication::translate("XmlReader", "too many elements"), _reader.name().toString(),
                      _reader.lineNumber());
                return false;
            }
            XmlNode* node;
            if (open.isEmpty()) {
                node = &root;
                haveRoot = true;
            } else {
                // Appending may move the innermost element's children, but `open` holds only that
                // element and its ancestors, none of which lie in that vector, so the pointers
                // stay valid.
                open.last()->children.append(XmlNode());
                node = &open.last()->children.last();
            }
            node->name = _reader.name().toString();
            node->line = _reader.lineNumber();
            open.append(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            // Mismatched end tags are reading errors of the stream reader, so this only pops.
            if (!open.isEmpty())
                open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // Text split over several Characters tokens (around a comment or CDATA section) is
            // joined; an element with children also gathers the whitespace between them.
            if (!open.isEmpty())
                open.last()->text += _reader.text();
            break;
        default:
            break; // comments, processing instructions, the declaration
        }
        _reader.readNext();
    }
    // atEnd() also turns true when reading stops on an error, so the error is checked here.
    if (_reader.hasError()) {
        _fail(_reader.errorString(), innermost(), _reader.lineNumber());
        return false;
    }
    if (!haveRoot) {
        _fail(QCoreApplication::translate("XmlReader", "the document has no element"), QString(),
              _reader.lineNumber());
        return false;
    }
    return true;
}
