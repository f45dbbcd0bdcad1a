// Whole-shell queries of the boolean operations: total confusion of a shell (alone or on
// another shell), inclusion of a shell in another one, and whether a point lies on a shell.
#include <memory>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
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
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  // The removal below reads the list after destroying its entries (an intersection edge takes
  // its linked edge and its end vertices with it): they must be collected, not deleted, so a
  // session without collector gets one for the call, flushed once the lists are released.
  std::unique_ptr<KyrSubdGarbageCollector> collector;
  if (!parameters->_GarbageCollector) {
    collector = std::make_unique<KyrSubdGarbageCollector>();
    parameters->_GarbageCollector = collector.get();
  }
  const auto flushCollector = [&] {
    if (!collector) return;
    parameters->_GarbageCollector = nullptr;
    collector->Flush();
  };
  KyrSubdArrayOccurenceP made(10);
  KyrSubdArrayOccurenceP released(4);
  // Everything the intersection made goes: each live occurrence is destroyed into the released
  // list and collected, then the released ones are destroyed and collected in turn.
  const auto removeMade = [&] {
    for (int i = 0; i < made.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = made[i];
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      occurrence->Destroy(&released);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    if (made.GetCount() > 0) made.RemoveAllFrom(0);
    for (int i = 0; i < released.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = released[i];
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      occurrence->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    if (released.GetCount() > 0) released.RemoveAllFrom(0);
  };
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    IntersectTopology(other, nullptr, nullptr, &made, nullptr, nullptr, nullptr, nullptr,
                      KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
    parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
    for (KyrVqShell* shell : {this, other})
      if (shell->IsTouched()) shell->ReportAndMissing(&made, nullptr);
    for (KyrVqShell* shell : {this, other})
      if (shell->IsTouched()) shell->HomogenizeCuttings(&made);
    result = IsTotallyConfused();
    if (created) *created = made.GetCount() == 0 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    removeMade();
  } catch (KyrError&) {
    // The errors of the intersection and of the report steps pass once the lists are released.
    made.RemoveAllFrom(0);
    released.RemoveAllFrom(0);
    flushCollector();
    throw;
  }
  flushCollector();
  return result;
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
