// Projection of an engine vertex onto a face: the points of the face's surface that coincide with
// the vertex become intersection vertices positioned against the face.

#include <algorithm>

#include "KyrGeoFactory.h"
#include "KyrInclusionPtSur.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"

namespace {

// The operation of the running session, unset outside any session.
KyrSubdOperation SessionOperation() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return KyrSubdOperationUnset;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_OperationType : KyrSubdOperationUnset;
}

}  // namespace

// A vertex meets a face where it projects onto it within the resolution; a face surface then
// knows it has cuttings.
void KyrSubdVertex::IsIntersectedByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  const int before = results.GetCount();
  IsProjectedXYZOnFace(face, box, KyrSubdBooleanTrue, results, nullptr, KyrSubdBooleanFalse);
  if (results.GetCount() == before || face->IsFS() != KyrSubdBooleanTrue) return;
  if (KyrSubdBoundingFace* bounding = face->CastToBoundingFace())
    bounding->SetHasCuttings(KyrSubdBooleanTrue);
}

// Every solution of the point's inclusion in the face's surface, inside the face's box, becomes a
// new intersection vertex with its own model vertex; the face's positioning decides whether it
// is kept (inside or on the boundary) or collected (outside).
void KyrSubdVertex::IsProjectedXYZOnFace(KyrSubdFace* face, KyrSubdBoundingBox* box,
                                         KyrSubdBoolean strict, KyrSubdArrayOccurenceP& results,
                                         KyrSubdArrayIntersectionVertexP*, KyrSubdBoolean) {
  if (!IsLive(face) || !box || !class_) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face->RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  KyrMathPoint point;
  if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);

  const double resolution = GetFactoryResolution();
  const KyrSubdOperation operation = SessionOperation();
  double tolerance = resolution;
  if (strict != KyrSubdBooleanTrue) {
    tolerance = class_->ComputeGap();
    if (operation == KyrSubdOperationSewing)
      tolerance = std::max(tolerance, KyrSubdGetLayDownTolerance());
    else
      tolerance = std::max(tolerance, resolution);
  }

  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV();
  if (!boxUV) KyrSubdBlockThrowInternalError();

  KyrInclusionPtSur* inclusion =
      KyrCreateInclusion(::GetFactory(), configuration, point, surface, tolerance, 1, 1);
  if (!inclusion) KyrSubdBlockThrowInternalError();
  try {
    inclusion->SetLimits(boxUV->GetLimits());
    inclusion->Run();
    inclusion->Beginning();
    while (inclusion->Next()) {
      KyrPointOnSurface* onSurface = inclusion->GetPoint();
      if (!onSurface) KyrSubdBlockThrowInternalError();
      auto* vertex = new KyrSubdIntersectionVertex();
      vertex->SetSupportPoint(onSurface);
      vertex->SetPositions(4, 4, 4, 4);
      vertex->CreateVqVertex();
      KyrSubdPosition position = KyrSubdPositionUnset;
      face->Position(vertex, position);
      if (position == KyrSubdPositionOut) {
        vertex->IsolateAndDelete();
      } else if (position == KyrSubdPositionIn) {
        results.Add(vertex);
      } else if (position == KyrSubdPositionBoundary) {
        if (level < KyrOrxVersionLevel_Boolean_RI274719 &&
            operation != KyrSubdOperationCompatible &&
            vertex->IsMultiConfused() == KyrSubdBooleanTrue)
          KyrSubdBlockThrowInternalError();
        results.Add(vertex);
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
  } catch (...) {
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
}
