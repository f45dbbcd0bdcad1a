#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCrvParam;
class KyrGeoFactory;
class KyrMathVector;
class KyrPCurve;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Sorts the border edges of one fillet piece (a set of fillet faces) into track edges (along
/// the fillet, where it meets a support), trans edges (across it, where its cross-section ends)
/// and unknown edges, and on request sides the track and unknown edges (side 0 and side 1). The
/// ribbon sorter makes one per piece, runs it once and keeps it with the piece's bone record.
///
/// Tolerances come from the factory's tolerance object (the default one without factory): the
/// angle tolerance, and the weakly-sharp angle w with 3w and 15w. The platform's tolerance holds
/// one angle, which serves for both. Objects come from the pooled allocator (temporary family,
/// blocks of 3).
class KyrGMFilletBorderAnalyzer {
 public:
  KYR_DECLARE_POOL();

  /// An analyzer of `filletFaces` with their support edges of side 0 and side 1, an optional
  /// cache of circular iso-parameters (one per fillet face; the analyzer keeps its own copy) and
  /// optional lists of edges already known as track, unknown and trans edges.
  KyrGMFilletBorderAnalyzer(KyrBody* body, KyrGeoFactory* factory,
                            KyrSoftwareConfiguration* configuration,
                            const KyrListPtrKyrFace& filletFaces,
                            const KyrListPtrKyrEdge supportEdges[2],
                            const KyrRawCollint* isoparameters = nullptr,
                            const KyrListPtrKyrEdge* knownTracks = nullptr,
                            const KyrListPtrKyrEdge* knownUnknowns = nullptr,
                            const KyrListPtrKyrEdge* knownTrans = nullptr);
  /// A copy of every field; the iso-parameter cache is duplicated.
  KyrGMFilletBorderAnalyzer(const KyrGMFilletBorderAnalyzer& other);
  KyrGMFilletBorderAnalyzer& operator=(const KyrGMFilletBorderAnalyzer&) = delete;
  /// Deletes the owned iso-parameter cache.
  virtual ~KyrGMFilletBorderAnalyzer();

  /// Replaces the pieces being analysed (passed on to the support sider).
  void SetFilletPieces(const KyrListPtrKyrDRepSeed& pieces);
  /// Whether `Run` also sides the edges; setting it after `Run` is reported through the null
  /// report and still sets it.
  void SetRunSideEdges(bool runSideEdges);
  bool GetRunSideEdges() const { return runSideEdges_; }
  /// Sorts the border edges (and sides them when asked); 0, or E_FAIL. Faces whose persistent
  /// tag is `debugTag` have their edges coloured.
  long Run(int debugTag);

  /// Append the result edges of that kind to `edges`; a given `vertices` is replaced by their
  /// vertices (no nulls, each once).
  void GetTrackEdges(KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex* vertices = nullptr) const;
  void GetUnknownEdges(KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex* vertices = nullptr) const;
  void GetTransEdges(KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex* vertices = nullptr) const;
  /// For side 0 and side 1, append the sided edges to `edges[side]` and, when `vertices` is
  /// given, replace `(*vertices)[side]` by their vertices.
  void GetSidedTrackEdges(KyrListPtrKyrEdge edges[2],
                          KyrListPtrKyrVertex (*vertices)[2] = nullptr) const;
  void GetSidedUnknownEdges(KyrListPtrKyrEdge edges[2],
                            KyrListPtrKyrVertex (*vertices)[2] = nullptr) const;

 private:
  /// The tolerant comparison of the angle `x` with `reference`: -1 below, +1 above, 0 equal.
  int Compare(double x, double reference) const;
  long AnalyzeFilletBorders();
  long IsTrackOrTransEdge(KyrEdge* edge, KyrFace* face, int isoparameter,
                          const KyrListPtrKyrEdge& supports, bool& trans, bool& track);
  long GetSurfaceTangentInFilletDirection(KyrSurface* surface, const KyrCrvParam& param,
                                          KyrPCurve* pcurve, int isoparameter,
                                          KyrMathVector*& alongFillet, KyrMathVector*& across);
  long SideBorderEdges();
  KyrMathVector* ComputeAverageVector(KyrEdge* edge);
  KyrMathVector* ComputeAverageVector(const KyrListPtrKyrEdge& edges);
  KyrMathVector* ComputeAverageVectorOrientedByFace(KyrEdge* edge, KyrFace* face);
  KyrMathVector* ComputeAverageVectorOrientedByFace(KyrEdge* edge, const KyrListPtrKyrFace& faces);
  KyrMathVector* ComputeAverageVectorOrientedByFace(const KyrListPtrKyrEdge& edges,
                                                    const KyrListPtrKyrFace& faces);

  KyrBody* body_;
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  double angleTolerance_ = 0.0;
  double weaklySharp_ = 0.0;
  double weaklySharp3_ = 0.0;
  double weaklySharp15_ = 0.0;
  double pointyAngle_ = 0.0;
  bool hasRun_ = false;
  bool runSideEdges_ = false;
  KyrListPtrKyrFace filletFaces_;
  KyrRawCollint* isoparameters_ = nullptr;
  KyrListPtrKyrDRepSeed pieces_;
  KyrListPtrKyrEdge supportEdges_[2];
  KyrListPtrKyrEdge knownTracks_;
  KyrListPtrKyrEdge knownUnknowns_;
  KyrListPtrKyrEdge knownTrans_;
  KyrListPtrKyrEdge tracks_;
  KyrListPtrKyrEdge unknowns_;
  KyrListPtrKyrEdge trans_;
  KyrListPtrKyrEdge sidedTracks_[2];
  KyrListPtrKyrEdge sidedUnknowns_[2];
};
