#pragma once

#include <memory>
#include <vector>

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"

/// The extension of the common-edges service: for lists of faces of the context body, one
/// record per common edge (KyrTopGN_ComputeCommonEdges). It owns copies of the lists asked
/// about and one reference to each record it computed or read as reference.
class KyrExtTopCommonEdgesManager : public KyrExtTopGenericServiceManager {
 public:
  /// The version of the record this service writes.
  static constexpr short kRecordVersion = 1;

  /// An extension with no list (the loading form).
  KyrExtTopCommonEdgesManager(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body);
  /// An extension asked about copies of `lists` (null lists kept as null).
  KyrExtTopCommonEdgesManager(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                              const KyrListPtrListPOfKyrTopology& lists);
  /// Releases the records and deletes the lists.
  ~KyrExtTopCommonEdgesManager() override;

  /// The lists asked about, null entries for null lists.
  const KyrListPtrListPOfKyrTopology& GetInputLists() const { return inputLists_; }
  const KyrListPtrKyrIPGMTopGNCommonEdgeData& GetResultData() const { return resultData_; }

  /// The context body's check, then the computation; an error of the platform's family is
  /// flushed and fails the run. Answers 1 when the computation failed, else 0.
  int RunOperator() override;
  /// Replaces the content of `data` with the records computed, each with a reference of its
  /// own for the caller.
  void GetResult_CommonEdges(KyrListPtrKyrIPGMTopGNCommonEdgeData& data) override;
  /// The base dump, then each list as "InputTopology#n".
  void DumpExt(KyrOrxOutput& out) override;
  /// The version, then inside a factory block the number of lists, the size of each (-1 for a
  /// null list) and the non-null topologies of each non-null list.
  void WriteServiceInput(KyrOrxStream& stream) override;
  /// Version 1 is read, any other is a null report that reads nothing more. A list whose size
  /// is negative adds no list; counts larger than the bytes left raise the stream's count error.
  void ReadServiceInput(KyrOrxStream& stream) override;
  void CreateStreamData(short streamLevel, short maxStreamLevel) override;
  /// A banner "Result CommonEdgeData List  " between lines of hashes, then the records.
  void DumpOutputExt(KyrOrxOutput& out) override;

 private:
  void AddList(const KyrListPtrKyrTopology* list);
  void ReleaseResults();

  std::vector<std::unique_ptr<KyrListPtrKyrTopology>> ownedLists_;
  KyrListPtrListPOfKyrTopology inputLists_;
  KyrListPtrKyrIPGMTopGNCommonEdgeData resultData_;
};
