#include "KyrVqSortFacesBySurface.h"

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"

// The faces are read through their implementation, so that an entry that is not a face is told
// apart instead of being taken for one.
void KyrVqSortFacesBySurface(const KyrAdaptiveHashTable& faces,
                             HashTableAssocList& facesBySurface) {
  for (int i = 0; i < faces.Size(); ++i) {
    auto* object = static_cast<KyrIOrxObject*>(faces.Get(i));
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(object);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    facesBySurface.AddAssoc(surface, object);
  }
}
