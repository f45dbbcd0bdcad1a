// Transfers of the user persistent edges and vertices into an output persistent body: which
// followed cells of the inputs still need a representation in the output, and the sharing of
// the found output vertices between persistent vertices.

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrTopJournalSpy.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// Gives the user persistent edges of every input their representation in `output`, then the
// followed edges two inputs share.
void KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy) {
  if (!output) return;
  const KyrAutoBaseThreadContext& context = Context();
  const int level = LevelOf("KyrPersistentCellInfra");
  KyrListPtrKyrPersistentEdge& users = host_.GetUserPersistentEdges();
  for (KyrPersistentBody* input : inputs) {
    if (!input) continue;
    if (level >= KyrOrxVersionLevel_GMTessform_Aster_02 && spy.IsUsingCellTracker()) continue;
    if (!input->GetBody(context) || !output->GetBody(context)) continue;
    KyrListPtrKyrPersistentCell edges;
    input->GetAllCells(edges, 1, nullptr);
    if (level >= KyrOrxVersionLevel_GMTessform_Aster_02) edges.RemoveDuplicates();
    for (KyrPersistentCell* p : edges) {
      KyrPersistentEdge* edge = p ? p->GetAsPersistentEdge() : nullptr;
      if (!edge || !users.Locate(edge)) continue;
      KYR_NOT_YET_BUILT(
          "KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation (followed edge)");
    }
  }
  (void)journal;
  for (int a = 1; a <= inputs.Size(); ++a) {
    if (!inputs[a]) continue;
    KyrListPtrKyrPersistentCell ofA;
    inputs[a]->GetAllCells(ofA, 1, nullptr);
    for (int b = a + 1; b <= inputs.Size(); ++b) {
      if (!inputs[b]) continue;
      for (KyrPersistentCell* p : ofA) {
        KyrPersistentEdge* edge = p ? p->GetAsPersistentEdge() : nullptr;
        if (!edge || !users.Locate(edge) || !inputs[b]->IsPersistentInside(p)) continue;
        KYR_NOT_YET_BUILT(
            "KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation (twin edges of "
            "two inputs)");
      }
    }
  }
}

// The list form: the user persistent vertices of the inputs that have no representation in
// `output` yet are followed through their bounding edges.
void KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy, KyrRawCollint& copyInputModes) {
  if (!output) return;
  const KyrAutoBaseThreadContext& context = Context();
  if (!output->GetBody(context)) return;
  KyrListPtrKyrPersistentVertex& users = host_.GetUserPersistentVertices();
  for (KyrPersistentBody* input : inputs) {
    if (!input || !input->GetBody(context)) KYR_INVALID_DATA();
    KyrListPtrKyrPersistentCell vertices;
    input->GetAllCells(vertices, 0, nullptr);
    for (KyrPersistentCell* p : vertices) {
      KyrPersistentVertex* vertex = p ? p->GetAsPersistentVertex() : nullptr;
      if (!vertex || !users.Locate(vertex)) continue;
      KyrListPtrKyrCell already;
      vertex->GetRepresentationInContainer(context, output, already);
      if (already.Size() > 0) continue;
      KYR_NOT_YET_BUILT(
          "KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation (images through "
          "the bounding edges)");
    }
  }
  (void)journal;
  (void)spy;
  (void)copyInputModes;
}

void KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation(
    KyrPersistentBody*, KyrPersistentBody*, KyrOrxJournalList*, KyrTopJournalSpy&) {
  KYR_NOT_YET_BUILT("KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation");
}

void KyrPersistentOutputBodyMaker::TransferUserPersistentCellsRepresentation_V3(
    const KyrListPtrKyrPersistentBody&, KyrPersistentBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrPersistentOutputBodyMaker::TransferUserPersistentCellsRepresentation_V3");
}
