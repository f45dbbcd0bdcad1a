#pragma once

class KyrCellManifoldGroup;
class KyrDeclarativeManifold;
class KyrManifoldHValue;
class KyrOrxStream;

/// The reader of an H-value's own fields (the reading that KyrManifoldHValue::ReadValue stands
/// for): an H-value is written as a real value, a Double "Value" after the head of a parameter
/// record. Makes the value (one reference for the caller) of `manifold`, or of `group` when no
/// declarative manifold is given, under `key`, with no H-vertex and no further reals (the record
/// holds neither); `editable` and `active` are its two flags, `description` its description, a
/// non-zero `changed` marks it edited.
KyrManifoldHValue* KyrReadManifoldHValue(KyrOrxStream& stream, int key,
                                         KyrDeclarativeManifold* manifold,
                                         KyrCellManifoldGroup* group, bool editable, bool active,
                                         int description, unsigned long changed);
