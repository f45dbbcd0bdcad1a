// The wires built from the chains of a scar completion.

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectedChains.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

// Compares explicitly because FALSE is -1 and undetermined is 2: as plain conditions both would
// count as true.
bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

int Times(int a, int b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return a * b;
}

bool IsProjection(int operation) {
  return operation == KyrSubdOperationPosage || operation == KyrSubdOperationProjection ||
         operation == KyrSubdOperationSmartProjection;
}

// Gives null both for an edge without a class and for a class that is no edge. The callers decide
// what that means: Classify takes it as "no common wire" for an edge curve, while StabilizeByEdges
// throws.
KyrVqEdge* ModelEdge(KyrSubdEdge* edge) {
  KyrVqCell* cell = edge->GetClass();
  return cell ? cell->CastToEdge() : nullptr;
}

// An edge that answers as an intersection edge is asked its records and wire through its own
// class (null when it is not one).
bool HasProjectionSources(KyrSubdIntersectionEdge* edge) {
  // An empty record array counts as no sources, the same as a missing one.
  KyrSubdArrayProjectionDataP* sources = edge ? edge->GetProjectionSources() : nullptr;
  return sources && sources->GetCount() > 0;
}

KyrVqWire* ProjectedWireOf(KyrSubdIntersectionEdge* edge) {
  return edge ? edge->GetProjectedWire() : nullptr;
}

// The edge as an intersection edge, which the stabilisation requires it to be.
KyrSubdIntersectionEdge* RequireIE(KyrSubdEdge* edge) {
  KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge();
  if (!intersection) KyrSubdBlockThrowInternalError();
  return intersection;
}

// What the classification of a chain's edges gives: the kind K (1 intersection edges, -1 edge
// curves), the wire consistency C (1 one wire W, -1 several, 0 not tracked) and the
// multi-confusion mark M (FALSE once an edge is not multi-confused).
struct ChainKind {
  int kind = 0;
  // Kind of the edge visited last. It differs from `kind` in a mixed chain that starts with an
  // edge curve and ends with an intersection edge, and it is the one handed to
  // KyrSubdComputeChainOrientations.
  int lastKind = 0;
  int consistency = 0;
  // Set exactly while the consistency is 1, and reset to null with it.
  KyrVqWire* wire = nullptr;
  KyrSubdBoolean multiConfused = KyrSubdBooleanTrue;
  // Read from the chain's first edge alone.
  bool sources = false;
};

// Edge 0 sets the kind, the wire and the consistency; the later edges can only confirm or lower
// them. An empty chain keeps kind 0, which BuildWires rejects.
ChainKind Classify(KyrSubdArrayEdgeP* chain, int operation) {
  ChainKind result;
  for (int j = 0; j < chain->GetCount(); ++j) {
    KyrSubdEdge* edge = (*chain)[j];
    if (!edge) Abort(3610);
    const bool ie = IsTrue(edge->IsIE());
    const bool ec = !ie && IsTrue(edge->IsEC());
    if (!ie && !ec) KyrSubdBlockThrowInternalError();
    if (j == 0) {
      if (ie) {
        result.kind = 1;
        KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge();
        result.sources = HasProjectionSources(intersection);
        if (IsProjection(operation)) {
          if (result.sources) {
            result.wire = ProjectedWireOf(intersection);
            // A first edge with sources but without one projected wire counts as coming from
            // several wires.
            result.consistency = result.wire ? 1 : -1;
          } else {
            KyrVqEdge* model = ModelEdge(edge);
            // Without sources the edge is accepted only at a junction. The consistency then stays
            // 0 for the whole chain, since the wire test below runs only from 1.
            if (!model || model->GetJunctionStatus() != 1) KyrSubdBlockThrowInternalError();
          }
        }
      } else {
        result.kind = -1;
        KyrVqEdge* model = ModelEdge(edge);
        result.wire = model ? model->RetrieveOnlyWire() : nullptr;
        result.consistency = result.wire ? 1 : -1;
      }
    } else {
      // Edge curves and intersection edges may share a chain only in the compatible operation. One
      // edge curve is enough to make the kind -1, in either order: a following intersection edge
      // does not bring it back to 1.
      if ((ie && result.kind == -1) || (ec && result.kind == 1)) {
        if (operation != KyrSubdOperationCompatible) KyrSubdBlockThrowInternalError();
        if (ec) result.kind = -1;
      }
      if (result.consistency == 1) {
        bool same = false;
        if (ie) {
          KyrVqWire* wire = ProjectedWireOf(edge->CastToIntersectionEdge());
          KyrVqEdge* model = ModelEdge(edge);
          // An intersection edge without a projected wire does not break the consistency when its
          // model edge has junction status 1, because it then belongs to none of the projected
          // wires.
          same = wire ? wire == result.wire : (model && model->GetJunctionStatus() == 1);
        } else {
          KyrVqEdge* model = ModelEdge(edge);
          same = model && model->RetrieveOnlyWire() == result.wire;
        }
        if (!same) {
          result.consistency = -1;
          result.wire = nullptr;
        }
      }
    }
    result.lastKind = ie ? 1 : -1;
    if (edge->GetMultiConfused() == KyrSubdBooleanFalse)
      result.multiConfused = KyrSubdBooleanFalse;
  }
  return result;
}

// The intersection edges of a chain vote on its direction through their own stabilisation.
int StabilizeByEdges(KyrSubdArrayEdgeP* chain, KyrSubdArrayBoolean& orientations, int level,
                     int operation) {
  const int n = chain->GetCount();
  // Below this level the first non-zero answer decides for the whole chain. The chain's own edges
  // are asked first, and the intersection edges they are tied to only when none of them answered;
  // 1 is the default.
  if (level < KyrOrxVersionLevel_Intersect_StabilizeOrientation2) {
    for (int i = 0; i < n; ++i) {
      KyrSubdEdge* edge = (*chain)[i];
      if (!edge) Abort(4011);
      if (!IsTrue(edge->IsIE())) KyrSubdBlockThrowInternalError();
      const int answer = RequireIE(edge)->StabilizeOrientation(orientations[i]);
      if (answer != 0) return answer;
    }
    for (int i = 0; i < n; ++i) {
      KyrSubdEdge* edge = (*chain)[i];
      if (!edge) Abort(4029);
      if (!KyrSubdOccurence::IsLive(edge) || !IsTrue(edge->IsIE()))
        KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionEdge* intersection = RequireIE(edge);
      KyrSubdIntersectionEdge* inter = intersection->GetInter();
      if (!inter) continue;
      // The orientation is known against the chain's edge, so it is turned by t into the sense of
      // the other edge before that one is asked.
      const int t = intersection->GetOrientationVsInter();
      const int answer =
          inter->StabilizeOrientation(static_cast<KyrSubdBoolean>(Times(t, orientations[i])));
      if (answer != 0) return answer;
    }
    return 1;
  }
  // a and b count the forward and backward votes of the chain's own edges, c and d those of the
  // edges reached through GetInter.
  int a = 0, b = 0, c = 0, d = 0;
  // Answers other than 1 and -1 are abstentions and change no count.
  auto vote = [](int answer, int& forward, int& backward) {
    if (answer == 1) ++forward;
    if (answer == -1) ++backward;
  };
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(3864);
    KyrVqEdge* model = ModelEdge(edge);
    if (!model || !IsTrue(edge->IsIE())) KyrSubdBlockThrowInternalError();
    int s = Times(orientations[i], edge->GetOriVsClass());
    // Brings the orientation onto the curve. The undetermined value is left out because negating
    // it would give -2.
    if (model->GetGeometryOrientation() == -1 && s != KyrSubdBooleanUnset) s = -s;
    KyrSubdIntersectionEdge* intersection = RequireIE(edge);
    const int r1 = intersection->StabilizeOrientation(static_cast<KyrSubdBoolean>(s));
    KyrSubdIntersectionEdge* inter = intersection->GetInter();
    if (!inter) {
      // The wire and shell intersection chooses between the two edges of a pair below, so a
      // missing partner is an error there; elsewhere the edge votes alone.
      if (operation == KyrSubdOperationIntersectWireShell) KyrSubdBlockThrowInternalError();
      vote(r1, a, b);
      continue;
    }
    const int t = intersection->GetOrientationVsInter();
    const int r2 = inter->StabilizeOrientation(static_cast<KyrSubdBoolean>(Times(t, s)));
    if (operation != KyrSubdOperationIntersectWireShell) {
      vote(r1, a, b);
      vote(r2, c, d);
      continue;
    }
    // Exactly one edge of the pair must lie in a face. The vote that counts is that of the other
    // one, which does not lie in a face: r1 if the chain's edge is outside, r2 if its partner is.
    const bool edgeInFace = intersection->RetrieveContainerFace(nullptr) != nullptr;
    const bool interInFace = inter->RetrieveContainerFace(nullptr) != nullptr;
    if (edgeInFace == interInFace) KyrSubdBlockThrowInternalError();
    if (!edgeInFace)
      vote(r1, a, b);
    else
      vote(r2, c, d);
  }
  // Backward needs a clear majority, so equal counts go forward. With a = 1, b = 2, c = 1, d = 0
  // the first test holds and the result is -1. With c = 2 instead, b only equals c, and the result
  // is -1 from the StabilizeOrientation3 level on and 1 below it.
  const bool reversed = (b > a && b > c) || (d > c && d > a) ||
                        (level >= KyrOrxVersionLevel_Intersect_StabilizeOrientation3 && b == c &&
                         b > a);
  return reversed ? -1 : 1;
}

// One wire of `body` from the chain, walked forward for status 1 and backward for -1.
KyrVqWire* BuildWire(KyrVqBody* body, KyrSubdArrayEdgeP* chain,
                     KyrSubdArrayBoolean& orientations, int status) {
  KyrVqWire* wire = body->CreateWireInContainer();
  if (!wire) KyrSubdBlockThrowInternalError();
  body->AddDomainImpl(wire, 3);
  const int n = chain->GetCount();
  for (int k = 0; k < n; ++k) {
    // Walking backward changes both the order and the sense: for three edges and status -1 the
    // indices are 2, 1, 0 and each orientation is multiplied by -1 below. Changing only one of the
    // two would give a wire whose edges do not follow each other.
    const int i = status == -1 ? n - 1 - k : k;
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(4093);
    const KyrSubdBoolean orientation = KyrSubdCheckOrientation(Times(orientations[i], status));
    KyrVqEdge* model = edge->ComputeAdequatEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    // Intersection edges get their vertices and macro points brought up to date, in this order,
    // before the model edge joins the wire. Edge curves lie on existing model edges and are added
    // as they are.
    if (IsTrue(edge->IsIE())) {
      edge->ComputeAdequatVertices();
      model->UpdateRefToVertices(edge);
      edge->UpdateMacroPoints();
      edge->JournalReport(model);
    } else if (!IsTrue(edge->IsEC())) {
      KyrSubdBlockThrowInternalError();
    }
    wire->AddCellImpl(model, static_cast<short>(orientation));
  }
  wire->Done();
  return wire;
}

// A closed wire of intersection edges starts where the chain's first edge ends when the chain
// runs against its first edge, unless the projected wire settled the closure.
void StabilizeClosure(KyrVqWire* wire, KyrSubdArrayEdgeP* chain, const ChainKind& kind,
                      KyrSubdArrayBoolean& orientations, int status) {
  if (kind.kind == 0) KyrSubdBlockThrowInternalError();
  if (kind.kind != 1 || !wire->IsClosed()) return;
  // When the chain follows one closed wire, that wire is asked first to place the closure. Only an
  // answer of FALSE lets the rule below apply.
  if (kind.consistency == 1) {
    if (!kind.wire) KyrSubdBlockThrowInternalError();
    if (kind.wire->IsClosed() &&
        wire->StabilizeWireClosureFromProjection(kind.wire) != KyrSubdBooleanFalse)
      return;
  }
  // The closure moves only when the product is -1, for example orientation 1 with status -1.
  // Undetermined values are tested first, so that a 2 never enters the product.
  const int first = orientations[0];
  if (first == KyrSubdBooleanUnset || status == KyrSubdBooleanUnset || first * status != -1)
    return;
  KyrSubdEdge* edge = (*chain)[0];
  KyrSubdBoundingVertex* end = edge ? edge->GetEnd() : nullptr;
  KyrVqVertex* vertex = KyrSubdOccurence::IsLive(end) ? end->GetVqVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError();
  wire->ChangeClosureVertex(static_cast<KyrVertex*>(vertex->GetInterface()));
}

// Mode TRUE: one wire per chain, its edges oriented along the chain and the chain's direction
// decided by the stabilisation that fits the chain's kind.
void BuildWires(KyrVqBody* body, KyrSubdBoolean orientation, KyrSubdArrayArrayEdgePP* chains,
                KyrSubdArrayOccurenceP* results) {
  // Each chain passes through classification, orientation, choice of direction, wire building and
  // closure, in that order. Each step reads what the earlier ones left in `kind`, `orientations`
  // and `status`.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration || !body || !chains)
    KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_Intersect_StabilizeOrientation2");
  const int operation = parameters->_OperationType;
  KyrSubdArrayBoolean orientations(5);
  try {
    for (int c = 0; c < chains->GetCount(); ++c) {
      KyrSubdArrayEdgeP* chain = (*chains)[c];
      if (!chain) Abort(3595);
      const ChainKind kind = Classify(chain, operation);
      // The one array serves all chains and the next call appends to it, so entries of the
      // previous chain would shift the indices.
      orientations.RemoveAllFrom(0);
      int status = 0;
      KyrSubdComputeChainOrientations(chain, kind.lastKind, kind.sources ? 1 : -1, orientation,
                                      &orientations, status);
      bool decided = false;
      if (kind.kind == 1) {
        // With orientation FALSE the wire keeps the order of the chain and no stabilisation is
        // asked. With TRUE the number of wires behind the chain selects the method; consistency 0
        // leaves the status of the first computation, which may still be 0.
        if (orientation == KyrSubdBooleanFalse) {
          status = 1;
          decided = true;
        } else if (kind.consistency == -1) {
          if (operation == KyrSubdOperationPosage) {
            if (level < KyrOrxVersionLevel_Posage_MultiWire) {
              status = 1;
              decided = true;
            } else {
              // This call and the projection join set the status to 0 first, so the value computed
              // above does not survive them.
              KyrSubdStabilizeMultiWireOrientation(chain, &orientations, &status, -1);
            }
          } else if (IsProjection(operation)) {
            KyrSubdJoinConfusedEdgesOfProjection(body, chain, &orientations, status);
          } else {
            KyrSubdBlockThrowInternalError();
          }
        } else if (kind.consistency == 1) {
          if (!kind.wire) KyrSubdBlockThrowInternalError();
          if (operation == KyrSubdOperationPosage)
            KyrSubdStabilizeMultiWireOrientation(chain, &orientations, &status, 1);
          else if (IsProjection(operation))
            KyrSubdJoinConfusedEdgesOfProjection(body, chain, &orientations, status);
          else
            KyrSubdBlockThrowInternalError();
        }
      } else if (kind.kind == -1) {
        // The multi-confusion test matters: KyrSubdStabilizeWireChainOrientation needs an edge
        // that is not multi-confused and throws when it finds none. A chain that fails the
        // condition keeps the status 1 that edge curves got above.
        if (kind.consistency == 1 && kind.multiConfused == KyrSubdBooleanFalse) {
          if (!kind.wire) KyrSubdBlockThrowInternalError();
          KyrSubdStabilizeWireChainOrientation(chain, &orientations, status);
        }
      } else {
        KyrSubdBlockThrowInternalError();
      }
      // Last resort for a chain that nothing has decided. StabilizeByEdges answers 1 or -1, so
      // BuildWire gets a definite direction from it.
      if (!decided && status == 0) {
        if (orientation != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        status = StabilizeByEdges(chain, orientations, level, operation);
      }
      KyrVqWire* wire = BuildWire(body, chain, orientations, status);
      if (level >= KyrOrxVersionLevel_IntersectShellShell_ClosureStabilization ||
          level >= KyrOrxVersionLevel_Posage_By_Sewing ||
          (orientation == KyrSubdBooleanTrue && IsProjection(operation)))
        StabilizeClosure(wire, chain, kind, orientations, status);
    }
    // Smart projection below the partial solution level records no point journals; a null
    // `results` skips them as well.
    const bool journals = !(operation == KyrSubdOperationSmartProjection &&
                            level < KyrOrxVersionLevel_SmartProject_PartialSolution);
    for (int i = 0; journals && results && i < results->GetCount(); ++i) {
      KyrSubdOccurence* occurrence = (*results)[i];
      if (!occurrence) Abort(4250);
      KyrSubdIntersectionVertex* vertex =
          KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToIntersectionVertex() : nullptr;
      if (vertex) vertex->BuildWireWirePointJournal(-1);
    }
  } catch (KyrError& error) {
    // Errors of the "not yet built" kind pass unchanged, the others get this source first. The
    // bare throw passes on the same error object, with its real type.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdIntersect", 4267);
    throw;
  }
}

}  // namespace

// Mode TRUE builds one wire per chain. Mode FALSE builds nothing: the model edge of each edge of the chains takes the edge's
// vertices again and the edge its macro points, so that the edges' model topology matches the
// chains that the scar completion made.
void KyrSubdBuildProjectedWires(KyrVqBody* body, KyrSubdBoolean mode, KyrSubdBoolean orientation,
                                KyrSubdArrayArrayEdgePP* chains, KyrSubdArrayOccurenceP* results) {
  if (mode == KyrSubdBooleanTrue) {
    BuildWires(body, orientation, chains, results);
    return;
  }
  // Without wire building only orientation FALSE is accepted, as there is no direction to decide.
  // Body and results are not read on this path.
  if (mode != KyrSubdBooleanFalse || orientation != KyrSubdBooleanFalse || !chains)
    KyrSubdBlockThrowInternalError();
  for (int i = 0; i < chains->GetCount(); ++i) {
    KyrSubdArrayEdgeP* chain = (*chains)[i];
    if (!chain) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 4274);
    for (int j = 0; j < chain->GetCount(); ++j) {
      KyrSubdEdge* edge = (*chain)[j];
      if (!edge) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 4276);
      KyrVqEdge* model = edge->ComputeAdequatEdge();
      if (!model) KyrSubdBlockThrowInternalError();
      // The same sequence as for the intersection edges in BuildWire, without the journal: the
      // vertices must be computed before the model edge takes them over.
      edge->ComputeAdequatVertices();
      model->UpdateRefToVertices(edge);
      edge->UpdateMacroPoints();
    }
  }
}
