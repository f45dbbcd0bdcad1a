#pragma once

#include <vector>

class KyrOrxArrayOfOrientedObjects;

/// The group query of a geometrical mapping operator. The mapping itself is made by the
/// topology implementation that the modeler registers; its operator presents this query beside
/// the operator base, and a caller reaches it by a cross cast of the operator it was given.
///
/// After a run, GetGroups appends to `groups` one new array per group of objects found
/// geometrically identical (each object with its orientation); the caller owns the arrays.
/// Before a run, or after a run that found nothing, it appends nothing.
class KyrGeometricalMappingGroups {
 public:
  virtual ~KyrGeometricalMappingGroups() = default;
  virtual void GetGroups(std::vector<KyrOrxArrayOfOrientedObjects*>& groups) = 0;
};
