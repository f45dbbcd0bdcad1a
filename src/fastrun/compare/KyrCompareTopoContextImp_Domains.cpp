#include <unordered_set>

#include "KyrCompareTopoContextImp.h"
#include "KyrCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrPoint.h"
#include "KyrListTypes.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopology.h"

namespace {

// Whether a bounding edge is missing: null or collected by the engine's garbage collector.
bool IsMissing(const KyrSubdBoundingEdge* edge) {
  return !edge || edge->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue;
}

}  // namespace

// Order-free matching: each element of the first list takes the first unused element of the
// second found the same. Trials run with the running diagnostic's writing suspended, so that
// only the pair finally found different (the element against the one at its own position) is
// explained.
KyrCompareTopologyOutcome KyrCompareTopoContextImp::CompareByMatching(
    const std::vector<KyrVqTopology*>& firsts, const std::vector<KyrVqTopology*>& seconds,
    KyrCompareDiagnosticOutcome emptyType) {
  if (firsts.size() != seconds.size()) {
    SetType(kCompareLowerDimContent);
    return Outcome_Different;
  }
  if (firsts.empty()) {
    if (emptyType != kCompareNotSet) SetType(emptyType);
    return Outcome_Different;
  }
  bool wasOn = SuspendWriting();
  std::vector<bool> used(seconds.size(), false);
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    bool found = false;
    for (std::size_t j = 0; j < seconds.size() && !found; ++j) {
      if (used[j]) continue;
      if (CompareTopologies(firsts[i], seconds[j]) == Outcome_Same) {
        used[j] = true;
        found = true;
      }
    }
    if (found) continue;
    ResumeWriting(wasOn);
    if (used[i]) return Outcome_Different;
    const KyrCompareTopologyOutcome outcome = CompareTopologies(firsts[i], seconds[i]);
    if (outcome != Outcome_Same) return outcome;
    used[i] = true;
    wasOn = SuspendWriting();
  }
  ResumeWriting(wasOn);
  return Outcome_Same;
}

KyrCompareTopologyOutcome KyrCompareTopoContextImp::CompareFacesOfShells(
    const std::vector<KyrVqTopology*>& firsts, const std::vector<KyrVqTopology*>& seconds) {
  if (!checkOrder_ || firsts.size() != seconds.size() || firsts.empty())
    return CompareByMatching(firsts, seconds, kCompareUnexpected);
  const bool wasOn = SuspendWriting();
  std::vector<bool> used(seconds.size(), false);
  for (KyrVqTopology* face : firsts) {
    bool found = false;
    for (std::size_t j = 0; j < seconds.size() && !found; ++j) {
      if (used[j]) continue;
      if (CompareTopologies(face, seconds[j]) == Outcome_Same) used[j] = found = true;
    }
    if (!found) {
      ResumeWriting(wasOn);
      return CompareByMatching(firsts, seconds, kCompareUnexpected);
    }
  }
  for (std::size_t k = 0; k < firsts.size(); ++k) {
    const KyrCompareTopologyOutcome outcome = CompareTopologies(firsts[k], seconds[k]);
    if (outcome != Outcome_Same) {
      ResumeWriting(wasOn);
      Push(firsts[k], seconds[k], kCompareTopologiesOrder);
      return outcome;
    }
  }
  ResumeWriting(wasOn);
  return Outcome_Same;
}

KyrCompareTopologyOutcome KyrCompareTopoContextImp::CompareLocatedDomains(
    KyrVqLocatedDomains* first, KyrVqLocatedDomains* second) {
  // Two faces that hold no domain list at all hold no domain.
  if (!first && !second) return Outcome_Same;
  if (!first || !second) {
    SetType(kCompareUnexpected);
    RaiseFailure();
    return Outcome_Error;
  }
  const int count = first->Size();
  if (count != second->Size()) {
    SetType(kCompareLowerDimContent);
    return Outcome_Different;
  }
  if (count == 1) {
    KyrVqDomain* domain1 = nullptr;
    KyrVqDomain* domain2 = nullptr;
    short location1 = 0, location2 = 0;
    first->Access(0, domain1, location1);
    second->Access(0, domain2, location2);
    if (!domain1 || !domain2) {
      Push(domain1, domain2, kCompareUnexpected);
      RaiseFailure();
      return Outcome_Error;
    }
    if (location1 == location2 && CompareTopologies(domain1, domain2) == Outcome_Same)
      return Outcome_Same;
    Push(domain1, domain2, kCompareNotSet);
    return Outcome_Different;
  }
  if (checkOrder_) {
    for (int k = 0; k < count; ++k) {
      KyrVqDomain* domain1 = (*first)[k];
      KyrVqDomain* domain2 = (*second)[k];
      if (CompareTopologies(domain1, domain2) != Outcome_Same) {
        Push(domain1, domain2, kCompareNotSet);
        return Outcome_Different;
      }
    }
    return Outcome_Same;
  }
  struct PairHash {
    std::size_t operator()(const std::pair<const KyrVqDomain*, short>& key) const {
      return std::hash<const void*>()(key.first) ^ static_cast<std::size_t>(key.second + 128);
    }
  };
  std::unordered_set<std::pair<const KyrVqDomain*, short>, PairHash> located;
  for (int k = 0; k < count; ++k) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    second->Access(k, domain, location);
    located.emplace(domain, location);
  }
  std::vector<bool> used(static_cast<std::size_t>(count), false);
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain1 = nullptr;
    short location1 = 0;
    first->Access(i, domain1, location1);
    if (!domain1) {
      RaiseFailure();
      return Outcome_Error;
    }
    bool matched = false;
    if (located.count({domain1, location1}) != 0) {
      // The very same domain at the same location: it is used up like any other partner.
      const int at = (*second)[domain1];
      if (at >= 0 && !used[static_cast<std::size_t>(at)]) {
        used[static_cast<std::size_t>(at)] = true;
        matched = true;
      }
    }
    for (int j = 0; j < count && !matched; ++j) {
      KyrVqDomain* domain2 = nullptr;
      short location2 = 0;
      second->Access(j, domain2, location2);
      if (!domain2) {
        RaiseFailure();
        return Outcome_Error;
      }
      if (used[static_cast<std::size_t>(j)] || location2 != location1) continue;
      if (CompareTopologies(domain1, domain2) == Outcome_Same) {
        used[static_cast<std::size_t>(j)] = true;
        matched = true;
      } else {
        Push(domain1, domain2, kCompareNotSet);
      }
    }
    if (!matched) {
      Push(domain1, nullptr, kCompareEquivalentNotFound);
      return Outcome_Different;
    }
  }
  return Outcome_Same;
}

// Two edge domains as cycles: without check order the cycle of the second may start at any of
// its bounding edges (the first found the same as the first bounding edge of the first cycle);
// both cycles are then walked in step and must end together.
KyrCompareTopologyOutcome KyrCompareTopoContextImp::CompareEdgeDomains(KyrVqEdgeDomain* first,
                                                                       KyrVqEdgeDomain* second) {
  auto errorExit = [&]() {
    RaiseFailure();
    Push(first, second, kCompareUnexpected);
    return Outcome_Error;
  };
  auto different = [&]() {
    Push(first, second, kCompareNotSet);
    return Outcome_Different;
  };
  if (!first || !second) return errorExit();
  KyrSubdBoundingEdge* start1 = first->GetFirstEdge();
  if (IsMissing(start1)) return errorExit();
  KyrSubdBoundingEdge* head2 = second->GetFirstEdge();
  KyrSubdBoundingEdge* start2 = nullptr;
  if (!checkOrder_) {
    const bool wasOn = SuspendWriting();
    for (KyrSubdBoundingEdge* candidate = head2;;) {
      if (IsMissing(candidate)) {
        ResumeWriting(wasOn);
        return errorExit();
      }
      if (CompareBoundingEdges(start1, candidate) == Outcome_Same) {
        start2 = candidate;
        break;
      }
      candidate = second->GetNextEdgeInDomain(candidate);
      if (!candidate || candidate == head2) break;
    }
    ResumeWriting(wasOn);
    if (!start2) {
      if (IsDiagnosisMode()) CompareBoundingEdges(start1, head2);
      return different();
    }
  } else {
    if (IsMissing(head2)) return errorExit();
    if (CompareBoundingEdges(start1, head2) != Outcome_Same) return different();
    start2 = head2;
  }
  KyrSubdBoundingEdge* edge1 = first->GetNextEdgeInDomain(start1);
  KyrSubdBoundingEdge* edge2 = second->GetNextEdgeInDomain(start2);
  for (;;) {
    const bool end1 = !edge1 || edge1 == start1;
    const bool end2 = !edge2 || edge2 == start2;
    if (end1 || end2) {
      // One cycle longer than the other is no match, even when its first uses agree.
      return end1 && end2 ? Outcome_Same : different();
    }
    if (IsMissing(edge1) || IsMissing(edge2)) return errorExit();
    if (CompareBoundingEdges(edge1, edge2) != Outcome_Same) return different();
    edge1 = first->GetNextEdgeInDomain(edge1);
    edge2 = second->GetNextEdgeInDomain(edge2);
  }
}

KyrCompareTopologyOutcome KyrCompareTopoContextImp::CompareBoundingEdges(
    KyrSubdBoundingEdge* first, KyrSubdBoundingEdge* second) {
  if (!first || !second) {
    RaiseFailure();
    return Outcome_Error;
  }
  const KyrSubdBoolean orientation1 = first->GetOriVsEdgeDomain();
  const KyrSubdBoolean orientation2 = second->GetOriVsEdgeDomain();
  KyrVqCell* edge1 = first->GetClass();
  KyrVqCell* edge2 = second->GetClass();
  if (orientation1 != orientation2) {
    if (edge1 && edge2) Push(edge1, edge2, kCompareOrientation);
    return Outcome_Different;
  }
  if (CompareGeometries(first->GetSupportCurve(), second->GetSupportCurve()) == Outcome_Same)
    return CompareTopologies(edge1, edge2) == Outcome_Same ? Outcome_Same : Outcome_Different;
  if (edge1 && edge2) Push(edge1, edge2, kCompareGeometric);
  return Outcome_Different;
}

namespace {

// The geometry an engine occurrence lies by: the support curve of an edge, the support point of
// a vertex; null for another occurrence.
KyrGeometry* SupportOf(KyrSubdOccurence* occurrence) {
  if (auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence)) return edge->GetSupportCurve();
  if (auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence)) return vertex->GetSupportPoint();
  return nullptr;
}

}  // namespace

bool KyrCompareTopoContextImp::CompareLyingOns(KyrVqCell* first, KyrVqCell* second) {
  KyrListPtrKyrSubdOccurence mine, theirs;
  if (first) first->GetSubdLyingOns(mine);
  if (mine.Size() == 0) return true;
  if (second) second->GetSubdLyingOns(theirs);
  if (theirs.Size() == 0) return false;
  // Every lying-on occurrence of the first cell needs a partner on the same container with the
  // same support.
  for (int i = 1; i <= mine.Size(); ++i) {
    KyrSubdOccurence* o = mine[i];
    KyrVqCell* container = o ? o->GetVqContainerOfLyingOn() : nullptr;
    bool found = false;
    for (int j = 1; j <= theirs.Size() && !found; ++j) {
      KyrSubdOccurence* p = theirs[j];
      found = p && p->GetVqContainerOfLyingOn() == container &&
              CompareGeometries(SupportOf(o), SupportOf(p)) == Outcome_Same;
    }
    if (!found) return false;
  }
  return true;
}
