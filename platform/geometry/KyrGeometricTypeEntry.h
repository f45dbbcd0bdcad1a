#pragma once

#include <vector>

class KyrIOrxObject;

/// One entry of a sorting of geometric objects by type: a type code and the objects whose own
/// type code (the volatile type of their implementation) it is, in the order given.
class KyrGeometricTypeEntry {
 public:
  explicit KyrGeometricTypeEntry(unsigned type) : type_(type) {}
  unsigned GetType() const { return type_; }
  const std::vector<KyrIOrxObject*>& GetObjects() const { return objects_; }

  /// Sorts `objects` by their own type code into `entries` (emptied first), one entry per type in
  /// the order the types first appear; each object once. Null objects and objects without
  /// implementation are left out.
  static void GetVision(const std::vector<KyrIOrxObject*>& objects,
                        std::vector<KyrGeometricTypeEntry>& entries);

 private:
  unsigned type_;
  std::vector<KyrIOrxObject*> objects_;
};
