// The model cells that connect two occurrences: the classes shared by their boundaries. The
// touched mark of the model cells stands in for a set while the two boundary lists are
// compared; every mark found set is put back at the end.

#include "KyrOrxObject.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"

namespace {
void SetMark(KyrVqCell* cell, bool on) { static_cast<KyrOrxObject*>(cell)->SetTouched(on); }
bool HasMark(KyrVqCell* cell) { return static_cast<const KyrOrxObject*>(cell)->IsTouched(); }

// Clears the marks set on the classes of `boundaries` and keeps those cells in `saved`.
void SaveMarks(KyrSubdArrayOccurenceP& boundaries, KyrSubdArrayVqCellP& saved) {
  for (int i = 0; i < boundaries.GetCount(); ++i) {
    if (!boundaries[i]) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = boundaries[i]->GetClass();
    if (cell && HasMark(cell)) {
      SetMark(cell, false);
      saved.Add(cell);
    }
  }
}

void MarkClasses(KyrSubdArrayOccurenceP& boundaries, bool on) {
  for (int i = 0; i < boundaries.GetCount(); ++i)
    if (KyrVqCell* cell = boundaries[i]->GetClass()) SetMark(cell, on);
}
}  // namespace

KyrSubdBoolean KyrSubdOccurence::IsConnectedTo(KyrSubdOccurence* other, KyrSubdArrayVqCellP* cells) {
  if (!other || !cells || other->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqCellP savedHere(2);
  KyrSubdArrayVqCellP savedThere(2);
  KyrSubdArrayOccurenceP here;
  KyrSubdArrayOccurenceP there;
  GetBoundaries(here, -1, KyrSubdBooleanTrue, nullptr);
  other->GetBoundaries(there, -1, KyrSubdBooleanTrue, nullptr);
  SaveMarks(here, savedHere);
  SaveMarks(there, savedThere);

  // The shorter list marks, the longer one probes; on a tie the other occurrence marks.
  KyrSubdArrayOccurenceP& marking = here.GetCount() < there.GetCount() ? here : there;
  KyrSubdArrayOccurenceP& probing = &marking == &here ? there : here;
  MarkClasses(marking, true);
  for (int i = 0; i < probing.GetCount(); ++i) {
    KyrVqCell* cell = probing[i]->GetClass();
    if (cell && HasMark(cell) && cells->Find(cell) < 0) cells->Add(cell);
  }
  MarkClasses(marking, false);

  for (int i = 0; i < savedHere.GetCount(); ++i) SetMark(savedHere[i], true);
  for (int i = 0; i < savedThere.GetCount(); ++i) SetMark(savedThere[i], true);
  return KyrSubdBooleanFalse;
}
