#pragma once

#include <string>
#include <utility>

/// The description of one role of a technological record (KyrechAttribute): its name, the
/// format of its value and its dimension. Roles are told apart by name alone, so two
/// descriptions with the same name stand for the same role.
///
/// Formats used by the model:
/// - kFormatFlag (0): a role without value; its presence is the information (sensor flags);
/// - kFormatObject (16): a list of public objects;
/// - kFormatAttribute (18): one sub-record.
/// The dimension is the number of values of the role as declared by whoever adds it; a record
/// keeps every value it is given and its stored description then carries the number kept.
class KyrechMeta {
 public:
  static constexpr int kFormatFlag = 0;
  static constexpr int kFormatObject = 16;
  static constexpr int kFormatAttribute = 18;

  /// A role named `name` with `format` and `dimension`.
  KyrechMeta(std::string name, int format, int dimension)
      : name_(std::move(name)), format_(format), dimension_(dimension) {}

  /// The role's name.
  const std::string& GetName() const { return name_; }
  /// The format of the role's value (see the class comment).
  int GetFormat() const { return format_; }
  /// The number of values of the role.
  int GetDimension() const { return dimension_; }
  /// Changes the number of values (used by the record that stores the role).
  void SetDimension(int dimension) { dimension_ = dimension; }

  /// Whether both describe the same role (same name).
  bool IsSameRole(const KyrechMeta& other) const { return name_ == other.name_; }

 private:
  std::string name_;
  int format_;
  int dimension_;
};
