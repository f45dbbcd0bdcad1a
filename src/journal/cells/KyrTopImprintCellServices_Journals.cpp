// The imprint journal: the internal journal of a journal of cells.

#include <memory>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopJournalTools.h"

namespace {
// Chooses the merge path of GetStandardAndImprintJournal. The variable only has to exist; its
// value is not looked at.
bool OldMerge() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    return KyrGetEnv("KyrTopImprintCellServices_GetStandardAndImprintJournal_OldVersion") !=
           nullptr;
  });
}

// A copy of the imprint journal of `standard`, null when it has none or it is empty.
KyrOrxJournalList* CopyOfImprints(const KyrOrxJournalList& standard) {
  const KyrOrxJournalList* imprints = standard.GetInternalJournal();
  if (!imprints) return nullptr;
  // The unique_ptr frees the duplicate when it turns out to have no child. Otherwise release()
  // passes the ownership to the caller.
  std::unique_ptr<KyrOrxJournalList> copy(imprints->Duplicate());
  if (!copy || !copy->Next()) return nullptr;
  return copy.release();
}

void Spaces(KyrOrxOutput& out, int depth) {
  for (int i = 0; i < depth; ++i) out << "  ";
}
}  // namespace

// The output pointer must be null on entry, so that an existing journal is not overwritten and
// lost. A return of 0 with a null result is normal and means that there are no imprints to give;
// callers must test the pointer as well as the code.
long KyrTopImprintCellServices::GetImprintJournal(KyrSoftwareConfiguration* configuration,
                                                  KyrOrxJournalList* standard,
                                                  KyrOrxJournalList*& imprints) {
  if (!configuration || !standard || imprints) return kFailure;
  imprints = CopyOfImprints(*standard);
  return 0;
}

// Builds a new journal, owned by the caller, that starts with the imprint items and then takes
// items of the standard journal. The standard journal must already be tassed and is not changed.
// On failure merged stays null and the partial output is freed.
long KyrTopImprintCellServices::GetStandardAndImprintJournal(
    KyrSoftwareConfiguration* configuration, KyrOrxJournalList* standard,
    KyrOrxJournalList*& merged) {
  if (!configuration || !standard || !standard->IsTassed() || merged) return kFailure;
  std::unique_ptr<KyrOrxJournalList> output(CopyOfImprints(*standard));
  // The older merge appends every standard item, including those about cells that the imprint
  // journal already names, and does not tass the result.
  if (OldMerge()) {
    if (!output) output = std::make_unique<KyrOrxJournalList>(configuration);
    for (KyrOrxJournal* child = standard->Next(); child; child = standard->Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      if (!item) return kFailure;
      KyrOrxJournalItem* copy = item->DuplicateItem();
      output->InsertItem(copy);
      // The list takes the copy first, and only then is the reference from DuplicateItem dropped;
      // in the other order the item could be destroyed before its insertion.
      copy->RemoveReference();
    }
    merged = output.release();
    return 0;
  }
  // With no imprints there is nothing to merge, so a plain duplicate of the standard journal is
  // enough.
  if (!output) {
    merged = standard->Duplicate();
    return merged ? 0 : kFailure;
  }
  KyrOrxHashTable named(32);
  // All six slots point to the same table, so whatever slot a geometry is sorted into, it ends up
  // in one common set.
  KyrOrxHashTable* tables[6] = {&named, &named, &named, &named, &named, &named};
  KyrTopJournalTools::GetAllGeometries(output.get(), 0, tables, nullptr, 1, 1, 1, 0);
  for (KyrOrxJournal* child = standard->Next(); child; child = standard->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) return kFailure;
    bool spoken = false;
    // One last object named by the imprint journal is enough to leave out the whole standard item.
    // If the imprints name F2, a standard item with last objects F1 and F2 is not copied. An item
    // without last objects is copied.
    for (KyrIOrxObject* last : item->GetLastObjs())
      if (last && named.Locate(last)) spoken = true;
    if (spoken) continue;
    KyrOrxJournalItem* copy = item->DuplicateItem();
    output->InsertItem(copy);
    copy->RemoveReference();
  }
  output->Tass();
  merged = output.release();
  return 0;
}

void KyrTopImprintCellServices::CorrectOutputs_ImprintJournals(
    KyrOrxJournalList* standard, const KyrListPtrKyrBody& copied,
    const KyrListPtrKyrBody& notCopied, KyrBody* output, unsigned char fullJournal,
    unsigned char completeCreations, unsigned char minimalParents,
    unsigned char creationIfIncreasing, unsigned char retypeCreations,
    unsigned char completeDeletions, unsigned char completeKeeps) {
  // The tools work on the internal journal, not on the standard one, so there is nothing to
  // correct without it. The input bodies must be declared to the tools before CorrectOutputs runs.
  if (!standard || !output || !standard->GetInternalJournal()) return;
  KyrTopJournalTools tools(standard->GetInternalJournal(), output, nullptr);
  for (KyrBody* body : copied)
    if (body) tools.AddInputCopyBody(body);
  for (KyrBody* body : notCopied)
    if (body) tools.AddInputNoCopyBody(body);
  tools.CorrectOutputs(fullJournal, completeCreations, minimalParents, creationIfIncreasing,
                       retypeCreations, completeDeletions, completeKeeps, 1, 0);
}

// Switches off the Deletion items of the imprint journal without removing them from the list. It
// acts only on direct items of a tassed journal; nested lists are not entered.
void KyrTopImprintCellServices::RattrapImprintJournals(KyrOrxJournalList* standard,
                                                       unsigned char flag) {
  KyrOrxJournalList* imprints = standard ? standard->GetInternalJournal() : nullptr;
  if (!flag || !imprints || !imprints->IsTassed()) return;
  for (KyrOrxJournal* child = imprints->Next(); child; child = imprints->Next(child))
    if (KyrOrxJournalItem* item = child->CastToReportItem())
      if (item->GetType() == KyrOrxJournal::Deletion) item->SetActiveMode(0);
}

// Prints the internal journal of this list between two markers, then goes down into the nested
// lists even if this level has none. Only the markers are indented, by two spaces per depth, so
// depth 2 gives four spaces.
void KyrTopImprintCellServices::DumpImprintJournal(KyrOrxJournalList* standard, KyrOrxOutput& out,
                                                   int depth) {
  if (!standard) {
    out << "The imprint journal is NULL because the standard journal is NULL !"
        << "\n";
    return;
  }
  if (const KyrOrxJournalList* imprints = standard->GetInternalJournal()) {
    Spaces(out, depth);
    out << "<Internal_Journal_Start>"
        << "\n";
    imprints->Dump(out);
    Spaces(out, depth);
    out << "<Internal_Journal_End>"
        << "\n";
  }
  for (KyrOrxJournal* child = standard->Next(); child; child = standard->Next(child))
    if (KyrOrxJournalList* nested = child->CastToReportList())
      DumpImprintJournal(nested, out, depth + 1);
}

void KyrTopImprintCellServices::DumpStandardAndImprintJournal(KyrOrxJournalList* standard,
                                                              KyrOrxOutput& out, int /*depth*/) {
  if (!standard) {
    out << "The standard journal is NULL therefore the imprint journal is also NULL !"
        << "\n";
    return;
  }
  standard->DumpInternal(out);
}

void KyrTopImprintCellServices::DumpAllJournal(KyrOrxJournalList* standard, KyrOrxOutput& out,
                                               const char* title) {
  if (!standard) return;
  // The dump is not free of side effects: the standard journal is tassed here, before anything is
  // printed.
  standard->Tass();
  const char* rule = "-------------------------------------------------------";
  out << rule << "\n";
  out << "-----------" << (title ? title : "Unknown") << "--------------------"
      << "\n";
  out << rule << "\n";
  standard->Dump(out);
  out << rule << "\n";
  DumpImprintJournal(standard, out, 0);
  out << rule << "\n";
}
