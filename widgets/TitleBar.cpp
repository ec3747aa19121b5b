/*
 * Builds one row holding the window icon, the title labels, the status icons and then the
 * minimise, maximise and close buttons, and ties the buttons to the parent window, which the bar
 * minimises, maximises, restores, closes and drags. The maximise button is checkable; its checked
 * state is how showMax and a drag tell a maximised window from a normal one. Status pictures are
 * cached by path and shared by all status icons. Buttons removed by subWindowButton become null,
 * and code touching the maximise button checks for that first.
 */
#include "TitleBar.h"

#include "PageLook.h"
#include "ProgramLook.h"
#include "StatusIcon.h"
#include "WidgetsLog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kMaxIcon = ":/res/Image/MAX_Window.png";
const char* const kRestoreIcon = ":/res/Image/Restore_window.png";
const char* const kMinIcon = ":/res/Image/Min_Window.png";
const char* const kCloseIcon = ":/res/Image/+Close.png";

// Point size of each title label by index: label 0 is 14, label 1 is 12, labels 2 and 3 are 10.
const int kTitlePointSizes[TitleBar::kTitleCount] = {14, 12, 10, 10};

// An icon of one picture, read as the file's name says. (An icon made from a
// file name probes the file with every image plugin there is, and loads them
// all, before it reads it.)
QIcon iconOf(const char* path)
{
    return QIcon(QPixmap(QString::fromLatin1(path)));
}

QPushButton* makeButton(QWidget* bar, const char* objectName, const char* icon)
{
    auto* button = new QPushButton(bar);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(iconOf(icon));
    return button;
}

// Shared by the plain icon label and the status icons: a fixed 30 by 30 square whose picture is
// scaled to fill it.
template <typename Label>
Label* makeIconLabel(QWidget* bar, const QString& objectName)
{
    auto* label = new Label(bar);
    label->setObjectName(objectName);
    label->setFixedSize(30, 30);
    label->setScaledContents(true);
    return label;
}

} // namespace

TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent)
    , _window(parent)
{
    InstallProgramLook();
    _maxButton = makeButton(this, "maxButton", kMaxIcon);
    _maxButton->setCheckable(true);
    _maxButton->setChecked(false);
    _minButton = makeButton(this, "minButton", kMinIcon);
    _closeButton = makeButton(this, "closeButton", kCloseIcon);

    for (int i = 0; i < kTitleCount; ++i) {
        QLabel* label = new QLabel(this);
        label->setObjectName(QStringLiteral("titleLabel%1").arg(i));
        label->setTextFormat(Qt::PlainText); // the project's path, as it is
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        SetLook(label, Look::OrangeText);
        label->setFont(ProgramFont(kTitlePointSizes[i], 100));
        _titleLabels[i] = label;
    }

    _iconLabel = makeIconLabel<QLabel>(this, QStringLiteral("iconLabel"));
    for (int i = 0; i < kStatusCount; ++i)
        _statusLabels[i] = makeIconLabel<StatusIcon>(this, QStringLiteral("statusLabel%1").arg(i));
    for (QPushButton* button : {_minButton, _maxButton, _closeButton})
        button->setFixedSize(30, 30);

    auto* row = new QHBoxLayout(this);
    row->setSpacing(5);
    row->setContentsMargins(5, 0, 5, 0);
    row->addWidget(_iconLabel);
    row->addSpacing(5);
    for (QLabel* label : _titleLabels)
        row->addWidget(label);
    for (QLabel* label : _statusLabels)
        row->addWidget(label);
    row->addWidget(_minButton);
    row->addWidget(_maxButton);
    row->addWidget(_closeButton);

    SetBkgColor(QColor(46, 46, 46));
    setAutoFillBackground(true);
    // Keeps its height inside the window's layout, which would otherwise
    // shrink it to its contents.
    setMinimumHeight(kHeight);
    setGeometry(0, 0, _window ? _window->width() : width(), kHeight);

    SetLook({_minButton, _maxButton, _closeButton}, Look::TransparentButton);
    connect(_minButton, &QPushButton::clicked, this, &TitleBar::showMin);
    connect(_maxButton, &QPushButton::clicked, this, &TitleBar::showMax);
    connect(_closeButton, &QPushButton::clicked, this, &TitleBar::showClose);
    _pressed = false;

    // A window with a layout of its own makes room for the bar itself.
    if (_window && !_window->layout()) {
        auto* windowLayout = new QVBoxLayout;
        windowLayout->setSpacing(0);
        windowLayout->setContentsMargins(0, 0, 0, 0);
        windowLayout->addWidget(this);
        // The stretch below pushes the bar to the top and takes the rest of the window's height.
        windowLayout->addStretch();
        _window->setLayout(windowLayout);
    }
}

TitleBar::~TitleBar() = default;

void TitleBar::setWindowTitle(int index, const QString& text)
{
    // An index outside 0 to 3 is logged and ignored rather than reaching past the array.
    if (index < 0 || index >= kTitleCount) {
        qCWarning(lcWidgets, "TitleBar: no title label %d", index);
        return;
    }
    _titleLabels[index]->setText(text);
}

void TitleBar::setWindowIcon(const QString& path)
{
    _iconLabel->setPixmap(QPixmap(path));
}

void TitleBar::setStatusIcon(int index, const QString& path)
{
    if (index < 0 || index >= kStatusCount) {
        qCWarning(lcWidgets, "TitleBar: no status icon %d", index);
        return;
    }
    if (path.isEmpty()) {
        _statusLabels[index]->showPicture(QPixmap());
        return;
    }
    // A path is read from disk only on its first request; whatever that read gave, even a null
    // pixmap, is reused on every later call.
    auto image = _statusImages.find(path);
    if (image == _statusImages.end())
        image = _statusImages.insert(path, QPixmap(path));
    _statusLabels[index]->showPicture(*image);
}

void TitleBar::subWindowButton(const int& which)
{
    // Nulling the member after delete lets showMax and mouseMoveEvent skip a removed maximise
    // button, and makes removing the same button again a no-op.
    auto remove = [](QPushButton*& button) {
        delete button;
        button = nullptr;
    };
    switch (which) {
    case 0:
        remove(_maxButton);
        break;
    case 1:
        remove(_minButton);
        break;
    case 2:
        remove(_closeButton);
        break;
    case 3:
        remove(_minButton);
        remove(_maxButton);
        break;
    default:
        break;
    }
}

void TitleBar::SetBkgColor(QColor color)
{
    QPalette pal = palette();
    // Sets the Window role in every colour group, so the colour holds when the window is inactive;
    // autoFillBackground in the constructor is what paints it.
    pal.setColor(QPalette::All, QPalette::Window, color);
    setPalette(pal);
}

void TitleBar::showMax()
{
    if (!_window)
        return;
    // The checkable button has already toggled when clicked fires, so checked means maximise. With
    // the maximise button removed, the window is always restored to normal.
    if (_maxButton && _maxButton->isChecked()) {
        _maxButton->setIcon(iconOf(kRestoreIcon));
        _window->showMaximized();
    } else {
        if (_maxButton)
            _maxButton->setIcon(iconOf(kMaxIcon));
        _window->showNormal();
    }
}

void TitleBar::showMin()
{
    if (_window)
        _window->showMinimized();
}

void TitleBar::showClose()
{
    if (_window)
        _window->close();
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (!bDragEnabled || !_window)
        return;
    if (event->button() == Qt::LeftButton)
        _pressed = true;
    // Offset from the window's corner to the cursor, fixed for the drag: window at (100, 50),
    // press at (300, 60) gives (200, 10), and the cursor at (350, 80) then moves the window to
    // (150, 70). Taken for any button, but only a left press starts a drag.
    _dragOffset = event->globalPos() - _window->pos();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!bDragEnabled || !_window || !_pressed)
        return;
    // Dragging a maximised window first gives it back its normal size.
    if (_maxButton && _maxButton->isChecked()) {
        _maxButton->setIcon(iconOf(kMaxIcon));
        _window->showNormal();
        // Unchecking keeps the button in step, so its next click maximises instead of restoring.
        _maxButton->setChecked(false);
    }
    _window->move(event->globalPos() - _dragOffset);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    if (!bDragEnabled)
        return;
    _pressed = false;
}
