#pragma once

#include <string>
#include <vector>

class KyrOrxObject;

/// One record of the check-up service: the name of the anomaly found, the model objects it
/// concerns (the first is the master object), its values as texts (each written with "%le" by
/// the explicit checks) and whether it is an error (nonzero) or a warning (0).
class KyrVqReport {
 public:
  KyrVqReport(const char* name, std::vector<KyrOrxObject*> objects, std::vector<std::string> values,
              int error)
      : name_(name ? name : ""), objects_(std::move(objects)), values_(std::move(values)),
        error_(error) {}

  const char* GetName() const { return name_.c_str(); }
  int GetNbObjects() const { return static_cast<int>(objects_.size()); }
  /// The object at 0-based `index`.
  KyrOrxObject* GetObject(int index) const { return objects_[index]; }
  int GetNbValues() const { return static_cast<int>(values_.size()); }
  /// The value text at 0-based `index`.
  const char* GetValue(int index) const { return values_[index].c_str(); }
  int GetError() const { return error_; }

  /// The record's message. Mode 1, the detailed message: the name, then " : " and the values
  /// joined by " ; " when there are some (this platform's text).
  std::string BuildMessage(int mode) const;

 private:
  std::string name_;
  std::vector<KyrOrxObject*> objects_;
  std::vector<std::string> values_;
  int error_;
};
