// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about/RtfReader.h"

class QTextDocument;
class QTextEdit;

namespace wubi {

// Replaces `document`'s content with the runs of `rtf`: bold, italic,
// underline, point size (half points / 2) and colour per run, alignment per
// paragraph; each "\n" starts a new paragraph. A run without a colour, size
// or font family of its own keeps the document's default.
void fillTextDocument(QTextDocument &document, const RtfDocument &rtf);

// Shows `rtf` in a rich-text view, scrolled to its start.
void showRtfDocument(QTextEdit *view, const RtfDocument &rtf);

} // namespace wubi
