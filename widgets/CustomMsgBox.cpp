#include "CustomMsgBox.h"

#include "PageLook.h"
#include "PathElision.h"
#include "ProgramLook.h"
#include "QuestionFront.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char* const kAppIcon = ":/KESTRAVON.ico";

} // namespace

CustomMsgBox::CustomMsgBox(QWidget* parent, QString title, QString text,
                           QFlags<QMessageBox::StandardButton> buttons,
                           QMessageBox::StandardButton defaultButton)
    : CustomMsgBox(Shown::AtOnce, parent, title, text, buttons, defaultButton)
{
}

CustomMsgBox::CustomMsgBox(Shown shown, QWidget* parent, const QString& title, const QString& text,
                           QFlags<QMessageBox::StandardButton> buttons,
                           QMessageBox::StandardButton defaultButton)
    : QDialog(parent)
    , _title(title)
    , _text(text)
    , _buttons(buttons)
{
    InstallMessageBoxLook(this);
    // A notice that nobody exec()s must not outlive its window.
    setAttribute(Qt::WA_DeleteOnClose);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Each part takes its look before anything is made in it: styled once.
    SetLook(this, Look::MsgBox);
    setWindowTitle(_title);
    setContentsMargins(1, 1, 1, 1);
    auto* boxLayout = new QVBoxLayout(this);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(0, 0, 0, 0);

    _initTopBar();
    _initBody();
    _setDefaultButton(defaultButton);

    boxLayout->addWidget(_topBar);
    boxLayout->addWidget(_body);
    _sizeMessage();
    // A question is first shown by exec(), which makes it modal as it shows.
    if (shown == Shown::AtOnce)
        show();
}

CustomMsgBox::~CustomMsgBox() = default;

int CustomMsgBox::exec()
{
    // Qt blocks the other windows only when a modal window is shown: run on a
    // box that is already on the screen as a notice, exec() would wait
    // without holding anything, and every click elsewhere would still act.
    // Taken off the screen, it shows again as a modal window. (A box that
    // exec() already runs is modal and is left alone.)
    if (isVisible() && !isModal())
        hide();
    // What shows itself while it asks goes beside it (QuestionFront.h).
    // The box is gone once QDialog::exec() returns.
    const QuestionFront front(this);
    return QDialog::exec();
}

void CustomMsgBox::_initTopBar()
{
    _topBar = new QWidget(this);
    SetLook(_topBar, Look::MsgTopBar);
    _topBar->setContentsMargins(8, 0, 16, 0);
    _topBar->setFixedSize(430, 33);
    auto* barLayout = new QHBoxLayout(_topBar);
    barLayout->setContentsMargins(0, 0, 0, 0);

    auto* inner = new QWidget(_topBar);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(7);

    _iconLabel = new QLabel(inner);
    _iconLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _iconLabel->setPixmap(QPixmap(QString::fromLatin1(kAppIcon)));
    _iconLabel->setScaledContents(true);
    _iconLabel->setFixedSize(32, 30);
    _iconLabel->installEventFilter(this);
    innerLayout->addWidget(_iconLabel, 0, Qt::AlignHCenter);

    _titleLabel = new QLabel(inner);
    _titleLabel->setFont(ProgramFont(12, 80));
    _titleLabel->setText(_title);
    SetLook(_titleLabel, Look::OrangeText);
    innerLayout->addWidget(_titleLabel, 0, Qt::AlignHCenter);

    _closeButton = new QPushButton(_topBar);
    _closeButton->setIcon(QIcon(style()->standardPixmap(QStyle::SP_DialogCloseButton)));
    _closeButton->setIconSize(QSize(20, 20));
    // A mouse control, as on a window's frame: Return and the Tab key go to
    // the answer buttons, never to it.
    _closeButton->setFocusPolicy(Qt::NoFocus);
    _closeButton->setAutoDefault(false);
    connect(_closeButton, &QPushButton::clicked, this, &CustomMsgBox::sltOnBtnClose);

    barLayout->addWidget(inner, 0, Qt::AlignLeft);
    barLayout->addWidget(_closeButton, 0, Qt::AlignRight);
}

bool CustomMsgBox::Ask(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButton defaultButton, const QString& path)
{
    return Ask(parent, title, QStringList{text}, defaultButton, path);
}

bool CustomMsgBox::Ask(QWidget* parent, const QString& title, const QStringList& wordings,
                       QMessageBox::StandardButton defaultButton, const QString& path)
{
    return _fitted(Shown::ByExec, parent, title, wordings, QMessageBox::Ok | QMessageBox::Cancel, defaultButton,
                   path)
               ->exec()
        == QMessageBox::Ok;
}

void CustomMsgBox::Notice(QWidget* parent, const QString& title, const QString& text, const QString& path)
{
    Notice(parent, title, QStringList{text}, path);
}

QStringList CustomMsgBox::WithQuestion(const QStringList& wordings, const QString& question)
{
    QStringList asked;
    for (const QString& wording : wordings)
        asked << wording + QLatin1Char('\n') + question;
    return asked;
}

void CustomMsgBox::Notice(QWidget* parent, const QString& title, const QStringList& wordings, const QString& path)
{
    _fitted(Shown::AtOnce, parent, title, wordings, QMessageBox::Ok, QMessageBox::Ok, path);
}

CustomMsgBox* CustomMsgBox::_fitted(Shown shown, QWidget* parent, const QString& title,
                                    const QStringList& wordings, QFlags<QMessageBox::StandardButton> buttons,
                                    QMessageBox::StandardButton defaultButton, const QString& path)
{
    // Made without its text and given the one that fits: a path thousands of
    // characters long is never laid out whole in the label.
    auto* box = new CustomMsgBox(shown, parent, title, QString(), buttons, defaultButton);
    box->_text = wordings.value(0);
    box->FitPath(QDir::toNativeSeparators(path), wordings.mid(1));
    return box;
}

QSize CustomMsgBox::MessageRoom() const
{
    // The panel's inside, less its margins and the button row below the text.
    const QWidget* panel = _messageLabel->parentWidget();
    const QMargins m = _bodyLayout->contentsMargins();
    const QWidget* buttonRow = _buttonBox->parentWidget();
    const int spacing = qMax(0, _bodyLayout->spacing());
    return QSize(panel->contentsRect().width() - m.left() - m.right(),
                 panel->contentsRect().height() - m.top() - m.bottom() - buttonRow->sizeHint().height() - spacing);
}

void CustomMsgBox::FitPath(const QString& path, const QStringList& shorterWordings)
{
    const QStringList wordings = QStringList{_text} + shorterWordings;
    // The label's font is the one its look gives it.
    _messageLabel->ensurePolished();
    _body->layout()->activate();
    const QSize room = MessageRoom();
    const QFontMetrics fm(_messageLabel->font());
    const auto fits = [&](const QString& text) {
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
        return need.width() <= room.width() && need.height() <= room.height();
    };
    // A wording with the path as `shown`. A path may break after each of its
    // separators, as a word breaks at a space: it then runs on over the
    // lines the text leaves free.
    const auto worded = [&](const QString& wording, const QString& shown) {
        QString breakable;
        breakable.reserve(shown.size() + shown.size() / 8);
        for (int i = 0; i < shown.size(); ++i) {
            breakable += shown.at(i);
            const bool separator = shown.at(i) == QLatin1Char('/') || shown.at(i) == QLatin1Char('\\');
            if (separator && i + 1 < shown.size())
                breakable += QChar(0x200B);
        }
        return QString(wording).replace(path, breakable);
    };

    QString chosen;
    for (const QString& wording : wordings) {
        if (path.isEmpty() || !wording.contains(path)) {
            if (fits(wording)) {
                chosen = wording;
                break;
            }
            continue;
        }
        const QString shown = ElidePath(path, [&](const QString& s) { return fits(worded(wording, s)); });
        if (shown.isNull())
            continue;
        // A path shown whole stays unbroken where the text fits so.
        chosen = shown == path && fits(wording) ? wording : worded(wording, shown);
        break;
    }
    if (chosen.isNull()) {
        // Not even the shortest wording leaves the name its floor: the name
        // gives way further rather than the text running out of the box.
        const QString& last = wordings.last();
        chosen = path.isEmpty() || !last.contains(path)
            ? last
            : worded(last, ElidePath(path, [&](const QString& s) { return fits(worded(last, s)); }, 0));
    }
    if (chosen != _messageLabel->text())
        _messageLabel->setText(chosen);
    _sizeMessage();
}

void CustomMsgBox::_sizeMessage()
{
    // QLabel chooses the width of a wrapped text by rules of its own: a text
    // without blanks to break at (Chinese) may get a column narrower than the
    // room, too tall for it, and loses its first and last lines. The label
    // wraps the text where FitPath() measured it: a text of one line keeps
    // its own width, centred; one of several lines wraps at the room's width.
    _messageLabel->ensurePolished();
    _body->layout()->activate();
    const QSize room = MessageRoom();
    const QFontMetrics fm(_messageLabel->font());
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, _messageLabel->text());
    const bool oneLine = need.height() < fm.height() + fm.lineSpacing();
    _messageLabel->setFixedWidth(qMax(1, oneLine ? qMin(need.width(), room.width()) : room.width()));
}

void CustomMsgBox::_initBody()
{
    _body = new QWidget(this);
    SetLook(_body, Look::MsgBody);
    _body->setFixedSize(430, 165);
    _body->setContentsMargins(8, 8, 8, 8);
    auto* bodyOuter = new QVBoxLayout(_body);
    bodyOuter->setContentsMargins(0, 0, 0, 0);

    auto* panel = new QWidget(_body);
    SetLook(panel, Look::MsgPanel);
    bodyOuter->addWidget(panel);
    const QFont font = ProgramFont(14, 80);

    _messageLabel = new QLabel(panel);
    // Messages quote paths and names as they are: never read as markup.
    _messageLabel->setTextFormat(Qt::PlainText);
    _messageLabel->setText(_text);
    _messageLabel->setWordWrap(true);
    SetLook(_messageLabel, Look::MsgText);
    _messageLabel->setFont(font);

    auto* buttonRow = new QWidget(panel);
    SetLook(buttonRow, Look::MsgButtonRow);
    auto* rowLayout = new QHBoxLayout(buttonRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    _buttonBox = new QDialogButtonBox(buttonRow);
    rowLayout->addWidget(_buttonBox, 2);
    _buttonBox->setStandardButtons(QDialogButtonBox::StandardButtons(int(_buttons)));
    for (QAbstractButton* button : _buttonBox->buttons()) {
        // The box made and styled them: the look goes on before the font.
        SetLook(button, Look::MsgButton);
        // Some desktop styles put a standard icon beside the text: at 84 px
        // it leaves no room for the text.
        button->setIcon(QIcon());
        button->setFixedSize(84, 30);
        button->setFont(font);
    }
    _setButtonTexts();

    _bodyLayout = new QVBoxLayout(panel);
    _bodyLayout->setContentsMargins(48, 30, 48, 10);
    _bodyLayout->addWidget(_messageLabel, 0, Qt::AlignCenter);
    _bodyLayout->addWidget(buttonRow, 0, Qt::AlignCenter);

    connect(_buttonBox, &QDialogButtonBox::clicked, this, &CustomMsgBox::onButtonClicked);
}

void CustomMsgBox::_setButtonTexts()
{
    if (QPushButton* ok = _buttonBox->button(QDialogButtonBox::Ok))
        ok->setText(tr("Ok"));
    if (QPushButton* yes = _buttonBox->button(QDialogButtonBox::Yes))
        yes->setText(tr("Ok"));
    if (QPushButton* cancel = _buttonBox->button(QDialogButtonBox::Cancel))
        cancel->setText(tr("Cancel"));
}

void CustomMsgBox::_setDefaultButton(QMessageBox::StandardButton defaultButton)
{
    QPushButton* chosen = _buttonBox->button(QDialogButtonBox::StandardButton(int(defaultButton)));
    if (!chosen)
        chosen = _buttonBox->button(QDialogButtonBox::Ok);
    if (!chosen && !_buttonBox->buttons().isEmpty())
        chosen = qobject_cast<QPushButton*>(_buttonBox->buttons().first());
    if (!chosen)
        return;
    // Return presses the default button; the focus starts on it, so that a
    // focused other button (which would take Return instead) is the
    // operator's own choice.
    chosen->setDefault(true);
    chosen->setFocus();
}

bool CustomMsgBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _iconLabel && event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CustomMsgBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        _pressed = true;
        _dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CustomMsgBox::mouseReleaseEvent(QMouseEvent* event)
{
    _pressed = false;
    QDialog::mouseReleaseEvent(event);
}

void CustomMsgBox::mouseMoveEvent(QMouseEvent* event)
{
    if (_pressed && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - _dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

bool CustomMsgBox::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // The language change reaches the button box after changeEvent(), and the
    // box puts its own standard texts back: label the buttons once more.
    if (event->type() == QEvent::LanguageChange)
        _setButtonTexts();
    return handled;
}

void CustomMsgBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _setButtonTexts();
        return;
    }
    QDialog::changeEvent(event);
}

void CustomMsgBox::onButtonClicked(QAbstractButton* button)
{
    const auto which = QMessageBox::StandardButton(int(_buttonBox->standardButton(button)));
    // Callers go on only for QMessageBox::Ok, and a Yes button is labelled "Ok".
    done(which == QMessageBox::Yes ? QMessageBox::Ok : which);
}

void CustomMsgBox::sltOnBtnClose()
{
    close();
}
