#pragma once

class KyrCurve;
class KyrMathPoint;

/// The distance from `point` to the stretch of `curve` (any kind) between its parameters `low`
/// and `high` (in either order); gives in `param` the parameter of its nearest point: the
/// nearest of 65 evenly spread samples, refined by a golden-section search between its
/// neighbours and then by Newton steps on (C(t) - P).C'(t) that stay between them; an end of the
/// stretch nearer than that point is answered instead.
double KyrNearestOnCurve(const KyrCurve& curve, double low, double high, const KyrMathPoint& point,
                         double& param);
