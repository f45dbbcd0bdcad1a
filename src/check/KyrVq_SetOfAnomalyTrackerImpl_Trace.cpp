// The tracing of a result anomaly into the input bodies: by the geometries its objects carry
// (the smart mechanism), and by the cells that carry it (the cell-tracker tracing), with the
// walks of the model these need.

#include <algorithm>
#include <cstring>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTryConfusionCrvCrv.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"
#include "KyrVq_Anomaly.h"
#include "KyrVq_SetOfAnomalyTrackerImpl.h"

namespace {
constexpr unsigned kAnyObject = 1;
constexpr unsigned kTopology = 0x8000002;
constexpr unsigned kBody = 0x8000004;
constexpr unsigned kVertex = 0x8010005;
constexpr unsigned kEdge = 0x8011005;
constexpr unsigned kLoop = 0x8112005;
constexpr unsigned kCurve = 0x3000002;
constexpr unsigned kEdgeCurve = 0x3400003;
constexpr unsigned kPoint = 0x4000002;
constexpr unsigned kMacroPoint = 0x4200003;
constexpr unsigned kSurface = 0x6000002;

// Null is of no type, so callers can test the outcome of a failed cast or a missing point
// directly.
bool Is(KyrOrxObject* object, unsigned type) { return object && object->IsATypeOf(type); }

// A master object the smart mechanism can follow: a topology, an edge curve or a macro point.
bool IsTraceable(KyrOrxObject* object) {
  return Is(object, kTopology) || Is(object, kEdgeCurve) || Is(object, kMacroPoint);
}

// The anomaly's master and objects, the master first.
KyrListPtrKyrOrxObject ObjectsOf(const KyrVq_Anomaly* anomaly) {
  // The master may also be listed among the objects and is taken once. A null master would be
  // appended as it is, so callers test it first.
  KyrListPtrKyrOrxObject objects;
  objects.Append(anomaly->GetMasterObject());
  for (KyrOrxObject* object : anomaly->GetObjects())
    if (object != anomaly->GetMasterObject()) objects.Append(object);
  return objects;
}
}  // namespace

// ---- Geometries carried by objects.

void KyrVq_SetOfAnomalyTrackerImpl::GetAllCurves(KyrOrxObject* edgeCurve,
                                                 KyrListPtrKyrGeometry& geometries) {
  // An object that is not an edge curve adds nothing and is not an error. The walk is opened in
  // the mode that yields the leaf curves, with repetitions off, and appends to what the list
  // already holds.
  auto* curve = dynamic_cast<KyrEdgeCurve*>(edgeCurve);
  if (!curve) return;
  KyrEdgeCurveIterator walk(curve, 1);
  walk.SetRepetitions(0);
  while (KyrCurve* leaf = walk.Next()) geometries.Append(leaf);
}

void KyrVq_SetOfAnomalyTrackerImpl::GetAllPoints(KyrOrxObject* macroPoint,
                                                 KyrListPtrKyrGeometry& geometries) {
  auto* macro = dynamic_cast<KyrMacroPoint*>(macroPoint);
  if (!macro) return;
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) geometries.Append(macro->GetPoint(i));
}

// Reduces objects to the elementary curves and points they rest on, so that two anomalies can be
// compared by geometry even when their topology differs. It stops at the first object it cannot
// handle, such as a face or one without interface, and leaves the list partly filled; callers must
// drop the list when the answer is true.
bool KyrVq_SetOfAnomalyTrackerImpl::GetGeometriesOfListOrxObj(const KyrListPtrKyrOrxObject& objects,
                                                              KyrListPtrKyrGeometry& geometries) {
  for (KyrOrxObject* object : objects) {
    if (!Is(object, kAnyObject) || !object->GetInterface()) return true;
    // Bodies and loops are passed over as having no geometry of their own to compare, where
    // another unsupported type fails the whole collection.
    if (Is(object, kBody) || Is(object, kLoop)) continue;
    if (Is(object, kEdge)) {
      auto* edge = dynamic_cast<KyrVqEdge*>(object);
      if (edge) GetAllCurves(edge->GetCurve(), geometries);
    } else if (Is(object, kEdgeCurve)) {
      GetAllCurves(object, geometries);
    } else if (Is(object, kVertex)) {
      auto* vertex = dynamic_cast<KyrVqVertex*>(object);
      KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      // A vertex on a plain point adds nothing, yet does not fail; only a macro point is opened
      // into its points.
      if (Is(point, kMacroPoint)) GetAllPoints(point, geometries);
    } else if (Is(object, kMacroPoint)) {
      GetAllPoints(object, geometries);
    } else if (Is(object, kCurve) || Is(object, kPoint)) {
      if (auto* geometry = dynamic_cast<KyrGeometry*>(object)) geometries.Append(geometry);
    } else {
      return true;
    }
  }
  return false;
}

short KyrVq_SetOfAnomalyTrackerImpl::GetPertinentDimOfOrxObject(KyrOrxObject* object) {
  if (Is(object, kPoint)) return 0;
  if (Is(object, kCurve)) return 1;
  if (Is(object, kSurface)) return 2;
  // Reached by an object that is not a point, curve or surface: it is reported and then treated as
  // dimension 0, so ExtractUpwardCell would keep vertices for it.
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

// ---- The smart mechanism.

bool KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesBySmartMechanism(
    KyrVq_Anomaly* anomaly) {
  // Both the table of input anomalies and a master that can be reduced to geometry are needed.
  // This also covers ObjectsOf, which does not test the master for null.
  if (!anomaly || !inputTable_ || !anomaly->GetMasterObject() ||
      !IsTraceable(anomaly->GetMasterObject()))
    return false;
  KyrListPtrKyrGeometry mine;
  if (GetGeometriesOfListOrxObj(ObjectsOf(anomaly), mine)) return false;
  mine.RemoveDuplicates();
  if (mine.Size() == 0) return false;
  for (int i = 0; i < inputTable_->Size(); ++i) {
    KyrVq_Anomaly* input = inputTable_->Get(i);
    // The identifiers are compared by their characters, not by address, and only input anomalies
    // of the same kind go further.
    if (std::string(input->GetIdentifier()) != anomaly->GetIdentifier()) continue;
    if (!input->GetMasterObject() || !IsTraceable(input->GetMasterObject())) return false;
    KyrListPtrKyrGeometry theirs;
    if (GetGeometriesOfListOrxObj(ObjectsOf(input), theirs)) continue;
    theirs.RemoveDuplicates();
    if (theirs.Size() == 0) return false;
    bool shared = false;
    for (KyrGeometry* geometry : mine)
      if (theirs.Locate(geometry) != 0) shared = true;
    if (!shared) return true;
  }
  return false;
}

// ---- Combinations of the confusion path.

bool KyrVq_SetOfAnomalyTrackerImpl::UpdateIndexList(KyrRawCollint& positions,
                                                    const KyrRawCollint& limits, int position) {
  // Counts like an odometer from `position` down to 1: a digit at its limit returns to 1 and
  // carries to the one before. With limits {2,3} and position 2, {1,3} becomes {2,1} and gives
  // true; {2,3} wraps to {1,1} and gives false, meaning all combinations are used. Position 0
  // gives false at once.
  for (int k = position; k >= 1; --k) {
    if (positions[k] < limits[k]) {
      positions[k] = positions[k] + 1;
      return true;
    }
    positions[k] = 1;
  }
  return false;
}

// ---- The model walks of the cell-tracker tracing.

namespace {

KyrOrxObject* ModelOf(KyrIOrxObject* object) { return object ? object->GetImpl() : nullptr; }

// The direct links of a model object (link type 16), as model objects; a null link or a link
// without model object goes to the null report and is left out.
std::vector<KyrOrxObject*> DirectLinks(KyrOrxObject* object) {
  constexpr KyrOrxLinkType kLinks = 16;
  KyrListPtrKyrIOrxObject links;
  std::vector<KyrOrxObject*> models;
  // The concrete classes are tried before the general topology, since a cast to the base succeeds
  // for them as well and would send them down the wrong branch. An object of no listed class ends
  // with an empty result, which is how the walks stop at simple geometry.
  if (auto* body = dynamic_cast<KyrVqBody*>(object)) {
    body->GetLinksOrx(links, kLinks);
  } else if (auto* lump = dynamic_cast<KyrVqLump*>(object)) {
    lump->GetLinksOrx(links, kLinks);
  } else if (auto* shell = dynamic_cast<KyrVqShell*>(object)) {
    shell->GetLinksOrx(links, kLinks);
  } else if (auto* domain = dynamic_cast<KyrVqEdgeDomain*>(object)) {
    domain->GetLinksOrx(links, kLinks);
  } else if (auto* face = dynamic_cast<KyrVqFace*>(object)) {
    face->GetLinksOrx(links, kLinks);
  } else if (auto* edge = dynamic_cast<KyrVqEdge*>(object)) {
    edge->GetLinksOrx(links, kLinks);
  } else if (auto* vertex = dynamic_cast<KyrVqVertex*>(object)) {
    vertex->GetLinksOrx(links, kLinks);
  } else if (auto* topology = dynamic_cast<KyrVqTopology*>(object)) {
    // A cell without links of its own (a volume): its downward links.
    const int count = topology->GetNumberOfDownwardLinks(0);
    for (int i = 0; i < count; ++i) {
      KyrVqTopology* below = nullptr;
      KyrVqLinkType link{};
      topology->GetDownwardLink(i, below, link);
      if (below) models.push_back(below);
      else KyrOrxnull(__FILE__, __LINE__);
    }
    return models;
  } else if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(object)) {
    KyrEdgeCurveIterator walk(edgeCurve, 0);
    walk.SetRepetitions(0);
    walk.Next();  // the edge curve itself
    while (KyrCurve* curve = walk.Next()) models.push_back(curve);
    return models;
  } else if (auto* macro = dynamic_cast<KyrMacroPoint*>(object)) {
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) models.push_back(macro->GetPoint(i));
    return models;
  }
  for (KyrIOrxObject* link : links) {
    KyrOrxObject* model = ModelOf(link);
    if (!model) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    models.push_back(model);
  }
  return models;
}

unsigned short TypeCode(KyrOrxObject* object) {
  // Keeps the low 16 bits of a type: 0x8011005 gives 0x1005 and 0x8010005 gives 0x0005. Null gives
  // 0.
  return object ? static_cast<unsigned short>(object->GetType() & 0xffff) : 0;
}

KyrCell* CellOf(KyrOrxObject* object) {
  return object ? dynamic_cast<KyrCell*>(object->GetInterface()) : nullptr;
}

// Answers -1 for a null cell or one without implementation, a value distinct from the dimensions
// 0, 1 and 2 used here.
short CellDimension(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

// Whether the edge curves of two edges share a leaf curve.
bool ShareALeafCurve(KyrOrxObject* first, KyrOrxObject* second) {
  auto* a = dynamic_cast<KyrVqEdge*>(first);
  auto* b = dynamic_cast<KyrVqEdge*>(second);
  // Both objects must be edges by class and by type code; other pairs, null included, share
  // nothing. Only identity of the curve objects counts, not curves that merely coincide.
  if (!a || !b || !Is(first, kEdge) || !Is(second, kEdge)) return false;
  auto leaves = [](KyrVqEdge* edge) {
    std::vector<KyrCurve*> curves;
    KyrEdgeCurveIterator walk(edge->GetCurve(), 1);
    walk.SetRepetitions(0);
    while (KyrCurve* curve = walk.Next()) curves.push_back(curve);
    return curves;
  };
  const std::vector<KyrCurve*> mine = leaves(a);
  for (KyrCurve* curve : leaves(b))
    if (std::find(mine.begin(), mine.end(), curve) != mine.end()) return true;
  return false;
}

// A probe anomaly looked up in `table` by `lookup`, released at once.
template <class Lookup>
bool Probe(const char* identifier, KyrOrxObject* master, const std::vector<KyrOrxObject*>& objects,
           Lookup lookup) {
  KyrVq_Anomaly* probe = KyrVq_Anomaly::CreateAnomaly(identifier, master, objects);
  if (!probe) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The probe lives just for this call, so `lookup` may search with it but must not keep it. A
  // probe that cannot be created is reported and counts as not found.
  const bool found = lookup(probe);
  probe->Release();
  return found;
}

}  // namespace

// Turns the downward links of a body into upward ones, recording for each object reached the set
// of its direct parents. The walk is breadth-first, and the table may already hold the links of
// other results, to which these are added.
void KyrVq_SetOfAnomalyTrackerImpl::InitUpwardLinksOfBody(KyrBody* body,
                                                          KyrOrxHashTableWithAssoc* table) {
  KyrOrxObject* model = ModelOf(body);
  if (!body || !table || !model) return;
  KyrOrxHashTable reached(128);
  std::vector<KyrOrxObject*> order{model};
  reached.Insert(model);
  // The vector grows while it is walked, and growth can move its storage; an index stays valid
  // where an iterator or a range loop would not.
  for (size_t i = 0; i < order.size(); ++i) {
    KyrOrxObject* parent = order[i];
    for (KyrOrxObject* child : DirectLinks(parent)) {
      auto* parents = static_cast<KyrOrxHashTable*>(table->LocateAssoc(child));
      if (!parents) {
        // Each of these parent sets is a separate allocation that the link table does not free;
        // DeleteUpwardLinks does so.
        parents = new KyrOrxHashTable(11);
        table->Insert(child, parents);
      }
      parents->Insert(parent);
      // An object is expanded once but keeps all its parents. For an edge bordering two faces, the
      // second face joins the edge's parents while the edge is not queued again.
      if (!reached.Locate(child)) {
        reached.Insert(child);
        order.push_back(child);
      }
    }
  }
}

// Finds the cells that carry an object. A cell answers for itself; geometry climbs through its
// parents until cells are met. The types tested first yield nothing, so an anomaly on such a
// master cannot be traced by TrackGeneral. The list may hold duplicates, which the caller removes.
void KyrVq_SetOfAnomalyTrackerImpl::ExtractUpwardCell(KyrOrxObject* object,
                                                      KyrOrxHashTableWithAssoc* table,
                                                      KyrListPtrKyrCell& cells) {
  if (!object || !table || !object->GetInterface()) return;
  for (unsigned type : {kBody, 0x8013005u, 0x8133005u, 0x8123005u, kLoop, 0x8113005u})
    if (Is(object, type)) return;
  if (KyrCell* cell = CellOf(object)) {
    cells.Append(cell);
    return;
  }
  KyrListPtrKyrCell local;
  if (auto* parents = static_cast<KyrOrxHashTable*>(table->LocateAssoc(object))) {
    for (int i = 0; i < parents->Size(); ++i) {
      auto* parent = static_cast<KyrOrxObject*>(parents->Get(i));
      if (KyrCell* cell = CellOf(parent))
        local.Append(cell);
      else
        ExtractUpwardCell(parent, table, local);
    }
  }
  // Only cells of the object's own dimension are kept, and the filter acts at each level of the
  // climb. A leaf curve under an edge curve under an edge gives that edge, of dimension 1; a cell
  // of dimension 2 above a curve is dropped.
  const short dimension = GetPertinentDimOfOrxObject(object);
  for (KyrCell* cell : local)
    if (CellDimension(cell) == dimension) cells.Append(cell);
}

// Collects the nearest descendants of a given type code. A branch ends at its first match, so
// nothing below a match is searched. The start object itself is not tested, which is why
// TrackGeneral compares its type first, and a child reached by two paths is added twice.
void KyrVq_SetOfAnomalyTrackerImpl::ExtractDownwardObject(KyrOrxObject* object, unsigned short type,
                                                          KyrListPtrKyrOrxObject& objects) {
  if (!object) return;
  for (KyrOrxObject* child : DirectLinks(object)) {
    if (TypeCode(child) == type)
      objects.Append(child);
    else
      ExtractDownwardObject(child, type, objects);
  }
}

void KyrVq_SetOfAnomalyTrackerImpl::DeleteUpwardLinks() {
  if (!upLinks_) return;
  // The parent sets have to go before the table that holds the only pointers to them. Resetting
  // the field allows a second call and makes the next tracing build the links afresh.
  for (int i = 0; i < upLinks_->Size(); ++i)
    delete static_cast<KyrOrxHashTable*>(upLinks_->GetAssoc(i));
  delete upLinks_;
  upLinks_ = nullptr;
}

KyrOrxCellTrackerImp* KyrVq_SetOfAnomalyTrackerImpl::CreateCellTracker() {
  KyrTopOperator* top = operator_ ? operator_->IsTopological() : nullptr;
  if (!top) return cellTracker_;
  // The operator's setting is read just before it is overridden; in the other order ReInit would
  // restore the forced value.
  operatorCellTracking_ = top->IsCellTrackerEnable();
  top->EnableCellTracker(true);
  KyrSoftwareConfiguration* configuration = top->GetSoftwareConfiguration();
  // Results and journals are paired by position, so lists of different lengths cannot be used: a
  // body would be followed with the journal of another.
  if (!configuration || results_.Size() != journals_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const KyrString name(operator_->GetOperatorId() ? operator_->GetOperatorId() : "");
  cellTracker_ =
      new KyrOrxCellTrackerImp(configuration, static_cast<KyrOrxJournalMode>(journalMode_), &name);
  for (int i = 1; i <= results_.Size(); ++i) {
    auto* body = dynamic_cast<KyrBody*>(results_[i]);
    KyrOrxJournalList* journal = journals_[i];
    // A result that is not a body, or has no journal, is left out without failing the others.
    if (!body || !journal) continue;
    // The conversion may yield a new journal at cell level. If it does, that one is used and
    // deleted here; if not, the original is used and left alone, and deleting null does nothing.
    KyrOrxJournalList* derived = nullptr;
    KyrTopJournalUtilities::ComputeCellJournalFromCellManifoldJournal(configuration, journal,
                                                                      derived);
    cellTracker_->AddOutputBody(body, derived ? derived : journal);
    delete derived;
  }
  cellTracker_->SetMultiDimensionTrack(1);
  cellTracker_->SetAllowTrackIfImageAdjFacesNotFaces(1);
  cellTracker_->SetAllowTrackVertexByAdjEdges(1);
  cellTracker_->SetSingleRespIfCardEquivAdjacFacesEqualOne(1);
  cellTracker_->SetAllowMultipleRespIfAmbiguityPersist(1);
  cellTracker_->SetAllowCardEquivAdjFacesInfThanCardAdjFaces(1);
  cellTracker_->SetAllowMultipleRespIfAmbiguityPersistForVertex(1);
  cellTracker_->SetAllowIntersectAdjFacesToFindCommonVertexInCaseOfEdge(1);
  cellTracker_->SetOperatorType();
  const char* id = operator_->GetOperatorId();
  // The comparison is exact, so the two operators are named separately although one identifier
  // begins with the other. They alone get this extra vertex option.
  if (id && (std::strcmp(id, "KyrRemoveFace") == 0 || std::strcmp(id, "KyrRemoveFacePlus") == 0))
    cellTracker_->SetAllowTrackVertexIfIntersectionOfEquivFacesIsEmpty(1);
  return cellTracker_;
}

// ---- The cell-tracker tracing.

bool KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesWithCellTracker(
    KyrVq_Anomaly* anomaly) {
  // The current result is set only while Run completes that result, so outside that loop this
  // tracing answers false.
  if (!anomaly || !inputTable_ || results_.Size() == 0 || !currentResult_) return false;
  // The upward links cover all results, are built by the first anomaly that needs them, and serve
  // the following ones until ReInit.
  if (!upLinks_) {
    upLinks_ = new KyrOrxHashTableWithAssoc(128);
    for (KyrIOrxObject* result : results_) {
      auto* body = dynamic_cast<KyrBody*>(result);
      if (!body) return false;
      InitUpwardLinksOfBody(body, upLinks_);
    }
  }
  KyrOrxObject* master = anomaly->GetMasterObject();
  if (!master) return false;
  // Stays -1 unless the master is a body. TrackConfusion uses it for a single case, the vertex
  // confusion with one matching end.
  int masterDimension = -1;
  if (Is(master, kBody)) masterDimension = KyrVqTools::GetDimBody(dynamic_cast<KyrBody*>(master->GetInterface()));
  const char* id = anomaly->GetIdentifier();
  // Confusions concern a pair of objects and need combinations of their sources; other anomalies
  // are followed through their master alone.
  if (std::strcmp(id, "Vertex.ConfusionOnGeometry") == 0 ||
      std::strcmp(id, "Edge.ConfusionOnGeometry") == 0)
    return TrackConfusion(anomaly, masterDimension);
  return TrackGeneral(anomaly, master);
}

// Goes up from the master to the result cells that carry it, back to the input cells these come
// from, then down to objects of the master's type. The answer is true as soon as one of them bears
// the same kind of anomaly in the input table.
bool KyrVq_SetOfAnomalyTrackerImpl::TrackGeneral(KyrVq_Anomaly* anomaly, KyrOrxObject* master) {
  KyrListPtrKyrCell cells;
  ExtractUpwardCell(master, upLinks_, cells);
  cells.RemoveDuplicates();
  if (cells.Size() == 0) return false;
  // With only other inputs, there is no input body for the cell tracker to search, so none is
  // built and the journal branch below serves instead.
  if (!onlyOtherInputs_ && !cellTracker_ && !CreateCellTracker()) return false;
  auto* result = dynamic_cast<KyrBody*>(currentResult_);
  KyrTopOperator* top = operator_ ? operator_->IsTopological() : nullptr;
  const unsigned short masterType = TypeCode(master);
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    KyrListPtrKyrCell equivalents;
    if (cellTracker_ && !onlyOtherInputs_) {
      // The sources from all input bodies are pooled, as this path does not need to know which
      // body a source belongs to.
      for (KyrBody* input : inputBodies_) {
        KyrListPtrKyrCell sources;
        cellTracker_->GetSource(cell, input, result, sources);
        equivalents.Append(sources);
      }
      equivalents.RemoveDuplicates();
    } else if (top && !top->IsMultiResult() && top->GetJournal()) {
      KyrListPtrKyrIOrxObject firsts;
      top->GetJournal()->FindFirsts(cell, firsts, 5);
      for (KyrIOrxObject* first : firsts)
        if (auto* firstCell = dynamic_cast<KyrCell*>(first)) equivalents.Append(firstCell);
    }
    const short dimension = CellDimension(cell);
    for (KyrCell* equivalent : equivalents) {
      // A source of another dimension is not the same cell carried through the operator, so it is
      // passed over: an edge coming from a face is not looked up here.
      if (CellDimension(equivalent) != dimension) continue;
      KyrOrxObject* model = ModelOf(equivalent);
      if (!equivalent || !model) return false;
      KyrListPtrKyrOrxObject candidates;
      // If the source is already of the master's type it is the candidate itself. Otherwise its
      // descendants are searched: for a master that is an edge curve, a source edge leads down to
      // its edge curve.
      if (TypeCode(model) == masterType)
        candidates.Append(model);
      else
        ExtractDownwardObject(model, masterType, candidates);
      for (KyrOrxObject* candidate : candidates) {
        if (!candidate) continue;
        // The probe carries the candidate as master and no other objects, so the lookup has to be
        // a partial one.
        const bool found = Probe(anomaly->GetIdentifier(), candidate, {}, [&](KyrVq_Anomaly* p) {
          return inputTable_->LocatePartial(p, 2) != -1;
        });
        if (found) return true;
        // This kind has a second way to match: when its first value is "0" and candidate and
        // master are edges on the very same edge curve, the anomaly counts as inherited without an
        // entry in the table.
        if (std::strcmp(anomaly->GetIdentifier(), "LogicalSharpness.AmbigousSharpnesses") == 0 &&
            !anomaly->GetValues().empty() && anomaly->GetValues()[0] == "0" &&
            Is(candidate, kEdge) && Is(master, kEdge)) {
          auto* a = dynamic_cast<KyrVqEdge*>(candidate);
          auto* b = dynamic_cast<KyrVqEdge*>(master);
          if (a && b && a->GetCurve() && a->GetCurve() == b->GetCurve()) return true;
        }
      }
    }
  }
  return false;
}

// Finds for each confused object its source cells in one input body, then tries the combinations
// of one source per object. Both sources must come from the same input, so each body is examined
// apart, and the first one that explains the confusion ends the search.
bool KyrVq_SetOfAnomalyTrackerImpl::TrackConfusion(KyrVq_Anomaly* anomaly, int masterDimension) {
  std::vector<KyrOrxObject*> objects = anomaly->GetObjects();
  // Only the first two objects are followed, so `n` is 1 or 2 from here on.
  if (objects.size() > 2) objects.resize(2);
  const int n = static_cast<int>(objects.size());
  if (n == 0) return false;
  // Objects that are cells must agree in dimension with the first. One that is not a cell passes
  // this test but gets no sources below, which rules out each input in turn.
  const short d = CellOf(objects[0]) ? CellDimension(CellOf(objects[0])) : static_cast<short>(-1);
  for (int k = 1; k < n; ++k)
    if (KyrCell* cell = CellOf(objects[static_cast<size_t>(k)]); cell && CellDimension(cell) != d)
      return false;
  if (!cellTracker_ && !CreateCellTracker()) return false;
  auto* result = dynamic_cast<KyrBody*>(currentResult_);
  KyrTopOperator* top = operator_ ? operator_->IsTopological() : nullptr;
  const bool vertexConfusion =
      std::strcmp(anomaly->GetIdentifier(), "Vertex.ConfusionOnGeometry") == 0;

  for (KyrBody* input : inputBodies_) {
    if (!input) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    const int inputDimension = KyrVqTools::GetDimBody(input);
    std::vector<KyrListPtrKyrCell> eq(static_cast<size_t>(n));
    bool consistent = true;
    std::vector<short> dims;
    for (int k = 0; k < n; ++k) {
      if (KyrCell* cell = CellOf(objects[static_cast<size_t>(k)])) {
        cellTracker_->GetSource(cell, input, result, eq[static_cast<size_t>(k)]);
        eq[static_cast<size_t>(k)].RemoveDuplicates();
      }
      const KyrListPtrKyrCell& list = eq[static_cast<size_t>(k)];
      // An object without source in this input, or with sources of mixed dimensions, rules out
      // this body only; the loop goes on to the next. The lists of two objects may differ in
      // dimension from each other.
      if (list.Size() == 0) {
        consistent = false;
        break;
      }
      const short first = CellDimension(list[1]);
      for (KyrCell* cell : list)
        if (CellDimension(cell) != first) consistent = false;
      if (!consistent) break;
      if (std::find(dims.begin(), dims.end(), first) == dims.end()) dims.push_back(first);
    }
    if (!consistent) continue;
    int lmin = eq[0].Size(), lmax = eq[0].Size();
    for (const KyrListPtrKyrCell& list : eq) {
      lmin = std::min(lmin, list.Size());
      lmax = std::max(lmax, list.Size());
    }
    // When each object comes from exactly one face, the faces are replaced by their bounding
    // edges, since the confusion to look for lies on their borders. `dims` keeps its value 2, so
    // the probe identifier chosen below is the one for edges.
    if (dims.size() == 1 && dims[0] == 2 && lmin == 1 && lmax == 1) {
      for (KyrListPtrKyrCell& list : eq) {
        auto* face = dynamic_cast<KyrVqFace*>(ModelOf(list[1]));
        KyrListPtrKyrCell edges;
        if (face) face->GetBoundingCells(edges, 1);
        list = edges;
      }
      for (const KyrListPtrKyrCell& list : eq)
        if (list.Size() == 0) consistent = false;
      if (!consistent) continue;
    }
    // The source's dimension chooses the kind to look for, not that of the anomaly: a vertex
    // confusion born from two edges is searched as an edge confusion.
    const char* probeId = dims[0] != 0 ? "Edge.ConfusionOnGeometry" : "Vertex.ConfusionOnGeometry";
    KyrOrxObject* inputModel = ModelOf(input);

    KyrRawCollint positions;
    KyrRawCollint limits;
    for (int k = 0; k < n; ++k) {
      positions.Append(1);
      limits.Append(eq[static_cast<size_t>(k)].Size());
    }
    bool found = false;
    // No list is empty here, so the start at 1 for each position is valid. With 2 sources for the
    // first object and 3 for the second, the order is (1,1), (1,2), (1,3), (2,1), (2,2), (2,3):
    // six combinations at most.
    while (!found) {
      std::vector<KyrCell*> combination;
      for (int k = 1; k <= n; ++k) combination.push_back(eq[static_cast<size_t>(k - 1)][positions[k]]);
      // Two objects coming from the same cell are not a confusion in the input, so such a
      // combination is passed over.
      bool distinct = true;
      for (size_t a = 0; a < combination.size(); ++a)
        for (size_t b = a + 1; b < combination.size(); ++b)
          if (combination[a] == combination[b]) distinct = false;
      if (distinct) {
        std::vector<KyrOrxObject*> models;
        for (KyrCell* cell : combination) {
          if (!cell) {
            KyrOrxnull(__FILE__, __LINE__);
            return false;
          }
          if (KyrOrxObject* model = ModelOf(cell)) models.push_back(model);
        }
        // Three tests follow, each tried only if those before it fail: a confusion of these
        // sources recorded in the input table, then a leaf curve common to each result object and
        // its source, then a geometric comparison of the two source edges.
        found = Probe(probeId, inputModel, models, [&](KyrVq_Anomaly* p) {
          return inputTable_->LocateWithInclusion(p) >= 0;
        });
        if (!found) {
          bool all = true;
          for (int k = 0; k < n && all; ++k)
            all = ShareALeafCurve(objects[static_cast<size_t>(k)],
                                  ModelOf(combination[static_cast<size_t>(k)]));
          found = all;
        }
        if (!found && n == 2) {
          KyrOrxObject* a = ModelOf(combination[0]);
          KyrOrxObject* b = ModelOf(combination[1]);
          if (Is(a, kEdge) && Is(b, kEdge))
            found = CheckConfusionOfEdges(top ? operator_->GetFactory() : nullptr,
                                          top ? top->GetSoftwareConfiguration() : nullptr, a, b);
        }
      }
      if (found) break;
      // The last position moves here and the earlier ones through UpdateIndexList. With a single
      // object that call gets position 0, answers false and ends the loop.
      if (positions[n] < limits[n]) {
        positions[n] = positions[n] + 1;
      } else {
        positions[n] = 1;
        if (!UpdateIndexList(positions, limits, n - 1)) break;
      }
    }
    if (found) return true;

    // Two confused vertices that each come from one edge may stem from edges whose ends were
    // already confused, so the ends are looked up pair by pair as vertex confusions.
    if (vertexConfusion && dims.size() == 1 && dims[0] == 1 && lmin == 1 && lmax == 1) {
      if (n < 2) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      auto ends = [](KyrCell* cell, KyrOrxObject* out[2]) {
        auto* edge = dynamic_cast<KyrVqEdge*>(ModelOf(cell));
        if (!edge) return false;
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        out[0] = start;
        out[1] = end;
        return start && end;
      };
      KyrOrxObject* v[2];
      KyrOrxObject* w[2];
      if (!ends(eq[0][1], v) || !ends(eq[1][1], w)) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      // Counts the ends of the first edge that are confused with some end of the second; the inner
      // break counts each at most once, so the total is 0, 1 or 2.
      int matched = 0;
      for (KyrOrxObject* vi : v) {
        for (KyrOrxObject* wj : w) {
          if (Probe("Vertex.ConfusionOnGeometry", inputModel, {vi, wj}, [&](KyrVq_Anomaly* p) {
                return inputTable_->LocateWithInclusion(p) >= 0;
              })) {
            ++matched;
            break;
          }
        }
      }
      if (matched == 2) return true;
      // One matching end is enough only when the master body and the input body both have
      // dimension 1. Otherwise both ends must match, or the next input is tried.
      if (matched == 1 && masterDimension == inputDimension && inputDimension == 1) return true;
    }
  }
  return false;
}

bool CheckConfusionOfEdges(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrOrxObject* first, KyrOrxObject* second) {
  if (!factory || !first || !second) return false;
  // An edge is confused with itself, which is settled before any geometry is computed.
  if (first == second) return true;
  const double resolution = factory->GetResolution();
  KyrVqEdge* edges[2] = {dynamic_cast<KyrVqEdge*>(first), dynamic_cast<KyrVqEdge*>(second)};
  KyrEdgeCurve* curves[2] = {nullptr, nullptr};
  KyrCrvLimits limits[2];
  for (int k = 0; k < 2; ++k) {
    // Both edges need a curve and two vertices, because the comparison is limited to the stretch
    // of curve between the vertices; without them the answer is false.
    if (!edges[k]) return false;
    curves[k] = edges[k]->GetCurve();
    if (!curves[k]) return false;
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edges[k]->GetVerticesImpl(&start, &end);
    if (!start || !end) return false;
    KyrCrvParam low;
    KyrCrvParam high;
    edges[k]->GetVerticesParamsOnEdgeCurve(&low, &high);
    limits[k] = KyrCrvLimits(low, high, KyrCrvLimits::kVerifyOrder);
  }
  bool answer = false;
  try {
    KyrTryConfusionCrvCrv* confusion = KyrCreateTryConfusionCrvCrv(
        factory, configuration, curves[0], limits[0], curves[1], limits[1], resolution);
    if (!confusion) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    try {
      confusion->Run();
      // Only the first confusion found is judged; if it is too short or out of range, no further
      // one is asked for.
      if (confusion->NextConfusion()) {
        const KyrCrvLimits found = confusion->GetConfusionLimits(curves[0]);
        // The larger of the first curve's gap and a tenth of the factory's scale, plus the length
        // epsilon. With a gap of 0.002 and a scale of 1 this is 0.1 plus the epsilon.
        const double tolerance =
            std::max(curves[0]->GetGap(), 0.1 * factory->GetScale()) +
            factory->GetTolerance().GetEpsgForLengthTest();
        KyrCrvParam low;
        KyrCrvParam high;
        found.GetExtremities(low, high);
        // The common stretch must be longer than the tolerance, so that edges merely touching at a
        // point do not count. At a tolerance of about 0.1 a stretch of 0.05 is refused. It must
        // also lie within the limits of the first edge, to the same tolerance.
        if (high.GetParam() - low.GetParam() > tolerance)
          answer = limits[0].IsContaining(low, tolerance) && limits[0].IsContaining(high, tolerance);
      }
    } catch (...) {
      // The operator has to be removed on the throwing path as well as the normal one; the rethrow
      // then leads to the handler below.
      confusion->Remove();
      throw;
    }
    confusion->Remove();
  } catch (KyrError& error) {
    // A not-yet-built error passes to the caller, as in Run; another KyrError is flushed and means
    // "not confused".
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
  return answer;
}
