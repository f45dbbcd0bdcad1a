/*
 * Resolves platform names to meta objects. Classes and interfaces come from a fixed table whose
 * parents are resolved by recursion, while the four operator roots have a separate cache of
 * interface meta-classes. A name known to one lookup is unknown to the other, which answers null
 * for it.
 */
#include "KyrOrxPlatformInterfaces.h"

#include <cstring>
#include <string>

#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

namespace {
// A parent must itself be the name of an entry: a misspelt one resolves to null and the class is
// registered without a parent. Parent links must not form a cycle, or the recursive lookup would
// not end.
struct Entry {
  const char* name;
  const char* parent;  // null: root
  bool isInterface;
};

constexpr Entry kEntries[] = {
    {"KyrHGeometry", nullptr, true},
    {"KyrHVertex", "KyrHGeometry", true},
    {"KyrDeclarativeManifold", nullptr, true},
    {"KyrCellManifold", nullptr, true},
    {"KyrGeometricManifold", "KyrDeclarativeManifold", true},
    {"KyrCellManifoldGroup", nullptr, true},
    {"KyrConeManifold", "KyrGeometricManifold", true},
    {"KyrContextualManifoldGroup", nullptr, true},
    {"KyrCylinderManifold", "KyrGeometricManifold", true},
    {"KyrHierarchicalManifoldGroup", nullptr, true},
    {"KyrPlaneManifold", "KyrGeometricManifold", true},
    {"KyrSphereManifold", "KyrGeometricManifold", true},
    {"KyrSubdivisionManifold", "KyrGeometricManifold", true},
    {"KyrTorusManifold", "KyrGeometricManifold", true},
    {"KyrOrxStreamBinder", nullptr, true},
    {"KyrIOrxStreamFactory", nullptr, true},
    {"KyrICreateInstance", nullptr, true},
    {"KyrIOrxDomainBinder", nullptr, true},
    {"KyrIPGMNewTopoObjItfBldr", nullptr, true},
    {"KyrGeometryOrx", nullptr, false},
    {"KyrExtOrxReplay", nullptr, false},
    {"KyrBaseUnknown", nullptr, false},
};

constexpr const char* kOperatorRoots[] = {"KyrIOrxOperator", "KyrIOrxVirtual", "KyrIPGMOperator",
                                          "KyrIPGMVirtual"};
}  // namespace

KyrIID KyrOrxInterfaceId(const char* name) {
  if (!name) return KyrIID{};
  return KyrGUID::FromName(("IID_" + std::string(name)).c_str());
}

const KyrMetaClass* KyrOrxPlatformMetaObject(const char* name) {
  if (!name) return nullptr;
  for (const Entry& e : kEntries) {
    if (std::strcmp(e.name, name) != 0) continue;
    // The parent is resolved first because registration needs its meta object. KyrConeManifold
    // leads to KyrGeometricManifold, then to KyrDeclarativeManifold, whose null parent ends the
    // recursion.
    const KyrMetaClass* parent = e.parent ? KyrOrxPlatformMetaObject(e.parent) : nullptr;
    if (e.isInterface)
      return fct_RetrieveInterfaceMetaObject(KyrOrxInterfaceId(name), name, parent);
    return fct_RetrieveMetaObject(name, KyrMetaClass::kImplementation, parent, "KyrNull",
                                  "KyrPlatform", 0);
  }
  return nullptr;
}

const KyrOrxItfMetaClass* KyrOrxPlatformItfMetaClass(const char* name) {
  // Slot i belongs to the name at kOperatorRoots[i]; later calls for that name get the same
  // pointer.
  static const KyrOrxItfMetaClass* roots[std::size(kOperatorRoots)] = {};
  if (!name) return nullptr;
  for (std::size_t i = 0; i < std::size(kOperatorRoots); ++i) {
    if (std::strcmp(kOperatorRoots[i], name) != 0) continue;
    if (!roots[i])  // kept until the process ends
      roots[i] = new KyrOrxItfMetaClass(KyrOrxInterfaceId(name), nullptr,
                                        KyrOrxVirtualMetaClass::OrxVirtual(), nullptr, nullptr);
    return roots[i];
  }
  return nullptr;
}
