#pragma once

#include "KyrListTypes.h"
#include "KyrSharpnessRunExt.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrSmartBodyDuplicator;
class KyrTopData;

/// The smooth-sharpness edge marker: on a copy of a body, stores the smooth sharpness on the
/// copies of the edges that sampling confirms smooth along their whole length; edges whose
/// sampling does not confirm their global sharpness are listed as ambiguous, edges already
/// carrying stored sharpness as fixed. The getters answer only after the run (otherwise a
/// message on the standard output and the output untouched).
class KyrTopSmoothSharpnessEdgeMarker : public KyrTopOperator {
 public:
  virtual void GetListOfSmoothEdges(KyrListPtrKyrEdge& edges) = 0;
  virtual void GetListOfDuplicatedSmoothEdges(KyrListPtrKyrEdge& edges) = 0;
  /// The copy of the input edge `edge` when it is a smooth edge, else null (with a message).
  virtual KyrEdge* GetDuplicatedSmoothEdge(KyrEdge* edge) = 0;
  virtual void GetListOfAmbigousEdges(KyrListPtrKyrEdge& edges) = 0;
  virtual void GetListOfFixedEdges(KyrListPtrKyrEdge& edges) = 0;

 protected:
  KyrTopSmoothSharpnessEdgeMarker(KyrGeoFactory* factory, const KyrTopData* data,
                                  KyrExtTopOperator* extension)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, nullptr) {}
};

/// The implementation of the smooth-sharpness marker. Errors: KyrTopOpInError "TopOpInNull"
/// ("KyrTopologicalOperators") when the result body, the duplicator or a needed copy is
/// missing. The result body is not completed.
class KyrTopSmoothSharpnessEdgeMarkerOrx : public KyrTopSmoothSharpnessEdgeMarker,
                                           public KyrSharpnessRunnable {
 public:
  KyrTopSmoothSharpnessEdgeMarkerOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                     double angularTolerance, int samples);
  ~KyrTopSmoothSharpnessEdgeMarkerOrx() override;

  void GetListOfSmoothEdges(KyrListPtrKyrEdge& edges) override;
  void GetListOfDuplicatedSmoothEdges(KyrListPtrKyrEdge& edges) override;
  KyrEdge* GetDuplicatedSmoothEdge(KyrEdge* edge) override;
  void GetListOfAmbigousEdges(KyrListPtrKyrEdge& edges) override;
  void GetListOfFixedEdges(KyrListPtrKyrEdge& edges) override;

  int RunSharpnessOperator() override;

 private:
  bool Ran(const char* member);

  KyrBody* body_;
  bool run_ = false;
  double tolerance_;
  int samples_;
  KyrSmartBodyDuplicator* _pSmartDuplicator = nullptr;
  KyrListPtrKyrEdge smooth_;
  KyrListPtrKyrEdge ambiguous_;
  KyrListPtrKyrEdge duplicatedSmooth_;
  KyrListPtrKyrEdge fixed_;
};

/// The smooth-sharpness marker of `body` with `angularTolerance` (radians) and `samples`
/// sample points per edge. Under the dump switch "KyrCreateSmoothSharpnessEdgeMarker" the body
/// is first saved to a model dump.
KyrTopSmoothSharpnessEdgeMarker* KyrCreateSmoothSharpnessEdgeMarker(KyrGeoFactory* factory,
                                                                    KyrTopData* data, KyrBody* body,
                                                                    double angularTolerance,
                                                                    int samples);
