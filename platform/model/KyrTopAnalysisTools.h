#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrMaxOffset;
class KyrSoftwareConfiguration;
class KyrVertex;

/// Analysis tools of the faces of a body: locally offsetable, parallel first derivatives at a
/// vertex, peaked (a vertex on a pole), twisted. Each answers 0 (the property holds), 1 (it
/// does not) or 0x80004005 (missing or unsuitable input). Made by KyrCreateTopAnalysisTools;
/// the caller deletes it.
class KyrTopAnalysisTools {
 public:
  KyrTopAnalysisTools() = default;
  KyrTopAnalysisTools(const KyrTopAnalysisTools&) = delete;
  KyrTopAnalysisTools& operator=(const KyrTopAnalysisTools&) = delete;
  virtual ~KyrTopAnalysisTools() = default;

  /// The faces of the body that are peaked, appended to `faces`.
  virtual long IsSurfacePeaked(KyrListPtrKyrFace& faces) = 0;
  /// Whether a vertex of `face` (only `vertex` when given) sits on a pole of its surface.
  virtual long IsSurfacePeaked(KyrFace* face, KyrVertex* vertex = nullptr) = 0;
  /// The faces of the body with a vertex where Tu and Tv are parallel or one vanishes.
  virtual long IsSurfaceParallelTuTv(KyrListPtrKyrFace& faces) = 0;
  /// Whether a vertex of `face` sits where Tu and Tv are parallel or one vanishes.
  virtual long IsSurfaceParallelTuTv(KyrFace* face) = 0;
  /// The twisted faces of the body; `mode` pointing to 1 counts twist points on boundaries.
  virtual long IsSurfaceTwisted(KyrListPtrKyrFace& faces, short* mode = nullptr) = 0;
  /// Whether the surface of `face` has twist points inside (or, with `positions`, on) the
  /// face; `params` receives (u, v) pairs and `positions` their position codes (-1 or 2).
  virtual long IsSurfaceTwisted(KyrFace* face, KyrListValOf<double>* params = nullptr,
                                KyrListValOf<int>* positions = nullptr) = 0;
  /// Whether the surface of `face` can be offset by `offset` on some part of the face.
  virtual long IsFaceLocallyOffsetable(KyrFace* face, double offset,
                                       KyrMaxOffset* maxOffset = nullptr) = 0;
};

/// The creation entry that the topology library installs at its start-up.
namespace KyrTopAnalysisToolsHooks {
using Creation = KyrTopAnalysisTools* (*)(KyrSoftwareConfiguration*, KyrGeoFactory*, KyrBody*);
/// Installs the entry (null removes it).
void SetCreation(Creation creation);
}  // namespace KyrTopAnalysisToolsHooks

/// New analysis tools on `body` of `factory`; null when the library installed no entry.
KyrTopAnalysisTools* KyrCreateTopAnalysisTools(KyrSoftwareConfiguration* configuration,
                                               KyrGeoFactory* factory, KyrBody* body);
