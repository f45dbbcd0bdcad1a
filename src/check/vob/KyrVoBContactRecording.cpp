#include "KyrVoBContactRecording.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSurParam.h"
#include "KyrVqFace.h"

#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqCell.h"

namespace {

constexpr const char* kSource = "CheckOperators/KyrVoBContactRecording";

// A heap list of cells for the contact check, which owns it once handed over.
KyrListPtrKyrCell* NewCellList(std::initializer_list<KyrCell*> cells) {
  auto* list = new KyrListPtrKyrCell;
  if (!list) KyrSubdBlockThrowInternalError();
  for (KyrCell* cell : cells) list->Append(cell);
  return list;
}

// The input face of an engine face, as a public cell; null when it has none.
KyrCell* InputFaceOf(KyrSubdOccurence* occurrence) {
  if (!occurrence || occurrence->IsFace() != KyrSubdBooleanTrue) return nullptr;
  KyrVqFace* input = static_cast<KyrSubdFace*>(occurrence)->RetrieveInputFace();
  return input ? dynamic_cast<KyrCell*>(input->GetInterface()) : nullptr;
}

// The one object the journal traces `cell` to in one step, as a cell; null when none or several.
KyrCell* SingleFirst(KyrCell* cell, KyrOrxJournalList* journal) {
  if (!cell) return nullptr;
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(cell, firsts, 1);
  if (firsts.Size() != 1) return nullptr;
  return dynamic_cast<KyrCell*>(firsts[1]);
}

// The input face of the engine face `face` traced through the journal; null when it is none.
KyrFace* TracedFace(KyrSubdBoundingFace* face, KyrOrxJournalList* journal) {
  return face ? dynamic_cast<KyrFace*>(SingleFirst(face->GetClassItf(), journal)) : nullptr;
}

// The cell two faces of one body make at an edge curve: the face itself when both are the same
// input face, else the first edge they share; null when either has no input face.
KyrCell* CellBetween(KyrSubdBoundingFace* a, KyrSubdBoundingFace* b, KyrOrxJournalList* journal) {
  KyrFace* first = TracedFace(a, journal);
  KyrFace* second = TracedFace(b, journal);
  if (!first || !second) return nullptr;
  if (first == second) return first;
  KyrVqCell* one = KyrOrxTopologyImpl::GetImplementVqCell(first);
  KyrVqCell* other = KyrOrxTopologyImpl::GetImplementVqCell(second);
  if (!one || !other) return nullptr;
  KyrListPtrKyrCell common;
  one->GetCommonBorderCellsImpl(other, 2, common, 1);
  for (KyrCell* cell : common)
    if (dynamic_cast<KyrEdge*>(cell)) return cell;
  return nullptr;
}

// A new surface parameter of the engine vertex on the face it is used on.
KyrSurParam* SurfaceParameterOf(KyrSubdVertex* vertex) {
  auto* parameter = new KyrSurParam;
  vertex->ComputeSurParam(*parameter);
  return parameter;
}

// The surface parameters of both ends of `edge`, only when it has both.
void AppendEndParameters(KyrSubdEdge* edge, KyrListPtrKyrSurParam& parameters) {
  if (!edge || !edge->GetStart() || !edge->GetEnd()) return;
  parameters.Append(SurfaceParameterOf(edge->GetStart()));
  parameters.Append(SurfaceParameterOf(edge->GetEnd()));
}

// The input vertex at the bounding vertex `support`: the faces around it are traced to the
// input faces, and the vertices that consecutive input faces share are the candidates (with
// more than two faces, a vertex shared by two pairs or more); the last candidate whose box meets
// the box of the support's model vertex is the one.
KyrCell* VertexAmongTouchingFaces(KyrSubdOccurence* support, KyrOrxJournalList* journal) {
  KyrOrxHashTable touching;
  KyrOrxHashTable visited;
  support->_GetAllContainerFaces(static_cast<short>(KyrSoftwareConfiguration::GetCurrentLevel()),
                                 touching, visited, 0);
  std::vector<KyrVqCell*> faces;
  for (int i = 0; i < touching.Size(); ++i) {
    // The walk gathers the public faces of the model faces it reaches.
    KyrCell* traced = SingleFirst(static_cast<KyrCell*>(touching.Get(i)), journal);
    KyrVqCell* face = traced ? KyrOrxTopologyImpl::GetImplementVqCell(traced) : nullptr;
    if (face) faces.push_back(face);
  }
  std::vector<KyrCell*> candidates;
  std::vector<int> pairs;
  for (std::size_t i = 0; i + 1 < faces.size(); ++i) {
    KyrListPtrKyrCell common;
    faces[i]->GetCommonBorderCellsImpl(faces[i + 1], 2, common, 0);
    for (KyrCell* cell : common) {
      if (!dynamic_cast<KyrVertex*>(cell)) continue;
      auto at = std::find(candidates.begin(), candidates.end(), cell);
      if (at == candidates.end()) {
        candidates.push_back(cell);
        pairs.push_back(1);
      } else {
        ++pairs[at - candidates.begin()];
      }
    }
  }
  KyrVqCell* model = support->GetClass();
  if (!model) return nullptr;
  KyrMathBox box;
  model->GetBoundingBox(box);
  KyrGeoFactory* factory = ::GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;
  KyrCell* found = nullptr;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (faces.size() > 2 && pairs[i] < 2) continue;
    KyrVqCell* vertex = KyrOrxTopologyImpl::GetImplementVqCell(candidates[i]);
    if (!vertex) continue;
    KyrMathBox around;
    vertex->GetBoundingBox(around);
    if (around.Intersects(box, resolution)) found = candidates[i];
  }
  return found;
}

}  // namespace

void RecordEdgeContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                             KyrSubdOccurence* edge, KyrOrxJournalList* journal) {
  if (!check || !face || !edge || !journal) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KyrCell* second = InputFaceOf(face);
  if (edge->IsEC() != KyrSubdBooleanTrue) return;
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  if (!curve || !curve->GetTwinData()) return;

  // The first cell: the input face across the twin, or what the two faces on either side of
  // the edge share.
  KyrCell* first = nullptr;
  KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanFalse);
  KyrSubdEdgeCurve* left = nullptr;
  if (twin) {
    KyrSubdBoundingFace* across = twin->RetrieveFace();
    if (!across) {
      KYR_NOT_YET_BUILT("RecordEdgeContactForVoB (a twin outside any face)");
    }
    if (across->IsFS() == KyrSubdBooleanTrue) first = InputFaceOf(across);
  } else {
    left = curve->GetLeft();
    KyrSubdEdgeCurve* right = curve->GetRight();
    if (!left || !right) return;
    first = CellBetween(left->RetrieveFace(), right->RetrieveFace(), journal);
  }
  if (!first || !second || check->IsContactCellAdded(first)) return;

  check->SetVoBContactCells(NewCellList({first, second}));
  auto* parameters = new KyrListPtrKyrSurParam;
  if (dynamic_cast<KyrEdge*>(first)) {
    check->AddContactType(VoBContactType_EdgeFace);
    AppendEndParameters(curve, *parameters);
  } else if (dynamic_cast<KyrFace*>(first)) {
    check->AddContactType(VoBContactType_FaceFace);
    AppendEndParameters(twin ? twin : left, *parameters);
    AppendEndParameters(curve, *parameters);
  }
  check->SetContactCellParam(first, parameters);
}

void RecordVertexContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                               KyrSubdOccurence* vertex, KyrOrxJournalList* journal) {
  if (!check || !face || !vertex || !journal) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  auto* here = dynamic_cast<KyrSubdVertex*>(vertex);
  KyrSubdVertex* partner = here ? here->GetTwin() : nullptr;
  KyrSubdOccurence* support = partner ? partner->GetSupportOccurence() : nullptr;
  if (!support) return;

  KyrCell* first = nullptr;
  if (support->IsBV() == KyrSubdBooleanTrue)
    first = VertexAmongTouchingFaces(support, journal);
  else
    first = SingleFirst(support->GetClassItf(), journal);
  KyrCell* second = InputFaceOf(face);
  if (!first || !second || check->IsContactCellAdded(first)) return;

  if (dynamic_cast<KyrEdge*>(first))
    check->SetVoBContactCells(NewCellList({first, second, here->GetClassItf()}));
  else
    check->SetVoBContactCells(NewCellList({first, second}));
  auto* parameters = new KyrListPtrKyrSurParam;
  switch (partner->GetContainerDimension()) {
    case 0:
      check->AddContactType(VoBContactType_VertexFace);
      break;
    case 1:
      check->AddContactType(VoBContactType_EdgeFaceVertex);
      break;
    case 2:
      check->AddContactType(VoBContactType_FaceFacePoint);
      parameters->Append(SurfaceParameterOf(partner));
      break;
    default:
      break;
  }
  parameters->Append(SurfaceParameterOf(here));
  check->SetContactCellParam(first, parameters);
}

void ReplaceCutContactEdge(KyrVoBContactCheck* check, KyrCell* edge,
                           const KyrSubdArrayOccurenceP* pieces) {
  if (!check || !edge || !pieces) return;
  for (KyrListPtrKyrCell* cells : *check->GetVoBContactCells()) {
    if (!cells) continue;
    for (int position = 1; position <= cells->Size(); ++position) {
      if ((*cells)[position] != edge) continue;
      // The contact's vertex: its first vertex cell.
      KyrVqCell* vertex = nullptr;
      for (KyrCell* cell : *cells) {
        if (dynamic_cast<KyrVertex*>(cell)) {
          vertex = KyrOrxTopologyImpl::GetImplementVqCell(cell);
          break;
        }
      }
      if (!vertex) continue;
      KyrCell* replacement = nullptr;
      int found = 0;
      for (int i = 0; i < pieces->GetCount(); ++i) {
        auto* piece = dynamic_cast<KyrSubdEdge*>((*pieces)[i]);
        if (!KyrSubdOccurence::IsLive(piece)) continue;
        KyrVqCell* start = piece->GetStart() ? piece->GetStart()->GetClass() : nullptr;
        KyrVqCell* end = piece->GetEnd() ? piece->GetEnd()->GetClass() : nullptr;
        if (start == end || (start != vertex && end != vertex)) continue;
        KyrCell* model = piece->GetClassItf();
        if (!model) KyrSubdBlockThrowInternalError();
        replacement = model;
        ++found;
      }
      if (found == 1) cells->Replace(position, replacement);
    }
  }
}
