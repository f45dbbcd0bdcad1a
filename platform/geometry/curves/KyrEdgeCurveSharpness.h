#pragma once

class KyrEdgeCurve;
class KyrOrxObject;

/// The sharpness that an edge curve stores for ordered pairs of its p-curves: models saved for
/// readers older than the edge's own sharpness records keep a declared sharpness there.
///
/// Implementer's choices: the store is one process-wide table keyed by the edge curve and the
/// ordered pair, so that the edge curve's layout stays as it is; an edge curve's entries go when
/// it is destroyed or cleared; they are neither copied with the edge curve nor streamed. One
/// value per ordered pair: setting it again replaces it. Not safe for concurrent writers.

/// Stores (`continuity`, `convexity`) on `curve` for the pair (`first`, `second`) and answers
/// true; false, nothing stored, after a null report when `curve`, `first` or `second` is null.
bool KyrEdgeCurveSetSharpness(const KyrEdgeCurve* curve, const KyrOrxObject* first,
                              const KyrOrxObject* second, short continuity, short convexity);
/// Gives what `curve` stores for the ordered pair (`first`, `second`) and answers true; false,
/// the outputs unchanged, when nothing is stored for it (or an argument is null).
bool KyrEdgeCurveGetSharpness(const KyrEdgeCurve* curve, const KyrOrxObject* first,
                              const KyrOrxObject* second, short& continuity, short& convexity);
/// The number of pairs for which `curve` stores a sharpness (0 for a null curve).
int KyrEdgeCurveCountSharpness(const KyrEdgeCurve* curve);
/// Drops every sharpness that `curve` stores (its destructor and Clear call it).
void KyrEdgeCurveForgetSharpness(const KyrEdgeCurve* curve);
