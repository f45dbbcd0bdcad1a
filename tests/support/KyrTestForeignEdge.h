/*
 * Stubs the public edge interface so that code under test can be handed an edge whose answers are
 * fixed and whose one scripted query leaves a trace. GetBorderedFaces notes the body it was asked
 * for and hands out the face given at construction; the other queries answer constants or null,
 * and the setters change nothing. The implementation and the face are kept as plain pointers with
 * no reference taken, so both must outlive their use through this edge.
 */
#pragma once

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrRawCollKyrLONG32.h"

/// An edge of another library: an interface over a foreign implementation (`impl`, for instance
/// a KyrTestForeignTopology) that no validity check of this library accepts, and that answers
/// the bordered-faces query itself (`face`, one group, the status 7).
class KyrTestForeignEdge : public KyrEdge {
 public:
  explicit KyrTestForeignEdge(KyrOrxObject* impl, KyrCell* face) : impl_(impl), face_(face) {}
  KyrOrxObject* GetImpl(int) const override { return impl_; }
  KyrOrxObject* GetBoundImplementation() const override { return impl_; }
  // Denies each type code, 1 included, although GetImplementationForType hands out the
  // implementation for code 1: a caller that tests the type first never gets that far.
  int IsImplementationOfType(unsigned int) const override { return 0; }
  KyrOrxObject* GetImplementationForType(unsigned int code) const override {
    return code == 1 ? impl_ : nullptr;
  }
  // Appends without emptying the lists, so what the caller already had stays in front and a second
  // call adds the face again. One face and one side go in together, which keeps the two lists at
  // matching ranks. The returned 7 lets a test see that the answer came from here.
  long GetBorderedFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                        KyrRawCollKyrLONG32& sides) override {
    askedFor = body;
    faces.Append(face_);
    sides.Append(1);
    return 7;
  }
  void SetCurve(KyrEdgeCurve*, short) override {}
  KyrEdgeCurve* GetCurve(short*) override { return nullptr; }
  KyrPCurve* GetGeometryOnFace(KyrFace*, short, short*, KyrCrvParam*, KyrCrvParam*) override {
    return nullptr;
  }
  void SetGeometryOnFace(KyrFace*, short, KyrPCurve*, KyrPointOnEdgeCurve*,
                         KyrPointOnEdgeCurve*) override {}
  short GetSideOnFace(KyrFace*) override { return 2; }
  void SetSideOnFace(KyrFace*, short) override {}
  void GetNextInLoop(short, KyrFace*, KyrEdge*&, short*) override {}
  void GetPreviousInLoop(short, KyrFace*, KyrEdge*&, short*) override {}
  // Writes neither pointer, as with the other queries of this stub that return through arguments:
  // a caller must initialise its variables before asking.
  void GetVertices(KyrVertex**, KyrVertex**) override {}
  void GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve**, KyrPointOnEdgeCurve**) override {}
  void GetVerticesParamsOnEdgeCurve(KyrCrvParam*, KyrCrvParam*) override {}
  bool EvalTangent(const KyrCrvParam&, KyrMathVector&, int) override { return false; }
  double EvalSharpness(const KyrCrvParam&, KyrFace*, KyrFace*, KyrTopSharpness&, short*,
                       KyrShell*) override {
    return 0.0;
  }
  void EvalGlobalSharpness(double, KyrFace*, KyrFace*, KyrTopSharpness&, short*, KyrShell*,
                           unsigned char*, unsigned char) override {}
  void EvalGlobalSharpness(KyrFace*, KyrFace*, KyrTopSharpness&, short*, KyrShell*,
                           unsigned char*) override {}
  void SetSharpness(KyrFace*, KyrFace*, short, short, KyrShell*) override {}
  double GetLocalSharpness(KyrTopData*, const KyrCrvParam&, KyrFace*, KyrFace*, KyrTopSharpness&,
                           short*, KyrShell*, double) override {
    return 0.0;
  }
  void GetGlobalSharpness(KyrTopData*, KyrFace*, KyrFace*, KyrTopSharpness&, short*, KyrShell*,
                          unsigned char, unsigned char, unsigned char*, double) override {}
  bool SetGlobalSharpness(KyrTopData*, KyrFace*, KyrFace*, short, short, KyrShell*, double,
                          unsigned char, unsigned char) override {
    return false;
  }
  double CalcLength() override { return 0.0; }
  KyrSurLimits* Get2DBoundingBox(KyrFace*) override { return nullptr; }
  void SetJunctionStatus(const KyrTopData*, int) override {}
  short GetJunctionStatus() override { return 0; }
  void SetGeometryOnSupport(KyrPCurve*, short, KyrPointOnEdgeCurve*,
                            KyrPointOnEdgeCurve*) override {}

  // The body of the last GetBorderedFaces call. Null means that the query was not reached, or was
  // asked with a null body.
  KyrBody* askedFor = nullptr;

 private:
  KyrOrxObject* impl_;
  KyrCell* face_;
};
