// Value fields that send a device command when an entry is finished: Qt
// reports the end of an entry on Return and again when the focus leaves the
// field (and when the focus only passes through), yet each edit sends once.
// Each editor stands on its own beside a second field that takes the focus,
// with a hub whose send ring is read (nothing goes on the network). Also the
// index a control of a shared slot carries as its name, and the settling of
// the fields a send button reads (on a small form of three fields).

#include "ChromaKeyDlg.h"
#include "FieldEdit.h"
#include "FieldSettle.h"
#include "FieldTyping.h"
#include "ImageCrop.h"
#include "KovResources.h"
#include "LayerCfgDlg.h"
#include "LayerTestRig.h"
#include "LayerZoomDlg.h"
#include "MsgBoxDriver.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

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

// A text put into a field of the form: typed and left open, typed and
// finished with Return, or set by the program.
struct Entry {
    enum How { Open, Finished, Shown };
    QString field; // "size", "rate" or "gap"
    How how;
    QString text;
};

// A form as the send buttons have them: "Size" (integers 0..9999, kept to
// 64..4096), "Gap" (any text, 8..512, sent only while "extra" is checked)
// and "Rate" (decimals 0..999, kept to 23..241, corrected last). Each
// correction also runs once per finished entry, as the pages connect them,
// rewrites its field only when the value changes, and notes its field in
// `corrected`. A size of 13 is refused by its own correction.
//
// How a text the program put there stands against those limits: held to
// them (corrected when outside), or, as the pages have it, taken as it is,
// except a size outside its limits, which may not be sent.
enum class Shown { HeldToLimits, TakenAsItIs };

class SettleForm : public QWidget
{
public:
    explicit SettleForm(Shown shown = Shown::HeldToLimits)
        : _shown(shown)
    {
        auto* column = new QVBoxLayout(this);
        const std::pair<const char*, const char*> names[] = {{"size", "Size"}, {"gap", "Gap"}, {"rate", "Rate"}};
        for (const auto& n : names) {
            auto* label = new QLabel(QString::fromLatin1(n.second), this);
            auto* field = new QLineEdit(this);
            field->setObjectName(QString::fromLatin1(n.first));
            column->addWidget(label);
            column->addWidget(field);
            labels[n.first] = label;
            fields[n.first] = field;
        }
        extra = new QCheckBox(this);
        column->addWidget(extra);
        fields["size"]->setValidator(new QIntValidator(0, 9999, this));
        auto* rate = new QDoubleValidator(0.0, 999.0, 2, this);
        rate->setNotation(QDoubleValidator::StandardNotation);
        rate->setLocale(QLocale::c());
        fields["rate"]->setValidator(rate);
        fields["size"]->setText("1920");
        fields["gap"]->setText("280");
        fields["rate"]->setText("60");

        settle = new FieldSettle(this);
        settle->add(rule("size", 64, 4096));
        FieldSettle::Rule gap = rule("gap", 8, 512);
        gap.sent = [this] { return extra->isChecked(); };
        settle->add(gap);
        settle->add(rule("rate", 23, 241));
    }

    QStringList texts() const { return {fields["size"]->text(), fields["gap"]->text(), fields["rate"]->text()}; }

    QMap<QString, QLineEdit*> fields;
    QMap<QString, QLabel*> labels;
    QCheckBox* extra = nullptr;
    FieldSettle* settle = nullptr;
    QStringList corrected;

private:
    FieldSettle::Rule rule(const char* name, int lowest, int highest)
    {
        QLineEdit* f = fields[name];
        const QString n = QString::fromLatin1(name);
        const auto correct = [this, f, n, lowest, highest] {
            corrected << n;
            const int v = int(f->text().toDouble());
            if (n == QLatin1String("size") && v == 13)
                return false;
            const QString shown = QString::number(std::clamp(v, lowest, highest));
            if (shown != f->text())
                f->setText(shown);
            return true;
        };
        connect(f, &QLineEdit::editingFinished, this, [f, correct] {
            if (TakeFieldEdit(f))
                correct();
        });
        FieldSettle::Rule r;
        r.field = f;
        r.name = labels[name];
        r.correct = correct;
        if (_shown == Shown::HeldToLimits)
            r.holds = FieldSettle::Within(lowest, highest);
        else if (n == QLatin1String("size"))
            r.sendable = FieldSettle::Within(lowest, highest);
        return r;
    }

    Shown _shown;
};

} // namespace

Q_DECLARE_METATYPE(QList<Entry>)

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
    void settleStep_data();
    void settleStep();
    void settleBeforeSending_data();
    void settleBeforeSending();
    void settleLeavesShownValues_data();
    void settleLeavesShownValues();

private:
    // Puts the table's entries into a form, presses, and checks the outcome.
    void pressOnForm(Shown shown);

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

// What a send button does with one field, from how its text stands.
void TstFieldEdits::settleStep_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("checkerAccepts");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("sendable");
    QTest::addColumn<bool>("anyText");
    QTest::addColumn<int>("step");
    const int take = int(FieldSettle::Step::Take);
    const int correct = int(FieldSettle::Step::Correct);
    const int refuse = int(FieldSettle::Step::Refuse);
    QTest::newRow("as shown") << false << true << false << true << true << false << take;
    QTest::newRow("typed, not finished") << false << true << true << true << true << false << correct;
    QTest::newRow("shown outside its limits") << false << true << false << false << true << false << correct;
    QTest::newRow("emptied") << true << false << true << false << true << false << refuse;
    QTest::newRow("empty with no checker") << true << true << true << false << true << false << refuse;
    QTest::newRow("an entry the checker keeps unfinished")
        << false << false << true << false << true << false << refuse;
    QTest::newRow("a program's text the checker would not take")
        << false << false << false << true << true << false << take;
    QTest::newRow("the same outside its limits") << false << false << false << false << true << false << correct;
    QTest::newRow("emptied, any text taken") << true << true << true << false << true << true << correct;
    QTest::newRow("refused text put there, any text taken")
        << false << false << false << false << true << true << correct;
    QTest::newRow("shown, may not be sent as it is") << false << true << false << true << false << false << refuse;
    QTest::newRow("shown past its checker, may not be sent")
        << false << false << false << true << false << false << refuse;
    QTest::newRow("typed, not finished, not to be sent as typed")
        << false << true << true << true << false << false << correct;
}

void TstFieldEdits::settleStep()
{
    QFETCH(bool, empty);
    QFETCH(bool, checkerAccepts);
    QFETCH(bool, typed);
    QFETCH(bool, holds);
    QFETCH(bool, sendable);
    QFETCH(bool, anyText);
    QFETCH(int, step);
    FieldSettle::Standing s;
    s.empty = empty;
    s.checkerAccepts = checkerAccepts;
    s.typed = typed;
    s.holds = holds;
    s.sendable = sendable;
    s.takesAnyText = anyText;
    QCOMPARE(int(FieldSettle::StepFor(s)), step);
}

void TstFieldEdits::settleBeforeSending_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<QStringList>("texts");     // Size, Gap, Rate after the press
    QTest::addColumn<QStringList>("corrected"); // corrections run, in order (entries finished included)
    QTest::addColumn<QString>("refused");       // the names a notice gives, or none

    using L = QList<Entry>;
    const QString none;
    QTest::newRow("nothing typed: taken as shown")
        << L{} << false << true << QStringList{"1920", "280", "60"} << QStringList{} << none;
    QTest::newRow("emptied size: refused, nothing corrected")
        << L{{"size", Entry::Open, ""}, {"rate", Entry::Shown, "500"}} << false << false
        << QStringList{"", "280", "500"} << QStringList{} << "\"Size\"";
    QTest::newRow("every field without a value is named")
        << L{{"size", Entry::Open, ""}, {"gap", Entry::Open, " "}, {"rate", Entry::Open, ""}} << true << false
        << QStringList{"", " ", ""} << QStringList{} << "\"Size\", \"Gap\", \"Rate\"";
    QTest::newRow("a rate its checker keeps unfinished: refused")
        << L{{"rate", Entry::Open, "."}} << false << false << QStringList{"1920", "280", "."} << QStringList{}
        << "\"Rate\"";
    QTest::newRow("a size past its checker, shown: corrected")
        << L{{"size", Entry::Shown, "65535"}} << false << true << QStringList{"4096", "280", "60"}
        << QStringList{"size"} << none;
    QTest::newRow("size 0 typed, not finished: corrected")
        << L{{"size", Entry::Open, "0"}} << false << true << QStringList{"64", "280", "60"} << QStringList{"size"}
        << none;
    QTest::newRow("size 0 shown: outside its limits, corrected")
        << L{{"size", Entry::Shown, "0"}} << false << true << QStringList{"64", "280", "60"} << QStringList{"size"}
        << none;
    QTest::newRow("size 9999 and rate 500 typed: both corrected, rate last")
        << L{{"rate", Entry::Open, "500"}, {"size", Entry::Open, "9999"}} << false << true
        << QStringList{"4096", "280", "241"} << QStringList{"size", "rate"} << none;
    QTest::newRow("a finished entry is not corrected again")
        << L{{"size", Entry::Finished, "9999"}} << false << true << QStringList{"4096", "280", "60"}
        << QStringList{"size"} << none;
    QTest::newRow("size 100 typed, not finished: its correction runs once")
        << L{{"size", Entry::Open, "100"}} << false << true << QStringList{"100", "280", "60"}
        << QStringList{"size"} << none;
    QTest::newRow("the program's text over a typed one is no entry")
        << L{{"size", Entry::Open, "100"}, {"size", Entry::Shown, "100"}} << false << true
        << QStringList{"100", "280", "60"} << QStringList{} << none;
    QTest::newRow("a field not sent is neither refused nor corrected")
        << L{{"gap", Entry::Open, ""}} << false << true << QStringList{"1920", "", "60"} << QStringList{} << none;
    QTest::newRow("gap emptied while sent: refused")
        << L{{"gap", Entry::Open, ""}} << true << false << QStringList{"1920", "", "60"} << QStringList{}
        << "\"Gap\"";
    QTest::newRow("letters where no checker stops them: corrected as 0")
        << L{{"gap", Entry::Open, "ab"}} << true << true << QStringList{"1920", "8", "60"} << QStringList{"gap"}
        << none;
    QTest::newRow("a correction that refuses stops the press")
        << L{{"size", Entry::Open, "13"}, {"rate", Entry::Shown, "500"}} << false << false
        << QStringList{"13", "280", "500"} << QStringList{"size"} << none;
}

void TstFieldEdits::settleBeforeSending()
{
    pressOnForm(Shown::HeldToLimits);
}

// A value the program showed (a device's report) and nobody edited is never
// changed by a press: it goes as it is, or, where it may not go, the press
// is refused and names the field. Typed entries are corrected as before.
void TstFieldEdits::settleLeavesShownValues_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("corrected");
    QTest::addColumn<QString>("refused");

    using L = QList<Entry>;
    const QString none;
    QTest::newRow("rate 999 shown: goes as it is")
        << L{{"rate", Entry::Shown, "999"}} << false << true << QStringList{"1920", "280", "999"} << QStringList{}
        << none;
    QTest::newRow("gap 600 and rate 0 shown, sent: go as they are")
        << L{{"gap", Entry::Shown, "600"}, {"rate", Entry::Shown, "0"}} << true << true
        << QStringList{"1920", "600", "0"} << QStringList{} << none;
    QTest::newRow("size 65535 shown, which may not go: refused, left as it is")
        << L{{"size", Entry::Shown, "65535"}} << false << false << QStringList{"65535", "280", "60"}
        << QStringList{} << "\"Size\"";
    QTest::newRow("size 0 shown: refused")
        << L{{"size", Entry::Shown, "0"}} << false << false << QStringList{"0", "280", "60"} << QStringList{}
        << "\"Size\"";
    QTest::newRow("size shown outside, rate emptied: both named, nothing corrected")
        << L{{"size", Entry::Shown, "5000"}, {"rate", Entry::Open, ""}} << false << false
        << QStringList{"5000", "280", ""} << QStringList{} << "\"Size\", \"Rate\"";
    QTest::newRow("size 65535 typed, not finished: corrected")
        << L{{"size", Entry::Open, "65535"}} << false << true << QStringList{"4096", "280", "60"}
        << QStringList{"size"} << none;
    QTest::newRow("size 4096 shown, rate 500 typed: the size taken, the rate corrected")
        << L{{"size", Entry::Shown, "4096"}, {"rate", Entry::Open, "500"}} << false << true
        << QStringList{"4096", "280", "241"} << QStringList{"rate"} << none;
    QTest::newRow("size 9999 typed and finished, then the device shows 5000: refused")
        << L{{"size", Entry::Finished, "9999"}, {"size", Entry::Shown, "5000"}} << false << false
        << QStringList{"5000", "280", "60"} << QStringList{"size"} << "\"Size\"";
}

void TstFieldEdits::settleLeavesShownValues()
{
    pressOnForm(Shown::TakenAsItIs);
}

void TstFieldEdits::pressOnForm(Shown shown)
{
    QFETCH(QList<Entry>, entries);
    QFETCH(bool, extra);
    QFETCH(bool, sends);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, corrected);
    QFETCH(QString, refused);

    SettleForm form(shown);
    form.resize(300, 300);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.extra->setChecked(extra);
    for (const Entry& e : entries) {
        QLineEdit* f = form.fields[e.field];
        if (e.how == Entry::Shown)
            f->setText(e.text);
        else if (e.how == Entry::Finished)
            typeInto(f, e.text);
        else
            typeUnfinished(f, e.text);
    }
    const bool sent = form.settle->settle();

    QCOMPARE(sent, sends);
    QCOMPARE(form.texts(), texts);
    QCOMPARE(form.corrected, corrected);
    const QString notice = QStringLiteral("Nothing was sent. Enter a valid value in %1.").arg(refused);
    QCOMPARE(boxes::countShowing(notice, &form), refused.isEmpty() ? 0 : 1);
    QCOMPARE(boxes::visible(&form).size(), refused.isEmpty() ? 0 : 1);
    boxes::closeAll(&form);
    if (sends) {
        // What was settled is taken: neither the focus leaving later nor the
        // next press corrects it again.
        form.extra->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(form.corrected, corrected);
        QVERIFY(form.settle->settle());
        QCOMPARE(form.corrected, corrected);
    }
}

QTEST_MAIN(TstFieldEdits)
#include "SimFrame.h"
#include "tst_field_edits.moc"
