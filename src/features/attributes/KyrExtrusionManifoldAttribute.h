#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "live/KyrManifoldAttribute.h"

class KyrCell;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrLiveBody;
class KyrNotchManifoldAttribute;
class KyrFeaturePiece;
class KyrOrxAttribute;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPrototypeExtrusion;
class KyrSoftwareConfiguration;
struct KyrOrxAttributeDef;

/// The attribute of an extrusion-like feature group (a prismatic feature swept along one
/// direction): the direction, the cell manifolds of each role (the elementary sweeps, owned as
/// prototypes, and the supports, ends, exits and their decorations) or, in records of older
/// writers, the faces of each role. The base of the hole, pad-pocket, notch and slot attributes.
///
/// Record (Stream / UnStream), every label "" unless given: header block of kind 1 { short
/// "Stream version"; three doubles of the direction; the extrusion, support and end face lists;
/// the exit face list from version 6; the two dress-up face lists when the kind stores them
/// (DecorationStreamed); from version 11 the prototypes (long count, then each prototype's
/// record), the support, end and exit manifold lists and, when the kind stores them, the two
/// dress-up manifold lists }. A list is a long count and one unsigned-long tag per entry. The
/// face lists are always written empty: the face form only comes from older records.
class KyrExtrusionManifoldAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  /// The version of the records this class writes.
  static constexpr short kStreamVersion = 14;

  /// The cell-manifold form: one prototype over `extrusions`; supports, ends and exits copied.
  /// `configuration` gets one reference (a null one is reported).
  KyrExtrusionManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                const KyrMathVector& direction,
                                const KyrListPtrKyrCellManifold& extrusions,
                                const KyrListPtrKyrCellManifold& supports,
                                const KyrListPtrKyrCellManifold& ends,
                                const KyrListPtrKyrCellManifold& exits,
                                const char* name = "KyrExtrusionManifoldAttribute");
  /// The face form: the four lists copied, no prototype.
  KyrExtrusionManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                const KyrMathVector& direction, const KyrListPtrKyrFace& extrusions,
                                const KyrListPtrKyrFace& supports, const KyrListPtrKyrFace& ends,
                                const KyrListPtrKyrFace& exits,
                                const char* name = "KyrExtrusionManifoldAttribute");
  /// The prototype form: the attribute owns `prototypes` from now on; the lists are copied and
  /// every manifold of the prototypes and lists becomes a link of the attribute.
  KyrExtrusionManifoldAttribute(
      KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
      const KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
      const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
      const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits,
      const char* name = "KyrExtrusionManifoldAttribute");
  /// The default form (for reading and cloning): direction (0, 0, 0), a configuration of the
  /// current level. `name` is the class name of the attribute (that of a derived class).
  explicit KyrExtrusionManifoldAttribute(const char* name = "KyrExtrusionManifoldAttribute");
  /// Releases the configuration and deletes the prototypes, the last first.
  ~KyrExtrusionManifoldAttribute() override;
  KyrExtrusionManifoldAttribute(const KyrExtrusionManifoldAttribute&) = delete;
  KyrExtrusionManifoldAttribute& operator=(const KyrExtrusionManifoldAttribute&) = delete;

  // Identifier.
  /// Secures the class's identifier once ("KyrExtrusionManifoldAttribute", domain "Orx_DRep",
  /// under KyrManifoldAttribute); answers the secured marker.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a default attribute.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  // Operations of the feature attributes.
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// Null: an image without parent context has no extrusion.
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A new attribute of the same class whose lists are the images through `manager`.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// The direction becomes its image by the manager's transformation, then is normalised.
  void Move3D(KyrTransfoManager& manager) override;
  /// 7, 0, 0.
  void GetColor(int& red, int& green, int& blue) override;
  /// Whether the images through the carrier's journal of the supports, support dress-ups, ends,
  /// end dress-ups and exits are those lists themselves. A null carrier throws the
  /// invalid-internal-data error.
  bool AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier* carrier) override;
  /// Whether the images through `journal` of the supports, support dress-ups, ends, end
  /// dress-ups and exits are those lists themselves (the prototypes are not examined).
  bool AreImagesEqualToParents(KyrOrxJournalList* journal) const;
  /// The base dump, then the direction and the lists of each role.
  void Dump(KyrOrxOutput& out) const override;
  /// Whether `other` is of the family with the same direction (or the reversed one when the
  /// both-side state is 1), the same prototypes from version 11 and geometrically the same faces
  /// of each role. Mismatches are written to the standard output. `factory` is not used.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  /// Whether `other` is of the extrusion family.
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// Appends the links; with `names`, "AttributeLink <i>" for each (1-based); with `types`, 2
  /// for each.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* types,
                   KyrListValKyrString* names) const override;
  KyrExtrusionManifoldAttribute* GetAsExtrusionManifoldAttribute() override { return this; }
  /// A new KyrCellManifoldExtrusionNavigator on `group` of `liveBody` (the topological data
  /// unused); the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;

  // Operations new in the family.
  /// Whether the two face lists hold geometrically the same faces (CompareCells); with `trace`,
  /// a mismatch is written to the standard output.
  virtual bool CompareFaceLists(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                                bool trace);
  virtual void GetDirection(KyrMathVector& direction) const;
  virtual int GetBothSideDirectionState() const;
  /// Stores 0 or 1; any other value throws the internal error 51 "TopOpIntInvalidInput" and
  /// keeps the state.
  virtual void SetBothSideDirectionState(int state);
  /// The extruded faces: the faces of the extrusion manifolds when there is a prototype, else
  /// the extrusion-face list.
  virtual void GetExtrFaces(KyrListPtrKyrFace& faces);
  // Each role: the cell-manifold form copies the list; the face form answers the faces of the
  // cell manifolds when that list is not empty, else the face list.
  virtual void GetSupports(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void GetSupports(KyrListPtrKyrFace& faces) const;
  virtual void GetEnds(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void GetEnds(KyrListPtrKyrFace& faces) const;
  virtual void GetExits(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void GetExits(KyrListPtrKyrFace& faces) const;
  virtual void GetSupportDressUps(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void GetSupportDressUps(KyrListPtrKyrFace& faces) const;
  virtual void GetEndDressUps(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void GetEndDressUps(KyrListPtrKyrFace& faces) const;
  /// Replaces the list; duplicates removed.
  virtual void SetSupportDressUps(const KyrListPtrKyrCellManifold& manifolds);
  virtual void SetSupportDressUps(const KyrListPtrKyrFace& faces);
  virtual void SetEndDressUps(const KyrListPtrKyrCellManifold& manifolds);
  virtual void SetEndDressUps(const KyrListPtrKyrFace& faces);
  /// The prototypes themselves (not copies).
  virtual void GetPrototypeList(KyrListPtrKyrPrototypeExtrusion& prototypes) const;
  /// The extrusion manifolds of every prototype, in order.
  virtual void GetExtrManifolds(KyrListPtrKyrCellManifold& manifolds) const;
  /// The first and second transition manifolds of every prototype; duplicates removed.
  virtual void GetTransitionManifolds(KyrListPtrKyrCellManifold& manifolds) const;
  virtual short GetStreamVersion() const;
  virtual void SetStreamVersion(const short& version);
  virtual KyrNotchManifoldAttribute* GetAsNotchManifoldAttribute() { return nullptr; }
  /// The factory of the first extruded face or manifold (the extrusion utilities measure with
  /// it); null after a null report when there is none at all; the invalid-internal-data error
  /// when none gives a factory.
  KyrGeoFactory* GetFactory();

  /// 1 when the two cells are geometrically the same: the mid-parameter point of the first
  /// lies within the length tolerance of the attribute's factory of the second's, or of the
  /// second face within its limits; 0 otherwise.
  short CompareCells(KyrCell* first, KyrCell* second);
  /// Whether the two lists hold manifolds of the same faces, whatever their order.
  bool CompareCMList(const KyrListPtrKyrCellManifold& first,
                     const KyrListPtrKyrCellManifold& second);
  /// Whether the two lists hold the same prototypes, position by position.
  bool ComparePrototypeList(const KyrListPtrKyrPrototypeExtrusion& first,
                            const KyrListPtrKyrPrototypeExtrusion& second);
  /// Whether the kind of the attribute stores its dress-ups at its stream version.
  bool DecorationStreamed();

  // The list forms of the records.
  static void StreamFaceList(KyrOrxStream& stream, const KyrListPtrKyrFace& list);
  static void StreamCellManifoldList(KyrOrxStream& stream, const KyrListPtrKyrCellManifold& list);
  static void StreamPrototypeExtrusionList(KyrOrxStream& stream,
                                           const KyrListPtrKyrPrototypeExtrusion& list);
  static void UnStreamFaceList(KyrOrxStream& stream, KyrListPtrKyrFace& list);
  static void UnStreamCellManifoldList(KyrOrxStream& stream, KyrListPtrKyrCellManifold& list);
  /// Deletes nothing: the caller owns what the list held.
  static void UnStreamPrototypeExtrusionList(KyrOrxStream& stream,
                                             KyrListPtrKyrPrototypeExtrusion& list);

 protected:
  /// Copies into `clone` the stream version, the direction and the images of the lists.
  void CloneData(KyrCloneManager& manager, KyrExtrusionManifoldAttribute& clone) const;
  /// CloneData for a clone just made by Clone: when the copy raises, the clone is released
  /// (with the images already made, which it owns) before the error goes on.
  void CloneDataOrRelease(KyrCloneManager& manager, KyrExtrusionManifoldAttribute& clone) const;
  KyrSoftwareConfiguration* GetConfig() const { return configuration_; }
  /// Appends the feature pieces of `prototypes` on `liveBody`.
  void GetFeaturePiece(const KyrListPtrKyrPrototypeExtrusion& prototypes, KyrLiveBody* liveBody,
                       KyrListValKyrFeaturePiece& pieces) const;
  /// Whether a feature piece of `manifolds` was built into `piece`.
  bool GetFeaturePiece(const KyrListPtrKyrCellManifold& manifolds, KyrLiveBody* liveBody,
                       KyrFeaturePiece& piece) const;
  /// The cell-manifold journal of `manager`; a null manager (so no journal) throws the
  /// invalid-internal-data error.
  static KyrOrxJournalList* JournalOf(KyrCellManifoldsManager* manager);
  void AddMemberAsLink(const KyrListPtrKyrPrototypeExtrusion& prototypes);
  void AddMemberAsLink(const KyrListPtrKyrCellManifold& manifolds);
  void AddMemberAsLink(const KyrPrototypeExtrusion* prototype);
  /// The image lists of the prototypes and of each role through `journal` (for the image
  /// attributes of the derived classes); the prototypes are new.
  void ImageThroughJournal(KyrOrxJournalList* journal, KyrListPtrKyrPrototypeExtrusion& prototypes,
                           KyrListPtrKyrCellManifold& supports,
                           KyrListPtrKyrCellManifold& supportDressUps,
                           KyrListPtrKyrCellManifold& ends, KyrListPtrKyrCellManifold& endDressUps,
                           KyrListPtrKyrCellManifold& exits) const;
  /// The same for the attributes of a single prototype: the images of its extrusion manifolds
  /// and of the supports, ends and exits; the invalid-internal-data error, with the caller's
  /// source `file` and `line`, unless there is one prototype and a journal.
  void ImageThroughJournal(KyrOrxJournalList* journal, KyrListPtrKyrCellManifold& extrusions,
                           KyrListPtrKyrCellManifold& supports, KyrListPtrKyrCellManifold& ends,
                           KyrListPtrKyrCellManifold& exits, const char* file, int line) const;
  /// A new attribute of the single-prototype kind `Attr` on this attribute's configuration and
  /// direction, over those images (errors as ImageThroughJournal, with `file` and `line`).
  template <class Attr>
  Attr* NewSinglePrototypeImage(KyrOrxJournalList* journal, const char* file, int line) const {
    KyrListPtrKyrCellManifold extrusions, supports, ends, exits;
    ImageThroughJournal(journal, extrusions, supports, ends, exits, file, line);
    return new Attr(configuration_, direction_, extrusions, supports, ends, exits);
  }

  short streamVersion_ = kStreamVersion;
  KyrMathVector direction_;
  int bothSideDirectionState_ = -1;
  KyrListPtrKyrFace extrusionFaces_;
  KyrListPtrKyrFace supportFaces_;
  KyrListPtrKyrFace endFaces_;
  KyrListPtrKyrFace exitFaces_;
  KyrListPtrKyrFace supportDressUpFaces_;
  KyrListPtrKyrFace endDressUpFaces_;
  KyrListPtrKyrPrototypeExtrusion prototypes_;
  KyrListPtrKyrCellManifold supports_;
  KyrListPtrKyrCellManifold ends_;
  KyrListPtrKyrCellManifold exits_;
  KyrListPtrKyrCellManifold supportDressUps_;
  KyrListPtrKyrCellManifold endDressUps_;
  KyrSoftwareConfiguration* configuration_ = nullptr;

 private:
  void TakeConfiguration(KyrSoftwareConfiguration* configuration);

  std::vector<KyrIOrxObject*> links_;
};
