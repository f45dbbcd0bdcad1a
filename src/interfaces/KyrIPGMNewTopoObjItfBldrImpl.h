/*
 * Gives callers one object through which they reach the topology functions and the operator
 * factories. Construction requests the class's meta object, and the type queries answer from that
 * same meta object. The remaining operations override the interface, so a signature changed on one
 * side only stops compiling. The class declares no data member: settings made through it live
 * outside the object and do not belong to one builder instance. The path comments between the
 * groups name the source that defines the declarations below them.
 */
#pragma once

#include "KyrIPGMNewTopoObjItfBldr.h"

class KyrGUID;
// A forward declaration is enough because the header only passes pointers to the class. Code that
// calls a member through such a pointer needs KyrMetaClass.h, as the type queries do in their
// source.
class KyrMetaClass;

/// The library's builder: the implementation of KyrIPGMNewTopoObjItfBldr that the object model
/// makes through the creation function of its binding. It holds no data: the component
/// operations are those of KyrBaseUnknown; each builder operation calls the function it is named
/// after (see the interface). Allocated with KyrBaseUnknown::operator new.
class KyrIPGMNewTopoObjItfBldrImpl : public KyrIPGMNewTopoObjItfBldr {
 public:
  // Calls MetaObject() and drops the result, so the meta object has been requested before the
  // first operation on a new builder.
  KyrIPGMNewTopoObjItfBldrImpl();
  // Defaulted in the source rather than here. It overrides a virtual destructor, so deleting
  // through an interface pointer reaches it.
  ~KyrIPGMNewTopoObjItfBldrImpl() override;

  // KyrIPGMNewTopoObjItfBldrImpl.cpp
  /// The builder's meta object ("KyrIPGMNewTopoObjItfBldrImpl", kind 4 over the interface).
  static const KyrMetaClass* MetaObject();
  // Not virtual in this class and bound to the static function: a class derived from this one
  // would still report this class's meta object unless it declares its own version.
  const KyrMetaClass* GetMetaObject() const { return MetaObject(); }
  /// 1 when the meta object is the class named `name`, else 0.
  int IsA(const char* name) const;
  /// 1 when the meta object is, or derives from, the class named `name`.
  int IsAKindOf(const char* name) const;

  // KyrIPGMNewTopoObjItfBldrImpl_ForwardersTools.cpp
  std::ostream& KyrCheckTopology(KyrIOrxObject* object, int& count, std::ostream& out) override;
  // factory and outputBody are references to pointers, so the call can replace what the caller's
  // variables point to. mode and data can be changed as well. The two object lists are references
  // and must exist, whereas neutral, scale and context are plain pointers.
  void LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                    KyrBodyFreezeMode& mode, KyrListPtrKyrIOrxObject& copied,
                    KyrListPtrKyrIOrxObject& notCopied, KyrBody*& outputBody,
                    KyrListPtrKyrIOrxObject* neutral, KyrOrxNoxScaleManager* scale,
                    KyrContextForFastRunExt* context) override;
  // Unlike LoadInOutput, this takes factory by value, so the caller's variable cannot change; the
  // only way for a factory to come back is through factoryUsed. The object lists and the output
  // body are pointers here too, so calls to the two functions cannot be swapped without adapting
  // the arguments.
  void ReadTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream, KyrTopData& data,
                       KyrBodyFreezeMode& mode, bool specifiedInOut,
                       KyrListPtrKyrIOrxObject* copied, KyrListPtrKyrIOrxObject* notCopied,
                       KyrBody** outputBody, KyrListPtrKyrIOrxObject* neutral,
                       KyrOrxNoxScaleManager* scale, KyrContextForFastRunExt* context,
                       KyrGeoFactory** factoryUsed) override;
  // The edge comes before the factory here, unlike most factory-based operations of this class.
  // The flag copy is an unsigned char, so any nonzero number passed in range counts as a value of
  // its own and not merely as true.
  KyrBody* CreateBodyMonoWireMonoEdge(KyrEdge* edge, KyrGeoFactory* factory, KyrBody* body,
                                      unsigned char copy) override;
  // edges is a non-const reference and filter a const one, so of the two edge lists only edges can
  // carry results back. filter sits between mode and configuration.
  bool ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                           KyrListPtrKyrBody* bodies, int mode, const KyrListPtrKyrEdge& filter,
                           KyrSoftwareConfiguration* configuration) override;
  // The same request without a filter. The number of arguments selects the overload: six come
  // here, seven go to the version with filter.
  bool ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                           KyrListPtrKyrBody* bodies, int mode,
                           KyrSoftwareConfiguration* configuration) override;
  // No body is passed, so the caller decides which two faces are compared across the edge.
  bool CheckSmoothSharpEdge(KyrEdge* edge, KyrFace* face1, KyrFace* face2) override;
  // The edges come back in a list typed for cells, so a caller that needs KyrEdge pointers has to
  // convert the elements.
  void GetAllEdges(KyrFace* face, KyrListPtrKyrCell& edges) override;
  // The shell is the return value and the orientation goes through a pointer. GetDomain has the
  // same parameters but is typed for any domain.
  KyrShell* GetShell(KyrBody* body, KyrCell* cell, short* orientation) override;
  // Results come back in two collections, cells and counts, while the long is separate from both.
  // Keep the two collections together when passing them on.
  long GetBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells,
                        KyrRawCollKyrLONG32& counts, short mode) override;
  // The caller provides both arrays, and the single size covers them: with size 4, domains needs
  // room for four pointers and orientations for four shorts. The function cannot learn the real
  // lengths, so a size larger than either array would allow writes past its end.
  int GetBoundedDomains(KyrCell* cell, KyrBody* body, KyrDomain** domains, short* orientations,
                        int size) override;
  // The vertex is typed as a plain cell, so the compiler does not stop a caller from passing an
  // edge or a face.
  void GetBnddEdgesOnFace(KyrCell* vertex, KyrFace* face, KyrListPtrKyrCell& edges) override;
  // point is a non-const reference although normal holds the result, so a temporary point cannot
  // be passed and the caller should not rely on the signature to keep its point unchanged.
  void EvalNormalOnShell(KyrShell* shell, KyrMathPoint& point, KyrMathVector& normal,
                         KyrFace* face) override;
  // The curvature is the return value and ok is the separate status. Test ok before using the
  // number, since a double such as 0.0 can be a curvature as well as a failure value.
  double EvalTransversalCurvature(KyrSoftwareConfiguration* configuration, const KyrCrvParam& param,
                                  KyrEdge* edge, KyrFace* face, bool& ok) override;
  // Drops the configuration argument; the result and ok are passed back in the same way as above.
  double EvalTransversalCurvature(const KyrCrvParam& param, KyrEdge* edge, KyrFace* face,
                                  bool& ok) override;
  // start and end are both points, so swapping them compiles and reverses the edge's apparent
  // direction.
  void EvalExtremities(KyrEdge* edge, KyrMathPoint& start, KyrMathPoint& end) override;
  void EvalMiddle(KyrEdge* edge, KyrMathPoint& point) override;
  bool IsShellAVolume(KyrBody* body, KyrShell* shell) override;
  void Get2DExactBoundingBox(KyrFace* face, KyrSurLimits& box) override;
  KyrVqOrxOperatorRunTransaction* Create(KyrGeoFactory* factory) override;
  // interrupt is a plain function pointer that takes two ints. A lambda that captures variables
  // does not convert to it, so any state the callback needs must be reachable without an argument.
  KyrVqOrxOperatorRunTransaction* Create(KyrGeoFactory* factory,
                                         unsigned char (*interrupt)(int, int)) override;
  // append and mode are both shorts next to each other, so exchanging them compiles without a
  // message.
  void GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells, short append,
                                    short mode) override;
  // table is a reference to a pointer: the call may give the caller a different table from the one
  // passed in. Read the variable again afterwards rather than an earlier copy of it.
  void GetExpectedCellsForReporting(KyrBody* body, KyrCellHashTable*& table, short append,
                                    short mode) override;
  // The four-argument-free form has no mode: leaving out the last argument selects this overload,
  // not a default value of the one above.
  void GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells, short append) override;
  void GetExpectedDomainsForReporting(KyrBody* body, KyrListPtrKyrDomain& domains,
                                      short append) override;
  // The first argument decides what is listed: an edge curve gives curves here, and a macro point
  // gives points in the next overload. The list type has to match, so a mixed pair does not
  // compile.
  void GetComponentsUsedByTopology(KyrEdgeCurve* edgeCurve, int withWeak,
                                   KyrListPtrKyrCurve& components) override;
  void GetComponentsUsedByTopology(KyrMacroPoint* macroPoint, int withWeak,
                                   KyrListPtrKyrPoint& components) override;
  // IsUsedByTopology2 has exactly the same parameters and result, so only the name tells the two
  // apart and the compiler cannot report a mix-up.
  bool IsUsedByTopology(const KyrCurve* curve, int withWeak) override;
  bool IsUsedByTopology2(const KyrCurve* curve, int withWeak) override;
  // face is passed by reference to pointer, so the call can choose the face of the shell.
  // parameter belongs to that face's surface and is of no use without it; keep the two together.
  void EstimateCenterParamOnShell(KyrShell* shell, KyrFace*& face, KyrSurParam& parameter) override;
  // Here the caller chooses the face, so only the parameter comes back.
  void EstimateCenterParamOnFace(KyrFace* face, KyrSurParam& parameter) override;
  // wires is const and stays as given, so the ordering is reported in order and not by rearranging
  // the caller's list.
  void GetWireOrderAndReferenceEdge(const KyrTopData& data, const KyrListPtrKyrWire& wires,
                                    KyrRawCollint& order,
                                    KyrListPtrKyrEdge& referenceEdges) override;
  // data is a pointer here and a reference in the operation above. axis is an output, to be read
  // only after a true answer.
  bool IsFaceAPlanarRevolCrown(const KyrTopData* data, KyrFace* face, KyrMathLine& axis) override;
  // The domain comes last, after the output list and the dimension. GetDomainBoundingCells2 takes
  // the same arguments in the same order.
  void GetDomainBoundingCells(KyrBody* body, KyrListPtrKyrCell& cells, short dimension,
                              KyrDomain* domain) override;
  // result is a reference to a pointer and the input list is const, so the merged body comes back
  // through result alone. freeze is an int here, while KyrTopMergeBodies takes an unsigned char: a
  // value such as 256 survives here but would become 0 there.
  void MergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, KyrBody*& result,
                   int freeze) override;
  // The answer is in empty, and the long is a separate value. Writing if (IsDomainsBodyEmpty(body,
  // empty)) tests the long and not whether the body is empty.
  long IsDomainsBodyEmpty(KyrBody* body, unsigned char& empty) override;
  // The wire body comes in by value and the inverted one leaves through body, so the caller keeps
  // its pointer to the first.
  void InvertWire(KyrGeoFactory* factory, KyrBody* wireBody, KyrBody*& body) override;
  // Another overload takes a KyrTopology. The static type of the argument selects between them, so
  // changing a variable from body to topology changes the function that is called.
  bool GetInfinite(KyrBody* body) override;
  void Inactivate(KyrBody* body) override;
  void ForceActivate(KyrBody* body) override;
  // The builder has no field to keep count in, so the setting is not tied to this instance and
  // other builders do not offer a private value.
  void SetMultiThreadMode(int count) override;
  void* NullOperation1() override;
  // Starts from a journal list; the next overload starts from the top data. result and reference
  // are both bodies, so exchanging them compiles.
  void RattrapJournal(KyrOrxJournalList* journal, KyrBody* result, KyrBody* reference,
                      unsigned char keepAbsorption) override;
  void RattrapJournal(KyrTopData* data, KyrBody* result, KyrBody* reference,
                      unsigned char keepAbsorption) override;
  // The geometry is the key of the search. bodies is a non-const reference although it comes
  // before the output list, so do not assume that it is unchanged after the call.
  void GetCellFromGeometry(KyrGeoFactory* factory, KyrGeometry* geometry, KyrListPtrKyrBody& bodies,
                           KyrListPtrKyrCell& cells) override;
  unsigned char CheckOn() override;
  // on is an int and the setting lives outside the builder. A caller that turns it on for a short
  // time should restore it on every exit path, exceptions included, because the effect outlasts
  // the builder object.
  void SetThrowOnError(int on) override;
  void UnsetThrowOnError() override;
  // Returns a pointer to a const string and not a copy, so the caller can read the text but not
  // change it through this pointer.
  const KyrString* GetDefaultOperatorId() override;
  // The body, cell and domain overloads differ only in the first argument. All three also name the
  // body it is cut on and a mode.
  void ActivateCutting(KyrBody* body, KyrBody* on, int mode) override;
  void ActivateCutting(KyrCell* cell, KyrBody* on, int mode) override;
  void ActivateCutting(KyrDomain* domain, KyrBody* on, int mode) override;
  // Takes no support body, unlike activation and destruction, so a call cannot say which of
  // several supports it concerns.
  void DesactivateCutting(KyrBody* body) override;
  void DesactivateCutting(KyrCell* cell) override;
  void DesactivateCutting(KyrDomain* domain) override;
  // Names the support again, so one pair of topology and support can be addressed. The order is
  // the cut object first, then the body it is cut on; in this overload both are bodies and an
  // exchange compiles.
  void DestroyCutting(KyrBody* body, KyrBody* on) override;
  void DestroyCutting(KyrCell* cell, KyrBody* on) override;
  void DestroyCutting(KyrDomain* domain, KyrBody* on) override;
  // The output list stands between the two inputs: the cell comes first and the body last.
  void GetCuttingOrLyingOn(KyrCell* cell, KyrListPtrKyrCell& cells, KyrBody* body) override;
  // The order of the two cells matters: the second is the support on which the geometry of the
  // first is wanted.
  KyrGeometry* GetCuttingOrLyingGeometryOn(KyrCell* cell, KyrCell* support) override;
  // Bodies and domains give a KyrTopLyingOnDiagnostic, but the cell overload gives an unsigned
  // char. A result stored with auto changes type with the arguments, so comparisons with
  // diagnostic values do not carry over to cells.
  KyrTopLyingOnDiagnostic IsCuttingOrLyingOn(KyrBody* first, KyrBody* second) override;
  KyrTopLyingOnDiagnostic IsCuttingOrLyingOn(KyrDomain* first, KyrDomain* second) override;
  unsigned char IsCuttingOrLyingOn(KyrCell* cell, KyrCell* support) override;
  KyrTopMathEvalToolKit* KyrCreateTopMathEvalToolKit(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) override;
  // Needs the factory as well as the plane, because KyrMathPlane is passed as a mathematical
  // value. The next overload takes a KyrPlane object and no factory.
  KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(
      KyrGeoFactory* factory, const KyrMathPlane& plane,
      KyrSoftwareConfiguration* configuration) override;
  KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(
      KyrPlane* plane, KyrSoftwareConfiguration* configuration) override;
  short IsAvailable() override;
  short GetCompletedLevel(KyrBody* body) override;
  // The bool says whether the relation holds, and side is a further output through a pointer; read
  // it only after a true answer.
  bool IsOnBorder(KyrCell* cell, KyrCell* other, short* side) override;
  // The two vertices come back through references to pointers, in the same order as the points
  // given for them: startPoint goes with start and endPoint with end.
  void CreateBorder(KyrBody* body, KyrEdge* edge, KyrPointOnEdgeCurve* startPoint,
                    KyrPointOnEdgeCurve* endPoint, KyrVertex*& start, KyrVertex*& end) override;
  // side is an input passed by value, whereas in IsOnBorder it is a pointer that receives the
  // side.
  void GetBoundedCellsOnSide(KyrCell* cell, short side, KyrBody* body,
                             KyrListPtrKyrCell& cells) override;
  // Returns only the vertex. A caller that also needs the edges on either side of it has to use
  // SplitEdgeAtPoint.
  KyrVertex* CreateVertexOnEdge(KyrBody* body, KyrEdge* edge, const KyrCrvParam& param) override;
  // Gives back three cells, in the order in which they follow each other: the first edge, the
  // vertex, the second edge. The edge pointer itself is passed by value, so the caller's variable
  // still holds the edge from before the split.
  void SplitEdgeAtPoint(KyrBody* body, KyrEdge* edge, const KyrCrvParam& param, KyrEdge*& first,
                        KyrVertex*& vertex, KyrEdge*& second) override;
  // The domain is the return value and the orientation goes through a pointer, as in GetShell.
  KyrDomain* GetDomain(KyrBody* body, KyrCell* cell, short* orientation) override;
  // The two cells are followed by depth, an int that comes before the output list.
  void GetCommonBorderCells(KyrCell* cell1, KyrCell* cell2, int depth,
                            KyrListPtrKyrCell& cells) override;
  // cell is the border and bounded the cell it borders. Both are cell pointers, so a reversed pair
  // compiles and asks a different question.
  KyrDomain* GetDomainOfBorderCell(KyrBody* body, KyrCell* cell, KyrCell* bounded) override;
  KyrDomain* GetDomainOfBorderCell(KyrCell* cell, KyrCell* bounded) override;
  // The shell of the name is passed as a KyrDomain, so the compiler accepts a domain of another
  // kind.
  short GetSideEdgeVsShell(KyrBody* body, KyrDomain* domain, KyrEdge* edge) override;
  // The short is the continuity answer and sense is a separate output. Both faces have the same
  // type, so keep their order in mind when interpreting sense.
  short CheckNormalContinuity(KyrSoftwareConfiguration* configuration, KyrFace* face1,
                              KyrFace* face2, KyrVertex* vertex, int& sense) override;
  // Compares two edges at a vertex and also returns the angle and an orientation. The overload
  // below compares a face with an edge and gives only the short, so a caller that needs the angle
  // cannot use it.
  short CheckTangencyContinuity(KyrEdge* edge1, KyrEdge* edge2, KyrVertex* vertex, double& angle,
                                short& orientation) override;
  short CheckTangencyContinuity(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                KyrEdge* edge, KyrBody* body, KyrVertex* vertex) override;
  // The last argument is named unused but has no default, so each call must still supply an int.
  KyrFace* GetAdjacentFace(KyrEdge* edge, KyrFace* face, KyrBody* body, int unused) override;
  void GetBnddCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells) override;
  // edges and faces are both cell lists and sides stands between them. Exchanging the first and
  // last list compiles, and leaves faces where the caller expects edges.
  void GetAllBnddCell(KyrVertex* vertex, KyrBody* body, KyrListPtrKyrCell& edges,
                      KyrRawCollint& sides, KyrListPtrKyrCell& faces) override;
  // The shared border comes last; all three arguments are cells, so only the order tells them
  // apart.
  short GetGoodOrientation(KyrCell* cell1, KyrCell* cell2, KyrCell* border) override;
  // The overloads called GetGeometryOn return different things according to the cells given. With
  // vertex, edge and face, this one reports success as a bool and fills both the parameter and the
  // pcurve; read them only after a true answer.
  bool GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrVertex* vertex, KyrEdge* edge,
                     KyrFace* face, KyrCrvParam& param, KyrPCurve*& pcurve) override;
  bool GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face, KyrCrvParam& param,
                     KyrPCurve*& pcurve) override;
  // Edge on face: the pcurve is the return value. orientation is a reference here and so must
  // always be supplied, while the version with a configuration takes a pointer.
  KyrPCurve* GetGeometryOn(KyrEdge* edge, KyrFace* face, short& orientation) override;
  KyrPCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrEdge* edge, KyrFace* face,
                           short* orientation) override;
  // Vertex on edge: the point on the edge curve is the return value, and no face is involved.
  KyrPointOnEdgeCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                                     KyrEdge* edge) override;
  // Adding a face also adds the pcurve output, so one call answers for the edge and for the face.
  KyrPointOnEdgeCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                                     KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve) override;
  KyrPointOnEdgeCurve* GetGeometryOn(KyrVertex* vertex, KyrEdge* edge) override;
  // Easy to confuse with the bool version that also takes vertex, edge and face: that one has an
  // extra KyrCrvParam before pcurve. Leaving the parameter out changes the return type to a
  // pointer.
  KyrPointOnEdgeCurve* GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                     KyrPCurve*& pcurve) override;
  // The only overload of this name without a return value; the parameter on the edge is its single
  // output and no status comes with it.
  void GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrCrvParam& param) override;
  void KyrBodyRemoveName(KyrBody* body) override;
  // Writes into the caller's string and returns nothing, so the signature has no separate way to
  // report a body that has no name.
  void KyrBodyGetName(KyrBody* body, KyrUnicodeString& name) override;
  void KyrBodyPutName(KyrBody* body, const KyrUnicodeString& name) override;
  // The Live version below has the same parameters, so the name is the sole difference at the
  // call. result is a reference to a pointer, and data comes last and is const.
  int KyrTopInsertClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                                KyrBody*& result, const KyrTopData& data) override;
  int KyrTopInsertLiveClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                                    KyrBody*& result, const KyrTopData& data) override;
  // Takes the top data in addition to what MergeBodies takes, and freeze is a single byte.
  void KyrTopMergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, KyrBody*& result,
                         unsigned char freeze, const KyrTopData& data) override;
  // bodies is a pointer and comes last, after the output edges. tolerance is a double that sits
  // between the topology and the edge list.
  bool FindDegenerateEdges(KyrGeoFactory* factory, KyrTopData* data, KyrTopology* topology,
                           double tolerance, KyrListPtrKyrEdge& edges,
                           KyrListPtrKyrBody* bodies) override;
  // Here edges is const and therefore the input; the faces come back in a cell list.
  void FindBorderedFaces(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                         const KyrListPtrKyrCell& edges, KyrListPtrKyrCell& faces,
                         KyrListPtrKyrBody* bodies) override;
  // Only the order of the three cell lists tells inputs from output: vertices is the last. The
  // first two are non-const references as well, so the signature does not promise that they stay
  // unchanged.
  long KyrTopGN_InternalVerticesOfCommonBoundary(KyrBody* body, KyrListPtrKyrCell& first,
                                                 KyrListPtrKyrCell& second,
                                                 KyrListPtrKyrCell& vertices) override;
  // The overloads of this name share the body as first argument but differ in what they report.
  // This one takes two const cell lists and fills edges, orientations and sizes; version and
  // option control it, and borders is a pointer at the end.
  long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                            const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                            KyrRawCollKyrLONG32& orientations, KyrRawCollKyrLONG32& sizes,
                            KyrOrxVersionCommonEdges version, unsigned char option,
                            KyrListPtrKyrConnectedCellsIterator* borders) override;
  // Has an additional domains list between orientations and sizes. A call changed from the shorter
  // form must insert it there and not at the end.
  long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                            const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                            KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
                            KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version,
                            unsigned char option,
                            KyrListPtrKyrConnectedCellsIterator* borders) override;
  // Takes a list of lists instead of exactly two lists, and puts the configuration second. The
  // result is one list of data objects rather than parallel collections, so nothing has to be
  // matched by index.
  long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                            KyrListPtrListPOfKyrCell& lists,
                            KyrListPtrKyrIPGMTopGNCommonEdgeData& data) override;
  // The same form for topologies instead of cells; the type of lists selects the overload.
  long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                            KyrListPtrListPOfKyrTopology& lists,
                            KyrListPtrKyrIPGMTopGNCommonEdgeData& data) override;
  // Reports only the edges, without orientations, sizes or domains. Use a longer form when those
  // are needed, since they cannot be read off this result.
  long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                            const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges) override;
  // cells and orientations are const inputs, neighbours and runs are outputs. The orientations of
  // the input and the numbers in runs use the same collection type, so an exchange is caught only
  // through const.
  long KyrTopGN_CellNeighbours(KyrBody* body, const KyrListPtrKyrCell* cells,
                               const KyrRawCollKyrLONG32* orientations,
                               KyrListPtrKyrCell& neighbours, KyrRawCollKyrLONG32& runs, short mode,
                               KyrSoftwareConfiguration* configuration) override;
  // The groups come back as one flat cell list plus a collection of sizes, not as a list of lists.
  // sizes comes before grouped in the argument order.
  long KyrTopGN_GroupCells(KyrBody* body, const KyrListPtrKyrCell* cells,
                           KyrRawCollKyrLONG32& sizes, KyrListPtrKyrCell& grouped,
                           unsigned char nonManifold,
                           KyrSoftwareConfiguration* configuration) override;
  long KyrTopGN_GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells,
                                             KyrSoftwareConfiguration* configuration) override;
  // The faces are given in a face list, but the edges come back in a cell list.
  long KyrTopGN_SelectEdgesFromFaces(KyrBody* body, const KyrListPtrKyrFace* faces,
                                     KyrListPtrKyrCell& edges, unsigned char option,
                                     KyrSoftwareConfiguration* configuration) override;
  long KyrTopGN_VertexBoundedCells(KyrBody* body, KyrCell* cell,
                                   KyrListPtrKyrOrxBoundedCellGroup& groups,
                                   KyrSoftwareConfiguration* configuration) override;
  // The verdict is in answer and the long is a separate value, as in IsDomainsBodyEmpty. Testing
  // the long alone does not tell whether the cell is a candidate.
  long KyrTopGN_IsCandidateForReporting(KyrBody* body, KyrCell* cell, unsigned char& answer,
                                        KyrSoftwareConfiguration* configuration) override;
  // The four overloads combine an optional name with an optional cell list, and the container is
  // always last. Leaving out an argument selects another overload rather than a default.
  int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrOrxContainer* container) override;
  int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name,
                             KyrOrxContainer* container) override;
  int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrListPtrKyrCell& cells,
                             KyrOrxContainer* container) override;
  int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name, KyrListPtrKyrCell& cells,
                             KyrOrxContainer* container) override;
  // Takes one edge; the next overload takes a const list of edges and fills one common face list,
  // which does not say by itself which face belongs to which edge.
  void GetBnddFaces(KyrEdge* edge, KyrBody* body, KyrListPtrKyrFace& faces) override;
  void GetBnddFaces(const KyrListPtrKyrEdge& edges, KyrBody* body,
                    KyrListPtrKyrFace& faces) override;
  void Done(KyrLoop* loop) override;
  // sharpness is a reference and must be supplied, while relative is a pointer for one more
  // output. The shell comes after the outputs, although it is an input.
  void GetGlobalSharpness(KyrSoftwareConfiguration* configuration, KyrEdge* edge, KyrFace* face1,
                          KyrFace* face2, KyrTopSharpness& sharpness, short* relative,
                          KyrShell* shell) override;
  // The colour comes back as three separate ints in the order red, green, blue, and no status
  // accompanies them.
  void GetUserColor(unsigned code, int application, int& red, int& green, int& blue) override;
  // The long form is given the copied inputs and the journal besides the output body. The next
  // overload has only the output body, so it receives no information here on what the output came
  // from.
  KyrCellManifoldsManager* KyrCreateCellManifoldsManager(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         const KyrListPtrKyrBody& copyInputs,
                                                         KyrBody* output,
                                                         KyrOrxJournalList* journal) override;
  KyrCellManifoldsManager* KyrCreateCellManifoldsManager(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrBody* output) override;

  // KyrIPGMNewTopoObjItfBldrImpl_OperatorFactories.cpp
  KyrIOrxTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body, KyrListPtrKyrCell* startCells,
                                                      KyrBody::KyrPropagationTypePr3 type,
                                                      KyrListPtrKyrEdge* rollingEdges) override;
  // Returns the KyrIPGM interface, while the six-argument overload of the same name returns the
  // KyrIOrx one. The body, start cells and propagation type are not passed here.
  KyrIPGMTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory,
                                                      KyrTopData* data) override;
  // Takes the same six arguments as the first KyrCreatePropagationEdge but returns the KyrIPGM
  // interface. C++ cannot overload on the return type alone, so the 2 in the name is what makes
  // the choice possible.
  KyrIPGMTopPropagationEdge* KyrCreatePropagationEdge2(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrBody* body, KyrListPtrKyrCell* startCells,
                                                       KyrBody::KyrPropagationTypePr3 type,
                                                       KyrListPtrKyrEdge* rollingEdges) override;
  // Takes one point by reference; the overload with count takes an array. The other two add a
  // configuration after the factory.
  KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                                 const KyrSurParam& point,
                                                                 KyrFace* face) override;
  // points must hold at least count entries: with count 3, points[0] to points[2] have to be
  // valid. The array's length is not otherwise known to the callee.
  KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory, int count,
                                                                 const KyrSurParam* points,
                                                                 KyrFace* face) override;
  KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrSurParam& point,
      KyrFace* face) override;
  KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count,
      const KyrSurParam* points, KyrFace* face) override;
  // Given a volume and no top data, this returns the KyrIOrx interface; the other overloads of the
  // name return the KyrIPGM one.
  KyrIOrxPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                               const KyrMathPoint& point,
                                                               KyrVolume* volume) override;
  // Describes the volume by its faces. count covers both arrays: six faces of a box need six
  // entries in faces and six in orientations.
  KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                               const KyrMathPoint& point,
                                                               KyrFace** faces, int count,
                                                               const short* orientations) override;
  // The parameters equal those of the first volume version, so a different name is needed to get
  // the KyrIPGM interface.
  KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator2(KyrGeoFactory* factory,
                                                                const KyrMathPoint& point,
                                                                KyrVolume* volume) override;
  KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                               KyrTopData* data,
                                                               const KyrMathPoint& point,
                                                               KyrFace** faces, int count,
                                                               const short* orientations) override;
  // With top data even the volume form returns the KyrIPGM interface. Adding data to an existing
  // call therefore also changes the type of the result.
  KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                               KyrTopData* data,
                                                               const KyrMathPoint& point,
                                                               KyrVolume* volume) override;
  // No body is given, only the factory and the data. The result still has the body datumiser's
  // interface, so several resulting bodies can be fetched with GetResults.
  KyrIPGMBodyDatumiser* KyrCreateFactoryDatumiser(KyrGeoFactory* factory,
                                                  const KyrTopData& data) override;
  // objects has the same type as the argument of SetObjectsToKeep on the returned interface, and
  // is a pointer in both places.
  KyrIPGMBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory,
                                               const KyrListPtrKyrBody& bodies,
                                               const KyrTopData& data,
                                               const KyrListPtrKyrIOrxObject* objects) override;
  KyrIPGMBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory, KyrBody* body,
                                               const KyrTopData& data,
                                               const KyrListPtrKyrIOrxObject* objects) override;
  KyrIPGMSimplifyOperator* NewKyrSimplifyOperator(KyrGeoFactory* factory,
                                                  const KyrTopData* data) override;
  // NewKyrTopBooleanOperator below has the same parameters and result type, so the two calls can
  // be exchanged without the compiler noticing.
  KyrIPGMTopBooleanOperator* KyrCreateTopBooleanOperator(KyrGeoFactory* factory,
                                                         const KyrTopData* data,
                                                         KyrBody* creationBody) override;
  KyrIPGMTopBooleanOperator* NewKyrTopBooleanOperator(KyrGeoFactory* factory,
                                                      const KyrTopData* data,
                                                      KyrBody* creationBody) override;
  // op is the operator itself and not an interface object, so a caller that holds only an
  // interface cannot pass it here. The next overload needs just the journal and the resulting
  // body.
  KyrIPGMTopCheckJournal* NewKyrTopCheckJournal(KyrTopOperator* op, KyrGeoFactory* factory,
                                                const KyrTopData& data, KyrBody* output) override;
  KyrIPGMTopCheckJournal* NewKyrTopCheckJournal(KyrOrxJournalList* journal,
                                                KyrBody* result) override;
  KyrIPGMTopModify* KyrCreateModify(KyrBody* inside, const KyrTopData& data,
                                    unsigned int vertexMapType) override;
  // cells and orientations are const inputs; domains is a pointer to a non-const list and can be
  // filled.
  KyrIPGMTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrBody* body,
                                                          const KyrListPtrKyrCell& cells,
                                                          const KyrRawCollint& orientations,
                                                          KyrListPtrKyrDomain* domains,
                                                          const KyrTopData& data) override;
  // Uses a configuration in place of the top data and places it after addDomain and cell. The two
  // flags, addDomain and dedicated, are unsigned chars at different positions.
  KyrIPGMTopToolsCreateDomains* KyrCreateTopCreateDomains(
      KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
      KyrListPtrKyrDomain* domains, unsigned char addDomain, KyrCell* cell,
      KyrSoftwareConfiguration* configuration, unsigned char dedicated) override;
  // Goes by its own name and takes the top data before addDomain, so an argument list from the
  // overload above does not fit here.
  KyrIPGMTopToolsCreateDomains* KyrCreateTopCreateDomainsDEDICATED(
      KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
      KyrListPtrKyrDomain* domains, const KyrTopData& data, unsigned char addDomain,
      KyrCell* referenceCell) override;
  // lowDimension and highDimension are both shorts, the lower bound first. An exchanged pair such
  // as 2 and 0 instead of 0 and 2 compiles.
  KyrIPGMTopToolsDuplicateDomains* KyrCreateTopToolsDuplicateDomains(
      KyrBody* body, short lowDimension, short highDimension, KyrListPtrKyrDomain& domains,
      const KyrTopData& data, KyrTopology* target, unsigned char invert) override;
  KyrIPGMTopBodyHealerOperator* KyrCreateBodyHealerOperator(KyrGeoFactory* factory,
                                                            KyrTopData* data,
                                                            KyrBody* body) override;
  // Only the body is passed here. The returned interface has SetFaceToCheck and SetShellToCheck to
  // name a face or shell, so those calls come after this one.
  KyrIPGMFaceBoundaryIntersectionChecker* KyrCreateFaceBoundaryIntersectionChecker(
      KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) override;
  KyrIPGMTopFaceHealerOperator* KyrCreateFaceHealerOperator(KyrGeoFactory* factory,
                                                            KyrTopData* data,
                                                            KyrBody* body) override;
  KyrIPGMTopPropagationFace* KyrCreatePropagationFace(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body,
                                                      KyrListPtrKyrFace* startFaces) override;
  // Returns the KyrIOrx interface, which carries the selection type and the journal check. The
  // body to relimit comes before the solid, and both are bodies, so an exchange compiles.
  KyrIOrxTopRelimitByVolume* KyrCreateRelimitByVolume(KyrGeoFactory* factory,
                                                      const KyrTopData* data,
                                                      KyrBody* bodyToRelimit,
                                                      KyrBody* solid) override;
  // Same arguments as KyrCreateRelimitByVolume, but the KyrIPGM interface is returned; the name
  // has to differ because the parameters do not.
  KyrIPGMTopRelimitByVolume* KyrCreateRelimitByVolume2(KyrGeoFactory* factory,
                                                       const KyrTopData* data,
                                                       KyrBody* bodyToRelimit,
                                                       KyrBody* solid) override;
  KyrIPGMShellIntersectionChecker* KyrCreateShellIntersectionChecker(KyrGeoFactory* factory,
                                                                     KyrTopData* data,
                                                                     KyrBody* body) override;
  // The tool that splits can be a body, a plane or a surface. A literal nullptr as fourth argument
  // would be ambiguous between the body and the plane overloads.
  KyrIPGMTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data,
                                              KyrBody* body, KyrBody* skin) override;
  KyrIPGMTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data,
                                              KyrBody* body, KyrPlane* plane) override;
  // Only the surface form takes limits, as a pointer to const limits.
  KyrIPGMTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data,
                                              KyrBody* body, KyrSurface* surface,
                                              const KyrSurLimits* limits) override;
  KyrIPGMWireIntersectionChecker* KyrCreateWireIntersectionChecker(KyrGeoFactory* factory,
                                                                   KyrTopData* data,
                                                                   KyrBody* body) override;
  // The returned interface has setters for reference face, boundary mode, continuity and
  // tolerance, which are not arguments here and must be set on the result.
  KyrIOrxTopEdgePropagation* KyrCreateTopEdgePropagation(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body,
                                                         KyrEdge* startEdge) override;
  // The same arguments as above with the KyrIPGM interface as result, hence the separate name.
  KyrIPGMTopEdgePropagation* KyrCreateTopEdgePropagation2(KyrGeoFactory* factory, KyrTopData* data,
                                                          KyrBody* body,
                                                          KyrEdge* startEdge) override;
  KyrIPGMTopWireHealerOperator* KyrCreateWireHealerOperator(KyrGeoFactory* factory,
                                                            KyrTopData* data,
                                                            KyrBody* body) override;
  // The body to trim is a single pointer, while the trimming wires come in a non-const list passed
  // by pointer.
  KyrIPGMTopWireMultiTrim* KyrCreateWireMultiTrim(KyrGeoFactory* factory, KyrTopData* data,
                                                  KyrBody* input,
                                                  KyrListPtrKyrBody* wireBodies) override;
  // cells is a pointer beside the body. The verdict and the diagnoses are not returned here; they
  // are read from the returned interface with GetLogicalResult, GetNbDiagnoses and GetDiagnosis.
  KyrIPGMChecker* KyrCreateBodyChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                       KyrListPtrKyrCell* cells) override;
  // strategy, option and filter are three unsigned ints in a row, so the compiler does not detect
  // a wrong order.
  KyrIPGMTopGeometricalMapping* KyrCreateTopGeometricalMapping(
      const KyrTopData& data, const KyrListPtrKyrIOrxUnknown& objects, unsigned int strategy,
      unsigned int option, unsigned int filter) override;
  KyrIPGMTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data,
                                                               KyrBody* body, unsigned int strategy,
                                                               unsigned int option,
                                                               unsigned int filter) override;
  KyrIPGMTopologicalOperator* KyrCreateTopologicalOperator(
      KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody,
      KyrSubdContextForFastRunExt* context) override;
  // role and the input bodies go together: an overload has both or neither. Inputs can be a list
  // or one body, and locations is an extra collection at the end of some forms.
  KyrIPGMTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                               const KyrListPtrKyrBody& inputs,
                                               KyrGeoFactory* factory, const KyrTopData& data,
                                               const KyrListPtrKyrDomain& domains) override;
  KyrIPGMTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                               const KyrListPtrKyrBody& inputs,
                                               KyrGeoFactory* factory, const KyrTopData& data,
                                               const KyrListPtrKyrDomain& domains,
                                               const KyrRawCollint& locations) override;
  // The single-body form exists only with locations. A caller without them has to use the list
  // form, even for one body.
  KyrIPGMTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role, KyrBody* input,
                                               KyrGeoFactory* factory, const KyrTopData& data,
                                               const KyrListPtrKyrDomain& domains,
                                               const KyrRawCollint& locations) override;
  // Has neither role nor inputs, so the created operator is not told here what the domains come
  // from.
  KyrIPGMTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data,
                                               const KyrListPtrKyrDomain& domains) override;
  KyrIPGMTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data,
                                               const KyrListPtrKyrDomain& domains,
                                               const KyrRawCollint& locations) override;
  // No object to check is passed. The returned interface takes them through SetListOfObjects or
  // AddObject, so a caller has to fill it before expecting anomalies.
  KyrIPGMExplicitCheckOperator* KyrCreateExplicitCheckOperator(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) override;
  // edge can be replaced later with SetEdge on the returned interface, so one object can be given
  // another edge. skill is an int and comes last.
  KyrIPGMEdgeToCanonic* KyrCreateEdgeToCanonic(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrEdge* edge, int skill) override;
  // inputs and outputs are both const body lists. Exchanging them compiles and reverses the
  // direction in which images are looked up.
  KyrIPGMDRepLabelServices* KyrCreateGMDRepLabelServices(KyrGeoFactory* factory, KyrTopData* data,
                                                         const KyrListPtrKyrBody& inputs,
                                                         const KyrListPtrKyrBody& outputs,
                                                         KyrOrxJournalList* journal) override;
  KyrIPGMTopGNCommonTopologyData* NewCommonTopologyData(KyrTopology* common,
                                                        const KyrListPtrKyrTopology& bording,
                                                        const KyrRawCollint& indices) override;
  // Takes what NewCommonTopologyData takes and adds an orientation and a domain, which come after
  // the indices.
  KyrIPGMTopGNCommonEdgeData* NewCommonEdgeData(KyrTopology* edge,
                                                const KyrListPtrKyrTopology& bording,
                                                const KyrRawCollint& indices, short orientation,
                                                KyrDomain* domain) override;

  // KyrIPGMNewTopoObjItfBldrImpl_Topology.cpp
  KyrBodiesMapping* CreateBodiesMapping(KyrTopData* data, const KyrBody* first,
                                        const KyrBody* second, int mode) override;
  // Has the same parameters and result as CreateBodiesMapping. first and second are both const
  // bodies, so their order alone gives the mapping its direction.
  KyrBodiesMapping* KyrCreateBodiesMapping(KyrTopData* data, const KyrBody* first,
                                           const KyrBody* second, int mode) override;
  // The first side's journal is given by name and the second side's as an object.
  KyrJournalsMapping* CreateJournalsMapping(const KyrBody* first, const char* journalName,
                                            const KyrBody* second, const KyrOrxJournal* journal,
                                            int mode) override;
  // Both journals are given as objects. There is no mode here; an output for text takes the last
  // place instead.
  KyrJournalsMapping* CreateJournalsMapping(const KyrBody* first, const KyrOrxJournal* firstJournal,
                                            const KyrBody* second,
                                            const KyrOrxJournal* secondJournal,
                                            KyrOrxOutput& out) override;
  // One journal name serves the whole list of first bodies; the next overload takes a list of
  // names instead.
  KyrJournalsMapping* CreateJournalsMappingMulti(const KyrListPtrKyrBody* firsts,
                                                 const char* journalName,
                                                 const KyrListPtrKyrBody* seconds,
                                                 const KyrListPtrKyrOrxJournal* journals,
                                                 const KyrMultiBodiesMapping* mapping,
                                                 int mode) override;
  KyrJournalsMapping* CreateJournalsMappingMulti(const KyrListPtrKyrBody* firsts,
                                                 const KyrListValKyrString* journalNames,
                                                 const KyrListPtrKyrBody* seconds,
                                                 const KyrListPtrKyrOrxJournal* journals,
                                                 const KyrMultiBodiesMapping* mapping,
                                                 int mode) override;

  // KyrIPGMNewTopoObjItfBldrImpl_ObjectFactories.cpp
  KyrTopJournalTools* NewKyrTopJournalTools(KyrOrxJournalList* journal, KyrBody* outputBody,
                                            KyrSoftwareConfiguration* configuration) override;
  KyrDisconnectGateway* NewKyrDisconnectGateway(KyrDisconnectEngine* engine,
                                                KyrSoftwareConfiguration* configuration) override;
  // Identical parameters and result to NewKyrDisconnectGateway, so nothing but the name
  // distinguishes the two calls.
  KyrDisconnectGateway* NewKyrDisconnectGateway2(KyrDisconnectEngine* engine,
                                                 KyrSoftwareConfiguration* configuration) override;
  KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                              KyrCellManifold* manifold) override;
  KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                              KyrCellManifold* manifold, KyrLiveBody* liveBody,
                                              unsigned char flag) override;
  // The flag comes before the body here, and in the next overload the body comes before two flags.
  // Adding a second flag to a call therefore also means moving the body.
  KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                              KyrFace* face, unsigned char flag,
                                              KyrBody* body) override;
  KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                              KyrFace* face, KyrBody* body,
                                              unsigned char useGeometry,
                                              unsigned char useRecognition) override;
  // The three check flags are unsigned chars in a row: logical offset, point projection, normal
  // projection. A wrong order compiles without a message.
  KyrWallFacesAnalyzerImpl* NewKyrWallFacesAnalyzerImpl(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
      KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
      unsigned char normalProjectionCheck, KyrBody* body) override;
  // The configuration comes before the factory, the reverse of NewKyrWallFacesAnalyzerImpl.
  KyrTopAnalysisToolsImpl* NewKyrTopAnalysisToolsImpl(KyrSoftwareConfiguration* configuration,
                                                      KyrGeoFactory* factory,
                                                      KyrBody* body) override;
  KyrExplicitCheck* NewKyrExplicitCheck() override;
  KyrExplicitCheck* NewKyrExplicitCheck(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration) override;
  KyrContextForFastRunExt* NewKyrContextForFastRunExt() override;
  KyrDRepNavigatorBridgeImpl* NewKyrDRepNavigatorBridgeImpl(const KyrTopData& data,
                                                            KyrLiveBody* liveBody) override;
  // The value's type is part of the function name, so a mismatch is converted rather than refused:
  // an int 3 passed here becomes 3.0.
  KyrDoubleManifoldParamImpl* NewKyrDoubleManifoldParamImpl(int key, int description,
                                                            double value) override;
  // A double passed as value loses its fraction: 2.7 arrives as 2. Use the double version to keep
  // it.
  KyrIntManifoldParamImpl* NewKyrIntManifoldParamImpl(int key, int description, int value) override;
  KyrVectorManifoldParamImpl* NewKyrVectorManifoldParamImpl(int key, int description,
                                                            const KyrMathVector& value) override;
  KyrTransfoManifoldParamImpl* NewKyrTransfoManifoldParamImpl(
      int key, int description, const KyrMathTransformation& value) override;
  // Has key and description like its neighbours but no value, so the absence of a value need not
  // be coded as a special number.
  KyrNullManifoldParamImpl* NewKyrNullManifoldParamImpl(int key, int description) override;
  // Identifies what is modified by a label; the next overload uses a body. Either way the list of
  // bodies, the manifold and the identifier are passed too.
  KyrManifoldModificationOrx* NewManifoldModification(
      const KyrListPtrKyrBody& bodies, const KyrDRepLabel* label, KyrManifold* manifold,
      KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) override;
  KyrManifoldModificationOrx* NewManifoldModification(
      const KyrListPtrKyrBody& bodies, KyrBody* body, KyrManifold* manifold,
      KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) override;
  KyrDRepLabelRequest* NewLabelRequest(KyrBody* body, KyrManifold* manifold,
                                       KyrSoftwareConfiguration* configuration) override;
  // The label is const, whereas the manifold of the overload above is not.
  KyrDRepLabelRequest* NewLabelRequest(KyrBody* body, const KyrDRepLabel* label,
                                       KyrSoftwareConfiguration* configuration) override;

  // KyrIPGMNewTopoObjItfBldrImpl_DebugHooks.cpp
  void DumpLyingOn(KyrGeoFactory* factory, KyrOrxOutput& out, int& count1, int& count2,
                   int& count3) override;
  void DumpHiddenSubdOccurences(KyrTopology* topology, KyrOrxOutput& out, int& count) override;
  void GetCellWithLyingOns(KyrGeoFactory* factory, KyrListPtrKyrCell& cells) override;
  // Both cell lists are passed by value, unlike the references used by the operations around it,
  // so the callee gets list objects of its own and a list copy is made for each call.
  void isLocallyManifold(KyrBody* body, int value, unsigned char first, unsigned char second,
                         KyrListPtrKyrCell cells, KyrListPtrKyrCell others) override;
  void CheckActivation(KyrVqTopology* topology) override;
  void CheckUpwardLinks(KyrVqTopology* topology, KyrOrxCheckupService* checkup) override;
  unsigned char SetCoverageMode_KyrVq_UPWARD(unsigned char mode) override;
  void DebugVertexIter(KyrVqVertexIter* iterator) override;
  // answer is an input: the hook is given a result that has already been obtained, together with
  // the shared topologies. It has to be called after the query, not in place of it.
  void DebugIsSharingTopology(KyrTopology* topology, KyrTopology* other, int answer,
                              KyrListPtrKyrTopology& shared) override;
  void DebugHasInfiniteGeometry(KyrBody* body, int answer) override;
  void DebugFacePropagate(KyrBody* body, KyrListPtrKyrCell& faces,
                          KyrListPtrKyrCell& reached) override;
  void DebugBodyCellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells, KyrRawCollint& values,
                               short mode, KyrListPtrKyrCell& neighbours,
                               KyrRawCollint& neighbourValues) override;
  // counts and status are likewise passed in, matching what GetBorderedFaces produces, so this
  // belongs after that query.
  void DebugBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& faces,
                          KyrRawCollint& counts, short mode, long status) override;
  void DebugCellNeighbours(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& neighbours,
                           long status) override;
  void DebugSelectEdgesFromFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                 KyrListPtrKyrCell& edges) override;
  void DebugInternalVertices(KyrBody* body, KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others,
                             KyrListPtrKyrCell& vertices) override;
  // The Before hook has only the inputs. DebugCommonEdges repeats them and adds the edges and two
  // value collections, so it belongs after the computation.
  void DebugCommonEdgesBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                              KyrListPtrKyrCell& others) override;
  void DebugCommonEdges(KyrBody* body, KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others,
                        KyrListPtrKyrCell& edges, KyrRawCollint& values,
                        KyrRawCollint& otherValues) override;
  void DebugGroupCells(KyrListPtrKyrCell& cells, KyrBody* body,
                       KyrListPtrOf<KyrVqConnectedCells>& groups) override;
  void DebugGroupManyCells(KyrListPtrKyrCell& cells, KyrBody* body,
                           KyrListPtrOf<KyrVqConnectedCells>& groups) override;
  void DebugCommonCells(KyrListPtrOf<KyrVqConnectedCells>& groups,
                        KyrListPtrOf<KyrVqConnectedCells>& others) override;
  void DebugSelectBoundary(KyrVqConnectedCells* cells,
                           KyrListPtrOf<KyrVqConnectedCells>& groups) override;
  // Paired with DebugCreateDomains in the same way: this one sees cells and orientations, the
  // other also sees the domains.
  void DebugCreateDomainsBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                KyrRawCollint& orientations) override;
  void DebugCreateDomains(KyrBody* body, KyrListPtrKyrCell& cells, KyrRawCollint& orientations,
                          KyrListPtrKyrTopology& domains) override;

  // KyrIPGMNewTopoObjItfBldrImpl.cpp
  KyrOrxStreamAttribute* GetLiveBodyAttribute(const KyrOrxObject* object) override;

  // KyrIPGMNewTopoObjItfBldrImpl_ForwardersServices.cpp
  KyrDeclarativeManifoldAgent* KyrCreateFilletRecognizer() override;
  KyrDeclarativeManifoldAgent* KyrCreateSubdivisionRecognizer() override;
  short GetGeometryDimension(const KyrOrxObject* geometry) override;
  KyrDeclarativeManifoldAgent* KyrCreateCanonicRecognizer() override;
  KyrDeclarativeManifoldAgent* KyrCreateCanonicAdvancedRecognizer() override;
  KyrBody* GetLastBodyContextForDebugOnly(KyrTopology* topology) override;
  // One flag governs the whole list, so geometries that need locking and others that need
  // unlocking require two calls. Each lock should be matched by the opposite call with the same
  // geometries.
  void LockOrUnlockUnderLyingGeometry(int lock, const KyrListPtrKyrOrxObject& geometries) override;
  void SuppressNonCommonDelete(const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second,
                               const KyrListPtrKyrOrxJournal& journals) override;
  // The source journals are const and target is where the joined content goes.
  void ConcatenateWithoutNonCommonDelete(const KyrListPtrKyrOrxJournal& journals,
                                         KyrOrxJournalList* target) override;
  void TFOTraceLevel1or2(KyrtfoUtilTrace_OperatorName kind, KyrtfoUtilTrace_Level1Prefix point,
                         unsigned char newLine) override;
  // result is a pointer to a number, so a trace line can be distinguished from one without a
  // result by passing null rather than a special value.
  void TFOTraceLevelN(int level, KyrtfoUtilTrace_OperatorName kind, const char* text,
                      const int32_t* result, unsigned char newLine) override;
  // Fills a list of cell manifolds rather than cells, and has append but no mode.
  void GetExpectedCellsForReportingTF(KyrBody* body, KyrListPtrKyrCellManifold& cellManifolds,
                                      short append) override;
  // Works on a loop, whereas Get2DExactBoundingBox works on a face. The bool result should be
  // tested before box is read; box3D is a pointer for a second, spatial box.
  bool Get2DBoundingBox(KyrLoop* loop, KyrSurLimits& box, KyrMathBox* box3D,
                        unsigned char keep) override;
  int CleanNewerUnused(KyrIOrxUnknown* object) override;
  int CleanAnyNewerUnused(KyrIOrxUnknown* object) override;
  KyrJournalCompletion* KyrCreateJournalCompletionForRun(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) override;
  KyrOrxCellTracker* KyrCreateCellTracker(KyrSoftwareConfiguration* configuration) override;
  bool IsHiddenSeamCell(KyrBody* body, KyrCell* cell) override;
  // expanded and bordered have the same list type, so exchanging them compiles and mixes up the
  // two results.
  bool ExpandSelection(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& expanded,
                       KyrListPtrKyrCell& bordered) override;
  bool IsActive(KyrGeoFactory* factory) override;
  // Takes a factory and no flag, so this call alone cannot switch the state off again.
  void SetActive(KyrGeoFactory* factory) override;
  // shared is a pointer, whereas DebugIsSharingTopology takes a reference. A caller that has no
  // list cannot pass the same arguments on to the hook.
  int IsSharingTopology(KyrTopology* topology, KyrTopology* other,
                        KyrListPtrKyrTopology* shared) override;
  KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(KyrIPGMChamferTool* tool,
                                                                KyrListPtrKyrFace& first,
                                                                KyrListPtrKyrFace& second,
                                                                KyrListPtrKyrCell& cells) override;
  KyrDeclarativeManifoldAgent* KyrCreateChamferManifoldCreator(KyrIPGMChamferTool* tool) override;
  // The 6 is not enforced: an array parameter is really a pointer, so an array of four tables
  // would be accepted. The caller must supply six entries, tables[0] to tables[5].
  void GetAllGeometries(KyrOrxJournalList* journal, int mode, KyrOrxHashTable* tables[6],
                        KyrOrxHashTableWithAssoc* numbers, unsigned char faces, unsigned char edges,
                        unsigned char vertices, unsigned char copyUntassed) override;
  // The builder has no member to hold the chain, so the current chain is not private to this
  // object. A caller that sets one temporarily should first read the old one with
  // GetCurrentKyrOrxChain and put it back.
  void SetCurrentKyrOrxChain(KyrOrxChain* chain) override;
  KyrOrxChain* GetCurrentKyrOrxChain() override;
  KyrDeclarativeManifoldAgent* KyrCreateChamferRecognizer() override;
  KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer() override;
  // context is a non-const reference, so a temporary cannot be passed and the call may change the
  // caller's context.
  KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer(
      KyrRecognizerContext& context) override;
  int GetDimBody(KyrBody* body) override;
  bool IsAVolumiqBody(KyrBody* body) override;
  // Both arguments are journal lists, source first; an exchange compiles.
  void SuppressDeleteInJournal(KyrOrxJournalList* source, KyrOrxJournalList* target) override;
  // The table is the only argument and nothing is returned, so it serves as both input and output.
  void AddBorderedCellsInHashTable(KyrOrxHashTable* table) override;
  KyrOrxChain* KyrCreateOrxChain(KyrGeoFactory* factory) override;
  // The result is a list of face lists, one level deeper than the input faces.
  void GetSmoothSkins(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                      KyrListPtrKyrFace& faces, KyrBody* body,
                      KyrListPtrListPOfKyrFace& skins) override;
  int GetMaxLowDim(KyrBody* body) override;
  void GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports, int mode) override;
  // orientations, groups and status are outputs while cells is const. status is the only report on
  // the outcome, since the function returns nothing, so read it before using the groups.
  void MinimalPartitionForOrientableSolutions(const KyrListPtrKyrCell& cells,
                                              KyrRawCollint& orientations, KyrBody* body,
                                              KyrListPtrKyrConnectedCellsIterator& groups,
                                              int& status) override;
  bool IsWithInverseCacheLinks(KyrBody* body) override;
  long CreateFullSmartBody(KyrSoftwareConfiguration* configuration, KyrBody* body, KyrBody*& result,
                           unsigned char keepBox) override;
  // Omits keepBox. The smart body comes back in result in both versions, and the long is separate
  // from it.
  long CreateFullSmartBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                           KyrBody*& result) override;
  void GetDomainBoundingCells2(KyrBody* body, KyrListPtrKyrCell& cells, short dimension,
                               KyrDomain* domain) override;
  // MergeBodies, MergeBodies2 and MergeBodies3 have identical parameters, so changing the digit
  // compiles and silently selects another operation.
  void MergeBodies2(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, KyrBody*& result,
                    int freeze) override;
  void MergeBodies3(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, KyrBody*& result,
                    int freeze) override;
  void InvertWire2(KyrGeoFactory* factory, KyrBody* wireBody, KyrBody*& body) override;
  bool GetInfinite2(KyrBody* body) override;
  // The origin can be a list or a single body; the chained body comes second in both overloads.
  void ChainingSmart(const KyrListPtrKyrBody& origins, KyrBody* body) override;
  void ChainingSmart(KyrBody* origin, KyrBody* body) override;
  void Inactivate2(KyrBody* body) override;
  void ForceActivate2(KyrBody* body) override;
  // The four arrays reach the function as plain pointers, so the compiler does not check the
  // length 2. Each needs entries 0 and 1, and the same index should describe the same side of the
  // edge throughout.
  void ComputeAngleOnEdge(double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve,
                          short edgeOrientation, const KyrCrvParam& param,
                          KyrPCurve* const pcurves[2], const short sides[2],
                          const short faceOrientations[2], KyrSurface* const surfaces[2],
                          double& angle) override;
  // Works between start and end instead of at one parameter. points is a short at the very end,
  // after the output angle.
  void ComputeAverageAngleOnEdge(double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve,
                                 short edgeOrientation, const KyrCrvParam& start,
                                 const KyrCrvParam& end, KyrPCurve* const pcurves[2],
                                 const short sides[2], const short faceOrientations[2],
                                 KyrSurface* const surfaces[2], double& angle,
                                 short points) override;
  // The length comes back through a reference, and exact is the flag just before it.
  void CalcLength(KyrSoftwareConfiguration* configuration, KyrEdge* edge, unsigned char exact,
                  double& length) override;
  void IsRunningTessOperator(KyrBody* body) override;
  void* NullOperation2() override;
  // Fills collections of angles and parameters instead of a single average. The parameters should
  // be kept with the angles, since an angle alone does not say where on the edge it applies.
  void ComputeAdvancedAnglesOnEdge(double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve,
                                   short edgeOrientation, const KyrCrvParam& start,
                                   const KyrCrvParam& end, KyrPCurve* const pcurves[2],
                                   const short sides[2], const short faceOrientations[2],
                                   KyrSurface* const surfaces[2], KyrRawColldouble& angles,
                                   KyrRawColldouble& params, short points) override;
  KyrDeclarativeManifoldAgent* KyrCreatePadPocketManifoldCreator() override;
  KyrDeclarativeManifoldAgent* KyrCreateHoleManifoldCreator() override;
  KyrDeclarativeManifoldAgent* KyrCreateSlotManifoldCreator() override;
  KyrDeclarativeManifoldAgent* KyrCreateNotchManifoldCreator() override;
  // The tolerance is last here but first in the angle functions, and the edge orientation precedes
  // the edge curve. angle is a pointer in this function and a reference in ComputeLocalSharpness.
  void ComputeGlobalSharpness(const KyrCrvParam& start, const KyrCrvParam& end,
                              short edgeOrientation, KyrEdgeCurve* edgeCurve,
                              KyrPCurve* const pcurves[2], unsigned char order,
                              const short sides[2], const short faceOrientations[2],
                              KyrSurface* const surfaces[2], KyrTopSharpness& sharpness,
                              double* angle, double tolerance) override;
  void ComputeLocalSharpness(const KyrCrvParam& param, short edgeOrientation,
                             KyrEdgeCurve* edgeCurve, KyrPCurve* const pcurves[2],
                             unsigned char order, const short sides[2],
                             const short faceOrientations[2], KyrSurface* const surfaces[2],
                             KyrTopSharpness& sharpness, double& angle, double tolerance) override;
  // size is the capacity of the caller's array: with size 2, faces must have two entries. Compare
  // the returned int with size before walking the array.
  int GetBnddFacesOnShell(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace** faces,
                          int size) override;
  // The angle is the whole result; no status tells a failure from a valid value.
  double AverageAngleComputation(KyrEdge* edge, KyrFace* face1, KyrFace* face2,
                                 unsigned char order) override;
  KyrDRepNavigator* KyrCreateDRepNavigatorInterface(KyrSoftwareConfiguration* configuration,
                                                    KyrBody* body) override;
  KyrIntersectFilteringTools* KyrCreateIntersectFilteringTools(KyrBody* first,
                                                               KyrBody* second) override;
  KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context,
                                            int application) override;
  // application and originModeler are adjacent ints, so their order is not checked by the
  // compiler.
  KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context, int application,
                                            int originModeler) override;
  // Comes first in a paste: the checks and the attachment below all take a context such as the one
  // returned here.
  KyrDeclarativeContext* KyrCreateDeclarativeContextForPaste(
      KyrLiveBodyOrx* liveBody, KyrSoftwareConfiguration* configuration) override;
  bool IsAllowedForPaste(KyrGeoFactory* targetFactory, KyrBody* body,
                         KyrDeclarativeContext* context,
                         KyrSoftwareConfiguration* configuration) override;
  // The long is the only outcome reported, since body and context are both passed as plain
  // pointers.
  long AttachContextForCopy(KyrBody* body, KyrDeclarativeContext* context,
                            KyrSoftwareConfiguration* configuration) override;
  int CompareContextBeforePaste(KyrBody* body, KyrDeclarativeContext* context,
                                KyrSoftwareConfiguration* configuration) override;
  unsigned char IsTemporaryInactive() override;
  // The value is not stored in the builder, so IsTemporaryInactive on another builder is not
  // independent of this call.
  unsigned char SetTemporaryInactive(unsigned char value) override;
  // The cell journal is the input and the domain journal comes back through a reference to a
  // pointer. Both have the same journal type.
  int ComputeJournalOfDomains(KyrListPtrKyrBody& inputs, KyrBody* output, KyrOrxJournalList* cells,
                              KyrOrxJournalList*& domains) override;
  KyrEdge* CreateEdgeFromCurve(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* body) override;
  KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer() override;
  KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(
      KyrRecognizerContext& context) override;
  // An integer argument comes here too: 5 is converted to 5.0, because an int cannot bind to the
  // non-const context reference of the other overload.
  KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(double maximumRadius) override;
  KyrDeclarativeManifoldAgent* KyrCreateDraftRecognizer() override;
  KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer() override;
  KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer(
      KyrRecognizerContext& context) override;
  KyrDeclarativeManifoldAgent* KyrCreateLogoRecognizer() override;
  KyrOrxNoxScaleManager* KyrCreateNoxScaleManager() override;
  KyrOrxObject* KyrPGMGetDeclarativeReference(const KyrOrxObject* geometry) override;
  bool IsAOrxExactTopology(KyrTopology* topology) override;
  bool IsAOrxPolyhedralTopology(KyrTopology* topology) override;
  // The last double is named unused but has no default, so callers still pass a number.
  double GetCurvatureStep(KyrSoftwareConfiguration* configuration, KyrBody* body, KyrEdge* edge,
                          double unused) override;
  // depth, diameter, nominalDiameter and pitch are four doubles in a row, and supportDiameter
  // follows after an int. Passing 10, 1.5 where 1.5, 10 is meant compiles, so check the order at
  // each call.
  KyrIPGMDRepGroupThreadImpl* KyrIPGMCreateDRepGroupThreadImpl(
      const KyrListPtrKyrCellManifold& cellManifolds, const KyrListPtrKyrCellManifold& contextual,
      const KyrMathAxis& axis, double depth, double diameter, double nominalDiameter, double pitch,
      int threadSense, double supportDiameter, const KyrString& description, int threadType,
      int displayInDrafting, const KyrString& keyOfThread) override;
  void KyrAPTStart(const char* name) override;
  // Takes only a success flag and not the name given to KyrAPTStart, so it cannot say which start
  // it closes. Keep starts and ends nested and reach the end on early returns as well.
  void KyrAPTEnd(unsigned char ok) override;
  void KyrAPTEnv(const char* text) override;
  void KyrAPTMsg(const char* text) override;
  // Activation, console and depth are each a pair of set and get. The values live outside the
  // builder, so save and restore them around a temporary change.
  void KyrAPTSetActivation(unsigned char on) override;
  unsigned char KyrAPTGetActivation() override;
  void KyrAPTSetConsole(unsigned char on) override;
  unsigned char KyrAPTGetConsole() override;
  void KyrAPTSetDepth(int depth) override;
  int KyrAPTGetDepth() override;
  // The level can only be read; unlike the depth it has no setter in this class.
  int KyrAPTGetLevel() override;
  bool IsRectangularShape(KyrSoftwareConfiguration* configuration, KyrFace* face,
                          KyrSurLimits& limits) override;
  bool AreVisuallyIdenticalFaces(KyrFace* first, KyrFace* second, KyrGeoFactory* factory,
                                 KyrSoftwareConfiguration* configuration) override;
  // Returns the identifier directly. The WithoutValue version returns a long and passes the
  // identifier through result, so the two cannot be exchanged without changing how the outcome is
  // tested.
  KyrManifoldParamId* KyrLoadManifoldParamId(KyrMathStream& stream) override;
  long KyrLoadManifoldParamIdWithoutValue(KyrMathStream& stream,
                                          KyrManifoldParamId*& result) override;
  // edges and borderFaces are both cell lists, the edges first.
  void GetBorderEdges(const KyrListPtrKyrCell& faces, KyrListPtrKyrCell& edges,
                      KyrListPtrKyrCell& borderFaces) override;
  KyrBody* CreateBodyWithTheSameTypeOf(KyrTopology* topology, KyrGeoFactory* factory,
                                       int mode) override;
  KyrVertex* CreateVertex(KyrBody* body, KyrPointOnEdgeCurve* point) override;
  // The points follow the orientation, start before end. Both have the same type, so a reversed
  // pair compiles.
  KyrEdge* CreateEdge(KyrBody* body, KyrEdgeCurve* curve, short orientation,
                      KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) override;
  // Converts a cell list to a face list, and GetCells goes the other way. The input is const in
  // both, so the original list remains usable.
  void GetFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces) override;
  void GetCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells) override;
  KyrPlane* GetInfinitePlanarBodySurface(KyrBody* body, short* orientation) override;
  // Shares its name with the body version; the argument's static type decides which one runs.
  bool GetInfinite(KyrTopology* domain) override;
  // Takes a general KyrOrxOperator and not a topological one, so the type does not show whether
  // the operator can use the data.
  void TransferTopData(KyrOrxOperator* op, const KyrTopData* data) override;
  void TransferFreezeMode(KyrOrxOperator* op, KyrBodyFreezeMode mode) override;
  bool IsAnInfiniteLinearBody(KyrBody* body, KyrMathLine* line) override;
  bool IsBodyPolyLinearCompliant(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 unsigned char* infiniteLine) override;
  KyrDeclarativeManifoldAgent* KyrCreateButtonManifoldGlobalRecognizer() override;
  // shellBody and volumeBody are both bodies, so exchanging the splitting body and the split one
  // is not detected.
  unsigned char VerifyShellsAreCompletelySplitting(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrBody* shellBody,
                                                   KyrBody* volumeBody) override;
  bool PassedForValidation(const KyrListPtrKyrBody& bodies) override;
  bool IsAStraightBody(KyrSoftwareConfiguration* configuration, KyrBody* body) override;
  // The count is returned and the dimension comes back by reference; the count needs the dimension
  // to say what was counted.
  int GetNbPolySubElementsFromBody(KyrBody* body, int& dimension) override;
  void GetExpectedCellsForReporting_Helper(KyrBody* body, KyrListPtrKyrCell& cells, short append,
                                           short mode,
                                           KyrSoftwareConfiguration* configuration) override;
  KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampLocalRecognition() override;
  KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampGlobalRecognition() override;
  KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampCreator() override;
  // merged is a reference to a pointer, so the joined journal is handed back through it and
  // standard stays the caller's own pointer.
  long GetStandardAndImprintJournal(KyrSoftwareConfiguration* configuration,
                                    KyrOrxJournalList* standard,
                                    KyrOrxJournalList*& merged) override;
  KyrPGMCellSupportOfConstraintService* KyrCreateCellSupportOfConstraintService(
      KyrSoftwareConfiguration* configuration) override;
  // journal is a reference to the list itself, so it is completed in place. Keep a copy beforehand
  // if the incomplete journal is still needed.
  void CompleteMinimalValidJournal(const KyrListPtrKyrBody& inputs,
                                   const KyrListPtrKyrBody& staying, KyrBody* result,
                                   KyrOrxJournalList& journal) override;
  bool IsCellSmooth(KyrTopData* data, KyrCell* cell, KyrCell* cell1, KyrCell* cell2) override;
  KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(
      KyrSoftwareConfiguration* configuration) override;
  KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         const KyrListPtrKyrBody& inputs,
                                                         const KyrListPtrKyrBody& outputs,
                                                         KyrOrxJournalList* journal) override;
  KyrManifoldModificationOrx* LoadManifoldModification(
      KyrMathStream& stream, KyrGeoFactory* factory,
      KyrSoftwareConfiguration* configuration) override;
  // Reads into a list typed on KyrManifoldModification, whereas the single load returns a
  // KyrManifoldModificationOrx pointer. The long is separate from the list.
  long KyrLoadManifoldModificationListOrx(
      KyrMathStream& stream, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
      KyrListPtrOf<KyrManifoldModification>& modifications) override;
  // The label comes back through a reference to a pointer. Neither a factory nor a configuration
  // is needed, unlike the label request below.
  long KyrLoadDRepLabelOrx(KyrMathStream& stream, KyrDRepLabel*& label) override;
  KyrDRepLabelRequest* KyrLoadDRepLabelRequest(KyrMathStream& stream, KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration) override;
  // owner is an unsigned char after the const top data; it is not a pointer to an owning object.
  KyrMultiProcRunner* KyrCreateMultiProcRunner(KyrGeoFactory* factory, const KyrTopData* data,
                                               unsigned char owner) override;

  // KyrIPGMNewTopoObjItfBldrImpl_LiveParameterChanges.cpp
  long AddLiveSpecChange(KyrManifoldParameter* parameter) override;
  // Identifies the change by the parameter alone; there is no body or context argument, and the
  // builder keeps no list of changes in a field of its own.
  long UpdateLiveSpecChange(KyrManifoldParameter* parameter) override;
  long RemoveLiveSpecChanges(KyrManifoldParameter* parameter) override;
};
