#pragma once

/// The geometric operators' check switch, which the engine's debug queries set: 1 asks the
/// operators to check the geometry they make, -1 asks them not to; 0 until set. The operators
/// of this platform make exact analytic geometry and check nothing more when it is on; the
/// switch is kept for the callers that set it and for tests.
void SetCheckGeometry(int mode);
/// The check switch: the last mode set, 0 until set.
int GetCheckGeometry();
