// KOV_TEST_LINK: kov_project kov_core
// KOV_TEST_PLATFORM: what differs between the builds is checked here
// The XML file class: forward lookups in document order, the exact bytes of
// written documents, replacing a file whole, and what a missing or damaged
// file does to the reader.

#include "TestSupport.h"
#include "XmlReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Runs fn with standard error going to a file, and returns what it wrote.
template <class Fn>
QByteArray captureStderr(const QString& file, Fn fn)
{
    // Flushing first sends anything already buffered for stderr to the real stream, so it does not
    // land in the capture file.
    std::fflush(stderr);
    // The duplicate keeps the original descriptor 2 alive so it can be restored after fn runs.
    const int saved = dup(2);
    FILE* out = std::fopen(QFile::encodeName(file).constData(), "w");
    // Redirecting at the descriptor level catches every write to stderr in the process, not only
    // writes made through Qt.
    dup2(fileno(out), 2);
    fn();
    // A second flush moves fn's buffered output into the file before descriptor 2 is pointed back
    // at the original stream.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(out);
    // The capture file is closed before it is read, so everything fn wrote is in it.
    return readAll(file);
}

const QByteArray kSample = "<?xml version=\"1.0\"?>\n"
                           "<ROOT>\n"
                           "  <A>1</A>\n"
                           "  <S><B>first</B><C>x</C></S>\n"
                           "  <B>second</B>\n"
                           "  <D>last</D>\n"
                           "</ROOT>\n";

} // namespace

// Each test slot works on doc.xml inside its own temporary folder, which init prepares.
class TestXmlReader : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function. Replacing the unique_ptr destroys the previous
    // QTemporaryDir, so each test starts in a new, empty folder.
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
        _path = _dir->filePath(QStringLiteral("doc.xml"));
    }

    void lookupsGoForwardInDocumentOrder()
    {
        QVERIFY(writeAll(_path, kSample));
        XmlReader xml;
        QVERIFY(xml.readFile(_path));
        // The marker value shows whether a failed lookup leaves the output string untouched.
        QString v = QStringLiteral("untouched");
        // The same name twice: the first and then the second occurrence,
        // wherever it lies (the search does not stop at a parent's end).
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("B"), v));
        QCOMPARE(v, QStringLiteral("first"));
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("B"), v));
        QCOMPARE(v, QStringLiteral("second"));
        // FindStartElement stays on the element: a second call finds it again.
        QVERIFY(xml.FindStartElement(QStringLiteral("D")));
        // This second FindStartElement for D succeeds, which shows the first call did not move
        // past D.
        QVERIFY(xml.FindStartElement(QStringLiteral("D")));
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("D"), v));
        QCOMPARE(v, QStringLiteral("last"));
        // An element before the current position is not found: the reader runs
        // to the end, and every later lookup fails too.
        v = QStringLiteral("untouched");
        // A lies before D, the current position, so the lookup fails and v keeps the marker.
        QVERIFY(!xml.GetStartElemValueStr(QStringLiteral("A"), v));
        QCOMPARE(v, QStringLiteral("untouched"));
        QVERIFY(!xml.FindStartElement(QStringLiteral("ROOT")));
        // D was found a moment ago, yet this lookup fails too: the failed search for A left the
        // reader at the end of the document.
        QVERIFY(!xml.GetStartElemValueStr(QStringLiteral("D"), v));
    }

    void elementWithChildrenEndsTheReading()
    {
        QVERIFY(writeAll(_path, kSample));
        XmlReader xml;
        QVERIFY(xml.readFile(_path));
        QString v = QStringLiteral("untouched");
        // S has child elements instead of a text value, so the lookup fails and leaves the reader
        // at the end.
        QVERIFY(!xml.GetStartElemValueStr(QStringLiteral("S"), v));
        QCOMPARE(v, QStringLiteral("untouched"));
        // D comes after S in kSample, but after the failed S lookup it can no longer be reached.
        QVERIFY(!xml.GetStartElemValueStr(QStringLiteral("D"), v));
    }

    void damagedDocumentStopsAtTheError()
    {
        // </C> closes B, so the document breaks after the A element.
        QVERIFY(writeAll(_path, "<ROOT><A>1</A><B>2</C><D>4</D></ROOT>"));
        XmlReader xml;
        // Opening succeeds even though the document is damaged; the damage shows only when a
        // lookup reaches it.
        QVERIFY(xml.readFile(_path));
        QString v;
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("A"), v));
        QCOMPARE(v, QStringLiteral("1"));
        // D lies beyond the error and is not found; v still holds "1" from the A lookup.
        QVERIFY(!xml.GetStartElemValueStr(QStringLiteral("D"), v));
        QCOMPARE(v, QStringLiteral("1"));
    }

    void missingFileWritesOneErrorLine()
    {
        const QString missing = _dir->filePath(QStringLiteral("no-such.xml"));
        XmlReader xml;
        // Starting at true lets the test see that readFile really returned false.
        bool opened = true;
        const QByteArray err = captureStderr(_dir->filePath(QStringLiteral("stderr.txt")),
                                             [&] { opened = xml.readFile(missing); });
        QVERIFY(!opened);
        // The line has to begin with this fixed prefix, the path in local file encoding and ": ",
        // followed by whatever reason the reader adds.
        QVERIFY2(err.startsWith("Error: Cannot read file " + QFile::encodeName(missing) + ": "), err.constData());
        QCOMPARE(err.count('\n'), 1);
        QString v = QStringLiteral("untouched");
        // After a failed open, both kinds of lookup fail and leave v unchanged.
        QVERIFY(!xml.GetStartElemValueStr(QStringLiteral("A"), v));
        QVERIFY(!xml.FindStartElement(QStringLiteral("A")));
        QCOMPARE(v, QStringLiteral("untouched"));
    }

    // The file is read whole when it is opened: rewritten in place during the
    // reading (by an editor, another program), it does not mix in.
    void fileRewrittenDuringReading()
    {
        const auto document = [](const char* value) {
            QByteArray doc = "<ROOT>\n";
            for (int i = 0; i < 5000; ++i) // far more than one read's worth
                doc += "  <E>" + QByteArray(value) + "</E>\n";
            return doc + "  <LAST>" + value + "</LAST>\n</ROOT>\n";
        };
        QVERIFY(writeAll(_path, document("old")));
        XmlReader xml;
        QVERIFY(xml.readFile(_path));
        QString v;
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("E"), v));
        QCOMPARE(v, QStringLiteral("old"));

        QFile file(_path);
        // Opening in WriteOnly mode truncates the existing file, so this rewrites the same file
        // rather than replacing it with a new one.
        QVERIFY(file.open(QIODevice::WriteOnly)); // the same file, emptied and written again
        QVERIFY(file.write(document("new")) > 0);
        file.close();

        // The count starts at 1 for the E read before the rewrite, and the loop reads the
        // remaining 4999. All 5000 E values must still be "old".
        int olds = 1;
        for (int i = 1; i < 5000; ++i)
            olds += xml.GetStartElemValueStr(QStringLiteral("E"), v) && v == QStringLiteral("old") ? 1 : 0;
        QCOMPARE(olds, 5000);
        // LAST, the final element, also comes from the content the reader had before the rewrite.
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("LAST"), v));
        QCOMPARE(v, QStringLiteral("old"));
    }

    void readingHasABound()
    {
        const QByteArray doc = "<A>1</A>\n";
        QVERIFY(writeAll(_path, doc));
        XmlReader xml;
        // The second argument is the largest accepted size. A bound equal to the file's size is
        // still accepted, so the bound is inclusive.
        QVERIFY(xml.readFile(_path, doc.size()));
        QVERIFY(!xml.fileTooLarge());
        QString v;
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("A"), v));
        QCOMPARE(v, QStringLiteral("1"));

        // One byte more: refused, without the line of a file that cannot be read.
        bool read = true;
        const QByteArray err = captureStderr(_dir->filePath(QStringLiteral("stderr.txt")),
                                             [&] { read = xml.readFile(_path, doc.size() - 1); });
        QVERIFY(!read);
        QVERIFY(xml.fileTooLarge());
        QVERIFY(!xml.errorString().isEmpty());
        QCOMPARE(err, QByteArray());
        // The refused open also ends the earlier reading, so the A lookup below fails even though
        // A was readable before.
        QVERIFY(!xml.isReading());
        QVERIFY(!xml.GetStartElemValueStr(QStringLiteral("A"), v));
    }

    void writtenDocumentBytes()
    {
        XmlReader xml;
        // The lambda captures xml by reference, so the same calls can be replayed for the file
        // target and then for the memory target.
        const auto writeDocument = [&xml] {
            xml.writeRoot(QStringLiteral("ROOT"));
            xml.writeElementValue(QStringLiteral("A"), QStringLiteral("1"));
            xml.writeStartElementStr(QStringLiteral("S"));
            xml.writeElementValue(QStringLiteral("B"), QStringLiteral("x"));
            xml.writeElementValue(QStringLiteral("E"), QString());
            xml.writeEndElementStr();
            return xml.writeEndRoot();
        };
        // The expected bytes show the format: a declaration with UTF-8 encoding, four spaces of
        // indent per level, and an empty value written as <E></E> instead of a self-closed
        // element.
        QVERIFY(xml.writeFile(_path));
        QVERIFY(writeDocument());
        QCOMPARE(readAll(_path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<ROOT>\n"
                                            "    <A>1</A>\n"
                                            "    <S>\n"
                                            "        <B>x</B>\n"
                                            "        <E></E>\n"
                                            "    </S>\n"
                                            "</ROOT>\n"));
        // writeEndRoot finishes the document and ends the writing state.
        QVERIFY(!xml.isWriting());

        // The same document written into memory.
        QByteArray memory = "earlier";
        // The buffer must afterwards equal the file's bytes exactly, so its earlier content
        // "earlier" is not kept.
        xml.writeData(memory);
        QVERIFY(xml.isWriting());
        QVERIFY(writeDocument());
        QCOMPARE(memory, readAll(_path));
        // The same object then reads back from the buffer it just filled.
        xml.readData(memory);
        QString v;
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("B"), v));
        QCOMPARE(v, QStringLiteral("x"));

        // Without a root (the settings file): no declaration, one line.
        XmlReader plain;
        QVERIFY(plain.writeFile(_path));
        plain.writeElementValue(QStringLiteral("PROJECTPATH"), QStringLiteral("/p/a.KPro"));
        // writeEndRoot also finishes a document that never had writeRoot called.
        QVERIFY(plain.writeEndRoot());
        QCOMPARE(readAll(_path), QByteArray("<PROJECTPATH>/p/a.KPro</PROJECTPATH>\n"));
    }

    void specialCharactersRoundTrip()
    {
        // The value mixes markup characters, both quote kinds, non-ASCII text, carriage return,
        // newline, tab and a trailing space; all of them must come back unchanged.
        const QString value = QStringLiteral("a & b < c > d \"e\" 'f' \u4E2D\u6587 \r\n\t. ");
        XmlReader xml;
        QVERIFY(xml.writeFile(_path));
        xml.writeRoot(QStringLiteral("ROOT"));
        xml.writeElementValue(QStringLiteral("V"), value);
        QVERIFY(xml.writeEndRoot());
        const QByteArray bytes = readAll(_path);
        // In element text, &, < and > are written as entities.
        QVERIFY2(bytes.contains("a &amp; b &lt; c &gt; d"), bytes.constData());
        QVERIFY(bytes.contains("\xE4\xB8\xAD\xE6\x96\x87")); // UTF-8

        // The object that just wrote the file switches to reading it.
        QVERIFY(xml.readFile(_path));
        QString back;
        QVERIFY(xml.GetStartElemValueStr(QStringLiteral("V"), back));
        QCOMPARE(back, value);
    }

    void shorterDocumentReplacesLongerWhole()
    {
        // The existing file is 5000 bytes, much longer than the new 9-byte document, so any
        // leftover tail would show in the comparison.
        QVERIFY(writeAll(_path, QByteArray(5000, 'x')));
        XmlReader xml;
        QVERIFY(xml.writeFile(_path));
        xml.writeElementValue(QStringLiteral("A"), QStringLiteral("1"));
        QVERIFY(xml.writeEndRoot());
        QCOMPARE(readAll(_path), QByteArray("<A>1</A>\n"));
    }

    void unfinishedWriteLeavesTheOldFile()
    {
        QVERIFY(writeAll(_path, "old content"));
        {
            XmlReader xml;
            QVERIFY(xml.writeFile(_path));
            xml.writeRoot(QStringLiteral("ROOT"));
            xml.writeElementValue(QStringLiteral("A"), QStringLiteral("1"));
            // Opening another file drops the unfinished one.
            QVERIFY(xml.readFile(_path));
            QCOMPARE(readAll(_path), QByteArray("old content"));
            // A second write is started, and the object goes out of scope before writeEndRoot is
            // called.
            QVERIFY(xml.writeFile(_path));
            xml.writeElementValue(QStringLiteral("A"), QStringLiteral("2"));
        } // destroyed without writeEndRoot
        QCOMPARE(readAll(_path), QByteArray("old content"));
        // doc.xml must be the only file left, so neither dropped write leaves another file behind.
        QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.xml")});
    }

    void unwritablePathFailsAndSaysWhy()
    {
        XmlReader xml;
        // The path names a folder, so opening it for writing fails and errorString must explain
        // why.
        QVERIFY(!xml.writeFile(_dir->path())); // a folder
        QVERIFY(!xml.errorString().isEmpty());
        // Write calls made after a failed open are still accepted, and writeEndRoot then reports
        // failure.
        xml.writeRoot(QStringLiteral("ROOT"));
        xml.writeElementValue(QStringLiteral("A"), QStringLiteral("1"));
        QVERIFY(!xml.writeEndRoot());
        QVERIFY(!xml.errorString().isEmpty());
        QVERIFY(QFileInfo(_dir->path()).isDir());

        // These paths also fail: one whose parent folder does not exist, and an empty one.
        // writeEndRoot fails when nothing is open.
        QVERIFY(!xml.writeFile(_dir->filePath(QStringLiteral("missing/doc.xml"))));
        QVERIFY(!xml.writeFile(QString()));
        QVERIFY(!xml.writeEndRoot());
    }

    void treeOfAWholeDocument()
    {
        QVERIFY(writeAll(_path, kSample));
        XmlReader xml;
        QVERIFY(xml.readFile(_path));
        XmlNode root;
        QVERIFY2(xml.ReadTree(root), qPrintable(xml.errorString()));
        QCOMPARE(root.name, QStringLiteral("ROOT"));
        // ROOT has four direct children: A, S, B and D.
        QCOMPARE(root.children.size(), 4);
        const XmlNode* s = root.child(QStringLiteral("S"));
        QVERIFY(s);
        QCOMPARE(s->line, qint64(4));
        QCOMPARE(s->child(QStringLiteral("B"))->text, QStringLiteral("first"));
        // child() looks only at direct children, so it returns the second B, not the one nested in
        // S.
        QCOMPARE(root.child(QStringLiteral("B"))->text, QStringLiteral("second"));
        // C occurs only inside S, so it is not a direct child of ROOT.
        QVERIFY(!root.child(QStringLiteral("C")));
    }

    // Each row gives a document that ReadTree must refuse, and the element errorElement must name;
    // an empty name means the error is not inside a named element.
    void treeRefusesWhatIsNotPlainXml_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<QString>("element");

        QTest::newRow("truncated") << QByteArray("<ROOT><A>1</A><S><B>2") << "B";
        QTest::newRow("wrong nesting") << QByteArray("<ROOT><S><B>1</S></B></ROOT>") << "B";
        QTest::newRow("two roots") << QByteArray("<ROOT/><ROOT/>") << "";
        QTest::newRow("text after the root") << QByteArray("<ROOT/>junk") << "";
        QTest::newRow("empty") << QByteArray() << "";
        // Even an internal entity declaration is refused, not only one that points to a SYSTEM
        // resource.
        QTest::newRow("entity declaration")
            << QByteArray("<!DOCTYPE ROOT [<!ENTITY v \"5\">]><ROOT><A>&v;</A></ROOT>") << "";
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE ROOT [<!ENTITY v SYSTEM \"file:///etc/passwd\">]><ROOT><A>&v;</A></ROOT>")
            << "";
        QTest::newRow("undeclared entity") << QByteArray("<ROOT><A>&v;</A></ROOT>") << "A";
        QByteArray deep;
        // kMaxTreeDepth + 1 nested E elements, one level more than the limit, and none of them
        // closed.
        for (int i = 0; i < XmlReader::kMaxTreeDepth + 1; ++i)
            deep += "<E>";
        QTest::newRow("too deep") << deep << "E";
        QByteArray many = "<ROOT>";
        // Together with ROOT this makes kMaxTreeElements + 1 elements.
        for (int i = 0; i < XmlReader::kMaxTreeElements; ++i)
            many += "<E/>";
        QTest::newRow("too many elements") << many + "</ROOT>" << "E";
    }

    void treeRefusesWhatIsNotPlainXml()
    {
        QFETCH(QByteArray, doc);
        QFETCH(QString, element);
        QVERIFY(writeAll(_path, doc));
        XmlReader xml;
        // Opening succeeds for every row; only ReadTree refuses the document.
        QVERIFY(xml.readFile(_path));
        XmlNode root;
        QVERIFY(!xml.ReadTree(root));
        QVERIFY(!xml.errorString().isEmpty());
        QCOMPARE(xml.errorElement(), element);
    }

private:
    std::unique_ptr<QTemporaryDir> _dir; // a fresh folder for each test
    // Points at doc.xml inside the current test's folder and is reset by init.
    QString _path;
};

// Creates a main that runs every private slot under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestXmlReader)
#include "tst_xml_reader.moc"
