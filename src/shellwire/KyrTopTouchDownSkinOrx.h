#pragma once

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdTypes.h"
#include "KyrTopTouchDownSkin.h"

class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;
class KyrSubdArrayBoundingFaceP;
class KyrVqBody;
class KyrVqShell;

/// The implementation of the touch-down of a skin. It keeps the engine occurrences the
/// touch-down created: until GetTouchDownWires handed them out as wires, the deletion of the
/// operator removes the edges they stand for from the factory. At most two runs. Impossible
/// states raise the engine internal error 0x2000d.
class KyrTopTouchDownSkinOrx : public KyrTopTouchDownSkin {
 public:
  /// The operator identifier, "TopTouchDownSkin".
  static constexpr const char* kOperatorId = "TopTouchDownSkin";

  /// The operator on the implementations of the four operands; the factory becomes the engine's
  /// current factory and the tolerance the default touch-down tolerance.
  KyrTopTouchDownSkinOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrVqBody* trimmingBody,
                         KyrVqShell* trimmingShell, KyrVqBody* skinBody, KyrVqShell* skinShell);
  ~KyrTopTouchDownSkinOrx() override;

  const char* GetOperatorId() const override { return kOperatorId; }
  bool IsRecordable() const override { return true; }

  void SetCoveredFaces(KyrListPtrKyrFace* faces) override;
  void SetTolerance(double tolerance) override;
  bool SetNoGeometricProjection(bool on) override;
  bool SetReportOfEdges(bool on) override;
  void Dump(KyrOrxOutput& out) override;
  void GetReportOfEdges(KyrListPtrKyrEdge& edges, KyrRawColldouble& values) override;
  double GetTolerance(double& tolerance) override;
  void GetTouchDownWires(int& count, KyrEdge**& edges, int*& counts) override;
  bool IsFullyTouchDown() override;

  /// The run: the engine touch-down of the skin shell on the trimming shell.
  int RunOperator();

  /// Declares, as uncopied inputs (both bodies given), the skin body, the trimming body, the two
  /// shells and the covered faces (a covered face without cell: engine internal error), then the
  /// base's.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The run's own result (null when none) and journal become the operator's; success (0)
  /// without further check.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The run's own result when it has a domain (else none) and its journal become the
  /// operator's, then the common validation.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The common output section with a result without any domain written as none; the
  /// operator's result and journal are left as they were.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common section, then "iVersion" 1, the flags, the tolerance and the number of covered
  /// faces.
  void WriteInput(KyrOrxStream& stream) override;

  // Reading for tests.
  /// The occurrences the touch-down created and kept.
  KyrSubdArrayOccurenceP& GetOccurrences() { return _Occurrences; }
  /// The touch-down records.
  KyrSubdArrayTouchDownDataP& GetTouchDownRecords() { return _TouchDownRecords; }
  /// The number of completed runs.
  int GetRunCount() const { return _RunCount; }
  /// The number of covered faces.
  int GetNbCoveredFaces() const;
  /// Whether the no-geometric-projection and report-of-edges options are on.
  bool GetNoGeometricProjection() const { return _NoGeometricProjection == KyrSubdBooleanTrue; }
  bool GetReportOfEdgesOption() const { return _ReportOfEdges == KyrSubdBooleanTrue; }
  /// Removes the dead occurrences (and, when the arrays run in step, their records).
  void CompactOccurrences();

 private:
  // Installs the own result (none without a domain when `withDomainsOnly`) and the own journal:
  // duplicated into the operator's journal when both exist, else the own one in its place.
  void InstallOwnOutput(bool withDomainsOnly);
  // Deletes the own journal, first taking it back from the operator when it was installed.
  void DeleteOwnJournal();

  KyrSubdBoolean _FullyTouchDown = KyrSubdBooleanFalse;
  KyrSubdBoolean _NoGeometricProjection = KyrSubdBooleanFalse;
  KyrSubdBoolean _ReportOfEdges = KyrSubdBooleanFalse;
  double _Tolerance = 0.0;
  KyrVqBody* _TrimmingBody = nullptr;
  KyrVqBody* _SkinBody = nullptr;
  KyrVqShell* _TrimmingShell = nullptr;
  KyrVqShell* _SkinShell = nullptr;
  KyrSubdArrayTouchDownDataP _TouchDownRecords;
  KyrSubdArrayOccurenceP _Occurrences;
  KyrSubdArrayBoundingFaceP* _CoveredFaces = nullptr;
  int _WiresHandedOut = -1;
  KyrVqBody* _ResultBody = nullptr;
  KyrOrxJournalList* _Journal = nullptr;
  int _RunCount = 0;
};
