// SPDX-License-Identifier: GPL-3.0-or-later
// Rich-text runs shown in a Qt text document: each run's character format and
// each paragraph's alignment.

#include "ui/controls/RichText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using namespace wubi;

namespace {

// Builds an RtfFormat in field order; the alignment is Left unless given.
RtfFormat format(bool bold, bool italic, bool underline, int halfPoints,
                 std::optional<std::uint32_t> colour, RtfAlignment alignment = RtfAlignment::Left) {
    return RtfFormat{bold, italic, underline, halfPoints, colour, alignment};
}

// Every fragment of the document: its text with its format.
QList<QTextFragment> fragments(const QTextDocument &document) {
    // Walks every block and every fragment in document order, so fragment i lines up with the i-th
    // run appended.
    QList<QTextFragment> all;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            all << it.fragment();
    return all;
}

} // namespace

class RichTextTest : public QObject {
    Q_OBJECT

private slots:
    void runsBecomeCharacterFormats() {
        RtfDocument rtf;
        rtf.append("标题", format(true, false, false, 36, std::nullopt));
        rtf.append("斜体", format(false, true, false, 24, 0x000000C0u));
        rtf.append("下划线", format(false, false, true, 21, 0x00FF0000u));
        QTextDocument document;
        fillTextDocument(document, rtf);

        const QList<QTextFragment> f = fragments(document);
        QCOMPARE(f.size(), 3);
        // Point sizes are half the half-points: 36 gives 18 and 21 gives 10.5. A colour 0x000000C0
        // must become red 0xC0 and 0x00FF0000 blue 0xFF, so the low byte is red; no colour means
        // no foreground property at all.
        const struct {
            QString text;
            bool bold, italic, underline;
            double points;
            QColor colour; // invalid: none of its own
        } expected[] = {
            {"标题", true, false, false, 18, QColor()},
            {"斜体", false, true, false, 12, QColor(0xC0, 0, 0)},
            {"下划线", false, false, true, 10.5, QColor(0, 0, 0xFF)},
        };
        for (int i = 0; i < 3; ++i) {
            const QTextCharFormat c = f[i].charFormat();
            QCOMPARE(f[i].text(), expected[i].text);
            QCOMPARE(c.fontWeight() == QFont::Bold, expected[i].bold);
            QCOMPARE(c.fontItalic(), expected[i].italic);
            QCOMPARE(c.fontUnderline(), expected[i].underline);
            QCOMPARE(c.fontPointSize(), expected[i].points);
            QCOMPARE(c.hasProperty(QTextFormat::ForegroundBrush), expected[i].colour.isValid());
            if (expected[i].colour.isValid())
                QCOMPARE(c.foreground().color(), expected[i].colour);
        }
    }

    // A paragraph is aligned as the run that ends it says, as RTF applies \qc
    // at \par; a run may carry several paragraphs, and a paragraph several runs.
    void paragraphsTakeTheirAlignment() {
        // Tracing the runs: "居中\n" ends a centred paragraph; "\n" ends an empty one, Left; "正文"
        // and "加粗\n" join, ended by a Left run; "右" ends Right; "两端" joins "对齐", whose Justify run
        // ends the last paragraph without a newline.
        RtfDocument rtf;
        rtf.append("居中\n", format(true, false, false, 32, std::nullopt, RtfAlignment::Centre));
        rtf.append("\n正文", format(false, false, false, 24, std::nullopt));
        rtf.append("加粗\n", format(true, false, false, 24, std::nullopt));
        rtf.append("右\n两端", format(false, false, false, 24, std::nullopt, RtfAlignment::Right));
        rtf.append("对齐", format(false, false, false, 24, std::nullopt, RtfAlignment::Justify));
        QTextDocument document;
        fillTextDocument(document, rtf);

        QStringList texts;
        QList<Qt::Alignment> alignments;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
            texts << b.text();
            // Only the horizontal bits of the alignment are compared, so any vertical flags are
            // ignored.
            alignments << (b.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        }
        QCOMPARE(texts, (QStringList{"居中", "", "正文加粗", "右", "两端对齐"}));
        QCOMPARE(alignments, (QList<Qt::Alignment>{Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft,
                                                   Qt::AlignRight, Qt::AlignJustify}));
        // The document's plain text must equal the RTF's own plain text, so paragraph breaks map
        // one to one onto newlines.
        QCOMPARE(document.toPlainText(), QString::fromStdString(rtf.plainText()));
    }

    void showingReplacesTheViewsContent() {
        QTextEdit view;
        view.setPlainText(QStringLiteral("旧的内容\n第二行"));
        RtfDocument rtf;
        // A default RtfFormat is enough here; the test checks only that the old two lines are gone
        // and that the cursor is left at the start.
        rtf.append("新", RtfFormat{});
        showRtfDocument(&view, rtf);
        QCOMPARE(view.toPlainText(), QStringLiteral("新"));
        QCOMPARE(view.textCursor().position(), 0);
    }
};

QTEST_MAIN(RichTextTest)
#include "RichTextTest.moc"
