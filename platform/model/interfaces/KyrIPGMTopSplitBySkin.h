#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the split of a body by a skin (identifier "IID_KyrIPGMTopSplitBySkin").
class KyrIPGMTopSplitBySkin : public KyrIPGMTopOperator {
 public:
  /// The selected side.
  virtual int GetSelectionSide() = 0;
  /// The selection mode.
  virtual int GetSelectionMode() = 0;
  /// Whether the journal is checked.
  virtual bool GetCheckJournal() = 0;
  /// Whether the skin is planar.
  virtual bool IsPlanarSkin() = 0;
  /// Sets the reserved flag.
  virtual void SetReservedFlag(bool flag) = 0;
  /// Reads the reserved flag.
  virtual bool GetReservedFlag(bool& flag) = 0;
  /// Asks or stops asking the journal check.
  virtual void SetCheckJournal(bool check) = 0;
  /// Sets the selected side.
  virtual void SetSelectionSide(int side) = 0;
  /// Sets the selection mode.
  virtual void SetSelectionMode(int mode) = 0;
  /// Tells whether the skin is planar.
  virtual void SetPlanarSkin(int planar) = 0;
};
