// Journal kinds, item printing, checker warnings and the topologies a journal must mention.

#include "KyrGMTessformUtilities.h"
#include "KyrTopJournalUtilities.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrIOrxObject.h"
#include "KyrJournalCheckDebugHook.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopJournalItemText.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqCell.h"
#include "KyrVqTools.h"

namespace {
using KyrTopJournalToolsCells::TagOf;
using KyrTopJournalToolsCells::InFactory;
// The value does not fit a 32-bit int as a positive number, so the cast makes it negative, apart
// from the small codes 0 and 1 returned elsewhere.
constexpr int kFailure = static_cast<int>(0x80004005);
constexpr unsigned kAnyGeometry = 1;
constexpr unsigned kCellManifold = 0x1100003;
constexpr unsigned kCellManifoldGroup = 0x1620004;


// Null answers false for every code, which lets the callers below pass objects without testing
// them.
bool IsA(const KyrIOrxObject* object, unsigned code) {
  return object && object->IsImplementationOfType(code);
}


// The kind an object stands for, in the order cell-manifold group, cell manifold, domain, cell,
// any geometry; 0 when none.
int KindOf(const KyrIOrxObject* object) {
  // The first match wins, so an object that answers to several codes gets the earliest kind. Plain
  // geometry comes last and shares kind 1 with cells, which ComputeTypeOfJournal relies on.
  if (IsA(object, kCellManifoldGroup)) return 4;
  if (IsA(object, kCellManifold)) return 3;
  if (IsA(object, KyrOrxTopologyImpl::kDomainCode)) return 2;
  if (IsA(object, KyrOrxTopologyImpl::kCellCode)) return 1;
  if (IsA(object, kAnyGeometry)) return 1;
  return 0;
}

const char* PrefixOf(const KyrIOrxObject* object, int kind) {
  // Kind 1 looks only among cell names and any other kind only among domain names, so a shell in a
  // journal of cells prints as "UnauthorizedType_". A null object does too.
  if (kind == 1) {
    if (IsA(object, KyrOrxTopologyImpl::kFaceCode)) return "Face_";
    if (IsA(object, KyrOrxTopologyImpl::kEdgeCode)) return "Edge_";
    if (IsA(object, KyrOrxTopologyImpl::kVertexCode)) return "Vertex_";
  } else {
    if (IsA(object, KyrOrxTopologyImpl::kLumpCode)) return "Lump_";
    if (IsA(object, KyrOrxTopologyImpl::kShellCode)) return "Shell_";
    if (IsA(object, KyrOrxTopologyImpl::kWireCode)) return "Wire_";
    if (IsA(object, KyrOrxTopologyImpl::kVertexInFaceCode)) return "VertexInFace_";
    if (IsA(object, KyrOrxTopologyImpl::kVertexInVolumeCode)) return "VertexInVolume_";
  }
  return "UnauthorizedType_";
}

// Two faces with tags 12 and 15 print as "[Face_12],[Face_15]"; an empty list prints nothing.
void PrintObjects(KyrOrxOutput& out, const KyrListPtrKyrIOrxObject& objects, int kind) {
  for (int i = 1; i <= objects.Size(); ++i) {
    if (i > 1) out << ",";
    out << "[" << PrefixOf(objects[i], kind);
    KyrTopJournalUtilities::PrintAPersistentTag(&out, TagOf(objects[i]));
    out << "]";
  }
}

// The shared layout of the checkers' warnings.
int Warning(KyrIOrxObject* subject, KyrOrxJournalItem* item, int kind, KyrOrxOutput* out,
            const char* message) {
  *out << "WARNING\n";
  // PrintAJournalItem refuses other kinds, so a warning of kind 3 or 4 shows only the tag and the
  // message.
  if (kind == 1 || kind == 2) KyrTopJournalUtilities::PrintAJournalItem(item, kind, out);
  KyrTopJournalUtilities::PrintAPersistentTag(out, TagOf(subject));
  *out << message << "\n * \n";
  // The callers pass this 0 on as their own sign that the warning was written.
  return 0;
}
}  // namespace

// Works in three passes: the nested journal is flattened to its items, the kind is looked for in
// the objects, then every relevant object is checked against that kind.
int KyrTopJournalUtilities::ComputeTypeOfJournal(KyrOrxJournalList* journal) {
  if (!journal) {
    KyrOrxnull("KyrTopJournalUtilities", __LINE__);
    return 0;
  }
  KyrListPtrKyrOrxJournal elements;
  KyrTopJournalTools::GetAllItemsWithoutTass(*journal, elements);
  std::vector<KyrOrxJournalItem*> items;
  // CastToReportItem gives null for an element that is not an item, and such elements are left
  // out.
  for (KyrOrxJournal* element : elements)
    if (KyrOrxJournalItem* item = element ? element->CastToReportItem() : nullptr)
      items.push_back(item);
  if (items.empty()) return 0;
  bool liveSeen = false;
  const KyrIOrxObject* firstDead = nullptr;
  int kind = 0;
  for (KyrOrxJournalItem* item : items) {
    for (const KyrListPtrKyrIOrxObject* side : {&item->GetFirstObjs(), &item->GetLastObjs()}) {
      for (KyrIOrxObject* object : *side) {
        // Once a kind is found, the remaining objects of the item are only skipped here; the
        // checking pass looks at them later.
        if (!object || kind) continue;
        if (InFactory(object)) {
          // A live object of kind 0 sets this flag without ending the search, so a later live
          // object can still give the kind.
          liveSeen = true;
          kind = KindOf(object);
        } else if (!firstDead) {
          // Only the first dead object is remembered, as it alone decides when nothing is live.
          firstDead = object;
        }
      }
    }
    if (kind) break;
  }
  if (!kind) {
    // Once a live object was seen, dead ones have no say: if no live object has a kind, the result
    // is 0 even when a dead one is a face.
    if (liveSeen || !firstDead) return 0;
    kind = KindOf(firstDead);
    if (!kind) return 0;
  }
  // The kind is between 1 and 4 here, so the code is never the 0 given for unknown kinds.
  const unsigned expected = GetExpectedGeometryTypeInJournal(kind);
  for (KyrOrxJournalItem* item : items) {
    for (const KyrListPtrKyrIOrxObject* side : {&item->GetFirstObjs(), &item->GetLastObjs()}) {
      for (KyrIOrxObject* object : *side) {
        // Dead objects are ignored when a live one exists. A live face with a dead shell gives
        // kind 1, while the same two objects both live give 0.
        if (!object || (liveSeen && !InFactory(object))) continue;
        if (IsA(object, expected)) continue;
        // A journal of cells may also name plain geometry, but not a domain, a cell manifold or
        // a group of them: those make a mixture of kinds.
        if (kind == 1 && KindOf(object) == 1) continue;
        return 0;
      }
    }
  }
  return kind;
}

const char* KyrTopJournalUtilities::GetExpectedGeometryStrInJournal(int kind) {
  switch (kind) {
    case 1:
      return "Cell";
    case 2:
      return "Domain";
    case 3:
      return "CellManifold";
    case 4:
      return "CellManifoldGroup";
    default:
      return nullptr;
  }
}

unsigned KyrTopJournalUtilities::GetExpectedGeometryTypeInJournal(int kind) {
  switch (kind) {
    case 1:
      return KyrOrxTopologyImpl::kCellCode;
    case 2:
      return KyrOrxTopologyImpl::kDomainCode;
    case 3:
      return kCellManifold;
    case 4:
      return kCellManifoldGroup;
    default:
      return 0;
  }
}

int KyrTopJournalUtilities::IsValidGeometryType(KyrIOrxObject* geometry, int kind) {
  // The 2 for null is not zero, so the result must be compared with 1 and not used as a yes or no.
  if (!geometry) return 2;
  switch (kind) {
    case 1:
      // This is narrower than the check in ComputeTypeOfJournal: plain geometry may occur in a
      // journal of kind 1 but gives 0 here.
      return IsA(geometry, KyrOrxTopologyImpl::kFaceCode) ||
             IsA(geometry, KyrOrxTopologyImpl::kEdgeCode) ||
             IsA(geometry, KyrOrxTopologyImpl::kVertexCode);
    case 2:
      return IsA(geometry, KyrOrxTopologyImpl::kLumpCode) ||
             IsA(geometry, KyrOrxTopologyImpl::kShellCode) ||
             IsA(geometry, KyrOrxTopologyImpl::kWireCode) ||
             IsA(geometry, KyrOrxTopologyImpl::kVertexInFaceCode) ||
             IsA(geometry, KyrOrxTopologyImpl::kVertexInVolumeCode);
    case 3:
      return IsA(geometry, kCellManifold);
    case 4:
      return IsA(geometry, kCellManifoldGroup);
    default:
      return 0;
  }
}

int KyrTopJournalUtilities::PrintAJournalItem(KyrOrxJournalItem* item, int kind,
                                              KyrOrxOutput* out) {
  // All arguments are tested before the first write, so a refused item leaves no partial line.
  if (!item || !out || (kind != 1 && kind != 2)) return 1;
  if (item->GetFirstObjs().Size() == 0) {
    *out << "[ ]";
  } else {
    // A creation of face 20 with information number 3 prints as "[ ]->Creation[Face_20]3": nothing
    // separates the number from the last bracket. Only an empty first list gets the "[ ]" mark.
    PrintObjects(*out, item->GetFirstObjs(), kind);
  }
  *out << KyrTopJournalItemTypeText(item->GetType());
  PrintObjects(*out, item->GetLastObjs(), kind);
  if (const KyrOrxJournalInfo* info = item->GetAssociatedInfo()) *out << info->GetNumber();
  *out << "\n";
  return 0;
}

int KyrTopJournalUtilities::PrintAPersistentTag(KyrOrxOutput* out, unsigned tag) {
  if (!out) return 1;
  // The value with all bits set stands for an object without a tag and is printed as a word, not
  // as a number.
  if (tag == 0xFFFFFFFFu) {
    *out << "Null";
  } else {
    *out << tag;
  }
  return 0;
}

int KyrTopJournalUtilities::BordingTopologyWarning(KyrTopology* topology, KyrOrxJournalItem* item,
                                                   int kind, KyrOrxOutput* out) {
  // Everything is checked before writing, so a refusal leaves the stream untouched. Kinds 3 and 4
  // are refused because the messages exist only for cells and domains.
  if (!out || !topology || !item || (kind != 1 && kind != 2)) {
    kyrvqjournalcheckko();
    return 1;
  }
  return Warning(topology, item, kind, out,
                 kind == 1 ? " is not a bording cell - The order is ignored"
                           : " is not a bording domain - The order is ignored");
}

int KyrTopJournalUtilities::TopologyNotInInputBodyWarning(KyrTopology* topology,
                                                          KyrOrxJournalItem* item, int kind,
                                                          KyrOrxOutput* out) {
  // The same conditions as in BordingTopologyWarning apply; they also guarantee that Warning can
  // write to the stream and print the item.
  if (!out || !topology || !item || (kind != 1 && kind != 2)) {
    kyrvqjournalcheckko();
    return 1;
  }
  return Warning(topology, item, kind, out,
                 kind == 1 ? " parent cell is not in any input body"
                           : " parent domain is not in any input body");
}

int KyrTopJournalUtilities::TopologyTypeWarning(KyrIOrxObject* geometry, KyrOrxJournalItem* item,
                                                int kind, KyrOrxOutput* out) {
  // The kind is not tested here, unlike in the two warnings above, since kinds 3 and 4 have their
  // own message.
  if (!out || !geometry || !item) {
    kyrvqjournalcheckko();
    return 1;
  }
  // This text remains for a kind outside 1 to 4, so such a call still writes a warning and returns
  // 0.
  const char* message = " UnExpected Error ";
  switch (kind) {
    case 1:
      message = " is not a KyrFace, a KyrEdge or a KyrVertex - The order is ignored";
      break;
    case 2:
      message =
          " is not a KyrLump, a KyrShell, a KyrWire, a KyrVertexInFace, a KyrVertexInVolume - "
          "The order is ignored";
      break;
    case 3:
      message = " is not a KyrCellManifold - The order is ignored";
      break;
    case 4:
      message = " is not a KyrCellManifoldGroup - The order is ignored";
      break;
    default:
      break;
  }
  return Warning(geometry, item, kind, out, message);
}

// Cells are tried first, then domains; any other topology gives false, as does a null argument.
bool KyrTopJournalUtilities::IsABordingTopology(KyrTopology* topology, KyrBody* body) {
  if (!topology || !body) return false;
  KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqCell(topology);
  if (impl) {
    // The implementation was asked for as a cell, which is what makes this downcast valid.
    KyrVqCell* cell = static_cast<KyrVqCell*>(impl);
    // A cell outside the body is refused before its dimension is looked at, so even a face must
    // belong to the body.
    if (!cell->IsInside(body, nullptr, 0)) return false;
    const int dimension = cell->GetDimension();
    if (dimension == 2) return true;
    if (dimension == 3) return false;
    // Only edges and vertices get here. An edge shared by two faces counts 2 and gives false; a
    // free edge of a shell counts 1 and a lone edge 0, and both give true.
    return cell->GetNbBoundedCells(body, 1) < 2;
  }
  if (IsA(topology, KyrOrxTopologyImpl::kDomainCode)) {
    KyrListPtrKyrDomain domains;
    // This is the same list that GetExpectedTopologiesForReporting uses for kind 2, so both
    // methods agree on the domains to report.
    KyrVqTools::GetExpectedDomainsForReporting(body, domains, 0);
    return domains.Locate(static_cast<KyrDomain*>(topology)) != 0;
  }
  return false;
}

// Results are added to `topologies` without clearing it. A kind other than 1 or 2 adds nothing and
// still returns 0, and `nonVolume` has no effect on domains.
int KyrTopJournalUtilities::GetExpectedTopologiesForReporting(KyrBody* body, int kind,
                                                              bool nonVolume,
                                                              KyrListPtrKyrTopology& topologies) {
  if (!body) return 1;
  if (kind == 1) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, -1);
    for (KyrCell* cell : cells) {
      KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      // Volumes are left out before the other test, so they never appear, with or without
      // `nonVolume`.
      if (!impl || impl->GetDimension() == 3) continue;
      if (nonVolume || IsABordingTopology(cell, body)) topologies.Append(cell);
    }
  } else if (kind == 2) {
    KyrListPtrKyrDomain domains;
    KyrVqTools::GetExpectedDomainsForReporting(body, domains, 0);
    for (KyrDomain* domain : domains) topologies.Append(domain);
  }
  return 0;
}

int KyrTopJournalUtilities::GetExpectedCellsByDomains(KyrBody* body,
                                                      KyrOrxHashTableWithAssoc*& table) {
  // The table must exist and be empty: no entry of an earlier call can then be replaced and its
  // set lost.
  if (!body || !table || table->Size() != 0) return kFailure;
  KyrListPtrKyrDomain domains;
  KyrVqTools::GetExpectedDomainsForReporting(body, domains, 0);
  // A body without domains to report is a failure here, while GetExpectedTopologiesForReporting
  // returns 0 for it.
  if (domains.Size() == 0) return kFailure;
  for (KyrDomain* domain : domains) {
    KyrListPtrKyrCell cells;
    KyrTopDomainBoundingCells(body, cells, -1, domain);
    // Each domain gets a set of its own, so a cell that bounds two domains is in both sets. The
    // table receives the pointer, and nothing here deletes it.
    auto* set = new KyrCellHashTable(7);
    for (KyrCell* cell : cells) set->Insert(cell);
    table->Insert(domain, set);
  }
  return 0;
}

int KyrTopJournalUtilities::ComputeCellJournalFromCellManifoldJournal(
    KyrSoftwareConfiguration* configuration, KyrOrxJournalList* manifolds,
    KyrOrxJournalList*& cells) {
  // A journal already in `cells` is refused, as storing the new one over it would lose the old
  // pointer.
  if (!configuration || !manifolds || cells) return kFailure;
  // This returns 0 with `cells` still null, so callers must test the pointer as well as the return
  // value.
  if (ComputeTypeOfJournal(manifolds) != 3) return 0;
  auto* made = new KyrOrxJournalList(configuration);
  try {
    KyrGMTessformUtilities::CreateJournalOfCellsFromJournalOfCellManifolds(configuration, manifolds,
                                                                           made);
  } catch (...) {
    // The new journal has no other owner yet, so it is deleted before the error goes on. `cells`
    // is set only after the conversion succeeds and stays null on an error.
    delete made;
    throw;
  }
  cells = made;
  return 0;
}

// Walks the journal and goes down into nested lists. Items are emptied but stay in place, which
// keeps the step from one child to the next valid during the walk.
void KyrTopJournalUtilities::RemoveJournalsWhollyAboutCells(KyrOrxJournalList* journal,
                                                            KyrCellHashTable& cells) {
  if (!journal) return;
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    if (child->GetType() == KyrOrxJournal::List) {
      RemoveJournalsWhollyAboutCells(child->CastToReportList(), cells);
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) continue;
    bool nullMet = false;
    // Holds until an object outside the set is met; it also holds for an item without objects,
    // whose lists are already empty.
    bool allCells = true;
    for (const KyrListPtrKyrIOrxObject* side : {&item->GetFirstObjs(), &item->GetLastObjs()}) {
      for (KyrIOrxObject* object : *side) {
        if (!object) {
          nullMet = true;
          continue;
        }
        KyrCell* cell = KyrTopJournalToolsCells::AsCell(object);
        // One object that is no cell, or a cell missing from the set, is enough to keep the whole
        // item, parents and children alike.
        if (!cell || !cells.Locate(cell)) allCells = false;
      }
    }
    // A null object has priority over the other result: the item is reported and left as it is,
    // even if all its other objects are in the set.
    if (nullMet) {
      KyrOrxnull("KyrTopJournalUtilities", __LINE__);
      continue;
    }
    if (allCells) item->ForgetObjects();
  }
}

void KyrTopJournalUtilities::KyrTopQelCompliantJournalChecker_SetRC(int& rc, int value) {
  // The value is stored before the hook is called, so it is already in place when the hook is
  // entered.
  rc = value;
  kyrvqjournalcheckko();
}

void KyrTopJournalUtilities::KyrTopQelCompliantJournalChecker_SetVerdictCheck(bool& verdict,
                                                                              bool value) {
  // The same order as for the return code: the verdict is set first, then the hook runs, for true
  // as well as for false.
  verdict = value;
  kyrvqjournalcheckko();
}
