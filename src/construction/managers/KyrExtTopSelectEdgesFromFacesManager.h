#pragma once

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"

/// The extension of the service that selects the edges bordering faces: the input faces under
/// two options (grouping across non-manifold edges, refusing imprinted ones) and the edges
/// selected.
class KyrExtTopSelectEdgesFromFacesManager : public KyrExtTopGenericServiceManager {
 public:
  /// The version of the record this service writes.
  static constexpr short kRecordVersion = 1;

  /// An extension with no faces (the loading form).
  KyrExtTopSelectEdgesFromFacesManager(KyrGeoFactory* factory, const KyrTopData* data,
                                       const char* identifier, KyrBody* body = nullptr);
  /// An extension asked for the edges of copies of `faces` of `body`.
  KyrExtTopSelectEdgesFromFacesManager(KyrGeoFactory* factory, const KyrTopData* data,
                                       const char* identifier, KyrBody* body,
                                       const KyrListPtrKyrFace& faces, unsigned char nonManifold,
                                       unsigned char imprint);

  const KyrListPtrKyrFace& GetInputFaces() const { return inputFaces_; }
  unsigned char GetConsiderNonManifold() const { return nonManifold_; }
  unsigned char GetConsiderImprint() const { return imprint_; }

  /// The context body's check, then the edge-selection kernel of its implementation. Answers 0.
  int RunOperator() override;
  /// Appends the selected edges.
  void GetResult_SelectEdgesFromFaces(KyrListPtrKyrCell& edges) override;
  /// The base dump, then the inputs.
  void DumpExt(KyrOrxOutput& out) override;
  void WriteServiceInput(KyrOrxStream& stream) override;
  /// Version 1 is read; any other is a null report and reads nothing more.
  /// "HijackLoadSelectEdgesFromFaces" overrides the options; cells read that are not faces are
  /// left out with a null report.
  void ReadServiceInput(KyrOrxStream& stream) override;
  void CreateStreamData(short streamLevel, short maxStreamLevel) override;

 protected:
  /// One result body per piece of the answer (see the service).
  void BuildResultBodies() override;

 public:

 private:
  KyrListPtrKyrFace inputFaces_;
  unsigned char nonManifold_ = 0;
  unsigned char imprint_ = 0;
  KyrListPtrKyrCell selectedEdges_;
};
