#pragma once

class KyrSubdVertex;
class KyrVqVertex;
class KyrVqduplicateManager;

/// The class step of the copy of a vertex occurrence for a duplication with lying-on data:
/// `copy` goes to the copy of `cell` that `manager` records (to `cell` itself when the manager
/// records none), and the copy's support point joins that model vertex's macro point. Answers
/// false after a null report when the record holds no model vertex, or when the model vertex
/// has no point or its points on edge curves are still pending; true otherwise (nothing to do
/// without `cell`).
bool KyrSubdGiveCopyItsClass(KyrSubdVertex* copy, KyrVqVertex* cell,
                             KyrVqduplicateManager* manager);
