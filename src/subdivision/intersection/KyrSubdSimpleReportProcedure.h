#pragma once

class KyrSubdIntersectionVertex;
class KyrSubdOccurence;

/// The simple report procedure (the one KyrVqShell::SimpleReport installs): reports the
/// intersection vertex `vertex` onto `other`, both lying on `common` (may be null), by joining
/// their report rings (KyrSubdIntersectionVertex::MergeReportRings); `record` is not read. A
/// missing, dead or identical vertex raises the engine internal error 0x2000d.
void KyrSubdSimpleReportProcedure(KyrSubdIntersectionVertex* vertex,
                                  KyrSubdIntersectionVertex* other, KyrSubdOccurence* common,
                                  void* record);
