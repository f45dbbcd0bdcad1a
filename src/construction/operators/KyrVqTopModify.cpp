// The in-place modification: mapping records, the add operations, the result and the run.

#include "KyrVqTopModify.h"

#include <algorithm>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeometricalMappingGroups.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrTopData.h"
#include "KyrTopGeometricalMapping.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqSwitch.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"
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
  // Back pointer to the operator that made this extension; not owned.
  KyrVqTopModify* op_;
};

constexpr short kRecordVersion = 1;
constexpr unsigned int kVertexType = 0x8010005;
constexpr unsigned int kEdgeType = 0x8011005;

// Gives 0 for a null object and for one without a bound implementation, so 0 stands for no tag
// here.
int PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

}  // namespace

KYR_DEFINE_POOL(OrxFromInsideToExternal, kyrorxPoolTEMP, 10)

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
  // A result that nobody fetched is removed from its container. The inside body is spared, since
  // it is the caller's object and serves as the result when nothing was mapped.
  if (result_ && !resultTaken_ && result_ != inside_) {
    KyrOrxObject* impl = result_->GetBoundImplementation();
    if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
  }
  result_ = nullptr;
  // The records are freed through order_; table_ holds the same pointers and must not free them a
  // second time.
  for (OrxFromInsideToExternal* record : order_) delete record;
  order_.clear();
  delete table_;
  delete duplicateManager_;
}

int KyrVqTopModify::CheckInput(KyrOrxOutput& out) { return KyrTopOperator::CheckInput(out); }
int KyrVqTopModify::CheckOutput(KyrOrxOutput& out) { return KyrTopOperator::CheckOutput(out); }
void KyrVqTopModify::DumpOutput(KyrOrxOutput& out) { KyrTopOperator::DumpOutput(out); }
KyrBody* KyrVqTopModify::GetResult() {
  // A replayed operator may have no result without this being reported; otherwise asking before a
  // run gives a report and null.
  if (!replayed_ && !result_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // From here on the destructor leaves the result in its container.
  resultTaken_ = 1;
  return result_;
}

void KyrVqTopModify::AddExternalTopology(KyrTopology* topology) {
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  // Besides null, a topology that already lies in the inside body is reported, because MapGroups
  // tells inside from external members by this same IsInside test.
  if (!topology || (vq && vq->IsInside(inside_, nullptr, 1))) KyrOrxnull(__FILE__, __LINE__);
  externalTopologies_.Append(topology);
}

void KyrVqTopModify::AddExternalBody(KyrBody* body) {
  if (!body || body == inside_) KyrOrxnull(__FILE__, __LINE__);
  externalBodies_.Append(body);
}

OrxFromInsideToExternal* KyrVqTopModify::FindRecord(const KyrCell* inside) const {
  if (!table_) return nullptr;
  auto found = table_->find(inside);
  return found == table_->end() ? nullptr : found->second;
}

// Callers check FindRecord first: a second record for the same cell would replace the table entry
// while both stayed in order_. The table serves lookup by cell, order_ keeps the order of creation
// and the ownership.
void KyrVqTopModify::AddRecord(OrxFromInsideToExternal* record) {
  if (!table_) {
    table_ = new std::unordered_map<const KyrCell*, OrxFromInsideToExternal*, AddressHash>();
    table_->rehash(128);
  }
  (*table_)[record->insideCell] = record;
  order_.push_back(record);
}

// Compares persistent tags rather than addresses, going through the records in creation order, so
// the first group holding the tag decides. MapGroups makes edge records before vertex records. A
// record without a group ends the search with a report.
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

bool KyrVqTopModify::IsCheckOn() {
  static KyrReadOnce<int> check;
  return check.Get([] { return KyrVqSwitch::DebugFlagNotZero("TopModifyCheck"); }) != 0;
}

int KyrVqTopModify::RunOperator() {
  // The dump comes before any mapping, so it holds the inputs as they were given: inside body,
  // external bodies, then external topologies.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TopModify")) {
    KyrListPtrKyrIOrxObject objects;
    objects.Append(inside_);
    for (int i = 1; i <= externalBodies_.Size(); ++i) objects.Append(externalBodies_[i]);
    for (int i = 1; i <= externalTopologies_.Size(); ++i) objects.Append(externalTopologies_[i]);
    dump->SaveObjects(objects, "", 1);
  }
  KyrListPtrKyrCell cellsToMap;
  // Both kinds of external input are needed. With three external cells but no external body,
  // cellsToMap stays empty and the result is the inside body itself.
  if (externalTopologies_.Size() > 0 && externalBodies_.Size() > 0) {
    NeedMapping();
    CollectOccurrences(cellsToMap);
  }
  if (cellsToMap.Size() == 0) {
    result_ = inside_;
  } else {
    CopyInsideBody(cellsToMap);
    // A manager left from an earlier run is dropped first. The new one is built on result_, so the
    // copy of the inside body must exist by now.
    delete duplicateManager_;
    duplicateManager_ =
        new KyrVqduplicateManager(KyrOrxTopologyImpl::GetImplementVqBody(result_), nullptr, 1,
                                  KyrOrxTopologyImpl::GetImplementVqBody(inside_), 1, 0);
    // The associations have to be in place before Duplicate runs, and ReplaceByCopies follows it
    // because it works with the copies.
    AddAssociations();
    duplicateManager_->Duplicate(1, KyrOrxTopologyImpl::GetImplementVqBody(result_), 0);
    ReplaceByCopies();
    for (OrxFromInsideToExternal* record : order_) {
      if (!record->occurrences) continue;
      // Occurrences go onto the copied cell when there is one, else onto the inside cell. Cells
      // that are neither edge nor vertex get none.
      KyrCell* target = record->copy ? record->copy : record->insideCell;
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(target);
      if (KyrVqEdge* edge = vq ? vq->CastToEdge() : nullptr)
        InjectionMiseAJourEdge(*record, edge);
      else if (vq && vq->CastToVertex())
        InjectionMiseAJourVertex(*record, target);
    }
  }
  // Reached on both paths, so an inside body returned unchanged is completed for freezing too.
  if (result_ && GetFreezeMode() == KyrBodyFreezeMode_On) {
    if (KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result_))
      body->CompletedFreeze(this);
  }
  return 0;
}

// The records are made from the groups of geometrically identical objects (MapGroups).
void KyrVqTopModify::NeedMapping() {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Without a configuration the level is 0; MapGroups compares it with the level of each of its
  // optional rules.
  const int level = configuration ? configuration->GetOrxLevel("KyrVqTopModify::NeedMapping") : 0;
  std::vector<KyrOrxArrayOfOrientedObjects*> groups;
  ComputeGroups(groups);
  if (!groups.empty()) MapGroups(groups, level);
}

// The mapping runs on the inside body followed by the external topologies, with the vertex
// mapping type in the low byte of the mode. A mapping that cannot be made (no registered
// implementation, refused options) gives no group; one that does not answer the group query is
// a null report and gives none either. Errors of the platform class leave no group and are
// flushed; the not-yet-built error and any other error pass on.
void KyrVqTopModify::ComputeGroups(std::vector<KyrOrxArrayOfOrientedObjects*>& groups) {
  // The inside body goes first, followed by the cells to be matched against it.
  KyrListPtrKyrIOrxUnknown objects;
  objects.Append(inside_);
  for (int i = 1; i <= externalTopologies_.Size(); ++i) objects.Append(externalTopologies_[i]);
  KyrTopData data;
  GetTopData(data);
  KyrTopGeometricalMapping* mapping = nullptr;
  // Sets the pointer to null after the release, so a second call does nothing.
  auto release = [&] {
    if (mapping) mapping->Release();
    mapping = nullptr;
  };
  // The groups belong to the caller once fetched, so a failed query must free whatever was already
  // delivered.
  auto drop = [&] {
    for (KyrOrxArrayOfOrientedObjects* group : groups) delete group;
    groups.clear();
  };
  try {
    // Vertex mapping type 1 gives strategy 0x101 and type 2 gives 0x102. The low byte is then not
    // 0, as AcceptsOptions requires, and the option 1 is odd.
    mapping = KyrCreateTopGeometricalMapping(data, objects, vertexMapType_ + 0x100, 1, kEdgeType);
    if (mapping) {
      mapping->Run();
      if (auto* query = dynamic_cast<KyrGeometricalMappingGroups*>(mapping))
        query->GetGroups(groups);
      else
        KyrOrxnull(__FILE__, __LINE__);
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      drop();
      release();
      throw;
    }
    // The error ends here: with no groups left, NeedMapping makes no records and the run goes on
    // to return the inside body. The mapping is released below.
    error.Flush();
    drop();
  } catch (...) {
    drop();
    release();
    throw;
  }
  release();
}

// Turns each usable group into a record for one inside cell. It takes over all groups: each ends
// up owned by a record or deleted, and its slot is set to null.
void KyrVqTopModify::MapGroups(std::vector<KyrOrxArrayOfOrientedObjects*>& groups, int level) {
  const bool unresolved = level >= KyrOrxVersionLevel_TopModify_Unresolved_LyingOn;
  const bool edgesConf = level >= KyrOrxVersionLevel_TopModify_EdgesConf;
  const bool border = level >= KyrOrxVersionLevel_TopModify_Privilege_Border;
  std::vector<KyrTopology*> unmapped;
  for (int i = 1; i <= externalTopologies_.Size(); ++i) unmapped.push_back(externalTopologies_[i]);
  // End vertices of the inside edges met in the edge pass, as interface objects so that they
  // compare by address with the members of a group.
  std::vector<KyrIOrxObject*> edgeVertices;
  auto isOfType = [](KyrIOrxObject* object, unsigned int type) {
    return object && object->IsImplementationOfType(type);
  };
  // Edges must come before vertices: the choice among several inside vertices reads edgeVertices,
  // which the edge pass fills.
  for (const unsigned int type : {kEdgeType, kVertexType}) {
    for (KyrOrxArrayOfOrientedObjects*& group : groups) {
      // The first member decides the kind of the whole group.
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
        // Being in an edge or vertex group is enough to leave the unmapped list, even if the group
        // gives no record below.
        unmapped.erase(std::remove(unmapped.begin(), unmapped.end(), topology), unmapped.end());
      }
      const int nbInside = static_cast<int>(insideObjects.size());
      // A group needs an outside member and an inside one. One inside and two outside pass at any
      // level; two inside and one outside pass only with the unresolved rule; three inside and
      // none outside are skipped.
      if (outside == 0 || (nbInside != 1 && (nbInside == 0 || !unresolved))) continue;
      if (type == kEdgeType) {
        // Done before the edge group can be turned down below, so the ends of ambiguous edges also
        // guide the vertex choice.
        for (KyrIOrxObject* object : insideObjects) {
          KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(object);
          KyrVqVertex *start = nullptr, *end = nullptr;
          if (edge) edge->GetVerticesImpl(&start, &end);
          for (KyrVqVertex* vertex : {start, end})
            if (vertex) edgeVertices.push_back(vertex->GetInterface());
        }
      } else if (nbInside >= 2) {
        // Among several inside vertices, the first that ends a collected edge is taken. If there
        // is none, the group stays ambiguous and gives no record.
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
      if (type == kEdgeType && nbInside >= 2) {
        if (!edgesConf) continue;
        // Prefers the first edge bounding exactly one face of the inside body. With edges bounding
        // 2, 1 and 1 faces, the second is chosen; if none bounds just one, the first edge of the
        // group stays.
        if (border) {
          for (KyrIOrxObject* object : insideObjects) {
            auto* edge = dynamic_cast<KyrEdge*>(object);
            if (!edge) break;
            KyrListPtrKyrFace faces;
            TopologicalBasic::GetBnddFaces(edge, inside_, faces);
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
      // Clears the slot so that the final loop cannot delete a group that a record now owns.
      group = nullptr;
    }
  }
  // This also frees the edge and vertex groups that the passes above skipped.
  for (KyrOrxArrayOfOrientedObjects*& group : groups) {
    delete group;  // groups of other kinds take no part
    group = nullptr;
  }
  // What remains was in no edge or vertex group. It is only written to the output, and the run
  // continues with the records made.
  for (KyrTopology* topology : unmapped)
    KyrOrxOutput::GetOut() << "KyrTopModify INPUT ERROR : CELL " << PersistentTagOf(topology)
                           << " CAN NOT BE MAPPED - check your inputs"
                           << "\n";
}
