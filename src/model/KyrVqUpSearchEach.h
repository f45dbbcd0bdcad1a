#pragma once

class KyrVqTopology;

/// Sets `found[i]` (for each of the `count` roots in order) to whether the plain search for
/// `target` from root i, `Up(ScanSearch, ActionNone, nullptr, target, 0)`, answers nonzero.
/// The roots are searched in one scan: what the searches of earlier roots that did not meet the
/// target walked through is not walked again. A null root answers false, with its null report.
void KyrVqUpSearchEach(int count, KyrVqTopology* const* roots, KyrVqTopology* target, char* found);
