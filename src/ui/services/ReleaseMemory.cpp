#include "ui/services/ReleaseMemory.h"

#include <QPixmapCache>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wubi {

void boundQtCaches() {
    // The style caches the bevels it draws under keys that hold the palette's
    // identity, and every new window's controls get palettes of their own: with
    // Qt's default limit of 10 MB, each window opened added its pictures until
    // the cache was full. A megabyte holds what the open windows draw.
    QPixmapCache::setCacheLimit(1024);
}

void releaseFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace wubi
