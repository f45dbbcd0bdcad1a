#pragma once

#include <utility>
#include <vector>

#include "KyrOrxAttribute.h"
#include "KyrTFOHashTable.h"

class KyrCell;
class KyrCellManifold;
class KyrLiveBody;
class KyrOrxAttrId;
class KyrPersistentCell;
struct KyrOrxAttributeDef;

/// The attribute by which a cell knows the persistent cells it represents (class
/// "KyrPersistentCellAttr" of the domain "NoAppDef", over KyrOrxAttribute). One attribute serves
/// every persistent-cell factory (each attribute manager sees only the persistent cells of its
/// own factory) and the cell-manifold side (the cell manifold of the cell in each live body).
/// Transient: it is never written to a stream.
class KyrPersistentCellAttr : public KyrOrxAttribute {
 public:
  KyrPersistentCellAttr();
  ~KyrPersistentCellAttr() override;

  /// Secures the class's identifier once; answers the secured marker.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition, null before securing.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function registered with the identifier: a new empty attribute.
  static KyrOrxAttribute* CreateAttribute();

  /// The attribute of this class carried by `cell`, null when none.
  static KyrPersistentCellAttr* GetOn(const KyrCell* cell);

  /// The persistent cells the cell represents, of every factory.
  KyrTFOHashTable<KyrPersistentCell>& PersistentCells() { return persistentCells_; }
  const KyrTFOHashTable<KyrPersistentCell>& PersistentCells() const { return persistentCells_; }

  /// The cell manifold of the cell in `liveBody`, null when none.
  KyrCellManifold* GetCellManifold(const KyrLiveBody* liveBody) const;
  /// Records `manifold` (null forgets the association) as the cell's in `liveBody`.
  void SetCellManifold(KyrLiveBody* liveBody, KyrCellManifold* manifold);
  /// Whether some live body associates a cell manifold with the cell.
  bool HasCellManifoldAssociation() const;

 private:
  std::vector<std::pair<KyrLiveBody*, KyrCellManifold*>> cellManifolds_;
  KyrTFOHashTable<KyrPersistentCell> persistentCells_;
};
