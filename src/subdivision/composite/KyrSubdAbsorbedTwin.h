#pragma once

class KyrSubdIntersectionEdge;

/// After an absorbed cut has been let go: its former twin `twin`, when it lies in the container
/// of the kept cut's twin `keptTwin` and has neither twin nor partner left, stands for the same
/// piece of intersection there and is let go too (its side positions and limits went to the kept
/// twin); it leaves the session's pending occurrences, is collected and `twin` becomes null. A
/// twin that still holds a confusion limit, or lies elsewhere, stays.
void KyrSubdReleaseRedundantTwin(KyrSubdIntersectionEdge* keptTwin,
                                 KyrSubdIntersectionEdge*& twin);
