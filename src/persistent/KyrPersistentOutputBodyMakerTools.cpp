#include "KyrPersistentOutputBodyMakerTools.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournalList.h"
#include "KyrShell.h"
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

int OrientationInShell(KyrBody* body, KyrCell* face) {
  if (!body || !face) return 1;
  short orientation = 0;
  try {
    if (!KyrTopTools::GetShell(body, face, &orientation)) return 1;
  } catch (KyrError&) {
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
