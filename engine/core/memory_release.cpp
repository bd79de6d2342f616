#include "engine/core/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lb {

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace lb
