// The merged-curve simplification: edges lying on an edge curve that gathers several curves
// get a simpler one, frozen cells being protected by a smart duplication first.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFactoryForTheCall.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSimplifiedCurves.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"

// Gives edges whose edge curve gathers several curves a newly computed one. MergedCurvesSimplify
// turns the body and edge list into implementation objects and opens a session, and
// MergedCurvesSimplifyCore needs that session for its configuration. The core first computes every
// new curve, then duplicates what is frozen, and only then updates the edges, so the edges, curves
// and end points travel together in one KyrSubdSimplifiedCurves, matched by position.
// GetSequencesOfEdges cuts a set of edges into connected runs along their domains, and
// MergeMergedCurves pours the curves of one edge curve into another.
KyrBody* KyrSubdBooleanOperators::MergedCurvesSimplify(KyrBody* body,
                                                      const KyrListPtrKyrCell& edges,
                                                      KyrOrxJournalList* journal,
                                                      KyrSoftwareConfiguration* configuration,
                                                      int option) {
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* bodyImpl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!bodyImpl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The upward links must belong to this body before the core walks its cells; when they belong to
  // another body, or to none, they are rebuilt here.
  if (bodyImpl->GetUpwardLinksBody() != bodyImpl)
    bodyImpl->EnsureInverseCache(bodyImpl, "KyrSubdBooleanOperators::MergedCurvesSimplify", 0);
  const KyrSubdFactoryForTheCall engineFactory(bodyImpl->GetFactory());

  KyrSubdArrayVqEdgeP array(edges.Size());
  // The list counts from 1. Null entries and cells without an edge implementation are dropped
  // silently, so the array can be shorter than the list.
  for (int i = 1; i <= edges.Size(); ++i)
    if (KyrVqEdge* edge = edges[i] ? KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]) : nullptr)
      array.Add(edge);

  KyrVqBody* result = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // The core reads its configuration from the session parameters and throws when there is none,
    // so the caller's has to be set before the core runs. A null argument leaves the session's own
    // in place.
    if (parameters && configuration) parameters->SetConfiguration(configuration);
    try {
      result = MergedCurvesSimplifyCore(bodyImpl, journal, array, nullptr, nullptr, option);
    } catch (KyrError& error) {
      // The error is caught by reference and rethrown with a bare throw, so the source set here
      // stays on the error that reaches the caller.
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
  });
  return result ? static_cast<KyrBody*>(result->GetInterface()) : nullptr;
}

// Returns the given body, changed in place, unless that body is itself frozen; then the result is
// a new body and callers must go on with the returned pointer. The optional cells table is updated
// to name the copies, and the optional object has its touched flag cleared after a duplication.
KyrVqBody* KyrSubdBooleanOperators::MergedCurvesSimplifyCore(KyrVqBody* body,
                                                            KyrOrxJournalList* journal,
                                                            KyrSubdArrayVqEdgeP& edges,
                                                            KyrCellHashTable* cells,
                                                            KyrVqTopology* object,
                                                            int option) {
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("");

  KyrSubdSimplifiedCurves results;
  // Below this level all edges are treated alike in one call. From it on, loop edges and runs of
  // edges go to different calculations, which both fill the same results.
  if (level < KyrOrxVersionLevel_BooleanWire_SimplifyEdgeCurves) {
    CalculateSimplifiedCurves(edges, results, option);
  } else {
    KyrSubdArrayVqEdgeP loopEdges;
    KyrSubdArrayArrayVqEdgePP runs;
    ClassifyMergedEdges(edges, loopEdges, runs);
    // The runs are this call's: released on every way out.
    struct RunsRelease {
      KyrSubdArrayArrayVqEdgePP& runs;
      ~RunsRelease() {
        for (int i = 0; i < runs.GetCount(); ++i) delete runs[i];
        runs.Reset();
      }
    } release{runs};
    if (loopEdges.GetCount() > 0) CalculateSimplifiedCurves(loopEdges, results, option);
    if (runs.GetCount() > 0) CreateSimplifiedCurves(runs, results, option);
  }

  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  // Only zero or non-zero matters later. A frozen body counts from the start, so it is duplicated
  // even when results is empty.
  int frozen = body->IsFrozen() ? 1 : 0;
  for (int i = 0; i < results.Size(); ++i) {
    KyrVqEdge* edge = results.edges[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    // For a frozen edge both end vertices are touched, whether frozen themselves or not. For an
    // edge that can be modified, only its frozen vertices are.
    if (edge->IsFrozen()) {
      if (start) start->Touch(bodyItf);
      if (end) end->Touch(bodyItf);
      ++frozen;
      continue;
    }
    bool any = false;
    // A closed edge can have the same vertex at both ends; it is then touched twice, but the edge
    // still adds only one to the count.
    for (KyrVqVertex* vertex : {start, end})
      if (vertex && vertex->IsFrozen()) {
        vertex->Touch(bodyItf);
        any = true;
      }
    if (any) ++frozen;
  }

  KyrVqBody* result = body;
  if (frozen != 0) {
    KyrTopData data(configuration, journal);
    KyrGeoFactory* factory = body->GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
    std::unique_ptr<KyrVqSmartBodyDuplicator> duplicator;
    // An unfrozen body is duplicated into itself: result stays body and the duplicator gets no
    // separate source. A frozen one may not change, so its cells go into a body newly created in
    // the same factory.
    if (!body->IsFrozen()) {
      duplicator = std::make_unique<KyrVqSmartBodyDuplicator>(factory, nullptr, body, data);
    } else {
      KyrBody* copy = factory->CreateBody(1, "Unknown");
      result = copy ? KyrOrxTopologyImpl::GetImplementVqBody(copy) : nullptr;
      if (!result) KyrSubdBlockThrowInternalError(0x2000d);
      duplicator = std::make_unique<KyrVqSmartBodyDuplicator>(factory, body, result, data);
    }
    duplicator->SetFullDuplication(1);
    body->SmartDuplicate(result, duplicator.get());
    // The touches made above have served once SmartDuplicate is done, and are cleared so that they
    // do not linger on the input cells.
    body->CleanTouch();
    if (object) object->SetTouched(false);

    // The results still name the edges from before the duplication. Each is redirected to its
    // copy, since the update at the end would otherwise write into the frozen originals. An edge
    // that was not copied is its own image and stays.
    for (int i = 0; i < results.Size(); ++i) {
      KyrVqEdge* edge = results.edges[i];
      auto* image = duplicator->GetDuplicatedCell(static_cast<KyrCell*>(edge->GetInterface()));
      if (!image) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqEdge* copy = KyrOrxTopologyImpl::GetImplementVqEdge(image);
      if (copy && copy != edge) results.edges[i] = copy;
      KyrVqVertex *start = nullptr, *end = nullptr;
      // The vertices are read again from the entry as it now stands, so it is the copy's vertices
      // that stop sharing their macro point, not the original's.
      results.edges[i]->GetVerticesImpl(&start, &end);
      if (start) start->DuplicateMacroPointIfShared();
      if (end) end->DuplicateMacroPointIfShared();
    }
    if (cells) {
      // The replacements are gathered first and applied afterwards, because removing and inserting
      // while walking the table by index could skip cells or meet them twice.
      std::vector<std::pair<KyrCell*, KyrCell*>> moved;
      for (int i = 0; i < cells->Size(); ++i) {
        KyrCell* image = duplicator->GetDuplicatedCell(cells->Get(i));
        if (image && image != cells->Get(i)) moved.emplace_back(cells->Get(i), image);
      }
      for (const auto& [from, to] : moved) {
        cells->Remove(from);
        cells->Insert(to);
      }
    }
  }

  for (int i = 0; i < results.Size(); ++i) {
    // A frozen old curve is the curve of a frozen body's edge too (an operand whose edge the
    // merged pieces were cut from): it stays in the factory for that body.
    const KyrOrxObject* old = results.edges[i]->GetGeometry();
    const int keepOld = old && old->IsFrozen() ? 1 : 0;
    // The edges count from 0 but the other lists from 1: edges[0] goes with curves[1],
    // orientations[1], starts[1] and ends[1]. Both calculations must therefore add exactly one
    // entry to each list per edge.
    results.edges[i]->UpdateSimplifiedCurve(
        static_cast<KyrEdgeCurve*>(results.curves[i + 1]), static_cast<short>(results.orientations[i + 1]),
        static_cast<KyrPointOnEdgeCurve*>(results.starts[i + 1]),
        static_cast<KyrPointOnEdgeCurve*>(results.ends[i + 1]), keepOld, results.firstCurves[i + 1],
        results.secondCurves[i + 1]);
  }
  return result;
}

// Each run is allocated here and not deleted here, so the caller takes over the arrays. A run
// holds edges of the set that follow one another in one domain, in domain order.
void KyrSubdBooleanOperators::GetSequencesOfEdges(KyrCellHashTable& edges,
                                                  KyrSubdArrayArrayVqEdgePP& runs) {
  std::vector<KyrVqEdgeDomain*> domains;
  for (int i = 0; i < edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges.Get(i));
    // An edge with exactly one use lies in one domain only, which makes the run it belongs to
    // unambiguous; other edges are refused.
    if (!edge || edge->GetSubdEdges().GetCount() != 1) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* engine = edge->GetSubdEdges()[0];
    KyrSubdBoundingEdge* bounding = engine ? engine->CastToBoundingEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(engine) || !bounding) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdgeDomain* domain = bounding->RetrieveEdgeDomain();
    if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
    // Several edges of the set often share a domain. It is kept once, so that its ring is walked
    // once and no run is produced twice.
    if (std::find(domains.begin(), domains.end(), domain) == domains.end())
      domains.push_back(domain);
  }
  auto inSet = [&](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = edge->GetVqEdge();
    return model && edges.Locate(static_cast<KyrCell*>(model->GetInterface()));
  };
  for (KyrVqEdgeDomain* domain : domains) {
    KyrSubdBoundingEdge* first = domain->GetFirstEdge();  // expands a collapsed definition
    if (!first) continue;
    std::vector<KyrSubdBoundingEdge*> ring;
    // The walk ends either at a null next edge or on coming back to the first, so chains and rings
    // both end up in the vector.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      ring.push_back(edge);
      edge = domain->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    // Two edges follow each other in a run only when they meet: the ring of an open wire goes
    // on from its last edge to its first, which do not.
    const std::size_t n = ring.size();
    auto follows = [&](std::size_t i) {  // ring[i] comes right after ring[i - 1]
      KyrVqEdge* a = ring[(i + n - 1) % n]->GetVqEdge();
      KyrVqEdge* b = ring[i % n]->GetVqEdge();
      KyrVqVertex *a0 = nullptr, *a1 = nullptr, *b0 = nullptr, *b1 = nullptr;
      if (a) a->GetVerticesImpl(&a0, &a1);
      if (b) b->GetVerticesImpl(&b0, &b1);
      // Meeting means sharing a vertex object at either end, whatever the edges' directions; null
      // vertices never match.
      return a && b && ((a0 && (a0 == b0 || a0 == b1)) || (a1 && (a1 == b0 || a1 == b1)));
    };
    // The walk starts where the chain of an open wire starts; round a closed ring, after its last
    // edge outside the set.
    std::size_t begin = 0;
    bool open = false;
    for (std::size_t i = 0; i < n; ++i)
      if (!follows(i)) {
        begin = i;
        open = true;
      }
    // With five edges in a closed ring and 2 and 3 outside the set, begin becomes 4. The walk then
    // gives the single run 4, 0, 1, which starting at 0 would have split into 0, 1 and 4.
    for (std::size_t i = 0; i < n && !open; ++i)
      if (!inSet(ring[i])) begin = (i + 1) % n;
    if (!open && !inSet(ring[begin]) && n > 0) {
      bool any = false;
      for (KyrSubdBoundingEdge* edge : ring) any = any || inSet(edge);
      if (any) KyrSubdBlockThrowInternalError(0x2000d);
      continue;
    }
    KyrSubdArrayVqEdgeP* current = nullptr;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (begin + k) % n;
      if (!inSet(ring[i])) {
        current = nullptr;
        continue;
      }
      // A gap inside the ring also ends a run, even when the edges on both sides of it are in the
      // set.
      if (current && k > 0 && !follows(i)) current = nullptr;
      if (!current) {
        current = new KyrSubdArrayVqEdgeP(static_cast<int>(n));
        runs.Add(current);
      }
      current->Add(ring[i]->GetVqEdge());
    }
  }
}

void KyrSubdBooleanOperators::MergeMergedCurves(KyrEdgeCurve* target, KyrEdgeCurve* source) {
  // The two must differ, since the source is removed at the end and would take the target with it.
  if (!target || !source || target == source) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= source->GetNumberOfCurves(); ++i) {
    KyrCurve* curve = source->GetCurve(i);
    bool held = false;
    // Curves are compared by pointer. A target with A and B and a source with B and C ends with A,
    // B and C, where C keeps the map it had in the source. The target's count is read afresh for
    // each curve, so one listed twice in the source is added once.
    for (int k = 1; k <= target->GetNumberOfCurves() && !held; ++k)
      held = target->GetCurve(k) == curve;
    if (!held) target->AddCurve(curve, source->GetMap(i));
  }
  if (HasFactory() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
  // The removal comes last because the curves and maps are read from the source until then.
  GetFactory()->Remove(source);
}
