#pragma once

#include "KyrOrxEventRemoveComponent.h"
#include "KyrOrxPool.h"

class KyrOrxJournalList;

/// The removal event of the factory hook (KyrOrxTopoVqMODEL::_CommonRemove with a journal and
/// no configuration): while it lives, each face, edge or vertex that the observed container
/// removes is reported to the journal as deleted, one at a time, as it goes.
class KyrVqCellRemove : public KyrOrxEventRemoveComponent {
 public:
  /// Observes the cells (type 0x8010004) that `container` removes, for `journal` (not owned).
  KyrVqCellRemove(KyrOrxContainer* container, KyrOrxJournalList* journal);
  ~KyrVqCellRemove() override;
  KYR_DECLARE_POOL();

  /// A removed face, edge or vertex goes to the journal as one deletion; other cells do not.
  void RemovalNotification(KyrIOrxObject* removed) override;

 private:
  KyrOrxJournalList* journal_;
};
