// Draws every picture of the program's resource file into one folder
// (res/Image/). Run with the target folder as the only argument; needs a Qt
// platform plugin for fonts (QT_QPA_PLATFORM=offscreen is enough).
//
// The look follows the dark theme: pages rgb(64,64,64), bars rgb(46,46,46),
// fields #242424, accent rgb(239,156,0), text rgb(235,235,235).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <functional>

namespace {

// Palette shared by every picture; the light and dark orange are the two ends of gradients that
// run around the accent, lighter at the top or left.
const QColor kOrange(239, 156, 0);
const QColor kOrangeLight(255, 186, 60);
const QColor kOrangeDark(206, 128, 0);
const QColor kText(235, 235, 235);
const QColor kIcon(220, 220, 220);
const QColor kDim(110, 110, 110);
const QColor kField(36, 36, 36);
const QColor kGreen(76, 217, 100);
const QColor kRed(229, 57, 53);

// Target folder, set once by main() before any picture is drawn; save() joins each file name onto
// it.
QString gOutDir;
// Counts pictures that could not be written; main() turns any nonzero count into exit status 1,
// while the remaining pictures are still written.
int gFailures = 0;

// Every drawn picture starts fully transparent, so only what a painter puts down shows;
// premultiplied ARGB is the format QPainter draws on most directly.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Writes one image under gOutDir; format picks the image writer, and the quality setting is
// applied only when it is PNG.
void save(const QImage& image, const QString& name, const char* format = "PNG")
{
    const QString path = QDir(gOutDir).filePath(name);
    QImageWriter writer(path, format);
    if (qstrcmp(format, "PNG") == 0)
        writer.setQuality(0); // smallest file: zlib level 9
    // A failed write is reported and counted but does not stop the run, so the pictures after it
    // are still made.
    if (!writer.write(image)) {
        QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << '\n';
        ++gFailures;
    }
}

// Draws on a fresh transparent canvas with antialiasing and saves it.
void draw(const QString& name, int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    // Painting ends before saving, so the image written holds every stroke and is no longer bound
    // to the painter.
    p.end();
    save(image, name);
}

QFont boldFont(int pixelSize)
{
    // A fixed family keeps labels alike wherever it is installed; pixel size rather than point
    // size ties the text to the image's pixels.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QPen roundPen(const QColor& color, qreal width)
{
    // Round caps and joins keep the short strokes of small icons from ending in square corners.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Page buttons: used as tiled backgrounds from the top-left corner as well as
// scaled, so they are uniform across and shade only gently downwards.
void pageButton(const QString& name, const QColor& top, const QColor& bottom, const QColor& edge)
{
    // The gradient runs top to bottom only, so every column is the same: HPageOff goes from grey
    // 54 at row 0 to 36 at row 64.
    draw(name, 200, 64, [&](QPainter& p) {
        QLinearGradient face(0, 0, 0, 64);
        face.setColorAt(0, top);
        face.setColorAt(1, bottom);
        p.fillRect(0, 0, 200, 64, face);
        // An invalid QColor, as main() passes for the disabled pages, leaves out the one-pixel
        // line along the top row.
        if (edge.isValid())
            p.fillRect(0, 0, 200, 1, edge);
    });
}

void onOff(const QString& name, bool on)
{
    draw(name, 70, 32, [&](QPainter& p) {
        // Half-pixel offsets put the 1-pixel outline on pixel centres so it stays sharp; radius
        // 13.5 is half the track height 27, so the ends are fully round.
        const QRectF track(1.5, 2.5, 67, 27);
        QLinearGradient fill(0, track.top(), 0, track.bottom());
        fill.setColorAt(0, on ? kOrangeLight : QColor(34, 34, 34));
        fill.setColorAt(1, on ? kOrangeDark : QColor(48, 48, 48));
        p.setPen(QPen(on ? QColor(255, 200, 90) : QColor(96, 96, 96), 1));
        p.setBrush(fill);
        p.drawRoundedRect(track, 13.5, 13.5);

        // The track spans x 1.5 to 68.5, so knob centres 15.5 and 54.5 with radius 11 leave a
        // 3-pixel margin at either end.
        const QPointF knob(on ? 54.5 : 15.5, 16);
        // The gradient centre sits 3 pixels up and left of the knob centre, which puts the
        // highlight on the knob's upper left.
        QRadialGradient ball(knob - QPointF(3, 3), 14);
        ball.setColorAt(0, on ? QColor(255, 255, 255) : QColor(190, 190, 190));
        ball.setColorAt(1, on ? QColor(215, 215, 215) : QColor(120, 120, 120));
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(ball);
        p.drawEllipse(knob, 11, 11);

        p.setFont(boldFont(12));
        p.setPen(on ? QColor(40, 24, 0) : QColor(180, 180, 180));
        // The label takes the side the knob has left: on, the knob is at the right and the text
        // fills x 6 to 42; off, it fills x 28 to 66.
        const QRectF label = on ? QRectF(6, 2, 36, 28) : QRectF(28, 2, 38, 28);
        p.drawText(label, Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    });
}

void channel(const QString& name, int w, int h, bool filled)
{
    draw(name, w, h, [&](QPainter& p) {
        const QRectF r(0.5, 0.5, w - 1, h - 1);
        // Half the short side less half a pixel for the outline: a 128×12 channel gets 5.5 and a
        // 13×128 one 6, so both ends are fully round.
        const qreal radius = qMin(w, h) / 2.0 - 0.5;
        const bool across = w >= h;
        // The gradient runs across the short side: downwards for a horizontal channel (w >= h),
        // left to right for a vertical one.
        QLinearGradient fill(0, 0, across ? 0 : w, across ? h : 0);
        if (filled) {
            fill.setColorAt(0, kOrangeLight);
            fill.setColorAt(1, kOrangeDark);
            p.setPen(QPen(QColor(150, 92, 0), 1));
        } else {
            fill.setColorAt(0, QColor(18, 18, 18));
            fill.setColorAt(1, QColor(40, 40, 40));
            p.setPen(QPen(QColor(10, 10, 10), 1));
        }
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
    });
}

void sliderThumb()
{
    draw(QStringLiteral("slider_thumb.png"), 25, 28, [](QPainter& p) {
        // Radius 10.5 plus half the 2-pixel rim reaches 11.5 from the centre, one pixel inside the
        // 12.5 half width of the 25-pixel image.
        const QPointF c(12.5, 14);
        QRadialGradient ball(c - QPointF(3, 4), 14);
        ball.setColorAt(0, QColor(250, 250, 250));
        ball.setColorAt(1, QColor(150, 150, 150));
        p.setPen(QPen(kOrange, 2));
        p.setBrush(ball);
        p.drawEllipse(c, 10.5, 10.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(c, 3, 3);
    });
}

void tbarHandle()
{
    draw(QStringLiteral("TBar_Big.png"), 160, 45, [](QPainter& p) {
        const QRectF body(3.5, 7.5, 153, 30);
        QLinearGradient fill(0, body.top(), 0, body.bottom());
        fill.setColorAt(0, QColor(120, 120, 120));
        fill.setColorAt(0.5, QColor(78, 78, 78));
        fill.setColorAt(1, QColor(52, 52, 52));
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(fill);
        p.drawRoundedRect(body, 6, 6);
        // Grip ridges on both sides of the centre mark.
        p.setPen(QPen(QColor(40, 40, 40), 1));
        // x takes 16, 22 … 52, seven ridges, each mirrored about x = 80 as 160 − x (144 down to
        // 108), which leaves the middle free for the orange mark from 66 to 94.
        for (int x = 16; x <= 52; x += 6) {
            p.drawLine(QPointF(x, 13), QPointF(x, 32));
            p.drawLine(QPointF(160 - x, 13), QPointF(160 - x, 32));
        }
        p.setPen(roundPen(kOrange, 3));
        p.drawLine(QPointF(66, 22.5), QPointF(94, 22.5));
    });
}

void windowButtons()
{
    const int s = 32;
    draw(QStringLiteral("Min_Window.png"), s, s, [](QPainter& p) {
        p.setPen(roundPen(kIcon, 2));
        p.drawLine(QPointF(9, 22), QPointF(23, 22));
    });
    draw(QStringLiteral("MAX_Window.png"), s, s, [](QPainter& p) {
        p.setPen(roundPen(kIcon, 2));
        p.drawRect(QRectF(9, 9, 14, 14));
    });
    draw(QStringLiteral("Restore_window.png"), s, s, [](QPainter& p) {
        p.setPen(roundPen(kIcon, 2));
        p.drawRect(QRectF(8, 13, 11, 11));
        // The back window is drawn only where the front square does not cover it: from the front's
        // top edge at (13,13), round to its right edge at (19,19).
        p.drawPolyline(QPolygonF({QPointF(13, 13), QPointF(13, 8), QPointF(24, 8), QPointF(24, 19),
                                  QPointF(19, 19)}));
    });
    draw(QStringLiteral("+Close.png"), s, s, [](QPainter& p) {
        p.setPen(roundPen(kIcon, 2.2));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
    });
}

void radios()
{
    for (bool on : {false, true}) {
        // on is captured by value to choose the colours; draw() runs the lambda before the loop
        // moves on.
        draw(on ? QStringLiteral("RadioOn.png") : QStringLiteral("RadioOff.png"), 36, 36, [on](QPainter& p) {
            const QPointF c(18, 18);
            p.setPen(QPen(on ? kOrange : QColor(160, 160, 160), 2));
            p.setBrush(kField);
            p.drawEllipse(c, 11, 11);
            if (on) {
                p.setPen(Qt::NoPen);
                p.setBrush(kOrange);
                p.drawEllipse(c, 5.5, 5.5);
            }
        });
    }
}

void zoomButtons()
{
    struct Zoom {
        const char* name;
        bool plus;
        QColor color;
    };
    const Zoom zooms[] = {{"ZoomIn.png", true, kIcon},
                          {"ZoomInHove.png", true, kOrange},
                          {"ZoomOut.png", false, kIcon},
                          {"ZoomOutHove.png", false, kOrange}};
    for (const Zoom& z : zooms) {
        // Capturing z by reference holds because draw() calls the painter function before it
        // returns.
        draw(QString::fromLatin1(z.name), 48, 48, [&z](QPainter& p) {
            const QPointF c(20, 20);
            p.setPen(roundPen(z.color, 3));
            p.setBrush(QColor(36, 36, 36, 160));
            p.drawEllipse(c, 12.5, 12.5);
            p.setPen(roundPen(z.color, 5.5));
            // The handle starts near the lens rim (20 + 12.5/√2 ≈ 28.8) and runs diagonally to 40;
            // with its round cap it stays inside the 48-pixel image.
            p.drawLine(QPointF(29.5, 29.5), QPointF(40, 40));
            p.setPen(roundPen(z.color, 2.6));
            p.drawLine(QPointF(14, 20), QPointF(26, 20));
            if (z.plus)
                p.drawLine(QPointF(20, 14), QPointF(20, 26));
        });
    }
}

// Connector icons of the input tiles: a connector face and its name.
void portIcon(const QString& name, const QString& text, const std::function<void(QPainter&)>& face)
{
    draw(name, 96, 36, [&](QPainter& p) {
        face(p);
        // Names longer than three letters, such as HDMI, get 15 px; DP and SDI get 17 px.
        p.setFont(boldFont(text.size() > 3 ? 15 : 17));
        p.setPen(kText);
        // The text starts at x 42, right of the connector faces, which all stay within x 4 to 38.
        p.drawText(QRectF(42, 0, 54, 36), Qt::AlignVCenter | Qt::AlignLeft, text);
    });
}

void portIcons()
{
    portIcon(QStringLiteral("HDMI.png"), QStringLiteral("HDMI"), [](QPainter& p) {
        // Six points: a 34×16 rectangle with both lower corners cut.
        QPolygonF shell({QPointF(4, 10), QPointF(38, 10), QPointF(38, 20), QPointF(33, 26),
                         QPointF(9, 26), QPointF(4, 20)});
        p.setPen(QPen(kOrange, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        p.setBrush(kField);
        p.drawPolygon(shell);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawRect(QRectF(10, 15, 22, 4));
    });
    portIcon(QStringLiteral("DP.png"), QStringLiteral("DP"), [](QPainter& p) {
        // Five points: only the lower-left corner is cut, an uneven outline that sets DP apart
        // from HDMI.
        QPolygonF shell({QPointF(4, 10), QPointF(38, 10), QPointF(38, 26), QPointF(11, 26),
                         QPointF(4, 19)});
        p.setPen(QPen(kOrange, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        p.setBrush(kField);
        p.drawPolygon(shell);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawRect(QRectF(12, 16, 20, 4));
    });
    portIcon(QStringLiteral("SDI.png"), QStringLiteral("SDI"), [](QPainter& p) {
        const QPointF c(21, 18);
        p.setPen(QPen(kOrange, 2));
        p.setBrush(kField);
        p.drawEllipse(c, 11, 11);
        // The inner ring gets the same pen and field brush, so it is painted over the outer ring's
        // fill.
        p.drawEllipse(c, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(c, 2.5, 2.5);
        // Bayonet studs of the BNC shell.
        p.drawRect(QRectF(6, 16, 4, 4));
        p.drawRect(QRectF(32, 16, 4, 4));
    });
}

void comboArrow()
{
    draw(QStringLiteral("downarrow.png"), 16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kText);
        // A triangle 10 pixels wide pointing down, centred on x 8 of the 16-pixel image.
        p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(13, 6), QPointF(8, 11.5)}));
    });
}

void arrowPair(QPainter& p, const QColor& up, const QColor& down)
{
    // Up arrow on the left (sending), down arrow on the right (receiving).
    p.setPen(roundPen(up, 3));
    // Each arrow is a shaft and a chevron whose tip lies one pixel past the shaft's end, so the
    // round caps meet at the point.
    p.drawLine(QPointF(10.5, 26), QPointF(10.5, 7));
    p.drawPolyline(QPolygonF({QPointF(4.5, 13), QPointF(10.5, 6), QPointF(16.5, 13)}));
    p.setPen(roundPen(down, 3));
    p.drawLine(QPointF(21.5, 6), QPointF(21.5, 25));
    p.drawPolyline(QPolygonF({QPointF(15.5, 19), QPointF(21.5, 26), QPointF(27.5, 19)}));
}

void statusIcons()
{
    // tx lights the up arrow and rx the down one, so switching between the two pictures alternates
    // the lit arrow.
    draw(QStringLiteral("netstatus-tx.png"), 32, 32, [](QPainter& p) { arrowPair(p, kGreen, kDim); });
    draw(QStringLiteral("netstatus-rx.png"), 32, 32, [](QPainter& p) { arrowPair(p, kDim, kGreen); });
    draw(QStringLiteral("network-error.png"), 32, 32, [](QPainter& p) {
        arrowPair(p, kDim, kDim);
        p.setPen(roundPen(kRed, 3.5));
        // The red cross is drawn after the dimmed arrows, so it lies on top of them.
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
    });
    draw(QStringLiteral("keyboardok.png"), 32, 32, [](QPainter& p) {
        p.setPen(QPen(kGreen, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2, 8, 28, 17), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        // Two rows of five keys, 4.5 apart from x 5.5; the last ends at 26.5, inside the frame's
        // inner edge at 29, with a space bar below.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 5; ++col)
                p.drawRect(QRectF(5.5 + col * 4.5, 11.5 + row * 4, 3, 2.5));
        p.drawRect(QRectF(9.5, 19.5, 13, 2.5));
    });
}

void progressBackground()
{
    // An opaque flat fill with nothing painted on it, so it needs neither a painter nor a
    // transparent canvas.
    QImage image(64, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(38, 38, 38));
    save(image, QStringLiteral("PrograssBkg.png"));
}

void dragImage()
{
    // Shown under the cursor while an input is dragged onto a canvas; BMP has no alpha.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(46, 46, 46));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOrange, 2));
    p.setBrush(Qt::NoBrush);
    // Inset by one pixel so the 2-pixel border lies wholly inside the 40×40 image.
    p.drawRect(QRectF(1, 1, 38, 38));
    p.setPen(roundPen(kText, 2.5));
    p.drawLine(QPointF(20, 8), QPointF(20, 32));
    p.drawLine(QPointF(8, 20), QPointF(32, 20));
    const QPolygonF heads[] = {QPolygonF({QPointF(15, 13), QPointF(20, 8), QPointF(25, 13)}),
                               QPolygonF({QPointF(15, 27), QPointF(20, 32), QPointF(25, 27)}),
                               QPolygonF({QPointF(13, 15), QPointF(8, 20), QPointF(13, 25)}),
                               QPolygonF({QPointF(27, 15), QPointF(32, 20), QPointF(27, 25)})};
    for (const QPolygonF& head : heads)
        p.drawPolyline(head);
    p.end();
    // Converted to 24-bit RGB, so the BMP stores three bytes a pixel.
    save(image.convertToFormat(QImage::Format_RGB888), QStringLiteral("DrageBmp.bmp"), "BMP");
}

void appIcon()
{
    // The same setup as draw(), done by hand because this picture goes out as ICO, whereas draw()
    // always saves PNG.
    QImage image = canvas(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, 64);
    fill.setColorAt(0, QColor(70, 70, 70));
    fill.setColorAt(1, QColor(30, 30, 30));
    p.setPen(QPen(kOrange, 3));
    p.setBrush(fill);
    // Inset 2.5 so the 3-pixel border, 1.5 on each side, stays inside the 64-pixel canvas.
    p.drawRoundedRect(QRectF(2.5, 2.5, 59, 59), 12, 12);
    p.setFont(boldFont(42));
    p.setPen(kOrange);
    // A text box two pixels shorter than the image lifts the centred letter by one pixel.
    p.drawText(QRectF(0, 0, 64, 62), Qt::AlignCenter, QStringLiteral("K"));
    p.end();
    // Writing ICO depends on Qt's ICO image plugin; when it cannot be written, the failure is
    // counted in gFailures like any other.
    save(image, QStringLiteral("KESTRAVON.ico"), "ICO");
}

} // namespace

int main(int argc, char** argv)
{
    // The application object comes first, before the usage check, because drawing text needs the
    // platform plugin it loads.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: kov_make_images <output folder>\n";
        return 2;
    }
    gOutDir = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders, and succeeds when the folder already exists.
    if (!QDir().mkpath(gOutDir)) {
        QTextStream(stderr) << "cannot create " << gOutDir << '\n';
        return 1;
    }

    // The arguments are the top colour, the bottom colour and the top-line colour; the selected
    // page gets a half-transparent accent line.
    pageButton(QStringLiteral("HPageOff.png"), QColor(54, 54, 54), QColor(36, 36, 36), QColor(78, 78, 78));
    pageButton(QStringLiteral("HPageOn.png"), QColor(92, 78, 58), QColor(62, 52, 38), QColor(239, 156, 0, 170));
    // Both spellings are in use.
    pageButton(QStringLiteral("HPageOff_Disable.png"), QColor(58, 58, 58), QColor(58, 58, 58), QColor());
    // Equal top and bottom colours give a flat grey with no gradient.
    pageButton(QStringLiteral("HPageOff_Disabled.png"), QColor(58, 58, 58), QColor(58, 58, 58), QColor());

    onOff(QStringLiteral("OnOff_off.png"), false);
    onOff(QStringLiteral("OnOff_on.png"), true);

    channel(QStringLiteral("slider_channel.png"), 128, 12, false);
    channel(QStringLiteral("slider_channelBk.png"), 128, 12, true);
    sliderThumb();
    channel(QStringLiteral("Chnl_F.png"), 13, 128, false);
    // Also the chunk of progress bars, drawn across or along: plain orange.
    {
        // Written directly rather than through draw(): a uniform fill needs neither antialiasing
        // nor a transparent start.
        QImage fill(13, 128, QImage::Format_ARGB32_Premultiplied);
        fill.fill(kOrange);
        save(fill, QStringLiteral("Chnl_BK.png"));
    }
    tbarHandle();
    progressBackground();

    windowButtons();
    radios();
    zoomButtons();
    portIcons();
    comboArrow();
    statusIcons();
    dragImage();
    appIcon();

    // Exit status 0 only when every picture was written.
    return gFailures == 0 ? 0 : 1;
}
