/*
 * Answers how the cells of an output body derive from those of the input bodies, and the reverse.
 * Most queries take the same path: from cells to persistent cells through the factory, along the
 * journal's creations and modifications, then back to cells through the representations in a
 * chosen body. Representation types, when present, narrow the answer to matching cells. The
 * modify-only flag and the configured level select which steps run. A list given to
 * SetCreatedCells before GetCreatedCells replaces its search, and the OrxJournal behind
 * GetReportType is built at first use and kept.
 */
#include "KyrPersistentCellCellFollower.h"

#include <climits>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"

KYR_DEFINE_POOL(KyrPersistentCellCellFollower, kyrorxPoolTEMP, 8)

#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {

// The two types GetReportType answers when it works from representation types instead of journal
// items.
constexpr int kCreation = 21;
constexpr int kModification = 23;

KyrListPtrKyrBody BodiesOf(const KyrListPtrKyrPersistentBody& inputs,
                           const KyrAutoBaseThreadContext* context) {
  // Null inputs are skipped, so a position in the result need not match the same position in the
  // inputs.
  KyrListPtrKyrBody bodies;
  for (KyrPersistentBody* input : inputs)
    if (input) bodies.Append(input->GetBody(*context));
  return bodies;
}

// Same count, and every cell of `a` in `b`.
bool SameCells(const KyrListPtrKyrCell& a, const KyrListPtrKyrCell& b) {
  // Order does not matter: (x, y) and (y, x) compare equal, while (x) and (x, y) already differ by
  // their count.
  if (a.Size() != b.Size()) return false;
  for (KyrCell* cell : a)
    if (!b.Locate(cell)) return false;
  return true;
}

// The test reads the list while it grows, so a cell repeated in `from` is added once. Repeats
// already in `to` stay.
void AppendWithoutDuplicates(KyrListPtrKyrCell& to, const KyrListPtrKyrCell& from) {
  for (KyrCell* cell : from)
    if (!to.Locate(cell)) to.Append(cell);
}

// Appends the representation of `cell` in `body` to `out`, or to `deferred` when types are asked
// and it has none; its types to `types`.
void AppendRepresentation(const KyrAutoBaseThreadContext& context, KyrPersistentCell& cell,
                          KyrPersistentBody* body, unsigned char keepDestroyed,
                          KyrListPtrKyrCell& out, KyrListPtrKyrCell& deferred,
                          KyrRawCollint* types) {
  KyrListPtrKyrCell representation;
  KyrRawCollint read;
  cell.GetRepresentationInContainer(context, body, representation, nullptr, keepDestroyed,
                                    types ? &read : nullptr);
  // Untyped cells are held back so that types[i] goes on describing out[i]. If a first view gives
  // two untyped cells and a second gives three typed ones, the three come first and the types stop
  // after them. This relies on a typed view giving one type per cell.
  if (types && read.Size() == 0)
    deferred.Append(representation);
  else
    out.Append(representation);
  if (types)
    for (int i = 1; i <= read.Size(); ++i) types->Append(read[i]);
}

}  // namespace

// The base class works on plain bodies, so the persistent bodies are converted in the given
// context before it is built. A null factory or output is passed on as null.
KyrPersistentCellCellFollower::KyrPersistentCellCellFollower(
    KyrPersistentCellFactory* factory, const KyrAutoBaseThreadContext* context,
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrPersistentCellsJournal* journal, unsigned char modifyOrdersOnly)
    : KyrCellFollower(factory ? factory->GetSoftwareConfiguration() : nullptr,
                      context ? context->GetFactory() : nullptr, BodiesOf(inputs, context),
                      output && context ? output->GetBody(*context) : nullptr),
      factory_(factory),
      context_(context),
      inputs_(inputs),
      output_(output),
      modifyOrdersOnly_(modifyOrdersOnly),
      journal_(journal) {}

// The created-cells list and the OrxJournal are allocated by this class and deleted here. The
// factory, context, output and journal are borrowed and must outlive the follower.
KyrPersistentCellCellFollower::~KyrPersistentCellCellFollower() {
  delete createdCells_;
  delete orxJournal_;
  modifiedCells_.RemoveAll();
}

// For methods that cannot answer without a journal; the others test journal_ themselves and skip
// the journal step.
KyrPersistentCellsJournal& KyrPersistentCellCellFollower::JournalOrThrow() const {
  if (!journal_) KYR_INVALID_DATA();
  return *journal_;
}

// Without a configuration the current level decides. The result changes GetImageCells,
// GetSharedAndModifiedCells and GetParentCells, so a change here affects all three.
bool KyrPersistentCellCellFollower::NewParentLevel() const {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("DoNotCallGetParentCellsWithWrongInputs")
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  return level >= KyrOrxVersionLevel_GMTessform_Aster_02;
}

void KyrPersistentCellCellFollower::PersistentCellsOf(const KyrListPtrKyrCell& cells,
                                                      unsigned char unique,
                                                      KyrListPtrKyrPersistentCell& out) const {
  out.RemoveAll();
  KyrPersistentCell::GetPersistentCells(factory_, cells, out, unique);
}

// Representations -------------------------------------------------------------------------------

void KyrPersistentCellCellFollower::GetRepresentationInContainer(
    const KyrListPtrKyrPersistentCell& cells, KyrPersistentBody* body, KyrListPtrKyrCell& out,
    KyrRawCollint* types) {
  out.RemoveAll();
  if (types) types->RemoveAll();
  KyrPersistentCellsJournal& journal = JournalOrThrow();
  KyrListPtrKyrPersistentCell all = cells;
  KyrListPtrKyrPersistentCell children;
  // Exclusive children are looked up from the given cells and placed after them, so a cell whose
  // representation has passed to its children still gives an answer.
  journal.GetExclusiveChildrenCells(cells, children, 1);
  all.Append(children);
  KyrListPtrKyrCell deferred;
  for (KyrPersistentCell* cell : all)
    if (cell) AppendRepresentation(*context_, *cell, body, 1, out, deferred, types);
  // Untyped cells go last, and just where they are not present yet, so they cannot shift the
  // positions that the types describe.
  AppendWithoutDuplicates(out, deferred);
}

// Differs from the list version: no children are added, destroyed representations are not
// requested, and untyped cells are appended even when already present. The journal is required but
// not read.
void KyrPersistentCellCellFollower::GetRepresentationInContainer(
    const KyrTFOHashTable<KyrPersistentCell>& cells, KyrPersistentBody* body,
    KyrListPtrKyrCell& out, KyrRawCollint* types) {
  out.RemoveAll();
  if (types) types->RemoveAll();
  JournalOrThrow();
  KyrListPtrKyrCell deferred;
  for (int k = 0; k < cells.Size(); ++k) {
    KyrPersistentCell* cell = cells.Get(k);
    if (cell) AppendRepresentation(*context_, *cell, body, 0, out, deferred, types);
  }
  out.Append(deferred);
}

void KyrPersistentCellCellFollower::GetCellsRepresentationsInOutputBody(
    const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) {
  KyrListPtrKyrPersistentCell persistent;
  PersistentCellsOf(cells, 0, persistent);
  GetRepresentationInContainer(persistent, output_, out, nullptr);
}

void KyrPersistentCellCellFollower::GetCellsRepresentationsInOutputBodyWithTypes(
    const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out, KyrRawCollint& types) {
  KyrListPtrKyrPersistentCell persistent;
  PersistentCellsOf(cells, 0, persistent);
  GetRepresentationInContainer(persistent, output_, out, &types);
}

// Images ----------------------------------------------------------------------------------------

void KyrPersistentCellCellFollower::GetImageCells(const KyrListPtrKyrCell& cells,
                                                  KyrListPtrKyrCell& out) {
  // This level chooses whether uniqueness is requested from the lookup itself. When it is not,
  // duplicates are removed after the creation step below, if that step runs.
  const bool avoidUnion =
      GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(37)) != 0;
  KyrListPtrKyrPersistentCell persistent;
  PersistentCellsOf(cells, avoidUnion ? 0 : 1, persistent);
  if (NewParentLevel() && journal_) {
    KyrListPtrKyrPersistentCell modified;
    journal_->GetModifiedCells(persistent, modified);
    persistent.Append(modified);
  }
  if (!modifyOrdersOnly_ && journal_) {
    // The count is fixed before the list grows, so the loop does not ask the journal about cells
    // it has just added. With three cells at the start and two created by the first, the list
    // reaches five but the loop ends after the third.
    const int count = persistent.Size();
    for (int i = 1; i <= count; ++i) {
      KyrListPtrKyrPersistentCell created;
      journal_->GetCreatedCells(persistent[i], created, inputs_, INT_MIN, 0, nullptr);
      persistent.Append(created);
    }
    persistent.RemoveDuplicates();
  }
  GetRepresentationInContainer(persistent, output_, out, nullptr);
}

void KyrPersistentCellCellFollower::GetImageCellsByCreation(const KyrListPtrKyrCell& cells,
                                                            KyrListPtrKyrCell& out) {
  KyrListPtrKyrPersistentCell persistent;
  PersistentCellsOf(cells, 0, persistent);
  KyrListPtrKyrPersistentCell created;
  if (journal_) {
    // Modified cells join the sources, so creations made from a later state of a cell are found
    // too. They are not part of the result themselves, unlike in GetImageCells.
    KyrListPtrKyrPersistentCell modified;
    journal_->GetModifiedCells(persistent, modified);
    persistent.Append(modified);
    for (KyrPersistentCell* cell : persistent) {
      KyrListPtrKyrPersistentCell of;
      journal_->GetCreatedCells(cell, of, inputs_, INT_MIN, 0, nullptr);
      created.Append(of);
    }
    created.RemoveDuplicates();
  }
  GetRepresentationInContainer(created, output_, out, nullptr);
}

// Created, modified, shared ---------------------------------------------------------------------

void KyrPersistentCellCellFollower::SetCreatedCells(const KyrListPtrKyrPersistentCell& cells) {
  // Even an empty list counts as given, because GetCreatedCells tests the pointer and not the
  // size.
  if (!createdCells_) createdCells_ = new KyrListPtrKyrPersistentCell;
  *createdCells_ = cells;
}

void KyrPersistentCellCellFollower::GetCreatedCells(KyrListPtrKyrCell& out) {
  out.RemoveAll();
  // A follower limited to modify orders reports no creation, even when a list was given.
  if (modifyOrdersOnly_) return;
  KyrListPtrKyrPersistentCell created;
  if (createdCells_) {
    created = *createdCells_;
  } else {
    // Without a given list, the created cells are those of the output that no input holds: inputs
    // with A and B and an output with B and C give C. A null input or output raises an error,
    // since the difference would be meaningless.
    KyrListPtrKyrPersistentCell inputCells;
    for (KyrPersistentBody* input : inputs_) {
      if (!input) KYR_INVALID_DATA();
      KyrListPtrKyrPersistentCell of;
      input->GetAllCells(of, -1, nullptr);
      inputCells.Append(of);
    }
    if (!output_) KYR_INVALID_DATA();
    KyrTFOHashTable<KyrPersistentCell> outputCells(101);
    output_->GetAllCellHTab(outputCells, -1);
    for (KyrPersistentCell* cell : inputCells) outputCells.Remove(cell);
    for (int i = 0; i < outputCells.Size(); ++i) created.Append(outputCells.Get(i));
  }
  KyrPersistentCell::GetListPOfPersistentCellsRepresentation(*context_, created, output_, out,
                                                            nullptr, nullptr);
}

// Rebuilds modifiedCells_ by comparing, for each input cell, its representation in the input with
// the combined representation in the output of that cell and its journal modifications. A cell
// shown as x before and as y and z after contributes y and z. One with nothing left in the output
// differs too but adds nothing. Two input cells may contribute the same cell, so the list can hold
// repeats.
void KyrPersistentCellCellFollower::SearchModifiedCells() {
  modifiedCells_.RemoveAll();
  KyrPersistentCellsJournal& journal = JournalOrThrow();
  for (KyrPersistentBody* input : inputs_) {
    if (!input) continue;
    KyrListPtrKyrPersistentCell cells;
    input->GetAllCells(cells, -1, nullptr);
    for (KyrPersistentCell* cell : cells) {
      if (!cell) continue;
      KyrListPtrKyrCell before;
      cell->GetRepresentationInContainer(*context_, input, before, nullptr, 1);
      KyrListPtrKyrPersistentCell chain;
      chain.Append(cell);
      KyrListPtrKyrPersistentCell modified;
      journal.GetModifiedCells(chain, modified);
      chain.Append(modified);
      KyrListPtrKyrCell after;
      for (KyrPersistentCell* member : chain) {
        if (!member) KYR_INVALID_DATA();
        KyrListPtrKyrCell representation;
        member->GetRepresentationInContainer(*context_, output_, representation, nullptr, 1);
        after.Append(representation);
      }
      after.RemoveDuplicates();
      if (!SameCells(before, after)) modifiedCells_.Append(after);
    }
  }
}

// The search is redone on each call, and the result is added to what `out` already holds, unlike
// GetCreatedCells, which empties it first.
void KyrPersistentCellCellFollower::GetModifiedCells(KyrListPtrKyrCell& out) {
  SearchModifiedCells();
  out.Append(modifiedCells_);
}

void KyrPersistentCellCellFollower::GetSharedAndModifiedCells(KyrListPtrKyrCell& out) {
  out.RemoveAll();
  // Shared by the loop over all inputs, so a cell reached from two inputs is returned once.
  KyrCellHashTable taken;
  KyrBody* outputBody = output_ ? output_->GetBody(*context_) : nullptr;
  for (KyrPersistentBody* input : inputs_) {
    if (!input) continue;
    KyrListPtrKyrPersistentCell cells;
    input->GetAllCells(cells, -1, nullptr);
    if (NewParentLevel() && journal_) {
      // Hash tables merge the input's cells with their modifications without repeats. The
      // modifications go into a separate table first, so `given` is not changed while the journal
      // reads it.
      KyrOrxHashTable given(2 * cells.Size() + 1);
      for (KyrPersistentCell* cell : cells)
        if (cell) given.Insert(cell);
      KyrOrxHashTable modified(101);
      journal_->GetModifiedCellHashTab(given, modified);
      for (int i = 0; i < modified.Size(); ++i) given.Insert(modified.Get(i));
      cells.RemoveAll();
      for (int i = 0; i < given.Size(); ++i)
        cells.Append(static_cast<KyrPersistentCell*>(given.Get(i)));
    }
    KyrListPtrKyrCell representation(cells.Size() + cells.Size() / 10);
    KyrPersistentCell::GetListPOfPersistentCellsRepresentationWithDuplicates(
        *context_, cells, output_, representation, nullptr, nullptr);
    for (KyrCell* cell : representation) {
      if (!cell || taken.Locate(cell)) continue;
      // A cell of a dimension other than 2 is dropped when it bounds at least two cells of the
      // output body. An edge between two faces is left out, while one bounding a single face is
      // kept.
      if (KyrPersistentCellTools::DimensionOf(cell) != 2) {
        KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
        if (impl && outputBody && impl->GetNbBoundedCells(outputBody, 1) >= 2) continue;
      }
      taken.Insert(cell);
      out.Append(cell);
    }
  }
}

// Parents ---------------------------------------------------------------------------------------

void KyrPersistentCellCellFollower::GetParentCellsFromPersistentCells(
    const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrCell& out, KyrListPtrKyrBody& bodies,
    int type) {
  // `out` and `bodies` grow together: bodies[i] is the input body in which out[i] was found. A
  // type of -1 accepts every cell. Otherwise a cell qualifies when its own type is -1 or equal to
  // the one asked: for type 2, types (1, 2, -1) retain the second and third cells. Both lists are
  // extended, not emptied.
  for (KyrPersistentCell* cell : cells) {
    if (!cell) continue;
    bool gaveParent = false;
    KyrListPtrKyrCell fallbacks;
    KyrListPtrKyrBody fallbackBodies;
    for (KyrPersistentBody* input : inputs_) {
      KyrBody* body = input ? input->GetBody(*context_) : nullptr;
      if (!input) continue;
      KyrListPtrKyrCell representation;
      KyrRawCollint types;
      cell->GetRepresentationInContainer(*context_, input, representation, nullptr, 0, &types);
      for (int k = 1; k <= representation.Size(); ++k) {
        KyrCell* x = representation[k];
        bool parent = false;
        if (type == -1) {
          parent = true;
        } else if (types.Size() == 0) {
          // An untyped view cannot confirm the type, so its cells wait and are used just when this
          // persistent cell gives no confirmed parent in any input.
          fallbacks.Append(x);
          fallbackBodies.Append(body);
        } else if (k <= types.Size() && (types[k] == -1 || types[k] == type)) {
          parent = true;
        }
        if (!parent) continue;
        // Set before the duplicate test: a parent already listed still counts as found and keeps
        // the fallbacks out.
        gaveParent = true;
        // The pair is compared, not the cell alone, so a cell present in two input bodies is
        // listed once for each.
        bool known = false;
        for (int i = 1; i <= out.Size() && !known; ++i)
          known = out[i] == x && i <= bodies.Size() && bodies[i] == body;
        if (known) continue;
        out.Append(x);
        bodies.Append(body);
      }
    }
    if (!gaveParent) {
      out.Append(fallbacks);
      bodies.Append(fallbackBodies);
    }
  }
}

// Gathers the persistent cells behind `cell`, widens them with the journal's parents and earlier
// versions, and reads their representations in the inputs. `parents` and `bodies` are parallel
// lists, both emptied first.
void KyrPersistentCellCellFollower::GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parents,
                                                   KyrListPtrKyrBody& bodies,
                                                   unsigned char& hasInfo, int& info) {
  parents.RemoveAll();
  bodies.RemoveAll();
  const bool modifyOnly = modifyOrdersOnly_ != 0;
  const bool newLevel = NewParentLevel();
  KyrListPtrKyrPersistentCell persistent;
  KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, cell, persistent);
  KyrPersistentCellsJournal& journal = JournalOrThrow();
  // User-created persistent cells are dropped just when there are several candidates; a single one
  // is kept whatever its origin, as it is the sole link to the inputs.
  if (persistent.Size() > 1) {
    KyrListPtrKyrPersistentCell user;
    journal.GetListOfUserCreatedPersistentCells(user);
    for (KyrPersistentCell* u : user) persistent.RemoveValue(u);
  }
  // Keeps the candidates without children that really represent the cell in the output. Going from
  // the end leaves the positions still to visit unchanged by a removal.
  if (modifyOnly || newLevel)
    for (int i = persistent.Size(); i >= 1; --i) {
      KyrPersistentCell* p = persistent[i];
      KyrListPtrKyrCell representation;
      if (p) p->GetRepresentationInContainer(*context_, output_, representation);
      if (!p || p->HasChildren() || !representation.Locate(cell)) persistent.RemovePosition(i);
    }
  hasInfo = 0;
  info = 0;
  // The type that the typed views of `persistent` give the cell in the output, -1 when none.
  auto typeInOutput = [&]() {
    KyrListPtrKyrCell representation;
    KyrRawCollint types;
    GetRepresentationInContainer(persistent, output_, representation, &types);
    // Locate answers 0 for an absent cell. Untyped cells come after the typed ones, so a position
    // beyond the types also means no type, hence -1.
    const int position = representation.Locate(cell);
    return types.Size() > 0 && position >= 1 && position <= types.Size() ? types[position] : -1;
  };
  if (newLevel || !modifyOnly) {
    // Parents are appended to the list being read; the fixed count keeps the loop to the original
    // candidates.
    const int count = persistent.Size();
    bool first = true;
    for (int i = 1; i <= count; ++i) {
      if (!persistent[i]) continue;
      KyrListPtrKyrPersistentCell of;
      unsigned char has = 0;
      int number = 0;
      journal.GetCellParents(persistent[i], of, has, number, 0, modifyOnly ? 1 : 0, &inputs_,
                             nullptr);
      persistent.Append(of);
      if (!has) continue;
      // The first number is retained while the following ones agree: 4 and 4 give 4, while 4 and 5
      // give -1. hasInfo stays 1 in both cases.
      if (first) {
        hasInfo = 1;
        info = number;
        first = false;
      } else if (number != info) {
        info = -1;
      }
    }
    // Asked after the parents were appended, so their earlier versions are found as well as those
    // of the original candidates.
    KyrListPtrKyrPersistentCell previous;
    journal.GetPreviousModifiedCells(persistent, previous);
    persistent.Append(previous);
    persistent.RemoveDuplicates();
    // The lambda reads `persistent` by reference, so the type is searched in the widened list and
    // not among the original candidates alone. At the older level -1 turns the type filter off.
    const int type = newLevel ? typeInOutput() : -1;
    GetParentCellsFromPersistentCells(persistent, parents, bodies, type);
    // The type stands in for the info just when the journal gave none; 0 and -1 do not qualify.
    if (type > 0 && !hasInfo && newLevel) {
      hasInfo = 1;
      info = type;
    }
  } else {
    // A modify-only follower at the older level leaves the journal's parents aside and relies on
    // the candidates' types.
    GetParentCellsFromPersistentCells(persistent, parents, bodies, typeInOutput());
  }
}

void KyrPersistentCellCellFollower::GetParentCellsThroughLeafPersistentCells(
    KyrCell* cell, KyrListPtrKyrCell& out) {
  KyrListPtrKyrPersistentCell persistent;
  KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, cell, persistent);
  // Keeps persistent cells that have an implementation cell and no children. The journal is not
  // consulted, and type -1 below accepts every input cell they represent.
  for (int i = persistent.Size(); i >= 1; --i)
    if (!persistent[i] || !persistent[i]->GetImplCell() || persistent[i]->HasChildren())
      persistent.RemovePosition(i);
  KyrListPtrKyrBody bodies;
  GetParentCellsFromPersistentCells(persistent, out, bodies, -1);
}

void KyrPersistentCellCellFollower::GetRelatedInputCells(KyrCell* cell, KyrBody* body,
                                                         KyrListPtrKyrCell& out) {
  // Stays null when `body` belongs to no input; the persistent cells then add nothing, and `out`
  // merely loses its duplicates.
  KyrPersistentBody* input = nullptr;
  for (KyrPersistentBody* candidate : inputs_)
    if (candidate && candidate->GetBody(*context_) == body) {
      input = candidate;
      break;
    }
  KyrListPtrKyrPersistentCell persistent;
  KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, cell, persistent);
  for (KyrPersistentCell* p : persistent) {
    if (!p) KYR_INVALID_DATA();
    if (!input) continue;
    KyrListPtrKyrCell representation;
    KyrRawCollint orientations, types;
    p->GetRepresentationInContainer(*context_, input, representation, &orientations, 0, &types);
    // Without types, every cell of the view counts as related. With them, just those sharing the
    // type of `cell` do: a view (a, b, c) typed (1, 2, 1) asked about a gives a and c.
    if (types.Size() == 0) {
      out.Append(representation);
      continue;
    }
    const int position = representation.Locate(cell);
    if (position == 0 || position > types.Size()) continue;
    for (int k = 1; k <= representation.Size() && k <= types.Size(); ++k)
      if (types[k] == types[position]) out.Append(representation[k]);
  }
  out.RemoveDuplicates();
}

// Fills two parallel lists, cells[i] lying in bodies[i]. A cell found in two inputs is given once
// for each, and both lists are extended without being emptied.
void KyrPersistentCellCellFollower::GetCellsInInputBodies(KyrCell* cell, KyrListPtrKyrCell& cells,
                                                          KyrListPtrKyrBody& bodies) {
  KyrListPtrKyrPersistentCell persistent;
  KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, cell, persistent);
  for (KyrPersistentBody* input : inputs_) {
    if (!input) KYR_INVALID_DATA();
    KyrListPtrKyrCell representation;
    KyrPersistentCell::GetListPOfPersistentCellsRepresentation(*context_, persistent, input,
                                                              representation, nullptr, nullptr);
    KyrBody* body = input->GetBody(*context_);
    for (KyrCell* c : representation) {
      if (!c || !body) KYR_INVALID_DATA();
      cells.Append(c);
      bodies.Append(body);
    }
  }
}

// Report types ----------------------------------------------------------------------------------

void KyrPersistentCellCellFollower::GetReportType(const KyrListPtrKyrCell& cells, int& type,
                                                  int& info) {
  if (!modifyOrdersOnly_) {
    type = 0;
    info = 0;
    // Built on the first call and reused, so entries added to the journal afterwards do not show
    // in later answers.
    if (!orxJournal_) {
      orxJournal_ = new KyrOrxJournalList(GetSoftwareConfiguration());
      if (!orxJournal_) KYR_INVALID_DATA();
      if (journal_) journal_->FillOrxJournal(orxJournal_, inputs_, output_);
      orxJournal_->Tass();
    }
    bool typeSettled = false, typeDisagrees = false;
    bool infoSettled = false, infoDisagrees = false;
    for (KyrCell* cell : cells) {
      std::vector<KyrOrxJournalItem*> reports;
      orxJournal_->SearchReportsAbout(cell, &reports);
      for (KyrOrxJournalItem* item : reports) {
        if (!item) KYR_INVALID_DATA();
        // A report may mention the cell without ending on it; just those with the cell among their
        // last objects count.
        if (!item->GetLastObjs().Locate(cell)) continue;
        // The first report sets the type and a different one turns it to 0 for good: 5, 5 gives 5,
        // while 5, 7, 5 gives 0. The flag is needed because 0 alone could also be a type that was
        // read. The info follows the same rule on its own.
        if (!typeSettled) {
          type = item->GetType();
          typeSettled = true;
        } else if (!typeDisagrees && item->GetType() != type) {
          type = 0;
          typeDisagrees = true;
        }
        if (const KyrOrxJournalInfo* associated = item->GetAssociatedInfo()) {
          if (!infoSettled) {
            info = associated->GetNumber();
            infoSettled = true;
          } else if (!infoDisagrees && associated->GetNumber() != info) {
            info = 0;
            infoDisagrees = true;
          }
        }
      }
    }
    return;
  }
  // From here the answer comes from representation types. `type` and `info` keep the caller's
  // values unless a case below sets them.
  bool ok = true;
  int found = -1;
  KyrListPtrKyrPersistentCell persistent;
  KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(*context_, factory_, cells,
                                                                       output_, persistent);
  bool typed = persistent.Size() > 0;
  bool partial = false;
  KyrListPtrKyrCell represented;
  KyrRawCollint representedTypes;
  for (KyrPersistentCell* p : persistent) {
    if (!p) continue;
    KyrListPtrKyrCell representation;
    KyrRawCollint types;
    p->GetRepresentationInContainer(*context_, output_, representation, nullptr, 0, &types);
    // A view is usable when it has exactly one type per cell, which keeps `represented` and
    // `representedTypes` parallel. `partial` notes that some usable view also shows a cell that
    // was not asked about.
    if (types.Size() == representation.Size()) {
      represented.Append(representation);
      for (int i = 1; i <= types.Size(); ++i) representedTypes.Append(types[i]);
      for (KyrCell* c : representation) partial = partial || !cells.Locate(c);
    } else {
      ok = false;
    }
  }
  // One unusable view does not end the typed search; having no type at all from the usable ones
  // does.
  if (!ok && representedTypes.Size() == 0) typed = false;
  for (int n = 1; n <= cells.Size() && typed; ++n) {
    KyrCell* x = cells[n];
    int position = represented.Locate(x);
    if (position == 0) {
      typed = false;
      break;
    }
    // A cell can occur in several views with different types. Two positive types must agree, so 2
    // and 3 end the typed search; otherwise the larger wins, so -1 and 2 give 2, and -1 and 0 give
    // 0.
    if (partial)
      for (int k = represented.Locate(x, position + 1); k != 0 && typed;
           k = represented.Locate(x, k + 1)) {
        const int kept = representedTypes[position];
        const int other = representedTypes[k];
        if (kept <= 0 || other <= 0) {
          if (other > kept) position = k;
        } else if (kept != other) {
          typed = false;
        }
      }
    if (!typed) break;
    // Here -1 also means that nothing is settled yet, so a first cell typed -1 lets the next one
    // decide.
    if (found == -1)
      found = representedTypes[position];
    else if (representedTypes[position] != found)
      typed = false;
  }
  const bool anyMinusOne = representedTypes.Locate(-1) != 0;
  if (typed && found == 0) {
    // Looks for a cell of type 0 outside the request. One cell asked, two persistent cells behind
    // it and another represented cell of type 0 give creation; asking for every represented cell
    // gives modification.
    bool loneZero = false;
    for (int k = 1; k <= represented.Size(); ++k)
      loneZero = loneZero || (representedTypes[k] == 0 && !cells.Locate(represented[k]));
    type = cells.Size() < persistent.Size() && partial && loneZero ? kCreation : kModification;
    // A type -1 among the collected ones leaves the info undecided, so the caller's value stays.
    if (!anyMinusOne) info = 0;
  } else if (typed && found > 0) {
    // A positive type already present on the same persistent cells in an input means modification,
    // otherwise creation. For type 2 in the output, input types (1, 2) give 23 and (1) gives 21.
    bool inInputs = false;
    for (KyrPersistentCell* p : persistent)
      for (KyrPersistentBody* input : inputs_) {
        if (!p || !input) continue;
        KyrListPtrKyrCell representation;
        KyrRawCollint types;
        p->GetRepresentationInContainer(*context_, input, representation, nullptr, 0, &types);
        inInputs = inInputs || types.Locate(found) != 0;
      }
    type = inInputs ? kModification : kCreation;
    if (!(anyMinusOne && type == kModification)) info = found;
  } else if (!typed) {
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    const int level = configuration ? configuration->GetOrxLevel("KyrPersistentCellCellFollower")
                                    : KyrSoftwareConfiguration::GetCurrentLevel();
    if (level >= KyrOrxVersionLevel_PersistentCell_SearchParentOfBiggerDim) {
      // Starts at 3, above the dimensions of faces, edges and vertices; negative dimensions are
      // ignored.
      int smallest = 3;
      for (KyrCell* c : cells) {
        const int d = KyrPersistentCellTools::DimensionOf(c);
        if (d >= 0 && d < smallest) smallest = d;
      }
      for (KyrPersistentCell* p : persistent)
        for (KyrPersistentBody* input : inputs_) {
          if (!p || !input || type == kCreation) continue;
          KyrListPtrKyrCell representation;
          p->GetRepresentationInContainer(*context_, input, representation);
          // An input cell of larger dimension than the smallest one asked means creation: an edge,
          // of dimension 1, whose persistent cell was a face, of dimension 2, in an input gives
          // 21.
          for (KyrCell* c : representation)
            if (KyrPersistentCellTools::DimensionOf(c) > smallest) type = kCreation;
        }
    }
    // The last test: one persistent cell with parent info in the journal is enough for creation.
    // If none has any, the type is left as it stands.
    if (type != kCreation && journal_)
      for (KyrPersistentCell* p : persistent) {
        KyrListPtrKyrPersistentCell of;
        unsigned char has = 0;
        int number = 0;
        journal_->GetCellParents(p, of, has, number, 0, 1, nullptr, nullptr);
        if (has) {
          type = kCreation;
          break;
        }
      }
  }
}

// Cutting cells ---------------------------------------------------------------------------------

int KyrPersistentCellCellFollower::GetCuttingCellsFromSubDivJournalItem(
    KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices) {
  KyrListPtrKyrCell modified;
  GetModifiedCells(modified);
  KyrListPtrKyrCell met;
  for (KyrCell* m : modified) {
    if (!m) continue;
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody bodies;
    unsigned char hasInfo = 0;
    int info = 0;
    GetParentCells(m, parents, bodies, hasInfo, info);
    // A cell with several parents, or with none, does not tell which cell was cut. `met` makes
    // each parent count once, although each of its pieces leads back to it.
    if (parents.Size() != 1 || met.Locate(parents[1])) continue;
    KyrCell* parent = parents[1];
    met.Append(parent);
    KyrListPtrKyrCell one;
    one.Append(parent);
    KyrListPtrKyrPersistentCell persistent;
    PersistentCellsOf(one, 0, persistent);
    KyrListPtrKyrCell representation;
    KyrRawCollint types;
    GetRepresentationInContainer(persistent, output_, representation, &types);
    // With one cell or none in the output, the parent was not divided, so there is nothing that
    // cuts it.
    if (representation.Size() <= 1) continue;
    const int dimension = KyrPersistentCellTools::DimensionOf(parent);
    KyrListPtrKyrCell retained;
    // For a face, the pieces with the same type as `m` are retained, or every typed piece when the
    // type of `m` is -1. Types (1, 1, 2) with `m` first retain the first two. A matching piece
    // that is not a face discards this parent altogether.
    if (dimension == 2) {
      const int position = representation.Locate(m);
      bool stop = false;
      for (int k = 1; k <= representation.Size() && !stop; ++k) {
        if (k > types.Size() || position == 0 || position > types.Size()) continue;
        if (types[k] != types[position] && types[position] != -1) continue;
        if (KyrPersistentCellTools::DimensionOf(representation[k]) != 2)
          stop = true;
        else
          retained.Append(representation[k]);
      }
      if (stop) continue;
    } else if (dimension == 1) {
      // For an edge the types are not looked at: either every piece is an edge and all are
      // retained, or the parent is skipped.
      bool allEdges = true;
      for (KyrCell* c : representation)
        allEdges = allEdges && KyrPersistentCellTools::DimensionOf(c) == 1;
      if (!allEdges) continue;
      retained = representation;
    } else {
      continue;
    }
    KyrPersistentCellTools::AppendCuttingCells(retained, dimension, edges, vertices);
  }
  // Different parents can give the same edge or vertex, so repeats are removed once at the end,
  // including those the caller's lists already held.
  edges.RemoveDuplicates();
  vertices.RemoveDuplicates();
  return 0;
}

// Copies ----------------------------------------------------------------------------------------

KyrCellFollower* KyrPersistentCellCellFollower::Clone() {
  // The copy shares the same borrowed objects but starts without the list from SetCreatedCells and
  // without the built OrxJournal; it works both out again when asked. The caller receives a new
  // object to delete.
  return new KyrPersistentCellCellFollower(factory_, context_, inputs_, output_, journal_,
                                           modifyOrdersOnly_);
}

void KyrPersistentCellCellFollower::GetInputAndOutPutPersistentBodies(
    KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody*& output) const {
  inputs = inputs_;
  output = output_;
}
