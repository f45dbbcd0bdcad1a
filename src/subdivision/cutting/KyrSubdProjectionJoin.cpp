// The join of the confused edges that carry the projection of one chain, and the preparation
// that collects them: the competing projected curves of a chain are re-chained, pruned and one
// of them chosen; it decides the direction in which the wire walks the chain.

#include <cmath>
#include <exception>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectedChains.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }
bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

int Times(int a, int b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return a * b;
}

int GeometryOrientation(KyrVqEdge* model) {
  const int value = model->GetGeometryOrientation();
  if (value == 1 || value == -1 || value == 0) return value;
  return KyrSubdBooleanUnset;
}

// Null passes through, so the callers need a single test for both a missing edge and one of
// another type.
KyrSubdConfusedEdge* AsConfused(KyrSubdEdge* edge) {
  return edge ? edge->CastToConfusedEdge() : nullptr;
}

// Gives null for a null or dead occurrence. Two such results compare equal, so a comparison of
// classes needs one side known to be non-null, as the callers below make sure.
KyrVqCell* ClassOf(KyrSubdOccurence* occurrence) {
  return IsLive(occurrence) ? occurrence->GetClass() : nullptr;
}

// The engine vertex that the intersection vertex bound to an end of a confused edge stands on,
// when it is an iso-dimension content of a vertex; else null.
KyrSubdOccurence* VertexHolding(KyrSubdIntersectionVertex* limit) {
  if (limit->GetIsoDimContainer() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdOccurence* container = limit->GetContainer();
  return container && container->GetDimension() == 0 ? container : nullptr;
}

// The vertex that the chain edge `edge` (orientation `orientation` along the chain) is entered
// by (`first`) or left by.
KyrSubdBoundingVertex* ChainVertex(KyrSubdEdge* edge, int orientation, bool first) {
  // d is the edge's sense against its curve. With d = 1 and orientation 1 the edge is entered at
  // its start and left at its end; with orientation -1 it is the other way round. When either
  // value is undetermined, both questions give the end vertex.
  int d = edge->GetOriVsClass();
  KyrVqCell* cell = edge->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (model && model->GetGeometryOrientation() == -1 && d != KyrSubdBooleanUnset) d = -d;
  const bool undetermined = d == KyrSubdBooleanUnset || orientation == KyrSubdBooleanUnset;
  KyrSubdBoundingVertex* vertex;
  if (first)
    vertex = undetermined || d * orientation != 1 ? edge->GetEnd() : edge->GetStart();
  else
    vertex = !undetermined && d * orientation == -1 ? edge->GetStart() : edge->GetEnd();
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

void AppendProjectedAt(KyrVqVertex* vertex, KyrSubdArrayEdgeP* confused) {
  KyrSubdArrayConfusedEdgeP found(5);
  vertex->RetrieveProjectionSources(&found);
  for (int i = 0; i < found.GetCount(); ++i) confused->Add(found[i]);
}

// The chains of a work chain set, owned: deleted with the set.
struct WorkChains {
  // The four arrays are filled together by one KyrSubdIntersectWiresAndShells call and must be
  // emptied together before the next one. Only the chains are owned; the vertices are not deleted
  // here.
  KyrSubdArrayArrayEdgePP chains{4};
  KyrSubdArrayInt branchEnds{4};
  KyrSubdArrayVqVertexP starts{4}, ends{4};
  void Clear() {
    // A slot set to null is skipped by delete. Code that takes a chain out of the set relies on
    // this and clears the slot first.
    for (int i = 0; i < chains.GetCount(); ++i) delete chains[i];
    chains.RemoveAllFrom(0);
    branchEnds.RemoveAllFrom(0);
    starts.RemoveAllFrom(0);
    ends.RemoveAllFrom(0);
  }
  ~WorkChains() { Clear(); }
};

bool AllDegenerated(KyrSubdArrayEdgeP* chain, double resolution, int nullChainLine,
                    int nullEdgeLine) {
  if (!chain) Abort(nullChainLine);
  // One edge that is not degenerated settles the answer. An empty chain has none and therefore
  // counts as degenerated.
  for (int j = 0; j < chain->GetCount(); ++j) {
    KyrSubdEdge* edge = (*chain)[j];
    if (!edge) Abort(nullEdgeLine);
    if (!IsTrue(edge->IsDegeneratedEdge(resolution))) return false;
  }
  return true;
}

// Whether the projection of `edge` leads to one of the two model vertices.
bool ProjectionLeadsTo(KyrSubdConfusedEdge* edge, KyrVqCell* first, KyrVqCell* second) {
  // A null class matches nothing, not even a null `first` or `second`, so a projection whose ends
  // have no class attracts no fragment.
  auto leads = [&](KyrVqCell* cell) { return cell && (cell == first || cell == second); };
  // The result edge is looked at first; the result vertex counts only when there is no such edge.
  if (KyrSubdIntersectionEdge* result = edge->GetProjectionResultEdge())
    return leads(ClassOf(result->GetStart())) || leads(ClassOf(result->GetEnd()));
  if (KyrSubdIntersectionVertex* result = edge->GetProjectionResultVertex())
    return leads(ClassOf(result));
  return false;
}

// Attaches each chain of degenerated edges to the curve it belongs to: the first other chain
// with an edge that starts or ends where the degenerate fragment stands and projects to an end of
// the fragment's projection.
void AttachDegenerateChains(KyrSubdArrayArrayEdgePP& chains, double resolution) {
  // The sets built here hold pointers only. Each chain goes either back into `chains` or, edge by
  // edge, into another chain, after which its own array is deleted.
  KyrSubdArrayArrayEdgePP degenerate(4), others(4), unattached(4);
  for (int c = 0; c < chains.GetCount(); ++c) {
    KyrSubdArrayEdgeP* chain = chains[c];
    if (AllDegenerated(chain, resolution, 9642, 9646))
      degenerate.Add(chain);
    else
      others.Add(chain);
  }
  for (int g = 0; g < degenerate.GetCount(); ++g) {
    KyrSubdArrayEdgeP* fragment = degenerate[g];
    if (!fragment) Abort(9665);
    KyrSubdIntersectionEdge* projection = nullptr;
    KyrVqCell* standing = nullptr;
    for (int j = 0; j < fragment->GetCount(); ++j) {
      KyrSubdConfusedEdge* edge = AsConfused((*fragment)[j]);
      if (!edge) Abort(9672);
      // The projection and the standing place may come from different edges of the fragment: the
      // first edge with a result edge gives one, the first whose two limits share a class gives
      // the other.
      if (!projection) projection = edge->GetProjectionResultEdge();
      if (!standing) {
        KyrVqCell* at = ClassOf(edge->GetExtremityLimit(1));
        if (at && at == ClassOf(edge->GetExtremityLimit(-1))) standing = at;
      }
    }
    KyrSubdArrayEdgeP* target = nullptr;
    // Without both a projection and a standing place there is nothing to match, and the fragment
    // stays a chain of its own.
    if (projection && standing) {
      KyrVqCell* first = ClassOf(projection->GetStart());
      KyrVqCell* second = ClassOf(projection->GetEnd());
      for (int n = 0; n < others.GetCount() && !target; ++n) {
        KyrSubdArrayEdgeP* other = others[n];
        if (!other) Abort(9707);
        for (int j = 0; j < other->GetCount() && !target; ++j) {
          KyrSubdConfusedEdge* edge = AsConfused((*other)[j]);
          if (!edge) Abort(9712);
          const bool there = ClassOf(edge->GetExtremityLimit(1)) == standing ||
                             ClassOf(edge->GetExtremityLimit(-1)) == standing;
          if (there && ProjectionLeadsTo(edge, first, second)) target = other;
        }
      }
    }
    if (!target) {
      unattached.Add(fragment);
      continue;
    }
    for (int j = 0; j < fragment->GetCount(); ++j) {
      if (!(*fragment)[j]) Abort(9755);
      // The edges are added at the end of the target, so its first edge stays the same. Below the
      // JoinCE level that edge is the one that gives the direction.
      target->Add((*fragment)[j]);
    }
    delete fragment;
  }
  // Rebuilt with the ordinary chains first. ChooseChain starts from entry 0 and falls back on it,
  // so a degenerated chain gets that place only when there is no ordinary one.
  chains.RemoveAllFrom(0);
  for (int n = 0; n < others.GetCount(); ++n) {
    if (!others[n]) Abort(9774);
    chains.Add(others[n]);
  }
  for (int n = 0; n < unattached.GetCount(); ++n) {
    if (!unattached[n]) Abort(9778);
    chains.Add(unattached[n]);
  }
}

// The chain the projection follows: the closest to what it lies on, then the one on the
// positive side of the reference surface, else the first (with a warning when asked for).
KyrSubdArrayEdgeP* ChooseChain(KyrSubdArrayEdgeP* chain, KyrSubdArrayArrayEdgePP& chains,
                               KyrSurface* reference, int sign, double resolution,
                               bool warnings) {
  if (chains.GetCount() == 0) KyrSubdBlockThrowInternalError();
  // With one chain neither distances nor sides are evaluated, and no warning can arise.
  if (chains.GetCount() == 1) return chains[0];
  // Measures a chain by its farthest edge, so one distant edge is enough to rank the chain low. An
  // empty chain measures 0.
  auto largest = [&](KyrSubdArrayEdgeP* candidate) {
    if (!candidate) Abort(9792);
    double m = 0;
    for (int j = 0; j < candidate->GetCount(); ++j) {
      KyrSubdConfusedEdge* edge = AsConfused((*candidate)[j]);
      if (!edge) Abort(9796);
      m = j == 0 ? edge->GetDistance() : std::max(m, edge->GetDistance());
    }
    return m;
  };
  KyrSubdArrayEdgeP* best = chains[0];
  double bestDistance = largest(best);
  bool undecided = false;
  for (int c = 1; c < chains.GetCount(); ++c) {
    const double m = largest(chains[c]);
    // Only a gain above the resolution replaces the best chain, and it also clears an earlier tie.
    // With resolution 0.001 and distances 0.5, 0.2 and 0.2 the second chain wins by 0.3, then the
    // third ties with it and the choice is undecided again.
    if (bestDistance - m > resolution) {
      best = chains[c];
      bestDistance = m;
      undecided = false;
    } else if (std::fabs(bestDistance - m) < resolution) {
      undecided = true;
    }
  }
  // The side of the surface matters only after a tie in distance, and only when the preparation
  // left a reference.
  if (undecided && reference) {
    const KyrSurParam origin(0, 0);
    // The preparation accepts planes only as reference, so one point and one normal describe the
    // whole surface and any parameter would do.
    const KyrMathPoint q = reference->EvalPoint(origin);
    KyrMathVector normal;
    reference->EvalNormal(origin, normal);
    // The sign is the face's orientation against its shell, so after this the normal points to the
    // same side as the shell's orientation does.
    if (sign == -1) normal = -normal;
    KyrSubdArrayEdgeP* positive = nullptr;
    for (int c = 0; c < chains.GetCount(); ++c) {
      KyrSubdArrayEdgeP* candidate = chains[c];
      if (!candidate) Abort(9847);
      bool onPositiveSide = false;
      for (int j = 0; j < candidate->GetCount(); ++j) {
        KyrSubdEdge* edge = (*candidate)[j];
        if (!edge) Abort(9849);
        KyrMathPoint middle;
        edge->EvaluateGeometricalMiddle(0.5, middle);
        // Signed height of the edge's middle above the plane. A middle within the resolution
        // counts as lying on the plane, and a single edge clearly above it puts the whole chain on
        // the positive side.
        const double d = (middle - q).Dot(normal);
        if (d > 0 && std::fabs(d) > resolution) onPositiveSide = true;
      }
      if (!onPositiveSide) continue;
      // Exactly one chain on the positive side settles the tie; a second one opens it again. With
      // none, the tie from the distances remains.
      if (!positive) {
        positive = candidate;
        best = candidate;
        undecided = false;
      } else if (candidate != positive) {
        undecided = true;
      }
    }
  }
  if (undecided) {
    if (warnings) KyrSubdAppendStabilizationWarning(chain, &chains);
    best = chains[0];
  }
  if (!best) KyrSubdBlockThrowInternalError();
  return best;
}

}  // namespace

void KyrSubdPrepareProjectionJoin(KyrSubdArrayEdgeP* chain, KyrSubdArrayBoolean* orientations,
                                  KyrSubdArrayEdgeP* confused, KyrSurface*& reference,
                                  int& sign) {
  if (!chain || !confused) KyrSubdBlockThrowInternalError();
  reference = nullptr;
  // These defaults hold when the chain meets no plane: no reference, and a sign that leaves a
  // normal unchanged.
  sign = 1;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level =
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Projection_JoinCE");
  const bool joinCE = level >= KyrOrxVersionLevel_Projection_JoinCE;
  // 0 while no plane is fixed, 1 once one plane is the reference, -1 after a second, different
  // plane. Below the JoinCE level it stays 0, so each plane replaces the one before and the last
  // plane remains.
  int surfaceState = 0;
  const int n = chain->GetCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(9322);
    KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources();
    // An edge without records adds no candidates, and its face has no say in the reference surface
    // either.
    if (!records) continue;
    const int m = records->GetCount();
    for (int k = 0; k < m; ++k) {
      KyrSubdProjectionData* record = (*records)[k];
      if (!record) Abort(9331);
      KyrSubdOccurence* occurrence = record->GetConfusedEdge();
      KyrSubdConfusedEdge* projected = IsLive(occurrence) ? occurrence->CastToConfusedEdge() : nullptr;
      if (!projected) KyrSubdBlockThrowInternalError();
      // One edge with one record has no competitor, so it is taken without the tests of its ends,
      // which could otherwise leave the list empty.
      if (n == 1 && m == 1) {
        confused->Add(projected);
        continue;
      }
      if (!IsLive(projected->GetStart()) || !IsLive(projected->GetEnd()))
        KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* startLimit = projected->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* endLimit = projected->GetExtremityLimit(-1);
      if (!IsLive(startLimit) || !IsLive(endLimit)) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* onStart = VertexHolding(startLimit);
      KyrSubdOccurence* onEnd = VertexHolding(endLimit);
      // The null test comes first because two ends that stand on no vertex also compare equal, and
      // such an edge must be kept.
      if (onStart && onStart == onEnd) continue;  // closes on one vertex
      confused->Add(projected);
    }
    KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrSurface* surface = face->RetrieveSurface();
    if (!surface) KyrSubdBlockThrowInternalError();
    // Other surfaces are passed over and do not cancel a plane found earlier.
    if (!surface->IsATypeOf(KyrGeometricTypes::kPlane)) continue;
    if (surfaceState == 0) {
      KyrVqShell* shell = IsTrue(face->IsFS()) ? face->RetrieveShell() : nullptr;
      KyrSubdBoundingFace* bounding = dynamic_cast<KyrSubdBoundingFace*>(face);
      if (!shell || !bounding) KyrSubdBlockThrowInternalError();
      reference = surface;
      sign = bounding->GetOriVsShell(shell);
      if (joinCE) surfaceState = 1;
    } else if (surfaceState == 1 && surface != reference) {
      // Two planes give no common side, so the reference goes for good: state -1 enters neither
      // branch again.
      reference = nullptr;
      surfaceState = -1;
    }
  }
  // Below the JoinCE level the candidates from the records are all there is. The test for an empty
  // chain also protects the access to edge n - 1 below.
  if (!joinCE || n == 0) return;
  if (!orientations) KyrSubdBlockThrowInternalError();
  KyrVqCell* firstVertex = nullptr;
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(9420);
    // Takes the vertex where each edge is entered, and after the loop the one where the last edge
    // is left. An open chain of three edges thus gives four vertices.
    KyrSubdBoundingVertex* vertex = ChainVertex(edge, (*orientations)[i], true);
    KyrVqVertex* model = vertex->GetVqVertex();
    if (!model) KyrSubdBlockThrowInternalError();
    if (i == 0) firstVertex = model;
    AppendProjectedAt(model, confused);
  }
  KyrSubdBoundingVertex* last = ChainVertex((*chain)[n - 1], (*orientations)[n - 1], false);
  KyrVqVertex* model = last->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  // In a closed chain the walk ends on its first vertex, whose projected edges are already in the
  // list.
  if (model != firstVertex) AppendProjectedAt(model, confused);
}

void KyrSubdJoinConfusedEdgesOfProjection(KyrVqBody* body, KyrSubdArrayEdgeP* chain,
                                          KyrSubdArrayBoolean* orientations, int& status) {
  if (!chain || !orientations) KyrSubdBlockThrowInternalError();
  status = 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const bool warnings = KyrSubdStabilizationWarningsWanted();
  const int level =
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Projection_JoinCE");
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double resolution = factory->GetResolution();
  // Everything below works on this list. Pruning takes edges out of it, and the vertex cleanup at
  // the end goes over what is left, also after an error.
  KyrSubdArrayEdgeP confused(20);
  WorkChains work;
  // An engine error is kept here and thrown again only after the vertex cleanup, so that a failed
  // join leaves no point projections unsorted.
  std::exception_ptr held;
  try {
    KyrSurface* reference = nullptr;
    int sign = 1;
    KyrSubdPrepareProjectionJoin(chain, orientations, &confused, reference, sign);
    KyrSubdEdge* first = nullptr;
    if (confused.GetCount() == 1) {
      first = confused[0];
    } else if (confused.GetCount() == 0) {
      // From this level on, a chain without candidates is reported as an error of the operation's
      // input; below it, the internal error is thrown.
      if (level >= KyrOrxVersionLevel_Project_NoOrientedResult) {
        KyrTopOpInError error("TopObInProjNoOrientedResult_ERR_4525", "KyrTopologicalObjects");
        error.SetSource("KyrSubdIntersect", 9936);
        throw error;
      }
      KyrSubdBlockThrowInternalError();
    } else {
      // Re-chain and prune until no chain is dropped.
      for (;;) {
        // The chains are computed anew from the remaining candidates in each pass, so those of the
        // previous pass are freed first.
        work.Clear();
        KyrSubdArrayOccurenceP results(20);
        for (int i = 0; i < confused.GetCount(); ++i) results.Add(confused[i]);
        int count = 0;
        KyrSubdIntersectWiresAndShells(body, KyrSubdBooleanFalse, 1, KyrSubdBooleanFalse, -1,
                                       &results, &count, &work.chains, &work.branchEnds,
                                       &work.starts, &work.ends, 0);
        // One chain leaves nothing to prune. An empty set also leaves the loop here and ends in
        // the error that ChooseChain throws for it.
        if (work.chains.GetCount() <= 1) break;
        KyrSubdArrayArrayEdgePP kept(4);
        bool again = false;
        const int chains = work.chains.GetCount();
        for (int c = 0; c < chains; ++c) {
          KyrSubdArrayEdgeP* candidate = work.chains[c];
          if (!candidate) Abort(9576);
          // The chain now belongs to this loop, which moves it to `kept` or deletes it. The null
          // slot keeps Clear from deleting it a second time.
          work.chains[c] = nullptr;
          bool keep = false;
          for (int j = 0; j < candidate->GetCount() && !keep; ++j) {
            KyrSubdConfusedEdge* edge = AsConfused((*candidate)[j]);
            if (!edge) Abort(9581);
            KyrSubdIntersectionEdge* result = edge->GetProjectionResultEdge();
            if (!result) continue;
            const bool degenerated = IsTrue(edge->IsDegeneratedEdge(resolution));
            // One edge is enough to keep the chain. It must project onto an edge and not be
            // degenerated itself; from the DegeneratedProjected level on, a degenerated edge also
            // counts when its projection is not degenerated.
            keep = !degenerated ||
                   (level >= KyrOrxVersionLevel_Projection_DegeneratedProjected &&
                    !IsTrue(result->IsDegeneratedEdge(resolution)));
          }
          if (keep) {
            kept.Add(candidate);
            continue;
          }
          // Spares the last chain when all before it were dropped, so that the pass does not end
          // with nothing. The warning tells that a fully degenerated chain was kept.
          if (c == chains - 1 && kept.GetCount() == 0 &&
              level >= KyrOrxVersionLevel_Projection_MultiDegenerate) {
            kept.Add(candidate);
            if (warnings) KyrSubdAppendStabilizationWarning(chain, &kept);
            continue;
          }
          // The edges of a dropped chain leave the candidates, and the rest is chained again,
          // since the chains may join differently without them. Below this level the chain is just
          // deleted and the others stay as they are.
          if (level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge) {
            for (int j = 0; j < candidate->GetCount(); ++j) {
              if (!(*candidate)[j]) Abort(9615);
              confused.Remove((*candidate)[j]);
            }
            again = true;
          }
          delete candidate;
        }
        work.Clear();
        // The next pass builds new chains from the candidates, so the kept ones are deleted too;
        // their edges stay in `confused`.
        if (again) {
          for (int c = 0; c < kept.GetCount(); ++c) {
            if (!kept[c]) Abort(9625);
            delete kept[c];
          }
          continue;
        }
        // Gives the ownership back to `work`, which frees the chains after the choice or when an
        // error leaves this block.
        for (int c = 0; c < kept.GetCount(); ++c) work.chains.Add(kept[c]);
        break;
      }
      // Must come before the choice: a fragment joined to its curve no longer competes with it as
      // a separate chain.
      if (level >= KyrOrxVersionLevel_Projection_ConcatenDegenerated)
        AttachDegenerateChains(work.chains, resolution);
      KyrSubdArrayEdgeP* chosen =
          ChooseChain(chain, work.chains, reference, sign, resolution, warnings);
      // From the JoinCE level on the start edge is searched among the chosen chain's edges; below
      // it, the chain's first edge serves. An empty chain gives null, which the live test below
      // turns into the internal error.
      if (level >= KyrOrxVersionLevel_Projection_JoinCE)
        KyrSubdChooseProjectionStartEdge(chain, orientations, chosen, first);
      else
        first = chosen->GetCount() ? (*chosen)[0] : nullptr;
    }
    // The direction from the first confused edge: its wire's orientation against the
    // orientation of its projection in the chain.
    KyrSubdConfusedEdge* start = AsConfused(first);
    if (!IsLive(start)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = start->GetContainer();
    KyrSubdEdge* onWire = IsLive(container) ? container->CastToEdge() : nullptr;
    KyrSubdIntersectionEdge* projection = start->GetProjectionResultEdge();
    if (!onWire || !IsLive(projection)) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = projection->GetClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    const int w = onWire->GetOriVsEdgeDomain();
    const int i = chain->Find(projection);
    const KyrSubdArrayBoolean& read = *orientations;
    const int o = read[i];  // a projection outside the chain raises the array's index error
    const int g = GeometryOrientation(model);
    const int d = projection->GetOriVsClass();
    const int a = start->GetThisVsProjection();
    // As in the other stabilisations, a single edge keeps status 1 and carries the direction in
    // its orientation: w = -1 with d, g and a all 1 gives -1.
    if (chain->GetCount() == 1) {
      status = 1;
      (*orientations)[i] = static_cast<KyrSubdBoolean>(Times(Times(Times(w, d), g), a));
    } else {
      // t is the sense in which the chain would run the wire's edge. With o = 1, g = -1, d = 1 and
      // a = 1 it is -1, so w = -1 gives status 1 and w = 1 gives -1. An undetermined factor makes
      // t 2, which gives -1 for a determined w.
      const int t = Times(Times(Times(o, g), d), a);
      status = t == w ? 1 : -1;
    }
  } catch (KyrError&) {
    // Only engine errors are held; an exception of another type leaves at once and skips the
    // cleanup below.
    held = std::current_exception();
  }
  // The chains are no longer needed once the status is set, and they go before the vertices below
  // may be deleted.
  work.Clear();

  // Point projections: the intersection vertex of a confused edge whose projection degenerated
  // to a point stays only when something still cuts there; the others absorb their cuttings.
  KyrSubdArrayOccurenceP kept(3);
  KyrSubdArrayOccurenceP gone(3);  // compared only: a vertex that goes may be deleted at once
  const bool byCuttings = level >= KyrOrxVersionLevel_Project_ReportOnExtremities;
  for (int i = 0; i < confused.GetCount(); ++i) {
    KyrSubdConfusedEdge* edge = AsConfused(confused[i]);
    if (!edge) Abort(10006);
    KyrSubdIntersectionVertex* vertex = edge->GetProjectionResultVertex();
    // The search in `gone` must come before the live test. Several confused edges can share a
    // vertex, and one that has gone may already be deleted, so only its address may be compared.
    if (!vertex || gone.Find(vertex) >= 0 || !IsLive(vertex)) continue;
    bool stays;
    if (!byCuttings) {
      // Below the ReportOnExtremities level a confusion limit keeps the vertex. From that level on
      // its model vertex must have an incident cutting edge, and a vertex of dimension 2 goes in
      // any case.
      stays = IsTrue(KyrSubdVertexHasConfusionLimit(vertex));
    } else if (vertex->GetDimension() == 2) {
      stays = false;
    } else {
      KyrVqCell* cell = vertex->GetClass();
      KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError();
      KyrSubdArrayVqEdgeP cuttings(2);
      model->RetrieveIncidentCuttingEdges(&cuttings);
      stays = cuttings.GetCount() > 0;
    }
    if (stays) {
      // Listed once even when several confused edges project onto it, so that its cuttings are
      // absorbed a single time.
      if (kept.Find(vertex) < 0) kept.Add(vertex);
      continue;
    }
    gone.Add(vertex);
    // The vertex is detached from its surroundings before it is handed over, because the next call
    // may delete it immediately.
    vertex->Isolate();
    KyrSubdOccurence* collected = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  // Runs as a second loop, so that the vertices that go are all isolated before the remaining ones
  // absorb their cuttings.
  for (int i = 0; i < kept.GetCount(); ++i) {
    KyrSubdOccurence* vertex = kept[i];
    if (!vertex) Abort(10057);
    vertex->CastToIntersectionVertex()->AbsorbRedundantCuttings();
  }
  if (held) {
    try {
      // Thrown inside a try block to get at the error object again: the source is set on it before
      // it goes on to the caller, except for errors of the "not yet built" kind.
      std::rethrow_exception(held);
    } catch (KyrError& error) {
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdIntersect", 10066);
      throw;
    }
  }
}
