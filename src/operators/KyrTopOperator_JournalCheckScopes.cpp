// The sets of cells compared by the journal check: the reporting cells of the inputs and of the
// result, and the cells the journal says the result holds.

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopGN_Services.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopJournalCheckBanner.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqTools.h"
#include "live/KyrCellManifold.h"

namespace {

// Keeps a copy of `item` among the ignored orders: the journal takes its own reference, the
// copy's first reference is given back.
void KeepIgnoredOrder(KyrOrxJournalList& ignored, const KyrOrxJournalItem& item) {
  KyrOrxJournalItem* copy = item.DuplicateItem();
  ignored.InsertItem(copy);
  copy->RemoveReference();
}

constexpr int kCreation = 21;
constexpr int kModification = 23;
constexpr int kDeletion = 26;
constexpr int kKeep = 27;

int DimensionOf(KyrIOrxObject* object) {
  if (!object || !dynamic_cast<KyrCell*>(object)) return -1;
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(object);
  return impl ? impl->GetDimension() : -1;
}

// A face, an edge or a vertex of this model.
bool IsReportableCell(KyrIOrxObject* object) {
  const int dimension = DimensionOf(object);
  return dimension >= 0 && dimension <= 2;
}

bool IsImprintEdge(KyrIOrxObject* object) {
  if (DimensionOf(object) != 1) return false;
  return KyrTopImprintCellServices::HasImprintAttribut(dynamic_cast<KyrCell*>(object));
}

// Every report line ends with the journal output's line-end text (an HTML break in HTML mode).
void EndLine(KyrOrxOutput& out) { out << KyrOrxJournalManagement::_pHTML_endl << "\n"; }

void WriteNames(KyrOrxOutput& out, const KyrListPtrKyrIOrxObject& cells) {
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrOrxObject* impl = cells[i] ? cells[i]->GetImpl() : nullptr;
    out << (impl ? impl->IsA() : "NULL") << " " << (impl ? impl->GetPersistentTag() : 0) << " ";
  }
}

// The detailed report of an item whose order the check ignores: the item, the cells it names
// that lie outside the scopes, and whether that makes the check fail at its end.
void WriteIgnoredOrder(KyrOrxOutput& out, const KyrOrxJournalItem& item, bool strict,
                       const KyrListPtrKyrIOrxObject& missingInputs,
                       const KyrListPtrKyrIOrxObject& missingOutputs) {
  out << (strict ? "          ERROR : on " : "          WARNING : on ");
  item.Dump(out);
  EndLine(out);
  if (missingInputs.Size() > 0) {
    out << "                  The following input cells are not in the input bodies : ";
    WriteNames(out, missingInputs);
    EndLine(out);
  }
  if (missingOutputs.Size() > 0) {
    out << "                  The following output cells are not in the output bodies or"
           " not valid border cells : ";
    WriteNames(out, missingOutputs);
    EndLine(out);
  }
  EndLine(out);
  out << "                  The order will be ignored for this step of the check.";
  EndLine(out);
  if (strict) {
    EndLine(out);
    out << "                  But will lead to KO at the end of the check.";
    EndLine(out);
  }
  EndLine(out);
}

// The warning of an item the check passes over (inactive, or kept for generic naming), null for
// an item it checks.
const char* SkipWarning(const KyrOrxJournalItem& item) {
  if (!item.IsActive()) {
    return "          WARNING : The following Report item will not be treated because it is"
           " inactivated.";
  }
  if (item.IsKeptForGN()) {
    return "          WARNING : The following Report item will not be treated because it is"
           " stamped as KeptForGN.";
  }
  return nullptr;
}

// The warning of a keep order `item` the check passes over because its kept cell lies in a copy
// input body (`copyScope`), null for one it checks; a keep order without kept object is a null
// report and is checked.
const char* KeptInCopyInputWarning(const KyrOrxJournalItem& item,
                                   const KyrListPtrKyrIOrxObject& copyScope) {
  KyrIOrxObject* kept = item.GetKeptObject();
  if (!kept) {
    KyrOrxnull("KyrTopOperator_JournalCheckScopes", __LINE__);
    return nullptr;
  }
  if (copyScope.Locate(kept) == 0) return nullptr;
  return "          WARNING : The following KEEP Report item will not be treated because"
         " the kept cell is in a Copy input body.";
}

// The warning of an item the check passes over: one that is skipped, or (when `checkKept`) a
// keep order whose kept cell lies in a copy input body; null for an item it checks.
const char* PassOverWarning(const KyrOrxJournalItem& item, bool checkKept,
                            const KyrListPtrKyrIOrxObject& copyScope) {
  if (const char* why = SkipWarning(item)) return why;
  if (checkKept && item.GetType() == kKeep) return KeptInCopyInputWarning(item, copyScope);
  return nullptr;
}

// Writes the warning `why` of an item the check passes over, then the item, to `detail` when
// there is one.
void WritePassedOver(KyrOrxOutput* detail, const char* why, KyrOrxJournalItem& item) {
  if (!detail) return;
  EndLine(*detail);
  *detail << why;
  EndLine(*detail);
  item.Dump(*detail);
  EndLine(*detail);
}

// Applies the order of type `type` to the scope `target`: its children join it, with its parents
// for a keep, and a modification or deletion takes its parents out.
void ApplyOrder(KyrListPtrKyrIOrxObject& target, int type, const KyrListPtrKyrIOrxObject& parents,
                const KyrListPtrKyrIOrxObject& children) {
  target.Append(children);
  if (type == kKeep) target.Append(parents);
  if (type >= kModification && type <= kDeletion) {
    for (int i = 1; i <= parents.Size(); ++i) {
      const int at = target.Locate(parents[i]);
      if (at != 0) target.RemovePosition(at);
    }
  }
}

}  // namespace

// Splits the reporting cells of a body between the scope and, for a body with imprints, the
// internal scope of imprint edges that bound two or more cells.
void KyrTopOperator::FillScope(KyrBody* body, KyrListPtrKyrIOrxObject& scope,
                               KyrListPtrKyrIOrxObject& internalScope) {
  if (!body) {
    KyrOrxnull("KyrTopOperator_JournalCheckScopes", __LINE__);
    return;
  }
  const bool imprinted = KyrTopImprintCellServices::HasImprintAttribut(body);
  KyrListPtrKyrCell cells;
  // The reporting cells as the generic-naming service gives them: on a body with imprints they
  // include the imprint edges, which go to the internal scope below.
  KyrTopGN_GetExpectedCellsForReporting(body, cells, GetSoftwareConfiguration());
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* cell = cells[i];
    if (!cell) continue;
    bool inner = false;
    if (imprinted && IsImprintEdge(cell)) {
      KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      inner = impl && impl->GetNbBoundedCells(body, 1) >= 2;
    }
    (inner ? internalScope : scope).Append(cell);
  }
}

void KyrTopOperator::CalculateInputScope() {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  data->copyModeInputScope.RemoveAll();
  data->noCopyModeInputScope.RemoveAll();
  for (int i = 1; i <= data->copyModeInputBodies.Size(); ++i) {
    FillScope(data->copyModeInputBodies[i], data->copyModeInputScope,
              data->internalCopyModeInputScope);
  }
  for (int i = 1; i <= data->noCopyModeInputBodies.Size(); ++i) {
    FillScope(data->noCopyModeInputBodies[i], data->noCopyModeInputScope,
              data->internalNoCopyModeInputScope);
  }
  data->copyModeInputScope.Append(data->copyModeInputObjects);
  data->noCopyModeInputScope.Append(data->noCopyModeInputObjects);
  data->copyModeInputScope.RemoveDuplicates();
  data->noCopyModeInputScope.RemoveDuplicates();
  data->internalCopyModeInputScope.RemoveDuplicates();
  data->internalNoCopyModeInputScope.RemoveDuplicates();
}

void KyrTopOperator::CalculateOutputScope() {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  data->outputScope.RemoveAll();
  if (data->outputBody) FillScope(data->outputBody, data->outputScope, data->internalOutputScope);
}

int KyrTopOperator::ObjectIsInInternalInputs(KyrIOrxObject* object) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data || !IsImprintEdge(object)) return 0;
  return data->internalCopyModeInputScope.Locate(object) != 0 ||
                 data->internalNoCopyModeInputScope.Locate(object) != 0
             ? 1
             : 0;
}

int KyrTopOperator::ObjectIsInInputs(KyrIOrxObject* object, unsigned char withInternal) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data) return 0;
  if (data->copyModeInputScope.Locate(object) != 0 ||
      data->noCopyModeInputScope.Locate(object) != 0)
    return 1;
  return withInternal ? ObjectIsInInternalInputs(object) : 0;
}

int KyrTopOperator::ObjectIsInOutPut(KyrIOrxObject* object, unsigned char withInternal) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data) return 0;
  if (data->outputScope.Locate(object) != 0) return 1;
  return withInternal ? ObjectIsInInternalOutPut(object) : 0;
}

int KyrTopOperator::ObjectIsInInternalOutPut(KyrIOrxObject* object) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data || !IsImprintEdge(object)) return 0;
  return data->internalOutputScope.Locate(object) != 0 ? 1 : 0;
}

void KyrTopOperator::CalculateReportOutputScope(unsigned char internal, unsigned char& invalidType,
                                                unsigned char& nonBorder) {
  CalculateReportOutputScopeNew(internal, invalidType, nonBorder);
}

void KyrTopOperator::FillScopeTF(KyrBody* body, KyrListPtrKyrIOrxObject& scope) {
  if (!body) {
    KyrOrxnull("KyrTopOperator_JournalCheckScopes", __LINE__);
    return;
  }
  KyrListPtrKyrCellManifold manifolds;
  KyrVqTools::GetExpectedCellsForReportingTF(body, manifolds, 0);
  for (int i = 1; i <= manifolds.Size(); ++i) scope.Append(manifolds[i]);
}

void KyrTopOperator::CalculateInputScopeTF() {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  data->copyModeInputBodies.RemoveDuplicates();
  data->noCopyModeInputBodies.RemoveDuplicates();
  data->copyModeInputScope.RemoveAll();
  data->noCopyModeInputScope.RemoveAll();
  for (int i = 1; i <= data->copyModeInputBodies.Size(); ++i)
    FillScopeTF(data->copyModeInputBodies[i], data->copyModeInputScope);
  for (int i = 1; i <= data->noCopyModeInputBodies.Size(); ++i)
    FillScopeTF(data->noCopyModeInputBodies[i], data->noCopyModeInputScope);
  data->copyModeInputScope.RemoveDuplicates();
  data->noCopyModeInputScope.RemoveDuplicates();
}

void KyrTopOperator::CalculateOutputScopeTF() {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  data->outputScope.RemoveAll();
  if (data->outputBody) FillScopeTF(data->outputBody, data->outputScope);
}

// The same replay for a journal of cell manifolds: only the cell manifolds an item names are
// looked for, its parents among the inputs' manifolds and its children among the output's.
// There is no type rule, no internal journal and no check of duplicates.
void KyrTopOperator::CalculateReportOutputScopeTF(unsigned char& invalidType,
                                                  unsigned char& nonBorder) {
  invalidType = 0;
  nonBorder = 0;
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data || !data->journalCopy) return;
  data->ignoredOrderCount = 0;
  CalculateInputScopeTF();
  KyrListPtrKyrIOrxObject& target = data->reportOutputScope;
  target = data->copyModeInputScope;
  data->journalCopy->Tass();
  data->DropWorkingJournal();
  data->workingJournal = data->journalCopy;
  data->ignoredOrdersJournal = new KyrOrxJournalList(data->journalCopy->GetConfiguration());

  KyrOrxOutput* detail = data->detailOutput;
  const bool borderRule =
      data->rule2Option || KyrTopCheckJournalManagement::_KyrOrxJCRuleOnlyExistingBorderCells;
  auto isManifold = [](KyrIOrxObject* object) {
    return object && dynamic_cast<KyrCellManifold*>(object) != nullptr;
  };

  KyrOrxJournalList* working = data->workingJournal;
  for (KyrOrxJournal* node = working->Next(); node; node = working->Next(node)) {
    KyrOrxJournalItem* item = node->CastToReportItem();
    if (!item) {
      ThrowError("Report has more than one level after tass.", nullptr);
      continue;
    }
    const int type = item->GetType();
    const KyrListPtrKyrIOrxObject& parents = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& children = item->GetLastObjs();
    const bool cellsInBody =
        KyrTopCheckJournalManagement::_KyrOrxJCRuleVerifCellsInBody && type != kDeletion;
    if (const char* why = PassOverWarning(*item, true, data->copyModeInputScope)) {
      WritePassedOver(detail, why, *item);
      continue;
    }
    const bool strict = cellsInBody || borderRule;

    KyrListPtrKyrIOrxObject missingInputs;
    for (int i = 1; i <= parents.Size(); ++i) {
      KyrIOrxObject* parent = parents[i];
      if (!isManifold(parent)) continue;
      if (data->copyModeInputScope.Locate(parent) == 0 &&
          data->noCopyModeInputScope.Locate(parent) == 0)
        missingInputs.Append(parent);
    }
    KyrListPtrKyrIOrxObject missingOutputs;
    for (int i = 1; i <= children.Size(); ++i) {
      KyrIOrxObject* child = children[i];
      if (isManifold(child) && data->outputScope.Locate(child) == 0) missingOutputs.Append(child);
    }

    if (missingInputs.Size() == 0 && missingOutputs.Size() == 0) {
      ApplyOrder(target, type, parents, children);
      continue;
    }

    if (detail) {
      EndLine(*detail);
      WriteIgnoredOrder(*detail, *item, strict, missingInputs, missingOutputs);
    } else {
      data->ignoredOrderCount += missingInputs.Size() + missingOutputs.Size();
    }
    if (strict) nonBorder = 1;
    KeepIgnoredOrder(*data->ignoredOrdersJournal, *item);
  }

  data->workingJournal = nullptr;
  if (data->ignoredOrderCount != 0) WriteJournalCheckBanner(true);
  delete data->ignoredOrdersJournal;
  data->ignoredOrdersJournal = nullptr;
}

void KyrTopOperator::FillCells(KyrBody* body, KyrListPtrKyrCell& cells) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) {
    KyrOrxnull("KyrTopOperator_JournalCheckScopes", __LINE__);
    return;
  }
  for (short dimension : {1, 0}) {
    KyrListPtrKyrCell found;
    impl->GetAllCells(found, dimension);
    cells.Append(found);
  }
}

void KyrTopOperator::CheckType(KyrIOrxObject* object, KyrOrxJournal* item) {
  if (!object) {
    KyrOrxnull("KyrTopOperator_JournalCheckScopes", __LINE__);
    return;
  }
  if (IsReportableCell(object)) return;
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  KyrOrxOutput* detail = data ? data->detailOutput : nullptr;
  if (!detail) {
    if (data) ++data->ignoredOrderCount;
    return;
  }
  KyrOrxObject* impl = object->GetImpl();
  EndLine(*detail);
  *detail << "          WARNING : Invalid Type, object " << (impl ? impl->GetPersistentTag() : 0)
          << " is a " << (impl ? impl->IsA() : "NULL");
  EndLine(*detail);
  if (item) {
    EndLine(*detail);
    *detail << "          On Report : ";
    item->Dump(*detail);
    EndLine(*detail);
  }
  EndLine(*detail);
}

// Replays the journal copy item by item on the copy-mode inputs: each accepted item adds its
// children and takes away the cells it modifies, subdivides, absorbs or deletes. Items whose
// cells are outside the inputs or the output are reported and set aside.
void KyrTopOperator::CalculateReportOutputScopeNew(unsigned char internal,
                                                   unsigned char& invalidType,
                                                   unsigned char& nonBorder) {
  invalidType = 0;
  nonBorder = 0;
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data || !data->journalCopy) return;
  data->ignoredOrderCount = 0;
  KyrListPtrKyrIOrxObject& target =
      internal ? data->internalReportOutputScope : data->reportOutputScope;
  target = internal ? data->internalCopyModeInputScope : data->copyModeInputScope;
  data->journalCopy->Tass();
  data->DropWorkingJournal();
  data->workingJournal = internal ? data->journalCopy->GetInternalJournal() : data->journalCopy;
  if (!data->workingJournal) return;
  data->ignoredOrdersJournal = new KyrOrxJournalList(data->journalCopy->GetConfiguration());

  KyrOrxOutput* detail = data->detailOutput;
  const bool typesRule =
      data->rule1Option || KyrTopCheckJournalManagement::_KyrOrxJCRuleValidCellTypes;
  const bool borderRule =
      data->rule2Option || KyrTopCheckJournalManagement::_KyrOrxJCRuleOnlyExistingBorderCells;
  const char* passWord = internal ? "Internal " : "Standard";

  KyrOrxJournalList* working = data->workingJournal;
  for (KyrOrxJournal* node = working->Next(); node; node = working->Next(node)) {
    KyrOrxJournalItem* item = node->CastToReportItem();
    if (!item) {
      ThrowError("Report has more than one level after tass.", nullptr);
      continue;
    }
    const int type = item->GetType();
    const KyrListPtrKyrIOrxObject& parents = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& children = item->GetLastObjs();
    const bool cellsInBody =
        KyrTopCheckJournalManagement::_KyrOrxJCRuleVerifCellsInBody && type != kDeletion;
    bool setAside = false;
    for (const KyrListPtrKyrIOrxObject* list : {&parents, &children}) {
      for (int i = 1; i <= list->Size(); ++i) {
        if (!IsReportableCell((*list)[i])) setAside = true;
      }
    }
    if (setAside) {
      KeepIgnoredOrder(*data->ignoredOrdersJournal, *item);
      if (typesRule) {
        invalidType = 1;
        if (detail) {
          EndLine(*detail);
          *detail << "                << " << passWord << " Journal>>.";
          EndLine(*detail);
          EndLine(*detail);
          *detail << "          ERROR :  on ";
          item->Dump(*detail);
          *detail << " : at least one of the KyrGeometry is NULL or NOT a"
                     " KyrFace/KyrEdge/KyrVertex.";
          EndLine(*detail);
          *detail << "                   The order will be ignored for this step of the check.";
          EndLine(*detail);
          EndLine(*detail);
          *detail << "                   But will lead to KO at the end of the check.";
          EndLine(*detail);
          EndLine(*detail);
        } else {
          ++data->ignoredOrderCount;
        }
      }
    }
    if (const char* why = PassOverWarning(*item, !setAside, data->copyModeInputScope)) {
      WritePassedOver(detail, why, *item);
      continue;
    }
    const bool strict = cellsInBody || borderRule;
    if (setAside && !strict) continue;

    KyrListPtrKyrIOrxObject missingInputs;
    for (int i = 1; i <= parents.Size(); ++i) {
      KyrIOrxObject* parent = parents[i];
      if (!IsReportableCell(parent)) continue;
      const bool found = data->copyModeInputScope.Locate(parent) != 0 ||
                         data->noCopyModeInputScope.Locate(parent) != 0 ||
                         (internal && ObjectIsInInternalInputs(parent));
      if (!found) missingInputs.Append(parent);
    }
    KyrListPtrKyrIOrxObject missingOutputs;
    bool internalOnly = internal != 0;
    for (int i = 1; i <= children.Size(); ++i) {
      KyrIOrxObject* child = children[i];
      if (!IsReportableCell(child)) {
        internalOnly = false;
        continue;
      }
      // The cell itself tells whether the result reports it (the internal pass asks for imprint
      // edges); a cell that cannot answer is no candidate.
      bool candidate = false;
      try {
        KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(child);
        candidate = impl && impl->IsCandidateForReporting(data->outputBody, internal ? 3 : 0);
      } catch (KyrError& error) {
        error.Flush();
        candidate = false;
      }
      if (!candidate) missingOutputs.Append(child);
      if (!IsImprintEdge(child) || data->internalOutputScope.Locate(child) == 0) {
        internalOnly = false;
      }
    }

    if (missingInputs.Size() == 0 && missingOutputs.Size() == 0) {
      if (internal && !internalOnly) {
        if (detail) {
          EndLine(*detail);
          *detail << "                << "
                  << "Internal "
                  << " Journal>>.";
          EndLine(*detail);
          EndLine(*detail);
          *detail << (cellsInBody ? "          ERROR : on " : "          WARNING : on ");
          *detail << "                  The following internal Item references only Cells that"
                     " should be referenced in standard journal";
          item->Dump(*detail);
          EndLine(*detail);
          EndLine(*detail);
          *detail << "                  The order will be ignored for this step of the check.";
          EndLine(*detail);
          if (strict) {
            EndLine(*detail);
            *detail << "                  But will lead to KO at the end of the check.";
            EndLine(*detail);
          }
          EndLine(*detail);
        } else {
          ++data->ignoredOrderCount;
        }
        if (cellsInBody) nonBorder = 1;
        KeepIgnoredOrder(*data->ignoredOrdersJournal, *item);
      } else if (!setAside) {
        ApplyOrder(target, type, parents, children);
      }
      continue;
    }

    if (detail) {
      EndLine(*detail);
      *detail << "                << " << passWord << " Journal>>.";
      EndLine(*detail);
      EndLine(*detail);
      WriteIgnoredOrder(*detail, *item, strict, missingInputs, missingOutputs);
    } else {
      data->ignoredOrderCount += missingInputs.Size() + missingOutputs.Size();
    }
    if (strict) nonBorder = 1;
    KeepIgnoredOrder(*data->ignoredOrdersJournal, *item);
  }

  if (internal) {
    for (const KyrListPtrKyrIOrxObject* list :
         {&data->copyModeInputScope, &data->noCopyModeInputScope, &data->outputScope}) {
      for (int i = 1; i <= list->Size(); ++i) {
        for (int at = target.Locate((*list)[i]); at != 0; at = target.Locate((*list)[i])) {
          target.RemovePosition(at);
        }
      }
    }
  }
  data->workingJournal = nullptr;
  if (data->ignoredOrderCount != 0) WriteJournalCheckBanner(true);
  delete data->ignoredOrdersJournal;
  data->ignoredOrdersJournal = nullptr;

  KyrListPtrKyrIOrxObject duplicates;
  target.RemoveDuplicates(&duplicates);
  duplicates.RemoveDuplicates();
  if (duplicates.Size() == 0) return;
  // A cell reached by two items cannot carry one generic name.
  if (detail) {
    KyrOrxOutput& out = *detail;
    EndLine(out);
    out << "                << " << passWord << " Journal>>.";
    EndLine(out);
    EndLine(out);
    out << std::string(80, '-');
    EndLine(out);
    out << "* * * JOURNAL CHECK ERROR * * * : Check is not good using following parameters :";
    EndLine(out);
    EndLine(out);
    out << "On Report : ";
    data->journalCopy->Dump(out);
    EndLine(out);
    if (data->copyModeInputBodies.Size() > 0) {
      out << "Copy Input Bodies :";
      EndLine(out);
      for (int i = 1; i <= data->copyModeInputBodies.Size(); ++i) {
        DumpBodyCells(data->copyModeInputBodies[i], out, nullptr);
      }
      EndLine(out);
    }
    if (data->noCopyModeInputBodies.Size() > 0) {
      out << "NO Copy Input Bodies :";
      EndLine(out);
      for (int i = 1; i <= data->noCopyModeInputBodies.Size(); ++i) {
        DumpBodyCells(data->noCopyModeInputBodies[i], out, nullptr);
      }
      EndLine(out);
    }
    out << "Output Body :";
    EndLine(out);
    DumpBodyCells(data->outputBody, out, nullptr);
    EndLine(out);
    out << "* * * duplication in output scope (not supported by Generic Naming) ";
    EndLine(out);
    out << "* * *         example : A-Modification->B  and  C-Creation->B";
    EndLine(out);
    out << "* * * duplicated nodes : ";
    WriteNames(out, duplicates);
    EndLine(out);
    out << std::string(80, '-');
    EndLine(out);
  }
  // A test scenario is one that gives an output for its reports.
  if (KyrOrxIsUnderNox::GetOutput() || data->checkLevel > 1) {
    KyrVqThrowModelError(static_cast<uint32_t>(KyrVqModelErrorAssertion));
  }
}
