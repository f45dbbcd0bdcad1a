// The merge of two model edges by the boolean toolbox: their end vertices are merged first, the
// points on edge curve of the absorbed edge move onto those of the kept edge, and the kept edge
// absorbs the other; edges on curves that cannot stand for each other are not merged, their
// merged curve is answered instead.

#include <memory>
#include <utility>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

// Two layers do the work: a public entry that sets up the session, its parameters and a garbage
// collector, and an inner routine that works on the engine edges. The inner routine merges
// vertices, compares curves, moves points, flips occurrence orientations where needed, and finally
// lets one implementation absorb the other. When neither curve sharing nor containment holds, it
// returns after the vertex merges, so the vertices have changed although the edges remain two.
// ComputeMerge reaches the same routine without opening a session or preparing upward links.
constexpr const char* kLabel = "MergeEdges";

// The upward links of `body` in its own context, then those of each entry of `touched`.
void PrepareUpwardLinks(KyrBody* body, KyrListPtrKyrTopology* touched) {
  // Without a body there is no context to link in, so the touched entries are skipped as well.
  if (!body) return;
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetControlledVqBody(body);
  if (!vqBody) KyrSubdBlockThrowInternalError();
  // A body that is its own upward-links context counts as prepared. It is handled first because
  // the touched entries are linked in its context.
  if (vqBody->GetUpwardLinksBody() != vqBody) vqBody->EnsureInverseCache(vqBody, kLabel, 1);
  if (!touched) return;
  // The list is indexed from 1, and null entries are tolerated.
  for (int i = 1; i <= touched->Size(); ++i) {
    KyrTopology* topology = (*touched)[i];
    if (!topology) continue;
    KyrVqTopology* implementation = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
    if (!implementation) KyrSubdBlockThrowInternalError();
    implementation->EnsureInverseCache(vqBody, kLabel, 1);
  }
}

// The level from which the merged curve is computed with the toolbox's configuration.
int MergeConfigurationThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    // -2 means that no level is forced; any other answer, 0 included, replaces the built-in level.
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_SoftwareConfigForMerge");
    return forced != -2 ? forced : KyrOrxVersionLevel_Boolean_SoftwareConfigForMerge;
  });
}

// After an error: the collector's own failure to delete what it holds is dropped, the first
// error being the one to raise.
void FlushDroppingItsError(KyrSubdGarbageCollector* collector) {
  if (!collector) return;
  try {
    collector->Flush();
  } catch (...) {
  }
}

}  // namespace

void KyrTopologicalOperator::MergeEdges(KyrEdge* kept, KyrEdge* absorbed, int inversion,
                                        KyrBody* body, KyrListPtrKyrTopology* touched) {
  if (!kept || !absorbed) KyrSubdBlockThrowInternalError();
  if (kept == absorbed) return;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  std::unique_ptr<KyrSubdGarbageCollector> ownCollector;
  // The collector made here leaves the parameters before the session closes; it is flushed
  // once the session is gone.
  auto close = [&](KyrError* error) {
    // Only a collector made here is detached. One found already installed stays in the parameters
    // and is not flushed here.
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      ownCollector = std::make_unique<KyrSubdGarbageCollector>();
      parameters->_GarbageCollector = ownCollector.get();
    }
    parameters->SetConfiguration(GetSoftwareConfiguration());
    PrepareUpwardLinks(body ? body : GetCreationBody(), touched);
    // Only a null curve counts as failure. The curve itself is not passed on; ComputeMerge is the
    // entry that returns it.
    if (!_MergeEdges(kept, absorbed, factory->GetResolution(), inversion))
      KyrSubdBlockThrowInternalError();
  } catch (KyrError& error) {
    close(&error);
    FlushDroppingItsError(ownCollector.get());
    // The error is held by reference and rethrown with a bare throw, so the source set here
    // travels with it.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdMerge", 335);
    throw;
  } catch (...) {
    close(nullptr);
    FlushDroppingItsError(ownCollector.get());
    throw;
  }
  // Closing stays outside the try: a failure here would otherwise reach the handlers, which close
  // and delete the session a second time.
  close(nullptr);
  // A collector that cannot delete what it holds fails the merge (it is freed all the same).
  if (ownCollector) ownCollector->Flush();
}

// The tolerance is the caller's, where MergeEdges passes the factory's resolution.
KyrEdgeCurve* KyrTopologicalOperator::ComputeMerge(KyrEdge* kept, KyrEdge* absorbed,
                                                   double tolerance, int inversion) {
  if (!kept || !absorbed) KyrSubdBlockThrowInternalError();
  return _MergeEdges(kept, absorbed, tolerance, inversion);
}

KyrEdgeCurve* KyrTopologicalOperator::_MergeEdges(KyrEdge* kept, KyrEdge* absorbed,
                                                  double tolerance, int inversion) {
  if (!kept || !absorbed) KyrSubdBlockThrowInternalError();
  KyrVqEdge* first = KyrOrxTopologyImpl::GetImplementVqEdge(kept);
  KyrVqEdge* second = KyrOrxTopologyImpl::GetImplementVqEdge(absorbed);
  if (!first || !second) KyrSubdBlockThrowInternalError();
  first->CheckTemporaryState();
  second->CheckTemporaryState();

  KyrVertex *s1 = nullptr, *e1 = nullptr, *s2 = nullptr, *e2 = nullptr;
  kept->GetVertices(&s1, &e1);
  absorbed->GetVertices(&s2, &e2);
  // Orientation can only be checked here when the edges already share both ends. With kept A to B,
  // an absorbed A to B requires inversion 0 and B to A a nonzero one. A closed kept edge is
  // exempt, since its equal ends fit both readings.
  if (s1 != e1 &&
      ((s1 == s2 && e1 == e2 && inversion != 0) || (s1 == e2 && e1 == s2 && inversion == 0))) {
    KyrOrxOutput::GetOut() << "Orientations incoherentes (iInversion) dans "
                              "KyrTopologicalOperator::MergeEdges."
                           << "\n";
    KyrSubdBlockThrowInternalError();
  }
  if (!s1 || !e1 || !s2 || !e2) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve *ps1 = nullptr, *pe1 = nullptr, *ps2 = nullptr, *pe2 = nullptr;
  kept->GetVerticesPointsOnEdgeCurve(&ps1, &pe1);
  absorbed->GetVerticesPointsOnEdgeCurve(&ps2, &pe2);

  if (inversion != 0) {
    if (s1 != e2) MergeVertices(s1, e2);
    // The first merge absorbed e2 into s1, so a remaining reference to e2 must be read as s1. With
    // kept A to B and absorbed C to B, A absorbs B, the kept end becomes A, and A then absorbs C.
    KyrVertex* keptEnd = e1 == e2 ? s1 : e1;
    KyrVertex* otherStart = s2 == e2 ? s1 : s2;
    if (keptEnd != otherStart) MergeVertices(keptEnd, otherStart);
  } else {
    if (s1 != s2) MergeVertices(s1, s2);
    // Same substitution, with s2 as the vertex that went. For A to B and B to C, A absorbs B, then
    // C.
    KyrVertex* keptEnd = e1 == s2 ? s1 : e1;
    KyrVertex* otherEnd = e2 == s2 ? s1 : e2;
    if (keptEnd != otherEnd) MergeVertices(keptEnd, otherEnd);
  }

  short o1 = 1, o2 = 1;
  KyrEdgeCurve* c1 = kept->GetCurve(&o1);
  KyrEdgeCurve* c2 = absorbed->GetCurve(&o2);
  if (!c1 || !c2) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  int factor = 1;
  if (c1 != c2) {
    if (!c1->HasCurve(c2)) {
      // Below the threshold level the curve is computed with a null configuration.
      const bool withConfiguration =
          configuration && configuration->GetOrxLevel("Boolean_SoftwareConfigForMerge") >=
                               MergeConfigurationThreshold();
      KyrEdgeCurve* merged = first->ComputeMergedCurve(
          second, inversion == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, tolerance,
          withConfiguration ? configuration : nullptr);
      first->CheckTemporaryState();
      return merged;
    }
    // c1 already holds c2, so only their relative direction matters: -1 when they run opposite
    // ways.
    factor = c1->GetOrientation(c2);
    if (factor != 1 && factor != -1) KyrSubdBlockThrowInternalError();
  }
  // Direction of the absorbed edge against the kept one: with o1 = 1, factor = -1 and o2 = 1 it is
  // -1, which the check before the final merge accepts only with inversion 1.
  const int relative = o1 * factor * o2;

  if (inversion != 0) {
    if (ps1 != pe2) {
      // The side argument follows the absorbed edge: -1 goes with its end point, 1 with its start
      // point. The edge is switched to the surviving point before that point absorbs the old one.
      KyrSubdBooleanOperators::ReplacePOECOnEdge(second, -1, pe2, ps1);
      KyrSubdBooleanOperators::AbsorbPOEC(ps1, pe2);
    }
    if (pe1 != ps2) {
      KyrSubdBooleanOperators::ReplacePOECOnEdge(second, 1, ps2, pe1);
      KyrSubdBooleanOperators::AbsorbPOEC(pe1, ps2);
    }
  } else {
    if (ps1 != ps2) {
      KyrSubdBooleanOperators::ReplacePOECOnEdge(second, 1, ps2, ps1);
      KyrSubdBooleanOperators::AbsorbPOEC(ps1, ps2);
    }
    if (pe1 != pe2) {
      KyrSubdBooleanOperators::ReplacePOECOnEdge(second, -1, pe2, pe1);
      KyrSubdBooleanOperators::AbsorbPOEC(pe1, pe2);
    }
  }

  if (c1 != c2 && factor == -1) {
    KyrSubdArrayMemEdgeP& occurrences = second->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdMerge", 519);
      if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
      // The absorbed edge's curve runs against c1, so each true or false orientation is swapped;
      // other values stay as they are.
      const KyrSubdBoolean own = occurrence->GetOriVsClass();
      if (own == KyrSubdBooleanTrue || own == KyrSubdBooleanFalse)
        occurrence->SetOriVsClass(own == KyrSubdBooleanTrue ? KyrSubdBooleanFalse
                                                            : KyrSubdBooleanTrue);
    }
  }
  // On this path inversion must be exactly 0 or 1, although the branches above treat every nonzero
  // value as inverted.
  if (!((relative == 1 && inversion == 0) || (relative == -1 && inversion == 1)))
    KyrSubdBlockThrowInternalError();
  first->Merge(second, configuration);
  first->CheckTemporaryState();
  // Getting the kept edge's own curve back tells the caller that the edges were merged.
  return c1;
}
