#pragma once

#include "KyrTopUntrivialConnectivity.h"

class KyrBody;
class KyrCell;
class KyrechAttribute;
class KyrechMeta;

/// The library's record of a cell with non-trivial connectivity in a body: the body, the cell
/// and the non-manifold record of the cell's test (or null), each held with one reference.
/// A record made for a cell of this library is attached to it as an extension, and its body
/// (when it is this library's) gets the state flag "cells hold connectivity records"; a record
/// for any other cell stays unattached: IsValid false, GetCell and GetBody null, IsInternal
/// false, while HasRole still answers.
///
/// The record and the cell hold each other (the extension chain of the cell holds the record,
/// the record the cell): detaching the record from the cell (KyrOrxExclusive::ExtensionRemove)
/// ends the cycle.
class KyrGMTopUntrivialConnectivity : public KyrTopUntrivialConnectivity {
 public:
  /// A record for `cell` tested in `body`, with the non-manifold record `attribute`. A missing
  /// cell or body, or one without controlled implementation, is a null report (the record then
  /// stays unattached, or the body unflagged).
  KyrGMTopUntrivialConnectivity(KyrBody* body, KyrCell* cell, KyrechAttribute* attribute);
  /// Releases the body, the cell and the attribute.
  ~KyrGMTopUntrivialConnectivity() override;

  /// The process-wide meta instance (a record without body, cell or attribute), made once on
  /// first use, thread-safe, and kept until the process ends.
  static KyrGMTopUntrivialConnectivity* MetaInstance();
  /// MetaInstance().
  const KyrOrxExclusive* GetMeta() const override;

  /// False unless attached, with a cell and a body, and the cell is a cell of this library not
  /// being removed; then the cell's IsInternalCell in the body.
  bool IsInternal() override;
  /// Empties `cells`; false without cell or body, and after a null report when the cell has no
  /// controlled implementation. For a cell of this library (attached, not being removed) its
  /// HasBoundedInternalCells (false when unattached or being removed). For another
  /// implementation, the first face that the cell bounds in the body and that its own walk
  /// finds bounded through more than one shell (at most one face; false when none).
  bool GetBoundedInternalCells(KyrListPtrKyrCell& cells) override;
  /// Whether the attribute carries the flag role `role`.
  bool HasRole(const KyrechMeta& role) override;
  /// Whether the record is attached to a modeler object.
  bool IsValid() override;
  /// The cell (the body) when attached, holding both, and the object attached to has a public
  /// interface; else null.
  KyrCell* GetCell() override;
  KyrBody* GetBody() override;
  /// The attribute (no new reference), null when none.
  KyrechAttribute* GetAttribute() const { return attribute_; }

 private:
  KyrBody* body_ = nullptr;
  KyrCell* cell_ = nullptr;
  KyrechAttribute* attribute_ = nullptr;
};
