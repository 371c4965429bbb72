// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wubi {

// Qt's own words (message-box and file-dialog buttons, the file dialog's
// labels) in Chinese, as every other word of the program is: the learner's
// own Chinese variant when the locale is Chinese and Qt has it, otherwise
// Simplified Chinese whatever the locale, the file dialog's names of file
// types included (its dates and sizes keep the locale's format). Without the
// translations installed the words stay English. Call once, after the
// application object exists.
void installChineseQtTranslations();

} // namespace wubi
