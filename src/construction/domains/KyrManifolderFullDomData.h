#pragma once

#include "KyrListTypes.h"

class HashTableAssocList;
class KyrCell;
class KyrSubdArrayFullDomDataP;
class KyrSubdBoundingFace;
class KyrSubdVolume;
class KyrVqCell;
class KyrVqDomain;
class KyrVqLump;
class KyrVqShell;
class KyrVqSmartBodyDuplicator;
class KyrVqTopology;
class KyrVqVertex;
class KyrVqEdge;
class KyrManifolderFullDomInFaceData;
class KyrManifolderFullWireInFaceData;
class KyrManifolderFullVIFData;

/// The sides of a full domain lying in a face: the lump and the two volumes on the sides of the
/// owner face (candidates), the volumes taken away from the candidates (to be detached from the
/// lump), and what the connected faces were found on.
struct KyrManifolderFaceSides {
  KyrVqLump* lump = nullptr;
  KyrSubdVolume* side1 = nullptr;
  KyrSubdVolume* side2 = nullptr;
  KyrSubdVolume* detached1 = nullptr;
  KyrSubdVolume* detached2 = nullptr;
  /// A connected face lies on shells of which none belongs to a volume.
  bool onNoVolume = false;
  /// A connected face lies on a shell that belongs to a volume.
  bool onAVolume = false;
};

/// The record of one full domain of the manifolder's input body (a full shell or a full wire in
/// a volume for this class): the domain and the cell that owns it, followed through the smart
/// duplication into the main result body. Engine internal errors (0x2000d) for every broken
/// expectation.
class KyrManifolderFullDomData {
 public:
  KyrManifolderFullDomData(KyrVqDomain* domain, KyrVqCell* owner)
      : domain_(domain), owner_(owner) {}
  virtual ~KyrManifolderFullDomData() = default;
  KyrManifolderFullDomData(const KyrManifolderFullDomData&) = delete;
  KyrManifolderFullDomData& operator=(const KyrManifolderFullDomData&) = delete;

  virtual KyrManifolderFullDomInFaceData* AsFaceData() { return nullptr; }
  virtual KyrManifolderFullWireInFaceData* AsWireData() { return nullptr; }
  virtual KyrManifolderFullVIFData* AsVIFData() { return nullptr; }
  /// Replaces the domain and the owner cell by their duplicates.
  virtual void UpdateAfterDuplication(KyrVqSmartBodyDuplicator* duplicator);

  KyrVqDomain* GetDomain() const { return domain_; }
  KyrVqCell* GetOwnerCell() const { return owner_; }

 protected:
  KyrVqDomain* domain_;
  KyrVqCell* owner_;
};

/// The record of a full domain lying in a face (abstract): besides the base, its sides, its
/// owner's engine face, the analysis state and what the analysis found connected to the
/// domain's cell.
class KyrManifolderFullDomInFaceData : public KyrManifolderFullDomData {
 public:
  using KyrManifolderFullDomData::KyrManifolderFullDomData;
  ~KyrManifolderFullDomInFaceData() override;

  KyrManifolderFullDomInFaceData* AsFaceData() override { return this; }
  void UpdateAfterDuplication(KyrVqSmartBodyDuplicator* duplicator) override;
  /// The model cell of the full domain (its edge or its vertex).
  virtual KyrVqCell* GetFullCell() const = 0;
  /// Whether the owning operator must be told to expect invalid results.
  virtual bool MustDeclareInvalidities() const { return connectedInOwnVolume_; }
  /// Finds what the domain's cell is connected to; faces of the owner's shell go into `tableA`,
  /// faces of other shells into `tableB` (records without sides).
  virtual void Analyse(HashTableAssocList* tableA, HashTableAssocList* tableB,
                       KyrSubdArrayFullDomDataP* fullVertices) = 0;

  /// Registers a volume on a side of the owner face (none: nothing).
  void RegisterSideVolume(KyrSubdVolume* volume, KyrVqLump* lump);
  /// Takes `volume` away from the candidate side volumes into the detached ones.
  void DetachVolume(KyrSubdVolume* volume);
  /// The lump and the two detached volumes (three nones without sides).
  void GetSideVolumes(KyrVqLump*& lump, KyrSubdVolume*& detached1, KyrSubdVolume*& detached2) const;
  /// The cell to isolate into a body of its own, null when it stays.
  KyrCell* GetCellToIsolate() const;

  const KyrManifolderFaceSides* GetSides() const { return sides_; }
  KyrSubdBoundingFace* GetOwnerBoundingFace() const { return ownerFace_; }
  int GetAnalysisState() const { return state_; }
  bool IsConnectedInOwnVolume() const { return connectedInOwnVolume_; }
  bool IsolatesCell() const { return isolateCell_; }
  bool IsConnectedToWire() const { return connectedToWire_; }
  bool IsConnectedToVolumeFace() const { return connectedToVolumeFace_; }
  KyrVqCell* GetCell() const { return cell_; }

  /// The first record of `records` whose domain is `domain`, as a wire or vertex-in-face record;
  /// null when none. A null entry, or a record found that is not of the kind, is an internal
  /// error.
  static KyrManifolderFullWireInFaceData* FindWireRecordOfDomain(KyrSubdArrayFullDomDataP* records,
                                                                 KyrVqDomain* domain);
  static KyrManifolderFullVIFData* FindVIFRecordOfDomain(KyrSubdArrayFullDomDataP* records,
                                                         KyrVqDomain* domain);

 protected:
  /// Collects the engine faces around `vertex` (other than the owner face and `exclude`) into
  /// `faces`; false when the vertex lies on a boundary loop of the owner face.
  bool CollectFacesAroundVertex(KyrVqVertex* vertex, const KyrListPtrOrxVoid* exclude,
                                KyrListPtrOrxVoid& faces, bool& wire);
  /// Collects the engine faces, other than the owner face, along `edge`.
  void CollectFacesAlongEdge(KyrVqEdge* edge, KyrListPtrOrxVoid& faces);
  /// Adds the owner faces of the other vertex-in-face records on `vertex`.
  void AddFacesOfOtherVIFsOnVertex(KyrVqVertex* vertex, KyrSubdArrayFullDomDataP* fullVertices,
                                   KyrListPtrOrxVoid& faces);
  /// Associates the connected faces in the tables (without sides) or checks them against the
  /// sides; answers whether a warning was written.
  bool AssociateConnectedFaces(const KyrListPtrOrxVoid& faces, HashTableAssocList* tableA,
                               HashTableAssocList* tableB);
  /// Checks a connected face against the side volumes; `warned` set when the face lies on a
  /// shell of a side volume.
  void CheckConnectedFaceSides(KyrSubdBoundingFace* face, bool& warned);
  /// Writes the warning that the domain is connected to `shell` of its own volume `volume`.
  void WarnConnectedInOwnVolume(KyrSubdVolume* volume, KyrVqShell* shell) const;
  /// The first step of either analysis.
  void StartAnalysis();

  KyrManifolderFaceSides* sides_ = nullptr;
  KyrSubdBoundingFace* ownerFace_ = nullptr;
  int state_ = -1;
  bool connectedInOwnVolume_ = false;
  bool isolateCell_ = true;
  bool connectedToWire_ = false;
  bool connectedToVolumeFace_ = false;
  KyrVqCell* cell_ = nullptr;
};

/// The record of a full wire of one edge lying in a face.
class KyrManifolderFullWireInFaceData : public KyrManifolderFullDomInFaceData {
 public:
  using KyrManifolderFullDomInFaceData::KyrManifolderFullDomInFaceData;
  KyrManifolderFullWireInFaceData* AsWireData() override { return this; }
  KyrVqCell* GetFullCell() const override;
  bool MustDeclareInvalidities() const override {
    return endConnectedInOwnVolume_ || connectedInOwnVolume_;
  }
  void Analyse(HashTableAssocList* tableA, HashTableAssocList* tableB,
               KyrSubdArrayFullDomDataP* fullVertices) override;
  bool IsEndConnectedInOwnVolume() const { return endConnectedInOwnVolume_; }

 private:
  bool endConnectedInOwnVolume_ = false;
};

/// The record of a full vertex in face.
class KyrManifolderFullVIFData : public KyrManifolderFullDomInFaceData {
 public:
  using KyrManifolderFullDomInFaceData::KyrManifolderFullDomInFaceData;
  KyrManifolderFullVIFData* AsVIFData() override { return this; }
  KyrVqCell* GetFullCell() const override;
  void Analyse(HashTableAssocList* tableA, HashTableAssocList* tableB,
               KyrSubdArrayFullDomDataP* fullVertices) override;
};
