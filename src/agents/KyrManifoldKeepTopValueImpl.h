#pragma once

#include "KyrListTypes.h"
#include "live/KyrManifoldKeepTopValue.h"

class KyrCellManifoldGroup;
class KyrDeclarativeManifold;
class KyrGeoFactory;
class KyrLiveBody;
class KyrOrxStream;
class KyrtfoAdvancedStampData;

/// The keep-topology value of a feature with its advanced-stamp data (owned, null until set),
/// which knows the edges to keep; the data is written after the value's flags.
///
/// The value is not assignable: its data is owned, and a second owner would release it twice.
class KyrManifoldKeepTopValueImpl : public KyrManifoldKeepTopValue {
 public:
  /// The platform value of the same arguments, without data.
  KyrManifoldKeepTopValueImpl(bool value, bool second, bool third, KyrBody* body,
                              KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group,
                              int key, bool editable, bool active, int description, int changed);
  KyrManifoldKeepTopValueImpl(bool value, KyrCellManifoldGroup* group, int key, int description,
                              bool editable, bool active);
  KyrManifoldKeepTopValueImpl(bool value, KyrDeclarativeManifold* manifold, int key,
                              int description, bool editable, bool active);
  /// Releases the data.
  ~KyrManifoldKeepTopValueImpl() override;
  KyrManifoldKeepTopValueImpl(const KyrManifoldKeepTopValueImpl&) = delete;
  KyrManifoldKeepTopValueImpl& operator=(const KyrManifoldKeepTopValueImpl&) = delete;

  /// False: a copy of the parameter does not copy the data.
  bool CopyData() override { return false; }
  /// The flags, a Short 1, a Boolean telling whether data follows, then the data (empty labels).
  void SpecificStream(KyrOrxStream& stream) const override;
  /// Appends the edges to keep of the data; nothing without data.
  void GetEdgeListToKeep(KyrListPtrKyrEdge& edges) override;
  KyrtfoAdvancedStampData* GetAdvancedStampData() override { return data_; }
  /// Takes `data` over when it is not null (the data held before is released); null changes
  /// nothing.
  void SetAdvancedStampData(KyrtfoAdvancedStampData* data);

  /// Reads a value written by SpecificStream: a new value (the caller's) of `manifold` or
  /// `group` under `key`, or null. A failed flag part or another version is reported to the
  /// null report; a value without data, or data that cannot be read, gives null unreported.
  static KyrManifoldKeepTopValue* ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory* factory,
                                            KyrLiveBody* liveBody,
                                            KyrDeclarativeManifold* manifold,
                                            KyrCellManifoldGroup* group, bool editable,
                                            bool active, int description, int changed);

 private:
  KyrtfoAdvancedStampData* data_ = nullptr;
};
