// The journal services of the debug tools: the reference-style dump, compacted copies, the
// declaration of what a journal names as inputs of an operator, and journal streams.

#include <memory>

#include "KyrIOrxObject.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopOperator.h"
#include "TopoDebugTools.h"

namespace {

// The tag a dump shows for an object of a journal: its persistent tag when it has one, else its
// tag in its factory (objects that were never streamed have no persistent tag); 0 for null.
unsigned TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) return 0u;
  return static_cast<unsigned>(impl->GetPersistentTag() ? impl->GetPersistentTag()
                                                        : impl->GetTag());
}

// The word of an item type in the reference style; null (after a null report) for a type that
// has none.
const char* WordOf(int type) {
  switch (type) {
    case KyrOrxJournal::Creation:
      return "Creation";
    case KyrOrxJournal::Modification:
      return "Modification";
    case KyrOrxJournal::Subdivision:
      return "Subdivision";
    case KyrOrxJournal::Absorption:
      return "Absorption";
    case KyrOrxJournal::Deletion:
      return "Deletion";
    case KyrOrxJournal::Keep:
      return "Keep";
    case 40:
      return "Copy";
    case 41:
      return "NoCopy";
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
  }
}

void DumpItemInJREFStyle(const KyrOrxJournalItem& item, KyrOrxOutput& out) {
  if (const char* word = WordOf(item.GetType())) out << word;
  for (KyrIOrxObject* object : item.GetLastObjs()) out << " " << TagOf(object);
  if (item.GetFirstObjs().Size() > 0) {
    out << " <";
    for (KyrIOrxObject* object : item.GetFirstObjs()) out << " " << TagOf(object);
  }
  if (const KyrOrxJournalInfo* info = item.GetAssociatedInfo())
    out << " Info " << info->GetNumber();
  out << "\n";
}

}  // namespace

void TopoDebugTools::DumpInJREFStyle(KyrOrxJournal* journal, KyrOrxOutput& out) {
  if (!journal || !journal->IsActive()) return;
  if (KyrOrxJournalItem* item = journal->CastToReportItem()) {
    DumpItemInJREFStyle(*item, out);
    return;
  }
  KyrOrxJournalList* list = journal->CastToReportList();
  if (!list) return;
  for (KyrOrxJournal* child = list->Next(); child; child = list->Next(child))
    DumpInJREFStyle(child, out);
}

namespace {
// A compacted copy of `journal`, deleted at the end of the caller's scope.
std::unique_ptr<KyrOrxJournalList> TassedCopy(const KyrOrxJournalList& journal) {
  std::unique_ptr<KyrOrxJournalList> copy(journal.Duplicate());
  if (copy) copy->Tass();
  return copy;
}
}  // namespace

void TopoDebugTools::DuplicateTassAndDumpJournal(KyrOrxJournalList* journal, KyrOrxOutput& out) {
  if (!journal) return;
  if (std::unique_ptr<KyrOrxJournalList> copy = TassedCopy(*journal)) copy->Dump(out);
}

void TopoDebugTools::DuplicateTassAndDumpJournal_jref(KyrOrxJournalList* journal,
                                                      KyrOrxOutput& out) {
  if (!journal) return;
  if (std::unique_ptr<KyrOrxJournalList> copy = TassedCopy(*journal))
    DumpInJREFStyle(copy.get(), out);
}

void TopoDebugTools::AddJournalContentsAsInputObjects(KyrTopOperator* op,
                                                      KyrOrxJournalList* journal) {
  if (!op || !journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // One table for the six item types: every face, edge and vertex the journal names, on both
  // sides of its items, once.
  KyrOrxHashTable named;
  KyrOrxHashTable* tables[6] = {&named, &named, &named, &named, &named, &named};
  KyrTopJournalTools::GetAllGeometries(journal, 2, tables, nullptr, 1, 1, 1, 0);
  for (int i = 0; i < named.Size(); ++i)
    op->AddInputObject(static_cast<KyrIOrxObject*>(named.Get(i)),
                       KyrTopCheckJournalType_NoCopyMode);
}

void TopoDebugTools::StreamJournal(KyrOrxStream& stream, KyrOrxJournalList* journal,
                                   KyrGeoFactory* factory) {
  if (!journal || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrTopData holder(journal->GetConfiguration(), journal);
  holder.Stream(factory, stream);
}

KyrOrxJournalList* TopoDebugTools::UnStreamJournal(KyrOrxStream& stream, KyrGeoFactory* factory) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrTopData holder;
  holder.UnStream(factory, stream, 1);
  KyrOrxJournalList* journal = holder.GetJournal();
  holder.SetJournal(nullptr);
  return journal;
}
