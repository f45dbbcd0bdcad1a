// Whether an edge curve and another edge must stay apart through the simplification: they lie
// on one surface, or on two surfaces that are the same within their faces' boxes.

#include "KyrGeoFactory.h"
#include "KyrIdenticalSurSur.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

namespace {

// The box of `face` on its support surface, in its parameters; the face must be live and give
// one.
KyrSurLimits UVBoxOf(KyrSubdFace* face) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();
  return boxUV->GetLimits();
}

}  // namespace

KyrSubdBoolean KyrSubdEdgeCurve::ShallNotBeSimplified(KyrSubdEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSurface* mine = RetrieveSurface();
  KyrSurface* theirs = other->RetrieveSurface();
  if (mine == theirs) return KyrSubdBooleanTrue;
  if (KyrIdenticalSurSur::FilterSurfacesToTestTested(mine, theirs)) return KyrSubdBooleanFalse;
  const KyrSurLimits myBox = UVBoxOf(RetrieveFace());
  const KyrSurLimits theirBox = UVBoxOf(other->RetrieveFace());
  KyrIdenticalSurSur* identical =
      KyrCreateIdentical(::GetFactory(), KyrSubdSession::SafeGetConfig(), mine, theirs, 1);
  if (!identical) KyrSubdBlockThrowInternalError();
  bool same = false;
  try {
    identical->SetLimits(mine, myBox);
    identical->SetLimits(theirs, theirBox);
    identical->Run();
    same = identical->IsIdentical();
  } catch (...) {
    identical->Remove();
    throw;
  }
  identical->Remove();
  return same ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
