// Selection of projection solutions on a bounding edge: after a projection, the edge's projection
// data (confused edges on its support) and the intersection vertices that bound them form chains
// between the two extremities; a consistent chain is selected, its results are collected or
// copied onto another occurrence, and the data that were not selected are cleaned.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kIncompleteSolution = "TopObInSmartProjIncompleteSolution_ERR_4513";
constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kSelectionTrace = ">>>>>>>>>>>>>> Selections de solutions sur une edge [";
constexpr unsigned kBadOrientation = 0x20006;
constexpr int kVisitedRoom = 10;
constexpr int kScratchEdgesRoom = 3;

// The level the configuration answers for `name`, 0 without configuration.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  // The default 0 makes every level test that uses this helper take its lowest branch when no
  // session configuration exists. SelectCuttings does not go through it and treats a null
  // configuration as an internal error.
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The confused edges among the edge's iso-dimension contents: its projection data.
KyrSubdConfusedEdge* DatumAt(KyrSubdEdge* edge, int i) {
  KyrSubdOccurence* content = (*edge->GetIsoDimContents())[i];
  // A null content, or one that is not a confused edge, is an internal error here, so the methods
  // that loop with DatumAt need the edge's iso-dimension contents to hold confused edges only.
  KyrSubdConfusedEdge* datum = content ? content->CastToConfusedEdge() : nullptr;
  if (!datum) KyrSubdBlockThrowInternalError();
  return datum;
}

int DataCount(KyrSubdEdge* edge) {
  // The count is asked again at each turn of the loops below, since cleaning shrinks the contents.
  // An edge without a contents array answers 0, which also keeps DatumAt from dereferencing a null
  // array.
  return edge->GetIsoDimContents() ? edge->GetIsoDimContentsCount() : 0;
}

// The projection datum that `limit` bounds, null when the limit is not on a confused edge.
KyrSubdConfusedEdge* DatumOf(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdEdge* edge = limit ? limit->GetEdge() : nullptr;
  return edge ? edge->CastToConfusedEdge() : nullptr;
}

// The intersection vertex held by a limit vertex of a confused edge.
KyrSubdIntersectionVertex* LimitVertexOf(KyrSubdBoundingVertex* vertex) {
  auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(vertex);
  return limit ? limit->GetLimit() : nullptr;
}

// Whether `occurrence` stands at the cell `cell` (it is the cell's occurrence).
bool BelongsTo(KyrSubdOccurence* occurrence, KyrVqCell* cell) {
  // A null on either side answers false, so an occurrence without a class never matches an
  // extremity without a class.
  return occurrence && cell && occurrence->GetClass() == cell;
}

// The level from which the connection links of a vertex solution are kept too. The name has no
// exported constant: without a per-name setting it is never reached.
int ConnectionLinksLevel() {
  // The setting is read once, at the first call, and kept from then on. An answer of -2 becomes
  // 32000; any other value is used as the threshold as it stands.
  static const int level = [] {
    const int forced =
        Get_BOO_Versionning_OrxLevel("SmartProjection_KeepVertexSolutionsForConnection2");
    return forced == -2 ? 32000 : forced;
  }();
  return level;
}

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* dead = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

}  // namespace

// ---- Selection -----------------------------------------------------------------------------

// The walk goes from `start`, datum by datum, to the next intersection vertex, until it stands
// in the source's class (coupled vertices count when the coupling list holds them) or stops on
// the goal. A datum already visited joins this call's list; met once more, it ends the walk (an
// internal error in mode 1).
void KyrSubdBoundingEdge::SelectCuttings(KyrSubdBoolean& direction,
                                         KyrSubdIntersectionVertex* start,
                                         KyrSubdConfusedEdge* preferred,
                                         KyrSubdIntersectionVertex** end,
                                         KyrSubdArrayConfusedEdgeP** visited, int mode) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_MissedProjection_NoJunctionStatus");
  // From this level three things change in the walk: a datum lying on another edge is refused, the
  // goal is recognised by its class instead of by the occurrence itself, and a walk that stops
  // short is accepted outside mode 1 even when it met no datum twice.
  const bool edgeEdge = level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge;
  if (!start || !end || !visited) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* startVertex = GetStart();
  KyrSubdBoundingVertex* endVertex = GetEnd();
  if (!IsLive(startVertex) || !IsLive(endVertex)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* first = nullptr;
  KyrSubdBoundingVertex* second = nullptr;
  // The extremities are put in the order of the edge domain, so that a direction means the same
  // thing whichever way this edge runs in it. An edge oriented False with direction True gets
  // first = end vertex and second = start vertex, hence source = start vertex and goal = end
  // vertex.
  switch (GetOriVsEdgeDomain()) {
    case KyrSubdBooleanTrue:
      first = startVertex, second = endVertex;
      break;
    case KyrSubdBooleanFalse:
      first = endVertex, second = startVertex;
      break;
    default:
      KyrSubdBlockThrowInternalError(kBadOrientation);
  }
  // The source is the extremity whose reaching completes the walk. The goal is the other one: it
  // is only tested when no datum leads further, and ending there reverses the direction handed
  // back to the caller.
  KyrSubdBoundingVertex* source = nullptr;
  KyrSubdBoundingVertex* goal = nullptr;
  if (direction == KyrSubdBooleanTrue)
    source = second, goal = first;
  else if (direction == KyrSubdBooleanFalse)
    source = first, goal = second;
  else
    KyrSubdBlockThrowInternalError();

  // Only a list made here is deleted and reset to null on failure. A list given by the caller
  // survives an error and keeps the data this walk had already added to it.
  const bool created = *visited == nullptr;
  if (created) *visited = new KyrSubdArrayConfusedEdgeP(kVisitedRoom);
  try {
    KyrVqVertex* sourceClass = source->GetVqVertex();
    KyrVqVertex* goalClass = goal->GetVqVertex();
    const bool couplingLevel = level >= KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces;
    KyrSubdArrayVqVertexP coupling;
    // The coupling list gathers the model vertices of those datum limits that stand on the
    // source's class, taken from the data of the container of the source's own intersection
    // vertex. It stays empty when the source carries no such vertex, and then no class match below
    // is accepted as the source.
    if (couplingLevel && sourceClass) {
      KyrSubdIntersectionVertex* carried = source->RetrieveInterVertex();
      KyrSubdOccurence* container = carried ? carried->GetContainer() : nullptr;
      if (container && container->GetIsoDimContents()) {
        KyrSubdArrayOccurenceP* data = container->GetIsoDimContents();
        for (int i = 0; i < container->GetIsoDimContentsCount(); ++i) {
          KyrSubdOccurence* content = (*data)[i];
          if (!content) KyrSubdBlockThrowInternalError();
          KyrSubdConfusedEdge* datum = content->CastToConfusedEdge();
          if (!datum) continue;
          for (KyrSubdBoundingVertex* extremity : {datum->GetStart(), datum->GetEnd()}) {
            KyrSubdIntersectionVertex* limit = LimitVertexOf(extremity);
            if (limit && BelongsTo(limit->GetContainer(), sourceClass) && limit->GetVqVertex())
              coupling.FindOrAdd(limit->GetVqVertex());
          }
        }
      }
    }

    // This list holds the data that this call found already in the visited list, not every datum
    // it went through. A datum new to both lists goes into the visited list at the first meeting,
    // into this one at the second, and ends the walk at the third; one left by an earlier call
    // starts at the second stage.
    KyrSubdArrayConfusedEdgeP walked;
    KyrSubdArrayIntersectionVertexP excluded;
    KyrSubdIntersectionVertex* current = start;
    // This is set only when the walk cannot leave its start vertex at the edge-edge level, so the
    // end handed back is then the start itself. A walk that moved on and stopped short hands back
    // a null end, which callers must expect outside mode 1.
    KyrSubdIntersectionVertex* lastKept = nullptr;
    KyrSubdOccurence* x = current->GetContainer();
    bool onGoal = false;
    bool firstStep = true;
    for (;;) {
      KyrSubdConfusionLimitVertex* alternative = nullptr;
      KyrSubdConfusionLimitVertex* limit = current->SelectCuttings(
          direction, &excluded, firstStep && preferred ? &alternative : nullptr);
      // The alternative is asked for on the first step only, and it replaces the regular choice
      // only if it bounds exactly the preferred datum. Any other alternative is dropped.
      if (firstStep && preferred && DatumOf(alternative) == preferred) limit = alternative;
      // With nothing in the asked direction, the opposite one is tried. This holds for the start
      // vertex in all modes, but for later vertices in mode 0 only.
      if (!limit && (current == start || mode == 0))
        limit = current->SelectCuttings(-direction, &excluded, nullptr);
      firstStep = false;
      KyrSubdConfusedEdge* datum = DatumOf(limit);
      if (datum && edgeEdge && datum->GetContainer() != this) datum = nullptr;

      if (datum) {
        const bool seen = (*visited)->Find(datum) >= 0;
        if (seen && walked.Find(datum) >= 0) {
          // Turning in a circle is an error in mode 1. In the other modes the null vertex marks
          // the walk as not having arrived, and the non-empty walked list then lets it end as a
          // partial selection.
          if (mode == 1) KyrSubdBlockThrowInternalError();
          current = nullptr;
          break;
        }
        if (seen) {
          // Met by an earlier walk: it joins this walk's list, and the same vertex is asked
          // again, so that a second meeting ends the walk.
          walked.Add(datum);
          continue;
        }
        (*visited)->Add(datum);
        // A datum is crossed by leaving through the limit opposite to the one it was entered by;
        // the intersection vertex held there is the next place to stand. A datum whose far end
        // holds none breaks the chain and is an internal error.
        KyrSubdBoundingVertex* opposite = limit->GetOppositeVertex();
        KyrSubdIntersectionVertex* next = LimitVertexOf(opposite);
        if (!next) KyrSubdBlockThrowInternalError();
        current = next;
        x = current->GetContainer();
        // A vertex need not stand directly on the source to have arrived: from this level on,
        // being contained in it through other occurrences is enough. The later level replaces the
        // test with the one that accepts only transitive containment.
        if (x != source && level >= KyrOrxVersionLevel_Projection_TransitiveContainer) {
          const bool contained =
              level < KyrOrxVersionLevel_Projection_ImpasseParTransition
                  ? current->IsTransitivelyContainedIn(source) == KyrSubdBooleanTrue
                  : current->IsOnlyTransitivelyContainedIn(source) == KyrSubdBooleanTrue;
          if (contained) x = source;
        }
      } else {
        x = current->GetContainer();
        // This is reached only when no datum leads on, so a walk passes over the goal as long as
        // the chain continues. With the class test, a goal without class is never matched.
        if (edgeEdge ? BelongsTo(x, goalClass) && goalClass : x == goal) {
          onGoal = true;
          break;
        }
        if (current == start && edgeEdge) lastKept = current;
        current = nullptr;
        break;
      }
      // Another occurrence of the source's class can stand for the source. Below the coupling
      // level that is enough; from it on, the vertex reached must have its model vertex in the
      // coupling list, otherwise x becomes null and the walk goes on from the current vertex.
      if (x != source && BelongsTo(x, sourceClass)) {
        if (!couplingLevel || !current)
          x = source;
        else
          x = coupling.Find(current->GetVqVertex()) >= 0 ? source : nullptr;
      }
      if (!current || x == source) break;
    }

    const bool reached = onGoal || (current && x == source);
    // A walk that stopped short still gives a partial selection, except in mode 1.
    const bool goesOn = mode != 1 && (walked.GetCount() > 0 || edgeEdge);
    // What is left here is a walk that did not arrive and may not be partial: any such walk in
    // mode 1, and in the other modes one below the edge-edge level that met no datum again. The
    // error carries a diagnosis located on the computed body, if there is one, and the trace shows
    // the tag of the model edge, or 0 without one.
    if (!reached && !goesOn) {
      KyrVqEdge* model = GetVqEdge();
      KyrTopOpInError error(kIncompleteSolution, kCatalog);
      KyrListPtrKyrBody locations;
      if (KyrVqBody* body = ComputeBodyForDiagnosis())
        locations.Append(static_cast<KyrBody*>(body->GetInterface()));
      KyrListPtrKyrBody inputs;
      auto* diagnosis = new KyrOrxDiagnosis(kIncompleteSolution, kCatalog);
      diagnosis->SetLocationWithInputBodies(locations, inputs);
      KyrListPtrKyrOrxDiagnosis diagnoses;
      diagnoses.Append(diagnosis);
      error.SetDiagnosisList(diagnoses);
      const unsigned tag = model ? static_cast<unsigned>(model->GetTag()) : 0u;
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << KyrOrxEndl << kSelectionTrace << tag << "] KO <<<<<<<<<<<<" << KyrOrxEndl;
      throw error;
    }
    *end = current ? current : lastKept;
    if (!*end && walked.GetCount() == 0 && !edgeEdge) KyrSubdBlockThrowInternalError();
    // The direction is also an output: a walk that ended on the goal returns it reversed, True
    // becoming False and False becoming True. A caller that chains walks must read it again after
    // each call.
    if (onGoal) {
      if (direction == KyrSubdBooleanTrue)
        direction = KyrSubdBooleanFalse;
      else if (direction == KyrSubdBooleanFalse)
        direction = KyrSubdBooleanTrue;
      else
        KyrSubdBlockThrowInternalError();
    }
  } catch (KyrError&) {
    if (created) {
      delete *visited;
      *visited = nullptr;
    }
    throw;
  }
}

// ---- Results -------------------------------------------------------------------------------

void KyrSubdBoundingEdge::RetrieveProjectionResults(KyrSubdArrayOccurenceP* results) {
  if (!results) KyrSubdBlockThrowInternalError();
  const bool stabilised =
      LevelOf(KyrSubdSession::SafeGetConfig(), "Orx_Versionning_Projection_BooleanStabilization") >=
      KyrOrxVersionLevel_Projection_BooleanStabilization;
  // Several data can share one result, so each is added only if the list does not hold it yet.
  // Result vertices are collected only from the stabilisation level on; below it, a datum
  // projected to a point contributes nothing.
  for (int i = 0; i < DataCount(this); ++i) {
    KyrSubdConfusedEdge* datum = DatumAt(this, i);
    if (KyrSubdIntersectionEdge* edge = datum->GetProjectionResultEdge()) results->FindOrAdd(edge);
    if (!stabilised) continue;
    if (KyrSubdIntersectionVertex* vertex = datum->GetProjectionResultVertex())
      results->FindOrAdd(vertex);
  }
}

void KyrSubdBoundingEdge::RetrieveIntersectionResults(KyrSubdArrayOccurenceP* results) {
  if (!results) KyrSubdBlockThrowInternalError();
  // Results come from three places: the edges associated with the intersection edges confused with
  // this edge's data, the free intersection vertices that are twins of the vertices inside the
  // edge, and whatever the two extremities report themselves.
  for (int i = 0; i < DataCount(this); ++i) {
    KyrSubdConfusedEdge* datum = DatumAt(this, i);
    KyrSubdEdge* partner = datum->GetConfusedEdge();
    KyrSubdIntersectionEdge* confused = partner ? partner->CastToIntersectionEdge() : nullptr;
    if (!confused) continue;
    if (KyrSubdIntersectionEdge* associated = confused->GetInter()) results->FindOrAdd(associated);
  }
  if (KyrSubdArrayOccurenceP* inner = GetLowerDimContents()) {
    for (int i = 0; i < GetLowerDimContentsCount(); ++i) {
      KyrSubdOccurence* content = (*inner)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      auto* vertex = dynamic_cast<KyrSubdVertex*>(content);
      KyrSubdVertex* twin = vertex ? vertex->GetTwin() : nullptr;
      KyrSubdIntersectionVertex* free = twin ? twin->CastToIntersectionVertex() : nullptr;
      if (free && free->IsFree() == KyrSubdBooleanTrue) results->FindOrAdd(free);
    }
  }
  if (KyrSubdBoundingVertex* start = GetStart()) start->RetrieveIntersectionResults(results);
  if (KyrSubdBoundingVertex* last = GetEnd()) last->RetrieveIntersectionResults(results);
}

// The copies on this edge and on `other` are linked pairwise the way the originals were: copied
// confused edges as confused partners with their limits as twins, copied vertices as twins.
void KyrSubdBoundingEdge::DuplicateResultOnFULL(KyrSubdEdge* other,
                                                KyrSubdArrayOccurenceP* results) {
  if (!other || !results) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP copies;
  KyrSubdBoundingEdge* next = GetNextInEdgeDomain();
  if (!next) KyrSubdBlockThrowInternalError();
  // Two neighbours with the same orientation in the edge domain give False, and two with different
  // ones give True. The same value is used for the copies on both edges. An edge without a next
  // one in its domain cannot be treated and is an internal error.
  const KyrSubdBoolean relative =
      next->GetOriVsEdgeDomain() == GetOriVsEdgeDomain() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  for (int i = 0; i < results->GetCount(); ++i) {
    KyrSubdOccurence* result = (*results)[i];
    if (!result) KyrSubdBlockThrowInternalError();
    if (KyrSubdConfusedEdge* confused = result->CastToConfusedEdge()) {
      // A copy comes back an iso-dimension content of the edge it was made on.
      KyrSubdConfusedEdge* copy = confused->DuplicateOnEdge(this, relative);
      if (!copy) KyrSubdBlockThrowInternalError();
      copies.Add(copy);
      KyrSubdEdge* partnerEdge = confused->GetConfusedEdge();
      KyrSubdConfusedEdge* partner = partnerEdge ? partnerEdge->CastToConfusedEdge() : nullptr;
      // A confused edge without a confused partner is copied on this edge alone, with no link
      // made. An intersection vertex is stricter: without a twin it is an internal error.
      if (!partner) continue;
      KyrSubdConfusedEdge* partnerCopy = partner->DuplicateOnEdge(other, relative);
      if (!partnerCopy) KyrSubdBlockThrowInternalError();
      copies.Add(partnerCopy);
      const KyrSubdBoolean a = copy->GetOriVsClass();
      const KyrSubdBoolean b = partnerCopy->GetOriVsClass();
      // The value 2 stands for an unset orientation and must not enter the product. With a = -1
      // and b = 1 the product is -1, that is False: the copies run against each other, so the
      // start of one is paired with the end of the other.
      const KyrSubdBoolean product =
          (a == 2 || b == 2) ? KyrSubdBooleanUnset : static_cast<KyrSubdBoolean>(a * b);
      copy->LinkConfusedEdge(partnerCopy, product);
      KyrSubdBoundingVertex* partnerStart =
          product == KyrSubdBooleanFalse ? partnerCopy->GetEnd() : partnerCopy->GetStart();
      KyrSubdBoundingVertex* partnerEnd =
          product == KyrSubdBooleanFalse ? partnerCopy->GetStart() : partnerCopy->GetEnd();
      if (!copy->GetStart() || !copy->GetEnd() || !partnerStart || !partnerEnd)
        KyrSubdBlockThrowInternalError();
      // The copies' limits are new: they get the twin data that twins are recorded in.
      for (KyrSubdBoundingVertex* limit :
           {copy->GetStart(), copy->GetEnd(), partnerStart, partnerEnd})
        if (!limit->GetTwinData()) limit->CreateTwinData();
      copy->GetStart()->LinkTwin(partnerStart);
      copy->GetEnd()->LinkTwin(partnerEnd);
      for (KyrSubdBoundingVertex* limit :
           {copy->GetStart(), copy->GetEnd(), partnerStart, partnerEnd}) {
        auto* clv = dynamic_cast<KyrSubdConfusionLimitVertex*>(limit);
        if (clv && clv->GetSide() == -1 && clv->GetLimit())
          clv->GetLimit()->AlignWithContainer(1, 1);
      }
    } else if (KyrSubdIntersectionVertex* vertex = result->CastToIntersectionVertex()) {
      KyrSubdIntersectionVertex* copy = vertex->DuplicateOnEdge(this);
      KyrSubdVertex* twinVertex = vertex->GetTwin();
      KyrSubdIntersectionVertex* twin =
          twinVertex ? twinVertex->CastToIntersectionVertex() : nullptr;
      if (!copy || !twin) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* twinCopy = twin->DuplicateOnEdge(other);
      if (!twinCopy) KyrSubdBlockThrowInternalError();
      copy->LinkTwin(twinCopy);
      copy->SetTopoStatus(vertex->GetTopoStatus());
      copy->SetOrigin(vertex->GetOrigin());
      twinCopy->SetTopoStatus(twin->GetTopoStatus());
      twinCopy->SetOrigin(twin->GetOrigin());
      copies.Add(copy);
      copies.Add(twinCopy);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  // The copies are kept apart until the loop is over, because the loop reads the count of the
  // results at every turn and would otherwise duplicate its own copies. The originals stay in
  // front, followed by the copies.
  results->Concat(copies);
}

void KyrSubdBoundingEdge::ChangeResultToSolution(const KyrSubdArrayOccurenceP* results,
                                                 KyrSubdArrayOccurenceP* solutions) {
  if (!solutions) KyrSubdBlockThrowInternalError();
  if (!results) return;
  for (int i = 0; i < results->GetCount(); ++i) {
    KyrSubdOccurence* result = (*results)[i];
    if (!result) KyrSubdBlockThrowInternalError();
    // Each result is traced back through its projection records to the confused edges it came
    // from, and only those lying on this edge are taken. A result without records is skipped.
    KyrSubdArrayProjectionDataP* records = result->GetProjectionSources();
    if (!records) continue;
    for (int j = 0; j < records->GetCount(); ++j) {
      KyrSubdProjectionData* record = (*records)[j];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* confused = record->GetConfusedEdge();
      if (confused && confused->GetContainer() == this) solutions->Add(confused);
    }
  }
}

// ---- Cleaning ------------------------------------------------------------------------------

void KyrSubdBoundingEdge::DeleteNonCuttings(KyrSubdArrayConfusedEdgeP* keep) {
  // A null list keeps nothing, so every datum goes. The index moves only past kept data: with A,
  // B, C and B kept, A is cleaned at 0, B then stands at 0 and is passed, and C is cleaned at 1.
  int i = 0;
  while (i < DataCount(this)) {
    KyrSubdConfusedEdge* datum = DatumAt(this, i);
    if (keep && keep->Find(datum) >= 0) {
      ++i;
      continue;
    }
    _CleanConfusedEdge(datum);
    // The clean took the datum off the edge, so the same position holds the next one. A datum
    // that only gave its result vertex back is still there: it goes now, else the loop would
    // never end.
    if (i < DataCount(this) && (*GetIsoDimContents())[i] == datum) {
      datum->Destroy(nullptr);
      Collect(datum);
    }
  }
}

// The projection result decides what goes. A result edge that has other sources stays and only the
// datum is destroyed; a result edge that has this datum as its single source is destroyed itself;
// a result vertex is deleted, its connections passing to a copy if they must be kept. A datum with
// neither result is an internal error.
void KyrSubdBoundingEdge::_CleanConfusedEdge(KyrSubdConfusedEdge* datum) {
  if (!datum) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Every threshold of the clean is compared with this one level.
  const int level = LevelOf(configuration, "Orx_Versionning_Boolean_GarbageUsed");
  const bool chooseLevel = level >= KyrOrxVersionLevel_ChooseTouchDownSolution;

  // A datum without a confused partner first has its confusion ring merged with those of the other
  // confused edges of its class. This has to come before any of the destructions below, which need
  // the datum only to remove it.
  if (chooseLevel && !datum->GetConfusedEdge() && datum->GetClass()) {
    auto* model = dynamic_cast<KyrVqEdge*>(datum->GetClass());
    KyrSubdArrayMemEdgeP* occurrences = model ? &model->GetSubdEdges() : nullptr;
    // A null entry of the class is an internal error.
    for (int i = 0; occurrences && i < occurrences->GetCount(); ++i) {
      KyrSubdEdge* edge = (*occurrences)[i];
      if (!edge) KyrSubdBlockThrowInternalError();
      KyrSubdConfusedEdge* other = edge->CastToConfusedEdge();
      if (other && other != datum) KyrSubdConfusedEdge::MergeConfusionRings(datum, other);
    }
  }

  if (KyrSubdIntersectionEdge* result = datum->GetProjectionResultEdge()) {
    KyrSubdArrayProjectionDataP* sources = result->GetProjectionSources();
    // The result edge belongs to this datum alone only if it has exactly one record and that
    // record names the datum. An edge without any record does not qualify and is left in place.
    const bool onlyThis = sources && sources->GetCount() == 1 && (*sources)[0] &&
                          (*sources)[0]->GetConfusedEdge() == datum;
    if (!onlyThis) {
      datum->Destroy(nullptr);
      Collect(datum);
      return;
    }
    // The two end vertices and the multi-confused edges are dealt with while the result edge still
    // holds them, so all of this must stay ahead of its destruction.
    KyrSubdBoundingVertex* start = result->GetStart();
    KyrSubdBoundingVertex* last = result->GetEnd();
    if (!start || !last) KyrSubdBlockThrowInternalError();
    auto* model = dynamic_cast<KyrVqEdge*>(result->GetClass());
    int sign = 0;
    start->EvaluateTwinData(model, sign);
    last->EvaluateTwinData(model, sign);
    KyrSubdArrayVqEdgeP scratch(kScratchEdgesRoom);
    result->ApplyToEndVertices(&scratch);
    if (result->GetMultiConfused() == KyrSubdBooleanTrue && chooseLevel)
      result->DestroyMultiConfusedEdges();
    // The edge's own destruction takes the confused edges hanging on it.
    result->Destroy(nullptr);
    Collect(result);
    return;
  }

  KyrSubdIntersectionVertex* vertex = datum->GetProjectionResultVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* corners[4] = {nullptr, nullptr, nullptr, nullptr};
  KyrSubdVertex* links[2] = {nullptr, nullptr};
  bool kept = false;
  if (level >= KyrOrxVersionLevel_SmartProjection_KeepVertexSolutionsForConnection) {
    // All four corners are read, without stopping at the first one found, because each limit
    // present has to be moved to the copy later.
    for (int c = 0; c < 4; ++c) kept |= (corners[c] = vertex->GetSetConfusionLimit(c)) != nullptr;
  }
  if (level >= ConnectionLinksLevel()) {
    for (int s = 0; s < 2; ++s) {
      KyrSubdVertex* link = vertex->GetBoundingLink(s == 0 ? 1 : -1);
      if (link && IsLive(link)) kept |= (links[s] = link) != nullptr;
    }
  }
  // A copy is made only if there is something to keep and the vertex has a carrier to put it on.
  // Without a carrier the vertex goes with no replacement.
  KyrSubdEdge* carrier = kept ? vertex->GetCarrier() : nullptr;
  if (carrier) {
    KyrSubdIntersectionVertex* copy = vertex->DuplicateOnEdge(carrier);
    if (!copy) KyrSubdBlockThrowInternalError();
    for (int c = 0; c < 4; ++c) {
      if (!corners[c]) continue;
      // Each limit leaves the old vertex before the copy takes it, at the same corner, so that the
      // old vertex no longer holds it when it is isolated and deleted below.
      vertex->UnlinkConfusionLimit(c);
      copy->SetConfusionLimit(c, corners[c]);
    }
    for (KyrSubdVertex* link : links) {
      auto* bounding = link ? link->CastToBoundingVertex() : nullptr;
      if (bounding) vertex->TransferBoundingLink(copy, bounding);
    }
  }
  // The datum stops naming the vertex before the vertex is collected.
  KyrSubdArrayProjectionDataP* records = vertex->GetProjectionSources();
  bool recorded = false;
  for (int i = 0; records && i < records->GetCount(); ++i)
    recorded |= (*records)[i] && (*records)[i]->GetConfusedEdge() == datum;
  // The link is undone through the vertex when one of its records names the datum; otherwise only
  // the datum's own reference is cleared. The datum itself stays on the edge in both cases, and
  // DeleteNonCuttings removes it afterwards.
  if (recorded)
    vertex->UnlinkProjectionData(datum);
  else
    datum->SetProjectionResult(nullptr);
  vertex->ClearReportRing();
  vertex->IsolateAndDelete();
}
