// The false-persistence propagation of the boolean context through the old result: the record of
// the grouped adjacencies of a false-persistent face, the decision group by group whether its
// adjacencies hold or let false persistence through, and the trace of the adjacencies.

#include <string>

#include "BooleanFastRunAdjType.h"
#include "FrozenDivisionOfPropagationTree.h"
#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrVqCell.h"
#include "TopoDebugTools.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

KyrCell* InterfaceOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

template <class List>
void DeleteInnerLists(List* lists) {
  if (!lists) return;
  for (int i = 1; i <= lists->Size(); ++i) delete (*lists)[i];
  delete lists;
}

}  // namespace

const char* BooleanFastRunAdjTypeName(int type) {
  static const char* const kNames[] = {
      "AdjMonoBodyPersitent         ", "AdjMonoBodyNotPersitent      ",
      "AdjTransBodyNotToRegenerate  ", "AdjTransBodyFrankToRegenerate",
      "AdjTransBodyToRecompute      ", "AdjTransBodyToForget         ",
      "AdjPropagationDone           ", "AdjNotPersitentToForget      ",
      "AdjNotPersitentToRecompute   ", "AdjNotPersitentToWatch       "};
  return type >= 0 && type <= 9 ? kNames[type] : nullptr;
}

FrozenDivisionOfPropagationTree::~FrozenDivisionOfPropagationTree() {
  DeleteInnerLists(adjacentFaces);
  DeleteInnerLists(links);
  if (types) {
    for (int i = 1; i <= types->Size(); ++i) delete static_cast<KyrRawCollint*>((*types)[i]);
    delete types;
  }
  adjacentFaces = nullptr;
  links = nullptr;
  types = nullptr;
}

bool KyrSubdContextForFastRunExt::KeepOrPropagateThroughGroups(
    KyrCell* cell, FrozenDivisionOfPropagationTree* record, KyrOrxHashTableWithAssoc* results,
    KyrOrxHashTableWithAssoc* falsePersistentResults, KyrListPtrKyrCell& workList,
    KyrOrxHashTableWithAssoc* adjacences) {
  if (!record || record->body == 0 || !record->adjacentFaces || !record->links || !record->types)
    InternalError();
  if (!results || !falsePersistentResults || !adjacences) InternalError();
  bool kept = false;
  for (int k = 1; k <= record->links->Size(); ++k) {
    KyrListPtrKyrVqCell* faces =
        k <= record->adjacentFaces->Size() ? (*record->adjacentFaces)[k] : nullptr;
    KyrListPtrKyrVqCell* links = (*record->links)[k];
    KyrRawCollint* types = record->TypesOf(k);
    if (!faces || !links || !types) InternalError();
    if (types->Size() == 0) {
      kept = true;  // an empty group holds
      continue;
    }
    bool stop = false;
    bool trans = false;
    bool notPersistent = false;
    for (int j = 1; j <= types->Size() && !stop; ++j) {
      switch ((*types)[j]) {
        case AdjMonoBodyNotPersitent:
        case AdjNotPersitentToForget:
        case AdjNotPersitentToWatch:
          notPersistent = true;
          break;
        case AdjTransBodyNotToRegenerate:
        case AdjTransBodyFrankToRegenerate:
          trans = true;
          break;
        case AdjTransBodyToRecompute:
        case AdjTransBodyToForget:
          stop = trans = true;
          break;
        case AdjNotPersitentToRecompute:
          stop = notPersistent = true;
          break;
        case AdjMonoBodyPersitent:
        case AdjPropagationDone:
          break;
        default:
          InternalError();
      }
    }
    if (!stop && (trans || !notPersistent)) {
      kept = true;
      continue;
    }
    // False persistence crosses the group.
    if (faces->Size() < types->Size() || links->Size() < types->Size()) InternalError();
    for (int j = 1; j <= types->Size(); ++j) {
      const int type = (*types)[j];
      KyrCell* adjacent = InterfaceOf((*faces)[j]);
      bool move = false;
      switch (type) {
        case AdjTransBodyNotToRegenerate:
        case AdjTransBodyFrankToRegenerate:
        case AdjTransBodyToRecompute:
        case AdjTransBodyToForget:
        case AdjNotPersitentToForget: {
          KyrCell* link = InterfaceOf((*links)[j]);
          auto* crossed = static_cast<KyrListPtrKyrCell*>(adjacences->LocateAssoc(link));
          if (!crossed) {
            crossed = new KyrListPtrKyrCell();
            if (!adjacences->Insert(link, crossed)) {
              delete crossed;
              InternalError();
            }
          }
          if (cell) crossed->Append(cell);
          crossed->Append(adjacent);
          move = true;
          break;
        }
        case AdjMonoBodyNotPersitent:
        case AdjNotPersitentToRecompute:
        case AdjNotPersitentToWatch:
          move = true;
          break;
        case AdjMonoBodyPersitent:
        case AdjPropagationDone:
          break;
        default:
          InternalError();
      }
      if (move) {
        // A persistent result across the group becomes false persistent, with its previous cells.
        if (auto* previous = static_cast<KyrListPtrKyrCell*>(results->LocateAssoc(adjacent))) {
          auto* target =
              static_cast<KyrListPtrKyrCell*>(falsePersistentResults->LocateAssoc(adjacent));
          if (!target) {
            target = new KyrListPtrKyrCell();
            if (!falsePersistentResults->Insert(adjacent, target)) {
              delete target;
              InternalError();
            }
          }
          if (target == previous) InternalError();
          target->Append(*previous);
          workList.Append(adjacent);
          results->Remove(adjacent);
          delete previous;
        }
      }
      (*types)[j] = AdjPropagationDone;
    }
  }
  return kept;
}

void KyrSubdContextForFastRunExt::DumpAdjacencies(KyrVqCell* face,
                                                  KyrListPtrKyrListPtrKyrVqCell* faces,
                                                  KyrListPtrKyrListPtrKyrVqCell* links,
                                                  KyrRawCollPV* types) {
  if (!face || !faces || !links || faces->Size() != links->Size()) InternalError();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n"
      << "GetAdjacenciesWithLinks (" << TopoDebugTools::SafeIsA(face) << " "
      << TopoDebugTools::SafeGetPersistentTag(face) << ") = "
      << "\n";
  for (int k = 1; k <= faces->Size(); ++k) {
    out << "          LIST " << k << "\n";
    KyrListPtrKyrVqCell* adjacent = (*faces)[k];
    KyrListPtrKyrVqCell* through = (*links)[k];
    if (!adjacent || !through || adjacent->Size() != through->Size()) InternalError();
    KyrRawCollint* kinds =
        types && k <= types->Size() ? static_cast<KyrRawCollint*>((*types)[k]) : nullptr;
    for (int j = 1; j <= adjacent->Size(); ++j) {
      out << "            " << TopoDebugTools::SafeIsA((*through)[j]) << " "
          << TopoDebugTools::SafeGetPersistentTag((*through)[j]) << " ---> "
          << TopoDebugTools::SafeIsA((*adjacent)[j]) << " "
          << TopoDebugTools::SafeGetPersistentTag((*adjacent)[j]);
      if (kinds && j <= kinds->Size()) {
        const char* name = BooleanFastRunAdjTypeName((*kinds)[j]);
        if (!name) InternalError();
        out << " ( " << name << " ) ";
      }
      out << "\n";
    }
  }
  out << "          NO MORE LISTS "
      << "\n"
      << "\n";
}
