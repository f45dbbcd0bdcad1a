#pragma once

#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"

class KyrDrawerCollector;
class KyrEdge;
class KyrEdgeCurve;
class KyrFace;
class KyrFaceHashTable;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrVertex;

/// A connected group of edges of a fast run, with the faces created and deleted around it.
/// A copy has tables of its own with the same contents (shared tables would be deleted twice).
class KyrConnexComponentForFastRun {
 public:
  explicit KyrConnexComponentForFastRun(int initialSize = 0);
  KyrConnexComponentForFastRun(const KyrConnexComponentForFastRun& other);
  KyrConnexComponentForFastRun& operator=(const KyrConnexComponentForFastRun& other);
  virtual ~KyrConnexComponentForFastRun();

  void Insert(KyrEdge* edge);
  bool LocateEdge(KyrEdge* edge) const;
  /// The edge at 0-based `index`, null out of range.
  KyrEdge* GetEdge(int index) const;
  int Size() const;
  void AddCreatedFace(KyrFace* face);
  void AddDeletedFace(KyrFace* face);
  KyrOrxHashTable* GetEdgesHT() const { return edges_; }
  KyrOrxHashTable* GetCreatedFaces() const { return created_; }
  KyrOrxHashTable* GetDeletedFaces() const { return deleted_; }
  void Dump(KyrOrxOutput& out) const;

 private:
  KyrOrxHashTable* edges_;
  KyrOrxHashTable* created_;
  KyrOrxHashTable* deleted_;
};

/// The connected groups of edges of a relation given as a drawer collector (each edge a handle
/// whose drawer holds the edges related to it), each with the created and deleted faces whose
/// first edge it holds.
class KyrConnexComponentManager {
 public:
  KyrConnexComponentManager();
  virtual ~KyrConnexComponentManager();
  KyrConnexComponentManager(const KyrConnexComponentManager&) = delete;
  KyrConnexComponentManager& operator=(const KyrConnexComponentManager&) = delete;

  /// Every handle of `relation` ends in exactly one component; each face joins the component
  /// of its first edge. Answers 0.
  int ComputeConnexComponentsWithConnexions(KyrDrawerCollector* relation,
                                            const KyrListPtrKyrFace& created,
                                            const KyrListPtrKyrFace& deleted);
  int ComputeConnexComponentsWithConnexions(KyrDrawerCollector* relation,
                                            KyrFaceHashTable* created, KyrFaceHashTable* deleted);
  void AddComponent(KyrConnexComponentForFastRun* component);
  int Size() const { return components_->Size(); }
  KyrConnexComponentForFastRun* GetComponent(int index) const;
  bool Locate(KyrConnexComponentForFastRun* component) const;
  KyrConnexComponentForFastRun* GetCorrespondingComponent(KyrEdge* edge) const;
  KyrConnexComponentForFastRun* GetAssociatedComponent(KyrFace* face) const;
  /// A new table of the components of the edges of `face`; null for a null face.
  KyrOrxHashTable* GetTouchedComponents(KyrFace* face) const;
  /// Joins each component made only of created faces with the components whose deleted faces
  /// are origins (in `journal`) of those faces.
  void GatherIsolatedComponents(KyrOrxJournalList* journal);
  /// Removes and deletes the components of fewer than 2 edges.
  void RemoveDegeneratedComponents();
  void RemoveAll();
  void Dump(KyrOrxOutput& out) const;

 private:
  void Merge(KyrConnexComponentForFastRun* into, KyrConnexComponentForFastRun* from);
  // A face of the computation: joins the component of its first edge (`withoutEdge` makes a
  // component without edge when it has none). False when the computation must stop.
  bool AttachFace(KyrDrawerCollector* relation, KyrOrxHashTable& visited, KyrFace* face,
                  bool created, bool withoutEdge);
  KyrConnexComponentForFastRun* NewComponent(KyrDrawerCollector* relation, KyrOrxHashTable& visited,
                                             KyrEdge* seed);

  KyrOrxHashTable* components_;
  bool ownsComponents_ = false;
};

/// An end of an edge on its edge curve.
class KyrEdgeExtremityForFastRun {
 public:
  KyrEdgeExtremityForFastRun(KyrEdge* edge, KyrVertex* vertex);
  bool operator==(const KyrEdgeExtremityForFastRun& other) const;
  KyrVertex* GetVertex() const { return vertex_; }
  short GetOrientation() const { return orientation_; }
  KyrEdgeCurve* GetEdgeCurve() const { return curve_; }
  /// The common start (of `first`) when both starts are equal, else the common end, else null;
  /// a new record for the caller.
  static KyrEdgeExtremityForFastRun* GetCommonExtremity(KyrEdge* first, KyrEdge* second);

 private:
  KyrVertex* vertex_;
  short orientation_ = 1;
  KyrEdgeCurve* curve_ = nullptr;
};

/// The old and new edges related to an edge of a fast run.
class KyrEdgeRelationsForFastRun {
 public:
  explicit KyrEdgeRelationsForFastRun(KyrEdge* oldIntersectionEdge) : oiEdge_(oldIntersectionEdge) {}
  virtual ~KyrEdgeRelationsForFastRun();
  void SetOIEdge(KyrEdge* edge) { oiEdge_ = edge; }
  void SetOREdge(KyrEdge* edge) { orEdge_ = edge; }
  void SetNIEdge1(KyrEdge* edge) { niEdge1_ = edge; }
  void SetNIEdge2(KyrEdge* edge) { niEdge2_ = edge; }
  void SetPotentialNREdge1(KyrEdge* edge) { potential1_ = edge; }
  void SetPotentialNREdge2(KyrEdge* edge) { potential2_ = edge; }
  KyrEdge* GetPotentialNREdge1() const { return potential1_; }
  KyrEdge* GetPotentialNREdge2() const { return potential2_; }
  void SetPotentialEdgesAreVirtual() { potentialAreVirtual_ = true; }
  bool GetPotentialEdgesAreVirtual() const { return potentialAreVirtual_; }

 private:
  KyrEdge* oiEdge_;
  KyrEdge* orEdge_ = nullptr;
  KyrEdge* niEdge1_ = nullptr;
  KyrEdge* niEdge2_ = nullptr;
  KyrEdge* potential1_ = nullptr;
  KyrEdge* potential2_ = nullptr;
  bool potentialAreVirtual_ = false;
};
