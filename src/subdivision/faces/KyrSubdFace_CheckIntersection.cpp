// The intersection check of two faces of shells: the pairs that need no check are filtered,
// the two faces are intersected by the engine, the results explained by their common boundary
// are dropped, and what remains becomes diagnoses (check mode) or stays in the engine and is
// propagated to the neighbouring faces (repair mode).

#include <vector>

#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdCutting.h"
#include "KyrCheckDiagnosis.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceFaceIntersectionCheckDiagnosisImpl.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

// Yields 0 when there is no session, no parameters or no configuration, and the callers compare
// that 0 with the level constants like a real level.
int LevelOf(const char* name) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The shell of a face for its diagnoses: exactly one of its two shell slots is set.
KyrShell* ShellOf(KyrSubdFace* face) {
  auto* bounding = dynamic_cast<KyrSubdBoundingFace*>(face);
  if (!bounding) KyrSubdBlockThrowInternalError();
  KyrVqShell* left = bounding->GetLeftShell();
  KyrVqShell* right = bounding->GetRightShell();
  // Comparing the two null tests rejects both wrong cases at once, two shells and none.
  if ((left == nullptr) == (right == nullptr)) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = left ? left : right;
  return dynamic_cast<KyrShell*>(shell->GetInterface());
}

KyrFace* FaceOf(KyrSubdFace* face) {
  KyrVqFace* model = face->GetVqFace();
  return model ? dynamic_cast<KyrFace*>(model->GetInterface()) : nullptr;
}

// Destroys one result: its model cells are handed over for cleaning, its marks cleared, and
// it and the occurrences that die with it are collected. Those may be results of their own
// (the extremities of an intersection edge): one already collected is passed over.
void DestroyResult(KyrSubdOccurence* result, KyrListPtrKyrVqCell& edges,
                   KyrListPtrKyrVqCell& vertices) {
  KyrSubdArrayOccurenceP further;
  // The result is cleaned while it is still whole, before Destroy. The cells appended to the two
  // lists carry a reference, which FinishCells gives back or, after a failure, ReleaseCells.
  result->StartCleaning(edges, vertices);
  result->CleanTouched();
  result->Destroy(&further);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(result);
  for (int i = 0; i < further.GetCount(); ++i) {
    KyrSubdOccurence* other = further[i];
    if (!KyrSubdOccurence::IsLive(other)) continue;
    other->StartCleaning(edges, vertices);
    other->CleanTouched();
    other->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(other);
  }
}

// Used on the failure path: it gives the references back without ending the cleaning of the cells.
// These lists count from 1.
void ReleaseCells(KyrListPtrKyrVqCell& cells) {
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) cells[i]->Release();
}

// Whether a remaining result still uses the model edge `edge`.
bool EdgeStillUsed(KyrVqEdge* edge, KyrSubdArrayOccurenceP& results) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* result = results[i];
    if (!result) continue;
    if (result->IsIE() == kT && result->RetrieveClass() == edge) return true;
    // For a CF result the boundary is searched for the edge; the call needs `found` as an output,
    // but its value is not read.
    if (result->IsCF() == kT) {
      KyrSubdEdge* found = nullptr;
      if (static_cast<KyrSubdFace*>(result)->RetrieveEdgeOnVertex(edge, found) == kT) return true;
    }
  }
  return false;
}

// Whether a remaining result still uses the model vertex `vertex`.
bool VertexStillUsed(KyrVqVertex* vertex, KyrSubdArrayOccurenceP& results) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* result = results[i];
    if (!result) continue;
    if (result->IsIV() == kT && result->RetrieveClass() == vertex) return true;
    // An intersection edge also uses the vertices at its two ends, even if these are not listed as
    // results themselves.
    if (KyrSubdIntersectionEdge* edge = result->CastToIntersectionEdge()) {
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if ((start && start->RetrieveClass() == vertex) || (end && end->RetrieveClass() == vertex))
        return true;
    }
    if (result->IsCF() == kT) {
      KyrSubdBoundingVertex* found = nullptr;
      if (static_cast<KyrSubdFace*>(result)->RetrieveBoundingEdgeAtVertex(vertex, found) == kT)
        return true;
    }
  }
  return false;
}

// Finishes the model cells handed over by destroyed results, except those still in use, which
// only lose the reference taken when they were handed over; with `finishAll`, every one is
// finished.
void FinishCells(KyrListPtrKyrVqCell& edges, KyrListPtrKyrVqCell& vertices,
                 KyrSubdArrayOccurenceP* remaining, bool finishAll = false) {
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = edges[i] ? edges[i]->CastToEdge() : nullptr;
    if (!edge) continue;
    // An edge with no occurrence left, or one that a remaining result still uses, is kept. A null
    // `remaining` means that no users are looked up. Either way the edge goes through just one of
    // Release and EndCleaning, since both give back the same reference.
    const bool keep = !finishAll && (edge->GetSubdEdgesCount() == 0 ||
                                     (remaining && EdgeStillUsed(edge, *remaining)));
    // The end of the cleaning releases the reference taken on the edge itself.
    if (keep)
      edge->Release();
    else
      edge->EndCleaning();
  }
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqVertex* vertex = vertices[i] ? vertices[i]->CastToVertex() : nullptr;
    if (!vertex) continue;
    const bool keep = !finishAll && (vertex->GetSubdVerticesCount() == 0 ||
                                     (remaining && VertexStillUsed(vertex, *remaining)));
    if (!keep) {
      // The marks are cleared on the first live IV occurrence alone, and before EndCleaning, which
      // gives up the reference held on the vertex.
      KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
      for (int k = 0; k < occurrences.GetCount(); ++k) {
        KyrSubdOccurence* occurrence = occurrences[k];
        if (KyrSubdOccurence::IsLive(occurrence) && occurrence->IsIV() == kT) {
          occurrence->CleanTouched();
          break;
        }
      }
      vertex->EndCleaning();  // releases the reference taken on the vertex
    } else {
      vertex->Release();
    }
  }
}

// The auxiliary occurrences of the intersection leave their containers, then are cleaned and
// collected.
void DropAuxiliaries(KyrSubdArrayOccurenceP& auxiliaries) {
  for (int i = 0; i < auxiliaries.GetCount(); ++i)
    if (auxiliaries[i]) auxiliaries[i]->RemoveFromContainerContents();
  for (int i = 0; i < auxiliaries.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = auxiliaries[i];
    if (!occurrence) continue;
    occurrence->IsolateCleaner();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  // The list is emptied because its entries may have been deleted just above.
  auxiliaries.RemoveAllFrom(0);
}


}  // namespace

// Answers kT when an intersection remains and kF when none does; the occurrence-level check can
// also lead to 2 or 0. Disjoint boxes settle the pair without the engine. Otherwise the level
// picks one of two checks whose answers have opposite meanings, and this method brings them to the
// same one. `faces` may be null.
KyrSubdBoolean KyrSubdFace::CheckIntersectionWithFace(KyrSubdCheckParameters* parameters,
                                                      KyrSubdFace* other,
                                                      KyrSubdBoolean adjacency,
                                                      KyrSubdArrayFaceP* faces,
                                                      KyrSubdArrayOccurenceP* results) {
  if (!IsLive(other) || !parameters || other == this) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("Orx_Versionning_Intersect_StabilizeOrientation2");
  const double r = GetFactoryResolution();
  KyrMathBox* mine = nullptr;
  KyrMathBox* theirs = nullptr;
  KyrSubdBoolean answer = kF;
  try {
    // The boxes are created inside the try block, so that the first one is freed if making the
    // second one throws.
    mine = CreateMathBox();
    theirs = other->CreateMathBox();
    if (!mine || !theirs) KyrSubdBlockThrowInternalError();
    if (!mine->Intersects(*theirs, r)) {
      answer = kF;
    } else if (level < KyrOrxVersionLevel_IntersectionChecker_IsValidIntersection) {
      answer = CheckGeometricIntersectionWithFace(parameters, this, other, adjacency, faces,
                                                  results);
    } else {
      // The occurrence-level check keeps its faces as occurrences; the new ones come back.
      KyrSubdArrayOccurenceP treated;
      const int given = faces ? faces->GetCount() : 0;
      for (int i = 0; i < given; ++i) treated.Add((*faces)[i]);
      const KyrSubdBoolean valid = CheckGeometricIntersectionNoBox(
          parameters, other, faces ? &treated : nullptr, nullptr, nullptr, nullptr, adjacency,
          results, 0);
      // The entries below `given` are the caller's own faces, put in above; starting from that
      // index avoids adding them twice. With 3 faces given and 5 treated, indices 3 and 4 come
      // back, provided they are faces.
      for (int i = given; faces && i < treated.GetCount(); ++i)
        if (treated[i] && treated[i]->IsFace() == kT)
          faces->Add(static_cast<KyrSubdFace*>(treated[i]));
      // The check above reports validity, the opposite of an intersection, hence the swap of kT
      // and kF; 2 passes through and anything else becomes 0.
      answer = valid == kT                                     ? kF
               : valid == kF                                   ? kT
               : valid == static_cast<KyrSubdBoolean>(2)       ? static_cast<KyrSubdBoolean>(2)
                                                               : static_cast<KyrSubdBoolean>(0);
    }
  } catch (...) {
    delete mine;
    delete theirs;
    throw;
  }
  delete mine;
  delete theirs;
  return answer;
}

// Runs in fixed steps: choose whether to check, intersect, drop the results that the common
// boundary explains, report the rest, then destroy them (check mode) or treat and propagate them
// (repair mode). The answer is kT once an unexplained result has been reported, even if the repair
// treatment then withdraws it. The boxes are not compared here; that is left to the callers.
KyrSubdBoolean KyrSubdFace::CheckGeometricIntersectionWithFace(KyrSubdCheckParameters* parameters,
                                                               KyrSubdFace* a, KyrSubdFace* b,
                                                               KyrSubdBoolean adjacency,
                                                               KyrSubdArrayFaceP* faces,
                                                               KyrSubdArrayOccurenceP* results) {
  if (!IsLive(a) || !IsLive(b) || !parameters) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = kF;
  const int level = LevelOf("Orx_Versionning_Intersect_StabilizeOrientation2");
  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  if (!session) KyrSubdBlockThrowInternalError();
  // Destroying a result may destroy others still listed (the extremities of an intersection
  // edge). Without a collector of the caller's they would be deleted at once while the list
  // still points at them: the step then keeps the dead itself until it returns.
  struct OwnCollector {
    KyrSubdParameters* session;
    KyrSubdGarbageCollector* own = nullptr;
    ~OwnCollector() {
      if (!own) return;
      // The session is reset before the deletion, so that it is not left pointing at freed memory,
      // and only if it still holds this collector and not another.
      if (session->_GarbageCollector == own) session->_GarbageCollector = nullptr;
      own->Truncate(0);
      delete own;
    }
  } collector{session};
  // A collector of the caller's stays in charge and holds the dead beyond this call.
  if (!session->_GarbageCollector) {
    collector.own = new KyrSubdGarbageCollector();
    session->_GarbageCollector = collector.own;
  }
  auto* auxiliaries = new KyrSubdArrayOccurenceP();
  bool changed = false;
  try {
    KyrSubdArrayVqVertexP vertices;
    KyrSubdArrayVqEdgeP edges;
    a->RetrieveCommonEdgesWith(b, vertices, edges, kF);
    const bool shareNothing = vertices.GetCount() == 0 && edges.GetCount() == 0;

    bool check = false;
    if (adjacency == kT) {
      // Pairs that share a vertex or an edge are left out here, and the answer stays kF for them.
      check = shareNothing;
    } else if (adjacency == kF) {
      const KyrSubdBoolean repair = parameters->GetRepairMode();
      const KyrSubdBoolean regularise = parameters->GetRegularizatorMode();
      if (repair == kF) {
        check = true;
      } else if (repair == kT && regularise == kT) {
        check = true;
      } else if (repair == kT && regularise == kF) {
        if (edges.GetCount() > 0) {
          check = true;
        } else if (vertices.GetCount() > 0) {
          KyrSubdArrayVqEdgeP free;
          RetrieveFreeEdgesAtCommonVertices(a, b, vertices, free);
          check = free.GetCount() > 0;
        } else {
          check = a->_SupportSurface == b->_SupportSurface;
        }
      } else {
        KyrSubdBlockThrowInternalError();
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }

    if (check) {
      // This is read before the intersection, which may itself add contents to the faces; the
      // SetHomogenizeCuttings calls further down depend on what was there beforehand.
      const bool hadContentsA =
          a->GetLowerDimContentsCount() > 0 || a->GetIsoDimContentsCount() > 0;
      const bool hadContentsB =
          b->GetLowerDimContentsCount() > 0 || b->GetIsoDimContentsCount() > 0;
      KyrSubdArrayOccurenceP found;
      // The value 1 lets the results be treated, -1 reports a failed intersection, and any other
      // is an internal error. It stays 1 unless an error occurs, in which case
      // ErrorInIntersectionCheck chooses it.
      int status = 1;
      try {
        // The session holds plain pointers to a local list and to `auxiliaries` while the engine
        // runs. They have to be cleared on every way out: after the calls, in the handler below,
        // and in the outer handler for exceptions that are not a KyrError.
        session->_CurrentOccurences = &found;
        session->_CreatedConfusedFaces = auxiliaries;
        a->IntersectTopology(b, &found);
        a->DishermetiseLoops();
        b->DishermetiseLoops();
        session->_CurrentOccurences = nullptr;
      } catch (KyrError& error) {
        session->_CurrentOccurences = nullptr;
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        KyrSubdArrayVqCellP cells;
        for (int i = 0; i < edges.GetCount(); ++i) {
          if (!edges[i]) KyrSubdBlockThrowInternalError(0x2000d);
          cells.Add(edges[i]);
        }
        status = a->ErrorInIntersectionCheck(b, cells, *auxiliaries);
        error.Flush();
      }
      session->_CreatedConfusedFaces = nullptr;

      // Without a shared edge or vertex there is no common boundary that could explain a result,
      // so the filter is skipped.
      if (status == 1 && !shareNothing) {
        KyrListPtrKyrVqCell cleanedEdges;
        KyrListPtrKyrVqCell cleanedVertices;
        std::vector<KyrSubdOccurence*> setAside;
        // From this level on, explained results are set aside and destroyed after the loop, so
        // that each verdict is given while the results before it are still whole. Below it they
        // are destroyed on the spot.
        const bool eraseAtEnd = level >= KyrOrxVersionLevel_AutoCheck_EraseAtEnd;
        try {
          // The index moves on for a kept result alone, because after a removal the next entry has
          // slid into place. In {explained, kept}, index 0 is treated twice.
          for (int i = 0; i < found.GetCount();) {
            KyrSubdOccurence* result = found[i];
            if (!IsLive(result)) {
              found.RemoveByIndex(i);
              continue;
            }
            const KyrSubdBoolean explained = result->IsValidIntersection(a, b, vertices, edges);
            if (explained == kF) {
              ++i;
              continue;
            }
            if (explained != kT) KyrSubdBlockThrowInternalError();
            found.RemoveByIndex(i);
            changed = true;
            if (eraseAtEnd)
              setAside.push_back(result);
            else
              DestroyResult(result, cleanedEdges, cleanedVertices);
          }
          // An occurrence set aside may have died with an earlier one, hence the test; the
          // collector keeps its memory readable until then.
          for (KyrSubdOccurence* result : setAside)
            if (IsLive(result)) DestroyResult(result, cleanedEdges, cleanedVertices);
          // A kept result may have died with a removed one.
          for (int k = found.GetCount() - 1; k >= 0; --k)
            if (!IsLive(found[k])) found.RemoveByIndex(k);
        } catch (...) {
          ReleaseCells(cleanedEdges);
          ReleaseCells(cleanedVertices);
          throw;
        }
        // This runs after the dead were taken out of `found`, so that a cell is kept on account of
        // live results only.
        FinishCells(cleanedEdges, cleanedVertices, &found);
      }

      if (status == 1 && found.GetCount() > 0) {
        // The result body and the diagnoses are both made from the results, so they come before
        // check mode destroys them.
        if (parameters->GetTopologicalResultMode() == kT) {
          if (!parameters->GetResultBody()) KyrSubdBlockThrowInternalError();
          KyrSubdBuildCheckTopologicalResult(parameters->GetResultBody(), found);
        }
        AddIntersectionCheckDiagnoses(a, parameters, b, &found);
        answer = kT;
        const KyrSubdBoolean repair = parameters->GetRepairMode();
        if (repair == kF) {
          KyrListPtrKyrVqCell cleanedEdges;
          KyrListPtrKyrVqCell cleanedVertices;
          for (int i = 0; i < found.GetCount(); ++i)
            if (IsLive(found[i])) DestroyResult(found[i], cleanedEdges, cleanedVertices);
          found.RemoveAllFrom(0);
          changed = true;
          FinishCells(cleanedEdges, cleanedVertices, nullptr, true);
          DropAuxiliaries(*auxiliaries);
        } else if (repair == kT) {
          const KyrSubdBoolean regularise = parameters->GetRegularizatorMode();
          for (int i = 0; i < found.GetCount();) {
            KyrSubdOccurence* result = found[i];
            // A return of 2 withdraws the result: it is isolated and collected here without going
            // through DestroyResult, and `changed` is left as it was.
            if (result && result->HealingPostTreatment(regularise) == 2) {
              found.RemoveByIndex(i);
              result->Isolate();
              KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(result);
              continue;
            }
            ++i;
          }
          // This concerns a face that had contents before the intersection, and applies only while
          // regularising is off and a result is left.
          if (found.GetCount() > 0 && regularise == kF) {
            if (hadContentsA) a->SetHomogenizeCuttings();
            if (hadContentsB) b->SetHomogenizeCuttings();
          }
          for (int i = 0; i < found.GetCount(); ++i) {
            KyrSubdOccurence* result = found[i];
            KyrSubdIntersectionEdge* edge = result ? result->CastToIntersectionEdge() : nullptr;
            // Propagation starts from CF results and from intersection edges that have a partner;
            // other results are passed over.
            if (!result || !(result->IsCF() == kT || (edge && edge->GetInter()))) continue;
            KyrSubdArrayFaceP treated;
            // With the caller's list, the faces gathered for one result are passed on to the next;
            // the local list starts afresh with a and b for each result.
            KyrSubdArrayFaceP* list = faces ? faces : &treated;
            list->Add(a);
            list->Add(b);
            KyrSubdArrayOccurenceP work;
            work.Add(result);
            // The work goes in waves: the edges made by one are the input of the next, until a
            // wave makes none. If the result makes two edges, these make one more and that one
            // makes none, the loop runs three times. The new edges are not added to `found`.
            while (work.GetCount() > 0) {
              KyrSubdArrayIntersectionEdgeP made;
              for (int k = 0; k < work.GetCount(); ++k)
                if (work[k]) work[k]->ComputeIntersectionByAdjacence(list, &made);
              work.RemoveAllFrom(0);
              for (int k = 0; k < made.GetCount(); ++k) work.Add(made[k]);
            }
          }
        } else {
          KyrSubdBlockThrowInternalError();
        }
      } else if (status == 1) {
        DropAuxiliaries(*auxiliaries);
      } else if (status == -1) {
        // There is no result to point at, so a null list is passed, and the answer keeps its
        // initial kF.
        AddIntersectionCheckDiagnoses(a, parameters, b, nullptr);
      } else {
        KyrSubdBlockThrowInternalError();
      }
      if (results)
        for (int i = 0; i < found.GetCount(); ++i) results->Add(found[i]);
    }
  } catch (...) {
    session->_CurrentOccurences = nullptr;
    session->_CreatedConfusedFaces = nullptr;
    // Results already removed have altered the faces, so the update is owed on the failure path
    // too.
    if (changed) {
      a->UpdateTouched(kF);
      b->UpdateTouched(kF);
    }
    delete auxiliaries;
    throw;
  }
  if (changed) {
    a->UpdateTouched(kF);
    b->UpdateTouched(kF);
  }
  delete auxiliaries;
  return answer;
}

// Makes one diagnosis per result, or a single one with location 0 if `results` is null; an empty
// list makes none. A null entry is an internal error, so the list must be purged beforehand.
void KyrSubdFace::AddIntersectionCheckDiagnoses(KyrSubdFace* a, KyrSubdCheckParameters* parameters,
                                                KyrSubdFace* b,
                                                KyrSubdArrayOccurenceP* results) {
  if (!parameters || !IsLive(b) || !a) KyrSubdBlockThrowInternalError();
  // Leaving here keeps ShellOf from being reached when no diagnosis is wanted; it throws for a
  // face that does not have exactly one shell.
  if (parameters->GetDiagnosisMode() != kT) return;
  KyrFace* faceA = FaceOf(a);
  KyrFace* faceB = FaceOf(b);
  KyrShell* shellA = ShellOf(a);
  KyrShell* shellB = ShellOf(b);
  const bool topological = parameters->GetTopologicalResultMode() == kT;
  auto add = [&](int location, KyrVqCell* cell, const KyrListPtrKyrOrxObject* geometries) {
    // Cells and geometries are passed on in topological result mode alone; otherwise the diagnosis
    // gets just the location, the faces and the shells.
    KyrTopology* located = cell && topological ? dynamic_cast<KyrTopology*>(cell->GetInterface())
                                               : nullptr;
    auto* diagnosis = new KyrFaceFaceIntersectionCheckDiagnosisImpl(
        static_cast<KyrCheckDiagnosisLocation>(location), faceA, faceB, shellA, shellB, located,
        topological ? geometries : nullptr);
    parameters->AddDiagnosis(diagnosis);
  };
  if (!results) {
    add(0, nullptr, nullptr);
    return;
  }
  for (int i = 0; i < results->GetCount(); ++i) {
    KyrSubdOccurence* result = (*results)[i];
    if (!result) KyrSubdBlockThrowInternalError(0x2000d);
    if (result->IsIV() == kT) {
      add(1, result->RetrieveClass(), nullptr);
    } else if (KyrSubdIntersectionEdge* edge = result->CastToIntersectionEdge()) {
      KyrSubdIntersectionEdge* partner = edge->GetInter();
      const bool own = edge->GetContainer() != nullptr;
      const bool theirs = partner && partner->GetContainer() != nullptr;
      // The location comes from two facts, whether the edge and its partner have a container: both
      // give 2, the edge alone 3, the partner alone 4, neither 5. An edge in a container with no
      // partner at all thus gives 3.
      add(own ? (theirs ? 2 : 3) : (theirs ? 4 : 5), result->RetrieveClass(), nullptr);
    } else if (result->IsCF() == kT) {
      KyrListPtrKyrOrxObject geometries;
      if (topological) {
        auto* face = static_cast<KyrSubdFace*>(result);
        KyrSubdFaceWalk::ForEachBoundaryEdge(face->_FaceDomains, [&](KyrSubdBoundingEdge* e) {
          if (KyrVqEdge* model = e->GetVqEdge())
            geometries.Append(dynamic_cast<KyrOrxObject*>(model->GetInterface()));
          return false;
        });
      }
      add(7, nullptr, &geometries);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
}

// The older pair test of a shell's self-intersection check runs the steps of the check of two
// faces of different shells, the boxes being already compared by the caller.
KyrSubdBoolean KyrSubdFace::CheckFacePairIntersection(KyrSubdCheckParameters* parameters,
                                                      KyrSubdFace* first, KyrSubdFace* second,
                                                      KyrSubdBoolean mode,
                                                      KyrSubdArrayOccurenceP* occurrences) {
  // The test for the same face given twice is made here because the step called below does not
  // make it.
  if (!IsLive(first) || !IsLive(second) || first == second || !parameters)
    KyrSubdBlockThrowInternalError();
  // Without a face list, propagation in repair mode uses a local list for each result. The return
  // value keeps its meaning: kT when an unexplained intersection was found.
  return CheckGeometricIntersectionWithFace(parameters, first, second, mode, nullptr,
                                            occurrences);
}
