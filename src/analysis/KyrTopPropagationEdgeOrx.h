#pragma once

#include "KyrSharpnessRunExt.h"
#include "KyrString.h"
#include "KyrTopPropagationEdge.h"

class KyrFace;

/// The implementation of the edge propagation operator: the chain of KyrPropagationEdge with
/// the behaviours of the version levels (global sharpness from the configuration's source,
/// given shells kept, untwisting at vertices, junction edges followed, stopping faces), the
/// propagation along wires through smooth vertices, and per chain edge its average angle.
///
/// Errors: the model's internal error 0x20007 for a rolling edge as first edge, added edge or
/// accepted next edge (unless same-convexity rolling is set: the chain then ends), a third face
/// at the first edge, its faces in two shells, a failed mark, AddFirstEdge(edge) without body.
class KyrTopPropagationEdgeOrx : public KyrTopPropagationEdge, public KyrSharpnessRunnable {
 public:
  /// The operator identifier, "KyrTopPropagationEdge".
  static const KyrString _OperatorId;

  KyrTopPropagationEdgeOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                           KyrListPtrKyrCell* startCells, KyrBody::KyrPropagationTypePr3 type,
                           KyrListPtrKyrEdge* rollingEdges);
  ~KyrTopPropagationEdgeOrx() override;

  static const char* GetDefaultOperatorId() { return _OperatorId.CastToCharPtr(); }
  const char* GetOperatorId() const override { return GetDefaultOperatorId(); }

  void GetResultListEdges(KyrListPtrKyrCell& cells) override { cells = resultCells_; }
  void SetRollingEdges(const KyrListPtrKyrEdge* edges) override;
  void SetSameConvexityRollingEdges() override { sameConvexityRolling_ = 1; }
  void AllowPropagationOnDifferentConvexity() override { differentConvexity_ = 1; }
  void SetPropagationType(KyrBody::KyrPropagationTypePr3 type) override { type_ = type; }
  void SetBody(KyrBody* body) override { body_ = body; }
  void SetShell(KyrShell* shell) override { shell_ = shell; }
  KyrListPtrKyrEdge* GetListOfEdge() override { return &chain_; }
  KyrListPtrKyrFace* GetListOfFace1() override { return &faces1_; }
  KyrListPtrKyrFace* GetListOfFace2() override { return &faces2_; }
  KyrRawCollint* GetListOfOrientation() override { return &orientations_; }
  KyrVertex* GetStartVertex() override;
  KyrVertex* GetEndVertex() override;
  KyrBody* GetBody() override { return body_; }
  KyrShell* GetShell() override { return shell_; }
  KyrTopSharpness GetSharpness() override { return sharpness_; }
  KyrBody::KyrPropagationTypePr3 GetPropagationType() override { return type_; }
  void DumpInterne(const char* title) override;
  void InitShell() override;
  void AddFirstEdge(KyrEdge* edge) override;
  void AddFirstEdge(KyrBody* body, KyrEdge* edge, KyrBody::KyrPropagationTypePr3 type,
                    KyrShell* shell) override;
  int AddEdge(KyrEdge* edge, int position) override;
  void RemoveEdge(KyrEdge* edge) override;
  KyrTopPropagationEdge* Clone() override;
  double GetAverageSharpnessAngle(KyrEdge* edge = nullptr) override;
  void RequestDetailedInfoAboutSharpnessAngles() override { detailed_ = 1; }
  void GetDetailedInfoAboutSharpnessAngles(KyrRawColldouble& first,
                                           KyrRawColldouble& second) override;
  /// Appends `faces` to the stopping faces.
  void SetStoppingFaces(const KyrListPtrKyrFace& faces) { stoppingFaces_.Append(faces); }
  void RequireDefinitionOfInputAndOutputObjects() override;

  int RunSharpnessOperator() override;
  /// Grows the current chain from its start (0) or end (1); 1 when an edge was pushed.
  int StepPropagation(int direction);

 private:
  void AddFirstEdgeInternal(KyrEdge* edge, KyrShell* shell);
  void GlobalSharpness(KyrEdge* edge, KyrFace* f1, KyrFace* f2, KyrTopSharpness& s, short* aux);
  void GetNextEdgeOnSA(KyrVertex* vertex, KyrEdge* current, KyrEdge*& next);
  void MarquageEdge(KyrEdge* edge);
  bool IsMarked(KyrEdge* edge) const;
  void RetireAttribut();
  bool IsRolling(KyrEdge* edge) const { return rolling_.Locate(edge) != 0; }
  void AngleSamples(KyrEdge* edge, KyrFace* f1, KyrFace* f2, KyrRawColldouble& a,
                    KyrRawColldouble& b);
  short VertexSharpness(KyrEdge* a, KyrEdge* b);
  void PropagateEdgeOnWire(KyrEdge* edge, KyrWire* wire);
  int Level() const { return level_; }

  KyrBody* body_;
  KyrShell* shell_ = nullptr;
  int run_ = 0;
  KyrListPtrKyrCell startCells_;
  KyrListPtrKyrEdge rolling_;
  KyrBody::KyrPropagationTypePr3 type_;
  unsigned char sameConvexityRolling_ = 0;
  unsigned char differentConvexity_ = 0;
  KyrListPtrKyrCell resultCells_;
  unsigned int key_;
  unsigned char mark_[4] = {1, 0, 0, 0};
  KyrTopSharpness sharpness_;
  double average_ = 0.0;
  KyrRawColldouble angles_;
  int averaged_ = 0;
  KyrListPtrKyrEdge chain_;
  KyrListPtrKyrFace faces1_;
  KyrListPtrKyrFace faces2_;
  KyrRawCollint orientations_;
  KyrRawColldouble detailed1_;
  KyrRawColldouble detailed2_;
  short level_ = 0;
  unsigned char detailed_ = 0;
  KyrListPtrKyrFace stoppingFaces_;
  KyrTopData data_;
};
