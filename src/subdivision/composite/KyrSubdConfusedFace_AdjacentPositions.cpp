// The positions of the occurrences along the border of a face's confusion: the scar position
// report walked along the limits of the face's confused loops.

#include "KyrOrxVersionLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// The walk's state, kept between the limits of one loop.
struct ScarReport {
  KyrSubdBoolean ended = KyrSubdBooleanTrue;
  KyrSubdBoolean closed = KyrSubdBooleanFalse;
  int closeIndex = -1;
  int firstIndex = -1;
  int count = 0;
  KyrSubdBoundingEdge* first = nullptr;
  KyrSubdBoundingEdge* previous = nullptr;
  KyrSubdFace* face = nullptr;
  KyrSubdBoundingEdge* next = nullptr;
};

// Whether the confused edge `confused` lies on the border of its container's face: its
// container is a bounding edge.
bool LiesOnFaceBorder(KyrSubdEdge* confused) {
  KyrSubdOccurence* container = confused->GetContainer();
  return container && container->CastToBoundingEdge() != nullptr;
}

// Whether `edge` faces a live edge of the scar across `shell`.
bool HasScarEdge(KyrSubdBoundingEdge* edge, KyrVqShell* shell) {
  return KyrSubdOccurence::IsLive(edge->GetAdjacentEdge(static_cast<KyrVqTopology*>(shell), 1));
}

void Check(KyrSubdBoundingEdge* on, KyrVqShell* shell, ScarReport& r) {
  on->CheckScarPositionReport(shell, r.ended, r.closed, r.closeIndex, r.firstIndex, r.count,
                              r.first, r.previous, r.face, r.next, KyrSubdBooleanTrue);
}

}  // namespace

void KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder(KyrSubdFace* face) {
  KyrSubdConfusedFace* confused = face ? face->CastToConfusedFace() : nullptr;
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError(0x2000d);
  confused->CheckScarPositionReport();
}

void KyrSubdConfusedFace::CheckScarPositionReport() {
  const int level =
      KyrSubdEdgeSessionLevel("Orx_Versionning_Boolean_AdjacentPositionOnConfusionBorder");
  const bool current = level >= KyrOrxVersionLevel_Boolean_AdjacentPositionOnConfusionBorder;
  KyrSubdOccurence* container = GetContainer();
  if (!IsLive(container)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* holder =
      container->IsFace() == KyrSubdBooleanTrue ? dynamic_cast<KyrSubdFace*>(container) : nullptr;
  KyrSubdBoundingFace* bounding = holder ? holder->CastToBoundingFace() : nullptr;
  KyrVqShell* shell = bounding ? bounding->SelectOperandShell() : nullptr;
  if (!shell) return;

  KyrVqLocatedDomains* domains = GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* start = loop->GetFirstEdge();
    if (!IsLive(start)) KyrSubdBlockThrowInternalError(0x2000d);
    ScarReport report;
    for (KyrSubdBoundingEdge* e = start; e;) {
      if (e->IsCLE() == KyrSubdBooleanTrue) {
        KyrSubdIntersectionEdge* inter = static_cast<KyrSubdConfusionLimitEdge*>(e)->GetLimit();
        if (inter && !IsLive(inter)) KyrSubdBlockThrowInternalError(0x2000d);
        // A limit whose intersection edge let go of it (the other side of a lens shrunk onto its
        // intersection edges) has no scar to report along.
        KyrSubdIntersectionEdge* twin = inter ? inter->GetInter() : nullptr;
        if (IsLive(twin) && (IsLive(twin->GetContainer()) || current)) {
          KyrSubdEdge* confusedEdge = inter->GetConfusedEdge();
          if (IsLive(confusedEdge) && confusedEdge->IsCE() == KyrSubdBooleanTrue) {
            KyrSubdOccurence* holder = confusedEdge->GetContainer();
            KyrSubdBoundingEdge* support = IsLive(holder) ? holder->CastToBoundingEdge() : nullptr;
            if (!support) KyrSubdBlockThrowInternalError(0x2000d);
            const bool skipped =
                LiesOnFaceBorder(confusedEdge) && current && !HasScarEdge(support, shell);
            if (!skipped)
              support->ConstructScarForPositionReport(
                  shell, twin, report.ended, report.closed, report.closeIndex, report.count,
                  report.firstIndex, report.previous, report.face, report.next, report.first, e);
          }
        }
        Check(e, shell, report);
      }
      e = loop->GetNextEdgeInDomain(e);
      if (e == start) break;
    }
    Check(start, shell, report);
  }
}
