#pragma once

#include <string>

/// The platform's root of extension objects: the object that carries the behaviour of a model
/// object behind its interface. This layer needs no more of it than a polymorphic, copyable base.
class KyrOrxExtensionV4 {
 public:
  KyrOrxExtensionV4() = default;
  KyrOrxExtensionV4(const KyrOrxExtensionV4&) = default;
  KyrOrxExtensionV4& operator=(const KyrOrxExtensionV4&) = default;
  virtual ~KyrOrxExtensionV4();
};

/// The platform's extension of geometric objects. Besides its root, it gives derived extensions
/// the report `NoDefaultImplemention`: a default operation that does no work calls it with its
/// own name. This platform's report only counts the calls and keeps the last name; it returns
/// to its caller. A derived class may override it (to trace or raise).
class KyrOrxExtGeometry : public KyrOrxExtensionV4 {
 public:
  KyrOrxExtGeometry() = default;
  /// A copy starts with no report of its own.
  KyrOrxExtGeometry(const KyrOrxExtGeometry& other);
  /// Assigns the root only: the reports made on this object stay its own.
  KyrOrxExtGeometry& operator=(const KyrOrxExtGeometry& other);
  ~KyrOrxExtGeometry() override;

  /// Reports that the operation `name` (a C string, may be null) has no default implementation.
  virtual void NoDefaultImplemention(const char* name) const;

  /// How many reports this object made, and the name of the last one ("" before any).
  int GetNbNoDefaultReports() const { return nbReports_; }
  const std::string& GetLastNoDefaultReport() const { return lastReport_; }

 private:
  mutable int nbReports_ = 0;
  mutable std::string lastReport_;
};
