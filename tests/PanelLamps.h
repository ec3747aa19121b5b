#pragma once

// Reading what the program sent to the simulated control panel: each 64-byte
// transfer checked for its frame layout and turned into a command and its
// 32-byte payload, and lamp rounds (the nine lamp commands that always go out
// together) written compactly: "B7=0000e0 BA=0004" sets the first payload
// bytes of commands 0xB7 and 0xBA; commands not named carry 32 zero bytes.

#include "FakeUsbPanel.h"
#include "UsbKeyCtrl.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtDebug>
#include <QtGlobal>

#include <iterator>

namespace lamps {

struct PanelFrame {
    quint16 cmd = 0;
    QByteArray payload; // 32 bytes
};

// Every transfer the panel received, oldest first; a malformed one ends the
// list with a frame of command 0xFFFF.
inline QVector<PanelFrame> panelFrames(const FakeUsbPanel& panel)
{
    QVector<PanelFrame> out;
    for (const auto& t : panel.outTransfers()) {
        const auto* b = reinterpret_cast<const unsigned char*>(t.bytes.constData());
        unsigned sum = 0;
        for (int i = 3; t.bytes.size() == 64 && i <= 37; ++i)
            sum += b[i];
        if (t.bytes.size() != 64 || b[0] != 0xED || b[1] != 0xCB || b[2] != 0x28 || b[3] != 0x38
            || (sum & 0xFF) != b[38]) {
            qWarning() << "malformed transfer to the panel:" << t.bytes.toHex();
            out.append({0xFFFF, t.bytes});
            return out;
        }
        out.append({quint16(b[4] | (b[5] << 8)), t.bytes.mid(6, 32)});
    }
    return out;
}

// The frames of one command among them.
inline int count(const FakeUsbPanel& panel, quint16 cmd)
{
    int n = 0;
    for (const PanelFrame& f : panelFrames(panel))
        n += f.cmd == cmd ? 1 : 0;
    return n;
}

// The order in which the program sends the nine lamp commands of a round.
inline const QVector<quint16>& order()
{
    static const QVector<quint16> o(std::begin(kUsbLampOrder), std::end(kUsbLampOrder));
    return o;
}

// The panel frames written as lamp rounds (see above); any other frame is
// written as "cmd:payload-hex" on its own.
inline QStringList describe(const QVector<PanelFrame>& frames)
{
    QStringList out;
    int i = 0;
    while (i < frames.size()) {
        bool round = i + order().size() <= frames.size();
        for (int k = 0; round && k < order().size(); ++k)
            round = frames[i + k].cmd == order()[k];
        if (!round) {
            out << QStringLiteral("%1:%2").arg(frames[i].cmd, 4, 16, QLatin1Char('0'))
                       .arg(QString::fromLatin1(frames[i].payload.toHex()));
            ++i;
            continue;
        }
        QStringList parts;
        for (int k = 0; k < order().size(); ++k) {
            QByteArray p = frames[i + k].payload;
            while (!p.isEmpty() && p.back() == char(0))
                p.chop(1);
            if (!p.isEmpty())
                parts << QString::number(order()[k], 16).toUpper() + QLatin1Char('=')
                             + QString::fromLatin1(p.toHex());
        }
        out << parts.join(QLatin1Char(' '));
        i += order().size();
    }
    return out;
}

} // namespace lamps
