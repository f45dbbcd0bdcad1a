#include <cstdlib>

#include "KyrError.h"
#include "KyrSubdArrayTemplate.h"
#include "KyrTopObjInternalError.h"

void KyrSubdArrayThrow() {
  KyrThrow(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling), __FILE__,
           __LINE__);
}

namespace KyrSubdArrayDetail {
void* BytesNew(std::size_t bytes) {
  void* p = std::calloc(bytes ? bytes : 1, 1);
  if (!p) KYR_THROW(KyrOrxNoMoreMemory());
  return p;
}

void BytesDel(void* p) { std::free(p); }
}  // namespace KyrSubdArrayDetail
