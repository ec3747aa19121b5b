#include "XmlReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

const XmlNode* XmlNode::child(const QString& childName) const
{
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
    _reader.setDevice(nullptr);
    _readBuffer.reset();
    _readBytes.clear();
    if (_writeDevice) {
        _writer->setDevice(nullptr);
        if (_saveFile)
            _saveFile->cancelWriting(); // an uncommitted save never replaces the file
        _writeDevice.reset();
        _saveFile = nullptr;
    }
    _writeOpenFailed = false;
}

bool XmlReader::readFile(const QString& name, qint64 maxBytes)
{
    EndOperateFile();
    _error.clear();
    _tooLarge = false;
    // Binary: the bytes as they are. Text mode would drop every 0x0D byte,
    // which in UTF-16 is half of many a character.
    QFile file(name);
    const auto cannotRead = [&] {
        _error = file.errorString();
        std::fprintf(stderr, "Error: Cannot read file %s: %s\n", qPrintable(name), qPrintable(_error));
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return cannotRead();
    QByteArray bytes;
    if (maxBytes < 0) {
        bytes = file.readAll();
    } else {
        // What the file holds, read on to one byte past the bound at most,
        // should it grow meanwhile.
        bytes.reserve(int(qBound<qint64>(0, file.size(), maxBytes) + 1));
        char chunk[16 * 1024];
        while (bytes.size() <= maxBytes) {
            const qint64 n = file.read(chunk, qMin<qint64>(sizeof chunk, maxBytes + 1 - bytes.size()));
            if (n <= 0)
                break;
            bytes.append(chunk, int(n));
        }
    }
    if (file.error() != QFileDevice::NoError)
        return cannotRead();
    if (maxBytes >= 0 && bytes.size() > maxBytes) {
        _tooLarge = true;
        _error = QCoreApplication::translate("XmlReader", "it holds more than %1 bytes").arg(maxBytes);
        return false;
    }
    readData(bytes);
    return true;
}

void XmlReader::readData(const QByteArray& document)
{
    EndOperateFile();
    _readBytes = document;
    _readBuffer = std::make_unique<QBuffer>(&_readBytes);
    _readBuffer->open(QIODevice::ReadOnly);
    _reader.setDevice(_readBuffer.get());
}

bool XmlReader::writeFile(const QString& name)
{
    _startWriting();
    auto file = std::make_unique<QSaveFile>(name);
    // A file that may be written in a folder that may not (the Windows variant
    // keeps its settings beside the program) is written in place.
    file->setDirectWriteFallback(true);
    if (name.isEmpty() || !file->open(QIODevice::WriteOnly)) {
        _error = name.isEmpty() ? QCoreApplication::translate("XmlReader", "no file name given")
                                : file->errorString();
        _writeOpenFailed = true;
        return false;
    }
    _saveFile = file.get();
    _writeDevice = std::move(file);
    _writer->setDevice(_writeDevice.get());
    return true;
}

void XmlReader::writeData(QByteArray& target)
{
    _startWriting();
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
        if (!_writeOpenFailed && _error.isEmpty())
            _error = QCoreApplication::translate("XmlReader", "no file is open for writing");
        _writeOpenFailed = false;
        return false;
    }
    _writer->writeEndDocument();
    _writer->setDevice(nullptr);
    bool ok = !_writer->hasError();
    if (_saveFile) {
        // commit() flushes and puts the file in place only when every write
        // went through; otherwise it drops the temporary file.
        if (ok)
            ok = _saveFile->commit();
        else
            _saveFile->cancelWriting();
        // A failed write tells no more than that; other failures (putting the
        // file in place) say what went wrong.
        if (!ok && _saveFile->error() != QFileDevice::WriteError)
            _error = _saveFile->errorString();
    }
    if (!ok && _error.isEmpty())
        _error = QCoreApplication::translate("XmlReader", "not all of the document could be written");
    _writeDevice.reset();
    _saveFile = nullptr;
    return ok;
}

void XmlReader::_fail(const QString& text, const QString& element, qint64 line)
{
    _error = text;
    _errorElement = element;
    _errorLine = line;
}

bool XmlReader::ReadTree(XmlNode& root)
{
    _error.clear();
    _errorElement.clear();
    _errorLine = 0;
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
                open.last()->children.append(XmlNode());
                node = &open.last()->children.last();
            }
            node->name = _reader.name().toString();
            node->line = _reader.lineNumber();
            open.append(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty())
                open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                open.last()->text += _reader.text();
            break;
        default:
            break; // comments, processing instructions, the declaration
        }
        _reader.readNext();
    }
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
