#pragma once

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopSharpness.h"

class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrShell;
class KyrVertex;
class KyrWire;

/// Grows a chain of sharp edges of one shell from a start edge. At each end vertex the chain
/// continues through the one edge of the shell that is sharp with the start edge's convexity
/// and is the only such candidate there; smooth edges are not followed, and under propagation
/// type 0 a smooth edge across which the transversal curvature jumps stops the chain.
///
/// Per chain edge it keeps its orientation along the chain (+1 when its start vertex is towards
/// the chain's start) and its two faces: faces 1 holds the face that sees the chain's
/// direction with side times orientation +1. Visited edges carry a raw attribute under the
/// engine's own key while the chain grows.
///
/// Errors: the model's internal error 0x20007 for a rolling edge given, added or reached as the
/// next edge, a third face at the start edge, the start edge's faces in two shells, a failed
/// mark, AddFirstEdge(edge) without a body and GetResult(body) without an edge list. Null
/// pointers are reported (KyrOrxnull) and give the neutral answer.
class KyrPropagationEdge {
 public:
  /// An empty engine with a new attribute key.
  KyrPropagationEdge();
  /// An engine on `body` of type `type` whose start edge is `edge`; the shell is found from
  /// the start edge's faces (`shell` is replaced).
  KyrPropagationEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge,
                     KyrBody::KyrPropagationTypePr3 type);
  /// A deep copy of `other` (new lists, new key, no rolling edges).
  explicit KyrPropagationEdge(const KyrPropagationEdge* other);
  /// Copies the lists, body, shell, type and sharpness of `other`; key, wire and rolling edges
  /// stay.
  KyrPropagationEdge& operator=(const KyrPropagationEdge& other);
  KyrPropagationEdge(const KyrPropagationEdge&) = delete;
  virtual ~KyrPropagationEdge();

  /// Registers `edge` as the start of the chain on `body` with `type`, in `shell` or, when null,
  /// in the shell of its two faces. The lists are not emptied.
  void AddFirstEdge(KyrBody* body, KyrEdge* edge, KyrBody::KyrPropagationTypePr3 type,
                    KyrShell* shell);
  /// Empties the chain and registers `edge` with the stored body and type.
  void AddFirstEdge(KyrEdge* edge);
  /// Replaces the rolling edges (never in a chain) by a copy of `edges` (null: none).
  void SetRollingEdges(const KyrListPtrKyrEdge* edges);
  /// The shell whose two faces the first edge bounds, or null.
  void InitShell();

  KyrBody* getBody() const { return body_; }
  void SetBody(KyrBody* body) { body_ = body; }
  KyrShell* getShell() const { return shell_; }
  void SetShell(KyrShell* shell) { shell_ = shell; }
  KyrBody::KyrPropagationTypePr3 getPropagationType() const { return type_; }
  void SetPropagationType(KyrBody::KyrPropagationTypePr3 type) { type_ = type; }
  KyrListPtrKyrEdge* getListOfEdge() const { return edges_; }
  operator KyrListPtrKyrEdge*() const { return edges_; }
  KyrListPtrKyrFace* getListOfFace1() const { return faces1_; }
  KyrListPtrKyrFace* getListOfFace2() const { return faces2_; }
  KyrRawCollint* getListOfOrientation() const { return orientations_; }
  /// The reference sharpness of the chain (the start edge's).
  KyrTopSharpness GetSharpness() const { return sharpness_; }

  /// Grows the chain from both ends, then removes the marks.
  void Run();
  /// Grows the chain from its start vertex (0) or end vertex (1); 1 when an edge was found.
  int StepPropagation(int direction);
  /// Places `edge` at the front (0), the back (1) or where it fits (2); answers the place used,
  /// 0 for an edge already first (1 when elsewhere in the chain), -1 for another position.
  int AddEdge(KyrEdge* edge, int position);
  /// Takes `edge` out of the chain.
  void Remove(KyrEdge* edge);
  /// The number of edges in the chain.
  int Size() const;
  /// The edge at `*index` (1-based); `*index` receives its orientation.
  KyrEdge* getEdgeAt(int* index) const;
  KyrVertex* getStartVertex() const;
  KyrVertex* getEndVertex() const;
  /// Appends the chain's edges in order to `edges`.
  void GetResult(KyrListPtrKyrEdge& edges) const;
  /// The wire of the chain's edges made in `body` (located 3), made once and cached.
  KyrWire* GetResult(KyrBody* body);

  /// Whether the curvature `k0` of a new face against `k1` of the known face is a jump that
  /// stops the chain, from the tolerances of `factory` (null: a null report and false).
  static bool CurvaturePermitsRelimitation(double k0, double k1, KyrGeoFactory* factory);

  /// F1, F2 of `edge` in `shell` of `body`: F1 the face where side times orientation is +1.
  /// False when the edge does not bound two faces of the shell.
  static bool FacesOfEdge(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace*& f1,
                          KyrFace*& f2);

 protected:
  void SetListOfEdge(KyrListPtrKyrEdge* edges) { edges_ = edges; }
  void SetListOfFace1(KyrListPtrKyrFace* faces) { faces1_ = faces; }
  void SetListOfFace2(KyrListPtrKyrFace* faces) { faces2_ = faces; }
  void SetListOfOrientation(KyrRawCollint* orientations) { orientations_ = orientations; }
  void SetSharpness(const KyrTopSharpness& sharpness) { sharpness_ = sharpness; }

 private:
  void GetNextEdgeOnSA(KyrVertex* vertex, KyrEdge* current, KyrEdge*& next);
  void MarquageEdge(KyrEdge* edge);
  bool IsMarked(KyrEdge* edge) const;
  void RetireAttribut();
  bool IsRolling(KyrEdge* edge) const;
  void MakeLists();

  unsigned int key_;
  unsigned char mark_[4] = {1, 0, 0, 0};
  KyrBody::KyrPropagationTypePr3 type_{};
  KyrTopSharpness sharpness_;
  KyrBody* body_ = nullptr;
  KyrShell* shell_ = nullptr;
  KyrWire* wire_ = nullptr;
  KyrListPtrKyrEdge* edges_ = nullptr;
  KyrListPtrKyrFace* faces1_ = nullptr;
  KyrListPtrKyrFace* faces2_ = nullptr;
  KyrRawCollint* orientations_ = nullptr;
  KyrListPtrKyrEdge* rolling_ = nullptr;
};
