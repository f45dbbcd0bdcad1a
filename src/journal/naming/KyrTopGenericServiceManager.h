#pragma once

#include "KyrListTypes.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopMultiResult.h"

class KyrBody;
class KyrCell;
class KyrExtTopGenericServiceManager;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The operator through which a generic-naming question runs while operators are recorded, so
/// that the question and its answer are written for replay like any other operator. Each
/// service's work and result live in its extension (a KyrExtTopGenericServiceManager), which
/// the manager owns through its operator base. The creators answer a new manager owned by the
/// caller, or null (after a null report) when the factory, the data, the body or the service's
/// own input is missing. The result queries, the identifier and the definition of inputs and
/// outputs forward to the extension; the run goes through the extension as for any operator.
class KyrTopGenericServiceManager : public KyrTopMultiResult {
 public:
  /// Whether a question runs through the manager: only while the replay recorder records, when
  /// one of its comma-separated keep names begins with "GenService", "CellNeighbours",
  /// "VertexBoundedCells" or "CommonEdges", else when "TopGenericServiceManager_ForceOp" is set
  /// (read once).
  static bool IsRecordModeON();

  static KyrTopGenericServiceManager* Create_CellNeighboursManager(
      KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, const KyrListPtrKyrCell& cells,
      const KyrRawCollKyrLONG32* orientations, short mode);
  static KyrTopGenericServiceManager* Create_CommonEdges(KyrGeoFactory* factory,
                                                         const KyrTopData* data, KyrBody* body,
                                                         const KyrListPtrListPOfKyrTopology& lists);
  static KyrTopGenericServiceManager* Create_ExpCellsForRepManager(KyrGeoFactory* factory,
                                                                   const KyrTopData* data,
                                                                   KyrBody* body,
                                                                   KyrListPtrKyrCell& cells,
                                                                   short first, short second);
  static KyrTopGenericServiceManager* Create_GrpCellsManager(KyrGeoFactory* factory,
                                                             const KyrTopData* data, KyrBody* body,
                                                             const KyrListPtrKyrCell& cells,
                                                             unsigned char nonManifold,
                                                             unsigned char imprint);
  static KyrTopGenericServiceManager* Create_IsCandForRepManager(KyrGeoFactory* factory,
                                                                 const KyrTopData* data,
                                                                 KyrBody* body, KyrCell* cell,
                                                                 short mode);
  static KyrTopGenericServiceManager* Create_SelectEdgesFromFacesManager(
      KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
      unsigned char first, unsigned char second);
  static KyrTopGenericServiceManager* Create_VertexBoundedCells(KyrGeoFactory* factory,
                                                                const KyrTopData* data,
                                                                KyrBody* body, KyrCell* vertex);
  /// A manager for an extension read back from a record.
  static KyrTopGenericServiceManager* Create(KyrExtTopGenericServiceManager* extension);

  void GetResult_CellNeighbours(KyrListPtrKyrCell& cells, KyrRawCollKyrLONG32& orientations,
                                unsigned char& unsure);
  void GetResult_CommonEdges(KyrListPtrKyrIPGMTopGNCommonEdgeData& data);
  void GetResult_GrpCells(KyrListPtrKyrCell& cells, KyrRawCollKyrLONG32& sizes);
  unsigned char GetResult_IsCanForRep();
  void GetResult_SelectEdgesFromFaces(KyrListPtrKyrCell& cells);
  void GetResult_VertexBoundedCells(KyrListPtrKyrOrxBoundedCellGroup& groups);

  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  const char* GetOperatorId() const override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// Writes the question through the extension: the common record of an input, then the
  /// service's own record, which the service's loader reads back.
  void WriteInput(KyrOrxStream& stream) override;
  /// Writes the output half: the common part of an output (the operator's), then the
  /// service's result bodies (KyrExtTopGenericServiceManager::WriteTopOutputExt).
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// Reads the output half written by WriteTopOutput: the reference of the common part, then
  /// the recorded result bodies into the extension's stream data.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The service's validation (KyrExtTopGenericServiceManager::ValidateTopOutputExt); false
  /// after a null report without extension.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The dump of the operator's results, then the service's own dump of its answer.
  void DumpOutput(KyrOrxOutput& out) override;
  /// The extension (made by the operator base when missing).
  KyrExtTopGenericServiceManager* GetExtensible();

 private:
  KyrTopGenericServiceManager(KyrGeoFactory* factory, const KyrTopData* data,
                              KyrExtTopGenericServiceManager* extension);
};
