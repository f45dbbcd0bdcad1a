#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"
#include "KyrTopModify.h"

class KyrOrxArrayOfOrientedObjects;
class KyrSubdArrayOccurenceP;
class KyrVqEdge;
class KyrVqduplicateManager;

/// One mapping record of the in-place modification: an inside cell, its copy in the result body
/// (null until the body is copied), the group of objects found geometrically identical to it
/// (owned) and the occurrences to hand over (owned, null when none).
struct OrxFromInsideToExternal {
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
