#include "KyrTopOperatorUtilities.h"

#include "KyrVqSwitch.h"

bool KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(unsigned mask) {
  static const unsigned activation =
      static_cast<unsigned>(KyrVqSwitch::DebugInteger("KyrTopOperator_ReOrderShells_Activation"));
  return (activation & mask) != 0;
}
