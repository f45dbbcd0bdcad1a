// Homogenisation of the cuttings of a face: the fixed order of its steps, the forcing of closed
// cycles of cuttings on a face that is not marked, and the merging of coinciding vertices in the
// face.

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCastCache.h"
#include "KyrClusterizer.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_Posage_HomogenizeCuttings";
constexpr int kNeverReached = 32000;
constexpr short kFullLocation = 2;

bool CloserThanGaps(KyrSubdVertex* a, KyrSubdVertex* b, KyrVqVertex* ma, KyrVqVertex* mb,
                    double resolution) {
  // Each vertex's own point query: an intersection vertex has no curve of its own to evaluate.
  KyrMathPoint pa, pb;
  if (KyrError* error = a->GetMathPoint(pa)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = b->GetMathPoint(pb)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double d = 1.05 * std::max({resolution, ma->ComputeGap(), mb->ComputeGap()});
  return pa.SquareDistanceTo(pb) < d * d;
}

// The level from which the cuttings of a full loop count as marked: only an override sets it.
int FullLoopThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_ConsiderFullLoop");
    return forced != -2 ? forced : kNeverReached;
  });
}

bool FullLoopRule(int level, int operation) {
  return level >= FullLoopThreshold() && operation < 4;
}

KyrSubdIntersectionEdge* LiveCuttingAt(KyrSubdArrayOccurenceP& contents, int index) {
  KyrSubdOccurence* content = contents[index];
  KyrSubdIntersectionEdge* edge = content ? content->CastToIntersectionEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

}  // namespace

int KyrSubdFace::CuttingStepsLevel(KyrSubdParameters* parameters, const char* name) {
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

KyrVqVertex* KyrSubdFace::CuttingModelVertex(KyrSubdVertex* vertex) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  // The end of a confused edge (a confusion limit vertex) stands on the model vertex of its
  // limit.
  auto* model = KyrCachedCast<KyrVqVertex>(vertex->RetrieveClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

KyrVqEdge* KyrSubdFace::CuttingModelEdge(KyrSubdEdge* edge) {
  auto* model = edge ? KyrCachedCast<KyrVqEdge>(edge->GetClass()) : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

void KyrSubdFace::CollectCutting(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* created) {
  if (created) created->Remove(occurrence);
  occurrence->Isolate();
  AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// A face that is not marked is still homogenised as a whole when its cuttings close into one
// cycle, each made by a different neighbouring face: the neighbours cut the same contour, and it
// must come out as one network.
void KyrSubdFace::ForceClosedCycles() {
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  const int count = GetLowerDimContentsCount();
  if (!contents || count < 2) return;
  KyrClusterizer clusterizer(2 * count);
  HashTableAssocList ends(6 * count);
  std::unordered_set<const void*> modelEnds;
  for (int i = 0; i < count; ++i) {
    KyrSubdIntersectionEdge* edge = LiveCuttingAt(*contents, i);
    CuttingModelEdge(edge);
    KyrVqVertex* start = CuttingModelVertex(edge->GetStart());
    KyrVqVertex* end = CuttingModelVertex(edge->GetEnd());
    modelEnds.insert(start);
    modelEnds.insert(end);
    ends.AddAssoc(start, edge);
    ends.AddAssoc(end, edge);
    clusterizer.AddCouple(edge, start);
    clusterizer.AddCouple(edge, end);
  }
  // Where each content lies in the contents array. The clusters hold the cuttings and their
  // model vertices, which are cells of the model, never contents of the face: a vertex has no
  // place. A cutting's place is read from a table of the contents made once and checked against
  // the array (a content stands once in it), and looked for in the array when a homogenisation
  // moved it. A face with many cuttings has as many clusters: each place looked for anew was a
  // walk of the whole array.
  std::unordered_map<const void*, int> places;
  for (int i = 0; i < contents->GetCount(); ++i) places.emplace((*contents)[i], i);
  const auto placeOf = [&](void* element) {
    if (modelEnds.count(element) != 0) return -1;
    const auto found = places.find(element);
    if (found != places.end() && found->second < contents->GetCount() &&
        (*contents)[found->second] == static_cast<KyrSubdOccurence*>(element))
      return found->second;
    const int at = contents->Find(static_cast<KyrSubdOccurence*>(element));
    if (at >= 0) places[element] = at;
    return at;
  };
  // Whether every model vertex of the association table has two edges, asked again only when a
  // cluster added an association (the table holds every cutting's ends from the start).
  bool closed = true;
  bool closedKnown = false;
  for (int c = 0; c < clusterizer.GetNbClusters(); ++c) {
    KyrAdaptiveHashTable* cluster = clusterizer.GetCluster(c);
    KyrSubdArrayIntersectionEdgeP cycle(4);
    for (int k = 0; cluster && k < cluster->Size(); ++k) {
      void* element = cluster->Get(k);
      const int at = placeOf(element);
      if (at < 0) continue;
      KyrSubdIntersectionEdge* edge = LiveCuttingAt(*contents, at);
      cycle.Add(edge);
      if (ends.AddAssoc(CuttingModelVertex(edge->GetStart()), edge)) closedKnown = false;
      if (ends.AddAssoc(CuttingModelVertex(edge->GetEnd()), edge)) closedKnown = false;
    }
    if (!closedKnown) {
      closed = true;
      for (int k = 0; k < ends.Size() && closed; ++k) closed = ends.GetNbAssoc(ends.Get(k)) == 2;
      closedKnown = true;
    }
    KyrAdaptiveHashTable twinFaces;
    for (int k = 0; k < cycle.GetCount(); ++k) {
      KyrSubdIntersectionEdge* edge = cycle[k];
      if (!edge) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionEdge* twin = edge->GetInter();
      if (IsLive(twin)) twinFaces.Insert(twin->GetContainer());
    }
    if (closed && twinFaces.Size() == cycle.GetCount()) {
      HomogenizeEdgeSet(&cycle, KyrSubdBooleanFalse, nullptr, 1);
    }
  }
}

// The steps run in a fixed order, each on what the previous ones left: the cuttings to
// homogenise (E1) and the coupling merged curves (E2) are sorted out first, then the cuttings are
// made to agree with the boundary, with each other and with the merged curves, and the confused
// faces are cut by them. The point solutions of the loops are joined to the cuttings last, on
// every face.
void KyrSubdFace::HomogenizeCuttings() {
  const int8_t marked = _Homogenize;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  int level = CuttingStepsLevel(parameters, kLevelName);
  KyrSubdArrayOccurenceP* created = parameters->_CurrentOccurences;
  {
    if (marked != KyrSubdBooleanTrue) {
      if (level >= KyrOrxVersionLevel_Boolean_HomogenizeForce) ForceClosedCycles();
    } else {
      if (!_Class) KyrSubdBlockThrowInternalError();
      KyrSubdArrayIntersectionEdgeP cuttings(4);
      KyrSubdArrayIntersectionEdgeP merged(4);
      KyrSubdArrayFaceP confused(4);
      const int iso = GetIsoDimContentsCount();
      KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
      const int operation = parameters->_OperationType;
      level = CuttingStepsLevel(parameters, kLevelName);
      const bool fullLoop = FullLoopRule(level, operation);
      const bool compatible = operation == KyrSubdOperationCompatible;
      if (contents) {
        // Whether a cutting lies on a full loop only matters when the full-loop rule holds.
        const bool onFullLoop = fullLoop && GetContentsOnFullLoop() == KyrSubdBooleanTrue;
        // The contents change as cuttings are collected: they are walked as they were.
        KyrSubdArrayOccurenceP walk(GetLowerDimContentsCount());
        walk.Concat(*contents);
        for (int i = 0; i < walk.GetCount(); ++i) {
          KyrSubdIntersectionEdge* edge = LiveCuttingAt(walk, i);
          const KyrSubdBoolean coupling = edge->GetIsCouplingMergedCrv();
          if (coupling == KyrSubdBooleanTrue) {
            merged.Add(edge);
            continue;
          }
          if (coupling != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
          const KyrSubdBoolean own = edge->GetHomogenize();
          if (own != KyrSubdBooleanTrue && !compatible && !onFullLoop) {
            if (own != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
            continue;
          }
          const KyrSubdStatus status = edge->EliminateDegeneratedEdge();
          if (status == 1) {
            KyrVqEdge* model = CuttingModelEdge(edge);
            KyrSubdIntersectionEdge* first = nullptr;
            for (int k = 0; k < cuttings.GetCount() && !first; ++k) {
              if (!cuttings[k]) KyrSubdBlockThrowInternalError();
              if (cuttings[k]->GetClass() == model) first = cuttings[k];
            }
            if (first) {
              first->AbsorbConfusionLimit(edge, KyrSubdBooleanTrue);
              CollectCutting(edge, created);
            } else {
              cuttings.Add(edge);
            }
          } else if (status == 2) {
            edge->PropagateMultiConfused(KyrSubdBooleanTrue);
            edge->MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
            CuttingModelVertex(edge->GetStart())
                ->PropagateMultiConfusedOnCutting(KyrSubdBooleanTrue);
          } else {
            KyrSubdBlockThrowInternalError();
          }
        }
      }
      if (iso > 0) {
        KyrSubdArrayOccurenceP* faces = GetIsoDimContents();
        for (int i = 0; i < iso; ++i) {
          KyrSubdOccurence* content = (*faces)[i];
          if (!content) KyrSubdBlockThrowInternalError();
          if (content->IsFace() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
          auto* face = static_cast<KyrSubdFace*>(content);
          if (face->_Homogenize == KyrSubdBooleanTrue || compatible || fullLoop) confused.Add(face);
        }
      }
      if (cuttings.GetCount() > 0) HomogenizeOnConfusionLimits(this, &cuttings, nullptr);
      if (level >= KyrOrxVersionLevel_Boolean_NoHomogenizeWithConfusedFace &&
          cuttings.GetCount() > 0)
        RemoveCuttingsInConfusedFaces(this, &cuttings, &confused);
      if (cuttings.GetCount() > 1) {
        HomogenizeEdgeSet(&cuttings, KyrSubdBooleanFalse, nullptr, 0);
        if (level >= KyrOrxVersionLevel_HomogenizeCuttings_DestroySqueezedConfusedFaces)
          confused.CleanGarbage();
      }
      if (merged.GetCount() > 0) HomogenizeCouplingMergedCurves(this, &merged, &cuttings);
      if (confused.GetCount() > 0) SplitFlattenedConfusedFaces(confused, created);
      if (cuttings.GetCount() > 0 && confused.GetCount() > 0) {
        const KyrSubdBoolean changed = HomogenizeConfusedFaces(this, &cuttings, &confused);
        if (level >= KyrOrxVersionLevel_HomogenizeCuttings_DetectMissingFlattening &&
            changed == KyrSubdBooleanTrue)
          DetectMissingFlattening(&confused);
      }
      if (confused.GetCount() > 1) CheckConfusedFacesContact(this, &confused);
      if (compatible || fullLoop) MergeConfusedVerticesInFace();
    }
  }
  if (level < KyrOrxVersionLevel_Boolean_HomogenizeOnPoint) return;
  KyrSubdArrayOccurenceP points(2);
  // The point solutions are joined to the face's cuttings: a face without cuttings (most faces
  // of a large body, each boolean) has none to join them to, so that its loops are not read;
  // their definitions are expanded all the same, as the walk of their edges expands them.
  if (GetLowerDimContentsCount() == 0) KyrSubdFaceWalk::ExpandLoopDefinitions(_FaceDomains);
  if (GetLowerDimContentsCount() > 0) GetPointSolutionsOnLoops(points);
  const int count = GetLowerDimContentsCount();
  if (points.GetCount() == 0 || count == 0) return;
  KyrSubdArrayIntersectionEdgeP copy(count);
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    copy.Add(content ? content->CastToIntersectionEdge() : nullptr);
  }
  JoinPointSolutionsToEdges(parameters->_SoftwareConfiguration, &points, &copy);
  HomogenizeTouchedEdges(&copy);
  DisconnectTouchedEdges(&copy, created);
}

// A flattened confused face is cut along its own cuttings first; its pieces take its place in
// the set and in the caller's new occurrences.
void KyrSubdFace::SplitFlattenedConfusedFaces(KyrSubdArrayFaceP& confused,
                                              KyrSubdArrayOccurenceP* created) {
  KyrSubdArrayFaceP walk(confused.GetCount());
  walk.Concat(confused);
  for (int i = 0; i < walk.GetCount(); ++i) {
    KyrSubdFace* face = walk[i];
    if (!face) KyrSubdBlockThrowInternalError();
    if (face->_Flattened == 0) continue;
    auto* flattened = KyrCachedCast<KyrSubdConfusedFace>(face);
    if (!flattened) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP pieces(2);
    if (flattened->DisconnectContent(pieces) != KyrSubdStatusReplaced) continue;
    confused.Remove(face);
    const int index = created ? created->Find(face) : -1;
    if (index >= 0) created->RemoveByIndex(index);
    for (int k = 0; k < pieces.GetCount(); ++k) {
      KyrSubdOccurence* piece = pieces[k];
      if (!piece || piece->IsIE() == KyrSubdBooleanTrue) continue;
      auto* pieceFace = KyrCachedCast<KyrSubdFace>(piece);
      if (!pieceFace) KyrSubdBlockThrowInternalError();
      confused.Add(pieceFace);
      if (index >= 0) created->Add(piece);
    }
    face->Isolate();
    KyrSubdOccurence* dead = face;
    AddInGlobalGarbageCollectorOrDelete(dead);
  }
}

KyrSubdBoolean KyrSubdFace::GetContentsOnFullLoop() {
  KyrSubdArrayIntersectionEdgeP edges(GetLowerDimContentsCount());
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  for (int i = 0; i < GetLowerDimContentsCount(); ++i) edges.Add(LiveCuttingAt(*contents, i));
  return HasCuttingOnFullLoop(&edges);
}

// A model edge is on a full loop when one of its engine occurrences belongs to a loop located
// full, or, for an occurrence that lies on another edge, when that edge does.
KyrSubdBoolean KyrSubdFace::HasCuttingOnFullLoop(KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdIntersectionEdge* edge = (*edges)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    auto* model = KyrCachedCast<KyrVqEdge>(edge->GetClass());
    if (!model) continue;
    KyrSubdArrayMemEdgeP& uses = model->GetOccurences();
    for (int k = 0; k < uses.GetCount(); ++k) {
      KyrSubdEdge* use = uses[k];
      if (!IsLive(use) || use->IsIE() == KyrSubdBooleanTrue) continue;
      KyrVqEdgeDomain* domain = use->RetrieveEdgeDomain();
      if (!domain) {
        KyrSubdOccurence* holder = use->GetContainer();
        KyrSubdEdge* lying = holder ? holder->CastToEdge() : nullptr;
        if (IsLive(lying) && lying->IsIE() != KyrSubdBooleanTrue)
          domain = lying->RetrieveEdgeDomain();
      }
      if (domain && domain->GetLocation() == kFullLocation) return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

void KyrSubdFace::HomogenizeTouchedEdges(KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdIntersectionEdge* edge = (*edges)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    if (edge->IsTouched() == KyrSubdBooleanTrue) edge->HomogenizeCuttings();
  }
}

// Two vertices in the face that the confusion test cannot decide are taken as one when they lie
// closer than 1.05 times the largest of the resolution and their model vertices' gaps.
void KyrSubdFace::MergeConfusedVerticesInFace() {
  KyrSubdArrayOccurenceP vertices(5);
  GetVerticesInFace(vertices);
  const double resolution = GetFactoryResolution();
  for (int i = 0; i + 1 < vertices.GetCount(); ++i) {
    for (int j = i + 1; j < vertices.GetCount();) {
      auto* a = KyrCachedCast<KyrSubdVertex>(vertices[i]);
      auto* b = KyrCachedCast<KyrSubdVertex>(vertices[j]);
      KyrVqVertex* ma = CuttingModelVertex(a);
      KyrVqVertex* mb = CuttingModelVertex(b);
      if (!VerticesInFaceConfused(a, b, ma, mb, resolution)) {
        ++j;
        continue;
      }
      if (ma != mb) mb->Merge(ma, nullptr);
      vertices.RemoveByIndex(j);
      b->Isolate();
      KyrSubdOccurence* collected = b;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
}

bool KyrSubdFace::VerticesInFaceConfused(KyrSubdVertex* a, KyrSubdVertex* b, KyrVqVertex* ma,
                                         KyrVqVertex* mb, double resolution) {
  // The vertices' own confusion test first; vertices of other kinds leave it undecided.
  KyrSubdIntersectionVertex* va = a ? a->CastToIntersectionVertex() : nullptr;
  KyrSubdIntersectionVertex* vb = b ? b->CastToIntersectionVertex() : nullptr;
  const int answer = va && vb ? va->ComputeReportDistance(vb, -1.0) : -1;
  if (answer == 1) return true;
  if (answer != -1) return false;
  return CloserThanGaps(a, b, ma, mb, resolution);
}
