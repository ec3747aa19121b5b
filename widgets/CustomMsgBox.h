#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The program's one notice and question box: frameless, dark, orange lettering.
// It shows itself (not modal) when constructed; exec() then runs it modally and
// returns QMessageBox::Ok for the "Ok" button, QMessageBox::Cancel for "Cancel"
// and 0 when it was closed without a button. It deletes itself once closed, so a
// caller keeps only the result of exec(), never the pointer.
//
// A question holds the program's windows until it is answered: none of them
// takes a click, a key or a close meanwhile, but for what shows itself while
// it asks (a notice, a progress), which opens beside it and can be dismissed
// (QuestionFront.h). It takes the keyboard: Return answers the default button
// (the one the caller names, Ok when the box has no such button), Escape
// closes it without a button; a window that shows itself meanwhile has the
// keyboard until it has gone. The keys of the USB control panel are not
// keyboard input: they act while a question asks, as at any other time.
class CustomMsgBox : public QDialog
{
    Q_OBJECT
public:
    CustomMsgBox(QWidget* parent, QString title, QString text,
                 QFlags<QMessageBox::StandardButton> buttons,
                 QMessageBox::StandardButton defaultButton);
    ~CustomMsgBox() override;

    // Runs the box modally, also when it has already shown itself as a notice.
    int exec() override;

    // Asks with "Ok" and "Cancel", runs the box modally, and answers whether
    // the operator chose Ok. A file path the text holds (`path`) is shortened
    // as far as the whole text needs to fit the box, its folders first.
    static bool Ask(QWidget* parent, const QString& title, const QString& text,
                    QMessageBox::StandardButton defaultButton = QMessageBox::Ok, const QString& path = QString());
    // The same in one of several wordings of the question, the preferred
    // (longest) first, each naming `path`: as FitPath() chooses.
    static bool Ask(QWidget* parent, const QString& title, const QStringList& wordings,
                    QMessageBox::StandardButton defaultButton, const QString& path);
    // Each wording of a message (as Ask() takes them) followed by the
    // question on a line of its own.
    static QStringList WithQuestion(const QStringList& wordings, const QString& question);
    // Shows a notice with "Ok" that does not wait; `path` and `wordings` as
    // for Ask.
    static void Notice(QWidget* parent, const QString& title, const QString& text, const QString& path = QString());
    static void Notice(QWidget* parent, const QString& title, const QStringList& wordings, const QString& path);

    // Makes the message fit the box, naming `path` (as the text shows it,
    // native separators) recognisably: the box's text, or else one of
    // `shorterWordings` (the same message, each shorter than the one before),
    // the first that fits with the path shortened by ElidePath() within its
    // floor (the folders first, then the file's name down to its start and
    // its extension). When none does, the last wording with the name cut
    // further, so that the text never runs out of the box. The rest of a
    // wording stays whole. Without a path, the first wording that fits, else
    // the last.
    void FitPath(const QString& path, const QStringList& shorterWordings = {});
    // The room the message has: its width and the height of its lines.
    QSize MessageRoom() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void onButtonClicked(QAbstractButton* button);
    void sltOnBtnClose();

private:
    enum class Shown { AtOnce, ByExec };
    CustomMsgBox(Shown shown, QWidget* parent, const QString& title, const QString& text,
                 QFlags<QMessageBox::StandardButton> buttons, QMessageBox::StandardButton defaultButton);

    // A box with its message fitted, as Ask() and Notice() show it.
    static CustomMsgBox* _fitted(Shown shown, QWidget* parent, const QString& title, const QStringList& wordings,
                                 QFlags<QMessageBox::StandardButton> buttons,
                                 QMessageBox::StandardButton defaultButton, const QString& path);
    void _initTopBar();
    void _initBody();
    // Gives the message label the width its text takes in the room.
    void _sizeMessage();
    void _setButtonTexts();
    void _setDefaultButton(QMessageBox::StandardButton defaultButton);

    QString _title;
    QString _text;
    QWidget* _topBar = nullptr;
    QLabel* _titleLabel = nullptr;
    QLabel* _iconLabel = nullptr;
    QPushButton* _closeButton = nullptr;
    QWidget* _body = nullptr;
    QDialogButtonBox* _buttonBox = nullptr;
    QLabel* _messageLabel = nullptr;
    QVBoxLayout* _bodyLayout = nullptr;
    QFlags<QMessageBox::StandardButton> _buttons;
    bool _pressed = false;
    QPoint _dragOffset;
};
