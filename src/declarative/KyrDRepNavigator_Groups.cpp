// Feature groups of the input (patterns, offsets, extrusions, logos, advanced stamps), the
// published groups, publishable manifolds, up-to-date statuses and neutral contexts.
//
// Every membership query scans a list of sub-navigators built from the live body's groups and
// stops at the first navigator that claims the input: the answer for an element that several
// groups hold is the navigator of the group the live body returned first.

#include <memory>

#include "KyrAdvancedStampNavigator.h"
#include "KyrBaseUnknown.h"
#include "KyrCellManifoldExtrusionNavigator.h"
#include "KyrCellManifoldLogoNavigator.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrContextualManifold.h"
#include "KyrDRepNavigator.h"
#include "KyrIPGMDRepGroupThreadImpl.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGroupParameters.h"
#include "KyrLiveBodyOrx.h"
#include "live/KyrManifoldParamId.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Raises the internal data error with the caller's line number. Because it never returns, code
// after a test such as "if (!candidate) Invalid(__LINE__)" can use the pointer without a further
// check.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDRepNavigator", line));
}

// A null group and a group without an attribute both answer false, so the tests below can be given
// an unchecked child from a list of sons.
bool HasAttributeOf(KyrCellManifoldGroup* group, const KyrOrxAttrId& id) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute && attribute->IsOfId(id);
}

// A specification is the root of a pattern or of an offset. Its network is read downwards:
// specification, then instance groups, then reference groups, then the cell manifolds as leaves.
bool IsSpecification(KyrCellManifoldGroup* group) {
  return HasAttributeOf(group, KyrPatternManifoldSpecificationAttribute::GetId()) ||
         HasAttributeOf(group, KyrOffsetManifoldSpecificationAttribute::GetId());
}

// Second level of the network: a group that carries a pattern or an offset attribute and stands
// for one occurrence under the specification.
bool IsInstance(KyrCellManifoldGroup* group) {
  return HasAttributeOf(group, KyrPatternManifoldAttribute::GetId()) ||
         HasAttributeOf(group, KyrOffsetManifoldAttribute::GetId());
}

// Third level of the network. FindInstanceOf reads the leaves of these groups only, while
// GetMultiOccurenceCellManifolds looks for the pattern ones directly under the specification.
bool IsReference(KyrCellManifoldGroup* group) {
  return HasAttributeOf(group, KyrPatternReferenceManifoldAttribute::GetId()) ||
         HasAttributeOf(group, KyrOffsetReferenceManifoldAttribute::GetId());
}

// The instance and reference groups of the specification `network` whose reference holds
// `manifold`: the first reference, in child order, that does.
bool FindInstanceOf(KyrCellManifoldGroup* network, KyrCellManifold* manifold,
                    KyrCellManifoldGroup*& instanceGroup, KyrCellManifoldGroup*& reference) {
  // Both output groups are written only on a match, so a caller may keep its own values when the
  // answer is false.
  if (!network || !manifold || !IsSpecification(network)) return false;
  KyrListPtrKyrCellManifoldGroup children;
  network->GetSons(children);
  for (KyrCellManifoldGroup* child : children) {
    // Sons that are not instances are passed over, including references attached directly to the
    // specification. A manifold held only by such a reference is therefore not found here.
    if (!IsInstance(child)) continue;
    KyrListPtrKyrCellManifoldGroup grandChildren;
    child->GetSons(grandChildren);
    for (KyrCellManifoldGroup* grandChild : grandChildren) {
      if (!IsReference(grandChild)) continue;
      KyrListPtrKyrCellManifold own;
      grandChild->GetLeaves(own);
      // The manifold has to be a leaf of the reference itself. With an instance that has
      // references R1 {m1, m2} and R2 {m3}, asking for m3 skips R1 and returns the instance with
      // R2.
      if (!own.Locate(manifold)) continue;
      instanceGroup = child;
      reference = grandChild;
      return true;
    }
  }
  return false;
}
}  // namespace

// ---- Patterns.

bool KyrDRepNavigator::BelongsToCellManifoldPattern(KyrCellManifoldGroup*& patternGroup,
                                                    KyrCellManifoldGroup*& instanceGroup,
                                                    short& instance,
                                                    KyrMathTransformation* transformation,
                                                    unsigned char* complete) {
  // Each output gets its "not found" value before the first exit, so a false answer leaves null
  // groups, instance -2, a default transformation and complete at 0.
  patternGroup = nullptr;
  instanceGroup = nullptr;
  instance = -2;
  if (transformation) *transformation = KyrMathTransformation();
  if (complete) *complete = 0;
  // This overload needs a cell manifold. An input known only by its cell is refused here, although
  // FindPattern could look it up.
  if (!liveBody_ || !cellManifold_) return false;
  short found = -2;
  KyrCellManifoldPatternNavigator* owner = FindPattern(found);
  if (!owner) return false;
  // The work is done on a private copy because the edition mode is changed just below; the
  // navigator in the shared list keeps its own mode. The copy is released on return.
  std::unique_ptr<KyrCellManifoldPatternNavigator> copy(
      CreateKyrCellManifoldPatternNavigator(owner));
  if (!copy) return false;
  copy->SetEditionMode(false);
  copy->GetNetworkGroup(patternGroup);
  // The instance number found for the input selects the instance group, the transformation and the
  // completeness flag, so all three describe the same occurrence.
  copy->GetInstanceGroup(found, instanceGroup);
  if (transformation) copy->GetInstanceTransformation(found, *transformation);
  if (complete) *complete = copy->IsComplete(found) ? 1 : 0;
  // The number is given out last, once the copy exists: a failed copy returns false with the
  // instance still at -2.
  instance = found;
  return true;
}

// Returns the navigator held in patternNavigators_, not a copy, so callers must not delete it. The
// public searches copy it before handing anything out.
KyrCellManifoldPatternNavigator* KyrDRepNavigator::FindPattern(short& instance) {
  instance = -2;
  InitPatternNavigators();
  for (KyrCellManifoldPatternNavigator* navigator : patternNavigators_) {
    if (!navigator) continue;
    short own = -2;
    // The cell is tried only when the cell manifold is absent or not claimed, and both are tried
    // on one navigator before the next. If the first navigator claims only the cell and the second
    // claims the cell manifold, the first one wins.
    if ((cellManifold_ && navigator->BelongsToPattern(cellManifold_, own)) ||
        (cell_ && navigator->BelongsToPattern(cell_, own))) {
      instance = own;
      return navigator;
    }
  }
  return nullptr;
}

// Gives the caller its own copy of the navigator that claims the input. The caller deletes it.
bool KyrDRepNavigator::BelongsToCellManifoldPattern(KyrCellManifoldPatternNavigator*& navigator,
                                                    short& instance) {
  // The former navigator is destroyed before the search, so the pointer passed in must be null or
  // a navigator the caller owns, never one borrowed from the lists of this class.
  delete navigator;
  navigator = nullptr;
  short found = -2;
  KyrCellManifoldPatternNavigator* owner = FindPattern(found);
  instance = -2;
  if (owner) {
    navigator = CreateKyrCellManifoldPatternNavigator(owner);
    // The instance number is published only together with a navigator: a false answer goes with
    // -2.
    if (navigator) instance = found;
  }
  return navigator != nullptr;
}

// Plain yes or no form. It starts from a null pointer, as the full search deletes what it
// receives, then frees the copy made for it.
bool KyrDRepNavigator::BelongsToCellManifoldPattern() {
  KyrCellManifoldPatternNavigator* navigator = nullptr;
  short instance = -2;
  const bool found = BelongsToCellManifoldPattern(navigator, instance);
  delete navigator;
  return found;
}

// Searches by group instead of by input: the candidate itself decides, through Locate, whether the
// group is one of its own. The navigator argument is optional.
bool KyrDRepNavigator::LocatePatternGroup(KyrCellManifoldGroup* group,
                                          KyrCellManifoldPatternNavigator** navigator) {
  InitPatternNavigators();
  for (KyrCellManifoldPatternNavigator* candidate : patternNavigators_) {
    if (!candidate || !candidate->Locate(group)) continue;
    // The caller's former navigator is deleted and replaced only on a match. Without a match it is
    // left as it was, unlike in BelongsToCellManifoldPattern, which deletes it first.
    if (navigator) {
      delete *navigator;
      *navigator = CreateKyrCellManifoldPatternNavigator(candidate);
    }
    return true;
  }
  return false;
}

// True is the default answer: it is returned for a group that no pattern holds and when the
// navigator could not be copied. Otherwise the pattern's own mode is returned.
bool KyrDRepNavigator::GetCellManifoldGroupExtendMode(KyrCellManifoldGroup* group) {
  KyrCellManifoldPatternNavigator* copy = nullptr;
  if (!LocatePatternGroup(group, &copy)) return true;
  std::unique_ptr<KyrCellManifoldPatternNavigator> owned(copy);
  return owned ? owned->GetExtendMode() : true;
}

// A null group has no pattern to navigate: no navigator, no reference.
KyrLiveBody* KyrDRepNavigator::CreateReferenceLiveBody(KyrCellManifoldGroup* group) {
  if (!group) return nullptr;
  // The navigator is built directly from the group, without going through patternNavigators_. It
  // is temporary and dies on return, while the reference body is handed to the caller.
  std::unique_ptr<KyrCellManifoldPatternNavigator> navigator(
      CreateKyrCellManifoldPatternNavigator(topData_, liveBody_, group));
  if (!navigator) return nullptr;
  KyrLiveBody* reference = navigator->CreateReferenceLiveBody();
  if (!reference) KyrOrxnull(__FILE__, __LINE__);
  return reference;
}

// ---- Offsets, extrusions, logos, advanced stamps.

bool KyrDRepNavigator::BelongsToOffsetGroup(KyrCellManifoldOffsetNavigator*& navigator,
                                            short& instance) {
  // Same contract as the pattern search: the pointer received is deleted first, so it must be null
  // or owned by the caller, and the new navigator is a copy the caller deletes.
  delete navigator;
  navigator = nullptr;
  instance = -2;
  InitOffsetNavigators();
  for (KyrCellManifoldOffsetNavigator* candidate : offsetNavigators_) {
    if (!candidate) continue;
    short skin = -2;
    // The cell manifold is tried first, then the cell, on the same candidate. The number found is
    // that of the offset skin and is returned as the instance.
    const bool found = (cellManifold_ && candidate->BelongsToOffsetGroup(cellManifold_, skin)) ||
                       (cell_ && candidate->BelongsToOffsetGroup(cell_, skin));
    if (!found) continue;
    navigator = new KyrCellManifoldOffsetNavigator(candidate);
    instance = skin;
    break;
  }
  return navigator != nullptr;
}

// Starts from null for the same reason as the pattern form, and frees the copy since only the
// answer is wanted.
bool KyrDRepNavigator::BelongsToOffsetGroup() {
  KyrCellManifoldOffsetNavigator* navigator = nullptr;
  short instance = -2;
  const bool found = BelongsToOffsetGroup(navigator, instance);
  delete navigator;
  return found;
}

// The extrusion, logo and stamp searches ask their navigators about a cell manifold only, so an
// input given as a cell is translated through the live body. Null means that neither form is
// available, and those searches then match nothing.
KyrCellManifold* KyrDRepNavigator::InputCellManifold() const {
  if (cellManifold_) return cellManifold_;
  if (cell_ && liveBody_) return liveBody_->GetCellManifoldFromCell(cell_);
  return nullptr;
}

// The three searches below leave the caller's pointer alone until a navigator matches: a former
// navigator then stays the caller's (a match overwrites the pointer without deleting it).
bool KyrDRepNavigator::BelongsToExtrusionGroup(KyrCellManifoldExtrusionNavigator*& navigator) {
  // The list has to be built before it is read. The navigator given out is a copy, so the caller
  // can delete it without touching the list.
  InitExtrusionNavigators();
  KyrCellManifold* manifold = InputCellManifold();
  for (KyrCellManifoldExtrusionNavigator* candidate : extrusionNavigators_) {
    if (!candidate || !manifold || !candidate->BelongsToExtrusion(manifold)) continue;
    navigator = new KyrCellManifoldExtrusionNavigator(*candidate);
    break;
  }
  return navigator != nullptr;
}

// Works like the extrusion search, on the logo list: the first navigator that claims the manifold
// is copied for the caller.
bool KyrDRepNavigator::BelongsToLogoGroup(KyrCellManifoldLogoNavigator*& navigator) {
  InitLogoNavigators();
  KyrCellManifold* manifold = InputCellManifold();
  for (KyrCellManifoldLogoNavigator* candidate : logoNavigators_) {
    if (!candidate || !manifold || !candidate->BelongsToLogo(manifold)) continue;
    navigator = new KyrCellManifoldLogoNavigator(*candidate);
    break;
  }
  return navigator != nullptr;
}

// Works like the extrusion search, on the stamp list. The group of a stamp is searched by
// LocateAdvancedStampGroup instead.
bool KyrDRepNavigator::BelongsToAdvancedStampGroup(KyrAdvancedStampNavigator*& navigator) {
  InitAdvancedStampNavigators();
  KyrCellManifold* manifold = InputCellManifold();
  for (KyrAdvancedStampNavigator* candidate : advancedStampNavigators_) {
    if (!candidate || !manifold || !candidate->BelongsToAdvancedStamp(manifold)) continue;
    navigator = new KyrAdvancedStampNavigator(*candidate);
    break;
  }
  return navigator != nullptr;
}

// Matches only the network group of a stamp, by identity. A group lower in the stamp's network is
// not recognised.
bool KyrDRepNavigator::LocateAdvancedStampGroup(KyrCellManifoldGroup* group,
                                                KyrAdvancedStampNavigator** navigator) {
  InitAdvancedStampNavigators();
  const KyrListPtrKyrAdvancedStampNavigator stamps = advancedStampNavigators_;
  for (KyrAdvancedStampNavigator* candidate : stamps) {
    // A null entry is an internal error here, whereas the other searches of this file skip it.
    if (!candidate) Invalid(__LINE__);
    KyrCellManifoldGroup* network = nullptr;
    candidate->GetNetworkGroup(network);
    if (network != group) continue;
    if (navigator) {
      // As in LocatePatternGroup, the former navigator is deleted only when a match replaces it,
      // so it must be null or owned by the caller.
      delete *navigator;
      *navigator = new KyrAdvancedStampNavigator(*candidate);
    }
    return true;
  }
  return false;
}

// ---- Instance groups.

bool KyrDRepNavigator::BelongsToInstanceGroup(KyrCellManifoldGroup*& group) {
  // Returns the network group, not the group of the single instance. Offsets are asked before
  // patterns, so an input that belongs to both gets the group of its offset.
  KyrCellManifoldOffsetNavigator* offset = nullptr;
  short instance = -2;
  if (BelongsToOffsetGroup(offset, instance)) {
    // The group is read before the navigator copy is deleted; the copy serves no other purpose.
    offset->GetNetworkGroup(group);
    delete offset;
    return true;
  }
  KyrCellManifoldPatternNavigator* pattern = nullptr;
  if (BelongsToCellManifoldPattern(pattern, instance)) {
    pattern->GetNetworkGroup(group);
    delete pattern;
    return true;
  }
  return false;
}

bool KyrDRepNavigator::BelongsToInstanceGroup(KyrCellManifold* manifold,
                                              KyrCellManifoldGroup*& reference,
                                              KyrCellManifoldGroup*& instanceGroup,
                                              KyrCellManifoldGroup*& network,
                                              KyrCellManifoldGroupNavigator*& navigator) {
  if (!manifold) return false;
  // The manifold becomes the current input of this navigator and stays so after the call, even
  // when the answer is false. Later queries without an argument are then about it.
  SetCellManifold(manifold, nullptr);
  // Patterns come before offsets here, the reverse of the overload above, so a manifold held by
  // both kinds is reported with its pattern.
  InitPatternNavigators();
  for (KyrCellManifoldPatternNavigator* candidate : patternNavigators_)
    if (candidate && FoundIn(candidate, manifold, reference, instanceGroup, network, navigator))
      return true;
  InitOffsetNavigators();
  for (KyrCellManifoldOffsetNavigator* candidate : offsetNavigators_)
    if (candidate && FoundIn(candidate, manifold, reference, instanceGroup, network, navigator))
      return true;
  return false;
}

// Tests one navigator by walking down its network with FindInstanceOf, not by asking the navigator
// about the manifold.
bool KyrDRepNavigator::FoundIn(KyrCellManifoldGroupNavigator* candidate,
                               KyrCellManifold* manifold, KyrCellManifoldGroup*& reference,
                               KyrCellManifoldGroup*& instanceGroup,
                               KyrCellManifoldGroup*& network,
                               KyrCellManifoldGroupNavigator*& navigator) {
  KyrCellManifoldGroup* own = nullptr;
  candidate->GetNetworkGroup(own);
  KyrCellManifoldGroup* foundInstance = nullptr;
  KyrCellManifoldGroup* foundReference = nullptr;
  // The search writes to local variables, so the four outputs change together or not at all. A
  // candidate without a network group fails here too.
  if (!FindInstanceOf(own, manifold, foundInstance, foundReference)) return false;
  network = own;
  instanceGroup = foundInstance;
  reference = foundReference;
  // This is the navigator of the list, not a copy: the caller only borrows it and must not delete
  // it.
  navigator = candidate;
  return true;
}

// The search is limited to the given specification and concerns the current input. It uses no
// navigator, so no list has to be built first.
bool KyrDRepNavigator::BelongsToInstanceGroup(KyrCellManifoldGroup* network,
                                              KyrCellManifoldGroup*& instanceGroup,
                                              KyrCellManifoldGroup*& reference) {
  if (!network || !cellManifold_ || !IsSpecification(network)) return false;
  KyrCellManifoldGroup* foundInstance = nullptr;
  KyrCellManifoldGroup* foundReference = nullptr;
  if (!FindInstanceOf(network, cellManifold_, foundInstance, foundReference)) return false;
  instanceGroup = foundInstance;
  reference = foundReference;
  return true;
}

long KyrDRepNavigator::GetMultiOccurenceCellManifolds(KyrCellManifoldGroup* group,
                                                      KyrListPtrKyrCellManifold& manifolds) {
  // The list is emptied before the group is checked, so a group that is null or not a pattern
  // specification returns a failure with an empty list.
  manifolds.RemoveAll();
  if (!HasAttributeOf(group, KyrPatternManifoldSpecificationAttribute::GetId())) return KYR_E_FAIL;
  KyrListPtrKyrCellManifoldGroup children;
  group->GetSons(children);
  for (KyrCellManifoldGroup* child : children) {
    // A son without an attribute stops the collection with a failure. The manifolds already
    // gathered stay in the list, so it is to be used only when the status is KYR_S_OK.
    if (!child || !child->GetManifoldAttribute()) return KYR_E_FAIL;
    // Only references directly under the specification count; the instance groups are passed over.
    // With sons {reference with 3 leaves, instance, reference with 2 leaves} the list ends with 5
    // manifolds.
    if (!HasAttributeOf(child, KyrPatternReferenceManifoldAttribute::GetId())) continue;
    KyrListPtrKyrCellManifold own;
    child->GetLeaves(own);
    manifolds.Append(own);
  }
  return KYR_S_OK;
}

// ---- Groups and their navigators.

namespace {
// The first navigator of `navigators` whose network group is `group`, or null.
template <class T>
KyrCellManifoldGroupNavigator* NavigatorOf(const KyrListPtrOf<T>& navigators,
                                           KyrCellManifoldGroup* group) {
  for (T* navigator : navigators) {
    if (!navigator) continue;
    KyrCellManifoldGroup* network = nullptr;
    navigator->GetNetworkGroup(network);
    // The test on network keeps a navigator without a network group from matching. The pointer
    // returned belongs to the list.
    if (network && network == group) return navigator;
  }
  return nullptr;
}
}  // namespace

// Each list is built only when the previous kinds gave no match: a pattern group is answered
// without building the four others. The navigator returned is borrowed from the list.
KyrCellManifoldGroupNavigator* KyrDRepNavigator::GetKyrCellManifoldGroupNavigator(
    KyrCellManifoldGroup* group) {
  if (!group) return nullptr;
  InitPatternNavigators();
  if (KyrCellManifoldGroupNavigator* found = NavigatorOf(patternNavigators_, group)) return found;
  InitOffsetNavigators();
  if (KyrCellManifoldGroupNavigator* found = NavigatorOf(offsetNavigators_, group)) return found;
  InitExtrusionNavigators();
  if (KyrCellManifoldGroupNavigator* found = NavigatorOf(extrusionNavigators_, group))
    return found;
  InitLogoNavigators();
  if (KyrCellManifoldGroupNavigator* found = NavigatorOf(logoNavigators_, group)) return found;
  InitAdvancedStampNavigators();
  return NavigatorOf(advancedStampNavigators_, group);
}

// A null group, or one that is not the network group of a known feature, has no navigator and is
// reported as not editable.
bool KyrDRepNavigator::IsGroupEditable(KyrCellManifoldGroup* group) {
  KyrCellManifoldGroupNavigator* navigator = GetKyrCellManifoldGroupNavigator(group);
  return navigator && navigator->IsEditable();
}

// The navigator of the group does the comparison. Without a navigator the answer is false, even
// for an empty list of manifolds.
bool KyrDRepNavigator::IsGroupFullyCoveredByCells(KyrCellManifoldGroup* group,
                                                  const KyrListPtrKyrCellManifold& manifolds) {
  KyrCellManifoldGroupNavigator* navigator = GetKyrCellManifoldGroupNavigator(group);
  return navigator && navigator->IsFullyCoveredByCells(manifolds);
}

// Returns at most one group for each of the five layers handled, for the current input. The order
// is that of the tests below, not that of the layers: asking for {logo, pattern} gives the
// pattern's group, then the logo's.
void KyrDRepNavigator::GetCellManifoldGroupsFromCellManifold(
    const KyrListPtrOf<KyrCellManifoldGroupLayer>& layers, KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  const auto asked = [&layers](KyrCellManifoldGroupLayer* layer) {
    // Null entries in the caller's list are ignored, and an empty list therefore asks for nothing
    // and leaves the result empty.
    for (KyrCellManifoldGroupLayer* given : layers)
      if (given && given->IsSameLayer(layer)) return true;
    return false;
  };
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer())) {
    KyrCellManifoldPatternNavigator* navigator = nullptr;
    short instance = -2;
    if (BelongsToCellManifoldPattern(navigator, instance)) AppendNetworkOf(navigator, groups);
  }
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer())) {
    KyrCellManifoldOffsetNavigator* navigator = nullptr;
    short instance = -2;
    if (BelongsToOffsetGroup(navigator, instance)) AppendNetworkOf(navigator, groups);
  }
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer())) {
    // The pointer has to start at null, because the search answers from the pointer and leaves it
    // alone when nothing matches. The same holds for the logo and stamp searches below.
    KyrCellManifoldExtrusionNavigator* navigator = nullptr;
    if (BelongsToExtrusionGroup(navigator)) AppendNetworkOf(navigator, groups);
  }
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer())) {
    KyrCellManifoldLogoNavigator* navigator = nullptr;
    if (BelongsToLogoGroup(navigator)) AppendNetworkOf(navigator, groups);
  }
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer())) {
    KyrAdvancedStampNavigator* navigator = nullptr;
    if (BelongsToAdvancedStampGroup(navigator)) AppendNetworkOf(navigator, groups);
  }
}

// Takes over the navigator copy made by the search and deletes it, so the caller must not use the
// copy afterwards.
void KyrDRepNavigator::AppendNetworkOf(KyrCellManifoldGroupNavigator* copy,
                                       KyrListPtrKyrCellManifoldGroup& groups) {
  if (!copy) Invalid(__LINE__);
  KyrCellManifoldGroup* network = nullptr;
  // The group is obtained while the copy still exists, then the copy is freed.
  copy->GetNetworkGroup(network);
  groups.Append(network);
  delete copy;
}

void KyrDRepNavigator::GetCellManifoldGroupsFromCellManifold(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifoldGroup& groups) {
  // Results are added to what the list already holds, and a null manifold leaves it untouched. The
  // overload by layers empties it instead.
  if (!manifold) return;
  KyrListPtrKyrCellManifoldGroupNavigator navigators;
  GetGroupNavigators(navigators);
  for (KyrCellManifoldGroupNavigator* navigator : navigators) {
    // There is no stop at the first claim here: the network group of each navigator that holds the
    // manifold is added, so a manifold shared by a pattern and a logo can give both.
    if (!navigator || !navigator->BelongsToGroup(manifold)) continue;
    KyrCellManifoldGroup* group = nullptr;
    navigator->GetNetworkGroup(group);
    if (group) groups.Append(group);
  }
}

// ---- Published groups.

int KyrDRepNavigator::InsertToPGMDRepGroupBufferHT(KyrCellManifoldGroup* group,
                                                   KyrIPGMDRepGroup* published) {
  // The table is created on the first insertion. Until then a lookup finds no table and answers
  // null.
  if (!publishedGroups_) publishedGroups_ = new KyrOrxHashTableWithAssoc(0);
  if (!publishedGroups_) return 0;
  return publishedGroups_->Insert(group, published);
}

// Null means that nothing has been recorded for the group, which is the signal to try
// CreatePGMDRepGroupFrom.
KyrIPGMDRepGroup* KyrDRepNavigator::RetrievePGMGroupFromHT(KyrCellManifoldGroup* group) const {
  if (!publishedGroups_) return nullptr;
  return static_cast<KyrIPGMDRepGroup*>(publishedGroups_->LocateAssoc(group));
}

KyrIPGMDRepGroup* KyrDRepNavigator::CreatePGMDRepGroupFrom(KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  // The attribute is reached step by step because a group may be null, have no attribute, or have
  // one that is not a group specification. Each case ends with null.
  KyrGroupSpecParams* specification = attribute ? attribute->GetAsGroupSpecParams() : nullptr;
  if (!specification) return nullptr;
  // Only the groups of a thread specification are published.
  if (!specification->GetAsThreadSpecParams()) return nullptr;
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  KyrListPtrKyrCellManifold contexts;
  KyrListValShort sides;
  group->GetContexts(contexts, sides);
  // The group's specification is its thread specification (the thread kind answers itself).
  auto* published = new KyrIPGMDRepGroupThreadImpl(manifolds, contexts,
                                                   sides.Size() == contexts.Size() ? &sides : nullptr,
                                                   specification);
  // Recording the object lets the next request for the same group return it from the table instead
  // of building a second one.
  InsertToPGMDRepGroupBufferHT(group, published);
  return published;
}

// Publishes the groups one by one, taking each from the table when it is there and creating it
// otherwise.
long KyrDRepNavigator::GetPGMDRepGroupFromCellManifoldGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, KyrListPtrOf<KyrIPGMDRepGroup>& published) {
  int expected = 0;
  for (KyrCellManifoldGroup* group : groups) {
    // Null groups are counted as well, so a null entry in the list makes the final status a
    // failure.
    ++expected;
    if (!group) continue;
    KyrIPGMDRepGroup* found = RetrievePGMGroupFromHT(group);
    if (!found) found = CreatePGMDRepGroupFrom(group);
    if (found) published.Append(found);
  }
  // The size of the whole list is compared, so it must be empty on entry, as both callers below
  // ensure. With 3 groups of which 2 are threads, the 2 published groups stay in the list but the
  // status is KYR_E_FAIL. No group at all gives KYR_S_OK.
  return published.Size() == expected ? KYR_S_OK : KYR_E_FAIL;
}

long KyrDRepNavigator::GetPGMDRepGroupsFromCellManifold(KyrCellManifold* manifold,
                                                        KyrCellManifoldGroupLayer* layer,
                                                        KyrListPtrOf<KyrIPGMDRepGroup>& published) {
  // A null manifold is refused before the list is emptied, so the caller's content survives that
  // failure. A missing live body throws instead of returning a status.
  if (!manifold) return KYR_E_FAIL;
  published.RemoveAll();
  if (!liveBody_) Invalid(__LINE__);
  KyrListPtrKyrCellManifoldGroup groups;
  liveBody_->GetCellManifoldGroupsFromCellManifold(manifold, layer, groups);
  return GetPGMDRepGroupFromCellManifoldGroup(groups, published);
}

// Same steps as above for all the groups the live body has in the layer. It fails as soon as one
// of them is not a thread group.
long KyrDRepNavigator::GetAllPGMDRepGroups(KyrCellManifoldGroupLayer* layer,
                                           KyrListPtrOf<KyrIPGMDRepGroup>& published) {
  published.RemoveAll();
  if (!liveBody_) Invalid(__LINE__);
  KyrListPtrKyrCellManifoldGroup groups;
  liveBody_->GetCellManifoldGroups(layer, groups);
  return GetPGMDRepGroupFromCellManifoldGroup(groups, published);
}

// ---- Publishable and published manifolds.

// Every manifold kind and group of the library can be published, so the answer is the
// declarative manifold followed by the groups of the cell manifold.
long KyrDRepNavigator::GetPublishableManifolds(KyrCellManifold* manifold,
                                               KyrListPtrKyrManifold& manifolds) {
  if (!manifold || !liveBody_) return KYR_E_FAIL;
  manifolds.RemoveAll();
  KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
  if (!owner) return KYR_E_FAIL;
  KyrListPtrKyrCellManifoldGroup groups;
  // This overload appends, hence the fresh local list. The groups are then copied after the owner,
  // which callers can rely on finding first.
  GetCellManifoldGroupsFromCellManifold(manifold, groups);
  manifolds.Append(owner);
  for (KyrCellManifoldGroup* group : groups) manifolds.Append(group);
  return KYR_S_OK;
}

// Adds the keys to the collection without emptying it. When the manifold is not published, or the
// input is missing, the status is passed on and no key is added.
long KyrDRepNavigator::IsPublished(KyrManifold* manifold, KyrRawCollint& keys) const {
  KyrListPtrKyrManifoldParamId parameters;
  const long status = IsPublished(manifold, &parameters);
  if (status != KYR_S_OK) return status;
  for (KyrManifoldParamId* parameter : parameters)
    if (parameter) keys.Append(parameter->GetKey());
  return KYR_S_OK;
}

long KyrDRepNavigator::IsPublished(KyrManifold* manifold,
                                   KyrListPtrKyrManifoldParamId* parameters) const {
  if (!liveBody_ || !manifold) return KYR_E_FAIL;
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody_);
  // Three outcomes: KYR_S_OK when published, 1 when not, KYR_E_FAIL when there is no live body or
  // manifold. Callers have to compare with KYR_S_OK, as 1 is an answer and not an error.
  return KyrGMDRepLabelUtilities::IsPublishedManifold(live, manifold, parameters) ? KYR_S_OK : 1;
}

// ---- Statuses and neutral contexts.

long KyrDRepNavigator::GetUpToDateStatus(KyrDeclarativeManifold* manifold, int& status) {
  // The status is held by the implementation object. Without a manifold or an implementation of
  // the expected type, the call fails and the caller's status is not modified.
  auto* impl = manifold ? dynamic_cast<KyrDeclarativeManifoldOrx*>(manifold->GetImpl()) : nullptr;
  if (!impl) return KYR_E_FAIL;
  status = impl->GetUpdateStatus();
  return KYR_S_OK;
}

long KyrDRepNavigator::GetUpToDateStatus(KyrCellManifoldGroup* group, int& status) {
  // Starting value of a minimum: a group without manifolds reports 2, and no result can exceed 2.
  status = 2;
  if (!group) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  KyrListPtrKyrDeclarativeManifold owners;
  // The status belongs to the declarative manifolds, so the cell manifolds of the group are first
  // replaced by their owners.
  KyrGMTessformUtilities::GetDeclManifolds(manifolds, owners);
  for (KyrDeclarativeManifold* owner : owners) {
    if (!owner) Invalid(__LINE__);
    auto* impl = dynamic_cast<KyrDeclarativeManifoldOrx*>(owner->GetImpl());
    // An owner without the expected implementation counts as 0. The lowest value wins: owners at
    // 2, 1 and 2 give 1, and one such owner brings the result down to 0 or less.
    const int own = impl ? impl->GetUpdateStatus() : 0;
    if (own < status) status = own;
  }
  return KYR_S_OK;
}

// Finds the draft manifolds among the contextual manifolds that depend on the given one.
long KyrDRepNavigator::NeutralContextToDraftManifold(KyrCellManifold* manifold,
                                                     KyrOrxObjectHashTable& drafts) const {
  if (!manifold) return 1;
  KyrListPtrKyrContextualManifold dependents;
  KyrtfoContextualManifoldDependencyServices::GetDependencies(manifold, dependents);
  for (KyrContextualManifold* dependent : dependents)
    if (dependent && dependent->GetAsDraftManifold() && dependent->GetImpl())
      drafts.Insert(dependent->GetImpl());
  // The answer reads the table's size, so entries present before the call count as well. Pass an
  // empty table to learn about this manifold alone.
  return drafts.Size() > 0 ? KYR_S_OK : 1;
}
