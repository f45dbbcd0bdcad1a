/*
 * Follows one numbered instance of a pattern on top of the hierarchical group follower, supplying
 * the pattern's own layer, attribute, navigator and streaming. It also keeps subdivided persistent
 * cells together with what stood for them, in parallel lists matched by rank. One store overload
 * fills the lists of cells, the other the lists of persistent cells that GetAssociatedRepPCells
 * searches. The follower owns the stored lists but not the cells in them.
 */
#include "KyrGMLivePatternFollower.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrGMLiveFollowerStreams.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace streams = KyrGMLiveFollowerStreams;

KYR_DEFINE_POOL(KyrGMLivePatternFollower, kyrorxPoolTEMP, 4)

namespace {
// Takes the line as an argument so that the error points at the caller.
[[noreturn]] void Fail(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLivePatternFollower", line));
}
}  // namespace

KyrGMLivePatternFollower::KyrGMLivePatternFollower(KyrCellManifoldGroup* const& patternGroup,
                                                   KyrCellManifoldGroup* const& mainGroup,
                                                   const short& instanceNumber,
                                                   KyrPersistentBody* const& bodyWithFeature,
                                                   KyrPersistentCellInfra& infra,
                                                   const int& explicitType)
    : KyrGMLiveHierarchicalGroupFollower(patternGroup, mainGroup, bodyWithFeature, infra),
      instanceNumber_(instanceNumber),
      explicitType_(explicitType) {}

// Sets no group or instance; UnStream can fill in the number, the type and the support flag
// afterwards.
KyrGMLivePatternFollower::KyrGMLivePatternFollower(KyrPersistentCellInfra& infra)
    : KyrGMLiveHierarchicalGroupFollower(infra) {}

// The stored lists are duplicated, because each follower deletes its own; the cells they point to
// are shared.
KyrGMLivePatternFollower::KyrGMLivePatternFollower(const KyrGMLivePatternFollower& other)
    : KyrGMLiveHierarchicalGroupFollower(other),
      otherReferenceBody_(other.otherReferenceBody_),
      instanceNumber_(other.instanceNumber_),
      explicitType_(other.explicitType_),
      intersectionSolving_(other.intersectionSolving_),
      needToBeRedone_(other.needToBeRedone_),
      isOutOfSupport_(other.isOutOfSupport_),
      subdividedCells_(other.subdividedCells_) {
  for (int i = 1; i <= other.subdividedCellLists_.Size(); ++i) {
    const KyrListPtrKyrCell* cells = other.subdividedCellLists_[i];
    // A null list is kept as a null entry, so the later lists keep the rank of their cell.
    subdividedCellLists_.Append(cells ? new KyrListPtrKyrCell(*cells) : nullptr);
  }
  for (int i = 1; i <= other.representationLists_.Size(); ++i) {
    const KyrListPtrKyrPersistentCell* cells = other.representationLists_[i];
    if (!cells) {
      // The destructor does not run for an object whose constructor throws, so the lists copied so
      // far have to be deleted first.
      DeleteStoredLists();
      Fail(__LINE__);
    }
    representationLists_.Append(new KyrListPtrKyrPersistentCell(*cells));
  }
}

KyrGMLivePatternFollower::~KyrGMLivePatternFollower() {
  otherReferenceBody_ = nullptr;
  DeleteStoredLists();
}

// Empties the three lists together, which keeps their ranks in step. Removing the entries after
// deleting them lets the destructor run safely after CleanSubdividedDatas.
void KyrGMLivePatternFollower::DeleteStoredLists() {
  subdividedCells_.RemoveAll();
  for (int i = 1; i <= subdividedCellLists_.Size(); ++i) delete subdividedCellLists_[i];
  subdividedCellLists_.RemoveAll();
  for (int i = 1; i <= representationLists_.Size(); ++i) delete representationLists_[i];
  representationLists_.RemoveAll();
}

void KyrGMLivePatternFollower::CleanSubdividedDatas() { DeleteStoredLists(); }

KyrCellManifoldPatternNavigator* KyrGMLivePatternFollower::GetPatternNavigator() const {
  KyrCellManifoldGroupNavigator* navigator = GetNavigator();
  // Answers null when the base holds no navigator or one of another kind.
  return dynamic_cast<KyrCellManifoldPatternNavigator*>(navigator);
}

void KyrGMLivePatternFollower::SetPatternNavigator(KyrCellManifoldPatternNavigator* navigator) {
  // The base receives a new navigator built from the one given, not the caller's object itself;
  // null clears it.
  SetNavigator(navigator ? new KyrCellManifoldPatternNavigator(navigator) : nullptr);
}

// The stored persistent body is turned into a body through the infrastructure at each call, so
// without an infrastructure the answer is null.
KyrBody* KyrGMLivePatternFollower::GetOtherReferenceBody() const {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra || !otherReferenceBody_) return nullptr;
  return infra->GetBodyFromPersistentBody(otherReferenceBody_);
}

// Each call adds one cell and a copy of its list at the same rank, so the caller keeps its own
// list.
void KyrGMLivePatternFollower::StoreRepBeforeDeletePCellView(KyrPersistentCell* cell,
                                                             const KyrListPtrKyrCell& cells) {
  subdividedCells_.Append(cell);
  subdividedCellLists_.Append(new KyrListPtrKyrCell(cells));
}

void KyrGMLivePatternFollower::StoreRepBeforeDeletePCellView(
    const KyrListPtrKyrPersistentCell& cells, KyrListPtrListPOfKyrPersistentCell& representations) {
  // The cells given here replace the earlier ones, so the cell lists matched to those have to go
  // as well.
  subdividedCells_.RemoveAll();
  for (int i = 1; i <= subdividedCellLists_.Size(); ++i) delete subdividedCellLists_[i];
  subdividedCellLists_.RemoveAll();
  subdividedCells_.Append(cells);
  // The lists given become the follower's.
  representationLists_.Append(representations);
  // Emptied so that the caller no longer holds lists the follower will delete. They must have been
  // allocated with new.
  representations.RemoveAll();
}

// Adds to the lists given without emptying them. The inner lists still belong to the follower: the
// caller must not delete them, and they are gone after CleanSubdividedDatas.
void KyrGMLivePatternFollower::GetSubdividedPCellsDatas(KyrListPtrKyrPersistentCell& cells,
                                                        KyrListPtrListPOfKyrCell& lists) const {
  cells.Append(subdividedCells_);
  lists.Append(subdividedCellLists_);
}

void KyrGMLivePatternFollower::GetAssociatedRepPCells(const KyrListPtrKyrPersistentCell& cells,
                                                      KyrListPtrKyrPersistentCell& out) const {
  out.RemoveAll();
  // Ranks can be matched only when both lists have the same length. Two cells stored through the
  // single-cell overload, with no representation list, give 2 against 0 and an empty answer.
  if (representationLists_.Size() != subdividedCells_.Size()) return;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) Fail(__LINE__);
    // Ranks count from 1 and 0 means the cell was not stored; such a cell is skipped, while a null
    // one raises an error.
    const int rank = subdividedCells_.Locate(cells[i]);
    if (rank == 0) continue;
    if (const KyrListPtrKyrPersistentCell* represented = representationLists_[rank])
      out.Append(*represented);
  }
  // Two subdivided cells can share a representing cell, which is then answered once.
  out.RemoveDuplicates();
}

void KyrGMLivePatternFollower::GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const {
  out.RemoveAll();
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) return;
  KyrDRepNavigator navigator(KyrTopData(infra->GetSoftwareConfiguration()),
                             GetInputLiveBody(*infra));
  // The pattern navigator works on the drep navigator above it, so it is declared second and
  // destroyed first. The result is limited to the instance this follower was given.
  KyrCellManifoldPatternNavigator pattern(&navigator, GetNetworkCMGroup());
  pattern.GetInstanceCellManifolds(instanceNumber_, out);
}

// The same layer KyrGMLivePatternChecker names when it removes a pattern's group.
KyrCellManifoldGroupLayer* KyrGMLivePatternFollower::GetLayer() const {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
}

KyrManifoldAttribute* KyrGMLivePatternFollower::CreateManifoldAttribute(
    KyrCellManifold* reference) const {
  return new KyrPatternReferenceManifoldAttribute(reference);
}

void KyrGMLivePatternFollower::StreamKyrCellManifoldNavigator(
    KyrCellManifoldGroupNavigator* navigator, KyrOrxStream& stream, KyrGeoFactory* factory) const {
  KyrtfoBodyUtil::StreamKyrCellManifoldPatternNavigator(
      dynamic_cast<KyrCellManifoldPatternNavigator*>(navigator), stream, factory);
}

KyrCellManifoldGroupNavigator* KyrGMLivePatternFollower::UnStreamKyrCellManifoldNavigator(
    KyrOrxStream& stream, KyrGeoFactory* factory) {
  return KyrtfoBodyUtil::UnStreamKyrCellManifoldPatternNavigator(stream, factory);
}

// The version comes first because UnStream chooses the layout from it. The base data, instance
// number, type and flag then have to keep the order in which UnStream reads them.
void KyrGMLivePatternFollower::Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const {
  if (!GetPersistentInfra()) KyrOrxnull(__FILE__, __LINE__);
  stream.WriteShort(kPatternStreamVersion, "version");
  KyrGMLiveHierarchicalGroupFollower::Stream(stream, factory);
  stream.WriteShort(instanceNumber_, "InstanceNumberToFollow");
  stream.WriteLong(explicitType_, "ExplicitType");
  stream.WriteBoolean(isOutOfSupport_, "IsOutOfSupport");
}

void KyrGMLivePatternFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  short version = static_cast<short>(0xFFFF);
  stream.ReadShort(version, "version");
  if (static_cast<unsigned short>(version) > kPatternStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  // Read unsigned, as reported: an unknown version (0xFFFF when none could be read) takes the
  // newest layout; only 0 to 2 are the older one.
  if (static_cast<unsigned short>(version) >= 3) {
    KyrGMLiveHierarchicalGroupFollower::UnStream(stream, factory);
  } else {
    UnStreamOlderLayout(stream, factory);
  }
  stream.ReadShort(instanceNumber_, "InstanceNumberToFollow");
  // ReadLong fills a 32-bit integer, so the value passes through a local; if nothing is read the
  // type becomes 0.
  int32_t type = 0;
  stream.ReadLong(type, "ExplicitType");
  explicitType_ = type;
  bool outOfSupport = false;
  stream.ReadBoolean(outOfSupport, "IsOutOfSupport");
  isOutOfSupport_ = outOfSupport;
  // In version 2 the navigator comes after the common fields, so it can be read only once they
  // have been consumed.
  if (version == 2) SetNavigator(UnStreamKyrCellManifoldNavigator(stream, factory));
}
