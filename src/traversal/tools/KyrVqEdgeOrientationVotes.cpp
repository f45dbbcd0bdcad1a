/*
 * Collects votes on an edge's orientation, one per slot, merges records and computes an edge's
 * orientation against the reference curve. A slot moves from 0 to a value and then to 2 on
 * disagreement, and 2 is final.
 */
#include "KyrVqEdgeOrientationVotes.h"

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

namespace {
// 1 or -1 as they stand, 0 for undetermined (2); any other value cannot occur.
int Factor(short orientation) {
  if (orientation == 1 || orientation == -1) return orientation;
  if (orientation == 2) return 0;
  KyrSubdBlockThrowInternalError();
}
}  // namespace

KyrVqEdgeOrientationVotes::KyrVqEdgeOrientationVotes(int slots, KyrCurve* reference,
                                                     short orientation)
    : votes_(slots > 0 ? slots : 0, 0), reference_(reference), orientation_(orientation) {}

KyrVqEdgeOrientationVotes::~KyrVqEdgeOrientationVotes() {
  votes_.clear();
  reference_ = nullptr;
}

void KyrVqEdgeOrientationVotes::Vote(int slot, int value) {
  if (slot < 0 || slot >= GetNumberOfSlots()) KyrSubdBlockThrowInternalError();
  int& vote = votes_[slot];
  // A 0 cast on a filled slot would count as a disagreement, which is why Merge skips empty votes.
  if (vote == 0)
    vote = value;
  else if (vote != value)
    vote = 2;
}

int KyrVqEdgeOrientationVotes::GetVote(int slot) const {
  return slot >= 0 && slot < GetNumberOfSlots() ? votes_[slot] : 0;
}

void KyrVqEdgeOrientationVotes::Merge(const KyrVqEdgeOrientationVotes& other, short sign) {
  for (int slot = 0; slot < other.GetNumberOfSlots() && slot < GetNumberOfSlots(); ++slot) {
    const int v = other.votes_[slot];
    if (v == 0) continue;
    // Example: vote -1 with sign -1 enters as 1. The tests for 2 keep products such as 2 * -1 = -2
    // out of the slots.
    Vote(slot, v == 2 || sign == 2 ? 2 : v * sign);
  }
}

int KyrVqEdgeOrientationVotes::GetOrientation(KyrEdge* edge) const {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  short onCurve = 2;
  KyrEdgeCurve* curve = vqEdge ? vqEdge->GetCurve(&onCurve) : nullptr;
  if (!curve || !reference_) KyrSubdBlockThrowInternalError();
  // An answer other than 1 from the curve counts as reversed.
  const int reference =
      reference_ == curve || curve->GetOrientation(reference_) == 1 ? 1 : -1;
  // Example: 1 on the curve, reference -1 and record -1 give 1; one undetermined factor makes the
  // product 0.
  return Factor(onCurve) * reference * Factor(orientation_);
}
