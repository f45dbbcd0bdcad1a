#pragma once

#include "KyrListTypes.h"
#include "KyrOrxExclusive.h"

class KyrBody;
class KyrCell;
class KyrechMeta;

/// The record of a cell found with non-trivial connectivity in a body (an edge shared by more
/// than two faces, a face between two shells, a vertex whose faces are not one fan, ...). It is
/// an extension object (KyrOrxExclusive): the topology library that makes it attaches it to the
/// cell tested, and the record is valid while it is attached. Reference counted; the maker holds
/// the first reference.
///
/// The platform base keeps nothing of its own: the body and the cell given to the constructor
/// are the maker's to keep, and the maker's class answers GetMeta with its meta instance (the
/// one its bridge, KyrTopUntrivialBridge::GetMetaInstance, gives).
class KyrTopUntrivialConnectivity : public KyrOrxExclusive {
 public:
  /// A record for `cell` tested in `body` (either may be null).
  KyrTopUntrivialConnectivity(KyrBody* body, KyrCell* cell);
  ~KyrTopUntrivialConnectivity() override;

  /// Whether the cell is internal to the body (a face between two shells, or an edge all of
  /// whose faces are such).
  virtual bool IsInternal() = 0;
  /// Empties `cells` and appends the internal cells that the cell bounds in the body; answers
  /// whether one was found.
  virtual bool GetBoundedInternalCells(KyrListPtrKyrCell& cells) = 0;
  /// Whether the record's non-manifold description carries the flag role `role` (one of the
  /// KyrTopSensor roles).
  virtual bool HasRole(const KyrechMeta& role) = 0;
  /// Whether the record is attached to a modeler object.
  virtual bool IsValid() = 0;
  /// The cell of the record, null when it is not valid.
  virtual KyrCell* GetCell() = 0;
  /// The body of the record, null when it is not valid.
  virtual KyrBody* GetBody() = 0;
};
