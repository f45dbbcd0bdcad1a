// The cell of an isolated point: where two operands meet in a point solution, the result body
// holds the point as a vertex in volume, and the journal names the cells the point came from.

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"

namespace {

// The model cell of a live support cell, added to `parents` once.
void AddParent(KyrSubdOccurence* support, KyrListPtrKyrIOrxObject& parents) {
  if (!KyrSubdOccurence::IsLive(support)) KyrSubdBlockThrowInternalError();
  KyrCell* cell = support->GetClassItf();
  if (cell && !parents.Locate(cell)) parents.Append(cell);
}

}  // namespace

// The receiving body is the session's result body; the journal information is not asked for.
// The compatible operation may place the point in a face of that body, which the cell in a face
// or a volume decides.
void KyrSubdIntersectionVertex::BuildWireWirePointJournal(int faceFilter) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (parameters->_OperationType == KyrSubdOperationCompatible) {
    BuildPointCellInFaceOrVolume(body, 0, faceFilter);
    return;
  }
  if (IsPointSolution() != KyrSubdBooleanTrue) return;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  if (model->GetVertexInVolume(body)) return;

  // A point already carried by a cut needs no cell of its own.
  KyrSubdArrayMemVertexP& engine = model->GetSubdVertices();
  for (int i = 0; i < engine.GetCount(); ++i) {
    KyrSubdVertex* vertex = engine[i];
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    if (vertex->IsBV() == KyrSubdBooleanTrue && vertex->IsTouched() == KyrSubdBooleanTrue) return;
    if (vertex->IsIV() == KyrSubdBooleanTrue && vertex->IsPointSolution() != KyrSubdBooleanTrue)
      return;
  }

  KyrVqVertexInVolume* cell = body->CreateVertexInVolumeInContainer();
  if (!cell) KyrSubdBlockThrowInternalError();
  body->AddDomainImpl(cell, 3);
  cell->AddCellImpl(model, 1);

  ReportPointCell(parameters, configuration, engine);
}

// The journal of a new point cell: the creation of the model vertex from the cells the point came
// from (the support cells of its engine vertices, of the inter-linked vertex and of its projected
// edges).
void KyrSubdIntersectionVertex::ReportPointCell(KyrSubdParameters* parameters,
                                                KyrSoftwareConfiguration* configuration,
                                                KyrSubdArrayMemVertexP& engine) {
  KyrOrxJournalList* journal = parameters->_Journal;
  if (!journal) return;
  const int level = configuration->GetOrxLevel("Orx_Versionning_IntersectWW_PointJournal");
  KyrListPtrKyrIOrxObject parents;
  KyrSubdVertex* link = GetInterLink();
  if (level < KyrOrxVersionLevel_Intersect_PointJournal) {
    AddParent(GetSupportCell(), parents);
    if (KyrSubdIntersectionVertex* other = link ? link->CastToIntersectionVertex() : nullptr)
      AddParent(other->GetSupportCell(), parents);
  } else {
    for (int i = 0; i < engine.GetCount(); ++i) {
      KyrSubdVertex* vertex = engine[i];
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      if (vertex->IsIV() != KyrSubdBooleanTrue) continue;
      KyrSubdIntersectionVertex* point = vertex->CastToIntersectionVertex();
      if (!point || point->IsPointSolution() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      AddParent(point->GetSupportCell(), parents);
    }
  }
  if (KyrSubdArrayProjectionDataP* records = GetProjectionData()) {
    for (int i = 0; i < records->GetCount(); ++i) {
      KyrSubdProjectionData* record = (*records)[i];
      if (!record) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* confused = record->GetConfusedEdge();
      AddParent(confused ? confused->GetContainer() : nullptr, parents);
    }
  }
  KyrCell* created = GetClassItf();
  if (!created) KyrSubdBlockThrowInternalError();
  journal->ReportCreation(parents, created);
}

KyrVqDomain* KyrSubdIntersectionVertex::BuildPointCellInFaceOrVolume(KyrVqBody* body, int,
                                                                     int faceFilter) {
  if (!body) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (IsPointSolution() != KyrSubdBooleanTrue) return nullptr;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  // The candidate face: the face the point lies in.
  KyrSubdOccurence* container = GetContainerDimension() == 2 ? GetContainer() : nullptr;
  KyrVqFace* face = container ? dynamic_cast<KyrVqFace*>(container->GetClass()) : nullptr;
  if (model->GetVertexInVolume(body)) return nullptr;
  if (face) {
    // Already held by a vertex in face of this face.
    KyrVqLocatedDomains* domains = face->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqVertexInFace* held = (*domains)[i] ? (*domains)[i]->CastToVertexInFace() : nullptr;
      if (held && held->GetNbCellUses() > 0 && held->GetCellImpl(1) == model) return nullptr;
    }
  }
  if (face && faceFilter == 1) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 2);
    if (!cells.Locate(static_cast<KyrCell*>(face->GetInterface()))) face = nullptr;
  }
  KyrSubdArrayMemVertexP& engine = model->GetSubdVertices();
  KyrVqDomain* made = nullptr;
  if (!face) {
    // A point already carried by a cut needs no cell of its own.
    for (int i = 0; i < engine.GetCount(); ++i) {
      KyrSubdVertex* vertex = engine[i];
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      if (vertex->IsBV() == KyrSubdBooleanTrue && vertex->IsTouched() == KyrSubdBooleanTrue)
        return nullptr;
      if (vertex->IsIV() == KyrSubdBooleanTrue && vertex->IsPointSolution() != KyrSubdBooleanTrue)
        return nullptr;
    }
    KyrVqVertexInVolume* cell = body->CreateVertexInVolumeInContainer();
    if (!cell) KyrSubdBlockThrowInternalError();
    body->AddDomainImpl(cell, 3);
    cell->AddCellImpl(model, 1);
    made = cell;
  } else {
    auto* point = dynamic_cast<KyrPointOnSurface*>(GetPoint());
    if (!point) KyrSubdBlockThrowInternalError();
    KyrVqVertexInFace* cell = body->CreateVertexInFaceInContainer();
    if (!cell) KyrSubdBlockThrowInternalError();
    cell->SetLocation(2);
    face->AddDomain(static_cast<KyrDomain*>(cell->GetInterface()), 2);
    cell->AddCellImpl(model, 1);
    cell->SetPointOnSurface(point);
    made = cell;
  }
  if (parameters->_OperationType == KyrSubdOperationCompatible) model->CleanTwin(nullptr);
  ReportPointCell(parameters, configuration, engine);
  return made;
}
