#pragma once

#include "KyrListTypes.h"
#include "KyrManifoldBooleanValue.h"

class KyrBody;
class KyrCellManifoldGroup;
class KyrDeclarativeManifold;
class KyrOrxStream;
class KyrtfoAdvancedStampData;

/// The keep-topology value of a manifold: a boolean parameter (the first of its three flags is
/// its value) telling a live operation to keep the topology of a feature, the edges to keep
/// coming from the library's implementation. Its own record part is its three flags.
class KyrManifoldKeepTopValue : public KyrManifoldBooleanValue {
 public:
  /// A value of `manifold` (or of `group` when no declarative manifold is given) under `key`,
  /// with flags `value`, `second` and `third`; `body` is not kept. `editable` and `active` are
  /// the parameter's two flags; a non-zero `changed` marks it edited.
  KyrManifoldKeepTopValue(bool value, bool second, bool third, KyrBody* body,
                          KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group, int key,
                          bool editable, bool active, int description, int changed);
  ~KyrManifoldKeepTopValue() override = default;

  bool GetSecondFlagOfValue() const { return second_; }
  bool GetThirdFlagOfValue() const { return third_; }

  /// Whether a copy of the parameter copies the value's data: true here.
  virtual bool CopyData() { return true; }
  /// Writes the three flags (Boolean, empty labels), in order.
  virtual void SpecificStream(KyrOrxStream& stream) const;
  /// Reads the three flags written by SpecificStream: false when the stream cannot give them.
  static bool SpecificUnstream(KyrOrxStream& stream, bool& value, bool& second, bool& third);
  /// The edges the value keeps, appended: none here.
  virtual void GetEdgeListToKeep(KyrListPtrKyrEdge& edges) { (void)edges; }
  /// The advanced-stamp data of the feature: none here.
  virtual KyrtfoAdvancedStampData* GetAdvancedStampData() { return nullptr; }
  KyrManifoldKeepTopValue* GetAsKeepTopValue() { return this; }

 private:
  bool second_;
  bool third_;
};
