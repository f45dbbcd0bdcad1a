// The skin of the other operand on which a skin positioned on its boundary lies.

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"

// Steps from the skin's first shared face to its confused face and answers the skin holding that
// one, or null when there is none.
KyrSubdIntersectionSkin* KyrSubdIntersectionSkin::GetBoundarySupport() {
  const int count = _SharedFaces.GetCount();
  if (count == 0) return nullptr;
  // Below this level a skin of several faces has no support; from it on, face 0 answers for them
  // all.
  if (count > 1 && KyrSubdEdgeSessionLevel("Boolean_AllowMultiFaceBoundarySkins") <
                       KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins)
    return nullptr;
  KyrSubdBoundingFace* first = _SharedFaces[0];
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* confused = first->GetConfusedFace();
  if (!confused || confused->IsFS() != KyrSubdBooleanTrue) return nullptr;
  return static_cast<KyrSubdBoundingFace*>(confused)->GetShared();
}
