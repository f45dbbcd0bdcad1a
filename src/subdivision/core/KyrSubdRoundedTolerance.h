#pragma once

/// A tolerance to compare a computed length with when a length at the tolerance itself counts as
/// within it: the tolerance grown by a relative slack of 1e-9. Two places at exactly the
/// resolution from each other come out of their coordinates a few units of the last place above
/// or below it, and which way depends on the surface they were read on (the two operands' faces
/// on one plane carry their own parameters): without the slack one operand order read them
/// within and the other apart. The slack is far below any length the engine tells apart and far
/// above the rounding of coordinates up to the model size.
inline double KyrSubdRoundedTolerance(double tolerance) { return tolerance * (1.0 + 1e-9); }
