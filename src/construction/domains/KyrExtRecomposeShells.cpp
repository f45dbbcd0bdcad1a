// The extension of the shell recomposition: the caller's lists, their declaration as inputs and
// their dump.

#include "KyrExtRecomposeShells.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtRunThroughPublic.h"
#include "KyrFace.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrRecomposeShells.h"
#include "KyrShell.h"
#include "KyrTopCheckJournalType.h"

// Holds the caller's choice of shells, faces and cells in six separate lists and passes them on to
// the run machinery and to the dump. Nothing is resolved here: faces and cells are turned into
// shells only when the generic recomposition reads the lists, and null entries stay in place until
// the declaration and the dump skip them. A run enters through RunOperator, which gives
// KyrExtRunThroughPublic the operator, the forwarding flag and the generic recomposition to call
// back.
KYR_DEFINE_POOL(KyrExtRecomposeShells, kyrorxPoolTEMP, 16)

namespace {

// The tag of a public object in its factory, 0 for null or outside a factory.
int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// The lines of one list: its count and title, then one line per non-null entry with its index
// in the list.
template <class List>
void DumpEntries(KyrOrxOutput& out, const List& list, const char* title, const char* entry) {
  out.Printf("%2d", list.Size());
  out << title << KyrOrxEndl;
  for (int i = 1; i <= list.Size(); ++i) {
    // The printed index is the position in the list, so skipped entries leave gaps: a list of A,
    // null, B prints the count 3 and then lines for 1 and 3.
    if (!list[i]) continue;
    out << entry;
    out.Printf("%2d", i);
    out << "] - Tag = ";
    out.Printf("%7d", TagOf(list[i]));
    out << KyrOrxEndl;
  }
}

}  // namespace

KyrExtRecomposeShells::KyrExtRecomposeShells(KyrBody* body) : inputBody_(body) {}

KyrExtRecomposeShells::~KyrExtRecomposeShells() {
  shellsToKeep_.RemoveAll();
  shellsToRemove_.RemoveAll();
  facesToKeep_.RemoveAll();
  facesToRemove_.RemoveAll();
  cellsToKeep_.RemoveAll();
  cellsToRemove_.RemoveAll();
}

// Clearing first makes a second call replace the earlier choice instead of adding to it; an empty
// argument withdraws the choice. The other setters work alike.
void KyrExtRecomposeShells::SetShellsToKeep(const KyrListPtrKyrShell& shells) {
  shellsToKeep_.RemoveAll();
  shellsToKeep_.Append(shells);
}

void KyrExtRecomposeShells::SetShellsToRemove(const KyrListPtrKyrShell& shells) {
  shellsToRemove_.RemoveAll();
  shellsToRemove_.Append(shells);
}

// Faces have their own list, so this overload leaves shells given through the other one in force,
// and the generic recomposition uses both together.
void KyrExtRecomposeShells::SetShellsToKeep(const KyrListPtrKyrFace& faces) {
  facesToKeep_.RemoveAll();
  facesToKeep_.Append(faces);
}

void KyrExtRecomposeShells::SetShellsToRemove(const KyrListPtrKyrFace& faces) {
  facesToRemove_.RemoveAll();
  facesToRemove_.Append(faces);
}

void KyrExtRecomposeShells::SetCellsToKeep(const KyrListPtrKyrCell& cells) {
  cellsToKeep_.RemoveAll();
  cellsToKeep_.Append(cells);
}

void KyrExtRecomposeShells::SetCellsToRemove(const KyrListPtrKyrCell& cells) {
  cellsToRemove_.RemoveAll();
  cellsToRemove_.Append(cells);
}

int KyrExtRecomposeShells::RunOperator() {
  return KyrExtRunThroughPublic::Run<KyrRecomposeShells>(GetOperator(), forwarding_,
                                                         [this] { return RunGenericOperator(); });
}

void KyrExtRecomposeShells::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(inputBody_, KyrTopCheckJournalType_CopyMode);
  auto declare = [this](const auto& list) {
    // These lists count from 1. An entry given twice is passed to AddInputObject twice.
    for (int i = 1; i <= list.Size(); ++i)
      if (list[i]) AddInputObject(list[i], KyrTopCheckJournalType_NoCopyMode);
  };
  declare(shellsToKeep_);
  declare(shellsToRemove_);
  declare(facesToKeep_);
  declare(facesToRemove_);
  declare(cellsToKeep_);
  declare(cellsToRemove_);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrExtRecomposeShells::Dump(KyrOrxOutput& out) const {
  const char* const rule = "========================";
  out << rule << KyrOrxEndl << "KyrExtRecomposeShells: " << KyrOrxEndl;
  out << "Input Body : ";
  if (inputBody_) {
    out << "Tag = ";
    out.Printf("%7d", TagOf(inputBody_));
  } else {
    out << " No ";
  }
  out << KyrOrxEndl << KyrOrxEndl;

  if (shellsToKeep_.Size() > 0)
    DumpEntries(out, shellsToKeep_, " Shell(s) to keep :", " Shell[");
  else
    out << " No Shell to keep " << KyrOrxEndl;
  out << KyrOrxEndl;
  if (shellsToRemove_.Size() > 0)
    DumpEntries(out, shellsToRemove_, " Shell(s) to remove :", " Shell[");
  else
    out << " No Shell to remove" << KyrOrxEndl;
  out << KyrOrxEndl;

  if (facesToKeep_.Size() > 0) {
    DumpEntries(out, facesToKeep_, " Face(s) to keep :", " Face[");
    out << KyrOrxEndl;
  }
  if (facesToRemove_.Size() > 0) {
    DumpEntries(out, facesToRemove_, " Face(s) to remove :", " Face[");
    out << KyrOrxEndl;
  }
  if (cellsToKeep_.Size() > 0) {
    DumpEntries(out, cellsToKeep_, " Cell(s) to keep :", " Cell[");
    out << KyrOrxEndl;
  }
  if (cellsToRemove_.Size() > 0) {
    DumpEntries(out, cellsToRemove_, " Cell(s) to remove :", " Cell[");
    out << KyrOrxEndl;
  }

  // The parentheses are needed because << binds tighter than ?:, and without them the mode itself
  // would be streamed. Any value other than 0 prints as ENABLED.
  out << " Remove Internal Shells Mode : " << (removeInternalShells_ ? " ENABLED " : " DISABLED ")
      << KyrOrxEndl << KyrOrxEndl << rule << KyrOrxEndl;
}
