#pragma once

class KyrCurve;

/// The preference flag of a curve: an edge curve gathering several curves on one surface may
/// have one of them marked as the one to keep when the edge curve is simplified. The flag lives
/// beside the curves (few carry it); a curve leaving forgets it. 0 unless set.
int KyrGetCurvePreference(const KyrCurve* curve);
/// Sets (1) or clears (0) the preference flag of `curve` (null: nothing).
void KyrSetCurvePreference(const KyrCurve* curve, int flag);
