#pragma once

#include <functional>

#include "KyrHVertexOrx.h"

class KyrCloneManager;
class KyrDeclarativeManifoldCarrierBase;
class KyrHEdge;
class KyrLiveBody;

/// The abstract implementation base of the H-vertices placed along an H-edge (distance and
/// ratio H-vertices): the definition is the H-edge, a value counted along it (a distance or a
/// ratio, the kinds say), the user orientation in which it is counted and, optionally, the
/// reference H-vertex it is counted from. The vertex keeps a reference on its H-edge and on its
/// reference. Its contexts are those of the H-edge followed by those of the reference.
///
/// Errors: SetParameters answers 0x80004005 for a caught platform error; reading a record
/// without its two linked objects or without H-edge raises model error 0x20009.
class KyrHVertexOnHEdgeOrx : public KyrHVertexOrx {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrHVertexOnHEdgeOrx() override;

  /// The direction in which the value is counted.
  virtual short GetUserOrientation() const { return userOrientation_; }
  /// The H-edge, or null.
  virtual KyrHEdge* GetHEdge() const { return hedge_; }
  /// The reference H-vertex, or null.
  virtual KyrHVertex* GetReferenceHVertex() const { return reference_; }
  /// The value of the kind (a distance or a ratio).
  virtual double GetValue() const = 0;
  /// Stores the value: 0, or 0x80004005 when a platform error was caught and flushed.
  virtual long SetValue(double value);

  /// The H-edge's number of contexts plus the reference's (a missing object counts 0).
  int GetNbContexts() override;
  /// Empties `context`; then the H-edge's context of `index` when the index is within its
  /// contexts, else the reference's context of the index past them; 0 when that object is
  /// missing.
  int GetContext(int index, KyrListPtrKyrCellManifold& context) override;
  /// Clear, then stores and subscribes to the H-edge and the reference, with the value and the
  /// user orientation: 0, or 0x80004005 when a platform error was caught and flushed.
  long SetParameters(KyrHEdge* hedge, double value, short userOrientation, KyrHVertex* reference);
  /// Whether `other` (through its ratio cast, else its distance cast) lies on the same H-edge
  /// from the same reference.
  bool HasSameSupport(KyrHGeometry* other) const;
  /// Whether `other` is a ratio or distance H-vertex on the same H-edge from the same
  /// reference, whatever its value (HasSameSupport).
  bool IsEquivalent(KyrHVertex* other) const;

  /// A copy in the manager's target factory: the images of the H-edge and of the reference, the
  /// value, the user orientation and the position; null (with a null report) when it cannot be
  /// made. A vertex without H-edge gives a copy with its position only.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The H-edge named "Support" and the reference, when there is one, named "Reference";
  /// `links` and `names` are emptied first; `integers`, when given, one 0 per link.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) override;
  /// " <kind> <tag> : HEdge=<tag> ReferenceHVertex=<tag> UserOrientation=<o> Value=<v> ", then
  /// the position.
  void Dump(KyrOrxOutput& out) const override;
  /// Lets go of the H-edge and the reference, then the platform clear.
  void Clear() override;

  /// Two linked objects (the H-edge, the reference or null), the short 0, the value, the user
  /// orientation, then the H-vertex record; all unlabelled.
  void StreamHGeometryData(KyrOrxStream& stream) const override;
  /// Reads that record from `linked`: exactly two objects, the first a valid H-edge, the second
  /// null or a valid H-vertex (model error 0x20009 otherwise), then SetParameters and the
  /// H-vertex record.
  void UnStreamHGeometryData(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // The kind's record is its H-geometry data.
  void Stream(KyrOrxStream& stream) const override { StreamHGeometryData(stream); }
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override {
    UnStreamHGeometryData(stream, linked);
  }

 protected:
  explicit KyrHVertexOnHEdgeOrx(KyrOrxContainer* container);
  /// The name the dump prints: "KyrDistanceHVertex" or "KyrRatioHVertex".
  virtual const char* KindName() const = 0;
  /// The image of the kinds in `liveBody`: asked of `carrier` (null: a null report and no
  /// image) for the H-edge and the reference, since the H-geometry images of an operation belong
  /// to the declarative agents. When both images are the objects themselves the image is this
  /// vertex; without an H-edge image there is none; otherwise `make` makes it on the images of
  /// the H-edge and of the reference (null when there is none), and the position is carried
  /// over to it.
  KyrHGeometry* CreateImageOnHEdge(
      KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* carrier, int creationOrder,
      const std::function<KyrHVertex*(KyrHEdge* hedge, KyrHVertex* reference)>& make);
  /// Whether `a` and `b` agree within the relative epsilon of the default tolerances plus
  /// `tolerance` (a length or a ratio, as the values compared).
  static bool ValuesMatch(double a, double b, double tolerance);
  /// The stored value, for the kinds.
  double value_ = 0.0;

 private:
  void ClearDefinition();

  short userOrientation_ = 0;
  KyrHEdge* hedge_ = nullptr;
  KyrHVertex* reference_ = nullptr;
};
