// The false-persistence propagation of the boolean context through the old result: the record of
// the grouped adjacencies of a false-persistent face, the decision group by group whether its
// adjacencies hold or let false persistence through, and the trace of the adjacencies.

#include <string>

#include "BooleanFastRunAdjType.h"
#include "FrozenDivisionOfPropagationTree.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPAD.h"
#include "KyrPAD_Types.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCollectSurfacesOfVertices.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

// Spreads false persistence outward from the old results already marked with it, deciding group by
// group whether it crosses to the adjacent cells. PropagateFalsePersistenceResult seeds a work
// list, sorts the adjacencies of each face into a frozen record and gives it to
// KeepOrPropagateThroughGroups, which either lets groups hold or moves neighbours from
// resultOldRun_ to falsePersistentOldResult_ and onto the work list. Passes repeat until no new
// cell arrives, and the records still kept then drive the regeneration of intersections. Lists are
// numbered from 1, while hash tables and the regenerated arrays are numbered from 0.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Null comes back both for a null cell and for an interface that is not a KyrCell, so callers
// cannot tell the two apart.
KyrCell* InterfaceOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// Deletes the inner lists and then the outer one. A null outer list is accepted, which lets
// release paths call this without testing. The caller's pointer is not reset.
template <class List>
void DeleteInnerLists(List* lists) {
  if (!lists) return;
  for (int i = 1; i <= lists->Size(); ++i) delete (*lists)[i];
  delete lists;
}

}  // namespace

// The enumeration value is the index into the table, so the order of the names must follow the
// values 0 to 9. The names are padded to one width to keep trace columns aligned. A value outside
// the range gives null, which DumpAdjacencies turns into an internal error.
const char* BooleanFastRunAdjTypeName(int type) {
  static const char* const kNames[] = {
      "AdjMonoBodyPersitent         ", "AdjMonoBodyNotPersitent      ",
      "AdjTransBodyNotToRegenerate  ", "AdjTransBodyFrankToRegenerate",
      "AdjTransBodyToRecompute      ", "AdjTransBodyToForget         ",
      "AdjPropagationDone           ", "AdjNotPersitentToForget      ",
      "AdjNotPersitentToRecompute   ", "AdjNotPersitentToWatch       "};
  return type >= 0 && type <= 9 ? kNames[type] : nullptr;
}

// The record owns its three lists of lists, so whoever deletes the record must not delete them
// separately.
FrozenDivisionOfPropagationTree::~FrozenDivisionOfPropagationTree() {
  DeleteInnerLists(adjacentFaces);
  DeleteInnerLists(links);
  if (types) {
    // The collection holds untyped pointers, so each must be cast back to its real type for its
    // destructor to run.
    for (int i = 1; i <= types->Size(); ++i) delete static_cast<KyrRawCollint*>((*types)[i]);
    delete types;
  }
  adjacentFaces = nullptr;
  links = nullptr;
  types = nullptr;
}

// Returns true when at least one group holds, and false when all were crossed or there are none;
// callers delete the record on false. Crossing a group overwrites its types with
// AdjPropagationDone, so the record carries state from one call to the next: on a later call such
// a group no longer has a reason to cross and counts as holding.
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
    // A type that sets stop forces the crossing whatever else the group contains. Otherwise one
    // trans-body adjacency is enough to hold the group, and without one a single non-persistent
    // adjacency lets false persistence through. For example, AdjMonoBodyNotPersitent alone
    // crosses, the same with AdjTransBodyNotToRegenerate holds, and the same with
    // AdjTransBodyToRecompute crosses.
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
    // Starts again from the first adjacency, because the loop above may have stopped early and the
    // whole group crosses, not just the entry that forced it.
    for (int j = 1; j <= types->Size(); ++j) {
      const int type = (*types)[j];
      KyrCell* adjacent = InterfaceOf((*faces)[j]);
      bool move = false;
      switch (type) {
        // For these types the link itself is remembered as crossed, besides the neighbour being
        // moved.
        case AdjTransBodyNotToRegenerate:
        case AdjTransBodyFrankToRegenerate:
        case AdjTransBodyToRecompute:
        case AdjTransBodyToForget:
        case AdjNotPersitentToForget: {
          KyrCell* link = InterfaceOf((*links)[j]);
          auto* crossed = static_cast<KyrListPtrKyrCell*>(adjacences->LocateAssoc(link));
          if (!crossed) {
            // The list for a link is made at its first crossing and then belongs to the table.
            // Until the insertion succeeds it is still owned here, hence the deletion on failure.
            crossed = new KyrListPtrKyrCell();
            if (!adjacences->Insert(link, crossed)) {
              delete crossed;
              InternalError();
            }
          }
          // Each crossing adds the cell and then its neighbour, so a link crossed from two cells
          // holds four entries in that order. With a null cell only the neighbour is added.
          if (cell) crossed->Append(cell);
          crossed->Append(adjacent);
          move = true;
          break;
        }
        // The neighbour moves, but no entry is made for the link in adjacences.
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
          // The neighbour may already have a false-persistent entry; its previous cells are then
          // added to that list instead of replacing it.
          auto* target =
              static_cast<KyrListPtrKyrCell*>(falsePersistentResults->LocateAssoc(adjacent));
          if (!target) {
            target = new KyrListPtrKyrCell();
            if (!falsePersistentResults->Insert(adjacent, target)) {
              delete target;
              InternalError();
            }
          }
          // The same list under both tables would be appended to itself and then deleted while
          // falsePersistentResults still pointed to it.
          if (target == previous) InternalError();
          target->Append(*previous);
          workList.Append(adjacent);
          // The entry leaves the table before its list is deleted, so results never holds a
          // dangling pointer. Another crossing to the same neighbour then finds nothing here and
          // does not queue it again.
          results->Remove(adjacent);
          delete previous;
        }
      }
      (*types)[j] = AdjPropagationDone;
    }
  }
  return kept;
}

// The faces and links must match list by list and entry by entry. The types may be null, as they
// are before classification, and the lines are then written without a type name.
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
    // A missing or shorter list of types is accepted, and the entries beyond it are printed
    // without a name.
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

// The propagation.

namespace {

// The level from which the analyses widen their faces as the propagation needs, read once.
int ExpandPADLevel() {
  static const int level = [] {
    // An answer of -2 selects the built-in level; any other answer is used as the level itself.
    const int asked = Get_BOO_Versionning_OrxLevel("BooleanFastRun_ExpandPADAsNeeded");
    return asked == -2 ? KyrOrxVersionLevel_BooleanFastRun_ExpandPADAsNeeded : asked;
  }();
  return level;
}

// The analyses that stopped at faces go below the faces that carry the geometry of the vertices
// at the links of the old result's faces: the vertices met along the faces' boundaries (both
// ends of an edge link, the vertex of a vertex link), then the surfaces of their points.
void WidenAnalysesToSurfacesAtLinks(KyrSubdFaceNavigator& navigator, KyrPAD& first,
                                    KyrPAD& second) {
  const int size = navigator.CountCells(3);
  KyrAdaptiveHashTable vqVertices(size);
  navigator.CollectNeighbourVertices(vqVertices);
  KyrAdaptiveHashTable vertices(size);
  for (int i = 0; i < vqVertices.Size(); ++i) {
    // The surfaces are collected from the public vertices, so each Vq vertex is replaced by its
    // interface, and those without a KyrVertex are skipped.
    auto* vertex = static_cast<KyrVqVertex*>(vqVertices.Get(i));
    if (auto* itf = vertex ? dynamic_cast<KyrVertex*>(vertex->GetInterface()) : nullptr)
      vertices.Insert(itf);
  }
  KyrAdaptiveHashTable surfaces(size);
  KyrSubdCollectSurfacesOfVertices(vertices, surfaces);
  first.ExpandFacesAccordingToSurfaces(&surfaces);
  second.ExpandFacesAccordingToSurfaces(&surfaces);
}

}  // namespace

void KyrSubdContextForFastRunExt::PropagateFalsePersistenceResult() {
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (traces)
    out << " >>>> KyrSubdContextForFastRunExt::PropagateFalsePersistenceResult"
        << "\n";
  const short level = GetLevelToExecute();
  if (!navigatorInOldResult_ || !operandOldRun_ || !resultOldRun_ || !fpInputObjects_ ||
      !fpOperandInputObjects_ || !falsePersistentOldResult_ || !falsePersistentIntersections_ ||
      !operandOldDeleted_)
    InternalError();
  // The total covers false-persistent and persistent results together. It sizes the tables and
  // also bounds the number of passes: with 4 false-persistent and 6 persistent results it is 10,
  // giving tables of 15 and at most 10 passes.
  const int nTotal = falsePersistentOldResult_->Size() + resultOldRun_->Size();
  const int nFP = falsePersistentOldResult_->Size();
  // With nothing false persistent there is nothing to spread, and the tables below keep whatever
  // they held before the call.
  if (nFP < 1) return;

  // The tables the propagation fills for the later steps.
  const int size = (3 * nTotal) / 2;
  // This difference can be zero or negative, so the table size below falls back to 0 in that case.
  const int links = navigatorInOldResult_->GetNbFacesAndEdges() - nTotal;
  SetOldResultFalsePersistentAdjacences(
      new KyrOrxHashTableWithAssoc(links > 0 ? (3 * links) / 2 : 0));
  // The tables of an earlier propagation are dropped first, so regenerated intersections do not
  // mix between two calls.
  delete regeneratedIntersections_;
  regeneratedIntersections_ = new KyrSubdArrayOccurenceP(4);
  delete regeneratedOriVsKeptFace_;
  regeneratedOriVsKeptFace_ = new KyrSubdArrayBoolean(4);
  CreateTouchedByRegeneratedTables(nTotal);

  KyrListPtrKyrCell workList;
  for (int i = 0; i < falsePersistentOldResult_->Size(); ++i)
    workList.Append(static_cast<KyrCell*>(falsePersistentOldResult_->GetKey(i)));
  KyrOrxHashTableWithAssoc possibleRegeneration(size);  // Vq face -> its frozen division
  KyrOrxHashTableWithAssoc adjacentDeleted(size);       // operand cell -> list of cells
  KyrHashTableWithIntAssoc touchingCounts(size);
  KyrHashTableWithIntAssoc orderedCounts(size);
  // The tables hold plain pointers to records and lists owned by this method, so they must be
  // freed on both the normal and the exception path. Emptying each table after its deletions makes
  // a second call harmless, should the exception path follow a clean-up already begun.
  auto cleanUp = [&] {
    for (int i = 0; i < possibleRegeneration.Size(); ++i)
      delete static_cast<FrozenDivisionOfPropagationTree*>(possibleRegeneration.GetAssoc(i));
    possibleRegeneration.RemoveAll();
    for (int i = 0; i < adjacentDeleted.Size(); ++i)
      delete static_cast<KyrListPtrKyrCell*>(adjacentDeleted.GetAssoc(i));
    adjacentDeleted.RemoveAll();
  };

  try {
    // The analyses that stopped at faces widen them to the surfaces at the links.
    if (level >= ExpandPADLevel()) {
      KyrRawCollPV& pads = GetPADs();
      if (pads.Size() < 2 || !pads[1] || !pads[2]) InternalError();
      auto* first = static_cast<KyrPAD*>(pads[1]);
      auto* second = static_cast<KyrPAD*>(pads[2]);
      // One analysis that stopped at faces is enough to widen both.
      if (first->GetStoredTypeToGo() == KyrPAD_Face || second->GetStoredTypeToGo() == KyrPAD_Face)
        WidenAnalysesToSurfacesAtLinks(*navigatorInOldResult_, *first, *second);
    }

    // One false-persistent result treated.
    auto treat = [&](KyrCell* cell) {
      auto* previous =
          cell ? static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->LocateAssoc(cell))
               : nullptr;
      // A null cell or one without a false-persistent entry is skipped.
      if (!previous) return;
      AllImageOfFPisFPR(previous, workList);
      AllPreviousOfFPRisFP(cell, previous);
      const int body = ListInWhichBody(cell, previous);
      if (body < 1 || body > 3) InternalError();
      KyrVqCell* face = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      // Only faces are asked for neighbours. Other cells pass with empty lists and get no record,
      // but still go through the steps at the end.
      const bool isFace = KyrOrxTopologyImpl::GetImplementVqFace(cell) != nullptr;
      // An empty list of previous cells leaves this true.
      bool allDisappeared = true;
      for (KyrCell* p : *previous)
        if (!IsDisappearedForFastRun(static_cast<KyrTopology*>(p), nullptr)) {
          allDisappeared = false;
          break;
        }
      auto* neighbours = new KyrListPtrKyrListPtrKyrVqCell();
      auto* boundaries = new KyrListPtrKyrListPtrKyrVqCell();
      KyrOrxHashTable* borderCurves = nullptr;
      KyrOrxHashTableWithAssoc* ranges = nullptr;
      // The same border curves and ranges serve every group of the face and the check of the
      // extremities, so they are released only once the record is settled.
      auto release = [&] {
        delete borderCurves;
        DeleteBorderRanges(ranges);
        DeleteInnerLists(neighbours);
        DeleteInnerLists(boundaries);
      };
      try {
        if (face && isFace) navigatorInOldResult_->GetNeighbours(face, *neighbours, *boundaries, 1);
        if (traces && face && isFace) DumpAdjacencies(face, neighbours, boundaries, nullptr);
        if (face && neighbours->Size() >= 1) {
          auto* groupFaces = new KyrListPtrKyrListPtrKyrVqCell();
          auto* groupLinks = new KyrListPtrKyrListPtrKyrVqCell();
          auto* groupTypes = new KyrRawCollPV();
          // From here the record owns the three group lists, so the paths below delete only the
          // record.
          auto* record =
              new FrozenDivisionOfPropagationTree(body, groupFaces, groupLinks, groupTypes);
          try {
            // Each neighbour list is classified separately, then distributed into the groups
            // shared by the whole face. The record therefore gathers adjacencies from all the
            // neighbour lists.
            for (int k = 1; k <= neighbours->Size(); ++k) {
              KyrRawCollint types;
              DefineAdjacencyTypeForPropagation(face, previous, static_cast<unsigned char>(body),
                                                allDisappeared, borderCurves, ranges,
                                                (*neighbours)[k], (*boundaries)[k], types);
              RegroupAdjacenciesByTypeForPropagation((*neighbours)[k], (*boundaries)[k], types,
                                                     groupFaces, groupLinks, groupTypes);
            }
            if (traces) DumpAdjacencies(face, groupFaces, groupLinks, groupTypes);
            // This must precede the decision below, which reads the group types and overwrites
            // those of the groups it crosses.
            if (level >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry)
              VerifyRegenerationExtremities(face, previous, groupLinks, groupTypes, borderCurves,
                                            ranges);
            // A record with a group that holds passes to possibleRegeneration, where later passes
            // may test it again. Otherwise it has no further use and is deleted.
            if (KeepOrPropagateThroughGroups(cell, record, resultOldRun_, falsePersistentOldResult_,
                                             workList, oldResultFPAdjacences_))
              possibleRegeneration.Insert(face, record);
            else
              delete record;
          } catch (...) {
            delete record;
            throw;
          }
        }
      } catch (...) {
        release();
        throw;
      }
      release();
      AddAllAdjDelOrFP(previous, &adjacentDeleted);
      // The face is excluded only now, after its own neighbours have been read.
      if (face) navigatorInOldResult_->AddExcludedCell(face);
    };

    // The passes: each treats the results that became false persistent during the last one.
    int processed = 0;
    // The count comes from the false-persistent table, while the position indexes the work list,
    // so a cell added to the table must also be appended to the work list.
    int count = nFP;
    int pass = 0;
    for (; pass < nTotal && count > processed; ++pass) {
      // Resumes just after the last treated cell. Starting with 2 cells, if the first adds one,
      // this pass treats 3 and the position ends at 4; if the steps after the loop add another,
      // processed is 3, count is 4 and the next pass treats only the fourth.
      int position = processed + 1;
      for (; position <= count; ++position) {
        treat(workList[position]);
        // Reading the size again lets cells added by this treatment be handled in the same pass.
        count = falsePersistentOldResult_->Size();
      }
      // Runs before the reactivation test, which reads the false-persistent intersections.
      MakeIntersectionsAccordingToPropagation(workList, touchingCounts, orderedCounts);
      bool reactivated = false;
      // Faces to drop are collected and removed after the loop, because removing them at once
      // would disturb the table while it is being walked by index.
      KyrListPtrOf<void> dropped;
      for (int i = 0; i < possibleRegeneration.Size(); ++i) {
        auto* face = static_cast<KyrVqCell*>(possibleRegeneration.GetKey(i));
        auto* record =
            static_cast<FrozenDivisionOfPropagationTree*>(possibleRegeneration.GetAssoc(i));
        if (!MustBeReactivated(face, record, falsePersistentOldResult_,
                               falsePersistentIntersections_, operandOldDeleted_))
          continue;
        reactivated = true;
        // The held record is decided again with its current types. If no group holds any longer,
        // the face is no longer a candidate for regeneration.
        if (!KeepOrPropagateThroughGroups(InterfaceOf(face), record, resultOldRun_,
                                          falsePersistentOldResult_, workList,
                                          oldResultFPAdjacences_)) {
          delete record;
          dropped.Append(face);
        }
      }
      for (void* face : dropped) possibleRegeneration.Remove(face);
      // Intersections need another round only if a reactivated face may have spread false
      // persistence further.
      if (reactivated)
        MakeIntersectionsAccordingToPropagation(workList, touchingCounts, orderedCounts);
      processed = position - 1;
      count = falsePersistentOldResult_->Size();
    }
    // Cells left untreated when the passes run out mean that the propagation did not settle.
    if (count > processed) InternalError();

    // Regenerations at the break points that hold.
    workList.RemoveAll();
    for (int i = 0; i < possibleRegeneration.Size(); ++i) {
      auto* face = static_cast<KyrVqCell*>(possibleRegeneration.GetKey(i));
      auto* record =
          static_cast<FrozenDivisionOfPropagationTree*>(possibleRegeneration.GetAssoc(i));
      if (traces)
        out << " >>>> Possible Regeneration on Face " << TopoDebugTools::SafeGetPersistentTag(face)
            << "\n";
      auto* previous = static_cast<KyrListPtrKyrCell*>(
          falsePersistentOldResult_->LocateAssoc(InterfaceOf(face)));
      if (!previous || !record || !record->links || !record->types) InternalError();
      KyrCell* first = previous->Size() > 0 ? (*previous)[1] : nullptr;
      // Nothing is regenerated on a face whose first previous cell has disappeared.
      if (first && IsDisappearedForFastRun(static_cast<KyrTopology*>(first), nullptr)) continue;
      int regenerated = 0;
      // Stays true while the face meets only mono-body adjacencies and ones to watch; a
      // trans-body, forgotten or already crossed adjacency clears it.
      bool pure = true;
      bool watched = false;
      for (int k = 1; k <= record->links->Size(); ++k) {
        KyrListPtrKyrVqCell* groupLinks = (*record->links)[k];
        KyrRawCollint* types = record->TypesOf(k);
        if (!groupLinks || !types) InternalError();
        for (int j = 1; j <= types->Size(); ++j) {
          switch ((*types)[j]) {
            case AdjMonoBodyPersitent:
              break;
            case AdjMonoBodyNotPersitent:
            case AdjNotPersitentToWatch:
              watched = true;
              break;
            case AdjTransBodyNotToRegenerate:
              // Counted although nothing is regenerated here, so that the operand is still marked
              // as touched below.
              ++regenerated;
              pure = false;
              break;
            case AdjTransBodyFrankToRegenerate:
              RegenerateIntersectionResult(j <= groupLinks->Size() ? (*groupLinks)[j] : nullptr,
                                           record->body, face, previous);
              ++regenerated;
              pure = false;
              break;
            case AdjTransBodyToForget:
            case AdjPropagationDone:
            case AdjNotPersitentToForget:
              pure = false;
              break;
            // The two types to recompute end here as errors: they always force a crossing, which
            // replaces them with AdjPropagationDone before a record can be kept.
            default:
              InternalError();
          }
        }
      }
      // A face with no regeneration is marked only if it is pure and has something to watch.
      // AdjMonoBodyPersitent with AdjNotPersitentToWatch marks it; adding AdjPropagationDone
      // prevents that.
      if (regenerated > 0 || (pure && watched))
        MarkOperandTouchedByRegeneration(record->body, first);
    }
    cleanUp();
  } catch (...) {
    cleanUp();
    throw;
  }

  // The regenerated intersections by their model cells.
  delete regeneratedHTable_;
  const int regeneratedCount = regeneratedIntersections_->GetCount();
  regeneratedHTable_ = new KyrHashTableWithIntAssoc((3 * regeneratedCount) / 2);
  pendingRegenerated_.clear();
  pendingRegeneratedMade_ = false;
  // Maps each cell to the index of its occurrence in regeneratedIntersections_, counted from 0, so
  // the array must keep its order while the table is in use.
  for (int i = 0; i < regeneratedCount; ++i) {
    KyrSubdOccurence* occurrence = (*regeneratedIntersections_)[i];
    if (!occurrence) InternalError();
    KyrCell* cell = occurrence->GetClassItf();
    if (!cell) InternalError();
    regeneratedHTable_->Insert(cell, i);
  }
}
