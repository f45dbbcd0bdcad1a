#pragma once

class KyrOrxVirtualMetaClass;

/// The meta-class of the platform's geometric-operator base KyrGeoOperator ("KyrGeoOperator"),
/// made on first use over the platform's root meta-class and kept for the life of the process.
/// The meta-classes of the library's geometric operators are made over it.
const KyrOrxVirtualMetaClass* KyrGeoOperator_MetaClass();
