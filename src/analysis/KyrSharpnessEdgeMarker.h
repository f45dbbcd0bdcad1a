#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrSharpnessRunExt.h"
#include "KyrTopOperator.h"
#include "KyrTopSharpness.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrSmartBodyDuplicator;
class KyrTopData;

/// The edge sharpness marker: on a copy of a body, declares given edges smooth or sharp (with
/// a convexity), whatever their geometry says; later sharpness queries of the copies read the
/// stored answer with the static flag.
class KyrTopEdgeSharpnessMarker : public KyrTopOperator {
 public:
  /// The edges to declare smooth (repeated and null entries dropped); an edge also declared
  /// sharp raises the model's internal error 0x20010. Ignored after the run.
  virtual void SetSmoothEdgesToMark(const KyrListPtrKyrEdge& edges) = 0;
  /// The edges to declare sharp with their sharpness, one per edge; lists of different sizes,
  /// an edge given twice with two convexities or also declared smooth raise 0x20010.
  virtual void SetSharpEdgesToMark(const KyrListPtrKyrEdge& edges,
                                   const KyrListPtrOf<KyrTopSharpness>& sharpnesses) = 0;
  /// The input edges of the contexts that were marked.
  virtual void GetMarkedEdges(KyrListPtrKyrEdge& edges) = 0;
  /// The result's copy of `cell` (left untouched without duplicator or input cell).
  virtual void GetDuplicatedCell(KyrCell* cell, KyrCell*& copy) = 0;
  /// Compare each declaration with the edge's evaluated global sharpness before marking.
  virtual void SetCheckMode(unsigned char mode) = 0;

 protected:
  KyrTopEdgeSharpnessMarker(KyrGeoFactory* factory, const KyrTopData* data,
                            KyrExtTopOperator* extension, const char* identifier)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, identifier) {}
};

/// The implementation of the edge sharpness marker. Run: the sharpness context of each edge in
/// the body (its first one), the check against the evaluation in check mode (a contradicted
/// declaration is not marked), a smart duplication of the body in which the edges of the
/// contexts to mark are new, the declared sharpness stored on those copies, a journal of the
/// faces involved as modified, the result completed. The steps are traced on the standard
/// output. Errors: 0x20010 for an edge without context; 0x20007 for inconsistent context
/// lists.
class KyrTopEdgeSharpnessMarkerOrx : public KyrTopEdgeSharpnessMarker, public KyrSharpnessRunnable {
 public:
  KyrTopEdgeSharpnessMarkerOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                               double angularTolerance);
  ~KyrTopEdgeSharpnessMarkerOrx() override;

  void SetSmoothEdgesToMark(const KyrListPtrKyrEdge& edges) override;
  void SetSharpEdgesToMark(const KyrListPtrKyrEdge& edges,
                           const KyrListPtrOf<KyrTopSharpness>& sharpnesses) override;
  void GetMarkedEdges(KyrListPtrKyrEdge& edges) override;
  void GetDuplicatedCell(KyrCell* cell, KyrCell*& copy) override;
  void SetCheckMode(unsigned char mode) override { checkMode_ = mode; }
  void RequireDefinitionOfInputAndOutputObjects() override;

  int RunSharpnessOperator() override;

 private:
  void BuildSharpnessContexts();
  void CheckSharpnessContexts();
  void MarkEdges();
  KyrTopSharpness Requested(int k) const;

  KyrBody* body_;
  bool run_ = false;
  double tolerance_;
  KyrListPtrKyrEdge _ListOfSmoothEdgesToMark;
  KyrListPtrKyrEdge _ListOfSharpEdgesToMark;
  KyrListPtrOf<KyrTopSharpness> _ListOfSharpSharpnesses;
  KyrListPtrKyrEdge _ListOfEdges;
  KyrListPtrKyrFace _ListOfFirstFaces;
  KyrListPtrKyrFace _ListOfSecondFaces;
  KyrListPtrKyrShell _ListOfShells;
  KyrRawCollint contextsToMark_;
  KyrSmartBodyDuplicator* duplicator_ = nullptr;
  unsigned char checkMode_ = 0;
};

/// The edge sharpness marker of `body` with `angularTolerance` (radians). A null factory, data
/// or body is reported to the null report and gives null. Under the dump switch
/// "KyrCreateEdgeSharpnessMarker" the body is first saved to a model dump.
KyrTopEdgeSharpnessMarker* KyrCreateEdgeSharpnessMarker(KyrGeoFactory* factory, KyrTopData* data,
                                                        KyrBody* body, double angularTolerance);
