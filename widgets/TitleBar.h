#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class StatusIcon;

// The 32-pixel bar laid over the top of a window: icon, four title texts, three
// status icons and minimise / maximise / close buttons. Dragging it moves the
// window it was built for.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit TitleBar(QWidget* parent);
    ~TitleBar() override;

    void setWindowTitle(int index, const QString& text);
    void setWindowIcon(const QString& path);
    void setStatusIcon(int index, const QString& path);
    // 0 maximise, 1 minimise, 2 close, 3 minimise and maximise.
    void subWindowButton(const int& which);
    void SetBkgColor(QColor color);

    // Sub-dialogs that must stay put clear it.
    bool bDragEnabled = true;

    static constexpr int kHeight = 32; // the bar's height in every window that has one
    static constexpr int kTitleCount = 4;
    static constexpr int kStatusCount = 3;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

public slots:
    void showMax();
    void showMin();
    void showClose();

private:
    bool _pressed = false;
    QPoint _dragOffset;
    QPushButton* _maxButton = nullptr;
    QPushButton* _minButton = nullptr;
    QPushButton* _closeButton = nullptr;
    QLabel* _iconLabel = nullptr;
    QWidget* _window = nullptr;
    QLabel* _titleLabels[kTitleCount] = {};
    StatusIcon* _statusLabels[kStatusCount] = {};
    // Status images are decoded once per path: the link icon blinks for hours.
    QHash<QString, QPixmap> _statusImages;
};
