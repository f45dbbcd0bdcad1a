// Decisions the boolean's fast run takes on its unpositioned skins before the rays are sent:
// two up-to-date skins that share their whole boundary on one surface are removed together when
// their orientation disagrees with the operation, and a skin of unknown position whose
// intersection with the other operand's old result leaves its scar is removed.

#include <mutex>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIdenticalSurSur.h"
#include "KyrListPtrOf.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSurface.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Gives null outside a session, and the callers treat that differently: the level lookup falls
// back to 0, while the clash pass and the choice of the expected orientation raise an internal
// error.
KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// Unknown and unset both count as unpositioned here. The clash pass further down is narrower and
// takes skins whose position is unknown, not those that are unset.
bool IsUnpositioned(const KyrSubdIntersectionSkin* skin) {
  return skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnknown ||
         skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnset;
}

// Appends the skins of the components of the composite shell of `shell`, when it has one.
void AppendComponentSkins(KyrVqShell* shell, KyrSubdArrayIntersectionSkinP& skins) {
  KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
  if (!composite) return;
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int k = 0; k < components.GetCount(); ++k) {
    KyrSubdComponentShell* component = components[k];
    if (!component) InternalError();
    // The skin is added without a null or liveness test, so callers have to filter the array
    // before they use an entry.
    skins.Add(component->GetSkin());
  }
}

// The skins of a multi-volume: those of the shells of its volumes, then of its own shells.
void SkinsOf(KyrSubdMultiVolume* multiVolume, KyrSubdArrayIntersectionSkinP& skins) {
  KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
  for (int v = 0; v < volumes.GetCount(); ++v) {
    KyrSubdVolume* volume = volumes[v];
    if (!volume) InternalError();
    KyrVqLocatedDomains* domains = volume->GetDomains();
    // A volume without domains is passed over, and a domain that is null or not a shell adds
    // nothing. A null volume or a null shell of the multi-volume's own list raises an internal
    // error instead.
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = (*domains)[d];
      AppendComponentSkins(domain ? domain->CastToShell() : nullptr, skins);
    }
  }
  KyrSubdArrayVqShellP& shells = multiVolume->GetShells();
  for (int s = 0; s < shells.GetCount(); ++s) {
    if (!shells[s]) InternalError();
    AppendComponentSkins(shells[s], skins);
  }
}

bool IsLiveUnpositioned(KyrSubdIntersectionSkin* skin) {
  // Liveness comes first, so the position is read on a live skin only.
  return KyrSubdOccurence::IsLive(skin) && IsUnpositioned(skin);
}

// The loop face of an edge curve when it is alive, else null.
KyrSubdBoundingFace* LiveLoopFace(KyrSubdEdgeCurve* curve) {
  // A null curve is accepted, which lets callers pass the result of CastToEdgeCurve directly,
  // whatever the kind of the occurrence.
  KyrSubdBoundingFace* face = curve ? curve->RetrieveFace() : nullptr;
  return KyrSubdOccurence::IsLive(face) ? face : nullptr;
}

// The level below which the scar analysis of the multi-volumes runs, read once.
int StabilizeSkinPositioningLevel() {
  static std::once_flag once;
  static int level = 0;
  std::call_once(once, [] {
    // A read value of -2 selects the built-in constant; any other value, 0 included, is used as it
    // is. The result then holds for the whole process, so a later change of the setting has no
    // effect here.
    const int read = Get_BOO_Versionning_OrxLevel("BooleanFastRun_StabilizeSkinPositioning");
    level = read == -2 ? KyrOrxVersionLevel_BooleanFastRun_StabilizeSkinPositioning : read;
  });
  return level;
}

// Whether the raw list of surfaces recorded under `key` holds `surface`.
bool Records(KyrOrxHashTableWithAssoc* cache, KyrSurface* key, KyrSurface* surface) {
  // Surfaces are compared by address. A pair is stored under one of its two surfaces only, so a
  // caller that wants to know about a pair has to ask in both orders.
  auto* list = static_cast<KyrListPtrOf<KyrSurface>*>(cache->LocateAssoc(key));
  if (!list) return false;
  for (KyrSurface* recorded : *list)
    if (recorded == surface) return true;
  return false;
}

}  // namespace

void KyrSubdContextForFastRunExt::TakeDecisionsBeforePtVolumes_Boolean() {
  // The operation must have exactly two multi-volumes, both alive; anything else is an internal
  // error rather than a case to skip.
  KyrSubdArrayMultiVolumeP* multiVolumes = operationMultiVolumes_;
  if (!multiVolumes || multiVolumes->GetCount() != 2) InternalError();
  KyrSubdMultiVolume* first = (*multiVolumes)[0];
  KyrSubdMultiVolume* second = (*multiVolumes)[1];
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second)) InternalError();
  KyrSubdArrayIntersectionSkinP skins[2];
  SkinsOf(first, skins[0]);
  SkinsOf(second, skins[1]);
  int width = 0;
  for (auto& operand : skins)
    for (int i = 0; i < operand.GetCount(); ++i)
      if (IsLiveUnpositioned(operand[i])) width += operand[i]->GetScar().GetCount();
  // The table is sized at one and a half times the number of scar edges of the skins to be
  // decided: scars of 4 and 6 edges give (3 * 10) / 2 = 15. It is shared by all the decisions
  // below, so two surfaces found different for one skin are not compared again for another.
  auto* cache = new KyrOrxHashTableWithAssoc((3 * width) / 2);
  // The table holds its lists as untyped pointers, so they are deleted one by one before the table
  // itself. This has to run on both the normal and the throwing path.
  auto release = [&] {
    for (int i = 0; i < cache->Size(); ++i)
      delete static_cast<KyrListPtrOf<KyrSurface>*>(cache->GetAssoc(i));
    delete cache;
    cache = nullptr;
  };
  try {
    // Liveness and position are tested again for each skin at its turn, because a decision on an
    // earlier skin may already have set this one to remove; such a skin is then left alone.
    for (auto& operand : skins)
      for (int i = 0; i < operand.GetCount(); ++i)
        if (IsLiveUnpositioned(operand[i])) TakeADecisionForSkinWithoutPosition(operand[i], cache);
  } catch (...) {
    release();
    throw;
  }
  release();

  KyrSubdParameters* parameters = SessionParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // Without a session or a configuration the level counts as 0. The scar analysis runs when the
  // level is strictly below the threshold, and after the pairwise decisions, so it starts from the
  // positions they have set.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif") : 0;
  if (level < StabilizeSkinPositioningLevel()) first->TakeDecisionsAnalysingScars(second);
}

// Looks for a partner through the first scar edge alone: a skin with the same whole boundary must
// also border that edge, so the occurrences of its model edge lead to every candidate. Returns the
// skin's position after the decision, which is the unchanged one when no pair is removed.
int KyrSubdContextForFastRunExt::TakeADecisionForSkinWithoutPosition(
    KyrSubdIntersectionSkin* skin, KyrOrxHashTableWithAssoc* cache) {
  if (!KyrSubdOccurence::IsLive(skin)) InternalError();
  KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  // An empty scar offers no edge to search from, and a skin that is not up to date is not decided
  // here; both keep their position.
  if (scar.GetCount() == 0 || !IsSkinPersistentUpToDate(skin))
    return skin->GetPropagPosiVs3DDisco();
  KyrVqEdge* edge = scar[0] ? scar[0]->GetVqEdge() : nullptr;
  if (!edge) InternalError();
  KyrSubdParameters* parameters = SessionParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrSubdArrayOccurenceP occurrences;
  edge->GetOccurences(occurrences);
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) InternalError();
    KyrSubdBoundingFace* face = LiveLoopFace(occurrence->CastToEdgeCurve());
    if (!face) continue;
    KyrSubdIntersectionSkin* other = face->GetShared();
    // The tests run from cheap to costly, with liveness first because the later ones use the skin.
    // SkinsHaveSameBoundary also ensures the equal, non-zero scar counts without which
    // CompareCoincidentSkins raises an internal error.
    if (!KyrSubdOccurence::IsLive(other) || other == skin || !IsSkinPersistentUpToDate(other) ||
        !IsUnpositioned(other) || !SkinsHaveSameBoundary(skin, other))
      continue;
    // The orientation at which the pair may stay: 1 for a union or an intersection, -1 for a
    // difference. Coincident skins with orientation -1 are thus removed in a union and left in a
    // difference. Any other operation is an error, but only once a candidate has got this far.
    int expected = 0;
    switch (parameters ? parameters->_OperationType : KyrSubdOperationUnset) {
      case KyrSubdOperationUnion:
      case KyrSubdOperationIntersection:
        expected = 1;
        break;
      case KyrSubdOperationDifference:
        expected = -1;
        break;
      default:
        InternalError();
    }
    int orientation = 0;
    // The first pass accepts only faces that share the same surface object, over the whole scar.
    // The geometric comparison runs only if that pass finds nothing, since it has to create and
    // run an operator for each new pair of surfaces.
    const bool coincident =
        CompareCoincidentSkins(skin, other, configuration, false, orientation, nullptr) ||
        CompareCoincidentSkins(skin, other, configuration, true, orientation, cache);
    // The coincidence test is needed beside the orientation: when both passes fail, the
    // orientation is still 0, which differs from 1 and from -1 and would otherwise remove
    // unrelated skins.
    if (coincident && orientation != expected) {
      // Both skins get the position and the action together, so neither half of the pair stays
      // behind. When the orientation agrees, the loop goes on to the next occurrence instead.
      for (KyrSubdIntersectionSkin* removed : {skin, other}) {
        removed->SetPropagPosiVs3DDisco(KyrSubdPositionRemove);
        removed->SetAction(KyrSubdPositionRemove);
      }
      return KyrSubdPositionRemove;
    }
  }
  return skin->GetPropagPosiVs3DDisco();
}

// Walks the scar of the first skin only and relies on the equal counts for the other direction.
// With 4 edges on each side, of which 3 lead to the second skin, the fourth makes the answer
// false. Two empty scars do not count as the same boundary.
bool KyrSubdContextForFastRunExt::SkinsHaveSameBoundary(KyrSubdIntersectionSkin* first,
                                                        KyrSubdIntersectionSkin* second) {
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second)) InternalError();
  KyrSubdArrayEdgeCurveP& scar = first->GetScar();
  if (scar.GetCount() != second->GetScar().GetCount() || scar.GetCount() < 1) return false;
  for (int i = 0; i < scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = scar[i];
    if (!curve) InternalError();
    // An edge curve without a live loop face or without a model edge is skipped: it neither proves
    // nor disproves the common boundary.
    if (!LiveLoopFace(curve)) continue;
    KyrVqEdge* edge = curve->GetVqEdge();
    if (!edge) continue;
    KyrSubdArrayOccurenceP occurrences;
    edge->GetOccurences(occurrences);
    bool shared = false;
    for (int k = 0; k < occurrences.GetCount() && !shared; ++k) {
      KyrSubdBoundingFace* face =
          occurrences[k] ? LiveLoopFace(occurrences[k]->CastToEdgeCurve()) : nullptr;
      shared = face && face->GetShared() == second;
    }
    if (!shared) return false;
  }
  return true;
}

// Searches the common edges for one pair of faces, one from each skin, that lie on the same
// surface, and stops at the first. The orientation is written only when the result is true, so a
// caller must not read it otherwise. The skins must have equal, non-empty scars, and a
// configuration is required even when geometry is not used.
bool KyrSubdContextForFastRunExt::CompareCoincidentSkins(KyrSubdIntersectionSkin* first,
                                                         KyrSubdIntersectionSkin* second,
                                                         KyrSoftwareConfiguration* configuration,
                                                         bool useGeometry, int& orientation,
                                                         KyrOrxHashTableWithAssoc* cache) {
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second) || !configuration)
    InternalError();
  KyrSubdArrayEdgeCurveP& scar = first->GetScar();
  if (scar.GetCount() != second->GetScar().GetCount() || scar.GetCount() == 0) InternalError();
  for (int i = 0; i < scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* c1 = scar[i];
    if (!c1) InternalError();
    KyrSubdBoundingFace* f1 = LiveLoopFace(c1);
    // A curve whose face is not alive is treated like one without a model edge, so a single test
    // skips both.
    KyrVqEdge* edge = f1 ? c1->GetVqEdge() : nullptr;
    if (!edge) continue;
    KyrSubdArrayOccurenceP occurrences;
    edge->GetOccurences(occurrences);
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      if (!occurrences[k]) InternalError();
      KyrSubdEdgeCurve* c2 = occurrences[k]->CastToEdgeCurve();
      KyrSubdBoundingFace* f2 = LiveLoopFace(c2);
      if (!f2 || f2->GetShared() != second) continue;
      // A pair is kept when the two curves are on the same side and the sign is 1, or on opposite
      // sides and the sign is -1. For example, both left with a value of 0.8 gives -1 * 1 = -1 and
      // goes on, while left against right with 0.8 gives 1 and is skipped. A value of exactly 0
      // counts as positive.
      const int sign = KyrSubdBoundingFace::EvalNormalDotTangent(f1, f2, edge) >= 0.0 ? 1 : -1;
      const int sides = c1->IsLeft() == c2->IsLeft() ? -1 : 1;
      if (sides * sign != -1) continue;
      auto* face1 = dynamic_cast<KyrVqFace*>(f1->GetClass());
      auto* face2 = dynamic_cast<KyrVqFace*>(f2->GetClass());
      short side1 = 1;
      short side2 = 1;
      KyrSurface* s1 = face1 ? face1->GetSurface(&side1) : nullptr;
      KyrSurface* s2 = face2 ? face2->GetSurface(&side2) : nullptr;
      if (!s1 || !s2) InternalError();
      // The same surface object needs no geometric comparison, and the sign computed above becomes
      // the orientation of the pair.
      if (s1 == s2) {
        orientation = sign;
        return true;
      }
      if (!useGeometry) continue;
      // The cache records only pairs already found different, so a hit means there is nothing to
      // gain from this pair. Both orders are asked because the pair is stored under whichever
      // surface came first.
      if (cache && (Records(cache, s1, s2) || Records(cache, s2, s1))) continue;
      KyrGeoFactory* factory = face1->GetFactory();
      if (!factory) InternalError();
      KyrIdenticalSurSur* identical = KyrCreateIdentical(factory, configuration, s1, s2, 0);
      if (!identical) InternalError();
      bool same = false;
      try {
        identical->Run();
        // The answer is read before the operator is removed, and the removal is done on the
        // throwing path as well.
        same = identical->IsIdentical();
      } catch (...) {
        identical->Remove();
        throw;
      }
      identical->Remove();
      if (same) {
        orientation = sign;
        return true;
      }
      if (cache) {
        // The list for a surface is created at its first failed comparison and then belongs to the
        // cache; the caller that created the cache deletes it.
        auto* list = static_cast<KyrListPtrOf<KyrSurface>*>(cache->LocateAssoc(s1));
        if (!list) {
          list = new KyrListPtrOf<KyrSurface>();
          cache->Insert(s1, list);
        }
        list->Append(s2);
      }
    }
  }
  return false;
}

// Gathers the skins of both operands before marking any, so marks made for the first operand do
// not alter the list of the second. Each group is then tested against the shells of the opposite
// operand; operands are numbered 1 and 2, but the arrays are indexed 0 and 1.
void KyrSubdContextForFastRunExt::SetToRemoveForUnpositionedSkinsClashingOutsideScar() {
  KyrListPtrKyrShell shells[2];
  RetrieveOperandShells(1, shells[0]);
  RetrieveOperandShells(2, shells[1]);
  KyrSubdArrayIntersectionSkinP unknown[2];
  for (int operand = 0; operand < 2; ++operand) {
    for (KyrShell* shell : shells[operand]) {
      KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
      KyrSubdArrayIntersectionSkinP all;
      AppendComponentSkins(vqShell, all);
      for (int i = 0; i < all.GetCount(); ++i)
        if (KyrSubdOccurence::IsLive(all[i]) &&
            all[i]->GetPropagPosiVs3DDisco() == KyrSubdPositionUnknown)
          unknown[operand].Add(all[i]);
    }
  }
  if (unknown[0].GetCount() > 0) SetToRemoveForSkinsClashingOutsideScar(unknown[0], shells[1]);
  if (unknown[1].GetCount() > 0) SetToRemoveForSkinsClashingOutsideScar(unknown[1], shells[0]);
}

void KyrSubdContextForFastRunExt::SetToRemoveForSkinsClashingOutsideScar(
    KyrSubdArrayIntersectionSkinP& skins, KyrListPtrKyrShell& otherShells) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrSubdParameters* parameters = SessionParameters();
  if (!configuration || !resultOldRun_ || !parameters) InternalError();
  KyrListPtrKyrCell oldFaces;
  for (KyrShell* shell : otherShells) {
    KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!vqShell) continue;
    const KyrVqOrientedFaces& faces = vqShell->GetOrientedFaces();
    for (int k = 0; k < faces.Size(); ++k) {
      auto* face = faces[k] ? dynamic_cast<KyrCell*>(faces[k]->GetInterface()) : nullptr;
      // Only the faces of the other operand that are in the old result are kept. If there are
      // none, there is nothing to intersect and no skin is marked.
      if (face && resultOldRun_->Locate(face)) oldFaces.Append(face);
    }
  }
  if (oldFaces.Size() == 0) return;
  // These lists count from 1, unlike the arrays, and the size test above guarantees that this
  // element exists. Its factory serves for all the copies made below.
  KyrVqFace* firstOld = KyrOrxTopologyImpl::GetImplementVqFace(oldFaces[1]);
  KyrGeoFactory* factory = firstOld ? firstOld->GetFactory() : nullptr;
  if (!factory) InternalError();
  // Filled by the first call of IsSkinClashingOutsideScar and reused for the following skins, so
  // the old faces are copied once. It is owned here and removed after the loop or on an exception.
  KyrBody* oldBody = nullptr;
  auto removeOldBody = [&] {
    if (KyrOrxObject* impl = oldBody ? oldBody->GetImpl() : nullptr) factory->Remove(impl);
    oldBody = nullptr;
  };
  try {
    for (int i = 0; i < skins.GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = skins[i];
      if (!skin) InternalError();
      if (!persistentUpToDate_) InternalError();
      // All the faces of the skin are copied, but only the up-to-date ones are intersected; a skin
      // without any up-to-date face is skipped.
      KyrListPtrKyrCell all;
      KyrListPtrKyrCell upToDate;
      KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
      for (int k = 0; k < faces.GetCount(); ++k) {
        KyrSubdBoundingFace* face = faces[k];
        KyrCell* cell = face ? face->GetClassItf() : nullptr;
        if (!cell) InternalError();
        all.Append(cell);
        if (persistentUpToDate_->Locate(face)) upToDate.Append(cell);
      }
      if (upToDate.Size() == 0) continue;
      // The fast run context is detached from the session parameters while the nested boolean
      // runs, so that the nested operation does not find it there. It is put back on both paths,
      // before the skin is marked.
      KyrSubdContextForFastRunExt* attached = parameters->_ContextForFastRun;
      parameters->_ContextForFastRun = nullptr;
      bool clash = false;
      try {
        clash = IsSkinClashingOutsideScar(factory, configuration, all, upToDate, skin->GetScar(),
                                          oldFaces, oldBody);
      } catch (...) {
        parameters->_ContextForFastRun = attached;
        throw;
      }
      parameters->_ContextForFastRun = attached;
      if (clash) MarkSkinToKeepOrNot(skin, false);
    }
  } catch (...) {
    removeOldBody();
    throw;
  }
  removeOldBody();
}

// Intersects copies of the up-to-date faces with the copied old result and returns true at the
// first intersection edge that cannot be traced to the scar. The model faces themselves are not
// passed to the operator. All scratch objects are removed before returning, except oldBody, which
// stays with the caller even when an exception is thrown.
bool KyrSubdContextForFastRunExt::IsSkinClashingOutsideScar(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrListPtrKyrCell& faces,
    KyrListPtrKyrCell& upToDate, KyrSubdArrayEdgeCurveP& scar, KyrListPtrKyrCell& oldFaces,
    KyrBody*& oldBody) {
  if (!factory) InternalError();
  KyrCloneManager* copyMap = nullptr;
  KyrBody* container = nullptr;
  KyrBody* upToDateBody = nullptr;
  KyrBody* result = nullptr;
  KyrTopBooleanOperator* op = nullptr;
  auto removeBody = [&](KyrBody*& body) {
    if (KyrOrxObject* impl = body ? body->GetImpl() : nullptr) factory->Remove(impl);
    body = nullptr;
  };
  // The cutting data of the result is destroyed while its body still exists, and the operator is
  // released before the bodies it worked on. Each step accepts a null pointer, so this can run
  // after a failure at any stage.
  auto cleanUp = [&] {
    if (result) KyrTopCutting::DestroyCutting(result, nullptr);
    removeBody(result);
    delete copyMap;
    copyMap = nullptr;
    if (op) op->Release();
    op = nullptr;
    removeBody(upToDateBody);
    removeBody(container);
  };
  bool clash = false;
  try {
    // The copies of the skin's faces, held by a scratch body.
    KyrListPtrKyrTopology originals;
    for (KyrCell* face : faces) originals.Append(face);
    KyrListPtrKyrTopology copies;
    // One duplication covers all the faces, and its map serves twice: to find the copies of the
    // up-to-date faces and those of the scar edges. That is what lets the scar be recognised by
    // address in the result.
    KyrSubdBooleanOperators::FullTopologyDuplicationOfList(factory, configuration, originals,
                                                           copies, &copyMap);
    if (!copyMap) InternalError();
    container = KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, copies);
    if (!container) InternalError();
    // The body of the copies of the up-to-date faces.
    KyrListPtrKyrTopology upToDateCopies;
    for (KyrCell* face : upToDate) {
      auto* copy =
          dynamic_cast<KyrTopology*>(copyMap->ComputeImage(static_cast<KyrIOrxObject*>(face)));
      if (!copy) InternalError();
      upToDateCopies.Append(copy);
    }
    upToDateBody =
        KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, upToDateCopies);
    if (!upToDateBody) InternalError();
    // The copies of the scar's model edges.
    KyrOrxHashTable scarCopies(2 * scar.GetCount() + 1);
    for (int i = 0; i < scar.GetCount(); ++i) {
      KyrCell* edge = scar[i] ? scar[i]->GetClassItf() : nullptr;
      if (!edge) InternalError();
      KyrIOrxObject* copy = copyMap->ComputeImage(static_cast<KyrIOrxObject*>(edge));
      if (!copy) InternalError();
      scarCopies.Insert(copy);
    }
    // The other operand's old result, copied once for all the skins.
    if (!oldBody) {
      KyrListPtrKyrTopology olds;
      for (KyrCell* face : oldFaces) olds.Append(face);
      KyrListPtrKyrTopology oldCopies;
      KyrSubdBooleanOperators::FullTopologyDuplicationOfList(factory, configuration, olds,
                                                             oldCopies);
      oldBody =
          KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, oldCopies);
      if (!oldBody) InternalError();
    }
    KyrTopData data(configuration);
    op = KyrCreateTopBooleanOperator(factory, &data, nullptr);
    if (!op) InternalError();
    KyrDomain* noDomain = nullptr;
    KyrBody* activated = upToDateBody;
    if (op->ActivateBodies(activated, oldBody, noDomain, nullptr, nullptr, nullptr) != 0)
      InternalError();
    // A null result means that the shells do not meet, and the answer stays false.
    result = op->IntersectShells(upToDateBody, oldBody, nullptr, nullptr, 0, nullptr);
    if (result) {
      KyrListPtrKyrCell edges;
      result->GetAllCells(edges, 1);
      for (KyrCell* edge : edges) {
        // With an empty scar, no intersection edge can be excused, so the first one is already a
        // clash.
        if (scarCopies.Size() == 0) {
          clash = true;
          break;
        }
        KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
        if (!vqEdge) InternalError();
        KyrSubdArrayOccurenceP occurrences;
        vqEdge->GetOccurences(occurrences);
        // An edge is on the scar if at least one of its occurrences is an intersection edge whose
        // cutting edge is a copied scar edge. With three result edges of which two are on the
        // scar, the third is enough for a clash.
        bool onScar = false;
        for (int k = 0; k < occurrences.GetCount() && !onScar; ++k) {
          if (!occurrences[k]) InternalError();
          KyrSubdIntersectionEdge* inter = occurrences[k]->CastToIntersectionEdge();
          KyrSubdEdge* cutting = inter ? inter->RetrieveCuttingEdge() : nullptr;
          KyrCell* cut = cutting ? cutting->GetClassItf() : nullptr;
          // The cast matches the pointer type used when the copies were inserted; the table must
          // be asked with the same type for the addresses to agree.
          onScar = cut && scarCopies.Locate(static_cast<KyrIOrxObject*>(cut));
        }
        if (!onScar) {
          clash = true;
          break;
        }
      }
    }
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  return clash;
}
