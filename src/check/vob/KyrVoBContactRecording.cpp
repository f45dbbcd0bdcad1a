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
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrVqEdge.h"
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

// The journals a recorded cell is traced through: the session journal and, while the operation
// runs, the journal in which its duplicator keeps the copies it made of the operands (their
// items reach the session journal only when the duplicator ends, after the run).
struct Journals {
  KyrOrxJournalList* session = nullptr;
  KyrOrxJournalList* duplication = nullptr;
};

// The one object `cell` comes from: its single first in the session journal (the `request` of
// FindFirsts), then that object's (or, when the session journal names none, the cell's) single
// first in the duplication journal when it names one. Null when a journal names several or a
// non-cell, or when neither names any.
KyrCell* TraceBack(KyrCell* cell, int request, const Journals& journals) {
  if (!cell) return nullptr;
  KyrCell* at = cell;
  bool traced = false;
  for (KyrOrxJournalList* journal : {journals.session, journals.duplication}) {
    if (!journal) continue;
    KyrListPtrKyrIOrxObject firsts;
    journal->FindFirsts(at, firsts, request);
    if (firsts.Size() == 0) continue;
    if (firsts.Size() != 1) return nullptr;
    at = dynamic_cast<KyrCell*>(firsts[1]);
    if (!at) return nullptr;
    traced = true;
  }
  return traced ? at : nullptr;
}

// The input face of an engine face, as a public cell; null when it has none. Without a
// duplication journal it is the engine face's own answer (KyrSubdFace::RetrieveInputFace).
KyrCell* InputFaceOf(KyrSubdOccurence* occurrence, const Journals& journals) {
  if (!occurrence || occurrence->IsFace() != KyrSubdBooleanTrue) return nullptr;
  auto* face = static_cast<KyrSubdFace*>(occurrence);
  if (!journals.duplication) {
    KyrVqFace* input = face->RetrieveInputFace();
    return input ? dynamic_cast<KyrCell*>(input->GetInterface()) : nullptr;
  }
  KyrCell* input = TraceBack(face->GetClassItf(), 0, journals);
  return dynamic_cast<KyrFace*>(input) ? input : nullptr;
}

// The one object the journals trace `cell` to in one step, as a cell; null when none or several.
KyrCell* SingleFirst(KyrCell* cell, const Journals& journals) {
  return TraceBack(cell, 1, journals);
}

// The input face of the engine face `face` traced through the journals; null when it is none.
KyrFace* TracedFace(KyrSubdBoundingFace* face, const Journals& journals) {
  return face ? dynamic_cast<KyrFace*>(SingleFirst(face->GetClassItf(), journals)) : nullptr;
}

// The cell two faces of one body make at an edge curve: the face itself when both are the same
// input face, else the first edge they share; null when either has no input face.
KyrCell* CellBetween(KyrSubdBoundingFace* a, KyrSubdBoundingFace* b, const Journals& journal) {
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

// The first live edge curve of the class of `edge`, other than `edge`, that lies in a face; null
// when the class has none.
KyrSubdEdgeCurve* EdgeCurveInAFaceOf(KyrSubdEdgeCurve* edge) {
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) return nullptr;
  KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    if (use == edge || !KyrSubdOccurence::IsLive(use)) continue;
    KyrSubdEdgeCurve* curve = use->CastToEdgeCurve();
    if (curve && curve->RetrieveFace()) return curve;
  }
  return nullptr;
}

// The other member of the adjacency record that pairs `curve` with the edge curve facing it
// across the operand shell of its face (the record is made from the model's links when
// missing); null when there is none or it lies in no face.
KyrSubdEdgeCurve* AdjacentAcrossItsShell(KyrSubdEdgeCurve* curve) {
  KyrSubdBoundingFace* face = curve->RetrieveFace();
  KyrVqShell* shell = face ? face->SelectOperandShell() : nullptr;
  if (!shell) return nullptr;
  KyrSubdEdgeCurve* other = KyrSubdEdgeGetAdjacentEdge(curve, shell, 1);
  return other && other != curve && other->RetrieveFace() ? other : nullptr;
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
KyrCell* VertexAmongTouchingFaces(KyrSubdOccurence* support, const Journals& journal) {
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
  const Journals journals{journal, check->GetDuplicationJournal()};
  KyrCell* second = InputFaceOf(face, journals);
  if (edge->IsEC() != KyrSubdBooleanTrue) return;
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  if (!curve || !curve->GetTwinData()) return;

  // The first cell: the input face across the twin, or what the two faces on either side of
  // the edge share.
  KyrCell* first = nullptr;
  KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanFalse);
  KyrSubdEdgeCurve* left = nullptr;
  if (twin) {
    if (KyrSubdBoundingFace* across = twin->RetrieveFace()) {
      if (across->IsFS() == KyrSubdBooleanTrue) first = InputFaceOf(across, journals);
    } else {
      // A twin in no face runs along an edge of the other operand: the edge curves of its class
      // in the faces on either side of that edge give the two faces.
      KyrSubdEdgeCurve* side = EdgeCurveInAFaceOf(twin);
      KyrSubdEdgeCurve* facing = side ? AdjacentAcrossItsShell(side) : nullptr;
      if (!facing) return;
      first = CellBetween(side->RetrieveFace(), facing->RetrieveFace(), journals);
    }
  } else {
    left = curve->GetLeft();
    KyrSubdEdgeCurve* right = curve->GetRight();
    if (!left || !right) return;
    first = CellBetween(left->RetrieveFace(), right->RetrieveFace(), journals);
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

  const Journals journals{journal, check->GetDuplicationJournal()};
  KyrCell* first = nullptr;
  if (support->IsBV() == KyrSubdBooleanTrue)
    first = VertexAmongTouchingFaces(support, journals);
  else
    first = SingleFirst(support->GetClassItf(), journals);
  KyrCell* second = InputFaceOf(face, journals);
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
