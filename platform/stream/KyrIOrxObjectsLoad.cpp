#include "KyrIOrxObjectsLoad.h"

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"

// The object stream removes what it made from the factory when a reading fails; a stream error
// is the load's failure, other errors go on.
int KyrIOrxObjectsLoad::Load(KyrOrxMemoryStream& stream, KyrGeoFactory& target,
                             KyrListPtrKyrIOrxObject& loaded) {
  if (stream.GetLength() == 0) return kEmptyStream;
  std::vector<KyrOrxObject*> roots;
  try {
    KyrOrxStream in;
    in.BeginRead(stream.GetBytes());
    roots = in.ReadObjects(target);
  } catch (KyrOrxStreamError& error) {
    error.Flush();
    return kStreamFailed;
  }
  for (KyrOrxObject* root : roots) {
    if (KyrIOrxObject* itf = root ? root->GetInterface() : nullptr) loaded.Append(itf);
  }
  return kLoaded;
}
