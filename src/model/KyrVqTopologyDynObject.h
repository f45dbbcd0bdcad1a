#pragma once

#include "KyrOrxDynObject.h"

class KyrVqDomain;

/// The dynamic object of a topology: the platform block extended by the next domain for the old
/// stream format.
class KyrVqTopologyDynObject : public KyrOrxDynObject {
 public:
  /// Resets the next domain, then the platform block.
  void Clear() override;
  /// False while a next domain is set, else the platform's answer.
  bool IsUseless() const override;

  KyrVqDomain* nextDomainForOldStream = nullptr;
};
