// The closed surfaces of the geometric simplifier: whether faces cover a whole period of their
// surface, the split of a face group whose closed surfaces cannot all be one, and the rotation
// of closed surfaces that puts a component's faces on one surface whose seam clears them. The
// merge of parameter ranges is a step marker of the face pass.

#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIdenticalSurSur.h"
#include "KyrListTypes.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyCloseRotateOperator.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyManager.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSimplifyTolerantSurfacesOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

using KyrSimplifyMergeCells::BoundaryCells;
using KyrSimplifyMergeCells::BoundedCells;
using KyrSimplifyMergeCells::KeyOf;

namespace {

constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kConeType = 0x6053005;

KyrSurface* SupportOf(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return impl ? impl->GetSurface() : nullptr;
}

KyrSurLimits BoxOf(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
  return box ? *box : KyrSurLimits();
}

double AreaOf(const KyrSurLimits& box) {
  if (box.IsEmpty()) return 0.0;
  double uMin = 0, vMin = 0, uMax = 0, vMax = 0;
  box.GetExtremities(uMin, vMin, uMax, vMax);
  return (uMax - uMin) * (vMax - vMin);
}

}  // namespace

int KyrSimplifyGeoOperator::FacesCoverPeriod(KyrGeoFactory* factory, short level, bool closedU,
                                             bool closedV, KyrSurface* surface,
                                             KyrCellTagHashTable* faces,
                                             KyrListPtrKyrCell& seamFaces, KyrCell*& lastFace) {
  lastFace = nullptr;
  if (!surface || !faces) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // 1. The closure tolerance.
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  const double epsilon = tolerance.GetEpsgForRelativeTest() * tolerance.GetResolution();
  KyrSurLimits limits;
  surface->GetLimits(limits);
  // 2. The union of the faces' boxes; the faces of smallest and largest lower bound.
  const bool alongU = closedU;
  KyrSurLimits all;
  KyrCell* first = nullptr;
  double smallest = 0, largest = 0;
  auto lowerOf = [&](const KyrSurLimits& box) {
    return alongU ? box.GetLow().GetU() : box.GetLow().GetV();
  };
  for (int i = 0; i < faces->Size(); ++i) {
    KyrCell* face = faces->Get(i);
    KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
    if (!box || box->IsEmpty()) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    all.SetToUnion(*box);
    if (!closedU && !closedV) continue;
    const double low = lowerOf(*box);
    if (!first || low < smallest) {
      first = face;
      smallest = low;
    }
    if (!lastFace || low > largest) {
      lastFace = face;
      largest = low;
    }
  }
  if (all.IsEmpty()) return 0;
  // 3. Covered in a closed direction.
  double lu, lv, hu, hv, fu, fv, gu, gv;
  limits.GetExtremities(lu, lv, hu, hv);
  all.GetExtremities(fu, fv, gu, gv);
  const bool coveredU = closedU && std::abs((hu - lu) - (gu - fu)) < epsilon;
  const bool coveredV = closedV && std::abs((hv - lv) - (gv - fv)) < epsilon;
  const bool covered = coveredU || coveredV;
  // 4. The faces at the seam.
  if (covered && level >= KyrOrxVersionLevel_DistanceMin_VertexFaceDist) {
    for (int i = 0; i < faces->Size(); ++i) {
      KyrCell* face = faces->Get(i);
      KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
      const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
      if (!box || box->IsEmpty()) continue;
      const double low = coveredU ? box->GetLow().GetU() : box->GetLow().GetV();
      if (std::abs(low - smallest) < epsilon) seamFaces.Append(face);
    }
  }
  // 5.
  if (seamFaces.Size() == 0 && first) seamFaces.Append(first);
  return covered ? 1 : 0;
}

// Whether the faces are connected through the edges they bound in the body (no faces, or one,
// are connected).
bool KyrSimplifyGeoOperator::AreConnected(const std::vector<KyrCell*>& faces) {
  if (faces.size() <= 1) return true;
  std::unordered_set<const void*> members;
  for (KyrCell* face : faces) members.insert(KeyOf(face));
  std::unordered_set<const void*> reached{KeyOf(faces.front())};
  std::deque<KyrCell*> queue{faces.front()};
  while (!queue.empty()) {
    KyrCell* face = queue.front();
    queue.pop_front();
    for (const auto& [edge, side] : BoundaryCells(face)) {
      (void)side;
      for (const auto& bounded : BoundedCells(edge, body))
        if (members.count(KeyOf(bounded.cell)) && reached.insert(KeyOf(bounded.cell)).second)
          queue.push_back(bounded.cell);
    }
  }
  return reached.size() == members.size();
}

// Whether `other` is the surface `reference`: by the tolerant comparison when it takes the pair
// in tolerant mode, else by the identical-surfaces test over `box` (the faces of `other`).
bool KyrSimplifyGeoOperator::SameClosedSurface(KyrSurface* other, KyrSurface* reference,
                                               const KyrSurLimits& box) {
  if (tolerant && equivalenceClasses) {
    KyrTopData data;
    GetTopData(data);
    KyrSimplifyTolerantSurfacesOperator comparison(GetFactory(), &data, equivalenceClasses);
    KyrListPtrKyrSurface pair;
    pair.Append(other);
    pair.Append(reference);
    if (comparison.SetSurfaces(&pair) == 1) {
      comparison.Run();
      return comparison.GetAcceptance(1, nullptr) == 1;
    }
  }
  KyrIdenticalSurSur* identical = nullptr;
  try {
    identical = KyrCreateIdentical(GetFactory(), GetSoftwareConfiguration(), other, reference, 1);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // Kinds the identity test does not handle are not the same surface.
    error.Flush();
    return false;
  }
  if (!identical) return false;
  bool same = false;
  try {
    if (!box.IsEmpty()) identical->SetLimits(other, box);
    identical->Run();
    same = identical->IsIdentical() != 0;
  } catch (...) {
    identical->Remove();
    throw;
  }
  identical->Remove();
  return same;
}

// Sets apart, from a group on closed surfaces that cannot all be one, the faces on the surfaces
// that disagree with the others: one surface at a time is excluded, the one most others refuse
// and whose removal leaves the rest connected first. Null when nothing is split; otherwise the
// new group of the faces set apart (their connected part from the first one), removed from
// `group`.
KyrCellTagHashTable* KyrSimplifyGeoOperator::SplitClosedSurfaceGroup(KyrCellTagHashTable* group) {
  // 1. The surfaces and their boxes.
  std::vector<KyrCell*> faces;
  std::vector<KyrSurface*> surfaces;
  std::vector<KyrSurLimits> boxes;
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    KyrSurface* surface = SupportOf(face);
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    faces.push_back(face);
    std::size_t k = 0;
    while (k < surfaces.size() && surfaces[k] != surface) ++k;
    const KyrSurLimits box = BoxOf(face);
    if (k == surfaces.size()) {
      surfaces.push_back(surface);
      boxes.push_back(box);
    } else if (!box.IsEmpty()) {
      boxes[k].SetToUnion(box);
    }
  }
  if (surfaces.size() < 2) return nullptr;
  std::vector<bool> excluded(surfaces.size(), false);
  auto facesOffExcluded = [&](std::size_t also) {
    std::vector<KyrCell*> kept;
    for (KyrCell* face : faces) {
      KyrSurface* s = SupportOf(face);
      bool out = false;
      for (std::size_t k = 0; k < surfaces.size() && !out; ++k)
        out = surfaces[k] == s && (excluded[k] || k == also);
      if (!out) kept.push_back(face);
    }
    return kept;
  };

  // 2. One surface excluded at a time until one of the others matches all the rest.
  for (;;) {
    std::vector<int> score(surfaces.size(), 0);
    bool agreed = false;
    for (std::size_t i = 0; i < surfaces.size() && !agreed; ++i) {
      if (excluded[i]) continue;
      bool all = true;
      for (std::size_t j = 0; j < surfaces.size(); ++j) {
        if (j == i || excluded[j]) continue;
        if (!SameClosedSurface(surfaces[j], surfaces[i], boxes[j])) {
          ++score[j];
          all = false;
        }
      }
      agreed = all;
    }
    if (agreed) break;
    for (std::size_t k = 0; k < surfaces.size(); ++k)
      if (!excluded[k] && score[k] > 0 && AreConnected(facesOffExcluded(k))) score[k] += 1000;
    int chosen = -1;
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
      if (excluded[k]) continue;
      if (chosen < 0 || score[k] > score[chosen] ||
          (score[k] == score[chosen] && AreaOf(boxes[k]) < AreaOf(boxes[chosen])))
        chosen = static_cast<int>(k);
    }
    // Every surface refused by none cannot be: the loop above agreed on one.
    if (chosen < 0) return nullptr;
    excluded[chosen] = true;
  }

  // 3. The faces on the excluded surfaces.
  std::vector<KyrCell*> apart;
  const std::vector<KyrCell*> left = facesOffExcluded(surfaces.size());
  {
    std::unordered_set<const void*> leftKeys;
    for (KyrCell* face : left) leftKeys.insert(KeyOf(face));
    for (KyrCell* face : faces)
      if (!leftKeys.count(KeyOf(face))) apart.push_back(face);
  }
  if (apart.empty()) return nullptr;

  // 4. A rotation of the first surface that clears its seam leaves the group whole.
  if (level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface_ZKH) {
    KyrSurface* first = SupportOf(faces.front());
    KyrSurface* canonical = first->GetCanonicalSurface();
    if (canonical && (canonical->IsATypeOf(kCylinderType) || canonical->IsATypeOf(kConeType))) {
      KyrListPtrKyrSurface supports;
      std::vector<KyrSurLimits> faceBoxes;
      faceBoxes.reserve(faces.size());
      KyrRawCollPV boxPointers;
      for (KyrCell* face : faces) {
        supports.Append(SupportOf(face));
        faceBoxes.push_back(BoxOf(face));
      }
      for (KyrSurLimits& box : faceBoxes) boxPointers.Append(&box);
      double seam = 0.0;
      unsigned char found = 0;
      KyrSimplifyCloseRotateOperator::FindSeamParameter(this, first, supports, boxPointers, seam,
                                                        found);
      if (found) return nullptr;
    }
  }

  // 5. The connected part of the first face set apart.
  if (apart.size() >= 2) {
    std::unordered_set<const void*> members;
    for (KyrCell* face : apart) members.insert(KeyOf(face));
    std::unordered_set<const void*> reached{KeyOf(apart.front())};
    std::vector<KyrCell*> part;
    std::deque<KyrCell*> queue{apart.front()};
    while (!queue.empty()) {
      KyrCell* face = queue.front();
      queue.pop_front();
      part.push_back(face);
      for (const auto& [edge, side] : BoundaryCells(face)) {
        (void)side;
        for (const auto& bounded : BoundedCells(edge, body))
          if (members.count(KeyOf(bounded.cell)) && reached.insert(KeyOf(bounded.cell)).second)
            queue.push_back(bounded.cell);
      }
    }
    apart = part;
  }

  // 6. The faces left in the group must stay connected.
  std::vector<KyrCell*> remaining;
  {
    std::unordered_set<const void*> apartKeys;
    for (KyrCell* face : apart) apartKeys.insert(KeyOf(face));
    for (KyrCell* face : faces)
      if (!apartKeys.count(KeyOf(face))) remaining.push_back(face);
  }
  if (level >= KyrOrxVersionLevel_PolarExtremum_MaxLimits && !AreConnected(remaining))
    return nullptr;

  // 7. The new group; the edges between it and the rest no longer vanish.
  auto* split = new KyrCellTagHashTable(static_cast<int>(apart.size()) + 2);
  for (KyrCell* face : apart) {
    split->Insert(face);
    group->Remove(face);
  }
  if (!wholeBody && vanishing && *vanishing) {
    std::unordered_map<const void*, std::pair<KyrCell*, int>> bounds;
    for (KyrCell* face : apart) {
      std::unordered_set<const void*> seen;
      for (const auto& [edge, side] : BoundaryCells(face)) {
        (void)side;
        if (!seen.insert(KeyOf(edge)).second) continue;
        auto& entry = bounds[KeyOf(edge)];
        entry.first = edge;
        ++entry.second;
      }
    }
    for (const auto& [key, entry] : bounds)
      if (entry.second == 1 && (*vanishing)->Locate(entry.first)) (*vanishing)->Remove(entry.first);
  }
  return split;
}

// The faces of `cells` moved onto one new surface: their first surface turned about its axis so
// that its seam falls in the largest gap between the faces (in its parameters). Null when no
// such gap exists, when a p-curve bounds two faces of the component, or when a face's surface
// is not the turned surface over the face's box or the face does not lie within the turned
// surface's limits (the turned surface is then removed). The faces on one surface share its
// replacement; a face whose map differs from the first one's has its p-curves replaced by their
// images under its own map.
KyrSurface* KyrSimplifyGeoOperator::RotateClosedSurfaces(KyrCellTagHashTable& cells) {
  // 1. Per face: its surface, its box widened by its p-curves, its p-curves.
  struct FaceUse {
    KyrCell* face;
    KyrSurface* surface;
    KyrSurLimits box;
    std::vector<KyrPCurve*> pcurves;
  };
  std::vector<FaceUse> uses;
  std::unordered_set<const KyrPCurve*> pcurves;
  bool distinct = true;
  for (int i = 0; i < cells.Size(); ++i) {
    KyrCell* face = cells.Get(i);
    KyrSurface* surface = SupportOf(face);
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    FaceUse use{face, surface, BoxOf(face)};
    for (const auto& [edgeCell, side] : BoundaryCells(face)) {
      (void)side;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
      if (!edge) continue;
      KyrCrvParam start, end;
      KyrPCurve* pcurve =
          edge->GetGeometryOnFace(static_cast<KyrFace*>(face), 2, nullptr, &start, &end);
      if (!pcurve) continue;
      if (!pcurves.insert(pcurve).second) distinct = false;
      use.pcurves.push_back(pcurve);
      // The box of the p-curve over the stretch of the edge (the p-curves of this platform are
      // unbounded).
      const bool forward = start.GetParam() <= end.GetParam();
      KyrSurLimits covered;
      pcurve->GetSurLimits(KyrCrvLimits(forward ? start : end, forward ? end : start), covered);
      if (use.box.IsEmpty())
        use.box = covered;
      else
        use.box.SetToUnion(covered);
    }
    uses.push_back(use);
  }
  if (!distinct || uses.empty()) return nullptr;

  // 2. Where the seam of the first surface clears the faces, and that surface turned there.
  KyrSurface* first = uses.front().surface;
  KyrListPtrKyrSurface supports;
  KyrRawCollPV boxPointers;
  for (FaceUse& use : uses) {
    supports.Append(use.surface);
    boxPointers.Append(&use.box);
  }
  double seam = 0.0;
  unsigned char found = 0;
  KyrSimplifyCloseRotateOperator::FindSeamParameter(this, first, supports, boxPointers, seam,
                                                    found);
  if (!found) return nullptr;
  KyrGeoFactory* factory = GetFactory();
  KyrSurface* rotated =
      KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(factory, level, first, seam);
  if (!rotated) return nullptr;

  // 3. Every face's surface is the turned surface over the face's box.
  KyrSurLimits limits;
  rotated->GetLimits(limits);
  double uMin = 0, vMin = 0, uMax = 0, vMax = 0;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  const double period = uMax - uMin;
  const double tau = factory->GetTolerance().GetResolution();
  std::vector<KyrMathTransformation2D> maps;
  maps.reserve(uses.size());
  auto refuse = [&] {
    factory->Remove(rotated);
    return static_cast<KyrSurface*>(nullptr);
  };
  for (const FaceUse& use : uses) {
    KyrIdenticalSurSur* identical = nullptr;
    try {
      identical = KyrCreateIdentical(factory, GetSoftwareConfiguration(), use.surface, rotated, 1);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      // Kinds the identity test does not handle are not the same surface.
      error.Flush();
      return refuse();
    }
    if (!identical) return refuse();
    bool same = false;
    try {
      if (!use.box.IsEmpty()) identical->SetLimits(use.surface, use.box);
      identical->Run();
      same = identical->IsIdentical();
      if (same) {
        // The map of the identity test is the same for every part of the surface: the face
        // is brought inside the turned surface's limits by whole turns; a face that no turn
        // brings inside straddles the new seam.
        const KyrMathTransformation2D map = identical->GetTransformation(use.surface);
        same = false;
        for (const int turns : {0, -1, 1, -2, 2}) {
          const KyrMathTransformation2D shifted(map.GetCoefficient(0, 0), map.GetCoefficient(0, 1),
                                                map.GetCoefficient(1, 0), map.GetCoefficient(1, 1),
                                                map.GetTranslation().GetU() + turns * period,
                                                map.GetTranslation().GetV());
          if (limits.IsContaining(use.box, shifted, 0.0, 0.0, tau)) {
            maps.push_back(shifted);
            same = true;
            break;
          }
        }
      }
    } catch (...) {
      identical->Remove();
      factory->Remove(rotated);
      throw;
    }
    identical->Remove();
    if (!same) return refuse();
  }

  // 4. The replacements: each surface by the turned one, with the map of its first face.
  std::unordered_map<const KyrSurface*, std::size_t> firstUse;
  for (std::size_t k = 0; k < uses.size(); ++k) {
    auto [at, inserted] = firstUse.emplace(uses[k].surface, k);
    if (inserted) {
      manager->Add(static_cast<KyrOrxObject*>(uses[k].surface),
                   static_cast<KyrOrxObject*>(rotated));
      manager->SetTransfoUV(uses[k].surface, maps[k]);
      continue;
    }
    // A later face on the same surface with the same map is carried by that replacement; with
    // another map its p-curves get images of their own, made with that map.
    if (maps[k] == maps[at->second]) continue;
    KyrSimplifyManager local(GetSoftwareConfiguration());
    local.SetTargetFactory(factory);
    for (KyrPCurve* pcurve : uses[k].pcurves)
      local.Add(static_cast<KyrOrxObject*>(pcurve), static_cast<KyrOrxObject*>(nullptr));
    local.Add(static_cast<KyrOrxObject*>(uses[k].surface), static_cast<KyrOrxObject*>(rotated));
    local.SetTransfoUV(uses[k].surface, maps[k]);
    local.Run();
    for (KyrPCurve* pcurve : uses[k].pcurves) {
      KyrOrxObject* image = local.ReadImage(static_cast<KyrOrxObject*>(pcurve));
      if (!image) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      manager->Add(static_cast<KyrOrxObject*>(pcurve), image);
      if (const KyrMathTransformation1D* w = local.RetrieveTransfoW(pcurve))
        manager->SetTransfoW(pcurve, *w);
    }
  }
  // 5.
  return rotated;
}
