#include "XmlReader.h"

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
    _readFile.reset();
    if (_writeFile) {
        _writer->setDevice(nullptr);
        _writeFile->cancelWriting();
        _writeFile.reset(); // an uncommitted save never replaces the file
    }
    _writeOpenFailed = false;
}

bool XmlReader::readFile(const QString& name)
{
    EndOperateFile();
    _error.clear();
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Text)) {
        _error = file->errorString();
        std::fprintf(stderr, "Error: Cannot read file %s: %s\n", qPrintable(name), qPrintable(_error));
        return false;
    }
    _readFile = std::move(file);
    _reader.setDevice(_readFile.get());
    return true;
}

bool XmlReader::writeFile(const QString& name)
{
    EndOperateFile();
    _error.clear();
    // A fresh writer per document, so that an error of an earlier one cannot
    // silence this one; the formatting choice carries over.
    const bool autoFormat = _writer->autoFormatting();
    _writer = std::make_unique<QXmlStreamWriter>();
    _writer->setAutoFormatting(autoFormat);
    _writer->setAutoFormattingIndent(4);

    auto file = std::make_unique<QSaveFile>(name);
    if (name.isEmpty() || !file->open(QIODevice::WriteOnly)) {
        _error = name.isEmpty() ? QCoreApplication::translate("XmlReader", "no file name given")
                                : file->errorString();
        _writeOpenFailed = true;
        return false;
    }
    _writeFile = std::move(file);
    _writer->setDevice(_writeFile.get());
    return true;
}

bool XmlReader::_findStartElement(const QString& name)
{
    if (!_readFile)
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
    if (!_writeFile)
        return;
    _writer->writeStartDocument(QStringLiteral("1.0"));
    _writer->writeStartElement(name);
}

void XmlReader::writeStartElementStr(const QString& name)
{
    if (_writeFile)
        _writer->writeStartElement(name);
}

void XmlReader::writeElementValue(const QString& name, const QString& value)
{
    if (!_writeFile)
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
    if (_writeFile)
        _writer->writeEndElement();
}

bool XmlReader::writeEndRoot()
{
    if (!_writeFile) {
        if (!_writeOpenFailed && _error.isEmpty())
            _error = QCoreApplication::translate("XmlReader", "no file is open for writing");
        _writeOpenFailed = false;
        return false;
    }
    _writer->writeEndDocument();
    _writer->setDevice(nullptr);
    // commit() flushes and puts the file in place only when every write went
    // through; otherwise it drops the temporary file.
    const bool ok = _writeFile->commit();
    if (!ok)
        _error = _writeFile->errorString();
    _writeFile.reset();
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
    if (!_readFile) {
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
