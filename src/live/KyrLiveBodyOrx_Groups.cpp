// The groups of the live body: the factories of cell-manifold groups and contextual manifold
// groups with their input check, the back pointers of a group, the group queries by layer,
// cell manifold and parent, and the navigators of the groups' layers.

#include "KyrCell.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrContextualManifoldGroupOrx.h"
#include "KyrError.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrRawColl.h"
#include "KyrVqBody.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
// These codes name the kinds that the walks over links_ test with IsImplementationOfType before
// they cast. links_ holds several kinds side by side, so a walk that drops its test would treat a
// contextual group like a cell-manifold group. kManifoldGroupType also goes to
// CastToImplementation when a contextual group is made.
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
constexpr unsigned kManifoldGroupType = 0x1300003u;
constexpr unsigned kManifoldType = 0x1600003u;

// The applications that accept groups with no leaf and no son, and (9) cell manifolds already
// grouped in the layer.
bool IsTolerant(int application) { return application == 1 || application == 9; }

// A group the body made and that refused its content leaves the body's factory again.
void Discard(KyrIOrxObject* group) {
  // A null group, a group without implementation or one without container is passed over silently,
  // so the factories can call this on any refusal without testing first.
  if (KyrOrxObject* object = group ? group->GetImpl() : nullptr)
    if (KyrOrxContainer* container = object->GetContainer()) container->Remove(object);
}
}  // namespace

// ---- Factories.

long KyrLiveBodyOrx::CheckCreateCellManifoldGroupInputs(const KyrListPtrKyrCellManifold& manifolds,
                                                        const KyrListPtrKyrCellManifoldGroup& sons,
                                                        KyrCellManifoldGroupLayer* layer) {
  // The application decides how strict the check is. With application 0, two empty lists fail at
  // once; with 1 or 9 they pass, because the final test accepts a tolerant application whatever
  // was counted.
  const int application = GetDeclarativeApplication();
  const bool tolerant = IsTolerant(application);
  if (!tolerant && manifolds.Size() == 0 && sons.Size() == 0) return KYR_E_FAIL;
  // Null entries are skipped but not counted. For an application that is not tolerant, a list
  // holding one null leaf has size 1 and passes the first test, yet `counted` stays 0 and the last
  // line refuses it.
  int counted = 0;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    ++counted;
    // A leaf may have one group per layer unless the application is 9. The query comes first in
    // the condition, so a leaf without cells raises the internal data error of FirstCell even for
    // application 9. With a null layer the query answers null and the leaf counts as ungrouped.
    if (GetCellManifoldGroupFromCellManifold(manifolds[i], layer) && application != 9)
      return KYR_E_FAIL;
  }
  for (int i = 1; i <= sons.Size(); ++i) {
    if (!sons[i]) continue;
    ++counted;
    // Application 9 gives no exception here: a son that already has a parent in the layer is
    // refused for every application, which keeps the groups of a layer a tree.
    if (GetCellManifoldGroupParent(sons[i], layer)) return KYR_E_FAIL;
  }
  return tolerant || counted > 0 ? KYR_S_OK : KYR_E_FAIL;
}

// The frame of the group factories: the body makes the group, `fill` checks the inputs (a
// negative answer before anything is made) and fills the group; a group that refuses its
// content is taken out of the factory again.
template <class Fill>
KyrCellManifoldGroup* KyrLiveBodyOrx::CreateGroup(Fill fill) {
  // `fill` runs twice: first with null, where it only checks the inputs, then with the new group's
  // implementation, where it fills it. Each factory below therefore has to begin its lambda with
  // the null case, or it would call Init through a null pointer.
  return KyrLiveErrorContext(static_cast<KyrCellManifoldGroup*>(nullptr),
                             [&]() -> KyrCellManifoldGroup* {
                               KyrVqBody* body = CheckedBody();
                               if (!body) return nullptr;
                               // Checking before the body makes anything means that bad inputs
                               // leave no group behind to discard.
                               if (fill(nullptr) != KYR_S_OK) return nullptr;
                               KyrCellManifoldGroup* group = body->CreateCellManifoldGroup();
                               if (!group) return nullptr;
                               KyrCellManifoldGroupOrx* impl =
                                   KyrCellManifoldGroupOrx::Implementation(group);
                               // The group is registered with the live body only once its content
                               // is accepted, so a query never meets a half-filled group. Any
                               // answer other than KYR_S_OK counts as a refusal, positive ones
                               // included.
                               if (impl && fill(impl) == KYR_S_OK) {
                                 AddCellManifoldGroup(group);
                                 return group;
                               }
                               Discard(group);
                               return nullptr;
                             });
}

KyrCellManifoldGroup* KyrLiveBodyOrx::CreateCellManifoldGroup(KyrListPtrKyrCellManifold& first,
                                                              KyrListValShort* firstSides,
                                                              KyrListPtrKyrCellManifold& second,
                                                              KyrListValShort* secondSides,
                                                              KyrCellManifoldGroupLayer* layer) {
  // Only `first` goes through the shared check; `second` is handed straight to the group. The
  // empty braces stand for a list without sons.
  return CreateGroup([&](KyrCellManifoldGroupOrx* group) -> long {
    if (!group) return CheckCreateCellManifoldGroupInputs(first, {}, layer);
    // An empty `first` gets this far only for the applications 1 and 9, since the check has
    // already refused it for the others. The group is then built from its second list alone,
    // through InitContexts.
    if (IsTolerant(GetDeclarativeApplication()) && first.Size() == 0)
      return group->InitContexts(second, secondSides, layer);
    return group->Init(first, firstSides, second, secondSides, layer);
  });
}

KyrCellManifoldGroup* KyrLiveBodyOrx::CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                              KyrListValShort& sides,
                                                              KyrCellManifoldGroupLayer* layer) {
  return CreateGroup([&](KyrCellManifoldGroupOrx* group) -> long {
    if (!group) return CheckCreateCellManifoldGroupInputs(manifolds, {}, layer);
    return group->Init(manifolds, &sides, layer);
  });
}

KyrCellManifoldGroup* KyrLiveBodyOrx::CreateCellManifoldGroup(
    KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCellManifoldGroup& sons,
    KyrCellManifoldGroupLayer* layer) {
  return CreateGroup([&](KyrCellManifoldGroupOrx* group) -> long {
    // This is the one factory that passes sons, so the parent test of the check matters here: a
    // son already placed under another group in `layer` makes the call return null.
    if (!group) return CheckCreateCellManifoldGroupInputs(manifolds, sons, layer);
    return group->Init(manifolds, sons, layer);
  });
}

KyrCellManifoldGroup* KyrLiveBodyOrx::CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                              KyrCellManifoldGroupLayer* layer) {
  return CreateGroup([&](KyrCellManifoldGroupOrx* group) -> long {
    if (!group) return CheckCreateCellManifoldGroupInputs(manifolds, {}, layer);
    return group->Init(manifolds, layer);
  });
}

// A contextual group is linked and counted; it has no back pointers.
KyrContextualManifoldGroup* KyrLiveBodyOrx::CreateContextualManifoldGroup(
    KyrListPtrKyrDeclarativeManifold& members, KyrListValShort* memberSides,
    KyrListPtrKyrDeclarativeManifold& contexts, KyrListValShort* contextSides) {
  return KyrLiveErrorContext(
      static_cast<KyrContextualManifoldGroup*>(nullptr), [&]() -> KyrContextualManifoldGroup* {
        KyrVqBody* body = CheckedBody();
        if (!body) return nullptr;
        // There is no input check before the group is made. SetMembersAndContexts judges the lists
        // itself, and a refusal is undone by Discard.
        KyrContextualManifoldGroup* group = body->CreateContextualManifoldGroup();
        if (!group) return nullptr;
        auto* impl = dynamic_cast<KyrContextualManifoldGroupOrx*>(
            group->CastToImplementation(kManifoldGroupType));
        if (impl &&
            impl->SetMembersAndContexts(members, memberSides, contexts, contextSides) == KYR_S_OK) {
          Link(group);
          // GetCellManifoldGroups skips its walk while this count is zero. Contextual groups raise
          // it too, so a count above zero does not prove that a cell-manifold group exists.
          ++groupCount_;
          return group;
        }
        Discard(group);
        return nullptr;
      });
}

// ---- Back pointers.

void KyrLiveBodyOrx::SetupBackwardPointersToGroup(KyrCellManifoldGroup* group) {
  // These pointers are what the lookups by cell manifold and by parent read later. Leaves are
  // recorded through their cells, sons directly as groups.
  if (!group) return;
  if (const KyrListPtrKyrCellManifold* leaves = group->GetLeafList()) {
    KyrListPtrKyrCell cells;
    for (int i = 1; i <= leaves->Size(); ++i) {
      // A null leaf is an internal data error, whereas a null son further down is just skipped.
      // The cells of all leaves are gathered before the first pointer is written, so this error
      // leaves no pointers of the group half recorded.
      if (!(*leaves)[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 2621));
      (*leaves)[i]->GetCells(cells);
    }
    // Each cell gets the pointer, although the lookups ask only for the first cell of a manifold;
    // a change in which cell comes first then still finds the group.
    for (int c = 1; c <= cells.Size(); ++c)
      if (cells[c]) groupManager_.AddGroupBackPointer(cells[c], group);
  }
  if (const KyrListPtrKyrCellManifoldGroup* sons = group->GetSonList())
    for (int i = 1; i <= sons->Size(); ++i)
      if ((*sons)[i]) groupManager_.AddGroupBackPointer((*sons)[i], group);
}

// ---- Queries.

void KyrLiveBodyOrx::GetCellManifoldGroups(KyrCellManifoldGroupLayer* layer,
                                           KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  if (!layer || groupCount_ == 0) return;
  // The links are walked from the last to the first, so the groups come out in the reverse of
  // their order in links_. GetManifoldGroups and CreateGroupNavigators use the same direction.
  for (auto it = links_.rbegin(); it != links_.rend(); ++it) {
    KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(*it);
    if (impl && impl->IsInLayer(layer))
      if (auto* group = dynamic_cast<KyrCellManifoldGroup*>(*it)) groups.Append(group);
  }
}

// The result follows the order of `layers`, and within one layer the order of the single-layer
// query. A null layer adds nothing.
void KyrLiveBodyOrx::GetCellManifoldGroups(const KyrListPtrOf<KyrCellManifoldGroupLayer>& layers,
                                           KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  for (int i = 1; i <= layers.Size(); ++i) {
    // The single-layer query empties the list it is given, so each layer needs a list of its own;
    // passing `groups` directly would keep just the last layer's groups.
    KyrListPtrKyrCellManifoldGroup ofLayer;
    GetCellManifoldGroups(layers[i], ofLayer);
    groups.Append(ofLayer);
  }
}

void KyrLiveBodyOrx::GetManifoldGroups(KyrListPtrKyrManifoldGroup& groups) {
  groups.RemoveAll();
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if (*it && (*it)->IsImplementationOfType(kManifoldGroupType))
      if (auto* group = dynamic_cast<KyrManifoldGroup*>(*it)) groups.Append(group);
}

// Contextual groups have no back pointers, so each call lists the manifold groups and searches the
// members of each in turn. If a manifold is a member of several groups, the one latest in links_
// is returned. Contexts are not searched here.
KyrManifoldGroup* KyrLiveBodyOrx::GetManifoldGroupFromDeclarativeManifold(
    KyrDeclarativeManifold* manifold) {
  KyrListPtrKyrManifoldGroup groups;
  GetManifoldGroups(groups);
  for (int i = 1; i <= groups.Size(); ++i) {
    KyrListPtrKyrDeclarativeManifold members;
    groups[i]->GetMembers(members);
    if (members.Locate(manifold)) return groups[i];
  }
  return nullptr;
}

namespace {
// The first cell of a grouped cell manifold, by which its groups are recorded; the
// invalid-internal-data error at `noCellLine` or `nullCellLine` when it has none.
KyrCell* FirstCell(KyrCellManifold* manifold, int noCellLine, int nullCellLine) {
  // Error numbers are passed in so that an error tells both the calling query and the case, no
  // cells or a null first cell.
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  if (cells.Size() == 0) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, noCellLine));
  if (!cells[1]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, nullCellLine));
  return cells[1];
}
}  // namespace

KyrCellManifoldGroup* KyrLiveBodyOrx::GetCellManifoldGroupFromCellManifold(
    KyrCellManifold* manifold, KyrCellManifoldGroupLayer* layer) {
  // A missing manifold or layer means no group and is not an error; a manifold without cells, on
  // the other hand, throws.
  if (!manifold || !layer) return nullptr;
  return groupManager_.GetGroupOfLayer(FirstCell(manifold, 936, 938), layer);
}

void KyrLiveBodyOrx::GetCellManifoldGroupsFromCellManifold(KyrCellManifold* manifold,
                                                           KyrCellManifoldGroupLayer* layer,
                                                           KyrListPtrKyrCellManifoldGroup& groups) {
  // `groups` is not emptied here, unlike in GetCellManifoldGroups, and on a null manifold or layer
  // it stays as the caller passed it.
  if (!manifold || !layer) return;
  groupManager_.GetGroupsOfLayer(FirstCell(manifold, 955, 957), layer, groups);
}

KyrCellManifoldGroup* KyrLiveBodyOrx::GetCellManifoldGroupParent(KyrCellManifoldGroup* group,
                                                                 KyrCellManifoldGroupLayer* layer) {
  // The answer comes from the pointers that SetupBackwardPointersToGroup records for sons. A null
  // answer means that no parent is recorded in the layer, which is what ends a climb from son to
  // parent.
  if (!group || !layer) return nullptr;
  return groupManager_.GetGroupOfLayer(group, layer);
}

// ---- Constraints.

long KyrLiveBodyOrx::GetManifoldToConstraint(KyrCell* cell, KyrListPtrKyrManifold& manifolds) {
  // The results are added to `manifolds` without emptying it. A cell without cell manifold fails,
  // but finding nothing to constrain still answers KYR_S_OK.
  KyrCellManifold* manifold = GetCellManifoldFromCell(cell);
  if (!manifold) return KYR_E_FAIL;
  KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
  if (owner && owner->GetAsDraftManifold()) manifolds.Append(owner);
  KyrCellManifoldGroupLayer* pattern = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  // The climb starts at the cell manifold's own group in the pattern layer and goes up through the
  // parents. It stops at the first group with a pattern specification, so of nested patterns only
  // the innermost is added.
  for (KyrCellManifoldGroup* group = GetCellManifoldGroupFromCellManifold(manifold, pattern); group;
       group = GetCellManifoldGroupParent(group, pattern)) {
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    if (attribute && attribute->GetAsPatternManifoldSpecificationAttribute()) {
      manifolds.Append(group);
      break;
    }
  }
  return KYR_S_OK;
}

long KyrLiveBodyOrx::GetManifoldFromGeometryType(KyrSoftwareConfiguration* configuration,
                                                 const KyrRawCollint& codes,
                                                 KyrListPtrKyrManifold& manifolds) {
  if (!configuration) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1067));
  // Without codes the call fails before `manifolds` is emptied, so the caller's list is unchanged.
  // From the next line on the old content is gone.
  if (codes.Size() == 0) return KYR_E_FAIL;
  manifolds.RemoveAll();
  for (KyrIOrxObject* link : links_) {
    if (!link || !link->IsImplementationOfType(kManifoldType)) continue;
    auto* manifold = dynamic_cast<KyrManifold*>(link);
    if (!manifold) continue;
    // A cell-manifold group takes part only when its attribute is a pattern specification.
    // Manifolds of other kinds go straight on to the type test.
    if (KyrCellManifoldGroup* group = manifold->GetAsCellManifoldGroup()) {
      KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
      if (!attribute || !attribute->GetAsPatternManifoldSpecificationAttribute()) continue;
    }
    bool ofType = false;
    // One matching code is enough and ends the loop, so a manifold that fits two of the codes is
    // still added once.
    for (int i = 1; i <= codes.Size() && !ofType; ++i)
      ofType = manifold->IsATypeOf(static_cast<unsigned>(codes[i])) != 0;
    if (ofType && !manifolds.Locate(manifold)) manifolds.Append(manifold);
  }
  return KYR_S_OK;
}

// ---- Navigators.

long KyrLiveBodyOrx::CreateGroupNavigators(KyrTopData& data,
                                           KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  navigators.RemoveAll();
  // The first pass gathers the distinct layers, the second asks each layer once for its
  // navigators. With links A, B, C, where A and C are in one layer and B in another, the walk
  // takes the layer from C, then the one from B, and finds A already listed: two layers, not
  // three.
  KyrListPtrOf<KyrCellManifoldGroupLayer> layers;
  for (auto it = links_.rbegin(); it != links_.rend(); ++it) {
    if (!*it || !(*it)->IsImplementationOfType(kCellManifoldGroupType)) continue;
    KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(*it);
    if (!impl) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 3696));
    bool listed = false;
    for (int i = 1; i <= layers.Size() && !listed; ++i) {
      if (!layers[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 3703));
      listed = impl->IsInLayer(layers[i]);
    }
    if (listed) continue;
    // A group that reports no layer contributes nothing, which also keeps null out of `layers`.
    if (KyrCellManifoldGroupLayer* layer = impl->GetGroupLayer()) layers.Append(layer);
  }
  for (int i = 1; i <= layers.Size(); ++i) {
    if (!layers[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 3727));
    layers[i]->CreateNavigators(this, data, navigators);
  }
  return KYR_S_OK;
}
