// Tables of all cells of the bodies of the journal tools, filled on demand.

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrOrxnull.h"
#include "KyrTopJournalTools.h"

// Builds the cell tables of the input bodies and of the output body once and keeps them, so
// repeated calls only fill empty slots. Bodies count from 1 and slots from 0: body 3 uses slot 2.
void KyrTopJournalTools::Init_TabOfHashTabOfCellsOfInputBodies() {
  cellsOfInputBodies_.resize(inputBodies_.Size(), nullptr);
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    KyrCellHashTable*& table = cellsOfInputBodies_[i - 1];
    if (table) continue;
    KyrBody* body = inputBodies_[i];
    if (!body) {
      KyrOrxnull();
      table = new KyrCellHashTable();
      continue;
    }
    table = body->GetAllCells(-1);
  }
}

void KyrTopJournalTools::Init_HashTabOfCellsOfOutputBody() {
  if (cellsOfOutputBody_) return;
  cellsOfOutputBody_ = outputBody_ ? outputBody_->GetAllCells(-1) : new KyrCellHashTable();
}

KyrCellHashTable* KyrTopJournalTools::GetCellsOfInputBody(int index) const {
  // Null also answers a valid body index whose slot the initialisation has not yet created.
  if (index < 1 || index > static_cast<int>(cellsOfInputBodies_.size())) return nullptr;
  return cellsOfInputBodies_[index - 1];
}
