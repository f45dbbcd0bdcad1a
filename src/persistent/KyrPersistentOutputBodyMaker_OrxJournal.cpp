// The modeler journal of output cells written back from the history of persistent cells, the
// expected cells for reporting, and the journal persistent cells of modeler cells.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrTFOHashTable.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

using namespace KyrPersistentOutputBodyMakerTools;

namespace {

// An information met along a walk: set or not, and its number.
struct Info {
  bool set = false;
  int number = 0;
  // Takes `value` when unset, else keeps the smaller number.
  void Update(int value) {
    number = set ? std::min(number, value) : value;
    set = true;
  }
};

// A persistent cell to walk with the information coming down to it.
struct Step {
  KyrPersistentCell* cell;
  bool flag;
  int number;
};

int Find(const std::vector<Step>& steps, const KyrPersistentCell* cell) {
  for (size_t j = 0; j < steps.size(); ++j)
    if (steps[j].cell == cell) return static_cast<int>(j);
  return -1;
}

void ReportOne(KyrOrxJournalList& journal, int type, const KyrCellHashTable& from, KyrCell* to,
               const Info& info) {
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(to);
  KyrOrxJournalInfo* information = info.set ? new KyrOrxJournalInfo(info.number) : nullptr;
  journal.Report(type, ObjectsOf(ToList(from)), lasts, information);
  if (information) information->Release();
}

}  // namespace

// Filling -------------------------------------------------------------------------------------

// Writes the modeler journal of `output`: the newer way decides each output cell's item from
// the history of its journal persistent cell; the older way hands each input to the journal of
// persistent cells, then its creation orders.
int KyrPersistentOutputBodyMaker::FillOrxJournal(KyrPersistentBody* output,
                                                 KyrOrxJournalList& journal,
                                                 KyrListPtrKyrPersistentBody* inputs,
                                                 KyrRawCollint* keptInputs,
                                                 unsigned char keepAllInputs) {
  KyrListPtrKyrPersistentBody& list = inputs ? *inputs : host_.GetInputPersistentBodies();
  if (host_.GetNewPCellsLevel() >= 2)
    return FillOrxJournal_NewPCells(output, list, keptInputs, journal);

  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!cellsJournal) return kFailure;
  if (host_.GetUserPersistentEdges().Size() > 0)
    cellsJournal->SetListOfUserCreatedPersistentEdges(host_.GetUserPersistentEdges());
  if (host_.GetUserPersistentVertices().Size() > 0)
    cellsJournal->SetListOfUserCreatedPersistentVertices(host_.GetUserPersistentVertices());
  const KyrAutoBaseThreadContext& context = Context();

  std::vector<std::unique_ptr<KyrListPtrKyrCell>> owned;
  KyrListPtrListPOfKyrCell perInput;
  for (KyrPersistentBody* input : list) {
    if (!input) continue;
    owned.push_back(std::make_unique<KyrListPtrKyrCell>());
    input->GetExpectedCellsForReporting(context, *owned.back());
    perInput.Append(owned.back().get());
  }
  KyrListPtrKyrCell outputExpected;
  if (output) output->GetExpectedCellsForReporting(context, outputExpected);

  if (const char* dump = KyrGetEnv("KyrOrxDumpPersistentCellJournal");
      dump && std::atoi(dump) != 0)
    cellsJournal->Dump();
  const unsigned char newFill =
      LevelOf("NewFillJournal") >= KyrOrxVersionLevel_GMTessform_Aster_02 ? 1 : 0;

  int status = 0;
  for (int i = 1; i <= list.Size(); ++i) {
    KyrPersistentBody* input = list[i];
    if (!input) {
      status = kFailure;
      break;
    }
    if (output) {
      const bool flagged = keptInputs && keptInputs->Size() == list.Size() && (*keptInputs)[i];
      const unsigned char keep = flagged ? 1 : keepAllInputs;
      cellsJournal->FillOrxJournal(&journal, input, output, newFill, keep, 0, perInput[i],
                                   &outputExpected);
    } else {
      for (KyrCell* cell : *perInput[i]) {
        KyrListPtrKyrIOrxObject one;
        one.Append(cell);
        journal.ReportDeletion(one);
      }
    }
  }
  if (output && newFill && status == 0) {
    journal.Tass();
    cellsJournal->FillOrxJournalCreationOrders(&journal, list, output, &perInput,
                                               &outputExpected);
  }
  journal.Tass();
  return status;
}

// Each expected output cell that is not an input cell passed unchanged gets a Keep item (cells
// of kept inputs) or the item its history decides; the input cells no output cell comes from
// are reported deleted in one item.
int KyrPersistentOutputBodyMaker::FillOrxJournal_NewPCells(KyrPersistentBody* output,
                                                           KyrListPtrKyrPersistentBody inputs,
                                                           KyrRawCollint* keptInputs,
                                                           KyrOrxJournalList& journal) {
  std::unique_ptr<KyrCellHashTable> outputCells(GetExpectedCellsForReporting(output));
  auto deletable = std::make_unique<KyrCellHashTable>();
  auto kept = std::make_unique<KyrCellHashTable>();
  if (!outputCells || !deletable || !kept) KYR_INVALID_DATA();
  if (keptInputs && keptInputs->Size() < inputs.Size()) KYR_INVALID_DATA();
  for (int i = 1; i <= inputs.Size(); ++i) {
    if (!inputs[i]) KYR_INVALID_DATA();
    std::unique_ptr<KyrCellHashTable> cells(GetExpectedCellsForReporting(inputs[i]));
    KyrCellHashTable& into = keptInputs && (*keptInputs)[i] ? *kept : *deletable;
    for (int j = 0; j < cells->Size(); ++j) into.Insert(cells->Get(j));
  }
  for (int i = 0; i < outputCells->Size(); ++i) {
    KyrCell* c = outputCells->Get(i);
    if (deletable->Locate(c))
      deletable->Remove(c);
    else if (kept->Locate(c))
      journal.ReportKeeping(c);
    else
      FillOrxJournalForOutputCell(c, output, inputs, journal, deletable.get());
  }
  journal.ReportDeletion(ObjectsOf(ToList(*deletable)));
  journal.Tass();
  return 0;
}

// Walks the history of the journal persistent cell of `cell` up to the input cells that stand
// for its ancestors: through modification orders first (a Modification item), else through
// creation orders (a Creation item, possibly from nothing). Information numbers come down the
// walk and the smallest reaching an end of the walk is the item's.
void KyrPersistentOutputBodyMaker::FillOrxJournalForOutputCell(KyrCell* cell,
                                                               KyrPersistentBody* output,
                                                               KyrListPtrKyrPersistentBody inputs,
                                                               KyrOrxJournalList& journal,
                                                               KyrCellHashTable* deletable) {
  const int level = LevelOf("NewPCells");
  const bool smallerWins = level >= KyrOrxVersionLevel_AllOperators_NewPersistentCells;
  if (!cell || !output || !deletable) KYR_INVALID_DATA();
  KyrPersistentCell* own = GetTheJournalPersistentCellInContainer(*cell, *output);
  if (!own) KYR_INVALID_DATA();
  const KyrAutoBaseThreadContext& context = Context();

  std::vector<Step> modified{{own, false, 0}};
  std::vector<Step> created;
  KyrCellHashTable found;
  Info creationInfo, modificationInfo;

  // The input cells of `p`; answers whether it has some.
  auto representation = [&](KyrPersistentCell* p) {
    bool any = false;
    for (KyrPersistentBody* input : inputs) {
      if (!input) KYR_INVALID_DATA();
      if (KyrCell* r = p->GetCellRepresentation(context, input)) {
        found.Insert(r);
        any = true;
      }
    }
    return any;
  };
  // The one ending item of `p`, null when none.
  auto endingItem = [](KyrPersistentCell* p) -> KyrPersistentCellsJournalItem* {
    KyrListPtrKyrPersistentCellsJournalItem items = p->GetPersistentJournalEndingItems();
    if (items.Size() > 1) {
      KyrOrxOutput::GetOut() << "*** PCell Error : Two orders of creation on a PCell" << "\n";
      KYR_INVALID_DATA();
    }
    if (items.Size() == 0) return nullptr;
    if (!items[1]) KYR_INVALID_DATA();
    return items[1];
  };
  // Appends `x` to `steps` with (g, w), or lowers the number of its entry: in place when it is
  // not walked yet, by walking it again otherwise.
  auto follow = [&](std::vector<Step>& steps, size_t k, KyrPersistentCell* x, bool g, int w) {
    const int j = Find(steps, x);
    if (j < 0) {
      steps.push_back({x, g, w});
      return;
    }
    if (!g || !smallerWins) return;
    if (steps[j].flag && w >= steps[j].number) return;
    if (static_cast<size_t>(j) > k) {
      steps[j].flag = g;
      steps[j].number = w;
    } else {
      steps.push_back({x, g, w});
    }
  };

  for (size_t k = 0; k < modified.size(); ++k) {
    const Step q = modified[k];
    if (!q.cell) KYR_INVALID_DATA();
    if (representation(q.cell)) {
      if (q.flag) modificationInfo.Update(q.number);
      continue;
    }
    KyrPersistentCellsJournalItem* item = endingItem(q.cell);
    if (!item) {
      if (q.flag) creationInfo.Update(q.number);
      continue;
    }
    bool g = item->HasInfo();
    int w = item->GetInfo();
    if (q.flag) {
      if (g && w != q.number)
        KyrOrxOutput::GetOut() << "*** PCell Error : how to deal with infos : cas non couvert"
                               << "\n";
      g = true;
      w = q.number;
    }
    if (item->GetParents().Size() == 0) {
      if (g && !creationInfo.set) creationInfo.Update(w);
      continue;
    }
    const KyrListPtrKyrPersistentCell parents = item->GetParents();
    for (KyrPersistentCell* x : parents) {
      if (!x) KYR_INVALID_DATA();
      if (item->GetType() == KyrOrxJournal::Modification) {
        follow(modified, k, x, g, w);
      } else if (item->GetType() == KyrOrxJournal::Creation) {
        const int j = Find(created, x);
        if (j < 0) {
          created.push_back({x, g, w});
        } else if (g && smallerWins) {
          if (created[j].flag) {
            created[j].number = std::min(created[j].number, w);
          } else {
            created[j].flag = g;
            created[j].number = w;
          }
        }
      }
    }
  }

  if (found.Size() > 0) {
    ReportOne(journal, KyrOrxJournal::Modification, found, cell, modificationInfo);
    for (int i = 0; i < found.Size(); ++i) deletable->Remove(found.Get(i));
    return;
  }

  for (size_t k = 0; k < created.size(); ++k) {
    const Step x = created[k];
    if (!x.cell) KYR_INVALID_DATA();
    if (Find(modified, x.cell) >= 0) continue;
    if (representation(x.cell)) {
      if (x.flag) modificationInfo.Update(x.number);
      continue;
    }
    KyrPersistentCellsJournalItem* item = endingItem(x.cell);
    if (!item) {
      if (x.flag) creationInfo.Update(x.number);
      continue;
    }
    bool g = item->HasInfo();
    int w = item->GetInfo();
    if (x.flag) {
      g = true;
      w = x.number;
    }
    if (item->GetParents().Size() == 0) {
      if (g && !creationInfo.set) creationInfo.Update(w);
      continue;
    }
    const KyrListPtrKyrPersistentCell parents = item->GetParents();
    for (KyrPersistentCell* y : parents) {
      if (!y) KYR_INVALID_DATA();
      follow(created, k, y, g, w);
    }
  }
  ReportOne(journal, KyrOrxJournal::Creation, found, cell,
            found.Size() > 0 ? modificationInfo : creationInfo);
}

// Expected cells ------------------------------------------------------------------------------

// The expected cells of `body` for reporting in a new table; under mode 1 only those of the
// highest dimension present.
KyrCellHashTable* KyrPersistentOutputBodyMaker::GetExpectedCellsForReporting(
    KyrPersistentBody* body) {
  const KyrAutoBaseThreadContext& context = Context();
  KyrListPtrKyrCell cells;
  if (body) body->GetExpectedCellsForReporting(context, cells);
  if (GetExpectedCellsReportingMode() != 1) {
    auto* table = new KyrCellHashTable(cells.Size() + cells.Size() / 2);
    for (KyrCell* c : cells) table->Insert(c);
    return table;
  }
  int highest = 0;
  for (KyrCell* c : cells) {
    if (!c) KYR_INVALID_DATA();
    highest = std::max(highest, KyrPersistentCellTools::DimensionOf(c));
  }
  KyrListPtrKyrCell ofHighest;
  for (KyrCell* c : cells)
    if (KyrPersistentCellTools::DimensionOf(c) == highest) ofHighest.Append(c);
  auto* table = new KyrCellHashTable(ofHighest.Size() + ofHighest.Size() / 2);
  for (KyrCell* c : ofHighest) table->Insert(c);
  return table;
}

void KyrPersistentOutputBodyMaker::GetExpectedCellsForReporting(KyrPersistentBody* body,
                                                                KyrListPtrKyrCell& out) {
  out.RemoveAll();
  if (body) body->GetExpectedCellsForReporting(Context(), out);
}

int KyrPersistentOutputBodyMaker::GetExpectedCellsReportingMode() const {
  return host_.GetExpectedCellsReportingMode();
}

// Journal persistent cells of cells -----------------------------------------------------------

// The first persistent cell of `cell` in `container` that is neither a user persistent cell nor
// a union; a further one is traced (the error is made and discarded).
KyrPersistentCell* KyrPersistentOutputBodyMaker::GetTheJournalPersistentCellInContainer(
    KyrCell& cell, KyrPersistentBody& container) const {
  const KyrAutoBaseThreadContext& context = Context();
  KyrListPtrKyrPersistentCell all;
  KyrPersistentCell::GetAllPersistentCellsFromKyrCellInPersistentBody(
      context, host_.GetPersistentCellFactory(), &cell, &container, all);
  const bool newer = host_.GetNewPCellsLevel() >= 3;
  const KyrTFOHashTable<KyrPersistentCell>* users =
      container.GetUserPersistentCells_NoDeleteHashTable();
  KyrPersistentCell* result = nullptr;
  for (KyrPersistentCell* p : all) {
    if (!p) KYR_INVALID_DATA();
    KyrPersistentEdge* edge = p->GetAsPersistentEdge();
    KyrPersistentVertex* vertex = p->GetAsPersistentVertex();
    if (!newer) {
      if (edge && host_.GetUserPersistentEdges().Locate(edge)) continue;
      if (vertex && host_.GetUserPersistentVertices().Locate(vertex)) continue;
    } else if (users && (edge || vertex) && users->Contains(p)) {
      continue;
    }
    if (p->IsAUnionPersistentCell()) continue;
    if (!result) {
      result = p;
      continue;
    }
    KyrBody* body = container.GetBody(context);
    KyrOrxOutput::GetOut() << "*** PCell Error : Several represantations of cell"
                           << p->GetTag() << " in a PersitentBody of body"
                           << (body ? KyrPersistentCellTools::TagOf(body) : 0u) << " ***"
                           << "\n";
    (void)KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__);
  }
  return result;
}

KyrPersistentCell* KyrPersistentOutputBodyMaker::GetThePersistentCellsInContainer(
    KyrCell& cell, KyrPersistentBody& container) const {
  return KyrPersistentCell::GetPersistentCellFromKyrCellsInPersistentBody(
      Context(), host_.GetPersistentCellFactory(), &cell, &container);
}

void KyrPersistentOutputBodyMaker::FindJournalPCellListFromCellList(
    const KyrListPtrKyrPersistentBody& bodies, const KyrListPtrKyrCell& cells,
    KyrListPtrKyrPersistentCell& out) const {
  for (KyrCell* cell : cells) FindJournalPCellListFromOneCell(bodies, cell, out);
}

void KyrPersistentOutputBodyMaker::FindJournalPCellListFromOneCell(
    const KyrListPtrKyrPersistentBody& bodies, KyrCell* cell,
    KyrListPtrKyrPersistentCell& out) const {
  if (!cell) return;
  for (KyrPersistentBody* body : bodies) {
    if (!body) continue;
    KyrPersistentCell* p = GetTheJournalPersistentCellInContainer(*cell, *body);
    if (p && !out.Locate(p)) out.Append(p);
  }
}

void KyrPersistentOutputBodyMaker::FindPCellListFromCellList(
    const KyrListPtrKyrPersistentBody& bodies, const KyrListPtrKyrCell& cells,
    KyrListPtrKyrPersistentCell& out) const {
  for (KyrCell* cell : cells) FindPCellListFromOneCell(bodies, cell, out);
}

void KyrPersistentOutputBodyMaker::FindPCellListFromOneCell(
    const KyrListPtrKyrPersistentBody& bodies, KyrCell* cell,
    KyrListPtrKyrPersistentCell& out) const {
  if (!cell) return;
  for (KyrPersistentBody* body : bodies) {
    if (!body) continue;
    if (KyrPersistentCell* p = GetThePersistentCellsInContainer(*cell, *body)) out.Append(p);
  }
}
