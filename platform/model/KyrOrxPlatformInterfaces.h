#pragma once

#include "KyrGUID.h"

class KyrMetaClass;
class KyrOrxItfMetaClass;

/// The interfaces and base classes of the platform's libraries that the topological library
/// binds its implementations to, by name. Their identifiers follow the platform's rule for
/// interfaces: the identifier derived from "IID_" followed by the name.

/// The interface identifier of the platform interface `name` ("IID_" + name); the null
/// identifier for a null name.
KyrIID KyrOrxInterfaceId(const char* name);

/// The meta object of a platform interface or base class, made on first use, with its parent:
///   KyrHGeometry (root), KyrHVertex (over KyrHGeometry), KyrDeclarativeManifold (root),
///   KyrGeometricManifold (over KyrDeclarativeManifold), KyrConeManifold, KyrCylinderManifold,
///   KyrPlaneManifold, KyrSphereManifold, KyrSubdivisionManifold, KyrTorusManifold (over
///   KyrGeometricManifold), the manifold and manifold-group interfaces KyrCellManifold,
///   KyrCellManifoldGroup, KyrContextualManifoldGroup, KyrHierarchicalManifoldGroup (roots),
///   KyrOrxStreamBinder, KyrIOrxStreamFactory, KyrICreateInstance,
///   KyrIOrxDomainBinder, KyrIPGMNewTopoObjItfBldr (roots), and the implementation bases
///   KyrGeometryOrx, KyrExtOrxReplay, KyrBaseUnknown (roots).
/// Null for any other name.
const KyrMetaClass* KyrOrxPlatformMetaObject(const char* name);

/// The platform's root operator interface meta-classes "KyrIOrxOperator", "KyrIOrxVirtual",
/// "KyrIPGMOperator" and "KyrIPGMVirtual", made on first use and kept until the process ends;
/// null for any other name.
const KyrOrxItfMetaClass* KyrOrxPlatformItfMetaClass(const char* name);
