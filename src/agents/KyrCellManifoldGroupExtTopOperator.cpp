// The extension of the cell-manifold group operator: its requests, the preparation of the live
// output body, the removals and the creations of groups, and the run's group journal.

#include "KyrCellManifoldGroupExtTopOperator.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrPGMDRepBehavior.h"

// Removes, replaces and creates cell-manifold groups of one layer, either in the given body or in
// a live copy of it. Requests are first copied into parallel lists, where one position across the
// leaves, types, contexts, sons, existing groups and attributes describes one group to create. A
// run prepares the output body, turns changes of elements into the removal of a group and the
// creation of its successor, then removes before it creates, because a son that still has a parent
// is refused. What happens to the groups is written into runJournal_, which also leads from a
// replaced group to its successor. When a step fails, the run gives up the output body and returns
// 1.
const KyrString KyrCellManifoldGroupExtTopOperator::_OperatorId("CellManifoldGroupOperator");

KYR_DEFINE_POOL(KyrCellManifoldGroupExtTopOperator, kyrorxPoolTEMP, 8)

namespace {
using AttributeTable = std::vector<std::pair<KyrCellManifoldGroup*, KyrManifoldAttribute*>>;

// The declarative applications that accept groups of contexts only, and the one whose leaves
// may already lie in a group of the layer.
constexpr int kSheetMetalApplication = 1;
constexpr int kCartonApplication = 9;

[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// A null list stays null, so a list that was not given can be told from an empty one;
// ManageCreateGroup chooses the kind of creation by this. The copy belongs to the operator and is
// freed by FreeEntries, and the caller may drop its own list.
template <class T>
KyrListPtrOf<T>* CopyOf(const KyrListPtrOf<T>* list) {
  return list ? new KyrListPtrOf<T>(*list) : nullptr;
}
KyrListValShort* CopyOf(const KyrListValShort* list) {
  return list ? new KyrListValShort(*list) : nullptr;
}

// The entries are set to null but keep their places, so a second call, such as the one from the
// destructor, deletes null pointers and does no harm.
template <class T>
void FreeEntries(KyrListPtrOf<T>& lists) {
  for (int i = 1; i <= lists.Size(); ++i) {
    delete lists[i];
    lists[i] = nullptr;
  }
}

// The list is searched as it grows, so repetitions inside `added` are dropped too: {a} with {b, a,
// b} added becomes {a, b}.
template <class T>
void AppendWithoutDuplicates(KyrListPtrOf<T>& list, const KyrListPtrOf<T>& added) {
  for (int i = 1; i <= added.Size(); ++i)
    if (list.Locate(added[i]) == 0) list.Append(added[i]);
}

// The list of `element` alone.
template <class T>
KyrListPtrOf<T> OneOf(T* element) {
  KyrListPtrOf<T> one;
  one.Append(element);
  return one;
}

// The elements are converted one by one, because a list of derived pointers is not itself a list
// of the base pointers that the journal takes.
template <class T>
KyrListPtrKyrIOrxObject Objects(const KyrListPtrOf<T>& list) {
  KyrListPtrKyrIOrxObject objects;
  for (int i = 1; i <= list.Size(); ++i) objects.Append(list[i]);
  return objects;
}

// Appends `elements` to the entry of `group` in the parallel lists (`groups`, `own`, `other`):
// to its list of the elements' kind when the group has an entry (nothing when that list is
// missing), else a new entry with the elements and an empty list of the other kind.
template <class Own, class Other>
void AddToEntry(KyrListPtrKyrCellManifoldGroup& groups, KyrListPtrOf<KyrListPtrOf<Own>>& own,
                KyrListPtrOf<KyrListPtrOf<Other>>& other, KyrCellManifoldGroup* group,
                const KyrListPtrOf<Own>& elements) {
  // Requests for one group share an entry, whatever their kind. Adding manifold m to group g makes
  // an entry with {m} and an empty list of sons; adding son s afterwards, with own and other
  // exchanged, fills that empty list.
  const int at = groups.Locate(group);
  if (at != 0) {
    if (own[at]) own[at]->Append(elements);
    return;
  }
  groups.Append(group);
  own.Append(new KyrListPtrOf<Own>(elements));
  // The other kind gets an empty list and not null, because PrepareInputs refuses an element
  // removal whose lists are missing.
  other.Append(new KyrListPtrOf<Other>);
}
}  // namespace

KyrCellManifoldGroupExtTopOperator::KyrCellManifoldGroupExtTopOperator(
    KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body, KyrCellManifoldGroupLayer* layer)
    : body_(body), layer_(layer) {
  SetFactory(factory);
  SetTopData(data);
  // Clear empties this list but keeps it; the destructor deletes it.
  removedParents_ = new std::vector<std::pair<KyrCellManifoldGroup*, KyrCellManifoldGroup*>>;
}

KyrCellManifoldGroupExtTopOperator::~KyrCellManifoldGroupExtTopOperator() {
  // Clear still touches removedParents_, so it comes before the delete. A finished run has
  // released its held groups already; those left here belong to a run that an exception cut short.
  Clear();
  delete removedParents_;
  for (KyrCellManifoldGroup* group : heldGroups_) group->Release();
}

// ---- Requests.

void KyrCellManifoldGroupExtTopOperator::AddGroupProtected(
    const KyrListPtrKyrCellManifold* leaves, const KyrListValShort* types,
    const KyrListPtrKyrCellManifold* contexts, const KyrListValShort* contextTypes,
    const KyrListPtrKyrCellManifoldGroup* sons, KyrCellManifoldGroup* existing,
    KyrManifoldAttribute* attribute) {
  // Every list gets one entry per call, null included, because the lists are read by common
  // position and ManageCreateGroup returns 1 when their lengths differ. The existing group and the
  // attribute are kept as plain pointers with no reference taken, so they must stay alive until
  // the run.
  leaves_.Append(CopyOf(leaves));
  leafTypes_.Append(CopyOf(types));
  contexts_.Append(CopyOf(contexts));
  contextTypes_.Append(CopyOf(contextTypes));
  sons_.Append(CopyOf(sons));
  existing_.Append(existing);
  attributes_.Append(attribute);
}

void KyrCellManifoldGroupExtTopOperator::AddGroup(const KyrListPtrKyrCellManifold& leaves,
                                                  const KyrListPtrKyrCellManifoldGroup* sons) {
  AddGroupProtected(&leaves, nullptr, nullptr, nullptr, sons, nullptr, nullptr);
}

void KyrCellManifoldGroupExtTopOperator::AddGroup(const KyrListPtrKyrCellManifold& leaves,
                                                  const KyrListValShort* types,
                                                  const KyrListPtrKyrCellManifold* contexts,
                                                  const KyrListValShort* contextTypes,
                                                  KyrManifoldAttribute* attribute) {
  AddGroupProtected(&leaves, types, contexts, contextTypes, nullptr, nullptr, attribute);
}

void KyrCellManifoldGroupExtTopOperator::AddGroup(const KyrListPtrKyrCellManifold& leaves,
                                                  KyrManifoldAttribute* attribute) {
  AddGroupProtected(&leaves, nullptr, nullptr, nullptr, nullptr, nullptr, attribute);
}

void KyrCellManifoldGroupExtTopOperator::AddGroup(const KyrListPtrKyrCellManifoldGroup& sons) {
  AddGroupProtected(nullptr, nullptr, nullptr, nullptr, &sons, nullptr, nullptr);
}

void KyrCellManifoldGroupExtTopOperator::AddElementToGroup(
    KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifold& manifolds) {
  AddToEntry(addGroups_, addManifolds_, addSons_, group, manifolds);
}

void KyrCellManifoldGroupExtTopOperator::AddElementToGroup(KyrCellManifoldGroup* group,
                                                           KyrCellManifold* manifold) {
  AddElementToGroup(group, OneOf(manifold));
}

void KyrCellManifoldGroupExtTopOperator::AddElementToGroup(
    KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifoldGroup& sons) {
  // Swapping the two element lists is what marks the elements as sons; the groups are still
  // entered in the same addGroups_.
  AddToEntry(addGroups_, addSons_, addManifolds_, group, sons);
}

void KyrCellManifoldGroupExtTopOperator::AddElementToGroup(KyrCellManifoldGroup* group,
                                                           KyrCellManifoldGroup* son) {
  AddElementToGroup(group, OneOf(son));
}

void KyrCellManifoldGroupExtTopOperator::RemoveElementFromGroup(
    KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifold& manifolds) {
  AddToEntry(takeGroups_, takeManifolds_, takeSons_, group, manifolds);
}

void KyrCellManifoldGroupExtTopOperator::RemoveElementFromGroup(KyrCellManifoldGroup* group,
                                                                KyrCellManifold* manifold) {
  RemoveElementFromGroup(group, OneOf(manifold));
}

void KyrCellManifoldGroupExtTopOperator::RemoveElementFromGroup(
    KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifoldGroup& sons) {
  AddToEntry(takeGroups_, takeSons_, takeManifolds_, group, sons);
}

void KyrCellManifoldGroupExtTopOperator::RemoveElementFromGroup(KyrCellManifoldGroup* group,
                                                                KyrCellManifoldGroup* son) {
  RemoveElementFromGroup(group, OneOf(son));
}

KyrCellManifoldGroup* KyrCellManifoldGroupExtTopOperator::ParentOf(
    KyrCellManifoldGroup* group) const {
  // The parent is looked up in the input body and within the operator's layer, since requests are
  // entered before an output body exists.
  KyrLiveBody* live = body_ ? KyrLiveBody::GetLiveBody(body_) : nullptr;
  return live && group ? live->GetCellManifoldGroupParent(group, layer_) : nullptr;
}

// Without recursion, a removed group's parent is re-created without it: the group becomes a
// son to take out of that parent.
void KyrCellManifoldGroupExtTopOperator::RegisterParentRemoval(KyrCellManifoldGroup* group) {
  // This is decided when the request is entered, so the recursion setting must be made before the
  // removals are asked for. With recursion on, ManageRemoveGroup deals with the parent during the
  // run.
  if (allowRecursivity_) return;
  if (KyrCellManifoldGroup* parent = ParentOf(group)) RemoveElementFromGroup(parent, group);
}

void KyrCellManifoldGroupExtTopOperator::RemoveGroup(KyrCellManifoldGroup* group,
                                                     short noDeletionReport) {
  // A repeated request is ignored, and the flag given the first time stands. A nonzero flag keeps
  // the deletion out of the journal, which is how replaced groups are entered.
  if (toRemove_.Locate(group) != 0) return;
  toRemove_.Append(group);
  removeFlags_.Append(noDeletionReport);
  RegisterParentRemoval(group);
}

void KyrCellManifoldGroupExtTopOperator::RemoveGroup(const KyrListPtrKyrCellManifoldGroup& groups) {
  for (int i = 1; i <= groups.Size(); ++i) {
    // Repetitions are not tested here; PrepareInputs takes them out before the run uses the list.
    // These groups are reported as deleted.
    toRemove_.Append(groups[i]);
    removeFlags_.Append(0);
    RegisterParentRemoval(groups[i]);
  }
}

void KyrCellManifoldGroupExtTopOperator::RemoveGroupWithAllChildren(KyrCellManifoldGroup* group) {
  RemoveGroup(group, 0);
  // Goes down level by level. If the group has sons a and b, and a has son c, the levels are {a,
  // b} and {c}, and all three are removed with the group. A son already collected, or the group
  // itself, is not entered again, so the walk ends even when a group is reached twice.
  KyrListPtrKyrCellManifoldGroup descendants;
  KyrListPtrKyrCellManifoldGroup level;
  if (group) group->GetSons(level);
  while (level.Size() > 0) {
    KyrListPtrKyrCellManifoldGroup next;
    for (int i = 1; i <= level.Size(); ++i) {
      KyrCellManifoldGroup* son = level[i];
      if (!son || descendants.Locate(son) != 0 || son == group) continue;
      descendants.Append(son);
      KyrListPtrKyrCellManifoldGroup sons;
      son->GetSons(sons);
      next.Append(sons);
    }
    level = next;
  }
  if (descendants.Size() > 0) RemoveGroup(descendants);
}

void KyrCellManifoldGroupExtTopOperator::FillCellManifoldGroupJournal(
    KyrOrxJournalList* journal) const {
  // The caller receives a duplicate, since the run journal stays with the operator. Without a run
  // there is nothing to insert and the call has no effect.
  if (!runJournal_ || !journal) return;
  journal->InsertJournal(runJournal_->Duplicate());
}

void KyrCellManifoldGroupExtTopOperator::Clear() {
  FreeEntries(leaves_);
  FreeEntries(leafTypes_);
  FreeEntries(contexts_);
  FreeEntries(contextTypes_);
  FreeEntries(sons_);
  FreeEntries(addManifolds_);
  FreeEntries(addSons_);
  FreeEntries(takeManifolds_);
  FreeEntries(takeSons_);
  // The run journal goes as well, so a caller who wants it must fill its own journal before
  // clearing.
  delete runJournal_;
  runJournal_ = nullptr;
  if (removedParents_) removedParents_->clear();
}

void KyrCellManifoldGroupExtTopOperator::ClearInputs() {
  // The entries are freed first, while the lists still hold their pointers. After that all the
  // lists are emptied together, which keeps their common positions valid for new requests.
  Clear();
  leaves_.RemoveAll();
  leafTypes_.RemoveAll();
  contexts_.RemoveAll();
  contextTypes_.RemoveAll();
  sons_.RemoveAll();
  existing_.RemoveAll();
  attributes_.RemoveAll();
  toRemove_.RemoveAll();
  removeFlags_.RemoveAll();
  addGroups_.RemoveAll();
  addManifolds_.RemoveAll();
  addSons_.RemoveAll();
  takeGroups_.RemoveAll();
  takeManifolds_.RemoveAll();
  takeSons_.RemoveAll();
}

KyrCellManifoldGroup* KyrCellManifoldGroupExtTopOperator::FindUpdatedGroup(
    KyrCellManifoldGroup* group) const {
  // Follows the journal from a group to its latest successor. Null means that the journal has
  // none, and callers then go on with the group itself. It needs the journal of a run, so calling
  // it before PrepareLiveOutputBody is an error.
  if (!runJournal_) InvalidData(__LINE__);
  KyrListPtrKyrIOrxObject lasts;
  runJournal_->FindLasts(group, lasts);
  if (lasts.Size() == 0) return nullptr;
  if (!lasts[1]) InvalidData(__LINE__);
  return dynamic_cast<KyrCellManifoldGroup*>(lasts[1]);
}

int KyrCellManifoldGroupExtTopOperator::RecordResult(KyrLiveBody* liveBody) {
  SetResult(liveBody ? liveBody->GetBody() : nullptr);
  // The status follows the body: 0 with a live body, 1 without.
  return liveBody ? 0 : 1;
}

// ---- Run.

bool KyrCellManifoldGroupExtTopOperator::InLayer(KyrCellManifoldGroup* group) const {
  KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(group);
  return impl && impl->IsInLayer(layer_);
}

int KyrCellManifoldGroupExtTopOperator::DeclarativeApplication() const {
  KyrPGMDRepBehavior* behaviour = GetDRepBehavior();
  // Without a behaviour the answer is -1, which equals neither application constant, so the strict
  // rules of ManageCreateGroup apply.
  return behaviour ? behaviour->GetDeclarativeApplication() : -1;
}

int KyrCellManifoldGroupExtTopOperator::RunOperator() {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  // The level comes from the configuration of the operator's data, and from the current level when
  // there is none.
  const int level =
      configuration ? configuration->GetOrxLevel("KyrCellManifoldGroupExtTopOperator_RunOperator")
                    : KyrSoftwareConfiguration::GetCurrentLevel();
  // Both ways lead to the same Run and differ in its argument: the old one neither applies the
  // attributes of new groups nor checks the length of their list.
  return level < KyrOrxVersionLevel_GMTessform_Birch_08 ? RunOperator_Old() : RunOperator_New();
}

int KyrCellManifoldGroupExtTopOperator::RunOperator_New() { return Run(false); }

int KyrCellManifoldGroupExtTopOperator::RunOperator_Old() { return Run(true); }

int KyrCellManifoldGroupExtTopOperator::Run(bool oldRun) {
  KyrLiveBody* live = PrepareLiveOutputBody();
  AttributeTable table;
  if (live) {
    int status = ManageRemoveGroup(live, &table);
    if (status == 0) status = ManageCreateGroup(live, &table, oldRun);
    // This also runs after a failed step, because the references taken during the removals have to
    // be given back either way.
    ManageCMAttributes(table);
    // The pointer is passed by reference and set to null, which makes the lines below record no
    // result and return 1.
    if (status != 0) RemoveOuputLiveBody(live);
  }
  // The held groups are released only now, since the creations still report them as the
  // predecessors of the new groups.
  for (KyrCellManifoldGroup* group : heldGroups_) group->Release();
  heldGroups_.clear();
  SetResult(live ? live->GetBody() : nullptr);
  return live ? 0 : 1;
}

KyrLiveBody* KyrCellManifoldGroupExtTopOperator::PrepareLiveOutputBody() {
  // Each run starts with a journal of its own, and that of an earlier run is lost at this point.
  delete runJournal_;
  runJournal_ = new KyrOrxJournalList(GetTopData().GetSoftwareConfiguration());
  runJournal_->SetKind(KyrOrxJournalList::kCellManifoldGroups);
  if (!GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The requests are checked and rewritten before an output body is made, so a refused request
  // leaves no new body in the factory.
  if (!PrepareInputs()) return nullptr;
  // In the modifiable case the input body itself is the output, and no copy is made.
  if (modifiable_) {
    outputLiveBody_ = body_ ? KyrLiveBody::GetLiveBody(body_) : nullptr;
    return outputLiveBody_;
  }
  KyrBody* output = MakeLiveCopyOfInput();
  outputLiveBody_ = output ? KyrLiveBody::GetLiveBody(output) : nullptr;
  return outputLiveBody_;
}

// A new body of the factory holding the input body's domains, completed and made live from the
// input body; null after a failure, the new body then leaving the factory again.
KyrBody* KyrCellManifoldGroupExtTopOperator::MakeLiveCopyOfInput() {
  KyrGeoFactory* factory = GetFactory();
  if (!body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrBody* output = factory->CreateBody(1, "Unknown", nullptr, 0);
  if (!output) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // From here on a failure must take the new body out of the factory again, so the failing
  // branches that return go through this helper.
  auto dropOutput = [&]() -> KyrBody* {
    if (KyrOrxObject* impl = output->GetImpl()) factory->Remove(impl);
    return nullptr;
  };
  const int domains = body_->GetNbDomains();
  for (int i = 1; i <= domains; ++i) {
    short location = 0;
    // The location is read with the domain and passed on, so the copy keeps it; positions without
    // a domain are skipped.
    if (KyrDomain* domain = body_->GetDomain(i, &location)) output->AddDomain(domain, location);
  }
  try {
    if (KyrOrxObject* impl = output->GetImpl()) impl->Completed(1, "", nullptr);
  } catch (KyrError& error) {
    // An error saying that something is not yet built goes on to the caller. Other errors of this
    // kind are flushed and end in a null result.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return dropOutput();
  }
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  KyrListPtrKyrBody inputs;
  inputs.Append(body_);
  std::unique_ptr<KyrCellManifoldsManager> manager(
      KyrCreateCellManifoldsManager(factory, configuration, inputs, output, nullptr));
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return dropOutput();
  }
  // The behaviour is handed over first, so that it is in place when the image manifolds are
  // created.
  manager->TransferDataFromDRepBehavior(GetDRepBehavior());
  if (manager->CreateImageManifolds(GetTopData().GetJournal()) != 0) return dropOutput();
  return output;
}

bool KyrCellManifoldGroupExtTopOperator::PrepareInputs() {
  // Duplicates go, the first place and its flag kept.
  for (int i = toRemove_.Size(); i >= 1; --i)
    if (toRemove_.Locate(toRemove_[i]) != i) {
      // Walking from the end keeps the smaller positions valid after a removal. In {g, h, g},
      // position 3 is first found at 1 and goes together with its flag, which leaves {g, h}.
      toRemove_.RemovePosition(i);
      removeFlags_.RemovePosition(i);
    }
  // A group outside the layer, or without an implementation, refuses the whole run before anything
  // is changed.
  for (const KyrListPtrKyrCellManifoldGroup* groups : {&toRemove_, &addGroups_, &takeGroups_})
    for (int i = 1; i <= groups->Size(); ++i)
      if (!InLayer((*groups)[i])) return false;

  // Element removals: the group is replaced by what remains of it (with its additions).
  const int removals = takeGroups_.Size();
  for (int i = 1; i <= removals; ++i) {
    KyrCellManifoldGroup* group = takeGroups_[i];
    if (!takeManifolds_[i] || !takeSons_[i]) return false;
    KyrListPtrKyrCellManifold leaves;
    KyrListPtrKyrCellManifoldGroup sons;
    // Works on copies of the group's content, so the group itself is not touched. Leaves {a, b, c}
    // with b taken and d added give {a, c, d}, as the additions are appended after the removals.
    group->GetLeaves(leaves);
    group->GetSons(sons);
    for (int k = 1; k <= takeManifolds_[i]->Size(); ++k)
      leaves.RemoveValue((*takeManifolds_[i])[k]);
    for (int k = 1; k <= takeSons_[i]->Size(); ++k) sons.RemoveValue((*takeSons_[i])[k]);
    const int added = addGroups_.Locate(group);
    // Additions to the same group are taken over here and their entry is dropped. Left in place,
    // it would be handled again by the loop below and the group would get two successors.
    if (added != 0) {
      if (addManifolds_[added]) leaves.Append(*addManifolds_[added]);
      if (addSons_[added]) sons.Append(*addSons_[added]);
      // These lists belong to the operator, so they are deleted before their positions disappear.
      delete addManifolds_[added];
      delete addSons_[added];
      addGroups_.RemovePosition(added);
      addManifolds_.RemovePosition(added);
      addSons_.RemovePosition(added);
    }
    if (toRemove_.Locate(group) == 0) RemoveGroup(group, 1);
    // The creation names the group as the existing one, which links it to its successor. A group
    // with neither leaves nor sons left gets no successor: taking a from {a} only removes it.
    if (leaves.Size() > 0 || sons.Size() > 0)
      AddGroupProtected(&leaves, nullptr, nullptr, nullptr, &sons, group, nullptr);
  }

  // Element additions: the group is replaced by itself and what is added.
  for (int i = 1; i <= addGroups_.Size(); ++i) {
    KyrCellManifoldGroup* group = addGroups_[i];
    if (!addManifolds_[i]) return false;
    KyrListPtrKyrCellManifold leaves;
    KyrListPtrKyrCellManifoldGroup sons;
    group->GetLeaves(leaves);
    group->GetSons(sons);
    // Repetitions are cleared from the present content and then avoided while adding, so asking
    // for a leaf that the group already has changes nothing.
    leaves.RemoveDuplicates();
    sons.RemoveDuplicates();
    AppendWithoutDuplicates(leaves, *addManifolds_[i]);
    if (addSons_[i]) AppendWithoutDuplicates(sons, *addSons_[i]);
    // The flag 1 suppresses the report of a deletion, because ManageCreateGroup reports the change
    // into the new group. A removal that was already requested keeps its own flag.
    if (toRemove_.Locate(group) == 0) RemoveGroup(group, 1);
    AddGroupProtected(&leaves, nullptr, nullptr, nullptr, &sons, group, nullptr);
  }
  return true;
}

int KyrCellManifoldGroupExtTopOperator::ManageRemoveGroup(KyrLiveBody* liveBody,
                                                          AttributeTable* table) {
  if (!table || !runJournal_) InvalidData(__LINE__);
  for (int i = 1; i <= toRemove_.Size(); ++i) {
    KyrCellManifoldGroup* group = toRemove_[i];
    if (!group) InvalidData(__LINE__);
    if (allowRecursivity_) {
      // With recursion, the parent must let go of the group first: a nested run replaces the
      // parent by one without it. The pair is remembered so that a successor of the group can be
      // put back into that parent later.
      if (KyrCellManifoldGroup* parent = liveBody->GetCellManifoldGroupParent(group, layer_)) {
        // The nested run edits the operator's body in place, which is only right when that same
        // body is the output.
        if (!modifiable_) InvalidData(__LINE__);
        if (!removedParents_) InvalidData(__LINE__);
        removedParents_->emplace_back(group, parent);
        // An earlier nested run may have replaced the parent, and its reports are already in the
        // run journal, so the latest successor is used when there is one.
        KyrCellManifoldGroup* updated = FindUpdatedGroup(parent);
        RunNested(updated ? updated : parent, group, false);
      }
    }
    // The attribute is read before the group leaves the body and is kept for a successor. Both
    // references taken here are given back by ManageCMAttributes.
    if (KyrManifoldAttribute* attribute = group->GetManifoldAttribute()) {
      group->AddRef();
      attribute->AddRef();
      table->emplace_back(group, attribute);
    }
    // The group stays alive until the run ends: a replaced group is reported modified into
    // its new group after it left the live body.
    group->AddRef();
    heldGroups_.push_back(group);
    if (removeFlags_[i] == 0) {
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(group);
      runJournal_->ReportDeletion(deleted);
    }
    // The removal comes last, after the parent, the attribute and the report have been dealt with.
    if (liveBody->Remove(group) != 0) return 1;
  }
  return 0;
}

// A nested group operator on the same body and layer, in place: takes `group` out of `parent`
// (`add` false) or adds it to `parent`; its journal joins the run journal.
void KyrCellManifoldGroupExtTopOperator::RunNested(KyrCellManifoldGroup* parent,
                                                   KyrCellManifoldGroup* group, bool add) {
  KyrTopData data(GetTopData());
  KyrCellManifoldGroupOperator* nested =
      KyrCreateCellManifoldGroupOperator(GetFactory(), &data, body_, layer_);
  if (!nested) InvalidData(__LINE__);
  nested->InputLiveBodyIsModifiable();
  // A removal climbs the tree and an addition does not. With g in p and p in q, taking g out of p
  // first replaces q by q1 without p, then creates p1 from the rest of p, and finally adds p1 to
  // q1.
  nested->SetAllowRecursivity(!add);
  if (add)
    nested->AddElementToGroup(parent, group);
  else
    nested->RemoveElementFromGroup(parent, group);
  const int status = nested->Run();
  if (status != 0) {
    // The nested operator is released before the exception, which would otherwise skip the release
    // below.
    nested->Release();
    InvalidData(__LINE__);
  }
  // The journal has to be taken over before the release; later lookups of updated groups depend on
  // these reports.
  nested->FillCellManifoldGroupJournal(runJournal_);
  nested->Release();
}

int KyrCellManifoldGroupExtTopOperator::ManageCreateGroup(KyrLiveBody* liveBody,
                                                          AttributeTable* table, bool oldRun) {
  if (!table || !liveBody || !runJournal_) InvalidData(__LINE__);
  const int n = leaves_.Size();
  // The lists are read by one common index, so unequal lengths end the run before a group is
  // created.
  if (leafTypes_.Size() != n || contexts_.Size() != n || contextTypes_.Size() != n ||
      sons_.Size() != n || existing_.Size() != n || (!oldRun && attributes_.Size() != n))
    return 1;
  const int application = DeclarativeApplication();
  for (int i = 1; i <= n; ++i) {
    KyrListPtrKyrCellManifold leaves = leaves_[i] ? *leaves_[i] : KyrListPtrKyrCellManifold();
    KyrListPtrKyrCellManifoldGroup sons = sons_[i] ? *sons_[i] : KyrListPtrKyrCellManifoldGroup();
    for (int k = 1; k <= leaves.Size(); ++k) {
      if (!leaves[k]) return 1;
      // A leaf may lie in one group of the layer at most, except for carton. A replaced group has
      // already left the body at this point, so its leaves are free for the successor.
      if (application != kCartonApplication &&
          liveBody->GetCellManifoldGroupFromCellManifold(leaves[k], layer_))
        return 1;
    }
    // A son must not have a parent in this layer, which is why all the removals are carried out
    // before the first creation.
    for (int k = 1; k <= sons.Size(); ++k)
      if (!sons[k] || liveBody->GetCellManifoldGroupParent(sons[k], layer_)) return 1;
    const bool withContexts = contexts_[i] && contexts_[i]->Size() > 0;
    // A request without leaves and sons is refused, unless the application is sheet metal or
    // carton and at least one context was given.
    if (leaves.Size() == 0 && sons.Size() == 0 &&
        !((application == kSheetMetalApplication || application == kCartonApplication) &&
          withContexts))
      return 1;

    KyrCellManifoldGroup* made = nullptr;
    // The first form that fits is taken: sons, then contexts, then leaf types, then plain leaves.
    // A list of contexts that is present but empty still selects the second form, since the test
    // is on the pointer.
    if (sons.Size() > 0) {
      made = liveBody->CreateCellManifoldGroup(leaves, sons, layer_);
    } else if (contexts_[i]) {
      KyrListPtrKyrCellManifold contexts = *contexts_[i];
      std::unique_ptr<KyrListValShort> contextTypes(CopyOf(contextTypes_[i]));
      made = liveBody->CreateCellManifoldGroup(leaves, leafTypes_[i], contexts, contextTypes.get(),
                                               layer_);
    } else if (leafTypes_[i]) {
      made = liveBody->CreateCellManifoldGroup(leaves, *leafTypes_[i], layer_);
    } else {
      made = liveBody->CreateCellManifoldGroup(leaves, layer_);
    }
    if (!made) return 1;

    if (KyrCellManifoldGroup* existing = existing_[i]) {
      // The successor receives the attribute that the removed group had, found by its pointer in
      // the table filled during the removals.
      for (const auto& entry : *table)
        if (entry.first == existing) made->SetManifoldAttribute(entry.second);
      KyrListPtrKyrIOrxObject olds, news;
      olds.Append(existing);
      news.Append(made);
      runJournal_->Report(23, olds, news);
      if (allowRecursivity_) {
        if (!removedParents_) InvalidData(__LINE__);
        // If the replaced group was taken out of a parent, its successor is added to the latest
        // version of that parent. One match is enough, so the search stops there.
        for (const auto& entry : *removedParents_) {
          if (entry.first != existing) continue;
          if (!modifiable_) InvalidData(__LINE__);
          KyrCellManifoldGroup* updated = FindUpdatedGroup(entry.second);
          RunNested(updated ? updated : entry.second, made, true);
          break;
        }
      }
    } else {
      // A group without a predecessor is reported as created from its leaves and sons together,
      // and it takes the attribute of its own request.
      KyrListPtrKyrIOrxObject parents = Objects(leaves);
      parents.Append(Objects(sons));
      runJournal_->ReportCreation(parents, made);
      if (!oldRun && attributes_[i]) made->SetManifoldAttribute(attributes_[i]);
    }
  }
  return 0;
}

void KyrCellManifoldGroupExtTopOperator::ManageCMAttributes(AttributeTable& table) {
  // Gives back the references taken in ManageRemoveGroup. Clearing the table afterwards prevents a
  // second release.
  for (auto& entry : table) {
    if (entry.first) entry.first->Release();
    if (entry.second) entry.second->Release();
  }
  table.clear();
}

void KyrCellManifoldGroupExtTopOperator::RemoveOuputLiveBody(KyrLiveBody*& liveBody) {
  // Besides dropping a copied body, this clears the caller's pointer and outputLiveBody_, so
  // neither refers to a body that has left the factory.
  if (!liveBody) return;
  KyrBody* body = liveBody->GetBody();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) InvalidData(__LINE__);
  // A new output body leaves the factory; the body edited in place stays.
  if (!modifiable_ && body && body != body_)
    if (KyrOrxObject* impl = body->GetImpl()) factory->Remove(impl);
  liveBody = nullptr;
  outputLiveBody_ = nullptr;
}

void KyrCellManifoldGroupExtTopOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(body_, KyrTopCheckJournalType_CopyMode);
  auto declare = [this](KyrIOrxObject* object) {
    if (object) AddInputObject(object, KyrTopCheckJournalType_NoCopyMode);
  };
  // Lists that were not given are null and are skipped, as are null elements, so the stored
  // requests can be passed without a check.
  auto declareAll = [&](const auto& lists) {
    for (int i = 1; i <= lists.Size(); ++i)
      if (lists[i])
        for (int k = 1; k <= lists[i]->Size(); ++k) declare((*lists[i])[k]);
  };
  declareAll(leaves_);
  declareAll(contexts_);
  declareAll(sons_);
  for (int i = 1; i <= toRemove_.Size(); ++i) declare(toRemove_[i]);
  for (int i = 1; i <= addGroups_.Size(); ++i) declare(addGroups_[i]);
  declareAll(addManifolds_);
  declareAll(addSons_);
  for (int i = 1; i <= takeGroups_.Size(); ++i) declare(takeGroups_[i]);
  declareAll(takeManifolds_);
  // The base class is called last, after the inputs of this operator have been declared.
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}
