#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrSharpnessRunExt.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCrvParam;
class KyrGeoFactory;
class KyrSetOfCrvParams;
class KyrSmartBodyDuplicator;
class KyrTopData;

/// The edge convexity splitter: cuts edges, on a copy of a body, where the sharpness of the
/// meeting of their faces changes (the zones of the platform's sharpness cut), so that each
/// resulting edge has one sharpness and one convexity; or, in analysis mode, only reports
/// which edges would be split and where.
class KyrTopEdgeConvexitySplitter : public KyrTopOperator {
 public:
  /// The edges to analyse (empty: every edge of the body); ignored after the run.
  virtual void SetEdgesToCheck(const KyrListPtrKyrEdge& edges) = 0;
  /// The input edges of the contexts to split.
  virtual void GetListOfSplitEdges(KyrListPtrKyrEdge& edges) = 0;
  /// The edges `edge` was split into (the list is emptied first).
  virtual void GetListOfResultEdges(KyrEdge* edge, KyrListPtrKyrEdge& edges) = 0;
  /// Leave the result body uncompleted.
  virtual void SetNoBodyCompletion() = 0;
  /// Make no result body when no edge needs a split.
  virtual void SetNoResultIfNoSplit() = 0;
  virtual void SetCheckMode(unsigned char mode) = 0;
  /// Stop after the analysis (GetResult then answers null).
  virtual void SetAnalysisMode(unsigned char mode) = 0;
  /// The same answer as GetListOfSplitEdges.
  virtual void GetListOfEdgesToSplit(KyrListPtrKyrEdge& edges) = 0;
  /// Appends the split parameters of the first context to split of `edge`.
  virtual void GetSplitParameters(KyrEdge* edge, KyrSetOfCrvParams& params) = 0;

 protected:
  KyrTopEdgeConvexitySplitter(KyrGeoFactory* factory, const KyrTopData* data,
                              KyrExtTopOperator* extension, const char* identifier)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, identifier) {}
};

/// The implementation of the convexity splitter. Errors: the model's internal error 0x20007 for
/// context lists of different sizes and, in check mode, for a split edge still ambiguous; a
/// second run only warns.
class KyrTopEdgeConvexitySplitterOrx : public KyrTopEdgeConvexitySplitter,
                                       public KyrSharpnessRunnable {
 public:
  KyrTopEdgeConvexitySplitterOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                 double angularTolerance);
  ~KyrTopEdgeConvexitySplitterOrx() override;

  /// "KyrTopEdgeConvexitySplitter".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;

  void SetEdgesToCheck(const KyrListPtrKyrEdge& edges) override;
  void GetListOfSplitEdges(KyrListPtrKyrEdge& edges) override;
  void GetListOfResultEdges(KyrEdge* edge, KyrListPtrKyrEdge& edges) override;
  void SetNoBodyCompletion() override { completeResult_ = 0; }
  void SetNoResultIfNoSplit() override { noResultIfNoSplit_ = 1; }
  void SetCheckMode(unsigned char mode) override { checkMode_ = mode; }
  void SetAnalysisMode(unsigned char mode) override { analysisOnly_ = mode; }
  void GetListOfEdgesToSplit(KyrListPtrKyrEdge& edges) override { GetListOfSplitEdges(edges); }
  void GetSplitParameters(KyrEdge* edge, KyrSetOfCrvParams& params) override;
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;
  void RequireDefinitionOfInputAndOutputObjects() override;

  int RunSharpnessOperator() override;

 private:
  void AnalyseSharpnessContexts();
  void SplitEdges(const KyrTopData& data);
  void Journal();
  void ReleaseRunData();

  KyrBody* body_;
  bool run_ = false;
  double tolerance_;
  KyrListPtrKyrEdge _ListOfEdgesToCheck;
  KyrListPtrKyrEdge _ListOfEdges;
  KyrListPtrKyrFace _ListOfFirstFaces;
  KyrListPtrKyrFace _ListOfSecondFaces;
  KyrListPtrKyrShell _ListOfShells;
  KyrListPtrOf<KyrSetOfCrvParams> splitParams_;
  KyrRawCollint contextsToSplit_;
  KyrListPtrOf<KyrListPtrKyrEdge> resultEdges_;
  KyrSmartBodyDuplicator* duplicator_ = nullptr;
  unsigned char checkMode_ = 0;
  unsigned char checkResult_ = 1;
  unsigned char completeResult_ = 1;
  unsigned char noResultIfNoSplit_ = 0;
  unsigned char analysisOnly_ = 0;
  KyrBody* result_ = nullptr;
};

/// The convexity splitter of `body` with `angularTolerance` (radians). A null factory, data or
/// body is reported to the null report and gives null. Under the dump switch
/// "KyrCreateEdgeConvexitySplitter" the body is first saved to a model dump.
KyrTopEdgeConvexitySplitter* KyrCreateEdgeConvexitySplitter(KyrGeoFactory* factory,
                                                            KyrTopData* data, KyrBody* body,
                                                            double angularTolerance);
