// The in-place modification: mapping records, the add operations, the result and the run.

#include "KyrVqTopModify.h"

#include <algorithm>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"
#include "TopologicalBasic.h"

namespace {

// The extension through which the run driver reaches the operator's own work.
class KyrVqTopModifyExt : public KyrExtTopOperator {
 public:
  // The operator is only remembered here: it is still being built when its extension is made.
  explicit KyrVqTopModifyExt(KyrVqTopModify* op) : KyrExtTopOperator(nullptr), op_(op) {}
  int RunOperator() override { return op_->RunOperator(); }

 private:
  // Not owned: the extension calls back into the operator and does not delete it.
  KyrVqTopModify* op_;
};

// Type codes passed to IsImplementationOfType, by which MapGroups tells edge groups from vertex
// groups.
constexpr unsigned int kVertexType = 0x8010005;
constexpr unsigned int kEdgeType = 0x8011005;

// Answers 0 for a null object and for one without a bound implementation.
int PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

}  // namespace

OrxFromInsideToExternal::~OrxFromInsideToExternal() {
  delete group;
  delete occurrences;
}

KyrVqTopModify::KyrVqTopModify(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* inside,
                               unsigned int vertexMapType)
    : KyrTopModify(factory, data, new KyrVqTopModifyExt(this)),
      inside_(inside),
      vertexMapType_(vertexMapType) {}

KyrVqTopModify::~KyrVqTopModify() {
  // Calling GetResult sets the taken flag, and from then on the body stays in its container
  // whatever the caller does with the pointer. The inside body is spared because it was handed in,
  // not made by the run.
  if (result_ && !resultTaken_ && result_ != inside_) {
    KyrOrxObject* impl = result_->GetBoundImplementation();
    if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
  }
  result_ = nullptr;
  // Records are deleted through order_, which receives each one that is added. The table holds the
  // same pointers, so deleting it frees the map alone.
  for (OrxFromInsideToExternal* record : order_) delete record;
  order_.clear();
  delete table_;
  delete duplicateManager_;
}

int KyrVqTopModify::CheckInput(KyrOrxOutput& out) { return KyrTopOperator::CheckInput(out); }
int KyrVqTopModify::CheckOutput(KyrOrxOutput& out) { return KyrTopOperator::CheckOutput(out); }
void KyrVqTopModify::DumpOutput(KyrOrxOutput& out) { KyrTopOperator::DumpOutput(out); }
KyrBody* KyrVqTopModify::GetResult() {
  // A replayed operator may have no result body: it then answers null without a report, and the
  // result still counts as taken.
  if (!replayed_ && !result_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  resultTaken_ = 1;
  return result_;
}

void KyrVqTopModify::AddExternalTopology(KyrTopology* topology) {
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!topology || (vq && vq->IsInside(inside_, nullptr, 1))) KyrOrxnull(__FILE__, __LINE__);
  externalTopologies_.Append(topology);
}

void KyrVqTopModify::AddExternalBody(KyrBody* body) {
  if (!body || body == inside_) KyrOrxnull(__FILE__, __LINE__);
  externalBodies_.Append(body);
}

// The table does not exist until a first record is added, so a lookup before that simply answers
// null.
OrxFromInsideToExternal* KyrVqTopModify::FindRecord(const KyrCell* inside) const {
  if (!table_) return nullptr;
  auto found = table_->find(inside);
  return found == table_->end() ? nullptr : found->second;
}

// The caller checks FindRecord first: a second record for the same cell would replace the table
// entry while both stayed in order_.
void KyrVqTopModify::AddRecord(OrxFromInsideToExternal* record) {
  if (!table_) {
    table_ = new std::unordered_map<const KyrCell*, OrxFromInsideToExternal*, AddressHash>();
    table_->rehash(128);
  }
  (*table_)[record->insideCell] = record;
  order_.push_back(record);
}

// Searches the groups backwards from an external cell to its inside cell. Objects are compared by
// persistent tag, not by address, and records are visited in insertion order, so the first group
// holding the tag decides. This is a linear scan over the groups, since the table is keyed by
// inside cell only.
KyrCell* KyrVqTopModify::GetInsideCell(KyrCell* cell) {
  if (!table_ || !cell) return nullptr;
  const int tag = PersistentTagOf(cell);
  for (OrxFromInsideToExternal* record : order_) {
    if (!record->group) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    for (int i = 1; i <= record->group->Size(); ++i) {
      if (PersistentTagOf(record->group->GetObject(i)) == tag) return record->insideCell;
    }
  }
  return nullptr;
}

// Mapping is tried only when both external topologies and external bodies were added. The cells
// collected from it then decide between two outcomes: none, and the inside body itself is the
// result; some, and the body is copied, duplicated and its targets updated record by record. The
// freeze comes last, on whichever body became the result.
int KyrVqTopModify::RunOperator() {
  KyrListPtrKyrCell cellsToMap;
  if (externalTopologies_.Size() > 0 && externalBodies_.Size() > 0) {
    NeedMapping();
    CollectOccurrences(cellsToMap);
  }
  if (cellsToMap.Size() == 0) {
    result_ = inside_;
  } else {
    CopyInsideBody(cellsToMap);
    // A manager left by an earlier run is freed before its pointer is replaced; the latest one
    // lives until the destructor.
    delete duplicateManager_;
    duplicateManager_ =
        new KyrVqduplicateManager(KyrOrxTopologyImpl::GetImplementVqBody(result_), nullptr, 1,
                                  KyrOrxTopologyImpl::GetImplementVqBody(inside_), 1, 0);
    AddAssociations();
    duplicateManager_->Duplicate(1, KyrOrxTopologyImpl::GetImplementVqBody(result_), 0);
    ReplaceByCopies();
    for (OrxFromInsideToExternal* record : order_) {
      if (!record->occurrences) continue;
      // A cell that received no copy is updated in place, so the inside cell serves as target.
      KyrCell* target = record->copy ? record->copy : record->insideCell;
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(target);
      if (KyrVqEdge* edge = vq ? vq->CastToEdge() : nullptr)
        InjectionMiseAJourEdge(*record, edge);
      else if (vq && vq->CastToVertex())
        InjectionMiseAJourVertex(*record, target);
    }
  }
  // This also applies when the result is the inside body, which is then frozen itself.
  if (result_ && GetFreezeMode() == KyrBodyFreezeMode_On) {
    if (KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result_))
      body->CompletedFreeze(this);
  }
  return 0;
}

// The groups of geometrically identical objects come from the geometrical mapping operator,
// which does not hand its groups out yet; the records are then made from them (MapGroups).
void KyrVqTopModify::NeedMapping() {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Without a configuration the level is 0.
  const int level = configuration ? configuration->GetOrxLevel("KyrVqTopModify::NeedMapping") : 0;
  std::vector<KyrOrxArrayOfOrientedObjects*> groups;
  KYR_NOT_YET_BUILT("KyrVqTopModify::NeedMapping");
  if (!groups.empty()) MapGroups(groups, level);
}

void KyrVqTopModify::MapGroups(std::vector<KyrOrxArrayOfOrientedObjects*>& groups, int level) {
  // Each behaviour switches on from its own level upwards; below it, ambiguous groups are left
  // unmapped as the tests further down show.
  const bool unresolved = level >= KyrOrxVersionLevel_TopModify_Unresolved_LyingOn;
  const bool edgesConf = level >= KyrOrxVersionLevel_TopModify_EdgesConf;
  const bool border = level >= KyrOrxVersionLevel_TopModify_Privilege_Border;
  std::vector<KyrTopology*> unmapped;
  for (int i = 1; i <= externalTopologies_.Size(); ++i) unmapped.push_back(externalTopologies_[i]);
  std::vector<KyrIOrxObject*> edgeVertices;
  auto isOfType = [](KyrIOrxObject* object, unsigned int type) {
    return object && object->IsImplementationOfType(type);
  };
  // Edges must go first: their pass fills edgeVertices, which the vertex pass uses to choose among
  // several inside vertices.
  for (const unsigned int type : {kEdgeType, kVertexType}) {
    for (KyrOrxArrayOfOrientedObjects*& group : groups) {
      // The first object alone decides the kind of the whole group.
      if (!group || group->Size() == 0 || !isOfType(group->GetObject(1), type)) continue;
      std::vector<KyrIOrxObject*> insideObjects;
      int outside = 0;
      for (int i = 1; i <= group->Size(); ++i) {
        KyrIOrxObject* object = group->GetObject(i);
        auto* topology = dynamic_cast<KyrTopology*>(object);
        KyrVqTopology* vq =
            topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
        if (vq && vq->IsInside(inside_, nullptr, 1))
          insideObjects.push_back(object);
        else
          ++outside;
        // Removal happens before the group is accepted, so a topology in a group that is later
        // skipped is not written as an input error.
        unmapped.erase(std::remove(unmapped.begin(), unmapped.end(), topology), unmapped.end());
      }
      const int nbInside = static_cast<int>(insideObjects.size());
      // A group needs at least one object outside the inside body and normally exactly one inside.
      // With 1 outside and 2 inside it passes only if unresolved is set; with 0 inside it never
      // passes. Skipped groups stay in the vector and are deleted at the end.
      if (outside == 0 || (nbInside != 1 && (nbInside == 0 || !unresolved))) continue;
      if (type == kEdgeType) {
        // The end vertices are remembered for each inside edge, even if the group is dropped just
        // below because edgesConf is off.
        for (KyrIOrxObject* object : insideObjects) {
          KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(object);
          KyrVqVertex *start = nullptr, *end = nullptr;
          if (edge) edge->GetVerticesImpl(&start, &end);
          for (KyrVqVertex* vertex : {start, end})
            if (vertex) edgeVertices.push_back(vertex->GetInterface());
        }
      } else if (nbInside >= 2) {
        // Among several inside vertices, the first one that bounds an edge remembered in the edge
        // pass is taken; if there is none, the group is skipped.
        KyrIOrxObject* chosen = nullptr;
        for (KyrIOrxObject* object : insideObjects) {
          if (std::find(edgeVertices.begin(), edgeVertices.end(), object) != edgeVertices.end()) {
            chosen = object;
            break;
          }
        }
        if (!chosen) continue;
        insideObjects.assign(1, chosen);
      }
      KyrIOrxObject* chosen = insideObjects.front();
      // nbInside still holds the original count. Several inside edges are accepted only with
      // edgesConf, and the first one is the default choice.
      if (type == kEdgeType && nbInside >= 2) {
        if (!edgesConf) continue;
        if (border) {
          for (KyrIOrxObject* object : insideObjects) {
            auto* edge = dynamic_cast<KyrEdge*>(object);
            if (!edge) break;
            KyrListPtrKyrFace faces;
            TopologicalBasic::GetBnddFaces(edge, inside_, faces);
            // An edge bounding exactly one face of the inside body is preferred. If edges A and B
            // have 2 faces and 1 face, B is chosen; if both have 2, the default A stays.
            if (faces.Size() == 1) {
              chosen = object;
              break;
            }
          }
        }
      }
      auto* cell = dynamic_cast<KyrCell*>(chosen);
      if (cell && !FindRecord(cell)) {
        AddRecord(new OrxFromInsideToExternal(cell, group));  // the record owns the group now
      } else {
        delete group;  // the first group of an inside cell wins
      }
      // The group now belongs to a record or is deleted; clearing the entry keeps the vertex pass
      // and the final loop from touching it again.
      group = nullptr;
    }
  }
  for (KyrOrxArrayOfOrientedObjects*& group : groups) {
    delete group;  // groups of other kinds take no part
    group = nullptr;
  }
  // What remains was in no edge or vertex group that was examined. Each such topology gets its own
  // line with its persistent tag, and the run is not stopped.
  for (KyrTopology* topology : unmapped)
    KyrOrxOutput::GetOut() << "KyrTopModify INPUT ERROR : CELL " << PersistentTagOf(topology)
                           << " CAN NOT BE MAPPED - check your inputs"
                           << "\n";
}

void KyrVqTopModify::CollectOccurrences(KyrListPtrKyrCell& cellsToMap) {
  if (order_.empty()) return;
  (void)cellsToMap;
  KYR_NOT_YET_BUILT("KyrVqTopModify::CollectOccurrences");
}

void KyrVqTopModify::CopyInsideBody(const KyrListPtrKyrCell& cellsToMap) {
  (void)cellsToMap;
  KYR_NOT_YET_BUILT("KyrVqTopModify::CopyInsideBody");
}

void KyrVqTopModify::AddAssociations() { KYR_NOT_YET_BUILT("KyrVqTopModify::AddAssociations"); }

void KyrVqTopModify::ReplaceByCopies() { KYR_NOT_YET_BUILT("KyrVqTopModify::ReplaceByCopies"); }

void KyrVqTopModify::InjectionMiseAJourVertex(OrxFromInsideToExternal& record, KyrCell* target) {
  (void)record;
  (void)target;
  KYR_NOT_YET_BUILT("KyrVqTopModify::InjectionMiseAJourVertex");
}

void KyrVqTopModify::InjectionMiseAJourEdge(OrxFromInsideToExternal& record, KyrVqEdge* target) {
  (void)record;
  (void)target;
  KYR_NOT_YET_BUILT("KyrVqTopModify::InjectionMiseAJourEdge");
}
