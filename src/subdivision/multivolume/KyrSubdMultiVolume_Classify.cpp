// The decisions of the volume boolean on the skins of both operands: skins still open are settled
// by their neighbours across the scar, every skin is classified for the operation, pairs of
// coincident boundary skins are resolved, and the neighbourhood of each scar is corrected so
// that an even number of kept skins meets around every model edge (redemption and damnation).

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrGeometricTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

using KyrSubdMultiVolumeWalk::ThrowIfNull;

bool IsSettled(KyrSubdPosition action) {
  return action == KyrSubdPositionKeep || action == KyrSubdPositionRemove ||
         action == KyrSubdPositionKeepBoundary;
}

void Decide(KyrSubdIntersectionSkin* skin, KyrSubdPosition code) {
  skin->SetPropagPosiVs3DDisco(code);
  skin->SetAction(code);
}

bool IsLiveFaceSurface(KyrSubdBoundingFace* face) {
  return KyrSubdOccurence::IsLive(face) && face->CastToFaceSurface();
}

int IntegrateAllSkinsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdBooleanThresholdLevel("DynSolidBoolean_Disco3D_IntegrateAllSkins"); });
}

// The model edge of a scar edge whose face is a live face surface; null for the other scar
// edges, which take no part in the neighbourhood of the scar. A null scar edge raises 0x2000d.
KyrVqEdge* ScarClassOf(KyrSubdEdgeCurve* edge) {
  ThrowIfNull(edge);
  if (!IsLiveFaceSurface(edge->RetrieveFace())) return nullptr;
  return edge->GetVqEdge();
}

// Calls `visit` with the live skin of the live face surface of each edge curve on `model`, in
// the order of the model edge's engine edges (a skin met twice is visited twice).
template <class Visit>
void EachNeighbourOn(KyrVqEdge* model, Visit visit) {
  const KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    ThrowIfNull(edge);
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    if (!curve) continue;
    KyrSubdBoundingFace* face = curve->RetrieveFace();
    if (!IsLiveFaceSurface(face)) continue;
    KyrSubdIntersectionSkin* skin = face->GetShared();
    if (KyrSubdOccurence::IsLive(skin)) visit(skin);
  }
}

// Calls `visit` with the model edge of every scar edge of every live skin of `skins`.
template <class Visit>
void EachScarClass(KyrAdaptiveHashTable& skins, Visit visit) {
  for (int s = 0; s < skins.Size(); ++s) {
    auto* skin = static_cast<KyrSubdIntersectionSkin*>(skins.Get(s));
    if (!KyrSubdOccurence::IsLive(skin)) continue;
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int k = 0; k < scar.GetCount(); ++k)
      if (KyrVqEdge* model = ScarClassOf(scar[k])) visit(model);
  }
}

bool IsKeptInVolume(KyrSubdIntersectionSkin* skin) {
  return skin->GetPropagPosiVs3DDisco() == KyrSubdPositionKeep && skin->IsInVolume() == 1;
}

// Table of every skin of `multiVolume`; never null.
std::unique_ptr<KyrAdaptiveHashTable> AllSkinsOf(KyrSubdMultiVolume* multiVolume) {
  std::unique_ptr<KyrAdaptiveHashTable> table(multiVolume->RetrieveIS(1, 1));
  ThrowIfNull(table.get());
  return table;
}

constexpr double kRounding = 1.0e-12;

// The middle of `face`'s box on its plane and the normal of its model face there, out of the
// material; false when `face` is not a live face surface on a plane with a model face.
bool MiddleAndNormalOf(KyrSubdFace* face, KyrMathPoint& middle, KyrMathVector& normal) {
  if (!KyrSubdOccurence::IsLive(face) || face->IsFS() != KyrSubdBooleanTrue) return false;
  KyrSurface* support = face->GetSupportSurface();
  KyrVqFace* model = face->GetVqFace();
  if (!support || !model || !support->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV || boxUV->IsEmpty() == KyrSubdBooleanTrue) return false;
  const KyrSurLimits& limits = boxUV->GetLimits();
  const KyrSurParam low = limits.GetLow();
  const KyrSurParam high = limits.GetHigh();
  const KyrSurParam at(0.5 * (low.GetU() + high.GetU()), 0.5 * (low.GetV() + high.GetV()));
  middle = support->EvalPoint(at);
  return model->EvalNormal(at, normal);
}

// Which of two coincident boundary skins to prefer when their neighbours do not decide: for a
// union or an intersection of two skins on planes with their material on one side, the one that
// bounds the result exactly, the outer one for a union and the inner one for an intersection.
// The side is read from both faces at once, (middle of G - middle of F) . (normal of F +
// normal of G), which changes sign when the two skins change roles, so that the choice does not
// follow the order of the operands. Otherwise (other operations, other surfaces, faces back to
// back, or the two faces on one plane) the skin met first is preferred.
KyrSubdBoolean PreferredOfCoincident(KyrSubdIntersectionSkin* skin, KyrSubdOperation operation) {
  if (operation != KyrSubdOperationUnion && operation != KyrSubdOperationIntersection)
    return KyrSubdBooleanTrue;
  if (skin->GetPropagPosiVs3DDisco() != KyrSubdPositionKeepBoundary) return KyrSubdBooleanTrue;
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (faces.GetCount() == 0 || !KyrSubdOccurence::IsLive(faces[0])) return KyrSubdBooleanTrue;
  KyrSubdBoundingFace* face = faces[0];
  KyrMathPoint middleF, middleG;
  KyrMathVector normalF, normalG;
  if (!MiddleAndNormalOf(face, middleF, normalF) ||
      !MiddleAndNormalOf(face->GetConfusedFace(), middleG, normalG))
    return KyrSubdBooleanTrue;
  if (normalF.Dot(normalG) <= 0) return KyrSubdBooleanTrue;
  const KyrMathVector between(middleG.GetX() - middleF.GetX(), middleG.GetY() - middleF.GetY(),
                              middleG.GetZ() - middleF.GetZ());
  const KyrMathVector sum(normalF.GetX() + normalG.GetX(), normalF.GetY() + normalG.GetY(),
                          normalF.GetZ() + normalG.GetZ());
  const double outward = between.Dot(sum);
  // Two faces on one plane, but for the rounding of their coordinates: either reading is the
  // same, and the skin met first stays.
  const auto size = [](const KyrMathPoint& p) {
    return std::fabs(p.GetX()) + std::fabs(p.GetY()) + std::fabs(p.GetZ());
  };
  const double scale = 1.0 + std::max(size(middleF), size(middleG));
  if (std::fabs(outward) <= kRounding * scale) return KyrSubdBooleanTrue;
  const bool partnerOuter = outward > 0;
  const bool keepOuter = operation == KyrSubdOperationUnion;
  return partnerOuter != keepOuter ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

}  // namespace

void KyrSubdMultiVolume::ClassifySkinsAndTreatConficts(KyrSubdMultiVolume* other,
                                                       KyrSubdOperation operation,
                                                       unsigned char flag) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  const int level =
      parameters->_SoftwareConfiguration ? parameters->_SoftwareConfiguration->GetOrxLevel("") : 0;

  KyrSubdArrayIntersectionSkinP boundary(2);
  KyrSubdArrayIntersectionSkinP removed(10);
  ClassifySkins(other, operation, &boundary, &removed, flag);

  for (int i = 0; i < boundary.GetCount(); ++i) {
    ThrowIfNull(boundary[i]);
    boundary[i]->TreatKeepBoundaryConflict(PreferredOfCoincident(boundary[i], operation), &removed);
  }
  if (level >= KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory)
    EventualRedemptionForSkins(operation);
  if (level >= KyrOrxVersionLevel_Boolean_EventualDamnationForSkins)
    EventualDamnationForSkins(flag);

  if (flag == 0 || level >= IntegrateAllSkinsThreshold()) return;
  for (int i = 0; i < removed.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = removed[i];
    ThrowIfNull(skin);
    if (skin->GetPropagPosiVs3DDisco() != KyrSubdPositionRemove) continue;
    if (skin->GetSharedFaces().GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingFace* face = skin->GetSharedFaces()[0];
    ThrowIfNull(face);
    face->CleanLoopScars();
  }
}

void KyrSubdMultiVolume::ClassifySkins(KyrSubdMultiVolume* other, KyrSubdOperation operation,
                                       KyrSubdArrayIntersectionSkinP* boundary,
                                       KyrSubdArrayIntersectionSkinP* removed, unsigned char flag) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  // The table is emptied and deleted on every exit; an error passes on unchanged.
  std::unique_ptr<KyrAdaptiveHashTable> table(RetrieveIS(1, 1));
  ThrowIfNull(table.get());
  try {
    SimplifyFlattenedSituations(table.get());
    other->SimplifyFlattenedSituations(table.get());
    ClassifySkins(this, operation, table.get(), boundary, removed, flag);
    ClassifySkins(other, operation, table.get(), nullptr, removed, flag);
  } catch (...) {
    table->RemoveAll();
    throw;
  }
  table->RemoveAll();
}

void KyrSubdMultiVolume::ClassifySkins(KyrSubdMultiVolume* multiVolume, KyrSubdOperation operation,
                                       KyrAdaptiveHashTable* table,
                                       KyrSubdArrayIntersectionSkinP* boundary,
                                       KyrSubdArrayIntersectionSkinP* removed, unsigned char flag) {
  if (!KyrSubdMultiVolumeWalk::IsAliveMultiVolume(multiVolume)) return;
  auto classify = [&](KyrSubdBoolean inVolume) {
    return [&, inVolume](KyrSubdIntersectionSkin* skin) {
      skin->ClassifySkin(operation, table, inVolume, removed, flag);
      if (boundary && skin->GetPropagPosiVs3DDisco() == KyrSubdPositionKeepBoundary)
        boundary->Add(skin);
    };
  };
  KyrSubdMultiVolumeWalk::EachSkinOf(multiVolume, true, false, classify(KyrSubdBooleanTrue));
  KyrSubdMultiVolumeWalk::EachSkinOf(multiVolume, false, true, classify(KyrSubdBooleanFalse));
}

void KyrSubdMultiVolume::SimplifyFlattenedSituations(KyrAdaptiveHashTable* table) {
  if (!KyrSubdMultiVolumeWalk::IsAliveMultiVolume(this)) return;
  KyrSubdMultiVolumeWalk::EachSkinOf(this, true, true, [&](KyrSubdIntersectionSkin* skin) {
    skin->SimplifyFlattenedSituation(table);
  });
}

void KyrSubdMultiVolume::EventualRedemptionForSkins(KyrSubdOperation operation) {
  std::unique_ptr<KyrAdaptiveHashTable> skins = AllSkinsOf(this);
  KyrAdaptiveHashTable classes;
  EachScarClass(*skins, [&](KyrVqEdge* model) {
    int kept = 0;
    EachNeighbourOn(model, [&](KyrSubdIntersectionSkin* neighbour) {
      if (IsKeptInVolume(neighbour)) ++kept;
    });
    if (kept % 2 == 1) classes.Insert(model);
  });
  if (classes.Size() != 0) RedemptionForSkins(operation, classes);
  skins->RemoveAll();
}

void KyrSubdMultiVolume::EventualDamnationForSkins(unsigned char flag) {
  std::unique_ptr<KyrAdaptiveHashTable> skins = AllSkinsOf(this);
  KyrAdaptiveHashTable classes;
  EachScarClass(*skins, [&](KyrVqEdge* model) {
    bool wall = false;
    int kept = 0;
    int keptOnce = 0;
    int keptTwice = 0;
    EachNeighbourOn(model, [&](KyrSubdIntersectionSkin* neighbour) {
      const int sharings = neighbour->GetSharings().GetCount();
      const bool inVolume = neighbour->IsInVolume() == 1;
      if (sharings == 2 && inVolume) wall = true;
      if (!IsKeptInVolume(neighbour)) return;
      ++kept;
      if (sharings == 1) ++keptOnce;
      if (sharings == 2) ++keptTwice;
    });
    const bool odd = kept % 2 == 1;
    if (((flag != 0 || !wall) && odd) || (flag == 0 && wall && keptOnce + keptTwice == 1))
      classes.Insert(model);
  });
  if (classes.Size() != 0) DamnationForSkins(classes, flag);
  skins->RemoveAll();
}

void KyrSubdMultiVolume::DamnationForSkins(KyrAdaptiveHashTable& classes, unsigned char flag) {
  if (classes.Size() == 0) KyrSubdBlockThrowInternalError(0x2000d);
  KyrAdaptiveHashTable kept;
  KyrAdaptiveHashTable damned;
  for (int c = 0; c < classes.Size(); ++c) {
    auto* model = static_cast<KyrVqEdge*>(classes.Get(c));
    if (!model) continue;
    int count = 0;
    KyrSubdIntersectionSkin* single = nullptr;
    EachNeighbourOn(model, [&](KyrSubdIntersectionSkin* neighbour) {
      if (neighbour->GetPropagPosiVs3DDisco() != KyrSubdPositionKeep) return;
      kept.Insert(neighbour);
      single = neighbour;
      ++count;
    });
    if (flag == 0 && count == 1) damned.Insert(single);
  }
  for (int s = 0; s < kept.Size(); ++s) {
    auto* skin = static_cast<KyrSubdIntersectionSkin*>(kept.Get(s));
    if (!IsLive(skin) || skin->GetScar().GetCount() == 0) continue;
    bool enclosed = true;
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int k = 0; k < scar.GetCount() && enclosed; ++k) {
      KyrVqEdge* model = ScarClassOf(scar[k]);
      if (model && !classes.Locate(model)) enclosed = false;
    }
    if (enclosed) damned.Insert(skin);
  }
  for (int s = 0; s < damned.Size(); ++s)
    Decide(static_cast<KyrSubdIntersectionSkin*>(damned.Get(s)), KyrSubdPositionRemove);
}

void KyrSubdMultiVolume::EpureListsByAnalysingScar(KyrSubdOperation operation,
                                                   KyrSubdMultiVolume* first,
                                                   KyrSubdMultiVolume* second,
                                                   KyrSubdArrayIntersectionSkinP& firstSkins,
                                                   KyrSubdArrayIntersectionSkinP& secondSkins) {
  if (firstSkins.GetCount() == 0 && secondSkins.GetCount() == 0) return;
  if (operation != KyrSubdOperationIntersection && operation != KyrSubdOperationUnion &&
      operation != KyrSubdOperationDifference)
    return;
  ThrowIfNull(first);
  ThrowIfNull(second);
  std::unique_ptr<KyrAdaptiveHashTable> tableA(first->RetrieveIS(1, 0));
  std::unique_ptr<KyrAdaptiveHashTable> tableB(second->RetrieveIS(1, 0));
  ThrowIfNull(tableA.get());
  ThrowIfNull(tableB.get());
  for (;;) {
    const bool a = EpureOneListByAnalysingScar(operation, firstSkins, *tableA, *tableB);
    const bool b = EpureOneListByAnalysingScar(operation, secondSkins, *tableA, *tableB);
    if (!a && !b) break;
  }
  tableA->RemoveAll();
  tableB->RemoveAll();
}

bool KyrSubdMultiVolume::EpureOneListByAnalysingScar(KyrSubdOperation operation,
                                                     KyrSubdArrayIntersectionSkinP& skins,
                                                     KyrAdaptiveHashTable& tableA,
                                                     KyrAdaptiveHashTable& tableB) {
  if (skins.GetCount() == 0) return false;
  KyrSubdArrayIntersectionSkinP settled;
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    ThrowIfNull(skin);
    if (IsSettled(skin->GetAction())) continue;
    skin->TakeDecisionAnalysingScars(operation, &tableA, &tableB);
    if (IsSettled(skin->GetAction())) settled.Add(skin);
  }
  for (int i = 0; i < settled.GetCount(); ++i) skins.Remove(settled[i]);
  return settled.GetCount() != 0;
}
