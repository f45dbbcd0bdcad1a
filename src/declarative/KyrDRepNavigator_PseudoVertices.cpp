// The corners of the border of a cell manifold, as pseudo-vertices of the navigator.

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrDRepNavigator.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrNavigatorPseudoVertex.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGeometricManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Used only where two borders meet at a three-edge vertex; the strict pass classifies edges
// through GetGlobalSharpness, which is not given this value.
constexpr double kSharpnessTolerance = 0.0087266463;

// The cell manifolds of the faces of `edge` (at most two) in `body`, each once.
KyrListPtrKyrCellManifold FaceManifoldsOf(KyrEdge* edge, KyrBody* body, KyrLiveBody* liveBody) {
  // Both slots start null so that an edge with one face, or none, leaves entries the loop can
  // skip.
  KyrFace* faces[2] = {nullptr, nullptr};
  KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body, faces, 2);
  KyrListPtrKyrCellManifold manifolds;
  for (KyrFace* face : faces)
    if (face) manifolds.Append(liveBody->GetCellManifoldFromCell(face));
  // An edge whose two faces lie on one cell manifold yields a list of one, so AreEquivalent tells
  // it apart by size from an edge between two manifolds.
  manifolds.RemoveDuplicates();
  return manifolds;
}

// Limits handed to IsConfused: length is ten times the factory resolution (0.001 would give 0.01),
// second is its angle tolerance.
struct Tolerances {
  double length;
  double second;
};

// Two edges are equivalent when the cell manifolds of their faces are the same set, or when
// every declarative manifold of the first set is one of the second's or describes the same
// surface as one of them (its geometric form confused with theirs).
bool AreEquivalent(const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second,
                   const Tolerances& tolerances, KyrSoftwareConfiguration* configuration) {
  if (first.Size() != second.Size()) return false;
  bool same = true;
  // Locate answers 0 for an absent entry. The lists hold no duplicates and have equal sizes, so
  // finding each manifold of first in second is enough to prove the sets equal; two empty lists
  // also count as equal.
  for (KyrCellManifold* manifold : first) same = same && second.Locate(manifold) != 0;
  if (same) return true;
  KyrListPtrKyrDeclarativeManifold firstOwners;
  KyrListPtrKyrDeclarativeManifold secondOwners;
  for (KyrCellManifold* manifold : first) {
    KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    if (!owner) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDRepNavigator", __LINE__));
    firstOwners.Append(owner);
  }
  for (KyrCellManifold* manifold : second) {
    KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    if (!owner) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDRepNavigator", __LINE__));
    secondOwners.Append(owner);
  }
  for (KyrDeclarativeManifold* owner : firstOwners) {
    if (secondOwners.Locate(owner)) continue;
    KyrGeometricManifold* canonical = owner->GetAsGeometricManifold();
    // An owner without a geometric form can match by identity only, so failing the Locate above
    // settles the answer.
    if (!canonical) return false;
    bool found = false;
    for (KyrDeclarativeManifold* other : secondOwners) {
      // Once a match is found the remaining owners are passed over, which keeps a later comparison
      // from overwriting found.
      if (found || !other->GetAsGeometricManifold()) continue;
      bool flag = false;
      found = canonical->IsConfused(other->GetAsGeometricManifold(), tolerances.length,
                                    tolerances.second, flag, configuration);
    }
    if (!found) return false;
  }
  return true;
}

// The sharpness record of `edge` between its two faces, sharpness 0 when it has fewer.
KyrTopSharpness SharpnessOf(KyrEdge* edge, KyrBody* body, KyrSoftwareConfiguration* configuration) {
  KyrTopSharpness record;
  KyrFace* faces[2] = {nullptr, nullptr};
  KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body, faces, 2);
  if (!faces[0] || !faces[1]) return record;
  KyrShell* first = KyrTopTools::GetShell(body, faces[0]);
  KyrShell* second = KyrTopTools::GetShell(body, faces[1]);
  // The shell is passed only when both faces belong to the same one; faces in different shells
  // give null.
  TopologicalBasic::GetGlobalSharpness(configuration, edge, faces[0], faces[1], record, nullptr,
                                       first == second ? first : nullptr);
  return record;
}
}  // namespace

// Examines each vertex on the border of the cell manifold and turns it into a pseudo-vertex when
// its edges qualify. In strict mode a vertex needs at least four edges that remain after
// equivalent ones are merged; otherwise the edge count, the smoothness of the borders or the size
// of the domains decides. The second argument has no effect.
long KyrDRepNavigator::ComputeBorderPseudoVertices(unsigned char strict, unsigned char) {
  ClearOutputs();
  if (!liveBody_ || !cellManifold_) return KYR_E_FAIL;
  const bool volumic = KyrtfoBodyUtil::IsVolumic(body_);
  KyrListPtrKyrCellManifold one;
  one.Append(cellManifold_);
  KyrListPtrKyrCell boundary;
  if (GetBoundary(one, 0, boundary, nullptr) != KYR_S_OK) return KYR_E_FAIL;
  KyrListPtrKyrEdge borders;
  // Borders are consulted only for three-edge vertices, which strict mode has already skipped by
  // then, so the list can stay empty there.
  if (!strict) KyrGMTessformUtilities::GetBorders(cellManifold_, borders);
  KyrSoftwareConfiguration* configuration = topData_.GetSoftwareConfiguration();

  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  const Tolerances tolerances{10.0 * tolerance.GetResolution(), tolerance.GetAngleTolerance()};

  // Without a body the list stays empty, and the choice below then goes by edge count.
  KyrListPtrKyrDomain domains;
  if (KyrVqBody* body = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr)
    body->GetAllDomains(2, 3, domains);

  // Errors raised by the calls above this point are not caught here and reach the caller.
  try {
    for (KyrCell* cell : boundary) {
      auto* vertex = cell && cell->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode)
                         ? dynamic_cast<KyrVertex*>(cell)
                         : nullptr;
      if (!vertex) continue;
      KyrListPtrKyrFace faces;
      KyrListPtrKyrEdge edges;
      if (GetBoundedFacesAndEdges(vertex, faces, edges, strict) != KYR_S_OK) return KYR_E_FAIL;
      // Distinct manifolds in the order of the faces; they are stored on the pseudo-vertex at the
      // end.
      KyrListPtrKyrCellManifold around;
      for (KyrFace* face : faces)
        if (KyrCellManifold* manifold = face ? liveBody_->GetCellManifoldFromCell(face) : nullptr)
          if (!around.Locate(manifold)) around.Append(manifold);
      // The reduction below can only remove edges, so a vertex that starts under four can never
      // pass.
      if (strict && edges.Size() < 4) continue;
      KyrListPtrKyrEdge kept = edges;

      if (strict) {
        // sets[i] belongs to edges[i + 1], because the vector counts from 0 and the list from 1.
        std::vector<KyrListPtrKyrCellManifold> sets;
        for (KyrEdge* edge : edges) sets.push_back(FaceManifoldsOf(edge, body_, liveBody_));
        std::vector<bool> removed(sets.size(), false);
        // The first edge of each equivalent group survives and strikes out the later ones. With
        // face sets {A,B}, {B,C}, {A,B}, {C,A} the third edge goes, three are left and the vertex
        // is skipped.
        for (size_t i = 0; i < sets.size(); ++i) {
          if (removed[i]) continue;
          for (size_t j = i + 1; j < sets.size(); ++j)
            if (!removed[j] && AreEquivalent(sets[i], sets[j], tolerances, configuration))
              removed[j] = true;
        }
        int concave = 0;
        int convex = 0;
        for (size_t i = 0; i < sets.size(); ++i) {
          if (removed[i]) continue;
          const KyrTopSharpness record =
              SharpnessOf(edges[static_cast<int>(i) + 1], body_, configuration);
          // Edges that are not sharp, including those lacking a second face, enter neither count
          // and so prevent the balanced case below.
          if (record.sharpness != KyrTopSharpness::kSharp) continue;
          if (record.convexity == KyrTopSharpness::kConcave)
            ++concave;
          else if (record.convexity == KyrTopSharpness::kConvex)
            ++convex;
        }
        // The struck-out edges are still in kept here, so the sum can match only if none was
        // struck out. With at least four edges and each count at most two, this means exactly four
        // edges, two concave and two convex; three convex and one concave stay.
        if (concave + convex == kept.Size() && concave < 3 && convex < 3) kept.RemoveAll();
        for (size_t i = 0; i < sets.size(); ++i)
          if (removed[i]) kept.RemoveValue(edges[static_cast<int>(i) + 1]);
        if (kept.Size() < 4) continue;
      }

      bool create = false;
      // With fewer than two domains the edge count decides. A strict vertex has at least four
      // edges here and takes the last branch.
      if (domains.Size() < 2) {
        if (edges.Size() == 3) {
          KyrListPtrKyrEdge meeting;
          for (KyrEdge* border : borders)
            if (edges.Locate(border)) meeting.Append(border);
          create = true;
          // Three edges make a corner unless exactly two of them are borders that join smoothly;
          // the undetermined start value leaves create true when no evaluation takes place.
          if (meeting.Size() == 2) {
            short continuity = KyrTopSharpness::kUndetermined;
            if (meeting[1] && meeting[2])
              KyrOrxTopologyImpl::GetImplementVqVertex(vertex)->EvalSharpness(
                  meeting[1], meeting[2], continuity, nullptr, nullptr, nullptr,
                  kSharpnessTolerance, 1);
            create = continuity != KyrTopSharpness::kSmooth;
          }
        } else if (edges.Size() == 2) {
          // A vertex with two edges counts only in a body that is not volumic.
          create = !volumic;
        } else {
          create = true;
        }
      } else {
        KyrCellHashTable keptTable(10);
        for (KyrEdge* edge : kept) keptTable.Insert(edge);
        for (KyrDomain* domain : domains) {
          if (create) break;
          KyrVqTopology* impl = domain ? KyrOrxTopologyImpl::GetImplementVqTopology(domain) : nullptr;
          if (!impl) continue;
          KyrListPtrKyrCell domainEdges;
          impl->GetAllCells(domainEdges, 1);
          if (domainEdges.Size() < 4) continue;
          // Outside strict mode one domain with four edges or more is enough, whether or not its
          // edges touch this vertex.
          if (!strict) {
            create = true;
            break;
          }
          // The count restarts for each domain, so two kept edges in one and two in another do not
          // add up to four.
          int found = 0;
          for (KyrCell* edge : domainEdges) {
            if (keptTable.Locate(edge)) ++found;
            if (found >= 4) break;
          }
          create = found >= 4;
        }
      }
      if (!create) continue;
      auto* pseudoVertex = new KyrNavigatorPseudoVertex;
      KyrPoint* point = vertex->GetPoint();
      // A vertex without a point is placed at the origin.
      pseudoVertex->SetMathPoint(point ? point->GetMathPoint() : KyrMathPoint(0.0, 0.0, 0.0));
      pseudoVertex->SetCellManifolds(around);
      pseudoVertex->SetId(vertex);
      AddPseudovertex(pseudoVertex);
    }
  } catch (KyrError& error) {
    // A not-yet-built error is passed on so that it is not mistaken for an ordinary failure; other
    // KyrError exceptions are flushed and become KYR_E_FAIL.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KYR_E_FAIL;
  }
  return KYR_S_OK;
}
