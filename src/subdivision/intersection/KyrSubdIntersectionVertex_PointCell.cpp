// The cell of an isolated point: where two operands meet in a point solution, the result body
// holds the point as a vertex in volume, and the journal names the cells the point came from.

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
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
void KyrSubdIntersectionVertex::BuildWireWirePointJournal(int) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (parameters->_OperationType == KyrSubdOperationCompatible)
    KYR_NOT_YET_BUILT(
        "KyrSubdIntersectionVertex::BuildWireWirePointJournal (the point cell in a face or a "
        "volume of the compatible operation)");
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
