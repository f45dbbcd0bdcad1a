/*
 * Swaps cells for their copies after a clone run, keeping the journal, the face groups and the
 * owning shell in step. ReplaceFacesByCopies looks up each face's image in the manager, which must
 * already have run, and passes real copies to ReplaceFaceByCopy. That reports the change, updates
 * one group table, then edits the shell.
 */
#include "KyrSimplifyMergeCells.h"

#include "KyrCellTagHashTable.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"

namespace KyrSimplifyMergeCells {

void ReplaceFaceInShell(KyrDomain* domain, KyrBody* body, KyrCell* face, KyrCell* image) {
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  // The value 2 stands for no orientation: if it is still 2 after Owns, the lookup falls back to
  // the body.
  short orientation = 2;
  KyrDomain* shell = nullptr;
  if (domainImpl && domainImpl->GetDimension() == 2 && domainImpl->Owns(face, &orientation) &&
      orientation != 2)
    shell = domain;
  else
    shell = KyrTopTools::GetShell(body, face, &orientation);
  KyrVqDomain* shellImpl = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr;
  if (!shellImpl) return;
  // The image takes the orientation read from the old face, so it keeps the same side in the
  // shell.
  shellImpl->AddCell(image, orientation);
  shellImpl->RemoveCell(face, 0);
}

void ReportModification(KyrOrxJournalList* journal, KyrCell* from, KyrCell* to) {
  if (!journal) return;
  KyrListPtrKyrIOrxObject olds;
  KyrListPtrKyrIOrxObject news;
  olds.Append(from);
  news.Append(to);
  journal->ReportUnspecModify(olds, news);
}

void ReplaceFaceByCopy(KyrOrxJournalList* journal, KyrRawCollPV* groups, KyrDomain* domain,
                       KyrBody* body, KyrCell* face, KyrCell* image) {
  ReportModification(journal, face, image);
  for (int g = 1; groups && g <= groups->Size(); ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (!group || !group->Locate(face)) continue;
    group->Remove(face);
    group->Insert(image);
    // Only the first match changes: with the face in groups 2 and 3, group 3 keeps the old face.
    break;
  }
  ReplaceFaceInShell(domain, body, face, image);
}

KyrCell* ImageOf(KyrCloneManager& manager, KyrCell* cell) {
  return dynamic_cast<KyrCell*>(manager.ReadImage(static_cast<KyrIOrxObject*>(cell)));
}

void ReplaceFacesByCopies(KyrCloneManager& manager, KyrCellTagHashTable& faces,
                          KyrOrxJournalList* journal, KyrRawCollPV* groups, KyrDomain* domain,
                          KyrBody* body) {
  // Group tables are edited during this loop, so `faces` must be a separate table.
  for (int i = 0; i < faces.Size(); ++i) {
    KyrCell* face = faces.Get(i);
    KyrCell* image = ImageOf(manager, face);
    if (image && image != face) ReplaceFaceByCopy(journal, groups, domain, body, face, image);
  }
}

void ReplaceInTable(KyrCellTagHashTable* table, KyrCell* cell, KyrCell* image) {
  if (!table || !table->Locate(cell)) return;
  table->Remove(cell);
  table->Insert(image);
}

}  // namespace KyrSimplifyMergeCells
