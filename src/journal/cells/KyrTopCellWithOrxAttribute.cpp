/*
 * Keeps cells, label masks and marks in lists that share 1-based positions, with 0 from Locate
 * meaning absent; the marks list stays empty until SetMark first fills it.
 */
#include "KyrTopCellWithOrxAttribute.h"

KyrTopCellWithOrxAttribute::~KyrTopCellWithOrxAttribute() = default;

void KyrTopCellWithOrxAttribute::AddCell(KyrCell* cell, int label) {
  if (!cell) return;
  if (const int position = cells_.Locate(cell)) {
    labels_[position] |= label;
    return;
  }
  cells_.Append(cell);
  labels_.Append(label);
  // Once marks exist, a new cell needs its own 0 to keep the lists aligned.
  if (marks_.Size() > 0) marks_.Append(0);
}

bool KyrTopCellWithOrxAttribute::GetCell(int position, KyrCell*& cell, int& mask) const {
  if (position < 1 || position > cells_.Size()) return false;
  cell = cells_[position];
  mask = labels_[position];
  return true;
}

void KyrTopCellWithOrxAttribute::SetMark(KyrCell* cell, int mark) {
  const int position = cell ? cells_.Locate(cell) : 0;
  if (position == 0) return;
  while (marks_.Size() < cells_.Size()) marks_.Append(0);
  marks_[position] = mark;
}

int KyrTopCellWithOrxAttribute::GetMark(int position) const {
  if (position < 1 || position > marks_.Size()) return 0;
  return marks_[position];
}

// Mark 0 also selects cells never marked, even when no mark was ever set.
void KyrTopCellWithOrxAttribute::GetCellsWithMark(int mark, KyrListPtrKyrCell& cells) const {
  for (int i = 1; i <= cells_.Size(); ++i)
    if (GetMark(i) == mark) cells.Append(cells_[i]);
}
