#pragma once

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopOperator.h"
#include "KyrTopSharpness.h"

class KyrEdge;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopData;
class KyrVertex;

/// The edge propagation operator: for every start edge, the chain of sharp edges of one
/// convexity that continues it across its shell (or the smooth run of edges through it in a
/// wire), with per chain edge its average sharpness angle. The work is the implementation's
/// (KyrTopPropagationEdgeOrx).
class KyrTopPropagationEdge : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override { return StaticMetaClass(); }

  virtual void GetResultListEdges(KyrListPtrKyrCell& cells) = 0;
  virtual void SetRollingEdges(const KyrListPtrKyrEdge* edges) = 0;
  virtual void SetSameConvexityRollingEdges() = 0;
  virtual void AllowPropagationOnDifferentConvexity() = 0;
  virtual void SetPropagationType(KyrBody::KyrPropagationTypePr3 type) = 0;
  virtual void SetBody(KyrBody* body) = 0;
  virtual void SetShell(KyrShell* shell) = 0;
  virtual KyrListPtrKyrEdge* GetListOfEdge() = 0;
  virtual KyrListPtrKyrFace* GetListOfFace1() = 0;
  virtual KyrListPtrKyrFace* GetListOfFace2() = 0;
  virtual KyrRawCollint* GetListOfOrientation() = 0;
  virtual KyrVertex* GetStartVertex() = 0;
  virtual KyrVertex* GetEndVertex() = 0;
  virtual KyrBody* GetBody() = 0;
  virtual KyrShell* GetShell() = 0;
  virtual KyrTopSharpness GetSharpness() = 0;
  virtual KyrBody::KyrPropagationTypePr3 GetPropagationType() = 0;
  virtual void DumpInterne(const char* title) = 0;
  virtual void InitShell() = 0;
  virtual void AddFirstEdge(KyrEdge* edge) = 0;
  virtual void AddFirstEdge(KyrBody* body, KyrEdge* edge, KyrBody::KyrPropagationTypePr3 type,
                            KyrShell* shell) = 0;
  virtual int AddEdge(KyrEdge* edge, int position) = 0;
  virtual void RemoveEdge(KyrEdge* edge) = 0;
  virtual KyrTopPropagationEdge* Clone() = 0;
  virtual double GetAverageSharpnessAngle(KyrEdge* edge = nullptr) = 0;
  virtual void RequestDetailedInfoAboutSharpnessAngles() = 0;
  virtual void GetDetailedInfoAboutSharpnessAngles(KyrRawColldouble& first,
                                                   KyrRawColldouble& second) = 0;

 protected:
  KyrTopPropagationEdge(KyrGeoFactory* factory, const KyrTopData* data,
                        KyrExtTopOperator* extension, const char* identifier)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, identifier) {}
};

/// The edge propagation operator on `factory` with `data`, without body nor start cells, type
/// 0 and no rolling edges.
KyrTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory, KyrTopData* data);
/// The edge propagation operator of `body` from `startCells` with `type` and the rolling edges
/// `rollingEdges` (may be null). A null body or start list is reported to the null report and
/// gives null. Under the dump switch "KyrCreatePropagationEdge" the body is first saved to a
/// model dump.
KyrTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory, KyrTopData* data,
                                                KyrBody* body, KyrListPtrKyrCell* startCells,
                                                KyrBody::KyrPropagationTypePr3 type,
                                                KyrListPtrKyrEdge* rollingEdges = nullptr);
