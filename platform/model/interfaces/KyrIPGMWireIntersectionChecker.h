#pragma once

#include "KyrIPGMIntersectionChecker.h"

class KyrSurface;
class KyrWire;

/// The interface of the check of intersections of wires (identifier
/// "IID_KyrIPGMWireIntersectionChecker").
class KyrIPGMWireIntersectionChecker : public KyrIPGMIntersectionChecker {
 public:
  virtual void SetWiresToCheck(KyrWire* first, KyrWire* second) = 0;
  virtual void SetSurface(KyrSurface* surface) = 0;
};
