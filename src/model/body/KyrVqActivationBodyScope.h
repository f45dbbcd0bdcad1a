#pragma once

#include "KyrVqTopology.h"

class KyrVqBody;

/// Makes `body` the current activation body (KyrVqTopology::_pCurrentActivationBody) for the
/// life of the scope: at its end, and on the way out of an error, the body of the enclosing
/// activation comes back (null outside any). For the activations and the moves of a body's
/// content.
class KyrVqActivationBodyScope {
 public:
  explicit KyrVqActivationBodyScope(KyrVqBody* body)
      : previous_(KyrVqTopology::_pCurrentActivationBody) {
    KyrVqTopology::_pCurrentActivationBody = body;
  }
  ~KyrVqActivationBodyScope() { KyrVqTopology::_pCurrentActivationBody = previous_; }
  KyrVqActivationBodyScope(const KyrVqActivationBodyScope&) = delete;
  KyrVqActivationBodyScope& operator=(const KyrVqActivationBodyScope&) = delete;

 private:
  KyrVqBody* previous_;
};
