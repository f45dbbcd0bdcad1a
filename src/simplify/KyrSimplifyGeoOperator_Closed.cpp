// The closed surfaces of the geometric simplifier: whether faces cover a whole period of their
// surface, the split of a face group whose closed surfaces cannot all be one, the rotation of
// closed surfaces that puts a component's faces on one surface whose seam clears them (and its
// older form for a single surface), and the merge of the parameter ranges of closed surfaces
// that are one surface into one new surface.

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
#include "KyrMacroPoint.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxComputeAngleScaleSafe.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnSurface.h"
#include "KyrRawColl.h"
#include "KyrSimplifyCloseRotateOperator.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyFaceSurfaces.h"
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
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSimplifyFaceSurfaces::IsCylinderOrCone;
using KyrSimplifyFaceSurfaces::kConeType;
using KyrSimplifyFaceSurfaces::kCylinderType;
using KyrSimplifyFaceSurfaces::SupportOf;
using KyrSimplifyMergeCells::BoundaryCells;
using KyrSimplifyMergeCells::BoundedCells;
using KyrSimplifyMergeCells::KeyOf;

namespace {

KyrSurLimits BoxOf(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
  return box ? *box : KyrSurLimits();
}

const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrTolerance::Default();
}

// `map` with `shift` added to the first translation coefficient (the one of u).
KyrMathTransformation2D ShiftedInU(const KyrMathTransformation2D& map, double shift) {
  return KyrMathTransformation2D(map.GetCoefficient(0, 0), map.GetCoefficient(0, 1),
                                 map.GetCoefficient(1, 0), map.GetCoefficient(1, 1),
                                 map.GetTranslation().GetU() + shift, map.GetTranslation().GetV());
}

void Unite(KyrSurLimits& box, const KyrSurLimits& other) {
  if (other.IsEmpty()) return;
  if (box.IsEmpty())
    box = other;
  else
    box.SetToUnion(other);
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

// The tolerant comparison of `other` with `reference`: -1 when it does not take the pair, else 1
// when it accepts `other` (with `map`, only when it also fills `map` with an acceptable map from
// the parameters of `other` to those of `reference`), 0 otherwise.
int KyrSimplifyGeoOperator::CompareTolerantly(KyrSurface* other, KyrSurface* reference,
                                              KyrMathTransformation2D* map) {
  KyrTopData data;
  GetTopData(data);
  KyrSimplifyTolerantSurfacesOperator comparison(GetFactory(), &data, equivalenceClasses);
  KyrListPtrKyrSurface pair;
  pair.Append(other);
  pair.Append(reference);
  if (comparison.SetSurfaces(&pair) != 1) return -1;
  comparison.Run();
  if (comparison.GetAcceptance(1, nullptr) != 1) return 0;
  if (map && comparison.ComputeTransformation(map, 1, 2, 0, nullptr, nullptr) != 1) return 0;
  return 1;
}

// Whether `other` is the surface `reference`: by the tolerant comparison when it takes the pair
// in tolerant mode, else by the identical-surfaces test over `box` (the faces of `other`).
bool KyrSimplifyGeoOperator::SameClosedSurface(KyrSurface* other, KyrSurface* reference,
                                               const KyrSurLimits& box) {
  if (tolerant && equivalenceClasses) {
    const int tolerantAnswer = CompareTolerantly(other, reference, nullptr);
    if (tolerantAnswer >= 0) return tolerantAnswer == 1;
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
    FaceUse use{face, surface, BoxOf(face), {}};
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
      // Identical surfaces without an affine map between their parameters cannot be turned
      // onto each other.
      same = identical->IsIdentical() && identical->HasTransformation();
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

// Whether `other` is the closed surface `reference`; the map of other's parameters onto the
// reference's, aligned on the reference's period (and, with `facesTest`, bringing `facesBox`
// inside the reference's limits), is given in `transformation`. In tolerant mode the tolerant
// comparison answers when it takes the pair; otherwise the identical-surfaces test does.
int KyrSimplifyGeoOperator::CompareClosedSurfaces(KyrSurface* reference, KyrSurface* other,
                                                  int facesTest, const KyrSurLimits& facesBox,
                                                  KyrMathTransformation2D& transformation) {
  if (!reference || !other) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (tolerant > 1) return 0;
  int answer = 0;
  bool decided = false;
  KyrMathTransformation2D map;
  try {
    // 1. The tolerant comparison, when it takes the pair.
    if (tolerant == 1) {
      if (!equivalenceClasses) {
        KyrOrxnull(__FILE__, __LINE__);
        return 0;
      }
      const int tolerantAnswer = CompareTolerantly(other, reference, &map);
      if (tolerantAnswer >= 0) {
        decided = true;
        answer = tolerantAnswer;
      }
    }
    // 2. The exact test.
    if (!decided) {
      KyrIdenticalSurSur* identical = nullptr;
      try {
        identical =
            KyrCreateIdentical(GetFactory(), GetSoftwareConfiguration(), reference, other, 1);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        // Kinds the identity test does not handle are not the same surface.
        error.Flush();
        return 0;
      }
      if (!identical) return 0;
      try {
        identical->Run();
        if (identical->IsIdentical() && identical->HasTransformation()) {
          map = identical->GetTransformation(other);
          answer = 1;
        }
      } catch (...) {
        identical->Remove();
        throw;
      }
      identical->Remove();
    }
    // 3. The map aligned on the period.
    if (answer == 1) answer = AlignOnPeriod(reference, other, facesTest, facesBox, map);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  if (answer == 1) transformation = map;
  return answer;
}

// Moves the map of other's parameters onto the reference's by whole periods so that other's u
// range falls on the reference's, and, with `facesTest`, so that `facesBox` (in other's
// parameters) lies inside the reference's u range: 1 when it does, 0 when no move of a period
// either way brings it there (or the box is empty).
int KyrSimplifyGeoOperator::AlignOnPeriod(KyrSurface* reference, KyrSurface* other, int facesTest,
                                          const KyrSurLimits& facesBox,
                                          KyrMathTransformation2D& transformation) {
  const KyrTolerance& tolerance = ToleranceOf(GetFactory());
  const double f = tolerance.GetResolution();
  const double q = tolerance.GetParametricMargin();
  // 1. Both ranges in the reference's parameters.
  KyrSurLimits first, second;
  reference->GetLimits(first);
  other->GetLimits(second);
  second.ApplyTransformation2D(transformation);
  double u1min = 0, v1min = 0, u1max = 0, v1max = 0;
  double u2min = 0, v2min = 0, u2max = 0, v2max = 0;
  first.GetExtremities(u1min, v1min, u1max, v1max);
  second.GetExtremities(u2min, v2min, u2max, v2max);
  const double period = u1max - u1min;
  // 2.
  const double threshold = level < KyrOrxVersionLevel_Simplify_SCSWDPR_TighterLowerBound
                               ? 0.0
                               : q * ((u2max - u2min) + f + period);
  // 3. The shift of whole periods; it is measured from the upper end in both cases.
  bool moved = false;
  double value = 0.0;
  if (u2max - u1max > threshold) {
    value = KyrOrxComputeAngleScaleSafe(tolerance, u2max, u1max, period);
    moved = true;
  } else if (u1min - u2min > threshold) {
    value = KyrOrxComputeAngleScaleSafe(tolerance, u2min, u1min, period);
    moved = true;
  }
  if (moved) {
    const double shift = value - u2max;
    if (std::abs(shift) > threshold) transformation = ShiftedInU(transformation, shift);
  }
  // 4.
  if (!facesTest) return 1;
  // 5. The faces must lie in the reference's range, a period either way at most.
  if (facesBox.IsEmpty()) return 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    KyrSurLimits box = facesBox;
    box.ApplyTransformation2D(transformation);
    double ubmin = 0, vbmin = 0, ubmax = 0, vbmax = 0;
    box.GetExtremities(ubmin, vbmin, ubmax, vbmax);
    if (u1min - ubmin <= threshold && ubmax - u1max <= threshold) {
      // The p-curves of the platform take no parameter outside their surface's limits: a box
      // that passes within the threshold is moved inside by what it passes over.
      if (ubmin < u1min && ubmax - ubmin <= period)
        transformation = ShiftedInU(transformation, u1min - ubmin);
      else if (ubmax > u1max && ubmax - ubmin <= period)
        transformation = ShiftedInU(transformation, u1max - ubmax);
      return 1;
    }
    if (attempt < 2)
      transformation = ShiftedInU(transformation, attempt == 0 ? -period : 2 * period);
  }
  return 0;
}

// The box of the faces of the component on `surface`, in its parameters, carried by
// `transformation`: the exact boxes of the faces, with the parameters of the points on that
// surface held by their vertices; below the level of periodic surfaces with shared faces, the
// boxes of the end points of the p-curves bounding those faces.
KyrSurLimits KyrSimplifyGeoOperator::FacesBoxOn(KyrCellTagHashTable& cells, KyrSurface* surface,
                                                const KyrMathTransformation2D& transformation) {
  std::vector<KyrCell*> faces;
  for (int i = 0; i < cells.Size(); ++i)
    if (SupportOf(cells.Get(i)) == surface) faces.push_back(cells.Get(i));
  KyrSurLimits box;
  auto addEnds = [&](KyrPCurve* pcurve, const KyrCrvParam& start, const KyrCrvParam& end) {
    if (!pcurve) return;
    KyrSurLimits ends;
    ends.AddInside(pcurve->EvalParam(start));
    ends.AddInside(pcurve->EvalParam(end));
    Unite(box, ends);
  };
  if (level >= KyrOrxVersionLevel_Simplify_PeriodicsWithSharedFaces) {
    std::unordered_set<const void*> vertices;
    for (KyrCell* face : faces) {
      KyrSurLimits exact;
      KyrTopTools::Get2DExactBoundingBox(static_cast<KyrFace*>(face), exact);
      Unite(box, exact);
      for (const auto& [edgeCell, side] : BoundaryCells(face)) {
        (void)side;
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
        KyrVqVertex *a = nullptr, *b = nullptr;
        if (edge) edge->GetVerticesImpl(&a, &b);
        for (KyrVqVertex* vertex : {a, b}) {
          if (!vertex || !vertices.insert(vertex).second) continue;
          auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
          for (int k = 1; macro && k <= macro->GetNumberOfPoints(); ++k) {
            auto* onSurface = dynamic_cast<KyrPointOnSurface*>(macro->GetPoint(k));
            if (!onSurface || onSurface->GetSurface() != surface) continue;
            KyrSurLimits point;
            point.AddInside(onSurface->GetSurParam());
            Unite(box, point);
          }
        }
      }
    }
  } else if (level < KyrOrxVersionLevel_Simplify_SCSWDPR_TighterLowerBound) {
    try {
      for (KyrCell* face : faces)
        for (const auto& [edgeCell, side] : BoundaryCells(face)) {
          (void)side;
          KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
          if (!edge) continue;
          KyrCrvParam start, end;
          KyrPCurve* pcurve =
              edge->GetGeometryOnFace(static_cast<KyrFace*>(face), 2, nullptr, &start, &end);
          addEnds(pcurve, start, end);
        }
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
  } else {
    for (const PCurveUse& use : CollectPCurves(faces, surface))
      addEnds(use.pcurve, use.start, use.end);
  }
  if (!box.IsEmpty()) box.ApplyTransformation2D(transformation);
  return box;
}

// The faces of the component on closed surfaces that are all one surface of space put on one
// new surface whose u range holds all of them: the first surface turned about its axis so that
// its seam falls in the middle of what the faces leave free of the turn (at their first end
// when they fill it). Every surface whose faces then lie within the new surface's range is
// replaced by it, with its parameter map; null when one surface is not the first one, when the
// faces spread over more than a turn, or when no surface accepts the new one (it is removed).
KyrSurface* KyrSimplifyGeoOperator::MergeClosedParamRanges(
    KyrCellTagHashTable& cells, const std::vector<KyrSurface*>& surfaces) {
  KyrGeoFactory* factory = GetFactory();
  if (surfaces.empty() || !surfaces.front() || !factory || !manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrSurface* first = surfaces.front();
  const std::size_t n = surfaces.size();
  // 1. Every surface is the first one, with the map of its parameters onto the first's.
  std::vector<KyrMathTransformation2D> maps(n);
  for (std::size_t j = 1; j < n; ++j)
    if (!CompareClosedSurfaces(first, surfaces[j], 0, KyrSurLimits(), maps[j])) return nullptr;
  // 2. The faces' box in the first surface's parameters, and each surface's own.
  std::vector<KyrSurLimits> own(n);
  KyrSurLimits faces;
  const KyrMathTransformation2D identity;
  for (std::size_t j = 0; j < n; ++j) {
    own[j] = FacesBoxOn(cells, surfaces[j], identity);
    KyrSurLimits carried = own[j];
    if (!carried.IsEmpty()) carried.ApplyTransformation2D(maps[j]);
    Unite(faces, carried);
  }
  if (faces.IsEmpty()) return nullptr;
  // 3. The new u range: the faces' range with the rest of the turn shared on both sides.
  double u1min = 0, v1min = 0, u1max = 0, v1max = 0;
  double ufmin = 0, vfmin = 0, ufmax = 0, vfmax = 0;
  KyrSurLimits limits;
  first->GetLimits(limits);
  limits.GetExtremities(u1min, v1min, u1max, v1max);
  faces.GetExtremities(ufmin, vfmin, ufmax, vfmax);
  const double spare = (u1max - u1min) - (ufmax - ufmin);
  const double margin = spare > 0 ? spare / 2 : 0.0;
  const double start = ufmin - margin;
  // 4.
  const KyrTolerance& tolerance = ToleranceOf(factory);
  const double f = tolerance.GetResolution();
  const double q = tolerance.GetParametricMargin();
  const double threshold = level < KyrOrxVersionLevel_Simplify_SCSWDPR_PSplineLimits
                               ? tolerance.GetEpsgForLengthTest()
                               : q * (f + (ufmax - ufmin) + (u1max - u1min));
  // 5. The new surface: the elementary surfaces of the platform span a whole turn from their
  // seam, so the range asked is the first surface turned to start at the range's start.
  if (!(spare > -threshold)) return nullptr;
  KyrSurface* merged = nullptr;
  try {
    merged = KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(factory, level, first, start);
    if (!merged) return nullptr;
    // 6. The surfaces that take it.
    if (tolerant && equivalenceClasses) {
      KyrSurLimits registered = faces;
      registered.ApplyTransformation2D(KyrMathTransformation2D(1, 0, 0, 1, -start, 0));
      equivalenceClasses->RegisterSupport(merged, registered,
                                          equivalenceClasses->GetLengthTolerance());
    }
    const int facesTest = level >= KyrOrxVersionLevel_Simplify_SCSWDPR_TighterLowerBound;
    int accepted = 0;
    for (std::size_t j = 0; j < n; ++j) {
      KyrMathTransformation2D map;
      if (!CompareClosedSurfaces(merged, surfaces[j], facesTest, own[j], map)) continue;
      manager->Add(static_cast<KyrOrxObject*>(surfaces[j]), static_cast<KyrOrxObject*>(merged));
      manager->SetTransfoUV(surfaces[j], map);
      ++accepted;
    }
    if (accepted == 0) {
      factory->Remove(merged);
      return nullptr;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return merged;
}

// The older rotation of the one closed surface of a component: when the faces cover a whole
// period in a closed direction and leave a gap of more than a twentieth of it, the surface is
// turned so that its seam falls in that gap (in the middle of the range when that lies in the
// gap), and the faces on either side of the cut move onto the turned surface with a shift of a
// period apart. 1 when the surface was turned (`changed` is then set), 0 otherwise.
int KyrSimplifyGeoOperator::RotateClosedSurfaceOlder(KyrSurface* surface,
                                                     KyrCellTagHashTable& cells, bool& changed) {
  // 1. A cylinder or a cone closed in a direction.
  if (!surface || !closureCache) return 0;
  const bool closedU = closureCache->IsClosedInU(surface);
  const bool closedV = closureCache->IsClosedInV(surface);
  if (!closedU && !closedV) return 0;
  if (!IsCylinderOrCone(surface)) return 0;
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrSurLimits limits;
  surface->GetLimits(limits);
  for (const int direction : {1, 0}) {
    if ((direction == 1 && !closedU) || (direction == 0 && !closedV)) continue;
    // 2. The faces cover a whole period in this direction.
    KyrListPtrKyrCell seamFaces;
    KyrCell* lastFace = nullptr;
    if (FacesCoverPeriod(factory, level, direction == 1, direction == 0, surface, &cells, seamFaces,
                         lastFace) != 1)
      continue;
    double lo = 0, hi = 0;
    {
      double lu = 0, lv = 0, hu = 0, hv = 0;
      limits.GetExtremities(lu, lv, hu, hv);
      lo = direction == 1 ? lu : lv;
      hi = direction == 1 ? hu : hv;
    }
    const double period = hi - lo;
    if (!(period > 0)) continue;
    const double step = period / 20;
    std::vector<KyrCell*> faces;
    std::vector<std::pair<double, double>> ranges;
    for (int i = 0; i < cells.Size(); ++i) {
      const KyrSurLimits box = BoxOf(cells.Get(i));
      if (box.IsEmpty()) continue;
      double lu = 0, lv = 0, hu = 0, hv = 0;
      box.GetExtremities(lu, lv, hu, hv);
      faces.push_back(cells.Get(i));
      ranges.emplace_back(direction == 1 ? lu : lv, direction == 1 ? hu : hv);
    }
    // 3. The cut: in the first gap after a face whose end no other face passes.
    bool cutFound = false;
    double cut = 0.0;
    for (std::size_t k = 0; k < ranges.size() && !cutFound; ++k) {
      const double end = ranges[k].second;
      bool covered = false;
      bool hasNext = false;
      double next = 0.0;
      for (std::size_t j = 0; j < ranges.size(); ++j) {
        if (j == k) continue;
        covered = covered || (ranges[j].first - step <= end && end < ranges[j].second);
        if (ranges[j].first - step > end && (!hasNext || ranges[j].first < next)) {
          next = ranges[j].first;
          hasNext = true;
        }
      }
      if (covered || !hasNext) continue;
      const double middle = (lo + hi) / 2;
      cut = middle > end && middle < next ? middle : (end + next) / 2;
      cutFound = true;
    }
    if (!cutFound) continue;
    // 4. A face of the scope outside the component on the surface keeps it.
    for (KyrCell* face : scopeFaces)
      if (!cells.Locate(face) && SupportOf(face) == surface) return 0;
    // 5. The two sides and their p-curves.
    std::vector<KyrPCurve*> sideCurves[2];
    std::unordered_map<const KyrPCurve*, int> sideOf;
    for (std::size_t k = 0; k < faces.size(); ++k) {
      const int side = ranges[k].first < cut ? 0 : 1;
      for (const auto& [edgeCell, orientation] : BoundaryCells(faces[k])) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
        KyrPCurve* pcurve =
            edge ? edge->GetGeometryOnFace(static_cast<KyrFace*>(faces[k]), orientation) : nullptr;
        if (!pcurve) continue;
        if (auto* pline = dynamic_cast<KyrPLine*>(pcurve)) {
          const KyrSurParam a = pline->GetStartParam(), b = pline->GetEndParam();
          if (a.GetU() != b.GetU() && a.GetV() != b.GetV()) return 0;  // not an iso line
        }
        auto [at, inserted] = sideOf.emplace(pcurve, side);
        if (inserted)
          sideCurves[side].push_back(pcurve);
        else if (at->second != side)
          KYR_NOT_YET_BUILT(
              "KyrSimplifyGeoOperator::RotateClosedSurfaceOlder (copies of an edge's curve met "
              "from both sides)");
      }
    }
    // 6. The turned surface.
    KyrSurface* turned =
        KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(factory, level, surface, cut);
    if (!turned) return 0;
    // 7. Each side moves by its shift along the closed direction.
    const double shifts[2] = {hi - cut, lo - cut};
    auto mapOf = [&](double shift) {
      return direction == 1 ? KyrMathTransformation2D(1, 0, 0, 1, shift, 0)
                            : KyrMathTransformation2D(1, 0, 0, 1, 0, shift);
    };
    manager->Add(static_cast<KyrOrxObject*>(surface), static_cast<KyrOrxObject*>(turned));
    manager->SetTransfoUV(surface, mapOf(shifts[0]));
    for (int side = 0; side < 2; ++side) {
      if (sideCurves[side].empty()) continue;
      KyrSimplifyManager local(nullptr);
      local.SetTargetFactory(factory);
      local.Add(static_cast<KyrOrxObject*>(surface), static_cast<KyrOrxObject*>(turned));
      local.SetTransfoUV(surface, mapOf(shifts[side]));
      for (KyrPCurve* pcurve : sideCurves[side])
        local.Add(static_cast<KyrOrxObject*>(pcurve), static_cast<KyrOrxObject*>(nullptr));
      local.Run();
      for (KyrPCurve* pcurve : sideCurves[side]) {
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
    // 8.
    changed = true;
    return 1;
  }
  return 0;
}
