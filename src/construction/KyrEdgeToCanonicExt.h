#pragma once

#include <cstdint>

#include "KyrCrvLimits.h"

class KyrCurve;
class KyrEdge;
class KyrGeoFactory;
class KyrMathCircle;
class KyrMathLine;
class KyrMathPlane;
class KyrMathPoint;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// The work of the edge-to-canonic operator (KyrEdgeToCanonic): it recognises whether the curve
/// of an edge is, within a tolerance, a line or a circle (or a curve of a requested type) and
/// keeps that curve with its limits as its result.
///
/// State: the software configuration (a reference held), the edge (may be null), the requested
/// type (1: any curve), the client tolerance and whether it was given, the run status (1 not
/// run, 0 success, 0x80004005 failure), the result curve, its limits and whether the extension
/// still owns it (an owned result is removed from its factory when dropped).
///
/// The recognition of an exact edge is the platform's curve-to-canonic operator on the edge's
/// curve between its two end points (KyrEdgeToCanonicExt_Run.cpp). The record streams are in
/// KyrEdgeToCanonicExt_Record.cpp. A polyhedral edge (on a KyrPolyhedralEdgeCurve) is recognised
/// by its underlying curve, else by the chord of its polyline.
class KyrEdgeToCanonicExt {
 public:
  /// Run status of a failed run.
  static constexpr int32_t kFailure = static_cast<int32_t>(0x80004005u);
  /// Run status before any run.
  static constexpr int32_t kNotRun = 1;
  /// The requested type that accepts every curve.
  static constexpr uint32_t kAnyType = 1;

  /// An extension on `edge` (may be null) with `configuration` (may be null; a reference is
  /// held): requested type 1, no tolerance, not run, no result.
  KyrEdgeToCanonicExt(KyrSoftwareConfiguration* configuration, KyrEdge* edge);
  KyrEdgeToCanonicExt(const KyrEdgeToCanonicExt&) = delete;
  KyrEdgeToCanonicExt& operator=(const KyrEdgeToCanonicExt&) = delete;
  /// Drops the result (see DropResult), deletes the scale manager and releases the configuration.
  ~KyrEdgeToCanonicExt();

  /// Drops the current result, then sets the edge (the extension can run again).
  void SetEdge(KyrEdge* edge);
  /// The edge, null when none.
  KyrEdge* GetEdge() const { return edge_; }
  /// Sets the type identifier of the wanted canonical curve (1: any curve).
  void SetRequestedType(uint32_t type) { requestedType_ = type; }
  /// The requested type.
  uint32_t GetRequestedType() const { return requestedType_; }
  /// Sets the client tolerance (model units) and marks it given.
  void SetTolerance(double tolerance);
  /// Whether a client tolerance was given.
  bool IsToleranceGiven() const { return toleranceGiven_ != 0; }
  /// The client tolerance, 0 until given.
  double GetTolerance() const { return tolerance_; }
  /// Gives the extension a scale manager, which it then owns: a new one replaces (and deletes)
  /// the former one; null only deletes it.
  void SetOrxNoxScaleManager(KyrOrxNoxScaleManager* manager);
  /// The scale manager, null when none was given.
  KyrOrxNoxScaleManager* GetOrxNoxScaleManager() const { return scaleManager_; }
  /// The configuration, null when none.
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  /// Sets the factory in which the recognition makes its curves (the operator's factory).
  void SetFactory(KyrGeoFactory* factory) { factory_ = factory; }
  /// The factory of the extension, null when none was set.
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// The run status: 1 not run, 0 success, 0x80004005 failure.
  int32_t GetStatus() const { return status_; }

  // KyrEdgeToCanonicExt_Run.cpp
  /// Runs once: answers 1 at once when already run; without edge the status becomes the
  /// failure and the answer is 1. Otherwise the exact run (RunExactOperator), or the polyhedral
  /// one for an edge of a polyhedral topology, decides: its answer 0 makes the status 0 (success,
  /// with or without result), any other the failure. A result found is owned by the extension
  /// until GetResult hands it over.
  int RunOperator();
  /// The run on an exact edge: the platform's curve-to-canonic operator (KyrCurveToCanonic) on
  /// the edge's curve between the edge's two points on it, in the extension's factory (the
  /// edge's when none was set), given the client tolerance and the requested type when they were
  /// set; its result and limits become the extension's. Answers 0, or 1 when the edge has no
  /// curve or end points, or when the platform raises a KyrError (flushed here; other errors go
  /// on). The platform operator is released in every case.
  int RunExactOperator();
  /// The run on an edge of a polyhedral topology: the curve-to-canonic operator on the polyline's
  /// underlying curve between the vertices' parameters on it (a result of another kind than
  /// requested is dropped); without a result, a line from the edge's start to its end when every
  /// inner point of the polyline lies within the tolerance of that chord (a request of another
  /// kind than a line seeks none). Answers 0, or 1 for an edge not on a polyline or a failed
  /// recognition of the underlying curve that no chord follows.
  int RunPolyOperator();

  /// The result curve, null when none; ownership passes to the caller.
  KyrCurve* GetResult();
  /// The same, and the result's limits copied into `limits` (untouched without result).
  KyrCurve* GetResult(KyrCrvLimits& limits);
  /// Whether the run succeeded and the result is a line (type 0x3500003).
  bool IsLinear() const;
  /// Whether the run succeeded and the result is a circle (type 0x3310004).
  bool IsCircular() const;
  // KyrEdgeToCanonicExt_Result.cpp: the queries with the result's mathematical form.
  /// Whether the run succeeded, the result is a line and its mathematical line, copied into
  /// `line` (KyrLine::GetMathLine).
  bool IsLinear(KyrMathLine& line) const;
  /// The same with the line's origin in `start` and the origin plus its direction times its scale
  /// in `end` (the line's points at parameters 0 and 1).
  bool IsLinear(KyrMathPoint& start, KyrMathPoint& end) const;
  /// Whether the run succeeded, the result is a circle and its mathematical circle, copied into
  /// `circle`.
  bool IsCircular(KyrMathCircle& circle) const;
  /// Whether the run succeeded and the result is a circle: its plane, radius and the start and
  /// end angles of the result limits (radians).
  bool IsCircular(KyrMathPlane& plane, double& radius, double& startAngle, double& endAngle) const;

  /// The input check: without edge "ERROR: Unknown input edge." and "\n" are written to `out`
  /// and the answer is 2; otherwise 0.
  int CheckInputExt(KyrOrxOutput& out) const;
  /// The output check: 2 when the run did not succeed, 0 without result; with a result, 0 when
  /// the three line queries agree with each other and the three circle queries too, 2 otherwise
  /// (KyrEdgeToCanonicExt_Result.cpp). Writes nothing.
  int CheckOutputExt(KyrOrxOutput& out) const;
  /// The input dump, each item followed by "\n": "OrxLevel\t\t: " and the configuration's level
  /// for the name " "; " _Edge = " with the edge's type name, "_" and its persistent tag, or
  /// " No input Edge"; the requested type ("No specific Requested Type", "Requested Type :
  /// KyrLine", "Requested Type : KyrPLine", "Requested Type : KyrCircle", "Requested Type :
  /// KyrPCircle" or "Specific Type is required = " and the number); "Tolerance value has been
  /// specified = " and the value, or "No tolerance value has been specified.". Without
  /// configuration the level line is left out.
  void DumpExt(KyrOrxOutput& out) const;
  /// The output dump, each item followed by "\n": without result "No Canonic has been detected
  /// "; with one, "Result Curve is a " with its class name, "  " and its tag, "Curve low  = " and
  /// "Curve high = " with the limits, then for a line "Linear curve, Start Point = " <start>
  /// ", End Point = " <end>, for a circle "Circular curve, Radius = " <radius> ", Start Angle = "
  /// <low> ", End Angle = " <high> ", Circle plane = " <centre> " " <normal>. Points and vectors
  /// are written "(x, y, z)" (KyrEdgeToCanonicExt_Result.cpp).
  void DumpOutputExt(KyrOrxOutput& out) const;
  /// The dump of a recorded output (read from `recorded` into the extension's factory):
  /// "Reference Curve is a " with its class name, "  " and its tag, "Curve low  = " and
  /// "Curve high = "; "No Canonic has been recorded " without result.
  void DumpOutputExt(KyrOrxStream& recorded, KyrOrxOutput& out) const;
  /// Writes the input record: "_ClientTol", "_TolValue" when given, "FilterGeoType", "NbEdges",
  /// the edge as the one object of a factory block ("Input KyrEdge"), the configuration record.
  void WriteInputExt(KyrOrxStream& stream) const;
  /// Writes the output record: "OutputStreamVersion" 1, "NbCanonicCurves", and with a result
  /// the curve as the one object of a factory block and its limits (low, high).
  void WriteOutputExt(KyrOrxStream& stream) const;
  /// Compares a recorded output with the computed one: false when the output check fails, on
  /// another output version (the version error on the standard output), or when the reference is
  /// a curve and the computed result is missing ("ERROR: No computed canonical cuve but expected
  /// as reference.") or not of the reference's type ("ERROR: Computed canonical curve has a
  /// different type from reference :" with both type names); true otherwise. Under a scale
  /// manager that scales, the reference is compared through its image.
  bool ValidateOutputExt(KyrOrxStream& recorded, KyrOrxOutput& out) const;

 private:
  /// Removes an owned result from its factory; clears the result, its ownership and the status.
  void DropResult();

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrEdge* edge_ = nullptr;
  uint32_t requestedType_ = kAnyType;
  double tolerance_ = 0.0;
  unsigned char toleranceGiven_ = 0;
  int32_t status_ = kNotRun;
  int32_t resultOwned_ = 0;
  KyrCurve* result_ = nullptr;
  KyrCrvLimits resultLimits_;
  KyrOrxNoxScaleManager* scaleManager_ = nullptr;
};
