// Add/remove drafts: whether a draft keeps its angle along its neutral boundary on some faces
// and not on others, and the vertex connections of faces.

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"

namespace {

using Utils = KyrGMLiveDraftUtilities;

// Reports broken input by throwing, with the class name and the caller's line. `[[noreturn]]` lets
// callers use the pointers or normals they have just checked without a further branch.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveDraftUtilities", line));
}

// A body that is null or has no factory falls back to the default tolerance, so callers can take
// the reference without checking.
const KyrTolerance& ToleranceOf(KyrBody* body) {
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  return factory ? factory->GetTolerance() : KyrTolerance::Default();
}

// The normal of `face` at `vertex`, an end of `edge`, through the edge's geometry on the face.
bool NormalAt(KyrEdge* edge, KyrFace* face, KyrVertex* vertex, KyrMathVector& normal) {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  // Any vertex other than the start counts as the end, so the caller must pass an end of `edge`: a
  // foreign vertex would silently give the normal at 1.0. On a closed edge, whose two ends are one
  // vertex, the start is used.
  const double t = vertex == start ? 0.0 : 1.0;
  return TopologicalBasic::Eval(t, edge, face, nullptr, nullptr, &normal, nullptr, nullptr) == 0;
}

bool NormalAtMiddle(KyrEdge* edge, KyrFace* face, KyrMathVector& normal) {
  // 0.5 is halfway between the edge's ends, which are evaluated at 0 and 1. `Eval` returns 0 on
  // success, hence the comparison that turns its code into a bool.
  return TopologicalBasic::Eval(0.5, edge, face, nullptr, nullptr, &normal, nullptr, nullptr) == 0;
}

// Signed angle between the face and `direction`, in [-pi/2, pi/2]. A normal at 80 degrees to the
// direction gives +10 degrees, one at 90 gives 0 and one at 100 gives -10.
double DraftAngle(const KyrMathVector& normal, const KyrMathDirection& direction) {
  return KyrPI / 2.0 - Utils::AngleBetween(normal, direction.GetVector());
}

// The first face bounded by `edge` in `body` that belongs to `faces`.
KyrFace* FirstIn(KyrEdge* edge, KyrBody* body, const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrFace bounded;
  TopologicalBasic::GetBnddFaces(edge, body, bounded);
  for (KyrFace* face : bounded)
    if (faces.Locate(face) != 0) return face;
  return nullptr;
}

}  // namespace

bool KyrGMLiveDraftUtilities::AreConnectedByDecorations(KyrBody* body,
                                                        KyrSoftwareConfiguration* configuration,
                                                        const KyrListPtrKyrFace& first,
                                                        const KyrListPtrKyrFace& second,
                                                        KyrListPtrKyrFace& out) {
  // Emptied before the guards, so each false return leaves the list empty.
  out.RemoveAll();
  if (!body) return false;
  KyrListPtrKyrEdge shared;
  KyrGMTessformUtilities::GetCommonBoundingEdges(first, second, shared);
  // Lists that share an edge touch directly, so there is no bridge to look for.
  if (shared.Size() > 0) return false;
  KyrListPtrKyrFace aroundSecond, aroundFirst;
  KyrGMTessformUtilities::GetSmoothAdjacentFaces(configuration, second, *body, aroundSecond,
                                                 nullptr, nullptr);
  KyrGMTessformUtilities::GetSmoothAdjacentFaces(configuration, first, *body, aroundFirst, nullptr,
                                                 nullptr);
  KyrListPtrKyrFace both;
  // A bridging face must be a smooth neighbour of both lists, so the two neighbourhoods are
  // intersected. The second lookup keeps each face once, which avoids analysing it again.
  for (KyrFace* face : aroundSecond)
    if (face && aroundFirst.Locate(face) != 0 && both.Locate(face) == 0) both.Append(face);
  for (KyrFace* face : both) {
    std::unique_ptr<KyrFaceAnalyzer> analyser(KyrCreateFaceAnalyzer(configuration, face, 1, body));
    if (analyser && analyser->IsAFillet() == 0) out.Append(face);
  }
  return out.Size() > 0;
}

bool KyrGMLiveDraftUtilities::IsAddRemoveDraft(
    KyrBody* body, KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
    const KyrListPtrKyrFace& neutral, const KyrListPtrKyrFace& drafted,
    const KyrMathDirection& direction, double angle, KyrListPtrKyrFace& bridging,
    KyrListPtrKyrFace& unaffected) {
  KyrListPtrKyrEdge shared;
  KyrGMTessformUtilities::GetCommonBoundingEdges(neutral, drafted, shared);
  if (shared.Size() == 0) {
    KyrListPtrKyrFace decorations;
    // This return and the one for an open chain leave `bridging` and `unaffected` as the caller
    // passed them; `bridging` is emptied only in the chain form.
    if (!AreConnectedByDecorations(body, configuration, drafted, neutral, decorations))
      return false;
    KyrGMTessformUtilities::GetCommonBoundingEdges(neutral, decorations, shared);
  }
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : shared) cells.Append(edge);
  KyrListPtrKyrVertex ends;
  // Vertices that bound the edge set as a whole are the free ends of a chain. A closed loop has
  // none.
  KyrPersistentUtilities::FindSetOfEdgesBoundingVertices(cells, ends);
  if (ends.Size() > 0) return false;  // an open chain
  KyrPersistentUtilities utilities(factory, configuration);
  KyrListPtrKyrEdge ordered;
  KyrRawCollint orientations;
  // The chain form pairs each edge with the one after it in the list, so the edges must be put in
  // order first. The orientations are a by-product that is not used here.
  utilities.OrientListOfEdges(shared, ordered, orientations);
  return IsAddRemoveDraft(configuration, body, ordered, drafted, direction, angle, bridging,
                          unaffected);
}

// Walks the chain corner by corner. Where the two drafted faces at a corner agree in normal and
// both have the draft angle, their normals at mid-edge show whether each keeps that angle. A
// corner where one face keeps it and the other loses it makes the result true, provided the two
// faces meet in one of the accepted ways.
bool KyrGMLiveDraftUtilities::IsAddRemoveDraft(KyrSoftwareConfiguration* configuration,
                                               KyrBody* body, const KyrListPtrKyrEdge& chain,
                                               const KyrListPtrKyrFace& drafted,
                                               const KyrMathDirection& direction, double angle,
                                               KyrListPtrKyrFace& bridging,
                                               KyrListPtrKyrFace& unaffected) {
  // `bridging` is emptied here but `unaffected` is only appended to, so earlier entries of the
  // caller survive.
  bridging.RemoveAll();
  if (!body || !configuration || chain.Size() == 0 || drafted.Size() == 0) return false;
  const KyrTolerance& tolerance = ToleranceOf(body);
  const double T = tolerance.GetAngleTolerance();
  // Two limits are in play: `e` is for the angle at the corner, `T` for comparing normals and for
  // the angles at mid-edge.
  const double e = tolerance.GetEpsgForLengthTest();  // the angular epsilon
  KyrListPtrKyrFace R;
  bool found = false;
  for (int i = 1; i <= chain.Size(); ++i) {
    KyrEdge* edge = chain[i];
    if (!edge) InvalidData(__LINE__);
    KyrEdge* next = nullptr;
    if (i < chain.Size()) {
      next = chain[i + 1];
    } else {
      // The last edge is paired with the first only if the two are connected. On a chain that does
      // not close, the last edge gets no partner and is skipped.
      KyrListPtrKyrEdge pair;
      pair.Append(edge);
      pair.Append(chain[1]);
      if (KyrGMTessformUtilities::AreAllEdgesConnected(pair, *body)) next = chain[1];
    }
    if (!next) continue;
    KyrFace* f = FirstIn(edge, body, drafted);
    KyrFace* g = FirstIn(next, body, drafted);
    if (!f || !g) continue;
    KyrVertex* s1 = nullptr;
    KyrVertex* e1 = nullptr;
    KyrVertex* s2 = nullptr;
    KyrVertex* e2 = nullptr;
    edge->GetVertices(&s1, &e1);
    next->GetVertices(&s2, &e2);
    if (!s1 || !e1 || !s2 || !e2) InvalidData(__LINE__);
    // If the two edges share both ends, as in a loop of two edges, the start of `edge` is chosen.
    KyrVertex* common = (s1 == s2 || s1 == e2) ? s1 : ((e1 == s2 || e1 == e2) ? e1 : nullptr);
    if (!common) continue;
    KyrMathVector nf, ng;
    if (!NormalAt(edge, f, common, nf) || !NormalAt(next, g, common, ng)) InvalidData(__LINE__);
    // Only corners where the faces run into each other with nearly the same normal are of
    // interest; a visible crease ends the test of this pair.
    if (Utils::AngleBetween(nf, ng) > T) continue;
    // Both faces must have the requested angle at the corner itself, otherwise the mid-edge values
    // say nothing about a change along the edge. Written as a negated comparison, the test also
    // skips the pair when an angle is NaN.
    if (!(std::fabs(angle - DraftAngle(nf, direction)) < e) ||
        !(std::fabs(angle - DraftAngle(ng, direction)) < e))
      continue;
    KyrMathVector mf, mg;
    if (!NormalAtMiddle(edge, f, mf) || !NormalAtMiddle(next, g, mg)) InvalidData(__LINE__);
    // For a draft of 5 degrees and a `T` well below that, mid-edge angles of 5 and 0 mean that `f`
    // conforms and `g` does not.
    const double af = DraftAngle(mf, direction), ag = DraftAngle(mg, direction);
    const bool fConforms = std::fabs(angle - af) <= T;
    const bool gConforms = std::fabs(angle - ag) <= T;
    auto add = [&R](KyrFace* face) {
      if (R.Locate(face) == 0) R.Append(face);
    };
    // Equal mid-edge angles treat the pair as one. When they miss the draft angle, both faces are
    // noted in `R`, but this alone does not make an add/remove draft, so `found` stays as it is.
    if (std::fabs(af - ag) <= T) {
      if (!fConforms) {
        add(f);
        add(g);
      }
    } else if (!fConforms && !gConforms) {
      add(f);
      add(g);
    } else if (fConforms != gConforms) {
      // `Y` is the face that keeps the angle and `X` the one that loses it; only `X` can become
      // unaffected here.
      KyrFace* Y = fConforms ? f : g;
      KyrFace* X = fConforms ? g : f;
      KyrListPtrKyrEdge between;
      KyrGMTessformUtilities::GetCommonEdges(*Y, *X, between);
      if (between.Size() == 1) {
        // Continuity 1 is a sharp edge, 2 a smooth one. With a single common edge the change of
        // angle counts only if that edge is sharp; two or more common edges decide nothing.
        if (KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, between[1], nullptr) ==
            1) {
          add(X);
          found = true;
        }
      } else if (between.Size() == 0) {
        // Without a common edge, the faces may still meet at one vertex with a third face wedged
        // between them.
        KyrListPtrKyrVertex vertices;
        KyrGMTessformUtilities::GetCommonVertices(*Y, *X, vertices);
        if (vertices.Size() != 1) continue;
        KyrListPtrKyrCell around;
        TopologicalBasic::GetBnddCells(vertices[1], body, around);
        KyrListPtrKyrEdge meeting;
        for (KyrCell* cell : around)
          if (auto* e3 = dynamic_cast<KyrEdge*>(cell)) meeting.Append(e3);
        // Four edges are the two of the chain plus the two sides of the wedged face.
        if (meeting.Size() != 4) continue;
        KyrListPtrKyrFace collected;
        for (KyrEdge* other : meeting) {
          if (other == edge || other == next) continue;
          if (KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, other, nullptr) == 1)
            continue;
          KyrListPtrKyrFace bounded;
          TopologicalBasic::GetBnddFaces(other, body, bounded);
          for (KyrFace* face : bounded)
            if (face != f && face != g) collected.Append(face);
        }
        // Each side edge that is not sharp contributes its face other than `f` and `g`. A wedge
        // `b` with sides f|b and b|g therefore yields b twice. One sharp side leaves a single
        // entry, and two different faces fail the comparison.
        if (collected.Size() == 2 && collected[1] == collected[2]) {
          bridging.Append(collected[1]);
          add(X);
          found = true;
        }
      }
    }
  }
  // `R` may hold faces from pairs that both miss the angle, so it is handed over only if some
  // corner showed a real change.
  if (found && R.Size() > 0) unaffected.Append(R);
  return found;
}

bool KyrGMLiveDraftUtilities::IsAddRemoveDraft(KyrBody* body,
                                               KyrSoftwareConfiguration* configuration,
                                               const KyrListPtrKyrFace& drafted,
                                               KyrListPtrKyrFace& smooth,
                                               KyrMathDirection& direction, double& angle,
                                               KyrListPtrKyrFace& faces) {
  smooth.RemoveAll();
  // Unlike the chain form, which answers false, a missing body or configuration throws here, even
  // when `drafted` is empty.
  if (!body || !configuration) InvalidData(__LINE__);
  if (drafted.Size() == 0) return false;
  bool result = false;
  for (KyrFace* f : drafted) {
    if (!f) InvalidData(__LINE__);
    KyrListPtrKyrFace one, around;
    one.Append(f);
    KyrGMTessformUtilities::GetAdjacentFaces(one, *body, around);
    around.RemoveDuplicates();
    if (around.Size() == 0) continue;
    // The shell itself is not used; a drafted face that has neighbours but no shell in the body is
    // treated as invalid data.
    if (!KyrTopTools::GetShell(body, f, nullptr)) InvalidData(__LINE__);
    for (KyrFace* x : around) {
      if (!x || drafted.Locate(x) != 0) continue;
      KyrListPtrKyrEdge shared;
      KyrGMTessformUtilities::GetCommonEdges(*f, *x, shared);
      // Set once an edge settles the matter. It ends the search around this drafted face, while
      // the next drafted face still gets its own.
      bool decisive = false;
      for (KyrEdge* edge : shared) {
        const short continuity =
            KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, edge, nullptr);
        if (continuity == 2) {
          smooth.Append(x);
          faces.Append(x);
          result = true;
          decisive = true;
          break;
        }
        if (continuity != 1) continue;
        // Both ends are evaluated because the two faces may be parallel at one end of the sharp
        // edge and not at the other; one parallel end is enough.
        KyrMathVector nf0, nx0, nf1, nx1;
        const bool ok =
            TopologicalBasic::Eval(0.0, edge, f, nullptr, nullptr, &nf0, nullptr, nullptr) == 0 &&
            TopologicalBasic::Eval(0.0, edge, x, nullptr, nullptr, &nx0, nullptr, nullptr) == 0 &&
            TopologicalBasic::Eval(1.0, edge, f, nullptr, nullptr, &nf1, nullptr, nullptr) == 0 &&
            TopologicalBasic::Eval(1.0, edge, x, nullptr, nullptr, &nx1, nullptr, nullptr) == 0;
        if (!ok) InvalidData(__LINE__);
        const double T = ToleranceOf(body).GetAngleTolerance();
        // Opposite normals count as parallel: with a limit of 1 degree, 0.5 and 179.5 degrees pass
        // and 2 does not. The inner `angle` hides the output parameter, which is not written here.
        auto parallel = [T](const KyrMathVector& a, const KyrMathVector& b) {
          const double angle = Utils::AngleBetween(a, b);
          return angle < T || KyrPI - angle < T;
        };
        if (!parallel(nf0, nx0) && !parallel(nf1, nx1)) continue;
        decisive = true;
        // A neighbour of one of the surface kinds that carry remove-draft data gives them (the
        // computation answers false for any other kind).
        KyrGMLiveDraftUtilities utilities(configuration);
        result = utilities.ComputeRemoveDraftData(body, x, direction, angle);
        if (result) faces.Append(x);
        break;
      }
      if (decisive) break;
    }
  }
  return result;
}

bool KyrGMLiveDraftUtilities::HaveSmoothVertexConnection(KyrFace* first, KyrFace* second,
                                                         const KyrListPtrKyrVertex& vertices,
                                                         const double* tolerance) {
  if (!first || !second) return false;
  double limit = 0.0;
  if (tolerance) {
    limit = *tolerance;
  } else {
    // Without a tolerance from the caller, the one of the first face's own factory is used; if
    // that cannot be reached, the answer is false.
    KyrSurface* surface = first->GetSurface();
    KyrGeoFactory* factory = surface ? surface->GetFactory() : nullptr;
    if (!factory) return false;
    limit = factory->GetTolerance().GetAngleTolerance();
  }
  KyrListPtrKyrVertex at = vertices;
  // An empty list means every common vertex, so a caller that wants specific vertices must not
  // pass an empty one. Working on a copy leaves the caller's list unchanged.
  if (at.Size() == 0) KyrGMTessformUtilities::GetCommonVertices(*first, *second, at);
  // The folded angle at a vertex is that of the faces' normals there (GetAngleAtCommonVertex):
  // a vertex the two faces do not share has none.
  for (KyrVertex* vertex : at) {
    double a = 0.0;
    if (!vertex || !GetAngleAtCommonVertex(first, second, vertex, a)) continue;
    // Folds the angle so that opposite normals count as parallel: 179.5 degrees becomes 0.5.
    if (std::min(a, KyrPI - a) < limit) return true;
  }
  return false;
}

bool KyrGMLiveDraftUtilities::HaveCommonEdgeAndSmoothVertexConnection(
    const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second, const double* tolerance) {
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrFace onFirst, onSecond;
  // The three lists run in parallel: entry i of `onFirst` and `onSecond` are the faces on either
  // side of edge i.
  KyrGMTessformUtilities::GetCommonBoundingEdges(first, second, edges, onFirst, onSecond);
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrEdge* edge = edges[i];
    if (!edge) continue;
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    KyrListPtrKyrVertex vertices;
    if (start) vertices.Append(start);
    // A closed edge has one vertex for both ends, which is then tested once.
    if (end && end != start) vertices.Append(end);
    // Needed because an empty list would make the vertex test fall back to all common vertices of
    // the two faces, not just the ends of this edge.
    if (vertices.Size() == 0) continue;
    if (HaveSmoothVertexConnection(onFirst[i], onSecond[i], vertices, tolerance)) return true;
  }
  return false;
}
