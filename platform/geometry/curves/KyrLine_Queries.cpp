/*
 * Splits the stored vector into a unit direction and its length.
 */
#include "KyrLine.h"
#include "KyrMathLine.h"

void KyrLine::GetMathLine(KyrMathLine& line, double& scale) const {
  line.Set(origin_, GetDirection());
  scale = GetScale();
}
