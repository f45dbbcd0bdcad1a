// The interior disconnection of a face: a face that nothing cuts is cleaned and kept; a cut face
// fills a decomposition graph, which builds the result faces; the results lose their degenerate
// edges and the face's vertices in face are disposed of.

#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrDynBooleanSharedFaceSubdData.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnSurface.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdCuttingIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraph.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVoBContactCheck.h"
#include "KyrVoBContactRecording.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

constexpr const char* kLucarneName = "Orx_Versionning_Compatible_Lucarne";
constexpr unsigned kSeveralContents = 0x20001;
constexpr unsigned kImpasse = 0x20004;
constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kImpossibleCut = "TopObInBoolImpossibleCut_ERR_4512";

// The level from which the ends of loop edges degenerate within the resolution are merged
// before a kept face is cleaned: the override of "Healer_EdgeDegeneration", else its constant.
int HealerEdgeDegenerationLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Healer_EdgeDegeneration");
    return forced != -2 ? forced : KyrOrxVersionLevel_Healer_EdgeDegeneration;
  });
}

int FullLoopThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_ConsiderFullLoop");
    return forced != -2 ? forced : 32000;
  });
}

// The operation kind of the parameters, restored when the disconnection ends in any way.
struct KindRestore {
  KyrSubdParameters* parameters;
  KyrSubdOperation kind;
  ~KindRestore() { parameters->_OperationType = kind; }
};

// The first pass over the confused contents: outside the healer a flattened content whose
// partner is flattened too is disconnected on its own; the healer destroys the degenerate edges
// of each content and of its partner, which must keep as many edges, and asks the content
// whether it stays. A content that goes is isolated and collected.
void TreatConfusedContentsFirst(KyrSubdFace* face, int kind) {
  std::vector<KyrSubdFace*> contents;
  for (int i = 0; i < face->GetIsoDimContentsCount(); ++i) {
    auto* content = KyrCachedCast<KyrSubdFace>((*face->GetIsoDimContents())[i]);
    if (!content) KyrSubdBlockThrowInternalError();
    contents.push_back(content);
  }
  for (KyrSubdFace* content : contents) {
    if (!KyrSubdOccurence::IsLive(content)) KyrSubdBlockThrowInternalError();
    KyrSubdStatus status = KyrSubdStatusKept;
    if (kind != 8) {
      KyrSubdFace* partner = content->GetConfusedFace();
      if (content->GetFlattened() != 0 && partner && partner->GetFlattened() != 0) {
        auto* confused = KyrCachedCast<KyrSubdConfusedFace>(content);
        if (!confused) KyrSubdBlockThrowInternalError();
        KyrSubdArrayOccurenceP pieces(2);
        status = confused->DisconnectContent(pieces);
      }
    } else {
      KyrSubdArrayEdgeP kept(10), multiConfused(10);
      content->DestroyDegeneratedEdges(&kept, &multiConfused);
      const int count = kept.GetCount();
      KyrSubdFace* partner = content->GetConfusedFace();
      if (partner && partner->IsCF() == KyrSubdBooleanTrue) {
        KyrSubdArrayEdgeP partnerKept(10), partnerMulti(10);
        partner->DestroyDegeneratedEdges(&partnerKept, &partnerMulti);
        if (partnerKept.GetCount() != count) KyrSubdBlockThrowInternalError();
        if (count == 0) {
          // Isolating the partner drops the link both ways.
          partner->Isolate();
          KyrSubdOccurence* dead = partner;
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
        }
      }
      status =
          count > 0 ? content->HealingPostTreatment(KyrSubdBooleanFalse) : KyrSubdStatusReplaced;
    }
    if (status == KyrSubdStatusReplaced) {
      content->Isolate();
      KyrSubdOccurence* dead = content;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  }
}

// The point where the other operand only touches a face that nothing cuts (a corner standing on
// it, a ball resting on it) stays in the face as a vertex in face, so that the faces of the
// result that meet there share it; the face keeps one vertex in face per model vertex. The body
// builder takes it back when the other operand's faces at the point leave the result.
void KeepTouchingPoint(KyrSubdFace* face, KyrSubdOccurence* vertex, KyrVqBody* body) {
  auto* touching = KyrCachedCast<KyrSubdIntersectionVertex>(vertex);
  if (!touching || !body || touching->IsPointSolution() != KyrSubdBooleanTrue) return;
  KyrVqVertex* model = touching->GetVqVertex();
  auto* point = KyrCachedCast<KyrPointOnSurface>(touching->GetPoint());
  if (!model || !point) return;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqVertexInFace* held = (*domains)[i] ? (*domains)[i]->CastToVertexInFace() : nullptr;
    if (held && held->GetVertex() == model) return;
  }
  KyrVqVertexInFace* placed = body->CreateVertexInFaceInContainer();
  if (!placed) KyrSubdBlockThrowInternalError();
  placed->AddCellImpl(model, 1);
  placed->SetPointOnSurface(point);
  face->InsertInnerDomain(placed);
}

// Whether the point solution `vertex` stands alone: its model vertex bounds no cutting of the
// face (`cuttingVertices`) and no edge at all, so that no piece's boundary holds it.
bool IsIsolatedPoint(KyrSubdOccurence* vertex,
                     const std::unordered_set<const KyrVqVertex*>& cuttingVertices) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!model || cuttingVertices.count(model) > 0) return false;
  const int links = model->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < links; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link = KyrVqLinkType::Default();
    model->GetUpwardLink(i, upper, link);
    if (upper && upper->CastToEdge()) return false;
  }
  return true;
}

// The face among the pieces `results` a cut face left whose outer loop holds the touching point
// `vertex` inside (null when none or more than one does, or the point has no parameters): the
// piece the touching point stays in, as the graph places an isolated vertex.
KyrSubdFace* PieceAroundTouchingPoint(KyrSubdArrayOccurenceP& results, KyrSubdOccurence* vertex,
                                      double resolution) {
  auto* touching = KyrCachedCast<KyrSubdIntersectionVertex>(vertex);
  auto* point = touching ? KyrCachedCast<KyrPointOnSurface>(touching->GetPoint()) : nullptr;
  if (!point || touching->IsPointSolution() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdFace* found = nullptr;
  for (int i = 0; i < results.GetCount(); ++i) {
    auto* piece = KyrCachedCast<KyrSubdFace>(results[i]);
    if (!piece || !KyrSubdOccurence::IsLive(piece)) continue;
    KyrVqLocatedDomains* domains = piece->GetDomains();
    KyrVqLoop* outer = nullptr;
    for (int k = 0; domains && k < domains->Size() && !outer; ++k) {
      KyrVqDomain* domain = nullptr;
      short at = 0;
      domains->Access(k, domain, at);
      if (at == 1) outer = KyrCachedCast<KyrVqLoop>(domain);
    }
    if (!outer || !outer->GetFirstEdge()) continue;
    KyrSubdPath::PositionCaches caches(10);
    const KyrSubdPosition position = outer->MathematicalCalculatePosition(
        point->GetSurParam(), KyrSubdBooleanFalse, resolution, caches.edges, caches.params,
        &caches.pcurvesCache, &caches.paramsCache, nullptr);
    if (position != KyrSubdPositionIn) continue;
    if (found) return nullptr;
    found = piece;
  }
  return found;
}

}  // namespace

KyrSubdStatus KyrSubdFace::DisconnectInteriorByGraph(KyrSubdArrayOccurenceP& results,
                                                     KyrSubdArrayOccurenceP& extra) {
  // 1. Start.
  if (IsModifiable() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!garbage || !parameters) KyrSubdBlockThrowInternalError();
  KindRestore restore{parameters, parameters->_OperationType};
  const int kind = static_cast<int>(parameters->_OperationType);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel(kLucarneName) : 0;
  const bool fullLoop = kind == 11 || (kind >= 0 && kind <= 3 && level >= FullLoopThreshold());
  KyrSubdStatus status = KyrSubdStatusError;

  // 2. Confused contents that are flattened, or the healer's contents, are treated first.
  if (GetIsoDimContentsCount() > 0) TreatConfusedContentsFirst(this, kind);

  // 3. The cutting edges, and the model vertices that bound them (asked only whether a vertex
  // is one of them, in step 9).
  const int cuttings = GetLowerDimContentsCount();
  std::unordered_set<const KyrVqVertex*> cuttingVertices;
  for (int i = 0; i < cuttings; ++i) {
    KyrSubdOccurence* content = (*GetLowerDimContents())[i];
    KyrSubdEdge* edge = content ? content->CastToEdge() : nullptr;
    if (!edge) continue;
    for (KyrSubdVertex* end : {static_cast<KyrSubdVertex*>(edge->GetStart()),
                               static_cast<KyrSubdVertex*>(edge->GetEnd())}) {
      KyrVqCell* cell = end ? end->GetClass() : nullptr;
      KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
      if (model) cuttingVertices.insert(model);
    }
  }
  KyrSubdArrayVqVertexP nonManifold(2);
  // 4. Vertices met twice along the loops of a face being healed.
  if (level >= KyrOrxVersionLevel_InteriorHealer_NoButterflies && kind == 8 &&
      IsFS() == KyrSubdBooleanTrue)
    RetrieveNonManifoldVertices(&nonManifold);

  if (cuttings == 0 && _Flattened == 0) {
    // 5. Nothing cuts the face: it is cleaned and kept.
    if (level >= KyrOrxVersionLevel_POECDifferentiation) {
      if (IsFS() == KyrSubdBooleanTrue && level >= HealerEdgeDegenerationLevel())
        MergeVerticesOfDegeneratedEdges();
      KyrSubdArrayEdgeP kept(10), multiConfused(10);
      DestroyDegeneratedEdges(&kept, &multiConfused);
    }
    if (fullLoop) TreatTouchedFullLoops();
    CloseBoundary();
    FlattenLoops(configuration, nullptr);
    const int contents = GetIsoDimContentsCount();
    if (contents > 1) throw *KyrSubdCuttingIntError(kSeveralContents).Setup(__FILE__, __LINE__);
    if (contents == 1) KeepSingleConfusedContent(level);
    results.Add(this);
    status = KyrSubdStatusKept;
  } else {
    // 6. The face is cut through the decomposition graph.
    KyrVqLoop* first =
        _FaceDomains.Size() > 0 && _FaceDomains[0] ? _FaceDomains[0]->CastToLoop() : nullptr;
    const bool flattenedOnly = _Flattened != 0 && cuttings == 0;
    bool splitAlongClosedCurve = false;
    if ((!first || !first->GetFirstEdge()) && !flattenedOnly) KyrSubdBlockThrowInternalError();
    if (first && first->GetFirstEdge()) {
      KyrSubdBar::ResetNumbering();
      KyrSubdPath::ResetNumbering();
      auto* graph = new KyrSubdGraph;
      // After a failure the graph is cleaned before the error goes on; an error of the
      // clean-up itself (the half-built graph may hold edges that cannot go yet) must not
      // replace the one that explains the failure.
      auto cleanAfterFailure = [graph] {
        try {
          graph->Clean();
        } catch (KyrError& cleanup) {
          cleanup.Flush();
        }
        delete graph;
      };
      try {
        if (_Flattened != 0) graph->_FlattenedMode = KyrSubdBooleanTrue;
        if (nonManifold.GetCount() > 0) graph->AddVertexConnectors(nonManifold);
        const int32_t answer = FillDecompositionGraph(*graph);
        if (answer == -1) {
          graph->Compute(this, &extra);
          graph->CreateFaces(this, &results);
        } else if (answer == 1) {
          splitAlongClosedCurve = true;
          SplitAlongClosedCutting(*graph, results);
        } else {
          KyrSubdBlockThrowInternalError();
        }
      } catch (KyrError& caught) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        KyrVqFace* input = RetrieveInputFace();
        out << "Disconnection face issue de face " << (input ? input->GetTag() : 0) << " KO."
            << KyrOrxEndl;
        cleanAfterFailure();
        // A face that cannot be disconnected, and a step not built yet, pass as they are; any
        // other failure is shown to the user on a copy of the face.
        auto* importError = KyrCachedCast<KyrSubdImportGraphIntError>(&caught);
        if ((importError && importError->GetId() == kImpasse) ||
            KyrTopObjInternalError::IsNotYetBuilt(caught) || !_Class)
          throw;
        KyrVqFace* shown = nullptr;
        KyrVqBody* body = nullptr;
        KyrBody* inputBody = nullptr;
        ExtractInBody(this, &shown, &body, &inputBody);
        if (!body) throw;
        KyrTopOpInError error(kImpossibleCut, kCatalog);
        auto* diagnosis = new KyrOrxDiagnosis(kImpossibleCut, kCatalog);
        diagnosis->AddLocation(static_cast<KyrBody*>(body->GetInterface()), inputBody);
        error.AddDiagnosis(diagnosis);
        caught.Flush();
        KYR_THROW(error);
      } catch (...) {
        cleanAfterFailure();
        throw;
      }
      graph->Clean();
      delete graph;
    }

    // 7. The results flatten their loops against the face; confused contents follow them.
    for (int i = 0; i < results.GetCount(); ++i) {
      auto* face = KyrCachedCast<KyrSubdFace>(results[i]);
      if (!face) continue;
      face->FlattenLoops(configuration, this);
      // Split along a closed curve, the touched loops that may change recompute what they touch.
      if (!_Class || !splitAlongClosedCurve) continue;
      for (int j = 0; j < face->_FaceDomains.Size(); ++j) {
        KyrVqLoop* loop = face->_FaceDomains[j] ? face->_FaceDomains[j]->CastToLoop() : nullptr;
        if (loop && loop->IsTouched() && !loop->IsFrozen())
          loop->CalculateTouched(configuration, KyrSubdBooleanFalse);
      }
    }
    if (GetIsoDimContentsCount() > 0 && kind != 13) HandOverConfusedContents(results, level);

    // 8. The results lose their degenerate edges.
    if (level >= KyrOrxVersionLevel_Boolean_EdgeDegeneration) {
      for (int i = 0; i < results.GetCount(); ++i) {
        auto* face = KyrCachedCast<KyrSubdFace>(results[i]);
        if (face && face->IsFS() == KyrSubdBooleanTrue) face->MergeVerticesOfDegeneratedEdges();
      }
      for (int i = 0; i < results.GetCount(); ++i) {
        auto* face = KyrCachedCast<KyrSubdFace>(results[i]);
        if (!face || face->IsFS() != KyrSubdBooleanTrue) continue;
        KyrSubdArrayEdgeP kept(10), multiConfused(10);
        face->DestroyDegeneratedEdges(&kept, &multiConfused);
      }
      for (int i = results.GetCount() - 1; i >= 0; --i)
        if (!results[i] || !IsLive(results[i])) results.RemoveByIndex(i);
    }
    status = KyrSubdStatusReplaced;
  }

  // 9. The vertices in face are not needed any more outside full-loop mode. In full-loop mode
  // only those on a cutting vertex die now; the others stood for isolated vertices that the
  // graph placed in the result faces, and wait in the parameters' pending list until the next
  // face fills its graph (without a pending list they die now as well).
  // A boolean of volumes keeps the point where the other operand only touches a face (a corner
  // standing on the face, a ball resting on it) as a vertex in face, in the face itself when
  // nothing cuts it, else in the piece around the point: the faces of the result that meet
  // there share it.
  const bool keepTouchingPoints = kind >= 0 && kind <= 3 && status == KyrSubdStatusKept;
  const bool placeTouchingPoints = kind >= 0 && kind <= 3 && status == KyrSubdStatusReplaced;
  KyrSubdArrayOccurenceP* pending = parameters->_PendingVerticesInFace;
  while (GetLower2DimContentsCount() > 0) {
    KyrSubdOccurence* vertex = (*GetLower2DimContents())[0];
    if (!vertex || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
    // An active contact check of the session records the vertex as a contact in the face.
    KyrVoBContactCheck* contacts = parameters->_VoBContactCheck;
    if (contacts && contacts->IsContactCheckActive() && parameters->_Journal)
      RecordVertexContactForVoB(contacts, this, vertex, parameters->_Journal);
    UnlinkLower2DimContent(vertex, 0);
    if (keepTouchingPoints) {
      KeepTouchingPoint(this, vertex, parameters->_ContainerBody);
    } else if (placeTouchingPoints && IsIsolatedPoint(vertex, cuttingVertices)) {
      if (KyrSubdFace* piece = PieceAroundTouchingPoint(results, vertex, GetFactoryResolution()))
        KeepTouchingPoint(piece, vertex, parameters->_ContainerBody);
    }
    if (fullLoop && pending) {
      KyrVqCell* cell = vertex->GetClass();
      KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
      if (!model || cuttingVertices.count(model) == 0) {
        pending->Add(vertex);
        continue;
      }
    }
    vertex->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
  }
  if (GetLower2DimContents()) CompactLower2DimContents();

  // 10. The shared-face record of the dynamic boolean learns the results.
  if (status == KyrSubdStatusReplaced) {
    if (KyrDynBooleanSharedFaceSubdData* record = GetBoundingLink()) {
      for (int i = 0; i < results.GetCount(); ++i) {
        KyrSubdOccurence* result = results[i];
        if (!result || result->IsFace() != KyrSubdBooleanTrue) continue;
        auto* face = KyrCachedCast<KyrSubdFace>(result);
        KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
        if (!bounding) KyrSubdBlockThrowInternalError();
        record->AddFace(bounding);
      }
      record->ResetNumber();
    }
  }
  return status;
}

// The one confused content of a face that nothing cuts: its flattened partner becomes the
// face's, and the face takes over its confused partner; a content without partner dies with a
// deletion item for its model face.
void KyrSubdFace::KeepSingleConfusedContent(int level) {
  KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!garbage || !parameters || GetIsoDimContentsCount() != 1) KyrSubdBlockThrowInternalError();
  auto* content = KyrCachedCast<KyrSubdFace>((*GetIsoDimContents())[0]);
  if (!IsLive(content)) KyrSubdBlockThrowInternalError();
  if (KyrSubdFace* flattened = content->_FlattenedFace) {
    // The content's flattened partner moves to the face; both former partners forget it.
    content->_FlattenedFace = nullptr;
    if (flattened->_FlattenedFace == content) flattened->_FlattenedFace = nullptr;
    LinkFlattenedFace(flattened);
  }
  if (!content->_ConfusedFace) {
    garbage->GetOccurences().Add(content);
    KyrOrxJournalList* journal = parameters->_Journal;
    KyrCell* cell = content->GetClassItf();
    if (level >= KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop && journal && cell) {
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(cell);
      journal->ReportDeletion(deleted);
    }
  } else {
    TakeOverConfusedFace(content);
  }
  garbage->ReleaseAll();
  if (GetIsoDimContentsCount() != 0) KyrSubdBlockThrowInternalError();
}

// The confused contents of a cut face go to the result faces that now carry them: the result
// with the edges of a content's flattened partner, else the future confused face of its
// partner, which takes the content's partner over (or, when it has a partner already, becomes
// flattened with it). Without results every content dies with its partner.
void KyrSubdFace::HandOverConfusedContents(KyrSubdArrayOccurenceP& results, int level) {
  KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!garbage || !parameters) KyrSubdBlockThrowInternalError();
  KyrOrxJournalList* journal = parameters->_Journal;
  const bool journalDeadEnds = level >= KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop && journal;
  auto reportDeleted = [&](KyrSubdFace* face) {
    KyrCell* cell = face ? face->GetClassItf() : nullptr;
    if (!journalDeadEnds || !cell) return;
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(cell);
    journal->ReportDeletion(deleted);
  };
  std::vector<KyrSubdFace*> contents;
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    auto* content = KyrCachedCast<KyrSubdFace>((*GetIsoDimContents())[i]);
    if (!content) KyrSubdBlockThrowInternalError();
    contents.push_back(content);
  }
  if (results.GetCount() == 0) {
    for (KyrSubdFace* content : contents) {
      if (content->_FlattenedFace && IsLive(content->_FlattenedFace))
        KyrSubdBlockThrowInternalError();
      garbage->GetOccurences().Add(content);
      reportDeleted(content);
      if (KyrSubdFace* partner = content->_ConfusedFace) {
        garbage->GetOccurences().Add(partner);
        reportDeleted(partner);
      }
    }
  } else {
    KyrSubdArrayFaceP faces(results.GetCount());
    for (int i = 0; i < results.GetCount(); ++i)
      if (auto* face = KyrCachedCast<KyrSubdFace>(results[i])) faces.Add(face);
    for (KyrSubdFace* content : contents) {
      if (!IsLive(content)) KyrSubdBlockThrowInternalError();
      KyrSubdFace* future = nullptr;
      if (KyrSubdFace* flattened = content->_FlattenedFace) {
        future = flattened->FindFaceWithSameEdges(faces, nullptr);
        if (!IsLive(future)) KyrSubdBlockThrowInternalError();
        future->LinkFlattenedFace(flattened);
      }
      KyrSubdFace* partner = content->_ConfusedFace;
      if (!partner) {
        if (!IsLive(future)) KyrSubdBlockThrowInternalError();
        if (future->_OriVsClass == KyrSubdBooleanUnset) {
          const int orientation = content->_OriVsClass;
          future->_OriVsClass = orientation == 1 || orientation == -1 ? orientation
                                : orientation > 0                     ? 2
                                                                      : 0;
        }
        garbage->GetOccurences().Add(content);
        reportDeleted(content);
        continue;
      }
      if (!future) {
        future = level < KyrOrxVersionLevel_Compatible_Lucarne
                     ? partner->FindFutureConfusedFace(this, results)
                     : partner->FindFutureConfusedFaceByElimination(this, results);
        if (!IsLive(future)) KyrSubdBlockThrowInternalError();
        if (level < KyrOrxVersionLevel_FaceDisco_AdditionalFlattenDetection &&
            future->_ConfusedFace)
          KyrSubdBlockThrowInternalError();
      }
      if (level >= KyrOrxVersionLevel_FaceDisco_AdditionalFlattenDetection &&
          future->_ConfusedFace) {
        // The result already carries a confusion: the content's partner lies flat on it.
        if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
        future->LinkFlattenedFace(partner);
        garbage->GetOccurences().Add(content);
      } else {
        future->TakeOverConfusedFace(content);
      }
    }
  }
  garbage->ReleaseAll();
  if (GetIsoDimContentsCount() != 0) KyrSubdBlockThrowInternalError();
}
