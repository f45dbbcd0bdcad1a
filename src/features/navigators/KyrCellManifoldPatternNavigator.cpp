/*
 * Reads a pattern back from the group tree of a live body: its specification, reference cell
 * manifolds, numbered instance groups and the cells they hold. Init, reached from each constructor
 * that takes a group, sets the shared state that the queries rely on. GetAllInstances is the
 * central enumeration: it flattens patterns of patterns into parallel lists of groups and numbers,
 * which the membership queries then search. Edition parameters, where present, take precedence
 * over recorded values while edition mode is on.
 */
#include "KyrCellManifoldPatternNavigator.h"

#include "KyrCellManifoldPatternAdvancedNavigator.h"

#include "KyrDRepNavigator.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrError.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrInstancesNavigator.h"
#include "KyrMathTransformation.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "KyrVqTopology.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "KyrGroupContentReads.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldPatternNavigator)

namespace {
using kyr_features::SonsOf;
using kyr_features::OwnOf;
using kyr_features::AllOf;

// Statuses are tested against 0 and not by sign, because this value is negative in a 32-bit long
// and positive in a 64-bit one.
constexpr long kFailure = 0x80004005L;

// The line comes in as an argument because __LINE__ written here would report this helper. Since
// it does not return, callers use the tested pointer directly afterwards.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

}  // namespace

// ---- Construction.

KyrCellManifoldPatternNavigator::KyrCellManifoldPatternNavigator()
    : KyrCellManifoldGroupNavigator("KyrCellManifoldPatternNavigator") {}

KyrCellManifoldPatternNavigator::KyrCellManifoldPatternNavigator(const KyrTopData& data,
                                                                 KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group)
    : KyrCellManifoldPatternNavigator() {
  // No DRep navigator is kept on this path, so GetSoftwareConfiguration falls back on the
  // instances navigator.
  Init(&data, liveBody, group, nullptr);
}

KyrCellManifoldPatternNavigator::KyrCellManifoldPatternNavigator(const KyrTopData& data,
                                                                 KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group,
                                                                 int instanceNumber)
    : KyrCellManifoldPatternNavigator(data, liveBody, group) {
  // Must follow the delegated constructor, whose Init sets the instance number to 0.
  instanceNumber_ = instanceNumber;
}

KyrCellManifoldPatternNavigator::KyrCellManifoldPatternNavigator(KyrDRepNavigator* navigator,
                                                                 KyrCellManifoldGroup* group)
    : KyrCellManifoldPatternNavigator() {
  // Tested before Init because the arguments of that call already dereference the navigator.
  if (!navigator) Invalid(__LINE__);
  Init(&navigator->GetTopData(), navigator->GetLiveBody(), group, navigator);
}

KyrCellManifoldPatternNavigator::KyrCellManifoldPatternNavigator(
    KyrCellManifoldPatternNavigator* other)
    : KyrCellManifoldPatternNavigator() {
  if (!other) Invalid(__LINE__);
  // The new navigator shares the live body, group and DRep navigator but builds its own reference
  // list, instances navigator and data cache. Variational data, the edition mode and the instance
  // number are not carried over: edition starts on and the number is 0.
  Init(&other->topData_, other->liveBody_, other->group_, other->drepNavigator_);
  // Init resets the collision state to -1, so the copy has to come after it.
  collision_ = other->collision_;
}

KyrCellManifoldPatternNavigator::~KyrCellManifoldPatternNavigator() {
  // The live body, group and specification are borrowed and merely cleared. The reference list,
  // the variational transformations, the instances navigator and the data cache belong to this
  // object and are deleted.
  liveBody_ = nullptr;
  group_ = nullptr;
  specification_ = nullptr;
  delete references_;
  references_ = nullptr;
  FreeVariational();
  for (KyrMathTransformation* transformation : variationalTransformations_) delete transformation;
  variationalTransformations_.RemoveAll();
  variationalInstances_.RemoveAll();
  delete instances_;
  delete dataCache_;
  collision_ = -1;
}

// The instances navigator checks the instances of a specification of instances; a group whose
// attribute is another kind (a pattern specification not yet readable as one) has none.
void KyrCellManifoldPatternNavigator::Init(const KyrTopData* data, KyrLiveBody* liveBody,
                                           KyrCellManifoldGroup* group,
                                           KyrDRepNavigator* navigator) {
  // The live body is not required here: without it the navigator still works on the group but gets
  // no data cache.
  if (!data || !group) Invalid(__LINE__);
  topData_ = *data;
  liveBody_ = liveBody;
  group_ = group;
  KyrManifoldAttribute* attribute = group_->GetManifoldAttribute();
  if (!attribute) Invalid(__LINE__);
  // An attribute is mandatory, but it may be of a kind that yields no pattern specification.
  // Methods that use specification_ therefore have to handle null.
  specification_ = attribute->GetAsPatternManifoldSpecificationAttribute();
  // FillReferences returns at once when a list exists, so the old one must go before the list is
  // read from the new specification.
  delete references_;
  references_ = nullptr;
  FillReferences();
  editionMode_ = true;
  newReference_ = nullptr;
  instanceNumber_ = 0;
  drepNavigator_ = navigator;
  if (attribute->GetAsInstancesManifoldSpecificationAttribute())
    instances_ = new KyrInstancesNavigator(topData_.GetSoftwareConfiguration(), group_, this);
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (body) {
    KyrListPtrKyrBody bodies;
    bodies.Append(body);
    dataCache_ = new KyrtfoDataCache(bodies);
  }
  // -1 marks the collision state as not yet computed.
  collision_ = -1;
}

void KyrCellManifoldPatternNavigator::FreeVariational() {
  // Nulling each pointer after its delete lets this run repeatedly, as when CleanDataForMultiRun
  // is followed by the destructor.
  delete variationalUnitary_;
  variationalUnitary_ = nullptr;
  delete variationalReference_;
  variationalReference_ = nullptr;
}

KyrCellManifoldPatternNavigator* KyrCreateCellManifoldPatternNavigator(
    const KyrTopData& data, KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldPatternNavigator(data, liveBody, group);
}

// ---- Accessors and small queries.

long KyrCellManifoldPatternNavigator::GetNetworkGroup(KyrCellManifoldGroup*& group) {
  group = group_;
  return 0;
}

KyrSoftwareConfiguration* KyrCellManifoldPatternNavigator::GetSoftwareConfiguration() const {
  // The DRep navigator's configuration wins. The fallback exists just for groups whose attribute
  // is an instances specification, since Init creates instances_ for no others; the answer can be
  // null.
  if (drepNavigator_ && drepNavigator_->GetTopData().GetSoftwareConfiguration())
    return drepNavigator_->GetTopData().GetSoftwareConfiguration();
  return instances_ ? instances_->GetSoftwareConfiguration() : nullptr;
}

long KyrCellManifoldPatternNavigator::GetPatternType(short& type) {
  type = 0;
  if (!specification_) return kFailure;
  type = specification_->GetPatternType();
  return 0;
}

long KyrCellManifoldPatternNavigator::GetPatternType(PatternType& type) {
  short own = 0;
  const long status = GetPatternType(own);
  // Translates the stored numbering: 1 becomes 0, 2 becomes 1 and anything else becomes 2. A
  // failed read leaves own at 0, so the caller gets kGeneral together with the failure status.
  type = own == 1 ? kTranslation : own == 2 ? kRotation : kGeneral;
  return status;
}

bool KyrCellManifoldPatternNavigator::GetExtendMode() {
  if (!specification_) Invalid(__LINE__);
  return specification_->GetBuildingType() != 3;
}

int KyrCellManifoldPatternNavigator::GetExplicitType() {
  if (!specification_) return 3;
  int type = 3;
  specification_->GetExplicitType(type);
  return type;
}

void KyrCellManifoldPatternNavigator::CleanDataForMultiRun() { FreeVariational(); }

bool KyrCellManifoldPatternNavigator::FillReferences() {
  // The list is read once and then reused, so later changes to the specification's references do
  // not show until Init runs again.
  if (references_) return true;
  references_ = new KyrListPtrKyrCellManifold;
  // Without a specification the list stays present but empty, which counts as success. When the
  // specification fails to deliver, the pointer goes back to null and the next call tries again.
  if (specification_ && specification_->GetReferenceCellManifolds(*references_) != 0) {
    delete references_;
    references_ = nullptr;
  }
  return references_ != nullptr;
}

long KyrCellManifoldPatternNavigator::GetReferenceCellManifolds(KyrListPtrKyrCellManifold& list) {
  if (!FillReferences()) Invalid(__LINE__);
  // Appends to what the caller passed in; existing entries are kept.
  list.Append(*references_);
  return 0;
}

KyrLiveBody* KyrCellManifoldPatternNavigator::CreateOldReferenceLiveBody() {
  if (!group_ || !specification_) return nullptr;
  // The live body is made from a local copy, so the call is not made on the recorded specification
  // itself.
  KyrPatternManifoldSpecificationAttribute copy(*specification_);
  return copy.CreateReferenceLiveBody(false);
}

KyrLiveBody* KyrCellManifoldPatternNavigator::CreateReferenceLiveBody() {
  if (!group_) return nullptr;
  if (editionMode_)
    if (KyrManifoldParameter* pending = GetFirstEditionParameter(20)) {
      // Once a pending parameter exists it decides the answer: one of another value kind gives
      // null and does not fall back on the recorded reference.
      auto* value = dynamic_cast<KyrManifoldPatternLiveBodyValue*>(pending);
      return value ? value->GetValue() : nullptr;
    }
  return specification_ ? CreateOldReferenceLiveBody() : nullptr;
}

bool KyrCellManifoldPatternNavigator::Locate(KyrCellManifoldGroup* group) {
  if (!group_) Invalid(__LINE__);
  if (!group) return false;
  KyrListPtrKyrCellManifoldGroup visit;
  visit.Append(group_);
  // The list is both queue and visited set. It grows while being walked, so the loop uses an index
  // and rereads Size each time; the Locate test stops a group reached twice from being queued
  // again.
  for (int i = 1; i <= visit.Size(); ++i) {
    if (visit[i] == group) return true;
    for (KyrCellManifoldGroup* son : SonsOf(visit[i]))
      if (son && visit.Locate(son) == 0) visit.Append(son);
  }
  return false;
}

// ---- Enumeration of instances.

bool KyrCellManifoldPatternNavigator::IsType(KyrCellManifoldGroup* group, GroupType type) {
  KyrManifoldAttribute* attribute = nullptr;
  return IsType(group, type, attribute);
}

bool KyrCellManifoldPatternNavigator::IsType(KyrCellManifoldGroup* group, GroupType type,
                                             KyrManifoldAttribute*& attribute) {
  attribute = nullptr;
  KyrManifoldAttribute* own = group ? group->GetManifoldAttribute() : nullptr;
  if (!own) return false;
  // Any value other than the first two kinds selects the reference attribute's identifier.
  const KyrOrxAttrId& id = type == kPatternGroup  ? KyrPatternManifoldSpecificationAttribute::GetId()
                           : type == kInstanceGroup ? KyrPatternManifoldAttribute::GetId()
                                                    : KyrPatternReferenceManifoldAttribute::GetId();
  if (!own->IsOfId(id)) return false;
  attribute = own;
  return true;
}

short KyrCellManifoldPatternNavigator::GetPatternNumber(KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = nullptr;
  // -1 therefore covers reference groups, groups without an attribute and null alike.
  if (!IsType(group, kInstanceGroup, attribute)) return -1;
  auto* instance = dynamic_cast<KyrPatternManifoldAttribute*>(attribute);
  return instance ? instance->GetPatternNumber() : short{-1};
}

void KyrCellManifoldPatternNavigator::GetInstanceGroups(KyrCellManifoldGroup* group,
                                                        KyrListPtrKyrCellManifoldGroup& list) {
  // Emptied before the kind test, so a group that is no pattern group yields an empty list and not
  // the caller's old entries.
  list.RemoveAll();
  if (!IsType(group, kPatternGroup)) return;
  for (KyrCellManifoldGroup* son : SonsOf(group))
    if (IsType(son, kInstanceGroup)) list.Append(son);
}

KyrCellManifoldGroup* KyrCellManifoldPatternNavigator::NextInstance(KyrCellManifoldGroup* current) {
  const KyrListPtrKyrCellManifoldGroup sons = SonsOf(group_);
  if (sons.Size() == 0) return nullptr;
  // Starting from null gives the first child without testing its kind; later steps skip children
  // that are not instance groups. With children instance 0, reference, instance 1, the walk gives
  // instance 0, instance 1, then null.
  if (!current) return sons[1];
  const int at = sons.Locate(current);
  if (at == 0) return nullptr;
  for (int i = at + 1; i <= sons.Size(); ++i)
    if (IsType(sons[i], kInstanceGroup)) return sons[i];
  return nullptr;
}

// Both lists are appended to and stay parallel. A failure partway leaves the entries of earlier
// sub-patterns in them, so the lists are meaningful only with status 0.
long KyrCellManifoldPatternNavigator::GetAllInstances(KyrListPtrKyrCellManifoldGroup& groups,
                                                      KyrListValShort& numbers) {
  if (!group_) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrOf<KyrCellManifoldPatternAdvancedNavigator> subLevels;
  const long made = GetSubLevelNavigators(subLevels);
  // The sub-level navigators are owned here, so each exit after they are made has to release them,
  // including the one for a failed creation.
  const auto release = [&subLevels] {
    for (KyrCellManifoldPatternAdvancedNavigator* each : subLevels) delete each;
    subLevels.RemoveAll();
  };
  if (made != 0) {
    release();
    return made;
  }
  // A simple pattern lists all its children, so reference groups directly under it appear too,
  // numbered -1.
  if (subLevels.Size() == 0) {
    for (KyrCellManifoldGroup* son : SonsOf(group_)) {
      groups.Append(son);
      numbers.Append(GetPatternNumber(son));
    }
    return 0;
  }
  // Instance k of the sub-pattern of instance I numbers I n + k, n the sub-pattern's count; the
  // reference groups of a sub-pattern keep -1.
  for (KyrCellManifoldPatternAdvancedNavigator* sub : subLevels) {
    const int outer = sub->GetInstanceNumber();
    short count = 0;
    // The count includes the levels below the sub-pattern, which keeps the numbering dense at any
    // depth. A negative outer number or count would produce colliding numbers, so it is refused.
    if (sub->GetTotalNumberOfInstances(count) != 0 || outer < 0 || count < 0) {
      KyrOrxnull(__FILE__, __LINE__);
      release();
      return kFailure;
    }
    KyrListPtrKyrCellManifoldGroup subGroups;
    KyrListValShort subNumbers;
    // The recursion handles deeper nesting: the numbers that come back are already flat within the
    // sub-pattern.
    if (sub->GetAllInstances(subGroups, subNumbers) != 0 ||
        subGroups.Size() != subNumbers.Size()) {
      KyrOrxnull(__FILE__, __LINE__);
      release();
      return kFailure;
    }
    for (int i = 1; i <= subGroups.Size(); ++i) {
      groups.Append(subGroups[i]);
      // With outer instance 2 and 4 instances per sub-pattern, sub-instance 3 becomes 2 * 4 + 3 =
      // 11. Negative numbers pass unchanged so that a reference does not turn into an instance.
      numbers.Append(subNumbers[i] < 0 ? subNumbers[i]
                                       : static_cast<short>(outer * count + subNumbers[i]));
    }
  }
  release();
  return 0;
}

long KyrCellManifoldPatternNavigator::GetInstanceGroup(int instance, KyrCellManifoldGroup*& group) {
  group = nullptr;
  if (!group_) return kFailure;
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  // A failed enumeration also answers 0 with a null group, so callers have to test the group and
  // not just the status.
  if (GetAllInstances(groups, numbers) != 0 || groups.Size() != numbers.Size()) return 0;
  for (int i = 1; i <= numbers.Size(); ++i)
    if (numbers[i] == instance) {
      group = groups[i];
      break;
    }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetNumberOfInstances(short& count) {
  count = 0;
  if (!specification_) return kFailure;
  int total = specification_->GetNumberOfInstances();
  // The edited count replaces the number of this level alone; the levels below keep their stored
  // numbers.
  if (editionMode_)
    if (auto* edited = dynamic_cast<KyrManifoldIntValue*>(GetFirstEditionParameter(12)))
      total = edited->GetValue();
  // Times the stored number of each pattern of the chain of pattern references.
  int levels = 0;
  for (KyrPatternManifoldSpecificationAttribute* level : GetPatternSpecReferences(levels)) {
    if (!level) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    // An edited count of 5 over stored levels of 3 and 2 gives 5 * 3 * 2 = 30. A null level
    // returns before count is written, leaving it 0.
    total *= level->GetNumberOfInstances();
  }
  count = static_cast<short>(total);
  return 0;
}

long KyrCellManifoldPatternNavigator::GetTotalNumberOfInstances(short& count) {
  return GetNumberOfInstances(count);
}

long KyrCellManifoldPatternNavigator::GetActiveInstances(KyrListValShort& instances) {
  return GetActiveInstances_EditionMode(instances, editionMode_);
}

// ---- Membership.

bool KyrCellManifoldPatternNavigator::BelongsToPattern(KyrCellManifold* manifold,
                                                       short& instance) {
  instance = -2;
  if (!group_) return false;
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  GetAllInstances(groups, numbers);
  // The status of the enumeration is not looked at here; what the search needs is that groups and
  // numbers can be indexed together.
  if (groups.Size() != numbers.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  for (int i = 1; i <= groups.Size(); ++i) {
    // An instance group keeps its images in reference groups below it, so its whole content is
    // searched. A reference group is matched on its own cell manifolds and reports -1.
    if (IsType(groups[i], kInstanceGroup) && AllOf(groups[i]).Locate(manifold) > 0) {
      instance = numbers[i];
      return true;
    }
    if (IsType(groups[i], kReferenceGroup) && OwnOf(groups[i]).Locate(manifold) > 0) {
      instance = -1;
      return true;
    }
  }
  return false;
}

// Faces: the first instance whose cells hold the face (instances first, then the collision
// cells with -1). Edges and vertices are matched through the faces they bound.
bool KyrCellManifoldPatternNavigator::BelongsToPattern(KyrCell* cell, short& instance,
                                                       bool collisions) {
  instance = -2;
  if (!group_ || !cell) return false;
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  GetAllInstances(groups, numbers);
  if (groups.Size() != numbers.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // cells and owners are parallel: owners[i] is the number of the instance that contributed
  // cells[i]. A cell held by several instances is listed once for each.
  KyrListPtrKyrCell cells;
  KyrListValShort owners;
  const auto collect = [&](const KyrListPtrKyrCellManifold& manifolds, short number) {
    for (KyrCellManifold* manifold : manifolds) {
      if (!manifold) Invalid(__LINE__);
      KyrListPtrKyrCell own;
      manifold->GetCells(own);
      for (KyrCell* each : own) {
        if (!each) Invalid(__LINE__);
        cells.Append(each);
        owners.Append(number);
      }
    }
  };
  for (int i = 1; i <= groups.Size(); ++i)
    if (IsType(groups[i], kInstanceGroup)) collect(AllOf(groups[i]), numbers[i]);
  if (collisions) {
    KyrListPtrKyrCellManifold collision;
    GetCollisionCM(collision);
    collect(collision, -1);
  }
  if (dynamic_cast<KyrFace*>(cell)) {
    // Locate finds the first entry, so a face listed under an instance and again as a collision
    // cell reports the instance.
    const int at = cells.Locate(cell);
    if (at == 0) return false;
    instance = owners[at];
    return true;
  }
  // An edge or a vertex: the listed cells it bounds; an edge needs one, a vertex three (a vertex
  // met by two faces only lies on their common border). The smallest instance number wins over
  // the collision cells' -1.
  const bool edge = dynamic_cast<KyrEdge*>(cell) != nullptr;
  const bool vertex = dynamic_cast<KyrVertex*>(cell) != nullptr;
  if (!edge && !vertex) return false;
  KyrListPtrKyrCell bounded;
  short found = -1;
  for (int i = 1; i <= cells.Size(); ++i) {
    // A cell listed twice must count once, otherwise duplicates could bring a vertex up to the
    // three cells it needs.
    if (bounded.Locate(cells[i]) != 0) continue;
    KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(cells[i]);
    if (!vq) Invalid(__LINE__);
    KyrListPtrKyrCell below;
    vq->GetAllCells(below, -1);
    if (below.Locate(cell) == 0) continue;
    bounded.Append(cells[i]);
    const short number = owners[i];
    if (found == -1 || found > number) found = number;
  }
  if (bounded.Size() == 0 || (vertex && bounded.Size() < 3)) return false;
  instance = found;
  return true;
}

bool KyrCellManifoldPatternNavigator::IsFullyCoveredByCells(
    const KyrListPtrKyrCellManifold& manifolds) {
  // Works on a copy that shrinks as groups are ruled out, while coverage is tested against the
  // full input. For groups A {a1, a2} and B {b1} and the input {a1, b1}, A fails for lack of a2
  // and a1 is dropped, then B is covered and the answer is true.
  KyrListPtrKyrCellManifold work = manifolds;
  while (work.Size() > 0) {
    KyrCellManifold* first = work[1];
    if (!first) Invalid(__LINE__);
    short number = -2;
    if (!BelongsToPattern(first, number)) {
      work.RemoveValue(first);
      continue;
    }
    KyrListPtrKyrCellManifoldGroup groups;
    KyrListValShort numbers;
    GetAllInstances(groups, numbers);
    // Every reference group is numbered -1: the owner is the group of that number that holds
    // the cell manifold (for an instance number, the one instance group of that number).
    KyrCellManifoldGroup* owner = nullptr;
    for (int i = 1; i <= numbers.Size() && i <= groups.Size() && !owner; ++i)
      if (numbers[i] == number && AllOf(groups[i]).Locate(first) > 0) owner = groups[i];
    if (!owner) Invalid(__LINE__);
    const KyrListPtrKyrCellManifold all = AllOf(owner);
    bool covered = true;
    // Tested against the input and not work, from which cell manifolds of earlier groups have
    // already been removed.
    for (KyrCellManifold* each : all) covered = covered && manifolds.Locate(each) > 0;
    if (covered) return true;
    // The rest of this group would give the same answer, so its cell manifolds are dropped
    // together. Removing first as well makes each round shorten the list, which ends the loop.
    for (KyrCellManifold* each : all) work.RemoveValue(each);
    work.RemoveValue(first);
  }
  return false;
}

// ---- Content.

long KyrCellManifoldPatternNavigator::GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  // Emptied before the group test, so a failure also leaves an empty list.
  manifolds.RemoveAll();
  if (!group_) return kFailure;
  group_->CollectAllCellManifolds(manifolds);
  return 0;
}

long KyrCellManifoldPatternNavigator::GetAllCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  for (KyrCellManifold* manifold : AllOf(group_)) {
    // Null entries are skipped here, whereas BelongsToPattern for a cell raises an error on them.
    if (!manifold) continue;
    KyrListPtrKyrCell own;
    manifold->GetCells(own);
    cells.Append(own);
  }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetCollisionCM(KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!group_) Invalid(__LINE__);
  // A group of another kind has no collision cells by definition: the list stays empty and the
  // status is 0.
  if (!IsType(group_, kPatternGroup)) return 0;
  for (KyrCellManifoldGroup* son : SonsOf(group_))
    if (IsType(son, kReferenceGroup)) manifolds.Append(OwnOf(son));
  return 0;
}

long KyrCellManifoldPatternNavigator::GetCollisionCMGroups(KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  // IsType is false for a null group, so a missing pattern group gives an empty list and 0 here,
  // where GetCollisionCM raises an error.
  if (!IsType(group_, kPatternGroup)) return 0;
  for (KyrCellManifoldGroup* son : SonsOf(group_))
    if (IsType(son, kReferenceGroup)) groups.Append(son);
  return 0;
}

long KyrCellManifoldPatternNavigator::GetRefGroup(KyrCellManifold* manifold,
                                                  KyrCellManifoldGroup*& group) {
  if (!manifold) Invalid(__LINE__);
  group = nullptr;
  KyrListPtrKyrCellManifoldGroup visit;
  if (group_) visit.Append(group_);
  for (int i = 1; i <= visit.Size(); ++i) {
    // Looks at own cell manifolds, so the answer is the group that directly holds the manifold and
    // not an ancestor that contains it through its children. The walk is the same as in Locate.
    if (OwnOf(visit[i]).Locate(manifold) > 0) {
      group = visit[i];
      return 0;
    }
    for (KyrCellManifoldGroup* son : SonsOf(visit[i]))
      if (son && visit.Locate(son) == 0) visit.Append(son);
  }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetFather(KyrCellManifoldGroup* group,
                                                KyrCellManifoldGroup*& father) {
  father = nullptr;
  if (!group || !group_) return kFailure;
  const KyrListPtrKyrCellManifoldGroup sons = SonsOf(group_);
  if (sons.Locate(group) > 0) {
    father = group_;
    return 0;
  }
  for (KyrCellManifoldGroup* son : sons)
    if (SonsOf(son).Locate(group) > 0) {
      father = son;
      return 0;
    }
  return 0;
}
