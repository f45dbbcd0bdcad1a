// The record of the boolean trim: its identifier, dump, input record and declared inputs.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopBooleanTrimOrx.h"
#include "KyrTopCheckJournalType.h"

namespace {

// Written as "iVersion" ahead of the lists in WriteInput, so it stands for the layout that follows
// it there.
constexpr short kInputVersion = 2;

// The type name and persistent tag of `object`, as "<type>#<tag>".
void Name(KyrOrxOutput& out, KyrIOrxObject* object) {
  // A null object and an object without implementation both come out as NULL, so the calls below
  // always have an implementation to work on.
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) {
    out << "NULL";
    return;
  }
  out << impl->GetMetaObject()->ClassName() << "#" << impl->GetPersistentTag();
}

}  // namespace

const char* KyrTopBooleanTrimOrx::GetDefaultOperatorId() { return "KyrTopBooleanTrimOrx"; }

const char* KyrTopBooleanTrimOrx::GetOperatorId() const { return GetDefaultOperatorId(); }

// Both operands are declared in copy mode before the base class adds its own definitions.
void KyrTopBooleanTrimOrx::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(firstBody_, KyrTopCheckJournalType_CopyMode);
  AddInputBody(secondBody_, KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The base part is written before the checks, so a missing body or cell list throws with that part
// already in the output and nothing of this class after it.
void KyrTopBooleanTrimOrx::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  // Runs parallel to the names below: entry l of one labels entry l of the other, so both must be
  // reordered together.
  const KyrListPtrKyrCell* lists[6] = {_CellsToRemove,         _CellsToKeep,
                                       _CellsToRemoveByAdjacent, _CellsAdjacentForRemove,
                                       _CellsToKeepByAdjacent,   _CellsAdjacentForKeep};
  const char* names[6] = {"_CellsToRemove",          "_CellsToKeep",
                          "_CellsToRemoveByAdjacent", "_CellsAdjacentForRemove",
                          "_CellsToKeepByAdjacent",   "_CellsAdjacentForKeep"};
  if (!firstBody_ || !secondBody_) KyrSubdBlockThrowInternalError();
  for (const KyrListPtrKyrCell* list : lists)
    if (!list) KyrSubdBlockThrowInternalError();
  out << " ---------------- START Dump KyrTopBooleanTrimOrx ----------------\n";
  out << " BODY1 = ";
  Name(out, firstBody_);
  out << "\n BODY2 = ";
  Name(out, secondBody_);
  out << "\n";
  for (int l = 0; l < 6; ++l) {
    // These lists count from 1. A null cell gets its own line and the loop goes on, so the printed
    // indices stay those of the list.
    for (int i = 1; i <= lists[l]->Size(); ++i) {
      out << " " << names[l] << "[" << i;
      KyrCell* cell = (*lists[l])[i];
      if (!cell) {
        out << "] = !!! NULL ELEMENT \n";
        continue;
      }
      out << "] = ";
      Name(out, cell);
      out << "\n";
    }
  }
  const KyrRawCollint* sizes[2] = {_CellsForRemoveSelection, _CellsForKeepSelection};
  const char* sizeNames[2] = {"_CellsForRemoveSelection", "_CellsForKeepSelection"};
  for (int l = 0; l < 2; ++l) {
    // A null size list prints nothing, whereas a null cell list has already thrown above.
    for (int i = 1; sizes[l] && i <= sizes[l]->Size(); ++i)
      out << " " << sizeNames[l] << "[" << i << "] = " << (*sizes[l])[i] << "\n";
  }
  out << " ---------------- END Dump KyrTopBooleanTrimOrx ----------------\n";
}

void KyrTopBooleanTrimOrx::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  // Nothing has been opened yet, so this return owes no CloseFactoryForWrite, but the base record
  // is already in the stream.
  if (!impl) {
    KyrOrxnull("KyrTopBooleanTrimOrx", __LINE__);
    return;
  }
  impl->OpenFactoryForWrite(GetFactory(), 1);
  stream.WriteShort(kInputVersion, "iVersion");
  // The order here is the order in the stream.
  const KyrListPtrKyrCell* lists[6] = {_CellsToRemove,         _CellsToKeep,
                                       _CellsToRemoveByAdjacent, _CellsAdjacentForRemove,
                                       _CellsToKeepByAdjacent,   _CellsAdjacentForKeep};
  const char* labels[6] = {"CellsToRemove",          "CellsToKeep",
                           "CellsToRemoveByAdjacent", "CellsAdjacentForRemove",
                           "CellsToKeepByAdjacent",   "CellsAdjacentForKeep"};
  // A null list is written as an empty one, so the record holds six lists whatever is set.
  for (int l = 0; l < 6; ++l) {
    KyrListPtrKyrIOrxObject objects;
    for (int i = 1; lists[l] && i <= lists[l]->Size(); ++i) objects.Append((*lists[l])[i]);
    impl->WriteListOfLinkedObjects(objects, labels[l], 0);
  }
  const KyrRawCollint* sizes[2] = {_CellsForRemoveSelection, _CellsForKeepSelection};
  // Both counts precede the values of either list, and a null list counts as 0. With remove values
  // 3, 1 and keep value 2, the longs written are 2, 1, 3, 1, 2.
  stream.WriteLong(sizes[0] ? sizes[0]->Size() : 0, "taille CellsForRemoveSelection");
  stream.WriteLong(sizes[1] ? sizes[1]->Size() : 0, "taille CellsForKeepSelection");
  for (const KyrRawCollint* list : sizes) {
    for (int i = 1; list && i <= list->Size(); ++i) stream.WriteLong((*list)[i], "");
  }
  impl->CloseFactoryForWrite();
}
