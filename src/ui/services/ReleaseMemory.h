#pragma once

namespace wubi {

// Bounds Qt's own caches that grow with every window opened; call once, after
// the application object exists.
void boundQtCaches();

// Gives back what a window just closed leaves resident; call after deleting it.
// - The style's cached bevels: their keys hold the palettes of the window's
//   controls, so none of them can be used again.
// - The pages of the font files that its text mapped in. FreeType maps the
//   files whole, and each glyph drawn for the first time faults in its part of
//   the file (the kernel maps the neighbouring pages with it). The article test
//   shows a random page each time, so each opening would map more. The pages
//   stay in the page cache: the next new glyph reads them from there.
// - The heap's free pages. A closed window frees hundreds of small blocks
//   spread over the heap; glibc returns only the free space at the heap's top
//   by itself.
void releaseClosedWindowMemory();

} // namespace wubi
