// The pattern navigator's activation queries, the instances that cells touch, the references
// and sisters of cell and declarative manifolds, and the collision of instances.

#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrEdge.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGroupContentReads.h"
#include "KyrInstancesNavigator.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrRawColl.h"
#include "KyrVqTopology.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"

namespace {
using kyr_features::OwnOf;
using kyr_features::SonsOf;

constexpr long kFailure = 0x80004005L;

// Takes the caller's line so that the error names the check that failed. As it never returns, code
// after a check can use the tested pointer directly.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Answers null alike for a null group, a group without an attribute and an attribute of another
// kind, so one test of the result is enough for callers.
KyrPatternReferenceManifoldAttribute* ReferenceAttributeOf(KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute);
}

// Empties `result`, then appends the declarative manifolds of the cell manifolds that `find`
// (cell manifold, found) gives for each cell manifold of `manifold`, each once, in order. The
// walk stops at the first status of `find` other than 0, which is answered; a null manifold
// answers 0x80004005.
template <class Find>
long DeclarativesOfFound(KyrDeclarativeManifold* manifold, KyrListPtrKyrDeclarativeManifold& result,
                         Find find) {
  result.RemoveAll();
  if (!manifold) return kFailure;
  KyrListPtrKyrCellManifold manifolds;
  manifold->GetCellManifolds(manifolds);
  long status = 0;
  for (int i = 1; i <= manifolds.Size() && status == 0; ++i) {
    KyrListPtrKyrCellManifold found;
    status = find(manifolds[i], found);
    // What a failing call has found is still appended, because the status is tested only before
    // the next pass.
    for (KyrCellManifold* each : found)
      if (KyrDeclarativeManifold* declarative = each ? each->GetDeclarativeManifold() : nullptr)
        result.Append(declarative);
  }
  // Several cell manifolds can lead to the same declarative manifold, so repeats are taken out
  // once the walk is over.
  result.RemoveDuplicates();
  return status;
}
}  // namespace

// ---- Activation.

long KyrCellManifoldPatternNavigator::GetActivationStatus(KyrListValShort& instances,
                                                          KyrListValShort& statuses) {
  return GetActivationStatus(instances, statuses, true);
}

// The recorded statuses; with the parameters, the activations an edit gives (parameters of
// type 17, instance numbers counted from 1) are applied over them in edition mode.
long KyrCellManifoldPatternNavigator::GetActivationStatus(KyrListValShort& instances,
                                                          KyrListValShort& statuses,
                                                          bool withParameters) {
  if (!group_ || !specification_) Invalid(__LINE__);
  const long result = specification_->GetActivationStatus(instances, statuses);
  if (!withParameters) return result;
  if (result != 0 || !editionMode_) return 0;
  KyrListPtrKyrManifoldParameter parameters;
  GetEditionParameters(17, parameters);
  for (KyrManifoldParameter* parameter : parameters) {
    auto* activation = dynamic_cast<KyrManifoldPatternActivationInstanceValue*>(parameter);
    if (!activation) continue;
    // Edits count instances from 1 and the recorded lists from 0, so an edit numbered 6 concerns
    // instance 5.
    const auto instance = static_cast<short>(activation->GetValue().number - 1);
    const short status = activation->GetValue().status;
    // An edit with status -3, or one that agrees with the record, leaves the lists as they are.
    if (status == -3 || status == specification_->GetActivationStatus(instance)) continue;
    // Locate answers a position counted from 1, and 0 when the instance is not listed.
    const int at = instances.Locate(instance);
    if (at == 0) {
      instances.Append(instance);
      statuses.Append(status);
    } else if (status == 1) {
      // Going back to status 1 is expressed by taking the instance off the lists, since an
      // unlisted instance counts as active. With instances 2, 5 and statuses 0, -1, an edit of
      // number 6 to status 1 leaves 2 and 0. Both lists lose the same position, which keeps them
      // parallel.
      instances.RemovePosition(at);
      statuses.RemovePosition(at);
    } else {
      statuses[at] = status;
    }
  }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetActivationStatus(int instance, short& status) {
  // Status 1 is the answer for an instance that is not listed, and that includes a number beyond
  // the pattern's count. It is also what the caller finds in status when the reading fails, so the
  // result must be tested first.
  status = 1;
  KyrListValShort instances, statuses;
  const long result = GetActivationStatus(instances, statuses, true);
  if (result != 0) return result;
  // The two lists are read by common position, so a difference in length would pair an instance
  // with the wrong status.
  if (instances.Size() != statuses.Size()) Invalid(__LINE__);
  const int at = instances.Locate(static_cast<short>(instance));
  if (at != 0) status = statuses[at];
  return 0;
}

// In edition mode the edited count (parameter of type 12) and the first edited activation
// (parameter of type 17) count: the edited instance stays active only when it is recorded
// active and the edit keeps it on.
long KyrCellManifoldPatternNavigator::GetActiveInstances_EditionMode(KyrListValShort& instances,
                                                                     bool edition) {
  instances.RemoveAll();
  if (!group_ || !specification_) return kFailure;
  // The recorded count holds unless an edited one replaces it below. The edition argument alone
  // decides here whether edits are looked up; editionMode_ is not tested in this method.
  short count = specification_->GetNumberOfInstances();
  bool edited = false;
  short editedInstance = -1;
  short editedStatus = 1;
  if (edition) {
    if (auto* number = dynamic_cast<KyrManifoldIntValue*>(GetFirstEditionParameter(12)))
      count = static_cast<short>(number->GetValue());
    if (auto* activation = dynamic_cast<KyrManifoldPatternActivationInstanceValue*>(
            GetFirstEditionParameter(17))) {
      edited = true;
      editedInstance = static_cast<short>(activation->GetValue().number - 1);
      editedStatus = activation->GetValue().status;
    }
  }
  for (short i = 0; i < count; ++i) {
    bool active = specification_->IsInstanceActive(i);
    // An edit can only switch an instance off. With 4 instances recorded active and an edit of
    // number 3 to status 0, the result is 0, 1, 3.
    if (edited && i == editedInstance) active = active && editedStatus == 1;
    if (active) instances.Append(i);
  }
  return 0;
}

// Compares the instances in the status list with those that have a group under the pattern, and
// gives the common ones twice: listed in the order of the status list, numbered in the order of
// the groups. With groups 0, 1, 2 and status entries 2, 1, 7, listed is 2, 1 and numbered is 1, 2;
// the 7 is in neither.
long KyrCellManifoldPatternNavigator::CheckActivationStatus(KyrListValShort& listed,
                                                            KyrListValShort& numbered) {
  if (!group_) Invalid(__LINE__);
  listed.RemoveAll();
  numbered.RemoveAll();
  KyrListValShort instances, statuses;
  const long result = GetActivationStatus(instances, statuses, true);
  if (result != 0) return result;
  KyrListValShort present;
  for (KyrCellManifoldGroup* son : SonsOf(group_)) {
    KyrManifoldAttribute* attribute = son ? son->GetManifoldAttribute() : nullptr;
    auto* instance = dynamic_cast<KyrPatternManifoldAttribute*>(attribute);
    // Each direct son of the pattern group has to carry a pattern attribute, as its instance
    // number is read from there. A null son or another attribute ends the call with an error.
    if (!instance) Invalid(__LINE__);
    present.Append(instance->GetPatternNumber());
  }
  for (short number : present)
    if (instances.Locate(number) != 0) numbered.Append(number);
  for (short number : instances)
    if (present.Locate(number) != 0) listed.Append(number);
  return 0;
}

long KyrCellManifoldPatternNavigator::GetAutomaticallyDesactivatedInstances(
    KyrListValShort& instances) {
  instances.RemoveAll();
  if (!specification_) Invalid(__LINE__);
  KyrListValShort listed, statuses;
  // Reads the specification directly, so activations given by an edit do not count here, unlike in
  // GetInstancesToReconstruct.
  const long result = specification_->GetActivationStatus(listed, statuses);
  if (result != 0) return result;
  if (listed.Size() != statuses.Size()) Invalid(__LINE__);
  for (int i = 1; i <= listed.Size(); ++i)
    if (statuses[i] == -1) instances.Append(listed[i]);
  return 0;
}

long KyrCellManifoldPatternNavigator::GetInstancesToReconstruct(KyrListValShort& instances) {
  instances.RemoveAll();
  if (!group_ || !specification_) return kFailure;
  short count = 0;
  GetNumberOfInstances(count);
  KyrListValShort listed, statuses;
  const long result = GetActivationStatus(listed, statuses, true);
  if (result != 0) return result;
  for (short i = 0; i < count; ++i) {
    const int at = listed.Locate(i);
    // Kept are the unlisted instances, which are active, and those with status 1 or -1; any other
    // status leaves the instance out. With 4 instances and entries 1 and 3 of statuses 0 and -1,
    // the result is 0, 2, 3.
    if (at == 0 || statuses[at] == -1 || statuses[at] == 1) instances.Append(i);
  }
  return 0;
}

// ---- Membership, references and sisters.

long KyrCellManifoldPatternNavigator::TouchInstances(const KyrListPtrKyrCellManifold& manifolds,
                                                     KyrListValShort& instances) {
  instances.RemoveAll();
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells) {
      KyrVqTopology* vq = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
      if (!vq) continue;
      KyrListPtrKyrCell edges;
      // The edges are tested instead of the cell itself, so a cell outside the pattern still
      // touches an instance when BelongsToPattern accepts one of its edges.
      vq->GetAllCells(edges, 1);
      for (KyrCell* edge : edges) {
        // Set anew for each edge, so that a number found for one edge is not carried over to the
        // next. Neighbouring edges often give the same instance, hence the Locate test before
        // appending.
        short number = -2;
        if (BelongsToPattern(edge, number, false) && instances.Locate(number) == 0)
          instances.Append(number);
      }
    }
  }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetReferenceCellManifold(KyrCellManifold* manifold,
                                                               KyrCellManifold*& reference) {
  // A manifold without a reference is no failure: the call answers 0 and reference stays null, so
  // callers have to test the pointer as well.
  reference = nullptr;
  // references_ may be read only after FillReferences has succeeded, here and in callers that use
  // the table after this call.
  if (!FillReferences()) Invalid(__LINE__);
  // A manifold that is in the reference table is its own reference, and the groups need not be
  // searched.
  if (references_->Locate(manifold) != 0) {
    reference = manifold;
    return 0;
  }
  // Breadth first from the pattern group: the last leaf group holding the cell manifold with a
  // reference attribute decides.
  KyrListPtrKyrCellManifoldGroup visit;
  visit.Append(group_);
  // The list grows while it is walked, which gives the breadth-first order. The Locate test keeps
  // a group that is reached twice from being visited twice.
  for (int i = 1; i <= visit.Size(); ++i) {
    const KyrListPtrKyrCellManifoldGroup sons = SonsOf(visit[i]);
    for (KyrCellManifoldGroup* son : sons)
      if (son && visit.Locate(son) == 0) visit.Append(son);
    // Only groups without sons are asked for their own manifolds; the others just pass the walk on
    // to their sons.
    if (sons.Size() != 0 || OwnOf(visit[i]).Locate(manifold) == 0) continue;
    if (KyrPatternReferenceManifoldAttribute* attribute = ReferenceAttributeOf(visit[i]))
      reference = attribute->GetReferenceCellManifold();
  }
  return 0;
}

// Goes back from the manifold to its reference and then collects the images of that reference on
// each instance. The given manifold is not filtered out of the result.
long KyrCellManifoldPatternNavigator::GetSisterCellManifolds(KyrCellManifold* manifold,
                                                             KyrListPtrKyrCellManifold& sisters) {
  sisters.RemoveAll();
  if (!manifold) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrCellManifold* reference = nullptr;
  GetReferenceCellManifold(manifold, reference);
  if (!reference) return kFailure;
  // GetReferenceCellManifold has filled references_ by now, so this lookup must stay after that
  // call.
  const int number = references_->Locate(reference);
  const int count = specification_ ? specification_->GetNumberOfInstances() : 0;
  // The loop begins at -1, one before the first instance: with 3 instances the images are asked
  // for -1, 0, 1 and 2.
  for (int i = -1; i < count; ++i) {
    KyrCellManifold* found = nullptr;
    KyrListPtrKyrCellManifold images;
    GetReferenceCellManifoldImages(number, i, found, images);
    sisters.Append(images);
  }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetSisterDeclarativeManifolds(
    KyrDeclarativeManifold* manifold, KyrListPtrKyrDeclarativeManifold& sisters) {
  return DeclarativesOfFound(manifold, sisters,
                             [&](KyrCellManifold* cellManifold, KyrListPtrKyrCellManifold& found) {
                               return GetSisterCellManifolds(cellManifold, found);
                             });
}

long KyrCellManifoldPatternNavigator::GetReferenceDeclarativeManifoldImages(
    KyrDeclarativeManifold* manifold, KyrListPtrKyrDeclarativeManifold& images) {
  return DeclarativesOfFound(
      manifold, images, [&](KyrCellManifold* cellManifold, KyrListPtrKyrCellManifold& found) {
        // The overload called here also reports instance numbers, which are not needed and are
        // dropped.
        KyrRawCollint instances;
        return GetReferenceCellManifoldImages(cellManifold, found, instances);
      });
}

void KyrCellManifoldPatternNavigator::GetPatternReferenceManifoldAttributes(
    KyrListPtrKyrManifoldAttribute& attributes) {
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  // Attributes are appended to what the caller's list already holds. Children without a reference
  // attribute are passed over, whereas GetInstanceReferenceAndAttributs fails on them.
  GetAllInstances(groups, numbers);
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) Invalid(__LINE__);
    for (KyrCellManifoldGroup* child : SonsOf(group))
      if (KyrPatternReferenceManifoldAttribute* attribute = ReferenceAttributeOf(child))
        attributes.Append(attribute);
  }
}

// Every child is checked before anything goes into the table, so that a failure leaves it as
// it was.
long KyrCellManifoldPatternNavigator::GetInstanceReferenceAndAttributs(
    KyrCellManifoldGroup* group, KyrCellManifoldHashTableWithAttributeAssoc* table) {
  if (!IsType(group, kInstanceGroup)) return kFailure;
  const KyrListPtrKyrCellManifoldGroup children = SonsOf(group);
  std::vector<KyrPatternReferenceManifoldAttribute*> attributes;
  for (KyrCellManifoldGroup* child : children) {
    KyrPatternReferenceManifoldAttribute* attribute = ReferenceAttributeOf(child);
    if (!attribute) return kFailure;
    attributes.push_back(attribute);
  }
  // Without a table the call only checks that each child has a reference attribute. An instance
  // group without children passes and adds nothing.
  if (table)
    for (KyrPatternReferenceManifoldAttribute* attribute : attributes)
      table->Insert(attribute->GetReferenceCellManifold(), attribute);
  return 0;
}

// ---- Model check.

long KyrCellManifoldPatternNavigator::CheckModel(int& diagnosis, KyrOrxOutput* trace) {
  if (!instances_) Invalid(__LINE__);
  return instances_->CheckModel(diagnosis, trace);
}

// ---- Collision.

bool KyrCellManifoldPatternNavigator::IsInCollision() {
  // collision_ keeps the answer between calls: -1 means not yet computed, 0 no collision, 1
  // collision. Any other value is an error. Within this method a computed answer is not renewed,
  // even if the groups change later.
  if (collision_ == 0 || collision_ == 1) return collision_ == 1;
  if (collision_ != -1) Invalid(__LINE__);
  // The collision manifolds are asked first, as a single one settles the answer without comparing
  // the edges of the instances.
  KyrListPtrKyrCellManifold collisions;
  GetCollisionCM(collisions);
  if (collisions.Size() > 0) {
    collision_ = 1;
    return true;
  }
  KyrListPtrKyrCellManifoldGroup instances;
  GetInstanceGroups(group_, instances);
  // The size allows ten edges per instance and one instance more, which keeps it above zero for an
  // empty pattern: 5 instances give 60.
  KyrCellHashTable met(10 * (instances.Size() + 1));
  // Must be set before the loop, because the search below runs only while collision_ is 0 and
  // would not start at -1.
  collision_ = 0;
  for (KyrCellManifoldGroup* instance : instances) {
    KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(instance);
    if (!impl) Invalid(__LINE__);
    KyrCellHashTable* edges = impl->CreateCellHashTableOfDimension(1);
    if (!edges) continue;
    // An instance's edges are compared with those of earlier instances before its own are added;
    // the other order would make each edge collide with itself. If one instance has edges a and b
    // and the next b and c, b gives the collision. Positions in this table count from 0, unlike
    // those of the lists.
    for (int i = 0; i < edges->Size() && collision_ == 0; ++i)
      if (met.Locate(edges->Get(i))) collision_ = 1;
    for (int i = 0; i < edges->Size(); ++i) met.Insert(edges->Get(i));
    // The table was created for this pass and belongs to this method, so it is deleted before the
    // loop is left.
    delete edges;
    if (collision_ == 1) break;
  }
  return collision_ == 1;
}

// For each instance, the thread group that holds the images of every cell manifold of `group`
// on that instance: a group whose manifolds map to several thread groups, or to none, has no
// image on the instance. A group without cell manifolds gives a null entry per instance.
long KyrCellManifoldPatternNavigator::GetReferenceCellManifoldGroupImages(
    KyrCellManifoldGroup* group, KyrListPtrKyrCellManifoldGroup& images) {
  KyrCellManifoldGroupLayer* thread = KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer();
  if (!group || !liveBody_ || !thread) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  const int count = specification_ ? specification_->GetNumberOfInstances() : 0;
  // Images are appended without emptying the list, and an instance without a common group adds no
  // entry. If instance 1 of 3 has none, the two entries stand for instances 0 and 2, so a position
  // in the list is not an instance number.
  for (int instance = 0; instance < count; ++instance) {
    if (manifolds.Size() == 0) {
      images.Append(static_cast<KyrCellManifoldGroup*>(nullptr));
      continue;
    }
    KyrCellManifoldGroup* common = nullptr;
    bool single = true;
    for (int i = 1; i <= manifolds.Size() && single; ++i) {
      if (!manifolds[i]) Invalid(__LINE__);
      KyrListPtrKyrCellManifold found;
      // A manifold that has no image on this instance does not rule the instance out; the thread
      // groups of the other manifolds then decide.
      GetReferenceCellManifoldImages(manifolds[i], instance, found);
      for (int j = 1; j <= found.Size() && single; ++j) {
        if (!found[j]) Invalid(__LINE__);
        KyrListPtrKyrCellManifoldGroup threads;
        liveBody_->GetCellManifoldGroupsFromCellManifold(found[j], thread, threads);
        // An image must lie in exactly one thread group, and it must be the one found for the
        // images before it. The first miss clears single, which ends both loops for this instance.
        if (threads.Size() != 1 || !threads[1] || (common && threads[1] != common))
          single = false;
        else
          common = threads[1];
      }
    }
    // common stays null when none of the manifolds had an image, so single alone would not be
    // enough.
    if (single && common) images.Append(common);
  }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetAllInstanceCells(int instance, KyrListPtrKyrCell& cells) {
  return GetInstanceCells(instance, cells, 2);
}

long KyrCellManifoldPatternNavigator::GetBorderEdges(KyrListPtrKyrCell& edges) {
  KyrListPtrKyrCellManifold borders;
  GetBorderCellManifolds(borders);
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* border : borders) {
    if (!border) continue;
    KyrListPtrKyrCell own;
    border->GetCells(own);
    cells.Append(own);
  }
  // An edge can belong to several border manifolds, so repeats are removed here. This happens in a
  // local list: edges the caller already had in the result are neither removed nor compared.
  cells.RemoveDuplicates();
  edges.Append(cells);
  return 0;
}

// The cells next to every cell of the pattern, in a table sized three per neighbour.
long KyrCellManifoldPatternNavigator::GetNeighbourFaces(KyrCellHashTable*& neighbours) {
  // The table passed in is deleted first, so the pointer must be null or own its table. On success
  // the caller owns the new table; after a failure the pointer is null.
  delete neighbours;
  neighbours = nullptr;
  // The neighbour search belongs to the concrete live body class. The cast also gives null for a
  // null liveBody_, so one test covers both cases.
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody_);
  if (!live) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrKyrCell cells;
  GetAllCells(cells);
  KyrListPtrKyrCell found;
  const long status = live->QuickFindNeighbours(cells, found, 0);
  // Returning before the allocation means that a failed search leaves no table behind.
  if (status != 0) return status;
  // The added 1 keeps the size above zero when no neighbour is found; 4 neighbours give 13.
  neighbours = new KyrCellHashTable(3 * found.Size() + 1);
  for (KyrCell* cell : found)
    if (cell) neighbours->Insert(cell);
  return status;
}

// The cell manifolds of the faces next to the pattern's faces, the pattern's own faces left out.
long KyrCellManifoldPatternNavigator::GetSupportCellManifolds(KyrListPtrKyrCellManifold& supports) {
  KyrListPtrKyrCellManifold manifolds;
  // Failures on the way to the neighbours raise an error here, while GetNeighbourFaces answers
  // them as a status. Only the status of the last call is passed on to the caller.
  if (GetAllCellManifolds(manifolds) != 0) Invalid(__LINE__);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody_);
  if (!live) Invalid(__LINE__);
  KyrListPtrKyrCell faces;
  KyrGMTessformUtilities::GetAllCells(manifolds, faces, 2);
  KyrListPtrKyrCell neighbours;
  if (live->QuickFindNeighbours(faces, neighbours, 0) != 0) Invalid(__LINE__);
  // Faces of the pattern can border one another and so turn up as neighbours. They have to go
  // before the faces are mapped to cell manifolds, or the pattern's own manifolds would be
  // reported as supports.
  KyrGMTessformUtilities::Substract(neighbours, faces);
  return live->GetCellManifoldFromCells(neighbours, supports);
}
