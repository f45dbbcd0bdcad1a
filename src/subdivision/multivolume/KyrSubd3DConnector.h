#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrSubd3DGraphObject.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdTypes.h"

class KyrCrvParam;
class KyrCurve;
class KyrSubd3DBar;
class KyrSubdBoundingFace;
class KyrSubdEdgeCurve;

/// A node of the volume decomposition graph: where 3D bars meet along a chain of scar edges.
/// It names a left and a right bar (possibly one bar on both sides), the cutting bars of skins
/// that run into the edge, its scar edges, the side connectors it was split into and its
/// delayed twins (each naming it back as its delayed father).
///
/// Every link to a bar is mirrored on the bar (KyrSubd3DBar::AddConnector / RemoveConnector):
/// a connector is listed once on each bar that it names as left, right or cutting bar.
///
/// Serial numbers and the live count are process-wide; the engine is not re-entrant across
/// threads. Allocation: the pool "KyrSubd3DConnector" (TEMP family, 10 a block).
class KyrSubd3DConnector : public KyrSubd3DGraphObject {
 public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  /// No links, no scar edge, `IsBoundary` 2, non-manifold mark -1, no twins; the next serial
  /// number; live count + 1.
  KyrSubd3DConnector();
  /// Leaves every bar it names, its delayed father and its twins; live count - 1.
  ~KyrSubd3DConnector() override;

  KyrSubd3DConnector(const KyrSubd3DConnector&) = delete;
  KyrSubd3DConnector& operator=(const KyrSubd3DConnector&) = delete;

  int32_t GetId() const { return _SerialNumber; }
  static int GetNbLiveConnectors();
  static void ResetSerialCounter();
  static void ResetLiveCounter();

  // ---- side bars -----------------------------------------------------------------------------
  KyrSubd3DBar* GetLeft3DBar() const { return _Left3DBar; }
  KyrSubd3DBar* GetRight3DBar() const { return _Right3DBar; }
  /// Sets the side (null bar: internal error) and records the connector on the bar; a bar
  /// that held the side before loses the connector unless it still holds another link.
  void SetLeft3DBar(KyrSubd3DBar* bar);
  void SetRight3DBar(KyrSubd3DBar* bar);
  /// Removes the connector from the side's bar (when no other link remains) and clears it.
  void ClearLeft3DBar();
  void ClearRight3DBar();
  /// Both sides cleared.
  void ClearSideBars();

  // ---- cutting bars --------------------------------------------------------------------------
  /// Appends `bar` (null: internal error) and records the connector on it.
  void AddCutting3DBar(KyrSubd3DBar* bar);
  /// 1 when `bar` is among the cutting bars, else -1.
  int HasCutting3DBar(KyrSubd3DBar* bar) const;
  /// Removes `bar` (absent: internal error) and the connector from it.
  void RemoveCutting3DBar(KyrSubd3DBar* bar);
  /// Every cutting bar loses the connector; the list is emptied.
  void ClearCutting3DBars();
  KyrSubdArray3DBarP& GetCutting3DBars() { return _CuttingBars; }

  // ---- scar edges, marks ---------------------------------------------------------------------
  /// The scar edges themselves; callers append to them.
  KyrSubdArrayEdgeCurveP& GetScarEdges() { return _ScarEdges; }
  KyrSubdBoolean GetIsBoundary() const { return _IsBoundary; }
  void SetIsBoundary(KyrSubdBoolean value) { _IsBoundary = value; }
  KyrSubdBoolean GetNonManifoldMark() const { return _NonManifoldMark; }
  void SetNonManifoldMark(KyrSubdBoolean value) { _NonManifoldMark = value; }

  // ---- side connectors and delayed twins -----------------------------------------------------
  KyrSubd3DConnector* GetLeft3DConnector() const { return _Left3DConnector; }
  KyrSubd3DConnector* GetRight3DConnector() const { return _Right3DConnector; }
  /// Clears the side connector(s) that name `connector`.
  void ForgetSideConnector(KyrSubd3DConnector* connector);
  /// Appends `twin` (null: internal error) to the delayed twins, made on first use, and makes
  /// this connector its delayed father.
  void AddDelayedTwin(KyrSubd3DConnector* twin);
  /// `twin` must be a delayed twin whose father is this connector (internal error otherwise);
  /// it leaves the twins and loses its father.
  void RemoveDelayedTwin(KyrSubd3DConnector* twin);
  KyrSubdArray3DConnectorP* GetDelayedTwins() const { return _DelayedTwins; }
  int GetNbDelayedTwins() const { return _DelayedTwins ? _DelayedTwins->GetCount() : 0; }
  KyrSubd3DConnector* GetDelayedFather() const { return _DelayedFather; }
  void SetDelayedFather(KyrSubd3DConnector* father) { _DelayedFather = father; }

  // ---- orientation of a bar along the connector, graph propagation ---------------------------
  /// The side `bar` takes along the connector: 0 without scar edge; otherwise, among the edge
  /// uses in loops of the first scar edge's model edge whose 3D bar is `bar` (counted into
  /// `counter` when given), the single one gives the bar's skin side times its orientation
  /// against its skin (2 when either is 2). Two or more answer 0 with a counter and raise the
  /// internal error without; none raises 0x2000c. A missing edge curve, model edge or skin is
  /// the internal error.
  int ComputeBarOrientation(KyrSubd3DBar* bar, int* counter = nullptr) const;
  // Spreading of a connected set (src/subdivision/volumes3d/KyrSubd3DPropagation.cpp).
  /// Nothing for a delayed twin. Otherwise (the connector must have a set): the delayed twins of
  /// `previous` or of no set take the set and spread; the side and cutting bars of `previous` or
  /// of no set join it and spread. A left bar of a third set raises its skin's incomplete cut
  /// "TopObInBoolIncompleteCut_ERR_4503"; another bar of a third set, 0x2000d.
  void PropagateOwner(KyrSubdConnected3DBarSet* previous) override;

 private:
  // True when `bar` is still named by a side or as a cutting bar.
  bool Names(const KyrSubd3DBar* bar) const;
  // Removes the connector from `bar` when the connector no longer names it.
  void Release(KyrSubd3DBar* bar);

  KyrSubd3DConnector* _Left3DConnector = nullptr;
  KyrSubd3DConnector* _Right3DConnector = nullptr;
  KyrSubd3DBar* _Left3DBar = nullptr;
  KyrSubd3DBar* _Right3DBar = nullptr;
  KyrSubdArray3DBarP _CuttingBars;
  KyrSubdArrayEdgeCurveP _ScarEdges;
  KyrSubdBoolean _IsBoundary = KyrSubdBooleanUnset;
  KyrSubdBoolean _NonManifoldMark = KyrSubdBooleanFalse;
  KyrSubd3DConnector* _DelayedFather = nullptr;
  int32_t _SerialNumber = 0;
  KyrSubdArray3DConnectorP* _DelayedTwins = nullptr;

  static KyrOrxNewMetaBloc* poolHandle_;

 public:
  // Side connectors and group numbers (KyrSubd3DConnector_Sides.cpp).
  /// Splits the connector in two side connectors (Left3DConnector, Right3DConnector), each with
  /// a copy of the scar edges, `IsBoundary` 1 and this connector's set. Two different side bars
  /// (or one bar on both sides with cutting bars, from the better delayed treatment level on)
  /// move to them: the left bar to the left connector, the right bar to the right one. The side
  /// connectors become delayed twins when the connector has cutting bars, delayed twins already
  /// or keeps one bar on both sides. One side without bar is the internal error; so are missing
  /// session parameters or configuration.
  void SplitIntoSideConnectors();
  /// Gives `bar` and its opposite to the side connectors along the bar's orientation here
  /// (ComputeBarOrientation, 0 when several edge uses match): 0 or 1 puts `bar` left of the
  /// right connector and the opposite right of the left connector, -1 the reverse. From the
  /// new non-manifold propagation level on, the outer side bars of the side connectors that
  /// carry the non-manifold mark are linked behind the bar on their side. A missing opposite or
  /// side connector raises 0x2000c, another orientation 0x20006.
  void LinkBarToSideConnectors(KyrSubd3DBar* bar);
  /// On a connector without cutting bar and without delayed father: each side bar whose group
  /// differs from `group` takes it (KyrSubd3DBar::SetGroupNumber, which spreads it on).
  void PropagateGroupNumber(int32_t group);
  /// On such a connector whose two side bars exist and differ: the bars join one group.
  void JoinSideGroups();

  // Moving bars between connectors, the second set, detaching, checks and dump
  // (KyrSubd3DConnector_Detach.cpp).
  /// Takes each side bar of `other` (required) onto the same side of this connector, whose side
  /// must be empty (internal error 0x2000d otherwise).
  void TakeBarsFrom(KyrSubd3DConnector* other);
  /// When one bar is both side bars: `other` (required) must belong to that bar's set (internal
  /// error otherwise); this connector's sides are cleared and the bar takes both sides of
  /// `other`. Nothing for two different bars or none.
  void TransferSameBarTo(KyrSubd3DConnector* other);
  /// The second set of a delayed twin that another set already holds, null when none.
  KyrSubdConnected3DBarSet* GetSecondSet() const { return _SecondSet; }
  void SetSecondSet(KyrSubdConnected3DBarSet* set) { _SecondSet = set; }
  /// Frees the connector's links before it is destroyed. `result` becomes 1, or -1 when an edge
  /// use of a scar edge's model edge records another connector (the edge uses recording this
  /// one are cleared up to there). With result 1 or `force` 1: the side connectors lose this
  /// father, the delayed twins lose it and leave the twin list, the side bars lose the
  /// connector (with `force` 1 and `deleteBars` -1 a side bar left without connector is
  /// deleted, after its opposite when that one has none either). The cutting bars always lose
  /// it. A scar edge without model edge or a side bar that does not list the connector raises
  /// 0x2000c.
  void Detach(int& result, int force, int deleteBars);
  /// For the older contour computation: the number of connectors of the single cutting bar B
  /// when B is free, has no twinned connector and every connector of B has B as its only
  /// cutting bar and no delayed father; 0 otherwise. `bar` receives B when a connector of B
  /// has a side bar on exactly one connector, and is cleared again when a later connector of B
  /// (walked from the last) has two side bars on other counts. A connector without set, a
  /// missing cutting bar, B outside the connector's set or another cutting bar on a connector
  /// of B raise the internal error.
  int CheckSingleCuttingBar(KyrSubd3DBar*& bar);
  /// Whether the connector's skins can cut the volume along its scar edges: -1 when the model
  /// vertices at the ends of the scar edges (the ends on two different model vertices, both
  /// counted) do not pair up, sorted by decreasing persistent tag; otherwise 1 without scar
  /// edges, or when over the edge uses in loops of the first scar edge's model edge exactly one
  /// cutting bar lies on the skin of a use's face, else -1.
  int CheckScarEdgeChain();
  /// Links to the connector the chain of twinned edge curves through `start` on the skins
  /// incident to it, forward then backward, up to a branching point or back to the start edge.
  /// A missing start curve or walking vertex raises the internal error, a linked curve without
  /// twin data 0x2000c.
  void LinkEdgeCurves(KyrSubdEdgeCurve* start);
  /// 1 when the single skin the connector closes on itself leaves the volume it stands in in
  /// one piece: the connector holds one cutting bar whose skin's scar runs along exactly the
  /// model edges of the connector's scar edges. -1 otherwise, and for a connector without scar
  /// edge (a skin without border separates). A null scar edge raises 0x2000d.
  int IsNonSeparating();
  /// The flat spreading of a connected set: the delayed twins spread as in PropagateOwner, the
  /// side and cutting bars only join the connector's set; a bar of a third set raises 0x2000d.
  void PropagateOwnerFlat(KyrSubdConnected3DBarSet* previous);
  /// Writes the connector to the trace output: its number, side bars with their skins, cutting
  /// bars, scar edges with their model edges' persistent tags, side connectors, IsBoundary when
  /// -1, delayed twins, then its delayed father's own dump. A missing element raises 0x2000d.
  void Dump() const;
  // A bar that unlinks itself clears the sides and cutting places that name it while keeping
  // its own connector list as it is.
  friend class KyrSubd3DBar;

  // Delayed twins resolved around their edge (KyrSubd3DConnector_AroundEdge.cpp).
  /// Replaces the delayed twins of this father by connectors between the bars of neighbouring
  /// faces around the model edge that all the twins' skins hold: the faces are ranked where they
  /// cross a circle of five resolutions around the first use of the edge, the twins are removed
  /// from `connectors` (required: 0x2000d) and destroyed, and the new connectors appended to it.
  /// No common edge, or a missing bar of a pair, raises 0x2000d; errors of the circle, the
  /// reducer and the paths pass through. Nothing is rolled back.
  void ResolveDelayedTwinsAroundEdge(KyrSubdArray3DConnectorP* connectors);
  /// The ranks of faces around an edge by increasing circle parameter (a simple exchange sort):
  /// element k is the index of the face at rank k; equal parameters keep consecutive ranks.
  static std::vector<int> RankAroundEdge(const std::vector<double>& parameters);
  /// The sense in which the pairs of neighbouring faces are taken when unpaired bars exist: p0
  /// and p1 are the ranks of the faces that own the first two unpaired bars (-1 when none), n
  /// the number of faces. -1 (backwards) when either is -1 or for the wrap-around (n-1, 0); 1
  /// for (0, n-1); otherwise 1 when p0 > p1.
  static int PairingDirection(int p0, int p1, int n);
  /// The curve parameter on `circle` of the first crossing of the circle with `face` (required:
  /// 0x2000d); `parameter` is left as it was when the circle misses the face.
  static void PositionFaceOnCircle(KyrSubdBoundingFace* face, KyrCurve* circle,
                                   KyrCrvParam& parameter);
  /// Joins `first` and `second` (both required, as `connector`) through `connector` when their
  /// orientations along `firstEdge` and `secondEdge` within the composite shell of the two (and
  /// the second's last linked bar) differ: left and right bars, linked bars handed on, connected
  /// marks 1, `joined` true. The bars keep their set.
  void TryConnectBars(KyrSubd3DBar* first, KyrSubd3DBar* second, KyrSubdEdgeCurve* firstEdge,
                      KyrSubdEdgeCurve* secondEdge, KyrSubd3DConnector* connector, bool& joined);

  // Delayed twins when a connected 3D bar set S0 splits into S1 and S2
  // (KyrSubd3DConnector_Twins.cpp). Every set and array named must be given, and the delayed
  // twins must exist where they are read: 0x2000d otherwise, as for every unexpected combination.
  /// A father of exactly two twins: nothing when both are in one new set; when they are in S1 and
  /// S2, the father takes over the twin of its own set (`retained` holds the father instead,
  /// `dropped` loses it), or, in neither, releases both (2 without side bars) or gives its one bar
  /// on both sides to the twin of the set that the bar belongs in; a twin still in S0 follows the
  /// other's set (below the simple-solve level only for a father of S0). 1 otherwise.
  int SolveTwoDelayedTwins(KyrSubdConnected3DBarSet* s0, KyrSubdConnected3DBarSet* s1,
                           KyrSubdConnected3DBarSet* s2, KyrSubdArray3DConnectorP* retained,
                           KyrSubdArray3DConnectorP* dropped);
  /// A father of exactly four twins: stray side bars join the set of their crossed partner, then
  /// the counts of bars in S1 and S2 say which set is first (equal counts: the balanced rule).
  void SolveFourDelayedTwins(KyrSubdConnected3DBarSet* s0, KyrSubdConnected3DBarSet* s1,
                             KyrSubdConnected3DBarSet* s2, KyrSubdConnected3DBarSet*& first,
                             KyrSubdConnected3DBarSet*& second);
  /// Equal counts: the orientations of the two paths (or, when they agree, the positions of the
  /// unpaired bars) order the sets; the first set's unpaired bar goes to the second set's twins.
  void SolveBalancedDelayedTwins(KyrSubdConnected3DBarSet* s0, KyrSubdConnected3DBarSet* s1,
                                 KyrSubdConnected3DBarSet* s2, KyrSubdConnected3DBarSet*& first,
                                 KyrSubdConnected3DBarSet*& second);
  /// Side bars of the twins still in S0 join their twin's set (one per new set at most).
  void PullBarsIntoTwinSets(KyrSubdConnected3DBarSet* s0, KyrSubdConnected3DBarSet* s1,
                            KyrSubdConnected3DBarSet* s2);
  /// The one bar of S0 held on a full twin of `kept` moves to a twin of `other` with a free side,
  /// and into `other`; `other` is to split when it is left without free bar.
  void MoveStrayBarToSet(KyrSubdConnected3DBarSet* s0, KyrSubdConnected3DBarSet* kept,
                         KyrSubdConnected3DBarSet* other);
  /// Twins in `previous` or `target` go to `target` and spread (their father set aside meanwhile).
  void MoveDelayedTwinsToSet(KyrSubdConnected3DBarSet* previous, KyrSubdConnected3DBarSet* target);
  /// The twins of S1 into `inFirst`, of S2 into `inSecond`, by set and by second set.
  void SortDelayedTwinsBySet(KyrSubdConnected3DBarSet* s1, KyrSubdConnected3DBarSet* s2,
                             KyrSubdArray3DConnectorP& inFirst, KyrSubdArray3DConnectorP& inSecond);
  /// Fuses twins `a` and `b` into the one that is the father's side connector: null when that one
  /// already holds two bars; otherwise the other gives its bar, leaves `connectors` and the
  /// father's links, and is destroyed.
  KyrSubd3DConnector* MergeDelayedTwinPair(KyrSubd3DConnector* a, KyrSubd3DConnector* b,
                                           KyrSubdArray3DConnectorP* connectors);
  /// The father's one bar on both sides, placed by its position against `first`'s path: inside,
  /// brought back from `second` to `first` and handed to `forFirst`; outside, moved to `second`
  /// and handed to `forSecond`; another position 0x20003.
  void SettleSameBarSides(KyrSubdConnected3DBarSet* first, KyrSubdConnected3DBarSet* second,
                          KyrSubd3DConnector* forFirst, KyrSubd3DConnector* forSecond);

 private:
  // The delayed twins; none raises 0x2000d.
  KyrSubdArray3DConnectorP* RequiredTwins() const;
  // Takes `twin` out of `retained` (when given) and of the father's side-connector links, and
  // deletes it.
  void DestroyTwin(KyrSubd3DConnector* twin, KyrSubdArray3DConnectorP* retained);

  KyrSubdConnected3DBarSet* _SecondSet = nullptr;
};
