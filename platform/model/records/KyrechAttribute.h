#pragma once

#include <string>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrechMeta.h"

class KyrIOrxObject;

/// A technological record: a named, reference-counted set of roles, each described by a
/// KyrechMeta and holding a value of the role's format (none for a flag, a list of public
/// objects, or a sub-record). Roles keep the order in which they were first added; adding a
/// role again replaces its value.
///
/// Ownership: the record holds one reference on every object and sub-record it keeps and
/// releases them when a value is replaced and when the record is destroyed. Every value read
/// back through GetTechValue carries a new reference that the reader releases.
class KyrechAttribute : public KyrBaseUnknown {
 public:
  /// An empty record named `name`.
  explicit KyrechAttribute(std::string name);
  ~KyrechAttribute() override;

  /// The record's name.
  const std::string& GetName() const { return name_; }

  /// Sets the role `role` (stored with format 16) to the `count` objects of `objects`, null
  /// entries included; the stored dimension becomes `count`. Answers KYR_S_OK, or KYR_E_FAIL
  /// for a negative count or a null array with a positive count (nothing changes).
  long AddValue(const KyrechMeta& role, KyrIOrxObject* const* objects, int count);
  /// Sets the role `role` (stored with format 18, dimension 1) to the sub-record `value`, on
  /// which a reference is taken. KYR_E_FAIL for a null value (nothing changes).
  long AddValue(const KyrechMeta& role, KyrechAttribute* value);
  /// Adds the flag role `role` (stored with format 0, dimension 0); nothing when it is there.
  long AddRole(const KyrechMeta& role);

  /// Number of roles, and the description of the 0-based `index`-th one in order (the record's
  /// schema). Out of range raises KyrOrxIndexOutOfRangeError.
  int GetRoleCount() const { return static_cast<int>(roles_.size()); }
  const KyrechMeta& GetRole(int index) const;

  /// KYR_S_OK when the record carries the role `role` (any format), else KYR_E_FAIL.
  long GetTechValue(const KyrechMeta& role) const;
  /// The objects of the role `role` (format 16): `count` receives the number stored and the
  /// first `capacity` of them are copied into `objects`, each with a new reference (null entries
  /// stay null). KYR_E_FAIL, `count` 0, when the role is absent or of another format.
  long GetTechValue(const KyrechMeta& role, KyrIOrxObject** objects, int capacity,
                    int& count) const;
  /// The sub-record of the role `role` (format 18), with a new reference; KYR_E_FAIL and null
  /// when the role is absent or of another format.
  long GetTechValue(const KyrechMeta& role, KyrechAttribute*& value) const;

 private:
  struct Role {
    KyrechMeta meta;
    std::vector<KyrIOrxObject*> objects;
    KyrechAttribute* sub = nullptr;
  };
  /// The stored role named like `role`, null when absent.
  const Role* Find(const KyrechMeta& role) const;
  /// The stored role named like `role`, its value released, appended when absent.
  Role& Reset(const KyrechMeta& role, int format, int dimension);
  static void ReleaseValue(Role& role);

  std::string name_;
  std::vector<Role> roles_;
};
