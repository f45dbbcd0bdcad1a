#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrDomain;
class KyrGeoFactory;
class KyrMathLine;
class KyrPlane;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// Services of the topology tools on bodies, as far as the model asks them. Status codes: 0 for
/// success, 0x80004005 for failure.
class KyrTopBodyTools {
 public:
  /// What BuildBody does with the body it filled: 0 leaves it open, 1 completes and freezes it.
  enum FreezeMode : int { NoFreeze = 0, Freeze = 1 };

  /// Whether the body has infinite geometry; false for a null body or one that is not a body
  /// of this library.
  static bool GetInfinite(KyrBody* body);
  /// Reorders (or, with `undo` 1, undoes the reordering of) every shell of the body. A null
  /// body answers 0x80004005; a body that is not of this library writes "Warning in :
  /// KyrTopBodyTools::ReorderAllShellsOfBody Method Failed : Non Exact Topology." and a line
  /// end on the platform's output and answers 0x80004005; a shell that cannot be reordered
  /// makes the answer 0x80004005 after the others were done; otherwise 0.
  static long ReorderAllShellsOfBody(KyrBody* body, unsigned char undo);
  /// Records each body of `origins`, in order, as an origin of `body` (the model body's origins
  /// of smart legacy). Nothing when `body` is not a model body; a null entry is reported to the
  /// null report; the first entry that is not a model body ends the walk.
  static void ChainingSmart(const KyrListPtrKyrBody& origins, KyrBody* body);
  /// Records `origin` as an origin of `body` when both are model bodies.
  static void ChainingSmart(KyrBody* origin, KyrBody* body);

  // KyrTopBodyTools_BuildBody.cpp
  /// Fills `body` with the domains of `cells`, every orientation free. A null `body` is first
  /// made in `factory` and answered through the reference (no factory: a null report, the body
  /// stays null and nothing is built). With `legacy` not 0 and the trace switch "KyrVqBuildBody"
  /// off, the older builder groups the cells; otherwise a dedicated create-domains tool without
  /// configuration (its warning line is written) does, with add-domain 1. With `freeze` 1 the
  /// body is then completed and frozen under the label "KyrTopBodyTools::BuildBody(1)". Errors
  /// of the grouping pass on.
  static void BuildBody(KyrGeoFactory* factory, const KyrListPtrKyrCell& cells, KyrBody*& body,
                        FreezeMode freeze, int legacy);
  /// The same with one orientation per cell in `orientations` (1 or -1 wanted, any other value
  /// free; another count raises the model's internal error 0x20010 before anything is made),
  /// appending the domains built to `domains` when given; the freeze label is
  /// "KyrTopBodyTools::BuildBody(2)".
  static void BuildBody(KyrGeoFactory* factory, const KyrListPtrKyrCell& cells,
                        const KyrRawCollint& orientations, KyrBody*& body, FreezeMode freeze,
                        KyrListPtrKyrDomain* domains, int legacy);

  // KyrTopTools_BodyShape.cpp
  /// Whether a face of the body is not planar or an edge of its wires or planar faces is not
  /// straight; false for a null body.
  static bool IsACurvedBody(KyrSoftwareConfiguration* configuration, KyrBody* body);
  /// Whether the body is a homogeneous skin or solid (highest dimension 2 or 3 in every domain)
  /// whose faces are planar and whose edges are straight; false for a null body.
  static bool IsAStraightBody(KyrSoftwareConfiguration* configuration, KyrBody* body);
  /// Whether the body is one infinite straight edge; `line`, when given, receives its line.
  static bool IsAnInfiniteLinearBody(KyrBody* body, KyrMathLine* line = nullptr);
  /// Whether the body is a wire body of straight edges, or a polyhedral body (of this model or
  /// of another library) whose cells are of dimension 1; `infiniteLine`, when given, tells an
  /// infinite line body.
  static bool IsBodyPolyLinearCompliant(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                        unsigned char* infiniteLine = nullptr);
  /// The plane of a body made of one infinite planar face (with the face's orientation on it
  /// in `orientation`), or null.
  static KyrPlane* GetInfinitePlanarBodySurface(KyrBody* body, short* orientation = nullptr);
  /// The number of polyhedral elements of a polyhedral body of this model (the segments of its
  /// polylines in dimension 1, the triangles of its meshes in dimension 2, its domains in
  /// dimension 0), with their dimension (the highest of its domains, at most 2); 0 for any other
  /// body.
  static int GetNbPolySubElementsFromBody(KyrBody* body, int& dimension);

  // KyrTopTools_InvertWire.cpp
  /// A new body of the kind of `wireBody` in `factory` (into `body`) holding copies of its
  /// wires with the edges in reverse order and opposite orientations, completed as frozen. A
  /// null factory or body, or a failed body creation, is a null report (`body` null).
  static void InvertWire(KyrGeoFactory* factory, KyrBody* wireBody, KyrBody*& body);

  // KyrTopBodyTools_State.cpp
  /// A new body of the factory of `body` ("FullSmartBody", active) that holds the very domains
  /// of `body` under the same locations, their upward links computed in its context; with
  /// `keepBox`, a computed box of `body` is kept as its box. `result` is set to null first; a
  /// body that is not a model body, or without factory, answers 0x80004005. A domain without
  /// public object is a null report and answers 0 without result. On an error the new body and
  /// the newer unused objects leave the factory, and the error goes on.
  static long CreateFullSmartBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                  KyrBody*& result, unsigned char keepBox);
  /// The same without keeping the box (KyrTopBodyTools_FullSmartBody.cpp).
  static long CreateFullSmartBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                  KyrBody*& result);
  /// Inactivates a model body (depth 1), then activates it in its own context (caller name
  /// "ForceActivate") unless it is still active. Nothing for other bodies.
  static void ForceActivate(KyrBody* body);
  /// Inactivates a model body (depth 1). Nothing for other bodies.
  static void Inactivate(KyrBody* body);
  /// Whether `body` is a model body whose upward links are computed in some body's context.
  static bool IsWithInverseCacheLinks(KyrBody* body);
  /// The bounding cells of `domain` (or of the body) of `dimension` (KyrTopDomainBoundingCells).
  static void GetDomainBoundingCells(KyrBody* body, KyrListPtrKyrCell& cells, short dimension,
                                     KyrDomain* domain);
  /// The tessellated bit of a model body; false for other bodies.
  static bool HasBeenTessellated(KyrBody* body);
  /// Sets the tessellated bit of a model body, with the activation trace when it is on.
  static void IsRunningTessOperator(KyrBody* body);
  /// The topology count taken when the body was completed as frozen; 0 for other bodies.
  static int NbTopologyAtFreezeActivate(KyrBody* body);
  /// The software level at which the body was completed; -1 for a body never completed or one
  /// that is not a model body.
  static int SoftLevelAtCompletion(KyrBody* body);
  /// Sets `empty` when a domain of the body (in reporting order) has no cell use, stopping
  /// there. A null body, or one without domains, answers 0x80004005 (`empty` untouched for a
  /// null body); an error of a domain's count is written on the platform output and answers
  /// 0x80004005.
  static long IsDomainsBodyEmpty(KyrBody* body, unsigned char& empty);
  /// Merges `bodies` into `result` (KyrTopMergeBodies) under a default configuration, the
  /// result completed as frozen when `freeze` is Freeze.
  static void MergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, KyrBody*& result,
                          FreezeMode freeze);

 private:
  friend struct KyrTopBodyToolsProtoAccess;  // the tests of the private variant
  /// The variant of CreateFullSmartBody that puts every domain of `body`, the same objects, in
  /// the new body "FullSmartBodyProto" with location 3 (in 3D); a shell federated by an engine
  /// skin goes out of the skin and back with its orientation. When `body` is active its domains
  /// are activated in the new body, whose upward links then stay inside its boundaries. Answers
  /// 0 with the new body, 0x80004005 (the checks of CreateFullSmartBody), or 33 with a null
  /// report when the new body is left without upward-link body.
  static long CreateFullSmartBodyProto(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                       KyrBody*& result);
};
