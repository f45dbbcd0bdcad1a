// Recorded feature specifications and the widening of a face set for a local rebuild.

#include <memory>

#include "KyrError.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrListTypes.h"
#include "KyrBoneFillet.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "KyrContextualManifold.h"
#include "KyrDRepNavigator.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrVqCell.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrLiveBody.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldParameter.h"

namespace {
// Where long has 32 bits the cast gives -2147467259, where it has 64 bits 2147500037. Compare with
// the constant and do not rely on the sign.
constexpr long kFailure = static_cast<long>(0x80004005L);
// The keys under which an operator records, for a declarative manifold, the flag of its target
// feature specification and the specification itself.
constexpr int kTargetFlagKey = 32;
constexpr int kTargetKey = 31;

using KyrGMTessformUtilitiesShared::Invalid;

// The type of a parameter is its key; a base parameter that is no manifold parameter has none.
int TypeOf(KyrManifoldBaseParameter* parameter) {
  // The -1 lies outside the range tested by IsEditingChamfer, so such a parameter never counts
  // there. In ExtractRequiredParameters it matches only a request for type -1.
  KyrManifoldParameter* manifold = parameter ? parameter->GetAsManifoldParameter() : nullptr;
  return manifold ? manifold->GetKey() : -1;
}
}  // namespace

// Both outputs are reset first and so are defined on every return. Only a null manifold is a
// failure; number 0 or a null store returns 0 with no target. The flag is read before the target
// because a set flag ends the search and leaves `target` at 0.
long KyrGMTessformUtilities::GetTargetFeatureSpec(KyrDeclarativeManifold* manifold, int number,
                                                  KyrGMSpecInfra* store, int& target,
                                                  unsigned char& flag) {
  target = 0;
  flag = 0;
  if (manifold == nullptr) return kFailure;
  if (number == 0 || store == nullptr) return 0;
  KyrListPtrKyrManifoldBaseParameter flags;
  store->GetParameterList(manifold, number, kTargetFlagKey, flags);
  if (flags.Size() > 0) {
    // The lists count from 1, so this is the first entry, and any later ones are ignored. A
    // non-empty list with a null first entry throws.
    if (flags[1] == nullptr) Invalid(__LINE__);
    KyrManifoldParameter* parameter = flags[1]->GetAsManifoldParameter();
    if (auto* value = dynamic_cast<KyrManifoldBooleanValue*>(parameter))
      flag = value->GetValue() ? 1 : 0;
  }
  if (flag != 0) return 0;
  KyrListPtrKyrManifoldBaseParameter targets;
  store->GetParameterList(manifold, number, kTargetKey, targets);
  if (targets.Size() > 0) {
    if (targets[1] == nullptr) Invalid(__LINE__);
    KyrManifoldParameter* parameter = targets[1]->GetAsManifoldParameter();
    // A parameter that holds no integer value leaves the target at 0, just as an empty list does.
    if (auto* value = dynamic_cast<KyrManifoldIntValue*>(parameter)) target = value->GetValue();
  }
  return 0;
}

// A target of 3 (a feature between two fillets) is admissible when exactly two bone fillets
// touch the manifold; two fillets of different specifications only from the level that allows
// them.
long KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(KyrDeclarativeManifold* manifold,
                                                            KyrLiveBody& liveBody,
                                                            KyrtfoPersistentContext& context,
                                                            int number, KyrGMSpecInfra* store,
                                                            int& admissible, unsigned char& flag) {
  admissible = 0;
  flag = 0;
  if (manifold == nullptr) return static_cast<long>(0x80004005);
  KyrSoftwareConfiguration* configuration = context.GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("UpgradeDrop2") : 0;
  int target = 0;
  // The return value can be ignored: its one failure, a null manifold, has been excluded above.
  // The flag read here reaches the caller even when no target turns out to be admissible.
  GetTargetFeatureSpec(manifold, number, store, target, flag);
  // Any other target also returns 0 with `admissible` at 0, so the caller has to read `admissible`
  // and not the return code to learn the outcome.
  if (target != 3) return 0;
  KyrListPtrKyrCellManifold own, around;
  manifold->GetCellManifolds(own);
  // The fillets are found in steps: the neighbouring cell manifolds, then their declarative
  // manifolds, then the bone fillets among those. Being a neighbour is not enough, so the loop
  // below checks each fillet against the manifold's own cell manifolds.
  GetCellManifoldsNeighbourhood(own, &liveBody, 0, around);
  KyrListPtrKyrDeclarativeManifold declaratives;
  GetDeclManifolds(around, declaratives);
  KyrListPtrKyrBoneFillet bones;
  KyrGMLiveFilletUtilities::GetBoneFillets(declaratives, bones);
  if (bones.Size() != 2) return 0;
  KyrGMLiveFilletUtilities fillets(configuration);
  for (KyrBoneFillet* bone : bones) {
    KyrListPtrKyrCellManifold adjacent;
    if (bone) fillets.GetFilletBoneAdjacentCellManifolds(&liveBody, bone, adjacent);
    if (!HaveCommonElements(adjacent, own)) return 0;
  }
  // Reading entries 1 and 2 relies on the size test above. Fillets with the same specification
  // pass at every level; the level matters only when the specifications differ.
  if (!KyrGMLiveFilletUtilities::HasSameSpec(bones[1], bones[2]) &&
      level < KyrOrxVersionLevel_GMTessform_Nadol_FD01)
    return 0;
  admissible = 3;
  return 0;
}

// Appends to `parameters` without clearing it. A null manifold adds nothing and still returns 0,
// and a parameter targeted by two changes is added twice.
long KyrGMTessformUtilities::ExtractRequiredParameters(
    KyrDeclarativeManifold* manifold, int type, KyrListPtrKyrManifoldBaseParameter& parameters) {
  KyrListPtrKyrGMLiveSpecChg changes;
  if (manifold != nullptr) KyrGMLiveSpecChg::GetSpecChg(manifold, changes);
  for (KyrGMLiveSpecChg* change : changes) {
    if (change == nullptr) continue;
    KyrManifoldBaseParameter* parameter = change->GetTargetBaseParam();
    if (parameter != nullptr && TypeOf(parameter) == type) parameters.Append(parameter);
  }
  return 0;
}

// Changes are matched by the address of their target parameter, not by its key or value. A null
// `parameter` therefore selects the changes that have no target.
long KyrGMTessformUtilities::ExtractSpecChgFromParam(KyrDeclarativeManifold* manifold,
                                                     KyrManifoldBaseParameter* parameter,
                                                     KyrListPtrKyrOrxAttribute& attributes) {
  KyrListPtrKyrGMLiveSpecChg changes;
  if (manifold != nullptr) KyrGMLiveSpecChg::GetSpecChg(manifold, changes);
  for (KyrGMLiveSpecChg* change : changes)
    if (change != nullptr && change->GetTargetBaseParam() == parameter) attributes.Append(change);
  return 0;
}

bool KyrGMTessformUtilities::IsEditingChamfer(const KyrListPtrKyrManifoldParameter& parameters) {
  bool chamfer = false;
  for (KyrManifoldParameter* parameter : parameters) {
    if (parameter == nullptr) Invalid(__LINE__);
    const int type = TypeOf(parameter);
    // Both bounds belong to the range: 7 and 11 count, 6 and 12 do not. The loop goes on after a
    // hit, so a null entry further down still throws.
    if (type >= 7 && type <= 11) chamfer = true;
  }
  return chamfer;
}

// The faces a local rebuild of `faces` must see with them: those of the groups and thread groups
// of their cell manifolds and the supports of their ribbons.
void KyrGMTessformUtilities::GetAllContexts(const KyrFaceHashTable& faces, KyrLiveBody& liveBody,
                                            KyrFaceHashTable& contexts,
                                            unsigned char* disconnected) {
  KyrListPtrKyrFace list;
  faces.ConvertTo(list);
  KyrListPtrKyrCellManifold manifolds;
  for (KyrFace* face : list)
    if (KyrCellManifold* manifold = face ? liveBody.GetCellManifoldFromCell(face) : nullptr)
      manifolds.Append(manifold);
  // Several faces often lie on one cell manifold; without this its groups would be read once per
  // face.
  manifolds.RemoveDuplicates();
  KyrListPtrKyrDeclarativeManifold declaratives;
  GetDeclManifolds(manifolds, declaratives);
  KyrListPtrKyrContextualManifold ribbons;
  for (KyrDeclarativeManifold* declarative : declaratives)
    if (KyrContextualManifold* ribbon = declarative ? declarative->GetAsContextualManifold() : nullptr)
      ribbons.Append(ribbon);

  // Declared before the navigator that is built on it, so it is destroyed after it.
  KyrTopData data;
  auto navigator = std::make_unique<KyrDRepNavigator>(data, &liveBody);
  KyrCellManifoldGroupLayer* threads = KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer();
  if (!navigator || !threads) Invalid(__LINE__);
  // The flag is restarted on each call and so describes only the ribbons met in this one. Passing
  // null skips the connection test altogether.
  if (disconnected) *disconnected = 0;
  for (KyrCellManifold* manifold : manifolds) {
    KyrListPtrKyrCellManifoldGroup groups;
    navigator->GetCellManifoldGroupsFromCellManifold(manifold, groups);
    // The thread groups are read as the cell-manifold groups of the thread layer, whose cell
    // manifolds are those their published forms list.
    KyrListPtrKyrCellManifoldGroup threadGroups;
    liveBody.GetCellManifoldGroupsFromCellManifold(manifold, threads, threadGroups);
    groups.Append(threadGroups);
    for (KyrCellManifoldGroup* group : groups) {
      if (group == nullptr) Invalid(__LINE__);
      KyrListPtrKyrFace groupFaces;
      GetFaces(*group, groupFaces);
      contexts.Insert(groupFaces);
    }
  }
  navigator.reset();
  for (KyrContextualManifold* ribbon : ribbons) {
    if (ribbon == nullptr) Invalid(__LINE__);
    KyrListPtrKyrCellManifold supports;
    ribbon->GetAllContextManifolds(supports, true, nullptr);
    KyrFaceHashTable supportFaces;
    GetFaces(supports, supportFaces);
    contexts.Pickout(supportFaces);
    if (!disconnected) continue;
    KyrListPtrKyrCellManifold own;
    ribbon->GetCellManifolds(own);
    KyrFaceHashTable ownFaces;
    GetFaces(own, ownFaces);
    // One ribbon whose own faces are not connected to its support faces is enough to set the flag,
    // and later ribbons do not reset it.
    if (!KyrGMTopoUtilities::AreConnected(ownFaces, supportFaces)) *disconnected = 1;
  }
}

// Widens `faces` pass after pass through their declarative manifolds, the ribbons that depend on
// them and their contexts, until a pass adds nothing.
void KyrGMTessformUtilities::ExtendTroughDeclarativeManifolds_ForLocalBuild(
    const KyrFaceHashTable& faces, KyrLiveBody& liveBody, KyrFaceHashTable& extended,
    bool extendedMode) {
  KyrBody* body = liveBody.GetBody();
  if (body == nullptr) Invalid(__LINE__);
  KyrFaceHashTable added(faces);
  unsigned char disconnected = 0;
  // Passes that go through bone fillets end at 2 in normal mode and at 3 in extended mode, since
  // the test below admits pass 2 in either case.
  const int limit = extendedMode ? 3 : 1;
  for (int pass = 1;; ++pass) {
    // At most 99 passes do work; the hundredth throws, so a set that keeps growing cannot loop
    // forever.
    if (pass >= 100) Invalid(__LINE__);
    extended.Pickout(added);
    // The copy must be taken before `added` is emptied: the frontier is what this pass explores,
    // and `added` then collects what it finds.
    KyrFaceHashTable frontier(added);
    added.RemoveAll();
    KyrListPtrKyrFace frontierFaces;
    frontier.ConvertTo(frontierFaces);
    KyrListPtrKyrDeclarativeManifold declaratives;
    for (KyrFace* face : frontierFaces) {
      KyrCellManifold* manifold = face ? liveBody.GetCellManifoldFromCell(face) : nullptr;
      if (KyrDeclarativeManifold* declarative = manifold ? manifold->GetDeclarativeManifold() : nullptr)
        declaratives.Append(declarative);
    }
    declaratives.RemoveDuplicates();
    KyrFaceHashTable declarativeFaces;
    GetFaces(declaratives, declarativeFaces);

    KyrListPtrKyrDeclarativeManifold through;
    // The first pass goes through all the declarative manifolds, and so does a pass that follows a
    // disconnected ribbon. Otherwise only bone fillets are followed, and with normal mode and
    // nothing disconnected, pass 3 goes through none and relies on the declarative faces and
    // contexts alone.
    if (pass == 1 || disconnected) {
      through = declaratives;
    } else if (pass == 2 || pass <= limit) {
      for (KyrDeclarativeManifold* declarative : declaratives)
        if (declarative && declarative->GetAsBoneFillet()) through.Append(declarative);
    }
    KyrListPtrKyrCellManifold cellManifolds;
    GetCellManifolds(through, cellManifolds);
    KyrListPtrKyrContextualManifold dependents;
    GetDependencies(cellManifolds, dependents);
    KyrListPtrKyrFace dependentFaces;
    GetFaces(dependents, dependentFaces);
    for (KyrFace* face : dependentFaces) {
      if (face == nullptr) Invalid(__LINE__);
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face);
      // Faces of the dependent ribbons are taken only when they lie in the body. The declarative
      // faces and the contexts are added without this test.
      if (vq && vq->IsInside(body, nullptr, 0)) added.Insert(face);
    }
    added.Pickout(declarativeFaces);
    KyrFaceHashTable contexts;
    // The flag set here is read by the next pass, where it reopens the way through all the
    // declarative manifolds.
    GetAllContexts(frontier, liveBody, contexts, &disconnected);
    added.Pickout(contexts);
    // Leaves only faces not yet seen, which is what lets the loop end. Faces the caller had
    // already put in `extended` count as seen too, so they are not explored unless they are in
    // `faces`.
    added.Remove(extended);
    if (added.Size() == 0) return;
  }
}
