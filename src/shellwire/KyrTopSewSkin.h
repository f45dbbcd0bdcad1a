#pragma once

#include <iosfwd>

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrEdge;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrRawColldouble;
class KyrTopData;

/// The sewing of a skin (a body of surface shells) onto a trimming body (a body of lumps, or of
/// surface shells): the result is a new body in the same factory. Options choose the side of
/// the skin kept, the sewing tolerance, edges of the skin imposed onto edges or faces of the
/// trimming body, the simplification of the result, the journal check and a live mode; after
/// the run the caller asks whether the result is closed and which edges the sewing crossed gaps
/// at. The state and the work live in the extension (KyrTopSewSkinOrx).
///
/// Boolean options take 0 (FALSE) or 1 (TRUE); any other value raises the engine internal error
/// 0x2000d and leaves the option as it was.
class KyrTopSewSkin : public KyrTopOperator {
 public:
  using KyrTopOperator::Dump;
  using KyrTopOperator::GetResult;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopSewSkin_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Whether the journal is checked after the run (FALSE by default).
  virtual bool GetCheckJournal() = 0;
  /// The side of the skin that the selection keeps (TRUE by default).
  virtual bool GetSelectionSide() = 0;
  /// Whether the last run closed the result; internal error before any run.
  virtual bool ResultIsClosed() = 0;
  /// Appends to `edges` the edges the sewing crossed a gap at, and to `gaps` those gaps, in the
  /// order the sewing met them.
  virtual void GetEdgesAndGaps(KyrListPtrKyrEdge& edges, KyrRawColldouble& gaps) = 0;
  virtual void SetCheckJournal(int on) = 0;
  virtual void SetSelectionSide(int side) = 0;
  /// Simplification of the result (TRUE by default).
  virtual void SetSimplificationMode(int on) = 0;
  /// Whether the deletion of edges immersed in the result is journalled (FALSE by default).
  virtual void LogDeletionOnImmersedEdges(int on) = 0;
  /// The sewing tolerance: above 1000 resolutions it is refused (internal error); above 100 it
  /// is taken with a warning in warning mode 701; a negative value keeps the tolerance.
  virtual void SetTolerance(double tolerance) = 0;
  /// Imposes that the skin edge `edge` is sewn onto `target`, an edge or a face of the trimming
  /// body; anything else (a null argument, another kind of cell) is ignored.
  virtual void SetEdgeMapping(KyrEdge* edge, KyrCell* target) = 0;
  /// Live mode: the result carries the list of its input bodies during the run.
  virtual void SetLiveMode(int on) = 0;
  /// Writes the operator's banner and its two bodies' tags to `out`.
  virtual void Dump(std::ostream& out) = 0;

 protected:
  /// The operator on `factory` with `data`, on a new extension KyrTopSewSkinOrx (no bodies
  /// yet); freeze mode On.
  KyrTopSewSkin(KyrGeoFactory* factory, const KyrTopData* data);
  /// The operator on `factory` with `data` and `extension` (taken over); freeze mode On.
  KyrTopSewSkin(KyrGeoFactory* factory, const KyrTopData* data, KyrExtTopOperator* extension);
};

/// A new sew-skin operator of `skin` onto `trimming` (KyrTopSewSkinImpl on a new
/// KyrTopSewSkinOrx). The engine internal error 0x2000d, raised with this library's file and
/// line, refuses a missing factory or body, a skin that is not only surface shells, and a
/// trimming body that is neither only lumps nor only surface shells. Under the debug switch
/// "KyrCreateSewSkin" both bodies are saved.
KyrTopSewSkin* KyrCreateSewSkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* trimming,
                                KyrBody* skin);
/// `flag` 1 switches the geometric projection of the sewing of `op` off; other flags change
/// nothing. A null operator: internal error.
void SetSewSkinDisableGeometricProjection(KyrTopSewSkin* op, int flag);
/// `mode` 0 makes the journal of `op` forget the absorption order; other modes change nothing.
/// A null operator: internal error.
void SetSewSkinJournalingMode(KyrTopSewSkin* op, int mode);
