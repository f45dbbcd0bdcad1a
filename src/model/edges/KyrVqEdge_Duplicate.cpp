// Duplication of an edge into a target body: shared when untouched, taken over in place when
// touched and not frozen, copied when touched and frozen; the vertices follow.

#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraphObject.h"
#include "KyrVqBody.h"
#include "KyrVqDuplicateShared.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// A copy of the occurrence list, so that the walk survives the links it changes.
std::vector<KyrSubdOccurence*> OccurrencesOf(KyrVqEdge* edge) {
  return KyrVqOccurrencesCopy(edge->GetOccurences());
}

// The lying-on occurrences of an edge that is not copied stay on it.
void LyingOnPass(KyrVqEdge* edge, KyrVqduplicateManager* manager) {
  if (edge->IsFrozen() || !edge->HasHiddenOccurrenceFlag()) return;
  KyrVqKeepLyingOnOccurrences(OccurrencesOf(edge), manager);
}

}  // namespace

namespace {

// A three-valued field of 3 signed bits: 1, -1 and 0 read as they are, any other content as 2.
short ReadTriState(uint32_t word, unsigned shift) {
  const uint32_t raw = (word >> shift) & 7u;
  if (raw == 1u) return 1;
  if (raw == 7u) return -1;
  if (raw == 0u) return 0;
  return 2;
}

// The content that stores `state`: 1, -1 and 0 as given, any other value as 2.
uint32_t TriStateBits(short state) {
  if (state == 1 || state == 0) return static_cast<uint32_t>(state);
  if (state == -1) return 7u;
  return 2u;
}

}  // namespace

short KyrVqEdge::GetReportDone() const { return ReadTriState(flags_, 3); }

void KyrVqEdge::SetReportDone(short state) { StoreFlagField(3, 3, TriStateBits(state)); }

short KyrVqEdge::GetIsScar() const { return ReadTriState(flags_, 6); }

void KyrVqEdge::SetIsScar(short state) { StoreFlagField(6, 3, TriStateBits(state)); }

KyrVqTopology* KyrVqEdge::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                    KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  if (smart) {
    KyrVqTopology* done = smart->FindNext(this);
    if (done != this) return done;
  }
  if (!IsTouched()) {
    LyingOnPass(this, manager);
    return this;
  }

  KyrVqEdge* answer = this;
  if (IsFrozen()) {
    answer = target->CreateEdgeInContainer();
    if (!answer) {
      KyrOrxnull();
      return nullptr;
    }
    KyrListPtrKyrOrxAttribute attributes;
    if (HasAttributes() && HasClonableAttribute(attributes))
      manager->AddClonableAttributes(GetInterface(), answer->GetInterface(), GetInterface());
    // The decomposition graph goes on with the copy: its object now stands for the copy.
    if (KyrSubdGraphObject* graph = GetGraphObject()) {
      const int orientation = GetOriVsGraphObject();
      UnlinkGraphObject(nullptr);
      answer->LinkGraphObject(graph, orientation);
    }
    if (smart) smart->LogDuplication(this, answer);
    if (curve_) answer->SetCurve(curve_, GetGeometryOrientation());
  }

  // The vertices follow; a closed edge duplicates its one vertex once (a vertex copied without
  // smart duplicator has lost its touched mark and would be shared the second time).
  KyrVqVertex* start = startVertex_;
  KyrVqVertex* end = endVertex_;
  KyrVqTopology* newStart = start ? start->duplicate(target, smart, manager) : nullptr;
  KyrVqTopology* newEnd = newStart;
  if (end != start) newEnd = end ? end->duplicate(target, smart, manager) : nullptr;
  if (start && !newStart) KyrOrxnull();
  if (end && !newEnd) KyrOrxnull();
  KyrVqVertex* startImage = newStart ? newStart->CastToVertex() : nullptr;
  KyrVqVertex* endImage = newEnd ? newEnd->CastToVertex() : nullptr;
  if (startImage && (answer != this || startImage != start)) answer->SetStartVertex(startImage, 1);
  if (endImage && (answer != this || endImage != end)) answer->SetEndVertex(endImage, 1);

  if (answer == this) {
    if (smart && !smart->TransferTouch()) SetTouched(false);
    LyingOnPass(this, manager);
    return this;
  }

  answer->SetStartPointOnEdgeCurve(startPoint_, 1, 1);
  answer->SetEndPointOnEdgeCurve(endPoint_, 1, 1);

  if (HasHiddenOccurrenceFlag()) {
    const bool met = KyrVqHandOverHiddenOccurrences(
        OccurrencesOf(this), manager, answer, [](KyrSubdOccurence* occurrence) {
          return occurrence->IsHiddenOccurence() != KyrSubdBooleanTrue;
        });
    if (!met) ClearHiddenOccurrenceFlag();
  }

  answer->VqSetJunctionStatus(GetJunctionStatus());
  // The copy declares the same continuities as the source, sharp and smooth alike.
  if (HasSharpnessData()) DuplicateSharpnessData(answer, 0);
  answer->SetReportDone(GetReportDone());
  SetReportDone(-1);
  SetTouched(false);
  manager->AddAssociation(this, answer);
  return answer;
}
