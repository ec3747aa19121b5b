#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPoint>
#include <QString>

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
class CustomMsgBox : public QDialog
{
    Q_OBJECT
public:
    CustomMsgBox(QWidget* parent, QString title, QString text,
                 QFlags<QMessageBox::StandardButton> buttons,
                 QMessageBox::StandardButton defaultButton);
    ~CustomMsgBox() override;

    // Asks with "Ok" and "Cancel", runs the box modally, and answers whether
    // the operator chose Ok. A file path the text holds (`path`) is shortened
    // as far as the whole text needs to fit the box, its folders first.
    static bool Ask(QWidget* parent, const QString& title, const QString& text,
                    QMessageBox::StandardButton defaultButton = QMessageBox::Ok, const QString& path = QString());
    // Shows a notice with "Ok" that does not wait; `path` as for Ask.
    static void Notice(QWidget* parent, const QString& title, const QString& text, const QString& path = QString());

    // Shortens `path` (as the text shows it, native separators) as little as
    // the whole message needs to fit the box, by ElidePath() without a floor:
    // the folders first, the file's name only when it cannot fit alone. The
    // rest of the text stays whole. Without the path the text is left as it
    // is.
    void FitPath(const QString& path);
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
    void _initTopBar();
    void _initBody();
    void _setButtonTexts();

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
