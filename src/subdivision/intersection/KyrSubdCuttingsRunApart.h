#pragma once

class KyrSubdIntersectionEdge;

/// Whether the intersection edges `a` and `b` run apart between their ends: the middle of `b`
/// lies farther from `a` than a merge of two cuttings may bridge (the lay-down tolerance, or a
/// hundred resolutions when that is larger). Edges without geometry, or whose distance the
/// geometric operator cannot give, are not told apart (false).
bool KyrSubdCuttingsRunApart(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b);
