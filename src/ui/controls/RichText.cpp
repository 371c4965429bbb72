// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/RichText.h"

#include "ui/controls/VbColor.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace wubi {

namespace {

Qt::Alignment qtAlignment(RtfAlignment alignment) {
    switch (alignment) {
    case RtfAlignment::Centre:
        return Qt::AlignHCenter;
    case RtfAlignment::Right:
        return Qt::AlignRight;
    case RtfAlignment::Justify:
        return Qt::AlignJustify;
    case RtfAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat charFormat(const RtfFormat &f) {
    QTextCharFormat format;
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    if (f.halfPoints > 0)
        format.setFontPointSize(f.halfPoints / 2.0);
    if (f.colour)
        format.setForeground(vbColor(*f.colour));
    return format;
}

void alignBlock(QTextCursor &cursor, RtfAlignment alignment) {
    QTextBlockFormat block = cursor.blockFormat();
    if (block.alignment() == qtAlignment(alignment))
        return;
    block.setAlignment(qtAlignment(alignment));
    cursor.setBlockFormat(block);
}

} // namespace

void fillTextDocument(QTextDocument &document, const RtfDocument &rtf) {
    // Shown, never edited: an undo history would only keep a copy of every run.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    // One change for the layout to follow, not one per run and paragraph.
    cursor.beginEditBlock();
    for (const RtfRun &run : rtf.runs) {
        const QTextCharFormat format = charFormat(run.format);
        const QString text = QString::fromStdString(run.text);
        qsizetype start = 0;
        // A paragraph takes the alignment in force where it ends, as RTF's
        // paragraph properties apply at \par; the last paragraph where its
        // text ends.
        while (start <= text.size()) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            const QString piece = text.mid(start, end < 0 ? -1 : end - start);
            if (!piece.isEmpty() || end >= 0)
                alignBlock(cursor, run.format.alignment);
            if (!piece.isEmpty())
                cursor.insertText(piece, format);
            if (end < 0)
                break;
            cursor.insertBlock(cursor.blockFormat(), format);
            start = end + 1;
        }
    }
    cursor.endEditBlock();
}

void showRtfDocument(QTextEdit *view, const RtfDocument &rtf) {
    fillTextDocument(*view->document(), rtf);
    view->moveCursor(QTextCursor::Start);
}

} // namespace wubi
