#include "KyrIOrxObjectsSave.h"

#include <cstdint>
#include <vector>

#include "KyrIOrxObject.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"

// The roots are checked before anything is written, so that a refused save writes nothing; a
// stream error of the stream or of a writer is the save's failure, other errors go on.
int KyrIOrxObjectsSave::Save(KyrOrxMemoryStream& stream, const KyrListPtrKyrIOrxObject& objects,
                             int level) {
  stream.SetBytes({});
  std::vector<KyrOrxObject*> roots;
  roots.reserve(static_cast<std::size_t>(objects.Size()));
  for (KyrIOrxObject* object : objects) {
    KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
    if (!impl) return kNoImplementation;
    unsigned char flag = 0;
    if (!impl->_IsStreamable(level, flag) || flag == 0) return kNotStreamable;
    roots.push_back(impl);
  }
  try {
    KyrOrxStream out;
    out.BeginWrite(level, stream.GetSavingOption());
    out.WriteObjects(roots);
    stream.SetBytes(out.EndWrite());
  } catch (KyrOrxStreamError& error) {
    error.Flush();
    return kStreamFailed;
  }
  return kSaved;
}
