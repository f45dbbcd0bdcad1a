/*
 * Presents the seeds of the base container as logo candidates, by a cast that gives null for other
 * seeds.
 */
#include "KyrGMLiveLogoCandidatesContainer.h"

#include "KyrGMLiveLogoCandidate.h"

void KyrGMLiveLogoCandidatesContainer::GetLogoCandidates(
    KyrListPtrOf<KyrGMLiveLogoCandidate>& candidates) const {
  KyrListPtrKyrDRepSeed seeds;
  GetRecogPrimitives(seeds);
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveLogoCandidate* candidate = seed ? seed->GetAsLogoCandidate() : nullptr)
      candidates.Append(candidate);
}

void KyrGMLiveLogoCandidatesContainer::FilterLogoCandidates(
    const KyrListPtrOf<KyrGMLiveLogoCandidate>& kept) {
  KyrListPtrKyrDRepSeed seeds;
  GetRecogPrimitives(seeds);
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveLogoCandidate* candidate = seed ? seed->GetAsLogoCandidate() : nullptr;
    // Other seeds are removed too, and an empty `kept` removes everything. The loop walks the
    // local list while the container changes.
    if (!candidate || kept.Locate(candidate) == 0) RemoveRecogPrimitive(seed);
  }
}
