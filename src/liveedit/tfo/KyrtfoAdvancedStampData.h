#pragma once

#include "KyrFaceHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"

class KyrBoneFillet;
class KyrDraftManifold;
class KyrEdge;
class KyrEdgeHashTable;
class KyrGeoFactory;
class KyrLiveBody;
class KyrOrxOutput;
class KyrOrxStream;

/// Which side of an advanced stamp a selection of faces lies on.
enum KyrAdvancedStampFaceType : int {
  KyrAdvancedStampFaceType_BoneFillet = 1,
  KyrAdvancedStampFaceType_DraftManifold = 2,
};

/// The live data of an advanced stamp recognised on a live body, kept between edits: the live
/// body, the bone fillet and the draft manifold of the stamp (none owned), for each kept edge
/// the faces attached to it (the face tables are owned, the edges are not), and the stamp's top
/// faces. Its record (version 1) names the objects by tag.
class KyrtfoAdvancedStampData {
 public:
  /// Data without live body, manifolds, kept edges or top faces.
  KyrtfoAdvancedStampData() = default;
  /// Stores the three pointers; every entry of `edgeToFaces` whose edge and face table are both
  /// non-null gets a copy of its face table (in the given order); the top faces are copied.
  KyrtfoAdvancedStampData(KyrLiveBody* liveBody, KyrBoneFillet* boneFillet,
                          KyrDraftManifold* draftManifold, KyrFaceHashTable& topFaces,
                          const KyrOrxHashTableWithAssoc& edgeToFaces);
  virtual ~KyrtfoAdvancedStampData();
  KyrtfoAdvancedStampData(const KyrtfoAdvancedStampData&) = delete;
  KyrtfoAdvancedStampData& operator=(const KyrtfoAdvancedStampData&) = delete;

  KyrLiveBody* GetLiveBody() const { return liveBody_; }
  KyrBoneFillet* GetBoneFillet() const { return boneFillet_; }
  KyrDraftManifold* GetDraftManifold() const { return draftManifold_; }

  /// Deletes every face table held as a value of `edgeToFaces`, then empties the table.
  static void DeleteAllAssocs(KyrOrxHashTableWithAssoc& edgeToFaces);

  /// Inserts every kept edge, in table order.
  void GetEdgeHTToKeep(KyrEdgeHashTable& edges) const;
  /// Empties `table`, then inserts every (edge, face table) pair; the face tables stay the data's.
  void GetEdgeToFaceHT(KyrOrxHashTableWithAssoc& table) const;
  /// Inserts the top faces.
  void GetTopFaceHT(KyrFaceHashTable& faces) const;
  /// Inserts the faces of the bone fillet, then those of the draft manifold (each when present).
  void GetAllFaceHT(KyrFaceHashTable& faces) const;
  /// The one kept edge whose faces meet `faces`, with the side they lie on; null (the type left
  /// unwritten) when none. Missing manifolds, null entries, a second edge and an undecidable side
  /// raise the invalid-internal-data error.
  KyrEdge* GetEdgeFromFaceHT(const KyrFaceHashTable& faces, KyrAdvancedStampFaceType& type) const;
  /// Every kept edge whose faces meet `faces` (the table is emptied first), with the side.
  void GetEdgeHTFromFaceHT(const KyrFaceHashTable& faces, KyrEdgeHashTable& edges,
                           KyrAdvancedStampFaceType& type) const;
  /// Whether the two data have the same pointers, kept edges and top faces (a null data has
  /// none); the face tables of the edges are not compared.
  static bool AreSameData(const KyrtfoAdvancedStampData* a, const KyrtfoAdvancedStampData* b);

  /// Seven lines: a title block, then the tags of the live body's body, the bone fillet and the
  /// draft manifold (0 for an absent one).
  void Dump(KyrOrxOutput& out) const;
  /// Writes the stamp's record.
  void Stream(KyrOrxStream& stream) const;
  /// A new stamp data read from its record (owned by the caller); null after a null report when
  /// the version is not 1.
  static KyrtfoAdvancedStampData* UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);

 private:
  void ResetMembers();
  void EdgeToFaceListStream(KyrOrxStream& stream) const;
  static void EdgeToFaceListUnstream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                     KyrOrxHashTableWithAssoc& edgeToFaces);
  // The side the faces lie on, or the error when they touch both sides or neither.
  KyrAdvancedStampFaceType SideOf(const KyrFaceHashTable& faces) const;

  KyrLiveBody* liveBody_ = nullptr;
  KyrBoneFillet* boneFillet_ = nullptr;
  KyrDraftManifold* draftManifold_ = nullptr;
  KyrOrxHashTableWithAssoc edgeToFaces_;
  KyrFaceHashTable topFaces_;
};
