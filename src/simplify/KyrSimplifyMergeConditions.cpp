// The merge conditions of a boundary cell: whether the two cells that a candidate separates may
// become one, tested in a fixed order (neighbours, supports, seams, closed curves, sharpness,
// modifiability), with the seam test and the duplication of frozen faces that they use.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBodyInputElementAttribute.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCloneManager.h"
#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrElementarySurface.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIdenticalSurSur.h"
#include "KyrLocation.h"
#include "KyrMathAxis.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyTolerantSurfacesOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrRawColl.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrVqVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "TopologicalBasic.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kSphereType = 0x6052005;
constexpr unsigned kConeType = 0x6053005;
constexpr unsigned kTorusType = 0x6054005;
constexpr unsigned kFilletType = 0x6060004;
// The angular tolerance of the edge's own sharpness evaluation: half a degree.
constexpr double kHalfDegree = 0.0087266463;

bool IsOfType(const KyrSurface* surface, unsigned type) {
  return surface && surface->IsATypeOf(type) != 0;
}

short DimensionOfCell(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

bool IsModifiable(const KyrOrxObject* object) { return object && !object->IsFrozen(); }

// The threshold of "Simplify_ConsiderFull": its forced level, else never. Read once per process.
int ConsiderFullThreshold() {
  static const int threshold = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Simplify_ConsiderFull");
    return forced == -2 ? 32000 : forced;
  }();
  return threshold;
}

// Whether one of the domain uses of the edge `edge` lies in a full domain; a null use is the
// engine's internal error 0x2000d.
bool IsOfFullDomain(KyrCell* edge) {
  KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!impl) KyrSubdBlockThrowInternalError(0x2000d);
  const int count = impl->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* use = nullptr;
    KyrVqLinkType link;
    impl->GetUpwardLink(i, use, link);
    KyrVqDomain* domain = use ? use->CastToDomain() : nullptr;
    if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
    if (domain->GetLocation() == KyrLocationFull) return true;
  }
  return false;
}

// The faces that the edge `edge` bounds in `body`, in the order of its bounded-cells iterator.
std::vector<KyrCell*> FacesAround(KyrCell* edge, KyrBody* body) {
  std::vector<KyrCell*> faces;
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(edge);
  if (!impl || !body) return faces;
  std::unique_ptr<KyrBoundedCellsIterator> iterator(impl->CreateBoundedCellsIterator(body));
  if (!iterator) return faces;
  iterator->Set(edge, body);
  while (KyrCell* cell = iterator->Next(nullptr, nullptr))
    if (DimensionOfCell(cell) == 2) faces.push_back(cell);
  return faces;
}

// The parameter of `vertex` on the edge curve of `edge`: its start or its end parameter.
bool ParamOfVertex(KyrVqEdge* edge, KyrCell* vertex, KyrCrvParam& param) {
  KyrVertex* ends[2] = {nullptr, nullptr};
  edge->GetVertices(&ends[0], &ends[1]);
  KyrCrvParam params[2];
  edge->GetVerticesParamsOnEdgeCurve(&params[0], &params[1]);
  const void* key = KyrCellTagHashTable::KeyOf(vertex);
  for (int end = 0; end < 2; ++end)
    if (ends[end] && KyrCellTagHashTable::KeyOf(ends[end]) == key) {
      param = params[end];
      return true;
    }
  return false;
}

// The tolerance object of `factory`, the platform's default without one; one in error state
// raises the platform's tolerance error (its own check).
const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

// Whether the shell `shell` bounds a volume (one of its owners is a volume cell).
bool BoundsAVolume(KyrVqDomain* shell) {
  for (unsigned i = 0; shell && i < shell->GetNbOwnerEntries(); ++i) {
    KyrVqTopology* owner = shell->GetOwnerEntry(i);
    if (owner && owner->CastToVolume()) return true;
  }
  return false;
}

}  // namespace

// The conditions of one candidate, in their order; see the class comment.
KyrCellTagHashTable* KyrSimplifyDomainOperator::ConsiderBoundaryCell(
    KyrCell* candidate, int vanishingSize, KyrCellTagHashTable** vanishing,
    KyrBoundedCellsIterator** iterator, short* iteratorDimension) {
  if (!candidate || !vanishing || !iterator || !iteratorDimension || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(candidate);
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const short c = impl->GetDimension();
  if (c < 0 || c >= 3) return nullptr;

  // 1. Neighbours: exactly two cells of dimension c + 1.
  if (!*iterator || *iteratorDimension != c) {
    delete *iterator;
    *iterator = impl->CreateBoundedCellsIterator(body);
    *iteratorDimension = c;
  }
  if (!*iterator) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  (*iterator)->Set(candidate, body);
  short sides[2] = {0, 0};
  KyrCell* a = (*iterator)->Next(&sides[0], nullptr);
  KyrCell* b = a ? (*iterator)->Next(&sides[1], nullptr) : nullptr;
  if (!a || !b || (*iterator)->Next(nullptr, nullptr)) return nullptr;
  if (DimensionOfCell(a) != c + 1 || DimensionOfCell(b) != c + 1) return nullptr;
  // A cell met on both sides of the candidate (a slit, a seam of one face) is not a pair: its
  // merge with itself would remove the candidate from inside it.
  if (KyrCellTagHashTable::KeyOf(a) == KyrCellTagHashTable::KeyOf(b)) return nullptr;

  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  const short domainDimension = domainImpl ? domainImpl->GetDimension() : -1;

  // 2. Wire step: both edges inside the domain.
  if (c == 0 && domainDimension == 1 && (!domainImpl->Owns(a) || !domainImpl->Owns(b)))
    return nullptr;

  bool exchanged = false;
  KyrGeometry* supportA = nullptr;
  KyrGeometry* supportB = nullptr;
  if (c != 2) {
    // 4. Supports.
    KyrVqCell* implA = KyrOrxTopologyImpl::GetImplementVqCell(a);
    KyrVqCell* implB = KyrOrxTopologyImpl::GetImplementVqCell(b);
    supportA = implA ? implA->GetGeometry() : nullptr;
    supportB = implB ? implB->GetGeometry() : nullptr;
    if (!supportA || !supportB) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (c == 1) {
      auto* surfaceA = KyrCachedCast<KyrSurface>(supportA);
      auto* surfaceB = KyrCachedCast<KyrSurface>(supportB);
      if (supportA != supportB && !AcceptSurfacePair(a, b, surfaceA, surfaceB)) return nullptr;

      // 6.1 Live bodies: a candidate between two cell-manifold groups stays.
      if (level >= KyrOrxVersionLevel_Simplify_For_ManifoldGroup) {
        KyrBodyInputElementAttribute* inputElements =
            KyrBodyInputElementAttribute::GetInputElementAttribute(body);
        if (liveInputs < 0) {
          liveInputs = 0;
          if (inputElements && level >= KyrOrxVersionLevel_Tessform_LiveBodyProtection) {
            liveInputs = 1;
          } else if (inputElements) {
            KyrListPtrKyrBody inputBodies;
            inputElements->GetInputElements(inputBodies);
            for (KyrBody* input : inputBodies)
              if (input && KyrLiveBody::GetLiveBody(input)) liveInputs = 1;
          }
        }
        if (liveInputs == 1) {
          KyrSubdParameters* parameters =
              KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
          KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
          if (!journal && inputElements) journal = inputElements->GetJournalSinceInputs();
          if (journal && KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(
                             candidate, body, journal))
            return nullptr;
        }
      }

      // 6.2 Seams.
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(candidate);
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrPCurve* pcurveA = edge->GetGeometryOnFace(static_cast<KyrFace*>(a), sides[0]);
      KyrPCurve* pcurveB = edge->GetGeometryOnFace(static_cast<KyrFace*>(b), sides[1]);
      if (!pcurveA || !pcurveB || !surfaceA || !surfaceB) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      bool curved = false;
      for (KyrSurface* surface : {surfaceA, surfaceB}) {
        KyrSurface* canonical = surface->GetCanonicalSurface();
        if (canonical && IsOfType(canonical, kPlaneType)) continue;
        if (level < KyrOrxVersionLevel_Simplify_RotateClosedSurface && specialMode == 1 &&
            (closureCache.IsClosedInU(surface) || closureCache.IsClosedInV(surface)))
          continue;
        curved = true;
      }
      // 6.3 One p-curve for both sides, or planes only.
      if (pcurveA != pcurveB && curved) {
        // 6.4 The seam test.
        int closure[2] = {0, 0};
        FindSeamDirections(static_cast<KyrEdge*>(candidate), pcurveA, pcurveB, surfaceA, surfaceB,
                           closure);
        KyrSurface* surfaces[2] = {surfaceA, surfaceB};
        for (int i = 0; i < 2; ++i) {
          if (closure[i] == 1) closureCache.SetClosedInU(surfaces[i]);
          if (closure[i] == 2) closureCache.SetClosedInV(surfaces[i]);
        }
        if (closure[0] != 0 || closure[1] != 0) {
          // 6.5 A seam is crossed.
          if (level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface) {
            KyrSurface* canonical = surfaceA->GetCanonicalSurface();
            if (!canonical) {
              KyrOrxnull(__FILE__, __LINE__);
              return nullptr;
            }
            const bool rotating =
                IsOfType(canonical, kCylinderType) || IsOfType(canonical, kConeType) ||
                (level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2 &&
                 (IsOfType(canonical, kTorusType) || IsOfType(canonical, kSphereType)));
            if (!rotating) return nullptr;
            closeRotateNeeded = 1;
          } else if (specialMode != 1) {
            return nullptr;
          }
        }
      }
    } else {
      // c = 0: two edges.
      if (supportA != supportB) {
        if (!AcceptConcatenation(a, b, exchanged)) return nullptr;
      } else {
        // 7. Edges on one closed curve: its closing point stays.
        auto* curve = KyrCachedCast<KyrCurve>(supportA);
        if (closureCache.IsCurveClosed(curve)) {
          KyrCrvParam w0;
          KyrCrvParam w1;
          KyrVqEdge* edgeA = KyrOrxTopologyImpl::GetImplementVqEdge(a);
          KyrVqEdge* edgeB = KyrOrxTopologyImpl::GetImplementVqEdge(b);
          if (!edgeA || !edgeB) KyrSubdBlockThrowInternalError(0x2000d);
          if (!ParamOfVertex(edgeA, candidate, w0) || !ParamOfVertex(edgeB, candidate, w1))
            KyrSubdBlockThrowInternalError(0x2000d);
          const KyrTolerance& tolerance = ToleranceOf(GetFactory());
          const double r = tolerance.GetResolution();
          const double gap = std::abs(w0.GetParam() - w1.GetParam());
          if (level < KyrOrxVersionLevel_Boolean_StabilizationsForSimplify) {
            if (gap > r) return nullptr;
          } else {
            const double f = tolerance.GetScaleFactor();
            const double largest = std::max(std::abs(w0.GetParam()), std::abs(w1.GetParam()));
            if (gap > (largest + f) * r) return nullptr;
          }
        }
      }
      // 8. Sharpness and frozen edges.
      if (!AcceptEdgePair(a, b)) return nullptr;
    }
  }

  // 9. Acceptance.
  if (!AcceptModifiable(a)) return nullptr;
  if (supportA != supportB) geometryNeeded = 1;
  KyrCellTagHashTable* group = exchanged ? JoinGroups(b, a) : JoinGroups(a, b);
  if (!*vanishing) *vanishing = new KyrCellTagHashTable(vanishingSize);
  (*vanishing)->Insert(candidate);
  return group;
}

// Step 9.1: the domain of the merge, or every cell around `a` with its domain, must be
// modifiable.
bool KyrSimplifyDomainOperator::AcceptModifiable(KyrCell* a) {
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  KyrVqCell* cellImpl = KyrOrxTopologyImpl::GetImplementVqCell(a);
  if (domainImpl && cellImpl && domainImpl->GetDimension() == cellImpl->GetDimension())
    return IsModifiable(domainImpl);
  if (!cellImpl) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  std::unique_ptr<KyrBoundedCellsIterator> iterator(cellImpl->CreateBoundedCellsIterator(body));
  if (!iterator) return true;
  iterator->Set(a, body);
  KyrDomain* through = nullptr;
  while (KyrCell* bounded = iterator->Next(nullptr, &through)) {
    if (!through) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (!IsModifiable(KyrOrxTopologyImpl::GetImplementVqCell(bounded)) ||
        !IsModifiable(KyrOrxTopologyImpl::GetImplementVqDomain(through)))
      return false;
    through = nullptr;
  }
  return true;
}

// Step 5: two edges on different edge curves that meet at one vertex.
bool KyrSimplifyDomainOperator::AcceptConcatenation(KyrCell* a, KyrCell* b, bool& exchanged) {
  exchanged = false;
  const bool fat = specialMode == 2 || fatEdgeFixed != 0;
  if (!(level >= KyrOrxVersionLevel_Simplify_Reorder_Stabilize || specialMode == 4)) {
    if (level < KyrOrxVersionLevel_Simplify_Cylinders_Inverse) return false;
    KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    const bool bothModifiable = IsModifiable(KyrOrxTopologyImpl::GetImplementVqCell(a)) &&
                                IsModifiable(KyrOrxTopologyImpl::GetImplementVqCell(b));
    if (!bothModifiable && !(fat && domainImpl && domainImpl->GetDimension() == 1)) return false;
  }
  KyrVqEdge* edgeA = KyrOrxTopologyImpl::GetImplementVqEdge(a);
  KyrVqEdge* edgeB = KyrOrxTopologyImpl::GetImplementVqEdge(b);
  if (!edgeA || !edgeB) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVertex* ends[4] = {nullptr, nullptr, nullptr, nullptr};
  edgeA->GetVertices(&ends[0], &ends[1]);
  edgeB->GetVertices(&ends[2], &ends[3]);
  KyrPointOnEdgeCurve* points[4] = {nullptr, nullptr, nullptr, nullptr};
  edgeA->GetVerticesPointsOnEdgeCurve(&points[0], &points[1]);
  edgeB->GetVerticesPointsOnEdgeCurve(&points[2], &points[3]);
  auto same = [](KyrVertex* x, KyrVertex* y) {
    return x && y && KyrCellTagHashTable::KeyOf(x) == KyrCellTagHashTable::KeyOf(y);
  };
  // The shared end, tried in the order s1 = s2, s1 = e2, e1 = e2, e1 = s2.
  static constexpr int kPairs[4][2] = {{0, 2}, {0, 3}, {1, 3}, {1, 2}};
  int shared = -1;
  for (int i = 0; i < 4 && shared < 0; ++i)
    if (same(ends[kPairs[i][0]], ends[kPairs[i][1]])) shared = i;
  if (shared < 0) KyrSubdBlockThrowInternalError(0x2000d);
  const int s1 = kPairs[shared][0];
  const int s2 = kPairs[shared][1];
  KyrPointOnEdgeCurve* farA = points[1 - s1];
  KyrPointOnEdgeCurve* sharedA = points[s1];
  KyrPointOnEdgeCurve* sharedB = points[s2];
  KyrPointOnEdgeCurve* farB = points[s2 == 2 ? 3 : 2];
  auto* curveA = KyrCachedCast<KyrEdgeCurve>(edgeA->GetGeometry());
  auto* curveB = KyrCachedCast<KyrEdgeCurve>(edgeB->GetGeometry());
  KyrSoftwareConfiguration* configuration = fat ? GetSoftwareConfiguration() : nullptr;
  int nbSubCrv = 0;
  if (KyrConcatenateEdgeCurves::IsConcatenable(curveA, farA, sharedA, curveB, sharedB, farB,
                                               configuration, nullptr, nbSubCrv) > 0)
    return true;
  if (level >= KyrOrxVersionLevel_Simplify_Edges_Symetrical &&
      KyrConcatenateEdgeCurves::IsConcatenable(curveB, farB, sharedB, curveA, sharedA, farA,
                                               configuration, nullptr, nbSubCrv) > 0) {
    exchanged = true;
    return true;
  }
  return false;
}

// Step 8: sharpness control in a shell, then frozen edges.
bool KyrSimplifyDomainOperator::AcceptEdgePair(KyrCell* a, KyrCell* b) {
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  const bool inShell = domainImpl && domainImpl->GetDimension() == 2;
  if (level >= KyrOrxVersionLevel_Simplify_Edges_With_Sharpness_Control && inShell) {
    const std::vector<KyrCell*> faces = FacesAround(a, body);
    if (faces.size() == 2) {
      if (level >= KyrOrxVersionLevel_Sweep_CircleGuideCenter_Degen &&
          (!domainImpl->Owns(faces[0]) || !domainImpl->Owns(faces[1])))
        return false;
      bool sharpnessTest = true;
      if (level >= ConsiderFullThreshold()) {
        const bool fullA = IsOfFullDomain(a);
        const bool fullB = IsOfFullDomain(b);
        if (fullA != fullB) return false;
        sharpnessTest = !fullA;
      }
      if (sharpnessTest) {
        KyrTopSharpness sharpness[2];
        KyrCell* edges[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
          if (level >= KyrOrxVersionLevel_Fillet_Basil)
            TopologicalBasic::GetGlobalSharpness(
                GetSoftwareConfiguration(), static_cast<KyrEdge*>(edges[i]),
                static_cast<KyrFace*>(faces[0]), static_cast<KyrFace*>(faces[1]), sharpness[i],
                nullptr, KyrCachedCast<KyrShell>(domain));
          else {
            KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
            if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
            KyrTopData data(GetSoftwareConfiguration());
            unsigned char isStatic = 0;
            edge->GetGlobalSharpness(&data, static_cast<KyrFace*>(faces[0]),
                                     static_cast<KyrFace*>(faces[1]), sharpness[i], nullptr,
                                     KyrCachedCast<KyrShell>(domain), 1, 0, &isStatic, kHalfDegree);
          }
        }
        const bool smooth = sharpness[0].sharpness == KyrTopSharpness::kSmooth &&
                            sharpness[1].sharpness == KyrTopSharpness::kSmooth;
        const bool sharp = sharpness[0].sharpness == KyrTopSharpness::kSharp &&
                           sharpness[1].sharpness == KyrTopSharpness::kSharp &&
                           sharpness[0].convexity == sharpness[1].convexity &&
                           sharpness[0].convexity != 0;
        if (!smooth && !sharp) return false;
      }
    } else if (faces.size() > 2 && level >= KyrOrxVersionLevel_Simplify_NonManifoldEdges_No) {
      // In a shell bounding a volume that holds every face around the edges (a solid pinched
      // along an edge, its shell passing the edge twice) the pair goes on as below the level:
      // the vertex between the two edges bounds nothing else, so each face around the one
      // continues round the other, and a vertex a boolean left there where a tool's corner
      // touched the edge would stay in a body the boolean did not change. Edges that other
      // shells hold too (two lumps touching along them) stay refused.
      if (!BoundsAVolume(domainImpl)) return false;
      for (KyrCell* face : faces)
        if (!domainImpl->Owns(face)) return false;
    }
  }
  if ((level >= KyrOrxVersionLevel_Simplify_Reorder_Stabilize || specialMode == 4) && inShell &&
      IsModifiable(domainImpl) &&
      !(IsModifiable(KyrOrxTopologyImpl::GetImplementVqCell(a)) &&
        IsModifiable(KyrOrxTopologyImpl::GetImplementVqCell(b))))
    return DuplicateFrozenFaces(a, b) == 1;
  return true;
}

// The surface pair test of two faces on different surfaces.
bool KyrSimplifyDomainOperator::AcceptSurfacePair(KyrCell* a, KyrCell* b, KyrSurface* first,
                                                  KyrSurface* second) {
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (KyrIdenticalSurSur::FilterSurfacesToTestTested(first, second)) return false;
  KyrSurface* canonicalA = first->GetCanonicalSurface();
  KyrSurface* canonicalB = second->GetCanonicalSurface();
  const bool rotate = level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface &&
                      IsOfType(first, kFilletType) && IsOfType(second, kFilletType) &&
                      IsOfType(canonicalA, kTorusType) && IsOfType(canonicalB, kTorusType);
  const bool restrict = !(level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface_ZKH &&
                          (IsOfType(canonicalA, kCylinderType) || IsOfType(canonicalA, kConeType)));

  if (tolerant) {
    // Tolerant mode: both faces are registered, then the tolerant-surfaces comparison decides.
    if (!equivalenceClasses)
      equivalenceClasses =
          new KyrSimplifyEquivalenceClasses(GetFactory(), GetSoftwareConfiguration(), tolerance);
    equivalenceClasses->RegisterFace(a);
    equivalenceClasses->RegisterFace(b);
  }

  bool accepted[2] = {false, false};
  bool tolerantDecided = false;
  if (tolerant) {
    // The tolerant comparison of the two supports decides when it takes the pair; with the
    // restriction, each surface's region must also map into the other's limits.
    KyrTopData data;
    GetTopData(data);
    KyrSimplifyTolerantSurfacesOperator comparison(GetFactory(), &data, equivalenceClasses);
    KyrListPtrKyrSurface pair;
    pair.Append(first);
    pair.Append(second);
    if (comparison.SetSurfaces(&pair) == 1) {
      tolerantDecided = true;
      comparison.Run();
      unsigned char flags[2] = {0, 0};
      comparison.GetAcceptance(0, flags);
      if (restrict) {
        KyrSurLimits ownOfFirst, ownOfSecond;
        first->GetLimits(ownOfFirst);
        second->GetLimits(ownOfSecond);
        KyrMathTransformation2D map;
        if (flags[0] && !comparison.ComputeTransformation(
                            &map, 1, 2, 1, equivalenceClasses->GetRegion(first), &ownOfSecond))
          flags[0] = 0;
        if (flags[1] && !comparison.ComputeTransformation(
                            &map, 2, 1, 1, equivalenceClasses->GetRegion(second), &ownOfFirst))
          flags[1] = 0;
      }
      accepted[0] = flags[0] != 0;
      accepted[1] = flags[1] != 0;
    }
  }

  // The exact test, side 1 on A's box, side 2 on B's.
  KyrCell* faces[2] = {a, b};
  KyrSurface* surfaces[2][2] = {{first, second}, {second, first}};
  for (int side = 0; side < 2 && !tolerantDecided; ++side) {
    KyrIdenticalSurSur* identical = KyrCreateIdentical(GetFactory(), GetSoftwareConfiguration(),
                                                       surfaces[side][0], surfaces[side][1], 1);
    if (!identical) KyrSubdBlockThrowInternalError(0x2000d);
    try {
      if (restrict) {
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[side]);
        const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
        if (box && !box->IsEmpty()) {
          KyrSurLimits limits = *box;
          if (rotate) {
            double lowU, lowV, highU, highV;
            limits.GetExtremities(lowU, lowV, highU, highV);
            const double middle = 0.5 * (lowU + highU);
            const double half = 0.6 * (highU - lowU);
            limits.SetExtremities(middle - half, lowV, middle + half, highV);
          }
          identical->SetLimits(surfaces[side][0], limits);
        }
      }
      identical->Run();
      accepted[side] = identical->IsIdentical();
    } catch (...) {
      identical->Remove();
      throw;
    }
    identical->Remove();
  }
  if (level >= KyrOrxVersionLevel_Simplify_ClosedSurface_Advanced) {
    if (!accepted[0] && !accepted[1]) return false;
  } else if (!accepted[0] || !accepted[1]) {
    return false;
  }
  if (specialMode != 1 && level < KyrOrxVersionLevel_Simplify_Fillets &&
      (IsOfType(first, kFilletType) || IsOfType(second, kFilletType)))
    return false;
  if (level < KyrOrxVersionLevel_Simplify_Cylinders_Inverse && IsOfType(first, kCylinderType) &&
      IsOfType(second, kCylinderType) && !tolerant) {
    // Two cylinders merge only on axes of one sense whose angles start along one direction.
    auto* cylinderA = KyrCachedCast<KyrElementarySurface>(first);
    auto* cylinderB = KyrCachedCast<KyrElementarySurface>(second);
    if (!cylinderA || !cylinderB) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrMathAxis axisA;
    KyrMathAxis axisB;
    cylinderA->GetAxisSystem(axisA);
    cylinderB->GetAxisSystem(axisB);
    const double axes =
        axisA.GetThirdDirection().GetVector().Dot(axisB.GetThirdDirection().GetVector());
    const double firsts =
        axisA.GetFirstDirection().GetVector().Dot(axisB.GetFirstDirection().GetVector());
    if (axes <= 0.0 || std::fabs(firsts - 1.0) >= ToleranceOf(GetFactory()).GetAngleTolerance())
      return false;
  }
  return true;
}

// The seam test: which parameter boundary of its surface each p-curve of `edge` follows.
void KyrSimplifyDomainOperator::FindSeamDirections(KyrEdge* edge, KyrPCurve* first,
                                                   KyrPCurve* second, KyrSurface* firstSurface,
                                                   KyrSurface* secondSurface, int closure[2]) {
  closure[0] = 0;
  closure[1] = 0;
  KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!impl || !first || !second || !firstSurface || !secondSurface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto* curve = KyrCachedCast<KyrEdgeCurve>(impl->GetGeometry());
  KyrCrvParam w0;
  KyrCrvParam w1;
  impl->GetVerticesParamsOnEdgeCurve(&w0, &w1);
  KyrPCurve* pcurves[2] = {first, second};
  KyrSurface* surfaces[2] = {firstSurface, secondSurface};
  KyrSurParam samples[2][4];
  static constexpr double kRatios[4] = {0.0, 0.3, 0.7, 1.0};
  for (int i = 0; i < 2; ++i) {
    KyrCrvParam start = w0;
    KyrCrvParam end = w1;
    if (curve) {
      curve->ConvertParam(curve, w0, pcurves[i], start);
      curve->ConvertParam(curve, w1, pcurves[i], end);
    }
    for (int s = 0; s < 4; ++s) {
      KyrCrvParam param;
      param.SetParam(kRatios[s], start, end);
      samples[i][s] = pcurves[i]->EvalParam(param);
    }
    KyrSurLimits limits;
    surfaces[i]->GetLimits(limits);
    double uMin, vMin, uMax, vMax;
    limits.GetExtremities(uMin, vMin, uMax, vMax);
    int onU = 0;
    int onV = 0;
    for (int s = 0; s < 4; ++s) {
      const double u = samples[i][s].GetU();
      const double v = samples[i][s].GetV();
      if (std::abs(u - uMin) <= resolution || std::abs(u - uMax) <= resolution) ++onU;
      if (std::abs(v - vMin) <= resolution || std::abs(v - vMax) <= resolution) ++onV;
    }
    if (onU > 2) closure[i] = 1;
    if (onV > 2) closure[i] = 2;
  }
  if (level >= KyrOrxVersionLevel_Simplify_AutoIntersectingSurface &&
      firstSurface == secondSurface && closure[0] == 0 && closure[1] == 0) {
    const double own = curve ? curve->GetGap() : 0.0;
    const double t = 100.0 * std::max(own, resolution);
    for (int s : {0, 3}) {
      const double du = samples[0][s].GetU() - samples[1][s].GetU();
      const double dv = samples[0][s].GetV() - samples[1][s].GetV();
      if (du * du + dv * dv > t * t) {
        const int direction = std::abs(du) > std::abs(dv) ? 1 : 2;
        closure[0] = direction;
        closure[1] = direction;
        break;
      }
    }
  }
}

// Makes the frozen faces around two edges modifiable: their copies take their places in the
// domain and the journal reports each replacement.
int KyrSimplifyDomainOperator::DuplicateFrozenFaces(KyrCell* first, KyrCell* second) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!domainImpl || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrCellTagHashTable frozen;
  for (KyrCell* edge : {first, second})
    for (KyrCell* face : FacesAround(edge, body))
      if (!IsModifiable(KyrOrxTopologyImpl::GetImplementVqCell(face))) frozen.Insert(face);
  if (frozen.Size() > 2) return 0;
  if (frozen.Size() == 0) return 1;
  short orientations[2] = {1, 1};
  for (int i = 0; i < frozen.Size(); ++i)
    if (!domainImpl->Owns(frozen.Get(i), &orientations[i])) return 0;

  KyrCloneManager manager(factory, 1,
                          level >= KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12
                              ? GetSoftwareConfiguration()
                              : nullptr);
  for (int i = 0; i < frozen.Size(); ++i) manager.Add(static_cast<KyrIOrxObject*>(frozen.Get(i)));
  manager.Run();
  KyrOrxJournalList* journal = GetJournal();
  for (int i = 0; i < frozen.Size(); ++i) {
    KyrCell* face = frozen.Get(i);
    auto* image = KyrCachedCast<KyrCell>(manager.ReadImage(static_cast<KyrIOrxObject*>(face)));
    if (!image || image == face) continue;
    if (journal) {
      KyrListPtrKyrIOrxObject olds;
      KyrListPtrKyrIOrxObject news;
      olds.Append(face);
      news.Append(image);
      journal->ReportUnspecModify(olds, news);
    }
    domainImpl->AddCell(image, orientations[i]);
    domainImpl->RemoveCell(face, 0);
  }
  return 1;
}

namespace {

// Whether a face, one of its edges or an end vertex of one of them is frozen.
bool HoldsFrozenCells(KyrVqCell* face) {
  if (face->IsFrozen()) return true;
  KyrListPtrKyrCell edges;
  face->GetAllCells(edges, 1);
  for (int e = 1; e <= edges.Size(); ++e) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[e]);
    if (!edge) continue;
    if (edge->IsFrozen()) return true;
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&ends[0], &ends[1]);
    for (KyrVqVertex* end : ends)
      if (end && end->IsFrozen()) return true;
  }
  return false;
}

}  // namespace

// A face group is given one support by moving its faces onto one of their surfaces, which gives
// the edges of the moved faces new curves and their end vertices new points. A face whose
// boundary holds a frozen cell (a frozen edge or end vertex, shared with an operand the run
// left alone at that place) cannot move, so two such faces on two surfaces split the group
// and the faces stay apart. Frozen cells are never modified: the shell is replaced by a copy
// first, whole, so that the copies of its faces keep sharing their edges and vertices.
bool KyrSimplifyDomainOperator::CopyShellForFrozenFaceGroups(KyrRawCollPV* groups,
                                                              KyrCellTagHashTable* vanishing) {
  KyrVqDomain* shell = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!groups || !shell || shell->GetDimension() != 2 || !factory) return false;
  // The groups that share a surface take their support together: per such component, the
  // surfaces of its faces that hold frozen cells.
  const int count = groups->Size();
  std::vector<std::vector<const KyrGeometry*>> surfaces(static_cast<std::size_t>(count) + 1);
  std::vector<std::vector<const KyrGeometry*>> held(static_cast<std::size_t>(count) + 1);
  auto add = [](std::vector<const KyrGeometry*>& list, const KyrGeometry* surface) {
    if (std::find(list.begin(), list.end(), surface) == list.end()) list.push_back(surface);
  };
  for (int g = 1; g <= count; ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    for (int i = 0; group && i < group->Size(); ++i) {
      KyrVqCell* face = KyrOrxTopologyImpl::GetImplementVqCell(group->Get(i));
      if (!face) continue;
      add(surfaces[g], face->GetGeometry());
      if (HoldsFrozenCells(face)) add(held[g], face->GetGeometry());
    }
  }
  std::vector<int> component(static_cast<std::size_t>(count) + 1, 0);
  bool needed = false;
  for (int g = 1; g <= count && !needed; ++g) {
    if (component[g]) continue;
    component[g] = g;
    std::vector<const KyrGeometry*> reached = surfaces[g];
    std::vector<const KyrGeometry*> fixed = held[g];
    for (bool grew = true; grew;) {
      grew = false;
      for (int h = 1; h <= count; ++h) {
        if (component[h]) continue;
        bool shares = false;
        for (const KyrGeometry* surface : surfaces[h])
          shares = shares || std::find(reached.begin(), reached.end(), surface) != reached.end();
        if (!shares) continue;
        component[h] = g;
        for (const KyrGeometry* surface : surfaces[h]) add(reached, surface);
        for (const KyrGeometry* surface : held[h]) add(fixed, surface);
        grew = true;
      }
    }
    needed = fixed.size() >= 2;
  }
  if (!needed) return false;

  KyrCellTagHashTable faces(2 * shell->GetNbCellUses() + 4), edges(4 * shell->GetNbCellUses() + 4);
  for (int i = 1; i <= shell->GetNbCellUses(); ++i) {
    KyrVqCell* face = shell->GetCellImpl(i);
    if (!face) continue;
    faces.Insert(static_cast<KyrCell*>(face->GetInterface()));
    KyrListPtrKyrCell faceEdges;
    face->GetAllCells(faceEdges, 1);
    for (int e = 1; e <= faceEdges.Size(); ++e)
      if (!edges.Locate(faceEdges[e])) edges.Insert(faceEdges[e]);
  }
  KyrCloneManager manager(factory, 1,
                          level >= KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12
                              ? GetSoftwareConfiguration()
                              : nullptr);
  for (int i = 0; i < faces.Size(); ++i) manager.Add(static_cast<KyrIOrxObject*>(faces.Get(i)));
  manager.Run();
  KyrSimplifyMergeCells::ReplaceFacesByCopies(manager, faces, GetJournal(), groups, domain, body);
  for (int i = 0; i < edges.Size(); ++i) {
    KyrCell* edge = edges.Get(i);
    KyrCell* image = KyrSimplifyMergeCells::ImageOf(manager, edge);
    if (!image || image == edge) continue;
    KyrSimplifyMergeCells::ReplaceInTable(vanishing, edge, image);
    KyrSimplifyMergeCells::ReportModification(edgeReporting, edge, image);
  }
  return true;
}
