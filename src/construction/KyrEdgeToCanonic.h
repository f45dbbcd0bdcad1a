#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KyrOrxOperator.h"

class KyrCrvLimits;
class KyrCurve;
class KyrEdge;
class KyrEdgeToCanonicExt;
class KyrExtGeoOperator;
class KyrGeoFactory;
class KyrMathCircle;
class KyrMathLine;
class KyrMathPlane;
class KyrMathPoint;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;

/// The operator that turns the curve of an edge into a canonical curve (a line or a circle, or a
/// curve of a requested type) within a tolerance. Its work is done by its extension
/// (KyrEdgeToCanonicExt), which it owns; its queries forward to the extension. Made by
/// KyrCreateEdgeToCanonic. Run failures are reported by the status (0x80004005), not thrown.
class KyrEdgeToCanonic : public KyrOrxOperator {
 public:
  /// An operator on `factory` (not owned) whose work `extension` does (owned), with
  /// `configuration` attached (may be null; a reference is held).
  KyrEdgeToCanonic(KyrGeoFactory* factory, std::unique_ptr<KyrEdgeToCanonicExt> extension,
                   KyrSoftwareConfiguration* configuration);
  ~KyrEdgeToCanonic() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The operator identifier "KyrEdgeToCanonic", made when the library is loaded.
  const char* GetOperatorId() const override;

  /// Runs the extension (KyrEdgeToCanonicExt::RunOperator) and answers its answer.
  int Run();
  /// See KyrEdgeToCanonicExt::SetEdge.
  void SetEdge(KyrEdge* edge);
  /// See KyrEdgeToCanonicExt::SetRequestedType.
  void SetRequestedType(unsigned int type);
  /// See KyrEdgeToCanonicExt::SetTolerance.
  void SetTolerance(double tolerance);
  /// See KyrEdgeToCanonicExt::SetOrxNoxScaleManager.
  void SetOrxNoxScaleManager(KyrOrxNoxScaleManager* manager);
  /// The result curve, ownership passing to the caller; null when none.
  KyrCurve* GetResult();
  /// The same, with the result's limits.
  KyrCurve* GetResult(KyrCrvLimits& limits);
  /// Whether the run succeeded and the result is a line.
  bool IsLinear() const;
  /// Whether the run succeeded and the result is a circle.
  bool IsCircular() const;
  // KyrEdgeToCanonic_Queries.cpp: the queries with the result's mathematical form.
  /// See KyrEdgeToCanonicExt::IsLinear(KyrMathLine&).
  bool IsLinear(KyrMathLine& line) const;
  /// See KyrEdgeToCanonicExt::IsLinear(KyrMathPoint&, KyrMathPoint&).
  bool IsLinear(KyrMathPoint& start, KyrMathPoint& end) const;
  /// See KyrEdgeToCanonicExt::IsCircular(KyrMathCircle&).
  bool IsCircular(KyrMathCircle& circle) const;
  /// See KyrEdgeToCanonicExt::IsCircular(KyrMathPlane&, double&, double&, double&).
  bool IsCircular(KyrMathPlane& plane, double& radius, double& startAngle, double& endAngle) const;
  /// The extension.
  KyrEdgeToCanonicExt& GetExtension() const { return *extension_; }
  /// The factory of the operator.
  KyrGeoFactory* GetFactory() const { return factory_; }

  // KyrEdgeToCanonicExt_Record.cpp: the record.
  /// The operator is recordable.
  bool IsRecordable() const override { return true; }
  /// Writes the input half of the record: a header block with the run-time level and the
  /// stream version (both 1), then the extension's input (KyrEdgeToCanonicExt::WriteInputExt).
  void WriteInput(KyrOrxStream& stream);
  /// Writes the output half (KyrEdgeToCanonicExt::WriteOutputExt).
  void WriteOutput(KyrOrxStream& stream);
  /// Keeps the rest of `stream` (the recorded output half) as it stands.
  void ReadOutput(KyrOrxStream& stream);
  /// Whether a recorded output was read.
  bool HasRecordedOutput() const { return hasRecordedOutput_; }
  /// Validates the run against the recorded output (KyrEdgeToCanonicExt::ValidateOutputExt);
  /// false without recorded output.
  bool ValidateOutput(KyrOrxOutput& out);
  /// Dumps the recorded output (KyrEdgeToCanonicExt::DumpOutputExt); nothing without one.
  void DumpRecordedOutput(KyrOrxOutput& out);

 protected:
  /// The extension of the platform's run driver: its run is the extension's RunOperator.
  KyrExtGeoOperator* CreateExtensible() override;

 private:
  KyrGeoFactory* factory_;
  std::unique_ptr<KyrEdgeToCanonicExt> extension_;
  std::vector<uint8_t> recordedOutput_;
  bool hasRecordedOutput_ = false;
};

/// Makes the edge-to-canonic operator on `edge` in `factory`. Null factory: null. Without
/// `configuration` the platform's default configuration is used (released before returning; the
/// operator keeps its own reference). With `skill` 0 the operator is run at once; any other
/// value returns it unrun. The caller releases the operator.
KyrEdgeToCanonic* KyrCreateEdgeToCanonic(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                         int skill);

/// The replay loader of the operator, registered as the geometric loader of "KyrEdgeToCanonic"
/// (KyrOrxReplayLoaders::RegisterGeometric; plain name "KyrLoadKyrEdgeToCanonic"). A run-time level or stream version other
/// than 1 writes "Error: LevelOfRuntime (<level>) and VersionOfStream (<version>) don't match
/// expected values." and "\n" on the standard output and answers null. Otherwise reads the input
/// record (tolerance, requested type, the edge into the factory of the replay attached to the
/// stream, the configuration) and answers the operator, unrun, with a scale manager; null (with
/// a reason on the error output) without replay, without edge or without factory holding it.
/// Damaged data are stream errors.
extern "C" KyrOrxOperator* KyrLoadKyrEdgeToCanonic(KyrOrxStream* stream, int level, int version);
