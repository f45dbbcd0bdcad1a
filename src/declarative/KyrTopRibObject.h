#pragma once

#include <string>
#include <vector>

#include "KyrListTypes.h"
#include "KyrTopCheckJournalType.h"

class KyrOrxVirtualMetaClass;

class KyrBody;
class KyrCell;
class KyrCurve;
class KyrDomain;
class KyrEdgeCurve;
class KyrExtTopOperator;
class KyrFilletSurface;
class KyrGeoFactory;
class KyrGeometry;
class KyrIOrxTopOperator;
class KyrLaw;
class KyrLiveBody;
class KyrLoop;
class KyrMacroPoint;
class KyrMathBox;
class KyrMathPoint;
class KyrMathTransformation;
class KyrMathVector;
class KyrOrxActivateDebug;
class KyrOrxDiagnosis;
class KyrOrxProgressBar;
class KyrPCurve;
class KyrPLine;
class KyrPoint;
class KyrPointOnCurve;
class KyrPointOnEdgeCurve;
class KyrPointOnSurface;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrTopOperator;
class KyrWire;
class KyrEdge;
class KyrError;
class KyrFace;
class KyrIOrxObject;
class KyrOrxOutput;
class KyrShell;
class KyrTrace;
class KyrVertex;

class KyrAutoBaseGeometryContainer;
struct KyrAutoBaseColor;

/// The "TopRib" debug object when the switch at `index` (0 to 24, 20 has none) is on or the
/// interactive debug is simulated; null otherwise.
KyrOrxActivateDebug* GetTopRibDebug(int index);

/// The base of the working objects that live beside an operator run (persistent cells and their
/// factory, attribute managers, the ribbons reorder tracker): a serial tag from one process-wide
/// counter, an alive flag, a problem count, an owner that deletes the objects linked to it, and
/// the trace and check options of the rib family with their debug traces, made when the library
/// is loaded.
///
/// Ownership: LinkForDelete makes this object the owner of another that has none; an owner's
/// destructor deletes its owned objects, the last linked first, and an owned object's destructor
/// takes it out of its owner's list.
class KyrTopRibObject {
 public:
  /// The next tag, alive, no owner, no problem.
  KyrTopRibObject();
  /// The next tag (never the source's), no owner and no owned object.
  KyrTopRibObject(const KyrTopRibObject& other);
  /// Keeps the own tag, owner and owned objects; alive again with no problem.
  KyrTopRibObject& operator=(const KyrTopRibObject& other);
  /// Leaves the owner's list, deletes the owned objects (the last first), and is no more alive.
  virtual ~KyrTopRibObject();

  /// Writes "Method Dump not implemented for this class.\n".
  virtual void Dump(KyrOrxOutput& out) const;
  /// Nothing here.
  virtual void Check(int, int, int, KyrListPtrKyrGeometry*) {}
  virtual void Display(int, int, int, KyrListPtrKyrGeometry*) {}

  /// The one meta-class of the rib family, made on first use over the platform's
  /// "KyrOrxVirtual" and kept; no derived class has one of its own.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopRibObject_MetaClass();
  /// The same meta-class as StaticMetaClass, for every rib object.
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;

  unsigned int GetTag() const { return tag_; }
  /// True for a live object; for a destroyed one, writes "Element already destroyed." and raises
  /// the ribbon internal error.
  bool CheckIfAlive() const;
  /// Makes this object the owner of `other` when `other` has none; a null pointer and an object
  /// that has an owner are ignored.
  void LinkForDelete(KyrTopRibObject* other);
  KyrTopRibObject* GetOwner() const { return owner_; }
  unsigned int GetProblemCount() const { return problems_; }

  /// The last tag given.
  static unsigned int _MaxTag;
  /// The lowest operator level that may still reset the tags.
  static int _MinOperatorLevelForReset;
  /// Resets the tag counter when `level` is at least _MinOperatorLevelForReset, which becomes
  /// `level`.
  static void ResetMaxTag(int level);
  static void ResetMinOperatorLevelForReset() { _MinOperatorLevelForReset = 0; }

  /// Writes the failure line of `text` to the trace output; with a check option above 1 and
  /// `severe`, stops with the ribbon internal error.
  void CheckKO(const char* text, bool severe) const;
  /// Discards `error` and nulls the pointer (true), except a null pointer, an out-of-memory
  /// error and the interruption input error (identifier 110), which stay (false).
  static bool FilteredFlush(KyrError*& error);
  /// Raise the internal errors 23 "TopOpIntRibbonInternalError", 51 "TopOpIntInvalidInput" and
  /// 15 "TopOpIntBadTopology" of "KyrTopologicalOperators".
  [[noreturn]] static void ThrowInternalError();

  // Typed conversions: the object as that interface, else null after a null report. Cells and
  // domains are interfaces; curves, surfaces and points are the platform's geometry objects.
  static KyrBody* ConvertToBody(KyrIOrxObject* object);
  static KyrCell* ConvertToCell(KyrIOrxObject* object);
  static KyrEdge* ConvertToEdge(KyrIOrxObject* object);
  static KyrShell* ConvertToShell(KyrIOrxObject* object);
  static KyrVertex* ConvertToVertex(KyrIOrxObject* object);
  static KyrIOrxObject* ConvertToGeometry(KyrIOrxObject* object);
  static KyrCurve* ConvertToCurve(KyrGeometry* object);
  static KyrDomain* ConvertToDomain(KyrIOrxObject* object);
  static KyrEdgeCurve* ConvertToEdgeCurve(KyrGeometry* object);
  static KyrFilletSurface* ConvertToFilletSurface(KyrGeometry* object);
  static KyrLaw* ConvertToLaw(KyrIOrxObject* object);
  static KyrLoop* ConvertToLoop(KyrIOrxObject* object);
  static KyrMacroPoint* ConvertToMacroPoint(KyrGeometry* object);
  static KyrPCurve* ConvertToPCurve(KyrGeometry* object);
  static KyrPLine* ConvertToPLine(KyrGeometry* object);
  static KyrPoint* ConvertToPoint(KyrGeometry* object);
  static KyrPointOnCurve* ConvertToPointOnCurve(KyrGeometry* object);
  static KyrPointOnEdgeCurve* ConvertToPointOnEdgeCurve(KyrGeometry* object);
  static KyrPointOnSurface* ConvertToPointOnSurface(KyrGeometry* object);
  static KyrSurface* ConvertToSurface(KyrGeometry* object);
  static KyrWire* ConvertToWire(KyrIOrxObject* object);

  /// The check option when set; otherwise 1 when the "TopRib" check switch (8) is on and 0 when
  /// not, an answer kept in _CheckOption.
  static unsigned int GetCheckOption();
  /// The trace option when set; otherwise, when the verbose switch (0) is on, 1 when the switch
  /// at `index` is on and 0 when not; 0 otherwise.
  static unsigned int GetTraceOption(int index);

  // The master operator on whose behalf the object works (not owned).
  /// master := `op`; a held interface is released.
  void SetMasterOperator(KyrTopOperator* op);
  /// master := the operator of `ext` (null for null); a held interface is released.
  void SetMasterOperator(KyrExtTopOperator* ext);
  /// master := the master of `other` (null for null); its interface is not taken and a held
  /// interface is released.
  void SetMasterOperator(KyrTopRibObject* other);
  /// Holds a reference on `itf` (the one held before is released after) and works for the
  /// operator it stands for (null for a null or detached interface).
  void SetMasterOperator(KyrIOrxTopOperator* itf);
  KyrTopOperator* GetMasterOperator() const { return master_; }
  /// The progress bar of the master's extension, never created here (null when none).
  KyrOrxProgressBar* GetProgressBar() const;
  /// The live body of `body` through the master's declarative extension (null without one).
  virtual KyrLiveBody* GetLiveBodyOrx(KyrBody* body);

  /// The debug integers "KyrTopRibTrace" and "KyrTopRibCheck" (0 without debugging).
  static unsigned int _TraceOption;
  static unsigned int _CheckOption;

  /// Number of debug traces of the rib objects (24).
  static constexpr int kTraceCount = 24;
  /// The debug trace named `name` ("KyrTRib", "KyrTRibVerbose", ... "KyrVertexChamfer",
  /// "KyrZqDebug"): made at load through the platform's debug facility with output "STDERR",
  /// never switched on at load; null when debugging is not available or for another name.
  static KyrTrace* GetTrace(const char* name);
  /// The name of the trace at `index` (0 <= index < kTraceCount); null out of range.
  static const char* TraceName(int index);
  /// `cell` as a face; null, after a null report, when it is not a face.
  static KyrFace* ConvertToFace(KyrCell* cell);

 protected:
  /// Counts a problem.
  virtual void NotifyProblem() { ++problems_; }
  [[noreturn]] virtual void RIBThrow_InvInput();
  [[noreturn]] virtual void RIBThrow_BadTopo();
  /// The master's warning mode; 702 without a master.
  int GetWarningMode() const;
  /// Hands `diagnosis` to a master whose warning mode is 701 (the caller's reference is
  /// released); null is ignored; otherwise writes the failure line and raises the ribbon
  /// internal error.
  void AppendWarning(KyrOrxDiagnosis* diagnosis);
  /// The interrupt function of the progress bar, or null.
  using InterruptFunction = bool (*)(int, int);
  InterruptFunction GetInterruptFunction() const;
  /// Asks the master's extension whether the run stops.
  virtual void ThrowIfInterrupted(int done, int total);
  /// Empties `objects` and clears `defined`, then lets the master fill them.
  void GetInputObjectsForJournal(bool& defined, KyrListPtrKyrIOrxObject& objects,
                                 KyrTopCheckJournalType kind, unsigned int options);

 private:
  void Unlink();
  /// Releases and clears the master operator interface held, if any.
  void ReleaseMasterInterface();

  unsigned int tag_ = 0;
  int alive_ = 1;
  KyrTopOperator* master_ = nullptr;
  // Set by the interface form of SetMasterOperator only; one reference held.
  KyrIOrxTopOperator* masterItf_ = nullptr;
  KyrTopRibObject* owner_ = nullptr;
  std::vector<KyrTopRibObject*>* owned_ = nullptr;
  unsigned int problems_ = 0;
};

/// A rib object that traces: its class name and formatted trace lines.
class KyrTopRibTraceObject : public KyrTopRibObject {
 public:
  KyrTopRibTraceObject() = default;
  KyrTopRibTraceObject(const KyrTopRibTraceObject&) = default;
  KyrTopRibTraceObject& operator=(const KyrTopRibTraceObject&) = default;
  ~KyrTopRibTraceObject() override;

  /// The class name ("KyrTopRibTraceObject" here; each derived class its own).
  virtual const char* GetClassNameW() const;
  KyrTopRibTraceObject* Deref() { return this; }
  /// When `level` is at most GetVerboseLevel, writes "~@ ", the expansion of `format` and a line
  /// end to the standard output: "#t" is this object's "[class#tag]", "#o" the next object of
  /// `objects`, "#l" the rest of them separated by ", "; a "#" whose object is missing is copied.
  void Trace(const char* format, const std::vector<KyrTopRibTraceObject*>* objects,
             int level) const;
  /// The same at level 0 with no object.
  void Trace(const char* format) const { Trace(format, nullptr, 0); }
  /// The object as "#t" writes it: "[class#tag]".
  std::string TraceName() const;
  /// The integer debug value "KyrAutoBaseVerbose", read once (0 without debugging).
  static int GetVerboseLevel();

  // Debug display: each operation makes the shape's geometry in `factory`, colours and shows it.
  /// A cartesian point at `point`, in mode 8, coloured, not shown.
  KyrGeometry* ShowPoint(KyrGeoFactory* factory, KyrSoftwareConfiguration* config,
                         const KyrMathPoint& point, const KyrAutoBaseColor& color) const;
  /// The line from `p1` to `p2` when they are farther apart than the resolution; else null.
  KyrGeometry* ShowLine(KyrGeoFactory* factory, KyrSoftwareConfiguration* config,
                        const KyrMathPoint& p1, const KyrMathPoint& p2,
                        const KyrAutoBaseColor& color) const;
  /// A sphere of `radius` at `centre`.
  KyrGeometry* ShowSphere(KyrGeoFactory* factory, KyrSoftwareConfiguration* config,
                          const KyrMathPoint& centre, double radius,
                          const KyrAutoBaseColor& color) const;
  /// A container of the three sides of the triangle that could be made.
  KyrAutoBaseGeometryContainer* ShowTriangle(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* config,
                                             const KyrMathPoint& p1, const KyrMathPoint& p2,
                                             const KyrMathPoint& p3,
                                             const KyrAutoBaseColor& color) const;
  /// A container of the twelve edges of `box`.
  KyrAutoBaseGeometryContainer* ShowAABB(KyrGeoFactory* factory, KyrSoftwareConfiguration* config,
                                         const KyrMathBox& box,
                                         const KyrAutoBaseColor& color) const;
  /// A container of the twelve edges of `box`, the corners moved by `transfo`.
  KyrAutoBaseGeometryContainer* ShowOBB(KyrGeoFactory* factory, KyrSoftwareConfiguration* config,
                                        const KyrMathBox& box, const KyrMathTransformation& transfo,
                                        const KyrAutoBaseColor& color) const;
  /// A container of the line from `origin` to origin + `vector` and, when `arrow`, its head.
  KyrAutoBaseGeometryContainer* ShowVector(KyrGeoFactory* factory, KyrSoftwareConfiguration* config,
                                           const KyrMathPoint& origin, const KyrMathVector& vector,
                                           bool arrow, const KyrAutoBaseColor& color) const;

 private:
  void CreateTraceText(const std::string& format, std::string& text,
                       const std::vector<KyrTopRibTraceObject*>* objects) const;
  void CreateObjectTraceText(std::string& text) const;
};
