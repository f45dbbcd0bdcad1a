// Support routines of the shell steps: face inversion for the boundary-healing journal, the
// link tests of the missing-intersection and report steps, the projection results of confused
// edges, the locking of shells, the fast-run face selection and the healing recomposition.

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxJournalList.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqShell_SubdSupport.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

void KyrVqShellInvertLoopsOfFaces(KyrSubdArrayOccurenceP* faces) {
  if (!faces) return;
  for (int i = 0; i < faces->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*faces)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* cell = occurrence->GetClass();
    KyrVqFace* face = cell ? dynamic_cast<KyrVqFace*>(cell) : nullptr;
    if (!face) KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* domains = face->GetDomains();
    if (!domains || domains->Size() != 1) KyrSubdBlockThrowInternalError();
    KyrVqDomain* domain = (*domains)[0];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    if (loop->GetLocation() == 2)
      loop->SetReversedInFace(false);
    else
      loop->SetReversedInFace(!loop->IsReversedInFace());
  }
}

void KyrVqShellSwapSideShellsOfFaces(KyrSubdArrayOccurenceP* faces) {
  if (!faces) return;
  for (int i = 0; i < faces->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*faces)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    auto* face = dynamic_cast<KyrSubdBoundingFace*>(occurrence);
    if (!face) KyrSubdBlockThrowInternalError();
    KyrVqShell* left = face->GetLeftShell();
    KyrVqShell* right = face->GetRightShell();
    if (left == right) continue;
    face->SetLeftShell(right);
    face->SetRightShell(left);
  }
}

bool KyrVqShellOneSidedLinkTest(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  bool found = false;
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
    if (vertex->HasConfusionLimit() == KyrSubdBooleanTrue) continue;
    const bool before = vertex->GetBoundingLink(1) != nullptr;
    const bool after = vertex->GetBoundingLink(-1) != nullptr;
    if (before != after) found = true;
  }
  return found;
}

namespace {

// The model edge of the live container of `edge`, or null when that container stands for
// another kind of cell. A missing or dead container or model cell leaves `ok` false.
KyrVqEdge* ModelEdgeOfContainer(KyrSubdOccurence* edge, KyrSubdOccurence*& container, bool& ok) {
  container = edge->RetrieveContainer();
  ok = KyrSubdOccurence::IsLive(container) && container->GetClass();
  return ok ? dynamic_cast<KyrVqEdge*>(container->GetClass()) : nullptr;
}

// The side shell of the face surface `face`: the left one, or the right one when the left one
// is unset.
KyrVqShell* SideShellOf(KyrSubdFaceSurface* face) {
  return face->GetLeftShell() ? face->GetLeftShell() : face->GetRightShell();
}

// The face surface carrying the intersection edge `edge`, null when missing, dead or of another
// kind. An intersection edge lying in a bounding edge is carried by that edge's face.
KyrSubdFaceSurface* CarryingFace(KyrSubdIntersectionEdge* edge) {
  KyrSubdOccurence* container = edge->RetrieveContainer();
  KyrSubdEdge* carrier = container ? container->CastToEdge() : nullptr;
  KyrSubdFace* face = (carrier ? carrier : edge)->RetrieveContainerFace(nullptr);
  if (!KyrSubdOccurence::IsLive(face)) return nullptr;
  return face->CastToFaceSurface();
}

// The model cell of the face that `container` bounds, null when none.
KyrVqCell* BoundFaceCell(KyrSubdOccurence* container) {
  KyrSubdBoundingFace* face = container ? container->RetrieveFace() : nullptr;
  return face ? face->GetClass() : nullptr;
}

// Whether each of `cells` is `modelEdge`, the model face bounded by `container`, or the model
// face bounded by the live edge adjacent to `container` across its model edge in `shell`.
bool AllAroundEdge(KyrVqCell* const cells[3], KyrVqEdge* modelEdge, KyrSubdOccurence* container,
                   KyrVqShell* shell) {
  KyrSubdEdgeCurve* curve = container->CastToEdgeCurve();
  KyrSubdEdge* adjacent = curve ? curve->GetAdjacentEdge(shell, 1) : nullptr;
  if (!KyrSubdOccurence::IsLive(adjacent)) return false;
  KyrVqCell* allowed[3] = {modelEdge, BoundFaceCell(container), BoundFaceCell(adjacent)};
  for (int k = 0; k < 3; ++k) {
    if (cells[k] != allowed[0] && cells[k] != allowed[1] && cells[k] != allowed[2]) return false;
  }
  return true;
}

// Whether the twin data of `vertex` records no left edge, no right edge and no twin vertex. A
// vertex without twin data records none.
bool RecordsNoTwin(KyrSubdBoundingVertex* vertex) {
  if (!vertex->GetTwinData()) return true;
  return !vertex->GetTwinLeft() && !vertex->GetTwinRight() && !vertex->GetTwinVertex();
}

}  // namespace

void KyrVqShellCollectIntersectionEdgesAtVertex(KyrVqVertex* vertex, KyrVqShell* shell,
                                                KyrSubdArrayIntersectionEdgeP& edges) {
  if (!vertex || !shell) KyrSubdBlockThrowInternalError(0x20002);
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrSubdIntersectionEdge* inter = edge ? edge->CastToIntersectionEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(inter)) continue;
    KyrSubdFaceSurface* face = CarryingFace(inter);
    if (!face || (face->GetLeftShell() != shell && face->GetRightShell() != shell)) continue;
    edges.FindOrAdd(inter);
  }
}

bool KyrVqShellDanglingSpurTest(KyrSubdIntersectionEdge* e, KyrVqVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(e) || !vertex) KyrSubdBlockThrowInternalError(0x20002);
  // 1. The linked edge and the model edges of both containers.
  KyrSubdIntersectionEdge* t = e->GetInter();
  if (!KyrSubdOccurence::IsLive(t)) return false;
  KyrSubdOccurence* eContainer = nullptr;
  KyrSubdOccurence* tContainer = nullptr;
  bool ok = false;
  KyrVqEdge* e1 = ModelEdgeOfContainer(e, eContainer, ok);
  if (!ok) return false;
  KyrVqEdge* e2 = ModelEdgeOfContainer(t, tContainer, ok);
  if (!ok || (!e1 && !e2)) return false;
  // 2. The side shells of the carrying faces.
  KyrSubdFaceSurface* eFace = CarryingFace(e);
  KyrSubdFaceSurface* tFace = CarryingFace(t);
  if (!eFace || !tFace) return false;
  KyrVqShell* s = SideShellOf(eFace);
  KyrVqShell* st = SideShellOf(tFace);
  if (!s || !st) return false;
  // 3. The intersection edges of S at both ends.
  KyrSubdBoundingVertex* ends[2] = {e->GetStart(), e->GetEnd()};
  KyrSubdArrayIntersectionEdgeP atEnd[2];
  for (int k = 0; k < 2; ++k) {
    if (!KyrSubdOccurence::IsLive(ends[k])) KyrSubdBlockThrowInternalError(0x20002);
    KyrVqCell* cell = ends[k]->GetClass();
    auto* model = cell ? dynamic_cast<KyrVqVertex*>(cell) : nullptr;
    if (!model) return false;
    KyrVqShellCollectIntersectionEdgesAtVertex(model, s, atEnd[k]);
  }
  // 4. One single end and one triple end.
  int single = -1;
  if (atEnd[0].GetCount() == 1 && atEnd[1].GetCount() == 3)
    single = 0;
  else if (atEnd[0].GetCount() == 3 && atEnd[1].GetCount() == 1)
    single = 1;
  else
    return false;
  const int triple = 1 - single;
  // 5. The triple end is no twin point, and the single end lies on the given vertex.
  if (!RecordsNoTwin(ends[triple])) return false;
  if (ends[single]->GetClass() != vertex) return false;
  // 6. The cells around the three edges of the triple end.
  KyrVqCell* a[3] = {};
  KyrVqCell* b[3] = {};
  for (int k = 0; k < 3; ++k) {
    KyrSubdIntersectionEdge* edge = atEnd[triple][k];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionEdge* linked = edge->GetInter();
    if (!KyrSubdOccurence::IsLive(linked)) return false;
    KyrSubdOccurence* edgeContainer = edge->RetrieveContainer();
    KyrSubdOccurence* linkedContainer = linked->RetrieveContainer();
    if (!KyrSubdOccurence::IsLive(edgeContainer) || !KyrSubdOccurence::IsLive(linkedContainer))
      return false;
    a[k] = edgeContainer->GetClass();
    b[k] = linkedContainer->GetClass();
    if (!a[k] || !b[k]) return false;
  }
  // 7. and 8. The three edges run on one cell on one side; the other side stays around the
  // model edge.
  if (a[0] == a[1] && a[1] == a[2] && e2) return AllAroundEdge(b, e2, tContainer, st);
  if (b[0] == b[1] && b[1] == b[2] && e1) return AllAroundEdge(a, e1, eContainer, s);
  return false;
}

void KyrVqShell::CollectProjectionResults(KyrSubdArrayConfusedEdgeP* edges,
                                          KyrSubdArrayOccurenceP& results) {
  if (!edges) return;
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdConfusedEdge* edge = (*edges)[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsCE() != KyrSubdBooleanTrue || !KyrSubdOccurence::IsLive(edge))
      KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* result = edge->GetProjectionResultVertex();
    if (!result) result = edge->GetProjectionResultEdge();
    if (!KyrSubdOccurence::IsLive(result)) KyrSubdBlockThrowInternalError();
    results.Add(result);
  }
}

void KyrVqShell::LockShells(KyrSubdArrayVqShellP* shells) {
  if (!shells) return;
  for (int i = 0; i < shells->GetCount(); ++i) {
    KyrVqShell* shell = (*shells)[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    shell->LockEquation(1);
  }
}

// The healed shell comes first in the new shell array, and the pieces the rebuild could not
// keep in it are sorted. A badly oriented piece is turned over (its loops inverted, its side
// shells swapped); the turned pieces and the external ones that close a free edge of the healed
// shell, directly or through each other, join it (the connected split); each other one becomes
// a one-face shell of the array. The included pieces lie inside another piece: they are taken
// out of the result (and lose their side links to the healed shell), and the cells under them
// that no shell of the array uses are reported deleted in the operation's journal.
void KyrVqShell::HealBoundaryJournal(KyrVqShell* shell, KyrSubdArrayBoundingFaceP* firstFaces,
                                     KyrSubdArrayBoundingFaceP* secondFaces,
                                     KyrSubdArrayBoundingFaceP* thirdFaces,
                                     KyrSubdArrayVqShellP* shells,
                                     KyrSubdArrayVqShellP* newShells) {
  if (!shell || !firstFaces || !secondFaces || !thirdFaces || !shells || !newShells)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_ContainerBody || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError();
  KyrVqBody* container = parameters->_ContainerBody;
  newShells->Add(shell);
  KyrAdaptiveHashTable tables[3];
  KyrSubdArrayBoundingFaceP* arrays[3] = {firstFaces, secondFaces, thirdFaces};
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < arrays[a]->GetCount(); ++i) {
      KyrSubdBoundingFace* face = (*arrays[a])[i];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      tables[a].Insert(face);
    }
  LockShells(shells);
  LockShells(newShells);

  // The badly oriented pieces are turned over.
  KyrSubdArrayOccurenceP turned(firstFaces->GetCount());
  for (int i = 0; i < firstFaces->GetCount(); ++i) turned.Add((*firstFaces)[i]);
  KyrVqShellInvertLoopsOfFaces(&turned);
  KyrVqShellSwapSideShellsOfFaces(&turned);

  // The pieces connected to the healed shell join it; the others stand alone.
  KyrAdaptiveHashTable candidates;
  for (KyrSubdArrayBoundingFaceP* list : {firstFaces, thirdFaces})
    for (int i = 0; i < list->GetCount(); ++i) {
      KyrVqFace* model = (*list)[i]->GetVqFace();
      if (!model) KyrSubdBlockThrowInternalError();
      candidates.Insert(model);
    }
  KyrAdaptiveHashTable connected;
  KyrAdaptiveHashTable others;
  SplitConnectedFaces(shell, candidates, connected, others);
  for (KyrSubdArrayBoundingFaceP* list : {firstFaces, thirdFaces})
    for (int i = 0; i < list->GetCount(); ++i) {
      KyrSubdBoundingFace* face = (*list)[i];
      const KyrSubdBoolean orientation = face->GetOriVsShell(shell);
      face->CleanLoopTwins(KyrSubdBooleanTrue);
      if (connected.Locate(face->GetVqFace())) {
        shell->faces_.AddSubd(face, orientation);
        continue;
      }
      KyrVqShell* alone = container->CreateShellInContainer(3);
      if (!alone) KyrSubdBlockThrowInternalError();
      alone->faces_.AddSubd(face, orientation);
      newShells->Add(alone);
    }

  // The included pieces leave the healed shell's side links, and the journal hears that their
  // cells that no kept shell uses are deleted.
  for (int i = 0; i < secondFaces->GetCount(); ++i) {
    KyrSubdBoundingFace* face = (*secondFaces)[i];
    if (face->GetLeftShell() == shell) face->SetLeftShell(nullptr);
    if (face->GetRightShell() == shell) face->SetRightShell(nullptr);
  }
  KyrOrxJournalList* journal = parameters->_Journal;
  if (!journal || secondFaces->GetCount() == 0) return;
  KyrAdaptiveHashTable kept;
  for (int s = 0; s < newShells->GetCount(); ++s) {
    KyrListPtrKyrCell cells;
    (*newShells)[s]->GetAllCells(cells, -1);
    for (int c = 1; c <= cells.Size(); ++c) kept.Insert(cells[c]);
  }
  KyrAdaptiveHashTable reported;
  KyrListPtrKyrIOrxObject deleted;
  for (int i = 0; i < secondFaces->GetCount(); ++i) {
    KyrVqFace* model = (*secondFaces)[i]->GetVqFace();
    if (!model) KyrSubdBlockThrowInternalError();
    auto* itself = dynamic_cast<KyrCell*>(model->GetInterface());
    if (!itself) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrCell cells;
    model->GetAllCells(cells, -1);
    cells.Append(itself);
    for (int c = 1; c <= cells.Size(); ++c) {
      KyrCell* cell = cells[c];
      if (!cell || kept.Locate(cell) || reported.Locate(cell)) continue;
      reported.Insert(cell);
      deleted.Append(cell);
    }
  }
  if (deleted.Size() > 0) journal->ReportDeletion(deleted);
}

// The three cases: the faces that appeared in this fast run, the persistent faces, or every
// face with an engine face; each only when its box meets `box`.
void KyrVqShell::SelectFacesForFastRun(KyrContextForFastRunExt* context, unsigned char option,
                                       int intersectAppeared, int persistentOnly,
                                       const KyrVqOrientedFaces& faces, const KyrMathBox& box,
                                       KyrVqOrientedFaces& output) {
  const bool appeared =
      context && intersectAppeared == KyrSubdBooleanTrue && persistentOnly != KyrSubdBooleanTrue;
  const bool persistent = !appeared && option && context;
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr;
    if (!occurrence) continue;
    if (appeared && !context->IsAppearedForFastRun(occurrence, nullptr)) continue;
    if (persistent && !context->IsPersistentForFastRun(occurrence, 0, nullptr)) continue;
    const KyrMathBox* faceBox = face->Get3DBoundingBox();
    if (!faceBox) KyrSubdBlockThrowInternalError();
    if (faceBox->Intersects(box, KyrWithinResolution::Reach(GetFactoryResolution())))
      output.Add(face, 1, -1);
  }
}

// Every shell that still holds faces is rebuilt from them; an emptied shell is left as it is.
void KyrVqShell::RecomposeHealedShells(KyrSubdArrayVqShellP& shells, KyrVqBody* body,
                                       KyrSubdArrayVqShellP& firstShells,
                                       KyrSubdArrayVqShellP& otherShells, unsigned char) {
  auto* bodyItf = body ? dynamic_cast<KyrBody*>(body->GetInterface()) : nullptr;
  if (!bodyItf) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const KyrTopData data(KyrSubdSession::SafeGetConfig(),
                        parameters ? parameters->_Journal : nullptr);
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (shell->GetNbFaces() == 0) continue;
    KyrListPtrKyrCell cells;
    KyrRawCollint orientations;
    for (int k = 0; k < shell->GetNbFaces(); ++k) {
      KyrVqFace* face = nullptr;
      short orientation = 1;
      shell->GetOrientedFaces().Access(k, face, orientation);
      auto* cell = face ? dynamic_cast<KyrCell*>(face->GetInterface()) : nullptr;
      if (!cell) KyrSubdBlockThrowInternalError();
      cells.Append(cell);
      orientations.Append(orientation);
    }
    KyrListPtrKyrDomain domains;
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(bodyItf, cells, orientations, &domains, data);
    if (!tool) KyrSubdBlockThrowInternalError();
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    tool->Release();
    bool first = true;
    for (int k = 1; k <= domains.Size(); ++k) {
      KyrDomain* domain = domains[k];
      auto* rebuilt = domain ? dynamic_cast<KyrVqShell*>(domain->GetImpl()) : nullptr;
      if (!rebuilt) continue;
      if (first)
        firstShells[i] = rebuilt;
      else
        otherShells.Add(rebuilt);
      first = false;
    }
  }
}
