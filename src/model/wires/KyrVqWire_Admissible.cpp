// The admissibility of a wire along one candidate chain of shell edges: the lay-down intervals
// that start at the wire's start vertex, and the walk that follows each of them, interval after
// interval, from the wire's start vertex to its end vertex.

#include <vector>

#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayLayDownIntervalP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVqWire_EdgeLimits.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

[[noreturn]] void ThrowAtSource(const char* file, int line) {
  throw *KyrSubdInternalError(0x2000d).Setup(file, line);
}

// A vertex laid down on an edge within the tolerance: the deposit of its projection, checked
// against `reference` when given; `onEdge` receives the point on the edge, `own` the vertex's
// own point. TRUE when it lands there.
KyrSubdBoolean LayDownOnEdge(KyrSubdBoundingVertex* vertex, KyrSubdEdge* edge,
                             KyrSubdIntersectionVertex* reference, double tolerance,
                             KyrSubdIntersectionVertex*& onEdge, KyrSubdIntersectionVertex*& own) {
  return vertex->DepositProjectionOnEdge(edge, reference, nullptr, tolerance, onEdge, own) == 1
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

// The lay-down occurrence of a kept interval, appended to the wire's results.
void CreateLayDownEdge(KyrSubdLayDownInterval* interval, KyrSubdArrayOccurenceP* results) {
  KyrSubdArrayEdgeP built;
  KyrSubdLayDownInterval::BuildConfusedEdge(interval, &built);
  for (int i = 0; i < built.GetCount(); ++i) results->Add(built[i]);
}

// Isolates a point made for an interval that is not kept and hands it to the garbage collector.
void Collect(KyrSubdIntersectionVertex* point) {
  if (!point) return;
  point->Isolate();
  KyrSubdOccurence* collected = point;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

using KyrVqWireLayDown::Limits;
using KyrVqWireLayDown::LimitsOf;

KyrVqCell* ClassOf(KyrSubdOccurence* occurrence) {
  return occurrence ? occurrence->GetClass() : nullptr;
}

// The model vertex of the bounding vertex that a lay-down point lies on; null for a point
// inside an edge. The points the lay-down makes carry model vertices of their own: where the
// wire's walk has got to is told by the vertex under them.
KyrVqCell* VertexUnder(KyrSubdIntersectionVertex* point) {
  if (!point || point->IsPlacedAtVertex() != KyrSubdBooleanTrue) return nullptr;
  return ClassOf(point->GetContainer());
}

// Deletes the intervals of a chain in order; the end an interval shares with the one before it
// is destroyed once, with the earlier interval.
void ReleaseChain(std::vector<KyrSubdLayDownInterval*>& chain) {
  for (size_t i = 0; i < chain.size(); ++i) {
    if (i + 1 < chain.size()) {
      KyrSubdLayDownInterval* following = chain[i + 1];
      if (following->GetFirstStart() == chain[i]->GetFirstEnd()) following->DetachFirstStart();
      if (following->GetSecondStart() == chain[i]->GetSecondEnd()) following->DetachSecondStart();
    }
    delete chain[i];
    chain[i] = nullptr;
  }
  chain.clear();
}

}  // namespace

// The intervals that start at the wire's start vertex: for each edge of the chain whose box
// holds the wire's start point, the start laid down on the edge begins an interval that ends
// where a vertex of the shell edge lands on the wire's first edge, or, when none does, where
// the wire's first edge ends.
void KyrVqWire::ComputeIntervals(KyrSubdArrayEdgeP* chain, double tolerance,
                                 KyrSubdArrayLayDownIntervalP* intervals) {
  if (!chain || !intervals) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  const Limits limits = LimitsOf(first);
  KyrMathPoint start;
  if (KyrError* error = limits.start->GetMathPoint(start))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);

  for (int i = 0; i < chain->GetCount(); ++i) {
    KyrSubdEdge* shellEdge = (*chain)[i];
    if (!shellEdge) ThrowAtSource(__FILE__, __LINE__);
    KyrMathBox box;
    shellEdge->GetMathBox(box);
    if (!box.IsContaining(start, tolerance)) continue;

    // The start laid down on the shell edge; a start that does not land there begins nothing.
    KyrSubdIntersectionVertex* onShell = nullptr;
    KyrSubdIntersectionVertex* onWire = nullptr;
    const KyrSubdBoolean landed =
        LayDownOnEdge(limits.start, shellEdge, nullptr, tolerance, onShell, onWire);
    if (landed != KyrSubdBooleanTrue) {
      if (landed != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
      continue;
    }
    if (!IsLive(onShell) || !IsLive(onWire)) KyrSubdBlockThrowInternalError();

    // The shell vertices that may end the interval on the wire's first edge.
    std::vector<KyrSubdBoundingVertex*> candidates;
    if (onShell->IsPlacedAtVertex() == KyrSubdBooleanTrue) {
      auto* at = dynamic_cast<KyrSubdBoundingVertex*>(onShell->GetContainer());
      if (!IsLive(at)) KyrSubdBlockThrowInternalError();
      candidates.push_back(at->GetOppositeVertex());
    } else {
      candidates.push_back(shellEdge->GetStart());
      candidates.push_back(shellEdge->GetEnd());
    }
    bool made = false;
    for (KyrSubdBoundingVertex* vertex : candidates) {
      if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* onFirst = nullptr;
      KyrSubdIntersectionVertex* shellSide = nullptr;
      const KyrSubdBoolean answer =
          LayDownOnEdge(vertex, first, onWire, tolerance, onFirst, shellSide);
      if (answer == KyrSubdBooleanFalse) continue;
      if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      intervals->Add(
          new KyrSubdLayDownInterval(onWire, onFirst, onShell, shellSide, first, shellEdge));
      made = true;
      break;
    }
    if (made) continue;

    // No shell vertex lands on the wire's first edge: the whole of it may lie along the edge.
    KyrSubdIntersectionVertex* endOnShell = nullptr;
    KyrSubdIntersectionVertex* endOnWire = nullptr;
    const KyrSubdBoolean answer =
        LayDownOnEdge(limits.end, shellEdge, onShell, tolerance, endOnShell, endOnWire);
    if (answer == KyrSubdBooleanTrue) {
      intervals->Add(
          new KyrSubdLayDownInterval(onWire, endOnWire, onShell, endOnShell, first, shellEdge));
    } else if (answer == KyrSubdBooleanFalse) {
      Collect(onWire);
      Collect(onShell);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
}

// Follows the wire along `chain` from its start vertex to its end vertex: every interval that
// starts at the start vertex, the one of smallest gap first, is continued interval by interval
// until the chain reaches the end vertex (admissible), fails, or comes back to where it began.
KyrSubdBoolean KyrVqWire::_IsAdmissible(KyrSubdArrayEdgeP* chain, double tolerance,
                                        KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* lastEdge = GetPreviousEdgeInDomain(first);
  if (!IsLive(lastEdge) || !occurrences || !chain) KyrSubdBlockThrowInternalError();
  KyrVqCell* endVertex = ClassOf(LimitsOf(lastEdge).end);
  if (!endVertex) KyrSubdBlockThrowInternalError();

  KyrSubdArrayLayDownIntervalP waiting;
  std::vector<KyrSubdLayDownInterval*> links;
  auto releaseAll = [&] {
    ReleaseChain(links);
    for (int i = 0; i < waiting.GetCount(); ++i) delete waiting[i];
    waiting.Reset();
  };
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    ComputeIntervals(chain, tolerance, &waiting);
    if (waiting.GetCount() == 0) return KyrSubdBooleanFalse;
    waiting.Sort(&KyrSubdLayDownInterval::CompareGaps);

    const int count = chain->GetCount();
    auto indexInChain = [&](KyrSubdEdge* edge) {
      for (int j = 0; j < count; ++j)
        if ((*chain)[j] == edge) return j;
      KyrSubdBlockThrowInternalError();
    };
    while (waiting.GetCount() > 0 && result != KyrSubdBooleanTrue) {
      KyrSubdLayDownInterval* origin = waiting[0];
      waiting.RemoveByIndex(0);
      links.push_back(origin);
      KyrSubdLayDownInterval* current = origin;
      KyrSubdBoundingVertex* shellVertex = nullptr;
      bool complete = false;
      bool failed = false;
      while (true) {
        const KyrSubdBoolean checked = current->Check(tolerance);
        if (checked == KyrSubdBooleanFalse) {
          failed = true;
          break;
        }
        if (checked != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        if (complete) break;

        KyrSubdBoundingEdge* wireEdge =
            current->GetFirstEdge() ? current->GetFirstEdge()->CastToBoundingEdge() : nullptr;
        KyrSubdEdge* shellEdge = current->GetSecondEdge();
        KyrSubdIntersectionVertex* wireEnd = current->GetFirstEnd();
        KyrSubdIntersectionVertex* shellEnd = current->GetSecondEnd();
        if (!IsLive(wireEdge) || !IsLive(shellEdge) || !IsLive(wireEnd) || !IsLive(shellEnd))
          KyrSubdBlockThrowInternalError();

        KyrSubdLayDownInterval* next = nullptr;
        if (shellEnd->IsPlacedAtVertex() == KyrSubdBooleanTrue) {
          KyrSubdEdge* nextShell = shellEdge;
          if (current->IsDegeneratedOnShell() != KyrSubdBooleanTrue) {
            const int j = indexInChain(shellEdge);
            KyrSubdEdge* previous = (*chain)[(j + count - 1) % count];
            KyrSubdEdge* following = (*chain)[(j + 1) % count];
            KyrVqCell* at = VertexUnder(shellEnd);
            nextShell = nullptr;
            for (KyrSubdEdge* neighbour : {previous, following}) {
              if (!neighbour) ThrowAtSource(__FILE__, __LINE__);
              if (ClassOf(neighbour->GetStart()) == at) {
                nextShell = neighbour;
                shellVertex = neighbour->GetEnd();
              } else if (ClassOf(neighbour->GetEnd()) == at) {
                nextShell = neighbour;
                shellVertex = neighbour->GetStart();
              }
              if (nextShell) break;
            }
            if (!nextShell) KyrSubdBlockThrowInternalError();
          }
          KyrSubdBoundingEdge* nextShellEdge = nextShell->CastToBoundingEdge();
          if (!IsLive(nextShellEdge)) KyrSubdBlockThrowInternalError();
          if (wireEnd->IsPlacedAtVertex() != KyrSubdBooleanTrue) {
            next = wireEdge->ComputeAdmissibility(KyrSubdBooleanTrue, nextShell,
                                                  LimitsOf(wireEdge).end, current, tolerance);
          } else {
            KyrSubdBoundingEdge* nextWire = current->IsDegeneratedOnWire() == KyrSubdBooleanTrue
                                                ? wireEdge
                                                : GetNextEdgeInDomain(wireEdge);
            if (!IsLive(nextWire)) KyrSubdBlockThrowInternalError();
            next = nextWire->ComputeAdmissibility(KyrSubdBooleanTrue, nextShell,
                                                  LimitsOf(nextWire).end, current, tolerance);
            if (!next)
              next = nextShellEdge->ComputeAdmissibility(KyrSubdBooleanFalse, nextWire, shellVertex,
                                                         current, tolerance);
          }
        } else {
          if (wireEnd->IsPlacedAtVertex() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
          KyrSubdIntersectionVertex* shellStart = current->GetSecondStart();
          if (!IsLive(shellStart)) KyrSubdBlockThrowInternalError();
          if (ClassOf(shellStart) == ClassOf(shellEnd)) {
            if (!shellVertex ||
                (shellVertex != shellEdge->GetStart() && shellVertex != shellEdge->GetEnd()))
              KyrSubdBlockThrowInternalError();
          } else {
            KyrPointOnEdgeCurve* from = shellStart->RetrievePOECOnEdge(shellEdge, 1);
            KyrPointOnEdgeCurve* to = shellEnd->RetrievePOECOnEdge(shellEdge, 1);
            if (!from || !to) KyrSubdBlockThrowInternalError();
            shellVertex = from->GetParam().GetParam() < to->GetParam().GetParam()
                              ? shellEdge->GetEnd()
                              : shellEdge->GetStart();
          }
          KyrSubdBoundingEdge* shellBounding = shellEdge->CastToBoundingEdge();
          KyrSubdBoundingEdge* nextWire = GetNextEdgeInDomain(wireEdge);
          if (!IsLive(shellBounding) || !IsLive(nextWire)) KyrSubdBlockThrowInternalError();
          next = shellBounding->ComputeAdmissibility(KyrSubdBooleanFalse, nextWire, shellVertex,
                                                     current, tolerance);
        }

        if (!next) {
          failed = true;
          break;
        }
        if (VertexUnder(next->GetFirstEnd()) == endVertex) complete = true;
        if (!complete && KyrSubdLayDownInterval::IsSameAs(next, origin) == 1) {
          delete next;
          failed = true;
          break;
        }
        links.push_back(next);
        current = next;
      }
      if (failed) {
        ReleaseChain(links);
        continue;
      }
      for (size_t i = 0; i < links.size(); ++i) {
        CreateLayDownEdge(links[i], occurrences);
        delete links[i];
        links[i] = nullptr;
      }
      links.clear();
      result = KyrSubdBooleanTrue;
    }
  } catch (...) {
    releaseAll();
    throw;
  }
  releaseAll();
  return result;
}
