// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>

namespace wubi {

// A read-only line box for large text, such as a lesson's big target. Qt fills
// glyphs larger than its glyph cache takes (64 pixels) as outlines on every
// paint, and lays out and shapes the text again on every change; for an
// 80-point character that costs more than the rest of a key's repaint. This
// box draws each text once into a picture and then only copies it. text()
// holds the text as in any line edit; the line edit itself shows nothing
// (no echo), so it neither lays the text out nor lets it be selected.
class DisplayLine : public QLineEdit {
    Q_OBJECT
public:
    explicit DisplayLine(QWidget *parent = nullptr);

    // Draws the pictures of texts the box is about to show while the program
    // is idle, one per turn of the event loop, so that showing them later
    // costs a copy only.
    void prepare(const QStringList &texts);

    // How many texts were drawn into pictures so far (each one a cache miss).
    int picturesDrawn() const { return picturesDrawn_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Picture {
        QPixmap pixmap;
        QPoint offset; // of the pixmap's top left from the text's origin on the baseline
        int advance;   // the text's width and height as QLineEdit lays it out
        int height;
    };
    // Null when the text is too large to keep.
    const Picture *picture(const QString &text);
    // Where QLineEdit would put the start of the text's baseline.
    QPoint textOrigin(const QRect &contents, int advance, int height) const;
    // Where the text's picture goes; empty when it has none.
    QRect pictureRect(const QString &text);
    QRect contentsArea() const;

    // Keyed by text; emptied when the font, colours or scale change. Bounded
    // by bytes: a lesson's letters fit, a drill's stream of characters rolls.
    QCache<QString, Picture> pictures_;
    QRgb pictureColour_ = 0;
    qreal pictureRatio_ = 0;
    int picturesDrawn_ = 0;
    QRect shownRect_; // where the picture on screen lies; empty when none is
    QStringList toPrepare_;
    void prepareNext();
};

} // namespace wubi
