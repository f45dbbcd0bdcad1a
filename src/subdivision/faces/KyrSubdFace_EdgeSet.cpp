// Homogenisation of a set of cuttings of a face: pass after pass, every pair of cuttings that
// may cross is split at its mutual intersection and the pieces that became one edge are merged,
// until a pass makes no new cutting or the passes start to repeat themselves. Flattened
// duplicates absorb one another first, and the model edges whose curve runs back over itself
// are repaired at the end.

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCuttingPasses.h"
#include "KyrSubdCuttingsRunApart.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_Posage_HomogenizeCuttings";
constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kEdgeError = "TopObInTopoEdgeError_ERR_4528";
constexpr const char* kInaccurateContact = "TopObInTopoInaccurateContact_ERR_4527";
constexpr int kNeverReached = 32000;
constexpr int kBoxPretestMinimum = 8;
constexpr int kFlattenedOperation = 6;
constexpr int kProjectionOperation = 5;
constexpr int kCompatibleOperation = 11;

bool IsNotProvided(const KyrError& error) {
  auto* internal = dynamic_cast<const KyrTopObjInternalError*>(&error);
  return internal && internal->GetCode() == KyrTopObjInternalError::kNotProvided;
}

KyrSubdParameters* RequiredParameters() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The threshold from which a failed pair is reported through its model edges: the override of
// "Projection_WrongHomogenizeOfEdges" when one is set, else its exported constant.
int WrongHomogenizeThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Projection_WrongHomogenizeOfEdges");
    return forced != -2 ? forced : KyrOrxVersionLevel_Projection_WrongHomogenizeOfEdges;
  });
}

// The threshold from which a flattened cutting of a frozen model edge is left in place: the
// override of "Boolean_ConsiderFullLoop", or a level no configuration reaches.
int ConsiderFullLoopThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_ConsiderFullLoop");
    return forced != -2 ? forced : kNeverReached;
  });
}

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  Collect(occurrence);
}

KyrSubdIntersectionEdge* LiveEntry(KyrSubdArrayIntersectionEdgeP& set, int k) {
  KyrSubdIntersectionEdge* edge = set[k];
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

// The model edge of an engine occurrence as the public edge that lists hold; a cell that is
// no edge is an internal error.
KyrEdge* PublicEdgeOf(KyrSubdOccurence* occurrence) {
  KyrEdge* edge = dynamic_cast<KyrEdge*>(occurrence->GetClassItf());
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

// The first list of `lists` that holds the model edge of `occurrence`, with its 1-based
// position; nothing found leaves both empty.
void FindInLists(KyrListPtrListPOfKyrEdge* lists, KyrSubdOccurence* occurrence,
                 KyrListPtrKyrEdge*& list, int& position) {
  list = nullptr;
  position = 0;
  if (!lists || lists->Size() < 1) return;
  KyrEdge* edge = PublicEdgeOf(occurrence);
  for (int k = 1; k <= lists->Size(); ++k) {
    KyrListPtrKyrEdge* candidate = (*lists)[k];
    if (!candidate) KyrSubdBlockThrowInternalError();
    const int found = candidate->Locate(edge);
    if (found >= 1) {
      list = candidate;
      position = found;
      return;
    }
  }
}

// The UV box of a cutting on its face; none at any stage is an internal error.
KyrSubdBoundingBoxUV* BoxUVOf(KyrSubdIntersectionEdge* edge) {
  KyrSubdBoundingBox* box = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
  if (!uv) KyrSubdBlockThrowInternalError();
  return uv;
}

// The model edges behind the projection sources of `edge`, added to `edges` once each.
void AddProjectionModelEdges(KyrSubdIntersectionEdge* edge, KyrSubdArrayVqEdgeP& edges) {
  if (!KyrSubdOccurence::IsLive(edge)) return;
  KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources();
  const int n = records ? records->GetCount() : 0;
  for (int k = 0; k < n; ++k) {
    KyrSubdProjectionData* record = (*records)[k];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* source = record->GetConfusedEdge();
    if (!KyrSubdOccurence::IsLive(source)) continue;
    KyrSubdOccurence* container = source->GetContainer();
    if (!KyrSubdOccurence::IsLive(container)) continue;
    KyrSubdEdge* asEdge = container->CastToEdge();
    KyrVqEdge* model = asEdge ? asEdge->GetVqEdge() : nullptr;
    if (model && edges.Find(model) < 0) edges.Add(model);
  }
}

// The error shown for a pair the engine could not homogenise: the model edges involved, in
// wires of a new body, located by one diagnosis. Null when no model edge is known.
KyrTopOpInError* DiagnosedPairError(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b,
                                    KyrSoftwareConfiguration* configuration) {
  KyrSubdArrayVqEdgeP edges(2);
  AddProjectionModelEdges(a, edges);
  AddProjectionModelEdges(b, edges);
  if (edges.GetCount() == 0) return nullptr;

  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* body = factory->CreateBody(0, "KyrSubdFace::HomogenizeEdgeSet", __FILE__, __LINE__);
  if (!body || !KyrOrxTopologyImpl::GetImplementVqBody(body)) KyrSubdBlockThrowInternalError();
  KyrTopData data(configuration);
  KyrListPtrKyrCell cells;
  for (int k = 0; k < edges.GetCount(); ++k) {
    if (!edges[k]) KyrSubdBlockThrowInternalError();
    cells.Append(static_cast<KyrCell*>(edges[k]->GetInterface()));
  }
  KyrRawCollint orientations;
  KyrListPtrKyrDomain created;
  if (KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(body, cells, orientations, &created, data)) {
    tool->RequireInverseCache();
    tool->Run();
    tool->Release();
  }
  KyrListPtrKyrBody locations;
  locations.Append(body);
  const char* key = edges.GetCount() == 1 ? kEdgeError : kInaccurateContact;
  auto* error = new KyrTopOpInError(key, kCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(key, kCatalog);
  diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
  error->AddDiagnosis(diagnosis);
  return error;
}

// What one call of HomogenizeEdgeSet shares with the homogenisation of each of its pairs.
struct EdgeSetRun {
  KyrSubdArrayIntersectionEdgeP* set = nullptr;
  KyrSubdArrayIntersectionEdgeP* fresh = nullptr;
  KyrSubdBoolean homogenizeFlattened = KyrSubdBooleanFalse;
  KyrListPtrListPOfKyrEdge* lists = nullptr;
  unsigned char force = 0;
  KyrSoftwareConfiguration* configuration = nullptr;
  int level = 0;
  int operation = -1;
  double resolution = 0.0;
  KyrSubdStatus status = KyrSubdStatusError;
  bool homogenizedOnce = false;
  // The first cutting of the pair being homogenised, for the clean-up after a failure.
  KyrSubdIntersectionEdge* current = nullptr;
  // The pairs whose homogenisation gave both cuttings back whole (no piece matched, a single
  // piece on each side, A not replaced), smaller address first. When pieces rejoin the set at
  // once, such a pair comes round again in the same pass and would give the same answer for
  // ever; it is homogenised once. A cutting that leaves the set leaves its pairs here too, so
  // that an engine object made later at its address is not taken for it.
  std::set<std::pair<const void*, const void*>> returnedWhole;
};

std::pair<const void*, const void*> PairKey(const KyrSubdIntersectionEdge* a,
                                            const KyrSubdIntersectionEdge* b) {
  return a < b ? std::make_pair<const void*, const void*>(a, b)
               : std::make_pair<const void*, const void*>(b, a);
}

void ForgetPairsOf(EdgeSetRun& run, const KyrSubdIntersectionEdge* edge) {
  for (auto it = run.returnedWhole.begin(); it != run.returnedWhole.end();)
    it = it->first == edge || it->second == edge ? run.returnedWhole.erase(it) : std::next(it);
}

// The tolerance within which a piece collapsed onto another is eliminated, from the gaps of its
// two model vertices.
double CollapseTolerance(const EdgeSetRun& run, KyrVqVertex* first, KyrVqVertex* second) {
  const double gap = std::max(first->ComputeGap(), second->ComputeGap());
  const double r = run.resolution;
  double tolerance = 2.0 * std::max(r, gap);
  if (run.level >= KyrOrxVersionLevel_Projection_GapOver100Resolution) {
    if (gap >= 100.0 * r)
      tolerance = gap;
    else if (tolerance > 100.0 * r)
      tolerance = 99.0 * r;
  }
  return tolerance;
}

// A piece that collapsed onto another piece of `pieces`: both are eliminated and their model
// vertices merged. Answers whether a collapse was met.
bool RepairCollapse(const EdgeSetRun& run, KyrSubdEdge* piece, KyrSubdArrayOccurenceP& pieces,
                    bool checkLive) {
  bool met = false;
  for (int k = 0; k < pieces.GetCount(); ++k) {
    KyrSubdOccurence* entry = pieces[k];
    if (!entry || (checkLive && !KyrSubdOccurence::IsLive(entry))) KyrSubdBlockThrowInternalError();
    if (entry == piece) continue;
    KyrSubdEdge* other = entry->CastToEdge();
    if (!other) KyrSubdBlockThrowInternalError();
    if (piece->DetectLogicalFlatten(other) != KyrSubdBooleanTrue) continue;
    auto* first = dynamic_cast<KyrVqVertex*>(piece->GetStartClass());
    auto* second = dynamic_cast<KyrVqVertex*>(piece->GetEndClass());
    if (!first || !second) KyrSubdBlockThrowInternalError();
    if (first == second) {
      met = true;
      continue;
    }
    const double tolerance = CollapseTolerance(run, first, second);
    const KyrSubdStatus own = piece->EliminateDegeneratedEdge(tolerance);
    const KyrSubdStatus others = other->EliminateDegeneratedEdge(tolerance);
    if (own == KyrSubdStatusReplaced && others == KyrSubdStatusReplaced) {
      first->Merge(second, nullptr);
      met = true;
    }
  }
  return met;
}

// The twins of two matched pieces are absorbed on their common face.
void AbsorbTwins(const EdgeSetRun& run, KyrSubdEdge* twinA, KyrSubdEdge* twinB) {
  KyrSubdArrayFaceP facesA(2), facesB(2);
  KyrSubdFace* a1 = twinA->RetrieveContainerFace(&facesA);
  if (facesA.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdFace* a2 = facesA.GetCount() == 1 ? facesA[0] : nullptr;
  KyrSubdFace* b1 = twinB->RetrieveContainerFace(&facesB);
  if (facesB.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdFace* b2 = facesB.GetCount() == 1 ? facesB[0] : nullptr;
  auto meets = [&](KyrSubdFace* f) { return f && (f == b1 || f == b2); };
  KyrSubdFace* common = meets(a1) ? a1 : meets(a2) ? a2 : nullptr;

  KyrSubdEdge* kept = nullptr;
  KyrSubdEdge* other = nullptr;
  if (twinA->GetContainer() == common) {
    kept = twinA;
    other = twinB;
  } else if (twinB->GetContainer() == common) {
    kept = twinB;
    other = twinA;
  }
  if (kept && run.level >= KyrOrxVersionLevel_Extremum_SemiErasedCLE) {
    KyrSubdIntersectionEdge* asIE = kept->CastToIntersectionEdge();
    if (asIE && asIE->GetAnyConfusionLimit(nullptr) == KyrSubdBooleanTrue) kept = nullptr;
  }
  KyrSubdEdge* absorbing = nullptr;
  if (other && !other->GetContainer()) {
    if (KyrSubdEdge* confused = other->GetConfusedEdge()) {
      if (confused->RetrieveContainerFace(nullptr) == common) {
        absorbing = confused;
      } else if (confused->IsCE() == KyrSubdBooleanTrue) {
        KyrSubdConfusedEdge* zone = confused->CastToConfusedEdge();
        KyrSubdEdge* report = zone ? zone->GetReport() : nullptr;
        if (report && report->RetrieveContainerFace(nullptr) == common) absorbing = report;
      }
    }
  }
  if (absorbing && kept && common) absorbing->AbsorbHomogenizedCutting(0, kept);
}

// Replaces, in the list that held the model edge of a split cutting, that edge by the model
// edges of its pieces.
void ReplaceInList(KyrListPtrKyrEdge* list, int position, KyrSubdArrayOccurenceP& pieces) {
  if (!list) return;
  if (pieces.GetCount() == 0 || position < 1) KyrSubdBlockThrowInternalError();
  list->RemovePosition(position);
  for (int k = 0; k < pieces.GetCount(); ++k) {
    KyrSubdOccurence* piece = pieces[k];
    if (!KyrSubdOccurence::IsLive(piece)) KyrSubdBlockThrowInternalError();
    list->Append(PublicEdgeOf(piece));
  }
}

KyrSubdIntersectionEdge* LiveEntryOf(KyrSubdOccurence* occurrence) {
  KyrSubdIntersectionEdge* edge =
      KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToIntersectionEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

// The homogenisation of the pair (S[i], S[j]). Answers whether the pair was split; its pieces
// are then in N, or already in S at the level that reintegrates them at once.
bool HomogenizePair(EdgeSetRun& run, int i, int j) {
  KyrSubdArrayIntersectionEdgeP& set = *run.set;
  KyrSubdIntersectionEdge* a = set[i];
  KyrSubdIntersectionEdge* b = set[j];
  if (!b->GetClass()) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP piecesA(1), piecesB(1);

  KyrListPtrKyrEdge* listA = nullptr;
  KyrListPtrKyrEdge* listB = nullptr;
  int posA = 0, posB = 0;
  FindInLists(run.lists, b, listB, posB);
  FindInLists(run.lists, a, listA, posA);

  KyrSubdBoolean done = KyrSubdBooleanFalse;
  try {
    KyrSubdOccurence* other = b;
    done = a->Homogenize(&other, &run.status, &piecesA, &piecesB, run.force);
  } catch (KyrError& error) {
    if (IsNotProvided(error)) throw;
    KyrTopOpInError* diagnosed = nullptr;
    if (run.level >= WrongHomogenizeThreshold())
      diagnosed = DiagnosedPairError(a, b, run.configuration);
    if (run.level >= kNeverReached && run.status == KyrSubdStatusReplaced) {
      IsolateAndCollect(a);
      run.status = KyrSubdStatusError;
    }
    if (diagnosed) {
      error.Flush();
      std::unique_ptr<KyrTopOpInError> owned(diagnosed);
      throw KyrTopOpInError(*owned);
    }
    throw;
  }
  if (done != KyrSubdBooleanTrue && done != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  if (done == KyrSubdBooleanFalse) return false;

  run.homogenizedOnce = true;
  const int sizeA = piecesA.GetCount();
  const int sizeB = piecesB.GetCount();
  const bool keepMatchedA =
      run.level >= KyrOrxVersionLevel_Posage_HomogenizeCuttings
          ? run.homogenizeFlattened == KyrSubdBooleanTrue
          : (run.operation == kProjectionOperation || run.operation == kFlattenedOperation);
  bool matched = false;
  int k = 0;
  while (k < piecesA.GetCount()) {
    KyrSubdOccurence* p = piecesA[k];
    if (!KyrSubdOccurence::IsLive(p)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* piece = p->CastToEdge();
    if (!piece) KyrSubdBlockThrowInternalError();
    bool found = false;
    for (int m = 0; m < piecesB.GetCount(); ++m) {
      KyrSubdOccurence* q = piecesB[m];
      if (!KyrSubdOccurence::IsLive(q)) KyrSubdBlockThrowInternalError();
      if (!p->GetClass() || !q->GetClass()) KyrSubdBlockThrowInternalError();
      if (p->GetClass() != q->GetClass()) continue;
      KyrSubdEdge* partner = q->CastToEdge();
      if (!partner) KyrSubdBlockThrowInternalError();
      matched = found = true;
      piecesB.RemoveByIndex(m);
      if (!keepMatchedA) piecesA.RemoveByIndex(k);
      KyrSubdEdge* twinA = piece->GetInter();
      KyrSubdEdge* twinB = partner->GetInter();
      try {
        piece->AbsorbHomogenizedCutting(0, partner);
      } catch (KyrError& error) {
        if (!IsNotProvided(error) && run.status == KyrSubdStatusReplaced) {
          IsolateAndCollect(a);
          run.status = KyrSubdStatusError;
        }
        throw;
      }
      if (run.level >= KyrOrxVersionLevel_Intersection_Homogenize2Sides && twinA && twinB)
        AbsorbTwins(run, twinA, twinB);
      break;
    }
    // A piece that collapsed onto another piece of A, else of B, is eliminated.
    if (!RepairCollapse(run, piece, piecesA, false)) RepairCollapse(run, piece, piecesB, true);
    if (!found) ++k;
  }

  if (listA) ReplaceInList(listA, posA, piecesA);
  if (listB) ReplaceInList(listB, posB, piecesB);

  // When the engine replaced A by its pieces, A itself goes; a side that kept a single piece
  // then enters the new cuttings through that piece.
  const bool replaced = run.status == KyrSubdStatusReplaced;
  if (replaced) {
    IsolateAndCollect(a);
    run.status = KyrSubdStatusError;
  }
  KyrSubdArrayIntersectionEdgeP& fresh = *run.fresh;
  auto addAll = [&](KyrSubdArrayOccurenceP& pieces) {
    for (int m = 0; m < pieces.GetCount(); ++m) fresh.Add(LiveEntryOf(pieces[m]));
  };
  if (matched) {
    addAll(piecesA);
    addAll(piecesB);
  } else if (sizeA >= 1 && sizeB >= 1) {
    // A side that kept a single piece enters as the cutting itself; A once released enters
    // through that piece.
    if (sizeA == 1)
      fresh.Add(replaced ? LiveEntryOf(piecesA[0]) : a);
    else
      addAll(piecesA);
    if (sizeB == 1)
      fresh.Add(b);
    else
      addAll(piecesB);
  }
  // A and B re-enter the set as themselves only where no piece matched and their side kept a
  // single piece.
  const bool unmatched = !matched && sizeA >= 1 && sizeB >= 1;
  const bool aReenters = unmatched && sizeA == 1 && !replaced;
  const bool bReenters = unmatched && sizeB == 1;
  if (!aReenters) ForgetPairsOf(run, a);
  if (!bReenters) ForgetPairsOf(run, b);
  if (aReenters && bReenters) run.returnedWhole.insert(PairKey(a, b));

  set.RemoveByIndex(i);
  set.RemoveByIndex(j - 1);
  if (run.level >= KyrOrxVersionLevel_HomgenizeCuttings_ReintegrateImmediately) {
    set.Concat(fresh);
    fresh.RemoveAllFrom(0);
  }
  return true;
}

// The box pre-test of a pass: one flag per cutting of S, set when a corner of its UV box has
// an unreliable tolerance, and the largest reliable corner tolerance of the pass.
void BoxPretest(KyrSubdArrayIntersectionEdgeP& set, std::vector<unsigned char>& flags,
                double& margin) {
  flags.assign(set.GetCount(), 0);
  margin = 0.0;
  for (int k = 0; k < set.GetCount(); ++k) {
    KyrSubdIntersectionEdge* edge = set[k];
    if (!edge) KyrSubdBlockThrowInternalError();
    double tolerances[4];
    int flagsA[4], flagsB[4];
    BoxUVOf(edge)->GetCornerTolerances(tolerances, flagsA, flagsB);
    for (int c = 0; c < 4; ++c) {
      if (!flagsA[c] && !flagsB[c])
        margin = std::max(margin, tolerances[c]);
      else
        flags[k] = 1;
    }
  }
}

// Takes `edge`, a tangent duplicate, out of the set at `position`, and destroys it when its
// twin could go.
void EliminateDuplicate(KyrSubdArrayIntersectionEdgeP& set, int position,
                        KyrSubdIntersectionEdge* edge) {
  set.RemoveByIndex(position);
  KyrSubdArrayVqEdgeP touched(3);
  if (edge->ReleaseInter(&touched) != KyrSubdStatusReplaced) return;
  edge->Destroy(nullptr);
  Collect(edge);
  for (int k = 0; k < touched.GetCount(); ++k) {
    if (!touched[k]) KyrSubdBlockThrowInternalError();
    touched[k]->CalculateTouched();
  }
}

// The merges of vertices that repair a model edge whose curve runs back over itself.
void RepairInvalidCurves(KyrSubdArrayIntersectionEdgeP& flattened, double resolution,
                         KyrSoftwareConfiguration* configuration) {
  for (int k = 0; k < flattened.GetCount(); ++k) {
    KyrSubdIntersectionEdge* edge = flattened[k];
    if (!KyrSubdOccurence::IsLive(edge)) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) continue;
    KyrEdgeCurve* curve = model->GetCurve();
    if (!curve) KyrSubdBlockThrowInternalError();
    KyrEdgeCurveIterator walk(curve, 1);
    walk.SetRepetitions(1);
    KyrHashTableWithIntAssoc seen;
    bool invalid = false;
    short orientation = 1;
    while (KyrCurve* leaf = walk.Next(&orientation)) {
      int32_t recorded = 0;
      if (seen.LocateItem(leaf, &recorded) >= 0) {
        if (recorded != orientation) {
          invalid = true;
          break;
        }
        continue;
      }
      seen.Insert(leaf, orientation);
    }
    if (!invalid) continue;
    KyrVqVertex* first = nullptr;
    KyrVqVertex* second = nullptr;
    model->GetVerticesImpl(&first, &second);
    if (!first || !second) KyrSubdBlockThrowInternalError();
    if (first->MinDistanceTo(second) >= 100.0 * resolution) KyrSubdBlockThrowInternalError();
    first->Merge(second, configuration);
  }
}

}  // namespace

// A period needs twice as many passes: fewer are refused before any bound is read.
bool KyrSubdCuttingPassesRepeat(KyrSubdArrayIntersectionEdgeP& history, KyrSubdArrayInt& bounds,
                                int p) {
  const int n = bounds.GetCount();
  if (p < 1 || n < 2 * p) KyrSubdBlockThrowInternalError();
  auto startOf = [&](int k) { return k == 0 ? 0 : bounds[k - 1]; };
  for (int j = 1; j <= p; ++j) {
    const int newer = n - j;
    const int older = n - j - p;
    const int newStart = startOf(newer), newEnd = bounds[newer];
    const int oldStart = startOf(older), oldEnd = bounds[older];
    if (oldStart < 0 || oldStart > oldEnd || newStart > newEnd || oldEnd > newStart)
      KyrSubdBlockThrowInternalError();
    if (newEnd - newStart != oldEnd - oldStart) return false;
    for (int k = oldStart; k < oldEnd; ++k) {
      bool found = false;
      for (int m = newStart; m < newEnd && !found; ++m) found = history[m] == history[k];
      if (!found) return false;
    }
  }
  return true;
}

void KyrSubdFace::HomogenizeEdgeSet(KyrSubdArrayIntersectionEdgeP* edges,
                                    KyrSubdBoolean homogenizeFlattened,
                                    KyrListPtrListPOfKyrEdge* lists, unsigned char force) {
  if (!edges) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  EdgeSetRun run;
  run.set = edges;
  run.homogenizeFlattened = homogenizeFlattened;
  run.lists = lists;
  run.force = force;
  run.configuration = parameters->_SoftwareConfiguration;
  run.level = LevelOf(run.configuration, kLevelName);
  run.operation = static_cast<int>(parameters->_OperationType);
  const int level = run.level;
  const bool skipOld = level >= KyrOrxVersionLevel_HomgenizeCuttings_SkipCuttingsDefNotIntersecting;
  const bool reintegrate = level >= KyrOrxVersionLevel_HomgenizeCuttings_ReintegrateImmediately;
  const bool newer = level >= KyrOrxVersionLevel_Posage_HomogenizeCuttings;
  // Whether tangent duplicates are sought with the test of cutting edges at their common vertex
  // is the session's choice.
  const KyrSubdBoolean tangencyOption = parameters->_TangencyCuttingEdgeTest;

  KyrSubdArrayIntersectionEdgeP flattened(4);
  KyrSubdArrayIntersectionEdgeP fresh(4);
  KyrSubdArrayIntersectionEdgeP history(4);
  KyrSubdArrayInt bounds(3);
  std::unique_ptr<KyrAdaptiveHashTable> previous;
  run.fresh = &fresh;
  KyrSubdArrayIntersectionEdgeP& set = *edges;
  run.resolution = GetFactoryResolution();

  try {
    for (;;) {
      if (fresh.GetCount() > 0) {
        const bool hadHistory = history.GetCount() > 0;
        history.Concat(fresh);
        bounds.Add(history.GetCount());
        if (hadHistory) {
          if (bounds.GetCount() < 2) KyrSubdBlockThrowInternalError();
          bool oscillates = KyrSubdCuttingPassesRepeat(history, bounds, 1);
          if (!oscillates && bounds.GetCount() >= 4)
            oscillates = KyrSubdCuttingPassesRepeat(history, bounds, 2);
          if (oscillates) break;
        }
        if (skipOld) {
          if (!previous) previous = std::make_unique<KyrAdaptiveHashTable>(set.GetCount());
          previous->RemoveAll();
          for (int k = 0; k < fresh.GetCount(); ++k) {
            if (!fresh[k]) KyrSubdBlockThrowInternalError();
            previous->Insert(fresh[k]);
          }
        }
        if (!reintegrate) {
          set.Concat(fresh);
          fresh.RemoveAllFrom(0);
        }
        RemoveDegeneratedCuttings(this, edges);
      }

      AbsorbFlattenedCuttings(edges, &flattened, lists);
      if (level >= KyrOrxVersionLevel_HomogenizeCuttings_DestroySqueezedConfusedFaces)
        ReportSqueezedConfusedFaces(edges);
      std::vector<unsigned char> flags;
      double margin = 0.0;
      const bool pretest = level >= KyrOrxVersionLevel_HomgenizeCuttings_BoundingBoxPerf &&
                           set.GetCount() > kBoxPretestMinimum;
      if (pretest) BoxPretest(set, flags, margin);

      int i = 0;
      while (i < set.GetCount()) {
        KyrSubdIntersectionEdge* a = LiveEntry(set, i);
        if (!a->GetClass()) KyrSubdBlockThrowInternalError();
        bool pairDone = false;
        bool aEliminated = false;
        int j = i + 1;
        while (j < set.GetCount()) {
          KyrSubdIntersectionEdge* b = LiveEntry(set, j);
          run.status = KyrSubdStatusError;
          if (previous && !previous->Locate(a) && !previous->Locate(b)) {
            ++j;
            continue;
          }
          // Pieces rejoin the set at once and the pass is the only one: a pair that came back
          // whole is not homogenised again (the passes' repetition test bounds the older road).
          if (reintegrate && run.returnedWhole.count(PairKey(a, b))) {
            ++j;
            continue;
          }
          if (a->SharesLimitFace(b) == KyrSubdBooleanTrue) {
            ++j;
            continue;
          }
          if (!newer) {
            if (a->DetectLogicalFlatten(b) != KyrSubdBooleanFalse &&
                run.operation != kFlattenedOperation) {
              ++j;
              continue;
            }
          } else if (homogenizeFlattened == KyrSubdBooleanFalse &&
                     a->DetectLogicalFlatten(b) == KyrSubdBooleanTrue) {
            ++j;
            continue;
          }
          KyrSubdBoundingBoxUV* boxA = BoxUVOf(a);
          KyrSubdBoundingBoxUV* boxB = BoxUVOf(b);
          bool overlap;
          if (!pretest)
            overlap = boxA->IsIntersecting(boxB) == KyrSubdBooleanTrue;
          else
            overlap = (i < static_cast<int>(flags.size()) && flags[i]) ||
                      boxA->IsIntersectingWithTolerance(boxB, margin) == KyrSubdBooleanTrue;
          if (!overlap) {
            ++j;
            continue;
          }
          bool testTangency = !newer || homogenizeFlattened == KyrSubdBooleanFalse;
          if (testTangency && newer && run.operation == kCompatibleOperation)
            testTangency = !b->RetrieveProjectedOccurence() && !a->RetrieveProjectedOccurence();
          if (testTangency) {
            KyrSubdEdge* drop = nullptr;
            if (b->IsTangentTo(a, tangencyOption, KyrSubdBooleanTrue, &drop) ==
                KyrSubdBooleanFalse) {
              if (!drop) {
                ++j;
                continue;
              }
              if (drop == b) {
                ForgetPairsOf(run, b);
                EliminateDuplicate(set, j, b);
                continue;
              }
              if (drop != a) KyrSubdBlockThrowInternalError();
              aEliminated = true;
              ForgetPairsOf(run, a);
              EliminateDuplicate(set, i, a);
              break;
            }
          }
          run.current = a;
          if (!HomogenizePair(run, i, j)) {
            ++j;
            continue;
          }
          pairDone = true;
          break;
        }
        if (!pairDone && !aEliminated) ++i;
      }
      if (fresh.GetCount() == 0) break;
    }

    if (run.homogenizedOnce)
      AbsorbFlattenedCuttings(edges, &flattened, level >= kNeverReached ? lists : nullptr);
    if (level >= KyrOrxVersionLevel_HybIntersect_FixInvalidCurve) {
      RepairInvalidCurves(flattened, run.resolution, run.configuration);
      set.CleanGarbage();
    }
  } catch (KyrError& error) {
    // A first cutting that the engine replaced by its pieces before the failure is released
    // here, below the level at which the pair releases it itself.
    if (!IsNotProvided(error) && run.status == KyrSubdStatusReplaced && level < kNeverReached &&
        KyrSubdOccurence::IsLive(run.current)) {
      IsolateAndCollect(run.current);
      run.status = KyrSubdStatusError;
    }
    throw;
  }
}

void KyrSubdFace::RemoveDegeneratedCuttings(KyrSubdFace*, KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges || edges->GetCount() == 0) return;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const int level = LevelOf(parameters ? parameters->_SoftwareConfiguration : nullptr, kLevelName);
  const bool closed = level >= KyrOrxVersionLevel_Projection_ClosedResult;
  int k = 0;
  while (k < edges->GetCount()) {
    KyrSubdIntersectionEdge* edge = (*edges)[k];
    if (!edge) KyrSubdBlockThrowInternalError();
    bool remove;
    if (closed) {
      remove = edge->HasCommonExtremities() == KyrSubdBooleanTrue;
    } else {
      const KyrSubdStatus status = edge->EliminateDegeneratedEdge();
      if (status != KyrSubdStatusKept && status != KyrSubdStatusReplaced)
        KyrSubdBlockThrowInternalError();
      remove = status == KyrSubdStatusReplaced;
    }
    if (remove)
      edges->RemoveByIndex(k);
    else
      ++k;
  }
}

void KyrSubdFace::AbsorbFlattenedCuttings(KyrSubdArrayIntersectionEdgeP* edges,
                                          KyrSubdArrayIntersectionEdgeP* flattened,
                                          KyrListPtrListPOfKyrEdge* lists) {
  if (!flattened) {
    KyrOrxnull();
    return;
  }
  if (!edges || edges->GetCount() == 0) return;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const int general = LevelOf(parameters ? parameters->_SoftwareConfiguration : nullptr, "");
  const bool keepFrozen = general >= ConsiderFullLoopThreshold();
  KyrSubdArrayIntersectionEdgeP& set = *edges;

  int i = 0;
  while (i < set.GetCount()) {
    KyrSubdIntersectionEdge* a = LiveEntry(set, i);
    KyrVqCell* classA = a->GetClass();
    if (!classA) KyrSubdBlockThrowInternalError();
    bool absorbed = false;
    for (int j = i + 1; j < set.GetCount() && !absorbed; ++j) {
      KyrSubdIntersectionEdge* b = set[j];
      if (!KyrSubdOccurence::IsLive(b)) KyrSubdBlockThrowInternalError();
      if (a->DetectLogicalFlatten(b) != KyrSubdBooleanTrue) continue;
      if (a->GetStartClass() == a->GetEndClass()) continue;
      // The two halves of a closed curve cut at one point join the same two vertices along
      // either side of the curve: flattening one onto the other would fold the curve.
      if (KyrSubdCuttingsRunApart(a, b)) continue;
      KyrVqCell* classB = b->GetClass();
      if (!classB) KyrSubdBlockThrowInternalError();
      if (classB != classA) {
        if (keepFrozen && classB->IsFrozen()) continue;
        KyrListPtrKyrEdge* list = nullptr;
        int position = 0;
        FindInLists(lists, b, list, position);
        KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
        if (!a->GeometricalFlatten(b, KyrSubdBooleanFalse, diagnostic, nullptr)) continue;
        if (flattened->Find(a) < 0) flattened->Add(a);
        if (list) {
          if (position < 1) KyrSubdBlockThrowInternalError();
          list->RemovePosition(position);
          list->Append(PublicEdgeOf(a));
        }
      }
      a->AbsorbHomogenizedCutting(0, b);
      set.RemoveByIndex(j);
      absorbed = true;
    }
    if (!absorbed) ++i;
  }
}
