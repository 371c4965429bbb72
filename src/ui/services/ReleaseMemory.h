// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wubi {

// Bounds Qt's own caches that would grow with every window opened; call once,
// after the application object exists.
void boundQtCaches();

// Gives back what lies idle once windows are drawn, or after a window was
// deleted:
// - The pages of the font files that their text mapped in. FreeType maps the
//   files whole, and each glyph drawn for the first time faults in its part of
//   the file (the kernel maps the neighbouring pages with it). Once drawn, the
//   glyphs come from Qt's glyph cache; the pages stay in the page cache, and
//   the next new glyph reads them from there. Without this, each opening of
//   the article test, which shows a random page, would map more of the files.
// - The heap's free pages. A closed window frees hundreds of small blocks
//   spread over the heap; glibc returns only the free space at the heap's top
//   by itself.
void releaseIdleMemory();

// The same a moment later, once the window about to open is drawn: for a
// window closed on the way to the next, whose opening should not wait for
// this. Calls within that moment are served by one release.
void releaseIdleMemorySoon();

} // namespace wubi
