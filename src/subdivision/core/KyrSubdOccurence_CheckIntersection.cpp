// The geometric check of the intersection of two occurrences. The two are intersected with the
// engine's ordinary machinery; every intersection element that an acceptance rule explains
// (touch along common cells, older collisions, the caller's options, tolerance artefacts) is
// disposed of, and what remains is an invalid intersection. The check leaves the session
// parameters as it found them and answers TRUE when the intersection is acceptable.

#include <exception>
#include <unordered_set>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOccurrenceCheckTests.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

constexpr unsigned kAcceptSharingFaces = 0x2;
constexpr unsigned kAcceptAdjacentByVertex = 0x4;
constexpr unsigned kTrueOnError = 0x100;
constexpr unsigned kConfusionTests = 0x200;
constexpr unsigned kEdgeTypeId = 0x8011005;

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

// The level of "AutoCheck_TooLargeIntersection" forced for the process, or the exported
// constant when nothing is forced.
int TooLargeThreshold() {
  static const int threshold = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("AutoCheck_TooLargeIntersection");
    return forced == -2 ? KyrOrxVersionLevel_AutoCheck_TooLargeIntersection : forced;
  }();
  return threshold;
}

// The option word of the body checker's option control (0 without control).
unsigned OptionWord(KyrOrxVoBOptionControl* options) { return options ? options->GetWord() : 0; }

// Records a face/face intersection diagnosis between the face surfaces `face` and `other`: one
// per remaining element of `elements`, or one of the failed intersection without them (the face
// check's own diagnoses); nothing outside diagnosis mode.
void RecordFaceFaceDiagnosis(KyrSubdOccurence* face, KyrSubdCheckParameters* parameters,
                             KyrSubdOccurence* other, KyrSubdArrayOccurenceP* elements) {
  if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError();
  if (!IsTrue(parameters->GetDiagnosisMode())) return;
  if (!IsTrue(face->IsFace()) || !IsTrue(other->IsFace())) KyrSubdBlockThrowInternalError();
  KyrSubdFace::AddIntersectionCheckDiagnoses(static_cast<KyrSubdFace*>(face), parameters,
                                             static_cast<KyrSubdFace*>(other), elements);
}

// Whether a remaining element rests on the model edge `edge`.
bool RemainingUsesEdge(KyrSubdArrayOccurenceP& remaining, KyrVqCell* edge) {
  KyrVqEdge* modelEdge = edge->CastToEdge();
  for (int i = 0; i < remaining.GetCount(); ++i) {
    KyrSubdOccurence* element = remaining[i];
    if (!KyrSubdOccurence::IsLive(element)) continue;
    if (IsTrue(element->IsIE()) && element->GetClass() == edge) return true;
    if (KyrSubdConfusedFace* face = element->CastToConfusedFace()) {
      KyrSubdEdge* found = nullptr;
      if (modelEdge && IsTrue(face->RetrieveEdgeOnVertex(modelEdge, found))) return true;
    }
  }
  return false;
}

// Whether a remaining element rests on the model vertex `vertex`.
bool RemainingUsesVertex(KyrSubdArrayOccurenceP& remaining, KyrVqCell* vertex) {
  KyrVqVertex* modelVertex = vertex->CastToVertex();
  for (int i = 0; i < remaining.GetCount(); ++i) {
    KyrSubdOccurence* element = remaining[i];
    if (!KyrSubdOccurence::IsLive(element)) continue;
    if (IsTrue(element->IsIV()) && element->GetClass() == vertex) return true;
    if (IsTrue(element->IsIE())) {
      KyrSubdEdge* edge = element->CastToEdge();
      KyrSubdBoundingVertex* start = edge ? edge->GetStart() : nullptr;
      KyrSubdBoundingVertex* end = edge ? edge->GetEnd() : nullptr;
      if ((start && start->GetClass() == vertex) || (end && end->GetClass() == vertex)) return true;
    }
    if (KyrSubdConfusedFace* face = element->CastToConfusedFace()) {
      KyrSubdBoundingVertex* found = nullptr;
      if (modelVertex && IsTrue(face->RetrieveBoundingEdgeAtVertex(modelVertex, found)))
        return true;
    }
  }
  return false;
}

// The touched model edges and vertices of the disposed elements: a cell still used by a
// remaining element is only released; one that has occurrences and is no longer used ends its
// cleaning; one without occurrences is released.
void TreatTouchedCells(KyrListPtrKyrVqCell& edges, KyrListPtrKyrVqCell& vertices,
                       KyrSubdArrayOccurenceP& remaining) {
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqCell* cell = edges[i];
    KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    if (edge->GetOccurences().GetCount() > 0 && !RemainingUsesEdge(remaining, cell))
      edge->EndCleaning();
    else
      cell->Release();
  }
  edges = KyrListPtrKyrVqCell();
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqCell* cell = vertices[i];
    KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError();
    if (vertex->GetSubdVerticesCount() > 0 && !RemainingUsesVertex(remaining, cell))
      vertex->EndCleaning();
    else
      cell->Release();
  }
  vertices = KyrListPtrKyrVqCell();
}

// Disposes of one element: its touched cells are listed, its marks cleared, and it is
// destroyed into `produced` (may be null) and collected.
void DisposeOf(KyrSubdOccurence* element, KyrListPtrKyrVqCell& edges, KyrListPtrKyrVqCell& vertices,
               KyrSubdArrayOccurenceP* produced) {
  element->StartCleaning(edges, vertices);
  element->CleanTouched();
  element->Destroy(produced);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(element);
}

// Disposes of what the destruction of the elements produced (the list grows while walked). The
// destruction that lists an end vertex of an intersection edge may also collect it itself, when
// nothing holds it any more: a vertex already collected is passed over.
void DisposeOfProduced(KyrSubdArrayOccurenceP& produced, KyrListPtrKyrVqCell& edges,
                       KyrListPtrKyrVqCell& vertices) {
  for (int i = 0; i < produced.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = produced[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    occurrence->StartCleaning(edges, vertices);
    occurrence->Destroy(&produced);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

// Cleans the confused faces created during the intersection out of their containers, isolates
// and collects them.
void ReleaseCreatedConfusedFaces(KyrSubdArrayOccurenceP& created) {
  created.CleanGarbage();
  for (int i = 0; i < created.GetCount(); ++i) {
    KyrSubdOccurence* face = created[i];
    if (!face) KyrSubdBlockThrowInternalError();
    face->CleanContainer();
  }
  for (int i = 0; i < created.GetCount(); ++i) {
    created[i]->IsolateCleaner();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(created[i]);
  }
  created.RemoveAllFrom(0);
}

// The edges of the two occurrences of a check (an edge itself, a face's bounding edges) and the
// contents of their own dimension that they held before the intersection: what the
// intersection laid on them besides its listed elements (the confused edges of two faces that
// coincide along a shared edge, on both uses of that edge) goes with the check in check mode.
class LaidOnEdges {
 public:
  void Note(KyrSubdOccurence* occurrence) {
    KyrSubdArrayOccurenceP boundaries(4);
    if (IsTrue(occurrence->IsFace())) {
      occurrence->GetBoundaries(boundaries, 1, KyrSubdBooleanTrue);
    } else if (occurrence->CastToEdge()) {
      boundaries.Add(occurrence);
    }
    for (int i = 0; i < boundaries.GetCount(); ++i) {
      KyrSubdOccurence* edge = boundaries[i];
      if (!edge || !KyrSubdOccurence::IsLive(edge)) continue;
      edges_.push_back(edge);
      if (KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents())
        for (int k = 0; k < contents->GetCount(); ++k) held_.insert((*contents)[k]);
    }
  }

  // Each live content that an edge did not hold before is destroyed and collected, as the
  // recovery of a failed intersection destroys the other occurrence's contents.
  void DestroyLaid() {
    for (KyrSubdOccurence* edge : edges_) {
      for (int k = 0; KyrSubdOccurence::IsLive(edge) && k < edge->GetIsoDimContentsCount();) {
        KyrSubdOccurence* content = (*edge->GetIsoDimContents())[k];
        if (!content || !KyrSubdOccurence::IsLive(content) || held_.count(content) > 0) {
          ++k;
          continue;
        }
        held_.insert(content);
        content->Destroy(nullptr);
        // A content that stayed in the array would be met again at the same place.
        if (k < edge->GetIsoDimContentsCount() && (*edge->GetIsoDimContents())[k] == content)
          edge->UnlinkIsoDimContent(content, 0);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
      }
    }
  }

 private:
  std::vector<KyrSubdOccurence*> edges_;
  std::unordered_set<KyrSubdOccurence*> held_;
};

// The engine face behind an occurrence that answers IsFace, null otherwise.
KyrSubdFace* FaceOf(KyrSubdOccurence* occurrence) {
  return IsTrue(occurrence->IsFace()) ? static_cast<KyrSubdFace*>(occurrence) : nullptr;
}

bool IsEngineError(const KyrError& error) { return !KyrTopObjInternalError::IsNotYetBuilt(error); }

// Follows the intersection from `element` across the faces adjacent to it: each front element
// intersects the faces next to its container faces, and the new intersection edges make the
// next front. The faces treated on the way are those of `repaired`, which receives the faces
// that the propagation treats in its turn.
void PropagateByAdjacency(KyrSubdOccurence* element, KyrSubdArrayOccurenceP& repaired) {
  KyrSubdArrayFaceP treated(4);
  for (int i = 0; i < repaired.GetCount(); ++i)
    if (KyrSubdFace* face = repaired[i] ? FaceOf(repaired[i]) : nullptr) treated.Add(face);
  const int known = treated.GetCount();
  KyrSubdArrayOccurenceP front(2);
  front.Add(element);
  while (front.GetCount() > 0) {
    KyrSubdArrayIntersectionEdgeP made(2);
    for (int k = 0; k < front.GetCount(); ++k) {
      if (!KyrSubdOccurence::IsLive(front[k])) KyrSubdBlockThrowInternalError();
      front[k]->ComputeIntersectionByAdjacence(&treated, &made);
    }
    front.RemoveAllFrom(0);
    for (int k = 0; k < made.GetCount(); ++k) front.Add(made[k]);
  }
  for (int i = known; i < treated.GetCount(); ++i) repaired.Add(treated[i]);
}


}  // namespace

KyrSubdBoolean KyrSubdOccurence::CheckGeometricIntersection(KyrSubdCheckParameters* parameters,
                                                            KyrSubdOccurence* other,
                                                            KyrSubdArrayOccurenceP* repaired,
                                                            KyrMathBox* box, KyrMathBox* otherBox,
                                                            KyrOrxProgressBar* progress) {
  if (!IsLive(other) || !parameters || other == this) KyrSubdBlockThrowInternalError();
  KyrMathBox here;
  KyrMathBox there;
  if (box)
    here = *box;
  else
    GetMathBox(here);
  if (otherBox)
    there = *otherBox;
  else
    other->GetMathBox(there);
  // Boxes apart: nothing is intersected, and nothing is found acceptable either.
  if (!here.Intersects(there, KyrWithinResolution::Reach(GetFactoryResolution())))
    return KyrSubdBooleanFalse;
  return CheckGeometricIntersectionNoBox(parameters, other, repaired, progress, nullptr, nullptr,
                                         KyrSubdBooleanFalse, nullptr, 1);
}

KyrSubdBoolean KyrSubdOccurence::CheckGeometricIntersectionNoBox(
    KyrSubdCheckParameters* parameters, KyrSubdOccurence* other, KyrSubdArrayOccurenceP* repaired,
    KyrOrxProgressBar* progress, KyrOrxVoBOptionControl* options,
    KyrOrxHashTableWithAssoc* olderCollisions, KyrSubdBoolean adjacency,
    KyrSubdArrayOccurenceP* remaining, unsigned char autocheck) {
  // A. Preconditions and shortcuts.
  if (!IsLive(other) || !parameters) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  if (!session || !session->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = session->_SoftwareConfiguration;
  const int level = configuration->GetOrxLevel("Orx_Versionning_Posage_HomogenizeCuttings");
  const bool cellsBeforeIntersection = level < KyrOrxVersionLevel_AutoCheck_NoCutting;

  if (other == this) {
    if (!IsTrue(IsFS())) KyrSubdBlockThrowInternalError();
    return KyrSubdBooleanTrue;
  }

  KyrSubdBoolean result = KyrSubdBooleanFalse;
  // The factory is asked before a collector is installed: its absence leaves nothing behind.
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  if (!session->_GarbageCollector) {
    ownCollector = new KyrSubdGarbageCollector();
    session->_GarbageCollector = ownCollector;
  }

  KyrSubdArrayVqCellP* common = nullptr;
  auto computeCommon = [&] {
    if (common) return;
    common = new KyrSubdArrayVqCellP(2);
    IsConnectedTo(other, common);
  };
  KyrSubdArrayOccurenceP* intersections = nullptr;
  KyrSubdArrayOccurenceP* createdFaces = nullptr;
  KyrSubdArrayOccurenceP accepted(4);
  KyrListPtrKyrVqCell touchedEdges;
  KyrListPtrKyrVqCell touchedVertices;
  KyrSubdInterFaceFace* faceFace = nullptr;
  bool restricted = false;
  std::exception_ptr held;
  const unsigned optionWord = OptionWord(options);
  const bool isFace = IsTrue(IsFace()) && IsTrue(other->IsFace());
  const bool bothFS = IsTrue(IsFS()) && IsTrue(other->IsFS());

  // Set while the progress bar reports: an interruption raised there is passed on.
  bool reporting = false;
  try {
    if (progress) {
      reporting = true;
      progress->SetProgress(0, 0, 1, nullptr);
      reporting = false;
    }

    bool mustCheck = !(GetClass() == other->GetClass());
    bool done = false;
    if (autocheck == 0 && mustCheck) {
      if (adjacency == KyrSubdBooleanTrue) {
        computeCommon();
        if (common->GetCount() > 0) {
          result = KyrSubdBooleanTrue;
          done = true;
        }
      } else if (adjacency == KyrSubdBooleanFalse) {
        if (bothFS) {
          computeCommon();
          mustCheck = IsTrue(KyrSubdFace::IsPairToCheck(FaceOf(this), parameters, FaceOf(other),
                                                        common));
        }
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
    if (!done && !mustCheck) {
      result = KyrSubdBooleanTrue;
      done = true;
    }
    if (!done && autocheck != 0 && bothFS) {
      computeCommon();
      // Two planar faces joined along a line may be proved valid without intersecting them.
      const KyrSubdBoolean proved =
          KyrSubdFace::IsValidPlanarAdjacency(FaceOf(this), FaceOf(other), common);
      if (proved != KyrSubdBooleanFalse) {
        result = proved;
        done = true;
      }
    }

    if (!done && result == KyrSubdBooleanFalse) {
      // B. Intersection.
      const KyrSubdBoolean repairMode = parameters->GetRepairMode();
      const KyrSubdBoolean regularizatorMode = parameters->GetRegularizatorMode();
      intersections = new KyrSubdArrayOccurenceP(5);
      createdFaces = new KyrSubdArrayOccurenceP(5);
      if (!common && cellsBeforeIntersection) computeCommon();
      const bool hadContents = GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0;
      const bool otherHadContents =
          other->GetLowerDimContentsCount() > 0 || other->GetIsoDimContentsCount() > 0;
      LaidOnEdges laid;
      if (repairMode == KyrSubdBooleanFalse) {
        laid.Note(this);
        laid.Note(other);
      }

      KyrSubdBoolean status = KyrSubdBooleanTrue;
      try {
        session->_CurrentOccurences = intersections;
        session->_CreatedConfusedFaces = createdFaces;
        KyrVqShell* shellA = nullptr;
        KyrVqShell* shellB = nullptr;
        auto shellOf = [](KyrSubdOccurence* occurrence) -> KyrVqShell* {
          if (!IsTrue(occurrence->IsFS())) return nullptr;
          KyrVqShell* first = nullptr;
          KyrVqShell* second = nullptr;
          occurrence->RetrieveShells(first, second);
          return first ? first : second;
        };
        shellA = shellOf(this);
        shellB = shellOf(other);
        if (!shellA) {
          shellA = shellB;
          shellB = nullptr;
        }
        if (shellA) {
          session->ResetInterTopoShells();
          session->SetSingleInterTopoShells(shellA, shellB);
          restricted = true;
        }
        if (GetDimension() > other->GetDimension()) {
          other->IntersectTopology(this, intersections);
        } else if (bothFS) {
          faceFace = new KyrSubdInterFaceFace(factory, configuration, FaceOf(this), FaceOf(other),
                                              shellA, shellB);
          faceFace->Compute();
          faceFace->Relimit(intersections, nullptr);
        } else {
          IntersectTopology(other, intersections);
        }
        if (KyrSubdFace* face = FaceOf(this)) face->DishermetiseLoops();
        if (KyrSubdFace* face = FaceOf(other)) face->DishermetiseLoops();
        session->_CurrentOccurences = nullptr;
      } catch (const KyrError& error) {
        // C. Recovery of a failed intersection.
        if (!IsEngineError(error)) throw;
        std::exception_ptr failure = std::current_exception();
        session->_CurrentOccurences = nullptr;
        for (int i = 0; i < intersections->GetCount(); ++i) {
          KyrSubdOccurence* element = (*intersections)[i];
          if (IsLive(element) && IsTrue(element->IsIV())) element->CleanTouched();
        }
        while (other->GetIsoDimContentsCount() > 0) {
          KyrSubdOccurence* content = (*other->GetIsoDimContents())[0];
          content->Destroy(nullptr);
          // A content that stayed in the array would be destroyed again forever.
          if (other->GetIsoDimContentsCount() > 0 && (*other->GetIsoDimContents())[0] == content)
            other->UnlinkIsoDimContent(content, 0);
          AddInGlobalGarbageCollectorOrDelete(content);
          createdFaces->Add(content);
        }
        KyrSubdArrayVqCellP noCells(1);
        try {
          status = ErrorInIntersectionCheck(other, common ? *common : noCells, *createdFaces);
        } catch (const KyrError& recoveryError) {
          if (!IsEngineError(recoveryError)) throw;
        }
        if (!common && !cellsBeforeIntersection) computeCommon();
        if (KyrSubdFace* face = FaceOf(this)) face->DishermetiseLoops();
        if (KyrSubdFace* face = FaceOf(other)) face->DishermetiseLoops();
        if (autocheck != 0) {
          computeCommon();
          if ((optionWord & kAcceptAdjacentByVertex) && common->GetCount() > 0)
            status = KyrSubdBooleanTrue;
          else
            std::rethrow_exception(failure);
        }
      }

      // The intersection list was the session's work list: the face/face relimitation listed
      // there every raw result with its link, and the results it dissolved (all of them when
      // the surfaces meet only outside both faces) stay listed, dead. Only what lives is a
      // result of the pair.
      for (int i = intersections->GetCount() - 1; i >= 0; --i)
        if (!IsLive((*intersections)[i])) intersections->RemoveByIndex(i);

      // D. Status after the intersection.
      if (status == KyrSubdBooleanFalse) {
        if (autocheck == 0) {
          if (bothFS) RecordFaceFaceDiagnosis(this, parameters, other, nullptr);
          result = KyrSubdBooleanTrue;
        } else if (intersections->GetCount() == 0) {
          result = KyrSubdBooleanTrue;
        }
        if (remaining)
          for (int i = 0; i < intersections->GetCount(); ++i) {
            if (!(*intersections)[i]) KyrSubdBlockThrowInternalError();
            remaining->Add((*intersections)[i]);
          }
      } else if (status != KyrSubdBooleanTrue) {
        KyrSubdBlockThrowInternalError();
      } else {
        KyrSubdArrayOccurenceP& list = *intersections;
        bool anyAccepted = false;
        auto accept = [&](int i) {
          accepted.Add(list[i]);
          list.RemoveByIndex(i);
          anyAccepted = true;
        };

        // E. Adjacency filter.
        if (list.GetCount() > 0) {
          if (!common && !cellsBeforeIntersection) computeCommon();
          if (common && common->GetCount() > 0) {
            bool commonEdge = false;
            for (int c = 0; c < common->GetCount(); ++c)
              if ((*common)[c] && (*common)[c]->IsATypeOf(kEdgeTypeId)) commonEdge = true;
            // The implementation edges the face-confusion test accepted, for the loop only.
            KyrCellHashTable* faceConfusions = nullptr;
            struct CacheRelease {
              KyrCellHashTable*& cache;
              ~CacheRelease() { delete cache; }
            } release{faceConfusions};
            for (int i = 0; i < list.GetCount();) {
              KyrSubdOccurence* element = list[i];
              if (!element) KyrSubdBlockThrowInternalError();
              if (!IsLive(element)) {
                list.RemoveByIndex(i);
                continue;
              }
              if (isFace && options &&
                  ((optionWord & kAcceptSharingFaces) ||
                   ((optionWord & kAcceptAdjacentByVertex) && !commonEdge))) {
                if (!(optionWord & kAcceptSharingFaces)) {
                  KyrOrxOutput& out = KyrOrxOutput::GetOut();
                  out << "AdjacentFaceByVertex";
                  out << "\n";
                }
                accept(i);
                continue;
              }
              const KyrSubdBoolean validity =
                  element->IntersectionIsValid(parameters, this, other, common);
              if (validity == KyrSubdBooleanTrue) {
                accept(i);
                continue;
              }
              if (options && !(optionWord & kConfusionTests)) {
                accept(i);
                continue;
              }
              if (options && (optionWord & kConfusionTests)) {
                if (IsTrue(element->IsCF()) &&
                    IsTrue(KyrSubdConfusedFaceOnCommonEdgeTest(element, common))) {
                  accept(i);
                  continue;
                }
                if (IsTrue(element->IsIE())) {
                  KyrVqCell* model = element->GetClass();
                  KyrCell* cell = model ? static_cast<KyrCell*>(model->GetInterface()) : nullptr;
                  if (faceConfusions && cell && faceConfusions->Locate(cell)) {
                    accept(i);
                    continue;
                  }
                  if (IsTrue(KyrSubdFaceConfusionTest(factory, configuration, this, other,
                                                      common, element, GetFactoryResolution(),
                                                      faceConfusions))) {
                    accept(i);
                    continue;
                  }
                  if (faceConfusions) faceConfusions->RemoveAll();
                  KyrOrxOutput& out = KyrOrxOutput::GetOut();
                  out << "AdjacentFaceConfusion";
                  out << "\n";
                }
              }
              if (validity != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
              ++i;
            }
            createdFaces->CleanGarbage();
          }
        }

        // F. Older collisions: every element is asked once.
        if (olderCollisions && olderCollisions->Size() > 0) {
          for (int i = 0; i < list.GetCount();) {
            KyrSubdOccurence* element = list[i];
            if (!element) KyrSubdBlockThrowInternalError();
            if (IsTrue(KyrSubdOlderCollisionTest(factory, configuration, element, this, other,
                                                 olderCollisions)))
              accept(i);
            else
              ++i;
          }
        }

        // G. Option checks.
        if (options) {
          for (int i = 0; i < list.GetCount();) {
            KyrSubdOccurence* element = list[i];
            if (!element) KyrSubdBlockThrowInternalError();
            if (IsTrue(KyrSubdOptionTest(element, this, other, options)))
              accept(i);
            else
              ++i;
          }
        }

        // H. Too-large intersections.
        if (list.GetCount() > 0 && bothFS && level >= TooLargeThreshold()) {
          const double resolution = GetFactoryResolution();
          for (int i = 0; i < list.GetCount();) {
            KyrSubdOccurence* element = list[i];
            if (!IsLive(element)) {
              ++i;
              continue;
            }
            // A vertex lying farther from its twin than the resolution (grown by the gaps of
            // their vertices, measured to the edges of both occurrences) is too large.
            if (IsTrue(element->IsIV()) &&
                element->CastToIntersectionVertex()->IsFarFromNeighbours(resolution, this,
                                                                          other) == 1) {
              accept(i);
              continue;
            }
            if (IsTrue(element->IsIE()) && !element->GetContainer() &&
                IsTrue(KyrSubdIntersectionEdgeTooLargeTest(element->CastToIntersectionEdge(),
                                                           resolution))) {
              accept(i);
              continue;
            }
            ++i;
          }
        }

        // I. Disposal of the accepted elements.
        if (anyAccepted) {
          KyrSubdArrayOccurenceP produced(4);
          std::exception_ptr disposalError;
          for (int i = 0; i < accepted.GetCount(); ++i) {
            KyrSubdOccurence* element = accepted[i];
            if (!IsLive(element)) continue;
            try {
              DisposeOf(element, touchedEdges, touchedVertices, &produced);
            } catch (const KyrError& error) {
              if (!IsEngineError(error)) throw;
              if (!disposalError) disposalError = std::current_exception();
            }
          }
          // A failed disposal leaves its element live among the accepted ones: the outer
          // recovery disposes of it again.
          if (disposalError) std::rethrow_exception(disposalError);
          accepted.RemoveAllFrom(0);
          DisposeOfProduced(produced, touchedEdges, touchedVertices);
          TreatTouchedCells(touchedEdges, touchedVertices, list);
        }

        // J. Outcome.
        if (list.GetCount() == 0) {
          if (session->_CreatedConfusedFaces == createdFaces)
            session->_CreatedConfusedFaces = nullptr;
          ReleaseCreatedConfusedFaces(*createdFaces);
          if (repairMode == KyrSubdBooleanFalse) laid.DestroyLaid();
          result = KyrSubdBooleanTrue;
        } else {
          if (IsTrue(parameters->GetTopologicalResultMode())) {
            if (!parameters->GetResultBody()) KyrSubdBlockThrowInternalError();
            KyrSubdBuildCheckTopologicalResult(parameters->GetResultBody(), list);
          }
          if (autocheck == 0 && bothFS) RecordFaceFaceDiagnosis(this, parameters, other, &list);
          if (repairMode == KyrSubdBooleanFalse) {
            // Check mode: nothing found stays in the engine.
            session->_IntersectionFound = KyrSubdBooleanTrue;
            KyrSubdArrayOccurenceP produced(4);
            for (int i = 0; i < list.GetCount(); ++i)
              if (!IsLive(list[i])) KyrSubdBlockThrowInternalError();
            // The destruction of an intersection edge takes its linked edge with it: a
            // partner found dead further on is already disposed of.
            for (int i = 0; i < list.GetCount(); ++i)
              if (IsLive(list[i])) DisposeOf(list[i], touchedEdges, touchedVertices, &produced);
            DisposeOfProduced(produced, touchedEdges, touchedVertices);
            for (int i = 1; i <= touchedEdges.Size(); ++i) {
              KyrVqEdge* edge = touchedEdges[i] ? touchedEdges[i]->CastToEdge() : nullptr;
              if (!edge) KyrSubdBlockThrowInternalError();
              edge->EndCleaning();
            }
            for (int i = 1; i <= touchedVertices.Size(); ++i) {
              KyrVqVertex* vertex =
                  touchedVertices[i] ? touchedVertices[i]->CastToVertex() : nullptr;
              if (!vertex) KyrSubdBlockThrowInternalError();
              vertex->EndCleaning();
            }
            touchedEdges = KyrListPtrKyrVqCell();
            touchedVertices = KyrListPtrKyrVqCell();
            if (session->_CreatedConfusedFaces == createdFaces)
              session->_CreatedConfusedFaces = nullptr;
            for (int i = 0; i < createdFaces->GetCount(); ++i)
              if (!(*createdFaces)[i]) KyrSubdBlockThrowInternalError();
            ReleaseCreatedConfusedFaces(*createdFaces);
            laid.DestroyLaid();
            session->_IntersectionFound = KyrSubdBooleanFalse;
          } else if (repairMode == KyrSubdBooleanTrue) {
            for (int i = 0; i < list.GetCount();) {
              KyrSubdOccurence* element = list[i];
              if (!IsLive(element)) KyrSubdBlockThrowInternalError();
              if (element->HealingPostTreatment(regularizatorMode) == KyrSubdStatusReplaced) {
                list.RemoveByIndex(i);
                element->Isolate();
                AddInGlobalGarbageCollectorOrDelete(element);
                continue;
              }
              ++i;
            }
            if (list.GetCount() > 0 && regularizatorMode == KyrSubdBooleanFalse) {
              if (!repaired) KyrSubdBlockThrowInternalError();
              if (hadContents) SetHomogenizeCuttings();
              if (otherHadContents) other->SetHomogenizeCuttings();
              for (int i = 0; i < list.GetCount(); ++i) {
                KyrSubdOccurence* element = list[i];
                KyrSubdEdge* edge = element->CastToEdge();
                if (!IsTrue(element->IsCF()) &&
                    !(IsTrue(element->IsIE()) && edge && edge->GetInter()))
                  continue;
                repaired->Add(this);
                repaired->Add(other);
                // The autocheck only hands the pair over; the boolean form follows the
                // intersection along the faces adjacent to it, front by front.
                if (autocheck == 0) PropagateByAdjacency(element, *repaired);
              }
            }
            if (session->_CreatedConfusedFaces == createdFaces)
              session->_CreatedConfusedFaces = nullptr;
            if (remaining)
              for (int i = 0; i < list.GetCount(); ++i) {
                if (!list[i]) KyrSubdBlockThrowInternalError();
                remaining->Add(list[i]);
              }
          } else {
            KyrSubdBlockThrowInternalError();
          }
        }
      }
    }
  } catch (const KyrError& error) {
    // L. Outer recovery: what was accepted is disposed of, and the error is absorbed, unless
    // it is the caller's interruption through the progress bar.
    if (!IsEngineError(error) || reporting) {
      held = std::current_exception();
    } else {
      for (int i = 0; i < accepted.GetCount(); ++i) {
        KyrSubdOccurence* element = accepted[i];
        if (!IsLive(element)) continue;
        try {
          DisposeOf(element, touchedEdges, touchedVertices, nullptr);
        } catch (const KyrError& disposalError) {
          if (!IsEngineError(disposalError)) held = std::current_exception();
        }
      }
      try {
        KyrSubdArrayOccurenceP empty;
        TreatTouchedCells(touchedEdges, touchedVertices, intersections ? *intersections : empty);
      } catch (const KyrError& touchedError) {
        if (!IsEngineError(touchedError)) held = std::current_exception();
      }
      result = (optionWord & kTrueOnError) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    }
  }

  // K. End of the call.
  session->_CurrentOccurences = nullptr;
  if (restricted) session->ResetInterTopoShells();
  if (ownCollector) {
    ownCollector->Truncate(0);
    delete ownCollector;
    session->_GarbageCollector = nullptr;
  }
  delete faceFace;
  delete intersections;
  if (createdFaces) {
    if (session->_CreatedConfusedFaces == createdFaces) session->_CreatedConfusedFaces = nullptr;
    delete createdFaces;
  }
  delete common;
  if (held) std::rethrow_exception(held);
  return result;
}
