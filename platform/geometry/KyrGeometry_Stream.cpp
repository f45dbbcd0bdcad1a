/*
 * Declares geometry streamable, setting flag to 1 whatever the first argument.
 */
#include "KyrGeometry.h"

bool KyrGeometry::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}
