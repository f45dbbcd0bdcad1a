// The checks of a journal of cells or of domains against the input and output bodies.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopCheckTopologicalJournal.h"
#include "KyrTopDomainTracker.h"
#include "KyrTopJournalFlushedRun.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrVqTools.h"

namespace {
using KyrTopJournalToolsCells::TagOf;
using KyrTopJournalToolsCells::InFactory;
const char* const kErrorInput = "~~~~~~~~~ ERROR : Input Cell = ";
const char* const kWarningInput = "~~~~~~~~~ WARNING : Input Cell = ";
const char* const kErrorOutput = "~~~~~~~~~ ERROR : Output Cell = ";
const char* const kWarningOutput = "~~~~~~~~~ WARNING : Output Cell = ";
const char* const kDomainRule =
    "Error in : KyrTopJournalUtilities::CheckJournalOfDomainsBasedOnCellsJournal:";



// The verdict of a check: errors make it 2, warnings 1 unless an error was found.
struct Verdict {
  int value = 0;
  void Error() { value = 2; }
  void Warning() {
    if (value < 2) value = 1;
  }
};

// The text goes to KyrOrxOutput::GetOut(), whereas the stream a caller hands to
// CheckJournalOfCells receives the journal dump.
void Finding(const char* head, unsigned tag, const std::string& text) {
  KyrOrxOutput::GetOut() << head << tag << text << "\n";
}

// Moves `cell` from `from` to `to`; answers whether it was in `from`.
bool Move(KyrCellHashTable& from, KyrOrxHashTable& to, KyrCell* cell) {
  // A false answer leaves both tables as they were. It can mean that the cell was moved earlier,
  // so the two callers that warn look in `to` first.
  if (!from.Locate(cell)) return false;
  from.Remove(cell);
  to.Insert(cell);
  return true;
}

void DumpJournal(KyrOrxOutput& out, const char* title, KyrOrxJournalList* journal) {
  out << title << "\n";
  journal->Dump(out);
  out << " **** ******* ** ***** **** "
      << "\n";
}
}  // namespace

// Settles accounts between journal and bodies. The cells expected for reporting are gathered per
// body, then struck off as the journal names them, and what is left over was not named. Example:
// face F1 of an input is modified into F2 of the output. F1 is gone from the output and is struck
// off the input table, F2 is struck off the output table, nothing is left and the answer is 0.
// Warnings alone give 1, an error or a failed preparation gives 2.
int KyrTopJournalUtilities::CheckJournalOfCells(KyrSoftwareConfiguration* configuration,
                                                const KyrListPtrKyrBody& inputs, KyrBody* output,
                                                KyrOrxJournalList* journal, KyrOrxOutput& out) {
  if (!configuration || !journal || !output) return 2;
  DumpJournal(out, " **** Journal of Cells **** ", journal);
  Verdict verdict;
  // Working sets, all owned here.
  std::unordered_map<KyrCell*, std::vector<KyrBody*>> holders;
  std::vector<std::pair<KyrBody*, std::unique_ptr<KyrCellHashTable>>> allCells;
  // One table per input body, since a cell shared by two bodies can be expected from both and must
  // then be struck off both.
  std::vector<std::pair<KyrBody*, std::unique_ptr<KyrCellHashTable>>> expected;
  KyrOrxHashTable accountedInput(7);
  for (KyrBody* body : inputs) {
    if (!body) continue;
    std::unique_ptr<KyrCellHashTable> cells(body->GetAllCells(-1));
    // The table comes back as a raw pointer that this method has to free: by hand when the check
    // is given up, through the unique_ptr in `expected` otherwise.
    KyrCellHashTable* expectedMade = nullptr;
    KyrVqTools::GetExpectedCellsForReporting(body, expectedMade, 0, 0);
    if (!cells || !expectedMade) {
      delete expectedMade;
      KyrOrxnull("KyrTopJournalUtilities", __LINE__);
      return 2;
    }
    for (int i = 0; i < cells->Size(); ++i) holders[cells->Get(i)].push_back(body);
    allCells.emplace_back(body, std::move(cells));
    expected.emplace_back(body, std::unique_ptr<KyrCellHashTable>(expectedMade));
  }
  std::unique_ptr<KyrCellHashTable> outputCells(output->GetAllCells(-1));
  KyrCellHashTable* expectedOutputMade = nullptr;
  KyrVqTools::GetExpectedCellsForReporting(output, expectedOutputMade, 0, 0);
  std::unique_ptr<KyrCellHashTable> expectedOutput(expectedOutputMade);
  KyrOrxHashTable accountedOutput(7);
  if (!outputCells || !expectedOutput) {
    KyrOrxnull("KyrTopJournalUtilities", __LINE__);
    return 2;
  }
  // The index has one meaning throughout: 0 for cells at the origin of a creation, 1 to 3 for
  // those modified, subdivided or absorbed, 4 for deleted ones and 5 for kept ones. `firsts` holds
  // the origins, `lasts` the results.
  KyrOrxHashTable firsts[6];
  KyrOrxHashTable lasts[6];
  KyrOrxHashTable* firstTables[6] = {&firsts[0], &firsts[1], &firsts[2],
                                     &firsts[3], &firsts[4], &firsts[5]};
  // Deletion and keeping yield no result cells to check, so slots 4 and 5 are null and the output
  // pass stops at set 3.
  KyrOrxHashTable* lastTables[6] = {&lasts[0], &lasts[1], &lasts[2], &lasts[3], nullptr, nullptr};
  KyrTopJournalTools::GetAllGeometries(journal, 1, firstTables, nullptr, 1, 1, 1, 1);
  KyrTopJournalTools::GetAllGeometries(journal, 0, lastTables, nullptr, 1, 1, 1, 1);

  auto expectedOf = [&](KyrBody* body) -> KyrCellHashTable* {
    for (auto& entry : expected)
      if (entry.first == body) return entry.second.get();
    return nullptr;
  };
  // Input pass.
  for (int set = 0; set < 6; ++set) {
    for (int i = 0; i < firsts[set].Size(); ++i) {
      KyrCell* cell = static_cast<KyrCell*>(firsts[set].Get(i));
      const unsigned tag = TagOf(cell);
      const bool inOutput = outputCells->Locate(cell) != nullptr;
      const auto held = holders.find(cell);
      if (held == holders.end()) {
        // The cell is reported here as foreign to the inputs; striking it off the output as well
        // keeps the last loop from reporting it a second time.
        Move(*expectedOutput, accountedOutput, cell);
        Finding(kErrorInput, tag, " : does not belong to the input body !!!!");
        verdict.Error();
        continue;
      }
      for (KyrBody* body : held->second) {
        KyrCellHashTable* own = expectedOf(body);
        if (!body || !own) continue;
        // With an expected cell in sets 0 and 4, the move succeeds at set 0 and fails at set 4,
        // where accountedInput already has it. The second naming therefore raises no warning.
        if (!Move(*own, accountedInput, cell) && !accountedInput.Locate(cell)) {
          Finding(kWarningInput, tag, " : does not expected for reporting !!!!");
          verdict.Warning();
        }
        switch (set) {
          case 0:
            // Being the origin of a creation does not use a cell up, so its presence in the output
            // is a contradiction just when set 4 names it as deleted too.
            if (firsts[4].Locate(cell) && inOutput) {
              Finding(kErrorInput, tag,
                      " : create an Output Cell and Deleted but still belong to the output body "
                      "!!!!");
              verdict.Error();
            }
            break;
          case 1:
          case 2:
          case 3:
            if (inOutput) {
              Finding(kWarningInput, tag,
                      " : modified/Subdivised/Absorbed into an Output Cell but still belong to "
                      "the output body !!!!");
              verdict.Warning();
            }
            break;
          case 4:
            if (inOutput) {
              Finding(kErrorInput, tag, " : deleteted but still belong to the output body !!!!");
              verdict.Error();
            }
            break;
          default:
            // Here the test is reversed, as a kept cell has to be in the output. It is struck off
            // the output now because the output pass does not visit set 5.
            if (!inOutput) {
              Finding(kErrorInput, tag, " : kept but does not belong to the output body !!!!");
              verdict.Error();
            } else {
              Move(*expectedOutput, accountedOutput, cell);
            }
            break;
        }
      }
    }
  }
  // Output pass.
  for (int set = 0; set < 4; ++set) {
    for (int i = 0; i < lasts[set].Size(); ++i) {
      KyrCell* cell = static_cast<KyrCell*>(lasts[set].Get(i));
      const unsigned tag = TagOf(cell);
      if (!outputCells->Locate(cell)) {
        Finding(kErrorOutput, tag, " : does not belong to the output body !!!!");
        verdict.Error();
        continue;
      }
      if (!Move(*expectedOutput, accountedOutput, cell) && !accountedOutput.Locate(cell)) {
        Finding(kWarningOutput, tag, " : is not expected for reporting !!!!");
        verdict.Warning();
      }
      const auto held = holders.find(cell);
      // A result that an input already holds is not a new cell and draws a warning; the first
      // holder is the one printed.
      if (held != holders.end() && !held->second.empty()) {
        Finding(kWarningOutput, tag,
                " : is referenced as created/modified/subdiv/absorbed but belong to the Input "
                "Body " +
                    std::to_string(TagOf(held->second.front())) + " !!!!");
        verdict.Warning();
      }
    }
  }
  // Input cells expected but never named.
  for (auto& entry : expected) {
    for (int i = 0; i < entry.second->Size(); ++i) {
      KyrCell* cell = entry.second->Get(i);
      // A cell that the output expects, or that was struck off there, needs no item of its own. A
      // face F3 left alone by the operation is in both bodies and is skipped here.
      if (expectedOutput->Locate(cell) || accountedOutput.Locate(cell)) continue;
      Finding(kWarningInput, TagOf(cell),
              " : belong to the Input Body " + std::to_string(TagOf(entry.first)) +
                  " expected for reporting but not referenced in the Journal !!!! Assumed as "
                  "belong to NoCopy InputBody and hence means implicitly deleted so that no "
                  "deletion item is required");
      verdict.Warning();
    }
  }
  // Output cells expected but never named, other than the cells the inputs still hold.
  std::vector<KyrCell*> left;
  // `holders` covers all cells of the inputs, not just the expected ones. An unnamed output cell
  // found in it was carried over; one that is missing from it has no known origin and becomes an
  // error.
  for (int i = 0; i < expectedOutput->Size(); ++i)
    if (!holders.count(expectedOutput->Get(i))) left.push_back(expectedOutput->Get(i));
  for (KyrCell* cell : left) {
    Finding(kErrorOutput, TagOf(cell),
            " : belong to the Output Body " + std::to_string(TagOf(output)) +
                " expected for reporting but not referenced in the Journal !!!!");
    verdict.Error();
  }
  // A verdict of 1 still prints OK; the warnings show in the returned value and in the lines
  // above.
  KyrOrxOutput::GetOut()
      << (verdict.value == 2
              ? " **** KyrTopJournalUtilities::CheckJournalOfCells : Absolute Cells Journal Check "
                "KO **** "
              : " **** KyrTopJournalUtilities::CheckJournalOfCells : Absolute Cells Journal Check "
                "OK **** ")
      << "\n";
  return verdict.value;
}

// Answers 0 or 2, with no level for warnings. Kind 1 stands for cells and kind 2 for domains. An
// empty journal of domains is judged here by comparing the domains of the bodies; a journal with
// items is left to the checker object.
int KyrTopJournalUtilities::CheckJournalOfTopologies(KyrSoftwareConfiguration* configuration,
                                                     const KyrListPtrKyrBody& inputs,
                                                     const KyrRawCollint& modes, KyrBody* output,
                                                     KyrOrxJournalList* journal, int kind,
                                                     KyrOrxOutput& out) {
  if (!journal || !output || !configuration || modes.Size() != inputs.Size()) return 2;
  if (KyrTopOperatorUtilities::Is_KyrTopOperator_JournalOfDomains_Dump_Activated()) {
    if (kind == 2)
      out << " **** Journal of Domains **** "
          << "\n";
    if (kind == 1)
      out << " **** Journal of Cells **** "
          << "\n";
    journal->Dump(out);
    out << " **** ******* ** ***** **** "
        << "\n";
  }
  // An empty journal of kind 1 still goes to the checker, one of kind 2 is right if the domains
  // did not change, and any other kind passes at once.
  if (journal->Next() == nullptr && kind != 1) {
    if (kind != 2) return 0;
    KyrListPtrKyrDomain outputDomains;
    KyrListPtrKyrDomain inputDomains;
    KyrVqTools::GetExpectedDomainsForReporting(output, outputDomains, 0);
    for (KyrBody* body : inputs) KyrVqTools::GetExpectedDomainsForReporting(body, inputDomains, 1);
    inputDomains.RemoveDuplicates();
    KyrListPtrKyrDomain inputOnly;
    KyrListPtrKyrDomain outputOnly;
    for (KyrDomain* domain : inputDomains)
      if (!outputDomains.Locate(domain)) inputOnly.Append(domain);
    for (KyrDomain* domain : outputDomains)
      if (!inputDomains.Locate(domain)) outputOnly.Append(domain);
    // With input domains D1 and D2 and output domains D1 and D3, D1 cancels out, D2 and D3 are
    // printed and the answer is 2. Equal lists need no journal item and give 0.
    if (inputOnly.Size() == 0 && outputOnly.Size() == 0) return 0;
    out << "List of Input Domains not backtracked in the journal : "
        << "\n";
    for (KyrDomain* domain : inputOnly) out << TagOf(domain) << " ";
    out << "\n";
    out << "List of Output Domains not backtracked in the journal : "
        << "\n";
    for (KyrDomain* domain : outputOnly) out << TagOf(domain) << " ";
    out << "\n";
    return 2;
  }
  KyrTopCheckTopologicalJournal checker(journal, output, nullptr, &KyrOrxOutput::GetOut(),
                                        &KyrOrxOutput::GetOut(), 0, 0);
  int verdict = 0;
  for (int i = 1; i <= inputs.Size(); ++i) {
    if (!inputs[i]) continue;
    const int mode = modes[i];
    // A body with another mode is not handed to the checker and settles the verdict at 2, yet the
    // check still runs over the others.
    if (mode == 32 || mode == 33) {
      checker.AddInputBody(inputs[i], mode);
    } else {
      verdict = 2;
    }
  }
  checker.SetJournalKind(kind);
  int answer = 1;
  // If the run answers false, the check counts as failed whatever Check had stored by then.
  if (!KyrTopJournalFlushedRun([&] { answer = checker.Check(); })) answer = 1;
  if (answer != 0) verdict = 2;
  return verdict;
}

// Uses the journal of cells as a witness against the journal of domains: a domain declared as
// created from nothing must not have a main cell that stems from an input cell. Example: an item
// creates D9 with no origin, but F5, a main cell of D9, comes from F1 of an input according to a
// cell item, so the answer is 2. It is 0 when nothing was found.
int KyrTopJournalUtilities::CheckJournalOfDomainsBasedOnJournalOfCells(
    KyrSoftwareConfiguration* configuration, const KyrListPtrKyrBody& inputs, KyrBody* output,
    KyrOrxJournalList* domains, KyrOrxJournalList* cells, KyrOrxOutput& out) {
  if (!configuration || !output || !domains || !cells) return 2;
  if (KyrTopOperatorUtilities::Is_KyrTopOperator_JournalOfDomains_Dump_Activated()) {
    DumpJournal(out, " **** Journal of Cells **** ", cells);
    DumpJournal(out, " **** Journal of Domains **** ", domains);
  }
  // The maps of domains to their bounding cells, owned here.
  std::vector<std::unique_ptr<KyrOrxHashTableWithAssoc>> maps;
  // The maps hold their cell tables as plain pointers, so the tables are deleted here, while the
  // maps still exist.
  auto release = [&]() {
    for (auto& map : maps)
      for (int i = 0; i < map->Size(); ++i) delete static_cast<KyrCellHashTable*>(map->GetAssoc(i));
  };
  auto makeMap = [&](KyrBody* body) -> KyrOrxHashTableWithAssoc* {
    maps.push_back(std::make_unique<KyrOrxHashTableWithAssoc>());
    // The address stays good when `maps` grows, because the vector moves the unique_ptr and not
    // the map it owns; outputMap relies on this.
    KyrOrxHashTableWithAssoc* map = maps.back().get();
    GetExpectedCellsByDomains(body, map);
    return map;
  };
  KyrOrxHashTableWithAssoc* outputMap = makeMap(output);
  KyrOrxHashTable reportingCells(7);
  for (KyrBody* body : inputs) {
    if (!body) continue;
    KyrOrxHashTableWithAssoc* map = makeMap(body);
    for (int i = 0; i < map->Size(); ++i) {
      const KyrCellHashTable* set = static_cast<KyrCellHashTable*>(map->GetAssoc(i));
      for (int k = 0; k < set->Size(); ++k) reportingCells.Insert(set->Get(k));
    }
  }
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  trace << "<<**** CHECK_DOMAIN_JOURNAL_RULE_1 : Creation Domain from Scratch : Check that there "
           "is no illegal output domains created from scratch >> : where one of its upper cells "
           "is referenced in the Cell Journal as coming from an input cell ****>>"
        << "\n";
  int verdict = 0;
  for (KyrOrxJournal* element = domains->Next(); element; element = domains->Next(element)) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (!item) {
      trace << kDomainRule << "  Journal Item NULL : Not Expected"
            << "\n";
      verdict = 2;
      continue;
    }
    if (!item->IsActive()) {
      trace << kDomainRule << "  Journal Item Inactive : Not Expected"
            << "\n";
      verdict = 2;
      continue;
    }
    if (item->GetType() != KyrOrxJournal::Creation) continue;
    if (item->GetLastObjs().Size() > 1) {
      trace << kDomainRule
            << "  Creation Journal Item with more than one creation object : Not "
               "Expected"
            << "\n";
      verdict = 2;
    }
    if (item->GetFirstObjs().Size() != 0 || item->GetLastObjs().Size() == 0) continue;
    KyrIOrxObject* created = item->GetLastObjs()[1];
    KyrDomain* domain = dynamic_cast<KyrDomain*>(created);
    if (!domain) {
      trace << kDomainRule << "  Creation Geometry not a Domain: Not Expected"
            << "\n";
      verdict = 2;
      continue;
    }
    const auto* bounding = static_cast<KyrCellHashTable*>(outputMap->LocateAssoc(domain));
    if (!bounding) {
      trace << kDomainRule << "  No Cells in Output Domain : Not Expected"
            << "\n";
      verdict = 2;
      continue;
    }
    bool stop = false;
    for (int c = 0; c < bounding->Size() && !stop; ++c) {
      KyrCell* cell = bounding->Get(c);
      if (!KyrTopDomainTracker::IsMainCellOfDomain(cell, domain)) continue;
      std::vector<KyrOrxJournalItem*> about;
      cells->SearchReportsAbout(cell, &about);
      for (KyrOrxJournalItem* cellItem : about) {
        if (!cellItem) {
          trace << kDomainRule << "  Cells Journal Item Null : Not Expected"
                << "\n";
          verdict = 2;
          stop = true;
          continue;
        }
        bool broken = false;
        // One origin among the reporting cells of the inputs is enough to condemn the item;
        // origins that are not cells are passed over.
        for (KyrIOrxObject* first : cellItem->GetFirstObjs()) {
          KyrCell* firstCell = KyrTopJournalToolsCells::AsCell(first);
          if (firstCell && InFactory(firstCell) && reportingCells.Locate(firstCell)) broken = true;
        }
        if (!broken) continue;
        trace << "Output Domain < ";
        PrintAPersistentTag(&trace, TagOf(domain));
        trace << " > created from Scratch whereas one of its Reporting Cells is created/modified "
                 "from Input Bodies !!! ";
        PrintAJournalItem(item, 2, &trace);
        PrintAJournalItem(cellItem, 1, &trace);
        verdict = 2;
        stop = true;
        break;
      }
    }
  }
  // No return stands between the first makeMap and this call; one added there would have to
  // release the tables too.
  release();
  return verdict;
}
