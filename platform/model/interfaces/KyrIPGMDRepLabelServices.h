#pragma once

#include "KyrIPGMTopOperator.h"

class KyrDRepLabel;
class KyrGMDRepLabelAssoc;

/// The interface of the declarative-representation label services (identifier
/// "IID_KyrIPGMDRepLabelServices").
class KyrIPGMDRepLabelServices : public KyrIPGMTopOperator {
 public:
  /// The images of a label; answers a status.
  virtual long GetDRepLabelImages(const KyrDRepLabel* label, KyrGMDRepLabelAssoc*& association) = 0;
  /// Runs the services' own work.
  virtual int RunOperator() = 0;
};
