// SPDX-License-Identifier: GPL-3.0-or-later
// Idle memory given back: the font files' mapped pages go, and text drawn
// afterwards reads them again unchanged.

#include "ui/services/ReleaseMemory.h"
#include "ui/controls/Fonts.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Resident kilobytes of the mapped font files, from /proc/self/smaps.
long fontFileResidentKb() {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    long kb = 0;
    bool font = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            const QByteArray path = fields.size() >= 6 ? fields[5].toLower() : QByteArray();
            font = path.endsWith(".ttf") || path.endsWith(".ttc") || path.endsWith(".otf");
        } else if (font && fields.size() >= 2 && fields[0] == "Rss:") {
            kb += fields[1].toLong();
        }
    }
    return kb;
}

QImage drawn(const QString &text) {
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(wubi::vbFont(QStringLiteral("宋体"), 15, true));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

class ReleaseMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void fontPagesGoAndComeBackUnchanged() {
        const QString text = QStringLiteral("翎川五笔高手速成 Wubi 86");
        const QImage before = drawn(text);
        if (fontFileResidentKb() <= 0)
            QSKIP("no font file is mapped here");
        wubi::releaseIdleMemory();
        QCOMPARE(fontFileResidentKb(), 0);
        // Glyphs Qt has cached and glyphs read anew from the file.
        QCOMPARE(drawn(text), before);
        QVERIFY(drawn(QStringLiteral("金人月白禾言立水火之")) != before);
        QVERIFY(fontFileResidentKb() > 0);
    }
};

QTEST_MAIN(ReleaseMemoryTest)
#include "ReleaseMemoryTest.moc"
