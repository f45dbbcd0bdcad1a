// Whole-shell queries of the boolean operations: total confusion of a shell (alone or on
// another shell), inclusion of a shell in another one, and whether a point lies on a shell.
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

KyrSubdBoundingFace* SubdFaceAt(const KyrVqShell* shell, int i) {
  KyrVqFace* face = shell->GetOrientedFaces()[i];
  return face ? face->GetSubdFace() : nullptr;
}

// The start of the first bounding edge of the first loop of `face`, which must all be live.
KyrMathPoint FirstLoopStart(KyrSubdBoundingFace* face) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains* domains = face->GetDomains();
  KyrVqDomain* first = domains ? domains->FirstLoopFound() : nullptr;
  KyrVqLoop* loop = first ? first->CastToLoop() : nullptr;
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = edge->GetStart();
  if (!KyrSubdOccurence::IsLive(start)) KyrSubdBlockThrowInternalError();
  KyrMathPoint point;
  if (KyrError* error = start->GetMathPoint(point)) {
    delete error;
    KyrSubdBlockThrowInternalError();
  }
  return point;
}

}  // namespace

KyrSubdBoolean KyrVqShell::IsTotallyConfused() {
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* face = SubdFaceAt(this, i);
    if (!face) continue;
    result = face->IsTotallyConfused();
    if (result == KyrSubdBooleanFalse) return result;
  }
  return result;
}

KyrSubdBoolean KyrVqShell::IsTotallyConfusedOn(KyrVqShell* other, KyrSubdBoolean* created) {
  if (!other || KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  (void)created;
  // The intersection of the two shells, their report and missing step, the homogenisation of
  // their cuttings and the withdrawal of what they made come with the topology intersection of
  // shells.
  KYR_NOT_YET_BUILT("KyrVqShell::IntersectTopology");
}

KyrSubdBoolean KyrVqShell::IsExclusivelyInside(KyrVqShell* other, KyrSubdBoolean mode) {
  if (!other || GetNbFaces() <= 0) KyrSubdBlockThrowInternalError();
  if (mode != KyrSubdBooleanTrue && mode != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  KyrSubdCompositeShell* composite = other->GetComposite();
  KyrSubdCompositeShell* temporary = nullptr;
  if (!composite) {
    temporary = new KyrSubdCompositeShell();
    temporary->SetShell(other);
    temporary->SetImportedSkins(KyrSubdBooleanFalse);
    composite = temporary;
  }
  auto release = [&] {
    if (!temporary) return;
    temporary->UnsetShell(other);
    delete temporary;
    temporary = nullptr;
  };
  try {
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrMathPoint point;
      if (mode == KyrSubdBooleanTrue)
        point = FirstLoopStart(SubdFaceAt(this, i));
      else if (EvaluateXYZPointInsideShellFaces(point, i) != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* cell = nullptr;
      const int position = composite->CalculatePosition(point, 1, cell);
      if (position == 3) continue;
      if (position != 1 && position != -1) KyrSubdBlockThrowInternalError();
      release();
      return position == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    }
    KyrSubdBlockThrowInternalError();
  } catch (...) {
    release();
    throw;
  }
}

KyrSubdBoolean KyrVqShell::IsOnShell(const KyrMathPoint& point) {
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* face = SubdFaceAt(this, i);
    if (!face) continue;
    result = face->PositionPointByInclusion(point, KyrSubdBooleanTrue);
    if (result == KyrSubdBooleanTrue) return result;
  }
  return result;
}
