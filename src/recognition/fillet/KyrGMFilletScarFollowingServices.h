#pragma once

#include "KyrListTypes.h"

class KyrEdge;
class KyrMathPoint;
class KyrMathTransformation;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrRawCollint;

/// Follows the edges of a fillet scar through an operation that copies or modifies the faces
/// around it: links every new edge to at most one old edge, first logically (persistent faces and
/// adjacency), then numerically (nearest edge centre), and hands the links to the persistent-cell
/// infrastructure as a journal so that persistent edge identities survive.
///
/// A link list runs parallel to a list of new edges: entry i is the 1-based position of the old
/// edge linked to new edge i, or 0 for none. Every missing mandatory object (infrastructure,
/// persistent body, journal, null edge or face, lists of different lengths, a link beyond the old
/// edges) is the invalid-internal-data error.
class KyrGMFilletScarFollowingServices {
 public:
  /// Works with `infrastructure` (not owned); `parentMode` matches through parent persistent
  /// cells and records pattern creations with their instance number.
  KyrGMFilletScarFollowingServices(KyrPersistentCellInfra* infrastructure, bool parentMode);
  KyrGMFilletScarFollowingServices(const KyrGMFilletScarFollowingServices& other) = default;
  KyrGMFilletScarFollowingServices& operator=(const KyrGMFilletScarFollowingServices& other) =
      default;
  virtual ~KyrGMFilletScarFollowingServices();

  KyrPersistentCellInfra* GetInfrastructure() const { return infrastructure_; }
  bool IsParentMode() const { return parentMode_; }

  /// After a thickening of `faces`, each offset by its transformation.
  void RematchAfterThick(KyrPersistentBody* input, KyrPersistentBody* output,
                         const KyrListPtrKyrFace& faces,
                         const KyrListPtrKyrMathTransformation& transformations,
                         KyrOrxJournalList* journal);
  /// After a pattern of `faces`, the journal's items carrying the instance numbers.
  void RematchAfterTopPattern(KyrPersistentBody* input, KyrPersistentBody* output,
                              const KyrListPtrKyrFace& faces,
                              const KyrListPtrKyrMathTransformation& transformations,
                              KyrOrxJournalList* journal);
  /// After a trim between the bodies of `a` and `b`, `c` the reference.
  void RematchPersistentEdgesAfterXTrim(KyrPersistentBody* a, KyrPersistentBody* b,
                                        KyrOrxJournalList* journal, KyrPersistentBody* c);
  /// After a relimitation: the free border edges of `p5` follow those of `p4`.
  void RematchRelimitedPersistentBody(KyrPersistentBody* p1, KyrPersistentBody* p2,
                                      KyrPersistentBody* p3, KyrPersistentBody* p4,
                                      KyrPersistentBody* p5, KyrOrxJournalList* journal);

 private:
  friend class KyrGMFilletScarFollowingServicesTestPeer;

  void ComputeLinksBetweenEdges_Logical(KyrPersistentBody* p1, KyrPersistentBody* p2,
                                        const KyrListPtrKyrEdge& newEdges, KyrPersistentBody* p3,
                                        const KyrListPtrKyrEdge& oldEdges, KyrRawCollint& links);
  void ComputeLinksBetweenEdges_Logical_ForRelim(KyrPersistentBody* p1, KyrPersistentBody* p2,
                                                 KyrPersistentBody* p5,
                                                 const KyrListPtrKyrEdge& newEdges,
                                                 KyrPersistentBody* p3, KyrPersistentBody* p4,
                                                 const KyrListPtrKyrEdge& oldEdges,
                                                 KyrOrxJournalList* journal, KyrRawCollint& links);
  void ComputeLinksBetweenEdges_Numerical(KyrPersistentBody* newBody,
                                          const KyrListPtrKyrEdge& newEdges,
                                          const KyrListPtrKyrFace& newFaces,
                                          KyrPersistentBody* oldBody,
                                          const KyrListPtrKyrEdge& oldEdges,
                                          const KyrListPtrKyrFace& oldFaces, KyrRawCollint& links,
                                          const KyrListPtrKyrMathTransformation* transformations);
  KyrOrxJournalList* ComputeJournalFromLinkList(const KyrListPtrKyrEdge& oldEdges,
                                                KyrPersistentBody* oldBody,
                                                const KyrListPtrKyrEdge& newEdges,
                                                KyrPersistentBody* newBody,
                                                const KyrRawCollint& links);
  KyrOrxJournalList* ComputeFreeBorderEdgesJournalForRematch(
      KyrPersistentBody* p1, KyrPersistentBody* p2, KyrPersistentBody* p3, KyrPersistentBody* p4,
      KyrPersistentBody* p5, KyrOrxJournalList* journal);
  void GetModifiedEdgeListAfterXTrim(KyrPersistentBody* c, KyrPersistentBody* b,
                                     KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& faces);
  void GetLocalEdgeToFaces(const KyrListPtrKyrEdge& oldEdges, KyrOrxJournalList* journal,
                           KyrListPtrListPOfKyrFace& faceLists, KyrRawCollint& instanceFlags);
  KyrOrxJournalList* GenerateEdgeJournal(const KyrListPtrKyrEdge& oldEdges,
                                         const KyrListPtrListPOfKyrFace& faceLists,
                                         KyrOrxJournalList* journal,
                                         const KyrRawCollint& instanceFlags,
                                         const KyrListPtrKyrFace& faces,
                                         const KyrListPtrKyrMathTransformation& transformations,
                                         KyrPersistentBody* output);
  /// Narrows the candidate lists (entry k for instance k, null for an instance without list) by
  /// the border edges B of `faces`: number 0 narrows every list to its common part with B (an
  /// empty list takes B; a list with nothing in common is left); another number narrows its own
  /// list likewise, but a list with nothing in common takes B.
  void UpdateInfoToEdge(KyrListPtrListPOfKyrEdge& candidates, const KyrListPtrKyrFace& faces,
                        int number);
  void GenerateJournalFromInfoToEdgeList(KyrEdge* edge, KyrListPtrListPOfKyrEdge& candidates,
                                         KyrOrxJournalList* journal,
                                         const KyrListPtrKyrMathTransformation& transformations,
                                         KyrPersistentBody* output);
  KyrEdge* GetChildrenEdgeThroughTransfo(KyrEdge* edge, const KyrListPtrKyrEdge& candidates,
                                         const KyrMathTransformation& transformation);
  double GetDistanceBetweenTwoEdges(KyrEdge* a, KyrEdge* b,
                                    const KyrMathTransformation* transformation);
  bool HasAlreadyAPersistentEdge(KyrEdge* edge, KyrPersistentBody* body);
  void DrawTrace(const KyrRawCollint& links);
  // Whether `distance` is clearly smaller than `than`: by more than the resolution of the
  // infrastructure's factory (the default one without) and the relative-test epsilon.
  bool ClearlySmaller(double distance, double than) const;
  // Rematches `output` with `journal` (deleted here; nothing for a null one), `input` the one
  // input body.
  void Rematch(KyrOrxJournalList* journal, KyrPersistentBody* output, KyrPersistentBody* input);
  void EstimateRatioPoint(double ratio, KyrEdge* edge, KyrMathPoint& point);

  KyrPersistentCellInfra* infrastructure_ = nullptr;
  bool parentMode_ = false;
};
