#pragma once

#include "KyrAutoBaseAttributeManager.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCell;
class KyrPersistentCell;
class KyrPersistentCellFactory;

/// The manager of the KyrPersistentCellAttr attributes of one persistent-cell factory: it links
/// the cells of representations back to the factory's persistent cells, sees only those, and
/// when it releases its attributes leaves on a cell what other factories or the cell-manifold
/// side still keep there.
class KyrPersistentCellAttributeManager : public KyrAutoBaseAttributeManager {
 public:
  /// A manager of KyrPersistentCellAttr with no factory.
  KyrPersistentCellAttributeManager();
  /// Releases every attribute recorded, then forgets the factory.
  ~KyrPersistentCellAttributeManager() override;
  KyrPersistentCellAttributeManager(const KyrPersistentCellAttributeManager&) = default;

  /// "KyrPersistentCellAttributeManager".
  const char* GetClassNameW() const override;

  void SetPersistentCellFactory(KyrPersistentCellFactory* factory) { factory_ = factory; }
  KyrPersistentCellFactory* GetPersistentCellFactory() const { return factory_; }
  /// Records `cell` as a cell representing `persistentCell`.
  void AttachPersistentCellToKyrCell(KyrPersistentCell& persistentCell, KyrCell& cell);
  /// The factory's persistent cells recorded on `cell`, in the attribute's order (emptied
  /// first; left as it is when the cell has no attribute; emptied for a null cell).
  void GetPersistentCells(const KyrCell* cell, KyrListPtrKyrPersistentCell& persistentCells) const;
  /// Forgets `persistentCell` on `cell`.
  void RemoveRepInCellAttribute(KyrCell* cell, KyrPersistentCell* persistentCell);
  /// Forgets `persistentCell` on every cell recorded, so that no attribute names it once it is
  /// deleted.
  void ForgetPersistentCell(KyrPersistentCell* persistentCell);

  KYR_DECLARE_POOL();

 protected:
  void ReleaseOneAttribute(KyrCell* cell, KyrOrxAttribute* attribute) override;

 private:
  KyrPersistentCellFactory* factory_ = nullptr;
};
