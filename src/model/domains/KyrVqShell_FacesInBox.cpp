// The engine faces of a shell that meet a box.

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

// Faces are kept in shell order; the box test uses the model face's own box, widened by the
// resolution of the shell's factory.
void KyrVqShell::GetCopyOfFacesInBox(KyrSubdArrayBoundingFaceP& occurrences,
                                     const KyrMathBox* box) const {
  occurrences.Reset();
  const KyrGeoFactory* factory = GetFactory();
  const double tolerance = factory ? factory->GetResolution() : 0.0;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrVqFace* face = faces_[i];
    KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
    if (!occurrence) continue;
    if (box) {
      KyrVqFace* model = occurrence->GetVqFace();
      if (!model) continue;
      const KyrMathBox faceBox = model->GetBoundingBox();
      if (!faceBox.Intersects(*box, tolerance)) continue;
    }
    if (occurrences.Find(occurrence) >= 0) KyrSubdBlockThrowInternalError(0x2000d);
    occurrences.Add(occurrence);
  }
}
