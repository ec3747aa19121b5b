#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>

// A status icon of the title bar: a fixed-size label with scaled contents
// that shows one of a few pictures in turn; the link icon changes every
// 800 ms for as long as a device is on line. Each picture is scaled to the
// label once (at the screen's pixel ratio), so a change only repaints the
// label: nothing is scaled again and the layout has nothing to do.
class StatusIcon : public QLabel
{
    Q_OBJECT
public:
    explicit StatusIcon(QWidget* parent = nullptr);

    // Shows `picture` scaled to the label; a null pixmap shows nothing.
    void showPicture(const QPixmap& picture);
    // The picture shown, at its own size; null when none.
    QPixmap shownPicture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the picture goes: the contents less the margin.
    QRect _pictureRect() const;
    // The picture shown, scaled to the label as it is now.
    const QPixmap& _scaledPicture();

    QPixmap _picture;
    // Scaled pictures by the cache key of the picture.
    QHash<qint64, QPixmap> _scaled;
};
