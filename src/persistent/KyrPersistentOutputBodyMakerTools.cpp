#include "KyrPersistentOutputBodyMakerTools.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrShell.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrtfoJournalUtil.h"

namespace KyrPersistentOutputBodyMakerTools {

KyrListPtrKyrCell CellsOf(const KyrListPtrKyrIOrxObject& objects) {
  KyrListPtrKyrCell cells;
  for (KyrIOrxObject* object : objects)
    if (KyrCell* cell = dynamic_cast<KyrCell*>(object)) cells.Append(cell);
  return cells;
}

KyrListPtrKyrIOrxObject ObjectsOf(const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrIOrxObject objects;
  for (KyrCell* cell : cells) objects.Append(cell);
  return objects;
}

KyrListPtrKyrCell ToList(const KyrCellHashTable& table) {
  KyrListPtrKyrCell cells;
  for (int i = 0; i < table.Size(); ++i) cells.Append(table.Get(i));
  return cells;
}

KyrOrxJournalList* CopyToRead(KyrOrxJournalList* journal, bool keepInfos,
                              KyrSoftwareConfiguration* configuration) {
  if (!journal) return new KyrOrxJournalList(configuration);
  if (!keepInfos) return KyrtfoJournalUtil::RemoveModificationInfosFromJournal(journal, configuration);
  KyrOrxJournalList* copy = journal->Duplicate();
  copy->SetConfiguration(configuration);
  return copy;
}

namespace {

bool Composes(int type) {
  return type == KyrOrxJournal::Creation || type == KyrOrxJournal::Modification ||
         type == KyrOrxJournal::Subdivision || type == KyrOrxJournal::Absorption;
}

// The sources of an item once its chain is followed back, and the kinds met along the chain.
struct Resolved {
  KyrListPtrKyrIOrxObject firsts;
  bool creation = false;
  bool subdivision = false;
  bool absorption = false;
  bool changed = false;
};

class ChainComposer {
 public:
  ChainComposer(const std::vector<KyrOrxJournalItem*>& items,
                const std::function<bool(KyrIOrxObject*)>& isInput)
      : isInput_(isInput) {
    for (KyrOrxJournalItem* item : items) {
      if (!Composes(item->GetType())) continue;
      for (KyrIOrxObject* last : item->GetLastObjs())
        if (last && !item->HasFirst(last)) producers_[last].push_back(item);
    }
  }

  const Resolved& Resolve(KyrOrxJournalItem* item) {
    if (auto done = resolved_.find(item); done != resolved_.end()) return done->second;
    inProgress_.insert(item);
    Resolved r;
    for (KyrIOrxObject* first : item->GetFirstObjs()) {
      std::vector<KyrOrxJournalItem*> from;
      if (first && !isInput_(first))
        if (auto found = producers_.find(first); found != producers_.end())
          for (KyrOrxJournalItem* producer : found->second)
            if (producer != item && !inProgress_.count(producer)) from.push_back(producer);
      if (from.empty()) {
        r.firsts.Append(first);
        continue;
      }
      r.changed = true;
      for (KyrOrxJournalItem* producer : from) {
        const Resolved& before = Resolve(producer);
        r.firsts.Append(before.firsts);
        const int type = producer->GetType();
        r.creation |= before.creation || type == KyrOrxJournal::Creation;
        r.subdivision |= before.subdivision || type == KyrOrxJournal::Subdivision;
        r.absorption |= before.absorption || type == KyrOrxJournal::Absorption;
      }
    }
    r.firsts.RemoveDuplicates();
    inProgress_.erase(item);
    return resolved_.emplace(item, std::move(r)).first->second;
  }

 private:
  const std::function<bool(KyrIOrxObject*)>& isInput_;
  std::unordered_map<KyrIOrxObject*, std::vector<KyrOrxJournalItem*>> producers_;
  std::unordered_map<KyrOrxJournalItem*, Resolved> resolved_;
  std::unordered_set<KyrOrxJournalItem*> inProgress_;
};

}  // namespace

void ComposeJournalChains(KyrOrxJournalList* journal,
                          const std::function<bool(KyrIOrxObject*)>& isInput) {
  if (!journal) return;
  journal->Tass();
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  ChainComposer composer(items, isInput);
  // Every chain is resolved on the journal as reported before any item is changed.
  std::vector<std::pair<KyrOrxJournalItem*, Resolved>> changes;
  for (KyrOrxJournalItem* item : items)
    if (Composes(item->GetType()))
      if (const Resolved& r = composer.Resolve(item); r.changed) changes.emplace_back(item, r);
  for (auto& [item, r] : changes) {
    int type = item->GetType();
    if (r.creation || r.firsts.Size() == 0) {
      type = KyrOrxJournal::Creation;
    } else if (type == KyrOrxJournal::Modification) {
      if (r.absorption || r.firsts.Size() > 1)
        type = KyrOrxJournal::Absorption;
      else if (r.subdivision)
        type = KyrOrxJournal::Subdivision;
    } else if (type == KyrOrxJournal::Subdivision && r.firsts.Size() > 1) {
      type = KyrOrxJournal::Absorption;
    }
    item->SetFirstObjs(r.firsts);
    item->ChangeType(type);
    if (type != KyrOrxJournal::Absorption || item->GetLastObjs().Size() < 2) continue;
    // One absorption per result: the item keeps its first result.
    const KyrListPtrKyrIOrxObject lasts = item->GetLastObjs();
    for (int i = 2; i <= lasts.Size(); ++i) {
      KyrListPtrKyrIOrxObject one;
      one.Append(lasts[i]);
      journal->Report(KyrOrxJournal::Absorption, r.firsts, one, nullptr);
    }
    KyrListPtrKyrIOrxObject first;
    first.Append(lasts[1]);
    item->SetLastObjs(first);
  }
}

int OrientationInShell(KyrBody* body, KyrCell* face) {
  if (!body || !face) return 1;
  short orientation = 0;
  try {
    if (!KyrTopTools::GetShell(body, face, &orientation)) return 1;
  } catch (KyrError&) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
    return 1;
  }
  return orientation ? orientation : 1;
}

bool AllDomainsVolumic(KyrBody* body) {
  int dimension = -1;
  unsigned char homogeneous = 0;
  body->GetCellsHighestDimension(dimension, homogeneous);
  return dimension == 3 && homogeneous;
}

}  // namespace KyrPersistentOutputBodyMakerTools
