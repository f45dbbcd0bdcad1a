#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrTopology.h"
#include "KyrVqTopology.h"

class KyrSubdBoundingEdge;
class KyrVqEdgeDomain;

/// Shared helpers of the model's tests.
namespace KyrTestModel {
/// Creation function of a model class.
using Creation = KyrBaseUnknown* (*)(KyrOrxContainer*);

/// One concrete class of the model with what the tests expect of it.
struct ModelClass {
  const char* name;
  Creation creation;
  unsigned typeCode;
  short dimension;
  short highDimension;
  int blockCount;
};

/// The eleven concrete classes of the model.
const std::vector<ModelClass>& ModelClasses();

/// Makes an object of the class through its creation function and answers its implementation
/// (null when the creation function answers null).
KyrVqTopology* Make(KyrGeoFactory& factory, Creation creation);

/// The object's public interface as a topology interface.
KyrTopology* Itf(const KyrOrxObject* object);

/// The code of the model internal error that `f` throws, 0 when it throws none.
int CodeOf(const std::function<void()>& f);

/// The identifier of the engine internal error that `f` throws, 0 when it throws none.
unsigned SubdCodeOf(const std::function<void()>& f);

/// The bounding edges of `domain` from its first one in the domain's order, once round (at
/// most 20, so that a broken ring still ends).
std::vector<KyrSubdBoundingEdge*> ChainOf(KyrVqEdgeDomain* domain);
}  // namespace KyrTestModel
