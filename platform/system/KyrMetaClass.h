#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "KyrGUID.h"

/// The meta object of a class (or of an interface) in the platform's object model: its
/// identifier first, its name second, then its kind, parent, extended class, library and size.
/// Meta objects are made once per name by fct_RetrieveMetaObject and live until the process ends.
class KyrMetaClass {
 public:
  /// Class kinds used by the registrations: 1 implementation, 2 interface, 3 code extension,
  /// 4 data extension.
  static constexpr int kImplementation = 1;
  static constexpr int kInterface = 2;

  KyrMetaClass(const KyrGUID& id, const char* name, int kind, const KyrMetaClass* parent,
               const char* extends, const char* library, std::size_t size);

  const KyrGUID& ClassId() const { return id_; }
  const char* ClassName() const { return name_.c_str(); }
  int GetKind() const { return kind_; }
  const KyrMetaClass* GetParent() const { return parent_; }
  const char* GetExtendedName() const { return extends_.c_str(); }
  const char* GetLibraryName() const { return library_.c_str(); }
  std::size_t GetObjectSize() const { return size_; }

  /// 1 when this class is the named one or derives from it (through the parent chain), else 0.
  int IsAKindOf(const char* className) const;
  /// The same test against another meta object.
  int IsAKindOf(const KyrMetaClass* other) const;

 private:
  KyrGUID id_;
  std::string name_;
  int kind_;
  const KyrMetaClass* parent_;
  std::string extends_;
  std::string library_;
  std::size_t size_;
};

/// Answers the meta object of the class `name`, making it on the first request with the given
/// data; later requests with the same name answer the same object whatever the other arguments.
/// The class identifier is derived from the name. Not locked: the object model is filled on the
/// loading thread.
KyrMetaClass* fct_RetrieveMetaObject(const char* name, int kind, const KyrMetaClass* parent,
                                     const char* extends, const char* library, std::size_t size);

/// The same for an interface whose identifier is given.
KyrMetaClass* fct_RetrieveInterfaceMetaObject(const KyrIID& iid, const char* name,
                                              const KyrMetaClass* parent);

/// Test and dump support: the meta objects in the order they were made.
const std::vector<const KyrMetaClass*>& KyrMetaClassCreationOrder();
/// Looks a meta object up by name; null when none was made.
const KyrMetaClass* KyrMetaClassFind(const char* name);
