// Value fields that send a device command when an entry is finished: Qt
// reports the end of an entry on Return and again when the focus leaves the
// field (and when the focus only passes through), yet each edit sends once.
// Each editor stands on its own beside a second field that takes the focus,
// with a hub whose send ring is read (nothing goes on the network). Also the
// index a control of a shared slot carries as its name.

#include "ChromaKeyDlg.h"
#include "FieldEdit.h"
#include "FieldTyping.h"
#include "ImageCrop.h"
#include "KovResources.h"
#include "LayerCfgDlg.h"
#include "LayerTestRig.h"
#include "LayerZoomDlg.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The editor `name` showing layer 0 (input 0) of the rig's record.
QWidget* makeEditor(const QString& name, MiddleHandler* hub, QWidget* parent)
{
    if (name == "LayerCfgDlg") {
        auto* dlg = new LayerCfgDlg(parent, hub);
        dlg->SetlayerId(0);
        return dlg;
    }
    if (name == "LayerZoomDlg") {
        auto* dlg = new LayerZoomDlg(parent, hub);
        dlg->SetLayerID(0);
        return dlg;
    }
    if (name == "ChromaKeyDlg")
        return new ChromaKeyDlg(parent, hub);
    auto* dlg = new ImageCrop(parent, hub);
    dlg->SetInputId(0);
    return dlg;
}

} // namespace

class TstFieldEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KovInitResources(); }
    void cleanup();

    void onlyTypedTextIsAnEdit();
    void senderIndexReadsTheName_data();
    void senderIndexReadsTheName();
    void eachEditSendsOnce_data();
    void eachEditSendsOnce();

private:
    std::unique_ptr<LayerRig> _rig;
    std::unique_ptr<QWidget> _window;
};

void TstFieldEdits::cleanup()
{
    _window.reset();
    _rig.reset();
}

void TstFieldEdits::onlyTypedTextIsAnEdit()
{
    QLineEdit field;
    field.setText(QStringLiteral("12")); // the program's own text
    QVERIFY(!TakeFieldEdit(&field));
    QTest::keyClicks(&field, QStringLiteral("3"));
    QVERIFY(TakeFieldEdit(&field));
    QVERIFY(!TakeFieldEdit(&field)); // the same edit reported again
    QCOMPARE(field.text(), QStringLiteral("123"));
    QVERIFY(!TakeFieldEdit(nullptr));
}

// Controls of a shared slot are told apart by their object name.
void TstFieldEdits::senderIndexReadsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << "0" << 4 << 0;
    QTest::newRow("last") << "3" << 4 << 3;
    QTest::newRow("one past the last") << "4" << 4 << -1;
    QTest::newRow("negative") << "-1" << 4 << -1;
    QTest::newRow("no name") << "" << 4 << -1;
    QTest::newRow("a word") << "pushButton" << 4 << -1;
    QTest::newRow("hexadecimal") << "0x1" << 4 << -1;
    QTest::newRow("no controls") << "0" << 0 << -1;
}

void TstFieldEdits::senderIndexReadsTheName()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, index);
    QObject sender;
    sender.setObjectName(name);
    QCOMPARE(senderIndex(&sender, count), index);
    QCOMPARE(senderIndex(nullptr, count), -1);
}

void TstFieldEdits::eachEditSendsOnce_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("again"); // a second edit
    QTest::addColumn<int>("cmd");

    QTest::newRow("LAYERS window Hpos") << "LayerCfgDlg" << "lineEdit" << "200" << "100" << int(sim::kCmdSetLayer);
    QTest::newRow("LAYERS window Vact") << "LayerCfgDlg" << "lineEdit_4" << "300" << "400" << int(sim::kCmdSetLayer);
    QTest::newRow("LAYERS zoom Hact") << "LayerZoomDlg" << "lineEdit_3" << "960" << "800" << int(sim::kCmdSetLayer);
    QTest::newRow("LAYERS zoom VRange") << "LayerZoomDlg" << "lineEdit_6" << "1200" << "1080" << int(sim::kCmdSetLayer);
    QTest::newRow("chroma key grab X") << "ChromaKeyDlg" << "lineEdit" << "300" << "301" << int(sim::kCmdSetPixelGrab);
    QTest::newRow("chroma key grab Y") << "ChromaKeyDlg" << "lineEdit_2" << "40" << "41" << int(sim::kCmdSetPixelGrab);
    QTest::newRow("INPUT crop HRange") << "ImageCrop" << "lineEdit_5" << "1920" << "1000" << int(sim::kCmdSetInputCrop);
}

void TstFieldEdits::eachEditSendsOnce()
{
    QFETCH(QString, editor);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, again);
    QFETCH(int, cmd);

    _rig = std::make_unique<LayerRig>();
    _window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(_window.get());
    QWidget* dlg = makeEditor(editor, _rig->hub.get(), _window.get());
    auto* other = new QLineEdit(_window.get());
    column->addWidget(dlg);
    column->addWidget(other);
    _window->resize(1300, 500);
    _window->show();
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    auto* edit = dlg->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    auto sends = [&] { return pagehub::sent(*_rig->hub, uint16_t(cmd)).size(); };

    // The focus passing through the field is no edit.
    edit->setFocus();
    QCoreApplication::processEvents();
    other->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(sends(), 0);

    // Return finishes the edit: one send.
    typeInto(edit, typed);
    QCoreApplication::processEvents();
    QCOMPARE(sends(), 1);

    // The focus leaving finishes the same entry again: nothing more.
    other->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(sends(), 1);

    // Nor does coming back and leaving without typing.
    edit->setFocus();
    QCoreApplication::processEvents();
    other->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(sends(), 1);

    // A second edit is a second send.
    typeInto(edit, again);
    other->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(sends(), 2);
}

QTEST_MAIN(TstFieldEdits)
#include "SimFrame.h"
#include "tst_field_edits.moc"
