#pragma once

#include <functional>

#include "KyrDRepExtTopOperator.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformSelectFacePropagateMode.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrString.h"

class KyrBody;
class KyrBoneChamfer;
class KyrCell;
class KyrCellHashTable;
class KyrContextualManifold;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathStream;
class KyrOrxOutput;
class KyrOrxStream;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTolerance;
class KyrUnicodeString;
class KyrtfoCellTree;

/// The crossing test a caller may give the face selection: (body, edge, current face, neighbour
/// face, shell) answers whether the propagation crosses the edge.
using KyrGMTessformSelectFacePropagFunction =
    std::function<bool(KyrBody*, KyrEdge*, KyrFace*, KyrFace*, KyrShell*)>;
/// The plain form of such a test, as the application registers it in the in-process function
/// registry (KyrOrxFunctionRegistry) under a library name and a function name, so that a replay
/// can find it again.
using KyrGMTessformSelectFacePropagFunctionPtr = bool (*)(KyrBody*, KyrEdge*, KyrFace*, KyrFace*,
                                                          KyrShell*);

/// The work of the direct-edit face selection: the faces picked on one body, extended by a
/// propagation mode (KyrGMTessformSelectFacePropagateMode) across edges (every edge, smooth
/// edges, sharp edges of one convexity, a caller's test) or through the recognised features of
/// the body's live body, never across a stopping cell nor out of the sub-body filter.
///
/// Errors: an input face outside the body, or stopping cells of mixed dimensions or of another
/// dimension than 1 or 2, raise the KyrTopOpInError "TopOpIntInvalidInput" at the run; ribbon
/// modes (18, 19, 20) on faces that are not all ribbons, depression or protrusion in test-type
/// mode or with a filter on ribbons, and the custom mode without function raise the internal
/// operator error; a missing propagation table or live body where one is required, the
/// invalid-internal-data error; the same-specification mode on faces without declarative
/// manifold, "TopOpInLiveSelectFaceInvalidInput_ERR_8808". A mode this operator does not run
/// makes the run answer 1 after a null report.
class KyrGMTessformSelectFaceBasicImpl : public KyrDRepExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// The operator identifier, "GMTessformSelectFaceBasic".
  static const KyrString _OperatorName;

  // KyrGMTessformSelectFaceBasicImpl.cpp
  /// A selection of `body` from the faces of `inputs` (copied), stopping at the cells of
  /// `stopping` when given.
  KyrGMTessformSelectFaceBasicImpl(KyrGeoFactory* factory, KyrBody* body,
                                   KyrSoftwareConfiguration* configuration,
                                   const KyrFaceHashTable& inputs,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   const KyrCellHashTable* stopping = nullptr);
  /// From a list of input faces with the sub-body filter faces `filter` (the filter becomes
  /// that list).
  KyrGMTessformSelectFaceBasicImpl(KyrGeoFactory* factory, KyrBody* body,
                                   KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrFace& inputs,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   const KyrListPtrKyrFace& filter);
  /// From a list of input faces with stopping faces (may be null).
  KyrGMTessformSelectFaceBasicImpl(KyrGeoFactory* factory, KyrBody* body,
                                   KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrFace& inputs,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   KyrListPtrKyrFace* stoppingFaces);
  /// From a list of input faces with stopping cells (may be null), appended.
  KyrGMTessformSelectFaceBasicImpl(KyrGeoFactory* factory, KyrBody* body,
                                   KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrFace& inputs,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   const KyrListPtrKyrCell* stoppingCells);
  /// Empties the tables and lists, deletes the propagation table and the two names.
  ~KyrGMTessformSelectFaceBasicImpl() override;

  /// The defaults every constructor sets (test-type mode off, test right, need to continue, no
  /// propagation table nor live body, flags cleared, empty filter, no angles, no custom names,
  /// live bodies allowed).
  void InitBasicParameters();

  /// The name of `mode` ("POINT", "TANGENCY", ...), null for a number that is no mode.
  static const char* GetPropagationName(int mode);
  /// True for the modes the creation functions accept: 0, 1, 2, 3, 4, 9, 10, 18, 121.
  static bool CheckAdmissiblePropagation(int mode);

  // Settings.
  void SetStoppingCellList(const KyrCellHashTable& cells);
  void SetStoppingCellList(const KyrListPtrKyrCell& cells);
  /// Faces appended as stopping cells.
  void SetStoppingFacesList(const KyrListPtrKyrFace& faces);
  void SetTangencyMaxRadAngle(double angle);
  void SetTangencyMaxRadAngleWithConvexity(double convex, double concave);
  void SetTestTypeMode(bool on) { testTypeMode_ = on; }
  /// In mode 32: a non-empty `function` is moved in (0), an empty one leaves 0x80004005; both
  /// names given become the owned names. Any other mode stores nothing: 0x80004005.
  long SetCustomPropagationFunction(KyrGMTessformSelectFacePropagFunction function,
                                    const char* name, const char* library);
  void SetInputFaceList(const KyrListPtrKyrFace& faces);
  void SetPropagationMode(KyrGMTessformSelectFacePropagateMode mode) { mode_ = mode; }
  void SetNeedToContinue(bool on) { needToContinue_ = on; }
  void SetTestTypeIsRight(bool on) { testTypeIsRight_ = on; }
  /// Appends to the sub-body filter.
  void SetSubBodyFilterFaceList(const KyrListPtrKyrFace& faces);
  /// The reference result becomes `faces`.
  void SetReferenceInputFaceList(const KyrListPtrKyrFace& faces) { referenceFaces_ = faces; }

  // Getters.
  const KyrFaceHashTable& GetInputFaceHT() const { return inputFaces_; }
  const KyrFaceHashTable& GetResultFaceHT() const { return resultFaces_; }
  const KyrListPtrKyrCell& GetStoppingCellList() const { return stoppingCells_; }
  const KyrListPtrKyrFace& GetSubBodyFilterFaceList() const { return filterFaces_; }
  const KyrListPtrKyrFace& GetReferenceFaceList() const { return referenceFaces_; }
  KyrGMTessformSelectFacePropagateMode GetPropagationMode() const { return mode_; }
  bool GetNoSharpEdgeMode() const { return noSharpFlag_; }
  double GetTangencyMaxRadAngle() const { return maxAngle_; }
  bool IsTangencyMaxRadAngleSet() const { return maxAngleSet_; }
  bool AreConvexityAnglesSet() const { return convexityAnglesSet_; }
  double GetTangencyMaxRadConvexAngle() const { return maxConvexAngle_; }
  double GetTangencyMaxRadConcaveAngle() const { return maxConcaveAngle_; }
  bool GetTestTypeMode() const { return testTypeMode_; }
  bool GetTestTypeIsRight() const { return testTypeIsRight_; }
  const KyrGMTessformSelectFacePropagFunction& GetUserPropagFunction() const { return custom_; }
  KyrUnicodeString* GetUserPropFunctName() const { return customName_; }
  KyrUnicodeString* GetUserPropFunctLib() const { return customLibrary_; }
  /// The propagation table; none raises the invalid-internal-data error.
  KyrCellHashTable* GetFacePropHT() const;
  KyrBody* GetInputBody() const { return body_; }

  /// Empties `faces` and fills it from the result table.
  void GetFaceListResult(KyrCellHashTable& faces) const;
  void GetFaceListResult(KyrListPtrKyrFace& faces) const;

  // Run.
  /// The framework's run: RunAdvancedOperator inside an error context that lets the errors
  /// pass on.
  int RunOperator() override;
  /// RunBasicSelectFace, with its trace.
  int RunAdvancedOperator();
  /// The selection itself; answers the run status (0 success).
  int RunBasicSelectFace();
  /// Checks the inputs, rebuilds the propagation table and sets the run flags; 0 for a mode
  /// this operator runs, 1 otherwise.
  int Initialisation();
  /// Declares the input body (role 32), then the base's declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;
  const char* GetOperatorId() const override;

  // KyrGMTessformSelectFaceBasicImpl_Record.cpp
  void WriteInput(KyrOrxStream& stream) override;
  /// Reads the input block; `version` receives the version read. A version outside 1 to 8
  /// raises the internal operator error.
  void ReadInput(KyrOrxStream& stream, int reserved, short& version);
  void WriteOutput(KyrOrxStream& stream);
  /// Reads the reference result; a version above 8 or no factory raises the
  /// invalid-internal-data error. Answers true.
  bool ReadReferenceOutput(KyrOrxStream& stream);
  /// True when the result and the reference result hold the same faces in any order.
  bool ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  void DumpOutput(KyrOrxOutput& out) override;
  void Dump(KyrOrxOutput& out) override;

 protected:
  // KyrGMTessformSelectFaceBasicImpl_Propagate.cpp
  int ClassicalPropagation();
  int Propagate(KyrCell* cell, KyrShell* shell, KyrCellHashTable*& visited);
  bool PropagationChoise(KyrEdge* edge, KyrFace* current, KyrFace* neighbour, KyrShell* shell);
  bool PropagationChoiseOnLiveFilletFace(KyrFace* face, KyrFace* previous);
  int RemoveJointFilletFromInputFacelist();
  int NoSharpPropagation();
  int PropagationByTree(KyrFaceHashTable& faces, KyrShell* shell, KyrtfoCellTree& tree,
                        KyrCellHashTable& visited);
  int PropagationByTreeMin(KyrFace* face, KyrShell* shell, KyrtfoCellTree& tree,
                           KyrCellHashTable*& visited);
  int ExhaustivePropagate(KyrFace* face, KyrShell* shell, KyrCellHashTable*& visited,
                          KyrFaceHashTable& rejected);
  int DealWithNoSharpEdgeMode(KyrFaceHashTable& faces);

  // KyrGMTessformSelectFaceBasicImpl_Features.cpp
  void CellManifoldPropagation();
  void DeclarativePropagation(KyrListPtrKyrDeclarativeManifold& manifolds,
                              const unsigned* type = nullptr);
  void DeclarativePropagation(KyrListPtrKyrDeclarativeManifold* manifolds);
  void NeighborhoodPropagation();
  void RibbonImpactPropagation();
  int RibbonSameSpecPropagation();
  /// The walk test of the same-specification propagation: (reference ribbon, current ribbon,
  /// output) answers a status (0 to go on).
  using SameSpecTest = int (KyrGMTessformSelectFaceBasicImpl::*)(
      KyrContextualManifold* reference, KyrContextualManifold* current,
      KyrListPtrKyrContextualManifold& output);
  int GenericSameSpecPropagation(SameSpecTest test, const unsigned* type = nullptr);
  int PropagateSameRibbonSpec(KyrContextualManifold* reference, KyrContextualManifold* current,
                              KyrListPtrKyrContextualManifold& output);
  bool HasSameSpec(KyrBoneChamfer* first, KyrBoneChamfer* second);
  void GetNeighborBoneChamfer(KyrLiveBody* liveBody, KyrBoneChamfer* chamfer,
                              KyrListPtrOf<KyrBoneChamfer>& output);
  int ChooseFaceForVisualization();
  bool CheckOneFaceHasRightConvexity(const KyrListPtrKyrFace& faces, bool convex);
  /// Inserts each of `faces` into the input table; the invalid-internal-data error for a null
  /// face or an operator without its input body.
  void CreateHashTable(const KyrListPtrKyrFace& faces);
  void RunTopGNCommonEdges();

  /// Fills the result from the propagation table, the joint faces and the kept faces, unless
  /// the test-type mode is on and the test failed.
  void FillInResultFaceList();

 private:
  void Construct(KyrBody* body, KyrSoftwareConfiguration* configuration,
                 KyrGMTessformSelectFacePropagateMode mode);
  /// The shell of `face` in the input body, `current` when it holds the face.
  KyrShell* ShellOf(KyrFace* face, KyrShell* current) const;
  /// The neighbour of `face` across `edge` on `shell`, null unless the edge bounds exactly two
  /// faces there.
  KyrFace* NeighbourAcross(KyrEdge* edge, KyrFace* face, KyrShell* shell) const;
  /// Whether `cell` is one of the stopping cells.
  bool IsStoppingCell(KyrCell* cell) const;
  /// The stopping dimension: 2 without stopping cell or with a null first one, else the
  /// dimension of the first one.
  int StoppingDimension() const;
  /// Whether a walk may step across `edge` onto `neighbour`: the stopping cell of
  /// `stoppingDimension` (the neighbour for 2, the edge otherwise) stops it, and so does a face
  /// the filter faces leave out.
  bool MayStepOnto(KyrEdge* edge, KyrFace* neighbour, int stoppingDimension) const;
  /// Whether `edge` is sharp between `face` and `neighbour` on `shell` (global sharpness).
  bool IsSharpBetween(KyrEdge* edge, KyrFace* face, KyrFace* neighbour, KyrShell* shell) const;
  /// The tolerance of the operator: the factory's, the default one without factory.
  const KyrTolerance& Tolerance() const;
  KyrSoftwareConfiguration* Configuration() const;
  /// Appends `face` to `list` unless it is there.
  static void AppendOnce(KyrListPtrKyrFace& list, KyrFace* face);

  KyrBody* body_ = nullptr;
  KyrFaceHashTable inputFaces_;
  KyrFaceHashTable resultFaces_;
  KyrListPtrKyrCell stoppingCells_;
  KyrListPtrKyrFace keptFaces_;
  KyrListPtrKyrFace jointFaces_;
  KyrListPtrKyrFace filterFaces_;
  KyrListPtrKyrFace referenceFaces_;
  KyrGMTessformSelectFacePropagFunction custom_;
  KyrUnicodeString* customName_ = nullptr;
  KyrUnicodeString* customLibrary_ = nullptr;
  KyrGMTessformSelectFacePropagateMode mode_ = POINT;
  KyrCellHashTable* propagation_ = nullptr;
  bool tangencyFlag_ = false;
  bool pointFlag_ = false;
  bool noSharpFlag_ = false;
  bool cellManifoldFlag_ = false;
  short wantedConvexity_ = 0;
  bool maxAngleSet_ = false;
  double maxAngle_ = 0;
  bool convexityAnglesSet_ = false;
  double maxConvexAngle_ = 0;
  double maxConcaveAngle_ = 0;
  bool testTypeMode_ = false;
  bool testTypeIsRight_ = true;
  bool needToContinue_ = true;
  KyrLiveBody* liveBody_ = nullptr;
  /// The configuration given at construction, until the operator's topological data holds one.
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
