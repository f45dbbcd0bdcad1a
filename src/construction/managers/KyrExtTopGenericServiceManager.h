#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrExtTopMultiResult.h"
#include "KyrListTypes.h"
#include "KyrRawCollKyrLONG32.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;
class KyrTopData;
class KyrVqBody;

/// What a loaded question keeps of its record: the reference bodies and journals read back, the
/// version of the record that was read and the version this code writes.
class KyrTopStreamData {
 public:
  KyrTopStreamData(short streamLevel, short maxStreamLevel)
      : streamLevel_(streamLevel), maxStreamLevel_(maxStreamLevel) {}
  short GetStreamLevel() const { return streamLevel_; }
  short GetMaxStreamLevel() const { return maxStreamLevel_; }
  KyrListPtrKyrBody& GetResultBodies() { return resultBodies_; }
  KyrListPtrKyrOrxJournal& GetJournals() { return journals_; }

 private:
  KyrListPtrKyrBody resultBodies_;
  KyrListPtrKyrOrxJournal journals_;
  short streamLevel_ = 0;
  short maxStreamLevel_ = 0;
};

/// The common extension of the generic naming services (cell neighbours, common edges, groups
/// of cells ...), which run as operators of several results: the engine factory and the
/// configuration level the services read, the service's operator identifier, the bodies the
/// service fills, and an object of the service's own that the extension owns.
class KyrExtTopGenericServiceManager : public KyrExtTopMultiResult {
 public:
  /// The base of the objects a service hands to its extension to own.
  class ServiceObject {
   public:
    virtual ~ServiceObject() = default;
  };

  /// An extension on `factory` (null allowed: no engine factory) with a copy of `data` (null
  /// allowed: level -1) and the operator identifier `identifier`, about `body` (null allowed).
  KyrExtTopGenericServiceManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier, KyrBody* body = nullptr);
  /// Deletes the owned service object and the stream data.
  ~KyrExtTopGenericServiceManager() override;

  /// The factory the given factory designates for engine work, null without factory.
  KyrGeoFactory* GetEngineFactory() const { return engineFactory_; }
  /// The configuration's level for the empty name, -1 without topological data.
  short GetLevel() const { return level_; }
  /// The service's operator identifier.
  const char* GetServiceOperatorId() const { return identifier_; }
  /// The bodies of the service.
  KyrListPtrKyrBody& GetBodies() { return bodies_; }
  /// Gives the extension an object to own (the previous one is deleted).
  void SetServiceObject(std::unique_ptr<ServiceObject> object) { serviceObject_ = std::move(object); }
  ServiceObject* GetServiceObject() const { return serviceObject_.get(); }

  /// The body the question is about.
  KyrBody* GetContextBody() const { return contextBody_; }
  void SetContextBody(KyrBody* body) { contextBody_ = body; }
  /// Whether the service has run.
  bool IsComputed() const { return computed_ != 0; }
  /// The stream data of a loaded question, null until created.
  KyrTopStreamData* GetStreamData() const { return streamData_.get(); }

  /// The check every service runs first: the context body must exist, have an implementation
  /// and be an exact topology. Answers its implementation, or null after a null report.
  KyrVqBody* CheckContextBody();
  /// Writes the service's own record (the question's inputs); each service has its own.
  virtual void WriteServiceInput(KyrOrxStream& stream) = 0;
  /// Reads the record written by WriteServiceInput, then creates the stream data with the
  /// version read; each service has its own.
  virtual void ReadServiceInput(KyrOrxStream& stream) = 0;
  /// Makes the stream data with the version read and the version this service writes; a second
  /// creation is a null report and keeps the first. Each service says which version it writes.
  virtual void CreateStreamData(short streamLevel, short maxStreamLevel) = 0;

  /// A question needs nothing before its run.
  bool BeforeRun(int, int) override { return true; }
  void AfterRun(int, int, int) override {}
  /// Declares the context body as an input not copied, marks the inputs and outputs fully
  /// defined, then the results of the multi-result part.
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// The service's operator identifier.
  const char* GetOperatorId() const override { return identifier_; }
  /// Writes "Operator ID: " and the identifier, then the stream levels (0 without stream data),
  /// the Orx level and the context body ("B_" and its tag, or "NULL"), one per line. Each
  /// service then writes its inputs.
  virtual void DumpExt(KyrOrxOutput& out);

  /// Whether result bodies are compared with the references by tags only.
  void SetTagsOnlyMapping(bool on) { tagsOnly_ = on ? 1 : 0; }
  /// The result bodies of the service against the reference bodies of the stream data: equal
  /// numbers, then each result mapped onto its reference within the factory resolution, or,
  /// by tags only (SetTagsOnlyMapping, or "GenService_BM_LightMode" set to other than 0, read
  /// once), each reference tag looked for among the results (a missing one is only written to
  /// the status output). Writes the verdict to `out` and to the status output. Answers 1 on
  /// success, 0 on failure; a missing factory or stream data is a null report and fails.
  int ValidateBodyMapping(KyrOrxOutput& out);

  /// Writes the question: the common record of an input (KyrExtTopOperator::WriteInput), then a
  /// header of version 1 holding the service record.
  void WriteInput(KyrOrxStream& stream) override;
  /// Reads the header written after the common record and the service record inside it; the
  /// header is closed on every path.
  void ReadQuestion(KyrOrxStream& stream);
  /// The service extension of loader code `code` (1 group cells, 2 expected cells, 3 is
  /// candidate, 4 cell neighbours, 5 select edges, 6 vertex-bounded cells, 7 common edges) in
  /// its loading form; null after a null report for a code outside 1 to 7.
  static KyrExtTopGenericServiceManager* CreateForLoading(int code, KyrGeoFactory* factory,
                                                          const KyrTopData* data, KyrBody* body);

  // Result bodies and the output half of a record (KyrExtTopGenericServiceManager_Output.cpp).
  /// Turns the service's answer into result bodies, once: nothing when result bodies exist
  /// already. The common-edges service has none.
  void MakeResultBodies();
  /// Whether the result bodies were made.
  bool HasResultBodies() const { return resultBodiesMade_; }
  /// Makes the result bodies and answers 0 (a success of the output check); services with a
  /// check of their own override it.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The output half after the common part of an output (written by the operator): the result
  /// bodies (made first) as a list of linked objects "ResultBodies" inside a factory block of
  /// the extension's factory. The list is written also when it is empty.
  virtual void WriteTopOutputExt(KyrOrxStream& stream);
  /// Reads the block written by WriteTopOutputExt into the factory of `check` (the reference
  /// read from the common part): each object must be a body (others are a null report) and
  /// goes to the stream data's reference bodies (without stream data, a null report and the
  /// bodies are dropped). Answers `check`. The block is closed on every path.
  virtual KyrTopCheckJournal* ReadTopOutputExt(KyrOrxStream& stream, KyrTopCheckJournal* check);
  /// Writes the service's answer after a run; nothing in this base (the answer of most services
  /// is shown by their result bodies).
  virtual void DumpOutputExt(KyrOrxOutput& out);
  /// Makes the result bodies, then maps them onto the reference bodies (ValidateBodyMapping).
  /// Answers true on success.
  virtual bool ValidateTopOutputExt(KyrTopCheckJournal* check, KyrOrxOutput& out);

  // The answers, one getter per service; each service fills its own, the others make a null
  // report and give nothing.
  virtual void GetResult_GrpCells(KyrListPtrKyrCell& cells, KyrRawCollKyrLONG32& sizes);
  virtual unsigned char GetResult_IsCandForRep();
  virtual void GetResult_CellNeighbours(KyrListPtrKyrCell& cells, KyrRawCollKyrLONG32& sizes,
                                        unsigned char& unstable);
  virtual void GetResult_SelectEdgesFromFaces(KyrListPtrKyrCell& edges);
  virtual void GetResult_VertexBoundedCells(KyrListPtrKyrOrxBoundedCellGroup& groups);
  virtual void GetResult_CommonEdges(KyrListPtrKyrIPGMTopGNCommonEdgeData& data);

 protected:
  /// The result bodies of the answer (MakeResultBodies calls it once); nothing in this base.
  virtual void BuildResultBodies() {}
  /// Appends to the result bodies a body made of `cells` by the create-domains tool on the
  /// extension's factory (every orientation free), named `name` (none when empty), completed,
  /// with an empty journal of its own, and answers it. An empty list makes nothing; a body that
  /// cannot be made is a null report. Both answer null.
  KyrBody* AddResultBody(const KyrListPtrKyrCell& cells, const char* name = "");
  /// The type-and-tag label of each cell ("V_", "E_", "F_" or "C_" and its tag), each after a
  /// "_" (TopoDebugTools::DumpCell_TypeAndTag).
  static std::string CellLabels(const KyrListPtrKyrCell& cells);
  /// "Result_", the 1-based `index` and "_" when `index` is positive, then the label of `cell`.
  static std::string ResultName(int index, KyrCell* cell);
  /// Gives the result bodies and the cells of `groups` (one per body, in order) graded debug
  /// colours from 0 towards 1 in steps of one over their number (TopoDebugTools::GradualPutColor).
  static void ColourGraded(const std::vector<std::pair<KyrBody*, KyrListPtrKyrCell>>& groups);
  /// Marks the service as run.
  void SetComputed() { computed_ = 1; }
  /// Makes the stream data when none exist yet (null report otherwise).
  void MakeStreamData(short streamLevel, short maxStreamLevel);

  /// Writes `title`, then a blank and the type and tag of each cell, or " NULL" for an empty
  /// list, and a line end.
  static void DumpCells(KyrOrxOutput& out, const char* title, const KyrListPtrKyrIOrxObject& cells);
  /// "TRUE" or "FALSE".
  static const char* TrueOrFalse(unsigned char value) { return value ? "TRUE" : "FALSE"; }

  // The record shared by the services that ask about a list of cells under two options: the
  // non-null cells as a list of linked objects inside a factory block of the extension's
  // factory, and the text of a switch that overrides the two options when a record is loaded.
  void WriteCellsInFactory(KyrOrxStream& stream, const KyrListPtrKyrIOrxObject& cells);
  /// Appends the cells read to `cells` (objects that are not cells are left out with a null
  /// report); the factory block is closed on every path.
  void ReadCellsInFactory(KyrOrxStream& stream, KyrListPtrKyrCell& cells);
  /// Overrides `nonManifold` and `imprint` from the fields "considerNonManifold=" and
  /// "considerImprint=" of `text` (each up to the next comma, read as a number: the option is
  /// whether it is not 0). A null text or a missing field changes nothing.
  static void OverrideOptions(const char* text, unsigned char& nonManifold, unsigned char& imprint);

 private:
  std::unique_ptr<KyrTopStreamData> streamData_;
  unsigned char mappingOption_ = 0;
  unsigned char tagsOnly_ = 0;
  KyrBody* contextBody_ = nullptr;
  unsigned char computed_ = 0;
  std::unique_ptr<ServiceObject> serviceObject_;
  KyrGeoFactory* engineFactory_ = nullptr;
  short level_ = -1;
  const char* identifier_ = nullptr;
  KyrListPtrKyrBody bodies_;
  KyrListPtrKyrOrxJournal journals_;
  bool resultBodiesMade_ = false;
};
