/*
 * Turns a cell manifold whose faces all lie on one plane, sphere, cylinder, cone or torus into a
 * declarative manifold of the output live body that carries the surface's parameters. The
 * one-argument form classifies the surface and builds the result for each kind; the two forms with
 * candidates merge planes only, and hand other surfaces or too short a candidate collection to it.
 * One of them finds neighbours by propagating over the body's faces, the other by comparing
 * surfaces and grouping by shared border edges, and both finish in CreatePlaneOf. Both also change
 * the caller's collection, dropping entries they find already taken by a declarative manifold.
 */
#include "KyrCanonicRecognizer.h"

#include <cmath>
#include <memory>
#include <set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"

KYR_DEFINE_POOL(KyrCanonicRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrCanonicRecognizer, KyrDeclarativeManifoldAgent,
                          new KyrCanonicRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCanonicRecognizer)

namespace {
// These codes are what IsATypeOf expects; they are separate from the kind numbers 1 to 5 that
// CanonicalKindOf returns and the switch below uses.
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kSphereType = 0x6052005;
constexpr unsigned kConeType = 0x6053005;
constexpr unsigned kTorusType = 0x6054005;
// Must stay equal to what CanonicalKindOf returns for a plane, since both merging forms test
// against it.
constexpr int kPlaneKind = 1;

// The border edges of the faces of `manifold` (each once).
std::set<KyrEdge*> BorderEdgesOf(KyrCellManifold* manifold) {
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(manifold, edges);
  // The set is ordered by pointer value, so its order can differ between runs; the callers use
  // only membership and emptiness.
  return std::set<KyrEdge*>(edges.begin(), edges.end());
}

// Whether the border edges of every cell manifold of `manifolds` share one edge; false for an
// empty list. A null entry is invalid data.
bool AreConnectedBySameEdges(const KyrListPtrKyrCellManifold& manifolds) {
  if (manifolds.Size() == 0) return false;
  // Running intersection: an edge must border every entry to survive. With borders {a, b}, {b, c}
  // and {c, d} it goes {a, b}, {b}, {} and the answer is false, although each entry touches the
  // next.
  std::set<KyrEdge*> common;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (manifolds[i] == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    const std::set<KyrEdge*> own = BorderEdgesOf(manifolds[i]);
    // The first entry seeds the intersection; starting from the empty set would leave it empty for
    // good.
    if (i == 1) {
      common = own;
      continue;
    }
    std::set<KyrEdge*> kept;
    for (KyrEdge* edge : common)
      if (own.count(edge)) kept.insert(edge);
    common.swap(kept);
  }
  return !common.empty();
}

// Splits `manifolds` into groups connected through shared border edges, in order of first
// appearance.
std::vector<KyrListPtrKyrCellManifold> ConnectedGroups(const KyrListPtrKyrCellManifold& manifolds) {
  const int n = manifolds.Size();
  std::vector<std::set<KyrEdge*>> edges;
  // List positions start at 1 and vector indices at 0, so edges[k] belongs to manifolds[k + 1];
  // the Append below makes the same shift.
  for (int i = 1; i <= n; ++i) edges.push_back(BorderEdgesOf(manifolds[i]));
  // -1 marks an entry not reached yet; any other value is the index of its group in `groups`.
  std::vector<int> group(static_cast<size_t>(n), -1);
  std::vector<KyrListPtrKyrCellManifold> groups;
  // Each entry still unreached opens a group, and a depth-first walk fills it, so connection is
  // transitive: borders {a, b}, {b, c} and {x} give one group of the first two entries and a
  // second group of the third.
  for (int start = 0; start < n; ++start) {
    if (group[static_cast<size_t>(start)] >= 0) continue;
    const int id = static_cast<int>(groups.size());
    groups.emplace_back();
    std::vector<int> pending = {start};
    group[static_cast<size_t>(start)] = id;
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      groups.back().Append(manifolds[at + 1]);
      for (int other = 0; other < n; ++other) {
        if (group[static_cast<size_t>(other)] >= 0) continue;
        bool touches = false;
        for (KyrEdge* edge : edges[static_cast<size_t>(at)])
          if (edges[static_cast<size_t>(other)].count(edge)) {
            touches = true;
            break;
          }
        if (!touches) continue;
        // Marked when pushed, not when popped, so an entry that touches several members of the
        // group is appended once.
        group[static_cast<size_t>(other)] = id;
        pending.push_back(other);
      }
    }
  }
  return groups;
}

// The surface under the first cell of `manifold` (null when it has none or it is no face).
KyrSurface* FirstSurfaceOf(KyrCellManifold* manifold) {
  // Only the first cell is consulted. The merging forms judge a cell manifold by it, while the
  // one-argument form compares the surfaces of the cells one by one.
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  return cells.Size() > 0 ? KyrGMTessformUtilities::RetrieveUnderlyingSurface(cells[1]) : nullptr;
}
}  // namespace

KyrCanonicRecognizer::KyrCanonicRecognizer() : KyrRecognizerBase("KyrCanonicRecognizer") {}

// For derived recognizers, which pass their own name through to the common base.
KyrCanonicRecognizer::KyrCanonicRecognizer(const char* name) : KyrRecognizerBase(name) {}

KyrCanonicRecognizer::~KyrCanonicRecognizer() = default;

// For example (0, 3, 4) has square norm 25, so it is scaled by 0.2 to (0, 0.6, 0.8).
KyrMathVector KyrCanonicRecognizer::UnitNormal(const KyrMathVector& normal) {
  const double square = normal.SquareNorm();
  if (square == 1.0) return normal;
  // Scaling a zero vector would multiply 0 by infinity and give NaN components.
  if (square == 0.0) return KyrMathVector(1.0, 0.0, 0.0);
  return normal * (1.0 / std::sqrt(square));
}

int KyrCanonicRecognizer::CanonicalKindOf(const KyrSurface* surface) {
  if (surface == nullptr) return 0;
  if (surface->IsATypeOf(kPlaneType)) return 1;
  if (surface->IsATypeOf(kSphereType)) return 2;
  if (surface->IsATypeOf(kCylinderType)) return 3;
  if (surface->IsATypeOf(kConeType)) return 4;
  if (surface->IsATypeOf(kTorusType)) return 5;
  return 0;
}

bool KyrCanonicRecognizer::IsSameGeometry(KyrSurface* reference, KyrSurface* other) {
  if (reference == nullptr || other == nullptr) return false;
  if (reference == other) return true;
  // Two null casts mean that neither surface is a plane; exactly one means a plane against another
  // kind, which never matches.
  auto* first = dynamic_cast<KyrPlane*>(reference);
  auto* second = dynamic_cast<KyrPlane*>(other);
  if (first == nullptr && second == nullptr)
    // Other canonical surfaces: the surface's own exact-image test under the identity.
    return KyrIsAnExactImage(*reference, *other, KyrMathTransformation());
  if (first == nullptr || second == nullptr) return false;
  KyrGeoFactory* factory = first->GetFactory();
  const double resolution =
      factory != nullptr ? factory->GetResolution() : KyrTolerance::kDefaultResolution;
  const KyrMathVector a = UnitNormal(first->GetNormal());
  const KyrMathVector b = UnitNormal(second->GetNormal());
  // For unit vectors the norm of the cross product is the sine of their angle, so opposite normals
  // pass as well as equal ones: a plane matches itself turned over.
  if ((a ^ b).Norm() > resolution) return false;
  // Distance of the second origin from the first plane, along the unit normal. With a = (0, 0, 1)
  // and origins (0, 0, 5) and (7, 2, 5) the difference (7, 2, 0) gives 0, so a sideways shift of
  // the origin does not count.
  return std::fabs((second->GetOrigin() - first->GetOrigin()).Dot(a)) <= resolution;
}

// Origin and normal come from `planar` alone, however many entries `manifolds` has; merged
// neighbours do not shift the plane.
KyrDeclarativeManifold* KyrCanonicRecognizer::CreatePlaneOf(KyrLiveBody* live,
                                                            KyrCellManifold* planar,
                                                            KyrListPtrKyrCellManifold& manifolds) {
  auto* plane = dynamic_cast<KyrPlane*>(FirstSurfaceOf(planar));
  KyrPlaneManifold* created = live->CreatePlaneManifold();
  if (created == nullptr) return nullptr;
  const KyrMathPoint origin = plane != nullptr ? plane->GetOrigin() : KyrMathPoint();
  const KyrMathVector normal =
      UnitNormal(plane != nullptr ? plane->GetNormal() : KyrMathVector());
  created->Init(manifolds, origin, normal);
  return created;
}

KyrDeclarativeManifold* KyrCanonicRecognizer::CreateDeclaratifManifold(KyrCellManifold* manifold) {
  if (manifold == nullptr) return nullptr;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  KyrSurface* reference = nullptr;
  bool success = true;
  for (int i = 1; i <= cells.Size() && success; ++i) {
    KyrSurface* surface = KyrGMTessformUtilities::RetrieveUnderlyingSurface(cells[i]);
    if (surface == nullptr) return nullptr;
    // Later surfaces are compared with the first one, not with their predecessor, so small
    // deviations within the resolution cannot add up along the cells.
    if (reference == nullptr) reference = surface;
    if (CanonicalKindOf(surface) == 0 || !IsSameGeometry(reference, surface)) success = false;
  }
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(GetOutputBody());
  // `reference` is still null when the manifold has no cells, so that case ends here too.
  if (!success || live == nullptr || reference == nullptr) return nullptr;
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  switch (CanonicalKindOf(reference)) {
    case kPlaneKind:
      return CreatePlaneOf(live, manifold, one);
    case 2: {  // sphere
      auto* sphere = dynamic_cast<KyrSphere*>(reference);
      // The cast is tested before the creation, so no manifold is created that could not then be
      // initialised.
      KyrSphereManifold* created = sphere ? live->CreateSphereManifold() : nullptr;
      if (created != nullptr) created->Init(one, sphere->GetOrigin(), sphere->GetRadius());
      return created;
    }
    case 3: {  // cylinder
      auto* cylinder = dynamic_cast<KyrCylinderSurface*>(reference);
      KyrCylinderManifold* created = cylinder ? live->CreateCylinderManifold() : nullptr;
      if (created != nullptr)
        created->Init(
            one,
            KyrMathLine(cylinder->GetOrigin(), KyrMathDirection(cylinder->GetThirdDirection())),
            cylinder->GetRadius());
      return created;
    }
    case 4: {  // cone: its axis moved to the apex, and its angle from the base plane
      auto* cone = dynamic_cast<KyrCone*>(reference);
      KyrConeManifold* created = cone ? live->CreateConeManifold() : nullptr;
      if (created != nullptr) {
        KyrMathAxis axis;
        axis.Set(cone->GetApex(), cone->GetFirstDirection(), cone->GetSecondDirection(),
                 cone->GetThirdDirection());
        created->Init(one, axis, cone->GetBaseAngle());
      }
      return created;
    }
    case 5: {  // torus
      auto* torus = dynamic_cast<KyrTorusSurface*>(reference);
      KyrTorusManifold* created = torus ? live->CreateTorusManifold() : nullptr;
      if (created != nullptr) {
        KyrMathAxis axis;
        torus->GetAxisSystem(axis);
        created->Init(one, axis, torus->GetMajorRadius(), torus->GetMinorRadius());
      }
      return created;
    }
    default:
      return nullptr;
  }
}

KyrDeclarativeManifold* KyrCanonicRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>& candidates) {
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(GetOutputBody());
  // A cell manifold that already has a declarative manifold is turned away here, before any
  // merging.
  if (live == nullptr || manifold == nullptr || manifold->GetDeclarativeManifold() != nullptr)
    return nullptr;
  KyrListPtrKyrCellManifold merged;
  merged.Append(manifold);
  // Position 1 stays `manifold`; position 2 is filled for one adjacency test at a time and emptied
  // again.
  KyrListPtrKyrCellManifold pair;
  pair.Append(manifold);
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  if (cells.Size() == 0) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (dynamic_cast<KyrFace*>(cells[1]) == nullptr) return nullptr;
  KyrSurface* surface = KyrGMTessformUtilities::RetrieveUnderlyingSurface(cells[1]);
  if (surface == nullptr || CanonicalKindOf(surface) != kPlaneKind || candidates.Size() < 2)
    return CreateDeclaratifManifold(manifold);

  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrBody* body = live->GetBody();
  KyrListPtrKyrFace reached;
  KyrTopData data(GetConfig());
  // Without a body there is no propagation: `reached` stays empty and the plane covers `manifold`
  // alone.
  std::unique_ptr<KyrTopPropagationFace> propagation(
      body != nullptr ? KyrCreatePropagationFace(GetFactory(), &data, body, &faces) : nullptr);
  if (propagation != nullptr) {
    try {
      KyrShell* shell = KyrTopTools::GetShell(body, cells[1]);
      propagation->SetPredefinedShell(shell);
      // Only the neighbouring faces on the start face's surface.
      propagation->SetCellManifoldCreationRule(1, 0);
      propagation->Run();
      propagation->GetPropagatedFaces(reached);
    } catch (KyrError& error) {
      // Not-yet-built errors go on to the caller. Others are consumed and the faces gathered so
      // far dropped, so a failed run merges nothing and `manifold` still gets its own plane.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      reached.RemoveAll();
    }
  }
  // The order of the faces matters. If they lead to A, then T, which is already taken, then B, A
  // joins at once, T leaves the table, and B joins only if it shares a border edge with
  // `manifold`.
  bool beyondTaken = false;
  for (int i = 1; i <= reached.Size(); ++i) {
    KyrCellManifold* met = reached[i] != nullptr ? live->GetCellManifoldFromCell(reached[i]) : nullptr;
    if (met == nullptr) continue;
    if (met->GetDeclarativeManifold() != nullptr) {
      candidates.Remove(met);
      beyondTaken = true;
      continue;
    }
    if (!candidates.Contains(met)) continue;
    if (!beyondTaken) {
      merged.Append(met);
      continue;
    }
    pair.Append(met);
    if (AreConnectedBySameEdges(pair)) merged.Append(met);
    pair.RemovePosition(2);
  }
  return CreatePlaneOf(live, manifold, merged);
}

KyrDeclarativeManifold* KyrCanonicRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifold& candidates) {
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(GetOutputBody());
  if (live == nullptr || manifold == nullptr) return nullptr;
  KyrSurface* surface = FirstSurfaceOf(manifold);
  if (surface == nullptr || CanonicalKindOf(surface) != kPlaneKind || candidates.Size() < 2)
    return CreateDeclaratifManifold(manifold);
  KyrListPtrKyrCellManifold kept;
  kept.Append(manifold);
  // Walking backwards keeps the positions still to visit valid after a removal. Matches are
  // therefore kept in reverse: candidates A, B, C on the plane give `manifold`, C, B, A.
  for (int i = candidates.Size(); i >= 1; --i) {
    KyrCellManifold* entry = candidates[i];
    if (entry == nullptr || entry->GetDeclarativeManifold() != nullptr) {
      candidates.RemovePosition(i);
      continue;
    }
    // Already the first entry of `kept`; appending it again would list it twice.
    if (entry == manifold) continue;
    KyrSurface* other = FirstSurfaceOf(entry);
    if (other != nullptr && (other == surface || IsSameGeometry(surface, other))) kept.Append(entry);
  }
  KyrListPtrKyrCellManifold result;
  if (kept.Size() < 2) {
    result = kept;
  } else {
    const std::vector<KyrListPtrKyrCellManifold> groups = ConnectedGroups(kept);
    if (groups.size() == 1) {
      result = groups.front();
    } else {
      // Coplanar entries that no chain of shared edges links to `manifold` are left out of the
      // result but remain in `candidates`.
      for (const KyrListPtrKyrCellManifold& group : groups)
        if (group.Locate(manifold) != 0) {
          result = group;
          break;
        }
    }
  }
  return CreatePlaneOf(live, manifold, result);
}
