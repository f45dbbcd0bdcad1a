#pragma once

#include "KyrTopAnalysisTools.h"

class KyrSurLimits;
class KyrSurParam;
class KyrSurface;

/// The analysis tools of the faces of a body (see KyrTopAnalysisTools): locally offsetable,
/// parallel first derivatives at a vertex, peaked (a vertex on a pole), twisted.
///
/// Constants: a first derivative is degenerate when its square norm is below 0.0004; two first
/// derivatives are parallel when their angle is within 0.00087266463 radians of 0 or pi. The
/// resolution is the factory's. The body is kept only when it is an exact topology of this
/// library; faces must be exact topology too (else 0x80004005). Errors of the distance,
/// confusion, maximal-offset and positioning operators are flushed and count as a negative
/// answer; errors of the twist analysis are raised again.
class KyrTopAnalysisToolsImpl : public KyrTopAnalysisTools {
 public:
  KyrTopAnalysisToolsImpl(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                          KyrBody* body);
  ~KyrTopAnalysisToolsImpl() override;

  long IsSurfacePeaked(KyrListPtrKyrFace& faces) override;
  long IsSurfacePeaked(KyrFace* face, KyrVertex* vertex = nullptr) override;
  long IsSurfaceParallelTuTv(KyrListPtrKyrFace& faces) override;
  long IsSurfaceParallelTuTv(KyrFace* face) override;
  long IsSurfaceTwisted(KyrListPtrKyrFace& faces, short* mode = nullptr) override;
  long IsSurfaceTwisted(KyrFace* face, KyrListValOf<double>* params = nullptr,
                        KyrListValOf<int>* positions = nullptr) override;
  long IsFaceLocallyOffsetable(KyrFace* face, double offset,
                               KyrMaxOffset* maxOffset = nullptr) override;

  KyrBody* GetBody() const { return body_; }

 private:
  /// The number of nu x nv grid patches of `limits` (cut to the surface's) on which `surface`
  /// can be offset by `offset`; with `patches`, a new array of nu x nv entries (the caller frees
  /// it with delete[]) holding the passing patches (null entries otherwise).
  int GetOffsetablePatches(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrSurface* surface, const KyrSurLimits& limits, double offset,
                           KyrSurLimits** patches, int nu, int nv);
  /// 1 when Tu or Tv is degenerate at `param` or they are parallel; 0 otherwise or for a
  /// missing input.
  int IsPointAParallelTuTv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrSurface* surface, const KyrSurParam& param);
  /// 1 (u collapses), 2 (v collapses), 3 (both) or 0 at `param`, with the confusion tolerance
  /// resolution x `factor` and the given limits (else the surface's).
  int IsPointAPole(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                   KyrSurface* surface, const KyrSurParam& param, double factor,
                   const KyrSurLimits* limits);
  // Whether the whole-body form can run, and the faces of the body.
  bool BodyFaces(KyrListPtrKyrFace& faces) const;
  // Where a vertex of the face lies on its surface (the minimum distance within the face's
  // limits is below the resolution).
  bool LocateVertex(KyrFace* face, KyrSurface* surface, KyrVertex* vertex,
                    KyrSurParam& param) const;

  KyrSoftwareConfiguration* configuration_;
  KyrGeoFactory* factory_;
  KyrBody* body_;
};
