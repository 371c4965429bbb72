#pragma once

namespace wubi {

// Bounds Qt's own caches that grow with every window opened; call once, after
// the application object exists.
void boundQtCaches();

// Hands the heap's free pages back to the system. A closed window frees
// hundreds of small blocks spread over the heap; glibc returns only the free
// space at the heap's top by itself, so each window opened and closed would
// leave its pages resident.
void releaseFreedHeap();

} // namespace wubi
