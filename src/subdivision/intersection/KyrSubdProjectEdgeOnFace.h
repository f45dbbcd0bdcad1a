#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrProjectionPairCache.h"

class KyrCrvLimits;
class KyrCurve;
class KyrError;
class KyrGeoFactory;
class KyrOrxStream;
class KyrMathDirection;
class KyrOrxJournalList;
class KyrProjectionResultList;
class KyrSoftwareConfiguration;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayReal;
class KyrSubdBoundingEdge;
class KyrSubdBoundingFace;
class KyrSubdEdge;
class KyrSurface;
class KyrSurLimits;

/// The projection of one edge onto one face: the geometry of the pair, the platform projection's
/// results, and the engine solutions made of them on the face. The shell's projection step makes
/// one per (edge, face) pair and runs, in order: ComputeLimits; ProjectCurve unless the results
/// are ready; StoreInCache; ComputeSolutions; CreateSolutions; GetResult (per edge, across its
/// faces).
///
/// Errors: missing or dead edge, face, surface, curve, vertices or arrays, and impossible
/// orientations are engine internal errors (0x2000d). Errors of the platform inside a step are
/// kept (the first one, in KeptError) in mode 6 or when the keep-errors flag is 1, else thrown on.
class KyrSubdProjectEdgeOnFace {
 public:
  /// A pair with no edge or face yet; `configuration` (may be null) gives the level of the
  /// projection steps.
  explicit KyrSubdProjectEdgeOnFace(KyrSoftwareConfiguration* configuration);
  /// Frees the limits, the direction, the solutions array and, when no cache holds them, the
  /// projection results.
  virtual ~KyrSubdProjectEdgeOnFace();
  KyrSubdProjectEdgeOnFace(const KyrSubdProjectEdgeOnFace&) = delete;
  KyrSubdProjectEdgeOnFace& operator=(const KyrSubdProjectEdgeOnFace&) = delete;

  // ---- The caller's settings ------------------------------------------------------------------

  void SetEdge(KyrSubdBoundingEdge* edge) { edge_ = edge; }
  KyrSubdBoundingEdge* GetEdge() const { return edge_; }
  void SetFace(KyrSubdBoundingFace* face) { face_ = face; }
  KyrSubdBoundingFace* GetFace() const { return face_; }
  /// The projection mode, 5 or 6.
  void SetMode(int32_t mode) { mode_ = mode; }
  /// The largest admitted projection distance; not positive means none.
  void SetMaximumDistance(double distance) { maximumDistance_ = distance; }
  /// Takes a copy of the projection direction (null: a normal projection).
  void SetDirection(const KyrMathDirection* direction);
  void SetKeepErrors(uint8_t flag) { keepErrors_ = flag; }
  /// The caller's array that receives the solutions of every pair of one call.
  void SetOutputSolutions(KyrSubdArrayOccurenceP* solutions) { outputSolutions_ = solutions; }
  /// A distance of the edge from the face, given by the caller.
  void SetEdgeDistance(double distance) { edgeDistance_ = distance; }
  /// Negative: CreateSolutions computes the coverage of the edge.
  void SetCoverageThreshold(double threshold) { coverageThreshold_ = threshold; }
  /// Added to the largest solution distance when the edge is covered.
  void SetCoverageOffset(double offset) { coverageOffset_ = offset; }
  /// The caller's arrays of the edges found farther than the maximum distance, and of their
  /// distances.
  void SetFarArrays(KyrSubdArrayBoundingEdgeP* edges, KyrSubdArrayReal* distances) {
    farEdges_ = edges;
    farDistances_ = distances;
  }
  void SetJournal(KyrOrxJournalList* journal, uint8_t flag) {
    journal_ = journal;
    journalFlag_ = flag;
  }
  /// The caller's cache of projection results keyed by (face, edge), the address of its holder
  /// (null: no cache); the cache and the results it holds stay the caller's.
  void SetProjectionCache(KyrPairCacheHolder* cache) { cache_ = cache; }
  /// 1 once the projection results are known (computed, taken from the cache, or not needed).
  uint8_t GetResultsReady() const { return resultsReady_; }
  /// The projection results of the pair (null until known; those of the cache stay its own).
  KyrProjectionResultList* GetProjectionResults() const { return projectionResults_; }
  /// The parameter box of the face on its surface that bounds the projection, null until
  /// ComputeLimits fills it.
  const KyrSurLimits* GetSurfaceLimits() const { return surfaceLimits_; }
  /// The first error kept by a step, null when none.
  KyrError* GetKeptError() const { return keptError_; }
  /// The solutions of this pair before relimitation.
  KyrSubdArrayOccurenceP* GetSolutions() const { return solutions_; }
  /// The output count recorded by ComputeSolutions.
  int32_t GetOutputCount() const { return outputCount_; }
  /// The level answered at construction.
  int16_t GetConfigurationLevel() const { return configurationLevel_; }

  // ---- Geometry and projection of the pair ----------------------------------------------------

  /// Fills the curve and the surface of the pair with their limits, or settles the pair early
  /// (edge already on the face's surface, results in the cache).
  void ComputeLimits(uint8_t createEdgeIfOnSurface);
  /// Runs the platform projection when the results are not ready.
  void ProjectCurve(KyrSoftwareConfiguration* configuration);
  /// Shares the results through the caller's cache.
  void StoreInCache();
  /// The intersection edge of an edge that lies on the face's surface.
  void CreateIntersectionEdgeFromPCurve();
  /// A copy of the solutions of `array` from `first` on, as solutions of `edge`.
  static KyrSubdArrayOccurenceP* ChangeTailToSolutions(KyrSubdArrayOccurenceP* array, int first,
                                                       KyrSubdBoundingEdge* edge, int flag);
  /// The limits of `edge` on its curve, from the smaller to the larger curve parameter of its end
  /// vertices (new, owned by the caller); null when the edge or an end vertex is missing.
  static KyrCrvLimits* CreateEdgeLimits(KyrSubdEdge* edge);
  /// Frees every record of `*list`, deletes the list and sets it to null; a null list does
  /// nothing.
  static void ClearLimits(KyrListPtrKyrCrvLimits** list);

  // ---- Worker-process tasks (KyrSubdProjectEdgeOnFace_Tasks.cpp) --------------------------------

  /// Writes the pair's input with empty labels: the curve limits (two Doubles, 0 and 0 without),
  /// the surface limits (empty without), the direction as three Doubles (zeros when there is
  /// none), the mode as Long and the maximum distance as a Double.
  void WriteStream(KyrOrxStream& stream) const;
  /// Takes the curve (entry 1) and the surface (entry 2) of `geometry` (engine internal error when
  /// either is missing) and reads the record written by WriteStream: new curve and surface limits
  /// (an empty surface box gives none), then the direction: all three zero means none, a vector of
  /// squared length exactly 1 is kept as it is, any other is divided by its length; then the mode
  /// and the maximum distance.
  void ReadStream(KyrOrxStream& stream, const KyrListPtrKyrIOrxObject& geometry);
  /// The worker-process task's name of WriteStream.
  void StreamInput(KyrOrxStream& stream) const { WriteStream(stream); }
  /// The worker-process task's name of ReadStream.
  void UnstreamInput(KyrOrxStream& stream, const KyrListPtrKyrIOrxObject& geometry) {
    ReadStream(stream, geometry);
  }
  /// When the pair holds results that are not stored yet: shares them through the cache
  /// (StoreInCache) and marks them stored.
  void StoreResult();
  /// Readies results that came from elsewhere (a worker process) for the solution steps: held
  /// results count as known.
  void PrepareSolutions();
  /// Takes over `results` (may be null) in place of the results held, which go (unless a cache
  /// holds them).
  void SetProjectionResults(KyrProjectionResultList* results);
  /// 1 once StoreResult stored the results.
  uint8_t GetResultStored() const { return resultStored_; }
  /// The factory the projection makes its geometry in; null: the engine-wide factory.
  void SetGeoFactory(KyrGeoFactory* factory) { factory_ = factory; }
  KyrGeoFactory* GetGeoFactory() const { return factory_; }
  KyrCurve* GetCurve() const { return curve_; }
  KyrSurface* GetSurface() const { return surface_; }
  const KyrCrvLimits* GetCurveLimits() const { return curveLimits_; }
  const KyrMathDirection* GetDirection() const { return direction_; }
  int32_t GetMode() const { return mode_; }
  uint8_t GetKeepErrors() const { return keepErrors_; }
  /// Replaces the kept error by `error` (taken over; null: none).
  void SetKeptError(KyrError* error);
  /// Hands the kept error over (the caller owns it) and forgets it.
  KyrError* TakeKeptError();

  // ---- Solutions --------------------------------------------------------------------------------

  /// Turns the projection results into solutions on the face: each is relimited by the face,
  /// pieces farther than the maximum distance are dropped (mode 5, or mode 6 from the level on),
  /// intersection edges made only of missing intersections are dropped (from the level on), and
  /// the rest go to the output solutions. A kept piece marks the face cut.
  void ComputeSolutions();
  /// Converts the output entries of this pair into solutions of the edge and, when the coverage
  /// threshold is negative and the edge is not covered yet, subtracts them from `*limitsList`
  /// (created with the edge's limits when null): `covered` becomes 1 when nothing remains, and
  /// `coveredDistance` the coverage offset plus `maxSolutionDistance`. A kept error first makes
  /// the face project the edge itself, lowering `minDistance`.
  void CreateSolutions(double& minDistance, double& coveredDistance, double& maxSolutionDistance,
                       uint8_t& covered, KyrListPtrKyrCrvLimits** limitsList);
  /// Across the faces of one edge: a new edge resets the caller's state; otherwise, once, an
  /// edge distance strictly above a positive maximum distance records the edge among the far
  /// edges (when finite and both arrays are given).
  void GetResult(double& maximumDistance, double& secondDistance, uint8_t& projected,
                 KyrListPtrKyrCrvLimits** limitsList, uint8_t& recorded,
                 KyrSubdBoundingEdge*& lastEdge);
  /// Subtracts the ranges of the confused edges `solutions` from the records of `list`, raising
  /// `maxSolutionDistance` to their largest projection distance. TRUE (1) when the list ends
  /// empty, else FALSE (-1). A null solution or one that is not a confused edge raises 0x2000d.
  static int SubtractCoveredLimits(KyrSubdArrayOccurenceP* solutions, double& maxSolutionDistance,
                                   KyrListPtrKyrCrvLimits* list);

 private:
  // Keeps `error` in mode 6 or with the keep-errors flag (the first one; later ones are
  // flushed); answers false when it must be thrown on.
  bool KeepError(KyrError& error, bool stepOfSolutions);

  KyrSubdBoundingEdge* edge_ = nullptr;
  KyrSubdBoundingFace* face_ = nullptr;
  KyrCurve* curve_ = nullptr;
  KyrCrvLimits* curveLimits_ = nullptr;
  KyrSurface* surface_ = nullptr;
  KyrSurLimits* surfaceLimits_ = nullptr;
  KyrMathDirection* direction_ = nullptr;
  double maximumDistance_ = -1.0;
  int32_t mode_ = -1;
  uint8_t keepErrors_ = 0;
  uint8_t journalFlag_ = 0;
  KyrPairCacheHolder* cache_ = nullptr;
  KyrSubdArrayOccurenceP* outputSolutions_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrError* keptError_ = nullptr;
  void* environment_ = nullptr;
  int16_t configurationLevel_ = 0;
  uint8_t resultsReady_ = 0;
  KyrProjectionResultList* projectionResults_ = nullptr;
  KyrSubdArrayOccurenceP* solutions_ = nullptr;
  int32_t outputCount_ = 0;
  double edgeDistance_ = 0.0;
  KyrGeoFactory* factory_ = nullptr;
  uint8_t resultStored_ = 0;
  double coverageThreshold_ = -1.0;
  double coverageOffset_ = -1.0;
  KyrSubdArrayBoundingEdgeP* farEdges_ = nullptr;
  KyrSubdArrayReal* farDistances_ = nullptr;
};
