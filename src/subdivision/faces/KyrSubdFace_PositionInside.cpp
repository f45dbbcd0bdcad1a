// A point strictly inside another face, positioned against this face.

#include "KyrGeoFactory.h"
#include "KyrInclusionPtSur.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

// Takes a point inside the other face and places it against this face's loops. When both faces
// share a support, the parameter found on the other face is used directly; otherwise it is turned
// into a space point and searched for again on this support, within this face's box. Unknown can
// mean that the other face yielded no inside point.
KyrSubdPosition KyrSubdFace::PositionPointInsideFace(KyrSubdFace* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSurParam inside;
  if (other->ReturnPointInside(inside) != KyrSubdBooleanTrue) return KyrSubdPositionUnknown;
  const double resolution = GetFactoryResolution();
  KyrSurface* otherSupport = other->GetSupportSurface();
  if (!_SupportSurface || !otherSupport) KyrSubdBlockThrowInternalError();
  // The same surface object means the same parameters, so neither a factory nor a session
  // configuration is needed on this path.
  if (otherSupport == _SupportSurface)
    return MathematicalCalculatePosition(inside, KyrSubdBooleanFalse, 0.5 * resolution, nullptr,
                                         nullptr, nullptr, nullptr);

  // Another support: the point in space is found again on this face's support, within the
  // resolution, and its first place there decides.
  if (HasFactory() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();
  const KyrMathPoint point = otherSupport->EvalPoint(inside);
  KyrInclusionPtSur* inclusion =
      KyrCreateInclusion(::GetFactory(), configuration, point, _SupportSurface, resolution, 1, 1);
  if (!inclusion) KyrSubdBlockThrowInternalError();
  // This value stands when the search finds no solution: a point that is not on this support
  // within its limits is Out.
  KyrSubdPosition position = KyrSubdPositionOut;
  try {
    inclusion->SetLimits(boxUV->GetLimits());
    inclusion->Run();
    inclusion->Beginning();
    if (inclusion->Next())
      position = MathematicalCalculatePosition(inclusion->GetSurParam(), KyrSubdBooleanFalse,
                                               0.5 * resolution, nullptr, nullptr, nullptr,
                                               nullptr);
  } catch (...) {
    // The operator is removed before the error goes on, as on the normal path.
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
  return position;
}
