#pragma once

#include <memory>
#include <string>
#include <vector>

class KyrOrxCheckAnomalyValueInfoImpl;

/// One labelled value of an anomaly report, as applications show it: a label with one value or a
/// list of values (possibly empty), and sub-entries. The handle shares its implementation
/// (KyrOrxCheckAnomalyValueInfoImpl, reference counted): a copy names the same entry.
class KyrOrxCheckAnomalyValueInfo {
 public:
  /// An empty handle (no entry).
  KyrOrxCheckAnomalyValueInfo() = default;
  /// An entry `label` with the single value `value`.
  KyrOrxCheckAnomalyValueInfo(const char* label, double value);
  /// An entry `label` with the values of `values` (possibly none).
  KyrOrxCheckAnomalyValueInfo(const char* label, const std::vector<double>& values);

  /// Whether the handle names an entry.
  bool IsValid() const { return impl_ != nullptr; }
  /// The label, empty for an empty handle.
  std::string GetLabel() const;
  /// The values, none for an empty handle.
  std::vector<double> GetValues() const;
  /// Appends `sub` to the sub-entries (nothing for an empty handle).
  void AppendSubValueInfo(const KyrOrxCheckAnomalyValueInfo& sub);
  /// The sub-entries.
  std::vector<KyrOrxCheckAnomalyValueInfo> GetSubValueInfos() const;

 private:
  std::shared_ptr<KyrOrxCheckAnomalyValueInfoImpl> impl_;
};

/// The entry a handle names.
class KyrOrxCheckAnomalyValueInfoImpl {
 public:
  KyrOrxCheckAnomalyValueInfoImpl(const char* label, std::vector<double> values)
      : label_(label ? label : ""), values_(std::move(values)) {}
  std::string label_;
  std::vector<double> values_;
  std::vector<KyrOrxCheckAnomalyValueInfo> subValues_;
};

inline KyrOrxCheckAnomalyValueInfo::KyrOrxCheckAnomalyValueInfo(const char* label, double value)
    : impl_(std::make_shared<KyrOrxCheckAnomalyValueInfoImpl>(label, std::vector<double>{value})) {}
inline KyrOrxCheckAnomalyValueInfo::KyrOrxCheckAnomalyValueInfo(const char* label,
                                                                const std::vector<double>& values)
    : impl_(std::make_shared<KyrOrxCheckAnomalyValueInfoImpl>(label, values)) {}
inline std::string KyrOrxCheckAnomalyValueInfo::GetLabel() const {
  return impl_ ? impl_->label_ : std::string();
}
inline std::vector<double> KyrOrxCheckAnomalyValueInfo::GetValues() const {
  return impl_ ? impl_->values_ : std::vector<double>();
}
inline void KyrOrxCheckAnomalyValueInfo::AppendSubValueInfo(const KyrOrxCheckAnomalyValueInfo& sub) {
  if (impl_) impl_->subValues_.push_back(sub);
}
inline std::vector<KyrOrxCheckAnomalyValueInfo> KyrOrxCheckAnomalyValueInfo::GetSubValueInfos()
    const {
  return impl_ ? impl_->subValues_ : std::vector<KyrOrxCheckAnomalyValueInfo>();
}
