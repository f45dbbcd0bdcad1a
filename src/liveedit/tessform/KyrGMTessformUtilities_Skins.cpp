// Smooth runs of edges, smooth skins and the convexity of matter.

#include <climits>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Surface type identifiers for IsATypeOf. The fillet type serves AreSmoothlyConnectedByFillets;
// the other three are the surfaces on which MatterConvexity can place a centre or an axis.
constexpr unsigned kFilletSurfaceType = 0x6060004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kSphereType = 0x6052005;
constexpr unsigned kConeType = 0x6053005;

using KyrGMTessformUtilitiesShared::Invalid;

// The continuity (1 sharp, 2 smooth) of the two edges at their common vertex `vertex`.
short SharpnessAtVertex(KyrVertex* vertex, KyrEdge* first, KyrEdge* second) {
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  // 0 is neither sharp nor smooth. The callers compare with 2, so an unevaluated vertex breaks a
  // run just as a sharp one does.
  if (!vq) return 0;
  short continuity = 0;
  vq->EvalSharpness(first, second, continuity, nullptr, nullptr, nullptr, 0.0087266463, 1);
  return continuity;
}
}  // namespace

// Cuts each connected chain into runs at its non-smooth vertices by walking from the first edge
// towards both ends. The runs appended to groups are allocated here and pass to the caller.
void KyrGMTessformUtilities::GetGroupsOfSmoothConnexEdges(KyrSoftwareConfiguration* configuration,
                                                          KyrBody* body,
                                                          const KyrListPtrKyrEdge& edges,
                                                          KyrListPtrListPOfKyrEdge& groups) {
  if (!body) Invalid(__LINE__);
  KyrListPtrListPOfKyrEdge chains;
  GetGroupsOfConnexEdges(edges, *body, chains);
  for (KyrListPtrKyrEdge* chain : chains) {
    if (!chain || chain->Size() == 0 || !(*chain)[1]) continue;
    KyrEdge* e0 = (*chain)[1];
    KyrVertex *v0 = nullptr, *v1 = nullptr;
    e0->GetVertices(&v0, &v1);
    if (!v0 || !v1) continue;
    // Each side holds an edge still to be walked from and the vertex to leave it by. Both start on
    // e0, with opposite vertices.
    KyrEdge* current[2] = {e0, e0};
    KyrVertex* next[2] = {v0, v1};
    int flag = 1;
    auto* run = new KyrListPtrKyrEdge;
    while ((current[0] && next[0]) || (current[1] && next[1])) {
      // Side 1 goes first. The preferred side is given by flag, and the other takes over once the
      // preferred one has no edge or vertex left.
      const int side = current[flag] && next[flag] ? flag : 1 - flag;
      KyrEdge* e = current[side];
      KyrVertex* v = next[side];
      // The only other edge of the chain at v.
      KyrListPtrKyrEdge adjacent;
      GetAdjacentEdges(configuration, *e, *body, adjacent);
      KyrEdge* n = nullptr;
      int found = 0;
      for (KyrEdge* candidate : adjacent) {
        if (!candidate || candidate == e || chain->Locate(candidate) == 0) continue;
        KyrVertex *s = nullptr, *t = nullptr;
        candidate->GetVertices(&s, &t);
        if (s != v && t != v) continue;
        n = candidate;
        ++found;
      }
      // At a branch, where two or more chain edges meet e at v, no continuation is chosen: the
      // side stops as it would at a free end.
      if (found != 1) n = nullptr;
      KyrVertex* w = nullptr;
      bool smooth = false;
      if (n) {
        KyrVertex *s = nullptr, *t = nullptr;
        n->GetVertices(&s, &t);
        if (s && t) {
          w = s == v ? t : s;
          smooth = SharpnessAtVertex(v, e, n) == 2;
        }
      }
      // e0 is left once from each side but belongs in the run once.
      if (!(e == e0 && run->Size() > 0)) run->Append(e);
      current[side] = n;
      next[side] = w;
      // The first break only turns the walk to side 0, as the run can still grow from e0 the other
      // way. For e1-e2-e3 starting at e2, with a sharp vertex between e2 and e3, side 1 stops at
      // e3, side 0 adds e1 and closes {e2, e1}, then side 1 resumes with e3 as a run of its own.
      if (!smooth) {
        if (flag == 1) {
          flag = 0;
        } else {
          groups.Append(run);
          run = new KyrListPtrKyrEdge;
        }
      }
      // The two sides meet. The edge just reached ends the walk; the edge the other side had
      // reached but not walked from would be lost: it continues the run when the vertex where
      // the sides meet is smooth between the two, else it makes a run of its own.
      if (next[0] && next[0] == next[1]) {
        // In a smooth closed triangle e0, e1, e2, walking e1 reaches e2, whose far vertex is where
        // side 0 still waits. e2 is added here, and the pending edge is e0, already in the run, so
        // the walk ends with all three edges.
        if (n && run->Locate(n) == 0) run->Append(n);
        KyrEdge* pending = current[1 - side];
        if (pending && pending != n && run->Locate(pending) == 0) {
          if (!n || SharpnessAtVertex(next[side], n, pending) != 2) {
            groups.Append(run);
            run = new KyrListPtrKyrEdge;
          }
          run->Append(pending);
        }
        break;
      }
    }
    // A break closes a run and opens a fresh one at once, so the last run is often empty and must
    // not reach groups.
    if (run->Size() > 0)
      groups.Append(run);
    else
      delete run;
  }
  // The chains were only a working copy of the grouping; the runs hold their own lists of edges.
  for (KyrListPtrKyrEdge* chain : chains) delete chain;
}

// The cell manifolds of a skin are those of its faces, each once; a face that no cell manifold
// of the live body holds fails the skin (0x80004005).
long KyrGMTessformUtilities::GetSmoothSkins(KyrSoftwareConfiguration* configuration,
                                            KyrGeoFactory* factory,
                                            const KyrListPtrKyrCellManifold& manifolds,
                                            KyrBody* body,
                                            KyrListPtrListPOfKyrCellManifold& skins) {
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!live) return 0x80004005L;
  KyrListPtrKyrFace faces;
  GetFaces(manifolds, faces);
  KyrListPtrListPOfKyrFace faceSkins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, faceSkins);
  long status = 0;
  for (KyrListPtrKyrFace* skin : faceSkins) {
    if (status != 0) break;
    auto* list = new KyrListPtrKyrCellManifold;
    // Appended before it is filled, so the lists stay in step with the face skins and a null skin
    // gives an empty list.
    skins.Append(list);
    if (!skin) continue;
    for (KyrFace* face : *skin) {
      KyrCellManifold* manifold = face ? live->GetCellManifoldFromCell(face) : nullptr;
      if (!manifold) {
        status = 0x80004005L;
        // The remaining faces of the failing skin are still handled; the outer loop then stops
        // before the next skin. If the second of three skins fails, skins gains two lists, the
        // second without the unheld face, and they remain the caller's.
        continue;
      }
      if (list->Locate(manifold) == 0) list->Append(manifold);
    }
  }
  for (KyrListPtrKyrFace* skin : faceSkins) delete skin;
  return status;
}

// Looks for a counterexample: a face adjacent to both, listed in fillets, whose surface is not of
// the fillet type. The answer is therefore also true when the two faces have no such common
// neighbour, or when an argument is null.
bool KyrGMTessformUtilities::AreSmoothlyConnectedByFillets(KyrBody* body, KyrFace* first,
                                                           KyrFace* second,
                                                           const KyrListPtrKyrFace& fillets) {
  if (body == nullptr || first == nullptr || second == nullptr) return true;
  KyrListPtrKyrFace one, other, aroundFirst, aroundSecond;
  one.Append(first);
  other.Append(second);
  GetAdjacentFaces(one, *body, aroundFirst);
  GetAdjacentFaces(other, *body, aroundSecond);
  for (KyrFace* common : aroundFirst) {
    if (common == nullptr || aroundSecond.Locate(common) == 0 || fillets.Locate(common) == 0)
      continue;
    KyrSurface* surface = common->GetSurface();
    if (surface != nullptr && !surface->IsATypeOf(kFilletSurfaceType)) return false;
  }
  return true;
}

// Asks the fillet or chamfer utilities when the manifold is one of those bones, and otherwise
// derives the sign from the face's own surface. 0 means that no convexity could be determined.
int KyrGMTessformUtilities::MatterConvexity(KyrDeclarativeManifold* manifold, KyrBody* body,
                                            KyrFace* face,
                                            KyrSoftwareConfiguration* configuration) {
  // Without a configuration the level is the highest possible, so both level tests below choose
  // the newer behaviour.
  const int level = configuration ? configuration->GetOrxLevel("") : INT_MAX;
  short surfaceOrientation = 1;
  KyrSurface* surface = face ? face->GetSurface(&surfaceOrientation) : nullptr;
  if (manifold && body) {
    if (KyrBoneFillet* fillet = manifold->GetAsBoneFillet()) {
      const int convexity = KyrGMLiveFilletUtilities::GetFilletBoneConvexity(
          *fillet, *body, nullptr, level < KyrOrxVersionLevel_FilletRecog_EvalConvexity);
      // A zero is signalled but still returned; there is no fallback to the surface computation.
      if (convexity == 0) KyrOrxnull(__FILE__, __LINE__);
      return convexity;
    }
    if (KyrBoneChamfer* chamfer = manifold->GetAsBoneChamfer()) {
      const int convexity =
          KyrGMLiveChamferUtilities::GetChamferBoneConvexity(configuration, *chamfer, *body);
      if (convexity == 0) KyrOrxnull(__FILE__, __LINE__);
      return convexity;
    }
  }
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Other surfaces, a plane for instance, have no centre to compare with. This is an ordinary 0,
  // so KyrOrxnull is not called.
  if (!surface->IsATypeOf(kSphereType) && !surface->IsATypeOf(kCylinderType) &&
      !surface->IsATypeOf(kConeType))
    return 0;
  // The side of the matter: the surface normal at the middle of the face's limits against the
  // centre (of the sphere, or on the axis of the cylinder or cone).
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  auto* elementary = dynamic_cast<KyrElementarySurface*>(surface);
  if (!limits || !elementary) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const KyrSurParam middle = limits->GetParamAt(0.5, 0.5);
  const KyrMathPoint point = surface->EvalPoint(middle);
  KyrMathVector normal(0.0, 0.0, 0.0);
  surface->EvalNormal(middle, normal);
  KyrMathPoint centre = elementary->GetOrigin();
  if (!surface->IsATypeOf(kSphereType)) {
    KyrMathVector axis = elementary->GetThirdDirection();
    // A zero-length direction is replaced before the division by the norm on the next line.
    if (axis.Norm() == 0.0) axis = KyrMathVector(1.0, 0.0, 0.0);
    axis = axis * (1.0 / axis.Norm());
    // Slides the centre along the axis to the height of the point, leaving a purely radial
    // difference. With origin (0,0,0), axis (0,0,1) and point (3,0,5), the dot product is 5, the
    // centre becomes (0,0,5) and the difference (3,0,0).
    centre = centre + axis * (point - centre).Dot(axis);
  }
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  const double epsilon =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  // side is -1 when the normal points away from the centre and 1 when it points towards it. In the
  // example above, normal (1,0,0) gives 3 and so -1.
  const int side = (point - centre).Dot(normal) < epsilon ? 1 : -1;
  // Older levels return before the shell lookup, so the orientations of face and surface play no
  // part in their result.
  if (level < KyrOrxVersionLevel_GMTessform_MatterConvexity) return -side;
  short inShell = 0;
  if (!body || !KyrTopTools::GetShell(body, face, &inShell)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Each orientation can flip the sign: inShell 1, surfaceOrientation -1 and side -1 give 1.
  return inShell * surfaceOrientation * side;
}
