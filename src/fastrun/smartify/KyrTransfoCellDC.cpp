// Cells grouped by the transformation that applies to them.

#include "KyrTransfoCellDC.h"

#include "KyrOrxHashTable.h"
#include "KyrOrxnull.h"

KyrTransfoCellDC::KyrTransfoCellDC(int size) : KyrDrawerCollector(size) {}

KyrTransfoCellDC::KyrTransfoCellDC(const KyrTransfoCellDC& other)
    : KyrDrawerCollector(other.Size()) {
  CopyFrom(other);
}

KyrTransfoCellDC& KyrTransfoCellDC::operator=(const KyrTransfoCellDC& other) {
  if (this == &other) return *this;
  // CopyFrom only adds, so without this reset the handles missing from the other collector would
  // stay. The self test above keeps the reset from emptying the source.
  ResetDrawers();
  CopyFrom(other);
  return *this;
}

KyrTransfoCellDC::~KyrTransfoCellDC() = default;

void KyrTransfoCellDC::CopyFrom(const KyrTransfoCellDC& other) {
  for (int i = 0; i < other.Size(); ++i) {
    void* handle = other.GetHandle(i);
    // Handles are walked by position, which keeps their order; one without a drawer is skipped.
    if (const KyrOrxHashTable* drawer = other.GetDrawer(handle)) SetDrawer(handle, drawer);
  }
}

void KyrTransfoCellDC::Insert(KyrMathTransformation* transformation, KyrCell* cell) {
  // Tested first, so a null cell with a null transformation returns without a report.
  if (!cell) return;
  if (!transformation) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // This table dies at return, so the code relies on SetDrawer not keeping its address.
  KyrOrxHashTable one(1);
  one.Insert(cell);
  SetDrawer(transformation, &one);
}

void KyrTransfoCellDC::CreateDrawer(KyrMathTransformation* transformation, int) {
  if (!transformation) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrOrxHashTable none;
  SetDrawer(transformation, &none);
}

unsigned char KyrTransfoCellDC::Contains(KyrMathTransformation* transformation) const {
  // The drawer pointer is tested, not its cell count.
  return transformation && GetDrawer(transformation) ? 1 : 0;
}

KyrMathTransformation* KyrTransfoCellDC::GetItem(int position) const {
  return static_cast<KyrMathTransformation*>(GetHandle(position));
}
