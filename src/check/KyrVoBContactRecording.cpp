#include "KyrVoBContactRecording.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrVoBContactCheck.h"

namespace {

constexpr const char* kSource = "CheckOperators/KyrVoBContactRecording";

}  // namespace

void RecordEdgeContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                             KyrSubdOccurence* edge, KyrOrxJournalList* journal) {
  if (!check || !face || !edge || !journal) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KYR_NOT_YET_BUILT("RecordEdgeContactForVoB (the cells of the contact)");
}

void RecordVertexContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                               KyrSubdOccurence* vertex, KyrOrxJournalList* journal) {
  if (!check || !face || !vertex || !journal) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KYR_NOT_YET_BUILT("RecordVertexContactForVoB (the cells of the contact)");
}

void ReplaceCutContactEdge(KyrVoBContactCheck* check, KyrCell* edge,
                           const KyrSubdArrayOccurenceP* pieces) {
  if (!check || !edge || !pieces) return;
  for (KyrListPtrKyrCell* cells : *check->GetVoBContactCells()) {
    if (cells && cells->Locate(edge))
      KYR_NOT_YET_BUILT("ReplaceCutContactEdge (the piece that ends at the contact's vertex)");
  }
}
