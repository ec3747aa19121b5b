// KOV_TEST_LINK: kov_widgets kov_resources Qt5::Widgets
// The program's look: its style sheets read without a fault, a widget's own
// look wins over the look of a widget it lies in, a look set on a widget that
// already holds others styles them as a look set first would, and a widget
// styled again keeps the font it was given.

#include "CustomMsgBox.h"
#include "KovResources.h"
#include "MachineCell.h"
#include "ProgramLook.h"
#include "TestSupport.h"

#include <QFocusFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

class TestProgramLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetsRead();
    void innerLookWins_data();
    void innerLookWins();
    void containerLookAfterItsWidgets_data();
    void containerLookAfterItsWidgets();
    void lookChangedOnAShownWidget_data();
    void lookChangedOnAShownWidget();
    void styledAgainKeepsItsFont();
    void groupsLookAlike_data();
    void groupsLookAlike();
};

void TestProgramLook::initTestCase()
{
    KovInitResources();
}

void TestProgramLook::sheetsRead()
{
    // Every look on a widget of its kind, under the program's sheet: Qt
    // reads each sheet when it styles a widget under it.
    LogCapture log;
    QWidget window;
    InstallProgramLook();
    auto* column = new QVBoxLayout(&window);
    const struct {
        const char* look;
        std::function<QWidget*()> make;
    } looks[] = {
        {Look::PageButton, [] { return new QPushButton("b"); }},
        {Look::ValueField, [] { return new QLineEdit("1"); }},
        {Look::OrangeText, [] { return new QLabel("l"); }},
        {Look::FocusMark, [] { return new QFocusFrame; }},
        {Look::GroupBox, [] { return new QGroupBox("g"); }},
        {Look::OutputGroupBox, [] { return new QGroupBox("g"); }},
        {Look::LayerGroupBox, [] { return new QGroupBox("g"); }},
        {Look::KeyGroupBox, [] { return new QGroupBox("g"); }},
        {Look::PresetGroup, [] { return new QGroupBox("g"); }},
        {Look::PictureTabs, [] { return new QTabWidget; }},
        {Look::ScrollArea, [] { return new QScrollArea; }},
        {Look::DeviceListArea, [] { return new QWidget; }},
    };
    for (const auto& l : looks) {
        QWidget* w = l.make();
        column->addWidget(w);
        SetLook(w, l.look);
    }
    auto* progress = new QProgressDialog(QStringLiteral("p"), QStringLiteral("c"), 0, 100, &window);
    SetLook(progress, Look::Progress);
    progress->ensurePolished();
    QPointer<CustomMsgBox> box = new CustomMsgBox(&window, "Tips", "Text", QMessageBox::Ok, QMessageBox::Ok);
    MachineCell cell(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(log.countContaining(QStringLiteral("Could not parse")), 0);
    QCOMPARE(log.countContaining(QStringLiteral("stylesheet")), 0);
    delete box;
}

void TestProgramLook::innerLookWins_data()
{
    // Where the look of a widget that reaches inside it (a group box's labels,
    // the picture tabs' background) meets the look of a widget inside, the
    // inner one holds what it sets.
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("inner"); // empty: the widget has no look of its own
    QTest::addColumn<bool>("field");    // a value field, else a label
    QTest::addColumn<QColor>("colour"); // label: its text; field: its background

    const QColor orange(239, 156, 0);
    QTest::newRow("key group box, slider label") << Look::KeyGroupBox << Look::OrangeText << false << orange;
    QTest::newRow("preset group, contents label") << Look::PresetGroup << Look::OrangeText << false << orange;
    QTest::newRow("layer group box, its own label") << Look::LayerGroupBox << QString() << false << QColor(Qt::white);
    QTest::newRow("picture tabs, slider field") << Look::PictureTabs << Look::SliderField << true << QColor(0x24, 0x24, 0x24);
    QTest::newRow("picture tabs, plain field") << Look::PictureTabs << QString() << true << QColor(64, 64, 64);
}

void TestProgramLook::innerLookWins()
{
    QFETCH(QString, outer);
    QFETCH(QString, inner);
    QFETCH(bool, field);
    QFETCH(QColor, colour);

    QWidget window;
    InstallProgramLook();
    auto* column = new QVBoxLayout(&window);
    QWidget* container = outer == Look::PictureTabs ? static_cast<QWidget*>(new QTabWidget) : new QGroupBox("g");
    column->addWidget(container);
    SetLook(container, qPrintable(outer));
    QWidget* page = container;
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        page = new QWidget;
        tabs->addTab(page, "t");
    }
    auto* inside = new QVBoxLayout(page);
    QWidget* widget = field ? static_cast<QWidget*>(new QLineEdit("1")) : new QLabel("l");
    inside->addWidget(widget);
    if (!inner.isEmpty())
        SetLook(widget, qPrintable(inner));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(widget->palette().color(field ? QPalette::Base : QPalette::WindowText), colour);
    // A group box's labels are bold and 14 pixels high, with or without a
    // look of their own.
    if (!field)
        QCOMPARE(widget->font().pixelSize(), 14);
}

void TestProgramLook::containerLookAfterItsWidgets_data()
{
    QTest::addColumn<QString>("look");
    QTest::newRow("group box") << QString::fromLatin1(Look::GroupBox);
    QTest::newRow("output group box, a sheet of its own") << QString::fromLatin1(Look::OutputGroupBox);
    QTest::newRow("preset group, a sheet of its own") << QString::fromLatin1(Look::PresetGroup);
}

void TestProgramLook::containerLookAfterItsWidgets()
{
    // A form makes a group box with its widgets before the page gives it a
    // look, and the page then lays it out: what the box measures as soon as
    // it has its look is what it measures once it is shown.
    QFETCH(QString, look);
    QWidget window;
    InstallProgramLook();
    auto* box = new QGroupBox("Setting", &window);
    auto* label = new QLabel("Color Space", box);
    auto* button = new QPushButton("RGB444", box);
    SetLook(box, qPrintable(look));
    auto* grid = new QGridLayout(box);
    grid->addWidget(label, 0, 0);
    grid->addWidget(button, 0, 1);
    const QMargins frame = box->contentsMargins();
    const QMargins layout = grid->contentsMargins();
    (new QVBoxLayout(&window))->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(box->contentsMargins(), frame);
    QCOMPARE(grid->contentsMargins(), layout);
}

void TestProgramLook::lookChangedOnAShownWidget_data()
{
    containerLookAfterItsWidgets_data();
    QTest::newRow("MISC. group box") << QString::fromLatin1(Look::DevicesGroupBox);
}

void TestProgramLook::lookChangedOnAShownWidget()
{
    // A group box shown plainly that takes a look afterwards measures, and
    // draws its contents, as one that had the look from the start.
    QFETCH(QString, look);
    auto shownBox = [](const QString& first, const QString& then) {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setFixedSize(320, 160);
        auto* box = new QGroupBox("Setting", window);
        if (!first.isEmpty())
            SetLook(box, qPrintable(first));
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel("Color Space"), 0, 0);
        box->setGeometry(0, 0, 320, 160);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return QImage();
        if (!then.isEmpty())
            SetLook(box, qPrintable(then));
        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        window->close();
        return shot;
    };
    const QImage fromTheStart = shownBox(look, QString());
    QVERIFY(!fromTheStart.isNull());
    QCOMPARE(shownBox(QString(), look), fromTheStart);
}

void TestProgramLook::styledAgainKeepsItsFont()
{
    // A widget styled already (a button box styles the buttons it makes)
    // keeps the font given to it since when it takes a look.
    QWidget window;
    InstallProgramLook();
    auto* button = new QPushButton("Ok", &window);
    button->ensurePolished();
    QFont font = button->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    button->setFont(font);
    SetLook(button, Look::PageButton);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->font().pointSize(), font.pointSize());
    QVERIFY(button->font().bold());
    QCOMPARE(LookOf(button), QString::fromLatin1(Look::PageButton));
}

void TestProgramLook::groupsLookAlike_data()
{
    QTest::addColumn<QString>("look");
    for (const char* look : {Look::OutputGroupBox, Look::LayerGroupBox, Look::KeyGroupBox, Look::PresetGroup,
                             Look::DevicesGroupBox})
        QTest::newRow(look) << QString::fromLatin1(look);
}

void TestProgramLook::groupsLookAlike()
{
    // Every group of the program draws its frame and its title alike: the
    // top of a group under each look, down to below the frame's top line, is
    // the top of a plain page group of the same size, font and title.
    QFETCH(QString, look);
    auto topOf = [](const char* groupLook) {
        QWidget window;
        InstallProgramLook();
        window.setFixedSize(320, 120);
        auto* box = new QGroupBox(QStringLiteral("Layer Setting"), &window);
        QFont font = box->font();
        font.setPointSize(12);
        font.setWeight(80);
        box->setFont(font);
        SetLook(box, groupLook);
        box->setGeometry(0, 0, 320, 120);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return QImage();
        return box->grab(QRect(0, 0, 320, 40)).toImage();
    };
    const QImage plain = topOf(Look::GroupBox);
    QVERIFY(!plain.isNull());
    QCOMPARE(topOf(qPrintable(look)), plain);
}

QTEST_MAIN(TestProgramLook)
#include "tst_program_look.moc"
