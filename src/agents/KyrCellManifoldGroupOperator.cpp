// The cell-manifold group operator: its creation, its forwarders to the extension, its dump, its
// record and its replay loader.

#include "KyrCellManifoldGroupOperator.h"

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldGroupExtTopOperator.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrExtOrxReplay.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {
// The trace operator of the group operator.
constexpr int kTraceGroupOperator = 46;
// The record's version and its layer codes.
constexpr short kRecordVersion = 5;
// These codes are stored in the record by WriteInput and compared by the loader, so changing a
// value would make records already written load with another layer.
constexpr short kRigidBlockCode = 1;
constexpr short kContextualGroupCode = 2;

// A null object, or one without an implementation, gives tag 0, so a dump can print incomplete
// requests without a test at each call.
int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// Reports a missing extension through KyrOrxnull but can still return null, which is why its
// callers test the result before using it.
KyrCellManifoldGroupExtTopOperator* ExtensionOf(const KyrCellManifoldGroupOperator* op) {
  KyrCellManifoldGroupExtTopOperator* ext = op->GetGroupExtension();
  if (!ext) KyrOrxnull(__FILE__, __LINE__);
  return ext;
}
}  // namespace

// The extension must exist before the operator, because it is handed to the base constructor here.
// The identifier passed is the same string that GetOperatorId answers.
KyrCellManifoldGroupOperator::KyrCellManifoldGroupOperator(
    KyrGeoFactory* factory, const KyrTopData& data, KyrCellManifoldGroupExtTopOperator* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension,
                     KyrCellManifoldGroupExtTopOperator::GetDefaultOperatorId()) {}

KyrCellManifoldGroupOperator::~KyrCellManifoldGroupOperator() = default;

// The first call creates the meta class and links it to that of KyrTopOperator. Later calls return
// the same pointer, and so do the two accessors below.
const KyrOrxVirtualMetaClass* KyrCellManifoldGroupOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrCellManifoldGroupOperator",
                                      KyrTopOperator::StaticMetaClass());  // kept for the process
  return meta;
}

const KyrOrxVirtualMetaClass* KyrCellManifoldGroupOperator::KyrCellManifoldGroupOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrCellManifoldGroupOperator::GetMetaClass() const {
  return StaticMetaClass();
}

const char* KyrCellManifoldGroupOperator::GetOperatorId() const {
  return KyrCellManifoldGroupExtTopOperator::GetDefaultOperatorId();
}

// The cast gives null when the extension is absent or of another class. Nothing is reported here;
// callers that want the report go through ExtensionOf.
KyrCellManifoldGroupExtTopOperator* KyrCellManifoldGroupOperator::GetGroupExtension() const {
  return dynamic_cast<KyrCellManifoldGroupExtTopOperator*>(GetTopExtensible(true));
}

// ---- Forwarders.

#define KYR_GROUP_FORWARD(call)                                   \
  if (KyrCellManifoldGroupExtTopOperator* ext = ExtensionOf(this)) \
    ext->call;

// This and the following forwarders hold no request state of their own. Each looks the extension
// up again through ExtensionOf, and when that answers null the call does nothing.
void KyrCellManifoldGroupOperator::AddGroup(const KyrListPtrKyrCellManifold& leaves,
                                            const KyrListPtrKyrCellManifoldGroup& sons) {
  KYR_GROUP_FORWARD(AddGroup(leaves, &sons));
}
void KyrCellManifoldGroupOperator::AddGroup(const KyrListPtrKyrCellManifold& leaves,
                                            const KyrListValShort* types,
                                            const KyrListPtrKyrCellManifold* contexts,
                                            const KyrListValShort* contextTypes,
                                            KyrManifoldAttribute* attribute) {
  KYR_GROUP_FORWARD(AddGroup(leaves, types, contexts, contextTypes, attribute));
}
void KyrCellManifoldGroupOperator::AddGroup(const KyrListPtrKyrCellManifold& leaves,
                                            KyrManifoldAttribute* attribute) {
  KYR_GROUP_FORWARD(AddGroup(leaves, attribute));
}
void KyrCellManifoldGroupOperator::AddGroup(const KyrListPtrKyrCellManifoldGroup& sons) {
  // The request gets an empty leaf list, not a missing one as in the extension's sons-only
  // AddGroup. The list can be a local because the extension copies the leaves it is given.
  const KyrListPtrKyrCellManifold none;
  KYR_GROUP_FORWARD(AddGroup(none, &sons));
}
void KyrCellManifoldGroupOperator::AddElementToGroup(KyrCellManifoldGroup* group,
                                                     KyrCellManifold* manifold) {
  KYR_GROUP_FORWARD(AddElementToGroup(group, manifold));
}
void KyrCellManifoldGroupOperator::AddElementToGroup(KyrCellManifoldGroup* group,
                                                     const KyrListPtrKyrCellManifold& manifolds) {
  KYR_GROUP_FORWARD(AddElementToGroup(group, manifolds));
}
void KyrCellManifoldGroupOperator::AddElementToGroup(KyrCellManifoldGroup* group,
                                                     KyrCellManifoldGroup* son) {
  KYR_GROUP_FORWARD(AddElementToGroup(group, son));
}
void KyrCellManifoldGroupOperator::AddElementToGroup(KyrCellManifoldGroup* group,
                                                     const KyrListPtrKyrCellManifoldGroup& sons) {
  KYR_GROUP_FORWARD(AddElementToGroup(group, sons));
}
void KyrCellManifoldGroupOperator::RemoveElementFromGroup(KyrCellManifoldGroup* group,
                                                          KyrCellManifold* manifold) {
  KYR_GROUP_FORWARD(RemoveElementFromGroup(group, manifold));
}
void KyrCellManifoldGroupOperator::RemoveElementFromGroup(
    KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifold& manifolds) {
  KYR_GROUP_FORWARD(RemoveElementFromGroup(group, manifolds));
}
void KyrCellManifoldGroupOperator::RemoveElementFromGroup(KyrCellManifoldGroup* group,
                                                          KyrCellManifoldGroup* son) {
  KYR_GROUP_FORWARD(RemoveElementFromGroup(group, son));
}
void KyrCellManifoldGroupOperator::RemoveElementFromGroup(
    KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifoldGroup& sons) {
  KYR_GROUP_FORWARD(RemoveElementFromGroup(group, sons));
}
void KyrCellManifoldGroupOperator::RemoveGroup(KyrCellManifoldGroup* group) {
  // Flag 0 means the group is reported as deleted; 1 is meant for a group that is being replaced.
  KYR_GROUP_FORWARD(RemoveGroup(group, 0));
}
void KyrCellManifoldGroupOperator::RemoveGroup(const KyrListPtrKyrCellManifoldGroup& groups) {
  KYR_GROUP_FORWARD(RemoveGroup(groups));
}
void KyrCellManifoldGroupOperator::RemoveGroupWithAllChildren(KyrCellManifoldGroup* group) {
  KYR_GROUP_FORWARD(RemoveGroupWithAllChildren(group));
}
void KyrCellManifoldGroupOperator::InputLiveBodyIsModifiable() {
  KYR_GROUP_FORWARD(InputLiveBodyIsModifiable());
}
void KyrCellManifoldGroupOperator::SetAllowRecursivity(bool allow) {
  KYR_GROUP_FORWARD(SetAllowRecursivity(allow));
}
void KyrCellManifoldGroupOperator::ClearInputs() { KYR_GROUP_FORWARD(ClearInputs()); }
void KyrCellManifoldGroupOperator::FillCellManifoldGroupJournal(KyrOrxJournalList* journal) {
  KYR_GROUP_FORWARD(FillCellManifoldGroupJournal(journal));
}

#undef KYR_GROUP_FORWARD

// Works on a local copy of the last run's journal, so it is meaningful only after a run; with no
// journal items the answer is null. For example, items g1 -> g9 and g2 -> g9 give g9, while g1 ->
// g9 and g2 -> g10 give null.
KyrCellManifoldGroup* KyrCellManifoldGroupOperator::GetAddedGroup() {
  KyrOrxJournalList journal;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (configuration && configuration->GetOrxLevel("KyrBuildPlateDeformImp::LoopOnPlate") >=
                           KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4)
    journal.SetConfiguration(configuration);
  FillCellManifoldGroupJournal(&journal);
  journal.Tass();
  // The first item with objects names the group; a later item that names another last object
  // means the run made more than one group, and there is no single added group.
  KyrIOrxObject* added = nullptr;
  // A separate flag is needed because a null in added could also be the last object of the first
  // item, so added alone cannot tell whether an item was seen.
  bool first = true;
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    // Journal entries that are not items, and items with no objects on either side, are passed
    // over without counting as the first one.
    if (!item || (item->GetFirstObjs().Size() == 0 && item->GetLastObjs().Size() == 0)) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (first) {
      // The first item must have exactly one last object. An item that only reports a deletion has
      // none, so it ends the search with null when it comes first.
      if (lasts.Size() != 1) return nullptr;
      added = lasts[1];
      first = false;
      continue;
    }
    // A later item without last objects passes this loop, so a deletion after the first item does
    // not change the answer.
    for (int i = 1; i <= lasts.Size(); ++i)
      if (lasts[i] != added) return nullptr;
  }
  // The result is also null when the single last object is not a group.
  return dynamic_cast<KyrCellManifoldGroup*>(added);
}

// ---- Record and dump.

KyrExtOrxReplay* KyrCellManifoldGroupOperator::IsRecordable(short& first, short& second) {
  first = 1;
  second = 2;
  // Each call allocates a new replay object and the operator keeps no pointer to it.
  return new KyrExtOrxReplay();
}

// The base operator's WriteInput is not called here; the extension writes the common section
// itself before its own header.
void KyrCellManifoldGroupOperator::WriteInput(KyrOrxStream& stream) {
  if (KyrCellManifoldGroupExtTopOperator* ext = ExtensionOf(this)) ext->WriteInput(stream);
}

// Uses GetGroupExtension, so a missing extension is passed over without a report and the base
// declaration still runs. The extension declares its objects before the base does.
void KyrCellManifoldGroupOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrCellManifoldGroupExtTopOperator* ext = GetGroupExtension())
    ext->RequireDefinitionOfInputAndOutputObjects();
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrCellManifoldGroupOperator::Dump(KyrOrxOutput& out) {
  if (KyrCellManifoldGroupExtTopOperator* ext = ExtensionOf(this)) ext->Dump(out);
}

namespace {
// Request lists may be missing, and a null list counts as empty. The record therefore holds 0 for
// both cases, and the loader cannot tell them apart.
template <class List>
int SizeOf(const List* list) {
  return list ? list->Size() : 0;
}

// The index values of the record (see KyrCellManifoldGroupExtTopOperator::WriteInput).
template <class Lists>
void CountLists(std::vector<int32_t>& index, const Lists& lists) {
  // Writes the number of lists, then the size of each. Three lists of sizes 2, missing and 3 give
  // 3, 2, 0, 3. The objects themselves are not in the index, as they travel in the common section.
  index.push_back(lists.Size());
  for (int i = 1; i <= lists.Size(); ++i) index.push_back(SizeOf(lists[i]));
}
// Unlike CountLists, this also writes the values, because shorts are not objects and have no place
// in the common section. The lists {4, 5} and null give 2, 2, 4, 5, 0.
void CountTypeLists(std::vector<int32_t>& index, const KyrListPtrOf<KyrListValShort>& lists) {
  index.push_back(lists.Size());
  for (int i = 1; i <= lists.Size(); ++i) {
    index.push_back(SizeOf(lists[i]));
    for (int k = 1; k <= SizeOf(lists[i]); ++k) index.push_back((*lists[i])[k]);
  }
}

// The type is printed only for positions the type list covers, so a missing or shorter list is
// accepted. The manifold list is a reference, so callers first check that it exists.
void DumpManifolds(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& manifolds,
                   const KyrListValShort* types) {
  for (int k = 1; k <= manifolds.Size(); ++k) {
    if (k > 1) out << ", ";
    out << "CM#" << TagOf(manifolds[k]);
    if (types && k <= types->Size()) out << "(" << static_cast<int>((*types)[k]) << ")";
  }
}

template <class T>
void DumpTags(KyrOrxOutput& out, const KyrListPtrOf<T>* list, const char* prefix) {
  // A null list prints nothing, which leaves an empty pair of braces in the caller's line.
  for (int k = 1; k <= SizeOf(list); ++k) {
    if (k > 1) out << ", ";
    out << prefix << TagOf((*list)[k]);
  }
}
}  // namespace

void KyrCellManifoldGroupExtTopOperator::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "# -----------------------------\n";
  out << "# KyrCellManifoldGroupOperator \n";
  out << "# -----------------------------\n";
  out << "\n";
  // The creation lists are parallel, so the index i taken from leaves_ is used on the types,
  // contexts and sons too. A request must append to each of them for this to hold.
  for (int i = 1; i <= leaves_.Size(); ++i) {
    const bool withLeaves = SizeOf(leaves_[i]) > 0;
    const bool withSons = SizeOf(sons_[i]) > 0;
    // A request with neither leaves nor sons gets no line, although it still counts as a request
    // and is written to the record.
    if (!withLeaves && !withSons) continue;
    out << "  * Create Group from ";
    if (withLeaves) {
      out << "CellManifold : {";
      DumpManifolds(out, *leaves_[i], leafTypes_[i]);
      out << "}";
      if (SizeOf(contexts_[i]) > 0) {
        out << " with context : {";
        DumpManifolds(out, *contexts_[i], contextTypes_[i]);
        out << "}";
      }
    }
    if (withLeaves && withSons) out << " and ";
    if (withSons) {
      out << "CellManifoldGroup : {";
      DumpTags(out, sons_[i], "CMGroup#");
      out << "}";
    }
    out << "\n";
  }
  for (int i = 1; i <= toRemove_.Size(); ++i)
    out << "  * Remove CMGroup#" << TagOf(toRemove_[i]) << "\n";
  // Each addition entry prints two lines, one for each kind of element, even when one kind is
  // empty and shows as {}. The removals below do the same.
  for (int i = 1; i <= addGroups_.Size(); ++i) {
    out << "  * Add CellManifold : {";
    DumpTags(out, addManifolds_[i], "CM#");
    out << "} to CMGroup#" << TagOf(addGroups_[i]) << "\n";
    out << "  * Add CellManifoldGroup : {";
    DumpTags(out, addSons_[i], "CMG#");
    out << "} to CMGroup#" << TagOf(addGroups_[i]) << "\n";
  }
  for (int i = 1; i <= takeGroups_.Size(); ++i) {
    out << "  * Remove CellManifold : {";
    DumpTags(out, takeManifolds_[i], "CM#");
    out << "} from CMGroup#" << TagOf(takeGroups_[i]) << "\n";
    out << "  * Remove Son : {";
    DumpTags(out, takeSons_[i], "Group#");
    out << "} from CMGroup#" << TagOf(takeGroups_[i]) << "\n";
  }
}

// The common section (the input body and the input objects that the declaration lists), then
// the header: version, layer code, modifiable flag and the index values that let the loader
// cut the input objects back into the requests.
void KyrCellManifoldGroupExtTopOperator::WriteInput(KyrOrxStream& stream) {
  // The common section must come first, because the loader calls LoadInOutput before it opens the
  // operator's header.
  KyrExtTopOperator::WriteInput(stream);
  // Code 0 remains for a null layer or for one that matches neither catalog layer.
  short layerCode = 0;
  if (layer_ && layer_->IsSameLayer(KyrCellManifoldGroupLayerCatalog::GetCellManifoldRigidBlockLayer()))
    layerCode = kRigidBlockCode;
  else if (layer_ && layer_->IsSameLayer(
                         KyrCellManifoldGroupLayerCatalog::GetCellManifoldContextualGroupLayer()))
    layerCode = kContextualGroupCode;
  // The order of these calls is the record format: the loader takes the values back in the same
  // sequence. One request with two leaves and nothing else gives 1, 2 for the leaves, 1, 0 for
  // each of the types, contexts, context types and sons, then six zeros for the removals and
  // edits, 16 values in all.
  std::vector<int32_t> index;
  CountLists(index, leaves_);
  CountTypeLists(index, leafTypes_);
  CountLists(index, contexts_);
  CountTypeLists(index, contextTypes_);
  CountLists(index, sons_);
  // This is one flat list of groups, so its size is enough; there are no inner lists to count.
  index.push_back(toRemove_.Size());
  index.push_back(addGroups_.Size());
  CountLists(index, addManifolds_);
  CountLists(index, addSons_);
  index.push_back(takeGroups_.Size());
  CountLists(index, takeManifolds_);

  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteShort(layerCode, "");
  stream.WriteBoolean(modifiable_, "");
  // The number of values goes first because the loader needs it to know how many to read before it
  // closes the header.
  stream.WriteLong(static_cast<int32_t>(index.size()), "Index");
  for (int32_t value : index) stream.WriteLong(value, "Index");
  stream.CloseWriteStreamHeader();
}

KyrCellManifoldGroupOperator* KyrCreateCellManifoldGroupOperator(KyrGeoFactory* factory,
                                                                 const KyrTopData* data,
                                                                 KyrBody* body,
                                                                 KyrCellManifoldGroupLayer* layer) {
  // The end trace is written only when the operator was made, so a beginning without an end in the
  // trace means that an argument was null.
  TFOTraceLevelN(1, kTraceGroupOperator, "CONSTRUCTOR_BEGINNING");
  // All four arguments are required. The check must come before the allocations, since data is
  // dereferenced for both constructors.
  if (!factory || !data || !body || !layer) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* ext = new KyrCellManifoldGroupExtTopOperator(factory, *data, body, layer);
  auto* op = new KyrCellManifoldGroupOperator(factory, *data, ext);
  TFOTraceLevelN(1, kTraceGroupOperator, "CONSTRUCTOR_END");
  return op;
}

namespace {
// The reader of the index values: a value past the end is 0 and marks the record short.
struct IndexReader {
  // Only a reference is held, so the vector must outlive the reader.
  const std::vector<int32_t>& values;
  size_t next = 0;
  bool damaged = false;
  int Take() {
    // Since a missing count reads as 0, the loops driven by the counts of a short record run zero
    // times and do not index past the vector.
    if (next >= values.size()) {
      damaged = true;
      return 0;
    }
    return values[next++];
  }
};

// The next `count` input objects of the record, cast to T (a null entry for another object).
template <class T>
KyrListPtrOf<T> TakeObjects(const KyrListPtrKyrIOrxObject& objects, int& position, int count) {
  // The result has one entry for each requested object, in order, whatever could be found. With
  // position 3 and count 2 it takes objects 3 and 4 and leaves position at 5 for the next caller.
  KyrListPtrOf<T> taken;
  for (int k = 0; k < count; ++k) {
    KyrIOrxObject* object = position <= objects.Size() ? objects[position] : nullptr;
    // The position advances even for an object of another class or one past the end; otherwise
    // each later request would be cut from the wrong place.
    ++position;
    taken.Append(dynamic_cast<T*>(object));
  }
  return taken;
}
}  // namespace

// The journal the common record gives goes with the operator made; a refused record deletes it.
KyrOrxOperator* KyrLoadCellManifoldGroupOperator(KyrOrxStream& stream) {
  KyrTopData data;
  // Created before the first read, so that each early return below leaves through its destructor
  // without HandOver.
  KyrVqReplayLoaders::RecordJournal journal(stream, data);
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, nullptr,
                               nullptr, nullptr);
  // The operator's body is the first input body; the other inputs are the requests' objects.
  KyrBody* body = nullptr;
  // Objects keep their order, copied inputs before the others, because the counts in the index
  // refer to positions in this list. With copied {B, m1} and notCopied {m2}, where B is a body,
  // the list becomes m1, m2.
  KyrListPtrKyrIOrxObject objects;
  for (const KyrListPtrKyrIOrxObject* list : {&copied, &notCopied})
    for (int i = 1; i <= list->Size(); ++i) {
      KyrIOrxObject* object = (*list)[i];
      // Only the first body is taken out. A later body, or a null entry, stays in the list and
      // keeps its position.
      if (!body && object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode))
        body = dynamic_cast<KyrBody*>(object);
      else
        objects.Append(object);
    }

  // The mark belongs to this header and is needed to close it, on the refusal path as well as on
  // the normal one.
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = 0;
  stream.ReadShort(version, "iVersion");
  // Versions 1 to 5 are accepted, and the tests below decide which fields each of them holds. A
  // newer record is refused because its layout is not known here.
  if (version < 1 || version > kRecordVersion) {
    stream.CloseReadStreamHeader(mark);
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Records below version 4 hold no layer code and use the rigid block layer. From version 4 on,
  // only the contextual code changes this default.
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldRigidBlockLayer();
  if (version >= 4) {
    short code = 0;
    stream.ReadShort(code, "");
    if (code == kContextualGroupCode)
      layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldContextualGroupLayer();
  }
  // A version 1 record has no such flag, so the input live body counts as not modifiable.
  bool modifiable = false;
  if (version >= 2) stream.ReadBoolean(modifiable, "");
  int32_t count = 0;
  stream.ReadLong(count, "Index");
  // The count comes from the stream, so it is checked before it drives the loop below.
  KyrCheckRecordCount(stream, count, 4, "Index");
  std::vector<int32_t> values;
  for (int32_t i = 0; i < count; ++i) {
    int32_t value = 0;
    stream.ReadLong(value, "Index");
    values.push_back(value);
  }
  // The index is now in memory, so the header can be closed before the tests that may still refuse
  // the record.
  stream.CloseReadStreamHeader(mark);

  if (!factory || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrCellManifoldGroupOperator* op = KyrCreateCellManifoldGroupOperator(factory, &data, body, layer);
  if (!op) return nullptr;
  if (modifiable) op->InputLiveBodyIsModifiable();

  // Two cursors run side by side from here: index walks the counts and position, which starts at 1
  // like the lists, walks the objects. The steps below must keep the order of the written record,
  // or both lose their place.
  IndexReader index{values};
  int position = 1;
  const int n = index.Take();
  // The leaf counts come first in each version, so they are read before the versions part. The
  // leaf objects can be taken only later, once the other creation counts are read.
  std::vector<int> leafCounts;
  for (int i = 0; i < n; ++i) leafCounts.push_back(index.Take());
  // The inverse of CountTypeLists: each list has its length followed by its values. Reading 2, 2,
  // 4, 5, 0 gives {4, 5} and an empty list.
  auto readTypeLists = [&index](std::vector<KyrListValShort>& lists) {
    const int lists_ = index.Take();
    for (int i = 0; i < lists_; ++i) {
      KyrListValShort types;
      const int length = index.Take();
      for (int k = 0; k < length; ++k) types.Append(static_cast<short>(index.Take()));
      lists.push_back(types);
    }
  };
  // The inverse of CountLists, which yields only the sizes; the caller turns them into objects
  // with TakeObjects.
  auto readCounts = [&index](std::vector<int>& counts) {
    const int lists = index.Take();
    for (int i = 0; i < lists; ++i) counts.push_back(index.Take());
  };
  std::vector<KyrListPtrKyrCellManifold> leaves;
  if (version == 1) {
    for (int i = 0; i < n; ++i) {
      // Version 1 requests have leaves only. The null selects the attribute overload, as the one
      // for sons takes a reference.
      op->AddGroup(TakeObjects<KyrCellManifold>(objects, position, leafCounts[i]), nullptr);
    }
  } else {
    std::vector<KyrListValShort> types, contextTypes;
    std::vector<int> contextCounts, sonCounts;
    // Version 2 goes straight from the leaf counts to the son counts; types, contexts and context
    // types start with version 3.
    if (version >= 3) {
      readTypeLists(types);
      readCounts(contextCounts);
      readTypeLists(contextTypes);
    }
    readCounts(sonCounts);
    // The objects come in the order of the declaration: all leaves, all contexts, all sons.
    for (int i = 0; i < n; ++i)
      leaves.push_back(TakeObjects<KyrCellManifold>(objects, position, leafCounts[i]));
    // Contexts are taken from the objects even when no request ends up using them, so that
    // position reaches the first son.
    std::vector<KyrListPtrKyrCellManifold> contexts;
    for (int count : contextCounts)
      contexts.push_back(TakeObjects<KyrCellManifold>(objects, position, count));
    std::vector<KyrListPtrKyrCellManifoldGroup> sons;
    for (int count : sonCounts)
      sons.push_back(TakeObjects<KyrCellManifoldGroup>(objects, position, count));
    // Requests are rebuilt only when there is one son entry for each. Otherwise none is added, but
    // the objects have been passed over already and the removals still start at the right place.
    if (static_cast<int>(sons.size()) == n) {
      // Types and contexts are used only when their three lists also match the number of requests.
      // For version 2 they are empty, and the form with sons is used.
      const bool full = version >= 3 && static_cast<int>(types.size()) == n &&
                        static_cast<int>(contexts.size()) == n &&
                        static_cast<int>(contextTypes.size()) == n;
      for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        // Empty lists are passed as null, because a missing list was recorded with size 0. A
        // request with sons takes the other form, which has no arguments for types or contexts.
        // The attribute is null, since the record holds none.
        if (full && sons[i].Size() == 0)
          op->AddGroup(leaves[i], types[i].Size() ? &types[i] : nullptr,
                       contexts[i].Size() ? &contexts[i] : nullptr,
                       contextTypes[i].Size() ? &contextTypes[i] : nullptr, nullptr);
        else
          op->AddGroup(leaves[i], sons[i]);
      }
    }
  }
  const int removed = index.Take();
  KyrListPtrKyrCellManifoldGroup toRemove =
      TakeObjects<KyrCellManifoldGroup>(objects, position, removed);
  // RemoveGroup ignores a group that is already listed, so a duplicate in the record has no
  // effect.
  for (int i = 1; i <= toRemove.Size(); ++i) op->RemoveGroup(toRemove[i]);
  const int additions = index.Take();
  KyrListPtrKyrCellManifoldGroup addGroups =
      TakeObjects<KyrCellManifoldGroup>(objects, position, additions);
  std::vector<int> addCounts, addSonCounts;
  readCounts(addCounts);
  // Below version 5 the son counts stay empty, so addSons is empty too and the size test further
  // down skips the sons.
  if (version >= 5) readCounts(addSonCounts);
  // All added manifolds precede all added sons in the objects, so two separate loops are needed;
  // taking both kinds group by group would mix them up.
  std::vector<KyrListPtrKyrCellManifold> addManifolds;
  for (int count : addCounts)
    addManifolds.push_back(TakeObjects<KyrCellManifold>(objects, position, count));
  std::vector<KyrListPtrKyrCellManifoldGroup> addSons;
  for (int count : addSonCounts)
    addSons.push_back(TakeObjects<KyrCellManifoldGroup>(objects, position, count));
  // The groups are counted from 1 and the vectors from 0, hence i - 1. The size tests cover a
  // record with fewer lists than groups.
  for (int i = 1; i <= addGroups.Size(); ++i) {
    if (static_cast<size_t>(i) <= addManifolds.size())
      op->AddElementToGroup(addGroups[i], addManifolds[static_cast<size_t>(i - 1)]);
    // An empty son list is skipped, so it does not create an addition entry for sons.
    if (static_cast<size_t>(i) <= addSons.size() && addSons[static_cast<size_t>(i - 1)].Size() > 0)
      op->AddElementToGroup(addGroups[i], addSons[static_cast<size_t>(i - 1)]);
  }
  const int takes = index.Take();
  KyrListPtrKyrCellManifoldGroup takeGroups =
      TakeObjects<KyrCellManifoldGroup>(objects, position, takes);
  std::vector<int> takeCounts;
  readCounts(takeCounts);
  // The objects are taken inside the loop, which works because the manifold lists follow each
  // other in group order. Group 1 with count 2 uses the next two objects, and group 2 starts right
  // after them.
  for (int i = 1; i <= takeGroups.Size(); ++i)
    if (static_cast<size_t>(i) <= takeCounts.size())
      op->RemoveElementFromGroup(
          takeGroups[i], TakeObjects<KyrCellManifold>(objects, position,
                                                      takeCounts[static_cast<size_t>(i - 1)]));
  // Comes last, once the operator exists and holds its requests; the returns above leave without
  // it.
  journal.HandOver();
  return op;
}
