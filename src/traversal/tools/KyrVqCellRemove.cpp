/*
 * Passes the removal of faces, edges and vertices on to a journal as deletions, choosing them by
 * the type of the removed object's implementation.
 */
#include "KyrVqCellRemove.h"

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"

namespace {
constexpr unsigned int kCell = 0x8010004;
constexpr unsigned int kVertex = 0x8010005;
constexpr unsigned int kEdge = 0x8011005;
constexpr unsigned int kFace = 0x8012005;
}  // namespace

KYR_DEFINE_POOL(KyrVqCellRemove, kyrorxPoolTEMP, 1)

KyrVqCellRemove::KyrVqCellRemove(KyrOrxContainer* container, KyrOrxJournalList* journal)
    : KyrOrxEventRemoveComponent(container, kCell), journal_(journal) {}

KyrVqCellRemove::~KyrVqCellRemove() = default;

void KyrVqCellRemove::RemovalNotification(KyrIOrxObject* removed) {
  if (!journal_ || !removed) return;
  const KyrOrxObject* impl = removed->GetBoundImplementation();
  if (!impl) return;
  // The event is registered for kCell, so the three reported types have to be singled out here.
  if (!impl->IsATypeOf(kFace) && !impl->IsATypeOf(kEdge) && !impl->IsATypeOf(kVertex)) return;
  // ReportDeletion takes a list, hence a list of one.
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(removed);
  journal_->ReportDeletion(deleted);
}
