#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopModify.h"

class KyrCurve;
class KyrOrxArrayOfOrientedObjects;
class KyrSubdArrayOccurenceP;
class KyrVqEdge;
class KyrVqduplicateManager;

/// One mapping record of the in-place modification: an inside cell, its copy in the result body
/// (null until the body is copied), the group of objects found geometrically identical to it
/// (owned) and the occurrences to hand over (owned, null when none).
struct OrxFromInsideToExternal {
  KYR_DECLARE_POOL();
  OrxFromInsideToExternal(KyrCell* inside, KyrOrxArrayOfOrientedObjects* group)
      : insideCell(inside), group(group) {}
  ~OrxFromInsideToExternal();
  OrxFromInsideToExternal(const OrxFromInsideToExternal&) = delete;
  OrxFromInsideToExternal& operator=(const OrxFromInsideToExternal&) = delete;

  KyrCell* insideCell = nullptr;
  KyrCell* copy = nullptr;
  KyrOrxArrayOfOrientedObjects* group = nullptr;
  KyrSubdArrayOccurenceP* occurrences = nullptr;
};

/// The implementation of the in-place modification (see KyrTopModify). The run driver reaches
/// RunOperator through the operator's own extension. The run maps the external
/// cells onto the inside body; when nothing needs mapping the result is the inside body itself.
/// A result the caller never takes is removed from the factory with the operator, unless it is
/// the inside body.
class KyrVqTopModify : public KyrTopModify {
 public:
  KyrVqTopModify(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* inside,
                 unsigned int vertexMapType);
  ~KyrVqTopModify() override;
  KyrVqTopModify(const KyrVqTopModify&) = delete;
  KyrVqTopModify& operator=(const KyrVqTopModify&) = delete;

  // Record members: the common record of the operator base.
  bool IsRecordable() const override { return true; }
  /// The common dump, then " inputCopyBody : " and the inside body's persistent tag.
  void Dump(KyrOrxOutput& out) override;
  int CheckInput(KyrOrxOutput& out) override;
  int CheckOutput(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxOutput& out) override;
  /// The common record, then "iVersion" (1) and "VertexMapType".
  void WriteInput(KyrOrxStream& stream) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The output record and its validation: those of the operator base.
  void WriteOutput(KyrOrxStream& stream) { WriteTopOutput(stream); }
  bool ValidateOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
    return ValidateTopOutput(reference, out);
  }

  /// The work of the run (called by the run driver through the operator's extension); answers 0.
  int RunOperator();
  /// Null report and null when there is no result body (and the operator was never replayed);
  /// otherwise marks the result taken and answers it.
  KyrBody* GetResult() override;

  /// A null topology, or one already inside the inside body, is a null report; it is appended
  /// in every case.
  void AddExternalTopology(KyrTopology* topology) override;
  /// A null body, or the inside body itself, is a null report; it is appended in every case.
  void AddExternalBody(KyrBody* body) override;
  KyrCell* GetInsideCell(KyrCell* cell) override;

  KyrBody* GetInsideBody() const { return inside_; }
  unsigned int GetVertexMapType() const { return vertexMapType_; }
  const KyrListPtrKyrBody& GetExternalBodies() const { return externalBodies_; }
  const KyrListPtrKyrTopology& GetExternalTopologies() const { return externalTopologies_; }
  bool IsResultTaken() const { return resultTaken_ != 0; }
  /// The mapping record of `inside`, null when none.
  OrxFromInsideToExternal* FindRecord(const KyrCell* inside) const;
  int GetNbRecords() const { return static_cast<int>(order_.size()); }
  /// The mapping records made from `groups` (each of geometrically identical objects; taken
  /// over: a group becomes its record's or is deleted): the edge groups first, then the vertex
  /// groups, each mapped on its one inside cell; `levels` are the configuration's level of
  /// "KyrVqTopModify::NeedMapping". The external topologies that no group holds are written as
  /// "INPUT ERROR" lines on the output stream.
  void MapGroups(std::vector<KyrOrxArrayOfOrientedObjects*>& groups, int level);
  /// The duplicate manager of the run, null before the body is copied.
  KyrVqduplicateManager* GetDuplicateManager() const { return duplicateManager_; }

  /// The tolerances of one merge of the edge update: the gap so far and the adjusted tolerance,
  /// which the distances `distances` between the container edge's end points and the occurrence
  /// edge's raise (a distance d above the adjusted tolerance makes it d + resolution, and the
  /// gap at least that), then the maximal gap of the current edge curve `edgeCurveGap` (above
  /// the gap, it becomes the gap times 1 + resolution / 10). Answers the merge tolerance: the
  /// gap with `maxGap`, the adjusted tolerance otherwise.
  struct MergeTolerances {
    double gap = 0.0;
    double adjusted = 0.0;
  };
  static double ComputeMergeTolerance(MergeTolerances& tolerances,
                                      const std::vector<double>& distances, double edgeCurveGap,
                                      double resolution, bool maxGap);
  /// Whether the end points of an occurrence edge keep their order on the target edge: the pair
  /// (the occurrence's orientation against its class, the target's geometry orientation) is
  /// (1, 1) or (-1, -1). (1, -1) and (-1, 1) swap them; any other pair is a null report and
  /// swaps them too.
  static bool KeepsEndOrder(int oriVsClass, int geometryOrientation);
  /// The pairs (curve, parameter) of a new point on edge curve: those of `present` first, each
  /// curve once, then one per curve of `others` that is not there yet, at most 16 in all.
  static int CollectPairs(const std::vector<std::pair<KyrCurve*, KyrCrvParam>>& present,
                          const std::vector<std::pair<KyrCurve*, KyrCrvParam>>& others,
                          KyrCurve** curves, KyrCrvParam* params);

 private:
  struct AddressHash {
    std::size_t operator()(const KyrCell* p) const { return reinterpret_cast<uintptr_t>(p) / 8; }
  };

  /// Steps of the run: the mapping records, the occurrences to hand over (the cells to map), the
  /// copy of the inside body, the associations, the replacement of the occurrences by their
  /// copies, and the update of a vertex or edge target.
  void NeedMapping();
  void CollectOccurrences(KyrListPtrKyrCell& cellsToMap);
  void CopyInsideBody(const KyrListPtrKyrCell& cellsToMap);
  void AddAssociations();
  void ReplaceByCopies();
  void InjectionMiseAJourVertex(OrxFromInsideToExternal& record, KyrCell* target);
  void InjectionMiseAJourEdge(OrxFromInsideToExternal& record, KyrVqEdge* target);
  /// Adds `record` to the table (made on first need).
  void AddRecord(OrxFromInsideToExternal* record);
  /// The groups of geometrically identical objects among the inside body and the external
  /// topologies, from the geometrical mapping operator (appended to `groups`, owned by the
  /// caller).
  void ComputeGroups(std::vector<KyrOrxArrayOfOrientedObjects*>& groups);
  /// The debug switch "TopModifyCheck": distance checks and traces of the updates.
  static bool IsCheckOn();

  KyrBody* inside_ = nullptr;
  KyrBody* result_ = nullptr;
  unsigned char resultTaken_ = 0;
  // The mapping table: records by inside cell, and their order of insertion (the table order).
  std::unordered_map<const KyrCell*, OrxFromInsideToExternal*, AddressHash>* table_ = nullptr;
  std::vector<OrxFromInsideToExternal*> order_;
  unsigned int vertexMapType_ = 1;
  KyrListPtrKyrBody externalBodies_;
  KyrListPtrKyrTopology externalTopologies_;
  KyrVqduplicateManager* duplicateManager_ = nullptr;
  bool replayed_ = false;
};
