/*
 * Keeps, for a main cell-manifold group, the reference cell manifolds with the cells created for
 * each, and turns them into new groups on a live body. SetCMReferenceLinkedWithCreatedCells fills
 * two parallel lists counted from 1, references_ and createdCells_, and CreateGroups reads them
 * rank by rank. The cell lists and the journal are owned here, while groups, bodies and manifolds
 * are plain pointers. When the integrity check is active, the created body has to be set before
 * cells are recorded, or its absence is reported.
 */
#include "KyrGMLiveHierarchicalGroupFollower.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrError.h"
#include "KyrGMLiveFollowerStreams.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace streams = KyrGMLiveFollowerStreams;

namespace {
constexpr const char* kClassName = "KyrGMLiveHierarchicalGroupFollower";
constexpr const char* kCreatedCellsCheck = "GroupFollowerCreatedCellsAndBody";
}  // namespace

KYR_DEFINE_POOL(KyrGMLiveHierarchicalGroupFollower, kyrorxPoolTEMP, 4)

KyrGMLiveHierarchicalGroupFollower::KyrGMLiveHierarchicalGroupFollower(
    KyrPersistentCellInfra& infra)
    : KyrGMLiveGroupFollower(infra) {}

KyrGMLiveHierarchicalGroupFollower::KyrGMLiveHierarchicalGroupFollower(
    KyrCellManifoldGroup* networkGroup, KyrCellManifoldGroup* mainGroup,
    KyrPersistentBody* bodyWithFeature, KyrPersistentCellInfra& infra)
    : KyrGMLiveGroupFollower(networkGroup, bodyWithFeature, infra), mainGroup_(mainGroup) {}

// Groups, bodies and references are shared with the source, while the cell lists and the journal
// are duplicated, because the destructor deletes them and sharing would free them twice.
KyrGMLiveHierarchicalGroupFollower::KyrGMLiveHierarchicalGroupFollower(
    const KyrGMLiveHierarchicalGroupFollower& other)
    : KyrGMLiveGroupFollower(other),
      mainGroup_(other.mainGroup_),
      newReferenceBody_(other.newReferenceBody_),
      createdBody_(other.createdBody_),
      references_(other.references_) {
  // A null entry is copied as null instead of being skipped, so rank i still pairs
  // createdCells_[i] with references_[i].
  for (int i = 1; i <= other.createdCells_.Size(); ++i)
    createdCells_.Append(other.createdCells_[i] ? new KyrListPtrKyrCell(*other.createdCells_[i])
                                                : nullptr);
  CopyJournal(other.journal_);
}

KyrGMLiveHierarchicalGroupFollower::~KyrGMLiveHierarchicalGroupFollower() {
  delete journal_;
  journal_ = nullptr;
  RemoveCellsToHappenToGroup();
}

void KyrGMLiveHierarchicalGroupFollower::CopyJournal(const KyrOrxJournalList* journal) {
  delete journal_;
  journal_ = nullptr;
  // The old journal is gone before the infrastructure is tested, so a follower without one ends
  // with no journal rather than a stale one.
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) return;
  journal_ = journal ? journal->Duplicate() : new KyrOrxJournalList();
  journal_->SetConfiguration(infra->GetSoftwareConfiguration());
}

void KyrGMLiveHierarchicalGroupFollower::SetOldRefNewRefJournal(KyrOrxJournalList* journal) {
  // Null is filtered out here, because CopyJournal would replace the journal held by an empty one.
  if (journal) CopyJournal(journal);
}

KyrLiveBody* KyrGMLiveHierarchicalGroupFollower::GetInputLiveBody(
    const KyrPersistentCellInfra& infra) const {
  KyrBody* body = infra.GetBodyFromPersistentBody(GetInitialPersistentBodyWithContextualFeature());
  return body ? KyrLiveBody::GetLiveBody(body) : nullptr;
}

KyrBody* KyrGMLiveHierarchicalGroupFollower::GetNewReferenceBody() const {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  return infra && newReferenceBody_ ? infra->GetBodyFromPersistentBody(newReferenceBody_)
                                    : nullptr;
}

// Both lists are emptied together, since CreateGroups makes nothing when their sizes differ.
// RemoveAll comes after the loop, which still needs the pointers to delete the lists.
void KyrGMLiveHierarchicalGroupFollower::RemoveCellsToHappenToGroup() {
  for (int i = 1; i <= createdCells_.Size(); ++i) delete createdCells_[i];
  createdCells_.RemoveAll();
  references_.RemoveAll();
}

// The journal leads from the old reference to the new one, so it goes with the new reference body.
// The created body, the references and their cells stay.
void KyrGMLiveHierarchicalGroupFollower::CleanNewReferenceBody() {
  newReferenceBody_ = nullptr;
  delete journal_;
  journal_ = nullptr;
}

void KyrGMLiveHierarchicalGroupFollower::SetSpecificValue(KyrManifoldAttribute*, int32_t) {}

void KyrGMLiveHierarchicalGroupFollower::GetDeclarativeManifoldsInInputBody(
    KyrListPtrKyrDeclarativeManifold& out) const {
  KyrListPtrKyrCellManifold manifolds;
  GetCellManifoldsInInputBody(manifolds);
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    out.Append(manifolds[i]->GetDeclarativeManifold());
  }
  out.RemoveDuplicates();
}

// New reference groups: one group per reference whose created cells lie in cell manifolds of the
// result live body, in the follower's layer.
template <class AttributeOf>
void KyrGMLiveHierarchicalGroupFollower::CreateGroups(KyrCellManifoldGroup* group,
                                                      KyrLiveBody* liveBody,
                                                      KyrListPtrKyrCellManifoldGroup& out,
                                                      AttributeOf attributeOf) {
  if (!group || group != mainGroup_ || !liveBody) return;
  // The outer lists are copied, so the ranks stay fixed while attributeOf runs overridable code.
  // The inner cell lists are still the ones createdCells_ owns, so that code must not call
  // RemoveCellsToHappenToGroup.
  const KyrListPtrKyrCellManifold references = references_;
  const KyrListPtrListPOfKyrCell cellLists = createdCells_;
  if (references.Size() != cellLists.Size() || references.Size() == 0) return;
  for (int i = 1; i <= references.Size(); ++i) {
    KyrCellManifold* reference = references[i];
    const KyrListPtrKyrCell* cells = cellLists[i];
    // A reference without cells is skipped but keeps its rank. With lists of 2, 0 and 4 cells,
    // only i = 1 and i = 3 can give groups, and attributeOf receives 3 for the last one, not 2.
    if (!reference || !cells || cells->Size() == 0) continue;
    KyrListPtrKyrCellManifold manifolds;
    for (int j = 1; j <= cells->Size(); ++j) {
      KyrCellManifold* manifold =
          (*cells)[j] ? liveBody->GetCellManifoldFromCell((*cells)[j]) : nullptr;
      if (manifold && !manifolds.Locate(manifold)) manifolds.Append(manifold);
    }
    if (manifolds.Size() == 0) continue;
    KyrCellManifoldGroup* created = liveBody->CreateCellManifoldGroup(manifolds, GetLayer());
    if (!created) continue;
    bool made = false;
    // attributeOf sets made only when it created the attribute. One found in a table leaves it
    // false, so the Release below is not applied to it.
    KyrManifoldAttribute* attribute = attributeOf(reference, i, made);
    created->SetManifoldAttribute(attribute);
    // The group holds the attribute now; the reference of its making is given back.
    if (made && attribute) attribute->Release();
    out.Append(created);
  }
}

void KyrGMLiveHierarchicalGroupFollower::CreateNewCMRefGroup(KyrCellManifoldGroup* group,
                                                             KyrLiveBody* liveBody,
                                                             KyrListPtrKyrCellManifoldGroup& out) {
  // SetSpecificValue runs before CreateGroups attaches the attribute, so an override can fill in a
  // value by rank while the group does not hold it yet.
  CreateGroups(group, liveBody, out, [this](KyrCellManifold* reference, int rank, bool& made) {
    KyrManifoldAttribute* attribute = CreateManifoldAttribute(reference);
    made = true;
    SetSpecificValue(attribute, rank);
    return attribute;
  });
}

void KyrGMLiveHierarchicalGroupFollower::CreateNewCMRefGroupWithCreatedAttr(
    KyrCellManifoldGroup* group, KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroup& out,
    KyrCellManifoldHashTableWithAttributeAssoc*& attributes) {
  CreateGroups(group, liveBody, out,
               [this, &attributes](KyrCellManifold* reference, int, bool& made) {
    // Without a table, or when the table has nothing for this reference, a new attribute is made.
    // With a table it is also inserted, so a later call with the same reference can find it and
    // the groups share one attribute.
    KyrManifoldAttribute* attribute = attributes ? attributes->LocateAssoc(reference) : nullptr;
    if (attribute) return attribute;
    attribute = CreateManifoldAttribute(reference);
    made = true;
    if (attributes) attributes->Insert(reference, attribute);
    return attribute;
  });
}

// The cells are recorded before the integrity check looks at them, so a report does not undo the
// record. A null reference records nothing, yet its cells are still checked.
void KyrGMLiveHierarchicalGroupFollower::SetCMReferenceLinkedWithCreatedCells(
    KyrCellManifold* reference, const KyrListPtrKyrCell& cells) {
  if (reference) {
    // A new reference gets an empty list at the same rank. Recording A with c1, c2 and later A
    // with c2, c3 leaves one entry for A, whose list is c1, c2, c3.
    if (!references_.Locate(reference)) {
      references_.Append(reference);
      createdCells_.Append(new KyrListPtrKyrCell());
    }
    const int rank = references_.Locate(reference);
    if (rank < 1 || rank > createdCells_.Size())
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrListPtrKyrCell* list = createdCells_[rank];
    if (!list) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    list->Append(cells);
    list->RemoveDuplicates();
  }
  if (cells.Size() == 0 || !IsIntegrityActive(kCreatedCellsCheck, kClassName)) return;
  if (!createdBody_) {
    DumpIntegrityError(kCreatedCellsCheck, kClassName, "CreatedCells set without _CreatedBody", 1);
    return;
  }
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  KyrBody* body = infra ? infra->GetBodyFromPersistentBody(createdBody_) : nullptr;
  if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCell bodyCells;
  // GetAllCells is asked for one dimension at a time, so the cells of dimensions 0 to 3 are joined
  // in one list to search.
  for (short dimension = 0; dimension <= 3; ++dimension) {
    KyrListPtrKyrCell ofDimension;
    body->GetAllCells(ofDimension, dimension);
    bodyCells.Append(ofDimension);
  }
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!bodyCells.Locate(cells[i])) {
      DumpIntegrityError(kCreatedCellsCheck, kClassName,
                         "CreatedCells do not belong to _CreatedBody", 1);
      return;
    }
  }
}

// The hierarchical layer of the follower record.

void KyrGMLiveHierarchicalGroupFollower::Stream(KyrOrxStream& stream,
                                                KyrGeoFactory* factory) const {
  if (!GetPersistentInfra()) KyrOrxnull(__FILE__, __LINE__);
  // The order written here is the format UnStream reads back. A new field needs a higher
  // kStreamVersion and a version test there, as createdBody_ has.
  stream.WriteShort(kStreamVersion, "version");
  KyrGMLiveContextualFeatureFollower::Stream(stream, factory);
  StreamPersistentBody(newReferenceBody_, stream);
  StreamPersistentBody(createdBody_, stream);
  streams::WriteTag(GetNetworkCMGroup(), stream);
  streams::WriteTag(mainGroup_, stream);
  streams::WriteTagList(references_, stream);
  KyrtfoBodyUtil::StreamCellListOfList(createdCells_, stream);
  KyrtfoBodyUtil::StreamJournal(journal_, stream, factory);
  StreamKyrCellManifoldNavigator(GetNavigator(), stream, factory);
}

void KyrGMLiveHierarchicalGroupFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) KyrOrxnull(__FILE__, __LINE__);
  short version = 0;
  stream.ReadShort(version, "version");
  // The cast turns a negative version into a large one: -1 becomes 65535, is reported just as 3
  // would be, and the record is then read as version 2.
  if (static_cast<unsigned short>(version) > kStreamVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    version = kStreamVersion;
  }
  KyrGMLiveContextualFeatureFollower::UnStream(stream, factory);
  newReferenceBody_ = UnStreamPersistentBody(stream, factory);
  // Records of version 0 or 1 hold no created body, and reading one would shift everything after
  // it. createdBody_ then keeps its earlier value.
  if (version >= 2) createdBody_ = UnStreamPersistentBody(stream, factory);
  SetNetworkCMGroup(dynamic_cast<KyrCellManifoldGroup*>(
      streams::ReadTagged(stream, factory, streams::kGroupKind)));
  mainGroup_ = dynamic_cast<KyrCellManifoldGroup*>(
      streams::ReadTagged(stream, factory, streams::kGroupKind));
  // The follower may already own cell lists, and they are deleted before the reads below fill both
  // lists afresh.
  RemoveCellsToHappenToGroup();
  streams::ReadTagList(references_, stream, factory, streams::kCellManifoldKind,
                       "reference cell manifolds");
  KyrtfoBodyUtil::UnStreamCellListOfList(createdCells_, stream, factory);
  delete journal_;
  journal_ = KyrtfoBodyUtil::UnStreamJournal(stream, factory,
                                             infra ? infra->GetSoftwareConfiguration() : nullptr);
  SetNavigator(UnStreamKyrCellManifoldNavigator(stream, factory));
}

void KyrGMLiveHierarchicalGroupFollower::UnStreamOlderLayout(KyrOrxStream& stream,
                                                             KyrGeoFactory* factory) {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  KyrGMLiveContextualFeatureFollower::UnStream(stream, factory);
  auto* body = dynamic_cast<KyrBody*>(streams::ReadTagged(stream, factory, streams::kBodyKind));
  if (body && infra)
    SetPersistentNewReferenceBody(infra->GetPersistentBodyFromBody_ForUnstream(body));
  SetNetworkCMGroup(dynamic_cast<KyrCellManifoldGroup*>(
      streams::ReadTagged(stream, factory, streams::kGroupKind)));
  // UnStream assigns mainGroup_ directly, but this goes through the setter, so a main group
  // already set stays. The group is read from the stream in either case, which keeps the later
  // reads in step.
  SetMainCMGroup(dynamic_cast<KyrCellManifoldGroup*>(
      streams::ReadTagged(stream, factory, streams::kGroupKind)));
  KyrListPtrKyrCellManifold references;
  streams::ReadTagList(references, stream, factory, streams::kCellManifoldKind,
                       "reference cell manifolds");
  const int32_t lists = streams::ReadCount(stream, "created cell lists");
  std::vector<KyrListPtrKyrCell> cells(static_cast<size_t>(lists));
  for (KyrListPtrKyrCell& list : cells)
    streams::ReadTagList(list, stream, factory, streams::kCellKind, "created cells");
  if (references.Size() != lists) KyrOrxnull(__FILE__, __LINE__);
  // With 3 references and 2 lists the difference is reported and the first 2 pairs are still
  // recorded. The call merges a repeated reference into one rank. The vector counts from 0, hence
  // i - 1.
  for (int32_t i = 1; i <= lists && i <= references.Size(); ++i)
    SetCMReferenceLinkedWithCreatedCells(references[i], cells[static_cast<size_t>(i - 1)]);
  KyrOrxJournalList* journal = KyrtfoBodyUtil::UnStreamJournal(
      stream, factory, infra ? infra->GetSoftwareConfiguration() : nullptr);
  // The setter keeps a copy, so the journal just read is deleted here. If none was read, the one
  // already held stays.
  SetOldRefNewRefJournal(journal);
  delete journal;
}
