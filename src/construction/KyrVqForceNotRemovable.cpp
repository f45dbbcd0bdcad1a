// Clearing the removable mark of modeler objects.

#include "KyrVqForceNotRemovable.h"

#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

void KyrVqForceNotRemovable(const KyrListPtrKyrFace& faces) {
  // The list is indexed from 1 up to and including Size().
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (!face) continue;
    // The mark belongs to the implementation object, not to the face interface.
    KyrOrxObject* impl = face->GetImpl();
    if (!impl) {
      // A face without implementation is reported and passed over, so the remaining faces are
      // still cleared.
      KyrOrxnull();
      continue;
    }
    impl->ClearStateBits(kKyrVqRemovableMark);
  }
}

void KyrVqForceNotRemovable(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) {
    KyrOrxnull();
    return;
  }
  if (impl->IsBeingRemoved()) KyrOrxnull();
  impl->ClearStateBits(kKyrVqRemovableMark);
}
