#pragma once

class KyrSubdOccurence;
class KyrVqBody;
class KyrVqduplicateManager;
class KyrVqSmartBodyDuplicator;
class KyrVqVertex;

/// Whether the model data an engine occurrence lies on is gone: 0 when the occurrence does not
/// lie on a cell (IsLyingOn not true); otherwise, with the model topology it lies on (for an
/// intersection edge without one, that of its confused partner edge when that is a confused
/// edge), 1 when there is none or when it is being removed (the platform object's removed mark
/// 0x80000), else 0. A null occurrence is a null report and answers -1.
int KyrSubdOccurenceTestCellFlag(KyrSubdOccurence* occurrence);

/// After a smart duplication of `source` into `newVertex`, links to `source` as well the engine
/// vertices of `newVertex` that stand on intersection edges lying on a cell whose model edge is
/// active in no body or in another body than `body`. Nothing happens unless `manager` relinks
/// lying-on occurrences (lying-on mode 2), the vertices differ, `smart` is given and `body` is
/// active. Intersection and confusion-limit vertices are left alone. A null engine vertex among
/// those of `newVertex` throws the engine internal error 0x2000d.
void KyrVqLinkForeignSubdVertices(KyrVqVertex* newVertex, KyrVqVertex* source, KyrVqBody* body,
                                  KyrVqSmartBodyDuplicator* smart,
                                  const KyrVqduplicateManager* manager);
