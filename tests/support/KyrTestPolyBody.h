#pragma once

#include "KyrTestPolyTopology.h"

class KyrBody;
class KyrOrxContainer;

/// A polyhedral body of another library: a polyhedral topology (not a topology of this library)
/// presented as a public body, every operation of which answers nothing (null, 0, false or an
/// empty result) except GetCellsHighestDimension, which answers `highestDimension` with every
/// domain of that dimension. It lives in the container given (the factory deletes it).
class KyrTestPolyBody : public KyrGMPolyTopology {
 public:
  explicit KyrTestPolyBody(KyrOrxContainer* container);
  /// The public interface.
  KyrBody* Body() const;

  /// The highest dimension of the body's cells (-1: no cell).
  int highestDimension = -1;
};
