// The box of a shell on the supports of its faces.

#include <vector>

#include "KyrLockSurface.h"
#include "KyrMathBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

// The union of the 3D boxes on support of the faces that have an engine face, computed once and
// kept on the shell. Each face's surface stays locked while the boxes are computed, and every
// lock taken is released whatever happens. The face's 3D box marks the outer loops that track
// differences modified when it is first computed.
KyrSubdBoundingBox* KyrVqShell::CalculateBoxOnSupport() {
  if (KyrSubdBoundingBox* cached = GetCachedBox()) return cached;
  KyrMathBox box;
  box.SetToEmpty();
  std::vector<KyrSurface*> locked;
  try {
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrVqFace* face = faces_[i];
      if (!face || !face->GetSubdFace()) continue;
      if (KyrSurface* surface = face->GetSurface()) {
        KyrLockSurface(surface, this);
        locked.push_back(surface);
      }
      const KyrMathBox* faceBox = face->Get3DBoundingBox();
      if (!faceBox) KyrSubdBlockThrowInternalError(0x2000d);
      box.AddInside(*faceBox);
    }
  } catch (...) {
    for (KyrSurface* surface : locked) KyrUnlockSurface(surface, this);
    throw;
  }
  for (KyrSurface* surface : locked) KyrUnlockSurface(surface, this);
  auto* result = new KyrSubdBoundingBoxXYZ(box);
  SetCachedBox(result);
  return result;
}
