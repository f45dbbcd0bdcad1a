#pragma once

#include "KyrTopSplitHelixWire.h"

class KyrOrxJournalList;
class KyrVqBody;
class KyrVqWire;

/// The split of a helix wire (see KyrTopSplitHelixWire).
///
/// Errors: the engine internal error 0x2000d refuses a missing factory, topological data or
/// wire body, a wire body that is not one wire of one helix edge with live engine data, a
/// second run once the first took a journal, a failed body creation or duplication. An error
/// of the cut leaves the wire body cleaned of engine data.
class KyrTopSplitHelixWireOrx : public KyrTopSplitHelixWire {
 public:
  KyrTopSplitHelixWireOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrVqBody* target,
                          KyrVqBody* wireBody);
  /// Removes a body the run made and the caller did not take.
  ~KyrTopSplitHelixWireOrx() override;

  int RunOperator() override;
  /// The target body, completed and frozen on behalf of the operator; the caller owns it.
  KyrBody* GetResult() override;
  using KyrTopSplitHelixWire::GetResult;
  void SetHelixAngle(double angle) override { helixAngle_ = angle; }
  void SetVariableCut(bool on) override { variableCut_ = on; }

  double GetHelixAngle() const { return helixAngle_; }
  bool GetVariableCut() const { return variableCut_; }
  KyrVqWire* GetWire() const { return wire_; }

 private:
  KyrVqBody* target_ = nullptr;
  KyrVqBody* created_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrVqBody* wireBody_ = nullptr;
  KyrVqWire* wire_ = nullptr;
  double helixAngle_ = 0.0;
  bool variableCut_ = false;
};
