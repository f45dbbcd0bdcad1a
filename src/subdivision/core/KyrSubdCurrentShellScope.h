#pragma once

#include "KyrSubdParameters.h"

class KyrVqShell;

/// Makes `shell` the session's current shell for the life of the scope and puts the former one
/// back on every path out, so that a report run against one shell cannot leave the session
/// pointing at it when it raises.
class KyrSubdCurrentShellScope {
 public:
  KyrSubdCurrentShellScope(KyrSubdParameters* parameters, KyrVqShell* shell)
      : parameters_(parameters), former_(parameters->_CurrentShell) {
    parameters_->_CurrentShell = shell;
  }
  ~KyrSubdCurrentShellScope() { parameters_->_CurrentShell = former_; }
  KyrSubdCurrentShellScope(const KyrSubdCurrentShellScope&) = delete;
  KyrSubdCurrentShellScope& operator=(const KyrSubdCurrentShellScope&) = delete;

 private:
  KyrSubdParameters* parameters_;
  KyrVqShell* former_;
};
